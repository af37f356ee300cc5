// Two-colour gradient fills of the framework's painters.
#pragma once

#include <windows.h>

#include "ZfcExport.h"

// Fills the rectangle with one gradient from `from` (top-left) to `to` (bottom-right):
// top to bottom when `horizontal` is 0, left to right otherwise. Returns the result of the
// system's gradient fill (non-zero on success).
ZFC_API BOOL TwoColorsGradient(HDC hdc, const RECT* rect, COLORREF from, COLORREF to, int horizontal);
