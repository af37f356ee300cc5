// Small drawing steps of the shell's own windows, each giving back what it made.
#pragma once

#include <windows.h>

namespace shell {

// Fills the rectangle with one colour.
inline void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// A horizontal line one pixel high from left to right (exclusive) at y.
inline void HorizontalLine(HDC dc, int left, int right, int y, COLORREF colour)
{
    FillSolid(dc, RECT{left, y, right, y + 1}, colour);
}

}  // namespace shell
