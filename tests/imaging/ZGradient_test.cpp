// Colour mixing and the gradients, read back from a memory bitmap.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "TestCanvas.h"
#include "ZGradient.h"

namespace {
// Compares channel by channel, so a large error in one colour cannot hide behind the other two.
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
        // The bitmap is made from the screen's context because a new memory context holds a
        // monochrome bitmap, and one compatible with it would be monochrome too.
        bmp = CreateCompatibleBitmap(screen, w, h);
        old = SelectObject(dc, bmp);
        ReleaseDC(nullptr, screen);
    }
    ~Canvas()
    {
        // A bitmap cannot be deleted while it is selected, so the old one goes back in first.
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
};
}  // namespace

TEST(Gradient, MixColor)
{
    // The third argument is the first colour's share out of 255. A share of 51 is one fifth: 200
    // against 0 gives 40, 0 against 200 gives 160, and equal channels stay at 100.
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
    // The upper half is lightened with white at a share of 48, the lower half is not, so the
    // colour jumps between rows 11 and 12. The tolerance of 12 lets the last row of each half stop
    // short of its end colour.
    EXPECT_TRUE(Near(GetPixel(c.dc, 50, 0), MixColor(0xFFFFFF, top, 48)));
    EXPECT_TRUE(Near(GetPixel(c.dc, 50, 11), MixColor(0xFFFFFF, mid, 48), 12));
    EXPECT_TRUE(Near(GetPixel(c.dc, 50, 12), mid)) << "the lower half starts at row 12";
    EXPECT_TRUE(Near(GetPixel(c.dc, 50, 23), bottom, 12));
}

// The pictures drawn on: 20 by 20, filled with one colour first.
constexpr int kSize = 20;

TEST(TwoColorsGradient, RunsFromTheFirstColourToTheSecondAlongItsDirection)
{
    const COLORREF from = RGB(0, 0, 0), to = RGB(200, 100, 0);
    struct Case {
        int horizontal;
        POINT first, last, middle, across;
    } cases[] = {
        {0, {10, 0}, {10, 19}, {10, 10}, {0, 0}},   // top to bottom; a row is one colour
        {1, {0, 10}, {19, 10}, {10, 10}, {0, 19}},  // left to right; a column is one colour
    };
    // Pixel n of 20 along the direction has moved n/20 of the way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.horizontal);
        // The ground is pure blue and neither gradient colour has any blue, so a pixel left
        // unpainted fails the comparison.
        TestCanvas pic(kSize, kSize, RGB(0, 0, 255));
        RECT all{0, 0, 20, 20};
        EXPECT_TRUE(TwoColorsGradient(pic.dc(), &all, from, to, c.horizontal));
        EXPECT_TRUE(Near(pic.At(c.first.x, c.first.y), from, 2)) << std::hex << pic.At(c.first.x, c.first.y);
        // The last pixel is number 19, so it has moved 19/20 of the way: 200 becomes 190 and 100
        // becomes 95. The second colour itself is not reached inside the rectangle.
        EXPECT_TRUE(Near(pic.At(c.last.x, c.last.y), RGB(190, 95, 0), 2)) << std::hex << pic.At(c.last.x, c.last.y);
        EXPECT_TRUE(Near(pic.At(c.middle.x, c.middle.y), RGB(100, 50, 0), 2)) << std::hex << pic.At(c.middle.x, c.middle.y);
        EXPECT_EQ(pic.At(c.across.x, c.across.y), pic.At(c.first.x, c.first.y));
    }
}
