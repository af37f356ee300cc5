// Checks and arithmetic for dates that must not lie in the future, given as Western
// years or as Japanese era years. Every answer is measured against the day the object
// was made, so one object answers alike for its whole life.
#pragma once

#include <windows.h>

#include "ZfcExport.h"

class ZFC_API DateCalc {
public:
    // Captures the local date and time now.
    DateCalc();
    virtual ~DateCalc();

    int IsUruuNen(int year);
    // The usable days: today's day for the current month, else the month's length.
    int GetDaysOfMonth(int year, int month);
    // The usable months: 12 before this year, this month in this year, 0 after.
    int GetMonthOfYear(int year);
    // 1 when valid and not after today. A null or empty era means a Western year.
    int IsYear(int year, const char* era);
    int IsMonth(int year, const char* era, int month);
    int IsDay(int year, const char* era, int month, int day);
    // The Western year of an era year ("昭和", 64 -> 1989), or 0.
    int GetNengouKeisan(int year, const char* era);
    // Years, months and days from the start date to the end date (today in the second
    // form) as "%d" texts: the whole months up to the last anniversary of the start that
    // is not after the end (31 January + 1 month is the end of February), then the days
    // from it, never negative. 1, or 0 when the start is later, incomplete or either
    // date does not exist.
    int GetDifference(int y1, int m1, int d1, int y2, int m2, int d2, char* years, char* months,
                      char* days);
    int GetDifference(int y1, int m1, int d1, char* years, char* months, char* days);
    // Which part makes the first date later: 0 year, 1 month, 2 day; -1 when it is not.
    int CheckUpperDate(int y1, int m1, int d1, int y2, int m2, int d2);
    int GetTodayToInteger();
    // The next day of a yyyymmdd date (the first of the next month after today); 0 for a
    // value that is not eight digits.
    int OneDayAdd(int date);

private:
    int WesternYear(int year, const char* era);
    SYSTEMTIME today;
};
