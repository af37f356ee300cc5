// Inside the library only: the decisions of the combo box family and the select button
// that need no window, so that the controls and their tests read the same ones.
#pragma once

#include <windows.h>

#include "core/PaintState.h"

namespace combo {

// The height a list of `items` rows of `rowHeight` opens to: every row, but at most
// `popHeight`; never below 0.
int OpenedHeight(int items, int rowHeight, int popHeight);

// Where a list opens, in the opener's client coordinates: its bottom-left corner, or its
// top-left corner when the list grows upwards from there.
POINT AnchorInClient(int height, bool upwards);

// The combo-like push button's face: pressed (its selected flag), else mouse over, else
// the default; it has no disabled look.
paint::State TypeButton(bool selected, bool over);

}  // namespace combo
