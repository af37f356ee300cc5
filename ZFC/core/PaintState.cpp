/*
 * Chooses the state to paint from ordered rules, then looks up its colour in a set; the two steps
 * are separate, so one state can serve several sets.
 */
#include "PaintState.h"

namespace paint {

State FirstState(std::initializer_list<Rule> rules)
{
    // List order is the precedence: a disabled control under the pointer gives Disabled if that
    // rule comes first.
    for (const Rule& r : rules)
        if (r.when) return r.state;
    return State::Default;
}

COLORREF ColourOf(const Colorable& set, State state)
{
    switch (state) {
        case State::Over: return set.GetOverCr();
        case State::Selected: return set.GetSelectCr();
        case State::ButtonDown: return set.GetOnLbtDownCr();
        case State::Disabled: return set.GetDisableCr();
        case State::Focus: return set.GetFocusCr();
        case State::Selection: return set.GetSelectionCr();
        case State::Default: break;
    }
    return set.GetDefCr();
}

}  // namespace paint
