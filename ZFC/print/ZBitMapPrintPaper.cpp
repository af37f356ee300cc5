/*
 * Keeps a page as a bitmap of the paper's own size and scales it to the window on paint. Draw
 * clears that bitmap and puts down the frame and margin lines. The page steps take any device
 * context and a dpi, so the same code serves screen and printer; their order matters, because
 * DrawBuck whitens what lies outside the table and the outline and band texts must come after it.
 * The page list and the list of page ends share one page number, counted from 1. The paper size
 * and the band rectangles are set separately and have to be kept in step by the caller.
 */
#include "ZBitMapPrintPaper.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ZApliElement.h"
#include "ZCanpusPanelX.h"
#include "ZModalHook.h"
#include "ZPanelControlElement.h"
#include "ZPainter.h"
#include "ZPanelControlWrapList.h"
#include "ZPointListX.h"
#include "ZPrintDialog.h"
#include "ZSharedObjects.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "imaging/PaperGeometry.h"
#include "imaging/PixelShrink.h"

namespace {

// A COLORREF holds blue, green and red from the high byte down; these are greys with equal bytes,
// so the order does not show.
constexpr COLORREF kFrameColour = 0xC6C6C6;
constexpr COLORREF kMarginLineColour = 0xE9E9E9;
constexpr COLORREF kTextColour = 0x202020;
constexpr COLORREF kWhiteOut = 0xFFFFFF;

// The list must hold at least one point, as the first is read unchecked. LineTo leaves out its end
// pixel, so a closed outline repeats its first point to finish the last side.
void Polyline(HDC hdc, HPEN pen, std::initializer_list<POINT> points)
{
    gdi::SelectScope use(hdc, pen);
    auto it = points.begin();
    MoveToEx(hdc, it->x, it->y, nullptr);
    for (++it; it != points.end(); ++it)
        LineTo(hdc, it->x, it->y);
}

// Uses the pen already selected, and the pixel at x1 itself is not drawn.
void HLine(HDC hdc, int y, int x0, int x1)
{
    MoveToEx(hdc, x0, y, nullptr);
    LineTo(hdc, x1, y);
}

void VLine(HDC hdc, int x, int y0, int y1)
{
    MoveToEx(hdc, x, y0, nullptr);
    LineTo(hdc, x, y1);
}

BITMAPINFO TopDown32(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory. With 32 bits a pixel the rows need no
    // padding, so the bits can be read as one plain uint32_t array.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The page drawn smaller onto the window by averaging, so that the paper's edge, the
// margin lines and small texts stay in the preview; false when the copy of the page
// could not be made.
bool PaintShrunk(HDC target, HDC page, SIZE from, SIZE to)
{
    BITMAPINFO info = TopDown32(from.cx, from.cy);
    void* bits = nullptr;
    // A DIB section is used because its pixels can be read straight from memory, which the
    // averaging needs.
    gdi::Bitmap copy(CreateDIBSection(page, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!copy || !bits) return false;
    {
        gdi::MemoryDC dc(page);
        gdi::SelectScope use(dc, copy.get());
        BitBlt(dc, 0, 0, from.cx, from.cy, page, 0, 0, SRCCOPY);
    }
    // GDI may still hold the BitBlt in its batch; without the flush the pixels could be read
    // before the copy has landed.
    GdiFlush();
    // Both target sides must be above 0, which OnPaint checks before it calls.
    std::vector<uint32_t> shrunk(static_cast<size_t>(to.cx) * static_cast<size_t>(to.cy));
    pixels::ShrinkByAverage(static_cast<const uint32_t*>(bits), from.cx, from.cy, shrunk.data(),
                            to.cx, to.cy);
    info = TopDown32(to.cx, to.cy);
    SetDIBitsToDevice(target, 0, 0, to.cx, to.cy, 0, 0, 0, to.cy, shrunk.data(), &info,
                      DIB_RGB_COLORS);
    return true;
}

}  // namespace

// Starts as upright A4, 210 by 297 mm in screen pixels, with the default bands for that size.
ZBitMapPrintPaper::ZBitMapPrintPaper(char* caption, int x, int y, int width, int height,
                                     ZApliElement* apli)
    : ZBitMapControl(caption, x, y, width, height), apli(apli),
      yousiWidth(paper::MmToPixels(210, GetLogPixelX(), GetINCHI())),
      yousiHeight(paper::MmToPixels(297, GetLogPixelY(), GetINCHI())),
      pageList(new ZPanelControlWrapListList), pageEndList(new ZPointListX)
{
    char empty[] = "";
    factoryCanvas = new ZCanpusPanelX(empty, 0, 0, 0, 0, apli);
    const paper::PageBands bands = paper::DefaultBands(yousiWidth, yousiHeight);
    yohakuRect = bands.yohaku;
    headerRect = bands.header;
    footerRect = bands.footer;
    GetBackGroundC()->SetDefCr(0xFFFFFF);
    GetPenC()->SetDefCr(kFrameColour);
    GetFontable()->GetFontC()->SetDefCr(kTextColour);
    // The page number, date and title are 7 or 8 pixels tall on the page image: smoothed,
    // their thin strokes turn pale grey in the preview; unsmoothed they stay in the text
    // colour. A printer draws them from the glyphs' outlines either way.
    GetFontable()->SetfdwQuality(NONANTIALIASED_QUALITY);
}

// The lists and the canvas are owned here. The property panel, the print header and `apli` are
// borrowed and not freed, so they have to outlive their use by the paper.
ZBitMapPrintPaper::~ZBitMapPrintPaper()
{
    delete pageEndList;
    delete pageList;
    delete factoryCanvas;
}

void ZBitMapPrintPaper::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZBitMapPrintPaper", WS_CHILD | WS_VISIBLE, parent, id));
}

// Changes the numbers alone. The bands need their own SetBands call, and the bitmap keeps its old
// size until ReSizeBitMap finds the difference.
void ZBitMapPrintPaper::SetYousiSize(int width, int height)
{
    yousiWidth = width;
    yousiHeight = height;
}

void ZBitMapPrintPaper::SetBands(const RECT& yohaku, const RECT& header, const RECT& footer)
{
    yohakuRect = yohaku;
    headerRect = header;
    footerRect = footer;
}

void ZBitMapPrintPaper::SetTime(char* text)
{
    snprintf(timeText, sizeof timeText, "%s", text ? text : "");
}

void ZBitMapPrintPaper::SetZPrintPropertyPanel(ZPrintPropertyBasePanel* panel)
{
    propertyPanel = panel;
}
void ZBitMapPrintPaper::SetZPrintHeader(ZPrintHeader* header) { printHeader = header; }
void ZBitMapPrintPaper::PrepareCtrlSizeing() {}
int ZBitMapPrintPaper::GetMaxPage() { return pageList->GetCount(); }

// --- Back buffer: always the paper's size, stretched to the window on paint ---------

void ZBitMapPrintPaper::CreateControlBitMap(HWND hwnd)
{
    MakeBackBuffer(hwnd, yousiWidth, yousiHeight);
    gdi::Fill(GetMemHDC(), RECT{0, 0, yousiWidth, yousiHeight}, GetBackGroundC()->GetDefCr());
}

// The bitmap follows the paper, not the window: resizing the window keeps it and what is drawn on
// it. After a change of paper size a new, blank one is made, so the page has to be drawn again.
void ZBitMapPrintPaper::ReSizeBitMap(HWND hwnd)
{
    GetClientRect(hwnd, &rect);
    if (GetMemHDC() && GetBitWidth() == yousiWidth && GetBitHeight() == yousiHeight) return;
    CreateControlBitMap(hwnd);
}

void ZBitMapPrintPaper::ReNewBitMap(HWND)
{
    // This call records a dimension with the bitmap and does not change its pixel size; a real
    // change of size goes through CreateControlBitMap.
    if (!SetBitmapDimensionEx(GetMemHBIT(), yousiWidth, yousiHeight, nullptr)) {
        char text[32];
        snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(GetLastError()));
        ZMessageBoxA(nullptr, text, "Moveメソッドエラー", MB_OK);
        return;
    }
    gdi::Fill(GetMemHDC(), RECT{0, 0, yousiWidth, yousiHeight}, GetBackGroundC()->GetDefCr());
}

LRESULT ZBitMapPrintPaper::OnPaint(HWND hwnd, WPARAM, LPARAM)
{
    // Constructed before the early returns, so the paint request is dealt with even when there is
    // nothing to show.
    gdi::PaintScope paint(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    if (!GetMemHDC() || client.right <= 0 || client.bottom <= 0) return 0;
    const SIZE page{GetBitWidth(), GetBitHeight()}, shown{client.right, client.bottom};
    // One smaller side is enough for averaging: a 794-pixel page in a window 400 wide takes that
    // path. StretchBlt serves windows of the page's size or larger, and is the fallback when the
    // page could not be copied.
    const bool smaller = shown.cx < page.cx || shown.cy < page.cy;
    if (smaller && PaintShrunk(paint, GetMemHDC(), page, shown)) return 0;
    SetStretchBltMode(paint, HALFTONE);
    StretchBlt(paint, 0, 0, shown.cx, shown.cy, GetMemHDC(), 0, 0, page.cx, page.cy, SRCCOPY);
    return 0;
}

// Gives an empty page with its frame and margin lines. Table and texts are not drawn here; the
// page steps add them on top.
void ZBitMapPrintPaper::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc) return;
    const RECT whole{0, 0, yousiWidth, yousiHeight};
    gdi::Fill(dc, whole, GetBackGroundC()->GetDefCr());
    DrawPaperSen(dc, whole);
    DrawYohakuSen(dc, whole);
}

// --- Lines ---------------------------------------------------------------------------

void ZBitMapPrintPaper::DrawPaperSen(HDC hdc, RECT r)
{
    // The right and bottom edges of the rectangle lie just outside the page, so the frame runs one
    // pixel inside them: at a width of 794 the last column is 793.
    gdi::Pen pen = gdi::SolidPen(GetPenC()->GetDefCr());
    Polyline(hdc, pen.get(),
             {{r.left, r.top},
              {r.left, r.bottom - 1},
              {r.right - 1, r.bottom - 1},
              {r.right - 1, r.top},
              {r.left, r.top}});
}

void ZBitMapPrintPaper::DrawYohakuSen(HDC hdc, RECT r)
{
    // A dotted pen has to be 1 wide; a wider one from CreatePen draws a solid line.
    gdi::Pen pen(CreatePen(PS_DOT, 1, kMarginLineColour));
    gdi::SelectScope use(hdc, pen.get());
    VLine(hdc, yohakuRect.left, r.top, r.bottom - 1);
    VLine(hdc, yohakuRect.right, r.top, r.bottom - 1);
    // Besides the four margins, the header's top and the footer's bottom get a line.
    for (int y : {yohakuRect.top, yohakuRect.bottom, headerRect.top, footerRect.bottom}) {
        HLine(hdc, y, r.left, r.right - 1);
    }
}

// --- Page steps ----------------------------------------------------------------------

bool ZBitMapPrintPaper::PageEnd(int n, POINT* end) const
{
    // Pages count from 1. On false `end` is left unset, so DrawBuck and DrawDataSen return without
    // drawing.
    if (n < 1 || n > pageEndList->GetCount()) return false;
    auto* e = static_cast<ZPointListXElement*>(pageEndList->GetIndexElement(n));
    if (!e) return false;
    *end = *e->GetPt();
    return true;
}

// Each element as a label at its page rectangle, its font scaled by `dpi` in place of 72:
// a printer context that maps screen pixels passes its own LOGPIXELSY, the preview the
// screen's, so the text is as tall on paper as on the page image.
void ZBitMapPrintPaper::DrawData(HDC hdc, int n, int dpi)
{
    if (n < 1 || n > GetMaxPage()) return;
    auto* list = static_cast<ZPanelControlWrapList*>(pageList->GetIndexElement(n));
    if (!list) return;
    for (int i = 1; i <= list->GetCount(); ++i) {
        ZPanelControlWrapElement* w = list->GetIndexElement(i);
        ZPanelControlElement* e = w ? w->GetZPanelControlElement() : nullptr;
        // Skips empty slots and hidden elements; the rest of the page is still drawn.
        if (!e || e->isHidden()) continue;
        RECT r{e->GetLeft(), e->GetTop(), e->GetLeft() + e->GetWidth(), e->GetTop() + e->GetHeight()};
        const int fit = e->GetCaptionSizeFitBl();
        DrawZLabelX2(hdc, &r, e->GetPenC(), e->GetBackGroundC(), e->GetFontable(),
                     e->GetElementStrValue(), e->isSelection(), e->isMouseOver(), e->isEnable(), fit,
                     fit, dpi, e->GetLeftBrushPen(), e->GetTopBrushPen(), e->GetRightBrushPen(),
                     e->GetBottomBrushPen());
    }
}

// Covers in white what the elements drew outside the table's area. With margins at 38 and 57 and
// the page ending at (700, 900), that is everything left of 38, above 57, right of 700 and below
// 900. The strips reach the paper's edges, so frame and margin lines drawn there earlier are
// covered too.
void ZBitMapPrintPaper::DrawBuck(HDC hdc, int n)
{
    POINT end;
    if (!PageEnd(n, &end)) return;
    const RECT parts[] = {{0, 0, yohakuRect.left, end.y},
                          {0, 0, end.x, yohakuRect.top},
                          {end.x, 0, yousiWidth, yousiHeight},
                          {0, end.y, yousiWidth, yousiHeight}};
    for (const RECT& r : parts)
        gdi::Fill(hdc, r, kWhiteOut);
}

// Has to follow DrawBuck: the right and bottom lines run at end.x and end.y, the first column and
// row that DrawBuck whitens.
void ZBitMapPrintPaper::DrawDataSen(HDC hdc, int n)
{
    POINT end;
    if (!PageEnd(n, &end)) return;
    gdi::Pen pen = gdi::SolidPen(GetPenC()->GetDefCr());
    const int l = yohakuRect.left, t = yohakuRect.top;
    Polyline(hdc, pen.get(), {{l, t}, {end.x, t}, {end.x, end.y}, {l, end.y}, {l, t}});
}

void ZBitMapPrintPaper::DrawBandText(HDC hdc, const ZPrintTextChoice& choice, const char* text,
                                     int size, int dpi, const char* fontName)
{
    // The size is divided by `dpi` below, so 0 or less draws nothing.
    if (!choice.show || dpi <= 0) return;
    const paper::Band band = paper::BandFor(choice.band);
    if (band == paper::Band::None) return;
    const Fontable* f = GetFontable();
    // The size counts pixels at `dpi` and is scaled to the context: 8 at 96 on a 600 dpi context
    // becomes -50. The negative sign asks for the height of the characters, without the cell's
    // internal leading. If `dpi` equals the context's own value, the size stays 8 and a mapping on
    // the context does the scaling.
    gdi::SelectNew<HFONT> font(
        hdc, gdi::Font(CreateFontA(MulDiv(size, -GetDeviceCaps(hdc, LOGPIXELSY), dpi),
                                   f->GetFontWSize(), f->GetnEscapement(), f->GetnOrientation(),
                                   f->GetFontWeight(), f->GetfdwItalic(), f->GetfdwUnderline(),
                                   f->GetfdwStrikeOut(), f->GetfdwCharSet(),
                                   f->GetfdwOutputPrecision(), f->GetfdwClipPrecision(),
                                   f->GetfdwQuality(), f->GetfdwPitchAndFamily(), fontName)));
    const int oldMode = SetBkMode(hdc, f->GetMojiBKMode());
    const COLORREF oldColour = SetTextColor(hdc, f->GetFontC()->GetDefCr());
    // A copy, because DrawTextA takes a rectangle it may write to.
    RECT r = band == paper::Band::Header ? headerRect : footerRect;
    DrawTextA(hdc, text, -1, &r, paper::BandTextFlags(band, choice.align));
    SetTextColor(hdc, oldColour);
    SetBkMode(hdc, oldMode);
}

// Called before each band text, so a page follows the panel's present settings. Without a panel
// the choices already stored stay in force.
void ZBitMapPrintPaper::ReadPropertyPanel()
{
    if (propertyPanel) propertyPanel->ReadTextChoices(&textChoices);
}

void ZBitMapPrintPaper::DrawPage(HDC hdc, int n, int lastPage, int dpi, char* fontName)
{
    ReadPropertyPanel();
    char text[256];
    // `lastPage` serves the text alone; it does not limit which page is drawn.
    paper::PageNumberText(n, lastPage, text, sizeof text);
    DrawBandText(hdc, textChoices.page, text, pageFontSize, dpi, fontName);
}

void ZBitMapPrintPaper::DrawHiduke(HDC hdc, int dpi, char* fontName)
{
    ReadPropertyPanel();
    DrawBandText(hdc, textChoices.date, timeText, hidukeFontSize, dpi, fontName);
}

void ZBitMapPrintPaper::DrawTitle(HDC hdc, int dpi, char* fontName)
{
    ReadPropertyPanel();
    DrawBandText(hdc, textChoices.title, textChoices.titleText, titleFontSize, dpi, fontName);
}

// Leaves out the paper frame and margin lines, which belong to Draw, so a page sent through here
// carries the table, its outline and the band texts. The rectangle is not used.
void ZBitMapPrintPaper::PrintPage(HDC hdc, RECT, int n, int lastPage, int dpi)
{
    char face[] = "ＭＳ Ｐゴシック";
    DrawData(hdc, n, dpi);
    DrawBuck(hdc, n);
    DrawDataSen(hdc, n);
    DrawPage(hdc, n, lastPage, dpi, face);
    DrawHiduke(hdc, dpi, face);
    DrawTitle(hdc, dpi, face);
}

// --- Backdrop and plain page -----------------------------------------------------------

ZPrintBuck::ZPrintBuck(char* caption, int x, int y, int width, int height, ZApliElement* apli)
    : ZPanelX(caption, x, y, width, height), apli(apli)
{
    char empty[] = "";
    paper = new ZBitMapPrintPaper(empty, 0, 0, 0, 0, apli);
    // `apli` may be null here; the panel then keeps the colours it was built with.
    if (apli) {
        GetBackGroundC()->SetDefCr(apli->GetPanelInPanelCr());
        GetPenC()->SetDefCr(apli->GetPanelInPanelCr());
    }
}

ZPrintBuck::~ZPrintBuck()
{
    DestroyOwnedWindow(paper);
    delete paper;
}

// Takes ownership of `own` and frees the old paper, window first, so pointers to the old one are
// dead afterwards. Null or the present paper changes nothing. The new paper gets no window here;
// OnCreate shows whichever paper is set by then.
void ZPrintBuck::ReplacePaper(ZBitMapPrintPaper* own)
{
    if (!own || own == paper) return;
    DestroyOwnedWindow(paper);
    delete paper;
    paper = own;
}

void ZPrintBuck::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZPrintBuck", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZPrintBuck::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base class handles the creation first, then the paper is made as a child of this window.
    ZPanelX::OnCreate(hwnd, wParam, lParam);
    paper->Show(hwnd, 1);
    return 0;
}

ZPrintPaper::ZPrintPaper(char* caption, int x, int y, int width, int height)
    : ZControl(caption, x, y, width, height)
{
    GetPenC()->SetDefCr(kFrameColour);
}

void ZPrintPaper::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zprintpaper", WS_CHILD | WS_VISIBLE, parent, id));
}

// Draws the outline and leaves the inside unfilled.
void ZPrintPaper::Draw(HDC hdc, RECT* rect) { gdi::Frame(hdc, *rect, GetPenC()->GetDefCr()); }
