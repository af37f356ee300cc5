/*
 * Paints fills, outlines, lines, shapes and text with GDI objects that last for one call. Fills
 * and frames hand their brush straight to GDI, while the outlined shapes select a pen and a brush
 * through scope objects that undo the selection on return. No state is shared, so the calls can
 * come in any order.
 */
#include "Draw.h"

#include "GdiScopes.h"

namespace gdi {

void Fill(HDC dc, const RECT& r, COLORREF colour)
{
    Brush brush = SolidBrush(colour);
    FillRect(dc, &r, brush.get());
}

void FillRegion(HDC dc, HRGN region, COLORREF colour)
{
    Brush brush = SolidBrush(colour);
    FillRgn(dc, region, brush.get());
}

void Frame(HDC dc, const RECT& r, COLORREF colour)
{
    // FrameRect draws its border with a brush, so no pen is selected.
    Brush brush = SolidBrush(colour);
    FrameRect(dc, &r, brush.get());
}

void Line(HDC dc, POINT from, POINT to, COLORREF colour, int width)
{
    // Polyline neither reads nor moves the current position.
    SelectNew<HPEN> pen(dc, SolidPen(colour, width));
    const POINT ends[2] = {from, to};
    Polyline(dc, ends, 2);
}

void Box(HDC dc, const RECT& r, COLORREF pen, COLORREF fill)
{
    SelectNew<HPEN> outline(dc, SolidPen(pen));
    SelectNew<HBRUSH> inside(dc, SolidBrush(fill));
    // For a rectangle 0, 0, 10, 10 the outline lies on pixels 0 and 9 and the fill covers 1 to 8.
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

void RoundBox(HDC dc, const RECT& r, int w, int h, COLORREF pen, COLORREF fill)
{
    SelectNew<HPEN> outline(dc, SolidPen(pen));
    SelectNew<HBRUSH> inside(dc, SolidBrush(fill));
    // `w` and `h` are the whole ellipse, so 8 rounds 4 pixels at each corner.
    RoundRect(dc, r.left, r.top, r.right, r.bottom, w, h);
}

void Oval(HDC dc, const RECT& r, COLORREF pen, COLORREF fill)
{
    SelectNew<HPEN> outline(dc, SolidPen(pen));
    SelectNew<HBRUSH> inside(dc, SolidBrush(fill));
    Ellipse(dc, r.left, r.top, r.right, r.bottom);
}

void Shape(HDC dc, const POINT* points, int count, COLORREF pen, COLORREF fill)
{
    SelectNew<HPEN> outline(dc, SolidPen(pen));
    SelectNew<HBRUSH> inside(dc, SolidBrush(fill));
    Polygon(dc, points, count);
}

void Text(HDC dc, const char* text, RECT rect, UINT format, HFONT font, COLORREF colour, int bkMode)
{
    SelectScope selected(dc, font);
    int oldMode = SetBkMode(dc, bkMode);
    COLORREF oldColour = SetTextColor(dc, colour);
    // Null text is drawn as empty, and -1 makes DrawTextA measure up to the terminator. `rect` is
    // a copy, so a size calculated with DT_CALCRECT does not reach the caller.
    DrawTextA(dc, text ? text : "", -1, &rect, format);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

}  // namespace gdi
