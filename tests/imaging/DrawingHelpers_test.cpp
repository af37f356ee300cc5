// The small drawing helpers: a see-through colour laid over a rectangle.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>

#include "ZSharedObjects.h"

namespace {

// A 20 by 20 32-bit picture filled with one colour, to draw on and read back.
class Picture {
public:
    explicit Picture(COLORREF fill)
    {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = kSize;
        bi.bmiHeader.biHeight = -kSize;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        dc_ = CreateCompatibleDC(nullptr);
        bmp_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, bmp_);
        RECT all{0, 0, kSize, kSize};
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    ~Picture()
    {
        SelectObject(dc_, old_);
        DeleteObject(bmp_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    COLORREF At(int x, int y) const
    {
        GdiFlush();
        uint32_t p = bits_[y * kSize + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    static const int kSize = 20;

private:
    HDC dc_;
    HBITMAP bmp_;
    HGDIOBJ old_;
    uint32_t* bits_ = nullptr;
};

bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 2 && std::abs(GetGValue(a) - GetGValue(b)) <= 2 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 2;
}

}  // namespace

TEST(AlphaFillRect, LaysTheColourOverTheRectangleAtItsOpacity)
{
    const COLORREF ground = RGB(0, 0, 200);
    const COLORREF red = RGB(255, 0, 0);
    struct Case {
        const char* what;
        RECT rect;
        BYTE alpha;
        COLORREF inside;
    } cases[] = {
        {"opaque", {5, 5, 15, 15}, 255, red},
        {"transparent", {5, 5, 15, 15}, 0, ground},
        {"half", {5, 5, 15, 15}, 128, RGB(128, 0, 100)},
        {"empty", {5, 5, 5, 15}, 255, ground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture pic(ground);
        AlphaFillRect(pic.dc(), c.rect, red, c.alpha);
        EXPECT_TRUE(Near(pic.At(10, 10), c.inside)) << std::hex << pic.At(10, 10);
        EXPECT_EQ(pic.At(2, 2), ground) << "outside the rectangle";
        EXPECT_EQ(pic.At(16, 10), ground) << "right of the rectangle";
    }
}

TEST(AlphaFillRect, ChartOverlayWhiteAt150)
{
    Picture pic(RGB(0, 0, 0));
    AlphaFillRect(pic.dc(), RECT{0, 0, 20, 20}, RGB(255, 255, 255), 150);
    EXPECT_TRUE(Near(pic.At(19, 19), RGB(150, 150, 150))) << std::hex << pic.At(19, 19);
}
