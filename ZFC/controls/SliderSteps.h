// Inside the library only: where a range slider's knob goes for a pointer and what
// ratio that place reports (window-free, ZFCLogic).
#pragma once

namespace slider {

// The knob's offset for a pointer at `pointer` on a knob grabbed `click` pixels from its
// near edge, on a track whose knob travels `range` pixels: pointer − click, where an
// offset of 1 or less is 0 and one past the range is the range.
int KnobOffset(int pointer, int click, int range);

// offset / range in single precision; 0 for a track with no travel, which has no ratio.
float Ratio(int offset, int range);

// The offset `ratio` of the travel stands for, cut towards zero.
int OffsetOf(float ratio, int range);

}  // namespace slider
