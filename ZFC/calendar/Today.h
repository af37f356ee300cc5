// Inside the library only: today's date by the framework's clock (ZGetNow, which tests
// can fix), in local time, for the calendars that mark today.
#pragma once

#include <ctime>

#include "ZDateText.h"
#include "ZDaysX.h"

namespace calendar {

// Writes today into `day`; leaves it as it was when the clock cannot be read.
inline void SetToday(ZDaysX* day)
{
    __time64_t now = ZGetNow();
    struct tm local {};
    if (_localtime64_s(&local, &now) != 0) return;
    day->SetYear(local.tm_year + 1900);
    day->SetMonth(local.tm_mon + 1);
    day->SetDay(local.tm_mday);
}

}  // namespace calendar
