// Inside the library only: the decisions of a canvas area that need no window, over
// element lists, offsets and points. The area (ZCanpusPanelXArea) calls them and acts on
// their answers; they are tested as tables in zfc_logic_tests (ZFCLogic).
//
// Coordinates. An element's rectangle is in canvas pixels. It is drawn and hit-tested at
// its client position: canvas position less the two offsets it borrows (normally the
// panel's DrawLeft and DrawTop, 1 at rest; a frozen band's elements borrow a constant 0
// in the frozen direction). L and T below are the area's own offsets, the panel's
// DrawLeft and DrawTop. "Containing" is inclusive on all four edges; "visible" is strict.
//
// The templates take any element type E with GetLeft, GetTop, GetWidth, GetHeight,
// GetDrawLeft and GetDrawTop, and any range of E* (the area's reference lists through
// canvas/CanvasRefs.h, plain vectors in tests).
#pragma once

#include <windows.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace canvas {

// The area's view: its offsets L and T and its client size.
struct View {
    int left = 1;    // L
    int top = 1;     // T
    int width = 0;   // client width R
    int height = 0;  // client height B
};

// The frozen bands: FixTop is the height of the frozen top band, FixLeft the width of the
// frozen left band, FixRight the client x where the frozen right band starts, FixBottom
// the client y of the frozen bottom band (0: no such band).
struct Frozen {
    int top = 0;
    int left = 0;
    int right = 0;
    int bottom = 0;
};

// A placement in screen or client pixels: position and size.
struct Placement {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    bool operator==(const Placement&) const = default;
};

// The element type of a range of element pointers.
template <class P>
using Elem = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<P>>>;
template <class Seq>
using ElemPtr = Elem<decltype(*std::begin(std::declval<const Seq&>()))>*;

// ---- where an element is -------------------------------------------------------------

// The element's rectangle less its own offsets.
template <class E>
RECT ClientRectOf(const E& e)
{
    int x = e.GetLeft() - e.GetDrawLeft();
    int y = e.GetTop() - e.GetDrawTop();
    return RECT{x, y, x + e.GetWidth(), y + e.GetHeight()};
}

// Inclusive on all four edges: the right and bottom edges count as inside.
inline bool Holds(const RECT& client, POINT p)
{
    return client.left <= p.x && p.x <= client.right && client.top <= p.y && p.y <= client.bottom;
}

template <class E>
bool Holds(const E& e, POINT p)
{
    return Holds(ClientRectOf(e), p);
}

// Whether a canvas rectangle shows in the view (the area's offsets, not the element's):
// strictly overlapping, so an edge that only touches the window's edge does not show.
inline bool Visible(int x, int y, int w, int h, const View& v)
{
    return v.top < y + h && y < v.top + v.height && v.left < x + w && x < v.left + v.width;
}

template <class E>
bool Visible(const E& e, const View& v)
{
    return Visible(e.GetLeft(), e.GetTop(), e.GetWidth(), e.GetHeight(), v);
}

// The first element of `seq`, in list order, that holds p; null when none does.
template <class Seq>
ElemPtr<Seq> FirstHolding(const Seq& seq, POINT p)
{
    for (ElemPtr<Seq> e : seq)
        if (e && Holds(*e, p)) return e;
    return nullptr;
}

// ---- hover ---------------------------------------------------------------------------

// Before the hit order: where the pointer is relative to the area and its pop-ups.
enum class HoverGate {
    Track,        // go on with the hit order
    Outside,      // the pointer left the area: clear the hover, end tracking
    OverPopup,    // over an open pop-up or the multi-line editor: let go, keep the hover
    EscapeRect,   // inside an escape rectangle: let go
};

// `client`: the pointer in client coordinates; `screen`: in screen coordinates;
// `popups`: the screen placements of the pop-ups and the editor (inclusive);
// `escapes`: the escape rectangles in client coordinates (inclusive).
HoverGate GateHover(POINT client, POINT screen, int width, int height,
                    const std::vector<Placement>& popups, const std::vector<RECT>& escapes);

// What the hit order found for one point: a frozen top-row element and a frozen
// left-column element that each become the hovered element on the way (the frozen
// switch), and the winner of the picture and hit-test lists.
template <class E>
struct HoverPick {
    E* frozenRow = nullptr;
    E* frozenColumn = nullptr;
    E* winner = nullptr;
};

// The fixed hit order: frozen top rows (accepted only right of the frozen left band),
// frozen left columns (only below the frozen top band), then the picture list, then the
// hit-test list; the first element of a list that holds the point.
template <class Rows, class Cols, class Images, class Hits>
auto PickHover(const Rows& rows, const Cols& cols, const Images& images, const Hits& hits,
               POINT p, const View& v, const Frozen& f)
{
    using E = Elem<decltype(*std::begin(hits))>;
    HoverPick<E> pick;
    if (E* row = FirstHolding(rows, p); row && row->GetLeft() - v.left >= f.left)
        pick.frozenRow = row;
    if (E* col = FirstHolding(cols, p); col && col->GetTop() - v.top >= f.top)
        pick.frozenColumn = col;
    pick.winner = FirstHolding(images, p);
    if (!pick.winner) pick.winner = FirstHolding(hits, p);
    return pick;
}

// Header-edge resizing: where the pointer is relative to the edge of the header that
// holds it.
enum class EdgeHover {
    Outside,  // outside the header's extent: disarm and stop the hover step
    Inside,   // more than 10 pixels before the edge: disarm, go on
    Armed,    // within the last 10 pixels before the edge: arm the resize
    Beyond,   // on or past the edge: nothing for this header
};

// A column header's right edge (its left offset is L, its top is frozen).
EdgeHover ColumnEdge(int x, int y, int w, int h, POINT p, const View& v);
// A row header's bottom edge (its top offset is T, its left is frozen).
EdgeHover RowEdge(int x, int y, int w, int h, POINT p, const View& v);

// The width (height) a resize drag to the pointer gives the header at canvas x (y).
inline int ResizedWidth(const View& v, int px, int headerLeft) { return v.left + px - headerLeft; }
inline int ResizedHeight(const View& v, int py, int headerTop) { return v.top + py - headerTop; }

// The explanation box next to the pointer while resizing: screen position and size.
Placement ResizeCaptionPlace(POINT windowTopLeft, POINT client);

// ---- dragging ------------------------------------------------------------------------

// The rubber band between the press S and the cursor C (screen), kept 5 pixels off the
// cursor's corner; none when C shares S's x or y (the window is not moved).
std::optional<Placement> RubberBand(POINT s, POINT c);

// One auto-scroll step of a rubber band per move: -1, 0 or 1 in each direction, for a
// cursor outside the window's screen rectangle.
struct ScrollStep {
    int dx = 0;
    int dy = 0;
};
ScrollStep AutoScroll(POINT cursor, const RECT& window);

// A dragged picture's new canvas corner: the pointer less the grab offset, raised out of
// the frozen bands (to FixLeft + 1, FixTop + 1) when it is not right of / below them.
POINT PictureCorner(POINT client, POINT grab, const Frozen& f);

// A divider's shadow on the screen: the cursor clamped into the divider's movable range
// (canvas coordinates) less the offsets, plus the window's corner; where the bounds
// cross the lower one wins.
int DividerShadowAt(int cursor, int rangeStart, int rangeEnd, int size, int offset, int windowStart);

// ---- selection -----------------------------------------------------------------------

// A rubber band in canvas coordinates, the two corners in any order.
struct Band {
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
};
Band BandOf(POINT a, POINT b);

// The selectable elements a band selects: the bounding box of every element whose
// rectangle meets the band, then every element lying entirely inside that box, in list
// order. Nothing when no element meets the band.
template <class Seq>
auto SelectInBand(const Seq& selectable, const Band& b)
{
    using E = Elem<decltype(*std::begin(selectable))>;
    std::vector<E*> out;
    bool any = false;
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (auto e : selectable) {
        if (!e) continue;
        int l = e->GetLeft(), t = e->GetTop(), r = e->GetRight(), bt = e->GetBottom();
        if (r < b.minX || bt < b.minY || l > b.maxX || t > b.maxY) continue;
        any = true;
        box = RECT{std::min<int>(box.left, l), std::min<int>(box.top, t),
                   std::max<int>(box.right, r), std::max<int>(box.bottom, bt)};
    }
    if (!any) return out;
    for (auto e : selectable)
        if (e && e->GetLeft() >= box.left && e->GetTop() >= box.top &&
            e->GetRight() <= box.right && e->GetBottom() <= box.bottom)
            out.push_back(e);
    return out;
}

// A band dragged over frozen headers: the span [smallest start, largest end] of the
// frozen elements that meet [from, to] along the axis (x for the top rows, y for the
// left columns), then the headers (isHeader) lying within that span, in list order.
template <class Seq, class IsHeader>
auto HeadersInSpan(const Seq& frozen, int from, int to, bool columns, IsHeader isHeader)
{
    using E = Elem<decltype(*std::begin(frozen))>;
    auto start = [columns](const E* e) { return columns ? e->GetLeft() : e->GetTop(); };
    auto length = [columns](const E* e) { return columns ? e->GetWidth() : e->GetHeight(); };
    std::vector<E*> out;
    int lo = INT_MAX, hi = INT_MIN;
    for (auto e : frozen) {
        if (!e || start(e) + length(e) < from || start(e) > to) continue;
        lo = std::min(lo, start(e));
        hi = std::max(hi, start(e) + length(e));
    }
    if (lo > hi) return out;
    for (auto e : frozen)
        if (e && isHeader(e) && start(e) >= lo && start(e) + length(e) <= hi) out.push_back(e);
    return out;
}

// The message rows a rubber band selects, the band given in client coordinates by the
// drag rectangle window (left, top, right, bottom). An element's edges are taken one
// pixel further right and down (left - L + 1 ...): the rows that meet the band form a
// box, and every row inside that box is selected, in list order.
template <class Seq>
auto SelectRowsInBand(const Seq& selectable, const RECT& band, const View& v)
{
    using E = Elem<decltype(*std::begin(selectable))>;
    std::vector<E*> out;
    auto edges = [&v](const E* e) {
        return RECT{e->GetLeft() - v.left + 1, e->GetTop() - v.top + 1,
                    e->GetLeft() + e->GetWidth() - v.left + 1, e->GetTop() + e->GetHeight() - v.top + 1};
    };
    bool any = false;
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (auto e : selectable) {
        if (!e) continue;
        RECT r = edges(e);
        if (r.right < band.left || r.bottom < band.top || r.left > band.right || r.top >= band.bottom)
            continue;
        any = true;
        box = RECT{std::min<int>(box.left, r.left), std::min<int>(box.top, r.top),
                   std::max<int>(box.right, r.right), std::max<int>(box.bottom, r.bottom)};
    }
    if (!any) return out;
    for (auto e : selectable) {
        if (!e) continue;
        RECT r = edges(e);
        if (r.left >= box.left && r.top >= box.top && r.right - 1 < box.right &&
            r.bottom - 1 < box.bottom)
            out.push_back(e);
    }
    return out;
}

// ---- painting decisions --------------------------------------------------------------

// Which frozen list holds an element that is redrawn alone.
enum class FrozenList { Column, Row, RightColumn, BottomRow, None };

// Whether RedrawElm paints the element, at client (x, y): not where a frozen band lies
// over it.
bool RedrawWanted(FrozenList list, int clientX, int clientY, const Frozen& f);

// Where the hovered element's old self is repainted after a frozen switch: not under a
// frozen band.
bool UncoveredByFrozen(FrozenList list, int clientX, int clientY, const Frozen& f);

// A scroll step by (dx, dy) canvas pixels on a back buffer that showed the view before
// the step (`v` holds the client size). What moves with the offsets is moved: every
// client row (column) but the frozen top (left) band, the frozen right band sideways,
// and the frame's first and last row (column), all of which are painted afresh with the
// strip that comes into view. `rowsBottom` and `columnsRight`: how far down (right) the
// frozen top rows (left columns) and the fills of their corner reach, 0 for none. A step
// along both axes, no step, a frozen bottom band, or a step as long as the moving part
// moves nothing and paints everything.
struct ScrollPlan {
    bool move = false;
    RECT from{};               // the pixels that move
    POINT to{};                // where from's top-left corner lands
    std::vector<RECT> paint;   // painted afresh (the whole client when nothing moves)
};
ScrollPlan PlanScroll(const View& v, const Frozen& f, int rowsBottom, int columnsRight, int dx,
                      int dy);

// ---- the panel: scroll bars ----------------------------------------------------------

// The bars and the area in a panel's client area (0, 0, right, bottom): a bar is needed
// while the content (the view size) reaches past the client edge at the current offset.
struct BarLayout {
    bool vertical = false;    // the vertical bar shows
    bool horizontal = false;  // the horizontal bar shows
    Placement vBar;           // empty size when it does not show
    Placement hBar;
    SIZE area{0, 0};
};
BarLayout LayoutBars(int right, int bottom, int viewWidth, int viewHeight, const View& offsets,
                     int thickness);

}  // namespace canvas
