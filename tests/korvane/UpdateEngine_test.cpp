// The update engine on the downloader stand-ins, a temporary database, a fixed clock
// and a recording reporter.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "FixedClock.h"
#include "KorvaneTestSupport.h"
#include "model/StoreDb.h"
#include "model/UpdateEngine.h"

namespace {

UpdateCode Code(const std::string& code, const std::string& market, const std::string& symbol)
{
    return UpdateCode{code, market, symbol};
}

// Codes 1000, 1001 ... on the Tokyo market with their .T symbols.
std::vector<UpdateCode> Stocks(int count, int first = 1000)
{
    std::vector<UpdateCode> codes;
    for (int i = 0; i < count; ++i) {
        const std::string code = std::to_string(first + i);
        codes.push_back(Code(code, "東証プライム", code + ".T"));
    }
    return codes;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Notes whether the marker file exists when the engine shows the busy tray icon.
class MarkerReporter : public RecordingReporter {
public:
    // Path the reporter looks for. SetUp gives it the same path that Config passes to the engine
    // as markerPath; if the two differ, markerWhileUpdating stays false.
    std::string marker;
    // A plain bool without a lock, so read it only once the run has ended, as the full update test
    // does after its synchronous call.
    bool markerWhileUpdating = false;
    void TrayBusy(bool busy) override
    {
        // Sampled only on the change to busy. The later call with false leaves the noted value
        // alone, so it still tells what was on disk in the middle of the run.
        if (busy) markerWhileUpdating = FileExists(marker);
        RecordingReporter::TrayBusy(busy);
    }
};

// Shared set-up for the engine tests. Config points the engine at the fixture's database, folder,
// reporter and log rows, and a test changes the returned copy before passing it to Engine. The
// engine keeps pointers into the fixture, so it has to be gone before the fixture is; the tests
// hold it as a local or a temporary.
class UpdateEngineTest : public testing::Test {
protected:
    void SetUp() override { reporter.marker = dir.File("updating.txt"); }
    UpdateEngineConfig Config()
    {
        UpdateEngineConfig c;
        c.db = store.db();
        c.markerPath = dir.File("updating.txt");
        c.chartDbPath = dir.File("chart-kabuka.db");
        c.downloaderFolder = StandinFolder();
        c.fetchTimeoutSec = 60;
        // No pause, so that tests with several batches lose no time waiting.
        c.pauseMs = [] { return DWORD(0); };
        // Runs begun with StartFullUpdate or StartDayUpdate work on a thread of their own, so rows
        // may arrive while the test thread reads them. That is why the lock is taken here and in
        // both readers.
        c.log = [this](const std::string& row) {
            std::lock_guard<std::mutex> guard(logLock);
            logRows.push_back(row);
        };
        return c;
    }
    std::unique_ptr<UpdateEngine> Engine(UpdateEngineConfig c) { return std::make_unique<UpdateEngine>(c, &reporter); }
    std::unique_ptr<UpdateEngine> Engine() { return Engine(Config()); }
    // Matches a whole row, not a part of one: a row with more text around the searched words does
    // not count.
    bool Logged(const std::string& row)
    {
        std::lock_guard<std::mutex> guard(logLock);
        return std::find(logRows.begin(), logRows.end(), row) != logRows.end();
    }
    // All rows in one text, for the failure message of a Logged check.
    std::string LogRows()
    {
        std::lock_guard<std::mutex> guard(logLock);
        std::string all;
        for (const std::string& r : logRows) all += r + "\n";
        return all;
    }

    // This is "today" for the engine. The expected request dates follow from it: 2024-06-11 is
    // yesterday and 2024-06-13 tomorrow, so moving the clock means changing the expectations too.
    FixedClock clock{2024, 6, 12};  // a Wednesday
    TempDir dir{"engine"};
    StoreDbFixture store;
    MarkerReporter reporter;
    Scenario scenario;
    std::mutex logLock;
    std::vector<std::string> logRows;
};

}  // namespace

// Runs synchronously on this thread, so the reporter's lines, the database and the marker can be
// checked as soon as FullUpdate returns.
TEST_F(UpdateEngineTest, FullUpdateReportsInOrderWritesMarketDaysAndFillsTheSyncTable)
{
    store.AddStock("0101", "見本", "0101.T");
    store.AddStock("0102", "見本", "0102.T");
    // Eight weekdays: 3 to 7 June and 10 to 12 June. The row counts below build on this number.
    store.AddMarketDays("marketday_jpn", StoreDbFixture::Weekdays("2024-06-03", "2024-06-12"));
    // The chart database must exist with its one row before the update, because the difference
    // table is worked out against it at the end of the run.
    sqlite3* chart = nullptr;
    ASSERT_EQ(sqlite3_open(Utf8Of(dir.File("chart-kabuka.db")).c_str(), &chart), SQLITE_OK);
    sqlite3_exec(chart, "CREATE TABLE kabukadb (code TEXT,date TEXT,open REAL,high REAL,low REAL,close REAL,volume INTEGER,"
                 "PRIMARY KEY(code,date));INSERT INTO kabukadb VALUES ('0101','2024-06-03',1,1,1,1,1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(chart);

    Engine()->FullUpdate({Code("0101", "見本", "0101.T"), Code("0102", "見本", "0102.T")}, false);

    const std::vector<std::string> lines = reporter.Lines();
    // An assertion that stops the test, since the checks below index up to lines[11] and step back
    // seven from the end.
    ASSERT_GE(lines.size(), 16u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
              (std::vector<std::string>{"clear", "log データ更新開始\r\n", "updating", "status データの更新開始",
                                        "spinner on", "tray busy"}));
    EXPECT_EQ(lines[6], "log \r\nリクエスト銘柄コード:0101.T,0102.T　範囲:グループに未登録データがあるため最大\r\n");
    EXPECT_TRUE(Contains(lines[7], "0101.T (")) << lines[7];
    EXPECT_TRUE(Contains(lines[7], "DB 合計: 登録 8 件 / エラー 0 件 / 市場日外 ")) << lines[7];
    EXPECT_EQ(lines[8], "progress 100");
    EXPECT_EQ(lines[9], "status データの更新中 2/2 (成功:2 失敗:0 未取得:0 スキップ:0)");
    EXPECT_EQ(lines[10], "tray normal");
    EXPECT_EQ(lines[11], "log ==== 更新結果 ====\r\n全体件数: 2\r\n成功件数: 2\r\n失敗件数: 0\r\nスキップ件数: 0\r\n"
                         "未取得件数: 0\r\n");
    // Counted from the end, so lines between the result summary and the difference table do not
    // matter here.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 7, lines.end()),
              (std::vector<std::string>{"status Velkartaとの差分テーブル作成", "status Velkartaとの差分テーブル作成終了",
                                        "status データの更新終了", "idle", "spinner off", "progress 0", "repaint"}));
    // The marker has to be there while the engine is busy and gone after the run; checking only
    // the end would also pass if it had not been written at all.
    EXPECT_TRUE(reporter.markerWhileUpdating);
    EXPECT_FALSE(FileExists(dir.File("updating.txt")));
    // Two codes on eight market days give 16 rows. One of them is already in the chart database,
    // which leaves 15 for the sync table.
    EXPECT_EQ(store.One("SELECT COUNT(*) FROM kabukadb;"), "16");
    // The chart already holds 0101 of 06-03; the rest is in the sync table.
    EXPECT_EQ(store.One("SELECT COUNT(*) FROM sync_kabukadb;"), "15");
    EXPECT_TRUE(Logged("データの更新開始"));
    EXPECT_TRUE(Logged("Velkartaとの差分計算"));
    EXPECT_TRUE(Logged("同期成功"));
    EXPECT_TRUE(Logged("データの更新終了")) << LogRows();
}

// With today at 2024-06-12, a start-up run asks up to today and a regular run up to tomorrow. A
// last stored day of yesterday or today is skipped at start-up only; in a regular run, a last day
// of today drops the end date. One code without rows makes the whole batch ask for the longest
// range.
TEST_F(UpdateEngineTest, RequestRangeFollowsTheOldestLastDateOfTheBatch)
{
    scenario.Set("only-listed");
    struct Case {
        const char* latest;  // 0101's last stored day; null: 0102 has no row either
        bool startup;
        const char* arguments;  // null: no run (skipped)
        const char* range;
    } cases[] = {
        {"2024-06-11", true, nullptr, "start=2024-06-11\r\n"},
        {"2024-06-12", true, nullptr, "start=2024-06-12\r\n"},
        {"2024-06-11", false, "\"0101.T\" \"2024-06-11\" \"2024-06-13\"", "start=2024-06-11 end=2024-06-13\r\n"},
        {"2024-06-12", false, "\"0101.T\" \"2024-06-12\"", "start=2024-06-12 end=null\r\n"},
        {"2024-06-05", true, "\"0101.T\" \"2024-06-05\" \"2024-06-12\"", "start=2024-06-05 end=2024-06-12\r\n"},
        {"2024-06-05", false, "\"0101.T\" \"2024-06-05\" \"2024-06-13\"", "start=2024-06-05 end=2024-06-13\r\n"},
        {nullptr, false, "\"0101.T,0102.T\"", "グループに未登録データがあるため最大\r\n"},
        {nullptr, true, "\"0101.T,0102.T\" end \"2024-06-12\"", "グループに未登録データがあるため最大\r\n"},
    };
    auto engine = Engine();
    for (const Case& c : cases) {
        // Rows left from the case before would change the oldest last date, so each case starts
        // from an empty table.
        store.Exec("DELETE FROM kabukadb;");
        std::vector<UpdateCode> codes = {Code("0101", "見本", "0101.T")};
        if (c.latest) store.Exec(std::string("INSERT INTO kabukadb VALUES ('0101','") + c.latest + "',1,1,1,1,1);");
        else codes.push_back(Code("0102", "見本", "0102.T"));
        // Runs and reporter lines pile up over the loop, as the engine, scenario and reporter are
        // shared. The two counts taken here cut out what belongs to this case.
        const size_t before = scenario.Runs().size();
        const size_t linesBefore = reporter.Lines().size();
        engine->FullUpdate(codes, c.startup);
        const std::vector<std::string> runs = scenario.Runs();
        const std::string label = std::string(c.latest ? c.latest : "none") + (c.startup ? " start-up" : " regular");
        if (c.arguments) {
            ASSERT_EQ(runs.size(), before + 1) << label;
            // The searched text, the closing quote and the space included, is 16 characters long,
            // so the substring begins at the first argument. Comparing the whole rest also proves
            // that no further argument follows.
            EXPECT_EQ(runs.back().substr(runs.back().find("quotefetch.exe\" ") + 16), c.arguments) << label;
        } else {
            EXPECT_EQ(runs.size(), before) << label;
        }
        const std::vector<std::string> lines = reporter.Lines();
        const std::vector<std::string> mine(lines.begin() + static_cast<long>(linesBefore), lines.end());
        const std::string request = "log \r\nリクエスト銘柄コード:" + std::string(c.latest ? "0101.T" : "0101.T,0102.T") +
                                    "　範囲:" + c.range;
        EXPECT_NE(std::find(mine.begin(), mine.end(), request), mine.end()) << label;
        // A skipped batch starts no downloader but still reports its request, the reason and a
        // status line that counts the code as skipped.
        if (!c.arguments) {
            EXPECT_NE(std::find(mine.begin(), mine.end(), "log skip: 最終日付が今日/昨日のため取得しません\r\n"), mine.end());
            EXPECT_NE(std::find(mine.begin(), mine.end(),
                                "status データの更新中 1/1 (成功:0 失敗:0 未取得:0 スキップ:1)"),
                      mine.end())
                << label;
        }
    }
}

TEST_F(UpdateEngineTest, IndexGroupsFirstThenBatchesOfTwenty)
{
    scenario.Set("only-listed");
    std::vector<UpdateCode> codes = Stocks(45);
    // The two index codes are put in the middle and at the end on purpose: the expected order of
    // runs then cannot come from the order of the input.
    codes.insert(codes.begin() + 10, Code("DJI", "米国指数", "^DJI"));
    codes.push_back(Code("0001", "東証指数", "^N225"));
    Engine()->FullUpdate(codes, false);
    const std::vector<std::string> runs = scenario.Runs();
    // One run for each of the two index groups, then the 45 stocks as 20, 20 and 5.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_TRUE(Contains(runs[0], "\"^N225\""));
    EXPECT_TRUE(Contains(runs[1], "\"^DJI\""));
    EXPECT_TRUE(Contains(runs[2], "\"1000.T,1001.T,"));
    EXPECT_TRUE(Contains(runs[4], "\"1040.T,1041.T,1042.T,1043.T,1044.T\""));
    // Percentages of the 47 codes done, rounded down: 1/47 gives 2, 2/47 gives 4, 22/47 gives 46,
    // 42/47 gives 89. The last 0 is the reset at the end of the run.
    EXPECT_EQ(reporter.With("progress "),
              (std::vector<std::string>{"progress 2", "progress 4", "progress 46", "progress 89", "progress 100",
                                        "progress 0"}));
    // The codes are listed in the order they were requested, indexes first, not in the order of
    // the input.
    EXPECT_TRUE(Contains(reporter.LogText(), "未取得件数: 47\r\n未取得銘柄:\r\n - ^N225\r\n - ^DJI\r\n - 1000.T\r\n"));
}

TEST_F(UpdateEngineTest, WithoutTheDownloaderEveryBatchFails)
{
    UpdateEngineConfig c = Config();
    // A folder that is not created, so starting the downloader fails for each batch.
    c.downloaderFolder = dir.File("no-such-folder");
    Engine(c)->FullUpdate(Stocks(25), false);
    const std::string log = reporter.LogText();
    size_t count = 0;
    // Counts the error's occurrences; 25 codes make batches of 20 and 5, hence two. A failed start
    // counts its codes as failed, not as missing from the delivery.
    for (size_t at = log.find("error:[起動エラー] Pythonスクリプトの起動に失敗しました"); at != std::string::npos;
         at = log.find("error:[起動エラー] Pythonスクリプトの起動に失敗しました", at + 1))
        ++count;
    EXPECT_EQ(count, 2u);
    EXPECT_TRUE(Contains(log, "失敗件数: 25\r\n失敗銘柄:\r\n - 1000.T\r\n"));
    EXPECT_TRUE(Contains(log, "未取得件数: 0\r\n"));
}

// The index still ends with eight rows, one for each weekday from 3 to 12 June, and counts as a
// success instead of as not fetched.
TEST_F(UpdateEngineTest, TopixFromTheSecondSourceWhenNotDelivered)
{
    store.AddMarketDays("marketday_jpn", StoreDbFixture::Weekdays("2024-06-03", "2024-06-12"));
    Engine()->FullUpdate({Code("0002", "東証指数", "^TOPX")}, false);
    EXPECT_EQ(store.One("SELECT COUNT(*) FROM kabukadb WHERE code='0002';"), "8");
    EXPECT_TRUE(Contains(reporter.LogText(), "成功件数: 1\r\n"));
    EXPECT_TRUE(Contains(reporter.LogText(), "未取得件数: 0\r\n"));
}

TEST_F(UpdateEngineTest, CancelEndsTheRunningDownloaderAndSkipsTheRest)
{
    scenario.Set("hang");
    // With the chart file present, the missing difference step checked below cannot be put down to
    // an absent file.
    WriteWholeFile(dir.File("chart-kabuka.db"), "");
    auto engine = Engine();
    ASSERT_TRUE(engine->StartFullUpdate(Stocks(45), false));
    // While a run is going, both kinds of start are refused, whichever kind is running.
    EXPECT_FALSE(engine->StartFullUpdate(Stocks(1), false)) << "one update at a time";
    EXPECT_FALSE(engine->StartDayUpdate(Stocks(1), "2024-06-12"));
    // Without this wait the cancel could come before the first downloader, and the run count of
    // one below would not hold.
    ASSERT_TRUE(scenario.WaitForRuns(1)) << "the first batch's downloader is running";
    const DWORD started = GetTickCount();
    engine->Cancel();
    engine->Wait();
    // Far below the configured limit of 60 seconds, so it is the cancel that ended the hanging
    // downloader and not the time limit.
    EXPECT_LT(GetTickCount() - started, 5000u);
    EXPECT_FALSE(engine->IsRunning());
    // The cancel flag is cleared by the time Wait returns, so it does not carry over to the next
    // run.
    EXPECT_FALSE(engine->IsCancelled());
    EXPECT_EQ(scenario.Runs().size(), 1u);
    EXPECT_EQ(ProcessCount("quotefetch.exe"), 0);
    const std::string log = reporter.LogText();
    EXPECT_TRUE(Contains(log, "error:[その他のエラー] 更新をキャンセルしました")) << log;
    // Only the 20 codes of the batch that was running count as failed; the 25 that were not
    // started are left out.
    EXPECT_TRUE(Contains(log, "失敗件数: 20\r\n"));
    EXPECT_FALSE(Logged("Velkartaとの差分計算"));
    EXPECT_FALSE(FileExists(dir.File("updating.txt")));
    EXPECT_EQ(reporter.Lines().back(), "repaint");
}

TEST_F(UpdateEngineTest, ACancelRightAfterTheStartIsKept)
{
    // The cancel comes before the new thread has taken its first step: the run still
    // starts no downloader and runs its normal end.
    scenario.Set("hang");
    UpdateEngineConfig c = Config();
    // Keeps the test short if a downloader is started after all, since the hanging one would run
    // until its time limit.
    c.fetchTimeoutSec = 1;
    auto engine = Engine(c);
    const std::function<bool()> starts[] = {
        [&] { return engine->StartFullUpdate(Stocks(45), false); },
        [&] { return engine->StartDayUpdate(Stocks(3), "2024-06-10"); },
    };
    // Both kinds of run use the same engine in turn, so the second start also shows that a
    // cancelled run leaves it ready for another.
    for (const auto& start : starts) {
        ASSERT_TRUE(start());
        engine->Cancel();
        engine->Wait();
        EXPECT_EQ(scenario.Runs().size(), 0u) << "no batch after the cancel";
        EXPECT_FALSE(engine->IsCancelled());
        EXPECT_FALSE(FileExists(dir.File("updating.txt")));
    }
}

TEST_F(UpdateEngineTest, ARunPastItsTimeLimitIsEnded)
{
    scenario.Set("hang");
    UpdateEngineConfig c = Config();
    c.fetchTimeoutSec = 1;
    Engine(c)->DayUpdate(Stocks(2), "2024-06-10");
    // The message carries the configured limit, here one second, and the process is ended rather
    // than left behind.
    EXPECT_TRUE(Contains(reporter.LogText(), "error:[その他のエラー] quotefetchが制限時間（1秒）内に終了しませんでした"));
    EXPECT_EQ(ProcessCount("quotefetch.exe"), 0);
}

// Only market days strictly between two stored days are filled. 1301 has 4 and 9 January, so 5 and
// 8 January get rows with NULL prices; 3 and 10 January lie outside, and 6 and 7 January are not
// market days. 1302 has no stored day and gets nothing.
TEST_F(UpdateEngineTest, PlaceholdersFillMarketDaysBetweenStoredDays)
{
    scenario.Set("only-listed");
    store.AddMarketDays("marketday_jpn", {"2024-01-03", "2024-01-04", "2024-01-05", "2024-01-08", "2024-01-09", "2024-01-10"});
    store.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-04',1,1,1,1,1),('1301','2024-01-09',1,1,1,1,1);");
    Engine()->FullUpdate({Code("1301", "東証プライム", "1301.T"), Code("1302", "東証プライム", "1302.T")}, false);
    EXPECT_EQ(store.Rows("SELECT code,date,open FROM kabukadb ORDER BY code,date;"),
              (std::vector<std::string>{"1301|2024-01-04|1.0", "1301|2024-01-05|NULL", "1301|2024-01-08|NULL",
                                        "1301|2024-01-09|1.0"}));
}

TEST_F(UpdateEngineTest, DayUpdateInBatchesOfFourHundred)
{
    scenario.Set("only-listed");
    auto engine = Engine();
    ASSERT_TRUE(engine->StartDayUpdate(Stocks(3900), "2024-06-10"));
    engine->Wait();
    const std::vector<std::string> runs = scenario.Runs();
    // 3900 codes at 400 a batch: nine full batches and a last one of 300.
    ASSERT_EQ(runs.size(), 10u);
    // The last 14 characters are the end of the symbol list and the quoted day, which shows that
    // no end date follows it.
    for (const std::string& run : runs) EXPECT_EQ(run.substr(run.size() - 14), "\" \"2024-06-10\"") << run;
    const std::vector<std::string> status = reporter.With("status データの更新中");
    ASSERT_EQ(status.size(), 10u);
    EXPECT_EQ(status.back(), "status データの更新中 3900/3900 (成功:0 失敗:0 未取得:3900)");
    const std::vector<std::string> progress = reporter.With("progress ");
    // The last progress line is the reset to 0, so the finished 100 is the one before it.
    EXPECT_EQ(progress[progress.size() - 2], "progress 100");
    EXPECT_EQ(reporter.Lines().back(), "progress 0");
    EXPECT_TRUE(Contains(reporter.LogText(), "全体件数: 3900\r\n成功件数: 0\r\n失敗件数: 0\r\n未取得件数: 3900\r\n"));
}

// The quote in the first symbol would close the quoted argument and let the rest be read as
// further text. Such a symbol is left out before the command line is built and is reported as
// failed, while the other code is still requested.
TEST_F(UpdateEngineTest, UnsafeSymbolsNeverReachACommandLine)
{
    scenario.Set("only-listed");
    Engine()->FullUpdate({Code("7203", "東証プライム", "7203.T\" & calc"), Code("1301", "東証プライム", "1301.T")}, false);
    ASSERT_EQ(scenario.Runs().size(), 1u);
    EXPECT_TRUE(Contains(scenario.Runs()[0], "\"1301.T\""));
    EXPECT_FALSE(Contains(scenario.Runs()[0], "calc"));
    const std::string log = reporter.LogText();
    EXPECT_TRUE(Contains(log, "使用できない文字を含むシンボルのため取得しません: 7203.T\" & calc"));
    EXPECT_TRUE(Contains(log, "失敗件数: 1\r\n失敗銘柄:\r\n - 7203.T\" & calc\r\n"));
}

TEST_F(UpdateEngineTest, BarsAreWrittenAsDownloadedBesideASplit)
{
    store.AddStock("0102", "見本", "0102.T");
    store.AddMarketDays("marketday_jpn", StoreDbFixture::Weekdays("2020-06-29", "2020-07-03"));
    // A 2-for-1 split in the middle of the requested days. If the engine adjusted for it, close or
    // volume would no longer match the downloaded bars.
    store.Exec("INSERT INTO splitdb VALUES ('2020-07-01','0102',2);");
    DownloaderContext ctx;
    ctx.folder = StandinFolder();
    QuoteDownload raw = RunQuoteFetch(ctx, "0102.T", "2020-06-29", "2020-07-04");
    BatchResult r = Engine()->DownloadQuoteBatch("0102.T", "2020-06-29", "2020-07-04");
    EXPECT_EQ(r.symbols["0102.T"].stored, 1);
    std::vector<std::string> expected;
    for (const DownloadedBar& b : raw["0102.T"].bars) {
        char row[128];
        // One decimal, to match the way the fixture's Rows prints REAL values.
        snprintf(row, sizeof row, "%s|%.1f|%lld", b.date.c_str(), b.close, static_cast<long long>(b.volume));
        expected.push_back(row);
    }
    EXPECT_EQ(store.Rows("SELECT date,close,volume FROM kabukadb ORDER BY date;"), expected);
}

TEST_F(UpdateEngineTest, OnlyTheSymbolsAskedForAreStored)
{
    // The downloader prints a symbol nobody asked for, whose code the store knows: its
    // bars are not written.
    store.AddStock("0101", "見本", "0101.T");
    // The store must know 0102 as well; otherwise its bars could be dropped merely for having no
    // code, and the test would prove nothing about the request.
    store.AddStock("0102", "見本", "0102.T");
    store.AddMarketDays("marketday_jpn", StoreDbFixture::Weekdays("2020-06-29", "2020-07-03"));
    scenario.Set("extra 0102.T");
    BatchResult r = Engine()->DownloadQuoteBatch("0101.T", "2020-06-29", "2020-07-04");
    // Uses count because the index operator would add an empty entry for the symbol.
    EXPECT_EQ(r.symbols.count("0102.T"), 0u);
    EXPECT_EQ(r.symbols["0101.T"].stored, 1);
    EXPECT_TRUE(Contains(r.message, "要求していない銘柄のため保存しません: 0102.T\r\n")) << r.message;
    EXPECT_EQ(store.Rows("SELECT DISTINCT code FROM kabukadb;"), std::vector<std::string>{"0101"});
}
