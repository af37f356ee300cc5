/*
 * Sets up a price database in a temporary data folder, reads its rows back as text, and puts
 * SQLite files into two awkward states: writes that fail, and a transaction caught half written.
 * The fixture holds one connection and closes it before the folder goes. Failing writes run on
 * process-wide counters that a replacement WriteFile in SQLite's win32 layer consults. The
 * half-written state comes from a second connection whose changed pages leave a tiny cache before
 * any commit.
 */
#include "IntakeFixture.h"

#include <windows.h>

#include <atomic>
#include <cstdio>

#include <gtest/gtest.h>

#include "TestWindows.h"
#include "ZFileFolder.h"

namespace intake_test {

// folders is computed from dir, which relies on the class declaring dir first: members are
// initialised in declaration order.
KabukaFixture::KabukaFixture() : folders(KabukaFoldersOf(dir.File("data")))
{
    // CreateDirectoryA makes one level only, so the data folder has to come before its two
    // subfolders.
    CreateDirectoryA(folders.data.c_str(), nullptr);
    CreateDirectoryA(folders.kabuka.c_str(), nullptr);
    CreateDirectoryA(folders.buckup.c_str(), nullptr);
    OpenKabukaDb(&db, folders.kabuka.c_str());
}

KabukaFixture::~KabukaFixture()
{
    // A restore's delete of the folder it replaced ends before the folder goes.
    WaitReplacedKabukaDelete();
    if (*db.GetDb()) sqlite3_close_v2(*db.GetDb());
    db.InitDb();
}

bool KabukaFixture::Exec(const std::string& sql)
{
    return sqlite3_exec(*db.GetDb(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::vector<std::string> KabukaFixture::Rows(const std::string& where)
{
    return QueryRows(*db.GetDb(), "SELECT code,date,open,high,low,close,volume FROM kabukadb " + where +
                                      " ORDER BY code, date");
}

void KabukaFixture::Reopen()
{
    if (*db.GetDb()) sqlite3_close_v2(*db.GetDb());
    db.InitDb();
    OpenKabukaDb(&db, folders.kabuka.c_str());
}

namespace {

std::atomic<int> g_toFail{0};
std::atomic<int> g_failed{0};
std::atomic<DWORD> g_error{ERROR_DISK_FULL};

BOOL WINAPI FailableWriteFile(HANDLE h, LPCVOID buffer, DWORD size, LPDWORD done, LPOVERLAPPED o)
{
    // A failed exchange reloads left, so concurrent writers share the count exactly: with 2 armed
    // and three writes at once, two fail and one goes through.
    for (int left = g_toFail.load(); left > 0;) {
        if (g_toFail.compare_exchange_weak(left, left - 1)) {
            ++g_failed;
            if (done) *done = 0;
            SetLastError(g_error);
            return FALSE;
        }
    }
    // Calls the Windows function directly, not SQLite's table entry, which would lead back here.
    return WriteFile(h, buffer, size, done, o);
}

sqlite3_vfs* WindowsFiles() { return sqlite3_vfs_find("win32"); }

}  // namespace

FailingWrites::FailingWrites()
{
    g_toFail = 0;
    g_failed = 0;
    WindowsFiles()->xSetSystemCall(WindowsFiles(), "WriteFile", reinterpret_cast<sqlite3_syscall_ptr>(FailableWriteFile));
}

FailingWrites::~FailingWrites()
{
    // A null pointer makes SQLite put its own default WriteFile back.
    WindowsFiles()->xSetSystemCall(WindowsFiles(), "WriteFile", nullptr);
    g_toFail = 0;
}

void FailingWrites::Arm(int count, DWORD error)
{
    // The error is set before the count, so a write that sees the new count also finds its error.
    g_error = error;
    g_toFail = count;
}

int FailingWrites::Failed() const { return g_failed; }

std::vector<std::string> QueryRows(sqlite3* db, const std::string& sql)
{
    std::vector<std::string> rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return {"prepare failed"};
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            if (c) row += "|";
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_NULL: row += "-"; break;
            case SQLITE_INTEGER: row += std::to_string(sqlite3_column_int64(st, c)); break;
            case SQLITE_FLOAT: {
                char text[64];
                // %g drops trailing zeros, so a REAL 10.0 and an INTEGER 10 both read "10".
                std::snprintf(text, sizeof text, "%g", sqlite3_column_double(st, c));
                row += text;
                break;
            }
            default: row += reinterpret_cast<const char*>(sqlite3_column_text(st, c)); break;
            }
        }
        rows.push_back(row);
    }
    sqlite3_finalize(st);
    return rows;
}

namespace {

// A write of more pages than the cache holds, so that SQLite writes them into the file
// before the commit, under the exclusive lock and with its journal hot.
const char kSpillingWrite[] =
    "PRAGMA cache_size = 2; BEGIN IMMEDIATE; UPDATE kabukadb SET volume = -1;"
    "INSERT INTO kabukadb SELECT code, date(date, '+200 years'), open, high, low, close, -1 FROM kabukadb;";

}  // namespace

void LeaveHotJournal(const std::string& path)
{
    const std::string committed = ReadWholeFile(path);
    SpilledWrite write(path);
    ASSERT_TRUE(CopyFileA(path.c_str(), (path + ".cut").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((path + "-journal").c_str(), (path + "-journal.cut").c_str(), FALSE));
    // The rollback removes the live journal, and the last move below needs that: it has no replace
    // flag and would fail on an existing file.
    write.Release();
    ASSERT_NE(ReadWholeFile(path + ".cut"), committed) << "the write reached the file";
    ASSERT_TRUE(MoveFileExA((path + ".cut").c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING));
    ASSERT_TRUE(MoveFileExA((path + "-journal.cut").c_str(), (path + "-journal").c_str(), 0));
}

SpilledWrite::SpilledWrite(const std::string& path)
{
    // sqlite3_open takes UTF-8, while the paths here are Shift-JIS.
    sqlite3_open(SjisToUtf8(path).c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, kSpillingWrite, nullptr, nullptr, nullptr), SQLITE_OK);
}

void SpilledWrite::Release()
{
    // Makes a second call harmless, as when the destructor follows an explicit Release.
    if (!db) return;
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    db = nullptr;
}

}  // namespace intake_test
