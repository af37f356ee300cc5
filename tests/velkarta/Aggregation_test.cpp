// From daily bars to the four period charts: split adjustment, weekly, monthly and
// yearly aggregation, gap filling, room for future periods, and the analysis lines run
// over every period.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/BunsekiList.h"
#include "model/KeisenChartSet.h"

namespace {

const double kNone = NAN;  // an absent price in the tables below

struct Day {
    const char* date;
    double open, high, low, close;
    long long volume;
};

// NaN compares unequal even to itself, so the absent price is recognised with isnan and becomes an
// empty KeisenPrice, which is not the same as a price of 0.
KeisenPrice P(double v) { return std::isnan(v) ? KeisenPrice{} : KeisenPrice{v}; }

// Daily bars as the database gives them, newest first; plain dates make future
// market days without prices.
void Load(KeisenChartSet& set, const std::vector<Day>& newestFirst)
{
    // Bars are added in the order of the table, and the list keeps that order: GetFirstElm is the
    // newest day and GetNext goes to older ones.
    for (const Day& d : newestFirst) {
        KeisenElm* e = set.Bars(KEISEN_DAY).AddKeisenElm(P(d.open), P(d.high), P(d.low), P(d.close));
        e->SetDate(d.date);
        e->SetVolume(d.volume);
    }
}

Day Future(const char* date) { return {date, kNone, kNone, kNone, kNone, 0}; }
// The default volume of 100 lets a period's volume count its days: 200 in an expected bar means
// two unsplit days.
Day Trade(const char* date, double o, double h, double l, double c, long long v = 100)
{
    return {date, o, h, l, c, v};
}

// An absent price prints as "-" and a filled-in zero as "0", so the expected texts tell the two
// apart. %g drops trailing zeros: 60.0 prints as "60" and 100.35 as "100.35".
std::string Price(const KeisenPrice& p)
{
    if (!p) return "-";
    char buf[64];
    snprintf(buf, sizeof buf, "%g", *p);
    return buf;
}

// One bar as "date o/h/l/c v [split]".
std::string Show(KeisenElm* b)
{
    std::string s = std::string(b->GetDate()) + " " + Price(b->GetOpen()) + "/" + Price(b->GetHigh()) +
                    "/" + Price(b->GetLow()) + "/" + Price(b->GetClose()) + " " +
                    std::to_string(b->GetVolume());
    if (b->GetBunkatsuText()[0]) s += std::string(" [") + b->GetBunkatsuText() + "]";
    if (b->isNoTrade()) s += " notrade";
    return s;
}

// The limit counts bars from the newest end. Its default lies well above the 101 bars of the
// longest list built here, so without an argument the whole list is shown.
std::vector<std::string> Bars(KeisenList& list, int limit = 1000)
{
    std::vector<std::string> v;
    for (KeisenElm* b = list.GetFirstElm(); b && limit-- > 0; b = b->GetNext()) v.push_back(Show(b));
    return v;
}

// The period bars without the empty room added for future months and years.
std::vector<std::string> Filled(KeisenList& list)
{
    std::vector<std::string> v;
    // A price counts when it is present, even if it is 0, and volume alone is enough to keep a
    // bar. Room bars have neither and drop out.
    for (KeisenElm* b = list.GetFirstElm(); b; b = b->GetNext())
        if (b->GetOpen() || b->GetHigh() || b->GetClose() || b->GetVolume()) v.push_back(Show(b));
    return v;
}

using Lines = std::vector<std::string>;

}  // namespace

// A split leaves its own day as it is and changes the days before it. With ratio 2 on the 9th, the
// 5th goes from 200/210/190/204 to 100/105/95/102 and its volume from 100 to 200.
TEST(Aggregation, SplitDividesEveryOlderDay)
{
    KeisenChartSet set;
    Load(set, {Trade("2024-01-10", 60, 62, 58, 61), Trade("2024-01-09", 110, 120, 100, 118),
               Trade("2024-01-05", 200, 210, 190, 204)});
    ASSERT_TRUE(set.Build({{"2024-01-09", "2"}}, nullptr, 0));
    // Older prices are divided by the ratio and older volume multiplied by it.
    EXPECT_EQ(Bars(set.Bars(KEISEN_DAY)), (Lines{"2024-01-10 60/62/58/61 100",
                                                  "2024-01-09 110/120/100/118 100 [2]",
                                                  "2024-01-05 100/105/95/102 200"}));
    EXPECT_EQ(Filled(set.Bars(KEISEN_WEEK)),
              (Lines{"2024-01-09 110/120/58/61 200 [2]", "2024-01-05 100/105/95/102 200"}));
    // A period bar is dated by its oldest day, here the 5th, and sums the adjusted volumes: 100 +
    // 100 + 200 = 400. The split mark of a day inside the period is carried up to the bar.
    EXPECT_EQ(Filled(set.Bars(KEISEN_MONTH)), (Lines{"2024-01-05 100/120/58/61 400 [2]"}));
    EXPECT_EQ(Filled(set.Bars(KEISEN_YEAR)), (Lines{"2024-01-05 100/120/58/61 400 [2]"}));
}

// Ratios accumulate towards the older days. The 11th lies before the split of the 18th only, so
// 800 / 2 = 400; 26 February lies before both, so 1600 / (2 * 4) = 200 and its volume becomes 100
// * 8 = 800.
TEST(Aggregation, SeveralSplitsMultiply)
{
    KeisenChartSet set;
    Load(set, {Trade("2024-03-25", 100, 100, 100, 100), Trade("2024-03-18", 200, 200, 200, 200),
               Trade("2024-03-11", 800, 800, 800, 800), Trade("2024-02-26", 1600, 1600, 1600, 1600)});
    // Ratio 2 on the 18th (newer) and 4 on the 11th (older); file order does not matter.
    ASSERT_TRUE(set.Build({{"2024-03-11", "4"}, {"2024-03-18", "2"}}, nullptr, 0));
    EXPECT_EQ(Bars(set.Bars(KEISEN_DAY)),
              (Lines{"2024-03-25 100/100/100/100 100", "2024-03-18 200/200/200/200 100 [2]",
                     "2024-03-11 400/400/400/400 200 [4]", "2024-02-26 200/200/200/200 800"}));
    // March holds both splits, so its mark is their product with two decimals, 8.00, whereas a
    // lone split keeps the text it was given. The volume is 100 + 100 + 200 = 400.
    EXPECT_EQ(Filled(set.Bars(KEISEN_MONTH)),
              (Lines{"2024-03-11 400/400/100/100 400 [8.00]", "2024-02-26 200/200/200/200 800"}));
    // The year opens with February's adjusted 200, takes its high of 400 from the 11th, and adds
    // February's 800 to March's 400.
    EXPECT_EQ(Filled(set.Bars(KEISEN_YEAR)), (Lines{"2024-02-26 200/400/100/100 1200 [8.00]"}));
}

// The split's day has a bar, so only the ratio can keep it from applying. Such a ratio changes no
// price or volume and leaves no mark, and Build still succeeds.
TEST(Aggregation, SplitsThatCannotApplyAreIgnored)
{
    struct Case {
        const char* what;
        KeisenSplit split;
    } cases[] = {
        {"ratio 0", {"2024-01-09", "0"}},     {"no number", {"2024-01-09", "abc"}},
        {"negative", {"2024-01-09", "-2"}},   {"empty", {"2024-01-09", ""}},
    };
    for (const Case& c : cases) {
        KeisenChartSet set;
        Load(set, {Trade("2024-01-09", 110, 120, 100, 118), Trade("2024-01-05", 200, 210, 190, 204)});
        ASSERT_TRUE(set.Build({c.split}, nullptr, 0));
        EXPECT_EQ(Bars(set.Bars(KEISEN_DAY)),
                  (Lines{"2024-01-09 110/120/100/118 100", "2024-01-05 200/210/190/204 100"}))
            << c.what;
    }
}

TEST(Aggregation, SplitsApplyFromTheFirstBarOnOrAfterTheirDay)
{
    // Rows of Thursday 4, Friday 5, Tuesday 9 and Thursday 11 January, and the market
    // day of Friday 12 still to come. Monday 8 was a holiday; nothing traded on the 10th.
    const Lines unchanged = {"2024-01-12 -/-/-/- 0", "2024-01-11 60/62/58/61 100", "2024-01-09 110/120/100/118 100",
                             "2024-01-05 200/210/190/204 100"};
    // Outcome when the split lands on the 9th: that day gets the mark, and only the 5th is
    // divided.
    const Lines fromThe9th = {"2024-01-12 -/-/-/- 0", "2024-01-11 60/62/58/61 100",
                              "2024-01-09 110/120/100/118 100 [2]", "2024-01-05 100/105/95/102 200"};
    // Outcome when the split lands on the 11th: the 9th is divided as well, 110 / 2 = 55, and its
    // volume doubles to 200.
    const Lines fromThe11th = {"2024-01-12 -/-/-/- 0", "2024-01-11 60/62/58/61 100 [2]",
                               "2024-01-09 55/60/50/59 200", "2024-01-05 100/105/95/102 200"};
    // A split moves forward to the next bar with trading: the 6th and the 8th both land on the
    // 9th, the 10th on the 11th. The 12th has a bar but no prices, so a split on it waits. One
    // dated before the oldest row has no older day to divide and leaves no mark either. A ratio of
    // 0.5 works the other way: 200 / 0.5 = 400 and volume 100 * 0.5 = 50.
    struct Case {
        const char* what;
        KeisenSplit split;
        Lines days;
    } cases[] = {
        {"on a day with a bar", {"2024-01-09", "2"}, fromThe9th},
        {"on a Saturday", {"2024-01-06", "2"}, fromThe9th},
        {"on a holiday", {"2024-01-08", "2"}, fromThe9th},
        {"written with slashes", {"2024/1/8", "2"}, fromThe9th},
        {"on a day without trading", {"2024-01-10", "2"}, fromThe11th},
        {"on the newest row's day", {"2024-01-11", "2"}, fromThe11th},
        {"on a market day still to come", {"2024-01-12", "2"}, unchanged},
        {"after every bar", {"2024-02-01", "2"}, unchanged},
        {"before every bar", {"2023-12-01", "2"}, unchanged},
        {"a reverse split halves older volume", {"2024-01-09", "0.5"},
         {"2024-01-12 -/-/-/- 0", "2024-01-11 60/62/58/61 100", "2024-01-09 110/120/100/118 100 [0.5]",
          "2024-01-05 400/420/380/408 50"}},
    };
    // Every case gets a set of its own, since Build rewrites the loaded bars in place.
    for (const Case& c : cases) {
        KeisenChartSet set;
        Load(set, {Future("2024-01-12"), Trade("2024-01-11", 60, 62, 58, 61), Trade("2024-01-09", 110, 120, 100, 118),
                   Trade("2024-01-05", 200, 210, 190, 204)});
        ASSERT_TRUE(set.Build({c.split}, nullptr, 0)) << c.what;
        EXPECT_EQ(Bars(set.Bars(KEISEN_DAY)), c.days) << c.what;
    }
}

// Saturday the 6th and Monday the 8th have no bars, so both splits land on the 9th and act as one
// of 2 * 4 = 8: the 5th becomes 800 / 8 = 100 with volume 100 * 8 = 800. The mark shows the
// product, not either text.
TEST(Aggregation, SplitsOnTheSameBarMultiply)
{
    KeisenChartSet set;
    Load(set, {Trade("2024-01-09", 110, 120, 100, 118), Trade("2024-01-05", 800, 800, 800, 800)});
    ASSERT_TRUE(set.Build({{"2024-01-06", "2"}, {"2024-01-08", "4"}}, nullptr, 0));
    EXPECT_EQ(Bars(set.Bars(KEISEN_DAY)),
              (Lines{"2024-01-09 110/120/100/118 100 [8.00]", "2024-01-05 100/100/100/100 800"}));
}

// The oldest day lacks a close and the middle one an open, and neither absence reaches the week's
// bar. Open 100.2 comes from the 9th and close 100.6 from the 12th; the high is the largest,
// 100.7, and the low the smallest, 100.3, which is from the 10th. Volume is 300 + 200 + 100.
TEST(Aggregation, PeriodBarsTakeOpenFromTheOldestDayAndCloseFromTheNewest)
{
    KeisenChartSet set;
    Load(set, {Trade("2024-01-12", 100.6, 100.7, 100.5, 100.6, 300),
               Trade("2024-01-10", kNone, 100.5, 100.3, 100.4, 200),
               Trade("2024-01-09", 100.2, 100.4, 100.35, kNone, 100)});
    ASSERT_TRUE(set.Build({}, nullptr, 0));
    EXPECT_EQ(Filled(set.Bars(KEISEN_WEEK)), (Lines{"2024-01-09 100.2/100.7/100.3/100.6 600"}));
}

// A week must be told apart by more than its number and the calendar year: 30 December 2024 to 3
// January 2025 is one week over two years, while the weeks of 4 March 2024 and 6 March 2023 have
// the same ISO number, 10. The dates before 1970 cover day counts that are negative when taken
// from that year. Each bar carries the date of its oldest row, which need not be a Monday.
TEST(Aggregation, WeeksRunMondayToSundayAndCarryTheirYear)
{
    struct Case {
        const char* what;
        std::vector<Day> days;
        Lines weeks;
    } cases[] = {
        {"a week across New Year is one bar",
         {Trade("2025-01-03", 5, 5, 5, 5), Trade("2025-01-02", 4, 4, 4, 4), Trade("2024-12-31", 3, 3, 3, 3),
          Trade("2024-12-30", 2, 2, 2, 2), Trade("2024-12-27", 1, 1, 1, 1)},
         {"2024-12-30 2/5/2/5 400", "2024-12-27 1/1/1/1 100"}},
        {"a missing year never joins two weeks of the same number",
         {Trade("2024-03-08", 4, 4, 4, 4), Trade("2024-03-04", 3, 3, 3, 3), Trade("2023-03-10", 2, 2, 2, 2),
          Trade("2023-03-06", 1, 1, 1, 1)},
         {"2024-03-04 3/4/3/4 200", "2023-03-06 1/2/1/2 200"}},
        {"weeks before 1970, across New Year 1969",
         {Trade("1969-01-06", 5, 5, 5, 5), Trade("1969-01-03", 4, 4, 4, 4), Trade("1968-12-30", 3, 3, 3, 3),
          Trade("1968-12-28", 2, 2, 2, 2), Trade("1968-12-23", 1, 1, 1, 1)},
         {"1969-01-06 5/5/5/5 100", "1968-12-30 3/4/3/4 200", "1968-12-23 1/2/1/2 200"}},
        {"the week that straddles 1970",
         {Trade("1970-01-02", 2, 2, 2, 2), Trade("1969-12-29", 1, 1, 1, 1)}, {"1969-12-29 1/2/1/2 200"}},
        {"weeks before 1949 stay apart",
         {Trade("1948-03-08", 2, 2, 2, 2), Trade("1948-03-01", 1, 1, 1, 1)},
         {"1948-03-08 2/2/2/2 100", "1948-03-01 1/1/1/1 100"}},
    };
    for (const Case& c : cases) {
        KeisenChartSet set;
        Load(set, c.days);
        ASSERT_TRUE(set.Build({}, nullptr, 0));
        EXPECT_EQ(Filled(set.Bars(KEISEN_WEEK)), c.weeks) << c.what;
    }
}

// May 2022 and May 2023 are neighbours in the rows and share a month number, so joining by month
// alone would merge them. Only 20 and 2 May 2022 belong together: open 2, close 3, volume 200.
// Since 2022 has no other rows, its year bar reads the same as its May bar.
TEST(Aggregation, MonthsAndYearsCarryTheirYear)
{
    KeisenChartSet set;
    Load(set, {Trade("2023-05-10", 4, 4, 4, 4), Trade("2022-05-20", 3, 3, 3, 3), Trade("2022-05-02", 2, 2, 2, 2),
               Trade("2021-12-30", 1, 1, 1, 1)});
    ASSERT_TRUE(set.Build({}, nullptr, 0));
    EXPECT_EQ(Filled(set.Bars(KEISEN_MONTH)),
              (Lines{"2023-05-10 4/4/4/4 100", "2022-05-02 2/3/2/3 200", "2021-12-30 1/1/1/1 100"}));
    EXPECT_EQ(Filled(set.Bars(KEISEN_YEAR)),
              (Lines{"2023-05-10 4/4/4/4 100", "2022-05-02 2/3/2/3 200", "2021-12-30 1/1/1/1 100"}));
}

// Days still to come must not disturb the period they share with traded days. 29 February and 1
// March fall in the week of the 26th, yet its close stays 11 from the 28th and its volume 200.
TEST(Aggregation, FutureDaysFormEmptyPeriods)
{
    KeisenChartSet set;
    Load(set, {Future("2024-03-04"), Future("2024-03-01"), Future("2024-02-29"), Trade("2024-02-28", 10, 12, 9, 11),
               Trade("2024-02-27", 10, 11, 9, 10)});
    ASSERT_TRUE(set.Build({}, nullptr, 0));
    // The week of the 26th holds the traded days; the week of 4 March and the month of
    // March hold only future days and are emptied.
    EXPECT_EQ(Bars(set.Bars(KEISEN_WEEK)),
              (Lines{"2024-03-04 -/-/-/- 0", "2024-02-27 10/12/9/11 200"}));
    // The month list begins with the room for future months, so the bars made from rows are at its
    // end. Of the last three, April is the oldest room bar, March comes from the future rows and
    // February from the traded ones.
    Lines months = Bars(set.Bars(KEISEN_MONTH));
    EXPECT_EQ(Lines(months.end() - 3, months.end()),
              (Lines{"2024-04-01 -/-/-/- 0", "2024-03-01 -/-/-/- 0", "2024-02-27 10/12/9/11 200"}));
    EXPECT_EQ(Filled(set.Bars(KEISEN_MONTH)), (Lines{"2024-02-27 10/12/9/11 200"}));
    // Future market days stay empty and are no gaps.
    EXPECT_EQ(Bars(set.Bars(KEISEN_DAY), 3),
              (Lines{"2024-03-04 -/-/-/- 0", "2024-03-01 -/-/-/- 0", "2024-02-29 -/-/-/- 0"}));
}

// With the rows crossing into a new year, the future days get a week, month and year bar of their
// own. Both lie in the week of Monday 6 January, so that date names all three bars.
TEST(Aggregation, FutureBarsOfEveryPeriodHoldNoPrices)
{
    // The market days of the new year come after the newest row of December.
    KeisenChartSet set;
    Load(set, {Future("2025-01-07"), Future("2025-01-06"), Trade("2024-12-27", 10, 12, 9, 11),
               Trade("2024-12-26", 10, 11, 9, 10)});
    ASSERT_TRUE(set.Build({}, nullptr, 0));
    const struct {
        int period;
        Lines newest;  // the newest bars that hold days of the rows
    } cases[] = {
        {KEISEN_DAY, {"2025-01-07 -/-/-/- 0", "2025-01-06 -/-/-/- 0", "2024-12-27 10/12/9/11 100"}},
        {KEISEN_WEEK, {"2025-01-06 -/-/-/- 0", "2024-12-26 10/12/9/11 200"}},
        {KEISEN_MONTH, {"2025-01-06 -/-/-/- 0", "2024-12-26 10/12/9/11 200"}},
        {KEISEN_YEAR, {"2025-01-06 -/-/-/- 0", "2024-12-26 10/12/9/11 200"}},
    };
    for (const auto& c : cases) {
        Lines bars = Bars(set.Bars(c.period));
        // Past the room added for future months and years: from the bar of 6 or 7 January.
        const std::string date = c.newest.front().substr(0, 10);
        // The match is on the date at the start of the text. It skips the room bars, whose number
        // differs between periods: the week list has none.
        auto at = std::find_if(bars.begin(), bars.end(),
                               [&](const std::string& b) { return b.rfind(date, 0) == 0; });
        // The slice is capped at the bars that are left, so a missing or short list fails the
        // comparison instead of reading past the end.
        EXPECT_EQ(Lines(at, at + std::min<size_t>(c.newest.size(), bars.end() - at)), c.newest) << c.period;
    }
}

// The traded range runs from the newest to the oldest day with an open, here the 11th to the 5th;
// the 4th has a high, low and close but no open and stays outside. Inside it absent prices become
// 0, as the close of the 5th does, and days without an open are marked as no trade, even the 9th,
// which has a high and a close. The newest traded day itself is not filled, so the low of the 11th
// stays absent.
TEST(Aggregation, GapsInsideTheTradedRangeAreFilled)
{
    KeisenChartSet set;
    Load(set, {Future("2024-01-12"), Trade("2024-01-11", 10, 12, kNone, 11), Trade("2024-01-10", kNone, kNone, kNone, kNone),
               Trade("2024-01-09", kNone, 11, kNone, 10), Trade("2024-01-05", 9, 10, 8, kNone),
               Trade("2024-01-04", kNone, 9, 8, 9)});
    ASSERT_TRUE(set.Build({}, nullptr, 0));
    EXPECT_EQ(Bars(set.Bars(KEISEN_DAY)),
              (Lines{"2024-01-12 -/-/-/- 0", "2024-01-11 10/12/-/11 100", "2024-01-10 0/0/0/0 100 notrade",
                     "2024-01-09 0/11/0/10 100 notrade", "2024-01-05 9/10/8/0 100", "2024-01-04 -/9/8/9 100"}));
    // Both ends of the range are the days with an open, so neither the future 12th nor the 4th is
    // returned.
    EXPECT_STREQ(set.GetNewestTraded()->GetDate(), "2024-01-11");
    EXPECT_STREQ(set.GetOldestTraded()->GetDate(), "2024-01-05");
}

// The one day is the newest and the oldest end of the range at once. Its absent prices are filled
// with 0, as at the oldest end, while the future days stay empty.
TEST(Aggregation, OneTradedDay)
{
    KeisenChartSet set;
    Load(set, {Future("2024-01-10"), Future("2024-01-09"), Trade("2024-01-05", 9, kNone, kNone, kNone)});
    ASSERT_TRUE(set.Build({}, nullptr, 0));
    EXPECT_EQ(Bars(set.Bars(KEISEN_DAY)),
              (Lines{"2024-01-10 -/-/-/- 0", "2024-01-09 -/-/-/- 0", "2024-01-05 9/0/0/0 100"}));
}

// Room is counted from the newest period of the rows: 60 months after November 2024 is November
// 2029, and 100 years after 2024 is 2124. Room bars are dated the first of their month or year.
TEST(Aggregation, RoomForSixtyMonthsAndAHundredYears)
{
    KeisenChartSet set;
    Load(set, {Trade("2024-11-15", 1, 1, 1, 1), Trade("2024-10-01", 1, 1, 1, 1)});
    ASSERT_TRUE(set.Build({}, nullptr, 0));
    KeisenList& months = set.Bars(KEISEN_MONTH);
    EXPECT_STREQ(months.GetFirstElm()->GetDate(), "2029-11-01");
    Lines firstFuture = Bars(months, 62);
    // Index 0 is the farthest month, so the 60 room bars take indexes 0 to 59, with December 2024
    // last. The bars from rows follow at 60 and 61, which makes 62 in all.
    EXPECT_EQ(firstFuture[59], "2024-12-01 -/-/-/- 0");
    EXPECT_EQ(firstFuture[58], "2025-01-01 -/-/-/- 0");
    EXPECT_EQ(firstFuture[60], "2024-11-15 1/1/1/1 100");
    EXPECT_EQ(Bars(months).size(), 62u);
    KeisenList& years = set.Bars(KEISEN_YEAR);
    EXPECT_STREQ(years.GetFirstElm()->GetDate(), "2124-01-01");
    // A hundred room years and the one bar of 2024.
    EXPECT_EQ(Bars(years).size(), 101u);
    // Weeks get no room: the two rows lie in different weeks, and those are all the bars there
    // are.
    EXPECT_TRUE(Bars(set.Bars(KEISEN_WEEK)).size() == 2u);
}

// With no newest row to count from, the month and year lists get no room bars either. A split with
// nothing to apply to is no failure, so Build still returns true.
TEST(Aggregation, ACodeWithoutRowsStaysEmpty)
{
    KeisenChartSet set;
    ASSERT_TRUE(set.Build({{"2024-01-09", "2"}}, nullptr, 0));
    for (int p = KEISEN_DAY; p < KEISEN_PERIODS; ++p) EXPECT_EQ(set.Bars(p).GetFirstElm(), nullptr) << p;
    EXPECT_EQ(set.GetNewestTraded(), nullptr);
}

// Both days have a close but no open, so there is no traded range. The volume, 100 + 100 = 200, is
// what still lets Filled list these bars.
TEST(Aggregation, WithoutAnyOpenTheWeeksAndMonthsShowNothing)
{
    KeisenChartSet set;
    Load(set, {Trade("2024-01-10", kNone, kNone, kNone, 11), Trade("2024-01-09", kNone, kNone, kNone, 10)});
    ASSERT_TRUE(set.Build({}, nullptr, 0));
    // Prices are dropped; the traded volume stays.
    EXPECT_EQ(Filled(set.Bars(KEISEN_WEEK)), (Lines{"2024-01-09 -/-/-/- 200"}));
    EXPECT_EQ(Filled(set.Bars(KEISEN_MONTH)), (Lines{"2024-01-09 -/-/-/- 200"}));
    EXPECT_EQ(Filled(set.Bars(KEISEN_YEAR)), (Lines{"2024-01-09 -/0/-/11 200"}));
}

// Kind 1 with parameter 1 draws the middle of the high and low over one bar: 2 February gives (14
// + 10) / 2 = 12. The line is looked up by name in the chart of each period, so one definition has
// to yield four lines, each computed from that period's own bars.
TEST(Aggregation, AnalysisLinesRunOverEveryPeriod)
{
    BunsekiList defs;
    BunsekiElement* mid = defs.CreateBunsekiElement();
    mid->SetName("転換線");
    mid->SetKind(1);
    mid->SetParamText("1");
    KeisenChartSet set;
    Load(set, {Future("2024-02-05"), Trade("2024-02-02", 10, 14, 10, 12), Trade("2024-01-31", 9, 12, 8, 10),
               Trade("2024-01-29", 9, 11, 9, 10)});
    ASSERT_TRUE(set.Build({}, &defs, 0));
    auto values = [&](int period) {
        // The nodes run from newest to oldest. A node without a value prints as "_", so its place
        // in the line still shows.
        std::string s;
        BunsekiGraphList* line = set.Chart(period).lines.SearchName("転換線");
        for (BunsekiGraphElement* n = line->GetFirstNode(); n; n = n->Older())
            s += std::string(n->GetValueText()[0] ? n->GetValueText() : "_") + " ";
        return s;
    };
    EXPECT_EQ(values(KEISEN_DAY), "_ 12.00 10.00 10.00 ");
    // The week of 29 January has high 14 from the Friday and low 8 from the Wednesday, so (14 + 8)
    // / 2 = 11, a value no single day has.
    EXPECT_EQ(values(KEISEN_WEEK), "_ 11.00 ");  // the week of 5 Feb is future only
    const std::string months = values(KEISEN_MONTH);
    // Only the end of the text is compared, since the room months come first. The last 16
    // characters are two empty nodes of 2 and two values of 6. February is (14 + 10) / 2 = 12 and
    // January (12 + 8) / 2 = 10.
    EXPECT_EQ(months.substr(months.size() - 16), "_ _ 12.00 10.00 ");  // room, February, January
}

// The flag is set before Build starts, so the result does not depend on timing. False is how a
// caller tells a cancelled build from a finished one; the bars are not examined afterwards.
TEST(Aggregation, CancelStopsTheBuild)
{
    std::atomic<bool> cancel{true};
    KeisenChartSet set;
    Load(set, {Trade("2024-01-10", 1, 1, 1, 1)});
    EXPECT_FALSE(set.Build({}, nullptr, 0, &cancel));
}

// 0 stands for "no usable ratio". Spaces around the number are accepted, but other text after it
// is not, so "2倍" is refused rather than read as 2. Infinity is refused too, although it is
// positive.
TEST(KeisenSplitRatio, ReadsPositiveNumbersOnly)
{
    struct Case {
        const char* text;
        double ratio;
    } cases[] = {{"2", 2}, {"0.5", 0.5}, {" 1.5 ", 1.5}, {"0", 0}, {"-3", 0}, {"x", 0}, {"2倍", 0}, {"", 0}, {"inf", 0}};
    for (const Case& c : cases) EXPECT_EQ(KeisenSplitRatio(c.text), c.ratio) << c.text;
}

// Volumes the database may hold from anywhere (a peer, an older registration): a week's,
// month's or year's sum, or a day's volume times a split's ratio, beyond 64 bits stays
// at the largest volume rather than turning negative.
TEST(Aggregation, VolumeSumsBeyondSixtyFourBitsStayAtTheLargest)
{
    // The largest volume, 9223372036854775807, is compared as text so that every digit counts. Two
    // days of 9000000000000000000 would sum to 18000000000000000000, about twice what fits. In the
    // split case the day's volume already stands at the largest after the ratio of 2, and adding
    // the other day's 100 for the month must leave it there.
    const std::string most = std::to_string(LLONG_MAX);
    struct Case {
        const char* what;
        std::vector<Day> days;
        std::vector<KeisenSplit> splits;
        Lines days_, weeks, months;
    } cases[] = {
        {"two days of one week",
         {Trade("2024-01-10", 1, 1, 1, 1, 9000000000000000000), Trade("2024-01-09", 1, 1, 1, 1, 9000000000000000000)},
         {},
         {"2024-01-10 1/1/1/1 9000000000000000000", "2024-01-09 1/1/1/1 9000000000000000000"},
         {"2024-01-09 1/1/1/1 " + most},
         {"2024-01-09 1/1/1/1 " + most}},
        {"a day before a split, times its ratio",
         {Trade("2024-01-09", 1, 1, 1, 1, 100), Trade("2024-01-05", 2, 2, 2, 2, 9000000000000000000)},
         {{"2024-01-09", "2"}},
         {"2024-01-09 1/1/1/1 100 [2]", "2024-01-05 1/1/1/1 " + most},
         {"2024-01-09 1/1/1/1 100 [2]", "2024-01-05 1/1/1/1 " + most},
         {"2024-01-05 1/1/1/1 " + most + " [2]"}},
    };
    for (const Case& c : cases) {
        KeisenChartSet set;
        Load(set, c.days);
        ASSERT_TRUE(set.Build(c.splits, nullptr, 0));
        EXPECT_EQ(Bars(set.Bars(KEISEN_DAY)), c.days_) << c.what;
        EXPECT_EQ(Filled(set.Bars(KEISEN_WEEK)), c.weeks) << c.what;
        EXPECT_EQ(Filled(set.Bars(KEISEN_MONTH)), c.months) << c.what;
        // The rows of both cases lie in one month, so the year's bar must equal the month's.
        EXPECT_EQ(Filled(set.Bars(KEISEN_YEAR)), c.months) << c.what;
    }
}
