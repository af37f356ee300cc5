/*
 * Slider arithmetic: KnobOffset clamps a pointer, Ratio turns an offset into a fraction and
 * OffsetOf turns it back.
 */
#include "controls/SliderSteps.h"

namespace slider {

int KnobOffset(int pointer, int click, int range)
{
    const int offset = pointer - click;
    // With click 5, a pointer at 6 gives 0 and one at 7 gives 2.
    if (offset <= 1) return 0;
    return offset > range ? range : offset;
}

float Ratio(int offset, int range)
{
    if (range <= 0) return 0.0f;
    return static_cast<float>(offset) / static_cast<float>(range);
}

int OffsetOf(float ratio, int range)
{
    return static_cast<int>(static_cast<float>(range) * ratio);
}

}  // namespace slider
