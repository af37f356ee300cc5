// Colour mixing and the glossy gradient, read back from a memory bitmap.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "ZGradient.h"

namespace {
bool Near(COLORREF a, COLORREF b, int tolerance = 3)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

struct Canvas {
    HDC dc;
    HBITMAP bmp;
    HGDIOBJ old;
    Canvas(int w, int h)
    {
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bmp = CreateCompatibleBitmap(screen, w, h);
        old = SelectObject(dc, bmp);
        ReleaseDC(nullptr, screen);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
};
}  // namespace

TEST(Gradient, MixColor)
{
    EXPECT_EQ(MixColor(0xFFFFFF, 0x000000, 128), 0x808080u);
    EXPECT_EQ(MixColor(0x123456, 0xABCDEF, 255), 0x123456u);
    EXPECT_EQ(MixColor(0x123456, 0xABCDEF, 0), 0xABCDEFu);
    EXPECT_EQ(MixColor(RGB(200, 0, 100), RGB(0, 200, 100), 51), RGB(40, 160, 100));
}

TEST(Gradient, GlossySplitsAtTheMiddleRow)
{
    Canvas c(100, 24);
    RECT r{0, 0, 100, 24};
    const COLORREF top = 0xFFB863, bottom = 0x8B4E10;
    COLORREF mid = MixColor(top, bottom, 128);
    EXPECT_TRUE(GlossyTwoColorsGradient(c.dc, &r, top, bottom, 48));
    EXPECT_TRUE(Near(GetPixel(c.dc, 50, 0), MixColor(0xFFFFFF, top, 48)));
    EXPECT_TRUE(Near(GetPixel(c.dc, 50, 11), MixColor(0xFFFFFF, mid, 48), 12));
    EXPECT_TRUE(Near(GetPixel(c.dc, 50, 12), mid)) << "the lower half starts at row 12";
    EXPECT_TRUE(Near(GetPixel(c.dc, 50, 23), bottom, 12));
}
