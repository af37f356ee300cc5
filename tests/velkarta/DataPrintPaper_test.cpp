// The chart print page drawn on a 96-dpi memory picture, A4 portrait: a 750 × 1050 plot
// at (25, 35) as the settings centre it, bars 6 pixels wide (罫線幅 大).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FilePrinter.h"
#include "ModalRecorder.h"
#include "PrintChart.h"
#include "ShellFixture.h"
#include "TestCanvas.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "model/CodeList.h"
#include "model/PrintRules.h"
#include "print/DataPrintPaper.h"

using printtest::Bar;
using printtest::Chart;
using printtest::MarketDays;

namespace {

constexpr RECT kPlot{25, 35, 775, 1085};
constexpr COLORREF kOutline = 0x202020;
constexpr COLORREF kVolume = 0xF0F0F0;

// COLORREF (0x00BBGGRR) of a TestCanvas pixel.
COLORREF At(const TestCanvas& c, int x, int y) { return c.At(x, y); }

// A pixel of the blue label text, its smoothed edges included: far bluer than red, which
// neither the pale grid lines nor the grey candles are.
bool LabelInk(COLORREF c) { return GetBValue(c) > GetRValue(c) + 60; }

class PrintPage : public testing::Test {
protected:
    void SetUp() override
    {
        apli = MakeApli(host.hwnd());
        code.SetCode("7203");
        code.SetName("サンプル工業");
        code.SetMarket("東証P");
        code.SetSector("輸送用機器");
        apli->SetCurrentCode(&code);
        paper = std::make_unique<DataPrintPaper>(apli.get());
        paper->SetPlotRect(kPlot);
        paper->SetGrid(250, 350);
        paper->SetKijyunchi(1000);
        paper->SetSaiteichi(2000);
    }
    // Draws page `page` as the preview does (divisor 72) or as printing does.
    void Draw(Chart& chart, const char* start, const char* end, int page = 1, int printing = 0)
    {
        paper->SetGraphData(&chart.style);
        paper->SetDates(start, end);
        canvas.Clear();
        paper->DrawGraph(canvas.dc(), canvas.bounds(), printing, page, 72);
    }
    // x of the bar slot `i` (0 = the page's first bar).
    static int Slot(int i) { return kPlot.left + 6 * i; }

    TestHost host{400, 300};
    std::unique_ptr<ChartApliElement> apli;
    CodeElm code;
    std::unique_ptr<DataPrintPaper> paper;
    TestCanvas canvas{800, 1120};
};

}  // namespace

TEST_F(PrintPage, PriceLabelsRunFromTheLowestPriceToTheTopEdge)
{
    Chart chart("d", MarketDays(2024, 1, 1, 10, Bar{"", 5500, 5500, 5500, 5500, 0}));
    Draw(chart, "2024-01-01", "2024-01-12");
    EXPECT_EQ(paper->GetTopLabelPrice(), 9000) << "eight labels, seven steps of 1000";
    // Label text in each box 150 pixels apart, none between them.
    for (int i = 0; i < 8; ++i) {
        const int top = kPlot.bottom - 150 * i;
        bool text = false;
        for (int y = top; y < top + 20 && y < kPlot.bottom; ++y)
            for (int x = kPlot.left + 1; x < kPlot.left + 60; ++x) text = text || LabelInk(At(canvas, x, y));
        if (top < kPlot.bottom) {
            EXPECT_TRUE(text) << "label " << i;
        }
    }
    // The labels read on white paper: their darkest (smoothed) pixel at a contrast of 3 to
    // 1 or more.
    const auto luminance = [](COLORREF c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
    };
    double darkest = 1.0;
    for (int y = kPlot.bottom - 150; y < kPlot.bottom - 130; ++y)
        for (int x = kPlot.left + 1; x < kPlot.left + 60; ++x)
            if (LabelInk(At(canvas, x, y))) darkest = std::min(darkest, luminance(At(canvas, x, y)));
    EXPECT_GE(1.05 / (darkest + 0.05), 3.0) << "the price labels' contrast";
    // A close of 5500 lies 525 pixels above the bottom; a doji is a flat line of the bar
    // width, its wick of no length draws nothing more.
    const int y = kPlot.bottom - 525;
    for (int x = Slot(9); x < Slot(9) + 6; ++x) EXPECT_EQ(At(canvas, x, y), kOutline) << x;
    EXPECT_NE(At(canvas, Slot(9) + 6, y), kOutline) << "the last bar ends its slot";
    EXPECT_NE(At(canvas, Slot(9) + 3, y - 1), kOutline);
    canvas.Save("DataPrintPaperDoji");
}

TEST_F(PrintPage, PageTwoStartsOnePageOfBarsOn)
{
    Chart chart("d", MarketDays(2023, 1, 2, 600, Bar{"", 3000, 3200, 2900, 3100, 100}));
    paper->SetDates("2023-01-02", "2099-01-01");
    paper->SetGraphData(&chart.style);
    auto position = [&](int page) {
        KeisenElm* b = paper->FirstBarOf(page);
        return b ? chartprint::PositionOf(chart.list, b->GetDate()) : 0;
    };
    EXPECT_EQ(position(1), 1);
    EXPECT_EQ(position(2), 126);
    paper->SetCellsPerBar(1);
    EXPECT_EQ(position(2), 251);
}

TEST_F(PrintPage, VolumeEndsAtTheEndDateLikeTheCandles)
{
    Chart chart("d", MarketDays(2024, 1, 1, 40, Bar{"", 6000, 6100, 5900, 6050, 3000}));
    Draw(chart, "2024-01-01", "2024-01-19");  // 15 bars
    const int y = kPlot.bottom - 100;  // volume lines are 150 pixels tall
    for (int i = 0; i < 15; ++i) EXPECT_EQ(At(canvas, Slot(i) + 3, y), kVolume) << "bar " << i;
    for (int i = 15; i < 40; ++i) EXPECT_NE(At(canvas, Slot(i) + 3, y), kVolume) << "bar " << i;
    const int candle = kPlot.bottom - (6050 - 2000) * 1050 / 7000;
    EXPECT_EQ(At(canvas, Slot(14), candle), kOutline) << "the last candle";
    EXPECT_NE(At(canvas, Slot(15), candle), kOutline) << "nothing after the end date";
}

TEST_F(PrintPage, PrintingMovesWicksAndBodiesOnePixelRight)
{
    Chart chart("d", MarketDays(2024, 1, 1, 5, Bar{"", 5000, 7000, 3000, 5600, 0}));
    const int wick = kPlot.bottom - (6500 - 2000) * 1050 / 7000;  // above the body
    const int body = kPlot.bottom - (5300 - 2000) * 1050 / 7000;  // inside it
    Draw(chart, "2024-01-01", "2024-01-05", 1, 0);
    EXPECT_EQ(At(canvas, Slot(0) + 3, wick), kOutline);
    EXPECT_NE(At(canvas, Slot(0) + 4, wick), kOutline);
    EXPECT_EQ(At(canvas, Slot(0), body), kOutline) << "the body's left edge";
    Draw(chart, "2024-01-01", "2024-01-05", 1, 1);
    EXPECT_NE(At(canvas, Slot(0) + 3, wick), kOutline);
    EXPECT_EQ(At(canvas, Slot(0) + 4, wick), kOutline);
    EXPECT_NE(At(canvas, Slot(0), body), kOutline);
    EXPECT_EQ(At(canvas, Slot(0) + 1, body), kOutline);
}

TEST_F(PrintPage, NothingDividesByZero)
{
    Chart chart("d", MarketDays(2024, 1, 1, 30, Bar{"", 5000, 5100, 4900, 5050, 10}));
    struct Case {
        const char* what;
        int columns, rows, step;
    } cases[] = {
        {"an unknown paper: a 0 x 0 grid", 0, 0, 1000},
        {"a step of 0", 250, 350, 0},
    };
    for (const Case& c : cases) {
        paper->SetGrid(c.columns, c.rows);
        paper->SetPlotRect(chartprint::PlotRectOf(800, 1120, chartprint::Grid{c.columns, c.rows}));
        paper->SetKijyunchi(c.step);
        Draw(chart, "2024-01-01", "2024-02-09");
        RECT plot = paper->GetPlotRect();
        bool candle = false;
        for (int y = 0; y < 1120; y += 2)
            candle = candle || At(canvas, plot.left + 3, y) == kOutline;
        EXPECT_FALSE(candle) << c.what;
    }
    EXPECT_EQ(chartprint::StepFromText("", 1000), 1000);
}

TEST_F(PrintPage, WithoutACodeOnlyTheGridAndTheMaskAreDrawn)
{
    Chart chart("d", MarketDays(2024, 1, 1, 30, Bar{"", 5000, 5100, 4900, 5050, 10}));
    apli->SetCurrentCode(nullptr);
    Draw(chart, "2024-01-01", "2024-02-09");
    EXPECT_EQ(At(canvas, kPlot.left, kPlot.top), 0xFFE5CC) << "the grid's frame";
    for (int y = kPlot.top; y < kPlot.bottom; y += 3)
        EXPECT_NE(At(canvas, Slot(0) + 3, y), kOutline) << y;
    // The mask whitens outside the plot: a mark there goes.
    RECT outside{5, 5, 15, 15};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(canvas.dc(), &outside, red);
    DeleteObject(red);
    paper->DrawYohakuBuck(canvas.dc(), canvas.bounds(), 0, 1, 72);
    EXPECT_EQ(At(canvas, 10, 10), 0xFFFFFF);
}

TEST_F(PrintPage, ThePreviewShowsADailyPage)
{
    std::vector<Bar> bars = MarketDays(2023, 10, 2, 140, Bar{"", 0, 0, 0, 0, 0});
    for (size_t i = 0; i < bars.size(); ++i) {
        const double base = 4000 + 900 * std::sin(static_cast<double>(i) / 9.0) + 5 * static_cast<double>(i);
        const double close = base + ((i % 3) ? 60 : -80);
        bars[i] = Bar{bars[i].date, base, std::max(base, close) + 70, std::min(base, close) - 50, close,
                      static_cast<long long>(20000 + (i * 7919) % 50000)};
    }
    Chart chart("d", bars);
    Draw(chart, "2023-10-02", "2024-03-29");
    EXPECT_EQ(paper->GetTopLabelPrice(), 9000) << "eight labels from the lowest price, 1000 apart";
    // The page holds the first 125 bars, a slot of 6 pixels each across the 750-pixel plot:
    // each bar's wick stands in its slot between its high and its low, and nowhere else
    // above the volume band; its volume rises from the plot's bottom.
    auto y = [](double price) { return static_cast<int>(kPlot.bottom - (price - 2000) * 1050 / 7000); };
    const int volumeTop = kPlot.bottom - 150;
    for (int i = 10; i < 125; ++i) {  // the price labels cover the first slots
        const Bar& b = bars[static_cast<size_t>(i)];
        const int x = Slot(i) + 3, top = y(b.high), bottom = y(b.low);
        int inside = 0, outside = 0;
        for (int py = kPlot.top + 1; py < volumeTop; ++py) {
            if (At(canvas, x, py) != kOutline) continue;
            (py >= top - 2 && py <= bottom + 2 ? inside : outside) += 1;
        }
        EXPECT_GT(inside, 0) << "the wick of bar " << i << " (" << b.date << ")";
        EXPECT_EQ(outside, 0) << "bar " << i << " (" << b.date << ")";
        EXPECT_EQ(At(canvas, x, kPlot.bottom - 2), kVolume) << "the volume of bar " << i;
    }
    EXPECT_EQ(std::string(paper->FirstBarOf(2)->GetDate()), bars[125].date) << "the next page goes on from bar 125";
    canvas.Save("DataPrintPaperDaily");
}

TEST_F(PrintPage, TwoDailyPagesGoToThePrinterUnderTheJobName)
{
    ASSERT_TRUE(EnsureFilePrinter()) << "the test printer could not be installed";
    DeleteFileA(PrinterPortFile().c_str());
    ModalRecorder::Clear();
    std::vector<Bar> bars = MarketDays(2023, 1, 2, 300, Bar{"", 0, 0, 0, 0, 0});
    for (size_t i = 0; i < bars.size(); ++i) {
        const double open = 4000 + 10 * static_cast<double>(i % 50);
        bars[i] = Bar{bars[i].date, open, open + 120, open - 90, open + ((i % 2) ? 60 : -60), 1000};
    }
    Chart chart("d", bars);
    paper->SetGraphData(&chart.style);
    paper->SetDates("2023-01-02", bars[199].date.c_str());  // 200 bars: two pages
    const int pages = chartprint::PageCount(1, 200, paper->GetCellsPerBar(), paper->GetColumns());
    ASSERT_EQ(pages, 2);
    char title[256];
    chartprint::JobTitle(title, sizeof title, code.GetName(), "日足");
    char portrait[] = "縦", a4[] = "A4";
    PrintDialogAnswer answer;
    ModalRecorder::Handler([&](ZModalCall* c) { return AnswerPrintDialog(c, &answer); });
    EXPECT_EQ(paper->OutputPrint(host.hwnd(), nullptr, 1, pages, portrait, a4, title), 2);
    ModalRecorder::Handler(nullptr);
    PostScriptPages ps = ReadPostScript(PrinterPortFile());
    EXPECT_EQ(ps.pages, 2);
    EXPECT_EQ(ps.paperSize, "A4");
    EXPECT_EQ(ps.orientation, "Portrait");
    EXPECT_EQ(PostScriptTitle(ReadWholeFile(PrinterPortFile())), title) << "the job's name";

    // The first sheet: dark candles inside the plot, white margins around it.
    const GrayPage sheet = RenderPage(PrinterPortFile(), 1, 96);
    ASSERT_GT(sheet.height, 0) << "Ghostscript rendered nothing";
    EXPECT_TRUE(RenderFirstPageToGallery(PrinterPortFile(), "DataPrintPaperPrinted"));
    const SheetInk ink = InkOf(sheet);
    EXPECT_GT(ink.inside, 500) << "candles on the sheet";
    EXPECT_EQ(ink.margins, 0) << "margins stay white";
}
