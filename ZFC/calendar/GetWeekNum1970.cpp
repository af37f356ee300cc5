#include "GetWeekNum1970.h"

#include <algorithm>
#include <vector>

#include "containers/CivilDate.h"

namespace {
struct Week {
    int sunday;  // yyyymmdd of the Sunday that ends the week
    int number;
};

// Every Sunday from 1949-01-02 to 1969-12-28 with its week number.
std::vector<Week> BuildWeeks()
{
    std::vector<Week> weeks;
    const long long last = civil::DaysFrom(1969, 12, 28);
    for (long long s = civil::DaysFrom(1949, 1, 2); s <= last; s += 7) {
        int y, m, d;
        civil::FromDays(s, &y, &m, &d);
        long long jan1 = civil::DaysFrom(y, 1, 1);
        long long firstSunday = jan1 + (7 - civil::Weekday(jan1)) % 7;
        weeks.push_back({y * 10000 + m * 100 + d, static_cast<int>((s - firstSunday) / 7 + 1)});
    }
    return weeks;
}
}  // namespace

int GetWeekNum1970(int date)
{
    static const std::vector<Week> weeks = BuildWeeks();
    // The first Sunday at or above the value decides, also for values that are no date.
    auto it = std::lower_bound(weeks.begin(), weeks.end(), date,
                               [](const Week& w, int v) { return w.sunday < v; });
    return it == weeks.end() ? 0 : it->number;
}
