// Inside the library only: which state a painter draws. A painter lists its states in its
// own precedence with the flag that calls for each; the first that holds wins, default
// when none does. The state's colour is then taken from each colour set the painter uses.
//
//     paint::State s = paint::FirstState({{paint::State::Disabled, !enabled},
//                                         {paint::State::Selected, selected},
//                                         {paint::State::Over, over}});
//     COLORREF border = paint::ColourOf(*GetPenC(), s);
#pragma once

#include <windows.h>

#include <initializer_list>

#include "Colorable.h"

namespace paint {

enum class State { Default, Over, Selected, ButtonDown, Disabled, Focus, Selection };

struct Rule {
    State state;
    bool when;
};

// The state of the first rule that holds, else State::Default.
State FirstState(std::initializer_list<Rule> rules);

// The colour a set holds for a state: default DefCr, mouse over OverCr, selected
// SelectCr, button down OnLbtDownCr, disabled DisableCr, focus FocusCr, selection
// SelectionCr. A painter that reads another colour for a state maps it itself.
COLORREF ColourOf(const Colorable& set, State state);

}  // namespace paint
