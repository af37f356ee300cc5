/*
 * Checks DateCalc in two ways: against tables of expected values, and against a second calculation
 * built on Windows file times. DayNumber turns a date into a count of days, MonthsOn uses it to
 * find an anniversary, and ExpectDifferenceHolds combines them to judge what GetDifference wrote
 * into its text buffers. The second way needs no expected values, so it can be run over a long
 * sweep of date pairs. Each test fixes the clock before it makes a DateCalc, since the object
 * reads its day at construction.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "DateCalc.h"
#include "FixedClock.h"

namespace {
// Day numbers from the system's own calendar (file times), independent of the code;
// -1 for a day the calendar does not have (the round trip must give the same day).
long long DayNumber(int y, int m, int d)
{
    // The weekday is left at 0 because SystemTimeToFileTime ignores it. The time is midnight, so
    // the ticks divide into whole days.
    SYSTEMTIME st{static_cast<WORD>(y), static_cast<WORD>(m), 0, static_cast<WORD>(d), 0, 0, 0, 0};
    FILETIME ft{};
    SYSTEMTIME back{};
    if (!SystemTimeToFileTime(&st, &ft) || !FileTimeToSystemTime(&ft, &back)) return -1;
    if (back.wYear != st.wYear || back.wMonth != st.wMonth || back.wDay != st.wDay) return -1;
    ULARGE_INTEGER t{};
    t.LowPart = ft.dwLowDateTime;
    t.HighPart = ft.dwHighDateTime;
    return static_cast<long long>(t.QuadPart / 864000000000ULL);
}

// Day 0 is 1601-01-01, where file times begin, so 0 is a valid day and only -1 means no such date.
bool IsDate(int y, int m, int d) { return DayNumber(y, m, d) >= 0; }

// The start date moved by whole months, its day held at the end of a shorter month
// (31 January plus one month is 28 or 29 February): the anniversary a difference of
// years and months counts to.
long long MonthsOn(int y, int m, int d, int months)
{
    // Months are counted from zero so that division and remainder split them cleanly. For
    // 2023-01-31 plus one month the total is 2023 * 12 + 0 + 1 = 24277, which gives year 2023 and
    // month 1 + 1 = 2. The day then steps down from 31 to 28.
    int total = y * 12 + (m - 1) + months;
    int ty = total / 12, tm = total % 12 + 1;
    while (!IsDate(ty, tm, d)) --d;
    return DayNumber(ty, tm, d);
}

struct Difference {
    int ok = 0;
    // No accepted difference has a part of -99, so a refused call cannot be mistaken for a
    // difference of zero.
    int years = -99, months = -99, days = -99;
};

Difference Diff(DateCalc& c, int y1, int m1, int d1, int y2, int m2, int d2)
{
    char y[16] = "", m[16] = "", d[16] = "";
    Difference r;
    r.ok = c.GetDifference(y1, m1, d1, y2, m2, d2, y, m, d);
    // A refused call leaves the texts as they were, so they are turned into numbers only after
    // success.
    if (r.ok) {
        r.years = std::atoi(y);
        r.months = std::atoi(m);
        r.days = std::atoi(d);
    }
    return r;
}

// The difference is the largest whole number of months whose anniversary is not after
// the end, and the days from that anniversary to the end.
void ExpectDifferenceHolds(DateCalc& c, int y1, int m1, int d1, int y2, int m2, int d2)
{
    Difference r = Diff(c, y1, m1, d1, y2, m2, d2);
    std::string what = std::to_string(y1) + "-" + std::to_string(m1) + "-" + std::to_string(d1) +
                       " .. " + std::to_string(y2) + "-" + std::to_string(m2) + "-" + std::to_string(d2);
    // A fatal failure here leaves only this helper, not the test that called it. The sweep below
    // therefore asks HasFatalFailure after each call.
    ASSERT_EQ(r.ok, 1) << what;
    EXPECT_GE(r.years, 0) << what;
    EXPECT_GE(r.months, 0) << what;
    EXPECT_LT(r.months, 12) << what;
    EXPECT_GE(r.days, 0) << what;
    int months = r.years * 12 + r.months;
    long long end = DayNumber(y2, m2, d2);
    // These two checks fix the answer completely. For 2023-01-31 to 2023-03-01 one month reaches
    // 28 February and leaves 1 day, while two months would reach 31 March, after the end.
    EXPECT_EQ(end - MonthsOn(y1, m1, d1, months), r.days) << what;
    EXPECT_GT(MonthsOn(y1, m1, d1, months + 1), end) << what;
}
}  // namespace

TEST(DateCalc, ChecksAgainstTheDayItWasMade)
{
    FixedClock clock(2024, 3, 15);
    DateCalc c;
    // The current month ends at today, 15, but a later month keeps its calendar length. 1900 is
    // not a leap year and 2000 is.
    struct Len {
        int y, m, want;
    } lengths[] = {{2024, 2, 29}, {1900, 2, 28}, {2000, 2, 29}, {2024, 3, 15},
                   {2024, 4, 30}, {2024, 13, 0}, {0, 5, 0}};
    for (const Len& l : lengths) EXPECT_EQ(c.GetDaysOfMonth(l.y, l.m), l.want) << l.y << "/" << l.m;

    EXPECT_EQ(c.IsDay(2024, nullptr, 3, 16), 0);
    EXPECT_EQ(c.IsDay(2024, nullptr, 3, 15), 1);
    EXPECT_EQ(c.IsDay(2024, "", 2, 29), 1);
    EXPECT_EQ(c.IsMonth(2024, nullptr, 4), 0);
    EXPECT_EQ(c.IsMonth(2024, nullptr, 3), 1);
    // Years are accepted from 1868 up to the clock's own year, 2024.
    EXPECT_EQ(c.IsYear(1867, nullptr), 0);
    EXPECT_EQ(c.IsYear(1868, nullptr), 1);
    EXPECT_EQ(c.IsYear(2025, nullptr), 0);
    EXPECT_EQ(c.GetMonthOfYear(2023), 12);
    EXPECT_EQ(c.GetMonthOfYear(2024), 3);
    EXPECT_EQ(c.GetMonthOfYear(2025), 0);
    EXPECT_EQ(c.IsUruuNen(1900), 0);
    EXPECT_EQ(c.IsUruuNen(2000), 1);
    EXPECT_EQ(c.IsUruuNen(2023), 0);
    EXPECT_EQ(c.GetTodayToInteger(), 20240315);
}

TEST(DateCalc, EraYears)
{
    FixedClock clock(2024, 3, 15);
    DateCalc c;
    // Each era is tried at its last year and, for most, one beyond: 平成 31 is 1989 + 30 = 2019, and
    // 32 gives 0. A null era passes the year through, and an unknown era gives 0.
    struct Case {
        int year;
        const char* era;
        int want;
    } cases[] = {
        {64, "昭和", 1989}, {65, "昭和", 0},   {31, "平成", 2019}, {32, "平成", 0},
        {40, "平成", 0},    {1, "令和", 2019}, {6, "令和", 2024},  {7, "令和", 0},
        {45, "明治", 1912}, {46, "明治", 0},   {15, "大正", 1926}, {0, "大正", 0},
        {2000, "", 2000},   {2000, nullptr, 2000}, {5, "天平", 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.GetNengouKeisan(k.year, k.era), k.want) << (k.era ? k.era : "null") << k.year;
    EXPECT_EQ(c.IsYear(6, "令和"), 1);
    EXPECT_EQ(c.IsDay(6, "令和", 3, 15), 1);
    EXPECT_EQ(c.IsDay(6, "令和", 3, 16), 0);
    EXPECT_EQ(c.IsMonth(64, "昭和", 1), 1);
}

TEST(DateCalc, DifferencesComparisonsAndNextDays)
{
    FixedClock clock(2024, 3, 15);
    DateCalc c;
    char y[16] = "-", m[16] = "-", d[16] = "-";
    EXPECT_EQ(c.GetDifference(2000, 3, 20, 2024, 3, 15, y, m, d), 1);
    EXPECT_STREQ(y, "23");
    EXPECT_STREQ(m, "11");
    EXPECT_STREQ(d, "24");
    // This overload takes the object's today as its end.
    EXPECT_EQ(c.GetDifference(2024, 3, 15, y, m, d), 1);
    EXPECT_STREQ(y, "0");
    EXPECT_STREQ(m, "0");
    EXPECT_STREQ(d, "0");
    std::strcpy(y, "kept");
    EXPECT_EQ(c.GetDifference(2024, 3, 16, 2024, 3, 15, y, m, d), 0);
    EXPECT_EQ(c.GetDifference(0, 3, 16, 2024, 3, 15, y, m, d), 0);
    EXPECT_STREQ(y, "kept");

    struct Upper {
        int y1, m1, d1, y2, m2, d2, want;
    } uppers[] = {{2024, 5, 1, 2024, 3, 1, 1}, {2024, 3, 2, 2024, 3, 1, 2},
                  {2025, 1, 1, 2024, 12, 31, 0}, {2024, 3, 1, 2024, 3, 1, -1},
                  {2023, 12, 31, 2024, 1, 1, -1}};
    // Year, month and day are weighed in that order, so 2025-01-01 against 2024-12-31 is decided
    // by the year and gives 0, although its month and day are smaller.
    for (const Upper& u : uppers)
        EXPECT_EQ(c.CheckUpperDate(u.y1, u.m1, u.d1, u.y2, u.m2, u.d2), u.want);

    struct Next {
        int date, want;
    } nexts[] = {{20240229, 20240301}, {20231231, 20240101}, {20240131, 20240201},
                 {20240315, 20240401}, {20240314, 20240315}, {20230228, 20230301},
                 {1234567, 0}};
    for (const Next& n : nexts) EXPECT_EQ(c.OneDayAdd(n.date), n.want) << n.date;
}

TEST(DateCalc, DifferencesAcrossMonthEndsLeapYearsAndYearEnds)
{
    FixedClock clock(2024, 3, 15);
    DateCalc c;
    struct Case {
        int y1, m1, d1, y2, m2, d2;
        int years, months, days;
    } cases[] = {
        {2023, 1, 31, 2023, 3, 1, 0, 1, 1},     // 31 January + 1 month is 28 February
        {2024, 1, 31, 2024, 3, 1, 0, 1, 1},     // ... 29 February in a leap year
        {2024, 1, 30, 2024, 3, 1, 0, 1, 1},
        {2023, 1, 31, 2023, 2, 28, 0, 1, 0},
        {2023, 3, 31, 2023, 5, 1, 0, 1, 1},     // 30 April
        {2023, 5, 31, 2023, 7, 30, 0, 1, 30},
        {2024, 2, 29, 2025, 2, 28, 1, 0, 0},
        {2024, 2, 29, 2025, 3, 1, 1, 0, 1},
        {2023, 12, 31, 2024, 1, 1, 0, 0, 1},    // over a year end
        {2023, 12, 31, 2024, 2, 29, 0, 2, 0},
        {2023, 11, 30, 2024, 2, 1, 0, 2, 2},
        {2000, 3, 20, 2024, 3, 15, 23, 11, 24},
        {1999, 12, 31, 2000, 3, 1, 0, 2, 1},
        {1900, 1, 31, 1900, 3, 1, 0, 1, 1},     // 1900 had no 29 February
        {2024, 3, 20, 2024, 4, 10, 0, 0, 21},   // the month before the end is today's month
        {2024, 2, 20, 2024, 3, 15, 0, 0, 24},
        {2024, 3, 15, 2024, 3, 15, 0, 0, 0},
    };
    // Each row is compared with its written answer and also put through the general rule, so a
    // mistake in the table or in the helper would show up as a disagreement.
    for (const Case& k : cases) {
        Difference r = Diff(c, k.y1, k.m1, k.d1, k.y2, k.m2, k.d2);
        std::string what = std::to_string(k.y1) + "-" + std::to_string(k.m1) + "-" + std::to_string(k.d1) +
                           " .. " + std::to_string(k.y2) + "-" + std::to_string(k.m2) + "-" +
                           std::to_string(k.d2);
        EXPECT_EQ(r.ok, 1) << what;
        EXPECT_EQ(r.years, k.years) << what;
        EXPECT_EQ(r.months, k.months) << what;
        EXPECT_EQ(r.days, k.days) << what;
        ExpectDifferenceHolds(c, k.y1, k.m1, k.d1, k.y2, k.m2, k.d2);
    }

    // Every start from December 2023 to March 2024 against every end up to May 2025.
    for (long long s = DayNumber(2023, 12, 1); s <= DayNumber(2024, 3, 31); ++s) {
        // Ends advance by seven days to keep the sweep short. The starts move day by day, so the
        // ends of different starts fall on different days and all month ends in the range are
        // still met.
        for (long long e = s; e <= DayNumber(2025, 5, 31); e += 7) {
            SYSTEMTIME a{}, b{};
            ULARGE_INTEGER ta{}, tb{};
            // Multiplying a day number by the ticks of a day undoes the division in DayNumber and
            // gives midnight of that day.
            ta.QuadPart = static_cast<ULONGLONG>(s) * 864000000000ULL;
            tb.QuadPart = static_cast<ULONGLONG>(e) * 864000000000ULL;
            FILETIME fa{ta.LowPart, ta.HighPart}, fb{tb.LowPart, tb.HighPart};
            ASSERT_TRUE(FileTimeToSystemTime(&fa, &a));
            ASSERT_TRUE(FileTimeToSystemTime(&fb, &b));
            ExpectDifferenceHolds(c, a.wYear, a.wMonth, a.wDay, b.wYear, b.wMonth, b.wDay);
            // Stops at the first fatal failure, which would otherwise be repeated for the many
            // pairs that follow.
            if (HasFatalFailure()) return;
        }
    }

    // Dates that do not exist are refused, like a start after the end.
    char y[16] = "kept", m[16] = "kept", d[16] = "kept";
    // The three refusals are a 29 February in a common year, a month 13, and an end on 31 April.
    EXPECT_EQ(c.GetDifference(2023, 2, 29, 2023, 3, 1, y, m, d), 0);
    EXPECT_EQ(c.GetDifference(2023, 13, 1, 2024, 3, 1, y, m, d), 0);
    EXPECT_EQ(c.GetDifference(2023, 1, 1, 2023, 4, 31, y, m, d), 0);
    EXPECT_STREQ(y, "kept");
}

TEST(DateCalc, KeepsItsDayWhenTheClockMoves)
{
    // The inner block ends the first clock before the second begins, two seconds later but on the
    // next day. The old object must still answer with the 15th and a new one with the 16th.
    DateCalc* c;
    {
        FixedClock clock(2024, 3, 15, 23, 59, 59);
        c = new DateCalc;
    }
    FixedClock later(2024, 3, 16, 0, 0, 1);
    EXPECT_EQ(c->GetTodayToInteger(), 20240315);
    EXPECT_EQ(DateCalc().GetTodayToInteger(), 20240316);
    delete c;
}
