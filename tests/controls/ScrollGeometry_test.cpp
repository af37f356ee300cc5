// The scroll bars' arithmetic: thumb length and place, the position a thumb stands for,
// drags, half-way track clicks and the auto-repeat intervals.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "controls/ScrollGeometry.h"

// The thumb is the track length less the steps between minimum and maximum: 300 - (101 - 1) = 200.
// The floor of 50 holds even when the track is shorter, so a track of 30 gets a thumb longer than
// itself, a case ThumbOffset has to cope with.
TEST(ScrollGeometry, TheThumbShrinksOnePixelPerStepDownToFifty)
{
    struct {
        int range, minimum, maximum, length;
    } cases[] = {{300, 1, 1, 300},
                 {300, 1, 101, 200},
                 {300, 1, 251, 50},
                 {300, 1, 1000, 50},
                 {30, 1, 1, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(scroll::ThumbLength(c.range, c.minimum, c.maximum), c.length)
            << c.range << " " << c.maximum;
}

TEST(ScrollGeometry, TheThumbStandsInProportionAndNeverPassesTheLargeButton)
{
    struct {
        int button, range, thumb, position, maximum, largeStart, offset;
    } cases[] = {
        {17, 300, 50, 500, 1000, 317, 142},   // 17 + trunc(250 x 0.5)
        {17, 300, 50, 1000, 1000, 317, 267},  // ends exactly at the large button
        {17, 300, 300, 1, 1, 317, 17},        // maximum 1: fills the track
        {17, 30, 50, 1, 1, 47, -3},           // short track: 20 px over the small button
        {17, 30, 50, 1, 2, 47, -3},           // would run past the large button: pulled back
        {0, 300, 50, 1, 1000, 300, 0},        // no buttons
    };
    // The offset counts from the start of the bar, small button included. In the case with track
    // 30 and maximum 2, the free length is 30 - 50 = -20, half of it puts the thumb at 7, and its
    // end at 57 would pass 47. It is pulled back to 47 - 50 = -3.
    for (const auto& c : cases)
        EXPECT_EQ(
            scroll::ThumbOffset(c.button, c.range, c.thumb, c.position, c.maximum, c.largeStart),
            c.offset)
            << c.range << " " << c.position << "/" << c.maximum;
}

// Offsets here count from the start of the track, without the button. 125 of 250 gives 500 of
// 1000, the reverse of the ThumbOffset case where 500 stands 125 past the button. Offsets outside
// the track are held to the range, and a thumb that cannot move gives the minimum, with no
// division by zero.
TEST(ScrollGeometry, PositionsFollowTheThumbWithinTheRange)
{
    struct {
        int offset, movable, minimum, maximum, position;
    } cases[] = {{250, 250, 1, 1000, 1000}, {125, 250, 1, 1000, 500},  {133, 250, 1, 1000, 532},
                 {0, 250, 1, 1000, 1},      {300, 250, 1, 1000, 1000}, {10, 0, 1, 1000, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(scroll::PositionAt(c.offset, c.movable, c.minimum, c.maximum), c.position)
            << c.offset << "/" << c.movable;
}

TEST(ScrollGeometry, DragsAndTrackClicks)
{
    // The pointer less the track start and the point where the thumb was gripped: 127 - 17 - 10 =
    // 100. The result is held between 0 and the movable length, so 373 becomes 250.
    EXPECT_EQ(scroll::DragOffset(127, 17, 10, 250), 100);
    EXPECT_EQ(scroll::DragOffset(28, 17, 10, 250), 0) << "1 snaps to 0";
    EXPECT_EQ(scroll::DragOffset(5, 17, 10, 250), 0);
    EXPECT_EQ(scroll::DragOffset(400, 17, 10, 250), 250);
    // The distance is taken from the nearer end of the thumb. Its right end is 17 + 50 = 67, the
    // pointer is 100 further, and half of that moves the left edge from 17 to 67.
    EXPECT_EQ(scroll::HalfWayLeft(167, 17, 50), 67) << "right of the thumb: half the way";
    EXPECT_EQ(scroll::HalfWayLeft(10, 50, 50), 30) << "left of it";
    // -39 / 2 is -19 in C++, so the thumb goes from 50 to 31; rounding down would give 30.
    EXPECT_EQ(scroll::HalfWayLeft(11, 50, 50), 31) << "halves truncate toward zero";
}

TEST(ScrollGeometry, HeldArrowsRepeatFasterDownToTenMilliseconds)
{
    int delay = scroll::kFirstRepeatDelay;
    std::vector<int> seen;
    // Sixteen rounds go past the one that first reaches 10, index 13, so the last entry shows that
    // the delay stays there and does not run on to 0.
    for (int i = 0; i < 16; ++i)
        seen.push_back(delay = scroll::NextRepeatDelay(delay));
    EXPECT_EQ(seen.front(), 140);
    EXPECT_EQ(seen[12], 20);
    EXPECT_EQ(seen[13], 10);
    EXPECT_EQ(seen.back(), 10);
    EXPECT_EQ(scroll::Clamp(0, 1, 5), 1);
    EXPECT_EQ(scroll::Clamp(9, 1, 5), 5);
}

// Zero and negative values become 1, so the maximum never falls below 1 and can serve as a
// divisor. Values over the hard maximum are cut to it: 703 against 702 gives 702.
TEST(ScrollGeometry, SettingTheMaximumKeepsItAboveNothingAndBelowTheHardMaximum)
{
    struct {
        int value, hard, maximum;
    } cases[] = {{0, INT_MAX, 1},
                 {-5, INT_MAX, 1},
                 {256, INT_MAX, 256},
                 {703, 702, 702},
                 {1048577, 1048576, 1048576},
                 {1, 702, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(scroll::MaximumFor(c.value, c.hard), c.maximum) << c.value << " " << c.hard;
}

// The pointer counts as beyond the thumb only when it is past start plus length. 200 is past 17 +
// 50 = 67, so the thumb starts at 200 - 50 = 150; exactly 67 still becomes the start.
TEST(ScrollGeometry, ATrackClickPutsTheNearEndOfTheThumbAtThePointer)
{
    EXPECT_EQ(scroll::JumpStart(200, 17, 50), 150) << "beyond the thumb: its end goes there";
    EXPECT_EQ(scroll::JumpStart(67, 17, 50), 67) << "just at its end: still its start";
    EXPECT_EQ(scroll::JumpStart(10, 100, 50), 10) << "before it: its start";
}

// The range grows by one even when the arrow's power is larger: with power 5 at 10, the maximum
// becomes 11 and the position stops there. At the largest int the limit has to be tested before
// adding, since signed overflow is undefined.
TEST(ScrollGeometry, AnAddArrowHeldAtTheEndGrowsTheRangeUpToTheHardMaximum)
{
    struct {
        int position, maximum, power, hard;
        scroll::Grown grown;
    } cases[] = {
        {256, 256, 1, 1048576, {257, 257}},
        {1048576, 1048576, 1, 1048576, {1048576, 1048576}},  // at the cap: stays
        {79, 79, 1, 702, {80, 80}},
        {10, 10, 5, INT_MAX, {11, 11}},                      // follows as far as it grew
        {INT_MAX, INT_MAX, 1, INT_MAX, {INT_MAX, INT_MAX}},  // no overflow past the largest int
    };
    for (const auto& c : cases) {
        scroll::Grown g = scroll::GrowAtEnd(c.position, c.maximum, c.power, c.hard);
        EXPECT_EQ(g.maximum, c.grown.maximum) << c.maximum;
        EXPECT_EQ(g.position, c.grown.position) << c.maximum;
    }
}

// In a range of 1 to 10, 32778 and 32780 are refused at the minimum, and 32779 and 32781 at the
// maximum. 32782 cannot move even from the middle.
TEST(ScrollGeometry, ArrowsMoveOnlyAwayFromTheirEnd)
{
    struct {
        int point, position, canMove;
    } cases[] = {{32778, 1, 0},  {32780, 1, 0}, {32778, 2, 1}, {32780, 5, 1}, {32779, 10, 0},
                 {32781, 10, 0}, {32779, 9, 1}, {32781, 1, 1}, {32782, 5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(scroll::ArrowCanMove(c.point, c.position, 1, 10), c.canMove != 0)
            << c.point << " at " << c.position;
}

// Right and bottom edges count as inside, unlike with PtInRect, so (17, 17) hits piece 0 and y =
// 67 still hits piece 2. Pieces 0 and 2 therefore share the row y = 17, and the list order decides
// who gets it.
TEST(ScrollGeometry, PiecesAreHitInListOrderWithTheirFarEdgesInside)
{
    const RECT pieces[] = {{0, 0, 17, 17}, {0, 317, 17, 334}, {1, 17, 16, 67}};
    struct {
        POINT p;
        int piece;
    } cases[] = {{{8, 8}, 0},   {{17, 17}, 0}, {{8, 18}, 2},    {{8, 67}, 2},
                 {{8, 68}, -1}, {{8, 320}, 1}, {{18, 320}, -1}, {{-1, 5}, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(scroll::PieceAt(pieces, 3, c.p), c.piece) << c.p.x << "," << c.p.y;
}
