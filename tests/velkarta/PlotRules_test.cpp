// What the plot draws, as shapes: candles (doji, split-day colours, days without
// trading, a scale of 0), volume bars, price and date scale marks, analysis lines with
// gaps joined, and the price the pointer snaps to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "model/BunsekiGraphList.h"
#include "model/BunsekiList.h"
#include "model/DateList.h"
#include "model/PlotRules.h"

namespace {

struct Bar {
    const char* date;
    KeisenPrice open, high, low, close;
    long long volume = 0;
    const char* split = "";
    int noTrade = 0;
};

// Bars given oldest first.
void Fill(KeisenList& list, const std::vector<Bar>& oldestFirst)
{
    for (auto it = oldestFirst.rbegin(); it != oldestFirst.rend(); ++it) {
        KeisenElm* b = list.AddKeisenElm(it->open, it->high, it->low, it->close);
        b->SetDate(it->date);
        b->SetVolume(it->volume);
        b->SetBunkatsuText(it->split);
        b->isNoTrade(it->noTrade);
    }
}

// Consecutive days from a date, oldest first, all priced alike.
std::vector<Bar> Days(int year, int month, int day, int count)
{
    std::vector<Bar> out;
    static std::vector<std::string> texts;
    texts.reserve(4096);
    for (int i = 0; i < count; ++i) {
        tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day + i;
        t.tm_hour = 12;
        mktime(&t);
        char text[16];
        strftime(text, sizeof text, "%Y-%m-%d", &t);
        texts.push_back(text);
        out.push_back(Bar{texts.back().c_str(), 10.0, 12.0, 9.0, 11.0});
    }
    return out;
}

PlotScale Scale(int w, int h, int firstBar, int barWidth, double pp, int bottom)
{
    PlotScale s;
    s.width = w;
    s.height = h;
    s.firstBar = firstBar;
    s.barWidth = barWidth;
    s.pixelToYen = pp;
    s.bottomYen = bottom;
    return s;
}

std::string Labels(const std::vector<DateMark>& marks)
{
    std::string s;
    for (const DateMark& m : marks)
        if (m.kind == DATE_LABEL)
            s += m.text + "@" + std::to_string(m.box.left) + "-" + std::to_string(m.box.right) + "/" +
                 std::to_string(m.box.top) + " ";
    return s;
}

std::string Lines(const std::vector<DateMark>& marks, DateMarkKind kind)
{
    std::string s;
    for (const DateMark& m : marks)
        if (m.kind == kind) s += std::to_string(m.x) + " ";
    return s;
}

}  // namespace

TEST(PlotRules, CandlesByDirectionSplitAndTrading)
{
    KeisenList bars;
    Fill(bars, {{"2025-01-06", 10.0, 25.0, 5.0, 20.0},
                {"2025-01-07", 30.0, 35.0, 15.0, 20.0},
                {"2025-01-08", 50.5, 52.0, 48.0, 50.9},  // open and close on one row
                {"2025-01-09", 20.0, 30.0, 10.0, 25.0, 0, "2"},
                {"2025-01-10", 25.0, 30.0, 10.0, 15.0, 0, "2"},
                {"2025-01-14", 0.0, 0.0, 0.0, 0.0, 0, "", 1},
                {"2025-01-15", {}, {}, {}, {}}});
    int last = 0;
    const std::vector<CandleShape> c = Candles(&bars, Scale(30, 100, 1, 5, 1.0, 0), &last);
    ASSERT_EQ(c.size(), 6u);  // the day without trading draws nothing
    EXPECT_EQ(c[0].colours, CANDLE_UP);
    EXPECT_EQ(c[0].x, 0);
    EXPECT_EQ(c[0].wickTop.x, 2);
    EXPECT_EQ(c[0].wickTop.y, 75);
    EXPECT_EQ(c[0].wickBottom.y, 95);
    EXPECT_EQ(c[0].bodyTop, 90);
    EXPECT_EQ(c[0].bodyBottom, 80);
    EXPECT_FALSE(c[0].doji);
    EXPECT_EQ(c[1].colours, CANDLE_DOWN);
    EXPECT_TRUE(c[2].doji);
    EXPECT_EQ(c[3].colours, CANDLE_SPLIT_UP);
    EXPECT_EQ(c[4].colours, CANDLE_SPLIT_DOWN);
    // A coming day without prices counts them as 0.
    EXPECT_EQ(c[5].x, 30);
    EXPECT_EQ(c[5].bodyTop, 100);
    // Slots start at 0, 5, ... 30: the bar at 30 is the last that starts in the plot.
    EXPECT_EQ(last, 7);

    EXPECT_TRUE(Candles(&bars, Scale(30, 100, 1, 5, 0.0, 0)).empty());
    const std::vector<CandleShape> later = Candles(&bars, Scale(10, 100, 3, 5, 1.0, 0));
    ASSERT_EQ(later.size(), 3u);
    EXPECT_TRUE(later[0].doji);
}

TEST(PlotRules, SlotsBeforeTheOldestBarStayEmpty)
{
    KeisenList bars;
    Fill(bars, {{"2009-01-05", 10.0, 25.0, 5.0, 20.0, 300}, {"2010-01-04", 30.0, 35.0, 15.0, 20.0, 300}});
    // first_bar -2: three empty slots, then the oldest bar.
    const PlotScale s = Scale(100, 100, -2, 5, 1.0, 0);
    int last = 0;
    const std::vector<CandleShape> c = Candles(&bars, s, &last);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].x, 15);
    EXPECT_EQ(c[1].x, 20);
    const std::vector<RECT> v = VolumeBars(&bars, s);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].left, 15);
    // The year label of 2010 over its slot, its grid line at the slot's left edge.
    const std::vector<DateMark> y = DateScaleMarks('y', &bars, nullptr, s);
    EXPECT_EQ(Lines(y, DATE_GRID), "20 ");
}

TEST(PlotRules, VolumeRisesAbout150PixelsForTheLargest)
{
    KeisenList bars;
    Fill(bars, {{"2025-01-06", 1.0, 1.0, 1.0, 1.0, 300}, {"2025-01-07", 1.0, 1.0, 1.0, 1.0, 75}});
    const std::vector<RECT> v = VolumeBars(&bars, Scale(100, 200, 1, 4, 1.0, 0));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].top, 50);
    EXPECT_EQ(v[0].bottom, 200);
    EXPECT_EQ(v[1].left, 4);
    EXPECT_EQ(v[1].top, 200 - 37);

    KeisenList small;
    Fill(small, {{"2025-01-06", 1.0, 1.0, 1.0, 1.0, 149}});
    EXPECT_TRUE(VolumeBars(&small, Scale(100, 200, 1, 4, 1.0, 0)).empty());
}

TEST(PlotRules, PriceScaleMarksWholePricesByStep)
{
    // Step 100, graduation 5: 0.4 yen a row; whole prices every fifth row.
    const std::vector<PriceMark> m = PriceScaleMarks(Scale(50, 100, 1, 3, 0.4, 0), 100);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].y, 100);
    EXPECT_EQ(m[0].kind, PRICE_GRID);
    EXPECT_EQ(m[0].value, 0);
    EXPECT_EQ(m[1].y, 75);
    EXPECT_EQ(m[1].kind, PRICE_TICK_SHORT);
    EXPECT_EQ(m[2].y, 50);
    EXPECT_EQ(m[2].kind, PRICE_TICK_LONG);
    EXPECT_EQ(m[3].y, 25);
    EXPECT_EQ(m[3].kind, PRICE_TICK_SHORT);

    // The bottom at 1000: its grid line at the bottom row, the next one 250 rows up.
    const std::vector<PriceMark> up = PriceScaleMarks(Scale(50, 300, 1, 3, 0.4, 1000), 100);
    EXPECT_EQ(up.front().value, 1000);
    EXPECT_EQ(up.front().kind, PRICE_GRID);
    int grids = 0;
    for (const PriceMark& p : up) grids += p.kind == PRICE_GRID;
    EXPECT_EQ(grids, 2);
    EXPECT_TRUE(PriceScaleMarks(Scale(50, 100, 1, 3, 0.4, 0), 0).empty());
    EXPECT_TRUE(PriceScaleMarks(Scale(50, 100, 1, 3, 0.0, 0), 100).empty());
}

TEST(PlotRules, DailyDateScaleTicksWeeksAndLabelsMonths)
{
    KeisenList bars;
    Fill(bars, Days(2024, 12, 27, 10));  // Fri 27 Dec 2024 .. Sun 5 Jan 2025, every day
    DateList weeks;
    tm today{};
    today.tm_year = 125;
    today.tm_mon = 0;
    today.tm_mday = 10;
    InitWeekDateList(&weeks, today);
    const std::vector<DateMark> m = DateScaleMarks('d', &bars, &weeks, Scale(1000, 300, 1, 10, 1.0, 0));
    // Weekly dates are Sundays: the days after 29 Dec (Mon 30) get a tick with their day.
    EXPECT_EQ(Lines(m, DATE_TICK), "30 ");
    // January begins at the sixth bar: a grid line there, "12" centred over December and,
    // after January, the year of the month "01" is drawn only when January ends.
    EXPECT_EQ(Lines(m, DATE_GRID), "50 ");
    EXPECT_EQ(Labels(m), "30@31-61/279 12@1-50/259 ");
}

TEST(PlotRules, DailyDayLabelsStayWeeklyAfterAMonthWithoutBars)
{
    // Weekdays from Mon 22 Jul 2024 to Wed 31 Jul, no bars in August, then the weekdays of
    // 2 to 13 September.
    std::vector<Bar> days;
    for (const std::vector<Bar>& run : {Days(2024, 7, 22, 10), Days(2024, 9, 2, 12)})
        for (const Bar& b : run) {
            tm t{};
            t.tm_year = std::atoi(b.date) - 1900;
            t.tm_mon = std::atoi(b.date + 5) - 1;
            t.tm_mday = std::atoi(b.date + 8);
            t.tm_hour = 12;
            mktime(&t);
            if (t.tm_wday != 0 && t.tm_wday != 6) days.push_back(b);
        }
    KeisenList bars;
    Fill(bars, days);
    DateList weeks;
    tm today{};
    today.tm_year = 124;
    today.tm_mon = 9;
    today.tm_mday = 1;
    InitWeekDateList(&weeks, today);
    std::string dayLabels;
    for (const DateMark& m : DateScaleMarks('d', &bars, &weeks, Scale(1000, 300, 1, 5, 1.0, 0)))
        if (m.kind == DATE_LABEL && m.font == DATE_FONT_B) dayLabels += m.text + " ";
    // One label a week: the first bar after each Sunday, never the bars that follow a gap.
    EXPECT_EQ(dayLabels, "29 02 09 ");
}

TEST(PlotRules, LongerPeriodsLabelTheirYears)
{
    KeisenList weekly;
    Fill(weekly, {{"2024-11-25", 1.0, 1.0, 1.0, 1.0},
                  {"2024-12-02", 1.0, 1.0, 1.0, 1.0},
                  {"2024-12-30", 1.0, 1.0, 1.0, 1.0},
                  {"2025-01-06", 1.0, 1.0, 1.0, 1.0}});
    const std::vector<DateMark> w = DateScaleMarks('w', &weekly, nullptr, Scale(500, 300, 1, 10, 1.0, 0));
    EXPECT_EQ(Lines(w, DATE_GRID), "30 ");
    EXPECT_EQ(Lines(w, DATE_TICK), "10 30 ");
    EXPECT_EQ(Labels(w), "12@11-41/279 2024@1-30/259 01@31-61/279 ");

    KeisenList monthly;
    Fill(monthly, {{"2019-11-01", 1.0, 1.0, 1.0, 1.0},
                   {"2019-12-02", 1.0, 1.0, 1.0, 1.0},
                   {"2020-01-06", 1.0, 1.0, 1.0, 1.0},
                   {"2021-01-04", 1.0, 1.0, 1.0, 1.0}});
    const std::vector<DateMark> mo = DateScaleMarks('m', &monthly, nullptr, Scale(500, 300, 2, 10, 1.0, 0));
    // 2020 is a multiple of 5: a grid line besides the tick; 2021 only a tick.
    EXPECT_EQ(Lines(mo, DATE_GRID), "10 ");
    EXPECT_EQ(Lines(mo, DATE_TICK), "10 20 ");
    EXPECT_EQ(Labels(mo), "2020@11-131/279 2021@21-141/279 ");

    KeisenList yearly;
    Fill(yearly, {{"2009-01-05", 1.0, 1.0, 1.0, 1.0}, {"2010-01-04", 1.0, 1.0, 1.0, 1.0}});
    const std::vector<DateMark> y = DateScaleMarks('y', &yearly, nullptr, Scale(500, 300, 1, 10, 1.0, 0));
    EXPECT_EQ(Lines(y, DATE_GRID), "10 ");
    EXPECT_EQ(Labels(y), "2010@11-111/279 ");
}

TEST(PlotRules, AnalysisLinesJoinAcrossGaps)
{
    KeisenList bars;
    Fill(bars, Days(2025, 1, 6, 5));
    BunsekiList defs;
    defs.CreateBunsekiElement()->SetName("line");
    BunsekiGraphListList lines;
    CreateBunsekiGraphList(&bars, &defs, &lines, 0);
    BunsekiGraphList* line = lines.SearchName("line");
    const char* values[5] = {"10.00", "0.00", "", "12.00", "13.00"};
    int i = 0;
    for (BunsekiGraphElement* n = line->GetLastNode(); n; n = n->Newer()) n->SetValueText(values[i++]);
    const std::vector<POINT> p = LinePoints(line, Scale(100, 100, 1, 10, 1.0, 0), 5);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].x, 5);
    EXPECT_EQ(p[0].y, 90);
    EXPECT_EQ(p[1].x, 35);
    EXPECT_EQ(p[1].y, 88);
    EXPECT_EQ(p[2].x, 45);
    // From the third bar on, and nothing with a scale of 0.
    EXPECT_EQ(LinePoints(line, Scale(100, 100, 3, 10, 1.0, 0), 5).size(), 2u);
    EXPECT_TRUE(LinePoints(line, Scale(100, 100, 1, 10, 0.0, 0), 5).empty());
}

TEST(PlotRules, SnapTiesGoHighOpenCloseLow)
{
    struct Case {
        KeisenPrice high, low, open, close;
        double pointer;
        int kind;
    } cases[] = {
        {110.0, 90.0, 100.0, 105.0, 109, 3},
        {110.0, 90.0, 100.0, 105.0, 101, 0},
        {110.0, 90.0, 100.0, 105.0, 104, 1},
        {110.0, 90.0, 100.0, 105.0, 80, 2},
        {110.0, 90.0, 100.0, 105.0, 105, 1},
        {110.0, 90.0, 100.0, 100.0, 100, 0},   // open and close equal: open
        {110.0, 90.0, 110.0, 100.0, 110, 3},   // high and open equal: high
        {110.0, 100.0, 105.0, 100.0, 100, 1},  // close and low equal: close
        {{}, {}, {}, {}, 5, 3},                // absent prices count 0
    };
    for (const Case& c : cases) {
        KeisenElm bar;
        bar.SetHigh(c.high);
        bar.SetLow(c.low);
        bar.SetOpen(c.open);
        bar.SetClose(c.close);
        EXPECT_EQ(SnapPrice(&bar, c.pointer).kind, c.kind) << c.pointer;
    }
}

// The measure's two dates, 60 pixels wide each: apart they start at their bars' centres;
// closer than their width and margins, the left one ends at its centre.
TEST(PlotRules, TheMeasuresDatesNeverLieOverEachOther)
{
    struct Case {
        int anchorX, currentX, anchorLeft, currentLeft;
    } cases[] = {
        {100, 300, 100, 300},  // far apart
        {100, 166, 100, 166},  // just apart: 60 + 6
        {100, 165, 40, 165},   // one pixel closer: the anchor's date moves left
        {300, 100, 300, 100},  // the pointer left of the anchor
        {300, 235, 300, 175},  // close: the current date moves left
        {200, 200, 140, 200},  // the same bar
    };
    for (const Case& c : cases) {
        const MeasureDateLefts at = PlaceMeasureDates(c.anchorX, 60, c.currentX, 60);
        EXPECT_EQ(at.anchor, c.anchorLeft) << c.anchorX << " " << c.currentX;
        EXPECT_EQ(at.current, c.currentLeft) << c.anchorX << " " << c.currentX;
    }
}
