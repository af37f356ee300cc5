// The chart program's title bar: its layout at every width, the commands it passes to the
// main panel, the window buttons and the drag.
#include <gtest/gtest.h>
#include <windows.h>

#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "ShellFixture.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZDrawIconItem.h"
#include "ZLabelButtonX.h"
#include "ZSearchEdit.h"
#include "model/ChartApliElement.h"
#include "model/ChartPalette.h"
#include "shell/TitleBar.h"

namespace {
char g_empty[] = "";

// The control's window rectangle in its parent's client coordinates; mapping two points converts
// both corners of the RECT at once.
RECT Placed(ZControl* c)
{
    RECT r;
    GetWindowRect(c->GetHWND(), &r);
    MapWindowPoints(nullptr, GetParent(c->GetHWND()), reinterpret_cast<POINT*>(&r), 2);
    return r;
}
}  // namespace

TEST(TitleBar, LayoutFollowsTheWidth)
{
    struct Case {
        int width;
        int searchWidth;
        bool narrow;
    };
    // The tabs end at 325; the back button stands 70 left of the centred search box.
    const Case cases[] = {{1600, 310, false}, {1101, 310, false}, {1000, 310, true}, {999, 200, false},
                          {700, 200, true}};
    // Narrow follows from the back button meeting the tabs. At 1101 the search box starts at 550 -
    // 155 = 395 and the back button at 325, just where the tabs end, so they still fit. At 1000 it
    // would start at 275 and they do not. At 999 the box shrinks to 200, which puts the button at
    // 499 - 100 - 70 = 329 and makes room again; at 700 it is at 180.
    for (const Case& c : cases) {
        const TitleBarLayout l = LayoutTitleBar(RECT{0, 0, c.width, TITLEBAR_HEIGHT});
        // The right member of these rectangles holds a width, not an edge, so it is compared with
        // the box's width directly.
        EXPECT_EQ(l.search.right, c.searchWidth) << c.width;
        EXPECT_EQ(l.search.left, c.width / 2 - c.searchWidth / 2) << c.width;
        EXPECT_EQ(l.back.left, l.search.left - 70) << c.width;
        EXPECT_EQ(l.forward.left, l.back.left + 34) << c.width;
        EXPECT_EQ(l.narrow, c.narrow) << c.width;
        // The menu button and the tabs replace each other by width: the one not in use gets width
        // 0.
        EXPECT_EQ(l.menu.right, c.narrow ? 28 : 0) << c.width;
        EXPECT_EQ(l.tabs[0].right, c.narrow ? 0 : 75) << c.width;
        EXPECT_EQ(l.close.left, c.width - 160 + 38 + 80) << c.width;
        // Restore and maximise share one place, as only one of them shows at a time.
        EXPECT_EQ(l.restore.left, l.maximise.left) << c.width;
    }
    const TitleBarLayout wide = LayoutTitleBar(RECT{0, 0, 1600, TITLEBAR_HEIGHT});
    EXPECT_EQ(wide.tabs[1].left, 40 + 75 + 5);
    // The first tab is 75 wide, the next three 46 each, with gaps of 5: the last starts at 273
    // and, being 52 wide, ends at 325.
    EXPECT_EQ(wide.tabs[4].left, 40 + 75 + 46 * 3 + 5 * 4);
    EXPECT_EQ(wide.tabs[4].right, 52);
}

TEST(TitleBar, PassesTabsAndButtonsToTheMainPanelAndDropsSearchNoticesBeforeIt)
{
    TestHost host(1200, 200);
    auto apli = MakeApli(host.hwnd());
    Shown<CommandRecorder> panel;
    panel.Show(host, 2);
    Shown<TitleBar> bar(g_empty, 0, 0, 1200, TITLEBAR_HEIGHT, apli.get());
    bar.Show(host, 1);
    bar->UpdateThemaColor();
    // The size message is sent by hand so that the bar lays out its children before a tab is
    // clicked; width is in the low word, height in the high word.
    SendMessageA(bar.hwnd(), WM_SIZE, 0, MAKELPARAM(1200, TITLEBAR_HEIGHT));
    PumpMessages();

    // Without a main panel the command must be dropped. The same number is sent again below, once
    // the panel is set, and then has to arrive.
    SendMessageA(bar.hwnd(), WM_COMMAND, 32917, 5);
    EXPECT_TRUE(panel->commands.empty()) << "no main panel yet";
    bar->SetMainPanel(panel.get());

    input::Click(bar->GetTab(1)->GetHWND(), 10, 10);  // 描画
    ASSERT_EQ(panel->commands.size(), 1u);
    EXPECT_EQ(LOWORD(panel->commands[0].wParam), TITLE_TAB_DRAW);
    // A tab's command carries the bar itself as lParam, while the commands sent below keep the
    // lParam they came with.
    EXPECT_EQ(panel->commands[0].lParam, reinterpret_cast<LPARAM>(bar.get()));
    SendMessageA(bar.hwnd(), WM_COMMAND, MAKEWPARAM(TITLE_BACK, 0), 77);
    SendMessageA(bar.hwnd(), WM_COMMAND, 7061, 88);
    SendMessageA(bar.hwnd(), WM_COMMAND, 32917, 99);
    // One command from the tab and three sent directly, recorded in the order sent.
    ASSERT_EQ(panel->commands.size(), 4u);
    EXPECT_EQ(panel->commands[1].lParam, 77);
    EXPECT_EQ(LOWORD(panel->commands[2].wParam), 7061);
    EXPECT_EQ(panel->commands[3].lParam, 99);
    SaveGallery("TitleBar", bar.hwnd());
}

// At 700 the back button would start at 180, well inside the 325 pixels the tabs need.
TEST(TitleBar, NarrowWindowShowsTheMenuButtonInsteadOfTheTabs)
{
    TestHost host(700, 200);
    auto apli = MakeApli(host.hwnd());
    Shown<TitleBar> bar(g_empty, 0, 0, 700, TITLEBAR_HEIGHT, apli.get());
    bar.Show(host, 1);
    bar->UpdateThemaColor();
    MoveWindow(bar.hwnd(), 0, 0, 700, TITLEBAR_HEIGHT, TRUE);
    PumpMessages();
    RECT menu = Placed(bar->GetMenuButton());
    EXPECT_EQ(menu.right - menu.left, 28);
    RECT tab = Placed(bar->GetTab(0));
    EXPECT_EQ(tab.right - tab.left, 0);
    SaveGallery("TitleBarNarrow", bar.hwnd());
}

TEST(TitleBar, MaximiseThenRestoreGivesBackTheRectangle)
{
    TestHost host(900, 300);
    // A known place and size, so that restoring can be checked against the whole rectangle and not
    // just the size.
    SetWindowPos(host.hwnd(), nullptr, 50, 60, 900, 300, SWP_NOZORDER);
    RECT before;
    GetWindowRect(host.hwnd(), &before);
    auto apli = MakeApli(host.hwnd());
    Shown<TitleBar> bar(g_empty, 0, 0, 900, TITLEBAR_HEIGHT, apli.get());
    bar.Show(host, 1);
    SendMessageA(bar.hwnd(), WM_COMMAND, ZWINDOWITEM_MAXIMUM, 0);
    RECT work, maxed;
    // The work area is the primary monitor's desktop without the taskbar.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(host.hwnd(), &maxed);
    EXPECT_EQ(maxed.left, work.left);
    EXPECT_EQ(maxed.right, work.right);
    EXPECT_FALSE(IsWindowVisible(bar->GetMaximiseButton()->GetHWND()));
    EXPECT_TRUE(IsWindowVisible(bar->GetRestoreButton()->GetHWND()));
    SendMessageA(bar.hwnd(), WM_COMMAND, ZWINDOWITEM_RESTORE, 0);
    RECT after;
    GetWindowRect(host.hwnd(), &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_TRUE(IsWindowVisible(bar->GetMaximiseButton()->GetHWND()));
}

TEST(TitleBar, DragMovesTheWindowOnlyWhileTheButtonIsHeld)
{
    TestHost host(900, 300);
    SetWindowPos(host.hwnd(), nullptr, 100, 100, 900, 300, SWP_NOZORDER);
    auto apli = MakeApli(host.hwnd());
    Shown<TitleBar> bar(g_empty, 0, 0, 900, TITLEBAR_HEIGHT, apli.get());
    bar.Show(host, 1);
    PumpMessages();
    // The press at (300, 20) of the bar; the pointer then stands 40 right and 30 down.
    PostMessageA(bar.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 20));
    // The press must be handled before the pointer moves, because the drag is measured from where
    // it began.
    PumpMessages();
    POINT at{300 + 40, 20 + 30};
    // Converted while the window is still in its old place; after the drag the same client point
    // would lie elsewhere on the screen.
    ClientToScreen(bar.hwnd(), &at);
    SetCursorPos(at.x, at.y);
    PostMessageA(bar.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(340, 50));
    PumpMessages();
    RECT moved;
    GetWindowRect(host.hwnd(), &moved);
    // The window started at (100, 100) and follows the pointer's 40 right and 30 down.
    EXPECT_EQ(moved.left, 140);
    EXPECT_EQ(moved.top, 130);
    PostMessageA(bar.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(340, 50));
    PumpMessages();
    // A bar that kept the mouse capture after the release would go on receiving moves from outside
    // itself.
    EXPECT_NE(GetCapture(), bar.hwnd());
    SetCursorPos(at.x + 50, at.y);
    PostMessageA(bar.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(390, 50));
    PumpMessages();
    RECT still;
    GetWindowRect(host.hwnd(), &still);
    // The pointer went another 50 to the right with no button down, so the left edge must stay at
    // 140.
    EXPECT_EQ(still.left, 140);
}

TEST(TitleBar, TheSearchButtonTakesTheSearchBoxGroundInBothThemes)
{
    TestHost host(1200, 200);
    auto apli = MakeApli(host.hwnd());
    Shown<TitleBar> bar(g_empty, 0, 0, 1200, TITLEBAR_HEIGHT, apli.get());
    bar.Show(host, 1);
    for (int thema : {CHART_THEMA_LIGHT, CHART_THEMA_DARK}) {
        SCOPED_TRACE(thema);
        // The palette is refilled first, since UpdateThemaColor has to find the new theme's
        // colours in it.
        FillChartPalette(*apli, thema);
        bar->UpdateThemaColor();
        SendMessageA(bar.hwnd(), WM_SIZE, 0, MAKELPARAM(1200, TITLEBAR_HEIGHT));
        PumpMessages();
        ZIconButtonX2* button = bar->GetSearchBox()->GetSearchBt();
        RECT r{};
        GetClientRect(button->GetHWND(), &r);
        // The button's strip left of its magnifier (drawn from x 4), as the box around it.
        EXPECT_TRUE(AreaColour(button->GetHWND(), RECT{0, 2, 3, r.bottom - 2},
                               apli->ThemaSearchColors.GetDefCr(), 4));
    }
    // The dark theme came last in the loop, so the bar is pictured in it.
    SaveGallery("TitleBar_dark", bar.hwnd());
}
