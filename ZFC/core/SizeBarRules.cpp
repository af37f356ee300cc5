/*
 * Turns a drag on one of a window's edge bars into the window's next rectangle. ZoneAt names the
 * zone of the press; in Resized the bar then settles one axis and the zone the other, through
 * SideHeight or EdgeWidth. Clamped has to follow, because Resized can return tiny or negative
 * extents. The caller keeps the zone for the length of the drag.
 */
#include "core/SizeBarRules.h"

namespace sizebar {

int ZoneAt(Edge edge, int along, int length, int corner)
{
    bool side = edge == Edge::Left || edge == Edge::Right;
    // The start is tested first, so it wins where the corners overlap: on a bar 20 long, position
    // 10 is the start.
    if (along < corner) return side ? kSideStart : kEdgeStart;
    if (along > length - corner) return side ? kSideEnd : kEdgeEnd;
    return side ? kSideMiddle : kEdgeMiddle;
}

namespace {
// The left and right bars: which vertical extent the zone changes.
bool SideHeight(int zone, POINT p, const RECT& w, int barHeight, int* top, int* height)
{
    // The top end must keep the bottom edge still: with w.top 100, barHeight 600 and the pointer
    // at 150, top is 150 and height 550, so the bottom stays at 700.
    switch (zone) {
    case kSideStart:
        *top = p.y;
        *height = w.top + barHeight - p.y;
        return true;
    case kSideMiddle:
        *top = w.top;
        *height = barHeight;
        return true;
    case kSideEnd:
        *top = w.top;
        *height = p.y - w.top;
        return true;
    default: return false;
    }
}

// The top and bottom bars: which horizontal extent the zone changes.
bool EdgeWidth(int zone, POINT p, const RECT& w, int* left, int* width)
{
    switch (zone) {
    case kEdgeStart:
        *left = p.x;
        *width = w.right - p.x;
        return true;
    case kEdgeMiddle:
        *left = w.left;
        *width = w.right - w.left;
        return true;
    case kEdgeEnd:
        *left = w.left;
        *width = p.x - w.left;
        return true;
    default: return false;
    }
}
}  // namespace

bool Resized(Edge edge, int zone, POINT p, const RECT& w, int barHeight, Placement* out)
{
    // Filled locally, so `*out` is untouched when the zone does not fit the bar.
    Placement r{};
    switch (edge) {
    case Edge::Left:
        r.left = p.x;
        r.width = w.right - p.x;
        if (!SideHeight(zone, p, w, barHeight, &r.top, &r.height)) return false;
        break;
    case Edge::Right:
        r.left = w.left;
        r.width = p.x - w.left;
        if (!SideHeight(zone, p, w, barHeight, &r.top, &r.height)) return false;
        break;
    case Edge::Top:
        r.top = p.y;
        r.height = w.bottom - p.y;
        if (!EdgeWidth(zone, p, w, &r.left, &r.width)) return false;
        break;
    case Edge::Bottom:
        r.top = w.top;
        r.height = p.y - w.top;
        if (!EdgeWidth(zone, p, w, &r.left, &r.width)) return false;
        break;
    }
    *out = r;
    return true;
}

Placement Clamped(Placement p, const RECT& window)
{
    if (p.width < kMinimum) p.width = kMinimum;
    if (p.height < kMinimum) p.height = kMinimum;
    // Sizes are raised first, then the position. With the right edge at 900 and the left bar
    // dragged to 850, width 50 becomes 200 and left moves back to 700.
    if (p.left + kMinimum > window.right) p.left = window.right - kMinimum;
    if (p.top + kMinimum > window.bottom) p.top = window.bottom - kMinimum;
    return p;
}

}  // namespace sizebar
