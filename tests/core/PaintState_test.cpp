// The first state whose flag holds wins, in the order a painter lists them; its colour
// comes from the matching slot of each colour set.
#include <gtest/gtest.h>

#include "core/PaintState.h"

using paint::State;

TEST(PaintState, FirstHoldingStateWinsInThePaintersOrder)
{
    // A combo box's order: not enabled, button down, selection, focus, mouse over.
    auto combo = [](bool enabled, bool down, bool selection, bool focus, bool over) {
        return paint::FirstState({{State::Disabled, !enabled},
                                  {State::ButtonDown, down},
                                  {State::Selection, selection},
                                  {State::Focus, focus},
                                  {State::Over, over}});
    };
    struct {
        bool enabled, down, selection, focus, over;
        State wins;
    } cases[] = {
        {true, false, false, false, false, State::Default},
        {false, true, true, true, true, State::Disabled},
        {true, true, true, true, true, State::ButtonDown},
        {true, false, true, true, true, State::Selection},
        {true, false, false, true, true, State::Focus},
        {true, false, false, false, true, State::Over},
    };
    for (const auto& c : cases)
        EXPECT_EQ(combo(c.enabled, c.down, c.selection, c.focus, c.over), c.wins)
            << c.enabled << c.down << c.selection << c.focus << c.over;
    // A label of the second kind puts the selection before not enabled.
    EXPECT_EQ(paint::FirstState({{State::Selection, true}, {State::Disabled, true}}),
              State::Selection);
    EXPECT_EQ(paint::FirstState({}), State::Default);
}

TEST(PaintState, EachStateReadsItsOwnColour)
{
    Colorable set;
    set.SetDefCr(1);
    set.SetOverCr(2);
    set.SetSelectCr(3);
    set.SetOnLbtDownCr(4);
    set.SetDisableCr(5);
    set.SetFocusCr(6);
    set.SetSelectionCr(7);
    struct {
        State state;
        COLORREF colour;
    } cases[] = {{State::Default, 1},    {State::Over, 2},     {State::Selected, 3},
                 {State::ButtonDown, 4}, {State::Disabled, 5}, {State::Focus, 6},
                 {State::Selection, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(paint::ColourOf(set, c.state), c.colour) << static_cast<int>(c.state);
}
