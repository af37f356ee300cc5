// The analysis lines of built charts, read at the bars a user looks at: every value
// sits at its own bar (the lagging span 25 bars back, the leading spans 25 bars ahead)
// whatever the bars between hold: weeks and months that were quoted but not traded,
// years of empty placeholder rows, gap days.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "model/BunsekiList.h"
#include "model/KeisenChartSet.h"

namespace {

// A date `steps` periods after a start date, as the database writes it.
std::string DateAfter(int year, int month, int day, int stepDays, int stepMonths, int steps)
{
    tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1 + stepMonths * steps;
    t.tm_mday = day + stepDays * steps;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    mktime(&t);
    char buf[16];
    snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return buf;
}

enum Quiet { CLOSE_ONLY, NO_PRICES };

struct Fixture {
    const char* what;
    int period;
    int year, month, day;      // the first row
    int stepDays, stepMonths;  // from one row to the next
    int futureRows;            // market days after the last row
    Quiet quiet;               // what rows 30 and 31 hold
};

// One daily row per period for periods 1 to 40 (oldest first): high 100 + k, low
// 90 + k, open and close 95 + k; rows 30 and 31 quoted but not traded, or empty.
void Load(KeisenChartSet& set, const Fixture& f)
{
    KeisenList& days = set.Bars(KEISEN_DAY);
    for (int k = 40 + f.futureRows; k >= 1; --k) {
        const std::string date = DateAfter(f.year, f.month, f.day, f.stepDays, f.stepMonths, k - 1);
        const bool quiet = k == 30 || k == 31;
        KeisenElm* d;
        if (k > 40 || (quiet && f.quiet == NO_PRICES))
            d = days.AddKeisenElm({}, {}, {}, {});
        else if (quiet)
            d = days.AddKeisenElm({}, {}, {}, 95.0 + k);
        else
            d = days.AddKeisenElm(95.0 + k, 100.0 + k, 90.0 + k, 95.0 + k);
        d->SetDate(date.c_str());
        d->SetVolume(k > 40 ? 0 : 100);
    }
}

void Define(BunsekiList& defs, const char* name, int kind, const char* n)
{
    BunsekiElement* e = defs.CreateBunsekiElement();
    e->SetName(name);
    e->SetKind(kind);
    e->SetParamText(n);
}

// The value text of a line at the bar at `position`, counted from the oldest bar.
std::string ValueAt(KeisenChart& chart, const char* name, int position)
{
    BunsekiGraphList* line = chart.lines.SearchName(name);
    if (!line) return "(no line)";
    BunsekiGraphElement* n = line->GetLastNode();
    for (int i = 1; n && i < position; ++i) n = n->Newer();
    return n ? n->GetValueText() : "(no node)";
}

}  // namespace

TEST(PeriodLines, EveryValueStaysAtItsOwnBar)
{
    const Fixture fixtures[] = {
        {"two close-only weeks", KEISEN_WEEK, 2023, 1, 4, 7, 0, 30, CLOSE_ONLY},
        {"two close-only months", KEISEN_MONTH, 2020, 1, 15, 0, 1, 0, CLOSE_ONLY},
        {"two years of empty placeholder rows", KEISEN_YEAR, 1985, 6, 14, 0, 12, 0, NO_PRICES},
    };
    // Worked by hand over the priced periods ..., 27, 28, 29, 32, 33, ..., 40:
    // conversion line (N = 2) at 32: (high 132 + low 119) / 2; base line (N = 3) at
    // 32: (132 + 118) / 2; leading spans at 32 + 25 = 57; the lagging span (N = 26)
    // takes the close of period k at k - 25.
    struct Expect {
        const char* line;
        int position;
        const char* value;
    } expected[] = {
        {"転換線", 29, "123.50"},      {"転換線", 30, ""},           {"転換線", 31, ""},
        {"転換線", 32, "125.50"},      {"転換線", 40, "134.50"},     {"基準線", 29, "123.00"},
        {"基準線", 30, ""},            {"基準線", 32, "125.00"},     {"基準線", 40, "134.00"},
        {"先行スパン1", 54, "123.25"}, {"先行スパン1", 55, ""},      {"先行スパン1", 56, ""},
        {"先行スパン1", 57, "125.25"}, {"先行スパン1", 65, "134.25"}, {"先行スパン1", 66, ""},
        {"先行スパン2", 54, "123.00"}, {"先行スパン2", 55, ""},      {"先行スパン2", 57, "125.00"},
        {"先行スパン2", 65, "134.00"}, {"遅行スパン", 1, "121.00"},   {"遅行スパン", 4, "124.00"},
        {"遅行スパン", 7, "127.00"},   {"遅行スパン", 15, "135.00"},  {"遅行スパン", 16, ""},
    };
    for (const Fixture& f : fixtures) {
        BunsekiList defs;
        Define(defs, "転換線", 1, "2");
        Define(defs, "基準線", 1, "3");
        Define(defs, "先行スパン1", 3, "");
        Define(defs, "先行スパン2", 4, "3");
        Define(defs, "遅行スパン", 2, "26");
        KeisenChartSet set;
        Load(set, f);
        ASSERT_TRUE(set.Build({}, &defs, 0)) << f.what;
        KeisenChart& chart = set.Chart(f.period);
        for (const Expect& e : expected)
            EXPECT_EQ(ValueAt(chart, e.line, e.position), e.value)
                << f.what << ": " << e.line << " at " << e.position;
        // A quiet period's own close is the lagging span's value 25 periods back, when
        // it has one.
        const char* quietClose = f.quiet == CLOSE_ONLY ? "125.00" : "";
        EXPECT_EQ(ValueAt(chart, "遅行スパン", 5), quietClose) << f.what;
    }
}

TEST(PeriodLines, GapDaysGiveTheLaggingSpanNoValue)
{
    BunsekiList defs;
    Define(defs, "遅行スパン", 2, "2");  // each close one bar back
    KeisenChartSet set;
    KeisenList& days = set.Bars(KEISEN_DAY);
    const struct {
        const char* date;
        double close;  // NAN: a row without prices
    } rows[] = {{"2024-01-12", 15}, {"2024-01-11", 14}, {"2024-01-10", NAN},
                {"2024-01-09", NAN}, {"2024-01-05", 12}, {"2024-01-04", 11}};
    for (const auto& r : rows) {
        KeisenElm* d = std::isnan(r.close) ? days.AddKeisenElm({}, {}, {}, {})
                                           : days.AddKeisenElm(r.close, r.close, r.close, r.close);
        d->SetDate(r.date);
    }
    ASSERT_TRUE(set.Build({}, &defs, 0));
    KeisenChart& day = set.Chart(KEISEN_DAY);
    const char* expected[] = {"12.00", "", "", "14.00", "15.00", ""};
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(ValueAt(day, "遅行スパン", p), expected[p - 1]) << "bar " << p;
}
