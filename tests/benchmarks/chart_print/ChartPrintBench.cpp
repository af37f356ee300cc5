// Speed of the chart print: the preview's repaint after a form change (A4 portrait at
// 100 %, 125 daily bars, every grid line on), and jobs of 2 and 20 daily A4 pages of a
// 30-year code through the framework's print to the "Microsoft Print to PDF" printer of
// the tests' prefix (Wine's PostScript driver there; `make test` installs it), the print
// dialog answered by the modal hook: pages per second and bytes per page; then one page
// drawn on the printer's context, step by step, to show where the time goes.
#include <windows.h>
#include <commdlg.h>
#include <winspool.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "../BenchClock.h"
#include "PrintChart.h"
#include "ZModalHook.h"
#include "model/ChartApliElement.h"
#include "model/CodeList.h"
#include "model/PrintRules.h"
#include "print/DataPrintPaper.h"

namespace {

using printtest::Bar;
using printtest::Chart;

constexpr const char* kPrinter = "Microsoft Print to PDF";
constexpr const char* kPortFile = "C:\\zsuite-printed.ps";

double Ms(long long from) { return 1000.0 * bench::Seconds(from); }

// The print dialog answered with the test printer, all pages; a message box is shown in
// the output and answered OK.
INT_PTR AnswerPrint(ZModalCall* call)
{
    if (call->kind == ZMODAL_MESSAGEBOX) {
        std::printf("message: %s\n", call->text ? call->text : "");
        return IDOK;
    }
    if (call->kind != ZMODAL_PRINTDLG) return FALSE;
    auto* pd = static_cast<PRINTDLGA*>(call->data);
    char name[64];
    std::snprintf(name, sizeof name, "%s", kPrinter);
    HANDLE printer = nullptr;
    if (!OpenPrinterA(name, &printer, nullptr)) return FALSE;
    const LONG size = DocumentPropertiesA(nullptr, printer, name, nullptr, nullptr, 0);
    pd->hDevMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* mode = static_cast<DEVMODEA*>(GlobalLock(pd->hDevMode));
    DocumentPropertiesA(nullptr, printer, name, mode, nullptr, DM_OUT_BUFFER);
    GlobalUnlock(pd->hDevMode);
    ClosePrinter(printer);
    pd->hDC = CreateDCA(nullptr, kPrinter, nullptr, nullptr);
    return pd->hDC ? TRUE : FALSE;
}

long long FileBytes(const char* path)
{
    WIN32_FILE_ATTRIBUTE_DATA a{};
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &a)) return 0;
    return (static_cast<long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
}

std::vector<Bar> ThirtyYears()
{
    std::vector<Bar> bars = printtest::MarketDays(1995, 1, 2, 7800, Bar{});
    for (size_t i = 0; i < bars.size(); ++i) {
        const double open = 3000 + 1500 * ((i / 250) % 4) + 3 * static_cast<double>(i % 250);
        bars[i].open = open;
        bars[i].high = open + 90;
        bars[i].low = open - 80;
        bars[i].close = open + ((i % 3) ? 40 : -40);
        bars[i].volume = 10000 + static_cast<long long>((i * 7919) % 90000);
    }
    return bars;
}

}  // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    ZSetModalHook(AnswerPrint);
    HWND host = bench::MakeHost("chartprintbench", "chart print bench", 900, 1200);
    bench::Pump();
    auto apli = std::make_unique<ChartApliElement>(GetModuleHandleA(nullptr));
    apli->SetApliHWND(host);
    CodeElm code;
    code.SetCode("7203");
    code.SetName("サンプル工業");
    code.SetMarket("東証P");
    code.SetSector("輸送用機器");
    apli->SetCurrentCode(&code);
    const std::vector<Bar> bars = ThirtyYears();
    Chart chart("d", bars);

    DataPrintPaper page(apli.get());
    page.SetYousiSize(794, 1123);
    page.SetGrid(250, 350);
    page.SetPlotRect(chartprint::PlotRectOf(794, 1123, chartprint::Grid{250, 350}));
    page.SetKijyunchi(1000);
    page.SetSaiteichi(2000);
    page.SetGraphData(&chart.style);
    page.Move(0, 0, 794, 1123, 0);
    page.Show(host, 1);
    bench::Pump();

    // The preview: one page of 125 bars repainted after a form change.
    page.SetDates(bars[0].date.c_str(), bars[124].date.c_str());
    std::vector<double> ms;
    for (int i = 0; i < 60; ++i) {
        ChartPrintLook look = page.GetLook();
        look.lineColour = (i % 2) ? "グレー" : "ブルー";
        const long long t0 = bench::Ticks();
        page.SetLook(look);
        page.Draw();
        InvalidateRect(page.GetHWND(), nullptr, FALSE);
        UpdateWindow(page.GetHWND());
        ms.push_back(Ms(t0));
    }
    std::sort(ms.begin(), ms.end());
    std::printf("preview repaint after a form change (A4, 100 %%, 125 daily bars, all grid lines): "
                "median %.2f ms, worst %.2f ms\n", ms[ms.size() / 2], ms.back());

    HANDLE printer = nullptr;
    char name[64];
    std::snprintf(name, sizeof name, "%s", kPrinter);
    if (!OpenPrinterA(name, &printer, nullptr)) {
        std::printf("printing: no \"%s\" printer in this prefix (make test installs it)\n", kPrinter);
    } else {
        ClosePrinter(printer);
        for (int pages : {2, 20}) {
            const int barsNeeded = pages * 125;
            page.SetDates(bars[0].date.c_str(), bars[static_cast<size_t>(barsNeeded - 1)].date.c_str());
            DeleteFileA(kPortFile);
            char title[256], portrait[] = "縦", a4[] = "A4";
            chartprint::JobTitle(title, sizeof title, code.GetName(), "日足");
            const long long t0 = bench::Ticks();
            const int printed = page.OutputPrint(host, nullptr, 1, pages, portrait, a4, title);
            const double seconds = bench::Seconds(t0);
            const long long bytes = FileBytes(kPortFile);
            std::printf("printing %2d daily A4 pages: %d printed in %.2f s, %.1f pages/s, %lld bytes per page\n",
                        pages, printed, seconds, printed / seconds, printed ? bytes / printed : 0);
        }
        // Where the time goes: the page's drawing alone on the printer's context.
        HDC dc = CreateDCA(nullptr, kPrinter, nullptr, nullptr);
        DOCINFOA doc{};
        doc.cbSize = sizeof doc;
        doc.lpszDocName = "bench";
        if (dc && StartDocA(dc, &doc) > 0) {
            for (int smallLines : {1, 0}) {
                ChartPrintLook look = page.GetLook();
                look.smallLines = smallLines != 0;
                page.SetLook(look);
                StartPage(dc);
                const long long t0 = bench::Ticks();
                page.DrawGraph(dc, RECT{0, 0, 794, 1123}, 1, 1, GetDeviceCaps(dc, LOGPIXELSY));
                const double drawn = Ms(t0);
                const long long t1 = bench::Ticks();
                EndPage(dc);
                std::printf("  one page on the printer's context, %s: drawn in %.1f ms, page ended in %.1f ms\n",
                            smallLines ? "every grid line" : "without the cell lines", drawn, Ms(t1));
            }
            // Each step of the page alone.
            StartPage(dc);
            const RECT whole{0, 0, 794, 1123};
            const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
            using Step = void (DataPrintPaper::*)(HDC, RECT, int, int, int);
            const std::pair<const char*, Step> steps[] = {
                {"grid", &DataPrintPaper::DrawGraphSen},      {"price labels", &DataPrintPaper::DrawKakakuMemori},
                {"volume", &DataPrintPaper::DrawDekidaka},    {"candles", &DataPrintPaper::DrawRousoku},
                {"date labels", &DataPrintPaper::DrawHidukeMemori}, {"title", &DataPrintPaper::DrawGraphTitle},
                {"margin mask", &DataPrintPaper::DrawYohakuBuck}};
            for (const auto& [what, step] : steps) {
                const long long t0 = bench::Ticks();
                (page.*step)(dc, whole, 1, 1, dpi);
                std::printf("    %s %.1f ms\n", what, Ms(t0));
            }
            EndPage(dc);
            EndDoc(dc);
        }
        if (dc) DeleteDC(dc);
        ZSetModalHook(nullptr);
    }
    DestroyWindow(page.GetHWND());
    DestroyWindow(host);
    return 0;
}
