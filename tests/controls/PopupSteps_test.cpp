// The pop-ups' step tables: roll-down heights after N ticks, the scroll range of a list
// that does not fit, the joined check-list text, and the unfolding and folding widths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/PopupSteps.h"

namespace {
std::vector<int> Heights(int maximum, int ticks)
{
    std::vector<int> out;
    int height = 0, rolled = 0;
    for (int i = 0; i < ticks; ++i) {
        popup::Roll r = popup::RollStep(height, rolled, maximum, 200, false);
        rolled = r.rolled;
        height = r.height;
        out.push_back(height);
        if (r.done) break;
    }
    return out;
}
}  // namespace

TEST(PopupSteps, TheRollDownHalvesTheRestUntilAPixelIsLeft)
{
    EXPECT_EQ(Heights(100, 20), (std::vector<int>{50, 75, 87, 93, 96, 98, 99, 100}));
    EXPECT_EQ(Heights(0, 20), (std::vector<int>{0})) << "an empty list: one tick";
    EXPECT_EQ(Heights(1, 20), (std::vector<int>{1}));
    EXPECT_EQ(Heights(3, 20), (std::vector<int>{1, 2, 3}));
    popup::Roll up = popup::RollStep(50, 50, 100, 300, true);
    EXPECT_EQ(up.top + up.height, 300) << "upwards the bottom stays at the anchor";
    popup::Roll last = popup::RollStep(99, 99, 100, 300, true);
    EXPECT_TRUE(last.done);
    EXPECT_EQ(last.top, 200);
    EXPECT_EQ(last.rolled, 0);
}

TEST(PopupSteps, AListThatDoesNotFitScrollsOverItsHiddenRows)
{
    EXPECT_EQ(popup::ScrollMaximum(10, 20, 100), 6);
    EXPECT_EQ(popup::ScrollMaximum(5, 20, 100), 0) << "all fit: no bar";
    EXPECT_EQ(popup::ScrollMaximum(6, 20, 110), 2);
    EXPECT_EQ(popup::ScrollMaximum(0, 20, 0), 0);
}

TEST(PopupSteps, TickedTextsJoinUnderTheLimitAndLaterShortOnesStillFit)
{
    EXPECT_EQ(popup::JoinTicked({"東京", "大阪", "名古屋"}), "東京,大阪,名古屋");
    EXPECT_EQ(popup::JoinTicked({}), "");
    std::string long100(100, 'a');
    std::string long30(30, 'b');
    EXPECT_EQ(popup::JoinTicked({long100, long30, "c"}), long100 + ",c")
        << "the piece that would reach 128 is left out";
    EXPECT_EQ(popup::JoinTicked({std::string(127, 'x')}), std::string(127, 'x'));
    EXPECT_EQ(popup::JoinTicked({std::string(128, 'x'), "y"}), "y");
    EXPECT_EQ(popup::JoinTicked({std::string(126, 'x'), "y"}), std::string(126, 'x'));
}

TEST(PopupSteps, ExplanationsUnfoldFromTheirCentreLineAndFoldBack)
{
    std::vector<int> widths;
    int width = 0, animated = 0, left = 265;
    for (int i = 0; i < 20; ++i) {
        popup::Fold f = popup::UnfoldStep(width, animated, 100, 265);
        animated = f.animated;
        width = f.width;
        left = f.left;
        widths.push_back(width);
        if (f.done) break;
        EXPECT_EQ(f.left, 265 + (100 - f.width) / 2) << "centred on the final box";
    }
    EXPECT_EQ(widths, (std::vector<int>{50, 75, 87, 93, 96, 98, 99, 100}));
    EXPECT_EQ(left, 265);
    std::vector<int> folding;
    int at = 265;
    for (int i = 0; i < 20; ++i) {
        popup::Fold f = popup::FoldStep(at, width, 315);
        at = f.left;
        width = f.width;
        folding.push_back(width);
        if (f.done) break;
    }
    EXPECT_EQ(folding, (std::vector<int>{50, 25, 12, 6, 3, 1, 0}));
    EXPECT_EQ(at, 315);
}
