// Inside the library only: the arithmetic of the dividers between two panes, without a
// window. A vertical bar moves left and right, a horizontal one up and down; a bar's
// position is its left (top) in its parent's client area. A small zone at one end of
// the bar is a collapse switch: a click there collapses a pane, a second brings the bar
// back where it was.
#pragma once

#include <windows.h>

namespace divider {

constexpr int kCollapseZone = 12;  // length of the switch at the bar's end
constexpr int kRightMargin = 10;   // a vertical bar stops this far before the right edge
constexpr int kBottomMargin = 6;   // a horizontal bar this far before the bottom

// Whether the pointer `p` (bar client coordinates) is still near the bar while no button
// is held: 5 pixels before it, up to 10 pixels into its client coordinates across it,
// and along it from 5 pixels before its start to 10 beyond the parent's far edge.
bool NearBar(bool vertical, POINT p, const RECT& parentClient);

// The collapse switch: the first kCollapseZone pixels of a vertical bar's length, the
// last ones of a horizontal bar up to `right`.
bool InCollapseZone(bool vertical, POINT p, int right);

// The shadow's screen left (vertical) or top (horizontal) for the pointer `p` in the bar
// whose window is `bar`, kept inside the parent's window `parent`.
int ShadowStart(bool vertical, POINT p, const RECT& bar, const RECT& parent);

// Where a vertical bar at `x` goes at a release: a click on the switch collapses it to 0
// (keeping `x` in `previous`) or brings it back to `previous`; else it goes to the drag
// position, kept within 0 .. parentRight - 10.
int ReleasedLeft(bool switchClick, int x, int dragLeft, int* previous, int parentRight);

// The same for a horizontal bar at `y` of `barHeight` in a parent `parentBottom` high: it
// collapses to the bottom (parent height - bar height), and drags stay within
// 1 .. parentBottom - 6.
int ReleasedTop(bool switchClick, int y, int dragTop, int* previous, int parentBottom,
                int barHeight);

// The second bar style, vertical: `mainPane` 1 collapses the right pane (the bar goes to
// parentRight - 10), 2 the left one (the bar goes to 0); `closed` says whether it is
// collapsed. A drag that leaves the collapse position opens it.
int ReleasedLeft2(bool switchClick, int mainPane, int x, int dragLeft, int* previous, int* closed,
                  int parentRight);

// The first panels keep a bar in their parent's client range `low` .. `high` when they lay
// out: at or beyond `high` (when there is a range) it goes back by its own `size`.
int KeptStart(int start, int size, int low, int high);

// The second vertical panel keeps it in its own client range: at or beyond `high` it goes
// to high - 10; a collapsed bar goes to its collapse position.
int KeptStart2(int start, int low, int high, int closed, int mainPane);

}  // namespace divider
