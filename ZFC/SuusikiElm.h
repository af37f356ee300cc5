// What the formula engine asks of a cell: its row and column texts, its caption, and
// the cell of the same table at another row and column. The base answers empty texts
// and no neighbour, so a formula that refers to another cell through it finds none.
#pragma once

#include "ZfcExport.h"

class ZFC_API SuusikiElm {
public:
    SuusikiElm() = default;
    SuusikiElm(const SuusikiElm&) = default;
    SuusikiElm& operator=(const SuusikiElm&) = default;
    virtual ~SuusikiElm();
    // The cell's row text (its row header's caption, such as "12").
    virtual const char* GetRowS();
    // The cell's column letters (its column header's caption, such as "B").
    virtual const char* GetColumnS();
    // Called before the cell's formula is evaluated; does nothing here.
    virtual void ConvertCopyMotoCaption();
    virtual SuusikiElm* GetSuusikiElementRowColumn(const char* row, const char* column);
    // The formula or literal value of the cell.
    virtual const char* GetSuusikiCaption();

private:
    void* reserved = nullptr;  // unused by the engine
};
