// Where a table cell's borders fall: on the neighbours' edges, moved one pixel up or
// left from the first thick line on.
#include <gtest/gtest.h>

#include "elements/TableCellBorders.h"

using tablecell::BorderInput;
using tablecell::PlaceBorders;
using tablecell::Segment;

namespace {
BorderInput Cell()
{
    BorderInput in;
    in.draw = {10, 20, 110, 40};
    return in;
}

void ExpectSegment(const Segment& s, int x1, int y1, int x2, int y2, const char* what)
{
    EXPECT_TRUE(s.drawn) << what;
    EXPECT_EQ(s.from.x, x1) << what;
    EXPECT_EQ(s.from.y, y1) << what;
    EXPECT_EQ(s.to.x, x2) << what;
    EXPECT_EQ(s.to.y, y2) << what;
}
}  // namespace

TEST(TableCellBorders, ThinLinesLieJustOutsideTheCellWithoutNeighbours)
{
    BorderInput in = Cell();
    in.left.line = in.top.line = in.right.line = in.bottom.line = 1;
    auto b = PlaceBorders(in);
    ExpectSegment(b.left, 9, 19, 9, 40, "left");
    ExpectSegment(b.top, 9, 19, 110, 19, "top");
    ExpectSegment(b.right, 110, 19, 110, 40, "right");
    ExpectSegment(b.bottom, 9, 40, 110, 40, "bottom");
}

TEST(TableCellBorders, SidesWithoutTheirFlagAreNotDrawn)
{
    BorderInput in = Cell();
    in.right.line = 1;
    in.left.width = 5;  // a thick side that is not drawn moves nothing
    auto b = PlaceBorders(in);
    EXPECT_FALSE(b.left.drawn);
    EXPECT_FALSE(b.top.drawn);
    EXPECT_FALSE(b.bottom.drawn);
    ExpectSegment(b.right, 110, 19, 110, 40, "right");
}

TEST(TableCellBorders, NeighboursGiveTheLeftAndTopLines)
{
    BorderInput in = Cell();
    in.left.line = in.top.line = 1;
    int leftEdge = 12, topEdge = 25;  // e.g. a neighbour of another size, or scrolled
    in.leftNeighbourRight = &leftEdge;
    in.topNeighbourBottom = &topEdge;
    auto b = PlaceBorders(in);
    ExpectSegment(b.left, 12, 19, 12, 40, "left");
    ExpectSegment(b.top, 9, 25, 110, 25, "top");
}

TEST(TableCellBorders, ThickLineMovesItselfAndTheLaterSidesOnly)
{
    struct {
        int widths[4];  // left, top, right, bottom; 0 means no line
        int shift[4];   // the expected move of each drawn line
    } cases[] = {
        {{3, 1, 0, 0}, {-1, -1, 0, 0}},  // the thick left moves the thin top too
        {{0, 1, 0, 0}, {0, 0, 0, 0}},    // a thin top alone stays
        {{1, 1, 3, 1}, {0, 0, -1, -1}},  // earlier sides keep their place
        {{2, 2, 2, 2}, {0, 0, 0, 0}},    // 2 pixels is not thick
        {{1, 4, 1, 1}, {0, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        BorderInput in = Cell();
        tablecell::Side* sides[] = {&in.left, &in.top, &in.right, &in.bottom};
        for (int i = 0; i < 4; ++i) {
            sides[i]->line = c.widths[i] ? 1 : 0;
            sides[i]->width = c.widths[i] ? c.widths[i] : 1;
        }
        auto b = PlaceBorders(in);
        const int base[] = {9, 19, 110, 40};
        const Segment* got[] = {&b.left, &b.top, &b.right, &b.bottom};
        for (int i = 0; i < 4; ++i) {
            if (!c.widths[i]) continue;
            int at = i % 2 == 0 ? got[i]->from.x : got[i]->from.y;
            EXPECT_EQ(at, base[i] + c.shift[i]) << "case " << c.widths[0] << c.widths[1]
                                                << c.widths[2] << c.widths[3] << " side " << i;
        }
    }
}
