// SQLite's own file I/O as the suite builds it: reads and writes are plain calls on a
// synchronous handle (no OVERLAPPED), a rollback journal is written in blocks, pages
// spilled and rolled back come back intact, also after a process that died half way,
// another process still meets the database's locks, and the suite's layer keeps to
// Windows' own whichever layer was SQLite's default when it was first used.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "NetTestSupport.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "ZSqlElement.h"

namespace {

constexpr const char* kChildDatabase = "ZSUITE_SQLITE_CHILD_DB";
constexpr const char* kChildHolds = "Local\\zsuite_sqlite_child_holds";
constexpr const char* kChildMayGo = "Local\\zsuite_sqlite_child_may_go";
constexpr const char* kChildSynchronous = "ZSUITE_SQLITE_CHILD_SYNCHRONOUS";
constexpr DWORD kChildDied = 7;

void Exec(sqlite3* db, const std::string& sql)
{
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
}

std::string One(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    std::string value = "(none)";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return value;
}

// ReadFile and WriteFile calls of the VFS, counted by whether they carry an OVERLAPPED,
// and the writes by size.
struct FileCalls {
    int plain = 0;
    int overlapped = 0;
    int fourByteWrites = 0;
    DWORD largestWrite = 0;
    void Count(const OVERLAPPED* o) { ++(o ? overlapped : plain); }
    void CountWrite(DWORD size)
    {
        fourByteWrites += size == 4;
        largestWrite = std::max(largestWrite, size);
    }
} fileCalls;

BOOL WINAPI RecordingReadFile(HANDLE h, LPVOID buffer, DWORD size, LPDWORD done, LPOVERLAPPED o)
{
    fileCalls.Count(o);
    return ReadFile(h, buffer, size, done, o);
}

BOOL WINAPI RecordingWriteFile(HANDLE h, LPCVOID buffer, DWORD size, LPDWORD done, LPOVERLAPPED o)
{
    fileCalls.Count(o);
    fileCalls.CountWrite(size);
    return WriteFile(h, buffer, size, done, o);
}

// 3,000 rows of 200-byte texts over some 150 pages, keys spread over the table.
void FillPrices(sqlite3* db)
{
    Exec(db, "CREATE TABLE kabukadb (code INTEGER, date TEXT, memo TEXT, PRIMARY KEY(code, date));");
    Exec(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999)"
             " INSERT INTO kabukadb SELECT (i * 7919) % 3000, '2024-01-04', printf('%0200d', i) FROM n;");
}

class SqliteFile : public testing::Test {
protected:
    void SetUp() override
    {
        dir = std::make_unique<TempDir>("sqlitefile");
        path = dir->File("kabuka.db");
        ASSERT_EQ(SQL_Open(path.c_str(), &db), SQLITE_OK);
    }
    void TearDown() override
    {
        sqlite3_close(db);
        dir.reset();
    }
    std::unique_ptr<TempDir> dir;
    std::string path;
    sqlite3* db = nullptr;
};

}  // namespace

TEST_F(SqliteFile, ReadsAndWritesCarryNoOverlapped)
{
    // Under Wine a read or write that carries an OVERLAPPED, even on a synchronous handle,
    // posts its completion to the wineserver: a round trip for every page. The VFS's calls
    // are watched through its system-call table.
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    ASSERT_EQ(vfs->xSetSystemCall(vfs, "ReadFile", reinterpret_cast<sqlite3_syscall_ptr>(RecordingReadFile)), SQLITE_OK);
    ASSERT_EQ(vfs->xSetSystemCall(vfs, "WriteFile", reinterpret_cast<sqlite3_syscall_ptr>(RecordingWriteFile)),
              SQLITE_OK);
    FillPrices(db);
    sqlite3_close(db);
    ASSERT_EQ(SQL_Open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(One(db, "SELECT count(*) FROM kabukadb;"), "3000");
    vfs->xSetSystemCall(vfs, "ReadFile", nullptr);
    vfs->xSetSystemCall(vfs, "WriteFile", nullptr);
    EXPECT_GT(fileCalls.plain, 100);
    EXPECT_EQ(fileCalls.overlapped, 0);
}

TEST_F(SqliteFile, SpilledPagesRollBackAndTheFileStaysWhole)
{
    // A cache of 10 pages makes the transaction write its pages into the file before the
    // end; the rollback reads them back from the journal.
    FillPrices(db);
    const std::string before = One(db, "SELECT sum(length(memo)) || ':' || group_concat(code || memo, '') FROM kabukadb;");
    Exec(db, "PRAGMA cache_size = 10;");
    Exec(db, "BEGIN;");
    Exec(db, "UPDATE kabukadb SET memo = printf('%0300d', code);");
    Exec(db, "INSERT INTO kabukadb SELECT code, '2024-01-05', memo FROM kabukadb;");
    Exec(db, "ROLLBACK;");
    sqlite3_close(db);
    ASSERT_EQ(SQL_Open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(One(db, "PRAGMA integrity_check;"), "ok");
    EXPECT_EQ(One(db, "SELECT sum(length(memo)) || ':' || group_concat(code || memo, '') FROM kabukadb;"), before);
    EXPECT_FALSE(FileExists(path + "-journal"));
}

TEST_F(SqliteFile, TheJournalIsWrittenInBlocks)
{
    // Each journaled page is three writes of SQLite's (its number, the page, a checksum):
    // they reach the file gathered, with the same bytes (the rollback test reads them).
    FillPrices(db);
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    fileCalls = FileCalls();
    ASSERT_EQ(vfs->xSetSystemCall(vfs, "WriteFile", reinterpret_cast<sqlite3_syscall_ptr>(RecordingWriteFile)),
              SQLITE_OK);
    Exec(db, "UPDATE kabukadb SET memo = printf('%0300d', code);");
    vfs->xSetSystemCall(vfs, "WriteFile", nullptr);
    EXPECT_EQ(fileCalls.fourByteWrites, 0);
    EXPECT_GT(fileCalls.largestWrite, 100000u);
    EXPECT_EQ(One(db, "SELECT count(*) FROM kabukadb WHERE length(memo) = 300;"), "3000");
}

// Run by AProcessThatDiesHalfWayLeavesTheDatabaseAsItWas in a process of its own: with
// the synchronous setting named by the environment and a cache of 10 pages, changes
// every row of the database named there, so that pages reach the file, and dies before
// the commit.
TEST(SqliteFileChild, DISABLED_DiesHalfWayThroughATransaction)
{
    const std::string path = EnvironmentText(kChildDatabase), synchronous = EnvironmentText(kChildSynchronous);
    ASSERT_FALSE(path.empty() || synchronous.empty());
    sqlite3* db = nullptr;
    ASSERT_EQ(SQL_Open(path.c_str(), &db), SQLITE_OK);
    Exec(db, std::string("PRAGMA synchronous = ") + synchronous + "; PRAGMA cache_size = 10;");
    Exec(db, "BEGIN;");
    Exec(db, "UPDATE kabukadb SET memo = printf('%0300d', code);");
    Exec(db, "INSERT INTO kabukadb SELECT code, '2024-01-05', memo FROM kabukadb;");
    TerminateProcess(GetCurrentProcess(), kChildDied);
}

TEST_F(SqliteFile, AProcessThatDiesHalfWayLeavesTheDatabaseAsItWas)
{
    // Without syncs (synchronous OFF) only the order of the writes keeps a page from
    // reaching the database before its journal record.
    FillPrices(db);
    const char* contents = "SELECT count(*) || ':' || sum(length(memo)) || ':' || group_concat(code || memo, '') FROM kabukadb;";
    for (const char* synchronous : {"OFF", "FULL"}) {
        const std::string before = One(db, contents);
        sqlite3_close(db);
        db = nullptr;
        SetEnvironmentVariableA(kChildDatabase, path.c_str());
        SetEnvironmentVariableA(kChildSynchronous, synchronous);
        ProgramRun child(ThisTestProgram(), ChildTestArguments("SqliteFileChild.DISABLED_Dies*"));
        EXPECT_EQ(child.WaitExit(60000), kChildDied) << synchronous;
        EXPECT_TRUE(FileExists(path + "-journal")) << synchronous;
        ASSERT_EQ(SQL_Open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(One(db, contents), before) << synchronous;
        EXPECT_EQ(One(db, "PRAGMA integrity_check;"), "ok") << synchronous;
        EXPECT_FALSE(FileExists(path + "-journal")) << synchronous;
    }
    SetEnvironmentVariableA(kChildDatabase, nullptr);
    SetEnvironmentVariableA(kChildSynchronous, nullptr);
}

// Run by OtherProcessMeetsTheLocks in a process of its own: holds an exclusive lock on the
// database named by the environment, with a row written, until told to go; then commits.
TEST(SqliteFileChild, DISABLED_HoldsTheLockUntilToldToGo)
{
    const std::string path = EnvironmentText(kChildDatabase);
    ASSERT_FALSE(path.empty());
    HANDLE holds = OpenEventA(EVENT_MODIFY_STATE, FALSE, kChildHolds);
    HANDLE mayGo = OpenEventA(SYNCHRONIZE, FALSE, kChildMayGo);
    ASSERT_TRUE(holds && mayGo);
    sqlite3* db = nullptr;
    ASSERT_EQ(SQL_Open(path.c_str(), &db), SQLITE_OK);
    Exec(db, "BEGIN EXCLUSIVE;");
    Exec(db, "INSERT INTO kabukadb VALUES (9999, '2024-01-05', 'child');");
    SetEvent(holds);
    WaitForSingleObject(mayGo, 20000);
    Exec(db, "COMMIT;");
    sqlite3_close(db);
    CloseHandle(holds);
    CloseHandle(mayGo);
}

TEST_F(SqliteFile, OtherProcessMeetsTheLocks)
{
    FillPrices(db);
    HANDLE holds = CreateEventA(nullptr, TRUE, FALSE, kChildHolds);
    HANDLE mayGo = CreateEventA(nullptr, TRUE, FALSE, kChildMayGo);
    SetEnvironmentVariableA(kChildDatabase, path.c_str());
    ProgramRun child(ThisTestProgram(), ChildTestArguments("SqliteFileChild.DISABLED_Holds*"));
    ASSERT_EQ(WaitForSingleObject(holds, 30000), WAIT_OBJECT_0);

    // Held by the other process: this one can neither read nor start writing.
    sqlite3_busy_timeout(db, 0);
    EXPECT_EQ(sqlite3_exec(db, "SELECT count(*) FROM kabukadb;", nullptr, nullptr, nullptr), SQLITE_BUSY);
    EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_BUSY);
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);

    SetEvent(mayGo);
    EXPECT_EQ(child.WaitExit(30000), 0u);
    EXPECT_EQ(One(db, "SELECT memo FROM kabukadb WHERE code = 9999;"), "child");
    EXPECT_EQ(One(db, "SELECT count(*) FROM kabukadb;"), "3001");
    SetEnvironmentVariableA(kChildDatabase, nullptr);
    CloseHandle(holds);
    CloseHandle(mayGo);
}

// Run by TheSuitesLayerKeepsToWindowsWhicheverLayerWasTheDefault in a process of its own,
// where the suite's file layer is not in use yet: another layer is SQLite's default when
// the suite opens its first database, and is gone (its memory cleared) before the next
// open. The database named by the environment opens again, takes a write and reads it
// back all the same.
TEST(SqliteFileChild, DISABLED_OpensAfterTheDefaultItFirstMetIsGone)
{
    const std::string path = EnvironmentText(kChildDatabase);
    ASSERT_FALSE(path.empty());
    sqlite3_vfs* windows = sqlite3_vfs_find(nullptr);
    auto passing = std::make_unique<sqlite3_vfs>(*windows);
    passing->zName = "passing-layer";
    ASSERT_EQ(sqlite3_vfs_register(passing.get(), 1), SQLITE_OK);
    sqlite3* db = nullptr;
    ASSERT_EQ(SQL_Open(path.c_str(), &db), SQLITE_OK);
    Exec(db, "CREATE TABLE t (x); INSERT INTO t VALUES (1);");
    sqlite3_close(db);
    sqlite3_vfs_register(windows, 1);
    sqlite3_vfs_unregister(passing.get());
    std::memset(static_cast<void*>(passing.get()), 0, sizeof(sqlite3_vfs));
    ASSERT_EQ(SQL_Open(path.c_str(), &db), SQLITE_OK);
    Exec(db, "INSERT INTO t VALUES (2);");
    EXPECT_EQ(One(db, "SELECT sum(x) FROM t;"), "3");
    sqlite3_close(db);
}

TEST_F(SqliteFile, TheSuitesLayerKeepsToWindowsWhicheverLayerWasTheDefault)
{
    const std::string child = dir->File("child.db");
    SetEnvironmentVariableA(kChildDatabase, child.c_str());
    ProgramRun run(ThisTestProgram(), ChildTestArguments("SqliteFileChild.DISABLED_OpensAfter*"));
    EXPECT_EQ(run.WaitExit(60000), 0u) << "the child's databases opened through a layer that was gone";
    SetEnvironmentVariableA(kChildDatabase, nullptr);
}
