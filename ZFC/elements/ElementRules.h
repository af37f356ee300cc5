// Inside the library only: the choices an element makes when it draws, without a window
// (ZFCLogic): which colours its background box takes, and how far a text that does not
// fit is shrunk.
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

}  // namespace elementrules
