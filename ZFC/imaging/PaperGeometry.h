// The arithmetic of a printed page, without windows: paper sizes in millimetres turned
// into screen pixels, the margin and band rectangles of the page image, the preview's
// zoom and size, the page box's clamp, the printed range and the device-mode codes.
// The page image is laid out in screen pixels (the screen's pixels per inch and the
// millimetres per inch are passed in: GetLogPixelX, GetLogPixelY and GetINCHI), and the
// output routines map one of those pixels to its true size on the printer.
#pragma once

#include <windows.h>

namespace paper {

// L millimetres at `dpi` pixels per inch: the integer product L x dpi divided as a double
// by `inch` (single precision 25.4), truncated.
int MmToPixels(int mm, int dpi, float inch);

// The paper choices of the print header, short side by long side in millimetres.
struct PaperMm {
    int shortSide;
    int longSide;
};
// "A4", "A3", "B5", "B4"; false for any other text (the out value is left alone).
bool PaperSizeMm(const char* paperText, PaperMm* out);

// The page image's size in pixels: portrait ("縦") puts the short side across, computed
// with dpiX, and the long side down with dpiY; any other orientation puts the long side
// across (with dpiY) and the short side down (with dpiX).
SIZE PaperPixels(const PaperMm& mm, const char* orientationText, int dpiX, int dpiY, float inch);

// The margin choices in page pixels: left, top, right, bottom.
bool MarginsFor(const char* marginText, RECT* out);

// The rectangles the page image paints by: the data area inside the margins and the
// header and footer bands just outside it.
struct PageBands {
    RECT yohaku;  // inside the margins
    RECT header;  // above the top margin
    RECT footer;  // below the bottom margin
};
// Bands 25 pixels high set by the print header's margins on a W x H page.
PageBands BandsForMargins(int width, int height, const RECT& margins);
// A new page image: 40-pixel margins, bands from 15 pixels off the paper's edge.
PageBands DefaultBands(int width, int height);

// "120%", "100%", "70%", "50%" as a factor; any other text gives `current`.
float ZoomFor(const char* zoomText, float current);
// The preview window's size: the page size times the zoom, truncated.
SIZE PreviewSize(int width, int height, float scale);

// The page box after the user typed n with `last` pages: below 1 is 1, above the
// count is the count (0 for a document without pages).
int ClampPage(int n, int last);

// The pages one print job sends: first to last. `documentLast` is the page count that
// the page numbers show ("n / documentLast"), the whole document's even when a range
// was chosen.
struct PrintRange {
    int first;
    int last;
    int documentLast;
};
// The print dialog's answer: all pages unless `pageNumbersChosen`, then from..to, cut
// to the document and never empty.
PrintRange RangeFromDialog(bool pageNumbersChosen, int from, int to, int documentLast);

// The device mode's paper code of a paper text (DMPAPER_A4 9, A3 8, B5 13, B4 12); 0
// for any other text, which leaves the device's size alone.
short DevModePaperSize(const char* paperText);
// DMORIENT_LANDSCAPE for "横", else DMORIENT_PORTRAIT.
short DevModeOrientation(const char* orientationText);

// Where a page number, date or title goes and how it is aligned there.
enum class Band { None, Header, Footer };
Band BandFor(const char* bandText);  // "ヘッダー", "フッター"
// DrawText flags: header texts stand on the band's bottom edge, footer texts hang from
// its top edge; "中央" centres and "右寄せ" right-aligns, anything else left-aligns.
UINT BandTextFlags(Band band, const char* alignText);

// "n / last".
void PageNumberText(int page, int last, char* out, size_t size);

}  // namespace paper
