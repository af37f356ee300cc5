// Where the chart screen's windows go: the home panel's charts, side browser and floating
// strips, the strips' buttons and the parts of one chart.
#include <gtest/gtest.h>

#include "model/ChartLayout.h"

namespace {

::testing::AssertionResult Is(const ViewBox& b, int x, int y, int w, int h)
{
    if (b.x == x && b.y == y && b.width == w && b.height == h) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << b.x << ", " << b.y << ", " << b.width << ", "
                                         << b.height << ") instead of (" << x << ", " << y << ", "
                                         << w << ", " << h << ")";
}

}  // namespace

TEST(ChartLayout, SideBrowserWidthBySetting)
{
    EXPECT_EQ(SideBrowserWidth(0, 1000), 0);
    EXPECT_EQ(SideBrowserWidth(1, 1000), 400);
    EXPECT_EQ(SideBrowserWidth(2, 1001), 500);
    EXPECT_EQ(SideBrowserWidth(7, 1000), 400);
}

// While no browser can show, the chart takes the whole width until the user opens the
// panel; the saved type is what shows once opened, and a browser that shows changes nothing.
TEST(ChartLayout, ShownSideViewTypeSetsThePanelAsideWithoutABrowser)
{
    struct Case {
        int saved;
        bool noBrowser, opened;
        int shown;
    } cases[] = {
        {1, false, false, 1}, {2, false, false, 2}, {0, false, false, 0}, {1, false, true, 1},
        {1, true, false, 0},  {2, true, false, 0},  {0, true, false, 0},  {1, true, true, 1},
        {2, true, true, 2},   {0, true, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownSideViewType(c.saved, c.noBrowser, c.opened), c.shown)
            << c.saved << " " << c.noBrowser << " " << c.opened;
}

TEST(ChartLayout, HomePanelPlacesChartsBrowserAndStrips)
{
    struct Case {
        const char* what;
        RECT window;
        int width, height, viewType;
        ViewBox charts, side, navigator, switcher;
        bool navCollapsed, switcherCollapsed;
    } cases[] = {
        {"wide, browser 400", {100, 50, 1300, 750}, 1200, 700, 1,
         {0, 0, 800, 700}, {800, 0, 400, 700}, {352, 60, 296, 36}, {658, 60, 185, 31}, false, false},
        {"no browser", {0, 0, 1000, 600}, 1000, 600, 0,
         {0, 0, 1000, 600}, {1000, 0, 0, 600}, {352, 10, 296, 36}, {658, 10, 185, 31}, false, false},
        {"half browser", {0, 0, 1600, 900}, 1600, 900, 2,
         {0, 0, 800, 900}, {800, 0, 800, 900}, {252, 10, 296, 36}, {558, 10, 185, 31}, false, false},
        // The switcher no longer fits beside the navigator: a button below its right end.
        {"switcher collapsed", {0, 0, 1080, 600}, 1080, 600, 1,
         {0, 0, 680, 600}, {680, 0, 400, 600}, {192, 10, 296, 36}, {456, 56, 32, 32}, false, true},
        // The centred navigator would overlap the browser: both become buttons 42 pixels
        // left of it, the switcher below the navigator.
        {"narrow", {100, 50, 600, 450}, 500, 400, 1,
         {0, 0, 100, 400}, {100, 0, 400, 400}, {158, 60, 32, 32}, {158, 102, 32, 32}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HomeLayout l = LayoutHome(c.window, c.width, c.height, c.viewType, 0);
        EXPECT_TRUE(Is(l.charts, c.charts.x, c.charts.y, c.charts.width, c.charts.height));
        EXPECT_TRUE(Is(l.side, c.side.x, c.side.y, c.side.width, c.side.height));
        EXPECT_TRUE(Is(l.navigator, c.navigator.x, c.navigator.y, c.navigator.width, c.navigator.height));
        EXPECT_TRUE(Is(l.switcher, c.switcher.x, c.switcher.y, c.switcher.width, c.switcher.height));
        EXPECT_EQ(l.navigatorCollapsed, c.navCollapsed);
        EXPECT_EQ(l.switcherCollapsed, c.switcherCollapsed);
    }
}

// The strips are translucent: the navigator stands clear of the chart's title lines,
// moved right past their end while it fits over the charts there, else a button.
TEST(ChartLayout, TheNavigatorLeavesTheTitleReadable)
{
    struct Case {
        const char* what;
        int width, viewType, titleRight;
        ViewBox navigator, switcher;
    } cases[] = {
        {"a short title beside the centred navigator", 1000, 1, 100, {152, 10, 296, 36}, {416, 56, 32, 32}},
        {"a title ending just clear of the centred navigator", 1000, 1, 142, {152, 10, 296, 36},
         {416, 56, 32, 32}},
        {"a title one pixel longer", 1000, 1, 143, {153, 10, 296, 36}, {417, 56, 32, 32}},
        // The side panel opens: the navigator moves right past the title, still over the chart.
        {"a longer title", 1000, 1, 210, {220, 10, 296, 36}, {484, 56, 32, 32}},
        {"the whole width", 1000, 0, 210, {352, 10, 296, 36}, {658, 10, 185, 31}},
        {"a long name over the whole width", 1000, 0, 400, {410, 10, 296, 36}, {716, 10, 185, 31}},
        // No room past the title: the navigator's button at the chart's right end.
        {"half the width", 1000, 2, 300, {458, 10, 32, 32}, {458, 52, 32, 32}},
        {"the name cut at the plot's edge", 1000, 1, 591, {558, 10, 32, 32}, {558, 52, 32, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HomeLayout l = LayoutHome(RECT{0, 0, c.width, 600}, c.width, 600, c.viewType, c.titleRight);
        EXPECT_TRUE(Is(l.navigator, c.navigator.x, c.navigator.y, c.navigator.width, c.navigator.height));
        EXPECT_TRUE(Is(l.switcher, c.switcher.x, c.switcher.y, c.switcher.width, c.switcher.height));
    }
}

TEST(ChartLayout, SwitcherShowsPeriodsOrOnlyItsMenu)
{
    const SwitcherLayout full = LayoutSwitcher(185);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Is(full.period[i], 5 + 45 * i, 4, 40, 23)) << i;
    EXPECT_TRUE(Is(full.menu, 2, 2, 0, 0));
    EXPECT_TRUE(Is(LayoutSwitcher(33).menu, 2, 2, 0, 0));

    const SwitcherLayout collapsed = LayoutSwitcher(32);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Is(collapsed.period[i], 5 + 45 * i, 4, 0, 0)) << i;
    EXPECT_TRUE(Is(collapsed.menu, 2, 2, 28, 28));
}

TEST(ChartLayout, NavigatorShowsOneButtonOfEachPair)
{
    struct Case {
        bool okini, favourite;
        int shownMode, hiddenMode, shownFav, hiddenFav;
    } cases[] = {
        {false, false, IDOU_OKINI_OFF, IDOU_OKINI_ON, IDOU_FAV_ADD, IDOU_FAV_REMOVE},
        {true, false, IDOU_OKINI_ON, IDOU_OKINI_OFF, IDOU_FAV_ADD, IDOU_FAV_REMOVE},
        {false, true, IDOU_OKINI_OFF, IDOU_OKINI_ON, IDOU_FAV_REMOVE, IDOU_FAV_ADD},
        {true, true, IDOU_OKINI_ON, IDOU_OKINI_OFF, IDOU_FAV_REMOVE, IDOU_FAV_ADD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "okini " << c.okini << " favourite " << c.favourite);
        const NavigatorLayout l = LayoutNavigator(296, c.okini, c.favourite);
        for (int i = IDOU_FIRST; i <= IDOU_RELOAD; ++i) EXPECT_TRUE(Is(l.button[i], 10 + 38 * i, 4, 28, 28));
        EXPECT_EQ(l.shownMode, c.shownMode);
        EXPECT_TRUE(Is(l.button[c.shownMode], 220, 4, 28, 28));
        EXPECT_TRUE(Is(l.button[c.hiddenMode], 220, 4, 0, 0));
        EXPECT_TRUE(Is(l.button[c.shownFav], 258, 4, 28, 28));
        EXPECT_TRUE(Is(l.button[c.hiddenFav], 0, 0, 0, 0));
        EXPECT_TRUE(Is(l.button[IDOU_MENU], 2, 2, 0, 0));
        // The separator stays in the middle of the gap whichever mode is shown.
        EXPECT_EQ(l.separatorX, 205);
    }
    const NavigatorLayout collapsed = LayoutNavigator(32, false, false);
    EXPECT_TRUE(Is(collapsed.button[IDOU_NEXT], 86, 4, 0, 0));
    EXPECT_TRUE(Is(collapsed.button[IDOU_FAV_ADD], 258, 4, 0, 0));
    EXPECT_TRUE(Is(collapsed.button[IDOU_MENU], 2, 2, 28, 28));
}

TEST(ChartLayout, ChartPanelParts)
{
    const ChartPanelLayout l = LayoutChartPanel(800, 600);
    EXPECT_TRUE(Is(l.plot, 0, 0, 791, 591));
    EXPECT_TRUE(Is(l.vscroll, 791, 70, 9, 521));
    EXPECT_TRUE(Is(l.vslider, 791, 0, 9, 70));
    EXPECT_TRUE(Is(l.hslider, 0, 591, 70, 9));
    EXPECT_TRUE(Is(l.hscroll, 70, 591, 650, 9));
    EXPECT_TRUE(Is(l.combo, 720, 591, 80, 9));
}

TEST(ChartLayout, ADetachedWindowStaysInsideTheWorkArea)
{
    const RECT work{0, 0, 1280, 984};
    const struct {
        RECT wanted, placed;
    } cases[] = {
        {{100, 50, 900, 650}, {100, 50, 900, 650}},      // fits where it is asked
        {{700, 60, 1500, 660}, {480, 60, 1280, 660}},     // runs past the right edge: moved left
        {{300, 700, 1100, 1300}, {300, 384, 1100, 984}},  // below the bottom: moved up
        {{-50, -20, 750, 580}, {0, 0, 800, 600}},         // above and left of the area
        {{200, 100, 1700, 1200}, {0, 0, 1280, 984}},      // larger than the area: its size
    };
    for (const auto& c : cases) {
        const RECT r = FitInWorkArea(c.wanted, work);
        EXPECT_TRUE(EqualRect(&r, &c.placed)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    }
}
