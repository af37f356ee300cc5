// The page arithmetic of printing, as tables: paper sizes in screen pixels, margins and
// bands, zoom, the page box's clamp, the printed range and the device-mode codes.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "imaging/PaperGeometry.h"

namespace {

// Millimetres per inch, passed to the conversions as their divisor.
constexpr float kInch = 25.4f;

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Pixels are mm * dpi / 25.4 with the fraction dropped: 210 mm at 96 dpi is 793.7 and gives 793,
// where rounding would give 794. The pair 25 mm at 254 dpi comes out even and must stay 250, not
// slip to 249.
TEST(PaperGeometry, MillimetresBecomeTruncatedPixels)
{
    struct Case {
        int mm, dpi, pixels;
    } cases[] = {
        {210, 96, 793},  {297, 96, 1122}, {420, 96, 1587},  {182, 96, 687}, {257, 96, 971},
        {364, 96, 1375}, {210, 120, 992}, {297, 144, 1683}, {0, 96, 0},     {25, 254, 250},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(paper::MmToPixels(c.mm, c.dpi, kInch), c.pixels) << c.mm << " mm at " << c.dpi;
    }
}

// Resolution follows the paper's side, not the direction on the page: the short side uses dpiX and
// the long side dpiY in both orientations. At 96 by 120 dpi, A4's 297 mm gives 1403 px, as the
// height in portrait and as the width in landscape.
TEST(PaperGeometry, PaperChoicesInBothOrientations)
{
    struct Case {
        const char* paper;
        const char* orientation;
        int dpiX, dpiY;
        int width, height;
    } cases[] = {
        {"A4", "縦", 96, 96, 793, 1122},
        {"A4", "横", 96, 96, 1122, 793},
        {"A3", "縦", 96, 96, 1122, 1587},
        {"B5", "縦", 96, 96, 687, 971},
        {"B4", "横", 96, 96, 1375, 971},
        // Landscape takes the long side across with the vertical resolution.
        {"A4", "横", 96, 120, 1403, 793},
        {"A4", "縦", 96, 120, 793, 1403},
    };
    for (const auto& c : cases) {
        paper::PaperMm mm{};
        ASSERT_TRUE(paper::PaperSizeMm(c.paper, &mm)) << c.paper;
        SIZE s = paper::PaperPixels(mm, c.orientation, c.dpiX, c.dpiY, kInch);
        EXPECT_EQ(s.cx, c.width) << c.paper << c.orientation;
        EXPECT_EQ(s.cy, c.height) << c.paper << c.orientation;
    }
    // Starts with recognisable values, so a failed lookup that wrote to its output would show. An
    // unknown name and a null one both return false.
    paper::PaperMm untouched{1, 2};
    EXPECT_FALSE(paper::PaperSizeMm("Letter", &untouched));
    EXPECT_FALSE(paper::PaperSizeMm(nullptr, &untouched));
    EXPECT_EQ(untouched.shortSide, 1);
}

// On a 793 x 1122 page the standard choice leaves 50 px all round: 793 - 50 = 743 and 1122 - 50 =
// 1072. The header is the 25 px strip directly above the data area and the footer the 25 px strip
// below it, both as wide as the area. The last two choices widen only the top or only the left
// margin to 60.
TEST(PaperGeometry, MarginChoicesGiveDataAreaAndBands)
{
    struct Case {
        const char* margin;
        RECT yohaku, header, footer;
    } cases[] = {
        {"標準", {50, 50, 743, 1072}, {50, 25, 743, 50}, {50, 1072, 743, 1097}},
        {"狭い", {40, 40, 753, 1082}, {40, 15, 753, 40}, {40, 1082, 753, 1107}},
        {"広い", {60, 60, 733, 1062}, {60, 35, 733, 60}, {60, 1062, 733, 1087}},
        {"上広い", {50, 60, 743, 1072}, {50, 35, 743, 60}, {50, 1072, 743, 1097}},
        {"左広い", {60, 50, 743, 1072}, {60, 25, 743, 50}, {60, 1072, 743, 1097}},
    };
    for (const auto& c : cases) {
        RECT m{};
        ASSERT_TRUE(paper::MarginsFor(c.margin, &m)) << c.margin;
        paper::PageBands b = paper::BandsForMargins(793, 1122, m);
        EXPECT_TRUE(Same(b.yohaku, c.yohaku)) << c.margin;
        EXPECT_TRUE(Same(b.header, c.header)) << c.margin;
        EXPECT_TRUE(Same(b.footer, c.footer)) << c.margin;
    }
    RECT m{};
    EXPECT_FALSE(paper::MarginsFor("なし", &m));
}

// The figures equal those of the narrow margin choice above, so a change to one default should be
// checked against the other.
TEST(PaperGeometry, NewPaperHasFortyPixelMarginsAndBandsFifteenFromTheEdge)
{
    paper::PageBands b = paper::DefaultBands(793, 1122);
    EXPECT_TRUE(Same(b.yohaku, RECT{40, 40, 753, 1082}));
    EXPECT_TRUE(Same(b.header, RECT{40, 15, 753, 40}));
    EXPECT_TRUE(Same(b.footer, RECT{40, 1082, 753, 1107}));
}

TEST(PaperGeometry, ZoomChoicesAndPreviewSize)
{
    struct Case {
        const char* text;
        float zoom;
        int width, height;  // of an A4 page at 96 dpi
    } cases[] = {
        {"120%", 1.2f, 951, 1346},
        {"100%", 1.0f, 793, 1122},
        {"70%", 0.7f, 555, 785},
        {"50%", 0.5f, 396, 561},
    };
    for (const auto& c : cases) {
        // The fallback 9.0 matches no row, so a text that is not recognised fails the comparison.
        float z = paper::ZoomFor(c.text, 9.0f);
        EXPECT_FLOAT_EQ(z, c.zoom) << c.text;
        SIZE s = paper::PreviewSize(793, 1122, z);
        EXPECT_EQ(s.cx, c.width) << c.text;
        EXPECT_EQ(s.cy, c.height) << c.text;
    }
    EXPECT_FLOAT_EQ(paper::ZoomFor("80%", 0.7f), 0.7f);
}

// The lower limit of 1 gives way to the document's last page: with 5 pages 0 becomes 1 and 9
// becomes 5, but an empty document shows 0 whatever is typed.
TEST(PaperGeometry, PageBoxIsClampedToTheDocument)
{
    struct Case {
        int typed, last, shown;
    } cases[] = {{0, 5, 1}, {-3, 5, 1}, {1, 5, 1}, {5, 5, 5}, {9, 5, 5}, {1, 0, 0}, {3, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(paper::ClampPage(c.typed, c.last), c.shown) << c.typed << " of " << c.last;
    }
}

// With no range chosen, from and to are ignored. A chosen range is clamped to the document, so 0
// to 9 of 5 becomes 1 to 5, and a reversed one shrinks to its first page, so 4 to 2 prints page 4
// alone. documentLast keeps the full count even when fewer pages are printed.
TEST(PaperGeometry, ChosenRangeKeepsTheDocumentsPageCount)
{
    struct Case {
        bool chosen;
        int from, to, last;
        int first, lastPrinted;
    } cases[] = {
        {false, 3, 5, 5, 1, 5},  // all pages, whatever the page box proposed
        {true, 2, 4, 5, 2, 4},  {true, 4, 2, 5, 4, 4}, {true, 0, 9, 5, 1, 5}, {true, 5, 5, 5, 5, 5},
    };
    for (const auto& c : cases) {
        paper::PrintRange r = paper::RangeFromDialog(c.chosen, c.from, c.to, c.last);
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.last, c.lastPrinted);
        EXPECT_EQ(r.documentLast, c.last) << "page texts read n / " << c.last;
    }
}

// These are the fixed DMPAPER_ and DMORIENT_ values of the Windows DEVMODE structure, so they
// cannot be renumbered. An unknown paper name gives 0, which is no paper code.
TEST(PaperGeometry, DeviceModeCodes)
{
    EXPECT_EQ(paper::DevModePaperSize("A4"), 9);
    EXPECT_EQ(paper::DevModePaperSize("A3"), 8);
    EXPECT_EQ(paper::DevModePaperSize("B5"), 13);
    EXPECT_EQ(paper::DevModePaperSize("B4"), 12);
    EXPECT_EQ(paper::DevModePaperSize("Letter"), 0);
    EXPECT_EQ(paper::DevModeOrientation("横"), 2);
    EXPECT_EQ(paper::DevModeOrientation("縦"), 1);
}

// Header text sits at the bottom of its band and footer text at the top, so both lie next to the
// data area. DT_TOP and DT_LEFT are 0, which is why a left-aligned footer has the base flags
// alone. DrawText honours DT_BOTTOM only together with DT_SINGLELINE.
TEST(PaperGeometry, BandTextFlags)
{
    const UINT base = DT_SINGLELINE | DT_END_ELLIPSIS;
    struct Case {
        const char* band;
        const char* align;
        UINT flags;
    } cases[] = {
        {"ヘッダー", "左寄せ", base | DT_BOTTOM},
        {"ヘッダー", "中央", base | DT_BOTTOM | DT_CENTER},
        {"ヘッダー", "右寄せ", base | DT_BOTTOM | DT_RIGHT},
        {"フッター", "左寄せ", base},
        {"フッター", "中央", base | DT_CENTER},
        {"フッター", "右寄せ", base | DT_RIGHT},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(paper::BandTextFlags(paper::BandFor(c.band), c.align), c.flags)
            << c.band << c.align;
    }
    EXPECT_EQ(paper::BandFor("本文"), paper::Band::None);
    char text[32];
    paper::PageNumberText(3, 5, text, sizeof text);
    EXPECT_STREQ(text, "3 / 5");
}

}  // namespace
