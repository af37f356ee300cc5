// The print preview's margin and zoom texts and its page steps, as tables.
#include <gtest/gtest.h>

#include "print/PreviewSteps.h"

// Checks the preview's text lookups and page arithmetic by plain calls, without a window,
// including texts and page numbers outside the expected ones.
TEST(PreviewSteps, MarginTextsInMillimetres)
{
    // The whole text has to match: 上広い ends in 広い but gives 0, as do empty and null.
    const struct {
        const char* text;
        int mm;
    } cases[] = {{"狭い", 3}, {"標準", 10}, {"広い", 15}, {"上広い", 0}, {"", 0}, {nullptr, 0}};
    for (const auto& c : cases) EXPECT_EQ(preview::MarginMm(c.text), c.mm) << (c.text ? c.text : "null");
}

TEST(PreviewSteps, ZoomTextsAreFixedFactorsNotSteps)
{
    const struct {
        const char* text;
        bool known;
        float scale;
    } cases[] = {{"標準", true, 0.75f}, {"拡大+25％", true, 1.0f}, {"縮小-25％", true, 0.5f},
                 {"100%", false, 0.3f}, {nullptr, false, 0.3f}};
    for (const auto& c : cases) {
        // Differs from all the known factors, so an unknown text must leave it alone, and 拡大+25％
        // must give 1.0, not 0.55.
        float scale = 0.3f;
        EXPECT_EQ(preview::ScaleFor(c.text, &scale), c.known);
        EXPECT_EQ(scale, c.scale) << "exactly, whatever the zoom was before";
    }
}

TEST(PreviewSteps, PageButtonsAndLeavingTheBox)
{
    using preview::PageStep;
    // Previous and Next stop at the ends but do not pull a stray page back: 0 stays 0 and 600
    // stays 600. Leave does, taking -4 to 1 and 501 to 500.
    const struct {
        PageStep step;
        int now, last, next;
    } cases[] = {
        {PageStep::First, 7, 500, 1},   {PageStep::Previous, 1, 500, 1},
        {PageStep::Previous, 0, 500, 0}, {PageStep::Previous, 7, 500, 6},
        {PageStep::Next, 500, 500, 500}, {PageStep::Next, 499, 500, 500},
        {PageStep::Next, 600, 500, 600}, {PageStep::Last, 3, 500, 500},
        {PageStep::Leave, 0, 500, 1},    {PageStep::Leave, -4, 500, 1},
        {PageStep::Leave, 501, 500, 500}, {PageStep::Leave, 42, 500, 42},
    };
    for (const auto& c : cases)
        EXPECT_EQ(preview::StepPage(c.step, c.now, c.last), c.next)
            << static_cast<int>(c.step) << " from " << c.now << " of " << c.last;
}
