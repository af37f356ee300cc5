/*
 * Decides what the painters draw without drawing it: the colour state of a control, then small
 * shapes and text rectangles as plain coordinates, and last two hit tests. The state functions
 * pass an ordered list to paint::FirstState, where an earlier entry outranks a later one, so
 * reordering entries changes the look whenever two flags are set together. Those that return a
 * Split choose one state for the frame or box and another for what stands on it.
 */
#include "controls/PainterRules.h"

#include <algorithm>

#include "ZPainter.h"

namespace painter {

// Selection outranks Disabled here, so a selected label keeps its selection look even when
// disabled.
State LabelX2(bool selection, bool enabled, bool over)
{
    return paint::FirstState(
        {{State::Selection, selection}, {State::Disabled, !enabled}, {State::Over, over}});
}

State LabelX(bool enabled, bool over)
{
    return paint::FirstState({{State::Disabled, !enabled}, {State::Over, over}});
}

State LabelButtonText(bool enabled, bool selected, bool over)
{
    return paint::FirstState(
        {{State::Disabled, !enabled}, {State::Selected, selected}, {State::Over, over}});
}

State Button(bool enabled, bool selected, bool over)
{
    return LabelButtonText(enabled, selected, over);
}

// Focus stands before Selected, so a focused button looks the same whether pressed or not.
State MaruButton(bool enabled, bool focus, bool selected, bool over)
{
    return paint::FirstState({{State::Disabled, !enabled},
                              {State::Focus, focus},
                              {State::Selected, selected},
                              {State::Over, over}});
}

// Over stands before Selected, the reverse of LabelButtonText: a pressed button under the pointer
// shows its hover look.
State RoundLabelButton(bool enabled, bool selected, bool over)
{
    return paint::FirstState(
        {{State::Disabled, !enabled}, {State::Over, over}, {State::Selected, selected}});
}

State ColorChoser(bool selected, bool over)
{
    return paint::FirstState({{State::Selected, selected}, {State::Over, over}});
}

State UpDown(bool selected, bool over) { return ColorChoser(selected, over); }

namespace {
// The selection colours belong to the frame and fill; what stands on them keeps its
// default colours.
Split WithSelectionFrameOnly(State s)
{
    return Split{s, s == State::Selection ? State::Default : s};
}
}  // namespace

// An open list outranks both selection and focus, so the pressed look stays while the box holds
// them.
Split ComboBox(bool enabled, bool down, bool selection, bool focus, bool over)
{
    return WithSelectionFrameOnly(paint::FirstState({{State::Disabled, !enabled},
                                                     {State::Selected, down},
                                                     {State::Selection, selection},
                                                     {State::Focus, focus},
                                                     {State::Over, over}}));
}

Split CarenderBox(bool enabled, bool selected, bool selection, bool focus, bool over)
{
    return ComboBox(enabled, selected, selection, focus, over);
}

Split EditBox(bool enabled, bool selection, bool focus, bool over)
{
    State frame = paint::FirstState({{State::Disabled, !enabled},
                                     {State::Selection, selection},
                                     {State::Focus, focus},
                                     {State::Over, over}});
    // The text follows only the enabled flag; selection, focus and hover change the frame alone.
    return Split{frame, enabled ? State::Default : State::Disabled};
}

Split SearchBox(bool enabled, bool focus, bool over)
{
    State frame = paint::FirstState(
        {{State::Disabled, !enabled}, {State::Focus, focus}, {State::Over, over}});
    return Split{frame, frame == State::Disabled ? State::Focus : frame};
}

Split CheckBoxX(bool enabled, bool down, bool focus, bool over)
{
    State box = paint::FirstState({{State::Disabled, !enabled},
                                   {State::ButtonDown, down},
                                   {State::Focus, focus},
                                   {State::Over, over}});
    // The mark's state ignores press, focus and hover; whether a mark is drawn at all is not
    // decided here.
    return Split{box, enabled ? State::Selected : State::Disabled};
}

Split CheckMark(bool enabled, bool down, bool over) { return CheckBoxX(enabled, down, false, over); }

std::array<POINT, 7> TickPolygon(POINT c)
{
    // The lower edge is the upper edge moved down by 3 pixels, and the seventh point repeats the
    // first to close the outline.
    return {{{c.x + 3, c.y + 5},
             {c.x + 6, c.y + 8},
             {c.x + 12, c.y + 2},
             {c.x + 12, c.y + 5},
             {c.x + 6, c.y + 11},
             {c.x + 3, c.y + 8},
             {c.x + 3, c.y + 5}}};
}

Triangle ComboArrow(int right, int top, int bottom)
{
    // For right 100, top 0 and bottom 20 the middle is 10: the tip lies at (93, 11) and the base
    // runs from (90, 8) to (96, 8).
    const int middle = top + (bottom - top) / 2;
    return {{{right - 7, middle + 1}, {right - 10, middle - 2}, {right - 4, middle - 2}}};
}

Triangle KaiwaTail(const RECT& r, bool right)
{
    // The tip touches the bottom edge 16 pixels in from the chosen side, with a base 12 wide lying
    // 10 above it.
    if (right) return {{{r.right - 16, r.bottom}, {r.right - 10, r.bottom - 10}, {r.right - 22, r.bottom - 10}}};
    return {{{r.left + 16, r.bottom}, {r.left + 10, r.bottom - 10}, {r.left + 22, r.bottom - 10}}};
}

// For any other direction the result is false and `out` stays untouched, so callers must test it
// before drawing.
bool UpDownArrow(int direction, POINT c, Triangle* out)
{
    if (direction == ZUPDOWN_UP) {
        *out = {{{c.x + 12, c.y + 5}, {c.x + 8, c.y + 9}, {c.x + 16, c.y + 9}}};
        return true;
    }
    if (direction == ZUPDOWN_DOWN) {
        *out = {{{c.x + 12, c.y + 9}, {c.x + 8, c.y + 5}, {c.x + 16, c.y + 5}}};
        return true;
    }
    return false;
}

Segment BorderLine(Side side, const RECT& r, int width)
{
    // A pen wider than 2 shifts the line one pixel left or up on all four sides: a left edge at 10
    // is drawn at x 9 with width 3.
    const int a = width > 2 ? 1 : 0;
    switch (side) {
    case Side::Left: return {{r.left - a, r.top - 1}, {r.left - a, r.bottom}};
    case Side::Top: return {{r.left - 1, r.top - a}, {r.right, r.top - a}};
    case Side::Right: return {{r.right - a, r.top - 1}, {r.right - a, r.bottom}};
    case Side::Bottom: break;
    }
    return {{r.left - 1, r.bottom - a}, {r.right, r.bottom - a}};
}

namespace {
// The closed square through four corners, as four lines.
void AddSquare(Mark& m, int left, int top, int right, int bottom)
{
    const POINT c[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    // The modulo joins the last corner to the first. Four free entries are needed in `m.lines`.
    for (int i = 0; i < 4; ++i) m.lines[m.count++] = Segment{c[i], c[(i + 1) % 4]};
}
}  // namespace

Mark WindowItemMark(int item, int w, int h)
{
    Mark m;
    switch (item) {
    case ZWINDOWITEM_MINIMUM:
        // Dividing before multiplying drops remainders: with w 46 and h 30 the line runs from (15,
        // 22) to (30, 22).
        m.lines[m.count++] = Segment{{w / 3, h / 4 + h / 2}, {2 * (w / 3), h / 4 + h / 2}};
        break;
    case ZWINDOWITEM_RESTORE:
        // A small square at the lower left, then the maximum mark through the fallthrough: eight
        // lines in total, the largest mark here.
        AddSquare(m, w / 4, 3 * (h / 5), 2 * (w / 4), 4 * (h / 5));
        [[fallthrough]];
    case ZWINDOWITEM_MAXIMUM: AddSquare(m, w / 3, h / 3, 2 * (w / 3), 2 * (h / 3)); break;
    case ZWINDOWITEM_CLOSE:
        m.lines[m.count++] = Segment{{2 * (w / 4) - 7, h / 3}, {3 * (w / 4) - 6, 2 * (h / 3) + 1}};
        m.lines[m.count++] = Segment{{3 * (w / 4) - 7, h / 3}, {2 * (w / 4) - 8, 2 * (h / 3) + 1}};
        break;
    default: break;
    }
    return m;
}

DWORD FontQuality(DWORD asked, int pixelHeight)
{
    constexpr int kSmallestSmoothed = 10;
    // An explicitly requested quality is kept; the size matters only for DEFAULT_QUALITY.
    if (asked != DEFAULT_QUALITY) return asked;
    // Font heights may be negative, so the size is compared without its sign: -9 turns smoothing
    // off, while -10 and 0 keep the default.
    const int height = pixelHeight < 0 ? -pixelHeight : pixelHeight;
    return height > 0 && height < kSmallestSmoothed ? NONANTIALIASED_QUALITY : DEFAULT_QUALITY;
}

bool EditCentresBlock(bool overflow, unsigned format, unsigned vAlign)
{
    const bool wordBroken = format == 0x2010 || format == 0x2011 || format == 0x2012;
    return !overflow && wordBroken && vAlign == 4;
}

RECT EditTextRect(const RECT& box, bool overflow, unsigned hAlign, unsigned format,
                  unsigned vAlign, int measuredHeight)
{
    if (overflow) {
        // The rectangle is widened on the side the text runs towards, so a long line is not cut to
        // the box: the right edge moves for alignment 0, the left edge for 2.
        if (hAlign == 0) return RECT{box.left, box.top, 9999, box.bottom};
        if (hAlign == 2) return RECT{0, box.top, box.right, box.bottom};
        return box;
    }
    if (!EditCentresBlock(overflow, format, vAlign)) return box;
    // A box from 0 to 100 with 40 of text gives 30 to 70. Text taller than the box starts above
    // it: 120 gives a top of -10.
    const int top = box.top + (box.bottom - box.top) / 2 - measuredHeight / 2;
    return RECT{box.left, top, box.right, top + measuredHeight};
}

bool SegmentTouchesCircle(float x1, float y1, float x2, float y2, float cx, float cy,
                          float radius)
{
    const float abx = x2 - x1, aby = y2 - y1;
    const float acx = cx - x1, acy = cy - y1;
    const float along = abx * acx + aby * acy;
    float distance2;
    // The centre lies before the first end, so that end is nearest. A segment of zero length also
    // lands here, which keeps the division below from dividing by zero.
    if (along <= 0) {
        distance2 = acx * acx + acy * acy;
    } else {
        const float bcx = cx - x2, bcy = cy - y2;
        if (abx * bcx + aby * bcy >= 0)
            distance2 = bcx * bcx + bcy * bcy;
        else  // |AC|^2 less the square of AC's projection on AB (AB is not zero here)
            distance2 = acx * acx + acy * acy - along * along / (abx * abx + aby * aby);
    }
    // Squares are compared, so no root is needed, and touching counts. For (0, 0) to (10, 0) and
    // centre (5, 3) the squared distance is 34 - 2500 / 100 = 9, which radius 3 just reaches.
    return radius * radius >= distance2;
}

// Products in 64 bits: the screen coordinates of a chart line can be large enough for
// their products to pass the range of int.
bool PointOnSegment(int px, int py, int x1, int y1, int x2, int y2)
{
    // Both coordinates are swapped together, so the segment stays the same while x1 becomes the
    // smaller end.
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (px < x1 || px > x2) return false;
    // Needed for vertical segments, where the product test below holds at any height.
    if (py < std::min(y1, y2) || py > std::max(y1, y2)) return false;
    using wide = long long;
    // Equal cross products mean the point is exactly on the line, with no tolerance. On (0, 0) to
    // (10, 5), point (4, 2) gives 20 and 20, but (5, 2) gives 20 and 25.
    return (wide{x2} - x1) * (wide{py} - y1) == (wide{px} - x1) * (wide{y2} - y1);
}

}  // namespace painter
