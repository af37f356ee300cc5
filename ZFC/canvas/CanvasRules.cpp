#include "canvas/CanvasRules.h"

namespace canvas {

namespace {
bool Within(POINT p, const Placement& r)
{
    return r.x <= p.x && p.x <= r.x + r.cx && r.y <= p.y && p.y <= r.y + r.cy;
}
}  // namespace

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
    if (right && below) return Placement{s.x, s.y, c.x - s.x - 5, c.y - s.y - 5};
    if (!right && below) return Placement{c.x + 5, s.y, s.x - c.x, c.y - s.y - 5};
    if (right) return Placement{s.x, c.y + 5, c.x - s.x - 5, s.y - c.y};
    return Placement{c.x + 5, c.y + 5, s.x - c.x, s.y - c.y};
}

ScrollStep AutoScroll(POINT cursor, const RECT& window)
{
    ScrollStep step;
    if (cursor.x >= window.right) step.dx = 1;
    else if (cursor.x < window.left) step.dx = -1;
    if (cursor.y >= window.bottom) step.dy = 1;
    else if (cursor.y < window.top) step.dy = -1;
    return step;
}

POINT PictureCorner(POINT client, POINT grab, const Frozen& f)
{
    POINT corner{client.x - grab.x, client.y - grab.y};
    if (corner.x <= f.left) corner.x = f.left + 1;
    if (corner.y <= f.top) corner.y = f.top + 1;
    return corner;
}

int DividerShadowAt(int cursor, int rangeStart, int rangeEnd, int size, int offset, int windowStart)
{
    int low = rangeStart - offset + windowStart;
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

}  // namespace canvas
