// Speed of a large canvas: rows of 10 label cells under one frozen header row and beside
// one frozen header column, in a 800 x 600 canvas panel. For 2,000 and 20,000 elements:
// the redraw of the visible area after a scroll step (the bar's notice, the back buffer
// brought up to date, the window updated), beside the same step with the whole back
// buffer painted, and one hit test at a point the way the hover does it, beside the walk
// over the list.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "ZCanpusPanelX.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelElementList.h"
#include "ZScrollControl2.h"
#include "../BenchClock.h"

namespace {

using bench::Ms;
using bench::Pump;
using bench::Ticks;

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

struct Steps {
    double median = 0, worst = 0;
};

// Times `steps` scroll steps of one row each, from a quarter down the canvas (the view
// stays full of cells throughout); `step` moves to an offset and shows it.
template <class Step>
Steps TimeSteps(int rows, int steps, Step step)
{
    std::vector<double> ms;
    const int start = rows * kCellH / 4;
    for (int i = 0; i < steps; ++i) {
        long long t0 = Ticks();
        step(start + i * kCellH);
        ms.push_back(Ms(t0, Ticks()));
    }
    std::sort(ms.begin(), ms.end());
    return Steps{ms[ms.size() / 2], ms.back()};
}

// The first element holding p by walking the list, as every hit test did before the
// list kept an index.
ZPanelControlElement* Walk(const ZPanelControlWrapList* list, POINT p)
{
    for (ZListXElement* w = list->GetFirstElement(); w; w = w->GetNextElement()) {
        auto* r = static_cast<ZPanelControlWrapElement*>(w)->GetZPanelControlElement();
        if (!r) continue;
        int x = p.x + r->GetDrawLeft(), y = p.y + r->GetDrawTop();
        if (r->GetLeft() <= x && x <= r->GetRight() && r->GetTop() <= y && y <= r->GetBottom())
            return r;
    }
    return nullptr;
}

template <class Hit>
double TimeHits(Hit hit)
{
    constexpr int kHits = 2000;
    long long h0 = Ticks();
    for (int i = 0; i < kHits; ++i) hit();
    return Ms(h0, Ticks()) / kHits;
}

void Run(HWND host, int rows)
{
    auto canvas = std::make_unique<Canvas>(rows);
    canvas->Show(host, 1);
    Pump();
    canvas->GetVerticalScroll()->SetMaxRimit(rows * kCellH);
    ZCanpusPanelXArea* area = canvas->GetCanpusPanelArea();
    HWND areaWindow = area->GetHWND();
    constexpr int kSteps = 100;

    // A scroll step as the bar's notice makes it: the drawn pixels move, the new band is
    // painted, the window updated.
    Steps shifted = TimeSteps(rows, kSteps, [&](int to) {
        SendMessageA(canvas->GetHWND(), WM_COMMAND, ZCANPUS_VSCROLL_ID, to);
        UpdateWindow(areaWindow);
    });
    // The same steps with the whole back buffer painted at each, as every step was before.
    Steps whole = TimeSteps(rows, kSteps, [&](int to) {
        canvas->SetDrawTop(to);
        area->Draw();
        InvalidateRect(areaWindow, nullptr, FALSE);
        UpdateWindow(areaWindow);
    });

    // A hit test at a point over the last visible row, as the hover's list search does:
    // from the list's index, and by the walk over the list.
    RECT client;
    GetClientRect(areaWindow, &client);
    POINT p{client.right - 40, client.bottom - 5};  // inside the last column
    const ZPanelControlWrapList* list = area->GetMouseCheckList();
    long long b0 = Ticks();
    list->GetPointElement(p);
    ZPanelControlElement* found = list->GetPointElement(p);  // the second question builds
    double build = Ms(b0, Ticks());
    double indexed = TimeHits([&] { found = list->GetPointElement(p); });
    ZPanelControlElement* walked = nullptr;
    double walk = TimeHits([&] { walked = Walk(list, p); });

    long long d0 = Ticks();
    for (int i = 0; i < 50; ++i) area->Draw();
    long long d1 = Ticks();
    std::printf("%6d elements: redraw after a scroll step median %.3f ms (worst %.3f); "
                "painted whole median %.3f ms (worst %.3f); back buffer paint alone %.3f ms\n",
                rows * (kCols + 1) + kCols, shifted.median, shifted.worst, whole.median, whole.worst,
                Ms(d0, d1) / 50);
    std::printf("                hit test %.5f ms (index built in %.3f ms), by walking the list "
                "%.5f ms%s\n",
                indexed, build, walk, found && found == walked ? "" : " (MISMATCH)");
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
