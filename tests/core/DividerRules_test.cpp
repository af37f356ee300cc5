// The dividers' arithmetic: the region that keeps the drag cursor, the collapse switch,
// where the shadow and the bar go, and how the panels keep a bar in view.
#include <gtest/gtest.h>

#include "core/DividerRules.h"

// Points are relative to the bar. Across it the band runs from -5 to 10, both included; along it,
// it ends 10 past the parent's length, so 310 is in and 311 out for a height of 300.
TEST(DividerRules, TheDragCursorReachesJustBeyondTheBar)
{
    const RECT parent{0, 0, 600, 300};
    struct {
        bool vertical;
        POINT p;
        bool close;
    } cases[] = {
        {true, {-5, 100}, true},  {true, {-6, 100}, false}, {true, {10, 100}, true},
        {true, {11, 100}, false}, {true, {3, -6}, false},   {true, {3, 310}, true},
        {true, {3, 311}, false},  {false, {100, -5}, true}, {false, {100, 11}, false},
        {false, {610, 3}, true},  {false, {611, 3}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(divider::NearBar(c.vertical, c.p, parent), c.close)
            << c.vertical << " " << c.p.x << "," << c.p.y;
}

// The last argument is the bar's own width. A horizontal bar's zone is measured back from that
// right end, 600 - 11 = 589, while a vertical bar's zone covers y up to 11.
TEST(DividerRules, TheSwitchIsAtTheTopOfAVerticalBarAndTheRightOfAHorizontalOne)
{
    EXPECT_TRUE(divider::InCollapseZone(true, POINT{3, 11}, 7));
    EXPECT_FALSE(divider::InCollapseZone(true, POINT{3, 12}, 7));
    EXPECT_TRUE(divider::InCollapseZone(false, POINT{589, 3}, 600));
    EXPECT_FALSE(divider::InCollapseZone(false, POINT{588, 3}, 600));
}

// The pointer is relative to the bar, the result is in the coordinates of the two rectangles: 220
// + 50 = 270. At the far end a vertical shadow stops 10 short of the parent (620 - 10 = 610), a
// horizontal one 6 short (320 - 6 = 314).
TEST(DividerRules, TheShadowStaysInsideTheParentWindow)
{
    const RECT bar{220, 20, 227, 320};
    const RECT parent{20, 20, 620, 320};
    EXPECT_EQ(divider::ShadowStart(true, POINT{50, 9}, bar, parent), 270);
    EXPECT_EQ(divider::ShadowStart(true, POINT{-500, 9}, bar, parent), 20);
    EXPECT_EQ(divider::ShadowStart(true, POINT{500, 9}, bar, parent), 610);
    const RECT across{20, 220, 620, 227};
    EXPECT_EQ(divider::ShadowStart(false, POINT{9, -300}, across, parent), 20);
    EXPECT_EQ(divider::ShadowStart(false, POINT{9, 300}, across, parent), 314);
}

// Without the switch the dragged left is held between 0 and 600 - 10. With it, a bar away from 0
// stores its place in previous and goes to 0, and a bar at 0 returns to the stored place, so a
// stored 0 leaves it there.
TEST(DividerRules, AVerticalBarIsReleasedWithinItsParentOrSwitched)
{
    int previous = 0;
    EXPECT_EQ(divider::ReleasedLeft(false, 200, 403, &previous, 600), 403);
    EXPECT_EQ(divider::ReleasedLeft(false, 200, 800, &previous, 600), 590);
    EXPECT_EQ(divider::ReleasedLeft(false, 200, -50, &previous, 600), 0);
    EXPECT_EQ(divider::ReleasedLeft(true, 270, 270, &previous, 600), 0);
    EXPECT_EQ(previous, 270);
    EXPECT_EQ(divider::ReleasedLeft(true, 0, 0, &previous, 600), 270) << "back where it was";
    int never = 0;
    EXPECT_EQ(divider::ReleasedLeft(true, 0, 0, &never, 600), 0) << "nothing to go back to";
}

// The lowest top is 1, not 0. A drag can reach 300 - 6 = 294, but the switch goes to 300 - 7 =
// 293, where the whole bar shows, and it is from 293 that the next switch goes back to 150.
TEST(DividerRules, AHorizontalBarIsReleasedWithinItsParentOrSwitched)
{
    int previous = 0;
    EXPECT_EQ(divider::ReleasedTop(false, 200, -30, &previous, 300, 7), 1);
    EXPECT_EQ(divider::ReleasedTop(false, 200, 0, &previous, 300, 7), 1);
    EXPECT_EQ(divider::ReleasedTop(false, 200, 500, &previous, 300, 7), 294);
    EXPECT_EQ(divider::ReleasedTop(true, 150, 150, &previous, 300, 7), 293) << "to the bottom";
    EXPECT_EQ(previous, 150);
    EXPECT_EQ(divider::ReleasedTop(true, 293, 293, &previous, 300, 7), 150);
}

// Pane 1 closes to the right at 600 - 10 = 590, pane 2 to the left at 0. A drag is limited first
// and then compared with the bar's place: -40 becomes 0, equal to x, so the pane stays closed,
// while 120 differs and opens it. Drags leave previous alone.
TEST(DividerRules, TheSecondStyleCollapsesTheChosenPane)
{
    struct {
        bool switchClick;
        int mainPane, x, dragLeft, previous, closed;
        int at, previousAfter, closedAfter;
    } cases[] = {
        {true, 1, 270, 270, 0, 0, 590, 270, 1},    // collapse the right pane
        {true, 1, 590, 590, 270, 1, 270, 270, 0},  // and open it again
        {true, 2, 270, 270, 0, 0, 0, 270, 1},      // collapse the left pane
        {true, 2, 0, 0, 270, 1, 270, 270, 0},
        {false, 2, 0, 120, 270, 1, 120, 270, 0},  // dragged open
        {false, 2, 0, -40, 270, 1, 0, 270, 1},    // dropped where it was: still closed
        {false, 1, 590, 700, 270, 1, 590, 270, 1},
        {false, 1, 590, 300, 270, 1, 300, 270, 0},
    };
    for (const auto& c : cases) {
        int previous = c.previous;
        int closed = c.closed;
        EXPECT_EQ(divider::ReleasedLeft2(c.switchClick, c.mainPane, c.x, c.dragLeft, &previous,
                                         &closed, 600),
                  c.at)
            << c.mainPane << " " << c.x << " " << c.dragLeft;
        EXPECT_EQ(previous, c.previousAfter);
        EXPECT_EQ(closed, c.closedAfter);
    }
}

// The plain rule keeps the whole 7-pixel bar in range, 600 - 7 = 593. The second style stops at
// 590, and when closed it ignores the given start: 300 becomes 590 for pane 1 and 0 for pane 2.
TEST(DividerRules, PanelsKeepTheirBarInView)
{
    EXPECT_EQ(divider::KeptStart(650, 7, 0, 600), 593);
    EXPECT_EQ(divider::KeptStart(600, 7, 0, 600), 593);
    EXPECT_EQ(divider::KeptStart(-3, 7, 0, 600), 0);
    EXPECT_EQ(divider::KeptStart(650, 7, 0, 0), 650) << "no range yet: left alone";
    EXPECT_EQ(divider::KeptStart2(600, 0, 600, 0, 1), 590);
    EXPECT_EQ(divider::KeptStart2(300, 0, 600, 1, 1), 590);
    EXPECT_EQ(divider::KeptStart2(300, 0, 600, 1, 2), 0);
    EXPECT_EQ(divider::KeptStart2(300, 0, 600, 0, 2), 300);
}
