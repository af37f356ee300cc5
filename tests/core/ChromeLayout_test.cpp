// The geometry of the borderless windows' chrome: the frames of the boxes and dialogs,
// the title bar's window items, the exit rectangles' strict test, where a dragged
// window goes, and which history rows the version box shows.
#include <gtest/gtest.h>

#include "core/ChromeLayout.h"

using chrome::Place;

TEST(ChromeLayout, FramesPutBarsOnTheEdgesAndTheTitleUnderTheTopBar)
{
    struct {
        int w, h, bar, title;
        Place left, right, top, bottom, titlePlace, content;
    } cases[] = {
        // The dialog frame: 2-pixel bars, a 30-pixel title, the content below it.
        {400,
         300,
         2,
         30,
         {0, 0, 2, 300},
         {398, 0, 2, 300},
         {2, 0, 396, 2},
         {2, 298, 396, 2},
         {2, 2, 396, 30},
         {2, 32, 396, 266}},
        // The message box: 3-pixel bars, a 25-pixel title.
        {400,
         200,
         3,
         25,
         {0, 0, 3, 200},
         {397, 0, 3, 200},
         {3, 0, 394, 3},
         {3, 197, 394, 3},
         {3, 3, 394, 25},
         {3, 28, 394, 169}},
        // The version box: 3-pixel bars, a 30-pixel title.
        {500,
         400,
         3,
         30,
         {0, 0, 3, 400},
         {497, 0, 3, 400},
         {3, 0, 494, 3},
         {3, 397, 494, 3},
         {3, 3, 494, 30},
         {3, 33, 494, 364}},
    };
    for (const auto& c : cases) {
        chrome::Frame f = chrome::FrameLayout(c.w, c.h, c.bar, c.title);
        EXPECT_EQ(f.left, c.left) << c.w << "x" << c.h;
        EXPECT_EQ(f.right, c.right) << c.w << "x" << c.h;
        EXPECT_EQ(f.top, c.top) << c.w << "x" << c.h;
        EXPECT_EQ(f.bottom, c.bottom) << c.w << "x" << c.h;
        EXPECT_EQ(f.title, c.titlePlace) << c.w << "x" << c.h;
        EXPECT_EQ(f.content, c.content) << c.w << "x" << c.h;
    }
}

TEST(ChromeLayout, WindowItemsSitAtTheRightEndWhateverTheWidth)
{
    struct {
        int width, minimumX, maximumX, closeX;
    } cases[] = {
        {200, 78, 118, 158},
        {1000, 878, 918, 958},
        {122, 0, 40, 80},
        // Narrower than the items: they keep their distances from the right edge.
        {100, -22, 18, 58},
    };
    for (const auto& c : cases) {
        chrome::TitleItems items = chrome::TitleItemLayout(c.width);
        EXPECT_EQ(items.minimum, (Place{c.minimumX, 2, 40, 28})) << c.width;
        EXPECT_EQ(items.maximum, (Place{c.maximumX, 2, 40, 28})) << c.width;
        EXPECT_EQ(items.restore, items.maximum) << "maximise and restore share a place";
        EXPECT_EQ(items.close, (Place{c.closeX, 2, 40, 28})) << c.width;
    }
}

TEST(ChromeLayout, ExitRectanglesHoldOnlyPointsStrictlyInside)
{
    const RECT r{100, 50, 200, 80};
    struct {
        POINT p;
        bool inside;
    } cases[] = {
        {{150, 60}, true},  {{101, 51}, true},  {{199, 79}, true},  {{100, 60}, false},
        {{200, 60}, false}, {{150, 50}, false}, {{150, 80}, false}, {{99, 60}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chrome::StrictlyInside(r, c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(chrome::StrictlyInside(RECT{}, POINT{0, 0})) << "an empty rectangle holds nothing";
}

TEST(ChromeLayout, ADraggedWindowKeepsTheGrabbedPointUnderThePointer)
{
    POINT corner = chrome::DragCorner(POINT{500, 300}, POINT{40, 12});
    EXPECT_EQ(corner.x, 460);
    EXPECT_EQ(corner.y, 288);
    corner = chrome::DragCorner(POINT{5, 5}, POINT{40, 12});
    EXPECT_EQ(corner.x, -35) << "off the screen's edge as the pointer goes";
    EXPECT_EQ(corner.y, -7);
}

TEST(ChromeLayout, HistoryRowsShowFromTheTopRowWhileTheirSlotsFit)
{
    // 30 rows of 50 from y 200 in a client area ending at 400: four rows fit.
    chrome::HistoryLayout h = chrome::LayOutHistory(30, 0, 200, 50, 10, 380, 400);
    ASSERT_EQ(h.rows.size(), 4u);
    EXPECT_EQ(h.rows[0].index, 0);
    EXPECT_EQ(h.rows[0].slot.top, 200);
    EXPECT_EQ(h.rows[3].slot.bottom, 400) << "a slot ending on the bottom still shows";
    EXPECT_EQ(h.rows[3].slot.left, 10);
    EXPECT_EQ(h.rows[3].slot.right, 380);
    EXPECT_FALSE(h.fits);
    EXPECT_EQ(h.contentBottom, 200 + 30 * 50);

    h = chrome::LayOutHistory(30, 4, 200, 50, 10, 380, 400);
    ASSERT_EQ(h.rows.size(), 4u);
    EXPECT_EQ(h.rows[0].index, 4) << "scrolled to position 5: from the fifth row";
    EXPECT_EQ(h.rows[0].slot.top, 200);

    h = chrome::LayOutHistory(30, 28, 200, 50, 10, 380, 400);
    ASSERT_EQ(h.rows.size(), 2u) << "the last rows only";
    EXPECT_EQ(h.rows[1].index, 29);
}

TEST(ChromeLayout, HistoryThatFitsShowsFromTheFirstRowWhereverTheBarWas)
{
    // Three rows in a tall box: all of them from the first, even at top row 2.
    chrome::HistoryLayout h = chrome::LayOutHistory(3, 2, 200, 50, 0, 100, 1000);
    EXPECT_TRUE(h.fits);
    ASSERT_EQ(h.rows.size(), 3u);
    EXPECT_EQ(h.rows[0].index, 0);
    EXPECT_EQ(h.contentBottom, 350);

    h = chrome::LayOutHistory(3, 0, 200, 50, 0, 100, 350);
    EXPECT_TRUE(h.fits) << "the last row ending on the bottom fits";
    h = chrome::LayOutHistory(3, 0, 200, 50, 0, 100, 349);
    EXPECT_FALSE(h.fits);
    EXPECT_EQ(h.rows.size(), 2u);

    h = chrome::LayOutHistory(0, 0, 200, 50, 0, 100, 100);
    EXPECT_TRUE(h.fits) << "no history: nothing to scroll";
    EXPECT_TRUE(h.rows.empty());
}
