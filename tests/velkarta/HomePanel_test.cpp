// The home panel as the main panel holds it, in a test window: its layout after a size,
// loading a code (on the UI thread and on the load thread, a replaced load never
// reaching the screen), the scales kept per code, and today's bar handed in for the
// load on screen only.
#include <gtest/gtest.h>
#include <windows.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "ChartFixture.h"
#include "Gallery.h"
#include "Input.h"
#include "LayeredWindow.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZComboBoxX.h"
#include "ZRangeSliderControl.h"
#include "ZScrollControl2.h"
#include "ZSpinner.h"
#include "ZSqlElement.h"
#include "model/ChartApliElement.h"
#include "model/ChartPalette.h"
#include "model/CodeList.h"
#include "model/GraphDataStore.h"
#include "model/KeisenChartSet.h"
#include "model/KeisenLoadThread.h"
#include "model/PlotPaint.h"
#include "model/PlotRules.h"
#include "model/TodayBarRequest.h"
#include "view/ChartStrips.h"
#include "view/GraphDialog.h"
#include "view/GraphPanel.h"
#include "view/GraphPlotAreaPanel.h"
#include "view/HomePanel.h"
#include "view/SideBrowser.h"

namespace {

// The request for today's bar, recorded instead of asked.
struct RecordedRequest : TodayBarRequest {
    std::vector<std::pair<std::string, int>> asked;
    int stopped = 0;
    void Start(const std::string& ticker, int loadNumber, HWND) override { asked.push_back({ticker, loadNumber}); }
    void Stop() override { ++stopped; }
};

// A home panel of 1200 × 700 over the fixture profile, light theme applied.
struct Home {
    ChartFixture f;
    TestHost host{1200, 700};
    RecordedRequest today;
    Shown<HomePanel> home{f.apli.get()};

    explicit Home(bool load = true)
    {
        FillChartPalette(*f.apli, CHART_THEMA_LIGHT);
        home->SetTodayBarRequest(&today);
        home.Show(host, 1);
        home->Move(0, 0, 1200, 700, TRUE);
        home->UpdateThemaColor();
        PumpMessages();
        if (load) home->LoadKeisen();
        PumpMessages();
    }
    GraphPanel* Chart(int p) { return home->GetGraph(p); }
    GraphStyle* Style(int p) { return Chart(p)->GetGraphStyle(); }
    KeisenElm* Bar(int p, const char* date) { return home->GetChartSet()->Bars(p).FindDate(date); }
    std::string Caption(int p) { return Chart(p)->GetStepCombo()->GetCaption(); }
};

// The leftmost and the rightmost column of the plot's picture that show a candle: dark
// pixels below the title lines, above the date rows and left of `labels` (where the price
// labels begin). {-1, -1} when none does.
std::pair<int, int> CandleColumns(GraphPlotAreaPanel* plot, int labels)
{
    const Pixels p = Capture(plot->GetMemHDC(), RECT{0, 0, plot->GetBitWidth(), plot->GetBitHeight()});
    int left = -1, right = -1;
    for (int x = 0; x < labels; ++x)
        for (int y = 80; y < p.height - 70; ++y) {
            const COLORREF c = p.At(x, y);
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 3 * 0x60) continue;
            if (left < 0) left = x;
            right = x;
            break;
        }
    return {left, right};
}

RECT WindowRectOf(HWND h)
{
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}

}  // namespace

TEST(HomePanel, LaysOutChartsBrowserAndStrips)
{
    Home h(false);
    const RECT home = WindowRectOf(h.home.hwnd());
    RECT chart = WindowRectOf(h.Chart(0)->GetHWND());
    EXPECT_EQ(chart.right - chart.left, 800);
    EXPECT_EQ(chart.bottom - chart.top, 700);
    // The navigator centred over the charts, the switcher to its right.
    RECT nav = WindowRectOf(h.home->GetIdouPanel()->GetHWND());
    EXPECT_EQ(nav.left, home.left + 400 - 148);
    EXPECT_EQ(nav.top, home.top + 10);
    EXPECT_EQ(nav.right - nav.left, 296);
    RECT sw = WindowRectOf(h.home->GetAshiPanel()->GetHWND());
    EXPECT_EQ(sw.left, nav.right + 10);
    EXPECT_EQ(sw.right - sw.left, 185);

    // Narrow: both strips collapse into buttons left of the browser.
    h.home->Move(0, 0, 520, 400, TRUE);
    PumpMessages();
    nav = WindowRectOf(h.home->GetIdouPanel()->GetHWND());
    sw = WindowRectOf(h.home->GetAshiPanel()->GetHWND());
    EXPECT_EQ(nav.right - nav.left, 32);
    EXPECT_EQ(nav.left, home.left + 120 - 42);
    EXPECT_EQ(sw.right - sw.left, 32);
    EXPECT_EQ(sw.top, nav.bottom + 10);
    chart = WindowRectOf(h.Chart(0)->GetHWND());
    EXPECT_EQ(chart.right - chart.left, 120);

    // Without the browser the charts take the whole width.
    h.f.apli->AdPanelViewType = 0;
    h.home->Move(0, 0, 1000, 600, TRUE);
    PumpMessages();
    chart = WindowRectOf(h.Chart(0)->GetHWND());
    EXPECT_EQ(chart.right - chart.left, 1000);
}

TEST(HomePanel, StripsAreTranslucentUntilTheFirstThemeAndFollowThePanel)
{
    ChartFixture f;
    TestHost host(900, 600);
    Shown<HomePanel> home(f.apli.get());
    home.Show(host, 1);
    home->Move(0, 0, 900, 600, TRUE);
    PumpMessages();
    HWND ashi = home->GetAshiPanel()->GetHWND();
    EXPECT_TRUE(IsLayered(ashi));
    EXPECT_EQ(LayeredOf(ashi).alpha, kStripStartAlpha);
    EXPECT_EQ(LayeredOf(home->GetIdouPanel()->GetHWND()).alpha, kStripStartAlpha);
    EXPECT_TRUE(IsWindowVisible(ashi));

    FillChartPalette(*f.apli, CHART_THEMA_LIGHT);
    home->UpdateThemaColor();
    EXPECT_EQ(LayeredOf(ashi).alpha, f.apli->LayeredAlpha);

    ShowWindow(home.hwnd(), SW_HIDE);
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(ashi));
    EXPECT_FALSE(IsWindowVisible(home->GetIdouPanel()->GetHWND()));
    ShowWindow(home.hwnd(), SW_SHOW);
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(ashi));
}

TEST(HomePanel, ALoadFillsTheFourChartsWithStepsAndScrollPositions)
{
    Home h;
    EXPECT_EQ(h.home->GetLoadNumber(), 1);
    // Highest highs near 1,000 yen: the ladders give 200, 400, 400 and 1000.
    EXPECT_EQ(h.Caption(0), "200");
    EXPECT_EQ(h.Caption(1), "400");
    EXPECT_EQ(h.Caption(2), "400");
    EXPECT_EQ(h.Caption(3), "1000");
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(h.Style(p)->loading_bl, 0) << p;
        EXPECT_EQ(h.Style(p)->x_haba_p, 3) << p;  // a code shown the first time
        EXPECT_EQ(h.Style(p)->y_ichimemori, 5) << p;
    }
    // Today's bar stands 30 slots left of the plot's right edge.
    GraphStyle* s = h.Style(0);
    KeisenElm* today = h.Bar(0, ChartFixture::kToday);
    ASSERT_NE(today, nullptr);
    const int plotWidth = h.Chart(0)->GetPlotArea()->GetBitWidth();
    const int slots = plotWidth / s->x_haba_p;
    const int pos = GetKeisenElmIndex(h.home->GetChartSet()->Bars(0).GetLastElm(), today);
    EXPECT_EQ(pos - s->first_bar, slots - 30);
    EXPECT_EQ(h.Chart(0)->GetHScroll()->GetSriderPosition(), s->first_bar);
    // The newest close (1020) sits in the middle of the plot.
    const double middle = (s->bottom_yen + (h.Chart(0)->GetPlotArea()->GetBitHeight() / 2) * s->pixel_to_yen);
    EXPECT_NEAR(middle, 1020, 2 * 5 * s->pixel_to_yen);
    // The split halves the older prices.
    EXPECT_STREQ(h.Bar(0, "2023-03-31")->GetBunkatsuText(), "");
    EXPECT_STREQ(h.Bar(0, ChartFixture::kSplitDay)->GetBunkatsuText(), "2");
    SaveGallery("HomePanel", h.host.hwnd());
}

TEST(HomePanel, ScalesAreKeptPerCodeAcrossCodeChanges)
{
    Home h;
    // The user widens the daily bars; the code changes and comes back.
    h.Chart(0)->GetHSlider()->SetSridPosision(0.55f);
    h.f.apli->CurrentScale[0].x_haba_p = 11;
    h.Style(0)->x_haba_p = 11;
    SaveGraphData(h.f.apli.get(), h.f.Code(ChartFixture::kOtherCode));
    h.home->LoadKeisen();
    EXPECT_EQ(h.Style(0)->x_haba_p, 3);
    SaveGraphData(h.f.apli.get(), h.f.Code(ChartFixture::kCode));
    h.home->LoadKeisen();
    EXPECT_EQ(h.Style(0)->x_haba_p, 11);
    ChartGeometry g;
    EXPECT_TRUE(ReadGraphData(h.f.apli->GetGraphDataMemSqlElm(), ChartFixture::kCode, &g));
    EXPECT_EQ(g.x_haba_p[0], 11);
    // The first call at start-up, without a current code, writes nothing.
    ChartFixture fresh;
    fresh.apli->SetCurrentCode(nullptr);
    SaveGraphData(fresh.apli.get(), fresh.Code(ChartFixture::kCode));
    EXPECT_FALSE(ReadGraphData(fresh.apli->GetGraphDataMemSqlElm(), ChartFixture::kCode, &g));
    EXPECT_EQ(fresh.apli->GetCurrentCode(), fresh.Code(ChartFixture::kCode));
}

TEST(HomePanel, ScalesAreWrittenOnlyUnderTheCodeTheyWereReadFor)
{
    Home h;
    h.f.apli->CurrentScale[0].x_haba_p = 11;
    h.Style(0)->x_haba_p = 11;
    // The user moves on to the other code and back before the other code's load is shown,
    // then on again and quits, the load still not shown: the shown code's scales stay its
    // own and the other code gets none.
    SaveGraphData(h.f.apli.get(), h.f.Code(ChartFixture::kOtherCode));
    SaveGraphData(h.f.apli.get(), h.f.Code(ChartFixture::kCode));
    SaveGraphData(h.f.apli.get(), h.f.Code(ChartFixture::kOtherCode));
    SaveShownScales(h.f.apli.get());
    ChartGeometry g;
    EXPECT_FALSE(ReadGraphData(h.f.apli->GetGraphDataMemSqlElm(), ChartFixture::kOtherCode, &g))
        << "no scales written under a code whose own were never read";
    ASSERT_TRUE(ReadGraphData(h.f.apli->GetGraphDataMemSqlElm(), ChartFixture::kCode, &g));
    EXPECT_EQ(g.x_haba_p[0], 11);
    h.home->LoadKeisen();
    EXPECT_EQ(h.Style(0)->x_haba_p, 3) << "the other code shown the first time";
}

namespace {

// Daily bars from the request's code; a code starting with "9" waits for the gate.
class GatedLoader : public KeisenLoader {
public:
    GatedLoader() : gate(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~GatedLoader() override { CloseHandle(gate); }
    void ReadDaily(const KeisenLoadRequest& r, KeisenList& daily) override
    {
        ++entered;
        if (r.code[0] == '9') WaitForSingleObject(gate, 10000);
        daily.AddKeisenElm(10.0, 12.0, 9.0, 11.0)->SetDate(r.code == "9999" ? "2025-06-09" : "2025-06-06");
        ++loads;
    }
    HANDLE gate;
    std::atomic<int> entered{0};
    std::atomic<int> loads{0};
};

}  // namespace

TEST(HomePanel, AReplacedLoadNeverReachesTheScreen)
{
    Home h(false);
    auto gated = std::make_unique<GatedLoader>();
    GatedLoader* loader = gated.get();
    h.home->SetLoader(std::move(gated));

    h.home->StartLoadKeisen();  // 9999 waits at the gate
    EXPECT_EQ(h.Style(0)->loading_bl, 1);
    ASSERT_TRUE(PumpUntil([&] { return loader->entered == 1; }));
    h.f.apli->SetCurrentCode(h.f.Code(ChartFixture::kOtherCode));
    h.home->StartLoadKeisen();
    ASSERT_TRUE(PumpUntil([&] { return h.home->GetLoadNumber() == 1; }));
    SetEvent(loader->gate);
    ASSERT_TRUE(PumpUntil([&] { return loader->loads == 2; }));
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(h.home->GetLoadNumber(), 1);
    EXPECT_STREQ(h.home->GetChartSet()->Bars(0).GetFirstElm()->GetDate(), "2025-06-06");
    EXPECT_EQ(h.Style(0)->loading_bl, 0);
}

TEST(HomePanel, TodaysBarIsAskedForOnceTheLoadIsInPlace)
{
    Home h;
    ASSERT_EQ(h.today.asked.size(), 1u);
    EXPECT_EQ(h.today.asked[0].first, "9999.T");
    EXPECT_EQ(h.today.asked[0].second, 1);
    EXPECT_EQ(h.home->IsTodayPending(), 1);

    // The reply arrives as the request posts it.
    auto* reply = new TodayBarReply{"2025-06-10,9999.T,1021,1050,1015,1045,70000\r\n"};
    PostMessageA(h.home.hwnd(), kTodayReplyMessage, 1, reinterpret_cast<LPARAM>(reply));
    PumpMessages();
    EXPECT_EQ(h.home->IsTodayPending(), 0);
    KeisenElm* today = h.Bar(0, ChartFixture::kToday);
    ASSERT_TRUE(today->GetOpen());
    EXPECT_EQ(*today->GetOpen(), 1021);
    EXPECT_EQ(*h.Bar(1, "2025-06-09")->GetHigh(), 1050);
    EXPECT_EQ(*h.Bar(1, "2025-06-09")->GetClose(), 1045);
}

TEST(HomePanel, AReplyForAnOlderLoadChangesNothing)
{
    Home h;
    h.home->LoadKeisen();  // load 2 replaces load 1
    ASSERT_EQ(h.home->GetLoadNumber(), 2);
    h.home->OnTodayReply(1, "2025-06-10,9999.T,1021,1050,1015,1045,70000\r\n");
    EXPECT_FALSE(h.Bar(0, ChartFixture::kToday)->GetOpen());
    EXPECT_EQ(h.home->IsTodayPending(), 2);
    h.home->OnTodayReply(2, "ERROR: Pipe に接続できませんでした");
    EXPECT_FALSE(h.Bar(0, ChartFixture::kToday)->GetOpen());
    EXPECT_EQ(h.home->IsTodayPending(), 0);
}

TEST(HomePanel, TodaysBarIsNotAskedForWhenSwitchedOffOrAlreadyPriced)
{
    Home h(false);
    h.f.apli->UseKorvankaDayData = 0;
    h.home->LoadKeisen();
    EXPECT_TRUE(h.today.asked.empty());

    h.f.apli->UseKorvankaDayData = 1;
    sqlite3* db = *h.f.apli->GetKabukaSqlElm()->GetDb();
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO kabukadb (code,date,open,high,low,close,volume) "
                               "VALUES ('9999','2025-06-10',1020,1030,1010,1025,1000)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    h.home->LoadKeisen();
    EXPECT_TRUE(h.today.asked.empty());

    sqlite3_exec(db, "DELETE FROM kabukadb WHERE date = '2025-06-10'", nullptr, nullptr, nullptr);
    h.home->LoadKeisen();
    ASSERT_EQ(h.today.asked.size(), 1u);
    EXPECT_EQ(h.today.asked[0].second, 3);
}

TEST(HomePanel, PicturesOfThePeriodsStripsAndThemes)
{
    Home h;
    for (int p : {1, 3}) {
        for (int q = 0; q < 4; ++q) ShowWindow(h.Chart(q)->GetHWND(), q == p ? SW_SHOW : SW_HIDE);
        h.Chart(p)->GetPlotArea()->Draw();
        InvalidateRect(h.Chart(p)->GetPlotArea()->GetHWND(), nullptr, FALSE);
        PumpMessages();
        // The weekly and yearly charts draw their own date scales.
        EXPECT_EQ(h.Chart(p)->GetPlotArea()->IsSnapshotValid(), 1);
        SaveGallery(p == 1 ? "HomePanel_weekly" : "HomePanel_yearly", h.host.hwnd());
    }
    // Four years of bars and a hundred years to come fill less than the yearly plot: the
    // candles stand where a long history has them, today's 30 slots left of the right
    // edge, the slots before the oldest year empty.
    GraphPanel* yearly = h.Chart(3);
    const int W = yearly->GetPlotArea()->GetBitWidth(), w = h.Style(3)->x_haba_p;
    const std::pair<int, int> candles = CandleColumns(yearly->GetPlotArea(), W - 60);
    EXPECT_GT(candles.first, W / 2);
    EXPECT_LE(candles.second, W - 30 * w + w);
    EXPECT_GE(candles.second, W - 30 * w - 2 * w);
    for (int q = 0; q < 4; ++q) ShowWindow(h.Chart(q)->GetHWND(), q == 0 ? SW_SHOW : SW_HIDE);

    h.home->Move(0, 0, 560, 400, TRUE);
    PumpMessages();
    SaveGallery("HomePanel_collapsed_strips",
                {h.host.hwnd(), h.home->GetIdouPanel()->GetHWND(), h.home->GetAshiPanel()->GetHWND()});
    h.home->Move(0, 0, 1200, 700, TRUE);

    h.f.apli->ColorThema = CHART_THEMA_DARK;
    FillChartPalette(*h.f.apli, CHART_THEMA_DARK);
    h.home->UpdateThemaColor();
    h.home->LoadKeisen();
    PumpMessages();
    GraphPlotAreaPanel* plot = h.Chart(0)->GetPlotArea();
    EXPECT_EQ(ClientPixel(plot->GetHWND(), 5, plot->GetBitHeight() / 3), h.f.apli->ChartBackCr);
    EXPECT_EQ(h.Style(0)->yousen_buckcr, h.f.apli->ChartYousenBuckCr);
    // The side browser's container follows the chart background (0x1E1E1E in dark).
    EXPECT_EQ(h.home->GetAdContainer()->GetBackGroundC()->GetDefCr(), 0x1E1E1Eu);
    // What shows of the side browser is as dark as the chart beside it.
    HWND side = h.home->GetAdContainer()->GetAdPanel()->GetHWND();
    ASSERT_NE(side, nullptr);
    RECT sideClient{};
    GetClientRect(side, &sideClient);
    ASSERT_GT(sideClient.right, 20);
    EXPECT_TRUE(AreaColour(side, RECT{5, 5, sideClient.right - 5, 60}, h.f.apli->ChartBackCr, 8));
    SaveGallery("HomePanel_dark", h.host.hwnd());
}

TEST(HomePanel, SideBrowserFollowsTheCodeAndTheme)
{
    CodeElm stock, index;
    stock.SetCode("7203");
    stock.SetMarket("東証プライム");
    stock.SetTicker("7203.T");
    index.SetCode("0001");
    index.SetMarket("国内指数");
    index.SetTicker("^N225");
    EXPECT_EQ(SideBrowserPath(nullptr, 0), "/others/blog/");
    EXPECT_EQ(SideBrowserPath(&index, 1), "/others/blog/");
    EXPECT_EQ(SideBrowserPath(&stock, 0), "/others/meigara/meigarainfo.html?code=7203.T");
    EXPECT_EQ(SideBrowserPath(&stock, 1), "/others/meigara/meigarainfo.html?code=7203.T&theme=dark");

    Home h(false);
    h.home->StartLoadKeisen();
    EXPECT_EQ(h.home->GetSidePage(), "/others/meigara/meigarainfo.html?code=9999.T");
    ASSERT_TRUE(PumpUntil([&] { return h.home->GetLoadNumber() == 1; }));
    // Without the browser nothing is navigated.
    h.f.apli->AdPanelViewType = 0;
    h.f.apli->SetCurrentCode(h.f.Code(ChartFixture::kOtherCode));
    h.home->StartLoadKeisen();
    EXPECT_EQ(h.home->GetSidePage(), "/others/meigara/meigarainfo.html?code=9999.T");
    ASSERT_TRUE(PumpUntil([&] { return h.home->GetLoadNumber() == 2; }));
}

namespace {

// The home panel with the title bar's spinner beside it in the test window.
struct HomeWithSpinner : Home {
    Shown<ZSpinner> spinner{g_spinnerCaption, 1100, 650, 24, 24};
    HomeWithSpinner() : Home(false)
    {
        spinner.Show(host, 2);
        f.apli->SetTitleSpinner(spinner.get());
        home->LoadKeisen();  // load 1 asks for today's bar
        PumpMessages();
    }
    ~HomeWithSpinner() { f.apli->SetTitleSpinner(nullptr); }
    bool Turning() { return IsWindowVisible(spinner.hwnd()) != FALSE; }
    static char g_spinnerCaption[];
};
char HomeWithSpinner::g_spinnerCaption[] = "";

// A load thread that never gets a worker.
uintptr_t NoThread(unsigned(__stdcall*)(void*), void*) { return 0; }

}  // namespace

TEST(HomePanel, TheSpinnerStopsWhenANewerLoadAsksNothing)
{
    HomeWithSpinner h;
    ASSERT_EQ(h.home->IsTodayPending(), 1);
    EXPECT_TRUE(h.Turning());
    // Load 2 finds today's bar priced: it asks nothing, and load 1's request is over.
    sqlite3* db = *h.f.apli->GetKabukaSqlElm()->GetDb();
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO kabukadb (code,date,open,high,low,close,volume) "
                               "VALUES ('9999','2025-06-10',1020,1030,1010,1025,1000)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    h.home->LoadKeisen();
    h.home->OnTodayReply(1, "ERROR: Pipe に接続できませんでした");  // the replaced request's late answer
    EXPECT_TRUE(PumpUntil([&] { return !h.Turning(); }, 2000)) << "nothing is being asked for";
    EXPECT_EQ(h.home->IsTodayPending(), 0);
}

TEST(HomePanel, TheSpinnerKeepsTurningForARequestAfterTheLoadThreadEnds)
{
    HomeWithSpinner h;
    h.home->StartLoadKeisen();  // on the load thread; it asks for today's bar again
    ASSERT_TRUE(PumpUntil([&] { return h.home->GetLoadNumber() == 2; }, 10000));
    // The load thread's end reaches the panel after the load is in place.
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(h.home->IsTodayPending(), 2);
    EXPECT_TRUE(h.Turning()) << "today's bar is still being asked for";
    h.home->OnTodayReply(2, "ERROR: Pipe に接続できませんでした");
    EXPECT_TRUE(PumpUntil([&] { return !h.Turning(); }, 2000));
}

TEST(HomePanel, ALoadThreadThatCannotStartLoadsHereAndLeavesThePointerFree)
{
    Home h(false);
    const KeisenLoadThread::BeginWorker saved = KeisenLoadThread::Begin;
    KeisenLoadThread::Begin = NoThread;
    h.home->StartLoadKeisen();
    KeisenLoadThread::Begin = saved;
    EXPECT_EQ(h.Style(0)->loading_bl, 0) << "the plot takes the pointer";
    EXPECT_EQ(h.home->GetLoadNumber(), 1) << "the code is on screen all the same";
}

namespace {

// Where a bar stands on a period chart's plot: its slot, the whole slots between it and
// the plot's right edge, and where the widest price label in view begins.
struct BarPlace {
    int left = 0, right = 0;
    int fromRight = 0;
    int labels = 0;
};

BarPlace PlaceOf(GraphPanel* chart, KeisenElm* bar)
{
    GraphStyle* s = chart->GetGraphStyle();
    GraphPlotAreaPanel* plot = chart->GetPlotArea();
    const int W = plot->GetBitWidth(), w = s->x_haba_p;
    const int i = GetKeisenElmIndex(s->keisen_list->GetLastElm(), bar);
    BarPlace at;
    at.left = (i - s->first_bar) * w;
    at.right = at.left + w;
    at.fromRight = W / w - (i - s->first_bar);
    const PlotScale scale{W, plot->GetBitHeight(), s->first_bar, w, s->pixel_to_yen, s->bottom_yen};
    gdi::Font font = PlotFont(plot->GetMemHDC(), *plot->GetFontable(), s->nedan_fontsize, FW_MEDIUM);
    int widest = 0;
    for (const PriceMark& m : PriceScaleMarks(scale, s->kijyunchi))
        if (m.kind == PRICE_GRID)
            widest = std::max<int>(widest, PlotTextSize(plot->GetMemHDC(), std::to_string(m.value).c_str(), font.get()).cx);
    at.labels = W - 10 - widest;
    return at;
}

// The side-view button's work on the home panel: the panel's width type, then a layout.
void SideView(Home& h, int type)
{
    h.f.apli->AdPanelViewType = type;
    SendMessageA(h.home.hwnd(), WM_SIZE, 0, 0);
    PumpMessages();
}

void ShowOnly(Home& h, int period)
{
    for (int q = 0; q < 4; ++q) ShowWindow(h.Chart(q)->GetHWND(), q == period ? SW_SHOW : SW_HIDE);
    PumpMessages();
}

const char* const kPeriodNames[4] = {"daily", "weekly", "monthly", "yearly"};

}  // namespace

// Each period at two bar widths, its plot narrowed by the side panel (opened, then half
// the width), widened again (closed), narrowed and widened by the window: today's bar and
// the newest traded bar stay inside the plot, left of the price labels, today's as many
// slots from the right edge as before (unless the list's oldest bar stands at or right of
// the left edge: a list that short is placed as a load places it, today 30 slots from the
// edge or as near as the oldest bar lets), and the newest candle is drawn at its slot.
TEST(HomePanel, TodaysBarStaysBesideThePriceScaleWhenThePlotNarrowsOrWidens)
{
    const struct {
        const char* what;
        int sideView;  // -1: the window's width instead
        int width;
    } steps[] = {
        {"the side panel opened", 1, 1200},  {"the side panel at half the width", 2, 1200},
        {"the side panel closed", 0, 1200},  {"the window narrowed", -1, 760},
        {"the window widened", -1, 1200},    {"the side panel opened again", 1, 1200},
    };
    for (int period = 0; period < 4; ++period)
        for (int barWidth : {3, 11}) {
            SCOPED_TRACE(std::string(kPeriodNames[period]) + ", bar width " + std::to_string(barWidth));
            Home h(false);
            h.f.StoreScale(ChartFixture::kCode, barWidth, 5);
            h.f.apli->AdPanelViewType = 0;
            SendMessageA(h.home.hwnd(), WM_SIZE, 0, 0);
            ShowOnly(h, period);
            h.home->LoadKeisen();
            PumpMessages();
            GraphPanel* chart = h.Chart(period);
            KeisenElm* today = h.home->GetChartSet()->Bars(period).SearchDate(ChartFixture::kToday);
            KeisenElm* traded = h.home->GetChartSet()->Bars(period).SearchDate(ChartFixture::kLastDay);
            ASSERT_NE(today, nullptr);
            int before = PlaceOf(chart, today).fromRight;
            for (const auto& step : steps) {
                SCOPED_TRACE(step.what);
                if (step.sideView >= 0)
                    SideView(h, step.sideView);
                else {
                    h.home->Move(0, 0, step.width, 700, TRUE);
                    PumpMessages();
                }
                const BarPlace t = PlaceOf(chart, today), n = PlaceOf(chart, traded);
                EXPECT_GE(t.left, 0) << "today's bar inside the plot";
                EXPECT_LE(t.right, t.labels) << "today's bar left of the price labels";
                EXPECT_GE(n.left, 0);
                EXPECT_LE(n.right, n.labels) << "the newest traded bar left of the price labels";
                EXPECT_TRUE(t.fromRight == before || chart->GetGraphStyle()->first_bar <= 1)
                    << "today's bar " << t.fromRight << " slots from the right edge, " << before << " before";
                before = t.fromRight;
                // The newest candle at its slot, once the plot has painted.
                std::pair<int, int> candles;
                EXPECT_TRUE(PumpUntil([&] {
                    candles = CandleColumns(chart->GetPlotArea(), t.labels);
                    return candles.second >= n.left && candles.second <= n.right;
                }, 5000)) << "the rightmost candle at " << candles.second << ", the newest bar's slot " << n.left
                          << ".." << n.right;
            }
        }
}

// A chart the user scrolled back keeps its bars where they were. Scrolled back a little,
// today's bar, still in view nearer the price scale, keeps that place; scrolled far into
// history, the bar at the left edge stays there, as on the weekly chart, and the newest
// bars are not brought back by a resize.
TEST(HomePanel, AChartScrolledBackKeepsTodayOrItsLeftEdgeThroughTheSidePanel)
{
    Home h(false);
    h.f.apli->AdPanelViewType = 0;
    SendMessageA(h.home.hwnd(), WM_SIZE, 0, 0);
    h.home->LoadKeisen();
    PumpMessages();
    GraphPanel* chart = h.Chart(0);
    GraphStyle* s = chart->GetGraphStyle();
    KeisenElm* today = h.home->GetChartSet()->Bars(0).SearchDate(ChartFixture::kToday);
    ZHorizonScroll2* bar = chart->GetHScroll();
    // The thumb taken at its middle and moved `dx` pixels along the track.
    const auto drag = [&](int dx) {
        ZScrollThumbPiece* thumb = bar->GetZPanelScrollSliderElement();
        const POINT from{thumb->GetLeft() + thumb->GetWidth() / 2, thumb->GetTop() + thumb->GetHeight() / 2};
        input::Drag(bar->GetHWND(), std::vector<POINT>{from, POINT{from.x + dx, from.y}});
        PumpMessages();
    };

    drag(-10);
    const BarPlace back = PlaceOf(chart, today);
    ASSERT_LT(back.fromRight, 30) << "scrolled back: today nearer the right edge";
    ASSERT_LE(back.right, back.labels) << "today still in view";
    for (int type : {1, 2, 0}) {
        SideView(h, type);
        const BarPlace t = PlaceOf(chart, today);
        EXPECT_EQ(t.fromRight, back.fromRight) << type;
        EXPECT_LE(t.right, t.labels) << type;
    }

    drag(-bar->GetSriderMovableRange() / 2);
    const int left = s->first_bar;
    ASSERT_LT(PlaceOf(chart, today).fromRight, 0) << "today out of view";
    for (int type : {1, 2, 0}) {
        SideView(h, type);
        EXPECT_EQ(s->first_bar, left) << type;
    }
}

// The strips are translucent: the navigator lies clear of the chart's title lines (the
// code's name, then the code, market, sector and period) once the code is loaded and as the
// side panel widens, closes and opens, for a short name and a long one: moved right past
// them where it fits over the chart, else the button at the chart's right end.
TEST(HomePanel, TheNavigatorLeavesTheCodesNameReadable)
{
    const struct {
        const char *name, *picture;
    } names[] = {{"テスト銘柄", "short"}, {"サンプル・ホールディングス株式会社", "long"}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.picture);
        Home h(false);
        h.f.Code(ChartFixture::kCode)->SetName(n.name);
        h.home->LoadKeisen();
        PumpMessages();
        // First as the load leaves it, the panel open as saved.
        for (int type : {-1, 2, 0, 1}) {
            SCOPED_TRACE(type);
            if (type >= 0) SideView(h, type);
            GraphPlotAreaPanel* plot = h.Chart(0)->GetPlotArea();
            // The title's rightmost column of ink (its patch of ground lightens it), left of
            // the price labels, once the plot has painted it.
            int ink = -1;
            const auto drawn = [&] {
                const Pixels p = Capture(plot->GetMemHDC(), RECT{0, 0, plot->GetBitWidth(), plot->GetBitHeight()});
                ink = -1;
                for (int x = 0; x < p.width - 60; ++x)
                    for (int y = 8; y < plot->GetInfoTop(); ++y)
                        if (GetRValue(p.At(x, y)) + GetGValue(p.At(x, y)) + GetBValue(p.At(x, y)) < 3 * 0xA0) {
                            ink = x;
                            break;
                        }
                return ink > 100;
            };
            ASSERT_TRUE(PumpUntil(drawn, 5000)) << "the title is drawn (its lines end at " << plot->TitleRight() << ")";
            const RECT at = WindowRectOf(plot->GetHWND()), nav = WindowRectOf(h.home->GetIdouPanel()->GetHWND());
            const RECT title{at.left, at.top, at.left + ink + 1, at.top + plot->GetInfoTop()};
            RECT over{};
            EXPECT_FALSE(IntersectRect(&over, &title, &nav))
                << "the navigator at " << nav.left - at.left << " over the title ending at " << ink;
        }
        SaveGallery(std::string("HomePanel_navigator_beside_a_") + n.picture + "_name",
                    {h.host.hwnd(), h.home->GetIdouPanel()->GetHWND(), h.home->GetAshiPanel()->GetHWND()});
    }
}

// A chart detached into its window and that window narrowed, as a user drags its edge:
// today's bar keeps its place beside the price scale in each.
TEST(HomePanel, ADetachedChartKeepsTodayBesideThePriceScale)
{
    Home h;
    GraphPanel* daily = h.Chart(0);
    KeisenElm* today = h.Bar(0, ChartFixture::kToday);
    const int before = PlaceOf(daily, today).fromRight;
    GraphDialog* window = h.home->GetGraphDialog(0);
    h.home->ShowGraphDialog(window, daily, h.home->GetAshiPanel()->GetHWND());
    PumpMessages();
    const RECT placed = WindowRectOf(window->GetHWND());
    for (int width : {0, 600}) {
        SCOPED_TRACE(width);
        if (width) {
            MoveWindow(window->GetHWND(), placed.left, placed.top, width, placed.bottom - placed.top, TRUE);
            PumpMessages();
        }
        const BarPlace t = PlaceOf(daily, today);
        EXPECT_NE(daily->GetPlotArea()->GetBitWidth(), 800 - 9) << "the chart has the window's width";
        EXPECT_EQ(t.fromRight, before);
        EXPECT_LE(t.right, t.labels);
    }
}
