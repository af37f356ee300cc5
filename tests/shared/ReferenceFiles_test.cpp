// The market-day and split files both programs read: only dates are days, the days end a
// year from today, a file past the list cap gives nothing, and what a file refused comes
// as one log line however many lines it refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixedClock.h"
#include "Shared/ReferenceFiles.h"
#include "TestFiles.h"
#include "ZCodeConv.h"
#include "ZCsvFile.h"

namespace {

std::string Utf8(const std::string& sjis)
{
    std::string out(sjis.size() * 3 + 1, '\0');
    ConvSJIStoUTF(sjis.c_str(), out.data(), out.size());
    out.resize(strlen(out.c_str()));
    return out;
}

std::vector<std::string> Texts(const std::vector<int>& days)
{
    std::vector<std::string> texts;
    for (int d : days) texts.push_back(DayText(d));
    return texts;
}

std::vector<std::string> Texts(const std::vector<SplitLine>& splits)
{
    std::vector<std::string> texts;
    for (const SplitLine& s : splits) texts.push_back(s.day + "," + s.code + "," + s.ratio);
    return texts;
}

}  // namespace

TEST(ReferenceFiles, TheHorizonIsAYearAfterToday)
{
    {
        FixedClock clock(2025, 6, 10);
        EXPECT_EQ(MarketDayHorizon(ZGetNow()), 20260610);
    }
    FixedClock leap(2024, 2, 29, 23, 59);
    EXPECT_EQ(MarketDayHorizon(ZGetNow()), 20250228);
}

// The file lists its days in ascending order: a day that is not later than the day taken
// before it (a repeat, a day out of its place) is left out and counted into the file's
// one log line. A tail of one day of the year repeated 990,000 times had made a bar of
// every repeat in the chart program: 900 MB at each start.
TEST(ReferenceFiles, OnlyDatesUpToTheHorizonEachLaterThanTheDayBeforeAreMarketDays)
{
    TempDir dir("marketdays");
    const std::string file = dir.File("marketday_jpn.csv");
    const std::string notLater = "営業日ファイル marketday_jpn.csv の前の日付より後でない日付 ";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> days;
        size_t refused, pastHorizon;
        std::string log;
        size_t notLater = 0;
    } cases[] = {
        {"the forms of a date", "2024-01-04\r\n2024/1/5\r\n20240109\r\n 2024-1-10 \r\n",
         {"2024-01-04", "2024-01-05", "2024-01-09", "2024-01-10"}, 0, 0, ""},
        {"blank lines are no lines", "2024-01-04\r\n\r\n,\r\n2024-01-05", {"2024-01-04", "2024-01-05"}, 0, 0, ""},
        {"lines that are no date", "日付\r\n2024-01-05\r\n2024-01-32\r\n2024-01-05x1\r\n",
         {"2024-01-05"}, 3, 0,
         "営業日ファイル marketday_jpn.csv の日付でない行 3 件: 1行目 日付 / 3行目 2024-01-32 / 4行目 2024-01-05x1"},
        {"lines that cannot be read", "2024-01-04\r\n" + std::string(300, 'w') + "\r\n2024-01-" + std::string(1, '\0') +
                                          "\r\n2024-01-05\r\n",
         {"2024-01-04", "2024-01-05"}, 2, 0,
         "営業日ファイル marketday_jpn.csv の日付でない行 2 件: 2行目 (読めない行) / 3行目 (読めない行)"},
        {"days past the horizon", "2026-06-09\r\n2026-06-10\r\n2026-06-11\r\n2999-12-31\r\n", {"2026-06-09", "2026-06-10"},
         0, 2, "営業日ファイル marketday_jpn.csv の 2026-06-10 より先の日付 2 件は使いません"},
        {"both in one line", "x\r\n2030-01-01\r\n", {}, 1, 1,
         "営業日ファイル marketday_jpn.csv の日付でない行 1 件: 1行目 x、営業日ファイル marketday_jpn.csv の "
         "2026-06-10 より先の日付 1 件は使いません"},
        {"a day repeated", "2024-01-04\r\n2024-01-04\r\n2024-01-05\r\n2024-01-05\r\n2024-01-05\r\n",
         {"2024-01-04", "2024-01-05"}, 0, 0, notLater + "3 件は使いません", 3},
        {"a day out of its place", "2024-01-04\r\n2024-01-09\r\n2024-01-05\r\n2024-01-10\r\n",
         {"2024-01-04", "2024-01-09", "2024-01-10"}, 0, 0, notLater + "1 件は使いません", 1},
        {"the same day in other forms", "2024-01-04\r\n2024/1/4\r\n20240104\r\n2024-01-05\r\n",
         {"2024-01-04", "2024-01-05"}, 0, 0, notLater + "2 件は使いません", 2},
        {"a day past the horizon is not the day before", "2026-06-09\r\n2999-12-31\r\n2026-06-10\r\n",
         {"2026-06-09", "2026-06-10"}, 0, 1, "営業日ファイル marketday_jpn.csv の 2026-06-10 より先の日付 1 件は使いません"},
        {"all three in one line", "x\r\n2024-01-05\r\n2024-01-05\r\n2030-01-01\r\n", {"2024-01-05"}, 1, 1,
         "営業日ファイル marketday_jpn.csv の日付でない行 1 件: 1行目 x、営業日ファイル marketday_jpn.csv の "
         "2026-06-10 より先の日付 1 件は使いません、" + notLater + "1 件は使いません", 1},
        {"a day of the year repeated 990,000 times", "2024-01-04\r\n" + Repeated("2026-01-05\r\n", 990000),
         {"2024-01-04", "2026-01-05"}, 0, 0, notLater + "989999 件は使いません", 989999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteWholeFile(file, c.text));
        const MarketDayRead read = ReadMarketDayFile(file.c_str(), 20260610);
        EXPECT_TRUE(read.read);
        EXPECT_EQ(Texts(read.days), c.days);
        EXPECT_EQ(read.refused.Count(), c.refused);
        EXPECT_EQ(read.pastHorizon, c.pastHorizon);
        EXPECT_EQ(read.notLater, c.notLater);
        EXPECT_EQ(MarketDayLogLine(read, file.c_str()), c.log);
    }
    EXPECT_FALSE(ReadMarketDayFile(dir.File("missing.csv").c_str(), 20260610).read);
}

// Twenty thousand bad lines are one line of the log: the first three and the count.
TEST(ReferenceFiles, AFileOfManyBadLinesGivesOneLogLine)
{
    TempDir dir("marketdays");
    const std::string file = dir.File("marketday_usa.csv");
    ASSERT_TRUE(WriteWholeFile(file, "2024-01-04\r\n" + Repeated("not a day\r\n", 20000) + "2024-01-05\r\n"));
    const MarketDayRead read = ReadMarketDayFile(file.c_str(), 20260610);
    EXPECT_EQ(Texts(read.days), (std::vector<std::string>{"2024-01-04", "2024-01-05"}));
    EXPECT_EQ(MarketDayLogLine(read, file.c_str()),
              "営業日ファイル marketday_usa.csv の日付でない行 20000 件: 2行目 not a day / 3行目 not a day / 4行目 not "
              "a day ほか 19997 件");
}

// A file of more fields than any list holds gives nothing, not the part read before the
// bound: every day of it or none.
TEST(ReferenceFiles, AFilePastTheListCapIsRefusedWhole)
{
    TempDir dir("marketdays");
    const std::string days = dir.File("marketday_jpn.csv");
    ASSERT_TRUE(WriteWholeFile(days, Repeated("2024-01-04\r\n", kCsvMaxListCells + 1)));
    const MarketDayRead read = ReadMarketDayFile(days.c_str(), 20260610);
    EXPECT_FALSE(read.read);
    EXPECT_TRUE(read.tooLarge);
    EXPECT_TRUE(read.days.empty());
    EXPECT_EQ(MarketDayLogLine(read, days.c_str()), "営業日ファイル marketday_jpn.csv は行が多すぎるため使いませんでした");

    const std::string splits = dir.File("bunkatsudata.csv");
    ASSERT_TRUE(WriteWholeFile(splits, Repeated("2024-01-04,7203,2\r\n", kCsvMaxListCells / 3 + 1)));
    const SplitRead split = ReadSplitFile(splits.c_str());
    EXPECT_FALSE(split.read);
    EXPECT_TRUE(split.splits.empty());
    EXPECT_EQ(SplitLogLine(split, splits.c_str()), "分割ファイル bunkatsudata.csv は行が多すぎるため使いませんでした");
}

// Servers write their lines with CR LF or LF ends, and both files read either alike. A
// file whose lines end in a CR alone cannot be split into lines: it gives nothing (it
// had been one line: no day, or one split whose ratio ran into the next line) and its log
// line names its line ends.
TEST(ReferenceFiles, LinesEndInCrLfOrLfAndAFileOfCrAloneIsRefusedWhole)
{
    TempDir dir("lineends");
    const std::string days = dir.File("marketday_jpn.csv"), splits = dir.File("bunkatsudata.csv");
    for (const char* end : {"\r\n", "\n", "\r"}) {
        const bool crAlone = std::string(end) == "\r";
        SCOPED_TRACE(crAlone ? "CR" : end[0] == '\r' ? "CR LF" : "LF");
        ASSERT_TRUE(WriteWholeFile(days, std::string("2024-01-04") + end + "2024-01-05" + end));
        ASSERT_TRUE(WriteWholeFile(splits, std::string("2024-01-04,7203,2") + end + "2024-02-01,1301,3" + end));
        const MarketDayRead day = ReadMarketDayFile(days.c_str(), 20260610);
        const SplitRead split = ReadSplitFile(splits.c_str());
        EXPECT_EQ(day.read, !crAlone);
        EXPECT_EQ(day.crLineEnds, crAlone);
        EXPECT_EQ(split.read, !crAlone);
        EXPECT_EQ(split.crLineEnds, crAlone);
        EXPECT_EQ(Texts(day.days), crAlone ? std::vector<std::string>{}
                                           : (std::vector<std::string>{"2024-01-04", "2024-01-05"}));
        EXPECT_EQ(Texts(split.splits), crAlone ? std::vector<std::string>{}
                                               : (std::vector<std::string>{"2024-01-04,7203,2", "2024-02-01,1301,3"}));
        EXPECT_EQ(MarketDayLogLine(day, days.c_str()),
                  crAlone ? "営業日ファイル marketday_jpn.csv を使いませんでした（行末が CR だけのため行に分けられ"
                            "ません。読める行末は CR LF と LF です）"
                          : "");
        EXPECT_EQ(SplitLogLine(split, splits.c_str()),
                  crAlone ? "分割ファイル bunkatsudata.csv を使いませんでした（行末が CR だけのため行に分けられません。"
                            "読める行末は CR LF と LF です）"
                          : "");
    }
}

TEST(ReferenceFiles, ASplitIsADayACodeAndARatio)
{
    TempDir dir("splits");
    const std::string file = dir.File("bunkatsudata.csv");
    ASSERT_TRUE(WriteWholeFile(file, Utf8("  2024-06-28,7203,2\r\n2024-01-01,,3\r\n2024-02-01,1301\r\n日付,コード,比率\r\n"
                                          "2024/3/1,0102,0.5\r\n\r\n2024-04-01,1301,\r\n")));
    const SplitRead read = ReadSplitFile(file.c_str());
    EXPECT_TRUE(read.read);
    EXPECT_EQ(Texts(read.splits), (std::vector<std::string>{"2024-06-28,7203,2", "2024-03-01,0102,0.5"}));
    EXPECT_EQ(SplitLogLine(read, file.c_str()),
              "分割ファイル bunkatsudata.csv の日付・コード・比率のそろわない行 4 件: 2行目 2024-01-01,,3 / 3行目 "
              "2024-02-01,1301 / 4行目 日付,コード,比率 ほか 1 件");
    ASSERT_TRUE(WriteWholeFile(file, "2024-06-28,7203,2\r\n"));
    EXPECT_EQ(SplitLogLine(ReadSplitFile(file.c_str()), file.c_str()), "");
}
