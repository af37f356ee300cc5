// A plain date record (year, month, day and weekday, 0 Sunday .. 6 Saturday) and the
// list that owns such records. The month pop-up keeps the month it shows and the day it
// marks in two of them.
#pragma once

#include "ZListX.h"
#include "ZfcExport.h"

class ZFC_API ZDaysX : public ZListXElement {
public:
    ZDaysX();
    ~ZDaysX() override;

    int GetYear() const { return year; }
    void SetYear(int v) { year = v; }
    int GetMonth() const { return month; }
    void SetMonth(int v) { month = v; }
    int GetDay() const { return day; }
    void SetDay(int v) { day = v; }
    int GetYoubi() const { return youbi; }
    void SetYoubi(int v) { youbi = v; }

private:
    int year = 0;
    int month = 0;
    int day = 0;
    int youbi = 0;
};

class ZFC_API ZDaysXList : public ZListX {
public:
    ZDaysXList();
    ~ZDaysXList() override;
    // Appends a new zeroed record and returns it.
    ZDaysX* CreateElm();
};
