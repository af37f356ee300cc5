// The four period charts of one code (daily, weekly, monthly, yearly), each with its
// bars, its analysis lines and the calculations that fill them, and the steps that
// build the weekly, monthly and yearly charts from the daily one.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "BunsekiGraphList.h"
#include "GraphKeisanElm.h"
#include "KeisenElm.h"

class BunsekiList;

enum KeisenPeriod { KEISEN_DAY = 0, KEISEN_WEEK, KEISEN_MONTH, KEISEN_YEAR, KEISEN_PERIODS };

struct KeisenChart {
    KeisenList bars;
    BunsekiGraphListList lines;
    GraphKeisanList calcs;
};

// One stock split of a code: the day as the split file gives it, and the ratio r: the
// prices of every day before that day are divided by r and their volume multiplied by
// r. The day need not have a bar; a day after the newest bar with prices is not yet
// applied.
struct KeisenSplit {
    std::string date;
    std::string ratio;
};

// The split ratio as a number; 0 when the text is no number or not above 0, so that
// such an entry is never applied.
double KeisenSplitRatio(const char* text);

class KeisenChartSet {
public:
    KeisenChart& Chart(int period) { return charts[period]; }
    KeisenList& Bars(int period) { return charts[period].bars; }

    // From the daily bars already read (market days included) to all four charts:
    // attaches the splits, adjusts older prices and volumes, aggregates weeks, months
    // and years, fills the gaps of the traded range, adds room for future months and
    // years, and builds and runs the analysis lines. Returns false when `cancel` was
    // set on the way (the set is then half built and must be dropped).
    bool Build(const std::vector<KeisenSplit>& splits, const BunsekiList* definitions, int darkTheme,
               const std::atomic<bool>* cancel = nullptr);

    // Computes the chart's analysis lines again from its bars as they are now (after a
    // bar changed): empties every value and tip text, builds the calculations anew and
    // runs them from the oldest bar to the newest.
    void Recalculate(int period);
    // Today's daily bar got its prices: it is the newest traded bar from now on when it
    // lies after the one found by Build.
    void TakeTradedDay(KeisenElm* day);

    // The newest and the oldest daily bar with an open, after Build; null when none.
    KeisenElm* GetNewestTraded() const { return newestTraded; }
    KeisenElm* GetOldestTraded() const { return oldestTraded; }

private:
    void AttachSplits(const std::vector<KeisenSplit>& splits);
    void Aggregate();
    void FillTradeGaps();
    void AddFutureRoom();
    void RunCalculations(int period);

    KeisenChart charts[KEISEN_PERIODS];
    KeisenElm* newestTraded = nullptr;
    KeisenElm* oldestTraded = nullptr;
};
