/*
 * Turns the print header's choices, given as texts, into sizes, rectangles, page ranges and device
 * codes. The functions keep no state and touch no device, so they can be called in any order.
 * PaperSizeMm feeds PaperPixels, whose size in turn serves the band and preview functions, and
 * RangeFromDialog rests on ClampPage. Texts are compared byte for byte, so a caller must pass them
 * in the encoding the literals have here; null counts as an unknown text.
 */
#include "imaging/PaperGeometry.h"

#include <cstdio>
#include <cstring>

namespace paper {

int MmToPixels(int mm, int dpi, float inch)
{
    // 210 mm at 96 dpi: 20160 / 25.4 = 793.7, giving 793. The product is formed as an int before
    // the division.
    return static_cast<int>(static_cast<double>(mm * dpi) / inch);
}

bool PaperSizeMm(const char* paperText, PaperMm* out)
{
    static const struct {
        const char* text;
        PaperMm mm;
    } sizes[] = {{"A4", {210, 297}}, {"A3", {297, 420}}, {"B5", {182, 257}}, {"B4", {257, 364}}};
    if (!paperText) return false;
    for (const auto& s : sizes) {
        if (strcmp(paperText, s.text) == 0) {
            *out = s.mm;
            return true;
        }
    }
    return false;
}

SIZE PaperPixels(const PaperMm& mm, const char* orientationText, int dpiX, int dpiY, float inch)
{
    // A4 at 96 dpi gives 793 x 1122 here and 1122 x 793 below. Each side keeps its own dpi when
    // the paper is turned, so landscape has exactly the portrait lengths, swapped.
    if (orientationText && strcmp(orientationText, "縦") == 0) {
        return SIZE{MmToPixels(mm.shortSide, dpiX, inch), MmToPixels(mm.longSide, dpiY, inch)};
    }
    return SIZE{MmToPixels(mm.longSide, dpiY, inch), MmToPixels(mm.shortSide, dpiX, inch)};
}

bool MarginsFor(const char* marginText, RECT* out)
{
    static const struct {
        const char* text;
        // Four margin widths held in a RECT, not the corners of a rectangle.
        RECT margins;
    } table[] = {{"標準", {50, 50, 50, 50}},
                 {"狭い", {40, 40, 40, 40}},
                 {"広い", {60, 60, 60, 60}},
                 {"上広い", {50, 60, 50, 50}},
                 {"左広い", {60, 50, 50, 50}}};
    if (!marginText) return false;
    for (const auto& m : table) {
        if (strcmp(marginText, m.text) == 0) {
            *out = m.margins;
            return true;
        }
    }
    return false;
}

PageBands BandsForMargins(int width, int height, const RECT& m)
{
    const int right = width - m.right;
    const int bottom = height - m.bottom;
    // On a 793 x 1122 page with margins of 50, the data area is (50, 50) to (743, 1072), the
    // header runs from 25 to 50 and the footer from 1072 to 1097. A top margin under 25 would put
    // the header above the page.
    return PageBands{RECT{m.left, m.top, right, bottom}, RECT{m.left, m.top - 25, right, m.top},
                     RECT{m.left, bottom, right, bottom + 25}};
}

PageBands DefaultBands(int width, int height)
{
    return PageBands{RECT{40, 40, width - 40, height - 40}, RECT{40, 15, width - 40, 40},
                     RECT{40, height - 40, width - 40, height - 15}};
}

float ZoomFor(const char* zoomText, float current)
{
    static const struct {
        const char* text;
        float zoom;
    } table[] = {{"120%", 1.2f}, {"100%", 1.0f}, {"70%", 0.7f}, {"50%", 0.5f}};
    if (!zoomText) return current;
    for (const auto& z : table) {
        if (strcmp(zoomText, z.text) == 0) return z.zoom;
    }
    return current;
}

SIZE PreviewSize(int width, int height, float scale)
{
    return SIZE{static_cast<int>(width * scale), static_cast<int>(height * scale)};
}

int ClampPage(int n, int last)
{
    // With 3 pages, 5 becomes 3 and 0 becomes 1. With no pages, 1 is first cut to 0, and the next
    // test must not raise it again.
    if (n > last) n = last;
    if (n < 1 && last >= 1) n = 1;
    return n < 0 ? 0 : n;
}

PrintRange RangeFromDialog(bool pageNumbersChosen, int from, int to, int documentLast)
{
    // For a document without pages this is 1 to 0, which a loop from first to last skips.
    PrintRange r{1, documentLast, documentLast};
    if (!pageNumbersChosen) return r;
    r.first = ClampPage(from, documentLast);
    r.last = ClampPage(to, documentLast);
    // A reversed choice such as 5 to 2 prints page 5 alone.
    if (r.last < r.first) r.last = r.first;
    return r;
}

short DevModePaperSize(const char* paperText)
{
    static const struct {
        const char* text;
        short code;
    } table[] = {{"A4", DMPAPER_A4}, {"A3", DMPAPER_A3}, {"B5", DMPAPER_B5}, {"B4", DMPAPER_B4}};
    if (!paperText) return 0;
    for (const auto& p : table) {
        if (strcmp(paperText, p.text) == 0) return p.code;
    }
    return 0;
}

short DevModeOrientation(const char* orientationText)
{
    return orientationText && strcmp(orientationText, "横") == 0 ? DMORIENT_LANDSCAPE
                                                                 : DMORIENT_PORTRAIT;
}

Band BandFor(const char* bandText)
{
    if (bandText && strcmp(bandText, "ヘッダー") == 0) return Band::Header;
    if (bandText && strcmp(bandText, "フッター") == 0) return Band::Footer;
    return Band::None;
}

UINT BandTextFlags(Band band, const char* alignText)
{
    // DT_BOTTOM works only together with DT_SINGLELINE. Top and left alignment are the zero flags,
    // so footers and left-aligned texts add nothing.
    UINT flags = DT_SINGLELINE | DT_END_ELLIPSIS;
    if (band == Band::Header) flags |= DT_BOTTOM;
    if (alignText && strcmp(alignText, "中央") == 0) flags |= DT_CENTER;
    if (alignText && strcmp(alignText, "右寄せ") == 0) flags |= DT_RIGHT;
    return flags;
}

void PageNumberText(int page, int last, char* out, size_t size)
{
    snprintf(out, size, "%d / %d", page, last);
}

}  // namespace paper
