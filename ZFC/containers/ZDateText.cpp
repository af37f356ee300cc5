/*
 * Formats the current time, reads and checks date texts, and calculates weekdays, day differences
 * and Japanese era years. The current time comes from ZGetNow, whose source can be replaced.
 * Functions returning char* write into static buffers, so such a text lasts only until a later
 * call reuses its buffer. Functions that need a checked date go through ReadDate, by way of
 * ParseDateText or ReadChecked; the second writes an error text where the date would have gone.
 * Output pointers passed without a size must have room for the longest text.
 */
#include "ZDateText.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CivilDate.h"
#include "ZSjisText.h"
#include "ZStringListX.h"

namespace {
// Atomic, so the source can be swapped while another thread asks for the time. Null stands for the
// system clock.
std::atomic<ZNowSource> g_nowSource{nullptr};

// Shared by the clock texts: two results used in one printf would both show the later text.
// GetNowNen writes to g_year instead, so its year outlives calls for the other texts.
char g_clock[256];
char g_year[256];

// False when the runtime cannot convert the time, a negative one for example.
bool Local(long long t, struct tm* out)
{
    __time64_t v = static_cast<__time64_t>(t);
    return _localtime64_s(out, &v) == 0;
}

struct tm NowLocal()
{
    struct tm tm {};
    Local(ZGetNow(), &tm);
    return tm;
}

// Fills a static buffer the way every clock text does: zeroed, then written.
template <class... Args>
char* Clock(char* buffer, const char* fmt, Args... args)
{
    // 256 is the size of g_clock and g_year; a smaller buffer must not be passed here.
    std::memset(buffer, 0, 256);
    std::snprintf(buffer, 256, fmt, args...);
    return buffer;
}

// A time that cannot be converted gives an empty text.
std::string DayText(long long t)
{
    struct tm tm {};
    char buf[64] = "";
    if (Local(t, &tm)) std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

// Stores the values without normalising them: month 14 becomes tm_mon 13 and day 35 stays 35, for
// mktime to carry over. The -1 in tm_isdst leaves it to mktime to find out whether daylight saving
// applies.
void FillTm(struct tm* out, long long year, long long month, long long day)
{
    std::memset(out, 0, sizeof *out);
    out->tm_year = static_cast<int>(year - 1900);
    out->tm_mon = static_cast<int>(month - 1);
    out->tm_mday = static_cast<int>(day);
    out->tm_isdst = -1;
}

// Needed beside strtol, which would accept "+1" or "12ab". An empty text is refused, so a missing
// date part fails too.
bool AllDigits(const std::string& s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The era in force on a date. Each era begins on its first day; the era year of that
// day is 1.
struct Era {
    long long firstDay;
    const char* name;
    int baseYear;  // the Western year of era year 1
};

// The table runs from the newest era to the oldest, so the first entry that does not begin after
// the date is the one in force: 2019-04-30 misses the first entry and gives 平成, the next day gives
// 令和. Dates before 1868 yield null; the callers here admit years from 1900 on, so they use the
// result untested.
const Era* EraOf(int year, int month, int day)
{
    static const Era eras[] = {
        {civil::DaysFrom(2019, 5, 1), "令和", 2019},
        {civil::DaysFrom(1989, 1, 8), "平成", 1989},
        {civil::DaysFrom(1926, 12, 25), "昭和", 1926},
        {civil::DaysFrom(1912, 7, 30), "大正", 1912},
        {civil::DaysFrom(1868, 1, 1), "明治", 1868},
    };
    long long d = civil::DaysFrom(year, month, day);
    for (const Era& e : eras)
        if (d >= e.firstDay) return &e;
    return nullptr;
}

// Length means the text goes on after three parts. A date that is too short is reported by its
// first missing part, so 2024-01 gives Day.
enum class DateCheck { Ok, Year, Month, Day, Length };

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads a date text, the one reader of the framework's date texts: parts are four, two
// and two characters long ('-', '/' and `sep` are passed over), and a separator also
// ends a shorter part, so 20240105, 2024-01-05 and 2024/1/5 are read alike. Blanks
// around the date are passed over.
DateCheck ReadDate(const char* text, char sep, int* year, int* month, int* day)
{
    std::string parts[3];
    int taken = 0;
    std::string collector;
    bool separated = false;
    const size_t full[3] = {4, 2, 2};
    const char* p = text ? text : "";
    while (IsBlank(*p))
        ++p;
    const char* end = p + std::strlen(p);
    while (end > p && IsBlank(end[-1]))
        --end;
    // Steps by whole characters, so the second byte of a double-byte character is not compared
    // with the separators.
    for (; p < end; p += sjis::CharLen(p)) {
        if (*p == '-' || *p == '/' || *p == sep) {
            separated = true;
            // A full part has already been stored and the collector emptied, so the '-' after 2024
            // adds no empty part.
            if (!collector.empty() && taken < 3) {
                parts[taken++] = collector;
                collector.clear();
            }
            continue;
        }
        // Separators may still follow the day, anything else may not: 2024-01-05 10:00 fails here
        // at the blank. Callers with a time behind the date must cut it off first.
        if (taken == 3) return DateCheck::Length;
        collector.append(p, sjis::CharLen(p));
        if (collector.size() >= full[taken]) {
            parts[taken++] = collector;
            collector.clear();
        }
    }
    // A short last part counts only if a separator was seen: 2024/1/5 keeps its 5, while 2024015
    // loses it and fails on the day.
    if (separated && !collector.empty() && taken < 3) parts[taken++] = collector;

    // The parts are checked in order, so the first wrong one names the error.
    long y = std::strtol(parts[0].c_str(), nullptr, 10);
    if (!AllDigits(parts[0]) || y < 1900 || y > 3000) return DateCheck::Year;
    long m = std::strtol(parts[1].c_str(), nullptr, 10);
    if (!AllDigits(parts[1]) || m < 1 || m > 12) return DateCheck::Month;
    long d = std::strtol(parts[2].c_str(), nullptr, 10);
    // Needs the year and month checked above. 2023-02-29 fails because that month has 28 days. The
    // outputs are written after this last check, so a failure leaves them as they were.
    if (!AllDigits(parts[2]) || d < 1 || d > 31 || d > GetDaysOfMonth(y, m)) return DateCheck::Day;
    *year = static_cast<int>(y);
    *month = static_cast<int>(m);
    *day = static_cast<int>(d);
    return DateCheck::Ok;
}

// Ok does not reach the default branch, since ReadChecked returns before asking for a text.
const char* CheckText(DateCheck c)
{
    switch (c) {
    case DateCheck::Year: return "error\"year\"";
    case DateCheck::Month: return "error\"month\"";
    case DateCheck::Day: return "error\"day\"";
    default: return "error\"mojilength\"";
    }
}

// Reads a checked date; on an error writes its text into out and returns false.
bool ReadChecked(const char* text, char* out, int* y, int* m, int* d)
{
    // '-' and '/' are passed over whatever `sep` is, so giving '-' here adds no further separator.
    DateCheck c = ReadDate(text, '-', y, m, d);
    if (c == DateCheck::Ok) return true;
    // The longest error text takes 18 bytes with its closing zero, so `out` needs that much even
    // where the date itself is shorter.
    std::strcpy(out, CheckText(c));
    return false;
}

// Writes the date with `format` (year, month, day) or the error text.
void CheckedDate(const char* text, char* out, const char* format)
{
    int y = 0, m = 0, d = 0;
    // `out` is tested first because ReadChecked writes error texts to it without a test of its
    // own.
    if (out && ReadChecked(text, out, &y, &m, &d)) std::sprintf(out, format, y, m, d);
}

// The parts of a date text between separators. One walk by character decides both
// where the separators are and what each part holds: a separator byte that is the second
// byte of a double-byte character (ダ is 83 5F, so '_') separates nothing. A part keeps
// the whole characters that fit 63 bytes, up to the first that does not.
std::vector<std::string> DateParts(const char* text, char sep)
{
    // Starting with one empty part means the result is never empty, so back() may be used even for
    // a null text.
    std::vector<std::string> parts(1);
    bool full = false;
    for (const char* p = text ? text : ""; *p; p = sjis::Next(p)) {
        const size_t n = sjis::CharLen(p);
        if (n == 1 && *p == sep) {
            parts.emplace_back();
            full = false;
            continue;
        }
        // Once a character does not fit, `full` shuts the part until the next separator.
        // Otherwise, after 62 bytes and a refused double-byte character, a following single byte
        // would still slip in and leave a gap.
        if (full || parts.back().size() + n > 63) {
            full = true;
            continue;
        }
        parts.back().append(p, n);
    }
    return parts;
}

// Copies the closing zero too. Parts from DateParts have at most 63 bytes, so 64 bytes of room are
// enough.
void PutPart(const std::string& part, char* out) { std::memcpy(out, part.c_str(), part.size() + 1); }

std::string Without(const char* text, const char* drop)
{
    std::string s;
    for (const char* p = text ? text : ""; *p; p += sjis::CharLen(p)) {
        // Double-byte characters are copied without comparison, so neither of their bytes can be
        // dropped.
        if (sjis::CharLen(p) == 1 && std::strchr(drop, *p)) continue;
        s.append(p, sjis::CharLen(p));
    }
    return s;
}
}  // namespace

// Returns the source in force until now, so a caller can put it back later. Null returns to the
// system clock.
ZNowSource ZSetNowSource(ZNowSource source) { return g_nowSource.exchange(source); }

long long ZGetNow()
{
    // Loaded once, so the pointer tested is the pointer called even if another thread swaps it in
    // between.
    ZNowSource s = g_nowSource.load();
    return s ? s() : static_cast<long long>(_time64(nullptr));
}

char* GetNowTime()
{
    struct tm t = NowLocal();
    return Clock(g_clock, "%04d-%02d-%02d %02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                 t.tm_hour, t.tm_min);
}

char* GetNowTimeNenGaPpiByou()
{
    struct tm t = NowLocal();
    return Clock(g_clock, "%04d年%02d月%02d日 %02d時%02d分%02d秒", t.tm_year + 1900, t.tm_mon + 1,
                 t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

char* GetNowJiPun()
{
    struct tm t = NowLocal();
    return Clock(g_clock, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
}

char* GetNowJiPunJPN()
{
    struct tm t = NowLocal();
    return Clock(g_clock, "%02d時%02d分%02d秒", t.tm_hour, t.tm_min, t.tm_sec);
}

namespace {
// Any form other than '-' and '/' gives the Japanese text.
char* DateForm(char form, int y, int m, int d)
{
    if (form == '-') return Clock(g_clock, "%04d-%02d-%02d", y, m, d);
    if (form == '/') return Clock(g_clock, "%04d/%02d/%02d", y, m, d);
    return Clock(g_clock, "%04d年%02d月%02d日", y, m, d);
}
}  // namespace

char* GetNowTimeNenGaPpi(char form)
{
    struct tm t = NowLocal();
    return DateForm(form, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

char* GetNowTimeNenGaPpiDifferMonth(char form, int months)
{
    struct tm t = NowLocal();
    long long m0 = static_cast<long long>(t.tm_mon) + months;
    // Rounds the division down, where plain / would round toward zero. In January (0) with months
    // = -1, m0 is -1, carry is -(12 / 12) = -1 and the month is -1 + 12 + 1 = 12 of the year
    // before.
    long long carry = m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    int year = static_cast<int>(t.tm_year + 1900 + carry);
    int month = static_cast<int>(m0 - carry * 12 + 1);
    return DateForm(form, year, month, t.tm_mday);
}

char* GetNowNen()
{
    struct tm t = NowLocal();
    return Clock(g_year, "%04d", t.tm_year + 1900);
}

char* GetNowTsuki()
{
    struct tm t = NowLocal();
    return Clock(g_clock, "%02d", t.tm_mon + 1);
}

char* GetNowNichi()
{
    struct tm t = NowLocal();
    return Clock(g_clock, "%02d", t.tm_mday);
}

std::string getTodayDate() { return DayText(ZGetNow()); }
std::string getYesterdayDate() { return DayText(ZGetNow() - 86400); }
std::string getTomorrowDate() { return DayText(ZGetNow() + 86400); }

void formatDate(long long t, const char* fmt, char* out, size_t size)
{
    if (!out || size == 0) return;
    struct tm tm {};
    // strftime returns 0 when the text does not fit and leaves the buffer undefined, so it is
    // emptied. A null format or a time that cannot be converted ends the same way.
    if (!fmt || !Local(t, &tm) || std::strftime(out, size, fmt, &tm) == 0) out[0] = '\0';
}

void formatDateWithWeekday(long long t, const char* fmt, const char* lang, char* out, size_t size)
{
    if (!out || size == 0) return;
    out[0] = '\0';
    struct tm tm {};
    if (!Local(t, &tm)) return;
    char date[64] = "";
    // A date part that does not fit 64 bytes becomes empty; the weekday is still added if asked
    // for.
    if (std::strftime(date, sizeof date, fmt ? fmt : "%Y-%m-%d", &tm) == 0) date[0] = '\0';
    static const char* const jp[] = {"日", "月", "火", "水", "木", "金", "土"};
    static const char* const en[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    int w = tm.tm_wday >= 0 && tm.tm_wday < 7 ? tm.tm_wday : 0;
    std::string text = date;
    // The comparison is exact, so null or a language other than jp and en leaves the date without
    // a weekday.
    if (lang && std::strcmp(lang, "jp") == 0)
        text = text + " (" + jp[w] + ")";
    else if (lang && std::strcmp(lang, "en") == 0)
        text = text + " (" + en[w] + ")";
    // Bounded by the given size, cut on a character boundary.
    sjis::Copy(out, size, text.c_str());
}

// Also 0 for a time that cannot be converted; isSaturday does the same.
int isSunday(long long t)
{
    struct tm tm {};
    return Local(t, &tm) && tm.tm_wday == 0 ? 1 : 0;
}

int isSaturday(long long t)
{
    struct tm tm {};
    return Local(t, &tm) && tm.tm_wday == 6 ? 1 : 0;
}

// 0 means that there is no such month, or that the year is 0. By the leap rule February has 29
// days in 2000 and 2024 but 28 in 1900.
int GetDaysOfMonth(int year, int month)
{
    if (year == 0) return 0;
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return (year % 400 == 0 || (year % 4 == 0 && year % 100 != 0)) ? 29 : 28;
    default: return 0;
    }
}

namespace {
// The weekday of a date whose month and day may carry over; -1 outside years 1..9999.
int WeekdayOf(long long year, long long month, long long day)
{
    // Bounds the arguments before DaysFrom calculates with them. The year is checked again
    // afterwards because carrying over can leave the range: month 13 of 9999 is January 10000.
    if (year < 1 || year > 9999 || month < -120000 || month > 120000 || day < -4000000 ||
        day > 4000000)
        return -1;
    long long days = civil::DaysFrom(year, month, day);
    int y, m, d;
    civil::FromDays(days, &y, &m, &d);
    if (y < 1 || y > 9999) return -1;
    return civil::Weekday(days);
}
}  // namespace

int GetDayOfYoubi(int year, int month, int day) { return WeekdayOf(year, month, day); }

int GetDayStrOfYoubi(const char* text, char sep)
{
    int y, m, d;
    if (!ParseDateText(text, sep, &y, &m, &d)) return -1;
    return WeekdayOf(y, m, d);
}

// Writes the n-th given weekday of the month. Each match overwrites the one before, so if the
// month has fewer than n, or n is below 1, the last match stays: the fifth Monday of a month with
// four gives the fourth. An invalid weekday leaves `out` untouched.
void SetDayOfYoubiNumber(int year, int month, char* out, int n, int weekday)
{
    if (!out || weekday < 0 || weekday > 6) return;
    long long first = civil::DaysFrom(year, month, 1);
    int y, m, d;
    // Reads year and month back from the day count. The loop ends when the month differs from this
    // m; compared with the parameter, a carried month such as 13 would end it at once.
    civil::FromDays(first, &y, &m, &d);
    if (y < 1 || y > 9999) return;
    int found = 0;
    for (long long day = first;; ++day) {
        int dy, dm, dd;
        civil::FromDays(day, &dy, &dm, &dd);
        if (dm != m) break;
        if (civil::Weekday(day) != weekday) continue;
        std::sprintf(out, "%04d-%02d-%02d", dy, dm, dd);
        if (++found == n) break;
    }
}

// The day is not carried over: 2024-01-31 plus 1 is stored as day 32 and becomes a real date once
// mktime normalises it. An unreadable date leaves `out` untouched.
void GetDayOfDifferDay(const char* date, struct tm* out, int days)
{
    int y, m, d;
    if (!out || !ParseDateText(date, '-', &y, &m, &d)) return;
    FillTm(out, y, m, static_cast<long long>(d) + days);
}

void GetDayOfDifferMonth(int year, int month, struct tm* out, int months)
{
    // Every month has a first day, so normalising cannot push the result into the next month.
    GetDayOfDifferMonth(year, month, 1, out, months);
}

void GetDayOfDifferMonth(int year, int month, int day, struct tm* out, int months)
{
    if (!out) return;
    // December plus 2 is stored as tm_mon 13, which mktime reads as February of the next year. The
    // sum is made in long long so that it cannot overflow an int.
    FillTm(out, year, static_cast<long long>(month) + months, day);
}

// Counts date1 minus date2: 2024-03-01 against 2024-02-28 gives 2. An unreadable date also gives
// 0, so the result alone does not prove the dates equal.
int GetDifferDay(const char* date1, const char* date2, char sep)
{
    int y1, m1, d1, y2, m2, d2;
    if (!ParseDateText(date1, sep, &y1, &m1, &d1) || !ParseDateText(date2, sep, &y2, &m2, &d2))
        return 0;
    return static_cast<int>(civil::DaysFrom(y1, m1, d1) - civil::DaysFrom(y2, m2, d2));
}

// The first label uses the texts as given and is added whatever the count; the rest are made from
// numbers. 2024, 11 and a count of 3 give 2024年11月, 2024年12月 and 2025年1月.
void CreateNenTsukiSl(const char* year, const char* month, int count, ZStringListX* list)
{
    if (!list || !year || !month) return;
    // Labels are held in 260 bytes; a long year or month text is cut on a character.
    char label[260];
    sjis::Copy(label, sizeof label, (std::string(year) + "年" + month + "月").c_str());
    list->CreateElm(label);
    int y = std::atoi(year);
    int m = std::atoi(month);
    for (int i = 1; i < count; ++i) {
        if (++m > 12) {
            m = 1;
            ++y;
        }
        std::snprintf(label, sizeof label, "%d年%d月", y, m);
        list->CreateElm(label);
    }
}

// Copies the first part as it stands, without checking for digits. A text without the separator
// leaves `out` untouched.
void SetCarenderConvYear(const char* text, char sep, char* out)
{
    if (!out || !text) return;
    std::vector<std::string> parts = DateParts(text, sep);
    if (parts.size() >= 2) PutPart(parts[0], out);
}

void SetCarenderConvMonth(const char* text, char sep, char* out)
{
    if (!out || !text) return;
    std::vector<std::string> parts = DateParts(text, sep);
    // Needs a third part, so 2024-01 writes nothing.
    if (parts.size() >= 3) PutPart(parts[1], out);
}

void SetCarenderConvDay(const char* text, char sep, char* out)
{
    if (!out) return;
    // Takes the last part however many there are. Without a separator that is the text itself, up
    // to 63 bytes; a null text gives an empty one.
    PutPart(DateParts(text, sep).back(), out);
}

// Any output may be null if its part is not wanted, and none is written unless the whole date is
// valid.
bool ParseDateText(const char* text, char sep, int* year, int* month, int* day)
{
    int y = 0, m = 0, d = 0;
    if (ReadDate(text, sep, &y, &m, &d) != DateCheck::Ok) return false;
    if (year) *year = y;
    if (month) *month = m;
    if (day) *day = d;
    return true;
}

// 2024-01-05 gives 20240105, so the numbers sort in date order. The 0 for an unreadable date
// cannot be a real one, since years start at 1900.
int ConvertCarenderToInt(const char* text, char sep)
{
    int y, m, d;
    return ParseDateText(text, sep, &y, &m, &d) ? y * 10000 + m * 100 + d : 0;
}

void RemoveHyfunCarender(const char* text, char sep, char* out)
{
    if (!out) return;
    int y, m, d;
    if (ParseDateText(text, sep, &y, &m, &d)) {
        std::sprintf(out, "%04d%02d%02d", y, m, d);
        return;
    }
    // A text that is not a date merely loses its separators, so abc-1 becomes abc1 and `out` needs
    // as much room as the text.
    char drop[2] = {sep, '\0'};
    std::string s = Without(text, drop);
    std::memcpy(out, s.c_str(), s.size() + 1);
}

namespace {
// "h:mm" or "hh:mm:ss" as two digits a part (9:5 is 0905); false for anything else.
bool TimeDigits(const std::string& text, std::string* digits)
{
    const int limits[3] = {23, 59, 59};
    std::string part;
    int parts = 0;
    // Runs one step past the last character, so the last part is closed by the same code as a part
    // before ':'.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ':') {
            if (text[i] < '0' || text[i] > '9' || part.size() >= 2) return false;
            part += text[i];
            continue;
        }
        // The part count is tested before limits[parts] is read, so a fourth part is refused
        // without being looked up.
        if (part.empty() || parts >= 3 || std::atoi(part.c_str()) > limits[parts]) return false;
        if (part.size() == 1) digits->push_back('0');
        *digits += part;
        ++parts;
        part.clear();
    }
    // An hour alone is not a time.
    return parts >= 2;
}
}  // namespace

// Strings the digits of the date and an optional time together: 2024-1-5 9:05 gives 202401050905,
// and without the time 20240105. Numbers are comparable only between texts with the same parts. 0
// means unreadable.
long long ConvertCarenderTimeToLong(const char* text, char sep)
{
    std::string s = text ? text : "";
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return 0;
    size_t blank = s.find_first_of(" \t", b);
    // Cuts the date off at the first blank, because ReadDate refuses text behind the day. Without
    // a blank, npos as the length takes the rest.
    std::string datePart = s.substr(b, blank == std::string::npos ? blank : blank - b);
    int y, m, d;
    if (!ParseDateText(datePart.c_str(), sep, &y, &m, &d)) return 0;
    char date[16];
    std::sprintf(date, "%04d%02d%02d", y, m, d);
    std::string digits = date;
    // Stays npos when only blanks follow the date, which then counts as a date without a time.
    size_t t = blank == std::string::npos ? blank : s.find_first_not_of(" \t", blank);
    if (t != std::string::npos) {
        size_t e = s.find_last_not_of(" \t");
        if (!TimeDigits(s.substr(t, e - t + 1), &digits)) return 0;
    }
    return _atoi64(digits.c_str());
}

// The number before a colon goes to `first`, the one after the last colon to `second`: 12:34 gives
// 12 and 34. Without a colon `second` alone is set.
void SeparateTime(const char* text, int* first, int* second)
{
    std::string part;
    for (const char* p = text ? text : ""; *p; p += sjis::CharLen(p)) {
        if (*p == ':') {
            if (first) *first = std::atoi(part.c_str());
            part.clear();
            continue;
        }
        if (part.size() < 259) part.append(p, sjis::CharLen(p));
    }
    if (!part.empty() && second) *second = std::atoi(part.c_str());
}

void SetFileUpdateTimeStr(const char* path, char* out)
{
    if (!path || !out) return;
    HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    FILETIME write{}, local{};
    SYSTEMTIME st{};
    // File times are in UTC, so the time is made local before it is split up. The handle is closed
    // before the result is tested, and on failure `out` keeps its content.
    BOOL ok = GetFileTime(f, nullptr, nullptr, &write) && FileTimeToLocalFileTime(&write, &local) &&
              FileTimeToSystemTime(&local, &st);
    CloseHandle(f);
    if (!ok) return;
    std::sprintf(out, "%04d年%02d月%02d日%02d時%02d分%02d秒", st.wYear, st.wMonth, st.wDay, st.wHour,
                 st.wMinute, st.wSecond);
}

void ConvertHidukeSeireki(const char* text, char* out)
{
    CheckedDate(text, out, "%04d年%02d月%02d日");
}

void ConvertHidukeSeirekiHaifun(const char* text, char* out)
{
    CheckedDate(text, out, "%04d-%02d-%02d");
}

void ConvertHidukeNengou(const char* text, char* out)
{
    int y = 0, m = 0, d = 0;
    if (!out || !ReadChecked(text, out, &y, &m, &d)) return;
    const Era* e = EraOf(y, m, d);
    // The base year itself is year 1, hence the + 1: 2019-05-01 gives 2019 - 2019 + 1, written as
    // 令和1年05月01日.
    std::sprintf(out, "%s%d年%02d月%02d日", e->name, y - e->baseYear + 1, m, d);
}

void ConvertYearNengou(int year, char* out)
{
    // The same year range as in ReadDate, which also keeps EraOf from returning null. Other years
    // leave `out` untouched.
    if (!out || year < 1900 || year > 3000) return;
    // A year alone is named by the era that begins in it (1989 is 平成1).
    const Era* e = EraOf(year, 12, 31);
    std::sprintf(out, "%s%d", e->name, year - e->baseYear + 1);
}
