/*
 * Decides whether the scheduled start minute lies between two checks. ScheduleFromTimerSettings
 * turns the setting texts into numbers, and ScheduleDue walks the local calendar days from the
 * earlier check to the later one, testing that minute on each.
 */
#include "Schedule.h"

#include <cstdlib>
#include <ctime>

#include "StoreSettings.h"

ScheduleSettings ScheduleFromTimerSettings(const std::string (&timer)[13])
{
    ScheduleSettings s;
    s.everyDay = timer[kDayRadio] == "1";
    for (int d = 0; d < 7; ++d) s.weekdays[d] = timer[kSunCh + d] == "1";
    s.hour = atoi(timer[kJiCb].c_str());
    s.minute = atoi(timer[kPunCb].c_str());
    return s;
}

namespace {

struct tm LocalTime(long long t)
{
    struct tm local {};
    const __time64_t value = t;
    _localtime64_s(&local, &value);
    return local;
}

}  // namespace

bool ScheduleDue(long long previous, long long now, const ScheduleSettings& s)
{
    if (now <= previous) return false;
    struct tm day = LocalTime(previous);
    const struct tm last = LocalTime(now);
    // Each calendar day from the previous check's to this one's (a long gap fires once).
    for (int guard = 0; guard < 400; ++guard) {
        struct tm moment = day;
        moment.tm_hour = s.hour;
        moment.tm_min = s.minute;
        moment.tm_sec = 0;
        moment.tm_isdst = -1;
        const long long at = _mktime64(&moment);
        if (at > previous && at <= now && (s.everyDay || s.weekdays[moment.tm_wday])) return true;
        if (day.tm_year == last.tm_year && day.tm_yday == last.tm_yday) break;
        day.tm_mday += 1;
        // Noon keeps the stepped date clear of clock changes around midnight. _mktime64 then
        // normalises it, so 31 January plus one day becomes 1 February, with the tm_yday that the
        // end test compares.
        day.tm_hour = 12;
        day.tm_isdst = -1;
        _mktime64(&day);
    }
    return false;
}
