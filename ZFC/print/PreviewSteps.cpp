/*
 * Matches choice texts byte for byte and does the page arithmetic, with no state between calls.
 * The literals must share the callers' encoding, or no text matches.
 */
#include "print/PreviewSteps.h"

#include <cstring>

namespace preview {

int MarginMm(const char* text)
{
    if (!text) return 0;
    if (std::strcmp(text, "狭い") == 0) return 3;
    if (std::strcmp(text, "標準") == 0) return 10;
    if (std::strcmp(text, "広い") == 0) return 15;
    return 0;
}

bool ScaleFor(const char* text, float* out)
{
    if (!text) return false;
    if (std::strcmp(text, "標準") == 0) *out = 0.75f;
    else if (std::strcmp(text, "拡大+25％") == 0) *out = 1.0f;
    else if (std::strcmp(text, "縮小-25％") == 0) *out = 0.5f;
    else return false;
    return true;
}

int StepPage(PageStep step, int now, int last)
{
    switch (step) {
    case PageStep::First: return 1;
    case PageStep::Previous: return now < 2 ? now : now - 1;
    case PageStep::Next: return now >= last ? now : now + 1;
    case PageStep::Last: return last;
    // The upper limit is tested first: with `last` 0, page 3 gives 0, not 1.
    case PageStep::Leave: return now > last ? last : now <= 0 ? 1 : now;
    }
    // Reached only by a value outside the enum.
    return now;
}

}  // namespace preview
