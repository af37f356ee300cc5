/*
 * Fills rectangles with colour gradients through GDI's GradientFill and blends colours. MixColor
 * blends channel by channel, and GlossyTwoColorsGradient uses it to work out the colours of two
 * stacked gradients that together look like a shiny surface.
 */
#include "ZGradient.h"

namespace {
TRIVERTEX Vertex(LONG x, LONG y, COLORREF colour)
{
    // A vertex channel is 16 bits wide: the 8-bit value goes to its high byte.
    return TRIVERTEX{x, y, static_cast<COLOR16>(GetRValue(colour) << 8),
                     static_cast<COLOR16>(GetGValue(colour) << 8),
                     static_cast<COLOR16>(GetBValue(colour) << 8), 0};
}

BYTE Mix(BYTE a, BYTE b, unsigned char ratio)
{
    // ratio is a's share of 255: 255 gives a and 0 gives b. Mixing 200 and 100 at 128 gives 38300
    // / 255, cut to 150.
    return static_cast<BYTE>((a * ratio + b * (255 - ratio)) / 255);
}
}  // namespace

BOOL TwoColorsGradient(HDC hdc, const RECT* rect, COLORREF from, COLORREF to, int horizontal)
{
    TRIVERTEX vertices[2] = {Vertex(rect->left, rect->top, from), Vertex(rect->right, rect->bottom, to)};
    // The two indices name the upper left and lower right vertices.
    GRADIENT_RECT area{0, 1};
    return GradientFill(hdc, vertices, 2, &area, 1,
                        horizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

COLORREF MixColor(COLORREF a, COLORREF b, unsigned char ratio)
{
    return RGB(Mix(GetRValue(a), GetRValue(b), ratio), Mix(GetGValue(a), GetGValue(b), ratio),
               Mix(GetBValue(a), GetBValue(b), ratio));
}

BOOL GlossyTwoColorsGradient(HDC hdc, const RECT* r, COLORREF top, COLORREF bottom,
                             unsigned char gloss)
{
    const COLORREF white = 0xFFFFFF;
    COLORREF mid = MixColor(top, bottom, 128);
    LONG split = (r->top + r->bottom) / 2;
    RECT upper{r->left, r->top, r->right, split};
    RECT lower{r->left, split, r->right, r->bottom};
    // The upper half ends in mid lightened by gloss, while the lower half starts at plain mid.
    // That jump at the split is the shiny edge; with gloss 0 the halves meet in one colour.
    TwoColorsGradient(hdc, &upper, MixColor(white, top, 48), MixColor(white, mid, gloss), 0);
    return TwoColorsGradient(hdc, &lower, mid, bottom, 0);
}
