// Speed of a large grid control: 100,000 rows of 10 text cells in a 800 x 600 grid.
// - One redraw after a scroll step of the vertical bar (the bar's notice, the row header
//   and the cell area painted and shown), near the top, in the middle and at the end.
// - A walk over the rows from the head, the cost each lookup by position paid before the
//   row list kept its index.
// - A paste of 10,000 lines of 10 tab-separated fields at row 1, beside the parse of the
//   same text alone (canvas::ParseTable).
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <memory>
#include <string>

#include "../BenchClock.h"
#include "ZTableControlX.h"
#include "canvas/CanvasKeys.h"

using bench::Ms;
using bench::Pump;
using bench::Ticks;

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 10;

double MegabytesInUse()
{
    PROCESS_MEMORY_COUNTERS c{};
    GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c);
    return static_cast<double>(c.WorkingSetSize) / (1024.0 * 1024.0);
}

void Fill(ZTableControlX& grid)
{
    ColumnHeaderList* columns = grid.GetColumnHeaderList();
    columns->Release();
    columns->initialize();
    char text[32];
    for (int c = 1; c <= kCols; ++c) {
        std::snprintf(text, sizeof text, "col %d", c);
        columns->CreateColumnHeaderElm(70, text);
    }
    RowHeaderList* entries = grid.GetRowHeaderList();
    entries->Release();
    entries->initialize();
    ZTableXDataList* rows = grid.GetDataList();
    rows->Release();
    rows->initialize();
    for (int r = 1; r <= kRows; ++r) {
        std::snprintf(text, sizeof text, "%d", r);
        entries->CreateRowHeaderElm(text);
        ZTableXDataRow* row = rows->CreateRowElm();
        for (int c = 1; c <= kCols; ++c) {
            std::snprintf(text, sizeof text, "%d,%d", r, c);
            row->CreateStrElm(1, text, 0x8024, 0);
        }
    }
    grid.UpdateRowsTop();
    grid.UpdateControl();
}

// Redraws after steps of the vertical bar from `start` on: the notice, then the row
// header and the cell area shown.
void ScrollSteps(ZTableControlX& grid, const char* where, int start)
{
    constexpr int kSteps = 50;
    double total = 0, worst = 0;
    for (int i = 0; i < kSteps; ++i) {
        long long t0 = Ticks();
        SendMessageA(grid.GetHWND(), WM_COMMAND, ZTABLEX_VSCROLL, start + i);
        UpdateWindow(grid.GetRowHeader()->GetHWND());
        UpdateWindow(grid.GetData()->GetHWND());
        double ms = Ms(t0, Ticks());
        total += ms;
        if (ms > worst) worst = ms;
    }
    std::printf("  redraw after a scroll step %-6s %.3f ms (worst %.3f)\n", where, total / kSteps, worst);
}

void Paste(ZTableControlX& grid)
{
    std::string text;
    char field[32];
    for (int r = 1; r <= 10000; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            std::snprintf(field, sizeof field, "p%d-%d", r, c);
            text += field;
            text += c == kCols ? "\r\n" : "\t";
        }
    }
    long long p0 = Ticks();
    canvas::Table table = canvas::ParseTable(text.c_str(), text.size());
    long long p1 = Ticks();
    grid.GetData()->SetSelectRow(1);
    grid.GetData()->SetSelectColumn(1);
    long long g0 = Ticks();
    grid.GetData()->SetClipDataToDataList(text.data());
    long long g1 = Ticks();
    std::printf("  paste of 10,000 x 10 fields at row 1: %.1f ms; the parse alone %.1f ms (%zu lines)\n", Ms(g0, g1),
                Ms(p0, p1), table.size());
}

}  // namespace

int main()
{
    HWND host = bench::MakeHost("gridbenchhost", "grid bench", 840, 660);
    Pump();
    auto grid = std::make_unique<ZTableControlX>(const_cast<char*>(""), 0, 0, 800, 600);
    grid->Show(host, 1);
    Pump();
    const double before = MegabytesInUse();
    long long f0 = Ticks();
    Fill(*grid);
    long long f1 = Ticks();
    Pump();
    std::printf("%d rows x %d text cells: filled in %.0f ms, %.0f MB more in use\n", kRows, kCols, Ms(f0, f1),
                MegabytesInUse() - before);

    ScrollSteps(*grid, "top", 1);
    ScrollSteps(*grid, "middle", kRows / 2);
    ScrollSteps(*grid, "end", kRows - 60);

    long long w0 = Ticks();
    long long sum = 0;
    for (ZListXElement* e = grid->GetDataList()->GetFirstElement(); e; e = e->GetNextElement())
        sum += static_cast<ZTableXDataRow*>(e)->GetTop();
    long long w1 = Ticks();
    std::printf("  one walk over the rows from the head %.3f ms (%lld)\n", Ms(w0, w1), sum % 7);

    Paste(*grid);
    DestroyWindow(grid->GetHWND());
    grid.reset();
    DestroyWindow(host);
    return 0;
}
