// Inside the library only: the window-free rules of the month grids, shared by the day
// cells, the month pop-up and its tests. A month grid shows whole weeks from Sunday; its
// first cell is the Sunday on or before the 1st, and every later cell the next calendar
// day, across month and year ends. Dates are proleptic Gregorian for any year (the
// platform's local-time functions stop at 1970).
//
// Grid geometry: cells are numbered from 1 by row (top down) and column (left to right).
// Each column is width / columns wide and each row height / rows high (integer
// divisions); the last column and the last row take what is left over to the right and
// bottom edges, so the cells tile the whole area.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Colorable.h"

namespace calendar {

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
};

inline bool operator==(const Date& a, const Date& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// The rows and columns of the month grids.
constexpr int kWeekRows = 6;
constexpr int kWeekDays = 7;

// A month the fill accepts: a year other than 0 and a month 1..12.
bool IsFillable(int year, int month);

// One cell of a filled grid.
struct FilledDay {
    Date date;
    bool inMonth = false;  // belongs to the requested month
};

// The dates of `cells` consecutive cells for the month, from the Sunday on or before
// its 1st; empty when the month is not fillable.
std::vector<FilledDay> MonthFill(int year, int month, int cells);

// The day-number colour the fill gives a cell by its column's weekday (0 Sunday .. 6
// Saturday): in the month Sunday 0x7F7FFF, Saturday 0xFF7F7F, others 0x202020; days of
// the neighbour months 0xF4F4F4.
COLORREF FillTextColour(int youbi, bool inMonth);
// The colour a cell's day number is reset to between two fills.
constexpr COLORREF kDayTextColour = 0x202020;
// The colour the month pop-up's grid draws the days of the neighbour months in.
constexpr COLORREF kOtherMonthTextColour = 0xC6C6C6;

// Month paging. Previous: month 1 (or below) gives December of the year before, a month
// above 12 gives December of the same year, else month - 1. Next: month 12 (or above)
// gives January of the year after, a month below 1 gives January, else month + 1. The
// day is 0.
Date PreviousMonth(int year, int month);
Date NextMonth(int year, int month);

// The pop-up's title for the shown month: "2024 - 3".
std::string MonthTitle(int year, int month);

// The rectangle of cell (row, column), both from 1, in an area of width x height
// split into rows x columns as described above.
RECT CellRect(int row, int column, int width, int height, int rows, int columns);

struct CellPos {
    int row = 0;
    int column = 0;
};
// The cell under a point of the area, edges included (0 <= x <= width, 0 <= y <= height);
// {0, 0} outside or when the area is too small to give every cell a pixel.
CellPos CellAt(POINT p, int width, int height, int rows, int columns);

// A date as text: the year with "%d", the separator, the month, the separator, the day;
// month and day below 10 (0 and negatives too) as "0%d". 2024, 3, 7 and "-" give
// "2024-03-07".
std::string DateText(int year, int month, int day, const char* separator);

// The weekday kanji "日" .. "土" of 0 .. 6; null for any other value.
const char* YoubiText(int youbi);

// Fill and line colour of a day cell.
struct CellColours {
    COLORREF fill;
    COLORREF line;
};
// Plain day cells: the first state that holds of not enabled, selected, mouse over, else
// the default, read from the fill set and the line set.
CellColours DayColours(const Colorable& back, const Colorable& pen, bool enabled, bool selected,
                       bool over);
// Year-calendar and schedule day cells: not enabled as a plain cell; else a holiday in
// `holiday` and a named day in `named`, each with the default line; else as a plain cell.
CellColours MarkedDayColours(const Colorable& back, const Colorable& pen, bool enabled,
                             bool selected, bool over, bool isHoliday, bool hasName,
                             COLORREF holiday, COLORREF named);

// The entry lines of a schedule day cell from top to bottom: below a title line of
// `rowHeight` starting at top + 1, each entry takes the next `rowHeight`. Entries are
// drawn until one ends below the cell (that one is still drawn, and marks that more
// exist); a line that ends exactly at the bottom does not mark.
struct EntryLines {
    int drawn = 0;      // how many entries are drawn
    bool more = false;  // the last drawn one ran past the bottom
};
EntryLines ScheduleEntryLines(int top, int bottom, int rowHeight, int entries);

}  // namespace calendar
