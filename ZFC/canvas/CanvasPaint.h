// Inside the library only: the drawing order of a canvas area, over element lists, the
// view and an HDC (header only; ZFCLogic's tests draw fake elements with it). Elements
// draw themselves (E::Draw(HDC)) at their rectangles less their own offsets; these
// functions decide which ones draw, in which order, and what is filled behind the
// frozen bands. Coordinates are those of canvas/CanvasRules.h.
#pragma once

#include <windows.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <vector>

#include "canvas/CanvasRules.h"
#include "core/Draw.h"

namespace canvas {

// The ground of the whole client area: one GDI Rectangle, filled in `back` and framed in
// `pen`.
inline void PaintGround(HDC dc, const View& v, COLORREF back, COLORREF pen)
{
    gdi::Box(dc, RECT{0, 0, v.width, v.height}, pen, back);
}

// The rectangles of a DC's clip region. A paint limited to a few strips (a scroll step
// paints what comes into view) skips the elements whose client rectangle meets none of
// them; without a clip region every element is painted as before.
class ClipRects {
public:
    explicit ClipRects(HDC dc)
    {
        HRGN rgn = CreateRectRgn(0, 0, 0, 0);
        if (rgn && GetClipRgn(dc, rgn) == 1) {
            clipped = true;
            DWORD size = GetRegionData(rgn, 0, nullptr);
            std::vector<char> data(size);
            auto* region = reinterpret_cast<RGNDATA*>(data.data());
            if (size && GetRegionData(rgn, size, region)) {
                const RECT* r = reinterpret_cast<const RECT*>(region->Buffer);
                rects.assign(r, r + region->rdh.nCount);
            }
        }
        if (rgn) DeleteObject(rgn);
    }
    template <class E>
    bool Shows(const E& e) const
    {
        if (!clipped) return true;
        // A few pixels around the rectangle, for faces whose frame reaches its far edges
        // and table cells whose wide ruled lines reach past them.
        RECT c = ClientRectOf(e), meet;
        InflateRect(&c, 4, 4);
        for (const RECT& r : rects)
            if (IntersectRect(&meet, &c, &r)) return true;
        return false;
    }

private:
    bool clipped = false;
    std::vector<RECT> rects;
};

// Every element of `seq` that shows in the view, in list order: later ones paint over
// earlier ones. An element out of view costs only the visibility test.
template <class Seq>
void DrawVisible(HDC dc, const Seq& seq, const View& v)
{
    const ClipRects clip(dc);
    for (auto e : seq)
        if (e && Visible(*e, v) && clip.Shows(*e)) e->Draw(dc);
}

// How a kind of area paints its frozen bands; the plain area's way by default. A message
// row area leaves the top band unfilled, draws a left column whenever its client top is
// above the client's bottom, does not draw the top rows over the columns again, and
// fills the corner's margins with the corner's top and left as found.
struct FrozenStyle {
    bool fillTopBand = true;
    bool columnsNeedTopInView = true;
    bool rowsOverColumns = true;
    bool cornerTopFallback = true;
};

// The frozen top rows and left columns, and the corner where they meet. The top band is
// filled with `back` and its elements drawn; the left columns in view follow, and the
// top rows that reach into the left band are drawn again over them. Then the box where
// the two bands meet is filled: with a corner element, the strips left of and above
// the bands' own starts, and the corner element drawn; without one, the whole box,
// which stays empty.
template <class Rows, class Cols, class E>
void DrawFrozen(HDC dc, const Rows& rows, const Cols& cols, E* corner, const View& v,
                const Frozen& f, COLORREF back, const FrozenStyle& style = FrozenStyle{})
{
    const ClipRects clip(dc);
    int rowsBottom = 0;
    int cornerTop = 0;
    bool anyRow = false;
    if (f.top != 0) {
        if (style.fillTopBand) gdi::Fill(dc, RECT{0, 0, v.width, f.top}, back);
        for (auto e : rows) {
            if (!e) continue;
            if (e->GetLeft() - v.left < v.width && e->GetTop() < v.height && clip.Shows(*e))
                e->Draw(dc);
            rowsBottom = std::max(rowsBottom, e->GetTop() + e->GetHeight());
            cornerTop = anyRow ? std::min(cornerTop, e->GetTop()) : e->GetTop();
            anyRow = true;
        }
    }
    int columnsRight = 0;
    int cornerLeft = 0;
    if (f.left != 0) {
        bool first = true;
        for (auto e : cols) {
            if (!e) continue;
            if (first) cornerLeft = e->GetLeft();
            first = false;
            int y = e->GetTop(), h = e->GetHeight();
            bool inView = style.columnsNeedTopInView ? (v.top < y + h && y < v.top + v.height)
                                                     : y - v.top < v.height;
            if (!inView || e->GetLeft() >= v.width) continue;
            if (clip.Shows(*e)) e->Draw(dc);
            columnsRight = std::max(columnsRight, e->GetLeft() + e->GetWidth());
            cornerLeft = std::min(cornerLeft, e->GetLeft());
        }
        if (f.top != 0 && style.rowsOverColumns)
            for (auto e : rows)
                if (e && e->GetLeft() < columnsRight && clip.Shows(*e)) e->Draw(dc);
    }
    if (f.top == 0 && f.left == 0) return;
    if (corner) {
        if (cornerTop == 0 && style.cornerTopFallback) cornerTop = corner->GetTop();
        gdi::Fill(dc, RECT{0, 0, columnsRight, cornerTop}, back);
        gdi::Fill(dc, RECT{0, 0, cornerLeft, rowsBottom}, back);
        corner->Draw(dc);
    } else {
        gdi::Fill(dc, RECT{0, 0, columnsRight, rowsBottom}, back);
    }
}

// The frozen right band: filled from FixRight to the client's right, then each of its
// elements that starts left of the client's right and shows vertically.
template <class Seq>
void DrawFrozenRight(HDC dc, const Seq& seq, const View& v, const Frozen& f, COLORREF back)
{
    if (f.right == 0) return;
    const ClipRects clip(dc);
    gdi::Fill(dc, RECT{f.right, 0, f.right + v.width, v.height}, back);
    for (auto e : seq) {
        if (!e) continue;
        int y = e->GetTop(), h = e->GetHeight();
        if (e->GetLeft() < v.width && v.top < y + h && y < v.top + v.height && clip.Shows(*e))
            e->Draw(dc);
    }
}

}  // namespace canvas
