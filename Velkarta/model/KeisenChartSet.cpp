#include "KeisenChartSet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "BunsekiList.h"

namespace {

double Or0(const KeisenPrice& p) { return p ? *p : 0.0; }

bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(); }

// Prices of a day before splits are multiplied by `factor` (the product of 1 / r), its
// volume by `volumeFactor` (the product of r), so that both read in today's shares.
void Scale(KeisenElm* d, double factor, double volumeFactor)
{
    if (factor != 1.0) {
        if (d->GetOpen()) d->SetOpen(*d->GetOpen() * factor);
        if (d->GetHigh()) d->SetHigh(*d->GetHigh() * factor);
        if (d->GetLow()) d->SetLow(*d->GetLow() * factor);
        if (d->GetClose()) d->SetClose(*d->GetClose() * factor);
    }
    if (volumeFactor != 1.0 && d->GetVolume())
        d->SetVolumeRounded(static_cast<double>(d->GetVolume()) * volumeFactor);
}

bool HoldsPrice(const KeisenElm* d)
{
    return d->GetOpen() || d->GetHigh() || d->GetLow() || d->GetClose();
}

// yyyymmdd of a bar, for ordering.
int DayNum(const KeisenElm* d) { return d->GetYear() * 10000 + d->GetMonth() * 100 + d->GetDay(); }

// The day of a split as yyyymmdd, read the way bar dates are ("-" or "/", with or
// without leading zeros); 0 when the text is no date.
int SplitDay(const std::string& text)
{
    KeisenElm probe;
    probe.SetDate(text.c_str());
    const int y = probe.GetYear(), m = probe.GetMonth(), d = probe.GetDay();
    if (y <= 0 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return 0;
    return DayNum(&probe);
}

// A period of only future market days has a high and a close of 0 by now; it gets an
// open and a low of 0 as well.
void CloseFutureBar(KeisenElm* b)
{
    if (!b) return;
    const KeisenPrice& h = b->GetHigh();
    const KeisenPrice& c = b->GetClose();
    if (h && *h == 0 && c && *c == 0) {
        b->SetOpen(0.0);
        b->SetLow(0.0);
    }
}

// The period bar being filled and the oldest day it has taken so far, whose date it
// gets when it is complete.
struct PeriodBar {
    KeisenElm* bar = nullptr;
    KeisenElm* oldestDay = nullptr;
    void Finish()
    {
        if (bar) bar->SetDate(oldestDay->GetDate());
    }
};

// One more (older) day into a period bar.
void TakeDay(PeriodBar& p, KeisenElm* d)
{
    KeisenElm* b = p.bar;
    p.oldestDay = d;
    const double o = Or0(d->GetOpen()), h = Or0(d->GetHigh());
    const double l = Or0(d->GetLow()), c = Or0(d->GetClose());
    if (o > 0) b->SetOpen(o);
    if (!b->GetHigh() || *b->GetHigh() == 0 || h > *b->GetHigh()) b->SetHigh(h);
    if (l > 0 && (!b->GetLow() || *b->GetLow() == 0 || l < *b->GetLow())) b->SetLow(l);
    if (!b->GetClose() || *b->GetClose() == 0) b->SetClose(c);
    b->AddVolume(d->GetVolume());
}

KeisenElm* NewPeriodBar(KeisenList& list) { return list.AddKeisenElm({}, {}, {}, {}); }

}  // namespace

double KeisenSplitRatio(const char* text)
{
    if (!text) return 0;
    char* end = nullptr;
    const double r = strtod(text, &end);
    if (end == text) return 0;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end || !std::isfinite(r) || r <= 0) return 0;
    return r;
}

bool KeisenChartSet::Build(const std::vector<KeisenSplit>& splits, const BunsekiList* definitions,
                           int darkTheme, const std::atomic<bool>* cancel)
{
    KeisenChart& day = charts[KEISEN_DAY];
    CreateBunsekiGraphList(&day.bars, definitions, &day.lines, darkTheme);
    AttachSplits(splits);
    day.calcs.Release();
    CreateGraphKeisanList(&day.calcs, &day.lines);
    if (Cancelled(cancel)) return false;

    Aggregate();
    FillTradeGaps();
    AddFutureRoom();
    if (Cancelled(cancel)) return false;

    for (int p = KEISEN_WEEK; p < KEISEN_PERIODS; ++p) {
        KeisenChart& chart = charts[p];
        CreateBunsekiGraphList(&chart.bars, definitions, &chart.lines, darkTheme);
        chart.calcs.Release();
        CreateGraphKeisanList(&chart.calcs, &chart.lines);
    }
    for (int p = KEISEN_DAY; p < KEISEN_PERIODS; ++p) {
        if (Cancelled(cancel)) return false;
        RunCalculations(p);
    }
    return true;
}

void KeisenChartSet::AttachSplits(const std::vector<KeisenSplit>& splits)
{
    KeisenList& bars = charts[KEISEN_DAY].bars;
    KeisenElm* head = bars.GetHeadElm();
    KeisenElm* oldest = bars.GetLastElm();
    // An announced split whose day has not come yet changes nothing: every price stored
    // is from before it. It applies once a bar with prices on or after its day exists.
    KeisenElm* newestPriced = bars.GetFirstElm();
    while (newestPriced && !HoldsPrice(newestPriced)) newestPriced = newestPriced->GetNext();
    if (!newestPriced) return;
    const int first = DayNum(oldest), last = DayNum(newestPriced);

    std::vector<std::pair<int, const KeisenSplit*>> due;
    for (const KeisenSplit& s : splits) {
        // A ratio that is no positive number would divide by zero or flip signs.
        if (KeisenSplitRatio(s.ratio.c_str()) == 0) continue;
        // Before every bar there is nothing to adjust.
        const int day = SplitDay(s.date);
        if (day >= first && day <= last) due.push_back({day, &s});
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each split goes to the first bar on or after its day, which need not be a day
    // with a bar (a weekend, a holiday, a suspended day): the days before it are the
    // ones adjusted. Two splits on one bar multiply.
    size_t i = 0;
    for (KeisenElm* b = oldest; b != head && i < due.size(); b = b->GetPrev())
        for (const int day = DayNum(b); i < due.size() && due[i].first <= day; ++i)
            b->AddBunkatsuText(due[i].second->ratio.c_str());
}

void KeisenChartSet::Aggregate()
{
    KeisenList& week = charts[KEISEN_WEEK].bars;
    KeisenList& month = charts[KEISEN_MONTH].bars;
    KeisenList& year = charts[KEISEN_YEAR].bars;
    PeriodBar w, m, y;
    double factor = 1.0, volumeFactor = 1.0;
    newestTraded = oldestTraded = nullptr;

    for (KeisenElm* d = charts[KEISEN_DAY].bars.GetFirstElm(); d; d = d->GetNext()) {
        Scale(d, factor, volumeFactor);
        if (d->GetOpen()) {
            if (!newestTraded) newestTraded = d;
            oldestTraded = d;
        }
        // Keys carry the year, so that a gap of a year never joins two weeks or months.
        const int weekKey = d->GetWeekKey();
        if (!w.bar || weekKey != week.GetWeekKey()) {
            w.Finish();
            CloseFutureBar(w.bar);
            w.bar = NewPeriodBar(week);
            week.SetWeekKey(weekKey);
        }
        const int monthKey = d->GetYear() * 100 + d->GetMonth();
        if (!m.bar || monthKey != month.GetMonthKey()) {
            m.Finish();
            CloseFutureBar(m.bar);
            m.bar = NewPeriodBar(month);
            month.SetMonthKey(monthKey);
        }
        if (!y.bar || d->GetYear() != year.GetYearKey()) {
            y.Finish();
            y.bar = NewPeriodBar(year);
            year.SetYearKey(d->GetYear());
        }
        TakeDay(w, d);
        TakeDay(m, d);
        TakeDay(y, d);

        const char* ratio = d->GetBunkatsuText();
        if (ratio[0]) {
            w.bar->AddBunkatsuText(ratio);
            m.bar->AddBunkatsuText(ratio);
            y.bar->AddBunkatsuText(ratio);
            // The split applies to the days before its day, not to the day itself.
            const double r = KeisenSplitRatio(ratio);
            if (r > 0) {
                factor /= r;
                volumeFactor *= r;
            }
        }
    }
    w.Finish();
    m.Finish();
    y.Finish();
}

void KeisenChartSet::FillTradeGaps()
{
    if (!oldestTraded) return;
    for (KeisenElm* d = oldestTraded; d; d = d->GetPrev()) {
        if (d == newestTraded && d != oldestTraded) break;
        if (!d->GetOpen()) {
            d->SetOpen(0.0);
            d->isNoTrade(1);
        }
        if (!d->GetHigh()) d->SetHigh(0.0);
        if (!d->GetLow()) d->SetLow(0.0);
        if (!d->GetClose()) d->SetClose(0.0);
        if (d == newestTraded) break;
    }
}

void KeisenChartSet::AddFutureRoom()
{
    char date[64];
    KeisenList& month = charts[KEISEN_MONTH].bars;
    for (int i = 0; i < 60; ++i) {
        KeisenElm* newest = month.GetFirstElm();
        if (!newest) break;
        int y = newest->GetYear(), m = newest->GetMonth() + 1;
        if (m > 12) {
            m = 1;
            ++y;
        }
        snprintf(date, sizeof date, "%04d-%02d-%02d", y, m, 1);
        month.InsertKeisenElm(newest, {}, {}, {}, {})->SetDate(date);
    }
    KeisenList& year = charts[KEISEN_YEAR].bars;
    for (int i = 0; i < 100; ++i) {
        KeisenElm* newest = year.GetFirstElm();
        if (!newest) break;
        snprintf(date, sizeof date, "%04d-%02d-%02d", newest->GetYear() + 1, 1, 1);
        year.InsertKeisenElm(newest, {}, {}, {}, {})->SetDate(date);
    }
}

void KeisenChartSet::Recalculate(int period)
{
    KeisenChart& chart = charts[period];
    ClearBunsekiGraphText(&chart.lines);
    chart.calcs.Release();
    CreateGraphKeisanList(&chart.calcs, &chart.lines);
    RunCalculations(period);
}

void KeisenChartSet::TakeTradedDay(KeisenElm* day)
{
    if (!day) return;
    if (!newestTraded || day->GetDateNum() > newestTraded->GetDateNum()) newestTraded = day;
    if (!oldestTraded) oldestTraded = day;
}

void KeisenChartSet::RunCalculations(int period)
{
    KeisenChart& chart = charts[period];
    // Weeks, months and years dated after the newest traded day hold only future days
    // and show no prices (a bar carries the date of its oldest day). With no traded day
    // at all, every week and month counts as such; years keep what their days gave.
    const int lastTraded = newestTraded ? newestTraded->GetDateNum() : 0;
    auto onlyFuture = [&](KeisenElm* b) {
        if (period == KEISEN_DAY) return false;
        if (newestTraded) return b->GetDateNum() > lastTraded;
        return period != KEISEN_YEAR;
    };
    KeisenElm* head = chart.bars.GetHeadElm();
    for (KeisenElm* b = chart.bars.GetLastElm(); b && b != head; b = b->GetPrev()) {
        if (onlyFuture(b)) {
            b->SetOpen({});
            b->SetHigh({});
            b->SetLow({});
            b->SetClose({});
        }
        chart.calcs.Keisan(b);
    }
}
