/*
 * Turns the texts of a rule into a YearRule and works out which dates of a set of month grids it
 * marks. Both marking functions list the days of each grid's month as yyyymmdd numbers and keep
 * those that pass a plain number comparison with the period. Weekdays and runs over a month's end
 * go through the day numbers of containers/CivilDate.h. Nothing is kept between calls.
 */
#include "calendar/YearRules.h"

#include <cstring>

#include "containers/CivilDate.h"

namespace calendar {
namespace {

// The length is the distance between two firsts of the month. For December this asks DaysFrom for
// month 13, so that function has to carry it into the next year.
int DaysInMonth(int year, int month)
{
    return static_cast<int>(civil::DaysFrom(year, month + 1, 1) - civil::DaysFrom(year, month, 1));
}

// The days of one grid's own month, first to last.
std::vector<int> MonthDays(const GridMonth& grid)
{
    std::vector<int> days;
    // A grid without a valid month gives no days, so it marks nothing.
    if (grid.month < 1 || grid.month > 12) return days;
    for (int d = 1; d <= DaysInMonth(grid.year, grid.month); ++d)
        days.push_back(grid.year * 10000 + grid.month * 100 + d);
    return days;
}

int Weekday(int date)
{
    // The date is split by division: 20240315 gives 2024, then 202403 % 100 = 3, then 15.
    return civil::Weekday(civil::DaysFrom(date / 10000, date / 100 % 100, date % 100));
}

bool Inside(int date, const YearRule& rule) { return rule.start <= date && date <= rule.end; }

bool Matches(int date, const YearRule& rule)
{
    return Inside(date, rule) && Weekday(date) == rule.weekday;
}

int IndexOf(const char* text, const char* const* names, int count)
{
    for (int i = 0; i < count; ++i)
        if (std::strcmp(text, names[i]) == 0) return i;
    // ReadWeekdayRule relies on -1 here: it is the "no weekday" value, and plus one it becomes
    // ordinal 0.
    return -1;
}

}  // namespace

YearRule ReadWeekdayRule(int start, int end, const char* weekday, const char* frequency,
                         const char* ordinal)
{
    static const char* const weekdays[] = {"日曜日", "月曜日", "火曜日", "水曜日",
                                           "木曜日", "金曜日", "土曜日"};
    static const char* const ordinals[] = {"第1", "第2", "第3", "第4"};
    YearRule rule;
    rule.start = start;
    rule.end = end;
    rule.weekday = IndexOf(weekday, weekdays, 7);
    if (!*frequency) rule.frequency = RuleFrequency::None;
    else if (std::strcmp(frequency, "毎週") == 0) rule.frequency = RuleFrequency::Weekly;
    else if (std::strcmp(frequency, "毎月") == 0) rule.frequency = RuleFrequency::Monthly;
    else rule.frequency = RuleFrequency::Other;
    // "第3" is found at index 2 and gives 3; a text not in the table gives -1 + 1 = 0, the last one
    // of the month.
    rule.ordinal = IndexOf(ordinal, ordinals, 4) + 1;
    return rule;
}

int RunEnd(int start, int days)
{
    if (!start) return 0;
    int y = 0, m = 0, d = 0;
    // The start is itself the first day of the run, hence the minus one: 20241230 with 5 days ends
    // on 20250103.
    civil::FromDays(civil::DaysFrom(start / 10000, start / 100 % 100, start % 100) + days - 1, &y,
                    &m, &d);
    return y * 10000 + m * 100 + d;
}

int WeekdayOf(int date) { return Weekday(date); }

std::vector<int> MarkByDate(int start, int end, const std::vector<GridMonth>& grids)
{
    std::vector<int> marked;
    if (!start || !end) return marked;
    for (const GridMonth& grid : grids)
        for (int date : MonthDays(grid))
            if (start <= date && date <= end) marked.push_back(date);
    return marked;
}

std::vector<int> MarkByWeekday(const YearRule& rule, const std::vector<GridMonth>& grids)
{
    std::vector<int> marked;
    if (!rule.start || !rule.end || rule.weekday < 0) return marked;
    if (rule.frequency == RuleFrequency::Weekly) {
        for (const GridMonth& grid : grids)
            for (int date : MonthDays(grid))
                if (Matches(date, rule)) marked.push_back(date);
    } else if (rule.frequency == RuleFrequency::Monthly && rule.ordinal > 0) {
        for (const GridMonth& grid : grids) {
            // The count starts again for each grid and rises only on a match, because && skips the
            // increment otherwise. Days before the period do not count: with Mondays, ordinal 1
            // and a start of 20240510, May gives 20240513, not 20240506.
            int count = 1;
            for (int date : MonthDays(grid))
                if (Matches(date, rule) && count++ == rule.ordinal) marked.push_back(date);
        }
    } else if (rule.frequency == RuleFrequency::Monthly) {
        // The last such weekday is looked for from the twelfth grid back to the first.
        for (auto grid = grids.rbegin(); grid != grids.rend(); ++grid) {
            std::vector<int> days = MonthDays(*grid);
            for (auto day = days.rbegin(); day != days.rend(); ++day)
                if (Matches(*day, rule)) {
                    // The break leaves only the day loop, so each grid adds at most one date, and
                    // the last grid's date comes first in the result.
                    marked.push_back(*day);
                    break;
                }
        }
    }
    return marked;
}

}  // namespace calendar
