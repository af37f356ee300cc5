// Inside the library only: the decisions of the control painters (ZPainter.h) that need
// no device context, so that the painters, the controls that call them and their tests
// read the same ones: which state each painter draws (the first that holds wins, in the
// painter's own order), where its marks and arrows go, and how far text fitting may
// shrink a font.
#pragma once

#include <windows.h>

#include <array>

#include "core/PaintState.h"

namespace painter {

using paint::State;

// A set's colour for a state; black for a set that is missing.
inline COLORREF Colour(const Colorable* set, State s) { return set ? paint::ColourOf(*set, s) : 0; }

// --- Which state wins ---------------------------------------------------------------

// Labels of the canvas kind: selection, not enabled, mouse over.
State LabelX2(bool selection, bool enabled, bool over);
// Window labels, speech bubbles: not enabled, mouse over.
State LabelX(bool enabled, bool over);
// The label button's text: not enabled, selected, mouse over.
State LabelButtonText(bool enabled, bool selected, bool over);
// Buttons and icon buttons (gradient, flat, framed, rounded, bare icon): not enabled,
// selected, mouse over.
State Button(bool enabled, bool selected, bool over);
// The round button: not enabled, focus, selected, mouse over.
State MaruButton(bool enabled, bool focus, bool selected, bool over);
// The rounded text button: not enabled, mouse over, selected (the pointer outranks the
// selection, while the bold weight stays with the selection).
State RoundLabelButton(bool enabled, bool selected, bool over);
// The colour swatch's border: selected, mouse over (no disabled state).
State ColorChoser(bool selected, bool over);
// The up-down arrow: selected, mouse over.
State UpDown(bool selected, bool over);

// A state for the frame and fill, another for what stands on them (arrow and text, or the
// check mark).
struct Split {
    State frame;
    State inside;
    bool operator==(const Split&) const = default;
};
// The combo box: not enabled, button down (read as selected), selection (frame and fill
// only), focus, mouse over.
Split ComboBox(bool enabled, bool down, bool selection, bool focus, bool over);
// The date box: not enabled, selected, selection (frame and fill only), focus, mouse over.
Split CarenderBox(bool enabled, bool selected, bool selection, bool focus, bool over);
// The edit boxes: the frame by not enabled, selection, focus, mouse over; the text only
// default or disabled.
Split EditBox(bool enabled, bool selection, bool focus, bool over);
// The search box: the frame, and the field's background, by not enabled, focus, mouse
// over; the rounded fill the same, except that a disabled box keeps its focus fill.
Split SearchBox(bool enabled, bool focus, bool over);
// The canvas check box: box and text by not enabled, button down, focus, mouse over; the
// mark selected, or disabled when not enabled.
Split CheckBoxX(bool enabled, bool down, bool focus, bool over);
// The window check box and the radio button: the box or circle by not enabled, button
// down, mouse over; the mark as in CheckBoxX.
Split CheckMark(bool enabled, bool down, bool over);

// --- Geometry -----------------------------------------------------------------------

using Triangle = std::array<POINT, 3>;

// The tick of a check box whose top-left corner is `corner`: a 7-point closed polygon.
std::array<POINT, 7> TickPolygon(POINT corner);
// The combo box's drop-down arrow below the middle of the right edge `right` of the box
// from `top` to `bottom`.
Triangle ComboArrow(int right, int top, int bottom);
// The tail of the speech bubble over `rect`, at the left or the right.
Triangle KaiwaTail(const RECT& rect, bool right);
// The up-down arrow for `direction` at the rectangle's top-left corner; false for a
// direction that draws no arrow.
bool UpDownArrow(int direction, POINT corner, Triangle* out);

// A line from `from` to `to`, the end point left out as LineTo does.
struct Segment {
    POINT from;
    POINT to;
};
enum class Side { Left, Top, Right, Bottom };
// Where a label's border pen of `width` draws its side of `rect`: one pixel further out
// for pens wider than 2, so that their middle lies on the line a thin pen would draw.
Segment BorderLine(Side side, const RECT& rect, int width);

// The lines of a window caption item's mark in a button of `width` x `height`.
struct Mark {
    int count = 0;
    std::array<Segment, 8> lines{};
};
Mark WindowItemMark(int item, int width, int height);

// --- Text ---------------------------------------------------------------------------

// The point size text is drawn at when fitting from `size`: the first size, counting
// down, that `fits`, but never below 6, and a size of 6 or less is left as it is. The
// loop ends after at most size - 6 tries.
template <class Fits>
int FitSize(int size, Fits&& fits)
{
    constexpr int kSmallest = 6;
    while (size > kSmallest && !fits(size)) --size;
    return size;
}

// The quality a painter's font is made with, for a character `pixelHeight` pixels high:
// the default quality becomes unsmoothed at 9 pixels or less (7 points on a 96-dpi
// screen, the smallest sizes fitting shrinks to), where smoothing turns strokes thinner
// than a pixel into a pale grey; any quality the Fontable names, and larger text, stay.
DWORD FontQuality(DWORD asked, int pixelHeight);

// Where the edit box draws its text, from the rectangle less its indents (`box`):
// - overflow: a left-aligned text (hAlign 0) runs on to x = 9999, a right-aligned one
//   (2) from x = 0, a centred one keeps the box;
// - otherwise a word-broken edit text (format 0x2010, 0x2011 or 0x2012) centred vertically
//   (vAlign 4) is a block of `measuredHeight` centred in the box;
// - else the box.
// True when the edit box centres its text as a measured block (the second case above).
bool EditCentresBlock(bool overflow, unsigned format, unsigned vAlign);
RECT EditTextRect(const RECT& box, bool overflow, unsigned hAlign, unsigned format,
                  unsigned vAlign, int measuredHeight);

// --- Hit tests (CollisionLC, isPointOnSegment) ---------------------------------------

// The distance from (cx, cy) to the segment (x1, y1)-(x2, y2) is at most `radius`.
bool SegmentTouchesCircle(float x1, float y1, float x2, float y2, float cx, float cy,
                          float radius);
// (px, py) lies on the segment (x1, y1)-(x2, y2): inside its bounds and exactly on its line.
bool PointOnSegment(int px, int py, int x1, int y1, int x2, int y2);

}  // namespace painter
