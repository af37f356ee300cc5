// The page image: its paper-sized back buffer behind a zoomed window, and the page
// steps (data, white-out, data frame, page number, date, title) on a plain canvas.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "Gallery.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestCanvas.h"
#include "TestWindows.h"
#include "ZBitMapPrintPaper.h"
#include "ZPanelControlElement.h"
#include "ZPanelControlWrapList.h"
#include "ZPointListX.h"
#include "ZSharedObjects.h"
#include "imaging/PaperGeometry.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFrame = 0xC6C6C6;
constexpr COLORREF kInk = RGB(200, 40, 40);

char* Empty()
{
    static char empty[] = "";
    return empty;
}

// A page element that the label painter fills with one colour.
class Block : public ZPanelControlElement {
public:
    Block(int x, int y, int w, int h)
    {
        SetLeft(x);
        SetTop(y);
        SetWidth(w);
        SetHeight(h);
        GetBackGroundC()->SetDefCr(kInk);
        GetPenC()->SetDefCr(kInk);
    }
};

// A paper with pages of blocks: each page one block that runs past its data area.
class BlockPaper : public ZBitMapPrintPaper {
public:
    explicit BlockPaper(int pages) : ZBitMapPrintPaper(Empty(), 0, 0, 0, 0, nullptr), pages_(pages)
    {
    }
    ~BlockPaper() override
    {
        for (Block* b : blocks_)
            delete b;
    }
    void PrepareCtrlSizeing() override
    {
        const RECT y = GetYohakuRect();
        for (int n = 1; n <= pages_; ++n) {
            auto* block = new Block(y.left + 10, y.top + 10, 2000, 100 * n);
            blocks_.push_back(block);
            GetPageList()->CreateZPanelControlWrapList()->AddZPanelControlWrapElement(block);
            POINT* end = GetPageEndList()->CreateElm()->GetPt();
            *end = POINT{y.right - 100, y.bottom - 200};
        }
    }
    // The preview: the page as printed, then the paper's edge and margin lines over it,
    // which the page steps' white-out would otherwise take away.
    void Draw() override
    {
        HDC dc = GetMemHDC();
        if (!dc) return;
        const RECT whole{0, 0, GetYousiWidth(), GetYousiHeight()};
        FillRect(dc, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        PrintPage(dc, RECT{}, GetPageNo(), GetMaxPage(), GetLogPixelY());
        DrawPaperSen(dc, whole);
        DrawYohakuSen(dc, whole);
    }

private:
    int pages_;
    std::vector<Block*> blocks_;
};

// Pixels in `r` that are not white.
int Inked(HDC dc, const RECT& r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (GetPixel(dc, x, y) != kWhite) ++n;
    return n;
}

// The preview as the print panel shows it: the page window on the grey backdrop, with
// room around it, so that the paper's edge can be seen in the picture.
void SavePreview(const std::string& name, HWND paper)
{
    RECT r{};
    GetClientRect(paper, &r);
    TestCanvas backdrop(r.right + 40, r.bottom + 40, RGB(0xD3, 0xD3, 0xD3));
    BitBlt(backdrop.dc(), 20, 20, r.right, r.bottom, gdi::ClientDC(paper), 0, 0, SRCCOPY);
    backdrop.Save(name);
}

void ShowAll(ZPrintTextChoices* c, const char* band, const char* align)
{
    for (ZPrintTextChoice* t : {&c->page, &c->date, &c->title}) {
        t->show = 1;
        strcpy(t->band, band);
        strcpy(t->align, align);
    }
}

TEST(ZBitMapPrintPaper, NewPaperIsA4PortraitAtTheScreensResolution)
{
    ZBitMapPrintPaper p(Empty(), 0, 0, 0, 0, nullptr);
    const int w = paper::MmToPixels(210, GetLogPixelX(), GetINCHI());
    const int h = paper::MmToPixels(297, GetLogPixelY(), GetINCHI());
    EXPECT_EQ(p.GetYousiWidth(), w);
    EXPECT_EQ(p.GetYousiHeight(), h);
    EXPECT_EQ(p.GetYohakuRect().right, w - 40);
    EXPECT_EQ(p.GetHeaderRect().top, 15);
    EXPECT_EQ(p.GetFooterRect().bottom, h - 15);
    EXPECT_EQ(p.GetPageNo(), 1);
    EXPECT_FLOAT_EQ(p.GetScale(), 1.0f);
    EXPECT_EQ(p.GetMaxPage(), 0);
    EXPECT_EQ(p.GetTitleFontSize(), 8);
    EXPECT_EQ(p.GetPageFontSize(), 7);
    EXPECT_EQ(p.GetHidukeFontSize(), 8);
}

TEST(ZBitMapPrintPaper, BackBufferKeepsThePaperSizeBehindAZoomedWindow)
{
    TestHost host(900, 700);
    Shown<BlockPaper> p(2);
    p->PrepareCtrlSizeing();
    const SIZE half = paper::PreviewSize(p->GetYousiWidth(), p->GetYousiHeight(), 0.5f);
    p->SetScale(0.5f);
    p.Show(host, 1);
    MoveWindow(p.hwnd(), 0, 0, half.cx, half.cy, TRUE);
    PumpMessages();
    EXPECT_EQ(p->GetBitWidth(), p->GetYousiWidth());
    EXPECT_EQ(p->GetBitHeight(), p->GetYousiHeight());
    HBITMAP before = p->GetMemHBIT();

    MoveWindow(p.hwnd(), 0, 0, half.cx + 10, half.cy, TRUE);  // same paper: same buffer
    PumpMessages();
    EXPECT_EQ(p->GetMemHBIT(), before);

    p->SetYousiSize(1122, 1587);  // A3 at 96 dpi: a new buffer at the next resize
    MoveWindow(p.hwnd(), 0, 0, 561, 793, TRUE);
    PumpMessages();
    EXPECT_EQ(p->GetBitWidth(), 1122);
    EXPECT_EQ(p->GetBitHeight(), 1587);
}

TEST(ZBitMapPrintPaper, PreviewShowsTheWholePageScaled)
{
    TestHost host(900, 700);
    Shown<BlockPaper> p(2);
    p->PrepareCtrlSizeing();
    // The print dialog's own places: title at the header's left, page number at its
    // right, date at the footer's right.
    ZPrintTextChoices* texts = p->GetTextChoices();
    ShowAll(texts, "ヘッダー", "右寄せ");
    strcpy(texts->title.align, "左寄せ");
    strcpy(texts->date.band, "フッター");
    strcpy(texts->titleText, "月次報告");
    char when[] = "2026/12/14";
    p->SetTime(when);
    const SIZE half = paper::PreviewSize(p->GetYousiWidth(), p->GetYousiHeight(), 0.5f);
    p.Show(host, 1);
    MoveWindow(p.hwnd(), 0, 0, half.cx, half.cy, TRUE);
    p->Draw();
    InvalidateRect(p.hwnd(), nullptr, FALSE);
    PumpMessages();
    // The block, at half size, appears inside the data area of the preview.
    const RECT y = p->GetYohakuRect();
    EXPECT_TRUE(AreaColour(
        p.hwnd(), RECT{y.left / 2 + 8, y.top / 2 + 8, y.left / 2 + 40, y.top / 2 + 40}, kInk, 40));
    // Each text in its own place on the page, the page's edge still drawn around them.
    HDC page = p->GetMemHDC();
    // Inside the bands, clear of the dotted margin lines along their edges.
    RECT h = p->GetHeaderRect(), f = p->GetFooterRect();
    InflateRect(&h, -2, -1);
    InflateRect(&f, -2, -1);
    const int third = (h.right - h.left) / 3;
    EXPECT_GT(Inked(page, RECT{h.left, h.top, h.left + third, h.bottom}), 0) << "title";
    EXPECT_GT(Inked(page, RECT{h.right - third, h.top, h.right, h.bottom}), 0) << "page number";
    EXPECT_GT(Inked(page, RECT{f.right - third, f.top, f.right, f.bottom}), 0) << "date";
    EXPECT_EQ(Inked(page, RECT{f.left, f.top, f.right - third, f.bottom}), 0);
    const int W = p->GetYousiWidth(), H = p->GetYousiHeight();
    for (POINT edge : {POINT{0, H / 2}, POINT{W - 1, H / 2}, POINT{W / 2, 0}, POINT{W / 2, H - 1}})
        EXPECT_EQ(GetPixel(page, edge.x, edge.y), kFrame) << edge.x << "," << edge.y;
    SavePreview("ZBitMapPrintPaper", p.hwnd());
}

// The rows of `r` that hold a pixel whose red is below `below`: first and one past the
// last (equal when none).
std::pair<int, int> InkRows(const Pixels& p, const RECT& r, int below)
{
    int first = int(r.bottom), last = int(r.top) - 1;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (GetRValue(p.At(x, y)) < below) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
    return last < first ? std::pair{first, first} : std::pair{first, last + 1};
}

RECT Scaled(const RECT& r, double zoom)
{
    return RECT{LONG(r.left * zoom), LONG(r.top * zoom), LONG(std::ceil(r.right * zoom)),
                LONG(std::ceil(r.bottom * zoom))};
}

// Below 100 % the preview shows the page smaller, and what is thin on the page still
// shows: the paper's edge on all four sides, and the title, the page number and the date
// each at the page's scale, inside the paper.
TEST(ZBitMapPrintPaper, ThePreviewKeepsThePapersEdgeAndItsTextsAtEveryZoom)
{
    TestHost host(700, 900);  // room for the page at 70 %
    Shown<BlockPaper> p(1);
    p->PrepareCtrlSizeing();
    ZPrintTextChoices* texts = p->GetTextChoices();
    ShowAll(texts, "ヘッダー", "右寄せ");
    strcpy(texts->title.align, "左寄せ");
    strcpy(texts->date.band, "フッター");
    strcpy(texts->titleText, "月次報告");
    char when[] = "2026/12/14";
    p->SetTime(when);
    p.Show(host, 1);
    const int W = p->GetYousiWidth(), H = p->GetYousiHeight();
    const RECT h = p->GetHeaderRect(), f = p->GetFooterRect();
    const int third = (h.right - h.left) / 3;
    const struct {
        const char* name;
        RECT onPage;
    } parts[] = {{"title", RECT{h.left, h.top, h.left + third, h.bottom}},
                 {"page number", RECT{h.right - third, h.top, h.right, h.bottom}},
                 {"date", RECT{f.right - third, f.top, f.right, f.bottom}}};
    for (float zoom : {0.5f, 0.7f}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        const SIZE size = paper::PreviewSize(W, H, zoom);
        MoveWindow(p.hwnd(), 0, 0, size.cx, size.cy, TRUE);
        p->Draw();
        InvalidateRect(p.hwnd(), nullptr, FALSE);
        PumpMessages();
        const Pixels shown = Capture(gdi::ClientDC(p.hwnd()), RECT{0, 0, size.cx, size.cy});
        const Pixels page = Capture(p->GetMemHDC(), RECT{0, 0, W, H});
        for (POINT edge : {POINT{0, size.cy / 2}, POINT{size.cx - 1, size.cy / 2}, POINT{size.cx / 2, 0},
                           POINT{size.cx / 2, size.cy - 1}})
            EXPECT_LT(GetRValue(shown.At(edge.x, edge.y)), 0xF0) << "paper's edge at " << edge.x << "," << edge.y;
        for (const auto& part : parts) {
            // The text's strokes on the page; in the preview, averaged with the paper.
            const auto [top, bottom] = InkRows(page, part.onPage, 0xB0);
            const auto [shownTop, shownBottom] = InkRows(shown, Scaled(part.onPage, zoom), 0xE0);
            ASSERT_GT(bottom, top) << part.name << " on the page";
            EXPECT_GT(shownBottom, shownTop) << part.name << " seen in the preview";
            EXPECT_NEAR(shownTop, top * zoom, 1.5) << part.name;
            EXPECT_NEAR(shownBottom - shownTop, (bottom - top) * zoom, 2.0) << part.name;
        }
    }
    SavePreview("ZBitMapPrintPaper_zoomed", p.hwnd());
}

struct StepCase {
    const char* band;
    const char* align;
    bool inHeader;
    int column;  // 0 left, 1 centre, 2 right third of the band
};

TEST(ZBitMapPrintPaper, PageTextsGoToTheirBandAndAlignment)
{
    const StepCase cases[] = {
        {"ヘッダー", "左寄せ", true, 0}, {"ヘッダー", "中央", true, 1},
        {"ヘッダー", "右寄せ", true, 2}, {"フッター", "左寄せ", false, 0},
        {"フッター", "中央", false, 1},  {"フッター", "右寄せ", false, 2},
    };
    for (const auto& c : cases) {
        ZBitMapPrintPaper p(Empty(), 0, 0, 0, 0, nullptr);
        p.GetTextChoices()->page.show = 1;
        strcpy(p.GetTextChoices()->page.band, c.band);
        strcpy(p.GetTextChoices()->page.align, c.align);
        TestCanvas canvas(p.GetYousiWidth(), p.GetYousiHeight());
        p.PrintPage(canvas.dc(), RECT{}, 3, 5, GetLogPixelY());
        const RECT band = c.inHeader ? p.GetHeaderRect() : p.GetFooterRect();
        const RECT other = c.inHeader ? p.GetFooterRect() : p.GetHeaderRect();
        const int third = (band.right - band.left) / 3;
        for (int col = 0; col < 3; ++col) {
            RECT part{band.left + col * third, band.top, band.left + (col + 1) * third,
                      band.bottom};
            if (col == c.column) {
                EXPECT_GT(Inked(canvas.dc(), part), 0) << c.band << c.align << " column " << col;
            } else {
                EXPECT_EQ(Inked(canvas.dc(), part), 0) << c.band << c.align << " column " << col;
            }
        }
        EXPECT_EQ(Inked(canvas.dc(), other), 0) << c.band << c.align;
        // Header texts stand on the band's bottom edge, footer texts hang from its top.
        RECT half = band;
        if (c.inHeader) half.bottom = band.top + (band.bottom - band.top) / 3;
        else half.top = band.bottom - (band.bottom - band.top) / 3;
        EXPECT_EQ(Inked(canvas.dc(), half), 0) << c.band << c.align;
    }
}

TEST(ZBitMapPrintPaper, UntickedTextsDrawNothingAndEachTextIsIndependent)
{
    struct Case {
        bool page, date, title;
    } cases[] = {
        {false, false, false}, {true, false, false}, {false, true, false}, {false, false, true}};
    int inked[4];
    int i = 0;
    for (const auto& c : cases) {
        ZBitMapPrintPaper p(Empty(), 0, 0, 0, 0, nullptr);
        ZPrintTextChoices* t = p.GetTextChoices();
        t->page.show = c.page;
        t->date.show = c.date;
        t->title.show = c.title;
        strcpy(t->titleText, "題名");
        char when[] = "2026/12/14";
        p.SetTime(when);
        TestCanvas canvas(p.GetYousiWidth(), p.GetYousiHeight());
        p.PrintPage(canvas.dc(), RECT{}, 1, 1, GetLogPixelY());
        inked[i++] = Inked(canvas.dc(), p.GetFooterRect());
    }
    EXPECT_EQ(inked[0], 0);
    EXPECT_GT(inked[1], 0);
    EXPECT_GT(inked[2], 0);
    EXPECT_GT(inked[3], 0);
}

TEST(ZBitMapPrintPaper, TheDataAreaIsWhitedOutAroundAndFramed)
{
    BlockPaper p(2);
    p.PrepareCtrlSizeing();
    TestCanvas canvas(p.GetYousiWidth(), p.GetYousiHeight(), RGB(0, 0, 255));
    p.PrintPage(canvas.dc(), RECT{}, 2, 2, GetLogPixelY());
    const RECT y = p.GetYohakuRect();
    const POINT end{y.right - 100, y.bottom - 200};
    // Inside: the block; outside the data area: white, even where the block ran on.
    EXPECT_TRUE(
        AreaColour(canvas.dc(), RECT{y.left + 11, y.top + 11, end.x - 1, y.top + 200}, kInk));
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{end.x + 1, y.top + 11, p.GetYousiWidth(), y.top + 200},
                           kWhite));
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{0, 0, p.GetYousiWidth(), y.top}, kWhite));
    EXPECT_TRUE(
        AreaColour(canvas.dc(), RECT{0, end.y + 1, p.GetYousiWidth(), p.GetYousiHeight()}, kWhite));
    // The frame runs along the data area's outline.
    EXPECT_EQ(canvas.At(y.left, y.top + 5), kFrame);
    EXPECT_EQ(canvas.At(end.x, y.top + 250), kFrame);
    EXPECT_EQ(canvas.At(y.left + 50, end.y), kFrame);
}

TEST(ZBitMapPrintPaper, APageOutsideTheDocumentDrawsOnlyItsTexts)
{
    for (int page : {0, 3}) {
        BlockPaper p(2);
        p.PrepareCtrlSizeing();
        p.GetTextChoices()->page.show = 1;
        TestCanvas canvas(p.GetYousiWidth(), p.GetYousiHeight(), RGB(0, 0, 255));
        p.PrintPage(canvas.dc(), RECT{}, page, 2, GetLogPixelY());
        EXPECT_EQ(canvas.At(5, 5), RGB(0, 0, 255)) << "no white-out on page " << page;
        EXPECT_EQ(canvas.At(p.GetYohakuRect().left, p.GetYohakuRect().top + 5), RGB(0, 0, 255));
    }
}

TEST(ZPrintBuck, TheBackdropCarriesItsPaperAndDestroysIt)
{
    TestHost host(900, 700);
    HWND paperWindow = nullptr;
    {
        Shown<ZPrintBuck> buck(Empty(), 0, 0, 880, 680, nullptr);
        buck.Show(host, 1);
        ZBitMapPrintPaper* paper = buck->GetPaper();
        ASSERT_NE(paper, nullptr);
        paperWindow = paper->GetHWND();
        ASSERT_NE(paperWindow, nullptr);
        EXPECT_EQ(GetParent(paperWindow), buck.hwnd());
        EXPECT_EQ(GetDlgCtrlID(paperWindow), 1);
        char name[64];
        GetClassNameA(paperWindow, name, sizeof name);
        EXPECT_STREQ(name, "ZBitMapPrintPaper");
    }
    EXPECT_FALSE(IsWindow(paperWindow));
}

}  // namespace
