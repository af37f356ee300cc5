// Inside the library only: which days of the year calendar a rule of the rule editor
// marks, without windows. The year view shows twelve month grids; only the days of each
// grid's own month take part, so every date is considered at most once. A date is a
// yyyymmdd number, which orders dates as the calendar does.
#pragma once

#include <vector>

namespace calendar {

enum class RuleFrequency {
    None,     // the field is empty: the rule marks nothing
    Weekly,   // 毎週
    Monthly,  // 毎月
    Other,    // any other text: marks nothing
};

struct YearRule {
    int start = 0;  // yyyymmdd; 0 when the field is empty
    int end = 0;
    int weekday = -1;  // 0 Sunday .. 6 Saturday; -1 when the field is empty
    RuleFrequency frequency = RuleFrequency::None;
    int ordinal = 0;  // 1..4 the n-th such weekday of the month; 0 the last
};

struct GridMonth {
    int year = 0;
    int month = 0;
};

// Reads the by-weekday page: the period as yyyymmdd (0 for an empty or unreadable
// date field; ConvertCarenderToInt reads them), the weekday "日曜日".."土曜日", the frequency
// "毎週"/"毎月", the ordinal "第1".."第4" (anything else, "最終" and an empty ordinal included, is
// the last).
YearRule ReadWeekdayRule(int start, int end, const char* weekday, const char* frequency,
                         const char* ordinal);

// The last day of a run of `days` consecutive days from `start` (yyyymmdd), carried into
// the following months and years; 0 when start is 0.
int RunEnd(int start, int days);
// 0 Sunday .. 6 Saturday of a yyyymmdd date.
int WeekdayOf(int date);

// The by-date rule: every day of the grids from start to end, both included; nothing
// when either is empty.
std::vector<int> MarkByDate(int start, int end, const std::vector<GridMonth>& grids);
// The by-weekday rule, in the grids' order: every week, or per grid the ordinal-th such
// weekday inside the period (counted from the period's first one), or per grid the last
// one inside the period. Nothing when a field is empty.
std::vector<int> MarkByWeekday(const YearRule& rule, const std::vector<GridMonth>& grids);

}  // namespace calendar
