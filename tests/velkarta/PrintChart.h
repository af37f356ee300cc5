// A chart for the print tests: a bar list of market days (Monday to Friday) with prices,
// the weekly date list of its Mondays, and a style record over them, as a period chart of
// the home panel holds them.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ZDateText.h"
#include "model/DateList.h"
#include "model/GraphStyle.h"
#include "model/KeisenElm.h"

namespace printtest {

struct Bar {
    std::string date;
    double open, high, low, close;
    long long volume;
};

// Market days from y-m-d on, `count` of them, each with the given prices; the months in
// `skip` (yyyymm) have no bars, as for a suspended code.
inline std::vector<Bar> MarketDays(int y, int m, int d, int count, Bar prices,
                                   const std::vector<int>& skip = {})
{
    std::vector<Bar> out;
    int weekday = GetDayOfYoubi(y, m, d);  // 0 Sunday .. 6 Saturday
    while (static_cast<int>(out.size()) < count) {
        bool skipped = false;
        for (int s : skip) skipped = skipped || s == y * 100 + m;
        if (weekday != 0 && weekday != 6 && !skipped) {
            char text[16];
            std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
            Bar b = prices;
            b.date = text;
            out.push_back(b);
        }
        weekday = (weekday + 1) % 7;
        if (++d > GetDaysOfMonth(y, m)) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
    return out;
}

class Chart {
public:
    // `letter`: the period ("d", "w", "m", "y"); bars oldest first.
    Chart(const char* letter, const std::vector<Bar>& bars)
    {
        for (auto b = bars.rbegin(); b != bars.rend(); ++b) {
            KeisenElm* e = list.AddKeisenElm(b->open, b->high, b->low, b->close);
            if (b->open == 0) e->SetOpen(std::nullopt);
            e->SetDate(b->date.c_str());
            e->SetVolume(b->volume);
        }
        for (const Bar& b : bars)
            if (GetDayOfYoubi(std::atoi(b.date.c_str()), std::atoi(b.date.c_str() + 5),
                              std::atoi(b.date.c_str() + 8)) == 1)
                weeks.AddDate(b.date.c_str());
        std::snprintf(style.period_letter, sizeof style.period_letter, "%s", letter);
        style.keisen_list = &list;
        style.date_list = &weeks;
    }
    KeisenList list;
    DateList weeks;
    GraphStyle style;
};

}  // namespace printtest
