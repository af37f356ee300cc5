/*
 * Converts between dates and day counts by way of years that start in March, which puts the leap
 * day last, and eras of 400 years, which all have 146097 days.
 */
#include "CivilDate.h"

namespace civil {

namespace {
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

long long DaysFrom(long long y, long long m, long long d)
{
    // Carry the month into the year first, then count the days from the 1st.
    long long m0 = m - 1;
    y += FloorDiv(m0, 12);
    // Flooring keeps m0 in 0..11 for negative months too: month 0 gives -1, which becomes December
    // of the year before.
    m0 -= FloorDiv(m0, 12) * 12;
    long long mm = m0 + 1;
    y -= mm <= 2;
    long long era = FloorDiv(y, 400);
    long long yoe = y - era * 400;
    // Days before the month, counted from March: March gives 0, April 155 / 5 = 31.
    long long doy = (153 * (mm + (mm > 2 ? -3 : 9)) + 2) / 5;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + (d - 1);
}

void FromDays(long long z, int* year, int* month, int* day)
{
    z += 719468;
    long long era = FloorDiv(z, 146097);
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    long long d = doy - (153 * mp + 2) / 5 + 1;
    long long m = mp < 10 ? mp + 3 : mp - 9;
    *year = static_cast<int>(y + (m <= 2));
    *month = static_cast<int>(m);
    *day = static_cast<int>(d);
}

int Weekday(long long days)
{
    long long w = (days + 4) % 7;  // 1970-01-01 was a Thursday
    // The remainder takes the sign of a negative count: day -5 gives -1, moved to 6, Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

}  // namespace civil
