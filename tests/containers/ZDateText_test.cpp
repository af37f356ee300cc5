/*
 * Pins down how date texts are read, rewritten and counted: Japanese and hyphen forms, era years,
 * weekdays, day and month offsets, plain numbers and split parts. Tables of input and expected
 * output drive most tests. Many helpers write into a caller's buffer, so it is filled with
 * "untouched" beforehand, which tells a call that wrote nothing from one that wrote an empty text.
 * The tests of the current time and of time formatting set a FixedClock first, so their expected
 * texts do not depend on the day of the run. Literals with Japanese characters are compared as
 * Shift-JIS bytes, where a second byte can equal a separator.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "FixedClock.h"
#include "ZDateText.h"
#include "ZStringListX.h"

namespace {
using Conv = void (*)(const char*, char*);
// Returning a std::string makes EXPECT_EQ compare the text rather than the address of a local
// buffer. A converter that writes nothing yields "untouched".
std::string Apply(Conv f, const char* in)
{
    char out[128] = "untouched";
    f(in, out);
    return out;
}
}  // namespace

// Both converters must accept the same inputs and write the same error text into the result
// buffer, so a caller sees a failure only by reading that text. The year is judged first, then
// month, then day: "2024-01" gets as far as the day. Without separators the digits split 4+2+2, so
// "2024011" fails on its one-digit day, while "2024-1-5" may be unpadded. Years run from 1900 to
// 3000.
TEST(DateText, CheckedDateForms)
{
    struct Case {
        const char* in;
        const char* seireki;
        const char* haifun;
    } cases[] = {
        {"2024-02-29", "2024年02月29日", "2024-02-29"},
        {"20240105", "2024年01月05日", "2024-01-05"},
        {"2024/01/05", "2024年01月05日", "2024-01-05"},
        {"2024-1-5", "2024年01月05日", "2024-01-05"},
        {"2024/1/5", "2024年01月05日", "2024-01-05"},
        {"2024/12/1", "2024年12月01日", "2024-12-01"},
        {"2024-0105", "2024年01月05日", "2024-01-05"},
        {" 2024-1-5\t", "2024年01月05日", "2024-01-05"},
        {"2024-02-30", "error\"day\"", "error\"day\""},
        {"2023-02-29", "error\"day\"", "error\"day\""},
        {"1899-12-31", "error\"year\"", "error\"year\""},
        {"3001-01-01", "error\"year\"", "error\"year\""},
        {"24-1-5", "error\"year\"", "error\"year\""},
        {"abcd-01-01", "error\"year\"", "error\"year\""},
        {"2024-13-01", "error\"month\"", "error\"month\""},
        {"2024-1x-01", "error\"month\"", "error\"month\""},
        {"20240105X", "error\"mojilength\"", "error\"mojilength\""},
        {"2024-01-05-7", "error\"mojilength\"", "error\"mojilength\""},
        {"2024011", "error\"day\"", "error\"day\""},
        {"2024-01", "error\"day\"", "error\"day\""},
        {"", "error\"year\"", "error\"year\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Apply(ConvertHidukeSeireki, c.in), c.seireki) << c.in;
        EXPECT_EQ(Apply(ConvertHidukeSeirekiHaifun, c.in), c.haifun) << c.in;
    }
}

// An era starts on a day, not on 1 January: 1989-01-07 is still 昭和64 and the next day is 平成1. The
// year within an era is year - first year + 1, so 2024 gives 2024 - 2019 + 1 = 6.
TEST(DateText, ErasChangeOnTheirFirstDay)
{
    struct Case {
        const char* in;
        const char* want;
    } cases[] = {
        {"1900-01-01", "明治33年01月01日"}, {"1912-07-29", "明治45年07月29日"},
        {"1912-07-30", "大正1年07月30日"},  {"1926-12-24", "大正15年12月24日"},
        {"1926-12-25", "昭和1年12月25日"},  {"1989-01-05", "昭和64年01月05日"},
        {"1989-01-07", "昭和64年01月07日"}, {"1989-01-08", "平成1年01月08日"},
        {"2019-04-30", "平成31年04月30日"}, {"2019-05-01", "令和1年05月01日"},
        {"2024/1/5", "令和6年01月05日"},    {"2024-02-30", "error\"day\""},
    };
    for (const Case& c : cases) EXPECT_EQ(Apply(ConvertHidukeNengou, c.in), c.want) << c.in;

    // With only a year to go by, a year of change belongs wholly to the new era: 1912 gives 大正1,
    // although 1912-07-29 as a full date is 明治45. Years outside 1900 to 3000 leave the buffer as
    // it was.
    struct Year {
        int year;
        const char* want;
    } years[] = {{1899, "untouched"}, {3001, "untouched"}, {1900, "明治33"}, {1912, "大正1"},
                 {1926, "昭和1"},     {1988, "昭和63"},    {1989, "平成1"},  {2018, "平成30"},
                 {2019, "令和1"},     {2024, "令和6"},     {3000, "令和982"}};
    for (const Year& y : years) {
        char out[64] = "untouched";
        ConvertYearNengou(y.year, out);
        EXPECT_STREQ(out, y.want) << y.year;
    }
}

TEST(DateText, MonthLengthsAndWeekdays)
{
    // 1900 divides by 100 but not by 400, so February has 28 days; 2000 divides by 400 and has 29.
    // Year 0 and months outside 1 to 12 give 0 days.
    struct Case {
        int y, m, want;
    } lengths[] = {{1900, 2, 28}, {2000, 2, 29}, {2024, 2, 29}, {2023, 2, 28}, {0, 1, 0},
                   {2024, 13, 0}, {2024, 4, 30}, {2024, 12, 31}, {2024, 0, 0}};
    for (const Case& c : lengths) EXPECT_EQ(GetDaysOfMonth(c.y, c.m), c.want) << c.y << "/" << c.m;

    // Weekdays count from Sunday = 0. Parts that run over roll on instead of failing: 32 January
    // 2024 is 1 February, a Thursday (4), and month 13 is January 2025, a Wednesday (3). Two of
    // the days lie before 1970, so a date ahead of the epoch must not be mistaken for a failure;
    // -1 is kept for year 0.
    struct Day {
        int y, m, d, want;
    } days[] = {{2024, 1, 1, 1}, {1949, 1, 2, 0}, {1969, 12, 31, 3}, {2024, 3, 15, 5},
                {2024, 1, 32, 4}, {2024, 13, 1, 3}, {0, 1, 1, -1}};
    for (const Day& c : days)
        EXPECT_EQ(GetDayOfYoubi(c.y, c.m, c.d), c.want) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(GetDayStrOfYoubi("2024/03/15", '/'), 5);
    EXPECT_EQ(GetDayStrOfYoubi("1955-05-05", '-'), 4);
    EXPECT_EQ(GetDayStrOfYoubi("2024/3/15", '-'), 5);  // the date reader's forms
    // The text form does not roll over as the numeric one does: a day that does not exist gives
    // -1.
    EXPECT_EQ(GetDayStrOfYoubi("2024-02-30", '-'), -1);
    // The separator passed in is allowed in addition to '-' and '/', so a hyphenated text is still
    // read when '.' is asked for.
    EXPECT_EQ(GetDayStrOfYoubi("2024-03-15", '.'), 5);
}

TEST(DateText, NthWeekdayOfAMonth)
{
    // January 2024 starts on a Monday, so its Mondays are 1, 8, 15, 22 and 29. A count past the
    // last one (9) and a count of 0 both give the last, the 29th. Weekdays outside 0 to 6 write
    // nothing.
    struct Case {
        int n, weekday;
        const char* want;
    } cases[] = {{2, 1, "2024-01-08"}, {1, 1, "2024-01-01"}, {9, 1, "2024-01-29"},
                 {0, 1, "2024-01-29"}, {5, 3, "2024-01-31"}, {1, 7, "untouched"}, {1, -1, "untouched"}};
    for (const Case& c : cases) {
        char out[32] = "untouched";
        SetDayOfYoubiNumber(2024, 1, out, c.n, c.weekday);
        EXPECT_STREQ(out, c.want) << c.n << " " << c.weekday;
    }
    char out[32] = "untouched";
    SetDayOfYoubiNumber(1960, 2, out, 5, 1);  // before 1970 too: the last Monday
    EXPECT_STREQ(out, "1960-02-29");
}

TEST(DateText, DayArithmetic)
{
    // The result is the first date minus the second, so swapping them flips the sign. February
    // 2024 has 29 days, hence 29 between the two firsts.
    EXPECT_EQ(GetDifferDay("2024-03-01", "2024-02-01", '-'), 29);
    EXPECT_EQ(GetDifferDay("2024-02-01", "2024-03-01", '-'), -29);
    EXPECT_EQ(GetDifferDay("1970/01/01", "1969/12/31", '/'), 1);
    EXPECT_EQ(GetDifferDay("1960-03-01", "1960-02-01", '-'), 29);
    EXPECT_EQ(GetDifferDay("2025-01-01", "2024-01-01", '-'), 366);
    // Either separator and unpadded parts are the same days; a text that is no date
    // gives no count.
    EXPECT_EQ(GetDifferDay("2024-3-1", "2024/2/1", '-'), 29);
    EXPECT_EQ(GetDifferDay("2024/03/01", "2024-02-01", '/'), 29);
    // A text that is no date gives 0, the same value as two equal days, so callers that must tell
    // these apart have to check the texts themselves.
    EXPECT_EQ(GetDifferDay("2024-02-30", "2024-02-01", '-'), 0);
    EXPECT_EQ(GetDifferDay("2024-03-01", "", '-'), 0);

    struct tm t {};
    // The offset is simply added to the day field: 30 + 5 = 35, with the month still January.
    // tm_isdst is -1 so that mktime works out daylight saving time itself.
    GetDayOfDifferDay("2024-01-30", &t, 5);
    EXPECT_EQ(t.tm_year, 124);
    EXPECT_EQ(t.tm_mon, 0);
    EXPECT_EQ(t.tm_mday, 35);
    EXPECT_EQ(t.tm_hour, 0);
    EXPECT_EQ(t.tm_isdst, -1);
    // This call is more than a check: _mktime64 rewrites t in place, and the next two expectations
    // read the normalised fields.
    EXPECT_EQ(_mktime64(&t) != -1, true);
    EXPECT_EQ(t.tm_mon, 1);  // normalised by the caller's mktime: 4 February
    EXPECT_EQ(t.tm_mday, 4);
    // t still holds 4 February from the step above, so January in tm_mon shows that the fields are
    // set afresh and not adjusted.
    GetDayOfDifferDay("2024/1/30", &t, -30);
    EXPECT_EQ(t.tm_year, 124);
    EXPECT_EQ(t.tm_mon, 0);
    EXPECT_EQ(t.tm_mday, 0);  // 31 December 2023 once normalised
    t.tm_mday = 77;
    GetDayOfDifferDay("15", &t, 0);  // no date: nothing to fill
    EXPECT_EQ(t.tm_mday, 77);

    // Without a day argument the first of the month is used. November is index 10, and 10 + 3 = 13
    // is left for mktime to carry into the next year.
    GetDayOfDifferMonth(2024, 11, &t, 3);
    EXPECT_EQ(t.tm_year, 124);
    EXPECT_EQ(t.tm_mon, 13);
    EXPECT_EQ(t.tm_mday, 1);
    // March is index 2, and 2 - 4 = -2; normalising turns that into index 10 of the year before,
    // 20 November 2023.
    GetDayOfDifferMonth(2024, 3, 20, &t, -4);
    EXPECT_EQ(t.tm_mon, -2);
    EXPECT_EQ(t.tm_mday, 20);
    _mktime64(&t);
    EXPECT_EQ(t.tm_year, 123);
    EXPECT_EQ(t.tm_mon, 10);
}

TEST(DateText, MonthLabels)
{
    ZStringListX row;
    // The first label repeats the month text as given, while later ones are computed and not
    // padded: "01" stays 01月, but the January reached from November reads 1月. List elements are
    // counted from 1.
    CreateNenTsukiSl("2024", "11", 3, &row);
    ASSERT_EQ(row.GetCount(), 3);
    EXPECT_STREQ(row.GetIndexElement(1)->GetStr(), "2024年11月");
    EXPECT_STREQ(row.GetIndexElement(2)->GetStr(), "2024年12月");
    EXPECT_STREQ(row.GetIndexElement(3)->GetStr(), "2025年1月");
    ZStringListX one;
    CreateNenTsukiSl("2024", "01", 1, &one);
    ASSERT_EQ(one.GetCount(), 1);
    EXPECT_STREQ(one.GetIndexElement(1)->GetStr(), "2024年01月");
}

TEST(DateText, SplittingAndCompacting)
{
    char out[64];
    // The year needs one separator after it and the month needs one on both sides; otherwise
    // nothing is written. The day falls back to the whole text when there is no separator.
    // RemoveHyfunCarender pads a text it can read as a date, so "2024-1-5" becomes "20240105";
    // from other text it only drops the separator.
    struct Part {
        void (*f)(const char*, char, char*);
        const char* in;
        char sep;
        const char* want;
    } parts[] = {
        {SetCarenderConvYear, "2024-01-05", '-', "2024"},
        {SetCarenderConvYear, "20240105", '-', "untouched"},
        {SetCarenderConvMonth, "2024-01-05", '-', "01"},
        {SetCarenderConvMonth, "2024-01", '-', "untouched"},
        {SetCarenderConvDay, "2024-01-05", '-', "05"},
        {SetCarenderConvDay, "20240105", '-', "20240105"},
        // 表 and ソ end in the byte of '\': only the real separator splits.
        {SetCarenderConvYear, "表\\ソ\\能", '\\', "表"},
        {SetCarenderConvMonth, "表\\ソ\\能", '\\', "ソ"},
        {SetCarenderConvDay, "表\\ソ\\能", '\\', "能"},
        {RemoveHyfunCarender, "2024-01-05", '-', "20240105"},
        {RemoveHyfunCarender, "2024-1-5", '-', "20240105"},
        {RemoveHyfunCarender, "2024/1/5", '-', "20240105"},
        {RemoveHyfunCarender, "表\\ソ", '\\', "表ソ"},
    };
    for (const Part& p : parts) {
        // The buffer is shared by all cases, so it is reset each time; otherwise an earlier result
        // could pass for this one.
        std::strcpy(out, "untouched");
        p.f(p.in, p.sep, out);
        EXPECT_STREQ(out, p.want) << p.in;
    }
    // Date texts become numbers through the date reader: the unpadded forms and either
    // separator give the same day, and a text that is no date gives 0, never a number
    // made of its digits.
    struct Number {
        const char* in;
        char sep;
        int want;
    } numbers[] = {
        {"2024-01-05", '-', 20240105}, {"2024-1-5", '-', 20240105},   {"2024/1/5", '-', 20240105},
        {"2024/01/05", '/', 20240105}, {"2024-12-1", '/', 20241201},  {"20240105", '-', 20240105},
        {"2024.1.5", '.', 20240105},   {" 2024-1-5 ", '-', 20240105}, {"1949-05-16", '-', 19490516},
        {"", '-', 0},                  {"2024-13-01", '-', 0},        {"2023-02-29", '-', 0},
        {"2024-1-5x", '-', 0},         {"24-1-5", '-', 0},            {"2024.1.5", '-', 0},
        {"日付", '-', 0},              {"2024-01-05 09:30", '-', 0},  {"2024-1-", '-', 0},
    };
    // The number is year * 10000 + month * 100 + day, so 2024, 1 and 5 give 20240105. Here '.'
    // works only when it is the separator passed in, and a time after the date makes the text no
    // date.
    for (const Number& n : numbers) EXPECT_EQ(ConvertCarenderToInt(n.in, n.sep), n.want) << n.in;
    // The time is appended as two-digit groups: a date alone gives 8 digits, with minutes 12, with
    // seconds 14. Numbers order correctly by time only among texts with the same parts. Twelve
    // digits no longer fit 32 bits, hence long long.
    struct Time {
        const char* in;
        char sep;
        long long want;
    } times[] = {
        {"2024-01-05 12:34:56", '-', 20240105123456LL}, {"2025/04/10 09:30", '/', 202504100930LL},
        {"2024-1-5 9:30:05", '-', 20240105093005LL},    {"2024/1/5 9:05", '-', 202401050905LL},
        {"2024-01-05", '-', 20240105LL},                {"2024-01-05  23:59 ", '-', 202401052359LL},
        {"2024-01-05 24:00", '-', 0},                   {"2024-01-05 12:60", '-', 0},
        {"2024-01-05 12", '-', 0},                      {"2024-01-05 1:2:3:4", '-', 0},
        {"2024-02-30 12:00", '-', 0},                   {"", '-', 0},
    };
    for (const Time& t : times) EXPECT_EQ(ConvertCarenderTimeToLong(t.in, t.sep), t.want) << t.in;
    int y = -1, mo = -1, d = -1;
    EXPECT_TRUE(ParseDateText("2024/2/29", '-', &y, &mo, &d));
    EXPECT_EQ(y * 10000 + mo * 100 + d, 20240229);
    // The outputs may be written only once the whole date has passed, so a failed read keeps the
    // earlier 2024-02-29 in all three.
    EXPECT_FALSE(ParseDateText("2024/2/30", '-', &y, &mo, &d));
    EXPECT_EQ(y * 10000 + mo * 100 + d, 20240229);  // untouched
    int h = -1, m = -1;
    SeparateTime("09:30", &h, &m);
    EXPECT_EQ(h, 9);
    EXPECT_EQ(m, 30);
    h = m = -1;
    // Each part is stored on its own: the hour is set although the minute text is empty, and the
    // minute keeps its -1.
    SeparateTime("12:", &h, &m);
    EXPECT_EQ(h, 12);
    EXPECT_EQ(m, -1);
}

TEST(DateText, ClockTextsReadTheSeam)
{
    FixedClock clock(2024, 3, 15, 9, 5, 7);
    // The returned pointer leads into a buffer that later calls reuse, so its text has to be
    // checked or copied before the next call of this kind.
    char* t = GetNowTime();
    EXPECT_STREQ(t, "2024-03-15 09:05");
    EXPECT_STREQ(GetNowTimeNenGaPpiByou(), "2024年03月15日 09時05分07秒");
    char* j = GetNowJiPun();
    EXPECT_STREQ(j, "09:05:07");
    EXPECT_EQ(t, j);  // one shared buffer: the later call replaced the earlier text
    EXPECT_STREQ(t, "09:05:07");
    EXPECT_STREQ(GetNowJiPunJPN(), "09時05分07秒");
    EXPECT_STREQ(GetNowTimeNenGaPpi('-'), "2024-03-15");
    EXPECT_STREQ(GetNowTimeNenGaPpi('/'), "2024/03/15");
    EXPECT_STREQ(GetNowTimeNenGaPpi('x'), "2024年03月15日");
    // Month offsets carry across the year in both directions: March + 10 is January 2025, and
    // March - 3 is December 2023.
    EXPECT_STREQ(GetNowTimeNenGaPpiDifferMonth('-', 10), "2025-01-15");
    EXPECT_STREQ(GetNowTimeNenGaPpiDifferMonth('-', -3), "2023-12-15");
    char* year = GetNowNen();
    EXPECT_STREQ(year, "2024");
    EXPECT_STREQ(GetNowTsuki(), "03");
    EXPECT_STREQ(GetNowNichi(), "15");
    EXPECT_STREQ(year, "2024");  // the year keeps its own buffer
    EXPECT_EQ(getTodayDate(), "2024-03-15");
    EXPECT_EQ(getYesterdayDate(), "2024-03-14");
    EXPECT_EQ(getTomorrowDate(), "2024-03-16");
}

TEST(DateText, FormattingATimeValue)
{
    FixedClock clock(2024, 3, 16, 10);  // a Saturday
    long long t = FixedClock::Now();
    char out[64];
    formatDate(t, "%Y/%m/%d", out, sizeof out);
    EXPECT_STREQ(out, "2024/03/16");
    formatDateWithWeekday(t, nullptr, "jp", out, sizeof out);
    EXPECT_STREQ(out, "2024-03-16 (土)");
    formatDateWithWeekday(t, "%m/%d", "en", out, sizeof out);
    EXPECT_STREQ(out, "03/16 (Sat)");
    formatDateWithWeekday(t, nullptr, "fr", out, sizeof out);
    EXPECT_STREQ(out, "2024-03-16");
    // The size counts the terminator, so 8 bytes hold 7 characters.
    formatDateWithWeekday(t, nullptr, "jp", out, 8);  // bounded by the given size
    EXPECT_STREQ(out, "2024-03");
    // "2024-03-16 (" takes 12 bytes and the terminator one more, which leaves a single byte of the
    // 14 for the two-byte 土. It is dropped whole.
    formatDateWithWeekday(t, nullptr, "jp", out, 14);  // 土 would be cut in half
    EXPECT_STREQ(out, "2024-03-16 (");
    EXPECT_EQ(isSaturday(t), 1);
    EXPECT_EQ(isSunday(t), 0);
    EXPECT_EQ(isSunday(t + 86400), 1);
}

TEST(DateText, FileUpdateTime)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + "zfc_filetime.txt";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The file must be closed here, because the later CreateFileA asks for share mode 0 and would
    // fail while another handle is open.
    std::fclose(f);
    // The third field is the weekday, which SystemTimeToFileTime ignores, so 0 will do. The
    // remaining fields are 4 July, 13:14:15.
    SYSTEMTIME st{2023, 7, 0, 4, 13, 14, 15, 0};
    FILETIME local{}, utc{};
    SystemTimeToFileTime(&st, &local);
    // File times are stored in UTC while the expected text is local time, so the wanted local time
    // is converted before it is set.
    LocalFileTimeToFileTime(&local, &utc);
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    SetFileTime(h, nullptr, nullptr, &utc);
    CloseHandle(h);
    char out[64] = "untouched";
    SetFileUpdateTimeStr(path.c_str(), out);
    EXPECT_STREQ(out, "2023年07月04日13時14分15秒");
    DeleteFileA(path.c_str());
    // With the file gone there is no time to report, and the buffer must stay as it was.
    std::strcpy(out, "untouched");
    SetFileUpdateTimeStr(path.c_str(), out);
    EXPECT_STREQ(out, "untouched");
}

TEST(DateText, PartsAreSplitAndBoundedByCharacter)
{
    // ダ is 83 5F: its second byte is '_'. \x83 before a separator is a lead byte that
    // takes the separator as its second byte.
    const std::string long62(62, 'y');
    // The parts are bounded to 64 bytes with the terminator: 62 letters plus the two bytes of 表
    // would need 65, so 表 is left out whole. In "a\x83_b_c" the first '_' belongs to \x83, so the
    // year runs up to the second one and no month remains.
    struct Part {
        void (*f)(const char*, char, char*);
        std::string in;
        char sep;
        std::string want;
    } parts[] = {
        {SetCarenderConvYear, "ダダ", '_', "untouched"},
        {SetCarenderConvMonth, "ダダ", '_', "untouched"},
        {SetCarenderConvDay, "ダダ", '_', "ダダ"},
        {SetCarenderConvMonth, "2024_ダ_05", '_', "ダ"},
        {SetCarenderConvMonth, "a\x83_b_c", '_', "untouched"},
        {SetCarenderConvYear, "a\x83_b_c", '_', "a\x83_b"},
        {SetCarenderConvYear, long62 + "表-01-05", '-', long62},
        {SetCarenderConvMonth, "2024-" + long62 + "表-05", '-', long62},
        {SetCarenderConvDay, "2024-01-" + long62 + "表", '-', long62},
        {SetCarenderConvDay, "2024-01-" + long62 + "表x", '-', long62},
        {SetCarenderConvDay, "2024-01-" + long62 + "x表", '-', long62 + "x"},
    };
    for (const Part& p : parts) {
        // The 16 bytes beyond the 64 a helper may use are a guard area filled with '#'; any change
        // there shows a write past the bound.
        char out[64 + 16];
        std::memset(out, '#', sizeof out);
        std::strcpy(out, "untouched");
        p.f(p.in.c_str(), p.sep, out);
        EXPECT_EQ(std::string(out), p.want) << p.in;
        EXPECT_EQ(std::string(out + 64, 16), std::string(16, '#')) << p.in << ": wrote past 64 bytes";
    }

    // A label of a long year text is cut before a character it cannot hold whole.
    ZStringListX row;
    const std::string year(258, '9');
    CreateNenTsukiSl(year.c_str(), "1", 1, &row);
    ASSERT_EQ(row.GetCount(), 1);
    // Once 年 does not fit, nothing after it is added either, although the single byte of "1" is
    // shorter.
    EXPECT_EQ(std::string(row.GetIndexElement(1)->GetStr()), year);
}
