// The print preview's choices without windows: the margin texts in millimetres, the zoom
// texts as factors, and where each page button (and leaving the page box) takes the page.
#pragma once

namespace preview {

// "狭い" 3, "標準" 10, "広い" 15; any other text 0.
int MarginMm(const char* text);

// "標準" 0.75, "拡大+25％" 1.0, "縮小-25％" 0.5; false (out left alone) for any other text.
bool ScaleFor(const char* text, float* out);

enum class PageStep { First, Previous, Next, Last, Leave };
// The page after a step from `now` with `last` pages. Previous stops at 1 and Next at
// the last page (a page already below 2 or at the last stays as it is); leaving the
// box turns a page above the last into the last and one of 0 or below into 1.
int StepPage(PageStep step, int now, int last);

}  // namespace preview
