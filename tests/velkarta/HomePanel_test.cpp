// The home panel as the main panel holds it, in a test window: its layout after a size,
// loading a code (on the UI thread and on the load thread, a replaced load never
// reaching the screen), the scales kept per code, and today's bar handed in for the
// load on screen only.
#include <gtest/gtest.h>
#include <windows.h>

#include <sqlite3.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "ChartFixture.h"
#include "Gallery.h"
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
#include "model/TodayBarRequest.h"
#include "view/ChartStrips.h"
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
// pixels below the title lines, above the date rows and left of the price labels.
// {-1, -1} when none does.
std::pair<int, int> CandleColumns(GraphPlotAreaPanel* plot)
{
    const Pixels p = Capture(plot->GetMemHDC(), RECT{0, 0, plot->GetBitWidth(), plot->GetBitHeight()});
    int left = -1, right = -1;
    for (int x = 0; x < p.width - 60; ++x)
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
    const std::pair<int, int> candles = CandleColumns(yearly->GetPlotArea());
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
