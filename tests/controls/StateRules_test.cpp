// The state control's rules without a window: which state's background wins, where a
// release clicks and where hover holds.
#include <gtest/gtest.h>

#include "controls/StateRules.h"

using paint::State;

// Read downwards, the first four rows each switch on one more flag and show it beating those
// before it: hover, then selected, then pressed. The last two show that a disabled control ignores
// them all, so the order is disabled, pressed, selected, hover, default.
TEST(StateRules, TheFirstStateThatHoldsPaintsTheBackground)
{
    struct {
        bool enabled, pressed, selected, hover;
        State wins;
    } cases[] = {
        {true, false, false, false, State::Default}, {true, false, false, true, State::Over},
        {true, false, true, true, State::Selected},  {true, true, true, true, State::ButtonDown},
        {false, true, true, true, State::Disabled},  {false, false, false, false, State::Disabled},
    };
    for (const auto& c : cases)
        EXPECT_EQ(state::BackState(c.enabled, c.pressed, c.selected, c.hover), c.wins)
            << c.enabled << c.pressed << c.selected << c.hover;
}

TEST(StateRules, ReleaseExcludesTheEdgesAndHoverIncludesThem)
{
    // For 60 x 30 a release needs 0 < x < 60 and 0 < y < 30, while hover also takes 0, 60 and 30
    // themselves.
    struct {
        POINT p;
        bool release, hover;
    } cases[] = {
        {{1, 1}, true, true},     {{59, 29}, true, true},   {{0, 10}, false, true},
        {{10, 0}, false, true},   {{60, 10}, false, true},  {{10, 30}, false, true},
        {{-1, 10}, false, false}, {{61, 10}, false, false}, {{10, 31}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(state::ReleaseInside(c.p, 60, 30), c.release) << c.p.x << "," << c.p.y;
        EXPECT_EQ(state::HoverInside(c.p, 60, 30), c.hover) << c.p.x << "," << c.p.y;
    }
}
