/*
 * Picks a background state by priority and tests points in two ways that differ only on the edges.
 */
#include "controls/StateRules.h"

namespace state {

paint::State BackState(bool enabled, bool pressed, bool selected, bool hover)
{
    // Order is priority: a disabled control that is also pressed shows Disabled.
    return paint::FirstState({{paint::State::Disabled, !enabled},
                              {paint::State::ButtonDown, pressed},
                              {paint::State::Selected, selected},
                              {paint::State::Over, hover}});
}

bool ReleaseInside(POINT p, int width, int height)
{
    return p.x > 0 && p.x < width && p.y > 0 && p.y < height;
}

bool HoverInside(POINT p, int width, int height)
{
    return p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height;
}

}  // namespace state
