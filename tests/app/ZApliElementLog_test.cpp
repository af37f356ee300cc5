// The application object's log: rows in logtb from one or many threads at once, the
// clock of each row, the masked password, the exact bytes of the text dump, and its
// bounds: rows pruned by age and by count, a dump that holds one row at a time.
#include <gtest/gtest.h>
#include <windows.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "FixedClock.h"
#include "ProcessMemory.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZApliElement.h"
#include "ZSqlElement.h"

namespace {

struct Row {
    std::string date, time, naiyo;  // as stored (UTF-8)
};

std::vector<Row> ReadRows(const std::string& path)
{
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(SjisToUtf8(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path;
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT date,time,naiyo FROM logtb ORDER BY rowid", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [&](int i) {
            const unsigned char* t = sqlite3_column_text(st, i);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        rows.push_back({text(0), text(1), text(2)});
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// An application object whose log is open in a fresh folder, as a program opens it.
class LogTest : public testing::Test {
protected:
    void SetUp() override
    {
        app.SetLogFile(dir.File("log.zfc").c_str());
        app.SetLogFileTxt(dir.File("log.txt").c_str());
        ASSERT_EQ(SQL_Open(app.GetLogFile(), app.GetLogSqlElm()->GetDb()), 0);
        app.CreateLogDb();
    }
    void TearDown() override { SQL_Close(app.GetLogSqlElm()); }

    TempDir dir{"zfc_applog"};
    ZApliElement app;
};

// `rows` rows of about a kilobyte each added by SQL, dated 2025-03-05 a second apart from
// midnight, each text beginning with its number: "000000 ", "000001 " ...
void FillLog(sqlite3* db, int rows)
{
    const std::string sql =
        "BEGIN; WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows - 1) +
        ") INSERT INTO logtb SELECT '2025-03-05', printf('%02d:%02d:%02d', i / 3600, i / 60 % 60, i % 60), "
        "printf('%06d ', i) || hex(zeroblob(500)) FROM n; COMMIT;";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
}

constexpr const char* kChildLogFolder = "APPLOG_CHILD_FOLDER";

// Alternates between the last second of one day and the first of the next on every
// reading, so a row that read the clock twice would mix the two.
std::atomic<int> g_readings{0};
long long g_lastSecond = 0;
long long Midnight() { return g_lastSecond + (g_readings++ % 2); }

}  // namespace

TEST_F(LogTest, RowHoldsTheClockAndTheTextAsUtf8)
{
    {
        FixedClock clock(2025, 3, 5, 9, 7, 3);
        app.UpdLog("****** velkarta_start ******");
        app.UpdLog("銘柄コード,1301を表示");
    }
    auto rows = ReadRows(app.GetLogFile());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].date, "2025-03-05");
    EXPECT_EQ(rows[0].time, "09:07:03");
    EXPECT_EQ(rows[0].naiyo, "****** velkarta_start ******");
    EXPECT_EQ(rows[1].naiyo, SjisToUtf8("銘柄コード,1301を表示"));
}

TEST_F(LogTest, PasswordOfTheUpdateAccountIsNeverLogged)
{
    lstrcpyA(app.FtpPassword, "Pw7dTm2L");
    app.UpdLog("runas ZUpdater mb.user Pw7dTm2L host 60000");
    app.UpdLog("表Pw7dTm2LPw7dTm2L");
    auto rows = ReadRows(app.GetLogFile());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].naiyo, "runas ZUpdater mb.user ******** host 60000");
    EXPECT_EQ(rows[1].naiyo, SjisToUtf8("表****************"));
}

TEST_F(LogTest, RowsFromManyThreadsAreAllPresentIntactAndEachReadsTheClockOnce)
{
    // 23:59:59 on 31 December 2024, then midnight of the new year, alternately.
    FixedClock fixed(2024, 12, 31, 23, 59, 59);
    g_lastSecond = FixedClock::Now();
    ZNowSource previous = ZSetNowSource(Midnight);

    const int threads = 8, perThread = 40;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([this, t] {
            for (int i = 0; i < perThread; ++i) {
                std::string text = "スレッド" + std::to_string(t) + "の行" + std::to_string(i) +
                                   std::string(200, 'x');
                app.UpdLog(text.c_str());
            }
        });
    for (auto& w : workers) w.join();
    ZSetNowSource(previous);

    auto rows = ReadRows(app.GetLogFile());
    ASSERT_EQ(rows.size(), static_cast<size_t>(threads * perThread));
    std::map<std::string, int> seen;
    for (const Row& r : rows) {
        ++seen[r.naiyo];
        bool before = r.date == "2024-12-31" && r.time == "23:59:59";
        bool after = r.date == "2025-01-01" && r.time == "00:00:00";
        EXPECT_TRUE(before || after) << r.date << " " << r.time;
    }
    for (int t = 0; t < threads; ++t)
        for (int i = 0; i < perThread; ++i) {
            std::string text = "スレッド" + std::to_string(t) + "の行" + std::to_string(i) +
                               std::string(200, 'x');
            EXPECT_EQ(seen[SjisToUtf8(text)], 1) << t << "/" << i;
        }
}

TEST_F(LogTest, DumpWritesOneShiftJisLinePerRowInDateAndTimeOrder)
{
    {
        FixedClock clock(2025, 3, 5, 10, 0, 0);
        app.UpdLog("後の行");
    }
    {
        FixedClock clock(2025, 3, 4, 23, 0, 0);
        app.UpdLog("a,b,c");
    }
    {
        FixedClock clock(2025, 3, 5, 9, 30, 0);
        app.UpdLog("一行目\r\n****** forged_end ******\n表\r");
    }
    app.WriteLogTxt();
    std::string expected = "2025-03-04,23:00:00,a,b,c\r\n"
                           "2025-03-05,09:30:00,一行目\\r\\n****** forged_end ******\\n表\\r\r\n"
                           "2025-03-05,10:00:00,後の行\r\n";
    EXPECT_EQ(ReadWholeFile(app.GetLogFileTxt()), expected);
    // The database keeps the text as it was given.
    EXPECT_EQ(ReadRows(app.GetLogFile())[2].naiyo,
              SjisToUtf8("一行目\r\n****** forged_end ******\n表\r"));
}

TEST_F(LogTest, DumpOfAnEmptyTableIsAnEmptyFile)
{
    ASSERT_TRUE(WriteWholeFile(app.GetLogFileTxt(), "old contents\r\n"));
    app.WriteLogTxt();
    EXPECT_TRUE(FileExists(app.GetLogFileTxt()));
    EXPECT_EQ(ReadWholeFile(app.GetLogFileTxt()), "");
}

TEST_F(LogTest, ALogTxtThatCannotBeRewrittenStaysAsItWas)
{
    ASSERT_TRUE(WriteWholeFile(app.GetLogFileTxt(), "old contents\r\n"));
    {
        FixedClock clock(2025, 3, 5, 9, 0, 0);
        app.UpdLog("表示の行");
    }
    // A viewer holds log.txt open and lets others read and delete it, but not write it.
    HANDLE viewer = CreateFileA(app.GetLogFileTxt(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(viewer, INVALID_HANDLE_VALUE);
    app.WriteLogTxt();
    CloseHandle(viewer);
    EXPECT_EQ(ReadWholeFile(app.GetLogFileTxt()), "old contents\r\n");

    // Nothing logged meanwhile is lost: the next dump that can write has the row.
    app.WriteLogTxt();
    EXPECT_EQ(ReadWholeFile(app.GetLogFileTxt()), "2025-03-05,09:00:00,表示の行\r\n");

    // A log.txt whose folder is missing is not made, and neither is the folder.
    app.SetLogFileTxt(dir.File("missing\\log.txt").c_str());
    app.WriteLogTxt();
    EXPECT_FALSE(FileExists(dir.File("missing")));
}

TEST(ZApliElementLog, NothingHappensWhileTheLogIsNotOpen)
{
    TempDir dir("zfc_applog_closed");
    ZApliElement app;
    app.SetLogFileTxt(dir.File("log.txt").c_str());
    app.CreateLogDb();
    app.UpdLog("nowhere");
    app.WriteLogTxt();
    EXPECT_FALSE(FileExists(dir.File("log.txt")));
}

TEST(ZApliElementLog, DestructorClosesTheLog)
{
    TempDir dir("zfc_applog_close");
    std::string path = dir.File("log.zfc");
    {
        ZApliElement app;
        ASSERT_EQ(SQL_Open(path.c_str(), app.GetLogSqlElm()->GetDb()), 0);
        app.CreateLogDb();
        app.UpdLog("bye");
    }
    // A closed database file can be deleted at once.
    EXPECT_TRUE(DeleteFileA(path.c_str()));
}

TEST_F(LogTest, PruningDropsTheRowsOnOrBeforeTheCutoffAndThosePastTheNewestBound)
{
    sqlite3* db = *app.GetLogSqlElm()->GetDb();
    sqlite3_exec(db, "INSERT INTO logtb VALUES ('2025-02-14','','a'),('2025-02-15','','b'),('2025-02-16','','c');",
                 nullptr, nullptr, nullptr);
    app.PruneLog("2025-02-15");
    EXPECT_EQ(DbValue(app.GetLogFile(), "SELECT group_concat(naiyo) FROM logtb"), "c");

    // A log of 500 rows more than the bound keeps the newest of them.
    sqlite3_exec(db, "DELETE FROM logtb;", nullptr, nullptr, nullptr);
    FillLog(db, ZLOG_MAX_ROWS + 500);
    app.PruneLog("2025-01-01");
    EXPECT_EQ(DbValue(app.GetLogFile(), "SELECT count(*) FROM logtb"), std::to_string(ZLOG_MAX_ROWS));
    char newest[16];
    std::snprintf(newest, sizeof newest, "%06d", ZLOG_MAX_ROWS + 499);
    EXPECT_EQ(DbValue(app.GetLogFile(), "SELECT substr(min(naiyo), 1, 6) || '-' || substr(max(naiyo), 1, 6) FROM logtb"),
              std::string("000500-") + newest);
}

// A program that runs for months (the store program in the notification area) keeps its
// log to the bound while it writes, the newest rows kept.
TEST_F(LogTest, RowsWrittenInALongRunStayWithinTheBound)
{
    app.PruneLog(nullptr, 100);
    for (int i = 0; i < 400; ++i) app.UpdLog(("行" + std::to_string(i)).c_str());
    const int kept = std::stoi(DbValue(app.GetLogFile(), "SELECT count(*) FROM logtb"));
    EXPECT_GE(kept, 100);
    EXPECT_LT(kept, 200) << "the bound and the rows written between two looks at it";
    EXPECT_EQ(DbValue(app.GetLogFile(), "SELECT naiyo FROM logtb ORDER BY rowid DESC LIMIT 1"), SjisToUtf8("行399"));
}

// Run by ADumpOfALongLogHoldsOneRowAtATime in a process of its own, so that its peak
// memory is the dump's.
TEST(ZApliElementLogChild, DISABLED_DumpsALongLog)
{
    const std::string folder = EnvironmentText(kChildLogFolder);
    ASSERT_FALSE(folder.empty());
    ZApliElement app;
    app.SetLogFile((folder + "\\log.zfc").c_str());
    app.SetLogFileTxt((folder + "\\log.txt").c_str());
    ASSERT_EQ(SQL_Open(app.GetLogFile(), app.GetLogSqlElm()->GetDb()), 0);
    const PROCESS_MEMORY_COUNTERS before = ProcessMemory();
    const ULONGLONG started = GetTickCount64();
    app.WriteLogTxt();
    const ULONGLONG took = GetTickCount64() - started;
    const PROCESS_MEMORY_COUNTERS after = ProcessMemory();
    SQL_Close(app.GetLogSqlElm());
    const double grew = (after.PeakWorkingSetSize - before.WorkingSetSize) / 1048576.0;
    std::printf("a dump of 40,000 rows of a kilobyte: %llu ms, peak working set grew by %.1f MB\n", took, grew);
    EXPECT_LT(grew, 16.0) << "the rows were held, not streamed";
    EXPECT_LT(took, 30000u);
}

// A log of 40,000 rows of a kilobyte (about 40 MB): the dump writes every row in order and
// holds one at a time (the list of every row grew the program by as much as the log).
TEST(ZApliElementLog, ADumpOfALongLogHoldsOneRowAtATime)
{
    TempDir dir("zfc_applog_long");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(SjisToUtf8(dir.File("log.zfc")).c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE logtb (date TEXT,time TEXT,naiyo TEXT);", nullptr, nullptr, nullptr);
        FillLog(db, 40000);
        sqlite3_close(db);
    }
    EXPECT_EQ(RunChildTest("ZApliElementLogChild.DISABLED_DumpsALongLog", kChildLogFolder, dir.Path(), 120000), 0u);
    const std::string text = ReadWholeFile(dir.File("log.txt"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 40000);
    EXPECT_EQ(text.rfind("2025-03-05,00:00:00,000000 ", 0), 0u);
    EXPECT_NE(text.find("\r\n2025-03-05,11:06:39,039999 "), std::string::npos);
}
