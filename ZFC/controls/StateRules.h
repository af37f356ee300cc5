// Inside the library only: the rules every state control follows, in one place and
// without a window, so that each control and its tests read the same ones.
#pragma once

#include <windows.h>

#include "core/PaintState.h"

namespace state {

// The state whose background colour a state control shows, the first that holds:
// not enabled, button down, selected, mouse over, else the default.
paint::State BackState(bool enabled, bool pressed, bool selected, bool hover);

// A button release counts as a click only strictly inside the control's size:
// 0 < x < width and 0 < y < height (a point on an edge is outside).
bool ReleaseInside(POINT p, int width, int height);

// Hover tracking treats the edges as inside: 0 <= x <= width and 0 <= y <= height.
bool HoverInside(POINT p, int width, int height);

}  // namespace state
