#include <windows.h>

#include <gtest/gtest.h>

#include "GetWeekNum1970.h"

TEST(GetWeekNum1970, KnownWeeks)
{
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
    for (;; tick.QuadPart += 864000000000ULL) {
        ft.dwLowDateTime = tick.LowPart;
        ft.dwHighDateTime = tick.HighPart;
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
        int date = st.wYear * 10000 + st.wMonth * 100 + st.wDay;
        if (date > 19691228) break;
        int key = GetWeekNum1970(date);
        if (st.wDayOfWeek == 1) {  // Monday: a new week must have a new key
            EXPECT_NE(key, weekKey) << date;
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
