// The floating strips and the detached chart windows: every button command goes to the
// listener unchanged, a period button dragged out reports 0x809E once, the navigator
// shows one button of each favourites pair, and a detached window's minimise and close
// ask its base window to dock the chart back.
#include <gtest/gtest.h>
#include <windows.h>

#include "ChartFixture.h"
#include "Gallery.h"
#include "Input.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZLabelButtonX.h"
#include "ZPanelX.h"
#include "model/ChartApliElement.h"
#include "model/ChartLayout.h"
#include "model/ChartPalette.h"
#include "model/CodeList.h"
#include "view/ChartStrips.h"
#include "view/GraphDialog.h"
#include "view/GraphPanel.h"
#include "view/GraphPlotAreaPanel.h"
#include "view/HomePanel.h"

namespace {

// A listener control whose window is the test window.
struct HostListener : ZPanelX {
    // Takes over the test window's handle instead of creating a window of its own, so commands
    // sent to this control arrive at the TestHost, which records them.
    explicit HostListener(HWND host) : ZPanelX(const_cast<char*>(""), 0, 0, 0, 0) { SetHWND(host); }
    // Drops the borrowed handle before the base destructor runs, so that ZPanelX is torn down
    // without it. The window still belongs to the TestHost.
    ~HostListener() override { SetHWND(nullptr); }
};

// Picks the recorded WM_COMMAND messages whose low word is the given id. The high word, the
// notification code, is kept in the result, so a caller can separate a click from a drag of the
// same button.
std::vector<HostMessage> Commands(TestHost& host, WORD id)
{
    std::vector<HostMessage> out;
    for (const HostMessage& m : host.received(WM_COMMAND))
        if (LOWORD(m.wParam) == id) out.push_back(m);
    return out;
}

}  // namespace

TEST(AshiPanel, ForwardsClicksAndReportsADragOutOnce)
{
    ChartFixture f;
    TestHost host(400, 200);
    HostListener listener(host.hwnd());
    Shown<AshiPanel> ashi(f.apli.get());
    ashi.Show(host, 1);
    // 185 by 31 is the opened strip, on which the period buttons have a width and can be clicked.
    ashi->Move(50, 50, 185, 31, TRUE);
    ShowWindow(ashi.hwnd(), SW_SHOWNOACTIVATE);
    PumpMessages();

    // Before a listener is set a click goes nowhere.
    HWND week = ashi->GetPeriodButton(1)->GetHWND();
    input::Click(week, 10, 10);
    EXPECT_TRUE(Commands(host, kAshiWeek).empty());

    ashi->SetListener(&listener);
    input::Click(week, 10, 10);
    ASSERT_EQ(Commands(host, kAshiWeek).size(), 1u);
    // The command carries the button's own window in lParam, as a standard control's notification
    // does, so the receiver can tell which window sent it.
    EXPECT_EQ(Commands(host, kAshiWeek)[0].lParam, reinterpret_cast<LPARAM>(week));

    // Forgets the clicks recorded so far; what is counted from here on comes from the drag alone.
    host.clear();
    HWND month = ashi->GetPeriodButton(2)->GetHWND();
    // The points are relative to the button. The end, y = 80, lies well below the strip, which is
    // 31 high, so the pointer really leaves it.
    input::Drag(month, POINT{10, 10}, POINT{60, 80}, 6);
    std::vector<HostMessage> drags;
    // The button may send other notifications under the same id during the gesture. Only those
    // with the drag code in the high word count, and there must be one for the whole movement, not
    // one per move.
    for (const HostMessage& m : Commands(host, kAshiMonth))
        if (HIWORD(m.wParam) == ZLABELBUTTON_DRAG) drags.push_back(m);
    EXPECT_EQ(drags.size(), 1u);
    SaveGallery("AshiPanel", ashi.hwnd());
}

TEST(AshiPanel, CollapsedShowsOnlyItsMenu)
{
    ChartFixture f;
    TestHost host(400, 200);
    Shown<AshiPanel> ashi(f.apli.get());
    ashi.Show(host, 1);
    // At 32 by 32 the strip is collapsed. Its layout gives the menu button 28 pixels and the
    // period button a width of 0, so the test measures widths instead of asking for visibility.
    ashi->Move(50, 50, 32, 32, TRUE);
    PumpMessages();
    RECT menu{}, day{};
    GetWindowRect(ashi->GetMenuButton()->GetHWND(), &menu);
    GetWindowRect(ashi->GetPeriodButton(0)->GetHWND(), &day);
    EXPECT_EQ(menu.right - menu.left, 28);
    EXPECT_EQ(day.right - day.left, 0);
    // Back at the full size the two swap roles: the menu button is now the one with no width,
    // which shows that the layout follows the size in both directions.
    ashi->Move(50, 50, 185, 31, TRUE);
    PumpMessages();
    GetWindowRect(ashi->GetMenuButton()->GetHWND(), &menu);
    EXPECT_EQ(menu.right - menu.left, 0);
}

TEST(IdouPanel, ShowsOneButtonOfEachFavouritesPair)
{
    ChartFixture f;
    TestHost host(500, 200);
    HostListener listener(host.hwnd());
    Shown<IdouPanel> idou(f.apli.get());
    idou->SetListener(&listener);
    idou.Show(host, 1);
    idou->Move(20, 20, 296, 36, TRUE);
    ShowWindow(idou.hwnd(), SW_SHOWNOACTIVATE);
    PumpMessages();
    // Window width of a button by its index. The panel hides the unused half of a pair by giving
    // it no width, so 0 means not shown and 28 means shown.
    auto width = [&](int i) {
        RECT r{};
        GetWindowRect(idou->GetButton(i)->GetHWND(), &r);
        return r.right - r.left;
    };
    EXPECT_EQ(width(IDOU_OKINI_OFF), 28);
    EXPECT_EQ(width(IDOU_OKINI_ON), 0);
    EXPECT_EQ(width(IDOU_FAV_ADD), 28);
    EXPECT_EQ(width(IDOU_FAV_REMOVE), 0);
    // The separator is measured here and again after the swap. It must stay at 205, because the
    // two buttons of a pair share one place and the strip does not shift.
    EXPECT_EQ(idou->GetSeparatorX(), 205);

    f.apli->OkiniMode = 1;
    // Called with an argument, isFavorite sets the flag; called without one, it reads it. The
    // panel is not told about either of these two changes.
    f.apli->GetCurrentCode()->isFavorite(1);
    // Sends a size message by hand so that the panel lays out its buttons again from the new
    // state. SendMessage returns after the layout is done, so the widths can be read at once.
    SendMessageA(idou.hwnd(), WM_SIZE, 1, 1);
    EXPECT_EQ(width(IDOU_OKINI_OFF), 0);
    EXPECT_EQ(width(IDOU_OKINI_ON), 28);
    EXPECT_EQ(width(IDOU_FAV_REMOVE), 28);
    EXPECT_EQ(idou->GetSeparatorX(), 205);

    input::Click(idou->GetButton(IDOU_NEXT)->GetHWND(), 10, 10);
    EXPECT_EQ(Commands(host, kIdouNext).size(), 1u);
    SaveGallery("IdouPanel", idou.hwnd());
}

TEST(GraphDialog, MinimiseAndCloseAskTheListenerToDock)
{
    ChartFixture f;
    TestHost host(400, 300);
    Shown<GraphDialog> dialog(const_cast<char*>("月足"), f.apli.get());
    // The listener is a plain window handle here, unlike the strips, which take a control.
    dialog->SetListener(host.hwnd());
    dialog.Show(host, 1);
    dialog->Move(50, 50, 300, 200, TRUE);
    PumpMessages();
    SendMessageA(dialog.hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // Windows uses the low four bits of a WM_SYSCOMMAND wParam internally. The added 0x2 checks
    // that the dialog masks them off before it compares with SC_CLOSE.
    SendMessageA(dialog.hwnd(), WM_SYSCOMMAND, SC_CLOSE | 0x2, 0);
    std::vector<HostMessage> docks = Commands(host, kGraphDialogDock);
    ASSERT_EQ(docks.size(), 2u);
    EXPECT_EQ(docks[0].lParam, reinterpret_cast<LPARAM>(dialog.hwnd()));
    // The window still exists and is not an icon, so the two commands were turned into a dock
    // request and did not go on to the system's default handling.
    EXPECT_TRUE(IsWindow(dialog.hwnd()));
    EXPECT_FALSE(IsIconic(dialog.hwnd()));

    // Other system commands are the system's; without a listener nothing is sent.
    host.clear();
    // Maximise is sent while the listener is still set, and close after it is removed. One check
    // at the end covers both, since neither may produce a dock command.
    SendMessageA(dialog.hwnd(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    dialog->SetListener(nullptr);
    SendMessageA(dialog.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(Commands(host, kGraphDialogDock).empty());
}

TEST(HomePanel, ADetachedChartLivesInItsWindow)
{
    ChartFixture f;
    FillChartPalette(*f.apli, CHART_THEMA_LIGHT);
    TestHost host(1000, 600);
    Shown<HomePanel> home(f.apli.get());
    home.Show(host, 1);
    home->Move(0, 0, 1000, 600, TRUE);
    home->UpdateThemaColor();
    home->LoadKeisen();
    PumpMessages();
    GraphPanel* monthly = home->GetGraph(2);
    GraphDialog* window = home->GetGraphDialog(2);
    // Detaches the chart into its window. The last argument is the window beside which the dialog
    // opens, here the period strip.
    home->ShowGraphDialog(window, monthly, home->GetAshiPanel()->GetHWND());
    PumpMessages();
    // Detaching moves the existing panel under the dialog instead of building a second chart, so
    // the monthly pointer stays valid and its parent changes.
    EXPECT_EQ(GetParent(monthly->GetHWND()), window->GetHWND());
    EXPECT_TRUE(IsWindowVisible(window->GetHWND()));
    EXPECT_TRUE(IsWindowVisible(monthly->GetHWND()));
    // A size of the home panel leaves the detached chart alone.
    RECT before{};
    GetWindowRect(monthly->GetHWND(), &before);
    // The home panel shrinks by 100 pixels each way. A chart still laid out by it would change its
    // width, while the detached one must keep what its dialog gave it.
    home->Move(0, 0, 900, 500, TRUE);
    PumpMessages();
    RECT after{};
    GetWindowRect(monthly->GetHWND(), &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    // Opened at the switcher's button near the screen's right edge, the window still lies
    // wholly inside the work area.
    RECT work{}, placed{};
    // The work area is the primary screen without the task bar and docked bars, in screen
    // coordinates like GetWindowRect, so the edges can be compared directly.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(window->GetHWND(), &placed);
    EXPECT_GE(placed.left, work.left);
    EXPECT_GE(placed.top, work.top);
    EXPECT_LE(placed.right, work.right);
    EXPECT_LE(placed.bottom, work.bottom);
    SaveGallery("GraphDialog_monthly", window->GetHWND());
    // 162 repaints the detached chart too.
    monthly->GetPlotArea()->DrawForScroll();
    // 162 travels in lParam with the command 160. The message is handled before SendMessage
    // returns, so the chart's snapshot can be asked about without pumping messages.
    SendMessageA(home.hwnd(), WM_COMMAND, 160, 162);
    EXPECT_EQ(monthly->GetPlotArea()->IsSnapshotValid(), 1);
}
