// The row geometry of the owner-drawn tree: the expand mark and the hit band.
#include <gtest/gtest.h>

#include "files/TreeRows.h"

// Checks two pixel calculations against fixed tables: the three corner points of the expand mark,
// and the heights that count as inside a row's band.
TEST(TreeRows, MarkPointsDownWhenOpenRightWhenClosed)
{
    const struct {
        bool open;
        treerows::Mark want;
    } cases[] = {
        {true, {{{31, 109}, {31, 115}, {25, 115}}}},
        {false, {{{27, 107}, {31, 111}, {27, 115}}}},
    };
    for (const auto& c : cases) {
        const treerows::Mark got = treerows::MarkPoints(20, 100, c.open);
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, c.want[i].x) << c.open << " point " << i;
            EXPECT_EQ(got[i].y, c.want[i].y) << c.open << " point " << i;
        }
    }
}

TEST(TreeRows, BandExcludesBothBoundaryLines)
{
    const struct {
        int y;
        bool inside;
    } cases[] = {{25, false}, {26, true}, {37, true}, {49, true}, {50, false}, {10, false}};
    // A band at 25 with height 25 holds 26 to 49; 25 and 50 are its edges and stay out.
    for (const auto& c : cases) EXPECT_EQ(treerows::BandHolds(25, 25, c.y), c.inside) << c.y;
}
