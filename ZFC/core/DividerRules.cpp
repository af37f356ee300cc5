/*
 * Works out, from plain numbers, where a divider bar's shadow is shown and where the bar comes to
 * rest. NearBar and InCollapseZone classify a pointer position, ShadowStart follows a drag, and
 * the Released functions turn the end of a press into a new bar position. Nothing is stored here:
 * the position before a collapse and the closed flag belong to the caller, who must hand the same
 * values back at the next click.
 */
#include "core/DividerRules.h"

namespace divider {

namespace {
int Within(int value, int low, int high)
{
    // The lower limit is applied last, so it wins when the range is empty: in a parent 6 wide a
    // drag to 4 is first cut to -4, then raised to 0.
    if (value > high) value = high;
    return value < low ? low : value;
}
}  // namespace

bool NearBar(bool vertical, POINT p, const RECT& pc)
{
    if (vertical) return p.x >= -5 && p.x <= 10 && p.y >= -5 && p.y <= pc.bottom + 10;
    return p.y >= -5 && p.y <= 10 && p.x >= -5 && p.x <= pc.right + 10;
}

bool InCollapseZone(bool vertical, POINT p, int right)
{
    return vertical ? p.y < kCollapseZone : p.x > right - kCollapseZone;
}

int ShadowStart(bool vertical, POINT p, const RECT& bar, const RECT& parent)
{
    if (vertical) {
        // Adding the bar's screen position makes the pointer a screen coordinate: a bar at 300
        // with p.x 250 gives 550, which a parent ending at 500 holds at 490.
        int left = bar.left + p.x;
        if (left < parent.left) left = parent.left;
        return left > parent.right - kRightMargin ? parent.right - kRightMargin : left;
    }
    int top = bar.top + p.y;
    if (top < parent.top) top = parent.top;
    return top > parent.bottom - kBottomMargin ? parent.bottom - kBottomMargin : top;
}

int ReleasedLeft(bool switchClick, int x, int dragLeft, int* previous, int parentRight)
{
    if (!switchClick) return Within(dragLeft, 0, parentRight - kRightMargin);
    // A bar at 0 counts as collapsed, and `previous` must stay untouched then. From 240 the first
    // click stores 240 and returns 0; the second returns 240.
    if (x <= 0) return *previous;
    *previous = x;
    return 0;
}

int ReleasedTop(bool switchClick, int y, int dragTop, int* previous, int parentBottom,
                int barHeight)
{
    if (!switchClick) return Within(dragTop, 1, parentBottom - kBottomMargin);
    // With a parent 400 high and a bar of 8, collapsed is 392; a bar at 392 or lower down is
    // brought back, one above it is collapsed.
    int collapsed = parentBottom - barHeight;
    if (y < collapsed) {
        *previous = y;
        return collapsed;
    }
    return *previous;
}

int ReleasedLeft2(bool switchClick, int mainPane, int x, int dragLeft, int* previous, int* closed,
                  int parentRight)
{
    int end = parentRight - kRightMargin;
    if (!switchClick) {
        int at = Within(dragLeft, 0, end);
        // A drag can clear `closed` but not set it; one that ends at the collapse position leaves
        // the flag as it was.
        if ((mainPane == 1 && at < end) || (mainPane == 2 && at > 0)) *closed = 0;
        return at;
    }
    // The bar's position decides, not `closed`. With mainPane 1 and end 490, a click at 300 stores
    // 300 and returns 490; the next, at 490, returns 300.
    bool open = mainPane == 2 ? x >= 1 : x < end;
    if (open) {
        *previous = x;
        *closed = 1;
        return mainPane == 2 ? 0 : end;
    }
    *closed = 0;
    return *previous;
}

int KeptStart(int start, int size, int low, int high)
{
    // A `high` of 0 means no range yet, so the position survives.
    if (high > 0 && start >= high) start = high - size;
    return start < low ? low : start;
}

int KeptStart2(int start, int low, int high, int closed, int mainPane)
{
    if (start >= high) start = high - kRightMargin;
    if (start < low) start = low;
    // Comes after the limits, so a collapsed bar ignores `low`.
    if (closed) start = mainPane == 2 ? 0 : high - kRightMargin;
    return start;
}

}  // namespace divider
