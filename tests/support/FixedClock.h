// Fixes the framework's clock at a local date and time for the life of the object.
#pragma once

#include <ctime>

#include "ZDateText.h"

// Seconds since 1970 of a local date and time.
inline long long LocalSeconds(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return static_cast<long long>(_mktime64(&t));
}

class FixedClock {
public:
    FixedClock(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
    {
        Value() = LocalSeconds(year, month, day, hour, minute, second);
        previous_ = ZSetNowSource(&FixedClock::Now);
    }
    ~FixedClock() { ZSetNowSource(previous_); }
    static long long Now() { return Value(); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

private:
    static long long& Value()
    {
        static long long v = 0;
        return v;
    }
    ZNowSource previous_;
};
