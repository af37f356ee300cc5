#include "DateCalc.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "ZDateText.h"
#include "containers/CivilDate.h"

namespace {
struct EraRange {
    const char* name;
    int lastYear;  // 0: open, up to today's year
    int offset;    // Western year = era year + offset
};

const EraRange kEras[] = {
    {"明治", 45, 1867}, {"大正", 15, 1911}, {"昭和", 64, 1925}, {"平成", 31, 1988}, {"令和", 0, 2018},
};

bool NoEra(const char* era) { return !era || !*era; }

// A day that exists in the calendar (the month's full length, whatever today is).
bool IsRealDate(int y, int m, int d) { return d >= 1 && d <= ::GetDaysOfMonth(y, m); }

// The day number of the start moved by whole months, its day held at the end of a
// shorter month (31 January plus one month is the last day of February).
long long MonthsOn(int y, int m, int d, long long months)
{
    long long index = static_cast<long long>(y) * 12 + (m - 1) + months;
    int ty = static_cast<int>(index / 12), tm = static_cast<int>(index % 12) + 1;
    int last = ::GetDaysOfMonth(ty, tm);
    return civil::DaysFrom(ty, tm, d < last ? d : last);
}
}  // namespace

DateCalc::DateCalc() : today{}
{
    __time64_t now = static_cast<__time64_t>(ZGetNow());
    struct tm t {};
    if (_localtime64_s(&t, &now) == 0) {
        today.wYear = static_cast<WORD>(t.tm_year + 1900);
        today.wMonth = static_cast<WORD>(t.tm_mon + 1);
        today.wDayOfWeek = static_cast<WORD>(t.tm_wday);
        today.wDay = static_cast<WORD>(t.tm_mday);
        today.wHour = static_cast<WORD>(t.tm_hour);
        today.wMinute = static_cast<WORD>(t.tm_min);
        today.wSecond = static_cast<WORD>(t.tm_sec);
    } else {
        GetLocalTime(&today);
    }
}

DateCalc::~DateCalc() = default;

int DateCalc::IsUruuNen(int year)
{
    if (year % 100 == 0 && year % 400 != 0) return 0;
    return year % 4 == 0 ? 1 : 0;
}

int DateCalc::GetDaysOfMonth(int year, int month)
{
    if (year == today.wYear && month == today.wMonth) return today.wDay;
    if (year == 0) return 0;
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return IsUruuNen(year) ? 29 : 28;
    default: return 0;
    }
}

int DateCalc::GetMonthOfYear(int year)
{
    if (year == 0) return 0;
    if (year < today.wYear) return 12;
    if (year == today.wYear) return today.wMonth;
    return 0;
}

int DateCalc::GetNengouKeisan(int year, const char* era)
{
    if (NoEra(era)) return year;
    for (const EraRange& e : kEras) {
        if (std::strcmp(era, e.name) != 0) continue;
        if (year < 1 || (e.lastYear && year > e.lastYear)) return 0;
        if (year + e.offset > today.wYear) return 0;
        return year + e.offset;
    }
    return 0;
}

int DateCalc::IsYear(int year, const char* era)
{
    if (!NoEra(era)) return GetNengouKeisan(year, era) != 0 ? 1 : 0;
    if (year < 1868) return 0;
    return year <= today.wYear ? 1 : 0;
}

int DateCalc::WesternYear(int year, const char* era)
{
    return NoEra(era) ? year : GetNengouKeisan(year, era);
}

int DateCalc::IsMonth(int year, const char* era, int month)
{
    if (!IsYear(year, era)) return 0;
    int usable = GetMonthOfYear(WesternYear(year, era));
    return month >= 1 && month <= usable ? 1 : 0;
}

int DateCalc::IsDay(int year, const char* era, int month, int day)
{
    if (!IsMonth(year, era, month)) return 0;
    return day >= 1 && day <= GetDaysOfMonth(WesternYear(year, era), month) ? 1 : 0;
}

int DateCalc::GetDifference(int y1, int m1, int d1, int y2, int m2, int d2, char* years,
                            char* months, char* days)
{
    if (y1 == 0 || m1 == 0 || d1 == 0) return 0;
    if (!IsRealDate(y1, m1, d1) || !IsRealDate(y2, m2, d2)) return 0;
    if (y1 > y2 || (y1 == y2 && (m1 > m2 || (m1 == m2 && d1 > d2)))) return 0;
    // Whole months up to the last anniversary of the start that is not after the end,
    // then the days from that anniversary: 31 January to 1 March is one month (to 28 or
    // 29 February) and one or two days, never a negative day count.
    long long total = (static_cast<long long>(y2) - y1) * 12 + (m2 - m1);
    long long end = civil::DaysFrom(y2, m2, d2);
    if (MonthsOn(y1, m1, d1, total) > end) --total;
    long long d = end - MonthsOn(y1, m1, d1, total);
    if (years) std::sprintf(years, "%lld", total / 12);
    if (months) std::sprintf(months, "%lld", total % 12);
    if (days) std::sprintf(days, "%lld", d);
    return 1;
}

int DateCalc::GetDifference(int y1, int m1, int d1, char* years, char* months, char* days)
{
    return GetDifference(y1, m1, d1, today.wYear, today.wMonth, today.wDay, years, months, days);
}

int DateCalc::CheckUpperDate(int y1, int m1, int d1, int y2, int m2, int d2)
{
    if (y1 > y2) return 0;
    if (y1 < y2) return -1;
    if (m1 > m2) return 1;
    if (m1 == m2 && d1 > d2) return 2;
    return -1;
}

int DateCalc::GetTodayToInteger() { return today.wYear * 10000 + today.wMonth * 100 + today.wDay; }

int DateCalc::OneDayAdd(int date)
{
    if (date < 10000000 || date > 99999998) return 0;
    int n = date + 1;
    int year = n / 10000, month = n / 100 % 100, day = n % 100;
    if (day <= GetDaysOfMonth(year, month)) return n;
    if (month >= 12) return (year + 1) * 10000 + 101;
    return year * 10000 + (month + 1) * 100 + 1;
}
