// Inside the library only: where the formulas of the spreadsheet editor find the cells
// they name. The editor's cells are a pool that shows part of the sheet, so a reference
// is answered by a stand-in of the sheet cell: with the caption its pool cell shows when
// it is in view (typing included), else with the cell's state at the current step in the
// document. A formula cell that is named is computed before it is answered, link by link
// down the chain of the cells it needs, without recursion: a chain of any length
// computes, and a cycle gives "error". A range is answered with the cells the document
// and the view hold in it, walked a row at a time: an empty place has no stand-in. The
// walks, the reads and the computing spend from the budget of the evaluation that asked
// (containers/FormulaBudget.h); a value cut short by it is not kept. The answers hold
// until the sheet changes (Forget).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ZPanelSuusikiEditElement.h"

class ZTableCanpusPanelX;

namespace sheetformula {

class SheetFormulas : public SuusikiSource {
public:
    explicit SheetFormulas(ZTableCanpusPanelX* panel);
    ~SheetFormulas();
    SuusikiElm* FindSuusikiElm(SuusikiElm* asker, const char* row, const char* column) override;
    bool ListSuusikiCells(SuusikiElm* asker, const SuusikiArea& area, std::vector<std::pair<int, int>>* places) override;
    // Every answer is dropped: the sheet changed.
    void Forget();

    SheetFormulas(const SheetFormulas&) = delete;
    SheetFormulas& operator=(const SheetFormulas&) = delete;

private:
    class Cell;
    struct Area {
        int column1, column2, row1, row2;
    };
    Cell* Get(int row, int column);
    // The caption of a sheet cell: its pool cell's in view, else the document's.
    std::string CaptionOf(int row, int column);
    // Makes a stand-in of every cell of the area the document holds.
    void Fetch(const Area& a);
    bool Fetched(int row, int column) const;
    bool FetchedWhole(const Area& a) const;
    std::vector<Cell*> Dependencies(Cell* c);
    void Compute(Cell* root);

    ZTableCanpusPanelX* panel;
    std::map<std::pair<int, int>, std::unique_ptr<Cell>> cells;
    std::vector<Area> fetched;
    bool computing = false;
};

}  // namespace sheetformula
