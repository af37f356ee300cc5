/*
 * Plain arithmetic and state choice for opening: 3 rows of 20 under a limit of 100 give 60, and 8
 * rows give 100.
 */
#include "controls/ComboRules.h"

#include <algorithm>

namespace combo {

int OpenedHeight(int items, int rowHeight, int popHeight)
{
    return std::max(0, std::min(items * rowHeight, popHeight));
}

POINT AnchorInClient(int height, bool upwards) { return POINT{0, upwards ? 0 : height}; }

paint::State TypeButton(bool selected, bool over)
{
    return paint::FirstState({{paint::State::Selected, selected}, {paint::State::Over, over}});
}

}  // namespace combo
