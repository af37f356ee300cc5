// The window-free rules of the chart print: which bars a page shows, the price steps and
// lowest prices the settings offer, the grid of square cells on each paper, the number of
// pages, where the date labels of a page go, and the job's name. The print page, its
// settings form and the print dialog stand on these.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class DateList;
class KeisenElm;
class KeisenList;

namespace chartprint {

// Pixels per grid cell, on every paper.
constexpr int kCell = 3;
// Grid cells between two price labels.
constexpr int kCellsPerPriceLabel = 50;

// The period letter ("d", "w", "m", "y") of a グラフ text (日足, 週足, 月足, 年足); ""
// for any other text.
const char* PeriodOf(const char* graphText);
// The word the title's second line ends with: " 日足", " 週足", " 月足" or " 年足"; ""
// for any other letter.
const char* PeriodWord(const char* letter);

// The price steps the settings offer around a chart's step: in the period's ladder the
// two larger steps, the step and the two smaller ones, as far as they exist; none for a
// step the ladder lacks.
std::vector<int> StepChoices(const char* letter, int step);
// The price step a text gives: its number, or `previous` for a number below 1 (an empty
// list, a typed text), so no step divides by zero.
int StepFromText(const char* text, int previous);

// Grid cells across and down for a paper text (A4, A3, B5, B4) and orientation (縦 is
// portrait, any other text landscape); 0 × 0 for any other paper.
struct Grid {
    int columns = 0;
    int rows = 0;
};
Grid GridOf(const char* paper, const char* orientation);
// The plot rectangle of a grid centred on a paper of the given size in pixels.
RECT PlotRectOf(int paperWidth, int paperHeight, const Grid& grid);

// The lowest price of the price axis for the close of `bar` (null: none found): the step
// times the whole number of steps in (close − step × rows ÷ 100) ÷ step, computed in
// single precision as the settings always have; 0 without a bar or a step.
int LowestPrice(const KeisenElm* bar, int step, int rows);
// The 最低値 choices: lowest + n × step for n from 7 down to −7, the negative ones left
// out.
std::vector<int> LowestChoices(int lowest, int step);
// The date whose bar gives the lowest price: the last day of the to-month when both
// to-texts are set, else the chart's today.
std::string LowestPriceDate(const char* toYear, const char* toMonth, const char* today);

// The first and last bar of the chosen months: the oldest bar of the from-month (the
// oldest bar when a text is empty or no bar matches) and the newest of the to-month
// (likewise the newest bar). Both null for an empty list.
struct Range {
    KeisenElm* first = nullptr;
    KeisenElm* last = nullptr;
};
Range ChooseRange(KeisenList& bars, const char* fromYear, const char* fromMonth,
                  const char* toYear, const char* toMonth);
// The 1-based position, counted from the oldest bar, of the bar carrying `date`
// (case-insensitive); 0 when none does.
int PositionOf(KeisenList& bars, const char* date);
// Pages for the bars from position `start` to `end`, `cellsPerBar` cells each, `columns`
// cells a page: rounded up, at least 1 (also for a grid without columns).
int PageCount(int start, int end, int cellsPerBar, int columns);
// A page field's number kept within 1 .. lastPage.
int ClampPage(int page, int lastPage);
// Bars on one page: the columns divided by the cells per bar.
int BarsPerPage(int columns, int cellsPerBar);
// The first bar of `page` (1-based): the bar of `startDate`, then as many bars newer as
// the pages before hold; null when no bar carries the start date or the list ends first.
KeisenElm* FirstBarOfPage(KeisenList& bars, const char* startDate, int page, int columns,
                          int cellsPerBar);
// The bar one step newer than `bar`; null at the newest (the list's head, which carries
// no date, stands beyond it).
KeisenElm* Newer(KeisenElm* bar);
// Whether a bar's date lies after the end date (case-insensitive text order).
bool AfterEnd(const KeisenElm* bar, const char* endDate);

// One date label of a page: a tick from the plot's bottom (0, 10 or 20 pixels high) at
// x, and the text in its box with the small (6 point) or large (9 point) font, aligned
// to the box's bottom or centred in it.
struct DateMark {
    int x = 0;
    int tick = 0;
    RECT box{};
    std::string text;
    bool small = false;
    bool bottomAligned = true;
};
// The date labels of a page of the period `letter` whose first bar is `first`, bars `w`
// pixels apart from x = left, up to the end date and while x stays left of right, as the
// page's candles do (a bar whose slot starts at the right edge is the next page's first);
// `bottom` is the plot's bottom edge. A year or month label stands at the page's first
// bar and wherever a bar's year or month differs from the bar before it, so a month
// without bars does not end the labels. Daily pages also mark the first bar after each
// week boundary of `weeks` with its day; without a boundary on or after the first bar
// there are no labels.
std::vector<DateMark> DateMarks(KeisenElm* first, const char* endDate, const char* letter,
                                DateList* weeks, int left, int right, int bottom, int w);

// The print job's name in a title of `size` bytes (the dialog's is 256): the code's name
// followed directly by the グラフ text, cut on a character boundary.
void JobTitle(char* title, size_t size, const char* name, const char* graphText);

}  // namespace chartprint
