#include "KeisenElm.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "DataLog.h"
#include "GetWeekNum1970.h"
#include "PriceText.h"
#include "Shared/ReferenceFiles.h"
#include "ZDateText.h"
#include "ZSjisText.h"

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
long long DaysFromCivil(long long y, int m, int d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int CivilToDateNum(long long z)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const long long y = yoe + era * 400 + (m <= 2);
    return static_cast<int>(y * 10000 + m * 100 + d);
}

// A text of exactly yyyy-mm-dd (ten characters) read as the framework's date reader
// reads it: years 1900-3000, a month and a day of that month, else no date (all three
// 0). False for a text of any other form, which goes to that reader.
bool ReadIsoDate(const char* t, int* y, int* m, int* d)
{
    if (!t) return false;
    for (int i = 0; i < 10; ++i) {
        const bool dash = i == 4 || i == 7;
        if (dash ? t[i] != '-' : (t[i] < '0' || t[i] > '9')) return false;
    }
    if (t[10] != '\0') return false;
    const int year = (t[0] - '0') * 1000 + (t[1] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0');
    const int month = (t[5] - '0') * 10 + (t[6] - '0');
    const int day = (t[8] - '0') * 10 + (t[9] - '0');
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool valid = year >= 1900 && year <= 3000 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    *y = valid ? year : 0;
    *m = valid ? month : 0;
    *d = valid ? day : 0;
    return true;
}

}  // namespace

KeisenElm::KeisenElm()
{
    date[0] = '\0';
    bunkatsuText[0] = '\0';
    volume = 0;
    next = prev = nullptr;
    noTrade = 0;
    year = month = day = 0;
    id = 0;
}

KeisenElm::~KeisenElm() = default;

void KeisenElm::Clear()
{
    ClearValues();
    date[0] = '\0';
    next = prev = nullptr;
    year = month = day = 0;
    id = 0;
}

void KeisenElm::ClearValues()
{
    open.reset();
    high.reset();
    low.reset();
    close.reset();
    for (std::string& t : priceTexts) t.clear();
    bunkatsuText[0] = '\0';
    volume = 0;
    noTrade = 0;
}

void KeisenElm::SetDate(const char* text)
{
    // Every bar of a load comes as yyyy-mm-dd from the price database: read directly.
    if (ReadIsoDate(text, &year, &month, &day)) {
        memcpy(date, text, 11);
        return;
    }
    sjis::Copy(date, sizeof date, text ? text : "");
    // The framework's date reader, as every date text of the program: 2024-01-05,
    // 2024/1/5 and 20240105 alike; a text that is no date gives no year, month or day.
    if (!ParseDateText(date, '-', &year, &month, &day)) year = month = day = 0;
}

// yyyymmdd as the framework's ConvertCarenderToInt counts it; 0 for a bar without a date.
int KeisenElm::GetDateNum() const { return year * 10000 + month * 100 + day; }

int KeisenElm::GetWeekNum() const
{
    if (year < 1970) return GetWeekNum1970(GetDateNum());
    tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_isdst = -1;
    mktime(&t);
    char buf[64] = {};
    strftime(buf, sizeof buf, "%W", &t);
    return atoi(buf);
}

int KeisenElm::GetWeekKey() const
{
    const long long days = DaysFromCivil(year, month, day);
    // 1970-01-01 was a Thursday: three days after a Monday.
    long long sinceMonday = (days + 3) % 7;
    if (sinceMonday < 0) sinceMonday += 7;
    return CivilToDateNum(days - sinceMonday);
}

const char* KeisenElm::PriceText(int i, const KeisenPrice& p)
{
    std::string& t = priceTexts[i];
    if (!p) {
        t.clear();
        return t.c_str();
    }
    char buf[64];
    t = FormatPrice2(*p, buf, sizeof buf);
    return t.c_str();
}

const char* KeisenElm::GetOpenText() { return PriceText(0, open); }
const char* KeisenElm::GetHighText() { return PriceText(1, high); }
const char* KeisenElm::GetLowText() { return PriceText(2, low); }
const char* KeisenElm::GetCloseText() { return PriceText(3, close); }

void KeisenElm::AddVolume(long long v)
{
    if (__builtin_add_overflow(volume, v, &volume)) volume = v > 0 ? LLONG_MAX : LLONG_MIN;
}

void KeisenElm::SetVolumeRounded(double v)
{
    // 2^63 is the first double beyond long long; llround of it, or of infinity, is undefined.
    constexpr double kBeyond = 9223372036854775808.0;
    if (std::isnan(v)) volume = 0;
    else if (v >= kBeyond) volume = LLONG_MAX;
    else if (v <= -kBeyond) volume = LLONG_MIN;
    else volume = std::llround(v);
}

void KeisenElm::SetBunkatsuText(const char* ratio)
{
    sjis::Copy(bunkatsuText, sizeof bunkatsuText, ratio ? ratio : "");
}

void KeisenElm::AddBunkatsuText(const char* ratio)
{
    if (!bunkatsuText[0]) {
        SetBunkatsuText(ratio);
        return;
    }
    const double factor = atof(bunkatsuText) * atof(ratio ? ratio : "");
    char buf[64];
    snprintf(buf, sizeof buf, "%.2f", factor);
    // A factor too wide for the field loses its decimals rather than its digits.
    if (strlen(buf) >= sizeof bunkatsuText) snprintf(buf, sizeof buf, "%.0f", factor);
    SetBunkatsuText(buf);
}

// ---------------------------------------------------------------------------

KeisenList::KeisenList() : barCount(0), last(&head), yearKey(0), monthKey(0), weekKey(0), findCursor(&head) {}

KeisenList::~KeisenList() { DeleteAll(); }

void KeisenList::DeleteAll()
{
    bars.Clear();
    head.SetNext(nullptr);
    last = &head;
    findCursor = &head;
}

void KeisenList::Reset()
{
    head.Clear();
    last = &head;
    findCursor = &head;
    barCount = 0;
    yearKey = monthKey = weekKey = 0;
}

void KeisenList::ClearValues()
{
    for (KeisenElm* e = head.GetNext(); e; e = e->GetNext()) e->ClearValues();
}

KeisenElm* KeisenList::NewBar(KeisenPrice o, KeisenPrice h, KeisenPrice l, KeisenPrice c)
{
    KeisenElm* e = bars.New();
    e->SetId(++barCount);
    e->SetOpen(o);
    e->SetHigh(h);
    e->SetLow(l);
    e->SetClose(c);
    return e;
}

KeisenElm* KeisenList::AddKeisenElm(KeisenPrice o, KeisenPrice h, KeisenPrice l, KeisenPrice c)
{
    KeisenElm* e = NewBar(o, h, l, c);
    last->SetNext(e);
    e->SetPrev(last);
    last = e;
    return e;
}

KeisenElm* KeisenList::InsertKeisenElm(KeisenElm* before, KeisenPrice o, KeisenPrice h,
                                       KeisenPrice l, KeisenPrice c)
{
    if (!before || before == &head) return AddKeisenElm(o, h, l, c);
    KeisenElm* e = NewBar(o, h, l, c);
    KeisenElm* newer = before->GetPrev();
    newer->SetNext(e);
    e->SetPrev(newer);
    e->SetNext(before);
    before->SetPrev(e);
    return e;
}

void KeisenList::AddMarketDays(const char* csvPath)
{
    if (!head.GetNext() || !csvPath) return;
    const MarketDayRead read = ReadMarketDayFile(csvPath, MarketDayHorizon(ZGetNow()));
    const std::string log = MarketDayLogLine(read, csvPath);
    if (!log.empty()) DataLog(log.c_str());
    AddMarketDays(read.days);
}

void KeisenList::AddMarketDays(const std::vector<int>& days)
{
    KeisenElm* newest = head.GetNext();
    if (!newest) return;
    const int newestDay = newest->GetDateNum();
    if (!newestDay) return;  // a bar without a date has no days after it
    // The file lists its days in ascending order: walk it from the end and stop at the
    // first day that is not later than the newest bar. A day not earlier than the one
    // just added (a repeat) makes no second bar.
    int added = 0;
    for (auto day = days.rbegin(); day != days.rend() && *day > newestDay; ++day) {
        if (added && *day >= added) continue;
        InsertKeisenElm(newest, {}, {}, {}, {})->SetDate(DayText(*day).c_str());
        added = *day;
    }
}

KeisenElm* KeisenList::FindDate(const char* date)
{
    if (!date) return nullptr;
    KeisenElm* hit = nullptr;
    if (findCursor == &head) {
        for (KeisenElm* e = last; e && e != &head; e = e->GetPrev())
            if (_stricmp(e->GetDate(), date) == 0) {
                hit = e;
                break;
            }
    } else {
        for (KeisenElm* e = findCursor->GetNext(); e && !hit; e = e->GetNext())
            if (_stricmp(e->GetDate(), date) == 0) hit = e;
        for (KeisenElm* e = findCursor; !hit && e && e != &head; e = e->GetPrev())
            if (_stricmp(e->GetDate(), date) == 0) hit = e;
    }
    if (hit) findCursor = hit;
    return hit;
}

KeisenElm* KeisenList::SearchDate(const char* date)
{
    if (!date) return nullptr;
    for (KeisenElm* e = head.GetNext(); e; e = e->GetNext()) {
        const int cmp = _stricmp(e->GetDate(), date);
        if (cmp <= 0) return e;
    }
    return nullptr;
}

KeisenElm* KeisenList::FindDateWithClose(const char* date)
{
    if (!date) return nullptr;
    for (KeisenElm* e = head.GetNext(); e; e = e->GetNext())
        if (_stricmp(e->GetDate(), date) <= 0 && e->GetClose()) return e;
    return nullptr;
}

long long KeisenList::GetMaxVolume()
{
    long long maxVolume = 0;
    for (KeisenElm* e = head.GetNext(); e; e = e->GetNext())
        if (e->GetVolume() > maxVolume) maxVolume = e->GetVolume();
    return maxVolume;
}

// ---------------------------------------------------------------------------

int GetKeisenElmIndex(KeisenElm* from, KeisenElm* bar)
{
    // The list's head is the one element without a newer neighbour; it is no bar.
    int i = 1;
    for (KeisenElm* e = from; e && e->GetPrev(); e = e->GetPrev(), ++i)
        if (e == bar) return i;
    return 0;
}

KeisenElm* GetKeisenElmAtX(int x, int barWidth, int startPosition, KeisenList* list)
{
    if (!list || barWidth <= 0) return nullptr;
    const int position = startPosition + x / barWidth;
    if (position < 1) return nullptr;
    KeisenElm* head = list->GetHeadElm();
    int i = 1;
    for (KeisenElm* e = list->GetLastElm(); e && e != head; e = e->GetPrev(), ++i)
        if (i == position) return e;
    return nullptr;
}

int GetDateXPos(const char* date, int barWidth, int startPosition, KeisenList* list)
{
    int position = 0;
    if (list && date) {
        KeisenElm* head = list->GetHeadElm();
        int i = 1;
        for (KeisenElm* e = list->GetLastElm(); e && e != head; e = e->GetPrev(), ++i)
            if (_stricmp(e->GetDate(), date) == 0) {
                position = i;
                break;
            }
    }
    const long long x = (static_cast<long long>(position) - startPosition) * barWidth;
    return static_cast<int>(std::clamp<long long>(x, INT_MIN / 2, INT_MAX / 2));
}
