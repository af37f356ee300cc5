/*
 * Works out what a printed chart page holds: the paper's grid, the price step and lowest price,
 * the range of bars, the pages and the date marks. ChooseRange picks the first and last bar,
 * PositionOf gives a date's place counted from the oldest bar, and PageCount takes such places to
 * count pages. FirstBarOfPage then finds the bar a page opens with, and DateMarks walks from a
 * first bar to the end date or the right edge. GetPrev leads to a newer bar and GetNext to an
 * older one. Nothing is kept between calls.
 */
#include "PrintRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DateList.h"
#include "KeisenElm.h"
#include "ZDateText.h"
#include "ZSjisText.h"

namespace chartprint {

namespace {

// Steps run from large to small, and StepChoices offers neighbours by position, so the order
// matters.
const std::vector<int> kDailyLadder{1000000, 100000, 50000, 20000, 10000, 5000,
                                    2000,    1000,   500,   200,   100,   50};
const std::vector<int> kLongerLadder{2000000, 200000, 100000, 40000, 20000, 10000,
                                     2000,    1000,   400,    200,   100};

// The sides are counted in grid cells, which PlotRectOf multiplies by kCell.
struct Paper {
    const char* name;
    int shortSide, longSide;
};
constexpr Paper kPapers[] = {{"A4", 250, 350}, {"A3", 350, 500}, {"B5", 200, 300}, {"B4", 300, 400}};

// The part of a "yyyy-mm-dd" date text from `from`, `count` bytes long ("" when short).
std::string Part(const char* date, size_t from, size_t count)
{
    // A date that ends inside the field gives what is there: two bytes from 5 of "2024-1" are "1".
    // Only a start at or past the end gives the empty string.
    const size_t len = std::strlen(date);
    return from < len ? std::string(date + from, std::min(count, len - from)) : std::string();
}

// The oldest bar; null for an empty list (whose oldest is its head).
KeisenElm* Oldest(KeisenList& bars)
{
    return bars.GetFirstElm() ? bars.GetLastElm() : nullptr;
}

bool InMonth(const KeisenElm* bar, int year, int month)
{
    return bar->GetYear() == year && bar->GetMonth() == month;
}

}  // namespace

const char* PeriodOf(const char* graphText)
{
    // The words are compared byte for byte, so graphText must be in the encoding of these
    // literals.
    if (!graphText) return "";
    if (std::strcmp(graphText, "日足") == 0) return "d";
    if (std::strcmp(graphText, "週足") == 0) return "w";
    if (std::strcmp(graphText, "月足") == 0) return "m";
    if (std::strcmp(graphText, "年足") == 0) return "y";
    return "";
}

// The words begin with a space, so they cannot be passed back to PeriodOf, which matches the bare
// word.
const char* PeriodWord(const char* letter)
{
    if (!letter) return "";
    if (std::strcmp(letter, "d") == 0) return " 日足";
    if (std::strcmp(letter, "w") == 0) return " 週足";
    if (std::strcmp(letter, "m") == 0) return " 月足";
    if (std::strcmp(letter, "y") == 0) return " 年足";
    return "";
}

std::vector<int> StepChoices(const char* letter, int step)
{
    const std::vector<int>& ladder =
        letter && std::strcmp(letter, "d") == 0 ? kDailyLadder : kLongerLadder;
    std::vector<int> out;
    for (size_t i = 0; i < ladder.size(); ++i) {
        if (ladder[i] != step) continue;
        // Up to two steps on either side, fewer at the ends of the ladder. A daily step of 1000
        // offers 5000, 2000, 1000, 500 and 200, while 50, the last, offers 200, 100 and 50. A step
        // that is not on the ladder offers nothing. The index is signed because i - 2 may fall
        // below 0.
        for (long long k = static_cast<long long>(i) - 2; k <= static_cast<long long>(i) + 2; ++k)
            if (k >= 0 && k < static_cast<long long>(ladder.size()))
                out.push_back(ladder[static_cast<size_t>(k)]);
        break;
    }
    return out;
}

int StepFromText(const char* text, int previous)
{
    // atoi reads leading digits and gives 0 for text without any, so "abc", "0" and negative
    // numbers all keep the previous step.
    const int step = text ? std::atoi(text) : 0;
    return step >= 1 ? step : previous;
}

Grid GridOf(const char* paper, const char* orientation)
{
    for (const Paper& p : kPapers) {
        if (!paper || std::strcmp(paper, p.name) != 0) continue;
        // Any orientation other than "縦", null included, is landscape: A4 gives 350 by 250 cells,
        // and 250 by 350 with "縦". An unknown paper name falls through to a default Grid.
        const bool portrait = orientation && std::strcmp(orientation, "縦") == 0;
        return portrait ? Grid{p.shortSide, p.longSide} : Grid{p.longSide, p.shortSide};
    }
    return Grid{};
}

RECT PlotRectOf(int paperWidth, int paperHeight, const Grid& grid)
{
    RECT r;
    // Half of the spare width goes to each side; right and bottom are derived from left and top,
    // so the plot is a whole number of cells whatever the rounding.
    r.left = (paperWidth - kCell * grid.columns) / 2;
    r.right = r.left + kCell * grid.columns;
    r.top = (paperHeight - kCell * grid.rows) / 2;
    r.bottom = r.top + kCell * grid.rows;
    return r;
}

int LowestPrice(const KeisenElm* bar, int step, int rows)
{
    if (!bar || step < 1) return 0;
    const int close = bar->GetClose() ? static_cast<int>(*bar->GetClose()) : 0;
    // Puts the bottom of the scale one step below the close for each full hundred rows, then cuts
    // down to a multiple of the step. A close of 2537 with step 100 and 250 rows gives 2537 - 200
    // = 2337, then 23.37 steps, so 2300. An absent close counts as 0.
    const float steps = static_cast<float>(close - step * (rows / 100)) / static_cast<float>(step);
    return step * static_cast<int>(steps);
}

std::vector<int> LowestChoices(int lowest, int step)
{
    std::vector<int> out;
    // Highest first, seven steps either way. Negative values and those beyond an int are dropped,
    // so a lowest price of 300 with step 100 lists 1000 down to 0. The sum is made in 64 bits so
    // that the test sees the true value.
    for (int n = 7; n >= -7; --n) {
        const long long value = lowest + static_cast<long long>(n) * step;
        if (value >= 0 && value <= 0x7FFFFFFF) out.push_back(static_cast<int>(value));
    }
    return out;
}

std::string LowestPriceDate(const char* toYear, const char* toMonth, const char* today)
{
    // The last day of the chosen month, with the year and month texts copied as they were given.
    // If either is missing, today's text is used.
    if (toYear && *toYear && toMonth && *toMonth) {
        char text[64];
        std::snprintf(text, sizeof text, "%s-%s-%02d", toYear, toMonth,
                      GetDaysOfMonth(std::atoi(toYear), std::atoi(toMonth)));
        return text;
    }
    return today ? today : "";
}

Range ChooseRange(KeisenList& bars, const char* fromYear, const char* fromMonth,
                  const char* toYear, const char* toMonth)
{
    Range range;
    KeisenElm* oldest = Oldest(bars);
    if (!oldest) return range;
    auto set = [](const char* a, const char* b) { return a && *a && b && *b; };
    if (set(fromYear, fromMonth)) {
        const int y = std::atoi(fromYear), m = std::atoi(fromMonth);
        // Searching from the oldest bar finds the first bar of the month; the search for the end
        // month below runs from the newest and so finds its last bar.
        for (KeisenElm* b = oldest; b && b != bars.GetHeadElm(); b = b->GetPrev())
            if (InMonth(b, y, m)) {
                range.first = b;
                break;
            }
    }
    if (set(toYear, toMonth)) {
        const int y = std::atoi(toYear), m = std::atoi(toMonth);
        for (KeisenElm* b = bars.GetFirstElm(); b; b = b->GetNext())
            if (InMonth(b, y, m)) {
                range.last = b;
                break;
            }
    }
    // A month that was not given, or has no bars, falls back to that end of the whole list.
    if (!range.first) range.first = oldest;
    if (!range.last) range.last = bars.GetFirstElm();
    return range;
}

int PositionOf(KeisenList& bars, const char* date)
{
    if (!date) return 0;
    // Positions start at 1, which leaves 0 free to mean that the date is not in the list.
    int position = 1;
    for (KeisenElm* b = Oldest(bars); b && b != bars.GetHeadElm(); b = b->GetPrev(), ++position)
        if (_stricmp(b->GetDate(), date) == 0) return position;
    return 0;
}

int PageCount(int start, int end, int cellsPerBar, int columns)
{
    // Both ends count, and a part-filled page is a page: bars 1 to 100 at 3 cells each need 300
    // cells, and (300 + 249) / 250 gives 2 pages of 250 columns.
    const long long cells = static_cast<long long>(end - start + 1) * cellsPerBar;
    if (columns < 1 || cells < 1) return 1;
    return static_cast<int>(std::max(1LL, (cells + columns - 1) / columns));
}

int ClampPage(int page, int lastPage)
{
    // The upper limit comes first so that a lastPage below 1 still ends as page 1.
    if (page > lastPage) page = lastPage;
    return page < 1 ? 1 : page;
}

int BarsPerPage(int columns, int cellsPerBar)
{
    // Whole bars only: 250 columns at 3 cells a bar hold 83. A width of 0 counts as one column per
    // bar and avoids dividing by zero.
    return cellsPerBar != 0 ? columns / cellsPerBar : columns;
}

KeisenElm* FirstBarOfPage(KeisenList& bars, const char* startDate, int page, int columns,
                          int cellsPerBar)
{
    if (!startDate || !*startDate) return nullptr;
    KeisenElm* bar = bars.FindDate(startDate);
    // Page 1 skips nothing; at 83 bars a page, page 3 skips 166. Running out of newer bars on the
    // way gives null.
    const long long skip = static_cast<long long>(BarsPerPage(columns, cellsPerBar)) * (page - 1);
    for (long long i = 0; bar && i < skip; ++i) bar = Newer(bar);
    return bar;
}

bool AfterEnd(const KeisenElm* bar, const char* endDate)
{
    // The dates sort as text in date order. A null end date is compared as the empty text, so any
    // dated bar lies after it.
    return _stricmp(bar->GetDate(), endDate ? endDate : "") > 0;
}

KeisenElm* Newer(KeisenElm* bar)
{
    KeisenElm* p = bar ? bar->GetPrev() : nullptr;
    // The list's head has an empty date, and this is how the walk past the newest bar is turned
    // into null.
    return p && p->GetDate()[0] != '\0' ? p : nullptr;
}

namespace {

DateMark Mark(int x, int tick, RECT box, std::string text, bool small, bool bottomAligned)
{
    return DateMark{x, tick, box, std::move(text), small, bottomAligned};
}

// The daily page's week boundaries: the day label goes on the first bar after each.
class WeekBoundary {
public:
    // Holds the weekly date that the walk has yet to pass, starting from the one SearchDate
    // returns for the first bar.
    WeekBoundary(DateList* weeks, const char* firstDate)
        : at(weeks ? weeks->SearchDate(firstDate) : nullptr)
    {
    }
    bool Ended() const { return !at; }
    // Whether `date` lies after the boundary; the boundary then moves past it (one or
    // two dates on).
    bool Passed(const char* date)
    {
        // A bar dated on the boundary itself has not passed it. The call moves the boundary on, so
        // ask once per bar and in date order.
        if (!at || std::strcmp(date, at->GetDate()) <= 0) return false;
        at = at->GetNext();
        if (at && std::strcmp(date, at->GetDate()) > 0) at = at->GetNext();
        return true;
    }

private:
    DateElm* at;
};

}  // namespace

std::vector<DateMark> DateMarks(KeisenElm* first, const char* endDate, const char* letter,
                                DateList* weeks, int left, int right, int bottom, int w)
{
    std::vector<DateMark> marks;
    if (!first || !letter || w < 1) return marks;
    const std::string period = letter;
    const int b = bottom;
    WeekBoundary boundary(weeks, first->GetDate());
    // Daily marks hang on the weekly dates: without one for the first bar the page gets no marks,
    // and the walk below stops once the dates run out.
    if (period == "d" && boundary.Ended()) return marks;
    const KeisenElm* before = nullptr;
    for (KeisenElm* bar = first; bar && left < right; bar = Newer(bar), left += w) {
        if (AfterEnd(bar, endDate)) break;
        const int x = left;
        const char* date = bar->GetDate();
        // The first bar has none before it and counts as a new year, so each page opens with its
        // year label, except in the yearly chart, which goes by decades.
        const bool newYear = !before || before->GetYear() != bar->GetYear();
        // A new year always counts as a new month, which covers bars that jump from one January to
        // the next.
        const bool newMonth = !before || before->GetMonth() != bar->GetMonth() || newYear;
        if (period == "d") {
            if (boundary.Ended()) break;
            if (boundary.Passed(date))
                marks.push_back(Mark(x, 10, RECT{x + 1, b - 15, x + 31, b - 1}, Part(date, 8, 2), true, true));
            if (newYear)
                marks.push_back(Mark(x, 0, RECT{x, b - 45, x + 100, b - 31}, Part(date, 0, 4), false, true));
            if (newMonth)
                marks.push_back(Mark(x, 20, RECT{x, b - 30, x + 100, b - 15}, Part(date, 5, 2), false, true));
        } else if (period == "w") {
            if (newYear)
                marks.push_back(Mark(x, 20, RECT{x, b - 30, x + 100, b - 15}, Part(date, 0, 4), false, true));
            // Unlike the year label above, this one needs a bar before it, so the first bar of a
            // weekly page gets no month label.
            if (before && before->GetMonth() != bar->GetMonth())
                marks.push_back(Mark(x, 10, RECT{x + 1, b - 15, x + 31, b - 1}, Part(date, 5, 2), true, true));
        } else if (period == "m") {
            if (newYear)
                marks.push_back(Mark(x, 10, RECT{x + 1, b - 15, x + 100, b - 1}, Part(date, 0, 4), true, false));
        } else if (period == "y") {
            if (bar->GetYear() % 10 == 0)
                marks.push_back(Mark(x, 10, RECT{x + 1, b - 15, x + 100, b - 1}, Part(date, 0, 4), true, false));
        }
        before = bar;
    }
    return marks;
}

void JobTitle(char* title, size_t size, const char* name, const char* graphText)
{
    if (!title || size == 0) return;
    title[0] = '\0';
    // Name and graph text are joined within the size given; a null part adds nothing.
    sjis::Copy(title, size, name ? name : "");
    sjis::Append(title, size, graphText ? graphText : "");
}

}  // namespace chartprint
