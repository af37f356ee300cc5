// Both programs on one profile at once: the store program's sync read (its own code,
// BuildSyncKabukaDb, on its own connection) runs again and again over Velkarta.exe's
// kabuka.db while the real Velkarta.exe merges the store's rows at its start and
// registers a day file. Nothing is reported as done that was not, and no row is lost; a
// read that outlasts the chart program's wait is reported as a busy database.
#include <gtest/gtest.h>
#include <windows.h>

#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "KorvaneTestSupport.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZSqlElement.h"
#include "model/PriceWrites.h"
#include "model/StoreDb.h"

namespace {

std::string ChartRoot() { return ProgramDataFolder("Velkarta"); }
std::string ChartDb() { return ChartRoot() + "\\data\\kabukadb\\kabuka.db"; }
std::string StoreFolder() { return ProgramDataFolder("korvane") + "\\data\\kabukadb"; }

bool LogSays(const std::string& text)
{
    for (const LogRow& r : ReadLogRows(ChartRoot() + "\\log\\log.zfc"))
        if (r.naiyo.find(text) != std::string::npos) return true;
    return false;
}

bool Until(const std::function<bool()>& seen, DWORD ms)
{
    const ULONGLONG end = GetTickCount64() + ms;
    while (!seen()) {
        if (GetTickCount64() > end) return false;
        Sleep(20);
    }
    return true;
}

const char kChartTable[] =
    "CREATE TABLE IF NOT EXISTS 'kabukadb' (code TEXT NOT NULL,date TEXT NOT NULL,open REAL,high REAL,low REAL,"
    "close REAL,volume INTEGER,PRIMARY KEY(code, date));";

// A daily all-stock file of the chart program's first layout: `codes` codes on one day.
std::string DayFile(const std::string& day, int codes)
{
    std::string text = "SC,名称,市場,業種,日付,株価,x,x,x,始値,高値,安値,x,出来高\r\n";
    for (int c = 0; c < codes; ++c)
        text += std::to_string(30000 + c) + ",n,m,g," + day + ",101,0,0,0,100,102,99,0,5000\r\n";
    return text;
}

// The store program's sync read, again and again on a connection of its own, until
// stopped; every answer kept.
class SyncReads {
public:
    SyncReads()
    {
        worker = std::thread([this] {
            ZSqlElement store;
            if (OpenKabukaDb(&store, StoreFolder().c_str()) != SQLITE_OK) return;
            while (!stop) {
                const std::string result = BuildSyncKabukaDb(*store.GetDb(), ChartDb());
                std::lock_guard<std::mutex> guard(lock);
                answers.push_back(result);
            }
            SQL_Close(&store);
        });
    }
    ~SyncReads() { Stop(); }
    void Stop()
    {
        stop = true;
        if (worker.joinable()) worker.join();
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> guard(lock);
        return answers.size();
    }
    std::vector<std::string> Answers()
    {
        std::lock_guard<std::mutex> guard(lock);
        return answers;
    }

private:
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::vector<std::string> answers;
    std::thread worker;
};

class TwoPrograms : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(FindWindowA("Velkarta", "Velkarta"), nullptr) << "a copy is already running";
        RemoveTree(ChartRoot());
        RemoveTree(ProgramDataFolder("korvane"));
        for (const std::string& f : {ChartRoot(), ChartRoot() + "\\data", ChartRoot() + "\\data\\kabukadb",
                                     ProgramDataFolder("korvane"), ProgramDataFolder("korvane") + "\\data",
                                     StoreFolder()})
            CreateDirectoryA(f.c_str(), nullptr);
        // The chart's prices: 400 codes over 250 days; the store's: the same and a new day,
        // which its sync table offers to the chart.
        const std::string fill = "WITH RECURSIVE c(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM c WHERE i < 1399),"
                                 " d(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM d WHERE j < 249)"
                                 " INSERT INTO kabukadb SELECT i, date('2021-01-04', '+' || j || ' days'),"
                                 " 1, 1, 1, 1, 100 FROM c, d;";
        ASSERT_TRUE(DbExec(ChartDb(), std::string(kChartTable) + fill));
        {
            ZSqlElement store;
            ASSERT_EQ(OpenKabukaDb(&store, StoreFolder().c_str()), SQLITE_OK);
            SQL_Close(&store);
        }
        ASSERT_TRUE(DbExec(StoreFolder() + "\\kabuka.db",
                         fill + "INSERT INTO kabukadb SELECT code, '2022-06-01', 2, 2, 2, 2, 200 FROM kabukadb "
                                "WHERE date = '2021-01-04'; INSERT INTO sync_kabukadb SELECT * FROM kabukadb "
                                "WHERE date = '2022-06-01';"));
        prices = std::stoll(DbValue(ChartDb(), "SELECT count(*) FROM kabukadb"));
        ASSERT_TRUE(DbExec(ChartRoot() + "\\settei.db",
                         "CREATE TABLE koumokutb (koumoku TEXT PRIMARY KEY, value TEXT, sonota1 TEXT);"
                         "INSERT INTO koumokutb VALUES ('sync_korvanka_db','1',NULL),('buckupcreate_ch','0',NULL);"));
    }
    void TearDown() override { RemoveTree(ProgramDataFolder("korvane")); }

    long long prices = 0;
};

}  // namespace

TEST_F(TwoPrograms, TheChartMergesAndRegistersWhileTheStoreReadsAndLosesNothing)
{
    SyncReads reads;
    ASSERT_TRUE(Until([&] { return reads.Count() > 0; }, 30000));
    ProgramRun run("Velkarta.exe");
    HWND main = WaitForWindow("Velkarta", "Velkarta", run.Pid(), 60000);
    ASSERT_NE(main, nullptr);
    HWND panel = FindWindowExA(main, nullptr, "maintpanel", nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Until([] { return LogSays("同期成功") || LogSays("同期失敗"); }, 60000)) << "the merge says how it went";
    const bool merged = LogSays("同期成功");
    const long long mergedRows = merged ? 400 : 0;
    EXPECT_EQ(DbValue(ChartDb(), "SELECT count(*) FROM kabukadb"), std::to_string(prices + mergedRows))
        << "a merge reported done holds every offered row, one reported failed none";

    const std::string day = "2023-06-01";
    ASSERT_TRUE(WriteWholeFile(ChartRoot() + "\\tmp\\createcsv\\day.csv", DayFile(day, 30000)));
    PostMessageA(panel, WM_COMMAND, 150, 0);  // the registration page's run button
    const std::string onDay = "SELECT count(*) FROM kabukadb WHERE date = '" + day + "'";
    const bool ended = Until([&] { return DbValue(ChartDb(), onDay) == "30000" || LogSays("使用中"); }, 120000);
    reads.Stop();
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(120000), 0u);
    EXPECT_TRUE(ended);
    const std::string written = DbValue(ChartDb(), onDay);
    EXPECT_TRUE(written == "30000" || (written == "0" && LogSays("使用中"))) << written;
    EXPECT_EQ(DbValue(ChartDb(), "PRAGMA integrity_check"), "ok");
    for (const std::string& answer : reads.Answers())
        EXPECT_TRUE(answer.empty() || answer.find("error") != std::string::npos) << answer;
    EXPECT_GT(reads.Count(), 1u);
}

TEST_F(TwoPrograms, ARegistrationThatCannotWaitOutTheStoresReadSaysSoAndWritesNothing)
{
    // A read of the store program's longer than the chart program's wait: a read
    // transaction held on the chart's database until released.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(SjisToUtf8(ChartDb()).c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    DbExec(ChartRoot() + "\\settei.db", "UPDATE koumokutb SET value = '0' WHERE koumoku = 'sync_korvanka_db'");
    ProgramRun run("Velkarta.exe");
    HWND main = WaitForWindow("Velkarta", "Velkarta", run.Pid(), 60000);
    ASSERT_NE(main, nullptr);
    HWND panel = FindWindowExA(main, nullptr, "maintpanel", nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM kabukadb;", nullptr, nullptr, nullptr), SQLITE_OK);

    const std::string day = "2023-06-01";
    ASSERT_TRUE(WriteWholeFile(ChartRoot() + "\\tmp\\createcsv\\day.csv", DayFile(day, 500)));
    PostMessageA(panel, WM_COMMAND, 150, 0);
    EXPECT_TRUE(Until([] { return LogSays("データベースが使用中のため登録できませんでした"); }, 60000));
    sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(60000), 0u);
    EXPECT_EQ(DbValue(ChartDb(), "SELECT count(*) FROM kabukadb WHERE date = '" + day + "'"), "0");
    EXPECT_EQ(DbValue(ChartDb(), "SELECT count(*) FROM kabukadb"), std::to_string(prices));
    EXPECT_EQ(DbValue(ChartDb(), "PRAGMA integrity_check"), "ok");
}
