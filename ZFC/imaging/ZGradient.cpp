#include "ZGradient.h"

namespace {
TRIVERTEX Vertex(LONG x, LONG y, COLORREF colour)
{
    // A vertex channel is 16 bits wide: the 8-bit value goes to its high byte.
    return TRIVERTEX{x, y, static_cast<COLOR16>(GetRValue(colour) << 8),
                     static_cast<COLOR16>(GetGValue(colour) << 8),
                     static_cast<COLOR16>(GetBValue(colour) << 8), 0};
}
}  // namespace

BOOL TwoColorsGradient(HDC hdc, const RECT* rect, COLORREF from, COLORREF to, int horizontal)
{
    TRIVERTEX vertices[2] = {Vertex(rect->left, rect->top, from), Vertex(rect->right, rect->bottom, to)};
    GRADIENT_RECT area{0, 1};
    return GradientFill(hdc, vertices, 2, &area, 1,
                        horizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}
