// Where the scrollable containers put their bars, their container and what they show.
#include <gtest/gtest.h>

#include "controls/ScrollableLayout.h"

namespace {
// Exact comparison of position and size. A failure names just the case, not the differing values.
bool Same(const scrollable::Place& a, const scrollable::Place& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
}  // namespace

// The container lies one pixel inside what the bars leave: 400 - 17 - 2 = 381 wide beside a
// vertical bar. A maximum is the view size less the container size plus one, 1000 - 298 + 1 = 703,
// and it goes to zero or below when the view fits. A view of 399 already needs a bar, as the
// container is 398 wide. With both bars, the horizontal one stops at 383, where the vertical one
// starts.
TEST(ScrollableLayout, BarsShowOnlyForADimensionThatOverflows)
{
    using scrollable::Place;
    struct {
        const char* what;
        int viewWidth, viewHeight;
        Place vertical, horizontal, container;
        int verticalMaximum, horizontalMaximum;
    } cases[] = {
        {"fits", 300, 200, {400, 0, 0, 300}, {0, 300, 400, 0}, {1, 1, 398, 298}, -97, -97},
        {"taller", 200, 1000, {383, 0, 17, 300}, {0, 300, 400, 0}, {1, 1, 381, 298}, 703, -180},
        {"just wider", 399, 250, {400, 0, 0, 300}, {0, 283, 400, 17}, {1, 1, 398, 281}, -30, 2},
        {"both", 800, 900, {383, 0, 17, 300}, {0, 283, 383, 17}, {1, 1, 381, 281}, 620, 420},
    };
    for (const auto& c : cases) {
        scrollable::PanelLayout l =
            scrollable::LayOutPanel(RECT{0, 0, 400, 300}, c.viewWidth, c.viewHeight, 17);
        EXPECT_TRUE(Same(l.vertical, c.vertical)) << c.what;
        EXPECT_TRUE(Same(l.horizontal, c.horizontal)) << c.what;
        EXPECT_TRUE(Same(l.container, c.container)) << c.what;
        EXPECT_EQ(l.verticalMaximum, c.verticalMaximum) << c.what;
        EXPECT_EQ(l.horizontalMaximum, c.horizontalMaximum) << c.what;
    }
}

TEST(ScrollableLayout, TheLastPositionShowsTheViewsLastPixel)
{
    // 1000 high in a container of 298: positions 1..703 move it 0..702 up.
    scrollable::PanelLayout l = scrollable::LayOutPanel(RECT{0, 0, 300, 300}, 200, 1000, 17);
    // Positions count from 1, so the view's offset is 1 - position: 703 gives -702, and -702 +
    // 1000 = 298, the container's height.
    EXPECT_EQ(scrollable::ScrolledTo(1), 0) << "the first row shows";
    EXPECT_EQ(scrollable::ScrolledTo(l.verticalMaximum) + 1000, l.container.h)
        << "the last row sits on the container's bottom";
}

// The axes are handled apart: a view of 500 x 200 starts at x = 0 but is centred in y at (300 -
// 200) / 2 = 50. One pixel of spare room gives 1, where plain integer halving would give 0.
TEST(ScrollableLayout, ASmallerViewIsCentredOnlyWhereItFits)
{
    struct {
        int w, h;
        bool centre;
        POINT at;
    } cases[] = {{300, 200, true, {50, 50}}, {300, 200, false, {0, 0}}, {500, 200, true, {0, 50}},
                 {300, 301, true, {50, 0}},  {401, 301, true, {0, 0}},  {399, 299, true, {1, 1}}};
    for (const auto& c : cases) {
        POINT at = scrollable::ViewOrigin(RECT{0, 0, 400, 300}, c.w, c.h, c.centre);
        EXPECT_EQ(at.x, c.at.x) << c.w << "x" << c.h;
        EXPECT_EQ(at.y, c.at.y) << c.w << "x" << c.h;
    }
}

// Scrolling moves the top left corner out and enlarges the control by the same amount, so its
// right and bottom edges stay at the bars. With both bars and offsets 30 and 10, x is 1 - 10 = -9
// and the width 292, which ends at 283 = 300 - 17.
TEST(ScrollableLayout, TheShownControlKeepsItsCornerAtTheBars)
{
    using scrollable::Place;
    struct {
        int down, right;
        bool vertical, horizontal;
        Place place;
    } cases[] = {
        {0, 0, false, false, {1, 0, 299, 200}},    {30, 0, true, false, {1, -30, 282, 230}},
        {30, 10, true, true, {-9, -30, 292, 213}}, {0, 10, false, true, {-9, 0, 309, 183}},
        {30, 10, false, false, {1, 0, 299, 200}},  // nothing hidden: offsets do not apply
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Same(
            scrollable::ControlPlace(300, 200, c.down, c.right, c.vertical, 17, c.horizontal, 17),
            c.place))
            << c.down << "," << c.right << " " << c.vertical << c.horizontal;
}

// Without overflow the result is the minimum, even when the other bar shows; its 17 pixels are
// added only to a real overflow: 100 + 1 + 17 = 118.
TEST(ScrollableLayout, ABarReachesAsFarAsTheControlOverflows)
{
    EXPECT_EQ(scrollable::BarMaximum(0, 1, true, 17), 1);
    EXPECT_EQ(scrollable::BarMaximum(-20, 1, false, 17), 1);
    EXPECT_EQ(scrollable::BarMaximum(100, 1, false, 17), 101);
    EXPECT_EQ(scrollable::BarMaximum(100, 1, true, 17), 118) << "room for the other bar";
}
