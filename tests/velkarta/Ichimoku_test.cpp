// The analysis lines over a small series, against values worked out by hand: the
// sliding windows, the half-value lines, the leading spans placed ahead, the lagging
// span placed back, and the tooltip lines of each bar.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/BunsekiGraphList.h"
#include "model/BunsekiList.h"
#include "model/GraphKeisanElm.h"
#include "model/KeisenElm.h"
#include "model/KeisenWrapList.h"

namespace {

struct Hl {
    double high, low, close;
};

// Traded bars from the oldest to the newest, then `future` empty bars newer than them.
void Fill(KeisenList& bars, const std::vector<Hl>& oldestFirst, int future)
{
    for (int i = 0; i < future; ++i) bars.AddKeisenElm({}, {}, {}, {});
    for (auto it = oldestFirst.rbegin(); it != oldestFirst.rend(); ++it)
        bars.AddKeisenElm(it->close, it->high, it->low, it->close);
}

struct Def {
    const char* name;
    int kind;
    const char* n;
    int shown = 1;
};

struct Chart {
    KeisenList bars;
    BunsekiList defs;
    BunsekiGraphListList lines;
    GraphKeisanList calcs;
    // Leaves the bars to the caller, which runs the calculations one bar at a time.
    bool stepByStep = false;

    void Run(const std::vector<Def>& definitions)
    {
        for (const Def& d : definitions) {
            BunsekiElement* e = defs.CreateBunsekiElement();
            e->SetName(d.name);
            e->SetKind(d.kind);
            e->SetParamText(d.n);
            e->isView(d.shown);
        }
        CreateBunsekiGraphList(&bars, &defs, &lines, 0);
        CreateGraphKeisanList(&calcs, &lines);
        if (!stepByStep)
            for (KeisenElm* b = bars.GetLastElm(); b != bars.GetHeadElm(); b = b->GetPrev()) calcs.Keisan(b);
    }

    // The value texts of a line, from the oldest node, as "position:value" for the
    // nodes that hold one.
    std::string Values(const char* name)
    {
        BunsekiGraphList* line = lines.SearchName(name);
        if (!line) return "(no line)";
        std::string s;
        int pos = 1;
        for (BunsekiGraphElement* n = line->GetLastNode(); n; n = n->Newer(), ++pos)
            if (n->GetValueText()[0]) s += std::to_string(pos) + ":" + n->GetValueText() + " ";
        return s;
    }

    std::string Tip(int position) { return BarTipText(&lines, BarAt(position)); }

    KeisenElm* BarAt(int position)
    {
        KeisenElm* b = bars.GetLastElm();
        for (int i = 1; i < position; ++i) b = b->GetPrev();
        return b;
    }
};

const std::vector<Hl> kSeries = {
    {10, 8, 9},   {12, 9, 11},  {11, 7, 8},   {9, 8, 9},
    {14, 10, 13}, {13, 11, 12}, {15, 12, 14}, {16, 13, 15},
};

const std::vector<Def> kIchimoku = {
    {"転換線", 1, "3"},     {"基準線", 1, "5"},      {"先行スパン1", 3, ""},
    {"先行スパン2", 4, "6"}, {"遅行スパン", 2, "3"},
};

}  // namespace

TEST(KeisenWrapList, ExtremesOfTheWindow)
{
    struct Case {
        const char* what;
        int window;
        std::vector<double> highs, lows;
        double maxHigh;  // -1: no extreme
        double minLow;
    } cases[] = {
        {"not yet full", 3, {5, 6}, {1, 2}, -1, -1},
        {"zero lows do not count", 3, {1, 1, 1}, {0, 5, 0}, 1, 5},
        {"only zero lows", 3, {1, 1, 1}, {0, 0, 0}, 1, -1},
        {"the extreme leaves the window", 2, {9, 3, 4}, {1, 6, 5}, 4, 5},
        {"a newer, higher bar takes over", 3, {3, 4, 8, 7}, {5, 6, 2, 3}, 8, 2},
        {"window of 0 holds nothing", 0, {3, 4}, {1, 2}, -1, -1},
    };
    for (const Case& c : cases) {
        KeisenList bars;
        KeisenWrapListMaxValue maxList(c.window);
        KeisenWrapListMinValue minList(c.window);
        for (size_t i = 0; i < c.highs.size(); ++i) {
            KeisenElm* b = bars.AddKeisenElm(1.0, c.highs[i], c.lows[i], 1.0);
            maxList.Add(b);
            minList.Add(b);
        }
        KeisenElm* hi = maxList.GetExtreme();
        KeisenElm* lo = minList.GetExtreme();
        EXPECT_EQ(hi ? *hi->GetHigh() : -1, c.maxHigh) << c.what;
        EXPECT_EQ(lo ? *lo->GetLow() : -1, c.minLow) << c.what;
        EXPECT_LE(maxList.GetCount(), c.window > 0 ? c.window : 0) << c.what;
    }
}

TEST(KeisenWrapList, EqualHighsKeepTheOldest)
{
    KeisenList bars;
    KeisenWrapListMaxValue maxList(3);
    KeisenElm* first = bars.AddKeisenElm(1.0, 7.0, 1.0, 1.0);
    maxList.Add(first);
    maxList.Add(bars.AddKeisenElm(1.0, 7.0, 1.0, 1.0));
    maxList.Add(bars.AddKeisenElm(1.0, 7.0, 1.0, 1.0));
    EXPECT_EQ(maxList.GetExtreme(), first);
}

// The running extremes must name the very bar that a plain scan of the window names:
// the highest high (absent as 0) and the lowest low that is present and not 0, the
// oldest among equals, none until the window is full.
TEST(KeisenWrapList, ExtremesAreThoseOfAPlainScanOfTheWindow)
{
    constexpr double kAbsent = -1;
    struct Case {
        const char* what;
        std::vector<int> windows;
        std::vector<double> highs, lows;
    } cases[] = {
        {"equal highs and lows", {1, 2, 3, 4}, {5, 5, 7, 7, 7, 3, 7, 5, 5}, {2, 2, 1, 1, 3, 1, 2, 2, 1}},
        {"absent and zero prices", {1, 2, 3}, {kAbsent, 4, 0, kAbsent, 6, 6, 0, 2}, {0, kAbsent, 3, 0, 0, 5, 4, kAbsent}},
        {"only zero lows", {1, 3}, {1, 2, 3, 2, 1}, {0, 0, kAbsent, 0, 0}},
        {"falling, then rising", {2, 3, 5}, {9, 8, 7, 6, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 6, 7, 8, 9}},
        {"windows longer than the series", {6, 7, 100}, {3, 1, 4, 1, 5, 9}, {2, 6, 5, 3, 5, 8}},
        {"windows of 0 and less", {0, -2}, {3, 4}, {1, 2}},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // A long series of few distinct prices among gaps: the queue's storage is reused.
    Case random{"a long series", {1, 2, 9, 26, 52, 300}, {}, {}};
    unsigned seed = 5;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int roll = (seed >> 16) % 20;
        random.highs.push_back(roll == 0 ? kAbsent : roll == 1 ? 0 : 10 + (seed >> 8) % 5);
        random.lows.push_back(roll == 2 ? kAbsent : roll == 3 ? 0 : 5 + (seed >> 11) % 5);
    }
    all.push_back(random);
    auto price = [](double v) { return v == kAbsent ? KeisenPrice{} : KeisenPrice{v}; };
    for (const Case& c : all) {
        for (int window : c.windows) {
            KeisenList bars;
            std::vector<KeisenElm*> taken;
            KeisenWrapListMaxValue maxList(window);
            KeisenWrapListMinValue minList(window);
            for (size_t i = 0; i < c.highs.size(); ++i) {
                KeisenElm* b = bars.AddKeisenElm(1.0, price(c.highs[i]), price(c.lows[i]), 1.0);
                taken.push_back(b);
                maxList.Add(b);
                minList.Add(b);
                KeisenElm *highest = nullptr, *lowest = nullptr;
                if (window > 0 && taken.size() >= static_cast<size_t>(window)) {
                    for (size_t k = taken.size() - window; k < taken.size(); ++k) {
                        KeisenElm* t = taken[k];
                        const double h = t->GetHigh() ? *t->GetHigh() : 0;
                        if (!highest || h > (highest->GetHigh() ? *highest->GetHigh() : 0)) highest = t;
                        if (t->GetLow() && *t->GetLow() != 0 && (!lowest || *t->GetLow() < *lowest->GetLow()))
                            lowest = t;
                    }
                }
                ASSERT_EQ(maxList.GetExtreme(), highest) << c.what << ", window " << window << ", bar " << i;
                ASSERT_EQ(minList.GetExtreme(), lowest) << c.what << ", window " << window << ", bar " << i;
            }
        }
    }
}

TEST(Ichimoku, LinesOfASmallSeriesMatchHandWorkedValues)
{
    Chart chart;
    Fill(chart.bars, kSeries, 30);
    chart.Run(kIchimoku);
    // Node positions count from the oldest bar; 9 to 38 are the empty future bars.
    EXPECT_EQ(chart.Values("転換線"), "3:9.50 4:9.50 5:10.50 6:11.00 7:12.50 8:13.50 ");
    EXPECT_EQ(chart.Values("基準線"), "5:10.50 6:10.50 7:11.00 8:12.00 ");
    EXPECT_EQ(chart.Values("先行スパン1"), "30:10.50 31:10.75 32:11.75 33:12.75 ");
    EXPECT_EQ(chart.Values("先行スパン2"), "31:10.50 32:11.00 33:11.50 ");
    EXPECT_EQ(chart.Values("遅行スパン"), "1:8.00 2:9.00 3:13.00 4:12.00 5:14.00 6:15.00 ");
}

TEST(Ichimoku, TipTextListsOwnValuesThenValuesPlacedBack)
{
    Chart chart;
    Fill(chart.bars, kSeries, 30);
    chart.Run(kIchimoku);
    EXPECT_EQ(chart.Tip(6), "転換線 11.00\r\n基準線 10.50\r\n遅行スパン 15.00\r\n");
    EXPECT_EQ(chart.Tip(31), "先行スパン1 10.75\r\n先行スパン2 10.50\r\n");
    EXPECT_EQ(chart.Tip(8), "転換線 13.50\r\n基準線 12.00\r\n");
}

// Bars from the oldest on, of small whole prices (many equal highs and lows) among gap
// days (prices of 0, as the aggregation fills them) and bars without prices, then
// `future` empty bars.
void FillMixed(KeisenList& bars, int count, unsigned seed, int gapPercent, int absentPercent, int future)
{
    struct Bar {
        KeisenPrice open, high, low, close;
    };
    std::vector<Bar> oldestFirst;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int roll = (seed >> 16) % 100;
        const double low = 10 + (seed >> 8) % 4, high = low + (seed >> 12) % 3;
        if (roll < gapPercent)
            oldestFirst.push_back({0.0, 0.0, 0.0, 0.0});
        else if (roll < gapPercent + absentPercent)
            oldestFirst.push_back({});
        else
            oldestFirst.push_back({low, high, low, high});
    }
    for (int i = 0; i < future; ++i) bars.AddKeisenElm({}, {}, {}, {});
    for (auto it = oldestFirst.rbegin(); it != oldestFirst.rend(); ++it)
        bars.AddKeisenElm(it->open, it->high, it->low, it->close);
}

// A bar's tip is composed when asked; it must read as the tips that took each value as
// the calculations wrote it, bar by bar from the oldest, in the order written.
TEST(Ichimoku, TipTextListsTheValuesInTheOrderTheyWereWritten)
{
    const std::string longName(300, 'x'), longY = longName + "y", longZ = longName + "z", longW = longName + "w";
    struct Case {
        const char* what;
        int bars;
        int gapPercent, absentPercent, future;
        std::vector<Def> defs;
    } cases[] = {
        {"the standard lines", 120, 0, 0, 30, kIchimoku},
        {"gap days and bars without prices", 150, 15, 10, 30,
         {{"転換線", 1, "9"}, {"基準線", 1, "26"}, {"先行スパン1", 3, ""}, {"先行スパン2", 4, "52"},
          {"遅行スパン", 2, "26"}}},
        {"lines in another order, a hidden one, an unknown kind", 80, 10, 5, 30,
         {{"遅行スパン", 2, "5"}, {"先行スパン2", 4, "6"}, {"独自線", 7, "3"}, {"基準線", 1, "5"},
          {"先行スパン1", 3, ""}, {"転換線", 1, "3", 0}, {"転換線", 1, "2"}}},
        {"lagging spans of 0, 1 and 2; periods of 1", 40, 10, 10, 5,
         {{"遅行0", 2, "0"}, {"遅行1", 2, "1"}, {"遅行2", 2, "2"}, {"転換線", 1, "1"}, {"先行スパン2", 4, "1"}}},
        {"windows longer than the series", 20, 0, 0, 30,
         {{"転換線", 1, "50"}, {"基準線", 1, "21"}, {"先行スパン1", 3, ""}, {"遅行スパン", 2, "40"},
          {"先行スパン2", 4, "3"}}},
        {"no room ahead", 60, 5, 5, 0, kIchimoku},
        {"tips longer than 1023 bytes", 60, 5, 0, 30,
         {{longName.c_str(), 1, "2"}, {"転換線", 1, "3"}, {longY.c_str(), 4, "3"},
          {longZ.c_str(), 2, "2"}, {"基準線", 1, "4"}, {longW.c_str(), 1, "1"}}},
    };
    for (const Case& c : cases) {
        Chart chart;
        FillMixed(chart.bars, c.bars, 11 + c.bars, c.gapPercent, c.absentPercent, c.future);
        chart.stepByStep = true;
        chart.Run(c.defs);
        std::map<KeisenElm*, std::string> expected;
        std::set<BunsekiGraphElement*> written;
        for (KeisenElm* b = chart.bars.GetLastElm(); b != chart.bars.GetHeadElm(); b = b->GetPrev()) {
            chart.calcs.Keisan(b);
            for (ZListXElement* e = chart.lines.GetFirstElement(); e; e = e->GetNextElement()) {
                auto* line = static_cast<BunsekiGraphList*>(e);
                for (BunsekiGraphElement* n = line->GetFirstNode(); n; n = n->Older()) {
                    if (!n->HasValue() || !written.insert(n).second) continue;
                    AppendTipLine(expected[n->GetKeisenElm()], line->GetName(), line->GetNameLength(),
                                  n->GetValueText(), n->GetValueTextLength());
                }
            }
        }
        int position = 1, withTip = 0;
        for (KeisenElm* b = chart.bars.GetLastElm(); b != chart.bars.GetHeadElm(); b = b->GetPrev(), ++position) {
            ASSERT_EQ(BarTipText(&chart.lines, b), expected[b]) << c.what << ", bar " << position;
            withTip += !expected[b].empty();
        }
        EXPECT_GT(withTip, c.bars / 3) << c.what;
    }
}

TEST(Ichimoku, LinesOfAHiddenOrUnknownDefinition)
{
    struct Case {
        const char* what;
        std::vector<Def> defs;
        const char* line;
        const char* values;
    } cases[] = {
        {"hidden base line leaves the leading span 1 empty",
         {{"転換線", 1, "3"}, {"基準線", 1, "5", 0}, {"先行スパン1", 3, ""}}, "先行スパン1", ""},
        {"a hidden line is not made", {{"基準線", 1, "5", 0}}, "基準線", "(no line)"},
        {"unknown kind stays empty", {{"独自線", 7, "3"}}, "独自線", ""},
        {"period 0 writes nothing", {{"転換線", 1, "0"}}, "転換線", ""},
        {"non-numeric period writes nothing", {{"転換線", 1, "abc"}}, "転換線", ""},
        {"period 1 is each bar's own midpoint", {{"転換線", 1, "1"}}, "転換線",
         "1:9.00 2:10.50 3:9.00 4:8.50 5:12.00 6:12.00 7:13.50 8:14.50 "},
        {"lagging span of 1 is written one bar back", {{"遅行スパン", 2, "1"}}, "遅行スパン",
         "1:11.00 2:8.00 3:9.00 4:13.00 5:12.00 6:14.00 7:15.00 "},
    };
    for (const Case& c : cases) {
        Chart chart;
        Fill(chart.bars, kSeries, 30);
        chart.Run(c.defs);
        EXPECT_EQ(chart.Values(c.line), c.values) << c.what;
    }
}

TEST(Ichimoku, LongPeriodsOverALongSeries)
{
    std::vector<Hl> series;
    for (int i = 1; i <= 60; ++i) series.push_back({100.0 + i, 50.0 + i, 80.0 + i});
    Chart chart;
    Fill(chart.bars, series, 30);
    chart.Run({{"先行スパン2", 4, "52"}, {"遅行スパン", 2, "26"}});

    // Leading span 2 (52): first value at the 52nd bar, written 25 nodes ahead:
    // (highest high 152 + lowest low 51) / 2.
    BunsekiGraphList* span2 = chart.lines.SearchName("先行スパン2");
    EXPECT_STREQ(span2->FindNode(chart.BarAt(76))->GetValueText(), "");
    EXPECT_STREQ(span2->FindNode(chart.BarAt(77))->GetValueText(), "101.50");
    EXPECT_STREQ(span2->FindNode(chart.BarAt(85))->GetValueText(), "109.50");
    EXPECT_STREQ(span2->FindNode(chart.BarAt(86))->GetValueText(), "");

    // Lagging span (26): the close of bar k at bar k - 25; the newest 25 traded bars
    // stay empty.
    BunsekiGraphList* lag = chart.lines.SearchName("遅行スパン");
    EXPECT_STREQ(lag->FindNode(chart.BarAt(1))->GetValueText(), "106.00");
    EXPECT_STREQ(lag->FindNode(chart.BarAt(35))->GetValueText(), "140.00");
    for (int k = 36; k <= 60; ++k) EXPECT_STREQ(lag->FindNode(chart.BarAt(k))->GetValueText(), "") << k;
}

// The lagging span of period N writes each bar's close at the bar N - 1 bars back (one
// bar back for N = 1, at the bar itself for N = 0 and -1, |N| - 1 bars ahead for a
// negative N); a place off the line gets nothing, and a gap day's close of 0 or a bar
// without a close leaves its place empty. Worked out here bar by bar, for periods from
// the usual to far past the bars.
TEST(Ichimoku, TheLaggingSpanWritesEachCloseItsPeriodBackForAnyPeriod)
{
    const int traded = 90, future = 10, total = traded + future;
    const std::vector<std::string> periods = {"26", "1", "2", "3", "9", "52", "0", "-1", "-2", "-5", "",
                                              "abc", std::to_string(total - 2), std::to_string(total - 1),
                                              std::to_string(total), std::to_string(total + 1), "999999999",
                                              "-999999999"};
    for (const std::string& n : periods) {
        SCOPED_TRACE("N = " + n);
        Chart chart;
        FillMixed(chart.bars, traded, 7, 10, 10, future);
        chart.Run({{"遅行スパン", 2, n.c_str()}});
        const int period = std::atoi(n.c_str());
        const int offset = period >= 2 ? -(period - 1) : period == 1 ? -1 : period >= -1 ? 0 : -period - 1;
        std::map<int, std::string> expected;
        int position = 1;
        for (KeisenElm* b = chart.bars.GetLastElm(); b != chart.bars.GetHeadElm(); b = b->GetPrev(), ++position) {
            const long long place = static_cast<long long>(position) + offset;
            if (place < 1 || place > total || !b->GetClose() || *b->GetClose() == 0) continue;
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", *b->GetClose());
            expected[static_cast<int>(place)] = text;
        }
        std::string values;
        for (const auto& [place, text] : expected) values += std::to_string(place) + ":" + text + " ";
        EXPECT_EQ(chart.Values("遅行スパン"), values);
        if (std::abs(period) < traded / 2) {
            EXPECT_FALSE(values.empty());
        }
    }
}

TEST(Ichimoku, ValuesWithNoRoomAheadAreNotWritten)
{
    // Without future bars the leading spans have nowhere to go: they must not pile up
    // on the newest bar.
    Chart chart;
    Fill(chart.bars, kSeries, 0);
    chart.Run(kIchimoku);
    EXPECT_EQ(chart.Values("先行スパン1"), "");
    EXPECT_EQ(chart.Values("先行スパン2"), "");
    EXPECT_EQ(chart.Tip(8), "転換線 13.50\r\n基準線 12.00\r\n");
}

TEST(Ichimoku, RebuildingTheLinesStartsFromEmptyNodes)
{
    Chart chart;
    Fill(chart.bars, kSeries, 30);
    chart.Run(kIchimoku);
    EXPECT_EQ(chart.lines.GetCount(), 5);
    ClearBunsekiGraphText(&chart.lines);
    EXPECT_EQ(chart.Values("転換線"), "");
    CreateBunsekiGraphList(&chart.bars, &chart.defs, &chart.lines, 1);
    EXPECT_EQ(chart.lines.GetCount(), 5);
    EXPECT_EQ(chart.lines.SearchName("転換線")->GetNodeCount(), 38);
}

TEST(Ichimoku, LeadingSpan1RoundsItsOwnValueOnce)
{
    // Conversion line (N = 1) at bar 2: (11 + 10.25) / 2 = 10.625, shown "10.62"; base
    // line (N = 2): (11 + 9.25) / 2 = 10.125, shown "10.12". Their mean is 10.375,
    // "10.38"; the mean of the two texts would give "10.37".
    Chart chart;
    Fill(chart.bars, {{10, 9.25, 9.5}, {11, 10.25, 10.5}}, 30);
    chart.Run({{"転換線", 1, "1"}, {"基準線", 1, "2"}, {"先行スパン1", 3, ""}});
    EXPECT_EQ(chart.Values("転換線"), "1:9.62 2:10.62 ");
    EXPECT_EQ(chart.Values("基準線"), "2:10.12 ");
    EXPECT_EQ(chart.Values("先行スパン1"), "27:10.38 ");
}
