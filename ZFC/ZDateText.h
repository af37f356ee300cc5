// Date and time texts: the clock texts of logs and file copies, dash, slash, Japanese
// and era date forms, day and month arithmetic, weekdays and month lengths. Texts are
// Shift-JIS in caller buffers, except the clock texts (static buffers, overwritten by
// the next call of their group) and the three day texts (string values).
#pragma once

#include <ctime>
#include <string>

#include "ZfcExport.h"

class ZStringListX;

// The clock every "now" of the framework reads: seconds since 1970 (UTC). Tests install
// a fixed source; null restores the system clock. Returns the previous source.
typedef long long (*ZNowSource)();
ZFC_API ZNowSource ZSetNowSource(ZNowSource source);
ZFC_API long long ZGetNow();

// Clock texts in one shared 256-byte buffer (GetNowNen has a buffer of its own).
ZFC_API char* GetNowTime();                 // "%04d-%02d-%02d %02d:%02d"
ZFC_API char* GetNowTimeNenGaPpiByou();     // "%04d年%02d月%02d日 %02d時%02d分%02d秒"
ZFC_API char* GetNowJiPun();                // "%02d:%02d:%02d"
ZFC_API char* GetNowJiPunJPN();             // "%02d時%02d分%02d秒"
// form '-': "%04d-%02d-%02d", '/': "%04d/%02d/%02d", else "%04d年%02d月%02d日".
ZFC_API char* GetNowTimeNenGaPpi(char form);
// As GetNowTimeNenGaPpi with the month moved by `months` (carried into the year).
ZFC_API char* GetNowTimeNenGaPpiDifferMonth(char form, int months);
ZFC_API char* GetNowNen();    // "%04d"
ZFC_API char* GetNowTsuki();  // "%02d"
ZFC_API char* GetNowNichi();  // "%02d"

// "%Y-%m-%d" of today, of now minus one day and of now plus one day.
ZFC_API std::string getTodayDate();
ZFC_API std::string getYesterdayDate();
ZFC_API std::string getTomorrowDate();

// strftime of the local time of t into out (size bytes); "" when nothing was written.
ZFC_API void formatDate(long long t, const char* fmt, char* out, size_t size);
// The date (fmt, or "%Y-%m-%d" when null) and, for lang "jp" or "en", " (weekday)",
// its whole characters within size bytes.
ZFC_API void formatDateWithWeekday(long long t, const char* fmt, const char* lang, char* out,
                                   size_t size);
ZFC_API int isSunday(long long t);
ZFC_API int isSaturday(long long t);

// Days of the month; 0 for year 0 or a month outside 1..12.
ZFC_API int GetDaysOfMonth(int year, int month);
// Weekday 0 (Sunday) .. 6 of the date (out-of-range months and days carry over as
// mktime would carry them); -1 when the date cannot be placed.
ZFC_API int GetDayOfYoubi(int year, int month, int day);
// The weekday of a date text (as ParseDateText reads it); -1 for a text that is no
// date.
ZFC_API int GetDayStrOfYoubi(const char* text, char sep);
// "%04d-%02d-%02d" of the n-th given weekday of the month (the last one when the month
// has fewer or n is below 1); `out` untouched for a weekday outside 0..6.
ZFC_API void SetDayOfYoubiNumber(int year, int month, char* out, int n, int weekday);

// Fill `out` for mktime: the date plus `days` days, the first (or the given) day of the
// month `months` months away. Time 00:00:00, daylight flag -1. A date text that is no
// date (ParseDateText) leaves `out` untouched.
ZFC_API void GetDayOfDifferDay(const char* date, struct tm* out, int days);
ZFC_API void GetDayOfDifferMonth(int year, int month, struct tm* out, int months);
ZFC_API void GetDayOfDifferMonth(int year, int month, int day, struct tm* out, int months);
// Days from date2 to date1 (date1 minus date2), both date texts as ParseDateText
// reads them; 0 when either is no date.
ZFC_API int GetDifferDay(const char* date1, const char* date2, char sep);
// Appends `count` labels "年月" starting at the given year and month texts.
ZFC_API void CreateNenTsukiSl(const char* year, const char* month, int count, ZStringListX* list);

// Parts of a date text, walked by character: a separator byte that is the second byte of
// a double-byte character separates nothing. Each part keeps its whole characters within
// 63 bytes, so `out` holds 64.
ZFC_API void SetCarenderConvYear(const char* text, char sep, char* out);
ZFC_API void SetCarenderConvMonth(const char* text, char sep, char* out);
ZFC_API void SetCarenderConvDay(const char* text, char sep, char* out);
// The one reader of the date texts that become numbers: 20240105, 2024-01-05,
// 2024/1/5, and `sep` as a further separator (2024.1.5 with '.'); blanks around the
// date are passed over. True for a day of the calendar in the years 1900 to 3000 with
// its parts written; false, and nothing written, for any other text.
ZFC_API bool ParseDateText(const char* text, char sep, int* year, int* month, int* day);
// A date text (as ParseDateText reads it) as yyyymmdd: 2024-1-5 and 2024/01/05 give
// 20240105. 0 for a text that is no date, never a number made of its digits.
ZFC_API int ConvertCarenderToInt(const char* text, char sep);
// A date text as eight digits ("20240105"); any other text is copied without `sep`.
ZFC_API void RemoveHyfunCarender(const char* text, char sep, char* out);
// A date and a time of two or three parts as digits: 2024-01-05 12:34:56 gives
// 20240105123456, 2024/1/5 9:30 gives 202401050930, a date alone yyyymmdd. 0 for a
// text that is no date and time.
ZFC_API long long ConvertCarenderTimeToLong(const char* text, char sep);
// "hh:mm" -> first = hh, second = mm.
ZFC_API void SeparateTime(const char* text, int* first, int* second);
// "%04d年%02d月%02d日%02d時%02d分%02d秒" of the file's last write (local time);
// `out` untouched when the file cannot be opened.
ZFC_API void SetFileUpdateTimeStr(const char* path, char* out);

// Checked date forms of a date text (20240105, 2024-01-05, 2024/1/5): the formatted
// date, or one of the texts error"year", error"month", error"day", error"mojilength".
ZFC_API void ConvertHidukeSeireki(const char* text, char* out);       // "%04d年%02d月%02d日"
ZFC_API void ConvertHidukeSeirekiHaifun(const char* text, char* out); // "%04d-%02d-%02d"
// "%s年%02d月%02d日" with the era in force on that date (昭和64年01月07日).
ZFC_API void ConvertHidukeNengou(const char* text, char* out);
// The era name and era year of a year (the era that begins in that year); nothing
// for years outside 1900..3000.
ZFC_API void ConvertYearNengou(int year, char* out);
