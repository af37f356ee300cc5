// The scroll bars' arithmetic: thumb length and place, the position a thumb stands for,
// drags, half-way track clicks and the auto-repeat intervals.
#include <gtest/gtest.h>

#include <vector>

#include "controls/ScrollGeometry.h"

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
    for (const auto& c : cases)
        EXPECT_EQ(
            scroll::ThumbOffset(c.button, c.range, c.thumb, c.position, c.maximum, c.largeStart),
            c.offset)
            << c.range << " " << c.position << "/" << c.maximum;
}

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
    EXPECT_EQ(scroll::DragOffset(127, 17, 10, 250), 100);
    EXPECT_EQ(scroll::DragOffset(28, 17, 10, 250), 0) << "1 snaps to 0";
    EXPECT_EQ(scroll::DragOffset(5, 17, 10, 250), 0);
    EXPECT_EQ(scroll::DragOffset(400, 17, 10, 250), 250);
    EXPECT_EQ(scroll::HalfWayLeft(167, 17, 50), 67) << "right of the thumb: half the way";
    EXPECT_EQ(scroll::HalfWayLeft(10, 50, 50), 30) << "left of it";
    EXPECT_EQ(scroll::HalfWayLeft(11, 50, 50), 31) << "halves truncate toward zero";
}

TEST(ScrollGeometry, HeldArrowsRepeatFasterDownToTenMilliseconds)
{
    int delay = scroll::kFirstRepeatDelay;
    std::vector<int> seen;
    for (int i = 0; i < 16; ++i)
        seen.push_back(delay = scroll::NextRepeatDelay(delay));
    EXPECT_EQ(seen.front(), 140);
    EXPECT_EQ(seen[12], 20);
    EXPECT_EQ(seen[13], 10);
    EXPECT_EQ(seen.back(), 10);
    EXPECT_EQ(scroll::Clamp(0, 1, 5), 1);
    EXPECT_EQ(scroll::Clamp(9, 1, 5), 5);
}
