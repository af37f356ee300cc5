// Calendar arithmetic of the date texts and week numbers, tested on its own: day counts of
// known dates before and after 1970, the carries mktime makes, and weekdays.
#include <gtest/gtest.h>

#include "containers/CivilDate.h"

namespace {
struct Known {
    int y, m, d;
    long long days;
    int weekday;
};
// Day counts and weekdays as the Gregorian calendar has them (0 Sunday .. 6 Saturday).
const Known kKnown[] = {
    {1970, 1, 1, 0, 4},          {1969, 12, 31, -1, 3},       {1949, 5, 16, -7535, 1},
    {1900, 3, 1, -25508, 4},     {2000, 3, 1, 11017, 3},      {2024, 2, 29, 19782, 4},
    {1600, 1, 1, -135140, 6},    {2100, 12, 31, 47846, 5},    {1, 1, 1, -719162, 1},
};
}  // namespace

TEST(CivilDate, KnownDatesBothWays)
{
    for (const Known& k : kKnown) {
        SCOPED_TRACE(testing::Message() << k.y << "-" << k.m << "-" << k.d);
        EXPECT_EQ(civil::DaysFrom(k.y, k.m, k.d), k.days);
        int y = 0, m = 0, d = 0;
        civil::FromDays(k.days, &y, &m, &d);
        EXPECT_EQ(y, k.y);
        EXPECT_EQ(m, k.m);
        EXPECT_EQ(d, k.d);
        EXPECT_EQ(civil::Weekday(k.days), k.weekday);
    }
}

TEST(CivilDate, OutOfRangeMonthsAndDaysCarryAsMktimeDoes)
{
    struct {
        long long y, m, d;
        int ey, em, ed;
    } cases[] = {
        {2023, 13, 1, 2024, 1, 1},    // month 13: January of the next year
        {2024, 0, 1, 2023, 12, 1},    // month 0: December before
        {2024, -11, 1, 2023, 1, 1},
        {2024, 25, 1, 2026, 1, 1},
        {2024, 3, 0, 2024, 2, 29},    // day 0: last day of the month before, leap year
        {2023, 3, 0, 2023, 2, 28},
        {1900, 3, 0, 1900, 2, 28},    // 1900 was no leap year
        {2000, 3, 0, 2000, 2, 29},    // 2000 was
        {2024, 1, 32, 2024, 2, 1},
        {2024, 1, -30, 2023, 12, 1},
        {1950, 1, 366, 1951, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "/" << c.m << "/" << c.d);
        int y = 0, m = 0, d = 0;
        civil::FromDays(civil::DaysFrom(c.y, c.m, c.d), &y, &m, &d);
        EXPECT_EQ(y, c.ey);
        EXPECT_EQ(m, c.em);
        EXPECT_EQ(d, c.ed);
    }
}

TEST(CivilDate, EveryDayFrom1948To2101FollowsTheDayBefore)
{
    auto monthLength = [](int y, int m) {
        static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        return kDays[m - 1] + (m == 2 && leap ? 1 : 0);
    };
    long long first = civil::DaysFrom(1948, 1, 1);
    long long last = civil::DaysFrom(2101, 12, 31);
    int py = 1947, pm = 12, pd = 31, pw = civil::Weekday(first - 1);
    for (long long n = first; n <= last; ++n) {
        int y = 0, m = 0, d = 0;
        civil::FromDays(n, &y, &m, &d);
        bool monthEnds = pd == monthLength(py, pm);
        bool nextDay = y == py && m == pm && d == pd + 1 && !monthEnds;
        bool nextMonth = y == py && m == pm + 1 && d == 1 && monthEnds;
        bool nextYear = y == py + 1 && m == 1 && d == 1 && pm == 12 && monthEnds;
        ASSERT_TRUE(nextDay || nextMonth || nextYear) << y << "-" << m << "-" << d;
        ASSERT_EQ(civil::DaysFrom(y, m, d), n);
        ASSERT_EQ(civil::Weekday(n), (pw + 1) % 7) << y << "-" << m << "-" << d;
        py = y;
        pm = m;
        pd = d;
        pw = civil::Weekday(n);
    }
}
