// The month grids' rules without a window: the month fill, the colours it gives, month
// paging, the grid's cell geometry and hit test, date and weekday texts, the day cells'
// colour choice and the schedule cell's entry lines.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "calendar/MonthGrid.h"

using calendar::Date;

namespace {
// Dates are compared as this text, so one comparison covers all three fields and a failure prints
// readable dates. Nothing is padded: Date{2023, 12, 0} reads "2023-12-0".
std::string Show(const Date& d)
{
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

// The system's own calendar (file times reach back to 1601), independent of the fill.
struct SystemDay {
    ULONGLONG tick = 0;
    int weekday = 0;
};
// SystemTimeToFileTime ignores the weekday passed in, so the 0 there is harmless; converting the
// file time back fills in the real weekday. The conversion fails on an impossible date such as 30
// February, so the expectation inside also catches a fill that produces one.
SystemDay SystemCalendar(const Date& d)
{
    // Noon is used for every date, so two ticks differ by whole multiples of kDay and can be
    // compared exactly.
    SYSTEMTIME st{static_cast<WORD>(d.year),
                  static_cast<WORD>(d.month),
                  0,
                  static_cast<WORD>(d.day),
                  12,
                  0,
                  0,
                  0};
    FILETIME ft{};
    EXPECT_TRUE(SystemTimeToFileTime(&st, &ft)) << Show(d);
    SYSTEMTIME back{};
    FileTimeToSystemTime(&ft, &back);
    ULARGE_INTEGER t{};
    t.LowPart = ft.dwLowDateTime;
    t.HighPart = ft.dwHighDateTime;
    return SystemDay{t.QuadPart, back.wDayOfWeek};
}
// File times count steps of 100 nanoseconds: 24 * 60 * 60 * 10,000,000 = 864,000,000,000 to a day.
constexpr ULONGLONG kDay = 864000000000ULL;
}  // namespace

// The expected cells follow from the weekday of the 1st. February 2024 starts on a Thursday, so
// the 1st is in cell 5, four days of January come before it, and its 29 days end in cell 5 + 29 -
// 1 = 33.
TEST(MonthFill, SixWeeksFromTheSundayOnOrBeforeTheFirst)
{
    struct Case {
        int year, month;
        Date first, last;     // the first and the 42nd cell
        int firstIn, lastIn;  // the cells (from 1) of the month's 1st and last day
    } cases[] = {
        // The 1st on each weekday, Sunday to Saturday.
        {2015, 2, {2015, 2, 1}, {2015, 3, 14}, 1, 28},
        {2024, 1, {2023, 12, 31}, {2024, 2, 10}, 2, 32},
        {2024, 10, {2024, 9, 29}, {2024, 11, 9}, 3, 33},
        {2024, 5, {2024, 4, 28}, {2024, 6, 8}, 4, 34},
        {2024, 2, {2024, 1, 28}, {2024, 3, 9}, 5, 33},  // leap February
        {2024, 3, {2024, 2, 25}, {2024, 4, 6}, 6, 36},  // six rows
        {2024, 6, {2024, 5, 26}, {2024, 7, 6}, 7, 36},  // six rows
        // Leap rules of the centuries.
        {2000, 2, {2000, 1, 30}, {2000, 3, 11}, 3, 31},
        {1900, 2, {1900, 1, 28}, {1900, 3, 10}, 5, 32},
        // Around the platform's local-time limit, and across the year end.
        {1969, 12, {1969, 11, 30}, {1970, 1, 10}, 2, 32},
        {1970, 1, {1969, 12, 28}, {1970, 2, 7}, 5, 35},
        {2023, 12, {2023, 11, 26}, {2024, 1, 6}, 6, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        std::vector<calendar::FilledDay> cells = calendar::MonthFill(c.year, c.month, 42);
        ASSERT_EQ(cells.size(), 42u);
        EXPECT_EQ(Show(cells.front().date), Show(c.first));
        EXPECT_EQ(Show(cells.back().date), Show(c.last));
        // Cells are counted from 1 as in the table, the vector from 0, hence the i - 1.
        for (int i = 1; i <= 42; ++i)
            EXPECT_EQ(cells[i - 1].inMonth, i >= c.firstIn && i <= c.lastIn) << "cell " << i;
        EXPECT_EQ(Show(cells[c.firstIn - 1].date), Show(Date{c.year, c.month, 1}));
    }
}

// Compares the fill with the system calendar by properties rather than by listed dates, so a wrong
// leap rule or month length shows up in whichever month it first matters.
TEST(MonthFill, EveryMonthFrom1890To2110AgreesWithTheSystemCalendar)
{
    for (int year = 1890; year <= 2110; ++year)
        for (int month = 1; month <= 12; ++month) {
            std::vector<calendar::FilledDay> cells = calendar::MonthFill(year, month, 42);
            ASSERT_EQ(cells.size(), 42u);
            SystemDay first = SystemCalendar(cells[0].date);
            SystemDay one = SystemCalendar(Date{year, month, 1});
            // Together with the two tick checks this pins down the first cell: a Sunday, not after
            // the 1st and less than seven days before it. Just one date meets all three.
            ASSERT_EQ(first.weekday, 0) << year << "-" << month;
            ASSERT_LE(first.tick, one.tick);
            ASSERT_GT(first.tick + 7 * kDay, one.tick) << year << "-" << month;
            for (int i = 0; i < 42; ++i) {
                SystemDay d = SystemCalendar(cells[i].date);
                // Once the first cell is right, cell i has to lie exactly i days later. A skipped
                // or repeated day at a month end breaks the equality at that cell.
                ASSERT_EQ(d.tick, first.tick + i * kDay) << year << "-" << month << " cell " << i;
                ASSERT_EQ(cells[i].inMonth,
                          cells[i].date.year == year && cells[i].date.month == month);
            }
        }
}

// Date only carries a year and month here; its day is left at 0 and not passed on. IsFillable and
// MonthFill have to agree, the refusal being an empty vector rather than a grid of wrong dates.
TEST(MonthFill, RefusesYearZeroAndMonthsOutside1To12)
{
    for (Date d : {Date{0, 3, 0}, Date{2024, 0, 0}, Date{2024, 13, 0}, Date{2024, -1, 0}}) {
        EXPECT_FALSE(calendar::IsFillable(d.year, d.month)) << Show(d);
        EXPECT_TRUE(calendar::MonthFill(d.year, d.month, 42).empty()) << Show(d);
    }
    // The third argument is the number of cells wanted. Zero gives an empty result even for a
    // valid month, and 50 shows that the fill is not tied to six weeks.
    EXPECT_TRUE(calendar::MonthFill(2024, 3, 0).empty());
    EXPECT_EQ(calendar::MonthFill(2024, 3, 50).size(), 50u) << "every cell is filled";
}

// COLORREF keeps blue in the high byte and red in the low one, so 0x7F7FFF is the light red of
// Sunday (0) and 0xFF7F7F the light blue of Saturday (6). Outside the month the weekday no longer
// matters: Sunday, Wednesday and Saturday share one grey.
TEST(MonthFill, NumberColoursByTheColumnsWeekday)
{
    struct Case {
        int youbi;
        bool inMonth;
        COLORREF want;
    } cases[] = {
        {0, true, 0x7F7FFF},  {6, true, 0xFF7F7F},  {1, true, 0x202020},  {5, true, 0x202020},
        {0, false, 0xF4F4F4}, {6, false, 0xF4F4F4}, {3, false, 0xF4F4F4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calendar::FillTextColour(c.youbi, c.inMonth), c.want) << c.youbi << c.inMonth;
}

// Months just out of range are legal input and step to a real month. From 2024-13 the previous
// month is 2024-12 and the next 2025-1; from 2024-0 they are 2023-12 and 2024-1. The day stays 0
// in the results.
TEST(MonthPaging, StepsOverTheYearEndAndBackIntoRange)
{
    struct Case {
        int year, month;
        Date previous, next;
    } cases[] = {
        {2024, 1, {2023, 12, 0}, {2024, 2, 0}}, {2023, 12, {2023, 11, 0}, {2024, 1, 0}},
        {2024, 7, {2024, 6, 0}, {2024, 8, 0}},  {2024, 13, {2024, 12, 0}, {2025, 1, 0}},
        {2024, 0, {2023, 12, 0}, {2024, 1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(calendar::PreviousMonth(c.year, c.month)), Show(c.previous)) << c.month;
        EXPECT_EQ(Show(calendar::NextMonth(c.year, c.month)), Show(c.next)) << c.month;
    }
    // The title does not pad the month, unlike DateText.
    EXPECT_EQ(calendar::MonthTitle(2024, 3), "2024 - 3");
    EXPECT_EQ(calendar::MonthTitle(2023, 12), "2023 - 12");
}

// An area of 198 by 123 gives cells of 198 / 7 = 28 by 123 / 6 = 20, with 2 pixels left over
// across and 3 down. Column 7 therefore runs from 168 to 198 and row 6 from 100 to 123, so no
// strip stays undrawn.
TEST(GridGeometry, CellsTileTheAreaTheLastRowAndColumnTakeTheRest)
{
    struct Case {
        int row, column;
        RECT want;
    } cases[] = {
        {1, 1, {0, 0, 28, 20}},    {3, 4, {84, 40, 112, 60}},    {1, 7, {168, 0, 198, 20}},
        {6, 1, {0, 100, 28, 123}}, {6, 7, {168, 100, 198, 123}},
    };
    for (const Case& c : cases) {
        RECT r = calendar::CellRect(c.row, c.column, 198, 123, 6, 7);
        EXPECT_TRUE(EqualRect(&r, &c.want)) << c.row << "," << c.column << ": " << r.left << " "
                                            << r.top << " " << r.right << " " << r.bottom;
    }
}

// Has to match CellRect. (100, 50) gives column 100 / 28 + 1 = 4 and row 50 / 20 + 1 = 3. (196,
// 121) would come out as column 8 and row 7 and is held at 7 and 6, because the last cells take
// the rest. The far edge (198, 123) still counts as inside, one pixel more is outside, and row 0
// with column 0 means no cell.
TEST(GridGeometry, ThePointerFindsTheCellDrawnUnderIt)
{
    struct Case {
        POINT at;
        int row, column;
    } cases[] = {
        {{0, 0}, 1, 1},     {{27, 19}, 1, 1},   {{28, 20}, 2, 2},   {{100, 50}, 3, 4},
        {{197, 122}, 6, 7}, {{198, 123}, 6, 7}, {{196, 121}, 6, 7},  // beyond the even split
        {{-1, 5}, 0, 0},    {{199, 5}, 0, 0},   {{5, 124}, 0, 0},   {{5, -1}, 0, 0},
    };
    for (const Case& c : cases) {
        calendar::CellPos p = calendar::CellAt(c.at, 198, 123, 6, 7);
        EXPECT_EQ(p.row, c.row) << c.at.x << "," << c.at.y;
        EXPECT_EQ(p.column, c.column) << c.at.x << "," << c.at.y;
    }
    // Too small to give every cell a pixel: no cell at all.
    EXPECT_EQ(calendar::CellAt(POINT{1, 1}, 198, 5, 6, 7).row, 0);
    // Six pixels over seven columns make a cell width of 0, which must be caught before it is used
    // as a divisor. The negative height below has to end the same way.
    EXPECT_EQ(calendar::CellAt(POINT{1, 1}, 6, 123, 6, 7).row, 0);
    EXPECT_EQ(calendar::CellAt(POINT{1, 1}, 198, -20, 6, 7).row, 0);
}

// Month and day are padded to two digits, the year is not, and the separator may be empty. Zero is
// formatted as "00" rather than refused, so a caller has to check the date beforehand.
TEST(DayTexts, DatesWithTwoDigitMonthsAndDaysAndWeekdayKanji)
{
    struct Case {
        int y, m, d;
        const char* sep;
        const char* want;
    } cases[] = {
        {2024, 10, 10, "-", "2024-10-10"}, {2024, 1, 5, "-", "2024-01-05"},
        {2024, 3, 7, "/", "2024/03/07"},   {5, 1, 1, "-", "5-01-01"},
        {2024, 0, 0, "-", "2024-00-00"},   {2024, 12, 31, "", "20241231"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calendar::DateText(c.y, c.m, c.d, c.sep), c.want);
    // Index 0 is Sunday, the same numbering as the system's wDayOfWeek. Outside 0 to 6 the result
    // is a null pointer, which a caller must test for before using it as text.
    const char* names[] = {"日", "月", "火", "水", "木", "金", "土"};
    for (int i = 0; i < 7; ++i)
        EXPECT_STREQ(calendar::YoubiText(i), names[i]);
    EXPECT_EQ(calendar::YoubiText(7), nullptr);
    EXPECT_EQ(calendar::YoubiText(-1), nullptr);
}

TEST(DayColours, TheFirstStateThatHoldsOfDisabledSelectedAndOver)
{
    Colorable back, pen;
    back.SetDefCr(1);
    back.SetOverCr(2);
    back.SetSelectCr(3);
    back.SetDisableCr(4);
    pen.SetDefCr(11);
    pen.SetOverCr(12);
    pen.SetSelectCr(13);
    pen.SetDisableCr(14);
    struct Case {
        bool enabled, selected, over, holiday, named;
        COLORREF fill, line;
    } cases[] = {
        {true, false, false, false, false, 1, 11},
        {true, false, true, false, false, 2, 12},
        {true, true, true, false, false, 3, 13},
        {false, true, true, false, false, 4, 14},
        // Marked days: a holiday first, then a named day, each with the default line.
        {true, true, true, true, true, 0xAA, 11},
        {true, true, false, false, true, 0xBB, 11},
        {false, false, false, true, true, 4, 14},
    };
    for (const Case& c : cases) {
        calendar::CellColours got = calendar::MarkedDayColours(
            back, pen, c.enabled, c.selected, c.over, c.holiday, c.named, 0xAA, 0xBB);
        EXPECT_EQ(got.fill, c.fill);
        EXPECT_EQ(got.line, c.line);
        // DayColours knows nothing of marks, so the two functions can be compared just on the rows
        // without one.
        if (c.holiday || c.named) continue;
        calendar::CellColours plain =
            calendar::DayColours(back, pen, c.enabled, c.selected, c.over);
        EXPECT_EQ(plain.fill, c.fill);
        EXPECT_EQ(plain.line, c.line);
    }
}

// The line that crosses the bottom is still counted, and it ends the run. With the bottom at 100
// the fourth entry ends at 101, so 4 are drawn and more is set. With 101 the fourth just fits and
// a fifth, ending at 121, is drawn as well; more is set there although no entry is left over, so
// it tells of the crossing and not of entries left out.
TEST(ScheduleEntryLines, EntriesRunUntilOneEndsBelowTheCell)
{
    struct Case {
        int bottom, entries;
        int drawn;
        bool more;
    } cases[] = {
        {100, 5, 4, true},   // title to 21, entries to 41, 61, 81, 101
        {101, 4, 4, false},  // the last line ends exactly at the bottom
        {101, 5, 5, true},  {100, 0, 0, false},
        {15, 3, 1, true},  // even the title does not fit: one entry still shows
    };
    for (const Case& c : cases) {
        calendar::EntryLines got = calendar::ScheduleEntryLines(0, c.bottom, 20, c.entries);
        EXPECT_EQ(got.drawn, c.drawn) << c.bottom << "/" << c.entries;
        EXPECT_EQ(got.more, c.more) << c.bottom << "/" << c.entries;
    }
}
