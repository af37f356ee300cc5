// The window-free decisions of the combo boxes: how high a list opens, where it hangs,
// and the combo-like push button's look.
#include <gtest/gtest.h>

#include "controls/ComboRules.h"

TEST(ComboRules, TheListOpensToEveryRowButNoHigherThanThePopUpHeight)
{
    struct {
        int items, row, popHeight, opened;
    } cases[] = {{6, 20, 100, 100}, {2, 20, 100, 40}, {0, 20, 100, 0},
                 {5, 20, 100, 100}, {3, 25, 60, 60},  {4, 20, -5, 0}};
    // The result is the smaller of items times row height and the pop-up height, but not below 0:
    // 6 x 20 = 120 is cut to 100, 3 x 25 = 75 to 60, and a height of -5 gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(combo::OpenedHeight(c.items, c.row, c.popHeight), c.opened)
            << c.items << " x " << c.row << " under " << c.popHeight;
}

TEST(ComboRules, TheListHangsFromTheBottomLeftOrUpwardsFromTheTopLeft)
{
    // With true the list opens upwards, so it hangs from y = 0 and the control's height of 24
    // plays no part.
    EXPECT_EQ(combo::AnchorInClient(24, false).y, 24);
    EXPECT_EQ(combo::AnchorInClient(24, true).y, 0);
    EXPECT_EQ(combo::AnchorInClient(24, true).x, 0);
}

TEST(ComboRules, TheTypeButtonShowsPressOverHoverOverDefault)
{
    using paint::State;
    struct {
        bool selected, over;
        State s;
    } cases[] = {{false, false, State::Default},
                 {false, true, State::Over},
                 {true, false, State::Selected},
                 {true, true, State::Selected}};
    // With both flags set, the press wins.
    for (const auto& c : cases) EXPECT_EQ(combo::TypeButton(c.selected, c.over), c.s);
}
