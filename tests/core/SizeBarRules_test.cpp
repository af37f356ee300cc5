// The size bars' arithmetic: zones along a bar, the placement each bar and zone asks
// for, and the 200 x 200 floor.
#include <gtest/gtest.h>

#include "core/SizeBarRules.h"

using sizebar::Edge;

// Checks the arithmetic of resizing a window by bars along its edges, with tables of plain numbers
// and no window. A drag passes through three steps: ZoneAt turns a position along a bar into a
// zone, Resized turns the zone and mouse point into a placement, and Clamped enforces the minimum
// size. Placements hold left, top, width and height, while the window is a RECT with right and
// bottom, so expected sizes are differences between the two forms.
TEST(SizeBarRules, TheFifteenPixelsAtEachEndAreCorners)
{
    // The rows sit on both sides of each boundary. On a bar of 300 the start zone covers 0 to 14,
    // and the end zone begins past 300 - 15: 285 is still middle, 286 is end.
    struct {
        Edge edge;
        int along, length, zone;
    } cases[] = {
        {Edge::Left, 0, 300, sizebar::kSideStart},
        {Edge::Left, 14, 300, sizebar::kSideStart},
        {Edge::Left, 15, 300, sizebar::kSideMiddle},
        {Edge::Right, 285, 300, sizebar::kSideMiddle},
        {Edge::Right, 286, 300, sizebar::kSideEnd},
        {Edge::Top, 3, 394, sizebar::kEdgeStart},
        {Edge::Bottom, 200, 394, sizebar::kEdgeMiddle},
        {Edge::Bottom, 390, 394, sizebar::kEdgeEnd},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sizebar::ZoneAt(c.edge, c.along, c.length), c.zone) << c.along << "/" << c.length;
}

TEST(SizeBarRules, EachBarAndZoneMovesItsOwnEdges)
{
    const RECT w{100, 100, 500, 400};  // 400 x 300
    const POINT p{150, 130};
    // A dragged edge goes to the mouse point and the opposite edge stays. For the left bar's start
    // zone, left is 150 and top 130, so the width is 500 - 150 = 350 and the height 400 - 130 =
    // 270. A middle zone changes one dimension only.
    struct {
        Edge edge;
        int zone;
        sizebar::Placement placement;
    } cases[] = {
        {Edge::Left, sizebar::kSideStart, {150, 130, 350, 270}},
        {Edge::Left, sizebar::kSideMiddle, {150, 100, 350, 300}},
        {Edge::Left, sizebar::kSideEnd, {150, 100, 350, 30}},
        {Edge::Right, sizebar::kSideStart, {100, 130, 50, 270}},
        {Edge::Right, sizebar::kSideMiddle, {100, 100, 50, 300}},
        {Edge::Right, sizebar::kSideEnd, {100, 100, 50, 30}},
        {Edge::Top, sizebar::kEdgeStart, {150, 130, 350, 270}},
        {Edge::Top, sizebar::kEdgeMiddle, {100, 130, 400, 270}},
        {Edge::Top, sizebar::kEdgeEnd, {100, 130, 50, 270}},
        {Edge::Bottom, sizebar::kEdgeStart, {150, 100, 350, 30}},
        {Edge::Bottom, sizebar::kEdgeMiddle, {100, 100, 400, 30}},
        {Edge::Bottom, sizebar::kEdgeEnd, {100, 100, 50, 30}},
    };
    for (const auto& c : cases) {
        sizebar::Placement r{};
        ASSERT_TRUE(sizebar::Resized(c.edge, c.zone, p, w, 300, &r)) << c.zone;
        EXPECT_EQ(r.left, c.placement.left) << static_cast<int>(c.edge) << " " << c.zone;
        EXPECT_EQ(r.top, c.placement.top) << static_cast<int>(c.edge) << " " << c.zone;
        EXPECT_EQ(r.width, c.placement.width) << static_cast<int>(c.edge) << " " << c.zone;
        EXPECT_EQ(r.height, c.placement.height) << static_cast<int>(c.edge) << " " << c.zone;
    }
    sizebar::Placement r{};
    // Side bars and edge bars have separate zones; a zone of the other kind, or 0, is refused with
    // false.
    EXPECT_FALSE(sizebar::Resized(Edge::Left, sizebar::kEdgeMiddle, p, w, 300, &r));
    EXPECT_FALSE(sizebar::Resized(Edge::Top, 0, p, w, 300, &r));
    // The bar length passed here is 200 although the window is 300 high, which shows where the
    // height comes from.
    ASSERT_TRUE(sizebar::Resized(Edge::Left, sizebar::kSideMiddle, p, w, 200, &r));
    EXPECT_EQ(r.height, 200) << "a side bar measures the height from itself";
}

TEST(SizeBarRules, AWindowNeverGetsSmallerThan200By200AndKeepsItsFarEdges)
{
    const RECT w{100, 100, 500, 400};
    // In the first row the right edge is 450 + 50 = 500, so widening to 200 moves left back to
    // 300. In the third the bottom is 380 + 20 = 400, so top moves up to 200. When the right or
    // bottom edge was dragged, left and top stay and only the size grows.
    struct {
        sizebar::Placement asked, kept;
    } cases[] = {
        {{450, 100, 50, 300}, {300, 100, 200, 300}},   // left bar past right - 200
        {{100, 100, 400, -40}, {100, 100, 400, 200}},  // bottom bar above the top
        {{100, 380, 400, 20}, {100, 200, 400, 200}},   // top bar near the bottom
        {{100, 100, 150, 300}, {100, 100, 200, 300}},  // right bar too far left
        {{120, 110, 380, 290}, {120, 110, 380, 290}},  // large enough: unchanged
    };
    for (const auto& c : cases) {
        sizebar::Placement r = sizebar::Clamped(c.asked, w);
        EXPECT_EQ(r.left, c.kept.left);
        EXPECT_EQ(r.top, c.kept.top);
        EXPECT_EQ(r.width, c.kept.width);
        EXPECT_EQ(r.height, c.kept.height);
    }
}
