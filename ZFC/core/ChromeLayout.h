// Inside the library only: the geometry of the borderless windows' chrome, without a
// window (ZFCLogic). Title bars, message boxes, version boxes and the dialog frame all
// lay four thin bars along their edges and a title bar under the top one; where they
// differ is only the bars' thickness and the title's height. The title bar's window
// items, a dragged window's new corner and the version box's history rows are here too.
#pragma once

#include <windows.h>

#include <vector>

namespace chrome {

// A child's place in its parent's client area.
struct Place {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const Place&) const = default;
};

// The chrome of a client area W x H: left and right bars span the full height, the top
// and bottom bars run between them, the title lies under the top bar between the side
// bars, and the content fills what is left under the title.
struct Frame {
    Place left, right, top, bottom, title, content;
};
Frame FrameLayout(int width, int height, int bar, int titleHeight);

// The four window items of an application title bar `width` wide, each 40 x 28 at y 2:
// minimise at W - 122, maximise and restore (which share a place) at W - 82, close at
// W - 42. A bar narrower than the items puts them left of its edge, as the formula says.
struct TitleItems {
    Place minimum, maximum, close, restore;
};
TitleItems TitleItemLayout(int width);

// True when `p` lies strictly inside `r`: its edges are outside, so an empty rectangle
// holds no point at all.
bool StrictlyInside(const RECT& r, POINT p);

// Where a window dragged by its title bar goes: its top-left corner such that the point
// grabbed (client coordinates of the bar at the press) stays under the pointer.
POINT DragCorner(POINT pointerOnScreen, POINT grab);

// The version box's history: `count` rows of `rowHeight` from `firstTop` down, shown
// from row `topRow` while their slots end at or above `clientBottom`.
struct HistoryRow {
    int index = 0;
    RECT slot{};
};
struct HistoryLayout {
    std::vector<HistoryRow> rows;  // the rows drawn, in order
    int contentBottom = 0;         // where every row ends when shown from the first
    bool fits = false;             // every row shows from the first: no scroll bar needed
};
HistoryLayout LayOutHistory(int count, int topRow, int firstTop, int rowHeight, int left, int right,
                            int clientBottom);

}  // namespace chrome
