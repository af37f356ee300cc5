/*
 * Turns bars, prices and a PlotScale into positions, rectangles and marks that a painter can draw,
 * without touching a device context. FirstDrawnBar gives the starting bar and x for the candles,
 * volume bars and date marks, which then step one slot per bar, so they stay aligned; LinePoints
 * works out the same slots for its own list. In the bar list GetLastElm is the oldest bar, GetPrev
 * leads to a newer one, and the head element is a sentinel that ends the walk. Prices become rows
 * through PriceY and PriceRow.
 */
#include "PlotRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "BunsekiGraphList.h"
#include "DateList.h"

namespace {

double Or0(const KeisenPrice& p) { return p ? *p : 0.0; }

int Trunc(double v)
{
    // Converting a double outside the int range is undefined in C++, so such values are clamped
    // first. NaN fails the comparison with 0 and becomes INT_MIN.
    if (!std::isfinite(v)) return v > 0 ? INT_MAX : INT_MIN;
    if (v >= INT_MAX) return INT_MAX;
    if (v <= INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

RECT Rect(int l, int t, int r, int b) { return RECT{l, t, r, b}; }

// The first seven characters of a date ("2024-01"), its month ("01") and its day ("05").
std::string YearMonthOf(const KeisenElm* b) { return std::string(b->GetDate()).substr(0, 7); }
std::string Part(const std::string& text, size_t at, size_t n)
{
    // All or nothing: a text too short for the whole field gives an empty string, so "2024-1"
    // asked for two characters at 5 yields "" and not "1".
    return text.size() >= at + n ? text.substr(at, n) : std::string();
}

DateMark Line(DateMarkKind kind, int x) { return DateMark{kind, x, RECT{}, std::string(), DATE_FONT_A, false}; }
DateMark Label(const RECT& box, const std::string& text, DateLabelFont font, bool centred)
{
    return DateMark{DATE_LABEL, 0, box, text, font, centred};
}

// The label rows above the bottom edge H.
RECT DayRow(int H, int l, int r) { return Rect(l, H - 21, r, H - 1); }
// The three rows stack upwards, 20 pixels each: with H 400 the days take 379 to 399, the months
// 359 to 379 and the years 339 to 359.
RECT MonthRow(int H, int l, int r) { return Rect(l, H - 41, r, H - 21); }
RECT YearRow(int H, int l, int r) { return Rect(l, H - 61, r, H - 41); }

// Labels a day at the first bar after each weekly date, and a month when the walk leaves it. The
// caller has checked that start.bar is not null. Without a weekly date for the first bar there are
// no marks at all.
void DailyMarks(const DrawStart& start, KeisenElm* head, DateList* weeks, const PlotScale& s,
                std::vector<DateMark>& out)
{
    KeisenElm* first = start.bar;
    DateElm* k = weeks ? weeks->SearchDate(first->GetDate()) : nullptr;
    if (!k) return;
    const int H = s.height, w = s.barWidth;
    std::string previousMonth = YearMonthOf(first);
    // The x where the month being walked begins; its label is centred between here and the next
    // change of month.
    int boundary = start.x;
    int x = start.x;
    for (KeisenElm* b = first; b && b != head && x <= s.width; b = b->GetPrev(), x += w) {
        // Dates in year-month-day form with leading zeros sort as text in date order. The test is
        // strict, so a bar dated on the weekly date itself still belongs to that week.
        if (_stricmp(b->GetDate(), k->GetDate()) > 0) {
            out.push_back(Line(DATE_TICK, x));
            out.push_back(Label(DayRow(H, x + 1, x + 31), Part(b->GetDate(), 8, 2), DATE_FONT_B, false));
            // The next label goes to the first bar after the week this bar is in: after
            // weeks without bars the weekly date catches up at once, so the bars that
            // follow do not each get a label of their own.
            do k = k->GetNext();
            while (k && _stricmp(b->GetDate(), k->GetDate()) > 0);
            if (!k) break;
        }
        const std::string month = YearMonthOf(b);
        if (month != previousMonth) {
            out.push_back(Line(DATE_GRID, x));
            const std::string mm = Part(previousMonth, 5, 2);
            out.push_back(Label(MonthRow(H, boundary + 1, x), mm, DATE_FONT_A, true));
            // The year stands once, above its January. When "2024-01" ends, "01" goes to the month
            // row and "2024" to the row above it.
            if (mm == "01") out.push_back(Label(YearRow(H, boundary + 1, x), Part(previousMonth, 0, 4), DATE_FONT_A, true));
            previousMonth = month;
            boundary = x;
        }
    }
}

// The loop has no limit on x: a year label needs the x where the year ends, which may lie beyond
// the right edge. The walk therefore goes on to the first change of year out there, or to the end
// of the list. Months are labelled at their start, with the new month's number.
void WeeklyMarks(const DrawStart& start, KeisenElm* head, const PlotScale& s, std::vector<DateMark>& out)
{
    KeisenElm* first = start.bar;
    const int H = s.height, w = s.barWidth;
    int year = first->GetYear(), month = first->GetMonth(), boundary = start.x, x = start.x;
    for (KeisenElm* b = first; b && b != head; b = b->GetPrev(), x += w) {
        if (b->GetYear() != year) {
            // Beyond the plot only the label of the year that began in it still shows.
            const bool beyond = x > s.width;
            out.push_back(Line(DATE_GRID, x));
            char text[8];
            snprintf(text, sizeof text, "%04d", year);
            out.push_back(Label(MonthRow(H, boundary + 1, x), text, DATE_FONT_A, true));
            year = b->GetYear();
            boundary = x;
            if (beyond) break;
        }
        // Still looking for the end of the year; month ticks out here would not show. The loop's
        // own step still moves on to the next bar.
        if (x > s.width) continue;
        if (b->GetMonth() != month) {
            out.push_back(Line(DATE_TICK, x));
            char text[8];
            snprintf(text, sizeof text, "%02d", b->GetMonth());
            out.push_back(Label(DayRow(H, x + 1, x + 31), text, DATE_FONT_B, false));
            month = b->GetMonth();
        }
    }
}

void YearLabels(const DrawStart& start, KeisenElm* head, const PlotScale& s, bool yearly,
                std::vector<DateMark>& out)
{
    KeisenElm* first = start.bar;
    const int H = s.height, w = s.barWidth;
    // A label is centred over the slots of a full year of monthly bars, or of ten yearly bars.
    // With slots 5 pixels wide a monthly label at x 100 spans 101 to 161.
    const int span = (yearly ? 10 : 12) * w;
    KeisenElm* older = first->GetNext();
    // The bar before the first drawn one decides whether a year starts here, so a plot that opens
    // in mid-year does not label that year. The oldest bar has none before it, and 0 makes it
    // count as a new year.
    int previousYear = older && older != head ? older->GetYear() : 0;
    int x = start.x;
    for (KeisenElm* b = first; b && b != head && x <= s.width; b = b->GetPrev(), x += w) {
        char text[8];
        snprintf(text, sizeof text, "%04d", b->GetYear());
        if (yearly) {
            if (b->GetYear() % 10 == 0) {
                out.push_back(Line(DATE_GRID, x));
                out.push_back(Label(DayRow(H, x + 1, x + span + 1), text, DATE_FONT_B, true));
            }
        } else if (b->GetYear() != previousYear) {
            if (b->GetYear() % 5 == 0) out.push_back(Line(DATE_GRID, x));
            out.push_back(Line(DATE_TICK, x));
            out.push_back(Label(DayRow(H, x + 1, x + span + 1), text, DATE_FONT_B, true));
        }
        previousYear = b->GetYear();
    }
}

}  // namespace

double PriceY(const PlotScale& s, double price)
{
    // Written as a negated test so that a NaN scale is caught along with 0 and negatives; the
    // price then sits on the bottom edge. With H 400, B 1000 and pp 2.5 a price of 1500 lies 200
    // rows up, at y 200.
    if (!(s.pixelToYen > 0)) return s.height;
    return s.height - (price - s.bottomYen) / s.pixelToYen;
}

int PriceRow(const PlotScale& s, double price) { return Trunc(PriceY(s, price)); }

// Undoes PriceY before truncation: in that example row 200 gives 200 × 2.5 + 1000 = 1500.
double PriceAtRow(const PlotScale& s, int y) { return (s.height - y) * s.pixelToYen + s.bottomYen; }

KeisenElm* FirstVisibleBar(KeisenList* bars, int firstBar)
{
    if (firstBar < 1) return nullptr;
    KeisenElm* head = bars->GetHeadElm();
    KeisenElm* b = bars->GetLastElm();
    if (b == head) return nullptr;
    // Bars can be reached only by stepping from the oldest, so the cost grows with firstBar.
    // Meeting the head means the list is too short.
    for (int i = 1; i < firstBar && b; ++i) {
        b = b->GetPrev();
        if (b == head) return nullptr;
    }
    return b;
}

DrawStart FirstDrawnBar(KeisenList* bars, const PlotScale& s)
{
    if (s.firstBar >= 1) return DrawStart{FirstVisibleBar(bars, s.firstBar), 0, s.firstBar};
    // Computed in 64 bits and capped, since a far negative firstBar would overflow an int. With
    // firstBar -2 and slots of 6 pixels the oldest bar starts at x 18.
    const long long x = (1LL - s.firstBar) * s.barWidth;
    return DrawStart{FirstVisibleBar(bars, 1), static_cast<int>(std::min<long long>(x, INT_MAX)), 1};
}

std::vector<CandleShape> Candles(KeisenList* bars, const PlotScale& s, int* lastBar)
{
    std::vector<CandleShape> out;
    KeisenElm* head = bars->GetHeadElm();
    const DrawStart start = FirstDrawnBar(bars, s);
    int index = start.index, x = start.x;
    for (KeisenElm* b = start.bar; b && b != head && x <= s.width; b = b->GetPrev()) {
        // A bar without trading draws nothing but still takes its slot, as x moves on below in
        // either case.
        if (!b->isNoTrade() && s.pixelToYen > 0) {
            const double o = Or0(b->GetOpen()), c = Or0(b->GetClose());
            // A close equal to the open counts as up; a bar with any split text takes the split
            // colours.
            const bool up = c >= o, split = b->GetBunkatsuText()[0] != '\0';
            CandleShape k;
            k.x = x;
            k.colours = split ? (up ? CANDLE_SPLIT_UP : CANDLE_SPLIT_DOWN) : (up ? CANDLE_UP : CANDLE_DOWN);
            const int centre = x + s.barWidth / 2;
            k.wickTop = POINT{centre, PriceRow(s, Or0(b->GetHigh()))};
            k.wickBottom = POINT{centre, PriceRow(s, Or0(b->GetLow()))};
            k.bodyTop = PriceRow(s, o);
            k.bodyBottom = PriceRow(s, c);
            // Compared as pixel rows, not prices: with H 400, B 800 and pp 2.5, an open of 1001
            // and a close of 1002 both fall on row 319.
            k.doji = k.bodyTop == k.bodyBottom;
            out.push_back(k);
        }
        x += s.barWidth;
        ++index;
        if (x <= s.width && lastBar) *lastBar = index;
    }
    return out;
}

std::vector<RECT> VolumeBars(KeisenList* bars, const PlotScale& s)
{
    std::vector<RECT> out;
    // Volume per pixel, taken from the whole list so that scrolling does not change the heights. A
    // maximum of 30000 gives 200, and a volume of 5000 is then 25 pixels high. The return below
    // also keeps 0 from being used as a divisor.
    const long long d = bars->GetMaxVolume() / 150;
    if (d == 0) return out;
    KeisenElm* head = bars->GetHeadElm();
    const DrawStart start = FirstDrawnBar(bars, s);
    int x = start.x;
    for (KeisenElm* b = start.bar; b && b != head && x <= s.width; b = b->GetPrev()) {
        out.push_back(Rect(x, s.height - static_cast<int>(b->GetVolume() / d), x + s.barWidth, s.height));
        x += s.barWidth;
    }
    return out;
}

std::vector<PriceMark> PriceScaleMarks(const PlotScale& s, int kijyunchi)
{
    std::vector<PriceMark> out;
    if (kijyunchi == 0 || !(s.pixelToYen > 0)) return out;
    const long long k = kijyunchi, fifth = k / 5, twentieth = k / 20;
    // Each price is computed from the row number and not summed up row by row, so rounding errors
    // do not build up. With step 100, B 1000 and pp 0.5, row 200 (1200) gets a grid line, row 40
    // (1020) a long tick and row 10 (1005) a short one. The tests on k below come first because a
    // fifth or twentieth of a smaller step is 0 and cannot divide.
    for (int y = s.height, row = 0; y >= 1; --y, ++row) {
        // The row's price to two decimals, as the label would print it.
        const long long cents = std::llround((s.bottomYen + row * s.pixelToYen) * 100.0);
        if (cents % 100 != 0) continue;
        const long long m = cents / 100;
        if (m % k == 0)
            out.push_back({y, PRICE_GRID, m});
        else if (k >= 5 && m % fifth == 0)
            out.push_back({y, PRICE_TICK_LONG, m});
        else if (k >= 20 && m % twentieth == 0)
            out.push_back({y, PRICE_TICK_SHORT, m});
    }
    return out;
}

std::vector<DateMark> DateScaleMarks(char period, KeisenList* bars, DateList* weeks, const PlotScale& s)
{
    std::vector<DateMark> out;
    const DrawStart start = FirstDrawnBar(bars, s);
    // The period functions read start.bar without testing it, so an empty list or a firstBar past
    // its end must stop here.
    if (!start.bar || s.barWidth < 1 || start.x > s.width) return out;
    KeisenElm* head = bars->GetHeadElm();
    switch (period) {
    case 'd': DailyMarks(start, head, weeks, s, out); break;
    case 'w': WeeklyMarks(start, head, s, out); break;
    case 'm': YearLabels(start, head, s, false, out); break;
    case 'y': YearLabels(start, head, s, true, out); break;
    default: break;
    }
    return out;
}

std::vector<POINT> LinePoints(BunsekiGraphList* line, const PlotScale& s, int barCount)
{
    std::vector<POINT> out;
    if (!line || s.firstBar > barCount || !(s.pixelToYen > 0)) return out;
    // Before the oldest bar (a list shorter than the plot) the line begins at the oldest.
    const int first = std::max(s.firstBar, 1);
    BunsekiGraphElement* n = line->GetLastNode();
    // Nodes are counted from the oldest just as bars are, so the line matches the candles only if
    // its list has a node for each bar from the oldest on.
    for (int i = 1; n && i < first; ++i) n = n->Newer();
    for (int x = (first - s.firstBar) * s.barWidth + s.barWidth / 2; n && n->GetKeisenElm();
         n = n->Newer(), x += s.barWidth) {
        if (n->HasValue() && n->GetValue() > 0) out.push_back(POINT{x, PriceRow(s, n->GetValue())});
        // Tested after the point is added, so one point beyond the right edge is kept and the line
        // runs on to the edge instead of stopping at the last slot inside.
        if (x - s.barWidth / 2 > s.width) break;
    }
    return out;
}

SnapChoice SnapPrice(const KeisenElm* bar, double p)
{
    const double h = Or0(bar->GetHigh()), o = Or0(bar->GetOpen());
    const double c = Or0(bar->GetClose()), l = Or0(bar->GetLow());
    const double dh = std::fabs(p - h), dopen = std::fabs(p - o);
    const double dc = std::fabs(p - c), dl = std::fabs(p - l);
    // The order of these tests settles ties: with a high of 1010 and an open of 1000, a pointer at
    // 1005 is 5 from both and takes the high.
    if (dh <= dopen && dh <= dc && dh <= dl) return {3, h, "高値 "};
    if (dopen <= dc && dopen <= dl) return {0, o, "始値 "};
    if (dc <= dl) return {1, c, "終値 "};
    return {2, l, "安値 "};
}

MeasureDateLefts PlaceMeasureDates(int anchorX, int anchorW, int currentX, int currentW)
{
    constexpr int kApart = 2 * 2 + 2;  // two patch margins and a gap
    MeasureDateLefts lefts{anchorX, currentX};
    if (anchorX <= currentX) {
        // With the anchor at 100, a date 60 wide and the current bar at 150, 100 + 60 + 6 passes
        // 150, so the anchor date moves to 40 and ends at 100. From 166 on both stay where they
        // are.
        if (anchorX + anchorW + kApart > currentX) lefts.anchor = anchorX - anchorW;
    } else if (currentX + currentW + kApart > anchorX) {
        lefts.current = currentX - currentW;
    }
    return lefts;
}
