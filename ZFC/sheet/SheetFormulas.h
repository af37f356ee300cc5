// Inside the library only: where the formulas of the spreadsheet editor find the cells
// they name, and the values its cells in view show. The editor's cells are a pool that
// shows part of the sheet, so a reference is answered by a stand-in of the sheet cell:
// with the caption its pool cell shows when it is in view (typing included), else with
// the cell's state at the current step in the document. A formula cell that is named is
// computed before it is answered, link by link down the chain of the cells it needs,
// without recursion: a chain of any length computes, and a cycle gives "error". A range
// is answered with the cells the document and the view hold in it, walked a row at a
// time: an empty place has no stand-in. The walks, the reads and the computing spend from
// the budget of the evaluation that asked (containers/FormulaBudget.h); a read stops
// where that budget ends, and a value cut short by it is not kept as a value.
//
// Stand-ins and values are kept until the sheet changes, and then only what changed is
// taken in again (Sync): the captions of the cells written at the steps between and of
// the cells in view. So an edit beside a formula over a large area does not read the
// area again, and a draw computes only what an edit changed. One draw has one budget for
// all its cells: the cells in view not computed yet are given parts of it, the smallest
// first and each part four times the last that a cell did not finish within, so cheap
// cells show their values at once whatever lies beside them. A cell that did not finish
// shows "error" for now, and the editor draws again while such cells remain
// (ZTableCanpusPanelX::FormulasPending), as long as the larger parts given since the last
// change stay within eight budgets; past them the cells left show "error" until the sheet
// changes, and so does a cell that does not finish within a whole budget of its own, which
// is over the budget. So a value cut short is never shown as a value, and no cell costs a
// budget at every draw.
#pragma once

#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ZPanelSuusikiEditElement.h"

class ZPanelTableEditElement;
class ZTableCanpusPanelX;

namespace sheetformula {

class SheetFormulas : public SuusikiSource {
public:
    explicit SheetFormulas(ZTableCanpusPanelX* panel);
    ~SheetFormulas();
    SuusikiElm* FindSuusikiElm(SuusikiElm* asker, const char* row, const char* column) override;
    bool ListSuusikiCells(SuusikiElm* asker, const SuusikiArea& area, std::vector<std::pair<int, int>>* places) override;
    // The value of a cell in view, from what is kept or computed now (see above); false
    // for a cell that shows no sheet cell in view.
    bool ValueOf(SuusikiElm* asker, const char* formula, std::string* value) override;
    // Every stand-in and value is dropped: another document, or history rows gone.
    void Forget();
    // Takes in what changed since the last look: the cells written at the steps between
    // (everything dropped when that is too much to read), and the captions in view.
    void Sync();

    SheetFormulas(const SheetFormulas&) = delete;
    SheetFormulas& operator=(const SheetFormulas&) = delete;

private:
    class Cell;
    struct Area {
        int column1, column2, row1, row2;
    };
    // The stand-in of a sheet cell, made when missing; its value is of the sheet as now.
    Cell* Get(int row, int column);
    Cell* Fresh(Cell* c) const;
    // The caption of a sheet cell: its pool cell's in view, else the document's.
    std::string CaptionOf(int row, int column);
    // Makes a stand-in of every cell of the area the document holds; false when the
    // budget ended the read (nothing of it is kept), which fails what asked for it.
    bool Fetch(const Area& a);
    bool Fetched(int row, int column) const;
    bool FetchedWhole(const Area& a) const;
    std::vector<Cell*> Dependencies(Cell* c);
    // Computes a cell and what it needs within one evaluation: the steps it spent.
    long long Compute(Cell* root);
    // Compute within `cap` steps; a cell cut short by a whole budget is over it.
    long long Attempt(Cell* c, long long cap);
    // Gives the open draw's budget to the cells in view not computed yet.
    void Settle();
    // The cell of the values as now, the retries counted from the last change.
    Cell* Renewed(Cell* c);
    // Whether the cell may have its next part of a draw's budget (of the open draw's), and
    // giving it: a cell that did not finish within a part before takes the next from the
    // retries.
    bool MayGoOn(const Cell* c) const;
    bool MayTry(const Cell* c) const;
    bool TryPart(Cell* c);
    // The sheet cell a pool cell shows, when it is in view and loaded; false for any
    // other cell.
    bool ShownPlace(ZPanelTableEditElement* shown, int* row, int* column);
    // A cell's caption as it is now (`exists` false: the cell is gone), as the history
    // wrote it or as the view shows it; values computed before go when it differs, or
    // may differ from what a value read.
    void Recaption(int row, int column, bool exists, const std::string& caption, bool written);
    void TakeWritten(sqlite3* db, int step);
    void TakeInView();

    ZTableCanpusPanelX* panel;
    std::map<std::pair<int, int>, std::unique_ptr<Cell>> cells;
    std::vector<Area> fetched;
    bool computing = false;
    // Values, states and parts of another generation are of the sheet as it was.
    unsigned generation = 1;
    // What the last look saw: the database, the step and its count of changed rows.
    sqlite3* seenDb = nullptr;
    int seenStep = 0;
    sqlite3_int64 seenChanges = -1;
    // What the cells in view may spend on retries (see kRetryBudgets), and the
    // generation it is of.
    long long retriesLeft = 0;
    unsigned retriesOf = 0;
    // Draws whose cells in view were settled, whose captions in view were taken in, and
    // that asked for another draw.
    unsigned long settledDraw = 0;
    unsigned long viewedDraw = 0;
    unsigned long askedDraw = 0;
};

}  // namespace sheetformula
