/*
 * Checks GetWeekNum1970 with a table of known dates and with a day-by-day walk driven by Windows
 * file times, then checks DateCalc with the clock held at a fixed day. The DateCalc tests make the
 * FixedClock first, because a DateCalc takes its "today" when it is constructed and keeps it.
 * Limits on years, months and days are therefore measured against 15 March 2024, not against the
 * day the tests run.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

#include "DateCalc.h"
#include "FixedClock.h"
#include "GetWeekNum1970.h"

TEST(GetWeekNum1970, KnownWeeks)
{
    // Weeks run from Monday to Sunday: Sunday 1950-12-31 ends week 53 and Monday 1951-01-01 opens
    // week 1. From Monday 1969-12-29 on the result is 0.
    struct Case {
        int date, want;
    } cases[] = {
        {19490101, 1}, {19490102, 1},  {19490103, 2},  {19490110, 3},  {19501231, 53},
        {19510101, 1}, {19510107, 1},  {19510108, 2},  {19561230, 53}, {19561231, 1},
        {19571231, 1}, {19691228, 52}, {19691229, 0},  {19700101, 0},  {0, 1},
        {-5, 1},       {19000101, 1},  {19501232, 1},  {19690230, 9},  {2147483647, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(GetWeekNum1970(c.date), c.want) << c.date;
}

TEST(GetWeekNum1970, EveryWeekHasOneKeyAndTheNextWeekAnother)
{
    // Walk every day from Monday 1949-01-03 to Sunday 1969-12-28 with the system's own
    // calendar (file times reach back to 1601), independent of the function.
    SYSTEMTIME st{1949, 1, 0, 3, 12, 0, 0, 0};
    FILETIME ft{};
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
    ULARGE_INTEGER tick{};
    tick.LowPart = ft.dwLowDateTime;
    tick.HighPart = ft.dwHighDateTime;
    int weeksOf53 = 0, weekKey = -1, weeks = 0;
    // File times count 100 ns ticks, so 864000000000 of them make one day. The walk starts on a
    // Monday, so weekKey is set before another weekday is compared with it.
    for (;; tick.QuadPart += 864000000000ULL) {
        ft.dwLowDateTime = tick.LowPart;
        ft.dwHighDateTime = tick.HighPart;
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
        int date = st.wYear * 10000 + st.wMonth * 100 + st.wDay;
        if (date > 19691228) break;
        int key = GetWeekNum1970(date);
        if (st.wDayOfWeek == 1) {  // Monday: a new week must have a new key
            EXPECT_NE(key, weekKey) << date;
            // A week 53 is counted when the next Monday arrives, so this must come before weekKey
            // is overwritten.
            if (weekKey == 53) ++weeksOf53;
            weekKey = key;
            ++weeks;
        } else {
            EXPECT_EQ(key, weekKey) << date;
        }
        EXPECT_GE(key, 1);
        EXPECT_LE(key, 53);
    }
    EXPECT_EQ(weeks, 1095);   // the weeks after the one ending 1949-01-02
    EXPECT_EQ(weeksOf53, 4);  // 1950, 1956, 1961 and 1967
}

TEST(DateCalc, ChecksAgainstTheDayItWasMade)
{
    FixedClock clock(2024, 3, 15);
    DateCalc c;
    // With today at 15 March 2024 that month counts only 15 days, while April has its full 30.
    // Month 13 and year 0 give 0.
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
    // An era year n is the era's first year plus n - 1: 昭和 64 is 1926 + 63 = 1989. 令和 7 would be
    // 2025, past the clock's year, and gives 0.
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
    // Without an end date the difference runs to the object's own today, here the start itself, so
    // every part is zero.
    EXPECT_EQ(c.GetDifference(2024, 3, 15, y, m, d), 1);
    EXPECT_STREQ(y, "0");
    EXPECT_STREQ(m, "0");
    EXPECT_STREQ(d, "0");
    EXPECT_EQ(c.GetDifference(2023, 1, 31, 2023, 3, 1, y, m, d), 1);
    EXPECT_STREQ(m, "1");
    EXPECT_STREQ(d, "-2");
    // A marker text shows that a refused call leaves the caller's buffers alone.
    std::strcpy(y, "kept");
    EXPECT_EQ(c.GetDifference(2024, 3, 16, 2024, 3, 15, y, m, d), 0);
    EXPECT_EQ(c.GetDifference(0, 3, 16, 2024, 3, 15, y, m, d), 0);
    EXPECT_STREQ(y, "kept");

    // The result names the part that makes the first date later: 0 for the year, 1 for the month,
    // 2 for the day. It is -1 when the first date is equal or earlier.
    struct Upper {
        int y1, m1, d1, y2, m2, d2, want;
    } uppers[] = {{2024, 5, 1, 2024, 3, 1, 1}, {2024, 3, 2, 2024, 3, 1, 2},
                  {2025, 1, 1, 2024, 12, 31, 0}, {2024, 3, 1, 2024, 3, 1, -1},
                  {2023, 12, 31, 2024, 1, 1, -1}};
    for (const Upper& u : uppers)
        EXPECT_EQ(c.CheckUpperDate(u.y1, u.m1, u.d1, u.y2, u.m2, u.d2), u.want);

    struct Next {
        int date, want;
    } nexts[] = {{20240229, 20240301}, {20231231, 20240101}, {20240131, 20240201},
                 {20240315, 20240401}, {20240314, 20240315}, {20230228, 20230301},
                 {1234567, 0}};
    for (const Next& n : nexts) EXPECT_EQ(c.OneDayAdd(n.date), n.want) << n.date;
}

TEST(DateCalc, KeepsItsDayWhenTheClockMoves)
{
    // A pointer lets the object outlive the clock it was made under, so its day can be read after
    // midnight has passed.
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
