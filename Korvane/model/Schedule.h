// When the update timer's schedule starts a full update: the scheduled minute of a day
// that counts (every day, or one of the ticked weekdays) lies after the previous check
// and not after this one. So a late or skipped check still starts the update once, a
// second check in the same minute starts nothing, and a program started after that
// minute does not start it for that day.
#pragma once

#include <string>

struct ScheduleSettings {
    bool everyDay = true;
    bool weekdays[7] = {};  // Sunday (0) to Saturday (6)
    int hour = 17;
    int minute = 0;
};

// From the timer settings (day_radio, sun_ch ... sat_ch, ji_cb, pun_cb; Part order of
// StoreSettings.h's kTimerKeys).
ScheduleSettings ScheduleFromTimerSettings(const std::string (&timer)[13]);

// `previous` and `now` are moments (seconds since 1970) of two checks, `now` the later.
bool ScheduleDue(long long previous, long long now, const ScheduleSettings& settings);
