// The downloader runs: command lines, the two CSV parsers, and runs of the stand-ins
// with their faults (launch failure, "Exception:", a bad number, a hang, a cancel, too
// much output).
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "model/Downloader.h"
#include "KorvaneTestSupport.h"

TEST(DownloaderCommandLines, QuoteFetchArgumentsByPresentDates)
{
    struct Case {
        const char* start;
        const char* end;
        // A single date after the symbols is the start, so an end date without a start is preceded
        // by the bare word end.
        const char* tail;
    } cases[] = {
        {nullptr, nullptr, "\"7203.T,6758.T\""},
        {"2024-01-04", nullptr, "\"7203.T,6758.T\" \"2024-01-04\""},
        {"2024-01-04", "2024-06-13", "\"7203.T,6758.T\" \"2024-01-04\" \"2024-06-13\""},
        {nullptr, "2024-06-13", "\"7203.T,6758.T\" end \"2024-06-13\""},
        {"", "2024-06-13", "\"7203.T,6758.T\" end \"2024-06-13\""},  // an empty start is no start
        {"2024-01-04", "", "\"7203.T,6758.T\" \"2024-01-04\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuoteFetchCommandLine("C:\\k\\quotefetch.exe", "7203.T,6758.T", c.start, c.end),
                  std::string("\"C:\\k\\quotefetch.exe\" ") + c.tail);
    // The index fetch takes no dates, only its one fixed symbol.
    EXPECT_EQ(IndexFetchCommandLine("C:\\k\\indexfetch.exe"), "\"C:\\k\\indexfetch.exe\" \"^TPX\"");
}

namespace {

// Each symbol owns five neighbouring columns. The sample also holds a blank line between the days,
// an empty Open for 7203.T and a volume of 0 for 6758.T.
const char kTwoSymbols[] =
    "Ticker,7203.T,7203.T,7203.T,7203.T,7203.T,6758.T,6758.T,6758.T,6758.T,6758.T\n"
    "Price,Open,High,Low,Close,Volume,Open,High,Low,Close,Volume\n"
    "Date,,,,,,,,,,\n"
    "2024-06-10,2890,2950,2870,2930,1234567,13000,13100,12900,13050,50000\n"
    "\n"
    "2024-06-11,,2950,2870,2930,1000,13050,13200,13000,13100,0\n";

// Expects text with bare LF ends; a CR already present would be doubled.
std::string WithCrLf(std::string text)
{
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

}  // namespace

TEST(QuoteFetchCsv, RunsOfColumnsPerSymbolAndDroppedBars)
{
    for (const std::string& text : {std::string(kTwoSymbols), WithCrLf(kTwoSymbols)}) {
        QuoteDownload d = ParseQuoteFetchCsv(text);
        // The size is checked before the lookups by symbol, since a map's index operator would add
        // a missing entry.
        ASSERT_EQ(d.size(), 2u);
        // An empty Open cell reads 0 and drops that symbol's bar of the day only.
        ASSERT_EQ(d["7203.T"].bars.size(), 1u);
        ASSERT_EQ(d["6758.T"].bars.size(), 2u);
        const DownloadedBar& b = d["6758.T"].bars[0];
        EXPECT_EQ(b.date, "2024-06-10");
        EXPECT_EQ(b.open, 13000);
        EXPECT_EQ(b.close, 13050);
        // The last column's volume is read also when lines end in CR LF.
        EXPECT_EQ(b.volume, 50000);
        EXPECT_EQ(d["6758.T"].bars[1].volume, 0);  // a volume of 0 keeps the bar
        // One accepted bar is enough for found to be 1, although the other day was dropped;
        // parsing leaves stored at 0.
        EXPECT_EQ(d["7203.T"].found, 1);
        EXPECT_EQ(d["7203.T"].stored, 0);
    }
}

TEST(QuoteFetchCsv, SymbolsWithoutAcceptedBarsAndRepeatedRuns)
{
    // A has two separate runs of columns, and both feed the same entry: its two bars carry the
    // same date, one from each run.
    const char* text =
        "Ticker,A,A,A,A,A,B,B,B,B,B,A,A,A,A,A\n"
        "Price,Open,High,Low,Close,Volume,Open,High,Low,Close,Volume,Open,High,Low,Close,Volume\n"
        "Date\n"
        "2024-06-10,1,2,1,2,10,0,0,0,0,0,3,4,3,nan,30\n";
    QuoteDownload d = ParseQuoteFetchCsv(text);
    EXPECT_EQ(d.count("B"), 0u);  // every bar of B dropped: no entry
    ASSERT_EQ(d["A"].bars.size(), 2u);
    EXPECT_TRUE(std::isnan(d["A"].bars[1].close));  // NaN is not zero: accepted
    EXPECT_TRUE(ParseQuoteFetchCsv("Ticker,A\nPrice,Open\nDate\n").empty());
    EXPECT_TRUE(ParseQuoteFetchCsv("").empty());
}

TEST(QuoteFetchCsv, BadNumbersFailTheWholeOutput)
{
    const char* head = "Ticker,A,A,A,A,A\nPrice,Open,High,Low,Close,Volume\nDate,,,,,\n";
    // A cell that is no number throws instead of dropping its row, unlike an empty cell, which
    // reads as 0.
    EXPECT_THROW(ParseQuoteFetchCsv(std::string(head) + "2024-06-10,abc,2,1,2,10\n"), std::invalid_argument);
    EXPECT_THROW(ParseQuoteFetchCsv(std::string(head) + "2024-06-10,1e999,2,1,2,10\n"), std::out_of_range);
    // Blanks around the number and text after it are ignored; only the leading number counts.
    EXPECT_EQ(ToNumber(" 12.5x \r\n"), 12.5);
    EXPECT_EQ(ToNumber(" \t"), 0);
}

TEST(IndexFetchCsv, HeaderFoundAnywhereInAnyOrderAndCase)
{
    // The header is the third line, behind a byte order mark, with its columns in another order.
    // Of the lines below it, the error text, the row with abc and the row cut short are skipped
    // without failing the rest, which leaves two bars.
    const char* text =
        "\xEF\xBB\xBF" "Fetching...\n"
        "some junk,here\n"
        "\xEF\xBB\xBF" "DATE,Volume, CLOSE ,open,High,LOW\n"
        "2024-06-10,100,2500.5,2490,2510,2480\n"
        "ERROR: page 2\n"
        "2024-06-11,100,2500,abc,2510,2480\n"
        " 2024-06-12 ,200,2600,2590,2610,2580\r\n"
        "2024-06-13,200,2600\n";
    IndexDownload d = ParseIndexFetchCsv(text);
    EXPECT_EQ(d.ok, 1);
    ASSERT_EQ(d.bars.size(), 2u);
    EXPECT_EQ(d.bars[0].date, "2024-06-10");
    // The value stands in the third column, so columns are taken by their header names and not by
    // position.
    EXPECT_EQ(d.bars[0].close, 2500.5);
    EXPECT_EQ(d.bars[0].volume, 100);
    EXPECT_EQ(d.bars[1].date, "2024-06-12");
    EXPECT_EQ(ParseIndexFetchCsv("no header\n1,2,3\n").ok, 0);
    EXPECT_EQ(ParseIndexFetchCsv("date,open,high,close\n2024-06-10,1,2,3\n").bars.size(), 0u);  // no low
}

class DownloaderRun : public testing::Test {
protected:
    // Returns a fresh context by value, so a test can change its folder, limits or cancel event
    // without affecting another run.
    DownloaderContext Context(int timeoutSec = 60)
    {
        DownloaderContext c;
        c.folder = StandinFolder();
        c.timeoutSec = timeoutSec;
        return c;
    }
};

TEST_F(DownloaderRun, SampleSeriesAndTheRecordedCommandLine)
{
    Scenario scenario;
    QuoteDownload d = RunQuoteFetch(Context(), "0101.T,0102.T,9999.T", "2024-01-04", "2024-01-09");
    ASSERT_EQ(d.size(), 2u);  // 9999.T is not delivered
    // The end date is not part of the result: 01-09 is asked for and the last bar is 01-08. 01-06
    // and 01-07 are a weekend.
    ASSERT_EQ(d["0101.T"].bars.size(), 3u);  // 01-04, 01-05, 01-08
    EXPECT_EQ(d["0101.T"].bars.front().date, "2024-01-04");
    EXPECT_EQ(d["0102.T"].bars.back().date, "2024-01-08");
    // All three symbols go into one start of the downloader.
    ASSERT_EQ(scenario.Runs().size(), 1u);
    EXPECT_NE(scenario.Runs()[0].find("quotefetch.exe\" \"0101.T,0102.T,9999.T\" \"2024-01-04\" \"2024-01-09\""),
              std::string::npos)
        << scenario.Runs()[0];
    IndexDownload topix = RunIndexFetch(Context());
    EXPECT_EQ(topix.ok, 1);
    EXPECT_GT(topix.bars.size(), 3000u);
}

TEST_F(DownloaderRun, FailuresAsTheirExceptions)
{
    Scenario scenario;
    DownloaderContext missing = Context();
    missing.folder = StandinFolder() + "\\nowhere";
    try {
        RunQuoteFetch(missing, "0101.T", nullptr, nullptr);
        // Reached only when nothing was thrown; without it a run that wrongly succeeds would pass
        // unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const PythonLaunchError& e) {
        EXPECT_STREQ(e.what(), "Pythonスクリプトの起動に失敗しました");
    }
    scenario.Set("exception timed out");
    try {
        RunQuoteFetch(Context(), "0101.T", "2024-01-04", nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const PythonOutputError& e) {
        // The downloader's own text follows the message unchanged, with its leading space and line
        // end.
        EXPECT_EQ(std::string(e.what()), "Pythonスクリプトの出力にエラーが含まれています:  timed out\n");
    }
    scenario.Set("badnumber 0101.T");
    try {
        RunQuoteFetch(Context(), "0101.T", "2024-01-04", nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const CsvParseError& e) {
        // The parser's std::invalid_argument arrives wrapped as a CsvParseError. The words after
        // the colon are the standard library's, so another library would change them.
        EXPECT_EQ(std::string(e.what()), "CSVのパースに失敗しました: invalid stod argument");
    }
    // Text on stderr does not fail a run, and CR LF output is parsed as usual.
    scenario.Set("stderr Warning: slow source\ncrlf");
    EXPECT_EQ(RunQuoteFetch(Context(), "0101.T,0103.T", "2024-01-04", "2024-01-06").size(), 2u);
    const size_t runs = scenario.Runs().size();
    try {
        // Windows accepts at most 32,767 characters in a command line, so this symbol list must be
        // refused before a process is created.
        RunQuoteFetch(Context(), std::string(33000, 'A'), nullptr, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), kCommandLineTooLong);
    }
    EXPECT_EQ(scenario.Runs().size(), runs) << "nothing may start";
}

TEST_F(DownloaderRun, AHangingRunEndsAtItsTimeLimitOrAtOnceWhenCancelled)
{
    Scenario scenario("hang");
    DWORD started = GetTickCount();
    try {
        RunQuoteFetch(Context(1), "0101.T", nullptr, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "quotefetchが制限時間（1秒）内に終了しませんでした");
    }
    // The bound is wider than the limit of 1 s to leave time for ending the process. The unsigned
    // subtraction stays right when the tick count wraps.
    EXPECT_LT(GetTickCount() - started, 5000u);
    EXPECT_EQ(ProcessCount("quotefetch.exe"), 0);

    // A manual-reset event stays set once signalled, so a wait that begins after the signal still
    // sees it.
    HANDLE cancel = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The time limit stays at 60 s, so an end within 4 s can only come from the cancel.
    DownloaderContext ctx = Context();
    ctx.cancel = cancel;
    // The delay of half a second lets the run get under way, so that a running process is
    // cancelled.
    std::thread canceller([cancel] {
        Sleep(500);
        SetEvent(cancel);
    });
    started = GetTickCount();
    try {
        RunIndexFetch(ctx);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), kRunCancelled);
    }
    // The thread must be joined before the handle it signals is closed, and before its object is
    // destroyed, which would end the program if it were still joinable.
    canceller.join();
    EXPECT_LT(GetTickCount() - started, 4000u);
    EXPECT_EQ(ProcessCount("indexfetch.exe"), 0);
    CloseHandle(cancel);
}

TEST_F(DownloaderRun, OutputBeyondTheLimitFailsTheRun)
{
    Scenario scenario("huge 3");
    DownloaderContext ctx = Context();
    // The limit is in bytes; the message gives it as 1 MiB.
    ctx.outputLimit = 1024 * 1024;
    try {
        RunQuoteFetch(ctx, "0101.T", nullptr, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "quotefetchの出力が上限（1 MiB）を超えました");
    }
    EXPECT_EQ(ProcessCount("quotefetch.exe"), 0);
}

TEST_F(DownloaderRun, ARunThatClosesItsOutputButGoesOnIsAwaitedAndEndedAtItsTimeLimit)
{
    // The end of the output is not the end of the run: the process must still be waited for, and
    // the time limit still applies to that wait.
    Scenario scenario("close-and-stay");
    const DWORD started = GetTickCount();
    try {
        RunQuoteFetch(Context(2), "0101.T", "2024-01-04", nullptr);
        ADD_FAILURE() << "no exception: the downloader was left running";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "quotefetchが制限時間（2秒）内に終了しませんでした");
    }
    EXPECT_LT(GetTickCount() - started, 8000u);
    EXPECT_EQ(ProcessCount("quotefetch.exe"), 0);
}
