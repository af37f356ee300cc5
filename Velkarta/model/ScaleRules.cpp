/*
 * Turns a chart's highest high, price step, zoom settings and plot size into the numbers its price
 * scale and scroll bars run on. The high picks a step from a ladder, high and step give the
 * scale's top, and step and graduation give the yen per pixel. The scroll maxima follow from
 * these, and the position functions take a maximum the caller has already computed. Nothing is
 * remembered between calls, since the statics are constant tables.
 */
#include "ScaleRules.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "KeisenElm.h"

namespace {

// Rungs stand in descending order of threshold, because the lookup takes the first one the high
// reaches.
struct Rung {
    long long threshold;
    int step;
};

struct Ladder {
    std::vector<Rung> rungs;
    int last;
};

const Ladder& LadderOf(char period)
{
    static const Ladder day{{{3000000, 1000000}, {800000, 100000}, {300000, 50000}, {100000, 20000},
                             {80000, 10000}, {50000, 5000}, {20000, 2000}, {8000, 1000}, {3000, 500},
                             {1000, 200}, {300, 100}, {150, 50}},
                            5};
    static const Ladder week{{{3000000, 2000000}, {800000, 200000}, {300000, 100000}, {100000, 40000},
                              {60000, 20000}, {30000, 10000}, {8000, 2000}, {3000, 1000}, {1000, 400},
                              {300, 200}, {150, 100}},
                             10};
    static const Ladder month{{{3000000, 2000000}, {800000, 200000}, {300000, 100000}, {100000, 40000},
                               {60000, 20000}, {18000, 10000}, {8000, 4000}, {5000, 2000}, {3000, 1000},
                               {1000, 400}, {300, 200}, {150, 100}},
                              10};
    static const Ladder year{{{3000000, 3000000}, {800000, 2000000}, {300000, 200000}, {100000, 100000},
                              {60000, 40000}, {30000, 20000}, {14000, 10000}, {5000, 4000}, {3000, 2000},
                              {1000, 1000}, {300, 400}, {150, 200}},
                             100};
    // A letter other than week, month or year gets the daily ladder.
    switch (period) {
    case kPeriodWeek: return week;
    case kPeriodMonth: return month;
    case kPeriodYear: return year;
    default: return day;
    }
}

// The limits keep the cast to 64 bits defined for huge highs. Half the range is returned there so
// that ScaleTop can still add its margin without overflow.
long long TruncatedHigh(const KeisenElm* b)
{
    const KeisenPrice& h = b->GetHigh();
    if (!h || !std::isfinite(*h)) return 0;
    const double t = std::trunc(*h);
    if (t >= 9.0e18) return LLONG_MAX / 2;
    if (t <= -9.0e18) return LLONG_MIN / 2;
    return static_cast<long long>(t);
}

int ClampInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// Cuts towards zero. NaN and infinity become 0, and the inner clamp must come before the cast,
// which is undefined for a double outside the 64-bit range.
int TruncInt(double v)
{
    if (!std::isfinite(v)) return 0;
    return ClampInt(static_cast<long long>(std::clamp(std::trunc(v), -9.0e18, 9.0e18)));
}

}  // namespace

// A daily high of 2500 misses the 3000 rung and reaches 1000, so its step is 200. A high of 149
// reaches none and gets the last step, 5.
int NehabaLadderStep(char period, long long highestHigh)
{
    const Ladder& ladder = LadderOf(period);
    for (const Rung& r : ladder.rungs)
        if (highestHigh >= r.threshold) return r.step;
    return ladder.last;
}

const std::vector<std::string>& NehabaComboItems(char period)
{
    static const std::vector<std::string> day{"1000000", "100000", "50000", "20000", "10000",
                                              "5000",    "2000",   "1000",  "500",   "200",
                                              "100",     "50",     "20",    "10",    "5"};
    static const std::vector<std::string> week{"2000000", "200000", "100000", "40000", "20000",
                                               "10000",   "2000",   "1000",   "400",   "200",
                                               "100",     "50",     "10"};
    static const std::vector<std::string> monthYear{"2000000", "200000", "100000", "40000", "20000",
                                                    "10000",   "4000",   "2000",   "1000",  "400",
                                                    "200",     "100",    "50",     "10"};
    if (period == kPeriodDay) return day;
    if (period == kPeriodWeek) return week;
    return monthYear;
}

// Only the newest bars without an open are skipped. A later one without an open still uses up a
// place in the span.
long long HighestHighFromNewestTraded(KeisenList* bars)
{
    KeisenElm* b = bars->GetFirstElm();
    while (b && !b->GetOpen()) b = b->GetNext();
    long long h = 0;
    for (int n = 0; b && n < kNehabaSpan; ++n, b = b->GetNext()) h = std::max(h, TruncatedHigh(b));
    return h;
}

long long HighestHighAll(KeisenList* bars)
{
    long long h = 0;
    for (KeisenElm* b = bars->GetFirstElm(); b; b = b->GetNext()) h = std::max(h, TruncatedHigh(b));
    return h;
}

int ScaleTop(long long highestHigh, int kijyunchi, int desktopBottom)
{
    const long long k = std::max(kijyunchi, 1);
    const long long fifth = std::max<long long>(k / 5, 1);
    // c / fifth > bottom holds from (bottom + 1) × fifth on.
    const long long least = std::max(std::max<long long>(highestHigh, 0) + 10 * k,
                                     (static_cast<long long>(std::max(desktopBottom, 0)) + 1) * fifth);
    const long long top = (least + k - 1) / k * k;
    return ClampInt(top);
}

// Fifty graduations make one step: step 200 at 5 pixels gives 0.8 yen a pixel. The 0 for bad input
// is what the scroll functions test for before they divide.
double PixelToYen(int kijyunchi, int yIchimemori)
{
    if (kijyunchi < 1 || yIchimemori < 1) return 0;
    return kijyunchi / (50.0 * yIchimemori);
}

int BarWidthFromRatio(float r, int current)
{
    if (r < 0.05f) return 2;
    if (r < 0.1f) return current;
    static const struct {
        float below;
        int width;
    } steps[] = {{0.2f, 3}, {0.3f, 5}, {0.4f, 7}, {0.5f, 9}, {0.6f, 11}, {0.7f, 13},
                 {0.8f, 15}, {0.9f, 17}, {0.95f, 19}};
    for (const auto& s : steps)
        if (r < s.below) return s.width;
    return 21;
}

// Each ratio lies inside the band that BarWidthFromRatio maps to the same width, so a width
// survives the way to the slider and back. Change both tables together.
float RatioFromBarWidth(int width, float current)
{
    switch (width) {
    case 2: return 0.0f;
    case 3: return 0.15f;
    case 5: return 0.25f;
    case 7: return 0.35f;
    case 9: return 0.45f;
    case 11: return 0.55f;
    case 13: return 0.65f;
    case 15: return 0.75f;
    case 17: return 0.85f;
    case 19: return 0.925f;
    case 21: return 1.0f;
    default: return current;
    }
}

int GraduationFromRatio(float r)
{
    if (r < 0.2f) return 1;
    if (r < 0.4f) return 2;
    if (r < 0.6f) return 4;
    if (r < 0.8f) return 5;
    return 10;
}

// As with the widths, each ratio must stay inside its band in GraduationFromRatio.
float RatioFromGraduation(int graduation, float current)
{
    switch (graduation) {
    case 1: return 0.0f;
    case 2: return 0.3f;
    case 4: return 0.5f;
    case 5: return 0.7f;
    case 10: return 1.0f;
    default: return current;
    }
}

int VerticalScrollMax(int scaleMax, int scaleMin, int yIchimemori, double pixelToYen, int plotHeight)
{
    // The negated comparison also catches NaN, which a test for <= 0 would let through.
    if (yIchimemori < 1 || !(pixelToYen > 0)) return 1;
    const int graduations = TruncInt((static_cast<double>(scaleMax) - scaleMin) / (yIchimemori * pixelToYen));
    return graduations - plotHeight / yIchimemori;
}

// Left unclamped on purpose: FirstBarForPosition needs the zero or negative result to place a list
// shorter than the plot.
int HorizontalScrollMax(int barCount, int plotWidth, int xHabaP)
{
    return barCount - plotWidth / std::max(xHabaP, 1);
}

// The upper bound is raised to 1 first, since std::clamp is undefined when it lies below the lower
// one.
int ClampScroll(int position, int max) { return std::clamp(position, 1, std::max(max, 1)); }

int BottomYenAt(int position, int verticalMax, int yIchimemori, double pixelToYen)
{
    return TruncInt(yIchimemori * pixelToYen * (static_cast<double>(verticalMax) - position));
}

// Inverts BottomYenAt. At 4 yen a graduation and a maximum of 10730, a bottom of 2000 yen is 500
// graduations up, position 10230.
int VerticalPositionForBottomYen(int bottomYen, int verticalMax, int yIchimemori, double pixelToYen)
{
    const double graduation = yIchimemori * pixelToYen;
    if (!(graduation > 0)) return ClampScroll(verticalMax, verticalMax);
    return ClampScroll(TruncInt(static_cast<double>(verticalMax) - std::round(bottomYen / graduation)), verticalMax);
}

int VerticalPositionForClose(double close, int scaleMin, int verticalMax, int yIchimemori,
                             double pixelToYen, int plotHeight)
{
    if (yIchimemori < 1 || !(pixelToYen > 0)) return ClampScroll(verticalMax, verticalMax);
    const int up = TruncInt((close - scaleMin) / (yIchimemori * pixelToYen));
    // Half the plot is added because positions count downwards. With a close of 2500, minimum 0, 4
    // yen a graduation of 5 pixels, height 600 and maximum 10730, this gives 10730 − 625 + 60 =
    // 10165.
    const long long p = static_cast<long long>(verticalMax) - up + (plotHeight / 2) / yIchimemori;
    return ClampScroll(ClampInt(p), verticalMax);
}

int HorizontalPositionForBar(int fromNewest, int horizontalMax, int barCount)
{
    // With 1000 bars and 200 slots the maximum is 800. A bar 50 before the newest gets 780, while
    // the newest itself would get 830 and is clamped to 800.
    long long p = static_cast<long long>(horizontalMax) - fromNewest + kTodayFromRightEdge;
    if (barCount < p) p = barCount - 1;
    return ClampScroll(ClampInt(p), horizontalMax);
}

int FirstBarForPosition(int position, int horizontalMax, int fromNewest)
{
    if (horizontalMax >= 1) return position;
    // 100 bars in 200 slots have a maximum of −100, so the newest bar gives −70 and stands 30
    // slots from the right edge.
    const long long lead = static_cast<long long>(horizontalMax) - fromNewest + kTodayFromRightEdge;
    return lead < position ? ClampInt(lead) : position;
}

int PositionAfterResize(int firstBar, int oldSlots, int newSlots, int anchor, int barCount)
{
    // The bar at the right edge: past the plot's whole slots, the one cut by the edge.
    const long long right = static_cast<long long>(firstBar) + oldSlots;
    // The anchor must be tested against 1 as well, because `firstBar` can be below 1 and 0 means
    // no anchor.
    const bool showsAnchor = anchor >= 1 && anchor >= firstBar && anchor < right;
    const bool atEnd = right >= barCount;
    if (showsAnchor) {
        // First bar 780 with 200 slots puts anchor 950 at a gap of 30. Shrinking to 150 slots
        // gives 950 + 30 − 150 = 830.
        long long gap = right - anchor;  // slots from the anchor's to the edge
        if (gap > newSlots) gap = std::min(kTodayFromRightEdge, std::max(newSlots, 0));
        return ClampInt(anchor + gap - newSlots);
    }
    return atEnd ? ClampInt(right - newSlots) : firstBar;
}

int BarsFromNewest(KeisenList* bars, KeisenElm* bar)
{
    int n = 0;
    for (KeisenElm* b = bars->GetFirstElm(); b; b = b->GetNext(), ++n)
        if (b == bar) return n;
    return 0;
}
