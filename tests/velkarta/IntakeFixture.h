// What the price-intake tests share: a data folder (<data>\kabukadb with kabuka.db open
// in a connection holder, <data>\buckup) in a fresh temporary folder, readers of the
// rows written, the states a write of another process leaves a database in, and writes that
// fail.
#pragma once

#include <sqlite3.h>
#include <windows.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "ZSqlElement.h"
#include "model/KabukaBackup.h"
#include "model/KabukaDb.h"

namespace intake_test {

class KabukaFixture {
public:
    KabukaFixture();
    ~KabukaFixture();

    const KabukaFolders& Folders() const { return folders; }
    ZSqlElement* Db() { return &db; }
    std::string File(const std::string& name) const { return dir.File(name); }
    const std::string& Root() const { return dir.Path(); }

    // Runs UTF-8 SQL on the open connection; false on failure.
    bool Exec(const std::string& sql);
    // Rows of "SELECT code,date,open,high,low,close,volume FROM kabukadb" in key order, each
    // "code|date|open|high|low|close|volume" with NULL as "-" and numbers as %g.
    std::vector<std::string> Rows(const std::string& where = "");
    // Closes and opens the database again (as the workers do).
    void Reopen();

private:
    TempDir dir{"kabuka"};
    KabukaFolders folders;
    ZSqlElement db;
};

// For the length of a scope, SQLite's writes fail as a disk fails them: once armed, the
// next `count` writes to any file fail with the Windows error given (ERROR_DISK_FULL is
// SQLite's SQLITE_FULL, ERROR_WRITE_FAULT its SQLITE_IOERR), then writes succeed again.
// The fault sits in the Windows file layer's own WriteFile, below the suite's layers.
class FailingWrites {
public:
    FailingWrites();
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;
    void Arm(int count, DWORD error);
    int Failed() const;  // writes failed so far
};

// The rows of a query on any database file, as Rows() formats them.
std::vector<std::string> QueryRows(sqlite3* db, const std::string& sql);

// What a process killed in the middle of a write leaves of a price database: the write's
// pages in the file and its hot journal beside it (copied while the write was open).
void LeaveHotJournal(const std::string& path);

// A write of another connection to a price database whose pages spilled into the file
// before its commit: it holds the file's exclusive lock until it ends (Release, or the
// end of the object), rolled back.
class SpilledWrite {
public:
    explicit SpilledWrite(const std::string& path);
    ~SpilledWrite() { Release(); }
    void Release();
    SpilledWrite(const SpilledWrite&) = delete;
    SpilledWrite& operator=(const SpilledWrite&) = delete;

private:
    sqlite3* db = nullptr;
};

}  // namespace intake_test
