// The scale of a period chart without a window: step ladders, zoom slider ratios, the
// top of the price scale and the scroll ranges and positions.
#include <gtest/gtest.h>

#include <string>

#include "model/KeisenElm.h"
#include "model/ScaleRules.h"

namespace {

// The scale top as the program first stated it: count up from the high plus ten steps.
long long ScaleTopByCounting(long long high, int k, int bottom)
{
    long long c = high + 10LL * k;
    while (!(c % k == 0 && c / (k / 5) > bottom)) ++c;
    return c;
}

}  // namespace

TEST(ScaleRules, LaddersPickTheFirstThresholdReached)
{
    struct Case {
        char period;
        long long high;
        int step;
    } cases[] = {
        {'d', 0, 5},           {'d', 149, 5},          {'d', 150, 50},        {'d', 7999, 500},
        {'d', 8000, 1000},     {'d', 2999999, 100000}, {'d', 3000000, 1000000},
        {'w', 0, 10},          {'w', 150, 100},        {'w', 59999, 10000},   {'w', 3000000, 2000000},
        {'m', 0, 10},          {'m', 18000, 10000},    {'m', 17999, 4000},    {'m', 5000, 2000},
        {'y', 0, 100},         {'y', 300, 400},        {'y', 14000, 10000},   {'y', 3000000, 3000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NehabaLadderStep(c.period, c.high), c.step) << c.period << " " << c.high;
}

TEST(ScaleRules, ComboItemsLackTheYearlyTopStep)
{
    EXPECT_EQ(NehabaComboItems('d').size(), 15u);
    EXPECT_EQ(NehabaComboItems('d').back(), "5");
    EXPECT_EQ(NehabaComboItems('w').size(), 13u);
    EXPECT_EQ(NehabaComboItems('m'), NehabaComboItems('y'));
    for (const std::string& item : NehabaComboItems('y')) EXPECT_NE(item, "3000000");
}

TEST(ScaleRules, HighestHighStartsAtTheNewestTradedBarAndSpans1002Bars)
{
    KeisenList bars;
    // Newest first: two future days without prices with absurd highs, then 1100 days.
    bars.AddKeisenElm({}, 999999.0, {}, {})->SetDate("2030-01-02");
    bars.AddKeisenElm({}, 888888.0, {}, {})->SetDate("2030-01-01");
    for (int i = 0; i < 1100; ++i) {
        const double high = i == 1001 ? 700.9 : i == 1002 ? 5000.0 : 100.0 + (i % 7);
        bars.AddKeisenElm(90.0, high, 80.0, 95.0);
    }
    // The 1002nd traded bar counts, the 1003rd does not.
    EXPECT_EQ(HighestHighFromNewestTraded(&bars), 700);
    EXPECT_EQ(HighestHighAll(&bars), 999999);

    KeisenList empty;
    EXPECT_EQ(HighestHighFromNewestTraded(&empty), 0);
    EXPECT_EQ(NehabaLadderStep('d', HighestHighFromNewestTraded(&empty)), 5);
}

TEST(ScaleRules, ZoomRatiosAndTheirWidthsAndGraduations)
{
    struct Case {
        float ratio;
        int width;
    } widths[] = {{0.0f, 2}, {0.049f, 2}, {0.05f, 7}, {0.07f, 7}, {0.1f, 3}, {0.2f, 5},
                  {0.55f, 11}, {0.9f, 19}, {0.949f, 19}, {0.95f, 21}, {1.0f, 21}};
    for (const Case& c : widths) EXPECT_EQ(BarWidthFromRatio(c.ratio, 7), c.width) << c.ratio;
    // Every width the slider places comes back from its own ratio.
    for (int w : {2, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21})
        EXPECT_EQ(BarWidthFromRatio(RatioFromBarWidth(w, -1), 0), w) << w;
    EXPECT_EQ(RatioFromBarWidth(4, 0.33f), 0.33f);

    struct Grad {
        float ratio;
        int graduation;
    } grads[] = {{0.0f, 1}, {0.19f, 1}, {0.2f, 2}, {0.4f, 4}, {0.6f, 5}, {0.79f, 5}, {0.8f, 10}};
    for (const Grad& g : grads) EXPECT_EQ(GraduationFromRatio(g.ratio), g.graduation) << g.ratio;
    for (int g : {1, 2, 4, 5, 10}) EXPECT_EQ(GraduationFromRatio(RatioFromGraduation(g, -1)), g);
    EXPECT_EQ(RatioFromGraduation(3, 0.42f), 0.42f);
}

TEST(ScaleRules, ScaleTopIsTheCountedValueComputedAtOnce)
{
    struct Case {
        long long high;
        int step;
        int bottom;
    } cases[] = {{0, 5, 1080}, {1234, 100, 1080}, {98765, 5000, 900}, {7, 10, 0},
                 {3100, 500, 1440}, {150, 50, 200}};
    for (const Case& c : cases)
        EXPECT_EQ(ScaleTop(c.high, c.step, c.bottom), ScaleTopByCounting(c.high, c.step, c.bottom))
            << c.high << " " << c.step << " " << c.bottom;
    // A yearly high of three million: 600,000-fold the desktop height would take the
    // counting loop hundreds of millions of steps.
    // (1080 + 1) × 600,000 = 648,600,000, up to the next multiple of the step.
    EXPECT_EQ(ScaleTop(3000000, 3000000, 1080), 651000000);
    // Steps below 5 have no fifth: it counts as 1, and a step below 1 as 1.
    EXPECT_EQ(ScaleTop(10, 2, 100), 102);
    EXPECT_EQ(ScaleTop(10, 0, 100), 101);
    // Beyond the int range the top is clamped instead of wrapping.
    EXPECT_EQ(ScaleTop(5000000000LL, 1000000, 1080), 2147483647);
}

TEST(ScaleRules, ScrollRangesAndPositions)
{
    // Step 100, graduation 5: 0.4 yen a pixel, 2 yen a graduation.
    const double pp = PixelToYen(100, 5);
    EXPECT_DOUBLE_EQ(pp, 0.4);
    EXPECT_EQ(PixelToYen(0, 5), 0.0);
    EXPECT_EQ(PixelToYen(100, 0), 0.0);
    // A scale of 0..6000 is 3000 graduations; a 400-pixel plot shows 80 of them.
    EXPECT_EQ(VerticalScrollMax(6000, 0, 5, pp, 400), 2920);
    EXPECT_EQ(VerticalScrollMax(6000, 0, 5, 0.0, 400), 1);
    // The newest bars at the right edge: 500 bars, a 300-pixel plot of 3-pixel slots.
    EXPECT_EQ(HorizontalScrollMax(500, 300, 3), 400);
    EXPECT_LE(HorizontalScrollMax(0, 300, 3), 0);
    EXPECT_EQ(ClampScroll(5, -3), 1);

    // The maximum puts price 0 at the bottom edge; each position less lifts it 2 yen.
    EXPECT_EQ(BottomYenAt(2920, 2920, 5, pp), 0);
    EXPECT_EQ(BottomYenAt(2820, 2920, 5, pp), 200);
    // And back: the position of a bottom edge, to the nearest graduation, within the range.
    EXPECT_EQ(VerticalPositionForBottomYen(200, 2920, 5, pp), 2820);
    EXPECT_EQ(VerticalPositionForBottomYen(1000000000, 2920, 5, pp), 1);
    EXPECT_EQ(VerticalPositionForBottomYen(200, 2920, 5, 0.0), 2920);
    // A close of 3000 in the middle of a 400-pixel plot: 200 rows of 0.4 yen above the
    // bottom edge at 2920.
    const int pos = VerticalPositionForClose(3000, 0, 2920, 5, pp, 400);
    EXPECT_EQ(pos, 2920 - 1500 + 40);
    EXPECT_EQ(BottomYenAt(pos, 2920, 5, pp), 2920);
    EXPECT_EQ(VerticalPositionForClose(1.0e9, 0, 2920, 5, pp, 400), 1);

    // Today's bar 60 bars before the newest stands 30 slots left of the right edge.
    EXPECT_EQ(HorizontalPositionForBar(60, 400, 500), 370);
    EXPECT_EQ(HorizontalPositionForBar(0, 400, 500), 400);
    // Fewer bars than the plot holds: the range is 1..1.
    EXPECT_EQ(HorizontalPositionForBar(0, -50, 40), 1);
}

TEST(ScaleRules, AListShorterThanThePlotKeepsTodayThirtySlotsFromTheRightEdge)
{
    const struct {
        int position, max, fromNewest, firstBar;
    } cases[] = {
        {370, 400, 60, 370},  // a list longer than the plot scrolls as it is told
        {1, 400, 60, 1},
        // 4 years and 100 coming ones on a plot of 263 slots: the oldest bar 230 slots
        // in, today's bar (the fourth) at slot 233, 30 before the right edge.
        {1, 104 - 263, 100, -229},
        // Today near the end of a list that almost fills the plot: no room to move right.
        {1, 250 - 263, 5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max);
        EXPECT_EQ(FirstBarForPosition(c.position, c.max, c.fromNewest), c.firstBar);
    }
}

// A list of 500 bars, today's bar at position 420 (80 coming market days after it).
TEST(ScaleRules, AResizeKeepsTodaysBarWhereItWasOrTheLeftEdgeOfHistory)
{
    const struct {
        const char* what;
        int firstBar, oldSlots, newSlots, position;
    } cases[] = {
        // Today 30 slots left of the right edge of 264 slots: first bar 420 + 30 − 264.
        {"narrowed by the side panel", 186, 264, 131, 319},
        {"widened again", 319, 131, 264, 186},
        {"narrowed to fewer slots than today stood from the edge", 186, 264, 20, 420},
        {"today at the left edge, widened", 420, 20, 264, 176},
        // Today out of view to the right: the bars the user scrolled to stay.
        {"scrolled back, narrowed", 100, 264, 131, 100},
        {"scrolled back, widened", 100, 131, 264, 100},
        // At the list's end today stands 80 slots left of the edge, and stays there.
        {"at the end, narrowed", 236, 264, 131, 369},
        {"at the end, today out of view, widened", 450, 50, 264, 236},
        // Too narrow to keep today 80 slots from the edge: 30, as a load puts it.
        {"at the end, narrowed below today's place", 236, 264, 50, 400},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PositionAfterResize(c.firstBar, c.oldSlots, c.newSlots, 420, 500), c.position) << c.what;
    // No today's bar: only a chart at its end follows the right edge.
    EXPECT_EQ(PositionAfterResize(186, 264, 131, 0, 500), 186);
    EXPECT_EQ(PositionAfterResize(236, 264, 131, 0, 500), 369);
}

TEST(ScaleRules, BarsFromNewest)
{
    KeisenList bars;
    KeisenElm* newest = bars.AddKeisenElm(1.0, 1.0, 1.0, 1.0);
    KeisenElm* older = bars.AddKeisenElm(1.0, 1.0, 1.0, 1.0);
    KeisenElm stranger;
    EXPECT_EQ(BarsFromNewest(&bars, newest), 0);
    EXPECT_EQ(BarsFromNewest(&bars, older), 1);
    EXPECT_EQ(BarsFromNewest(&bars, &stranger), 0);
}
