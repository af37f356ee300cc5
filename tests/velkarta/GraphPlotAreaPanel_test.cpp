// The plot area of a loaded daily chart: candles, doji, split-day colours and volume at
// the pixels the scale computes, the crosshair, the value/time measure and the snap
// label drawn over the snapshot, the object tools reaching the drawn-object layer, the
// wheel, and WM_QUIT arriving while the pointer moves.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChartFixture.h"
#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestCanvas.h"
#include "TestWindows.h"
#include "ZGdiScopes.h"
#include "ZScrollControl2.h"
#include "ZSharedObjects.h"
#include "model/BunsekiList.h"
#include "model/ChartApliElement.h"
#include "model/ChartPalette.h"
#include "model/GraphKeisanElm.h"
#include "model/KeisenChartSet.h"
#include "model/PlotObjects.h"
#include "model/PlotPaint.h"
#include "model/PlotRules.h"
#include "view/GraphPanel.h"
#include "view/GraphPlotAreaPanel.h"
#include "view/HomePanel.h"

namespace {

// The drawn-object layer as the plot area calls it, recorded.
struct RecordedObjects : PlotObjects {
    std::vector<std::string> calls;
    bool hovered = false;
    PlotPressResult answer;
    void Paint(HDC, const RECT&, GraphStyle*, KeisenElm*, KeisenElm*) override { calls.push_back("paint"); }
    bool Hover(HDC, const RECT&, GraphStyle*, int tool, int, int) override
    {
        calls.push_back("hover " + std::to_string(tool));
        return hovered;
    }
    bool HasHovered() override { return hovered; }
    void ClearHover() override { calls.push_back("clear hover"); }
    PlotPressResult Press(int tool, const PlotPointer& at, GraphStyle*) override
    {
        calls.push_back("press " + std::to_string(tool) + (at.ctrl ? " ctrl" : ""));
        return answer;
    }
    void Track(HDC, const RECT&, GraphStyle*, int tool, const PlotPointer&) override
    {
        calls.push_back("track " + std::to_string(tool));
    }
    void DeleteSelected() override { calls.push_back("delete"); }
    bool Called(const std::string& call) const
    {
        for (const std::string& c : calls)
            if (c == call) return true;
        return false;
    }
};

// The five lines of the cloud chart, as (name, kind, parameter).
struct LineRow {
    const char* name;
    int kind;
    const char* n;
};
constexpr LineRow kCloudLines[] = {
    {"転換線", 1, "9"}, {"基準線", 1, "26"}, {"先行スパン1", 3, ""}, {"先行スパン2", 4, "52"}, {"遅行スパン", 2, "26"}};

// The fixture code's daily chart, 11-pixel bars, in a 1000 × 600 home panel without the
// side browser; the plot area reports to the test window. Without analysis lines, or
// with the cloud chart's five.
struct Plot {
    ChartFixture f;
    TestHost host{1000, 600};
    Shown<HomePanel> home{f.apli.get()};
    RecordedObjects objects;

    explicit Plot(bool cloud = false)
    {
        FillChartPalette(*f.apli, CHART_THEMA_LIGHT);
        f.apli->AdPanelViewType = 0;
        f.StoreScale(ChartFixture::kCode, 11, 5);
        // No analysis line crosses the candles most tests look at.
        f.apli->GetBunsekiList()->Release();
        f.apli->GetBunsekiList()->initialize();
        if (cloud)
            for (const LineRow& row : kCloudLines) {
                BunsekiElement* line = f.apli->GetBunsekiList()->CreateBunsekiElement();
                line->SetName(row.name);
                line->SetKind(row.kind);
                line->SetParamText(row.n);
                line->SetColor(0xD36300);
            }
        home.Show(host, 1);
        home->Move(0, 0, 1000, 600, TRUE);
        home->UpdateThemaColor();
        home->LoadKeisen();
        area()->SetPlotObjects(&objects);
        area()->SetListener(host.hwnd());
        PumpMessages();
    }
    GraphPanel* chart() { return home->GetDayGraph(); }
    GraphPlotAreaPanel* area() { return chart()->GetPlotArea(); }
    HWND hwnd() { return area()->GetHWND(); }
    GraphStyle* style() { return chart()->GetGraphStyle(); }
    PlotScale scale()
    {
        PlotScale s;
        s.width = area()->GetBitWidth();
        s.height = area()->GetBitHeight();
        s.firstBar = style()->first_bar;
        s.barWidth = style()->x_haba_p;
        s.pixelToYen = style()->pixel_to_yen;
        s.bottomYen = style()->bottom_yen;
        return s;
    }
    KeisenElm* bar(const char* date) { return home->GetChartSet()->Bars(0).FindDate(date); }
    // The left edge of the bar's slot.
    int x(const char* date)
    {
        KeisenList& bars = home->GetChartSet()->Bars(0);
        return (GetKeisenElmIndex(bars.GetLastElm(), bar(date)) - style()->first_bar) * style()->x_haba_p;
    }
    int y(double price) { return PriceRow(scale(), price); }
    void Redraw()
    {
        area()->Draw();
        InvalidateRect(hwnd(), nullptr, FALSE);
        PumpMessages();
    }
    // The plot as its window shows it, read without asking it to repaint (as
    // CaptureWindow would), and its back buffer.
    Pixels screen()
    {
        UpdateWindow(hwnd());
        gdi::ClientDC dc(hwnd());
        return Capture(dc, RECT{0, 0, area()->GetBitWidth(), area()->GetBitHeight()});
    }
    Pixels backBuffer() { return Capture(area()->GetMemHDC(), RECT{0, 0, area()->GetBitWidth(), area()->GetBitHeight()}); }
    // The chart painted anew, then the pointer's overlay drawn once at (x, y).
    void RepaintWithPointerAt(int x, int y)
    {
        area()->ClearMouseOver();
        Redraw();
        input::Hover(hwnd(), x, y);
    }
    std::vector<HostMessage> notices(int id)
    {
        std::vector<HostMessage> out;
        for (const HostMessage& m : host.received(WM_COMMAND))
            if (LOWORD(m.wParam) == id) out.push_back(m);
        return out;
    }
};

// The number of lines of a tip text (each ends in CR LF).
int TipLines(const std::string& tip) { return static_cast<int>(std::count(tip.begin(), tip.end(), '\n')); }

}  // namespace

TEST(GraphPlotAreaPanel, CandlesStandWhereTheScalePutsThem)
{
    Plot p;
    ASSERT_EQ(p.style()->x_haba_p, 11);
    const ChartPalette& c = *p.f.apli;
    // The last day rises from 1000 to 1020: a white body with its outline.
    const int x = p.x(ChartFixture::kLastDay);
    const int yOpen = p.y(1000), yClose = p.y(1020);
    ASSERT_GT(yOpen - yClose, 6);
    EXPECT_TRUE(AreaColour(p.hwnd(), RECT{x + 1, yClose + 1, x + 5, yOpen - 1}, c.ChartYousenBuckCr));
    EXPECT_TRUE(AreaColour(p.hwnd(), RECT{x, yClose + 1, x + 1, yOpen - 1}, c.ChartYousenSenCr));
    // The wick reaches the high of 1040 above the body.
    EXPECT_TRUE(AreaColour(p.hwnd(), RECT{x + 5, p.y(1040) + 1, x + 6, yClose}, c.ChartYousenSenCr));
    // The day before falls from 1030 to 990: a dark body.
    const int xd = p.x(ChartFixture::kDownDay);
    EXPECT_TRUE(AreaColour(p.hwnd(), RECT{xd + 1, p.y(1030) + 1, xd + 5, p.y(990) - 1}, c.ChartInsenBuckCr));
    // The doji is one line across its slot at 1010.
    const int xj = p.x(ChartFixture::kDojiDay);
    EXPECT_TRUE(AreaColour(p.hwnd(), RECT{xj, p.y(1010), xj + 5, p.y(1010) + 1}, c.ChartYousenSenCr));
    EXPECT_TRUE(AreaColour(p.hwnd(), RECT{xj + 1, p.y(1010) + 2, xj + 4, p.y(1010) + 3}, c.ChartBackCr));
    SaveGallery("GraphPlotAreaPanel_daily", p.hwnd());
}

TEST(GraphPlotAreaPanel, VolumeOfTheLargestDayRises150Pixels)
{
    Plot p;
    const int H = p.area()->GetBitHeight();
    const int x = p.x(ChartFixture::kLastDay);
    // Above the volume bar only the background (and no price grid in this column's rows).
    std::vector<int> gridRows;
    for (const PriceMark& m : PriceScaleMarks(p.scale(), p.style()->kijyunchi)) gridRows.push_back(m.y);
    auto clear = [&](int row) {
        for (int g : gridRows)
            if (g == row) return false;
        return true;
    };
    int row = H - 100;
    while (!clear(row)) --row;
    EXPECT_TRUE(AreaColour(p.hwnd(), RECT{x + 2, row, x + 8, row + 1}, p.f.apli->ChartDekidakaBuckCr));
    EXPECT_TRUE(AreaColour(p.hwnd(), RECT{x + 2, H - 150, x + 8, H - 149}, p.f.apli->ChartDekidakaSenCr));
    row = H - 152;
    while (!clear(row)) --row;
    EXPECT_TRUE(AreaColour(p.hwnd(), RECT{x + 2, row, x + 8, row + 1}, p.f.apli->ChartBackCr));
}

TEST(GraphPlotAreaPanel, TheSplitDayTakesTheSplitColours)
{
    Plot p;
    KeisenElm* split = p.bar(ChartFixture::kSplitDay);
    ASSERT_NE(split, nullptr);
    const int position = GetKeisenElmIndex(p.home->GetChartSet()->Bars(0).GetLastElm(), split);
    SendMessageA(p.chart()->GetHWND(), WM_COMMAND, kHScrollId, position - 10);
    p.chart()->MoveVScrollToBar(split);
    p.Redraw();
    const bool up = *split->GetClose() >= *split->GetOpen();
    const int x = p.x(ChartFixture::kSplitDay);
    const int top = std::min(p.y(*split->GetOpen()), p.y(*split->GetClose()));
    const int bottom = std::max(p.y(*split->GetOpen()), p.y(*split->GetClose()));
    ASSERT_GT(bottom - top, 2);
    const COLORREF fill = up ? p.f.apli->ChartCr15 : p.f.apli->ChartCr17;
    EXPECT_TRUE(AreaColour(p.hwnd(), RECT{x + 1, top + 1, x + 5, bottom - 1}, fill));
}

TEST(GraphPlotAreaPanel, CrosshairIsDrawnOverTheSnapshotAndNeverAccumulates)
{
    Plot p;
    p.f.apli->DrawTool = 1;
    input::Hover(p.hwnd(), 600, 200);
    const COLORREF line = p.style()->jyuji_sencr;
    EXPECT_EQ(ClientPixel(p.hwnd(), 600, 150), line);
    EXPECT_EQ(ClientPixel(p.hwnd(), 500, 200), line);
    SaveGallery("GraphPlotAreaPanel_crosshair", p.hwnd());
    input::Hover(p.hwnd(), 650, 260);
    EXPECT_NE(ClientPixel(p.hwnd(), 600, 150), line);
    EXPECT_EQ(ClientPixel(p.hwnd(), 650, 150), line);
    // While a load runs the pointer does nothing.
    p.style()->loading_bl = 1;
    input::Hover(p.hwnd(), 700, 300);
    EXPECT_EQ(ClientPixel(p.hwnd(), 650, 150), line);
}

// Each move repaints only what the last overlay and its own drew; afterwards screen and
// back buffer are what a complete repaint with the pointer at the last point shows: no
// line, label, tip line or snap label of an earlier place is left behind.
TEST(GraphPlotAreaPanel, PointerOverlaysLeaveNothingOfAnEarlierPlace)
{
    Plot p(true);
    // The oldest bars in view: the lines of long periods begin among them, so the tip of a
    // bar further right is longer than that of a bar near the left edge.
    SendMessageA(p.chart()->GetHWND(), WM_COMMAND, kHScrollId, 1);
    p.Redraw();
    ASSERT_EQ(p.style()->first_bar, 1);
    const int w = p.style()->x_haba_p;
    auto barAt = [&](int x) { return GetKeisenElmAtX(x, w, 1, p.style()->keisen_list); };
    auto tipLines = [&](int x) { return TipLines(BarTipText(p.style()->bunseki_lists, barAt(x))); };
    const int longX = 80 * w + 5, shortX = 12 * w + 5;
    ASSERT_LT(longX, p.area()->GetBitWidth() - 20);
    ASSERT_GE(tipLines(longX), tipLines(shortX) + 2);
    ASSERT_GT(tipLines(shortX), 0);

    struct Case {
        const char* what;
        int tool;
        std::vector<POINT> moves;
    };
    const int H = p.area()->GetBitHeight();
    const Case cases[] = {
        // Rows through the information box and below it; a column through it.
        {"crosshair, long tip to short", 1, {{longX, 300}, {longX + w, 120}, {shortX, 140}, {shortX + 3 * w, H - 40}}},
        {"crosshair, short tip to long", 1, {{shortX, 90}, {150, 200}, {longX, 60}, {longX - 2 * w, 250}}},
        // The snap label moves with the bar and the price it snaps to.
        {"snap label", 3, {{longX, 100}, {longX - 5 * w, H - 60}, {shortX, 200}, {longX - w, 150}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.f.apli->DrawTool = c.tool;
        for (const POINT& at : c.moves) input::Hover(p.hwnd(), at.x, at.y);
        const Pixels screen = p.screen(), buffer = p.backBuffer();
        const POINT last = c.moves.back();
        p.RepaintWithPointerAt(last.x, last.y);
        EXPECT_TRUE(SamePixels(screen, p.screen()));
        EXPECT_TRUE(SamePixels(buffer, p.backBuffer()));
        // The crosshair is there at all.
        if (c.tool == 1) {
            EXPECT_EQ(ClientPixel(p.hwnd(), last.x, H - 5), p.style()->jyuji_sencr);
        }
    }
    SaveGallery("GraphPlotAreaPanel_snap_label_cloud", p.hwnd());
}

// A figure drawn over candles (the bar's figures, the snap label, the measure box's
// texts, the drawn objects' labels) stands on a see-through patch of the chart's ground:
// no candle shows at full strength behind its text.
TEST(GraphPlotAreaPanel, FiguresOverCandlesStandOnThePlotsGround)
{
    TestCanvas canvas(220, 40);
    for (int x = 0; x < 220; x += 4) {
        const RECT stripe{x, 0, x + 2, 40};
        FillRect(canvas.dc(), &stripe, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    const RECT patch = PlotTextOnGround(canvas.dc(), "始値 951.20", RECT{10, 10, 210, 30}, kPlotLabel,
                                        GetMenuFont(), RGB(0x61, 0x61, 0x61), RGB(0xFC, 0xFC, 0xFC));
    ASSERT_GT(patch.right - patch.left, 40);
    EXPECT_LE(patch.right, 214) << "the patch stays with the text";
    const Pixels under = Capture(canvas.dc(), patch);
    int dark = 0, ink = 0;
    for (uint32_t px : under.rgb) {
        const uint32_t level = std::max({(px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF});
        dark += level < 0x40;
        ink += level >= 0x40 && level < 0xB0;
    }
    EXPECT_EQ(dark, 0) << "stripes showing through the text's patch";
    EXPECT_GT(ink, 20) << "the text itself";
    canvas.Save("PlotTextOnGround");
}

TEST(GraphPlotAreaPanel, ValueTimeMeasureDrawsItsBox)
{
    Plot p;
    p.f.apli->DrawTool = 2;
    const int xa = p.x("2025-05-27") + 5, xb = p.x(ChartFixture::kLastDay) + 5;
    input::Click(p.hwnd(), xa, 300);
    EXPECT_EQ(p.style()->drawing_bl, 1);
    EXPECT_EQ(p.area()->GetAnchorBar(), p.bar("2025-05-27"));
    input::Hover(p.hwnd(), xb, 200);
    // The box's right side runs at the current bar's centre from the pointer's row down.
    const COLORREF line = p.style()->timenehaba_sencr;
    EXPECT_EQ(ClientPixel(p.hwnd(), xb, 250), line);
    EXPECT_EQ(ClientPixel(p.hwnd(), (xa + xb) / 2, 200), line);
    SaveGallery("GraphPlotAreaPanel_measure", p.hwnd());
    input::Click(p.hwnd(), xb, 200);
    EXPECT_EQ(p.style()->drawing_bl, 0);
    EXPECT_EQ(p.area()->GetAnchorBar(), nullptr);
}

// The measure's texts lie over the candles: the anchor's date, written just under the
// anchor's row, stands on a patch of the chart's ground, so the black body of the anchor
// bar (the down day, 1030 to 990) shows only faintly in the margin left of the text. The
// pointer is twenty bars to the left, so the dates lie apart.
TEST(GraphPlotAreaPanel, TheMeasuresTextsStandOnThePlotsGround)
{
    Plot p;
    p.f.apli->DrawTool = 2;
    const int xa = p.x(ChartFixture::kDownDay) + 5, ya = p.y(1025);
    ASSERT_GE(p.y(990) - ya, 10) << "the body reaches below the date's first rows";
    input::Click(p.hwnd(), xa, ya);
    ASSERT_EQ(p.area()->GetAnchorBar(), p.bar(ChartFixture::kDownDay));
    input::Hover(p.hwnd(), xa - 20 * p.style()->x_haba_p, 60);
    const COLORREF ground = p.style()->grbuckcr;
    for (int y = ya + 3; y < ya + 8; ++y) {
        const COLORREF c = ClientPixel(p.hwnd(), xa - 1, y);
        const int away = std::max({std::abs(GetRValue(c) - GetRValue(ground)), std::abs(GetGValue(c) - GetGValue(ground)),
                                   std::abs(GetBValue(c) - GetBValue(ground))});
        EXPECT_LT(away, 0x30) << "row " << y << ": " << std::hex << c;
    }
    SaveGallery("GraphPlotAreaPanel_measure_over_candles", p.hwnd());
}

TEST(GraphPlotAreaPanel, SnapPicksTheNearestPriceAndLabelsIt)
{
    Plot p;
    p.f.apli->DrawTool = 3;
    const int x = p.x(ChartFixture::kLastDay) + 5;
    input::Hover(p.hwnd(), x, p.y(1039));
    EXPECT_EQ(p.style()->yonhonne, 3);  // high 1040
    input::Hover(p.hwnd(), x, p.y(982));
    EXPECT_EQ(p.style()->yonhonne, 2);  // low 980
    // The leader runs from the bar's centre + 2 to + 10 at the low's row.
    EXPECT_EQ(ClientPixel(p.hwnd(), x + 4, p.y(980)), p.style()->takayasu_leader_cr);
    input::Hover(p.hwnd(), x, p.y(1019));
    EXPECT_EQ(p.style()->yonhonne, 1);  // close 1020
}

TEST(GraphPlotAreaPanel, ObjectToolsReachTheDrawnObjectLayer)
{
    Plot p;
    const int x = p.x(ChartFixture::kLastDay) + 5;
    p.f.apli->DrawTool = 9;
    input::Hover(p.hwnd(), x, 200);
    EXPECT_TRUE(p.objects.Called("hover 9"));
    // Ctrl keeps the other selections: the layer hears it.
    input::Click(p.hwnd(), x, 200, input::Ctrl);
    EXPECT_TRUE(p.objects.Called("press 9 ctrl"));
    // A placed object is reported with the plot area as lParam.
    p.f.apli->DrawTool = 3;
    p.objects.answer = PlotPressResult{kPlotObjectPlaced, true};
    input::Click(p.hwnd(), x, 200);
    ASSERT_EQ(p.notices(kPlotObjectPlaced).size(), 1u);
    EXPECT_EQ(p.notices(kPlotObjectPlaced)[0].lParam, reinterpret_cast<LPARAM>(p.hwnd()));
    // A full repaint paints the objects of the visible bars.
    p.objects.calls.clear();
    p.Redraw();
    EXPECT_TRUE(p.objects.Called("paint"));
}

TEST(GraphPlotAreaPanel, DeleteReportsWithOrWithoutASelection)
{
    Plot p;
    p.f.apli->DrawTool = 9;
    input::Click(p.hwnd(), 300, 300);  // the plot takes the focus
    input::Key(p.hwnd(), VK_DELETE);
    input::Key(p.hwnd(), VK_DELETE);
    EXPECT_EQ(p.notices(kPlotObjectsDeleted).size(), 2u);
    EXPECT_TRUE(p.objects.Called("delete"));
    input::Key(p.hwnd(), 'A');
    EXPECT_EQ(p.notices(kPlotObjectsDeleted).size(), 2u);
}

TEST(GraphPlotAreaPanel, WheelScrollsThePricesAndEdgesScrollTheMeasure)
{
    Plot p;
    const int before = p.chart()->GetVScroll()->GetSriderPosition();
    const int bottom = p.style()->bottom_yen;
    input::Wheel(p.hwnd(), 300, 300, WHEEL_DELTA);
    EXPECT_EQ(p.chart()->GetVScroll()->GetSriderPosition(), before - 20);
    EXPECT_GT(p.style()->bottom_yen, bottom);
    input::Wheel(p.hwnd(), 300, 300, -WHEEL_DELTA);
    EXPECT_EQ(p.chart()->GetVScroll()->GetSriderPosition(), before);

    // A measure near the left edge scrolls back 20 bars per move.
    p.f.apli->DrawTool = 2;
    const int first = p.style()->first_bar;
    input::Click(p.hwnd(), 300, 300);
    input::Hover(p.hwnd(), 20, 300);
    EXPECT_EQ(p.style()->first_bar, first - 20);
}

TEST(GraphPlotAreaPanel, QuitDuringPointerTrackingEndsTheLoop)
{
    Plot p;
    p.f.apli->DrawTool = 1;
    PostMessageA(p.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(400, 250));
    PostQuitMessage(7);
    // A loop that would lose the quit is stopped by a timer instead.
    const UINT_PTR timer = SetTimer(nullptr, 0, 3000, nullptr);
    MSG msg{};
    bool quit = false;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && msg.hwnd == nullptr) break;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    quit = msg.message == WM_QUIT;
    KillTimer(nullptr, timer);
    EXPECT_TRUE(quit);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(ClientPixel(p.hwnd(), 400, 100), p.style()->jyuji_sencr);
}

TEST(GraphPlotAreaPanel, AScaleOfZeroDrawsNoCandlesAndShowsNoPrice)
{
    Plot p;
    p.style()->kijyunchi = 0;
    p.style()->pixel_to_yen = 0;
    p.Redraw();
    // Only the volume, the dates and the title remain: the candle rows are background.
    const int x = p.x(ChartFixture::kLastDay);
    const int H = p.area()->GetBitHeight();
    EXPECT_TRUE(AreaColour(p.hwnd(), RECT{x, 80, x + 11, H - 160}, p.f.apli->ChartBackCr));
    p.f.apli->DrawTool = 1;
    input::Hover(p.hwnd(), 600, 200);
    EXPECT_EQ(ClientPixel(p.hwnd(), 600, 150), p.style()->jyuji_sencr);
    // The price label at the right edge stays away.
    const int W = p.area()->GetBitWidth();
    EXPECT_TRUE(AreaColour(p.hwnd(), RECT{W - 60, 203, W, 215}, p.f.apli->ChartBackCr));
    p.f.apli->DrawTool = 2;
    input::Click(p.hwnd(), 500, 300);
    EXPECT_EQ(p.style()->drawing_bl, 0);
}

TEST(GraphPlotAreaPanel, WithoutACodeOnlyTheNoticeShows)
{
    ChartFixture f;
    FillChartPalette(*f.apli, CHART_THEMA_LIGHT);
    f.apli->SetCurrentCode(nullptr);
    TestHost host(900, 600);
    Shown<HomePanel> home(f.apli.get());
    home.Show(host, 1);
    home->Move(0, 0, 900, 600, TRUE);
    home->UpdateThemaColor();
    home->LoadKeisen();
    GraphPlotAreaPanel* plot = home->GetDayGraph()->GetPlotArea();
    plot->Draw();
    InvalidateRect(plot->GetHWND(), nullptr, FALSE);
    PumpMessages();
    EXPECT_EQ(plot->IsSnapshotValid(), 1);
    // The notice's grey text stands in the lower part; the rest is background.
    const int H = plot->GetBitHeight();
    const Pixels p = CaptureWindow(plot->GetHWND());
    int grey = 0;
    for (int y = H / 2; y < H - 10; ++y)
        for (int x = 10; x < p.width - 10; ++x) grey += p.At(x, y) == 0x8A8A8A;
    EXPECT_GT(grey, 20);
    EXPECT_TRUE(AreaColour(plot->GetHWND(), RECT{0, 0, p.width, H / 4}, f.apli->ChartBackCr));
    SaveGallery("GraphPlotAreaPanel_notice", plot->GetHWND());
}
