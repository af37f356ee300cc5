// Speed of a large canvas: rows of 10 label cells under one frozen header row and beside
// one frozen header column, in a 800 x 600 canvas panel. For 2,000 and 20,000 elements:
// one redraw of the visible area after a scroll step (the bar's notice, the back buffer
// painted, the window updated), and one hit test at a point the way the hover does it.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "../BenchClock.h"
#include "ZCanpusPanelX.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelElementList.h"
#include "ZScrollControl2.h"

using bench::Ms;
using bench::Pump;
using bench::Ticks;

namespace {

constexpr int kCols = 10;
constexpr int kCellW = 70;
constexpr int kCellH = 20;

// A label cell: its background box and its caption.
class Label : public ZPanelControlElement {
public:
    void Draw(HDC dc) override
    {
        ZPanelControlElement::Draw(dc);
        DrawElementBack();
        DrawElementStr(PeekCaption());
    }
};

class Canvas : public ZCanpusPanelX {
public:
    explicit Canvas(int rows) : ZCanpusPanelX(const_cast<char*>("bench"), 0, 0, 800, 600, nullptr)
    {
        ZCanpusPanelXArea* a = GetCanpusPanelArea();
        char text[32];
        for (int c = 0; c < kCols; ++c) {
            snprintf(text, sizeof text, "col %d", c);
            a->AddFixRowControl(Make(text, 61 + c * kCellW, 0));
        }
        for (int r = 0; r < rows; ++r) {
            snprintf(text, sizeof text, "%d", r + 1);
            a->AddFixColumnControl(Make(text, 0, 21 + r * kCellH, 60));
            for (int c = 0; c < kCols; ++c) {
                snprintf(text, sizeof text, "%d,%d", r, c);
                ZPanelControlElement* e = Make(text, 61 + c * kCellW, 21 + r * kCellH);
                a->GetMouseCheckList()->AddZPanelControlWrapElement(e);
            }
        }
        a->SetFixTop(20);
        a->SetFixLeft(60);
        SetViewWidth(61 + kCols * kCellW);
        SetViewHeight(21 + rows * kCellH);
    }

private:
    ZPanelControlElement* Make(const char* text, int x, int y, int w = kCellW)
    {
        auto* e = GetPanelElmList()->Adopt(new Label);
        e->SetInitCaption(text);
        e->Move(x, y, w, kCellH, 0);
        Borrow(e);
        return e;
    }
};

void Run(HWND host, int rows)
{
    auto canvas = std::make_unique<Canvas>(rows);
    canvas->Show(host, 1);
    Pump();
    canvas->GetVerticalScroll()->SetMaxRimit(rows * kCellH);
    ZCanpusPanelXArea* area = canvas->GetCanpusPanelArea();
    HWND areaWindow = area->GetHWND();

    // Redraw after a scroll step, one row per step, from a quarter down the canvas: the
    // view stays full of cells throughout.
    constexpr int kSteps = 100;
    double total = 0, worst = 0;
    int start = rows * kCellH / 4;
    for (int i = 0; i < kSteps; ++i) {
        long long t0 = Ticks();
        SendMessageA(canvas->GetHWND(), WM_COMMAND, ZCANPUS_VSCROLL_ID, start + i * kCellH);
        UpdateWindow(areaWindow);
        long long t1 = Ticks();
        double ms = Ms(t0, t1);
        total += ms;
        if (ms > worst) worst = ms;
    }

    // A hit test at a point over the last visible row, as the hover's list search does.
    RECT client;
    GetClientRect(areaWindow, &client);
    POINT p{client.right - 40, client.bottom - 5};  // inside the last column
    constexpr int kHits = 2000;
    ZPanelControlElement* found = nullptr;
    long long h0 = Ticks();
    for (int i = 0; i < kHits; ++i) found = area->GetMouseCheckList()->GetPointElement(p);
    long long h1 = Ticks();

    long long d0 = Ticks();
    for (int i = 0; i < 50; ++i) area->Draw();
    long long d1 = Ticks();
    // The walk over the element list alone, reading each rectangle as the visibility test does.
    long long w0 = Ticks();
    long long sum = 0;
    for (int i = 0; i < 50; ++i)
        for (ZListXElement* e = canvas->GetPanelElmList()->GetFirstElement(); e; e = e->GetNextElement())
            sum += static_cast<ZPanelControlElement*>(e)->GetTop();
    long long w1 = Ticks();
    std::printf("  back buffer paint alone %.3f ms, of which the list walk %.3f ms (%lld)\n",
                Ms(d0, d1) / 50, Ms(w0, w1) / 50, sum % 7);
    std::printf("%6d elements: redraw after a scroll step %.3f ms (worst %.3f), hit test %.4f ms%s\n",
                rows * (kCols + 1) + kCols, total / kSteps, worst, Ms(h0, h1) / kHits,
                found ? "" : " (nothing hit)");
    DestroyWindow(canvas->GetHWND());
    Pump();
}

}  // namespace

int main()
{
    HWND host = bench::MakeHost("canvasbenchhost", "canvas bench", 840, 660);
    Pump();
    Run(host, 182);   // about 2,000 elements
    Run(host, 1819);  // about 20,000 elements
    DestroyWindow(host);
    return 0;
}
