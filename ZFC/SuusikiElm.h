// What the formula engine asks of a cell: its row and column texts, its caption, the
// cell of the same table at another row and column, and which cells of a rectangle of
// the table hold anything. The base answers empty texts, no neighbour and no list, so
// a formula that refers to another cell through it finds none.
#pragma once

#include <utility>
#include <vector>

#include "ZfcExport.h"

// A rectangle of a table's cells by column and row numbers from 1 (A = 1), both ends
// included, the first no greater than the second.
struct SuusikiArea {
    int column1, column2, row1, row2;
};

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
    // Appends (column, row) of the cells of `area` that may hold anything, in any order,
    // and answers true: every place of the area not listed is then a cell of the table
    // with an empty caption, so a range over a large, mostly empty sheet visits only
    // what the sheet holds. False (nothing listed) when the table cannot tell: a range
    // then asks for the cell at each of its places.
    virtual bool ListSuusikiCells(const SuusikiArea& area, std::vector<std::pair<int, int>>* places);

private:
    void* reserved = nullptr;  // unused by the engine
};
