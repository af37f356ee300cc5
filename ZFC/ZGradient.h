// Two-colour gradient fills and colour mixing of the framework's painters and bars.
#pragma once

#include <windows.h>

#include "ZfcExport.h"

// Fills the rectangle with one gradient from `from` (top-left) to `to` (bottom-right):
// top to bottom when `horizontal` is 0, left to right otherwise. Returns the result of the
// system's gradient fill (non-zero on success).
ZFC_API BOOL TwoColorsGradient(HDC hdc, const RECT* rect, COLORREF from, COLORREF to, int horizontal);
// Per channel (a x ratio + b x (255 - ratio)) / 255: ratio 255 gives a, 0 gives b.
ZFC_API COLORREF MixColor(COLORREF a, COLORREF b, unsigned char ratio);
// Two vertical gradients split at the middle row: the upper from the top colour whitened
// (48) to the mixed middle colour whitened by `gloss`, the lower from the middle colour
// to the bottom colour. Returns the lower gradient's result.
ZFC_API BOOL GlossyTwoColorsGradient(HDC hdc, const RECT* rect, COLORREF top, COLORREF bottom,
                                     unsigned char gloss);
