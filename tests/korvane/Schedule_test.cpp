// When the schedule starts a full update: a table of settings and pairs of checks.
#include <gtest/gtest.h>

#include "FixedClock.h"
#include "model/Schedule.h"

namespace {

long long At(int y, int mo, int d, int h, int mi, int s = 0) { return LocalSeconds(y, mo, d, h, mi, s); }

// Leaves everyDay and weekdays at their defaults; the table's cases built with this alone expect
// an update on whatever day the minute falls.
ScheduleSettings Every(int hour, int minute)
{
    ScheduleSettings s;
    s.hour = hour;
    s.minute = minute;
    return s;
}

// Each day is used directly as an index into weekdays, with Wednesday as 3 and so Sunday as 0;
// nothing checks the range. An empty list leaves no day to match.
ScheduleSettings OnDays(std::initializer_list<int> days, int hour = 17, int minute = 0)
{
    ScheduleSettings s = Every(hour, minute);
    s.everyDay = false;
    for (int d : days) s.weekdays[d] = true;
    return s;
}

}  // namespace

TEST(Schedule, TheMinuteCountsOnceBetweenTwoChecks)
{
    // 2024-06-12 is a Wednesday (3), 06-13 a Thursday (4).
    struct Case {
        const char* what;
        // An update is due when the scheduled moment falls after previous and by now: 16:59:40 to
        // 17:00:40 spans 17:00:00, but 17:00:10 to 17:00:50 does not. If now is earlier than
        // previous, nothing is due, even with 17:00 between them. No row puts a check exactly on
        // 17:00:00.
        long long previous, now;
        ScheduleSettings s;
        bool due;
    } cases[] = {
        {"the check in the minute", At(2024, 6, 12, 16, 59, 40), At(2024, 6, 12, 17, 0, 40), Every(17, 0), true},
        {"the next check in that minute", At(2024, 6, 12, 17, 0, 10), At(2024, 6, 12, 17, 0, 50), Every(17, 0), false},
        {"a late check", At(2024, 6, 12, 16, 59, 30), At(2024, 6, 12, 17, 3, 0), Every(17, 0), true},
        {"a skipped day of checks", At(2024, 6, 11, 9, 0), At(2024, 6, 13, 8, 0), Every(17, 0), true},
        {"a start after the minute", At(2024, 6, 12, 17, 0, 30), At(2024, 6, 12, 17, 1, 30), Every(17, 0), false},
        {"before the minute", At(2024, 6, 12, 16, 58), At(2024, 6, 12, 16, 59), Every(17, 0), false},
        {"09:05", At(2024, 6, 12, 9, 4, 30), At(2024, 6, 12, 9, 5, 30), Every(9, 5), true},
        {"a ticked weekday", At(2024, 6, 12, 16, 59, 40), At(2024, 6, 12, 17, 0, 40), OnDays({1, 3}), true},
        {"every ticked weekday counts", At(2024, 6, 13, 16, 59, 40), At(2024, 6, 13, 17, 0, 40), OnDays({1, 4}), true},
        {"a day not ticked", At(2024, 6, 12, 16, 59, 40), At(2024, 6, 12, 17, 0, 40), OnDays({1, 4}), false},
        {"no day ticked", At(2024, 6, 12, 16, 59, 40), At(2024, 6, 12, 17, 0, 40), OnDays({}), false},
        {"a clock turned back", At(2024, 6, 12, 17, 5), At(2024, 6, 12, 16, 0), Every(17, 0), false},
    };
    // EXPECT_EQ lets the remaining rows run after a failure, and the row's text tells which one
    // failed.
    for (const Case& c : cases) EXPECT_EQ(ScheduleDue(c.previous, c.now, c.s), c.due) << c.what;
}

TEST(Schedule, ReadFromTheTimerSettings)
{
    std::string timer[13] = {"1", "1", "0", "1", "0", "1", "0", "0", "0", "1", "0", "09", "05"};
    const ScheduleSettings s = ScheduleFromTimerSettings(timer);
    EXPECT_FALSE(s.everyDay);
    EXPECT_TRUE(s.weekdays[1]);
    EXPECT_TRUE(s.weekdays[5]);
    EXPECT_FALSE(s.weekdays[0]);
    // The text "09" has to be read as decimal; with its leading zero taken as octal, the 9 would
    // be no valid digit.
    EXPECT_EQ(s.hour, 9);
    EXPECT_EQ(s.minute, 5);
}
