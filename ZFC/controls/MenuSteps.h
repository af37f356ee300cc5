// Inside the library only: the menus' sizes and row tables, without a window: the
// height that shows every item of a rounded menu, which row the pointer is over, where
// each row of a rounded menu goes (groups, skipped leading items, separators), and what
// Up and Down do.
#pragma once

#include <windows.h>

#include <vector>

#include "ZMenuPopup.h"

namespace menu {

// The top padding, every item's row and padding, and one more padding per separator.
int RecomendHeight(const std::vector<MenuGroup>& groups, int rowHeight, int rowPadding,
                   int topPadding);
int TotalCount(const std::vector<MenuGroup>& groups);

// The row a point `y` pixels below the menu's top is over: rows follow each other at
// `pitch` pixels (a pitch of 0 or less: row 0).
int HoverRow(int y, int pitch);

// A row of a rounded menu as it is drawn.
struct Row {
    int group;  // index of the group
    int item;   // index of the item in its group
    int index;  // the drawn-row counter: 0 for the first row drawn, over all groups
    int top;    // the row's top; the row is rowHeight high
    int lineY;  // where the separator line under it goes, -1 when it has none
};
struct Layout {
    std::vector<Row> rows;
    int lastRow = 0;  // the position within its group of the last item reached
};
// Lays out the rows from `top`: in every group the first `startRow` items are skipped;
// each row is followed by the row padding, a separator by a line and one more padding;
// rows stop once a row's top reaches `bottom` (a row starting above it is drawn whole).
Layout LayRows(const std::vector<MenuGroup>& groups, int startRow, int top, int rowHeight,
               int rowPadding, int bottom);

// What Up or Down does to a rounded menu.
struct Key {
    int movingRow;  // the hovered row afterwards
    int scroll;     // -1 one step back, +1 one step forward, 0 none
};
// Up: one row up above row 0, else a step back while the scroll bar shows. Down: one row
// down while below the last row drawn and below the last item, else a step forward while
// the bar shows. `lastDrawn` counts rows drawn over all groups, from 0.
Key ArrowKey(bool down, int movingRow, int lastDrawn, int total, bool scrollShown);

}  // namespace menu
