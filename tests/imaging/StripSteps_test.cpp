// The picture strips' arithmetic as tables.
#include <gtest/gtest.h>

#include <vector>

#include "imaging/StripSteps.h"

namespace {

// Columns count from 1, and 0 means that no column is hit. The cases fit adding `minus` to x
// before the search: 250 + 119 = 369 still lies in column 3, while 250 + 120 = 370 is the whole
// width and so past the end.
TEST(StripSteps, ColumnUnderThePointer)
{
    const std::vector<int> widths{100, 150, 120};
    struct Case {
        int minus, x, column;
    } cases[] = {
        {0, 0, 1},   {0, 99, 1},    {0, 100, 2},  // a boundary belongs to the column on its right
        {0, 249, 2}, {0, 250, 3},   {0, 369, 3},   {0, 370, 0}, {0, 900, 0},
        {250, 0, 3}, {250, 119, 3}, {250, 120, 0}, {100, 0, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strip::ColumnAt(widths, c.minus, c.x), c.column) << c.minus << "," << c.x;
    // With no widths there is no column to hit, so even a small x gives 0.
    EXPECT_EQ(strip::ColumnAt({}, 0, 5), 0);
}

TEST(StripSteps, WidthsScrolledPast)
{
    const std::vector<int> widths{100, 150, 120};
    struct Case {
        // The start is counted from 1: start 3 has passed 100 + 150 = 250. A start of 0 has passed
        // nothing, and 9 stops at the whole width, 370.
        int start, minus;
    } cases[] = {{0, 0}, {1, 0}, {2, 100}, {3, 250}, {4, 370}, {9, 370}};
    for (const auto& c : cases)
        EXPECT_EQ(strip::WidthBefore(widths, c.start), c.minus) << c.start;
}

TEST(StripSteps, WindowedElementSizes)
{
    struct Case {
        int height, width;
    } cases[] = {{100, 110}, {150, 110}, {151, 150}, {200, 150},
                 {250, 150}, {251, 210}, {300, 210}};
    for (const auto& c : cases)
        EXPECT_EQ(strip::ElementWidthFor(c.height), c.width) << c.height;
    // A picture rectangle holds for a span of widths: 199 still gets the one for 150, and 210 gets
    // the next.
    struct Pic {
        int w;
        RECT r;
    } pics[] = {{110, {5, 10, 105, 85}},
                {150, {8, 10, 141, 110}},
                {199, {8, 10, 141, 110}},
                {210, {5, 10, 205, 160}}};
    for (const auto& p : pics) {
        RECT r = strip::PictureRectFor(p.w);
        EXPECT_EQ(r.left, p.r.left) << p.w;
        EXPECT_EQ(r.right, p.r.right) << p.w;
        EXPECT_EQ(r.bottom, p.r.bottom) << p.w;
    }
}

}  // namespace
