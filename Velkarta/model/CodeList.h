// The code list of the chart program (code, name, sector, market and the download
// ticker of each stock or index) with each code's stock splits, read from the code-list
// and split CSV files.
#pragma once

#include "Shared/CodeRules.h"
#include "ZListX.h"

// One stock split: the day and the ratio as the split file gives them.
class BunkatsuElm : public ZListXElement {
public:
    BunkatsuElm();
    void initialize() override;
    const char* GetDate() const { return date; }
    void SetDate(const char* text);
    const char* GetRatio() const { return ratio; }
    void SetRatio(const char* text);

private:
    char date[32];
    char ratio[8];
};

class BunkatsuList : public ZListX {
public:
    BunkatsuList();
    ~BunkatsuList() override;
    BunkatsuElm* CreateBunkatsuElm(const char* date, const char* ratio);
};

class CodeElm : public ZListXElement {
public:
    CodeElm();
    ~CodeElm() override;
    // Empties the texts and the split list and clears the favourite flag.
    void initialize() override;
    // Copies code, name, sector, market and ticker (no splits, no favourite flag).
    void CopyFields(const CodeElm& from);

    const char* GetCode() const { return code; }
    void SetCode(const char* text);
    const char* GetName() const { return name; }
    void SetName(const char* text);
    const char* GetSector() const { return sector; }
    void SetSector(const char* text);
    const char* GetMarket() const { return market; }
    void SetMarket(const char* text);
    // The symbol by which the store program fetches the code's prices.
    const char* GetTicker() const { return ticker; }
    void SetTicker(const char* text);
    BunkatsuList* GetBunkatsuList() const { return splits; }
    int isFavorite() const { return favorite; }
    void isFavorite(int v) { favorite = v; }

    CodeElm(const CodeElm&) = delete;
    CodeElm& operator=(const CodeElm&) = delete;

private:
    void ClearTexts();

    char code[kCodeMaxBytes + 1];
    char name[256];
    char sector[64];
    char market[64];
    char ticker[24];
    BunkatsuList* splits;
    int favorite;
};

class CodeList : public ZListX {
public:
    CodeList();
    ~CodeList() override;
    CodeElm* CreateCodeElm();
};

// Appends one code per row of the UTF-8 code-list file with at least four columns
// (code, name, sector, market), with its download ticker. A title row at the top of
// the file is not a code (the shared rules of Shared/CodeRules.h). A file too large for
// a code list gives no code; the answer says so.
CodeListRead ReadCodeInfoCsv(CodeList* list, const char* path);
// Empties target and appends a copy (no splits, no favourite flag) of every element of
// source.
void CopyCodeList(CodeList* target, CodeList* source);
// Appends to result a copy of every element of source whose code or name contains the
// first word of text (blanks and tabs separate words; the word is cut to 127 bytes).
void SearchCodeList(CodeList* source, const char* text, CodeList* result);
// Attaches the rows of the split file (day, code, ratio) to the first element of list
// with that code, in file order; rows of unknown codes are dropped. The day is read
// with the framework's date reader (2024-3-28, 2024/03/28) and kept as 2024-03-28, the
// form of the bars' dates. The lines without a day, a code and a ratio, and those that
// cannot be read at all (a field past 259 bytes, a zero byte), are passed over and
// logged as one line (DataLog): the other rows still apply. A file of more fields than
// kCsvMaxListCells attaches nothing. The file is always read as UTF-8 with commas,
// whatever encoding and delimiter say.
void ReadBunkatsuCsv(CodeList* list, const char* path, const char* encoding, char delimiter);
// 1 to 25 for the column labels "1列目" to "25列目", else 0.
int ConvertRetsuToNumber(const char* label);
