/*
 * Turns the store's reply text into today's prices and brings the four charts up to date with
 * them. ParseTodayReply checks the text and fills a TodayReply; ApplyTodayReply puts it on the
 * daily bar, merges it into the week, month and year bars through ApplyPeriodRule, and
 * recalculates the charts last. The missing open of the daily bar is what stops a reply from being
 * applied twice, which would add its volume to the longer bars again.
 */
#include "TodayBar.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "KeisenChartSet.h"

namespace {

bool OnlyLineEnd(const char* p)
{
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    return *p == '\0';
}

bool ReadNumber(const std::string& field, double* out)
{
    const char* text = field.c_str();
    char* end = nullptr;
    const double v = strtod(text, &end);
    // An empty field stops strtod at its first character, and nan or inf would parse, so both are
    // refused along with trailing text: "12.5\r\n" passes, "12.5x" does not.
    if (end == text || !OnlyLineEnd(end) || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

std::vector<std::string> SplitAtCommas(const char* text)
{
    std::vector<std::string> fields(1);
    for (const char* p = text; *p; ++p) {
        if (*p == ',')
            fields.emplace_back();
        else
            fields.back() += *p;
    }
    return fields;
}

// A stored price of 0 is a price the bar does not have.
bool Has(const KeisenPrice& p) { return p && *p != 0; }

}  // namespace

bool ParseTodayReply(const char* text, TodayReply* out)
{
    if (!text || strstr(text, "ERROR")) return false;
    const std::vector<std::string> f = SplitAtCommas(text);
    if (f.size() != 7) return false;
    TodayReply r;
    double volume = 0;
    if (!ReadNumber(f[2], &r.open) || !ReadNumber(f[3], &r.high) || !ReadNumber(f[4], &r.low) ||
        !ReadNumber(f[5], &r.close) || !ReadNumber(f[6], &volume))
        return false;
    // The upper bound stays under the long long maximum of about 9.22e18, so llround cannot
    // overflow.
    if (volume < 0 || volume > 9.0e18) return false;
    r.volume = std::llround(volume);
    r.date = f[0];
    *out = r;
    return true;
}

// Example: a bar of open 100, high 110, low 95, volume 5000 and a reply of 104, 112, 101, 108 with
// volume 800 end as open 100, high 112, low 95, close 108, volume 5800.
void ApplyPeriodRule(KeisenElm* bar, const TodayReply& t)
{
    if (Has(bar->GetOpen())) {
        if (!Has(bar->GetHigh()) || t.high > *bar->GetHigh()) bar->SetHigh(t.high);
        if (!Has(bar->GetLow()) || t.low < *bar->GetLow()) bar->SetLow(t.low);
        bar->AddVolume(t.volume);
    } else {
        bar->SetOpen(t.open);
        bar->SetHigh(t.high);
        bar->SetLow(t.low);
        bar->SetVolume(t.volume);
    }
    bar->SetClose(t.close);
}

KeisenElm* FindTodayBarToFill(KeisenChartSet& set, const char* todayDate)
{
    KeisenElm* day = set.Bars(KEISEN_DAY).FindDate(todayDate);
    // Only an absent open counts as waiting; one stored as 0 does not, unlike in Has.
    return day && !day->GetOpen() ? day : nullptr;
}

bool ApplyTodayReply(KeisenChartSet& set, const char* todayDate, const TodayReply& reply)
{
    KeisenElm* day = FindTodayBarToFill(set, todayDate);
    if (!day || reply.date != day->GetDate()) return false;
    day->SetOpen(reply.open);
    day->SetHigh(reply.high);
    day->SetLow(reply.low);
    day->SetClose(reply.close);
    day->SetVolume(reply.volume);
    day->isNoTrade(0);
    set.TakeTradedDay(day);

    // The weekly bar of today's week carries the date of its oldest day, which may lie in
    // the month before: it is found by the week key the aggregation gave it.
    const int weekKey = day->GetWeekKey();
    for (KeisenElm* w = set.Bars(KEISEN_WEEK).GetFirstElm(); w; w = w->GetNext())
        if (w->GetWeekKey() == weekKey) {
            ApplyPeriodRule(w, reply);
            break;
        }
    for (KeisenElm* m = set.Bars(KEISEN_MONTH).GetFirstElm(); m; m = m->GetNext())
        if (m->GetYear() == day->GetYear() && m->GetMonth() == day->GetMonth()) {
            ApplyPeriodRule(m, reply);
            break;
        }
    for (KeisenElm* y = set.Bars(KEISEN_YEAR).GetFirstElm(); y; y = y->GetNext())
        if (y->GetYear() == day->GetYear()) {
            ApplyPeriodRule(y, reply);
            break;
        }
    for (int p = KEISEN_DAY; p < KEISEN_PERIODS; ++p) set.Recalculate(p);
    return true;
}
