#include "elements/ElementRules.h"

#include "core/PaintState.h"

namespace elementrules {

BackColours ChooseBack(const Colorable& pen, const Colorable& back, bool enabled, bool selection,
                       bool focus, bool over)
{
    using paint::State;
    State s = paint::FirstState({{State::Disabled, !enabled},
                                 {State::Selection, selection},
                                 {State::Focus, focus},
                                 {State::Over, over}});
    return BackColours{paint::ColourOf(pen, s), paint::ColourOf(back, s)};
}

int FitPointSize(int size, const std::function<bool(int)>& tooWide)
{
    while (size > kSmallestFit && tooWide(size)) --size;
    return size;
}

}  // namespace elementrules
