/*
 * Keeps the list of security codes in memory, each element owning a child list of its splits, and
 * fills it from files. ReadCodeInfoCsv has to run before ReadBunkatsuCsv, which attaches splits
 * only to codes already in the list. Copying and searching build new elements through CopyFields,
 * so their results carry the five texts but neither splits nor the favourite mark.
 */
#include "CodeList.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "DataLog.h"
#include "Shared/ReferenceFiles.h"
#include "ZSjisText.h"

BunkatsuElm::BunkatsuElm() : date{}, ratio{} {}

void BunkatsuElm::initialize()
{
    ZListXElement::initialize();
    date[0] = ratio[0] = '\0';
}

void BunkatsuElm::SetDate(const char* t) { sjis::Copy(date, sizeof date, t); }
void BunkatsuElm::SetRatio(const char* t) { sjis::Copy(ratio, sizeof ratio, t); }

BunkatsuList::BunkatsuList() = default;
BunkatsuList::~BunkatsuList() = default;

BunkatsuElm* BunkatsuList::CreateBunkatsuElm(const char* date, const char* ratio)
{
    auto* e = new BunkatsuElm;
    e->SetDate(date);
    e->SetRatio(ratio);
    Append(e);
    return e;
}

// ---------------------------------------------------------------------------

CodeElm::CodeElm() : splits(new BunkatsuList), favorite(0) { ClearTexts(); }

// The split list is created with the element and belongs to it alone, so it must not be shared
// between elements.
CodeElm::~CodeElm() { delete splits; }

void CodeElm::ClearTexts() { code[0] = name[0] = sector[0] = market[0] = ticker[0] = '\0'; }

// Empties the split list but keeps the object, so the element still has a list to append to
// afterwards.
void CodeElm::initialize()
{
    ZListXElement::initialize();
    ClearTexts();
    splits->Release();
    favorite = 0;
}

// Leaves splits and favorite of this element as they are.
void CodeElm::CopyFields(const CodeElm& f)
{
    SetCode(f.code);
    SetName(f.name);
    SetSector(f.sector);
    SetMarket(f.market);
    SetTicker(f.ticker);
}

void CodeElm::SetCode(const char* t) { sjis::Copy(code, sizeof code, t); }
void CodeElm::SetName(const char* t) { sjis::Copy(name, sizeof name, t); }
void CodeElm::SetSector(const char* t) { sjis::Copy(sector, sizeof sector, t); }
void CodeElm::SetMarket(const char* t) { sjis::Copy(market, sizeof market, t); }
void CodeElm::SetTicker(const char* t) { sjis::Copy(ticker, sizeof ticker, t); }

CodeList::CodeList() = default;
CodeList::~CodeList() = default;

CodeElm* CodeList::CreateCodeElm()
{
    auto* e = new CodeElm;
    Append(e);
    return e;
}

// ---------------------------------------------------------------------------

CodeListRead ReadCodeInfoCsv(CodeList* list, const char* path)
{
    if (!list || !path) return CodeListRead::Unreadable;
    return ForEachCodeListRow(path, [list](const CodeListRow& row) {
        // A row lacking one of the four columns is skipped and the reading goes on. The ticker is
        // not taken from the file but made from code and market.
        if (!row.code || !row.name || !row.sector || !row.market) return;
        char ticker[64];
        MakeDownloadTicker(row.code, row.market, ticker);
        CodeElm* e = list->CreateCodeElm();
        e->SetCode(row.code);
        e->SetName(row.name);
        e->SetSector(row.sector);
        e->SetMarket(row.market);
        e->SetTicker(ticker);
    });
}

// Splits are appended without looking for existing ones, so a second run over the same list would
// double them. The last two parameters are not used.
void ReadBunkatsuCsv(CodeList* list, const char* path, const char*, char)
{
    if (!list || !path) return;
    // The index saves a walk through the whole list for each split line; a split whose code is not
    // in it is dropped.
    std::unordered_map<std::string, CodeElm*> byCode;
    for (ZListXElement* e = list->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* c = static_cast<CodeElm*>(e);
        byCode.emplace(c->GetCode(), c);  // the first element of a code wins
    }
    const SplitRead read = ReadSplitFile(path);
    const std::string log = SplitLogLine(read, path);
    if (!log.empty()) DataLog(log.c_str());
    // The split is found by the day of a bar, which the price database writes as
    // 2024-01-05: 2024/1/5 in the file is the same day.
    for (const SplitLine& split : read.splits) {
        auto it = byCode.find(split.code);
        if (it != byCode.end()) it->second->GetBunkatsuList()->CreateBunkatsuElm(split.day.c_str(), split.ratio.c_str());
    }
}

void CopyCodeList(CodeList* target, CodeList* source)
{
    if (!target) return;
    // The target is emptied first, so it must not be the source itself. A null source leaves it
    // empty.
    target->Release();
    if (!source) return;
    for (ZListXElement* e = source->GetFirstElement(); e; e = e->GetNextElement())
        target->CreateCodeElm()->CopyFields(*static_cast<CodeElm*>(e));
}

// Searches for the first word only: "7203 abc" looks for "7203". Hits are appended to `result`,
// which the caller empties beforehand if old hits should go.
void SearchCodeList(CodeList* source, const char* text, CodeList* result)
{
    if (!text || !text[0] || !result || !source) return;
    while (*text == ' ' || *text == '\t') ++text;
    const char* end = text;
    while (*end && *end != ' ' && *end != '\t') end += sjis::CharLen(end);
    char word[128];
    const std::string whole(text, end);
    sjis::Copy(word, sizeof word, whole.c_str());
    for (ZListXElement* e = source->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* c = static_cast<CodeElm*>(e);
        // A hit in both code and name still gives one result element.
        if (sjis::Find(c->GetCode(), word) || sjis::Find(c->GetName(), word))
            result->CreateCodeElm()->CopyFields(*c);
    }
}

// Builds each label from 1 to 25 and compares it whole, so "3列目" gives 3, while "03列目" and "26列目"
// give 0. Columns count from 1, which leaves 0 free for no column.
int ConvertRetsuToNumber(const char* label)
{
    if (!label) return 0;
    char text[32];
    for (int n = 1; n <= 25; ++n) {
        snprintf(text, sizeof text, "%d列目", n);
        if (strcmp(label, text) == 0) return n;
    }
    return 0;
}
