// Inside the library only: reading an SQLite file that came from outside (a sheet
// document from a share or a mail, a tab database) without letting it decide what runs.
// A file's schema can hold views over endless recursive queries, triggers and virtual
// tables: while a `Guard` lives, its connection is defensive, trusts no schema function,
// refuses views and triggers, refuses any value longer than `kMostValue` bytes (a column
// computed from a blob of a gigabyte), and interrupts any statement once its time is up.
// What the connection allowed before comes back when the guard ends.
#pragma once

#include <sqlite3.h>
#include <windows.h>

#include <string>

namespace sqlguard {

// How long a guarded read may take as a whole by default.
constexpr DWORD kReadMs = 20000;
// The longest text or blob a guarded read takes.
constexpr int kMostValue = 1 << 20;

class Guard {
public:
    Guard(sqlite3* db, DWORD limitMs = kReadMs);
    ~Guard();
    // The time ran out: the statement running then failed with SQLITE_INTERRUPT.
    bool TimedOut() const { return timedOut; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    static int Tick(void* self);
    sqlite3* db;
    ULONGLONG deadline;
    bool timedOut = false;
    int saved[4] = {};
    int savedLength = 0;
};

// While a `GrowthBound` lives, the main database of its connection grows by at most
// kGrowthTimes the size of the attached file `source` and kGrowthMargin bytes more; a
// write past that fails with SQLITE_FULL. A file's records can read as far more than the
// file holds (a record shorter than its table reads the column's default, which the file
// keeps once, in its schema), and the limit on each value does not bound how many there
// are: the copy of a file is bounded by what the file is. The connection's own page limit
// comes back when the bound ends.
constexpr long long kGrowthTimes = 16;
constexpr long long kGrowthMargin = 64LL << 20;

class GrowthBound {
public:
    GrowthBound(sqlite3* db, const char* source);
    ~GrowthBound();
    GrowthBound(const GrowthBound&) = delete;
    GrowthBound& operator=(const GrowthBound&) = delete;

private:
    sqlite3* db;
    long long saved = 0;  // the main database's page limit before, 0 when none was set
};

// The same settings for the whole life of a connection that only this library writes
// to but whose file others can replace (no deadline: its statements are its own).
void Harden(sqlite3* db);

// True when `schema` ("main", "filedb" ...) holds an ordinary table `name` (no view,
// virtual or shadow table), compared without case as SQLite does.
bool IsPlainTable(sqlite3* db, const char* schema, const char* name);

// What PRAGMA quick_check finds of `schema`: whole (no page used twice or lost, no record
// longer than its cell says), damaged, or nothing it could read (no database, an error,
// or under a Guard the time ran out).
enum class Health { Whole, Damaged, Unreadable };
Health QuickCheck(sqlite3* db, const char* schema);

}  // namespace sqlguard
