// The four period charts between the home panel and their detached windows.
#include <gtest/gtest.h>

#include "model/PeriodWindows.h"

namespace {

// The switcher's buttons, the charts and the windows as plain state.
struct FakePeriods : PeriodView {
    // The start state each test gets: all four charts in the home panel with their buttons, period
    // 0 selected and shown, no window open. The index is the period, 0 to 3.
    bool button[4] = {true, true, true, true};
    bool selected[4] = {true, false, false, false};
    bool inHome[4] = {true, true, true, true};
    bool visible[4] = {true, false, false, false};
    bool window[4] = {};
    int relayouts = 0;

    bool ButtonVisible(int p) override { return button[p]; }
    void ShowButton(int p, bool show) override { button[p] = show; }
    bool ButtonSelected(int p) override { return selected[p]; }
    void SelectButton(int p, bool s) override { selected[p] = s; }
    bool ChartInHome(int p) override { return inHome[p]; }
    bool ChartVisible(int p) override { return visible[p]; }
    void ShowChart(int p, bool show) override { visible[p] = show; }
    // Sets only the place. The window flag and the visible flag stay as they were, so the code
    // under test has to hide the window and show or hide the chart by calls of its own.
    void ReturnChartHome(int p) override { inHome[p] = true; }
    void DetachChart(int p) override
    {
        inHome[p] = false;
        window[p] = true;
        // A detached chart counts as visible too, so visible[p] alone does not tell where a chart
        // is shown; inHome[p] does.
        visible[p] = true;
    }
    bool WindowVisible(int p) override { return window[p]; }
    void HideWindow(int p) override { window[p] = false; }
    void RedrawChart(int) override {}
    void Relayout(bool) override { ++relayouts; }
    int PeriodOfWindow(HWND) override { return -1; }
    int PeriodOfTitleBar(HWND) override { return -1; }
    HWND WindowOf(int) override { return nullptr; }

    // The lowest selected period, or -1 when none is. A second, higher selection would go
    // unnoticed here.
    int Selected() const
    {
        for (int p = 0; p < 4; ++p)
            if (selected[p]) return p;
        return -1;
    }
};

}  // namespace

TEST(PeriodWindows, DetachingTheShownChartShowsTheFirstPeriodLeft)
{
    FakePeriods v;
    ViewGraphDialog(v, 0, true);
    EXPECT_FALSE(v.button[0]);
    EXPECT_TRUE(v.window[0]);
    EXPECT_EQ(v.Selected(), 1);
    EXPECT_TRUE(v.visible[1]);
    EXPECT_TRUE(v.visible[0]) << "shown in its own window";
}

TEST(PeriodWindows, DetachingAllFourLeavesNoButtonAndNoChartInTheHomePanel)
{
    FakePeriods v;
    // Period 0 goes first while it is selected, so the selection has to move on as charts leave,
    // until none is left to take it.
    for (int p = 0; p < 4; ++p) ViewGraphDialog(v, p, true);
    for (int p = 0; p < 4; ++p) {
        EXPECT_FALSE(v.button[p]);
        EXPECT_FALSE(v.inHome[p]);
    }
    EXPECT_EQ(v.Selected(), -1);
}

TEST(PeriodWindows, ClosingTheLastDetachedWindowBringsItsChartBackShown)
{
    FakePeriods v;
    for (int p = 0; p < 4; ++p) ViewGraphDialog(v, p, true);
    CloseGraphDialog(v, 2);
    EXPECT_TRUE(v.button[2]);
    EXPECT_EQ(v.Selected(), 2);
    EXPECT_TRUE(v.visible[2]);
    EXPECT_TRUE(v.inHome[2]);
    EXPECT_FALSE(v.window[2]);
}

TEST(PeriodWindows, ClosingWhileOthersStayInTheHomePanelReturnsItHidden)
{
    FakePeriods v;
    ViewGraphDialog(v, 2, true);
    CloseGraphDialog(v, 2);
    EXPECT_TRUE(v.button[2]);
    EXPECT_FALSE(v.selected[2]);
    EXPECT_FALSE(v.visible[2]);
    EXPECT_EQ(v.Selected(), 0);
}

TEST(PeriodWindows, DockingMakesTheChartTheShownOne)
{
    FakePeriods v;
    ViewGraphDialog(v, 1, true);
    // Chart 0 is still shown in the home panel here. Closing the window would bring chart 1 back
    // hidden; docking puts it in chart 0's place.
    DockGraphDialog(v, 1);
    EXPECT_EQ(v.Selected(), 1);
    EXPECT_TRUE(v.visible[1]);
    EXPECT_FALSE(v.visible[0]);
    EXPECT_TRUE(v.button[1]);
    EXPECT_FALSE(v.window[1]);
    // The count runs from the fixture's start, so detaching and docking together make one
    // relayout.
    EXPECT_EQ(v.relayouts, 1);
}

TEST(PeriodWindows, SwitchingShowsOnlyThatPeriod)
{
    FakePeriods v;
    ViewGraphDialog(v, 3, false);
    EXPECT_EQ(v.Selected(), 3);
    EXPECT_TRUE(v.visible[3]);
    EXPECT_FALSE(v.visible[0]);
}
