/*
 * Works out hover, resize, drag, repaint, scroll bar and scroll step answers from plain numbers.
 * The functions keep no state and touch no window, so they need no order of calls, but the caller
 * must pass current offsets, bands and sizes. Where a view is given, its offsets rest at 1, not 0,
 * which is why some sums subtract an extra 1.
 */
#include "canvas/CanvasRules.h"

#include <cstdlib>

namespace canvas {

namespace {
bool Within(POINT p, const Placement& r)
{
    return r.x <= p.x && p.x <= r.x + r.cx && r.y <= p.y && p.y <= r.y + r.cy;
}
}  // namespace

// The first match wins, so a pointer outside the area is Outside even over a pop-up. Pop-ups are
// tested with the screen point, escapes with the client point.
HoverGate GateHover(POINT client, POINT screen, int width, int height,
                    const std::vector<Placement>& popups, const std::vector<RECT>& escapes)
{
    if (client.y < 0 || client.y > height || client.x < 0 || client.x > width)
        return HoverGate::Outside;
    for (const Placement& popup : popups)
        if (Within(screen, popup)) return HoverGate::OverPopup;
    for (const RECT& r : escapes)
        if (Holds(r, client)) return HoverGate::EscapeRect;
    return HoverGate::Track;
}

EdgeHover ColumnEdge(int x, int y, int w, int h, POINT p, const View& v)
{
    int left = x - v.left;
    int right = left + w;
    if (p.x < left || p.y < y || p.y > y + h) return EdgeHover::Outside;
    // With left 100 and w 50, right is 150: x 140 is Inside, 141 to 149 are Armed and 150 is
    // Beyond.
    if (p.x <= right - 10) return EdgeHover::Inside;
    if (p.x < right) return EdgeHover::Armed;
    return EdgeHover::Beyond;
}

EdgeHover RowEdge(int x, int y, int w, int h, POINT p, const View& v)
{
    int top = y - v.top;
    int bottom = top + h;
    if (p.y < top || p.x < x || p.x > x + w) return EdgeHover::Outside;
    if (p.y <= bottom - 10) return EdgeHover::Inside;
    if (p.y < bottom) return EdgeHover::Armed;
    return EdgeHover::Beyond;
}

Placement ResizeCaptionPlace(POINT windowTopLeft, POINT client)
{
    return Placement{windowTopLeft.x + 20 + client.x, windowTopLeft.y + client.y - 20, 100, 25};
}

std::optional<Placement> RubberBand(POINT s, POINT c)
{
    if (c.x == s.x || c.y == s.y) return std::nullopt;
    bool right = c.x > s.x;
    bool below = c.y > s.y;
    // S (100, 100) and C (150, 140) give a 45 by 35 box ending at (145, 135), short of the cursor.
    if (right && below) return Placement{s.x, s.y, c.x - s.x - 5, c.y - s.y - 5};
    if (!right && below) return Placement{c.x + 5, s.y, s.x - c.x, c.y - s.y - 5};
    if (right) return Placement{s.x, c.y + 5, c.x - s.x - 5, s.y - c.y};
    return Placement{c.x + 5, c.y + 5, s.x - c.x, s.y - c.y};
}

ScrollStep AutoScroll(POINT cursor, const RECT& window)
{
    ScrollStep step;
    // A RECT's right and bottom lie just outside it, hence >= here but < on the left.
    if (cursor.x >= window.right) step.dx = 1;
    else if (cursor.x < window.left) step.dx = -1;
    if (cursor.y >= window.bottom) step.dy = 1;
    else if (cursor.y < window.top) step.dy = -1;
    return step;
}

POINT PictureCorner(POINT client, POINT grab, const Frozen& f)
{
    POINT corner{client.x - grab.x, client.y - grab.y};
    // Without a left band f.left is 0, so the corner still stays at 1 or more.
    if (corner.x <= f.left) corner.x = f.left + 1;
    if (corner.y <= f.top) corner.y = f.top + 1;
    return corner;
}

int DividerShadowAt(int cursor, int rangeStart, int rangeEnd, int size, int offset, int windowStart)
{
    int low = rangeStart - offset + windowStart;
    // Taking size off keeps the divider's far edge within rangeEnd, since the cursor marks its
    // near edge.
    int high = rangeEnd - size - offset + windowStart;
    if (cursor > high) cursor = high;
    if (cursor < low) cursor = low;  // the lower bound wins where the two cross
    return cursor;
}

Band BandOf(POINT a, POINT b)
{
    return Band{std::min<int>(a.x, b.x), std::max<int>(a.x, b.x), std::min<int>(a.y, b.y),
                std::max<int>(a.y, b.y)};
}

bool RedrawWanted(FrozenList list, int x, int y, const Frozen& f)
{
    switch (list) {
    case FrozenList::Column: return y >= f.top;
    case FrozenList::Row: return x >= f.left;
    case FrozenList::RightColumn: return y >= f.bottom;
    case FrozenList::BottomRow: return x >= f.right;
    case FrozenList::None: break;
    }
    // One pixel of slack: with f.top 20, y 19 is still painted here, while UncoveredByFrozen
    // starts at 20.
    return y >= f.top - 1 && x >= f.left - 1;
}

bool UncoveredByFrozen(FrozenList list, int x, int y, const Frozen& f)
{
    if (list == FrozenList::Column) return y >= f.top;
    if (list == FrozenList::Row) return x >= f.left;
    return y >= f.top && x >= f.left;
}

BarLayout LayoutBars(int right, int bottom, int viewWidth, int viewHeight, const View& offsets,
                     int t)
{
    BarLayout out;
    // top - 1 is the distance scrolled. With bottom and viewHeight both 500, no bar shows at top
    // 1, but one does at top 2. Both tests use the full client size, before either bar takes its
    // thickness.
    out.vertical = offsets.top - 1 + viewHeight > bottom;
    out.horizontal = offsets.left - 1 + viewWidth > right;
    out.hBar = Placement{0, bottom - t, 0, 0};
    out.vBar = Placement{right - t, 0, 0, 0};
    out.area = SIZE{right, bottom};
    if (out.vertical && out.horizontal) {
        out.hBar.cx = right - t;
        out.hBar.cy = t;
        out.vBar.cx = t;
        out.vBar.cy = bottom - t;
        out.area = SIZE{right - t, bottom - t};
    } else if (out.vertical) {
        out.vBar.cx = t;
        out.vBar.cy = bottom - t;
        out.area = SIZE{right - t, bottom};
    } else if (out.horizontal) {
        out.hBar.cx = right - t;
        out.hBar.cy = t;
        out.area = SIZE{right, bottom - t};
    } else {
        out.hBar = Placement{0, bottom, 0, 0};
        out.vBar = Placement{right, 0, 0, 0};
    }
    return out;
}

ScrollPlan PlanScroll(const View& v, const Frozen& f, int rowsBottom, int columnsRight, int dx,
                      int dy)
{
    ScrollPlan plan;
    const int w = v.width, h = v.height;
    plan.paint = {RECT{0, 0, w, h}};
    // The equality holds when both steps are zero or neither is. plan.paint already names the
    // whole client, so an early return means a full repaint.
    if ((dx != 0) == (dy != 0) || f.bottom != 0 || w <= 0 || h <= 0) return plan;
    if (dy != 0) {
        const int top = std::max({1, f.top, rowsBottom});
        const int bottom = h - 1;
        if (std::abs(dy) >= bottom - top) return plan;
        plan.move = true;
        // With h 100, top 20 and dy 5, bottom is 99: the rows from 25 up to 99 land at 20, and
        // those from 94 up to 99 are fresh.
        const RECT fresh = dy > 0 ? RECT{0, bottom - dy, w, bottom} : RECT{0, top, w, top - dy};
        plan.from = dy > 0 ? RECT{0, top + dy, w, bottom} : RECT{0, top, w, bottom + dy};
        plan.to = POINT{0, dy > 0 ? top : top - dy};
        plan.paint = {RECT{0, 0, w, top}, fresh, RECT{0, bottom, w, h}};
        return plan;
    }
    const int left = std::max({1, f.left, columnsRight});
    // A frozen right band stays put, so the moving part ends where it starts, or before the
    // frame's last column when there is none.
    const int right = f.right > 0 ? std::min(f.right, w - 1) : w - 1;
    if (std::abs(dx) >= right - left) return plan;
    plan.move = true;
    const RECT fresh = dx > 0 ? RECT{right - dx, 0, right, h} : RECT{left, 0, left - dx, h};
    plan.from = dx > 0 ? RECT{left + dx, 0, right, h} : RECT{left, 0, right + dx, h};
    plan.to = POINT{dx > 0 ? left : left - dx, 0};
    plan.paint = {RECT{0, 0, left, h}, fresh, RECT{right, 0, w, h}};
    return plan;
}

}  // namespace canvas
