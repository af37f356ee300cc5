// The days a rule of the year calendar's rule editor marks, over the year view's twelve
// month grids.
#include <gtest/gtest.h>

#include <vector>

#include "calendar/YearRules.h"

using calendar::GridMonth;
using calendar::MarkByDate;
using calendar::MarkByWeekday;
using calendar::ReadWeekdayRule;
using calendar::RuleFrequency;
using calendar::YearRule;

namespace {

// The year view's grids: twelve months from the given one.
std::vector<GridMonth> TwelveFrom(int year, int month)
{
    // The month is taken from 0 so that division carries the year. From July 2024, i = 6 gives m =
    // 12, hence year 2024 + 1 and month 0 + 1: January 2025.
    std::vector<GridMonth> grids;
    for (int i = 0; i < 12; ++i) {
        int m = month - 1 + i;
        grids.push_back({year + m / 12, m % 12 + 1});
    }
    return grids;
}

}  // namespace

// Dates are plain numbers in the form yyyymmdd, and 0 stands for an empty field. Both ends belong
// to the run. An end before the start marks nothing; the two are not swapped.
TEST(YearRules, ByDateMarksTheRunAcrossMonthsAndNothingWhenAFieldIsEmpty)
{
    auto grids = TwelveFrom(2024, 1);
    EXPECT_EQ(MarkByDate(20240130, 20240202, grids),
              (std::vector<int>{20240130, 20240131, 20240201, 20240202}));
    EXPECT_EQ(MarkByDate(20240229, 20240229, grids), std::vector<int>{20240229});
    // Days outside the twelve months shown are not there to be marked.
    EXPECT_EQ(MarkByDate(20231230, 20240101, grids), std::vector<int>{20240101});
    EXPECT_TRUE(MarkByDate(0, 20240105, grids).empty());
    EXPECT_TRUE(MarkByDate(20240101, 0, grids).empty());
    EXPECT_TRUE(MarkByDate(20240105, 20240101, grids).empty());
}

// The start day counts as the first of the run, so one day ends on its own start and two days from
// 31 January end on 1 February. The 99 days from 1 January 2024 use up 31 + 29 + 31 = 91 days by
// the end of March and end on 8 April.
TEST(YearRules, ARunOfDaysEndsInTheFollowingMonthsAndYears)
{
    struct {
        int start, days, end, weekday;
    } cases[] = {
        {20240131, 2, 20240201, 4},   // Thursday
        {20240131, 1, 20240131, 3},
        {20240228, 2, 20240229, 4},   // a leap day
        {20231231, 3, 20240102, 2},
        {20240101, 99, 20240408, 1},
        {0, 5, 0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calendar::RunEnd(c.start, c.days), c.end) << c.start << " + " << c.days;
        // A start of 0 gives an end of 0, which has no weekday to check; the -1 in that row is a
        // filler.
        if (c.end) {
            EXPECT_EQ(calendar::WeekdayOf(c.end), c.weekday) << c.end;
        }
    }
}

// A monthly rule counts its ordinal inside the period, not inside the calendar month. With a start
// on 10 January 2024 the Mondays of that month left are 15, 22 and 29, so the second is the 22nd,
// though the calendar's second Monday is the 8th. Ordinal 0 in a monthly rule means the last one.
TEST(YearRules, ByWeekdayFollowsFrequencyOrdinalAndPeriod)
{
    const auto from2024 = TwelveFrom(2024, 1);
    struct {
        const char* name;
        YearRule rule;
        std::vector<GridMonth> grids;
        std::vector<int> want;
    } cases[] = {
        {"every Monday inside the period",
         {20240110, 20240131, 1, RuleFrequency::Weekly, 0},
         from2024,
         {20240115, 20240122, 20240129}},
        {"second Monday counts from the period's first Monday",
         {20240110, 20241231, 1, RuleFrequency::Monthly, 2},
         from2024,
         {20240122, 20240212, 20240311, 20240408, 20240513, 20240610, 20240708, 20240812, 20240909,
          20241014, 20241111, 20241209}},
        {"last Friday inside the period, looked for from the last grid back",
         {20240101, 20240520, 5, RuleFrequency::Monthly, 0},
         from2024,
         {20240517, 20240426, 20240329, 20240223, 20240126}},
        {"fourth Sunday over a view across the year end",
         {20241101, 20250131, 0, RuleFrequency::Monthly, 4},
         TwelveFrom(2024, 7),
         {20241124, 20241222, 20250126}},
        {"the fourth Wednesday of a month with five",
         {20240101, 20240131, 3, RuleFrequency::Monthly, 4},
         from2024,
         {20240124}},
        {"another frequency marks nothing",
         {20240101, 20241231, 1, RuleFrequency::Other, 1},
         from2024,
         {}},
        {"an empty frequency marks nothing",
         {20240101, 20241231, 1, RuleFrequency::None, 1},
         from2024,
         {}},
        {"an empty weekday marks nothing",
         {20240101, 20241231, -1, RuleFrequency::Weekly, 0},
         from2024,
         {}},
        {"an empty end marks nothing", {20240101, 0, 1, RuleFrequency::Weekly, 0}, from2024, {}},
    };
    // Vectors compare in order, so the sequence of the marks is part of the rule. The last Friday
    // comes out latest month first, while the other results ascend. For that rule May gives the
    // 17th, since the 24th and 31st lie after the period's end on the 20th.
    for (const auto& c : cases)
        EXPECT_EQ(MarkByWeekday(c.rule, c.grids), c.want) << c.name;
}

// The texts have to match in full: the shortened weekday 月曜 reads as -1, like an empty one. An
// empty frequency is None and an unknown one is Other; ByWeekday marks nothing for either. An
// ordinal that is not known reads as 0, the same value as 最終.
TEST(YearRules, ReadsThePageTexts)
{
    struct {
        const char* weekday;
        const char* frequency;
        const char* ordinal;
        int wantWeekday;
        RuleFrequency wantFrequency;
        int wantOrdinal;
    } cases[] = {
        {"日曜日", "毎週", "", 0, RuleFrequency::Weekly, 0},
        {"土曜日", "毎月", "第1", 6, RuleFrequency::Monthly, 1},
        {"水曜日", "毎月", "第4", 3, RuleFrequency::Monthly, 4},
        {"金曜日", "毎月", "最終", 5, RuleFrequency::Monthly, 0},
        {"", "", "第3", -1, RuleFrequency::None, 3},
        {"月曜", "毎年", "第5", -1, RuleFrequency::Other, 0},
    };
    for (const auto& c : cases) {
        YearRule rule = ReadWeekdayRule(20240101, 20241231, c.weekday, c.frequency, c.ordinal);
        // The two dates are passed through as they are, whatever the texts say.
        EXPECT_EQ(rule.start, 20240101);
        EXPECT_EQ(rule.end, 20241231);
        EXPECT_EQ(rule.weekday, c.wantWeekday) << c.weekday;
        EXPECT_EQ(rule.frequency, c.wantFrequency) << c.frequency;
        EXPECT_EQ(rule.ordinal, c.wantOrdinal) << c.ordinal;
    }
}
