// Calendar arithmetic on the proleptic Gregorian calendar, for any year: the platform's
// mktime refuses dates before 1970, and the suite's price data reaches back to 1949.
#pragma once

namespace civil {

// Days since 1970-01-01 of year/month/day; months and days outside their ranges carry
// over as mktime carries them (month 13 is January of the next year, day 0 the last
// day of the month before).
long long DaysFrom(long long year, long long month, long long day);
// The date of a day count.
void FromDays(long long days, int* year, int* month, int* day);
// 0 Sunday .. 6 Saturday.
int Weekday(long long days);

}  // namespace civil
