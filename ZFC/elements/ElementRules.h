// Inside the library only: the choices an element makes when it draws, without a window
// (ZFCLogic): which colours its background box takes, how far a text that does not fit
// is shrunk, and where a table cell places its text.
#pragma once

#include <windows.h>

#include <functional>

#include "Colorable.h"

namespace elementrules {

struct BackColours {
    COLORREF pen;
    COLORREF brush;
};

// The background box: the first state that holds picks the pen and the brush colour of
// the pen and background sets: not enabled (the disabled colours), the selection mark,
// the focus, the pointer over it; otherwise the normal colours.
BackColours ChooseBack(const Colorable& pen, const Colorable& back, bool enabled, bool selection,
                       bool focus, bool over);

// The smallest point size a shrinking text is tried at.
constexpr int kSmallestFit = 6;

// The point size a text is drawn at when it must fit: from `size` down by one while
// `tooWide(size)` says the text reaches the right edge, never below kSmallestFit.
int FitPointSize(int size, const std::function<bool(int)>& tooWide);

// A table cell's text placement as the editor writes it: horizontal 0 left, 1 centre,
// 2 right; vertical 0 top, 4 centre, 8 bottom (each the DrawText flag of that place). Any
// other number (a document made elsewhere) is the cell's default: left, centre.
int CellHorizontal(int hichi);
int CellVertical(int vichi);
// The DrawText format of a table cell's text: the placement `format` holds, on one line,
// cut with an ellipsis. No other flag reaches DrawText: DT_MODIFYSTRING would write into
// the text, DT_CALCRECT would draw nothing.
UINT CellTextFormat(UINT format);

}  // namespace elementrules
