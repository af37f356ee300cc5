// A picture made smaller by averaging, without windows: each pixel of the smaller picture
// is the mean of the block of source pixels it covers, so a one-pixel line or the stroke
// of a small character still shows (lighter) where dropping rows and columns, as
// StretchBlt does under Wine even in its HALFTONE mode, would lose it.
#pragma once

#include <cstdint>

namespace pixels {

// `src` is `sw` x `sh` pixels, `dst` `dw` x `dh`, both rows top first, each pixel
// 0x00RRGGBB (a 32-bit DIB). The source blocks split the picture without overlap: block
// dx runs from dx * sw / dw up to (dx + 1) * sw / dw, and holds one pixel at least. The
// top byte of every result is 0.
void ShrinkByAverage(const uint32_t* src, int sw, int sh, uint32_t* dst, int dw, int dh);

}  // namespace pixels
