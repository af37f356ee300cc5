// The painters' text measuring on a memory DC: fitting a text to its box down to 6
// points, measuring a text at a given size, and the size search of GetThyouseiFontSize,
// all leaving the DC's own font selected.
#include <gtest/gtest.h>
#include <windows.h>

#include "TestCanvas.h"
#include "controls/PainterText.h"
#include "core/GdiScopes.h"

namespace p = painter;

namespace {
// Real glyph widths vary with the fonts installed, so the tests below compare measurements with
// each other instead of with fixed pixel widths.
Fontable Font(int size)
{
    Fontable f;
    f.SetFontMenu("Arial");
    f.SetfdwCharSet(DEFAULT_CHARSET);
    f.SetFontSize(size);
    return f;
}

// Measuring starts from an empty rectangle, so its width afterwards is the text's. The Fontable is
// copied because MeasureText takes a pointer it may write through.
int WidthAt(HDC dc, const Fontable& f, const char* text, int size)
{
    RECT r{0, 0, 0, 0};
    Fontable sized = f;
    p::MeasureText(dc, &r, &sized, text, size);
    return r.right - r.left;
}
}  // namespace

TEST(PainterText, FittingShrinksUntilTheTextFitsButNotBelowSix)
{
    TestCanvas canvas(400, 100);
    HDC dc = canvas.dc();
    // Compared again at the end: fitting selects fonts of its own, and the DC must come back with
    // this one.
    const HGDIOBJ before = GetCurrentObject(dc, OBJ_FONT);
    const Fontable f = Font(20);
    const char* text = "Shrink me to fit";

    EXPECT_EQ(p::FittedSize(dc, f, text, RECT{0, 0, 400, 100}, false), 20) << "fits as it is";
    EXPECT_EQ(p::FittedSize(dc, f, text, RECT{0, 0, 3, 100}, false), 6) << "too narrow for any";
    // The box is one pixel wider than the text at 12 points, so 12 is sure to fit. A slightly
    // larger size may fit too, hence a range and not an exact answer.
    const int across = p::FittedSize(dc, f, text, RECT{0, 0, WidthAt(dc, f, text, 12) + 1, 100}, false);
    EXPECT_GE(across, 12);
    EXPECT_LT(across, 20);
    EXPECT_LT(WidthAt(dc, f, text, across), WidthAt(dc, f, text, 12) + 1) << "it does fit";

    // Wide enough but too low: only fitting both ways shrinks it.
    const RECT low{0, 0, 400, 14};
    // The last argument asks for the height to be fitted as well. At 96 dpi a 20-point font is
    // about 27 pixels high, too much for 14, yet with false the width alone counts and 20 stays.
    EXPECT_EQ(p::FittedSize(dc, f, text, low, false), 20);
    EXPECT_LT(p::FittedSize(dc, f, text, low, true), 20);

    EXPECT_EQ(p::FittedSize(dc, Font(5), text, RECT{0, 0, 3, 100}, true), 5)
        << "a font of 6 or less is never shrunk";
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), before);
}

// The height is size * dpi / denominator, negative to mean character height. At 96 dpi 10 points
// give -13 with 72 and -27 with 36, so halving the denominator doubles the font. A denominator of
// 0 is taken as 72.
TEST(PainterText, TheDenominatorScalesTheFontHeight)
{
    TestCanvas canvas(100, 100);
    HDC dc = canvas.dc();
    const Fontable f = Font(10);
    auto height = [&](int denominator) {
        gdi::SelectNew<HFONT> font(dc, gdi::Font(p::MakeFont(dc, f, 10, denominator)));
        LOGFONTA lf{};
        GetObjectA(font.get(), sizeof lf, &lf);
        return lf.lfHeight;
    };
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    EXPECT_EQ(height(72), -MulDiv(10, dpi, 72));
    EXPECT_EQ(height(36), -MulDiv(10, dpi, 36)) << "a printed page's own scale";
    EXPECT_EQ(height(0), height(72)) << "no scale counts as the screen's";
}

TEST(PainterText, MeasuringUsesTheSizeGivenNotTheFontables)
{
    TestCanvas canvas(100, 100);
    HDC dc = canvas.dc();
    const Fontable f = Font(9);
    const int small = WidthAt(dc, f, "Measured", 9);
    const int large = WidthAt(dc, f, "Measured", 20);
    EXPECT_GT(small, 0);
    // 20 / 9 is about 2.2, so asking for more than double leaves some slack for the rounding of
    // glyph widths.
    EXPECT_GT(large, small * 2);
    // An empty rectangle away from the origin shows that measuring keeps the left and top and
    // moves the right and bottom.
    RECT r{5, 7, 5, 7};
    Fontable ellipsis = f;
    ellipsis.SetFormat(0x8020);  // one line with an end ellipsis
    p::MeasureText(dc, &r, &ellipsis, "Measured", 20);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 7);
    EXPECT_EQ(r.right - r.left, large) << "the ellipsis does not cut what is measured";
    EXPECT_GT(r.bottom - r.top, 20);
}

TEST(PainterText, TheSizeSearchCountsDownFromTheDCsFont)
{
    TestCanvas canvas(100, 100);
    HDC dc = canvas.dc();
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    // The search makes its fonts in the Shift-JIS character set: start from one as well.
    gdi::SelectNew<HFONT> font(dc, gdi::Font(CreateFontA(-MulDiv(14, dpi, 72), 0, 0, 0, 400, 0,
                                                          0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                                                          "Arial")));
    // The point size is worked back from the pixel height: at 96 dpi 14 points are 19 pixels, and
    // 19 * 72 / 96 rounds to 14 again.
    EXPECT_EQ(p::CurrentPointSize(dc), 14);
    const char* text = "A long heading that needs room";
    SIZE full{};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &full);

    // The text must be narrower than the space: one pixel more than its width keeps 14, while
    // exactly its width, tested below, goes down to 13.
    EXPECT_EQ(p::ThyouseiSize(dc, text, full.cx + 1), 14) << "fits as it is";
    // 49 and 50 lie on either side of the limit: at 49 the starting size comes back unmeasured, at
    // 50 the search runs and stops at 6.
    EXPECT_EQ(p::ThyouseiSize(dc, text, 49), 14) << "below 50 nothing is measured";
    EXPECT_EQ(p::ThyouseiSize(dc, text, 50), 6) << "never below 6";
    EXPECT_EQ(p::ThyouseiSize(dc, text, full.cx), 13) << "as wide as the text is too narrow";
    // Three quarters of the width needs a size somewhere between the two ends, which shows that
    // the search stops at a fit instead of running down to 6.
    const int part = p::ThyouseiSize(dc, text, full.cx * 3 / 4);
    EXPECT_GT(part, 6);
    EXPECT_LT(part, 13);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font.get()) << "the DC keeps its font";
}
