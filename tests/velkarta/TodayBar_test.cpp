// Today's bar from the store program: the reply read into a bar, and the bar applied to
// the four charts by the period rule (the Part's cases: a week begun in the previous
// month, a week across New Year, lows compared at full precision), with the analysis
// lines computed again.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "model/BunsekiGraphList.h"
#include "model/BunsekiList.h"
#include "model/KeisenChartSet.h"
#include "model/TodayBar.h"

namespace {

struct Day {
    const char* date;
    double open, high, low, close;
    long long volume;
};

// A day without prices: a coming market day from the market-day file.
Day Future(const char* date) { return Day{date, -1, -1, -1, -1, 0}; }

// The daily bars (given oldest first) built into the four charts, with one analysis
// line: the two-bar half-value line "hl2".
struct Charts {
    KeisenChartSet set;
    BunsekiList defs;

    explicit Charts(const std::vector<Day>& oldestFirst)
    {
        KeisenList& daily = set.Bars(KEISEN_DAY);
        for (auto it = oldestFirst.rbegin(); it != oldestFirst.rend(); ++it) {
            KeisenElm* b = it->open < 0 ? daily.AddKeisenElm({}, {}, {}, {})
                                        : daily.AddKeisenElm(it->open, it->high, it->low, it->close);
            b->SetDate(it->date);
            b->SetVolume(it->volume);
        }
        BunsekiElement* e = defs.CreateBunsekiElement();
        e->SetName("hl2");
        e->SetKind(1);
        e->SetParamText("2");
        set.Build({}, &defs, 0);
    }

    KeisenElm* Bar(int period, const char* date) { return set.Bars(period).FindDate(date); }
    // The daily line's value text at a bar.
    std::string Line(int period, KeisenElm* bar)
    {
        BunsekiGraphElement* n = set.Chart(period).lines.SearchName("hl2")->FindNode(bar);
        return n ? n->GetValueText() : "(no node)";
    }
};

std::string Prices(KeisenElm* b)
{
    if (!b) return "(no bar)";
    std::string s = std::string(b->GetDate()) + " ";
    s += b->GetOpenText();
    s += "/";
    s += b->GetHighText();
    s += "/";
    s += b->GetLowText();
    s += "/";
    s += b->GetCloseText();
    return s + " " + std::to_string(b->GetVolume());
}

TodayReply Reply(const char* date, double o, double h, double l, double c, long long v)
{
    TodayReply r;
    r.date = date;
    r.open = o;
    r.high = h;
    r.low = l;
    r.close = c;
    r.volume = v;
    return r;
}

}  // namespace

TEST(TodayBar, ReadsSevenFieldsOnly)
{
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"2025-06-10,7203.T,100,110,95,105,120\r\n", true},
        {"2025-06-10,7203.T,100,110,95,105,120", true},
        {"2025-06-10,7203.T,100.5,110.25,95.2,105,1.2e3\n", true},
        {"2025-06-10,7203.T,100,110,95,105", false},
        {"2025-06-10,7203.T,100,110,95,105,120,7", false},
        {"2025-06-10,7203.T,100,110,95,105,120\r\n2025-06-11,7203.T,1,1,1,1,1\r\n", false},
        {"ERROR: Pipe に接続できませんでした", false},
        {"2025-06-10,ERROR,100,110,95,105,120", false},
        {"2025-06-10,7203.T,100,110,95,105,120 ERROR", false},
        {"2025-06-10,7203.T,abc,110,95,105,120", false},
        {"2025-06-10,7203.T,100,110,95,,120", false},
        {"2025-06-10,7203.T,100,110,95,105,12x", false},
        {"", false},
    };
    for (const Case& c : cases) {
        TodayReply r;
        EXPECT_EQ(ParseTodayReply(c.text, &r), c.ok) << c.text;
    }
    TodayReply r;
    ASSERT_TRUE(ParseTodayReply("2025-06-10,7203.T,100,110,95.2,105,120\r\n", &r));
    EXPECT_EQ(r.date, "2025-06-10");
    EXPECT_EQ(r.open, 100);
    EXPECT_EQ(r.high, 110);
    EXPECT_EQ(r.low, 95.2);
    EXPECT_EQ(r.close, 105);
    EXPECT_EQ(r.volume, 120);
}

TEST(TodayBar, FillsTodayAndThePeriodsThatHoldIt)
{
    // Monday traded, Tuesday is today and still empty, Wednesday to come.
    Charts c({{"2025-06-06", 80, 85, 79, 84, 300},
              {"2025-06-09", 90, 100.5, 95.5, 99, 500},
              Future("2025-06-10"),
              Future("2025-06-11")});
    ASSERT_EQ(Prices(c.Bar(KEISEN_WEEK, "2025-06-09")), "2025-06-09 90.00/100.50/95.50/99.00 500");
    EXPECT_EQ(c.Line(KEISEN_DAY, c.Bar(KEISEN_DAY, "2025-06-10")), "");

    ASSERT_TRUE(ApplyTodayReply(c.set, "2025-06-10", Reply("2025-06-10", 100, 110, 95, 105, 120)));
    EXPECT_EQ(Prices(c.Bar(KEISEN_DAY, "2025-06-10")), "2025-06-10 100.00/110.00/95.00/105.00 120");
    EXPECT_EQ(Prices(c.Bar(KEISEN_WEEK, "2025-06-09")), "2025-06-09 90.00/110.00/95.00/105.00 620");
    EXPECT_EQ(Prices(c.Bar(KEISEN_MONTH, "2025-06-06")), "2025-06-06 80.00/110.00/79.00/105.00 920");
    EXPECT_EQ(Prices(c.Bar(KEISEN_YEAR, "2025-06-06")), "2025-06-06 80.00/110.00/79.00/105.00 920");
    // The coming day stays empty, and the analysis line now reaches today:
    // (max(100.5, 110) + min(95.5, 95)) / 2.
    EXPECT_EQ(Prices(c.Bar(KEISEN_DAY, "2025-06-11")), "2025-06-11 /// 0");
    EXPECT_EQ(c.Line(KEISEN_DAY, c.Bar(KEISEN_DAY, "2025-06-10")), "102.50");

    // A second reply for the same day finds today's bar filled: nothing is added twice.
    EXPECT_FALSE(ApplyTodayReply(c.set, "2025-06-10", Reply("2025-06-10", 100, 110, 95, 105, 120)));
    EXPECT_EQ(Prices(c.Bar(KEISEN_WEEK, "2025-06-09")), "2025-06-09 90.00/110.00/95.00/105.00 620");
    EXPECT_EQ(FindTodayBarToFill(c.set, "2025-06-10"), nullptr);
}

TEST(TodayBar, LowsCompareAtFullPrecision)
{
    Charts c({{"2025-06-09", 96, 97, 95.5, 96.5, 100}, Future("2025-06-10")});
    ASSERT_TRUE(ApplyTodayReply(c.set, "2025-06-10", Reply("2025-06-10", 96, 96.4, 95.2, 96, 10)));
    EXPECT_EQ(Prices(c.Bar(KEISEN_WEEK, "2025-06-09")), "2025-06-09 96.00/97.00/95.20/96.00 110");
}

TEST(TodayBar, FirstTradingDayOfAWeekFillsItsEmptyWeek)
{
    Charts c({{"2025-06-06", 80, 85, 79, 84, 300}, Future("2025-06-09"), Future("2025-06-10")});
    ASSERT_EQ(Prices(c.Bar(KEISEN_WEEK, "2025-06-09")), "2025-06-09 /// 0");
    ASSERT_TRUE(ApplyTodayReply(c.set, "2025-06-09", Reply("2025-06-09", 86, 88, 85, 87, 40)));
    EXPECT_EQ(Prices(c.Bar(KEISEN_WEEK, "2025-06-09")), "2025-06-09 86.00/88.00/85.00/87.00 40");
    EXPECT_EQ(Prices(c.Bar(KEISEN_WEEK, "2025-06-06")), "2025-06-06 80.00/85.00/79.00/84.00 300");
}

TEST(TodayBar, AWeekBegunInThePreviousMonthIsFoundByItsKey)
{
    // Monday 30 June traded, Tuesday 1 July is today: the week's bar carries 30 June.
    Charts c({{"2025-06-27", 80, 85, 79, 84, 300},
              {"2025-06-30", 90, 95, 89, 94, 500},
              Future("2025-07-01")});
    ASSERT_TRUE(ApplyTodayReply(c.set, "2025-07-01", Reply("2025-07-01", 94, 99, 93, 98, 70)));
    EXPECT_EQ(Prices(c.Bar(KEISEN_WEEK, "2025-06-30")), "2025-06-30 90.00/99.00/89.00/98.00 570");
    // July holds only today; June keeps what it had.
    EXPECT_EQ(Prices(c.Bar(KEISEN_MONTH, "2025-07-01")), "2025-07-01 94.00/99.00/93.00/98.00 70");
    EXPECT_EQ(Prices(c.Bar(KEISEN_MONTH, "2025-06-27")), "2025-06-27 80.00/95.00/79.00/94.00 800");
}

TEST(TodayBar, AWeekAcrossNewYearIsOneWeeklyBar)
{
    Charts c({{"2024-12-27", 80, 85, 79, 84, 300},
              {"2024-12-30", 90, 95, 89, 94, 500},
              Future("2025-01-03")});
    ASSERT_EQ(c.set.Bars(KEISEN_WEEK).GetFirstElm()->GetDate(), std::string("2024-12-30"));
    ASSERT_TRUE(ApplyTodayReply(c.set, "2025-01-03", Reply("2025-01-03", 95, 97, 92, 96, 30)));
    EXPECT_EQ(Prices(c.set.Bars(KEISEN_WEEK).GetFirstElm()), "2024-12-30 90.00/97.00/89.00/96.00 530");
    EXPECT_EQ(Prices(c.Bar(KEISEN_MONTH, "2025-01-03")), "2025-01-03 95.00/97.00/92.00/96.00 30");
    EXPECT_EQ(Prices(c.Bar(KEISEN_YEAR, "2025-01-03")), "2025-01-03 95.00/97.00/92.00/96.00 30");
    EXPECT_EQ(Prices(c.Bar(KEISEN_YEAR, "2024-12-27")), "2024-12-27 80.00/95.00/79.00/94.00 800");
}

TEST(TodayBar, ARepliedOtherDayOrAFilledTodayChangesNothing)
{
    Charts c({{"2025-06-09", 90, 100.5, 95.5, 99, 500}, Future("2025-06-10")});
    const std::string week = Prices(c.Bar(KEISEN_WEEK, "2025-06-09"));
    EXPECT_FALSE(ApplyTodayReply(c.set, "2025-06-10", Reply("2025-06-09", 100, 110, 95, 105, 120)));
    EXPECT_FALSE(ApplyTodayReply(c.set, "2025-06-12", Reply("2025-06-12", 100, 110, 95, 105, 120)));
    // Today already has its prices from the database.
    EXPECT_FALSE(ApplyTodayReply(c.set, "2025-06-09", Reply("2025-06-09", 100, 110, 95, 105, 120)));
    EXPECT_EQ(Prices(c.Bar(KEISEN_WEEK, "2025-06-09")), week);
    EXPECT_EQ(Prices(c.Bar(KEISEN_DAY, "2025-06-10")), "2025-06-10 /// 0");
}

// Today's volume added to a week that already holds nearly 64 bits of volume: the sum
// stays at the largest volume rather than turning negative.
TEST(TodayBar, AVolumeSumBeyondSixtyFourBitsStaysAtTheLargest)
{
    Charts c({{"2025-06-09", 90, 100.5, 95.5, 99, 9000000000000000000}, Future("2025-06-10")});
    ASSERT_TRUE(ApplyTodayReply(c.set, "2025-06-10", Reply("2025-06-10", 100, 110, 95, 105, 9000000000000000000)));
    EXPECT_EQ(Prices(c.Bar(KEISEN_WEEK, "2025-06-09")),
              "2025-06-09 90.00/110.00/95.00/105.00 " + std::to_string(LLONG_MAX));
}
