// The painters of buttons, icon buttons, window check boxes, radio buttons, caption items
// and up-down arrows (ZPainter.h).
#include <windows.h>

#include "ZGradient.h"
#include "ZPainter.h"
#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "controls/PainterRules.h"
#include "controls/PainterText.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

using painter::Colour;
using painter::State;

namespace {
bool HasText(const char* text) { return text && *text; }

// Draws nothing without a font or with a null or empty text, so the painters below hand their
// captions on unchecked. The colour arrives already resolved, because only the painter knows which
// state it is painting.
void Caption(HDC dc, const Fontable* f, const char* text, const RECT& box, COLORREF colour,
             int weight = -1)
{
    if (!f || !HasText(text)) return;
    painter::DrawFontText(dc, *f, text, box, colour, f->GetFontSize(), 72, weight);
}

// The corners of `r` outside `shape` in `ground`.
void FillOutside(HDC dc, const RECT& r, HRGN shape, COLORREF ground)
{
    gdi::Region whole(CreateRectRgn(r.left, r.top, r.right, r.bottom));
    // CombineRgn writes into a region that must already exist, so an empty one is made as the
    // destination.
    gdi::Region outside(CreateRectRgn(0, 0, 0, 0));
    // RGN_DIFF keeps the part of the rectangle that the shape does not cover. If the regions
    // cannot be combined, nothing is painted and the corners keep what is already there.
    if (CombineRgn(outside.get(), whole.get(), shape, RGN_DIFF) != ERROR)
        gdi::FillRegion(dc, outside.get(), ground);
}

// A state without an icon of its own takes the default one. The choice does not fall back further:
// a null handle for the chosen state is returned as it is, and Icon then draws nothing.
HICON StateIcon(State s, HICON disabled, HICON selected, HICON over, HICON def)
{
    switch (s) {
    case State::Disabled: return disabled;
    case State::Selected: return selected;
    case State::Over: return over;
    default: return def;
    }
}

void Icon(HDC dc, HICON icon, int x, int y, int w, int h)
{
    if (icon) DrawIconEx(dc, x, y, icon, w, h, 0, nullptr, DI_NORMAL);
}

// Turns `r`, given relative to the top left corner of `by`, into the coordinates of `by`; its
// right and bottom play no part. With `by` at (100, 50), {2, 3, 15, 16} becomes {102, 53, 115,
// 66}.
RECT Offset(const RECT& r, const RECT& by)
{
    return RECT{by.left + r.left, by.top + r.top, by.left + r.right, by.top + r.bottom};
}
}  // namespace

// Paints from the back to the front: a square gradient, the corners over it, the outline and then
// the caption. The steps cannot be swapped, because the gradient covers the whole rectangle,
// corners included.
void DrawZButtonX(HDC dc, RECT* rect, const Colorable*, const Colorable* corner,
                  const Colorable* frame, const Colorable* top, const Colorable* bottom,
                  const Fontable* font, const char* caption, int selected, int over,
                  int enabled)
{
    if (!rect) return;
    const RECT& r = *rect;
    const State s = painter::Button(enabled, selected, over);
    TwoColorsGradient(dc, &r, Colour(top, s), Colour(bottom, s), 0);
    gdi::Region shape(CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, 7, 7));
    // One pixel smaller on each side than `shape`, so that the difference of the two below is a
    // thin ring along the edge.
    gdi::Region inner(CreateRoundRectRgn(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, 7, 7));
    // The corners take the default colour in every state, while the gradient, ring and caption
    // colours follow `s`.
    FillOutside(dc, r, shape.get(), Colour(corner, State::Default));
    gdi::Region ring(CreateRectRgn(0, 0, 0, 0));
    if (CombineRgn(ring.get(), shape.get(), inner.get(), RGN_DIFF) != ERROR)
        gdi::FillRegion(dc, ring.get(), Colour(frame, s));
    if (font) Caption(dc, font, caption, r, Colour(font->GetFontC(), s));
}

void DrawZButtonX2(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill,
                   const Fontable* font, const char* caption, int selected, int over,
                   int enabled, int)
{
    if (!rect) return;
    const State s = painter::Button(enabled, selected, over);
    gdi::RoundBox(dc, *rect, 4, 4, Colour(border, s), Colour(fill, s));
    if (font) Caption(dc, font, caption, *rect, Colour(font->GetFontC(), s));
}

// Works like DrawZButtonX with an ellipse as the shape and no ring. The focus also goes into the
// choice of the state here.
void DrawZMaruButtonX(HDC dc, RECT* rect, const Colorable* corner, const Colorable* top,
                      const Colorable* bottom, const Fontable* font, const char* caption,
                      int focus, int selected, int over, int enabled)
{
    if (!rect) return;
    const RECT& r = *rect;
    const State s = painter::MaruButton(enabled, focus, selected, over);
    TwoColorsGradient(dc, &r, Colour(top, s), Colour(bottom, s), 0);
    // The ellipse touches all four sides of the rectangle, so what FillOutside repaints is the
    // four corner areas of the gradient.
    gdi::Region shape(CreateEllipticRgn(r.left, r.top, r.right, r.bottom));
    FillOutside(dc, r, shape.get(), Colour(corner, State::Default));
    if (font) Caption(dc, font, caption, r, Colour(font->GetFontC(), s));
}

void DrawZRoundLabelButtonX(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill,
                            const Fontable* font, const char* caption, int selected, int over,
                            int enabled, int cornerRadius)
{
    if (!rect) return;
    const State s = painter::RoundLabelButton(enabled, selected, over);
    // The radius is doubled for both the width and the height of the corner: a cornerRadius of 5
    // is passed as 10 and 10.
    gdi::RoundBox(dc, *rect, 2 * cornerRadius, 2 * cornerRadius, Colour(border, s),
                  Colour(fill, s));
    // Bold needs both flags: a button that is selected but disabled keeps the normal weight.
    const int weight = enabled && selected ? FW_BOLD : FW_NORMAL;
    if (font) Caption(dc, font, caption, *rect, Colour(font->GetFontC(), s), weight);
}

void DrawZColorChoser(HDC dc, RECT* rect, const Colorable* border, const Colorable*,
                      COLORREF colour, int selected, int over, int)
{
    if (!rect) return;
    // The state picks only the border colour. The inside shows `colour` itself, whatever the
    // state.
    gdi::Box(dc, *rect, Colour(border, painter::ColorChoser(selected, over)), colour);
}

void DrawZIconButtonX(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill,
                      HICON disabledIcon, HICON selectedIcon, HICON overIcon,
                      HICON defaultIcon, int selected, int over, int enabled, int iconLeft,
                      int iconTop, int iconWidth, int iconHeight)
{
    if (!rect) return;
    const State s = painter::Button(enabled, selected, over);
    gdi::Box(dc, *rect, Colour(border, s), Colour(fill, s));
    // The box is painted before this test, so a tiny button still gets its ground but no icon. The
    // two limits differ: a width of 1 passes, a height of 1 does not.
    if (rect->right - rect->left <= 0 || rect->bottom - rect->top <= 1) return;
    Icon(dc, StateIcon(s, disabledIcon, selectedIcon, overIcon, defaultIcon),
         rect->left + iconLeft, rect->top + iconTop, iconWidth, iconHeight);
}

void DrawZIconButtonX2(HDC dc, RECT* rect, const Colorable* fill, HICON disabledIcon,
                       HICON selectedIcon, HICON overIcon, HICON defaultIcon, int selected,
                       int over, int enabled, int iconLeft, int iconTop, int iconWidth,
                       int iconHeight, int cornerRadius)
{
    if (!rect) return;
    const State s = painter::Button(enabled, selected, over);
    const COLORREF ground = Colour(fill, s);
    // Border and fill get the same colour, so the rounded shape shows no separate outline.
    gdi::RoundBox(dc, *rect, 2 * cornerRadius, 2 * cornerRadius, ground, ground);
    Icon(dc, StateIcon(s, disabledIcon, selectedIcon, overIcon, defaultIcon),
         rect->left + iconLeft, rect->top + iconTop, iconWidth, iconHeight);
}

// Paints no ground: the icon and the caption go over whatever the DC already holds, so the caller
// has to prepare the background first.
void DrawZIconButtonXStr(HDC dc, RECT* rect, HICON disabledIcon, HICON selectedIcon,
                         HICON overIcon, HICON defaultIcon, int selected, int over,
                         int enabled, int iconLeft, int iconTop, int iconWidth,
                         int iconHeight, const Fontable* font, const char* caption,
                         const RECT* textRect)
{
    if (!rect) return;
    const State s = painter::Button(enabled, selected, over);
    Icon(dc, StateIcon(s, disabledIcon, selectedIcon, overIcon, defaultIcon),
         rect->left + iconLeft, rect->top + iconTop, iconWidth, iconHeight);
    if (!font || !caption || !textRect) return;
    // `textRect` is relative to the button. The indent then moves only the left side, which
    // narrows the box instead of shifting it.
    RECT box = Offset(*textRect, *rect);
    box.left += font->GetLeftIndent();
    // The caption tells only enabled from disabled; selected and over change the icon but not the
    // text colour.
    const State text = enabled ? State::Default : State::Disabled;
    painter::DrawFontText(dc, *font, caption, box, Colour(font->GetFontC(), text),
                          font->GetFontSize());
}

void DrawZIconString(HDC dc, RECT* rect, HFONT font, HICON icon, int iconWidth, int iconHeight,
                     COLORREF fill, const char* caption, int selected, int over)
{
    if (!rect) return;
    const RECT& r = *rect;
    const int w = r.right - r.left, h = r.bottom - r.top;
    // The glossy highlight of the row; a selected row under the pointer shows the selection.
    const bool glossy = selected || over;
    if (glossy)
        GlossyTwoColorsGradient(dc, &r, 0xFFFFFF, selected ? 0xFFBF00 : 0xFACE87, 128);
    {
        gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(GetGray1Cr()));
        // On a glossy row the null brush keeps Rectangle from covering the gradient, so only the
        // outline is drawn. `ground` is declared before `brush` because locals are destroyed in
        // reverse order, and a brush must not be deleted while it is still selected into a DC.
        gdi::Brush ground = glossy ? gdi::Brush() : gdi::SolidBrush(fill);
        gdi::SelectScope brush(dc, glossy ? GetStockObject(NULL_BRUSH) : ground.get());
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
    }
    // Centres the icon in the row: a row 30 high with an icon 16 high leaves 7 pixels above it. An
    // icon taller than the row starts above the row's top.
    const int iconTop = r.top + (h - iconHeight) / 2;
    Icon(dc, icon, r.left, iconTop, iconWidth, iconHeight);
    char text[64];
    // The copy is bounded by the 64 bytes of the buffer, and a null caption becomes an empty one,
    // which ends the painting below.
    sjis::Copy(text, sizeof text, caption ? caption : "");
    if (!*text) return;
    RECT box{r.left + iconWidth + 1, iconTop, r.left + w, r.bottom};
    // The text takes the colour currently set in the DC, so the caller chooses it with
    // SetTextColor before the call.
    gdi::Text(dc, text, box, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER, font,
              GetTextColor(dc));
}

void DrawZCheckBoxXStr(HDC dc, RECT* rect, const RECT* box, const Colorable* boxFrame,
                       const Colorable* boxFill, const Colorable* mark, const Fontable* font,
                       const char* caption, int checked, int down, int over, int enabled)
{
    if (!rect || !box) return;
    // The result carries two states: `frame` colours the outline and ground of the box, `inside`
    // colours the mark.
    const painter::Split s = painter::CheckMark(enabled, down, over);
    RECT square = Offset(*box, *rect);
    DrawCheckBox(dc, &square, Colour(boxFrame, s.frame), Colour(boxFill, s.frame),
                 Colour(mark, s.inside), checked);
    if (!font || !caption) return;
    RECT text = *rect;
    // The text starts 2 pixels and the font's indent after the box: with rect->left at 10, a box
    // right of 13 and an indent of 4, it starts at 29.
    text.left = square.right + 2 + font->GetLeftIndent();
    const State ink = enabled ? State::Default : State::Disabled;
    painter::DrawFontText(dc, *font, caption, text, Colour(font->GetFontC(), ink),
                          font->GetFontSize());
}

void DrawZRadioButtonX(HDC dc, RECT* rect, const RECT* circle, const RECT* dot,
                       const Colorable* border, const Colorable* fill,
                       const Colorable* circleFrame, const Colorable* circleFill,
                       const Colorable* mark, const Fontable* font, const char* caption,
                       int selected, int down, int over, int enabled)
{
    // The dot rectangle is required even for an unselected button, which does not draw it.
    if (!rect || !circle || !dot) return;
    // The ground is optional: without both colours the button is drawn over what the DC already
    // shows.
    if (border && fill)
        gdi::Box(dc, *rect, Colour(border, State::Default), Colour(fill, State::Default));
    const painter::Split s = painter::CheckMark(enabled, down, over);
    gdi::Oval(dc, Offset(*circle, *rect), Colour(circleFrame, s.frame), Colour(circleFill, s.frame));
    // The dot has to follow the circle, whose fill would cover it.
    if (selected) {
        const COLORREF ink = Colour(mark, s.inside);
        gdi::Oval(dc, Offset(*dot, *rect), ink, ink);
    }
    if (!font || !caption) return;
    RECT text = *rect;
    // Adding circle->left once more repeats the circle's left margin on its right side. With a
    // circle from 3 to 16 and no indent, the text starts at 3 + 16 + 2 = 21 from the left of the
    // rectangle.
    text.left = rect->left + circle->left + circle->right + 2 + font->GetLeftIndent();
    painter::DrawFontText(dc, *font, caption, text, Colour(font->GetFontC(), State::Default),
                          font->GetFontSize());
}

void DrawZWindowItemMark(HDC dc, RECT* rect, int item, COLORREF pen)
{
    if (!rect) return;
    // The mark is worked out from the item and the size alone, so its points start at (0, 0) and
    // are moved to the rectangle in the loop. A count of 0 draws nothing.
    const painter::Mark m =
        painter::WindowItemMark(item, rect->right - rect->left, rect->bottom - rect->top);
    for (int i = 0; i < m.count; ++i) {
        const painter::Segment& l = m.lines[i];
        gdi::Line(dc, POINT{rect->left + l.from.x, rect->top + l.from.y},
                  POINT{rect->left + l.to.x, rect->top + l.to.y}, pen);
    }
}

void DrawZUpDownArrow(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill,
                      const Colorable* arrowBorder, const Colorable* arrowFill, int direction,
                      int selected, int over)
{
    if (!rect) return;
    const State s = painter::UpDown(selected, over);
    gdi::Box(dc, *rect, Colour(border, s), Colour(fill, s));
    painter::Triangle arrow;
    // The corner goes into the call, so the points are used without a further offset, unlike the
    // segments of DrawZWindowItemMark. When the call returns false, only the box is shown.
    if (painter::UpDownArrow(direction, POINT{rect->left, rect->top}, &arrow))
        gdi::Shape(dc, arrow.data(), static_cast<int>(arrow.size()), Colour(arrowBorder, s),
                   Colour(arrowFill, s));
}
