// The menus' tables without a window: the recommended height, the hovered row, where
// the rows of a rounded menu go (groups, skipped items, separators) and the arrow keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/MenuSteps.h"

namespace {
// Rows stand kRow + kPad = 36 pixels apart, the pitch behind the expected numbers below, and the
// first one starts at kTop.
constexpr int kRow = 32;
constexpr int kPad = 4;
constexpr int kTop = 4;

// `separatorAt` counts from 0 and must stay below `n`; a negative value leaves the group without a
// separator.
MenuGroup Items(int n, int separatorAt = -1)
{
    MenuGroup group(n);
    for (int i = 0; i < n; ++i)
        group[i].text = "item " + std::to_string(i + 1);
    // The flagged item is still a row with its own text, so a separator adds a line below it and
    // leaves the number of items at `n`.
    if (separatorAt >= 0) group[separatorAt].isSeparator = 1;
    return group;
}

// The fields of a laid-out row that the tests check, comparable as a whole. `index` runs on across
// groups while `item` starts again in each, and a `lineY` of -1 means no separator line.
struct Drawn {
    int group, item, index, top, lineY;
    bool operator==(const Drawn& o) const
    {
        return group == o.group && item == o.item && index == o.index && top == o.top &&
               lineY == o.lineY;
    }
};

std::vector<Drawn> Rows(const menu::Layout& layout)
{
    std::vector<Drawn> out;
    for (const menu::Row& r : layout.rows)
        out.push_back({r.group, r.item, r.index, r.top, r.lineY});
    return out;
}
}  // namespace

// Five rows need 4 + 5 * 36 = 184 pixels and one separator makes it 188, even when it follows the
// very last item as in the third case. No groups leave just the top margin of 4.
TEST(MenuSteps, TheRecommendedHeightShowsEveryRowAndSeparator)
{
    struct {
        std::vector<MenuGroup> groups;
        int height;
    } cases[] = {
        {{Items(5)}, 4 + 5 * 36},
        {{Items(5, 1)}, 4 + 5 * 36 + 4},
        {{Items(2), Items(3, 2)}, 4 + 5 * 36 + 4},
        {{}, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(menu::RecomendHeight(c.groups, kRow, kPad, kTop), c.height);
}

// The row is the whole number of pitches above the pointer: 110 / 25 gives 4, and 35 is still in
// row 0 of a pitch of 36.
TEST(MenuSteps, TheRowUnderThePointerFollowsThePitch)
{
    EXPECT_EQ(menu::HoverRow(0, 36), 0);
    EXPECT_EQ(menu::HoverRow(35, 36), 0);
    EXPECT_EQ(menu::HoverRow(36, 36), 1);
    EXPECT_EQ(menu::HoverRow(110, 25), 4);
    EXPECT_EQ(menu::HoverRow(50, 0), 0) << "no pitch, no division";
}

TEST(MenuSteps, ASeparatorDrawsItsLineFourPixelsAboveTheNextRow)
{
    // Row 1 starts at 40, so its line falls at 40 + 36 = 76 and row 2 moves on by 4 more, to 80.
    // The height of 1000 cuts nothing off.
    menu::Layout layout = menu::LayRows({Items(5, 1)}, 0, kTop, kRow, kPad, 1000);
    std::vector<Drawn> expected{
        {0, 0, 0, 4, -1},   {0, 1, 1, 40, 76},  {0, 2, 2, 80, -1},
        {0, 3, 3, 116, -1}, {0, 4, 4, 152, -1},
    };
    EXPECT_EQ(Rows(layout), expected);
    EXPECT_EQ(layout.rows[2].top - layout.rows[1].lineY, 4);
    EXPECT_EQ(layout.lastRow, 4);
}

// A start row of 1 drops item 0 from both groups, not just from the first. The tops and `index`
// close up over the gap: 4, 40, 76 and 0, 1, 2.
TEST(MenuSteps, TheStartRowSkipsTheLeadingItemsOfEveryGroup)
{
    menu::Layout layout = menu::LayRows({Items(3), Items(2)}, 1, kTop, kRow, kPad, 1000);
    std::vector<Drawn> expected{{0, 1, 0, 4, -1}, {0, 2, 1, 40, -1}, {1, 1, 2, 76, -1}};
    EXPECT_EQ(Rows(layout), expected);
    EXPECT_EQ(layout.lastRow, 0) << "the last item drawn is the first drawn of its group";
}

TEST(MenuSteps, RowsStopWhereTheWindowEnds)
{
    // A row starting above the bottom is drawn whole; the next one is not.
    menu::Layout layout = menu::LayRows({Items(10)}, 0, kTop, kRow, kPad, 100);
    // The tops 4, 40 and 76 lie above 100, the next would be 112. The third row is kept although
    // it ends at 76 + 32 = 108.
    ASSERT_EQ(layout.rows.size(), 3u);
    EXPECT_EQ(layout.rows.back().top, 76);
    EXPECT_EQ(layout.lastRow, 2);
    EXPECT_TRUE(menu::LayRows({Items(3)}, 0, kTop, kRow, kPad, 0).rows.empty());
}

// `scroll` is a direction: 1 forward, -1 back, 0 none. The fourth case ends at the total rather
// than at the last row drawn: row 2 of 3 is the last item although `lastDrawn` is 4.
TEST(MenuSteps, ArrowKeysMoveTheRowAndScrollAtItsEnds)
{
    struct {
        bool down;
        int moving, lastDrawn, total;
        bool bar;
        int movingAfter, scroll;
    } cases[] = {
        {true, 0, 4, 10, true, 1, 0},    // inside: one down
        {true, 4, 4, 10, true, 4, 1},    // on the last row drawn: scroll forward
        {true, 4, 4, 10, false, 4, 0},   // no bar: stays
        {true, 2, 4, 3, true, 2, 1},     // on the last item
        {false, 3, 4, 10, true, 2, 0},   // one up
        {false, 0, 4, 10, true, 0, -1},  // on the first: scroll back
        {false, 0, 4, 10, false, 0, 0}, {true, 0, -1, 0, false, 0, 0},  // nothing drawn
    };
    for (const auto& c : cases) {
        menu::Key k = menu::ArrowKey(c.down, c.moving, c.lastDrawn, c.total, c.bar);
        EXPECT_EQ(k.movingRow, c.movingAfter) << c.down << " from " << c.moving;
        EXPECT_EQ(k.scroll, c.scroll) << c.down << " from " << c.moving;
    }
}
