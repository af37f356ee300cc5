// Inside the library only: the text side of the control painters (ZPainter.h): the
// Fontable's font at a given point size, the size a text is fitted to, and drawing a text
// the way every painter does (the Fontable's mode and format, a state's colour).
#pragma once

#include <windows.h>

#include "Fontable.h"

namespace painter {

// The Fontable's font for `dc` at `size` points, its height -size x LOGPIXELSY /
// `denominator` (72 on screen; zero or less counts as 72); `weight` -1 keeps the
// Fontable's own; its quality as FontQuality chooses. The caller deletes it.
HFONT MakeFont(HDC dc, const Fontable& font, int size, int denominator = 72, int weight = -1);

// The point size at which `text` fits `box` on one line, counting down from the Fontable's
// own size: its measured right edge left of the box's right edge, and with `both` its
// bottom above the box's bottom. Never below 6 (see FitSize).
int FittedSize(HDC dc, const Fontable& font, const char* text, const RECT& box, bool both,
               int denominator = 72);

// DrawText of `text` into `rect` in the Fontable's font at `size` (scaled by
// `denominator`, weight -1 the Fontable's), its background mode and format, in `colour`.
void DrawFontText(HDC dc, const Fontable& font, const char* text, RECT rect, COLORREF colour,
                  int size, int denominator = 72, int weight = -1);

// The point size of the font selected into `dc`.
int CurrentPointSize(HDC dc);

// GetRectAreaText: `rect` becomes the extent of `text` in the Fontable's font at `size`.
void MeasureText(HDC dc, RECT* rect, const Fontable* font, const char* text, int size);
// GetThyouseiFontSize: the size, counting down from the DC's font, at which `text` is
// narrower than `width` (not below 6; widths below 50 keep the current size).
int ThyouseiSize(HDC dc, const char* text, int width);

}  // namespace painter
