// The painters of boxes, labels, combo, date and edit boxes and check boxes (ZPainter.h);
// the buttons' are in ZPainterButtons.cpp.
#include "ZPainter.h"

#include <algorithm>
#include <cstring>

#include "ZSharedIcons.h"
#include "controls/PainterRules.h"
#include "controls/PainterText.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

using painter::Colour;
using painter::State;

namespace {
int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }
// A missing font counts as no indent, so the combo and date boxes can still place their arrow.
int Indent(const Fontable* f) { return f ? f->GetLeftIndent() : 0; }

// The text of a state, at the Fontable's own size or fitted to `box`.
void StateText(HDC dc, const Fontable* f, const char* text, const RECT& box, COLORREF colour,
               bool fit, bool both = false, int denominator = 72)
{
    if (!f) return;
    // Fitting replaces the Fontable's own size with one worked out for this text and box. The same
    // denominator goes to the fitting and to the drawing, so the size means the same in both.
    const int size = fit ? painter::FittedSize(dc, *f, text, box, both, denominator)
                         : f->GetFontSize();
    painter::DrawFontText(dc, *f, text, box, colour, size, denominator);
}

// A label's border pen: geometric with flat ends, solid, or of its own style (with its
// dash pattern when the style is the user's).
gdi::Pen BorderPen(const BrushPen& p)
{
    LOGBRUSH brush{BS_SOLID, p.GetPenCr(), 0};
    const DWORD style = p.GetPenStyle() ? static_cast<DWORD>(p.GetPenStyle()) : PS_SOLID;
    DWORD dashes[BrushPen::kMaxDashes] = {};
    DWORD count = 0;
    if (style == PS_USERSTYLE) {
        // The clamp keeps the loop inside the dashes array: a negative count gives 0, one above
        // kMaxDashes gives kMaxDashes.
        count = static_cast<DWORD>(std::clamp(p.GetCStyle(), 0, BrushPen::kMaxDashes));
        for (DWORD i = 0; i < count; ++i) dashes[i] = p.GetPStyle(static_cast<int>(i));
    }
    // A user style without a pattern is not a pen GDI makes: draw it solid.
    const DWORD made = style == PS_USERSTYLE && count == 0 ? PS_SOLID : style;
    // ExtCreatePen wants a zero count and a null array for any style other than the user's. A
    // geometric pen keeps its dashes at widths above one pixel, and flat ends stop it at the
    // line's end points.
    return gdi::Pen(ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | made, p.GetPenWidth(), &brush,
                                 count, count ? dashes : nullptr));
}

void DrawBorder(HDC dc, const BrushPen* pen, painter::Side side, const RECT& r)
{
    if (!pen || !pen->GetPaintBl()) return;
    gdi::Pen made = BorderPen(*pen);
    if (!made) return;
    // Declared after the pen and so destroyed before it: GDI does not delete a pen that is still
    // selected into a DC.
    gdi::SelectScope selected(dc, made.get());
    const painter::Segment line = painter::BorderLine(side, r, pen->GetPenWidth());
    const POINT ends[2] = {line.from, line.to};
    Polyline(dc, ends, 2);
}

// The shown text of a box with a placeholder: the placeholder in its colour while the
// text is empty, else the text in the state's colour.
struct Shown {
    // Borrowed, not owned: points at the caller's text, the caller's placeholder or an empty
    // literal, and is never null.
    const char* text;
    COLORREF colour;
};
// A null text counts as empty. With the placeholder "Name", both null and "" give "Name" in its
// own colour, while "abc" keeps the state's colour; without a placeholder, null becomes "".
// DrawZEditBoxSen recognises the placeholder by its pointer, so it must be returned as it is, not
// copied.
Shown ShownText(const char* text, COLORREF colour, const char* placeholder, COLORREF pc)
{
    if (placeholder && *placeholder && (!text || !*text)) return Shown{placeholder, pc};
    return Shown{text ? text : "", colour};
}

void Arrow(HDC dc, int right, int top, int bottom, COLORREF pen, COLORREF fill)
{
    const painter::Triangle t = painter::ComboArrow(right, top, bottom);
    gdi::Shape(dc, t.data(), static_cast<int>(t.size()), pen, fill);
}
}  // namespace

// Only the rectangle's left top corner places the tick; its size plays no part. Nothing is drawn
// while unchecked, so an earlier tick has to be painted over by the ground first.
void DrawCheckBox(HDC dc, RECT* rect, COLORREF mark, int checked)
{
    if (!rect || !checked) return;
    const auto tick = painter::TickPolygon(POINT{rect->left, rect->top});
    gdi::Shape(dc, tick.data(), static_cast<int>(tick.size()), mark, mark);
}

void DrawCheckBox(HDC dc, RECT* rect, COLORREF frame, COLORREF fill, COLORREF mark, int checked)
{
    if (!rect) return;
    gdi::Box(dc, *rect, frame, fill);
    DrawCheckBox(dc, rect, mark, checked);
}

void DrawZRect(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill)
{
    if (!rect) return;
    gdi::Box(dc, *rect, Colour(border, State::Default), Colour(fill, State::Default));
}

void DrawZRoundRect(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill, int w,
                    int h)
{
    if (!rect) return;
    gdi::RoundBox(dc, *rect, w, h, Colour(border, State::Default), Colour(fill, State::Default));
}

void DrawZLabelX2(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill,
                  const Fontable* font, const char* text, int selection, int over, int enabled,
                  int fit, int fitBoth, int denominator, const BrushPen* left,
                  const BrushPen* top, const BrushPen* right, const BrushPen* bottom)
{
    if (!rect) return;
    const State s = painter::LabelX2(selection, enabled, over);
    gdi::Box(dc, *rect, Colour(border, s), Colour(fill, s));
    if (font) {
        // The text is inset in a copy because the borders below need the full rectangle. With
        // indents 5 and 2, a 100 by 30 label gives 5,2 to 95,30; the bottom is not inset.
        const RECT box{rect->left + font->GetLeftIndent(), rect->top + font->GetTopIndent(),
                       rect->right - font->GetLeftIndent(), rect->bottom};
        StateText(dc, font, text, box, Colour(font->GetFontC(), s), fit, fitBoth, denominator);
    }
    // Drawn after frame and text, the side lines lie on top; where two meet in a corner, the later
    // one covers the earlier.
    DrawBorder(dc, left, painter::Side::Left, *rect);
    DrawBorder(dc, top, painter::Side::Top, *rect);
    DrawBorder(dc, right, painter::Side::Right, *rect);
    DrawBorder(dc, bottom, painter::Side::Bottom, *rect);
}

// The caller's rectangle is changed: on return it is the text area. A second call with the same
// one would inset it again, from 0..100 to 5..95 to 10..90 for an indent of 5. Without a font it
// stays as it was.
void DrawZLabelX(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill,
                 const Fontable* font, const char* text, int over, int enabled)
{
    if (!rect) return;
    const State s = painter::LabelX(enabled, over);
    gdi::Box(dc, *rect, Colour(border, s), Colour(fill, s));
    if (!font) return;
    rect->left += font->GetLeftIndent();
    rect->right -= font->GetLeftIndent();
    rect->top += font->GetTopIndent();
    StateText(dc, font, text, *rect, Colour(font->GetFontC(), s), false);
}

void DrawZLabelButtonX(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill,
                       const Fontable* font, const char* text, int over, int enabled,
                       const int* selected)
{
    if (!rect) return;
    gdi::Box(dc, *rect, Colour(border, State::Default), Colour(fill, State::Default));
    if (!font) return;
    // The state reaches the text only; frame and ground keep their default colours. A null
    // selected pointer counts as not selected.
    const State s = painter::LabelButtonText(enabled, selected && *selected, over);
    rect->left += font->GetLeftIndent();
    rect->right -= font->GetLeftIndent();
    StateText(dc, font, text, *rect, Colour(font->GetFontC(), s), false);
}

void DrawZLabelKaiwaButtonX(HDC dc, RECT* rect, const Colorable*, const Colorable* fill,
                            const Fontable* font, const char* text, int over, int enabled,
                            int tailRight, int icon)
{
    if (!rect) return;
    const COLORREF ground = Colour(fill, State::Default);
    // The lowest 10 pixels are kept out of the bubble, while the tail is worked out from the whole
    // rectangle. Both use the ground colour for outline and fill, so no outline shows between
    // them.
    const RECT bubble{rect->left, rect->top, rect->right, rect->bottom - 10};
    gdi::RoundBox(dc, bubble, 5, 5, ground, ground);
    const painter::Triangle tail = painter::KaiwaTail(*rect, tailRight != 0);
    gdi::Shape(dc, tail.data(), static_cast<int>(tail.size()), ground, ground);
    RECT box{rect->left + Indent(font), rect->top, rect->right - Indent(font), rect->bottom};
    if (icon) {
        if (HICON file = GetFileIcon())
            DrawIconEx(dc, rect->left + 2, rect->top + 2, file, 16, 16, 0, nullptr, DI_NORMAL);
        // The shift follows the flag, even when no icon could be had. With an indent of 8 the text
        // starts at 18, just where the icon's 2 + 16 pixels end.
        box.left += 10;
    }
    if (font)
        StateText(dc, font, text, box, Colour(font->GetFontC(), painter::LabelX(enabled, over)),
                  false);
}

void DrawZComboBoxX(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill,
                    const Colorable* arrowBorder, const Colorable* arrowFill,
                    const Fontable* font, const char* text, int down, int over, int enabled,
                    int focus, int selection, int fit, const char* placeholder,
                    COLORREF placeholderColour)
{
    if (!rect) return;
    // The split gives two states: one for frame and ground, one for text and arrow.
    const painter::Split s = painter::ComboBox(enabled, down, selection, focus, over);
    gdi::Box(dc, *rect, Colour(border, s.frame), Colour(fill, s.frame));
    // The indents come off the caller's rectangle and stay off after the return.
    rect->left += Indent(font);
    rect->right -= Indent(font);
    if (font) {
        const Shown shown = ShownText(text, Colour(font->GetFontC(), s.inside), placeholder,
                                      placeholderColour);
        StateText(dc, font, shown.text, *rect, shown.colour, fit != 0);
    }
    // Painted after the text and placed from the same indented right edge, so a long text ends up
    // beneath the arrow.
    Arrow(dc, rect->right, rect->top, rect->bottom, Colour(arrowBorder, s.inside),
          Colour(arrowFill, s.inside));
}

void DrawZCarenderBox(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill,
                      const Colorable* arrowBorder, const Colorable* arrowFill,
                      const Fontable* font, const char* text, int selected, int over,
                      int enabled, int focus, int selection, const char* placeholder,
                      COLORREF placeholderColour)
{
    if (!rect) return;
    const painter::Split s = painter::CarenderBox(enabled, selected, selection, focus, over);
    gdi::Box(dc, *rect, Colour(border, s.frame), Colour(fill, s.frame));
    // Unlike the combo box, only the left side is inset, so the arrow is placed from the full
    // right edge.
    rect->left += Indent(font);
    if (font) {
        const Shown shown = ShownText(text, Colour(font->GetFontC(), s.inside), placeholder,
                                      placeholderColour);
        StateText(dc, font, shown.text, *rect, shown.colour, false);
    }
    Arrow(dc, rect->right, rect->top, rect->bottom, Colour(arrowBorder, s.inside),
          Colour(arrowFill, s.inside));
}

void DrawZEditBoxSen(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill,
                     const Colorable*, const Fontable* font, const char* text, int, int over,
                     int enabled, int focus, int selection, int fit, int fitBoth, int overflow,
                     const char* placeholder, COLORREF placeholderColour)
{
    if (!rect) return;
    const painter::Split s = painter::EditBox(enabled, selection, focus, over);
    gdi::Box(dc, *rect, Colour(border, s.frame), Colour(fill, s.frame));
    if (!font) return;
    rect->left += font->GetLeftIndent();
    rect->right -= font->GetLeftIndent();
    const COLORREF ink = Colour(font->GetFontC(), s.inside);
    const Shown shown = ShownText(text, ink, placeholder, placeholderColour);
    const int size = fit ? painter::FittedSize(dc, *font, shown.text, *rect, fitBoth != 0)
                         : font->GetFontSize();
    // A pointer comparison, not a string one: it holds when ShownText chose the placeholder. With
    // a null placeholder it fails, as the shown text is never null. A placeholder skips the
    // overflow and block centring below.
    if (shown.text == placeholder) {
        painter::DrawFontText(dc, *font, shown.text, *rect, shown.colour, size);
        return;
    }
    int measured = 0;
    if (painter::EditCentresBlock(overflow != 0, font->GetFormat(), font->GetVIchi())) {
        // DrawText measures with the font selected into the DC, so this has to be the size used
        // for drawing below.
        gdi::SelectNew<HFONT> f(dc, gdi::Font(painter::MakeFont(dc, *font, size)));
        RECT block = *rect;
        // DT_CALCRECT draws nothing and adjusts the rectangle to the text, hence the copy. Three
        // lines of 16 give a height of 48.
        DrawTextA(dc, shown.text, -1, &block, font->GetFormat() | DT_CALCRECT);
        measured = Height(block);
    }
    const RECT box = painter::EditTextRect(*rect, overflow != 0, font->GetHIchi(),
                                           font->GetFormat(), font->GetVIchi(), measured);
    painter::DrawFontText(dc, *font, shown.text, box, ink, size);
}

void DrawZPassEditBoxSen(HDC dc, RECT* rect, const Colorable* border, const Colorable* fill,
                         const Colorable*, const Fontable* font, const char* text, int,
                         int over, int enabled, int focus, int selection)
{
    if (!rect) return;
    const painter::Split s = painter::EditBox(enabled, selection, focus, over);
    // A disabled password box keeps fixed greys, whatever its sets say.
    const COLORREF frame = enabled ? Colour(border, s.frame) : 0xE0E0E0;
    const COLORREF ground = enabled ? Colour(fill, s.frame) : 0xEEEEEE;
    gdi::Box(dc, *rect, frame, ground);
    if (!font) return;
    rect->left += font->GetLeftIndent();
    rect->right -= font->GetLeftIndent();
    char stars[256] = {};
    // One star per byte, not per character, so a two-byte character shows two. The cap of 255
    // leaves the last byte as terminator: 300 bytes give 255 stars, a null text none.
    const size_t n = std::min<size_t>(text ? std::strlen(text) : 0, sizeof stars - 1);
    std::memset(stars, '*', n);
    StateText(dc, font, stars, *rect, Colour(font->GetFontC(), s.inside), false);
}

void DrawZCheckBoxX(HDC dc, RECT* rect, int boxLeft, int boxTop, const Colorable* border,
                    const Colorable* fill, const Colorable* boxFrame, const Colorable* boxFill,
                    const Colorable* mark, const Fontable* font, const char* caption,
                    int checked, int over, int enabled, int down, int focus)
{
    if (!rect || Width(*rect) <= 0 || Height(*rect) <= 0) return;
    gdi::Box(dc, *rect, Colour(border, State::Default), Colour(fill, State::Default));
    const painter::Split s = painter::CheckBoxX(enabled, down, focus, over);
    RECT box{rect->left + boxLeft, rect->top + boxTop, rect->left + boxLeft + 16,
             rect->top + boxTop + 16};
    // The mark takes the inside state; the box and the caption take the frame state.
    DrawCheckBox(dc, &box, Colour(boxFrame, s.frame), Colour(boxFill, s.frame),
                 Colour(mark, s.inside), checked);
    if (!font) return;
    RECT text = *rect;
    // With a left edge of 0, boxLeft 4 and an indent of 5, the box covers 4 to 20 and the caption
    // starts at 27.
    text.left = box.right + 2 + font->GetLeftIndent();
    StateText(dc, font, caption, text, Colour(font->GetFontC(), s.frame), false);
}

void GetRectAreaText(HDC dc, RECT* rect, const Fontable* font, const char* text, int size)
{
    painter::MeasureText(dc, rect, font, text, size);
}

int GetThyouseiFontSize(HDC dc, const char* text, int width)
{
    return painter::ThyouseiSize(dc, text, width);
}

int CollisionLC(float x1, float y1, float x2, float y2, float cx, float cy, float radius)
{
    // The bool becomes exactly 1 or 0, as the function returns an int.
    return painter::SegmentTouchesCircle(x1, y1, x2, y2, cx, cy, radius) ? 1 : 0;
}

int isPointOnSegment(int px, int py, int x1, int y1, int x2, int y2)
{
    return painter::PointOnSegment(px, py, x1, y1, x2, y2) ? 1 : 0;
}
