// Velkarta.exe over the sample profile: what opens over the chart (the search box's
// suggestions, the settings dialog over its shade, the print window) is opened through
// the controls a user touches and read back from the display itself, where the floating
// navigator and period strips must not lie over it; and the menu of the title bar's ≡
// button, closed by a click elsewhere as the mouse gives it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DisplayPicture.h"
#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "ProgramMenus.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "TestWindows.h"

namespace {

RECT WindowRect(HWND h)
{
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}

// Each test starts its own copy of the program and looks the windows up afresh, so no handle
// outlives the run it came from.
class VelkartaOverChart : public testing::Test {
protected:
    void SetUp() override
    {
        sample.Start();
        // A fatal assertion inside Start() only returns from Start(), so without this check the
        // lines below would go on with a run that never came up.
        if (HasFatalFailure()) return;
        // Borrowed: the sample keeps ownership of the run, and the pointer is good only until
        // Close().
        run = sample.run.get();
        main = sample.main;
        panel = sample.panel;
        // The predicate stores the handle as it polls, so the field holds the window found by the
        // last, successful look.
        ASSERT_TRUE(PumpUntil(
            [&] { return (navigator = VisibleWindowOf(run->Pid(), "IdouPanel")) != nullptr; },
            10000));
        ASSERT_TRUE(PumpUntil(
            [&] { return (switcher = VisibleWindowOf(run->Pid(), "AshiPanel")) != nullptr; }, 10000));
    }
    // GoogleTest calls this after a fatal failure in SetUp too, so a half-started sample is also
    // closed.
    void TearDown() override { sample.Close(); }

    SampleVelkarta sample;
    ProgramRun* run = nullptr;
    HWND main = nullptr, panel = nullptr, navigator = nullptr, switcher = nullptr;
};

}  // namespace

TEST_F(VelkartaOverChart, TheSearchSuggestionsShowWholeOverTheStrips)
{
    HWND list = nullptr;
    HWND edit = FindVisibleChild(FindVisibleChild(main, "TitleBar"), "RichEdit20A");
    ASSERT_NE(edit, nullptr);
    PostMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    const auto type = [&](const std::string& text) {
        // Through unsigned char, since a signed char of 0x80 or more would be sign-extended into a
        // wrong WPARAM.
        for (char c : text)
            PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
    };
    // Renews `list` at each poll. No window gives an empty rectangle, whose height 0 fails the
    // test, as does a popup of 100 pixels or less.
    const auto listed = [&] {
        list = VisibleWindowOf(run->Pid(), "ZMenuRoundRectNonFocusPopup");
        RECT r = list ? WindowRect(list) : RECT{};
        return r.bottom - r.top > 100;
    };
    const auto typed = [&](const char* text) {
        char now[32] = {};
        DWORD_PTR copied = 0;
        // Windows carries WM_GETTEXT's buffer between processes, so a local array serves here. A
        // timeout returns 0 and counts as not typed yet.
        return SendMessageTimeoutA(edit, WM_GETTEXT, sizeof now, reinterpret_cast<LPARAM>(now),
                                   SMTO_ABORTIFHUNG, 10000, &copied) != 0 &&
               std::string(now) == text;
    };
    // Typed once the screen shows the box taking the click, as a user types.
    ASSERT_TRUE(ShowThemselves({{main, WindowRect(edit)}}, "Velkarta_search_box_clicked"));
    type("01");
    // The text is compared first, so a list that shows after the "0" alone is not measured before
    // the "1" has arrived.
    ASSERT_TRUE(PumpUntil([&] { return typed("01") && listed(); }, 10000));
    RECT over{};
    const RECT l = WindowRect(list), n = WindowRect(navigator);
    // Without an overlap the picture check below would pass whatever the stacking order, so the
    // test stops here.
    ASSERT_TRUE(IntersectRect(&over, &l, &n)) << "the sample's suggestions drop over the navigator";
    EXPECT_TRUE(ShowThemselves({{list, l}}, "Velkarta_search_suggestions_over_the_chart"))
        << "the suggestions, \"0102 見本銘柄B\" among them, show whole";
}

TEST_F(VelkartaOverChart, TheSettingsShadeAndThePrintWindowLieOverTheStrips)
{
    ASSERT_TRUE(ChooseMenuRow(panel, run->Pid(), 171, 7));  // 設定 → "カラーテーマ"
    HWND page = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] { return (page = VisibleWindowOf(run->Pid(), "ThemaColorP")) != nullptr; }, 10000));
    // GA_ROOT climbs parents but not owners, so it ends at the dialog holding the page and not at
    // a window that owns the dialog.
    HWND dialog = GetAncestor(page, GA_ROOT);
    HWND shade = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] { return (shade = VisibleWindowOf(run->Pid(), "shadowpanel")) != nullptr; }, 10000));
    // The dialog is checked over its own area, the shade only where the two strips lie: there the
    // display must show the shade.
    EXPECT_TRUE(ShowThemselves({{dialog, WindowRect(dialog)},
                                {shade, WindowRect(navigator)},
                                {shade, WindowRect(switcher)}},
                               "Velkarta_settings_over_the_chart"));
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    // True for a hidden dialog and for a destroyed one alike, as IsWindowVisible fails on a dead
    // handle.
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(dialog); }, 10000));

    ASSERT_TRUE(ChooseMenuRow(panel, run->Pid(), 169, 1));  // ファイル → "印刷"
    HWND print = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] { return (print = VisibleWindowOf(run->Pid(), "DataPrintDialog")) != nullptr; },
        10000));
    EXPECT_TRUE(ShowThemselves({{print, WindowRect(navigator)}, {print, WindowRect(switcher)}},
                               "Velkarta_print_over_the_chart"));
}

using input::ScreenClick;

TEST_F(VelkartaOverChart, TheMenuButtonsMenuClosesOnAClickOnTheTitleBarOrTheSidePanel)
{
    HWND bar = FindVisibleChild(main, "TitleBar");
    ASSERT_NE(bar, nullptr);
    const RECT b = WindowRect(bar), m = WindowRect(main);
    // Screen coordinates: with the bar's corner at (100, 50), the button is clicked at (154, 68).
    const POINT menuButton{b.left + 54, b.top + 18}, chart{m.left + 200, m.top + 300};
    const struct {
        const char* where;  // the class of the window under the point
        POINT at;
    } clicks[] = {
        {"TitleBar", POINT{b.left + 200, b.top + 18}},  // between ≡ and ←
        {"VL_AdPanel", POINT{m.right - 100, m.top + 300}},
        {"GraphPlotAreaPanel", chart},
    };
    // The chart is clicked first to bring the main window to the foreground, the state each round
    // starts from and must return to.
    ScreenClick(chart);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == main; }, 10000));
    for (const auto& c : clicks) {
        char cls[64] = {};
        // Read before the menu opens, so that a point covered by some other window fails here and
        // is not mistaken for a click on the intended one.
        GetClassNameA(WindowFromPoint(c.at), cls, sizeof cls);
        ASSERT_STREQ(c.where, cls);
        ScreenClick(menuButton);
        HWND menu = nullptr;
        ASSERT_TRUE(PumpUntil(
            [&] { return (menu = VisibleWindowOf(run->Pid(), "ZMenuRoundRectPopup")) != nullptr; },
            10000))
            << c.where;
        ScreenClick(c.at);
        // EXPECT rather than ASSERT, so a failure at one place still lets the remaining places be
        // tried.
        EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(menu); }, 5000)) << c.where;
        EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == main; }, 5000)) << c.where;
    }
}
