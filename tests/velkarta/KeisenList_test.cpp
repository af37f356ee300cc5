// Price bars and bar lists: date splitting, week keys, split texts, the date searches
// with their cursor, positions on the chart, and the weekly date axis.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "ZDateText.h"
#include "model/DateList.h"
#include "model/GraphKeisanElm.h"
#include "model/KeisenElm.h"

namespace {

// Bars from the oldest to the newest date; the list holds them newest first.
void Fill(KeisenList& list, const std::vector<std::string>& oldestFirst)
{
    // AddKeisenElm puts each new bar at the old end of the list, so the dates are added in
    // reverse. The newest bar becomes the first element and gets id 1. The four prices are the
    // same for every bar; tests that need others set them afterwards.
    for (auto it = oldestFirst.rbegin(); it != oldestFirst.rend(); ++it)
        list.AddKeisenElm(100.0, 110.0, 90.0, 105.0)->SetDate(it->c_str());
}

// A null result becomes a text of its own, so one string comparison can check both a found bar and
// a miss.
std::string DateOf(KeisenElm* e) { return e ? e->GetDate() : "(none)"; }

// Expects from to be no later than to. The half day added before the division rounds to the
// nearest day only for a difference that is not negative.
int DaysBetween(const char* from, const char* to)
{
    // Noon keeps an hour's clock change away from the date boundary, and tm_isdst = -1 lets mktime
    // work out whether summer time applies on that day.
    auto noon = [](const char* text) {
        tm t{};
        sscanf(text, "%d-%d-%d", &t.tm_year, &t.tm_mon, &t.tm_mday);
        t.tm_year -= 1900;
        t.tm_mon -= 1;
        t.tm_hour = 12;
        t.tm_isdst = -1;
        return mktime(&t);
    };
    // A week with a clock change lasts 601200 or 608400 seconds. With 43200 added, both still
    // divide down to 7, while a plain division of 601200 would give 6.
    return static_cast<int>((difftime(noon(to), noon(from)) + 43200) / 86400);
}

}  // namespace

TEST(KeisenElm, SetDateSplitsYearMonthDay)
{
    struct Case {
        const char* text;
        int year, month, day, dateNum;
    } cases[] = {
        {"2024-01-05", 2024, 1, 5, 20240105},
        {"2024/1/5", 2024, 1, 5, 20240105},
        {"1999/12/31", 1999, 12, 31, 19991231},
        {"1965-07-04", 1965, 7, 4, 19650704},
        {"2024-1-5", 2024, 1, 5, 20240105},
        {"20240105", 2024, 1, 5, 20240105},  // as the date readers read it
        {"2024-02-30", 0, 0, 0, 0},           // no date: no day of some other month
        {"2024-13-05", 0, 0, 0, 0},
        {"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        KeisenElm bar;
        bar.SetDate("1999-12-31");  // nothing of an earlier date stays
        // The text is kept exactly as given even when it is no date. Only the numbers fall back to
        // 0, so a caller must look at them, not at the text, to know whether the bar has a valid
        // date.
        bar.SetDate(c.text);
        EXPECT_STREQ(bar.GetDate(), c.text);
        EXPECT_EQ(bar.GetYear(), c.year) << c.text;
        EXPECT_EQ(bar.GetMonth(), c.month) << c.text;
        EXPECT_EQ(bar.GetDay(), c.day) << c.text;
        EXPECT_EQ(bar.GetDateNum(), c.dateNum) << c.text;
    }
}

// Bars read yyyy-mm-dd themselves; every date of that form must read exactly as the
// framework's date reader reads it, the ends of its range and leap days included.
TEST(KeisenElm, DashedDatesReadAsTheDateReaderReadsThem)
{
    // The century years test the leap rule: 2000 has a February 29, while 1900 and 2100 do not.
    // The last five texts break the yyyy-mm-dd form by a short month, slashes, a space at either
    // end or a letter. No expected values are listed, because ParseDateText supplies them.
    const char* texts[] = {"1900-01-01", "1899-12-31", "3000-12-31", "3001-01-01", "1900-02-29",
                           "2000-02-29", "2100-02-29", "2024-02-29", "2023-02-29", "2024-04-30",
                           "2024-04-31", "2024-12-31", "2024-00-10", "2024-01-00", "2024-01-32",
                           "0000-01-01", "9999-99-99", "2024-1-05",  "2024/01/05", "2024-01-05 ",
                           " 2024-01-05", "2024-01-0x"};
    for (const char* text : texts) {
        int y = 0, m = 0, d = 0;
        // A refused text counts as 0, 0, 0, whatever the reader may have left in the three
        // variables.
        if (!ParseDateText(text, '-', &y, &m, &d)) y = m = d = 0;
        KeisenElm bar;
        // The bar holds a valid date first, so a refused text has to clear the old numbers to
        // pass.
        bar.SetDate("1999-12-31");
        bar.SetDate(text);
        EXPECT_STREQ(bar.GetDate(), text);
        EXPECT_EQ(bar.GetYear(), y) << text;
        EXPECT_EQ(bar.GetMonth(), m) << text;
        EXPECT_EQ(bar.GetDay(), d) << text;
    }
    // Every day of a leap and a common year, and the days after each month's end.
    for (int year : {1999, 2000, 2024}) {
        for (int month = 1; month <= 12; ++month) {
            // Running to 32 gives every month at least one day past its end, so the refusals are
            // compared as well as the valid dates.
            for (int day = 1; day <= 32; ++day) {
                char text[16];
                snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
                int y = 0, m = 0, d = 0;
                if (!ParseDateText(text, '-', &y, &m, &d)) y = m = d = 0;
                KeisenElm bar;
                bar.SetDate(text);
                // The packed number checks all three parts at once: 2024, 2 and 29 give 20240229,
                // and a refused date gives 0.
                EXPECT_EQ(bar.GetDateNum(), y * 10000 + m * 100 + d) << text;
            }
        }
    }
}

TEST(KeisenElm, OverlongDateIsCutToItsField)
{
    KeisenElm bar;
    std::string text = "2024-01-05" + std::string(100, '9');
    bar.SetDate(text.c_str());
    // The text has 110 characters and 63 are kept: the ten of the date and 53 nines. Those nines
    // are what stops it from reading as a date.
    EXPECT_EQ(std::string(bar.GetDate()), text.substr(0, 63));
    EXPECT_EQ(bar.GetDateNum(), 0);  // the cut text is no date
}

// The number starts again at New Year even in the middle of a week: Monday 2024-12-30 gives 53,
// and Wednesday of that same week, 2025-01-01, gives 0. It therefore cannot tell whether two bars
// share a week; GetWeekKey can.
TEST(KeisenElm, WeekNumberHasNoYear)
{
    struct Case {
        const char* date;
        int week;
    } cases[] = {
        {"2025-01-01", 0},  {"2024-12-30", 53}, {"2025-01-06", 1},  {"2024-03-04", 10},
        {"1970-01-01", 0},  {"1969-12-28", 52}, {"1956-12-31", 1},  {"1951-01-07", 1},
        {"1949-01-03", 2},  {"1948-06-15", 1},
    };
    for (const Case& c : cases) {
        KeisenElm bar;
        bar.SetDate(c.date);
        EXPECT_EQ(bar.GetWeekNum(), c.week) << c.date;
    }
}

// The key is the Monday's date packed as yyyymmdd, so all days of one week share it and later
// weeks have larger keys. For 1900-03-01, a Thursday, three days back is February 26, because 1900
// had no leap day.
TEST(KeisenElm, WeekKeyIsTheMondayOfTheWeek)
{
    struct Case {
        const char* date;
        int key;
    } cases[] = {
        {"2024-12-30", 20241230},  // Monday
        {"2025-01-01", 20241230},  // Wednesday of the same week, across New Year
        {"2025-01-05", 20241230},  // Sunday
        {"2025-01-06", 20250106},  // next Monday
        {"2000-02-29", 20000228},
        {"1970-01-01", 19691229},  // the week that straddles 1970
        {"1969-12-31", 19691229},
        {"1956-12-31", 19561231},
        {"1957-01-06", 19561231},
        {"1948-12-31", 19481227},
        {"1900-03-01", 19000226},
    };
    for (const Case& c : cases) {
        KeisenElm bar;
        bar.SetDate(c.date);
        EXPECT_EQ(bar.GetWeekKey(), c.key) << c.date;
    }
}

TEST(KeisenElm, PriceTextsAreTwoDecimalsOrEmpty)
{
    KeisenList list;
    // The missing high must give an empty text, not "0.00". The low of 0.125 is exact in binary
    // and so a true tie, which is expected to go to the even digit, 0.12. The close of 99.999
    // rounds up into one more digit before the point.
    KeisenElm* bar = list.AddKeisenElm(1234.5, std::nullopt, 0.125, 99.999);
    EXPECT_STREQ(bar->GetOpenText(), "1234.50");
    EXPECT_STREQ(bar->GetHighText(), "");
    EXPECT_STREQ(bar->GetLowText(), "0.12");
    EXPECT_STREQ(bar->GetCloseText(), "100.00");
}

// A single ratio keeps its text as it was given. From the second one on, the text shows the
// product: 1.5 * 2 * 0.5 gives "1.50". The text must stay below 8 characters, so 1000 * 100 loses
// its decimals, since "100000.00" would need nine.
TEST(KeisenElm, SplitTextShowsTheCombinedFactor)
{
    struct Case {
        std::vector<const char*> ratios;
        const char* text;
    } cases[] = {
        {{"2"}, "2"},
        {{"2", "4"}, "8.00"},
        {{"1.5", "2", "0.5"}, "1.50"},
        {{"1000", "100"}, "100000"},  // wider than two decimals allow
        {{"10000", "10000"}, "1000000"},
    };
    for (const Case& c : cases) {
        KeisenElm bar;
        for (const char* r : c.ratios) bar.AddBunkatsuText(r);
        EXPECT_STREQ(bar.GetBunkatsuText(), c.text);
        EXPECT_LT(std::string(bar.GetBunkatsuText()).size(), 8u);
    }
}

namespace {
// One line of a bar's tip, as BarTipText adds them.
void AddTip(std::string& tip, const std::string& name, const std::string& value)
{
    AppendTipLine(tip, name.c_str(), name.size(), value.c_str(), value.size());
}
}  // namespace

TEST(TipText, KeepsWholeLinesWithinItsSize)
{
    std::string tip;
    AddTip(tip, "転換線", "100.50");
    AddTip(tip, "基準線", "99.00");
    EXPECT_EQ(tip, "転換線 100.50\r\n基準線 99.00\r\n");
    for (int i = 0; i < 8; ++i) AddTip(tip, "先行スパン1", "12345.67");
    EXPECT_EQ(tip.rfind("転換線 100.50\r\n基準線 99.00\r\n先行スパン1 12345.67\r\n", 0), 0u);
    // Sizes are bytes, and these numbers count two bytes for each Japanese character. The first
    // two lines take 15 and 14 bytes, and each of the eight others 10 + 1 + 1 + 8 + 2 = 22. An
    // encoding with three bytes per character would give other totals.
    EXPECT_EQ(tip.size(), 29u + 8 * 22);
    std::string longName(200, 'x');
    // Each of these lines takes 200 + 1 + 4 + 2 = 207 bytes. The tip stands at 205, so three fit
    // and bring it to 826; a fourth would reach 1033 and is left out whole, as are the rest.
    for (int i = 0; i < 20; ++i) AddTip(tip, longName, "1.00");
    EXPECT_LE(tip.size(), 1023u);
    EXPECT_GT(tip.size(), 1023u - 210);
    // Ending in a line break shows that no line was cut in the middle to fill the remaining space.
    EXPECT_EQ(tip.substr(tip.size() - 2), "\r\n");
}

// Whatever mix of lines it takes, a tip holds what appending whole lines up to 1023
// bytes gives: a line that does not fit is left out, a shorter one after it still goes in.
TEST(TipText, HoldsTheLinesThatFitInTheirOrder)
{
    const std::string names[] = {"転換線", "基準線", "先行スパン1", "", std::string(120, 'n'), std::string(300, 'm')};
    const std::string values[] = {"100.50", "", "12345.67", "-0.01", std::string(90, '9')};
    // The fixed seed makes every run build the same lines, so a failure can be repeated. It is not
    // set again between rounds, so each round goes on with a different mix.
    unsigned seed = 7;
    for (int round = 0; round < 3; ++round) {
        std::string tip, expected;
        for (int i = 0; i < 60; ++i) {
            // Unsigned arithmetic wraps around by definition, so the overflow here is harmless.
            // The picks below use higher bits, because the lowest bits of such a generator repeat
            // after a few steps.
            seed = seed * 1103515245u + 12345u;
            const std::string& name = names[(seed >> 8) % 6];
            const std::string& value = values[(seed >> 16) % 5];
            AddTip(tip, name, value);
            const std::string line = name + " " + value + "\r\n";
            // This is the plain rule the tip must match. A total of exactly 1023 still fits, and a
            // refused line leaves the text unchanged, so a shorter one can follow. An empty name
            // and value still make a line of three bytes: the space and the line break.
            if (expected.size() + line.size() <= 1023) expected += line;
            ASSERT_EQ(tip, expected) << round << " " << i;
        }
    }
}

TEST(KeisenElm, ClearValuesKeepsDateIdAndLinks)
{
    KeisenList list;
    Fill(list, {"2024-01-04", "2024-01-05"});
    KeisenElm* newest = list.GetFirstElm();
    newest->SetVolume(500);
    newest->SetBunkatsuText("2");
    // With an argument isNoTrade sets the flag; without one, as below, it reads it.
    newest->isNoTrade(1);
    newest->ClearValues();
    EXPECT_STREQ(newest->GetDate(), "2024-01-05");
    EXPECT_EQ(newest->GetId(), 1);  // made first, as the loader makes them
    EXPECT_EQ(newest->GetNext(), list.GetLastElm());
    EXPECT_FALSE(newest->GetOpen() || newest->GetHigh() || newest->GetLow() || newest->GetClose());
    EXPECT_EQ(newest->GetVolume(), 0);
    EXPECT_STREQ(newest->GetBunkatsuText(), "");
    EXPECT_EQ(newest->isNoTrade(), 0);
}

TEST(KeisenList, AppendsOlderBarsAndInsertsNewerOnes)
{
    KeisenList list;
    KeisenElm* a = list.AddKeisenElm(1.0, 2.0, 0.5, 1.5);
    KeisenElm* b = list.AddKeisenElm(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(a->GetId(), 1);
    EXPECT_EQ(b->GetId(), 2);
    EXPECT_EQ(list.GetFirstElm(), a);
    EXPECT_EQ(list.GetLastElm(), b);
    EXPECT_EQ(b->GetPrev(), a);
    EXPECT_EQ(b->GetVolume(), 0);

    // InsertKeisenElm puts the new bar in front of the given one, on its newer side. Ids follow
    // the order of creation, not the position, so this bar is first in the list but has id 3.
    KeisenElm* c = list.InsertKeisenElm(a, 3.0, 3.0, 3.0, 3.0);  // newer than a
    EXPECT_EQ(c->GetId(), 3);
    EXPECT_EQ(list.GetFirstElm(), c);
    EXPECT_EQ(c->GetNext(), a);
    EXPECT_EQ(a->GetPrev(), c);
    // The head element stands before the first bar and is not a bar itself. A walk towards newer
    // bars has to stop there, not at null.
    EXPECT_EQ(c->GetPrev(), list.GetHeadElm());
    KeisenElm* d = list.InsertKeisenElm(b, 4.0, 4.0, 4.0, 4.0);  // between a and b
    EXPECT_EQ(a->GetNext(), d);
    EXPECT_EQ(d->GetNext(), b);
    EXPECT_EQ(b->GetPrev(), d);
}

TEST(KeisenList, ResetAfterDeleteAllStartsAFreshList)
{
    KeisenList list;
    Fill(list, {"2024-01-04", "2024-01-05"});
    list.SetWeekKey(5);
    // This search leaves the cursor on a bar that DeleteAll is about to free, which gives the next
    // search something to go wrong on.
    list.FindDate("2024-01-05");
    list.DeleteAll();
    EXPECT_EQ(list.FindDate("2024-01-05"), nullptr);  // no deleted bar is reached
    // DeleteAll removes the bars but leaves the week key; it takes Reset to bring that back to 0.
    EXPECT_EQ(list.GetWeekKey(), 5);
    list.Reset();
    EXPECT_EQ(list.GetFirstElm(), nullptr);
    EXPECT_EQ(list.GetLastElm(), list.GetHeadElm());
    EXPECT_EQ(list.GetBarCount(), 0);
    EXPECT_EQ(list.GetWeekKey(), 0);
    EXPECT_EQ(list.FindDate("2024-01-04"), nullptr);
    EXPECT_EQ(list.GetMaxVolume(), 0);
    // A date that is not found is placed as if its index were 0: (0 - 3) * 10 = -30, left of the
    // chart.
    EXPECT_EQ(GetDateXPos("2024-01-04", 10, 3, &list), -30);
    EXPECT_EQ(list.AddKeisenElm(1.0, 1.0, 1.0, 1.0)->GetId(), 1);
}

// All steps use one list, and their order matters, since each search starts with the cursor where
// the earlier ones left it. The miss on 2024-02-01 comes before two hits to show that it does not
// spoil later searches. Unlike SearchDate, FindDate gives no neighbour for a missing date.
TEST(KeisenList, FindDateMovesItsCursorBothWays)
{
    KeisenList list;
    Fill(list, {"2024-01-01", "2024-01-02", "2024-01-03", "2024-01-04", "2024-01-05"});
    struct Step {
        const char* date;
        const char* found;
    } steps[] = {
        {"2024-01-02", "2024-01-02"},  // from the oldest bar
        {"2024-01-04", "2024-01-04"},  // newer than the cursor
        {"2024-01-03", "2024-01-03"},  // older than the cursor
        {"2024-01-03", "2024-01-03"},  // the cursor itself
        {"2024-02-01", "(none)"},
        {"2024-01-01", "2024-01-01"},
        {"2024-01-05", "2024-01-05"},
    };
    for (const Step& s : steps) EXPECT_EQ(DateOf(list.FindDate(s.date)), s.found) << s.date;
}

TEST(KeisenList, SearchDateGivesTheBarOrItsNearestOlderBar)
{
    KeisenList list;
    Fill(list, {"2024-01-04", "2024-01-05", "2024-01-09", "2024-01-10"});
    struct Case {
        const char* date;
        const char* found;
    } cases[] = {
        {"2024-01-10", "2024-01-10"},
        {"2024-01-07", "2024-01-05"},  // a weekend between two bars
        {"2024-01-09", "2024-01-09"},
        {"2024-12-31", "2024-01-10"},  // after every bar
        {"2024-01-04", "2024-01-04"},
        {"2024-01-01", "(none)"},      // before every bar
    };
    for (const Case& c : cases) EXPECT_EQ(DateOf(list.SearchDate(c.date)), c.found) << c.date;
}

TEST(KeisenList, FindDateWithCloseSkipsBarsWithoutClose)
{
    KeisenList list;
    Fill(list, {"2024-01-04", "2024-01-05", "2024-01-09", "2024-01-10"});
    // The two newest bars stay in the list and lose only their close. A search from 2024-01-31
    // must therefore step over both to reach 2024-01-05.
    list.FindDate("2024-01-09")->SetClose(std::nullopt);
    list.FindDate("2024-01-10")->SetClose(std::nullopt);
    struct Case {
        const char* date;
        const char* found;
    } cases[] = {
        {"2024-01-05", "2024-01-05"},
        {"2024-01-10", "2024-01-05"},  // the day itself has no close
        {"2024-01-08", "2024-01-05"},
        {"2024-01-31", "2024-01-05"},
        {"2024-01-01", "(none)"},
    };
    for (const Case& c : cases) EXPECT_EQ(DateOf(list.FindDateWithClose(c.date)), c.found) << c.date;
}

TEST(KeisenList, MaxVolume)
{
    KeisenList list;
    Fill(list, {"2024-01-04", "2024-01-05", "2024-01-09"});
    // This volume is beyond the range of 32 bits, so it would come back changed if it were
    // narrowed on the way. It sits on the middle bar, so taking just the first or the last bar
    // would not find it.
    list.FindDate("2024-01-05")->SetVolume(7000000000LL);
    list.FindDate("2024-01-09")->SetVolume(300);
    EXPECT_EQ(list.GetMaxVolume(), 7000000000LL);
}

TEST(KeisenList, PositionsCountFromTheOldestBar)
{
    KeisenList list;
    Fill(list, {"2024-01-01", "2024-01-02", "2024-01-03", "2024-01-04", "2024-01-05"});
    KeisenElm* oldest = list.GetLastElm();
    KeisenElm* third = list.FindDate("2024-01-03");
    KeisenElm* newest = list.GetFirstElm();
    // The count includes both ends and runs from the first argument towards newer bars, so a bar
    // counted from itself gives 1. A result of 0 means the second bar was not met.
    EXPECT_EQ(GetKeisenElmIndex(oldest, oldest), 1);
    EXPECT_EQ(GetKeisenElmIndex(oldest, third), 3);
    EXPECT_EQ(GetKeisenElmIndex(oldest, newest), 5);
    EXPECT_EQ(GetKeisenElmIndex(third, newest), 3);  // a day count between two bars
    EXPECT_EQ(GetKeisenElmIndex(newest, oldest), 0);  // older bars are never met

    // The start is the 1-based number of the bar at the left edge, and the bar wanted is start + x
    // / width. With x 25, width 10 and start 3 that is bar 5, the newest; x 30 asks for bar 6,
    // which does not exist. A width of 0 must give no bar, not a division by zero.
    struct Case {
        int x, width, start;
        const char* found;
    } cases[] = {
        {0, 10, 1, "2024-01-01"},   {9, 10, 1, "2024-01-01"},  {10, 10, 1, "2024-01-02"},
        {25, 10, 3, "2024-01-05"},  {30, 10, 3, "(none)"},     {0, 10, 0, "(none)"},
        {40, 0, 1, "(none)"},       {-20, 10, 1, "(none)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateOf(GetKeisenElmAtX(c.x, c.width, c.start, &list)), c.found)
            << c.x << "/" << c.width << "/" << c.start;

    // This is the way back from a date to the left edge of its bar: (index - start) * width, here
    // (4 - 2) * 10 = 20.
    EXPECT_EQ(GetDateXPos("2024-01-04", 10, 2, &list), 20);
    EXPECT_EQ(GetDateXPos("2024-01-01", 10, 1, &list), 0);
    EXPECT_EQ(GetDateXPos("1999-01-01", 10, 2, &list), -20);
}

// Dates are added oldest first and searched towards later ones, the reverse of KeisenList: a gap
// gives the next later date, and only a date past the last one gives null.
TEST(DateList, SearchDateGivesTheDateOrTheNextLaterOne)
{
    DateList list;
    for (const char* d : {"1983-01-02", "1983-01-09", "1983-01-16"}) list.AddDate(d);
    struct Case {
        const char* date;
        const char* found;
    } cases[] = {
        {"1983-01-09", "1983-01-09"}, {"1983-01-10", "1983-01-16"}, {"1982-06-01", "1983-01-02"},
        {"1983-01-17", "(none)"},     {"1983-01-02", "1983-01-02"},
    };
    for (const Case& c : cases) {
        DateElm* e = list.SearchDate(c.date);
        EXPECT_EQ(e ? std::string(e->GetDate()) : "(none)", c.found) << c.date;
    }
    DateList empty;
    EXPECT_EQ(empty.SearchDate("1983-01-02"), nullptr);
}

TEST(DateList, DeleteAllLeavesNoPointerToFreedDates)
{
    DateList list;
    for (const char* d : {"1983-01-02", "1983-01-09"}) list.AddDate(d);
    list.DeleteAll();  // without the Reset that callers normally add
    EXPECT_EQ(list.GetFirstElm(), nullptr);
    // In an empty list the last element is the head, so the next AddDate has something valid to
    // link to.
    EXPECT_EQ(list.GetLastElm(), list.GetHeadElm());
    EXPECT_EQ(list.SearchDate("1983-01-09"), nullptr);
    list.AddDate("1990-01-07");  // links after the head, not after a freed date
    ASSERT_NE(list.GetFirstElm(), nullptr);
    EXPECT_STREQ(list.GetFirstElm()->GetDate(), "1990-01-07");
    EXPECT_EQ(list.GetLastElm(), list.GetFirstElm());
    EXPECT_EQ(list.GetFirstElm()->GetPrev(), list.GetHeadElm());
}

TEST(DateList, WeeklyDatesRunFrom1983ToSixtyMonthsAhead)
{
    // Only year, month and day are filled in, with tm_mon counted from 0, so 2 is March. Passing
    // the day in keeps the expected end and count the same whenever the test runs.
    tm today{};
    today.tm_year = 2024 - 1900;
    today.tm_mon = 2;
    today.tm_mday = 15;
    DateList list;
    InitWeekDateList(&list, today);
    // An assertion that stops the test, because the lines below use the first element without
    // checking it.
    ASSERT_NE(list.GetFirstElm(), nullptr);
    EXPECT_STREQ(list.GetFirstElm()->GetDate(), "1983-01-02");
    // The last Sunday on or before 2029-03-15.
    EXPECT_STREQ(list.GetLastElm()->GetDate(), "2029-03-11");
    int count = 0;
    // The last date has no successor, so the gap check skips it while the count still includes it.
    for (DateElm* e = list.GetFirstElm(); e; e = e->GetNext(), ++count)
        if (e->GetNext()) {
            ASSERT_EQ(DaysBetween(e->GetDate(), e->GetNext()->GetDate()), 7) << e->GetDate();
        }
    // From 1983-01-02 to 2029-03-11 there are 16870 days, which is 2410 weeks, and both end dates
    // count.
    EXPECT_EQ(count, 2411);
}
