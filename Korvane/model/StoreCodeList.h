// The store program's code list: every stock and index it keeps current, with the
// quote symbol the downloader is given for it, read from the code-list CSV file.
#pragma once

#include "Shared/CodeRules.h"
#include "ZListX.h"

class CodeElm : public ZListXElement {
public:
    CodeElm();
    // Empties the five texts.
    void initialize() override;

    const char* GetCode() const { return code; }
    void SetCode(const char* text);
    const char* GetName() const { return name; }
    void SetName(const char* text);
    const char* GetSector() const { return sector; }
    void SetSector(const char* text);
    const char* GetMarket() const { return market; }
    void SetMarket(const char* text);
    const char* GetSymbol() const { return symbol; }
    void SetSymbol(const char* text);

private:
    char code[24];
    char name[256];
    char sector[64];
    char market[64];
    char symbol[24];
};

class CodeList : public ZListX {
public:
    CodeList();
    ~CodeList() override;
    void initialize() override;
    CodeElm* CreateCodeElm();
};

// Appends one code per row of the UTF-8 code-list file that has a code and a name
// (sector and market may be missing: empty), with its quote symbol (MakeDownloadTicker,
// Shared/CodeRules.h). A title row at the top of the file is not a code. The caller
// empties the list first when it reads again. A file too large for a code list gives no
// code; the answer says so.
CodeListRead ReadCodeInfoCsv(CodeList* list, const char* path);
