/*
 * Keeps the code list as elements with fixed-size text buffers and fills it from the CSV file.
 * ReadCodeInfoCsv passes ForEachCodeListRow a callback that turns each row with a code and a name
 * into one appended CodeElm.
 */
#include "StoreCodeList.h"

#include "Shared/CodeRules.h"
#include "ZSjisText.h"

CodeElm::CodeElm() : code{}, name{}, sector{}, market{}, symbol{} {}

void CodeElm::initialize()
{
    ZListXElement::initialize();
    code[0] = name[0] = sector[0] = market[0] = symbol[0] = '\0';
}

// A null text is stored as an empty one, so ReadCodeInfoCsv can pass a row's sector and market on
// without checking them.
void CodeElm::SetCode(const char* t) { sjis::Copy(code, sizeof code, t ? t : ""); }
void CodeElm::SetName(const char* t) { sjis::Copy(name, sizeof name, t ? t : ""); }
void CodeElm::SetSector(const char* t) { sjis::Copy(sector, sizeof sector, t ? t : ""); }
void CodeElm::SetMarket(const char* t) { sjis::Copy(market, sizeof market, t ? t : ""); }
void CodeElm::SetSymbol(const char* t) { sjis::Copy(symbol, sizeof symbol, t ? t : ""); }

CodeList::CodeList() = default;
CodeList::~CodeList() = default;

void CodeList::initialize() { ZListX::initialize(); }

// The element joins the list while still empty, and the caller fills it through the returned
// pointer.
CodeElm* CodeList::CreateCodeElm()
{
    auto* e = new CodeElm;
    Append(e);
    return e;
}

CodeListRead ReadCodeInfoCsv(CodeList* list, const char* path)
{
    if (!list || !path) return CodeListRead::Unreadable;
    return ForEachCodeListRow(path, [list](const CodeListRow& row) {
        if (!row.code || !row.code[0] || !row.name || !row.name[0]) return;
        char symbol[64];
        MakeDownloadTicker(row.code, row.market, symbol);
        CodeElm* e = list->CreateCodeElm();
        e->SetCode(row.code);
        e->SetName(row.name);
        e->SetSector(row.sector);
        e->SetMarket(row.market);
        e->SetSymbol(symbol);
    });
}
