// Inside the library only: small steps the table panels and their formula bars share.
#pragma once

#include <windows.h>

#include <vector>

#include "ZPanelControlElement.h"

class ZApliElement;
class ZStatusBar;

class ZPanelControlWrapListList;
class ZPanelSuusikiEditElement;
class ZPanelTableEditElement;
class ZPanelTableSansyoEditElement;

namespace sheetpanel {

// The element kinds that join a table area's list of selected edit cells.
bool IsEditKind(const ZPanelControlElement* e);

// Links a formula cell and the formula bar's field both ways: the cell's editor mirrors
// into the field and has the cell as its element, the field's editor mirrors into the
// cell.
void LinkFormulaBar(ZPanelControlElement* cell, ZPanelTableSansyoEditElement* field);

// The cell of `columns` (one list per column, cells from the top) whose column text is
// `column` and row text is `row`: the first column list whose first cell has that column
// text, then down it the first cell with that row text. Null when none.
ZPanelSuusikiEditElement* CellAt(const ZPanelControlWrapListList* columns, const char* row, const char* column);

// The cells of a ruled-line range whose rows are to be written: every cell, and after a
// hidden cell of a merge the merge's key, which holds the merge's edges.
std::vector<ZPanelTableEditElement*> RangeCells(ZPanelControlWrapListList* range);

// Shows texts on the application's status bar, painted at once, at most every 100 ms
// (Now: whatever the time).
class StatusText {
public:
    explicit StatusText(ZApliElement* apli);
    void Show(const char* text);
    void Now(const char* text);

private:
    ZStatusBar* bar;
    DWORD last = 0;
    bool shown = false;
};

}  // namespace sheetpanel
