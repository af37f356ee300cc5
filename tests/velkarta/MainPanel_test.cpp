// The chart program's main panel in a test window: its layout, the notice that slides in
// and out, the commands it hands on to the main window, and the command table's own
// work (undo and redo, the side-view toggle, the download's cancel).
#include <gtest/gtest.h>
#include <windows.h>

#include <sqlite3.h>


#include "ChartFixture.h"
#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "ShellFixture.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "WebView2Standin.h"
#include "ZPanelEditElement.h"
#include "ZToumeiPopup.h"
#include "app/MainPanel.h"
#include "app/SetteiDialog.h"
#include "model/ChartPalette.h"
#include "ui/StatusBar.h"
#include "view/ChartHome.h"
#include "view/DrawnHomePanel.h"
#include "view/GraphDialog.h"
#include "view/GraphPanel.h"
#include "view/GraphPlotAreaPanel.h"
#include "view/HomePanel.h"
#include "view/MemoProp.h"
#include "view/SideBrowser.h"

namespace {
char g_empty[] = "";

RECT ChildRect(HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

struct PanelInHost {
    TestHost host{820, 640};
    std::unique_ptr<ChartApliElement> apli = MakeApli(host.hwnd());
    Shown<MainPanel> panel{g_empty, 0, 0, 0, 0, apli.get()};
    PanelInHost()
    {
        panel.Show(host, 1);
        panel->UpdateThemaColor();
        MoveWindow(panel.hwnd(), 0, 0, 800, 600, TRUE);
        PumpMessages();
    }
};
// The main panel over the chart fixture's profile, its first code loaded, in `thema`.
struct ChartPanelInHost {
    ChartFixture f;
    TestHost host{1220, 760};
    Shown<MainPanel> panel{g_empty, 0, 0, 0, 0, f.apli.get()};
    explicit ChartPanelInHost(int thema = CHART_THEMA_LIGHT)
    {
        f.apli->ColorThema = thema;
        FillChartPalette(*f.apli, thema);
        panel.Show(host, 1);
        panel->UpdateThemaColor();
        MoveWindow(panel.hwnd(), 0, 0, 1200, 720, TRUE);
        PumpMessages();
        panel->GetHomePanel()->LoadKeisen();
        PumpMessages();
    }
    HomePanel* Home() { return static_cast<HomePanel*>(panel->GetHomePanel()); }
};

}  // namespace

TEST(MainPanel, PicturesOfTheChartScreenInBothThemes)
{
    for (int thema : {CHART_THEMA_LIGHT, CHART_THEMA_DARK}) {
        ChartPanelInHost t(thema);
        GraphPanel* daily = t.Home()->GetGraph(0);
        ASSERT_TRUE(IsWindowVisible(daily->GetHWND()));
        EXPECT_GT(OffBackground(CaptureWindow(daily->GetPlotArea()->GetHWND())), 2000) << "the daily chart draws its bars";
        SaveGallery(thema == CHART_THEMA_LIGHT ? "MainPanel" : "MainPanel_dark", t.panel.hwnd());
    }
}

TEST(MainPanel, TheWindowMenusDetachCommandShowsTheWeeklyChartInItsOwnWindowUntilClosed)
{
    ChartPanelInHost t;
    HomePanel* home = t.Home();
    GraphDialog* window = home->GetGraphDialog(1);
    HWND weekly = home->GetGraph(1)->GetHWND();
    SendMessageA(t.panel.hwnd(), WM_COMMAND, MAKEWPARAM(1126, 32926), 0);
    PumpMessages();
    ASSERT_TRUE(IsWindowVisible(window->GetHWND()));
    EXPECT_EQ(GetParent(weekly), window->GetHWND());
    EXPECT_TRUE(IsWindowVisible(weekly));
    EXPECT_TRUE(IsWindowVisible(home->GetGraph(0)->GetHWND())) << "the daily chart stays in the home panel";
    RECT client{}, chart{};
    GetClientRect(window->GetHWND(), &client);
    GetWindowRect(weekly, &chart);
    EXPECT_GT(chart.right - chart.left, (client.right - client.left) * 9 / 10) << "the chart fills its window";
    home->GetGraph(1)->GetPlotArea()->Draw();
    InvalidateRect(home->GetGraph(1)->GetPlotArea()->GetHWND(), nullptr, FALSE);
    PumpMessages();
    EXPECT_GT(OffBackground(CaptureWindow(home->GetGraph(1)->GetPlotArea()->GetHWND())), 2000) << "the weekly bars are drawn there";
    // The wider window shows the newest weeks at its right, not the old view with empty
    // slots after the list's end: the newest candle stands within the last 200 pixels.
    GraphPlotAreaPanel* plot = home->GetGraph(1)->GetPlotArea();
    const Pixels shown = Capture(plot->GetMemHDC(), RECT{0, 0, plot->GetBitWidth(), plot->GetBitHeight()});
    int rightmost = -1;
    for (int x = 0; x < shown.width - 60; ++x)
        for (int y = 80; y < shown.height - 70; ++y) {
            const COLORREF c = shown.At(x, y);
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 0x60) rightmost = x;
        }
    EXPECT_GT(rightmost, shown.width - 200);
    // Placed at its switcher button it runs past the screen's right edge: the picture has it
    // dragged to the screen's left.
    SetWindowPos(window->GetHWND(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PumpMessages();
    SaveGallery("MainPanel_detached_weekly", window->GetHWND());

    // Its close command (the window menu's, or the window's own close button) docks it back hidden.
    SendMessageA(t.panel.hwnd(), WM_COMMAND, 61536, reinterpret_cast<LPARAM>(window->GetHWND()));
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(window->GetHWND()));
    EXPECT_EQ(GetParent(weekly), home->GetHWND());
    EXPECT_FALSE(IsWindowVisible(weekly));
}

TEST(MainPanel, StatusBarAlongTheBottomAndTheHomePanelAboveIt)
{
    PanelInHost t;
    const RECT status = ChildRect(t.panel->GetStatusBar()->GetHWND());
    EXPECT_EQ(status.top, 578);
    EXPECT_EQ(status.bottom, 600);
    EXPECT_EQ(status.right, 800);
    const RECT home = ChildRect(t.panel->GetHomePanel()->Control()->GetHWND());
    EXPECT_EQ(home.bottom, 578);
    EXPECT_EQ(home.right, 800);
}

TEST(MainPanel, EveryCommandReachesTheMainWindowUnchanged)
{
    PanelInHost t;
    t.host.clear();
    for (WPARAM w : {WPARAM(381), WPARAM(12345), MAKEWPARAM(1125, 32926), WPARAM(557)})
        SendMessageA(t.panel.hwnd(), WM_COMMAND, w, 4242);
    const auto got = t.host.received(WM_COMMAND);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[2].wParam, MAKEWPARAM(1125, 32926));
    for (const HostMessage& m : got) EXPECT_EQ(m.lParam, 4242);
    EXPECT_EQ(t.panel->CancelDownload.load(), 1);
}

TEST(MainPanel, UndoStopsAtZeroAndRedoAtTheHighestStep)
{
    PanelInHost t;
    ChartHome* home = t.panel->GetHomePanel();
    home->SetMaxUpdNum(2);
    home->SetUpdNum(1);
    SendMessageA(t.panel.hwnd(), WM_COMMAND, 446, 0);
    SendMessageA(t.panel.hwnd(), WM_COMMAND, 446, 0);
    EXPECT_EQ(home->GetUpdNum(), 0);
    for (int i = 0; i < 3; ++i) SendMessageA(t.panel.hwnd(), WM_COMMAND, 448, 0);
    EXPECT_EQ(home->GetUpdNum(), 2);
}

namespace {

// A settings database with its empty item table, for the panel of `t` to store in.
void GiveSettings(PanelInHost& t, const std::string& path)
{
    t.apli->SetSetteiDbFilePath(path.c_str());
    sqlite3* made = nullptr;
    sqlite3_open(SjisToUtf8(path).c_str(), &made);
    sqlite3_exec(made, "CREATE TABLE 'koumokutb' (koumoku TEXT primary key,value TEXT,sonota1 TEXT);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(made);
}

// The stored side-panel setting ("" when none is stored).
std::string StoredSideView(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(SjisToUtf8(path).c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM koumokutb WHERE koumoku='adpanel_view_type'", -1, &st, nullptr);
    std::string value = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    sqlite3_finalize(st);
    sqlite3_close(db);
    return value;
}

}  // namespace

TEST(MainPanel, SideViewToggleStoresEachStepAndGivesTheBrowserItsFirstPage)
{
    TempDir dir("vkside");
    PanelInHost t;
    GiveSettings(t, dir.File("settei.db"));
    t.apli->AdPanelViewType = 0;
    std::vector<std::string> stored;
    for (int i = 0; i < 3; ++i) {
        SendMessageA(t.panel.hwnd(), WM_COMMAND, 7102, 0);
        stored.push_back(StoredSideView(dir.File("settei.db")));
    }
    const std::vector<std::string> expected = {"ADPANEL_WIDTH_TYPE_VIEW", "ADPANEL_WIDTH_TYPE_LARGE_VIEW",
                                               "ADPANEL_WIDTH_TYPE_NOT_VIEW"};
    EXPECT_EQ(stored, expected);
    const std::string address = t.panel->GetHomePanel()->GetAdAddress();
    EXPECT_EQ(address.substr(0, 8), "https://");
    EXPECT_EQ(address.substr(address.size() - 13), "/others/blog/");
}

// Where no browser can show (here the runtime's loader finds no runtime), the side panel is
// set aside for the session: the chart takes the whole width and the saved setting stays.
// The side-view command opens the panel as saved, storing nothing; then it goes round and is
// stored as before.
TEST(MainPanel, WithoutABrowserTheSidePanelIsSetAsideUntilTheSideViewOpensIt)
{
    ZWv2Standin_Reset();
    ZWv2Standin_SetCreation(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), S_OK, S_OK);
    struct Restore {
        ~Restore() { ZWv2Standin_Reset(); }
    } restore;
    TempDir dir("vkaside");
    PanelInHost t;
    GiveSettings(t, dir.File("settei.db"));
    HomePanel* home = static_cast<HomePanel*>(t.panel->GetHomePanel());
    auto width = [](HWND w) {
        RECT r{};
        GetWindowRect(w, &r);
        return r.right - r.left;
    };
    ASSERT_EQ(t.apli->AdPanelViewType, 1);
    EXPECT_TRUE(home->SideBrowserSetAside());
    EXPECT_EQ(width(home->GetAdContainer()->GetHWND()), 0);
    EXPECT_EQ(width(home->GetDayGraph()->GetHWND()), 800) << "the chart takes the whole width";

    SendMessageA(t.panel.hwnd(), WM_COMMAND, 7102, 0);
    PumpMessages();
    EXPECT_FALSE(home->SideBrowserSetAside());
    EXPECT_EQ(t.apli->AdPanelViewType, 1);
    EXPECT_EQ(width(home->GetAdContainer()->GetHWND()), 400) << "opened as saved";
    EXPECT_EQ(width(home->GetDayGraph()->GetHWND()), 400);
    EXPECT_TRUE(home->GetAdContainer()->GetAdPanel()->HasNoBrowser());
    EXPECT_EQ(StoredSideView(dir.File("settei.db")), "") << "nothing is stored";
    SaveGallery("MainPanel_side_panel_without_a_browser", t.panel.hwnd());

    SendMessageA(t.panel.hwnd(), WM_COMMAND, 7102, 0);
    PumpMessages();
    EXPECT_EQ(StoredSideView(dir.File("settei.db")), "ADPANEL_WIDTH_TYPE_LARGE_VIEW");
    EXPECT_EQ(width(home->GetAdContainer()->GetHWND()), 400);
}

TEST(MainPanel, NoticeSlidesInRestsAtTheBottomRightAndSlidesOut)
{
    PanelInHost t;
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    t.panel->ShowNotice("Velkartaの更新プログラムがみつかりました。");
    HWND notice = t.panel->GetNoticePopup()->GetHWND();
    int steps = 0;
    while (t.panel->GetNoticePopup()->GetAccordWidth() != 1 && steps++ < 30) {
        SendMessageA(t.panel.hwnd(), WM_TIMER, MAINPANEL_NOTICE_IN, 0);
        RECT r;
        GetWindowRect(notice, &r);
        if (t.panel->GetNoticePopup()->GetAccordWidth() != 1) {
            EXPECT_EQ(r.right, work.right) << "it grows from the work area's right edge";
        }
    }
    RECT rest;
    GetWindowRect(notice, &rest);
    EXPECT_EQ(rest.left, work.right - 320);
    EXPECT_EQ(rest.top, work.bottom - 220);
    EXPECT_EQ(rest.right - rest.left, 300);
    EXPECT_STREQ(t.panel->GetNoticePopup()->GetComment(), "Velkartaの更新プログラムがみつかりました。");
    PumpMessages();
    SaveGallery("MainPanelNotice", notice);
    for (int i = 0; i < 10; ++i) SendMessageA(t.panel.hwnd(), WM_TIMER, MAINPANEL_NOTICE_OUT, 0);
    RECT gone;
    GetWindowRect(notice, &gone);
    EXPECT_EQ(gone.right - gone.left, 0);
}

namespace {

// Steps the notice's slide-in until it rests (as its timer does); false when it does not.
bool SlideNoticeIn(MainPanel* panel)
{
    for (int steps = 0; steps < 30; ++steps) {
        if (panel->GetNoticePopup()->GetAccordWidth() == 1) return true;
        SendMessageA(panel->GetHWND(), WM_TIMER, MAINPANEL_NOTICE_IN, 0);
    }
    return panel->GetNoticePopup()->GetAccordWidth() == 1;
}

int NoticeWidth(MainPanel* panel)
{
    RECT r{};
    GetWindowRect(panel->GetNoticePopup()->GetHWND(), &r);
    return r.right - r.left;
}

}  // namespace

// A notice of old data out of use rests until its × is clicked: nothing is set to slide it
// away, and a notice that comes meanwhile (the update's) waits behind it, shown once it is
// closed and sliding away as notices do.
TEST(MainPanel, ALastingNoticeStaysUntilItsCloseButtonAndALaterOneWaitsBehindIt)
{
    PanelInHost t;
    const char* lasting = "以前のtmpフォルダのコピーに失敗したため、残しました。場所: C:\\Velkarta\\tmp";
    const char* later = "Velkartaの更新プログラムがみつかりました。";
    t.panel->ShowNotice(lasting, true);
    ASSERT_TRUE(SlideNoticeIn(t.panel.get()));
    EXPECT_FALSE(KillTimer(t.panel.hwnd(), MAINPANEL_NOTICE_OUT)) << "nothing slides it away";
    MainPanel::PostNotice(t.panel.hwnd(), later);
    PumpMessages();
    EXPECT_STREQ(t.panel->GetNoticePopup()->GetComment(), lasting) << "the later notice waits";
    EXPECT_EQ(NoticeWidth(t.panel.get()), 300);

    HWND close = FindWindowExA(t.panel->GetNoticePopup()->GetHWND(), nullptr, "zclosewindow", nullptr);
    ASSERT_NE(close, nullptr);
    RECT c{};
    GetClientRect(close, &c);
    input::Click(close, c.right / 2, c.bottom / 2);
    PumpMessages();
    EXPECT_STREQ(t.panel->GetNoticePopup()->GetComment(), later) << "shown once the first is closed";
    ASSERT_TRUE(SlideNoticeIn(t.panel.get()));
    EXPECT_EQ(NoticeWidth(t.panel.get()), 300);
    EXPECT_TRUE(KillTimer(t.panel.hwnd(), MAINPANEL_NOTICE_OUT)) << "it slides away after its rest";
}

TEST(MainPanel, SysCloseOfAnUnknownWindowChangesNothing)
{
    PanelInHost t;
    t.panel->GetNoticePopup()->Move(10, 10, 300, 200, 1);
    EXPECT_EQ(SendMessageA(t.panel.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 1234), 0);
    RECT r;
    GetWindowRect(t.panel->GetNoticePopup()->GetHWND(), &r);
    EXPECT_EQ(r.right - r.left, 300);
    SendMessageA(t.panel.hwnd(), WM_SYSCOMMAND, SC_CLOSE,
                 reinterpret_cast<LPARAM>(static_cast<ZControl*>(t.panel->GetNoticePopup())));
    GetWindowRect(t.panel->GetNoticePopup()->GetHWND(), &r);
    EXPECT_EQ(r.right - r.left, 0);
}

TEST(StatusBar, FieldsAndWhatTheyShow)
{
    TestHost host(820, 100);
    Shown<StatusBar> bar(g_empty, 0, 0, 800, 22);
    bar.Show(host, 1);
    SendMessageA(bar.hwnd(), WM_SIZE, 0, MAKELPARAM(800, 22));
    EXPECT_EQ(bar->GetToolRect().left, 10);
    EXPECT_EQ(bar->GetToolRect().right, 90);
    EXPECT_EQ(bar->GetFileRect().left, 95);
    EXPECT_EQ(bar->GetFileRect().right, 595);
    EXPECT_EQ(bar->GetTextRect().left, 600);
    EXPECT_EQ(bar->GetTextRect().right, 790);
    bar->SetToolText("直線");
    bar->SetFileText("C:\\とても長いフォルダの名前\\さらに長いフォルダの名前\\チャートの文書.vkrt");
    StatusBar::PostStatus(bar.hwnd(), "1301はみつかりません");
    PumpMessages();
    EXPECT_STREQ(bar->GetStatusText(), "1301はみつかりません");
    InvalidateRect(bar.hwnd(), nullptr, TRUE);
    PumpMessages();
    SaveGallery("StatusBar", bar.hwnd());
}

namespace {

// The memo tool on the chart screen in the main panel, as the user works it: a click on a
// chart places a memo, a click on a memo's icon opens the memo page.
struct MemoCharts : ChartPanelInHost {
    MemoCharts() { f.apli->SetApliHWND(host.hwnd()); }
    DrawnHomePanel* Drawn() { return static_cast<DrawnHomePanel*>(Home()); }
    HWND Plot(int period) { return Home()->GetGraph(period)->GetPlotArea()->GetHWND(); }
    GraphDrawElement* Place(int period, const char* text)
    {
        f.apli->DrawTool = 8;
        RECT r;
        GetClientRect(Plot(period), &r);
        input::Hover(Plot(period), r.right - 300, r.bottom / 2);
        input::Click(Plot(period), r.right - 300, r.bottom / 2);
        PumpMessages();
        auto* memo = static_cast<GraphDrawElement*>(Drawn()->Layer(period).List().GetLastElement());
        if (memo) memo->SetStr(text);
        return memo;
    }
    // Clicks the memo's icon; the memo page, once the settings dialog shows it.
    MemoProp* Open(int period, GraphDrawElement* memo)
    {
        Home()->GetGraph(period)->GetPlotArea()->Draw();
        PumpMessages();
        // The plot finds the object under the pointer where the pointer is.
        input::MovePointer(Plot(period), memo->left + 2, memo->top + 2);
        input::Hover(Plot(period), memo->left + 2, memo->top + 2);
        input::Click(Plot(period), memo->left + 2, memo->top + 2);
        PumpMessages();
        heard147 = false;
        for (const HostMessage& m : host.received(WM_COMMAND)) heard147 = heard147 || LOWORD(m.wParam) == 147;
        SetteiDialog* dialog = panel->GetSetteiDialog();
        auto* page = dynamic_cast<MemoProp*>(dialog->PageOf(MainPanel::PAGE_MEMO));
        return page && IsWindowVisible(dialog->GetHWND()) && dialog->GetPropertyPanel() == page ? page : nullptr;
    }
    bool heard147 = false;
    void Close()
    {
        SendMessageA(panel->GetSetteiDialog()->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
        PumpMessages();
    }
};

}  // namespace

TEST(MainPanel, AMemoClickedOnTheWeeklyChartOpensAndRewritesThatMemoOnly)
{
    MemoCharts t;
    GraphDrawElement* daily = t.Place(0, "日足のメモ");
    ASSERT_NE(daily, nullptr);
    MemoProp* page = t.Open(0, daily);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(t.heard147) << "the plot area's notice reaches the main window";
    EXPECT_STREQ(page->GetEdit()->GetCaption(), "日足のメモ");
    t.Close();

    SendMessageA(t.panel.hwnd(), WM_COMMAND, 1126, 0);  // the weekly chart
    PumpMessages();
    GraphDrawElement* weekly = t.Place(1, "週足のメモ");
    ASSERT_NE(weekly, nullptr);
    page = t.Open(1, weekly);
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page->GetKikan(), "w");
    EXPECT_STREQ(page->GetEdit()->GetCaption(), "週足のメモ") << "the weekly chart's memo, not the daily one";
    page->GetEdit()->SetCaption("週足を書き換え");
    t.Close();
    daily = static_cast<GraphDrawElement*>(t.Drawn()->Layer(0).List().GetLastElement());
    weekly = static_cast<GraphDrawElement*>(t.Drawn()->Layer(1).List().GetLastElement());
    EXPECT_STREQ(weekly->str.c_str(), "週足を書き換え");
    EXPECT_STRNE(daily->str.c_str(), "週足を書き換え");
}

TEST(MainPanel, AMemoRebuiltWhileItsPageIsOpenTakesTheTextByItsKey)
{
    MemoCharts t;
    GraphDrawElement* memo = t.Place(0, "メモ");
    ASSERT_NE(memo, nullptr);
    MemoProp* page = t.Open(0, memo);
    ASSERT_NE(page, nullptr);
    // A load finishing under the open page rebuilds the chart's objects: the memo is a new object.
    t.Drawn()->ApplyUpdNum();
    page->GetEdit()->SetCaption("書き換えたメモ");
    t.Close();
    memo = static_cast<GraphDrawElement*>(t.Drawn()->Layer(0).List().GetLastElement());
    ASSERT_NE(memo, nullptr);
    EXPECT_STREQ(memo->str.c_str(), "書き換えたメモ");
    EXPECT_EQ(t.Drawn()->GetUpdNum(), 2) << "the rewrite is one more undo step";
}
