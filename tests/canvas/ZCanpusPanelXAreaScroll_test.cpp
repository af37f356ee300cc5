// A scroll step moves what the area's back buffer shows and paints only what comes into
// view, the frozen bands and the frame: after every step the buffer holds the very pixels
// a full repaint at that position gives, on a grid of text labels with a frozen header
// row, a frozen row-header column and a corner, in the plain area and the message-row area.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "CanvasWindow.h"
#include "Gallery.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZCanpusPanelX.h"
#include "ZCanpusPanelXArea.h"
#include "ZScrollControl2.h"

using namespace canvastest;

namespace {

constexpr int kRows = 60, kCols = 9, kCellW = 70, kCellH = 20, kHeadW = 50;

// A label cell as the programs' tables draw it: its painted box and its caption.
class Label : public ZPanelControlElement {
public:
    Label(COLORREF back, const char* kind)
    {
        SetMyClassName(kind);
        GetBackGroundC()->SetDefCr(back);
    }
    void Draw(HDC dc) override
    {
        ZPanelControlElement::Draw(dc);
        DrawElementBack();
        DrawElementStr(PeekCaption());
    }
};

// A text grid under a frozen header row and beside a frozen row-header column, with a
// corner; every fifth row holds a cell two rows high, so elements cross the strips.
void BuildGrid(Panel& p)
{
    ZCanpusPanelXArea* a = p.GetCanpusPanelArea();
    auto make = [&p](const char* text, int x, int y, int w, int h, COLORREF back) {
        Label* e = p.Add<Label>(back, x, y, w, h, "ZPanelLabelElement");
        e->SetInitCaption(text);
        return e;
    };
    char text[32];
    a->SetFixCornerElm(make("", 0, 0, kHeadW, kCellH, RGB(90, 90, 90)));
    for (int c = 0; c < kCols; ++c) {
        std::snprintf(text, sizeof text, "列 %d", c + 1);
        a->AddFixRowControl(make(text, kHeadW + 1 + c * kCellW, 0, kCellW, kCellH, RGB(240, 230, 140)));
    }
    for (int r = 0; r < kRows; ++r) {
        std::snprintf(text, sizeof text, "%d", r + 1);
        const int y = kCellH + 1 + r * kCellH;
        a->AddFixColumnControl(make(text, 0, y, kHeadW, kCellH, RGB(200, 220, 250)));
        for (int c = 0; c < kCols; ++c) {
            const bool tall = r % 5 == 0 && c == 3;
            if (r % 5 == 1 && c == 3) continue;  // under the tall cell above
            std::snprintf(text, sizeof text, "%d,%d", r, c);
            ZPanelControlElement* e =
                make(text, kHeadW + 1 + c * kCellW, y, kCellW, tall ? 2 * kCellH : kCellH,
                     RGB(255 - r * 2, 250 - c * 10, 240));
            a->GetMouseCheckList()->AddZPanelControlWrapElement(e);
        }
    }
    a->SetFixTop(kCellH);
    a->SetFixLeft(kHeadW);
    p.SetViewWidth(kHeadW + 1 + kCols * kCellW);
    p.SetViewHeight(kCellH + 1 + kRows * kCellH);
}

// The back buffer's pixels, read through a DIB section of the same size.
std::vector<DWORD> Buffer(ZCanpusPanelXArea* a)
{
    RECT r;
    GetClientRect(a->GetHWND(), &r);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = r.right;
    bi.bmiHeader.biHeight = -r.bottom;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC copy = CreateCompatibleDC(a->GetMemHDC());
    HBITMAP dib = CreateDIBSection(copy, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(copy, dib);
    BitBlt(copy, 0, 0, r.right, r.bottom, a->GetMemHDC(), 0, 0, SRCCOPY);
    GdiFlush();
    std::vector<DWORD> out(static_cast<const DWORD*>(bits),
                           static_cast<const DWORD*>(bits) + r.right * r.bottom);
    SelectObject(copy, old);
    DeleteObject(dib);
    DeleteDC(copy);
    return out;
}

// Where two buffers of the area first differ, or "" when they hold the same pixels.
std::string FirstDifference(ZCanpusPanelXArea* a, const std::vector<DWORD>& x, const std::vector<DWORD>& y)
{
    RECT r;
    GetClientRect(a->GetHWND(), &r);
    for (size_t i = 0; i < x.size() && i < y.size(); ++i)
        if (x[i] != y[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "first difference at %d,%d: %06lx after the step, %06lx whole",
                          static_cast<int>(i % r.right), static_cast<int>(i / r.right),
                          static_cast<unsigned long>(x[i] & 0xFFFFFF), static_cast<unsigned long>(y[i] & 0xFFFFFF));
            return text;
        }
    return x.size() == y.size() ? "" : "sizes differ";
}

// Sends each offset as the bar's notice would, and compares the buffer after the step
// with a full repaint at the same offset.
void StepAndCompare(Panel& p, int command, const std::vector<int>& offsets)
{
    ZCanpusPanelXArea* a = p.GetCanpusPanelArea();
    for (int to : offsets) {
        SendMessageA(p.GetHWND(), WM_COMMAND, command, to);
        std::vector<DWORD> stepped = Buffer(a);
        a->Draw();
        EXPECT_EQ(FirstDifference(a, stepped, Buffer(a)), "")
            << (command == ZCANPUS_VSCROLL_ID ? "vertical" : "horizontal") << " offset " << to;
    }
}

const std::vector<int> kDown{2, 3, 21, 40, 41, 47, 100, 101, 131, 200, 201, 900, 905, 300, 299, 250, 1};
const std::vector<int> kAcross{2, 5, 71, 72, 140, 130, 75, 300, 1, 60};

template <class Area>
void CheckArea(const char* gallery)
{
    TestHost host{700, 400};
    Shown<Panel> panel{600, 300};
    if constexpr (!std::is_same_v<Area, ZCanpusPanelXArea>) panel->UseArea<Area>();
    BuildGrid(*panel);
    panel.Show(host, 1);
    panel->GetVerticalScroll()->SetMaxRimit(kRows * kCellH);
    panel->GetHorizonScroll()->SetMaxRimit(kCols * kCellW);
    PumpMessages();
    ASSERT_TRUE(panel->GetCanpusPanelArea()->ShiftsOnScroll());
    StepAndCompare(*panel, ZCANPUS_VSCROLL_ID, kDown);
    StepAndCompare(*panel, ZCANPUS_HSCROLL_ID, kAcross);
    StepAndCompare(*panel, ZCANPUS_VSCROLL_ID, {60, 61, 43});
    UpdateWindow(AreaWindow(*panel));
    SaveGallery(gallery, panel->GetHWND());
}

}  // namespace

TEST(AreaScroll, AStepShowsWhatAFullRepaintShows)
{
    CheckArea<ZCanpusPanelXArea>("ZCanpusPanelXScrolled");
}

TEST(AreaScroll, AStepOfTheMessageRowAreaShowsWhatAFullRepaintShows)
{
    CheckArea<ZMessageRowCPXArea>("ZMessageRowCPXAreaScrolled");
}

TEST(AreaScroll, TheWindowShowsTheBufferAfterAStep)
{
    TestHost host{700, 400};
    Shown<Panel> panel{600, 300};
    BuildGrid(*panel);
    panel.Show(host, 1);
    panel->GetVerticalScroll()->SetMaxRimit(kRows * kCellH);
    PumpMessages();
    SendMessageA(panel->GetHWND(), WM_COMMAND, ZCANPUS_VSCROLL_ID, 45);
    UpdateWindow(AreaWindow(*panel));
    ZCanpusPanelXArea* a = panel->GetCanpusPanelArea();
    HDC window = GetDC(a->GetHWND());
    for (POINT at : {POINT{5, 5}, POINT{100, 30}, POINT{300, 150}, POINT{60, 250}})
        EXPECT_EQ(GetPixel(window, at.x, at.y), GetPixel(a->GetMemHDC(), at.x, at.y)) << at.x << "," << at.y;
    ReleaseDC(a->GetHWND(), window);
}

TEST(AreaScroll, AreasOfOtherKindsAreDrawnWholeOnAStep)
{
    // A derived area may draw something fixed to the client: it says so by keeping the
    // default answer, and a step repaints it whole.
    class Fixed : public ZCanpusPanelXArea {
    public:
        using ZCanpusPanelXArea::ZCanpusPanelXArea;
        void Draw() override
        {
            ZCanpusPanelXArea::Draw();
            RECT mark{10, 100, 30, 120};
            HBRUSH b = CreateSolidBrush(RGB(255, 0, 0));
            FillRect(GetMemHDC(), &mark, b);
            DeleteObject(b);
        }
    };
    TestHost host{700, 400};
    Shown<Panel> panel{600, 300};
    Fixed* area = panel->UseArea<Fixed>();
    BuildGrid(*panel);
    panel.Show(host, 1);
    panel->GetVerticalScroll()->SetMaxRimit(kRows * kCellH);
    PumpMessages();
    EXPECT_FALSE(area->ShiftsOnScroll());
    StepAndCompare(*panel, ZCANPUS_VSCROLL_ID, {30, 52});
}
