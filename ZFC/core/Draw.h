// Inside the library only: the drawing primitives that painting code shares. Each makes
// the pen, brush or font it needs for the call alone and leaves the DC as it found it
// (selected objects, background mode, text colour, current position). Rectangles are
// GDI's: right and bottom exclusive.
#pragma once

#include <windows.h>

namespace gdi {

// Fills `r` with a solid colour.
void Fill(HDC dc, const RECT& r, COLORREF colour);
void FillRegion(HDC dc, HRGN region, COLORREF colour);
// A 1-pixel border on the outermost pixels of `r`.
void Frame(HDC dc, const RECT& r, COLORREF colour);
// A solid line of `width` from `from` to `to`, the end point left out as LineTo does.
void Line(HDC dc, POINT from, POINT to, COLORREF colour, int width = 1);
// GDI's Rectangle: a 1-pixel outline in `pen` around a fill in `fill`.
void Box(HDC dc, const RECT& r, COLORREF pen, COLORREF fill);
// GDI's RoundRect with a corner ellipse of `w` x `h`: `pen` outline around `fill`.
void RoundBox(HDC dc, const RECT& r, int w, int h, COLORREF pen, COLORREF fill);
// GDI's Ellipse in the bounds of `r`: `pen` outline around `fill`.
void Oval(HDC dc, const RECT& r, COLORREF pen, COLORREF fill);
// GDI's Polygon through `count` points, closed: `pen` outline around `fill`.
void Shape(HDC dc, const POINT* points, int count, COLORREF pen, COLORREF fill);
// DrawText of `text` into `rect` with the DrawText `format` flags, in `font` (null: the
// DC's font) and `colour`, on background mode `bkMode`.
void Text(HDC dc, const char* text, RECT rect, UINT format, HFONT font, COLORREF colour,
          int bkMode = TRANSPARENT);

}  // namespace gdi
