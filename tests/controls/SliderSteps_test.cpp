// Where a range slider's knob goes for a pointer, and the ratio it reports.
#include <gtest/gtest.h>

#include "controls/SliderSteps.h"

TEST(SliderSteps, TheKnobFollowsThePointerWithinItsTravel)
{
    struct Case {
        int pointer, click, range, offset;
    } cases[] = {
        {53, 3, 100, 50},   // grabbed 3 pixels in, pointer at 53
        {4, 3, 100, 0},     // an offset of exactly 1 counts as 0
        {5, 3, 100, 2},     // 2 is the first offset that moves
        {-40, 3, 100, 0},   // beyond the near end
        {103, 3, 100, 100}, // exactly at the far end
        {400, 3, 100, 100}, // beyond the far end
        {50, 0, 0, 0},      // a track without travel
    };
    for (const Case& c : cases)
        EXPECT_EQ(slider::KnobOffset(c.pointer, c.click, c.range), c.offset)
            << c.pointer << " " << c.click << " " << c.range;
}

TEST(SliderSteps, TheRatioIsTheOffsetOverTheTravel)
{
    struct Case {
        int offset, range;
        float ratio;
    } cases[] = {{50, 100, 0.5f}, {0, 100, 0.0f}, {100, 100, 1.0f}, {1, 3, 1.0f / 3.0f}, {0, 0, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(slider::Ratio(c.offset, c.range), c.ratio) << c.offset << "/" << c.range;
    EXPECT_EQ(slider::OffsetOf(0.25f, 100), 25);
    EXPECT_EQ(slider::OffsetOf(0.999f, 100), 99) << "cut towards zero";
}
