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
