/*
 * Works out which dates a month grid shows, where its cells lie, which texts and colours they get
 * and how many schedule lines fit. The functions keep no state between calls, so the same input
 * gives the same result. CellRect and CellAt split the area by the same integer division and must
 * change together, or clicks would land on other cells than those drawn.
 */
#include "calendar/MonthGrid.h"

#include <algorithm>
#include <cstdio>

#include "containers/CivilDate.h"
#include "core/PaintState.h"

namespace calendar {

bool IsFillable(int year, int month) { return year != 0 && month >= 1 && month <= 12; }

std::vector<FilledDay> MonthFill(int year, int month, int cells)
{
    std::vector<FilledDay> out;
    if (!IsFillable(year, month) || cells <= 0) return out;
    long long first = civil::DaysFrom(year, month, 1);
    // Weekday counts from Sunday as 0, so subtracting it steps back to the Sunday that opens the
    // grid. 1 March 2024 is a Friday, 5, so the grid starts on 25 February and 42 cells reach 6
    // April.
    long long day = first - civil::Weekday(first);
    out.reserve(static_cast<size_t>(cells));
    for (int i = 0; i < cells; ++i, ++day) {
        FilledDay f;
        civil::FromDays(day, &f.date.year, &f.date.month, &f.date.day);
        f.inMonth = f.date.year == year && f.date.month == month;
        out.push_back(f);
    }
    return out;
}

COLORREF FillTextColour(int youbi, bool inMonth)
{
    // Tested before the weekday, so a neighbour month's Sunday gets the pale colour, not the
    // Sunday one.
    if (!inMonth) return 0xF4F4F4;
    if (youbi == 0) return 0x7F7FFF;
    if (youbi == 6) return 0xFF7F7F;
    return kDayTextColour;
}

Date PreviousMonth(int year, int month)
{
    if (month <= 1) return Date{year - 1, 12, 0};
    if (month > 12) return Date{year, 12, 0};
    return Date{year, month - 1, 0};
}

Date NextMonth(int year, int month)
{
    if (month >= 12) return Date{year + 1, 1, 0};
    if (month < 1) return Date{year, 1, 0};
    return Date{year, month + 1, 0};
}

std::string MonthTitle(int year, int month)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d - %d", year, month);
    return text;
}

RECT CellRect(int row, int column, int width, int height, int rows, int columns)
{
    int w = columns > 0 ? width / columns : 0;
    int h = rows > 0 ? height / rows : 0;
    RECT r{(column - 1) * w, (row - 1) * h, column * w, row * h};
    // With width 100 and 7 columns each is 14 wide; column 7 starts at 84 and would end at 98, so
    // it is stretched to 100.
    if (column == columns) r.right = width;
    if (row == rows) r.bottom = height;
    return r;
}

CellPos CellAt(POINT p, int width, int height, int rows, int columns)
{
    if (rows <= 0 || columns <= 0) return {};
    int w = width / columns;
    int h = height / rows;
    // An area with fewer pixels than rows or columns gives a size of 0, which the divisions below
    // could not take.
    if (w <= 0 || h <= 0) return {};
    if (p.x < 0 || p.y < 0 || p.x > width || p.y > height) return {};
    // The last row and column reach the edges, so points beyond the even split are theirs.
    return CellPos{std::min(static_cast<int>(p.y) / h + 1, rows),
                   std::min(static_cast<int>(p.x) / w + 1, columns)};
}

std::string DateText(int year, int month, int day, const char* separator)
{
    const char* sep = separator ? separator : "";
    char text[64];
    std::snprintf(text, sizeof text, month < 10 ? "0%d" : "%d", month);
    std::string out = std::to_string(year) + sep + text + sep;
    std::snprintf(text, sizeof text, day < 10 ? "0%d" : "%d", day);
    return out + text;
}

const char* YoubiText(int youbi)
{
    static const char* const names[kWeekDays] = {"日", "月", "火", "水", "木", "金", "土"};
    // The text is a constant shared by all callers; don't change or free it.
    return youbi >= 0 && youbi < kWeekDays ? names[youbi] : nullptr;
}

CellColours DayColours(const Colorable& back, const Colorable& pen, bool enabled, bool selected,
                       bool over)
{
    paint::State s = paint::FirstState({{paint::State::Disabled, !enabled},
                                        {paint::State::Selected, selected},
                                        {paint::State::Over, over}});
    return CellColours{paint::ColourOf(back, s), paint::ColourOf(pen, s)};
}

CellColours MarkedDayColours(const Colorable& back, const Colorable& pen, bool enabled,
                             bool selected, bool over, bool isHoliday, bool hasName,
                             COLORREF holiday, COLORREF named)
{
    // A mark beats selection and mouse over, and a holiday beats a name. A disabled cell skips
    // both tests and looks like a plain disabled one.
    if (enabled && isHoliday) return CellColours{holiday, pen.GetDefCr()};
    if (enabled && hasName) return CellColours{named, pen.GetDefCr()};
    return DayColours(back, pen, enabled, selected, over);
}

EntryLines ScheduleEntryLines(int top, int bottom, int rowHeight, int entries)
{
    EntryLines out;
    int lineBottom = top + 1 + rowHeight;  // the title line's bottom
    for (int i = 0; i < entries; ++i) {
        // Counts the entry before testing its bottom, so the one that overflows is included. With
        // top 0, bottom 61 and rows of 20, entries end at 41, 61 and 81: the second just fits, the
        // third sets more, and drawn is 3.
        lineBottom += rowHeight;
        ++out.drawn;
        if (lineBottom > bottom) {
            out.more = true;
            break;
        }
    }
    return out;
}

}  // namespace calendar
