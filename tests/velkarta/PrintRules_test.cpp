// The chart print's window-free rules: steps and lowest prices offered, grids, ranges,
// pages, date labels and the job's name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PrintChart.h"
#include "model/PrintRules.h"

using namespace chartprint;
using printtest::Bar;
using printtest::Chart;
using printtest::MarketDays;

namespace {
// The date is a placeholder: MarketDays or the test itself sets it on each copy.
const Bar kPrices{"", 1000, 1100, 900, 1050, 5000};
}

// Choices run from the highest step to the lowest. Near an end of the ladder the list is shorter:
// 50 is the lowest daily step, so only 200 and 100 join it. A step that is not on the period's own
// ladder gives an empty list: 400 is offered for "y" but not for "d".
TEST(PrintRules, StepChoicesAreTheTwoStepsEitherSideInThePeriodsLadder)
{
    struct Case {
        const char* letter;
        int step;
        std::vector<int> want;
    } cases[] = {
        {"d", 1000, {5000, 2000, 1000, 500, 200}},
        {"d", 1000000, {1000000, 100000, 50000}},
        {"d", 50, {200, 100, 50}},
        {"w", 4000, {}},
        {"w", 40000, {200000, 100000, 40000, 20000, 10000}},
        {"y", 100, {400, 200, 100}},
        {"d", 400, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(StepChoices(c.letter, c.step), c.want) << c.letter << " " << c.step;
}

TEST(PrintRules, AStepBelowOneKeepsThePreviousStep)
{
    EXPECT_EQ(StepFromText("500", 1000), 500);
    // The cast gives all the list's elements one type; a bare nullptr would keep the compiler from
    // deducing it.
    for (const char* text : {"", "0", "-200", "abc", static_cast<const char*>(nullptr)})
        EXPECT_EQ(StepFromText(text, 1000), 1000) << (text ? text : "null");
}

TEST(PrintRules, GridsByPaperAndOrientationCentredOnThePaper)
{
    struct Case {
        const char* paper;
        const char* orientation;
        int columns, rows;
    } cases[] = {
        {"A4", "縦", 250, 350}, {"A4", "横", 350, 250}, {"A3", "縦", 350, 500},
        {"B5", "縦", 200, 300}, {"B4", "横", 400, 300}, {"Letter", "縦", 0, 0},
    };
    // An unknown paper gives a grid of 0 by 0, which also passes the check for whole 50-cell
    // steps.
    for (const Case& c : cases) {
        Grid g = GridOf(c.paper, c.orientation);
        EXPECT_EQ(g.columns, c.columns) << c.paper << c.orientation;
        EXPECT_EQ(g.rows, c.rows) << c.paper << c.orientation;
        EXPECT_EQ(g.rows % 50, 0) << "price labels need whole 50-cell steps";
    }
    // Three pixels a cell: 250 columns take 750 of the 794 pixels, leaving (794 - 750) / 2 = 22 on
    // the left. The height leaves 1123 - 1050 = 73, and the odd pixel goes below, so the top is
    // 36.
    RECT r = PlotRectOf(794, 1123, GridOf("A4", "縦"));
    EXPECT_EQ(r.left, 22);
    EXPECT_EQ(r.right - r.left, 750);
    EXPECT_EQ(r.top, 36);
    EXPECT_EQ(r.bottom - r.top, 1050);
}

TEST(PrintRules, TheLowestPriceSitsThreeHundredRowsOfStepsUnderTheClose)
{
    Chart chart("d", {Bar{"2024-03-29", 1200, 1300, 1100, 1234.5, 10}, Bar{"2024-04-01", 140, 160, 130, 150, 10}});
    KeisenElm* march = chart.list.FindDate("2024-03-29");
    KeisenElm* april = chart.list.FindDate("2024-04-01");
    // 1234.5 less three steps of 100 is 934.5, which becomes 900.
    EXPECT_EQ(LowestPrice(march, 100, 350), 900);
    // 150 - 300 = -150 becomes -100 and not -200, so a negative result is not rounded downwards.
    EXPECT_EQ(LowestPrice(april, 100, 350), -100);
    // Without a bar, or with a step of 0, the lowest price is 0.
    EXPECT_EQ(LowestPrice(nullptr, 100, 350), 0);
    EXPECT_EQ(LowestPrice(march, 0, 350), 0);
    // Seven steps above the price and seven below it, highest first: 900 + 700 = 1600 down to 900
    // - 700 = 200.
    EXPECT_EQ(LowestChoices(900, 100),
              (std::vector<int>{1600, 1500, 1400, 1300, 1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200}));
    // The list ends at 0, so a negative lowest price is itself not among its choices.
    EXPECT_EQ(LowestChoices(-100, 100), (std::vector<int>{600, 500, 400, 300, 200, 100, 0}));
    // A chosen month stands for its last calendar day, here the 29th of a leap year. If the year
    // is not chosen, the fallback date is returned unchanged.
    EXPECT_EQ(LowestPriceDate("2024", "02", "2024-12-15"), "2024-02-29");
    EXPECT_EQ(LowestPriceDate("", "02", "2024-12-15"), "2024-12-15");
}

TEST(PrintRules, TheRangeTakesTheChosenMonthsOrTheEndsOfTheList)
{
    // 80 weekdays are 16 full weeks from Monday 1 January, so the newest bar is Friday 2024-04-19.
    Chart chart("d", MarketDays(2024, 1, 1, 80, kPrices));  // January to mid-April
    struct Case {
        const char *fy, *fm, *ty, *tm, *first, *last;
    } cases[] = {
        {"2024", "02", "2024", "03", "2024-02-01", "2024-03-29"},
        {"", "02", "2024", "03", "2024-01-01", "2024-03-29"},
        {"2024", "02", "", "", "2024-02-01", "2024-04-19"},
        {"2023", "05", "2025", "01", "2024-01-01", "2024-04-19"},
    };
    // Each end is settled separately: an incomplete choice, or a month outside the list, falls
    // back to the oldest or newest bar on that side only.
    for (const Case& c : cases) {
        Range r = ChooseRange(chart.list, c.fy, c.fm, c.ty, c.tm);
        ASSERT_TRUE(r.first && r.last);
        EXPECT_STREQ(r.first->GetDate(), c.first);
        EXPECT_STREQ(r.last->GetDate(), c.last);
    }
    // With no bars both ends are null, so a caller has to test them before use.
    KeisenList empty;
    Range none = ChooseRange(empty, "2024", "01", "2024", "02");
    EXPECT_EQ(none.first, nullptr);
    EXPECT_EQ(none.last, nullptr);
}

TEST(PrintRules, PagesHoldTheColumnsWorthOfBars)
{
    Chart chart("d", MarketDays(2024, 1, 1, 400, kPrices));
    const std::string start = "2024-01-01";
    const int s = PositionOf(chart.list, start.c_str());
    // Positions count from 1 at the oldest bar, which leaves 0 free to mean no bar.
    ASSERT_EQ(s, 1);
    KeisenElm* bar126 = chart.list.FindDate(start.c_str());
    // 125 steps from position 1 lead to position 126.
    for (int i = 1; i < 126; ++i) bar126 = Newer(bar126);
    EXPECT_EQ(PositionOf(chart.list, bar126->GetDate()), 126);
    // The arguments are the first and last position, the cells per bar and the columns. 250
    // columns at 2 cells a bar hold 125 bars, so the 126th bar opens a second page.
    EXPECT_EQ(PageCount(1, 126, 2, 250), 2);
    EXPECT_EQ(PageCount(1, 125, 2, 250), 1);
    EXPECT_EQ(PageCount(1, 251, 1, 250), 2);
    EXPECT_EQ(PageCount(1, 126, 2, 0), 1) << "an unknown paper counts one page";
    // Positions of 0 still count as one page, so the page number always has a valid range from 1.
    EXPECT_EQ(PageCount(0, 0, 2, 250), 1);
    EXPECT_EQ(ClampPage(7, 3), 3);
    EXPECT_EQ(ClampPage(0, 3), 1);
    EXPECT_EQ(ClampPage(2, 3), 2);

    KeisenElm* first = chart.list.FindDate(start.c_str());
    auto positionOfPage = [&](int page, int cellsPerBar) {
        KeisenElm* b = FirstBarOfPage(chart.list, start.c_str(), page, 250, cellsPerBar);
        return b ? PositionOf(chart.list, b->GetDate()) : 0;
    };
    EXPECT_EQ(positionOfPage(1, 2), PositionOf(chart.list, first->GetDate()));
    // Page 2 starts one page of bars after the start date: 1 + 250 / 2 = 126, or 1 + 250 = 251 at
    // one cell a bar.
    EXPECT_EQ(positionOfPage(2, 2), 126);
    EXPECT_EQ(positionOfPage(2, 1), 251);
    // Page 5 would start at 1 + 4 * 250 = 1001, but the list has 400 bars.
    EXPECT_EQ(positionOfPage(5, 1), 0) << "beyond the newest bar";
    // The start date has to be that of a bar; the nearest bar is not taken in its place.
    EXPECT_EQ(FirstBarOfPage(chart.list, "1999-01-04", 1, 250, 2), nullptr);
}

namespace {
// Tick length and font size together tell the kinds of label apart. On a daily chart 20 marks
// months, 10 with the small font marks days and 0 marks years; on a weekly chart 20 marks years
// and 10 marks months.
std::vector<std::string> Texts(const std::vector<DateMark>& marks, int tick, bool small)
{
    std::vector<std::string> out;
    for (const DateMark& m : marks)
        if (m.tick == tick && m.small == small) out.push_back(m.text);
    return out;
}
}  // namespace

TEST(PrintRules, DailyLabelsGoOnAfterAMonthWithoutBars)
{
    // No bars in March: April and May keep their month labels, the year its label.
    Chart chart("d", MarketDays(2023, 12, 1, 100, kPrices, {202403}));
    KeisenElm* first = chart.list.FindDate("2023-12-01");
    // The end date and the right edge lie far beyond the 100 bars, which take only 600 pixels at 6
    // each, so neither cuts off a label.
    std::vector<DateMark> marks = DateMarks(first, "2099-01-01", "d", &chart.weeks, 0, 10000, 1000, 6);
    EXPECT_EQ(Texts(marks, 20, false), (std::vector<std::string>{"12", "01", "02", "04", "05"}));
    EXPECT_EQ(Texts(marks, 0, false), (std::vector<std::string>{"2023", "2024"}));
    // A day label on the first bar after each Monday of the weekly list: 2023-12-05 after
    // Monday the 4th, then each Tuesday.
    std::vector<std::string> days = Texts(marks, 10, true);
    // This has to be an ASSERT, since the next lines index into the list.
    ASSERT_GE(days.size(), 3u);
    EXPECT_EQ(days[0], "05");
    EXPECT_EQ(days[1], "12");
    for (const DateMark& m : marks)
        if (m.tick == 20) {
            EXPECT_EQ(m.box.top, 1000 - 30) << m.text;
        }
}

TEST(PrintRules, LabelsStopAtTheEndDateAndTheRightEdge)
{
    Chart chart("d", MarketDays(2024, 1, 1, 100, kPrices));
    KeisenElm* first = chart.list.FindDate("2024-01-01");
    std::vector<DateMark> byDate = DateMarks(first, "2024-02-15", "d", &chart.weeks, 0, 10000, 1000, 6);
    for (const DateMark& m : byDate) EXPECT_LE(m.x, 6 * 33) << m.text;  // 2024-02-15 is bar 34
    // February is labelled although the range ends in the middle of it.
    EXPECT_EQ(Texts(byDate, 20, false), (std::vector<std::string>{"01", "02"}));
    // A slot that starts at the right edge holds the next page's first bar, which the page
    // draws no candle for: it gets no label either, whichever label it would carry (a
    // label there ran past the plot into the sheet's margin).
    for (int right = 90; right <= 240; right += 6) {
        // With slots 6 wide from 0, each edge tried is exactly the start of a slot. The first, 90,
        // is where bar 16 would begin, and the loop also passes 138, the slot of the first
        // February bar.
        const std::vector<DateMark> byEdge = DateMarks(first, "2099-01-01", "d", &chart.weeks, 0, right, 1000, 6);
        for (const DateMark& m : byEdge) EXPECT_LT(m.x, right) << m.text << " with the right edge at " << right;
    }
    EXPECT_TRUE(DateMarks(first, "2099-01-01", "d", nullptr, 0, 1000, 1000, 6).empty())
        << "no weekly list, no daily labels";
}

TEST(PrintRules, WeeklyMonthlyAndYearlyLabels)
{
    std::vector<Bar> years;
    for (int y = 1986; y <= 2024; ++y) {
        Bar b = kPrices;
        b.date = std::to_string(y) + "-01-01";
        years.push_back(b);
    }
    Chart yearly("y", years);
    std::vector<DateMark> y = DateMarks(yearly.list.FindDate("1986-01-01"), "2099-01-01", "y", nullptr, 0, 10000, 500, 6);
    // Only years divisible by ten are labelled, so neither the first bar, 1986, nor the last,
    // 2024, has a label.
    EXPECT_EQ(Texts(y, 10, true), (std::vector<std::string>{"1990", "2000", "2010", "2020"}));
    for (const DateMark& m : y) EXPECT_FALSE(m.bottomAligned);

    std::vector<Bar> months;  // 2019-11 .. 2021-02 without 2020
    // Year and month are packed in one number: 201911 / 100 is 2019 and 201911 % 100 is 11.
    for (int ym : {201911, 201912, 202101, 202102}) {
        Bar b = kPrices;
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-01", ym / 100, ym % 100);
        b.date = text;
        months.push_back(b);
    }
    Chart monthly("m", months);
    std::vector<DateMark> m = DateMarks(monthly.list.FindDate("2019-11-01"), "2099-01-01", "m", nullptr, 0, 10000, 500, 6);
    // A label comes where the year changes from one bar to the next, so 2021 is found directly
    // after 2019.
    EXPECT_EQ(Texts(m, 10, true), (std::vector<std::string>{"2019", "2021"})) << "a year without bars";

    std::vector<Bar> weeks;
    for (const char* d : {"2023-12-18", "2023-12-25", "2024-01-08", "2024-01-15", "2024-02-05"}) {
        Bar b = kPrices;
        b.date = d;
        weeks.push_back(b);
    }
    Chart weekly("w", weeks);
    std::vector<DateMark> w = DateMarks(weekly.list.FindDate("2023-12-18"), "2099-01-01", "w", nullptr, 0, 10000, 500, 6);
    EXPECT_EQ(Texts(w, 20, false), (std::vector<std::string>{"2023", "2024"}));
    // The January label does not need a bar in the month's first days: it comes with 2024-01-08.
    // The December in which the chart starts has no month label, though its year has one.
    EXPECT_EQ(Texts(w, 10, true), (std::vector<std::string>{"01", "02"}));
}

TEST(PrintRules, TheJobNameIsTheCodeNameAndThePeriodCutOnACharacter)
{
    char title[256];
    // The two parts are joined without a separator.
    JobTitle(title, sizeof title, "サンプル工業", "週足");
    EXPECT_STREQ(title, "サンプル工業週足");
    // Names of 253 and 254 bytes (ア is two): 週 still fits after the first, not after
    // the second, whose one free byte would split it.
    std::string name253 = "a", name254;
    for (int i = 0; i < 126; ++i) name253 += "ア";
    for (int i = 0; i < 127; ++i) name254 += "ア";
    ASSERT_EQ(name253.size(), 253u);
    JobTitle(title, sizeof title, name253.c_str(), "週足");
    // The buffer holds 255 bytes and the terminator: 253 + 2 fills it exactly.
    EXPECT_EQ(std::string(title), name253 + "週");
    JobTitle(title, sizeof title, name254.c_str(), "週足");
    EXPECT_EQ(std::string(title), name254);
    // A name that fills the buffer leaves no room for the period and must come back whole.
    std::string longest(255, 'n');
    JobTitle(title, sizeof title, longest.c_str(), "週足");
    EXPECT_EQ(std::string(title), longest);
}
