// The week key of a date before 1970 for weekly price bars.
#pragma once

#include "ZfcExport.h"

// date: yyyymmdd. Weeks run Monday to Sunday and belong to the year of their Sunday;
// week 1 holds 1 January. 1 for every value up to 1949-01-02, 0 from 1969-12-29 on.
ZFC_API int GetWeekNum1970(int date);
