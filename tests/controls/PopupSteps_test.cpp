// The pop-ups' step tables: roll-down heights after N ticks, the scroll range of a list
// that does not fit, the joined check-list text, and the unfolding and folding widths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/PopupSteps.h"

namespace {
// Feeds RollStep its own results back, height and rolled, starting from a closed list at anchor
// 200. The loop ends at the step that reports done. If done never comes, the vector fills up to
// `ticks` entries and the comparison fails instead of the test hanging.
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

// A step adds half of the missing height, truncated: 50 of 100 grows by 25, then 75 by 12 to 87.
// At 99 half of the missing pixel truncates to 0, so the final pixel has to be added outright or
// the roll would never end.
TEST(PopupSteps, TheRollDownHalvesTheRestUntilAPixelIsLeft)
{
    EXPECT_EQ(Heights(100, 20), (std::vector<int>{50, 75, 87, 93, 96, 98, 99, 100}));
    EXPECT_EQ(Heights(0, 20), (std::vector<int>{0})) << "an empty list: one tick";
    EXPECT_EQ(Heights(1, 20), (std::vector<int>{1}));
    EXPECT_EQ(Heights(3, 20), (std::vector<int>{1, 2, 3}));
    popup::Roll up = popup::RollStep(50, 50, 100, 300, true);
    EXPECT_EQ(up.top + up.height, 300) << "upwards the bottom stays at the anchor";
    // The last upward step reaches the full 100, so the top is 300 - 100 = 200. The rolled count
    // returns to 0 together with done.
    popup::Roll last = popup::RollStep(99, 99, 100, 300, true);
    EXPECT_TRUE(last.done);
    EXPECT_EQ(last.top, 200);
    EXPECT_EQ(last.rolled, 0);
}

// The maximum is the number of hidden rows plus one: 10 rows of 20 pixels in 100 hide 5, which
// gives 6. In 110 pixels the sixth row shows by half and still counts as hidden, which gives 2.
TEST(PopupSteps, AListThatDoesNotFitScrollsOverItsHiddenRows)
{
    EXPECT_EQ(popup::ScrollMaximum(10, 20, 100), 6);
    EXPECT_EQ(popup::ScrollMaximum(5, 20, 100), 0) << "all fit: no bar";
    EXPECT_EQ(popup::ScrollMaximum(6, 20, 110), 2);
    EXPECT_EQ(popup::ScrollMaximum(0, 20, 0), 0);
}

TEST(PopupSteps, AListOpensWhereTheScreenHoldsIt)
{
    // A field from 700 to 725 on a screen 0 to 1024 high; 20-pixel rows.
    struct Case {
        const char* what;
        int wanted, fieldTop, fieldBottom;
        bool preferUp;
        popup::ListPlace place;
    };
    // Below the field there are 1024 - 725 = 299 pixels and above it 700, so 360 has to open
    // upwards. When neither side is enough, the larger one is cut to whole rows: 1024 - 55 = 969
    // holds 48 rows, or 960. With no room on either side the height stays at one row.
    const std::vector<Case> cases = {
        {"fits below", 200, 700, 725, false, {false, 200}},
        {"fits to the screen's last pixel", 299, 700, 725, false, {false, 299}},
        {"runs past the bottom: opens upwards", 360, 700, 725, false, {true, 360}},
        {"asked upwards and fits there", 360, 700, 725, true, {true, 360}},
        {"asked upwards, no room above: opens below", 360, 100, 125, true, {false, 360}},
        {"fits neither side: the roomier side, whole rows", 900, 700, 725, false, {true, 700}},
        {"fits neither side near the top: below, whole rows", 1000, 30, 55, false, {false, 960}},
        {"the field off the screen: one row", 100, 1100, 1125, false, {true, 100}},
        {"no room at all: still one row", 100, 0, 1024, false, {false, 20}},
    };
    for (const Case& c : cases) {
        const popup::ListPlace p = popup::PlaceList(c.wanted, 20, c.fieldTop, c.fieldBottom, 0, 1024, c.preferUp);
        EXPECT_EQ(p.upwards, c.place.upwards) << c.what;
        EXPECT_EQ(p.height, c.place.height) << c.what;
    }
    // Room above is measured from the top of the work area, 700 - 600 = 100. Below has 299, still
    // less than 360, but it is the larger side and holds 14 whole rows, 280 pixels.
    const popup::ListPlace offset = popup::PlaceList(360, 20, 700, 725, 600, 1024, false);
    EXPECT_FALSE(offset.upwards) << "a work area starting at 600 leaves 100 above";
    EXPECT_EQ(offset.height, 280);
}

// The arguments are the item's index from 0, the item count and the rows shown. The start row
// never exceeds count minus shown, so the list ends without blank rows: item 18 of 25 with 18
// shown starts at 25 - 18 = 7.
TEST(PopupSteps, AListOpensAtTheRowOfTheCurrentValue)
{
    EXPECT_EQ(popup::StartRowShowing(5, 25, 18), 0) << "the sixth item shows from the top";
    EXPECT_EQ(popup::StartRowShowing(17, 25, 18), 0) << "the last row shown";
    EXPECT_EQ(popup::StartRowShowing(18, 25, 18), 7) << "past the rows shown: as far as the list reaches";
    EXPECT_EQ(popup::StartRowShowing(12, 25, 5), 10) << "in the middle";
    EXPECT_EQ(popup::StartRowShowing(24, 25, 5), 20) << "the last item";
    EXPECT_EQ(popup::StartRowShowing(-1, 25, 5), 0) << "a value the list lacks";
    EXPECT_EQ(popup::StartRowShowing(3, 25, 0), 0);
}

// The joined text stays under 128 bytes, commas included. 100 + 1 + 30 = 131 is too long, so that
// piece is skipped, but the loop goes on and "c" still fits at 102.
TEST(PopupSteps, TickedTextsJoinUnderTheLimitAndLaterShortOnesStillFit)
{
    EXPECT_EQ(popup::JoinTicked({"東京", "大阪", "名古屋"}), "東京,大阪,名古屋");
    EXPECT_EQ(popup::JoinTicked({}), "");
    std::string long100(100, 'a');
    std::string long30(30, 'b');
    EXPECT_EQ(popup::JoinTicked({long100, long30, "c"}), long100 + ",c")
        << "the piece that would reach 128 is left out";
    EXPECT_EQ(popup::JoinTicked({std::string(127, 'x')}), std::string(127, 'x'));
    // A skipped first piece leaves no leading comma. In the next case the comma decides: 126 + 1 +
    // 1 makes 128, one too many.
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
        // The final step leaves the loop before this check; its left edge is checked after the
        // loop. At width 75 the expected left is 265 + 12 = 277.
        EXPECT_EQ(f.left, 265 + (100 - f.width) / 2) << "centred on the final box";
    }
    EXPECT_EQ(widths, (std::vector<int>{50, 75, 87, 93, 96, 98, 99, 100}));
    EXPECT_EQ(left, 265);
    std::vector<int> folding;
    int at = 265;
    // Folding starts from the width of 100 that the first loop left behind. The target 315 is the
    // centre line, 265 + 100 / 2, where the box ends with width 0.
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
