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
#include <vector>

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
// are: the copy of a file is bounded by what the file is. A read that fills another
// database of the connection after main (a second copy made from the first) moves the
// bound on to it: the databases bounded before grow no more, and the new one takes what
// they left, so that all of them together stay within the one bound. The connection's
// own page limits come back when the bound ends.
constexpr long long kGrowthTimes = 16;
constexpr long long kGrowthMargin = 64LL << 20;

class GrowthBound {
public:
    GrowthBound(sqlite3* db, const char* source);
    ~GrowthBound();
    // From now on `target` ("state", another attached database; not the source) is the
    // database that may grow, by what the bound has left.
    void MoveTo(const char* target);
    GrowthBound(const GrowthBound&) = delete;
    GrowthBound& operator=(const GrowthBound&) = delete;

private:
    // A database under the bound: its page size, its size when it came under it and its
    // own page limit before.
    struct Bounded {
        std::string schema;
        long long pageSize = 0;
        long long startPages = 0;
        long long saved = 0;
    };
    // Limits `schema` to its size now and `bytes` more.
    void Limit(const char* schema, long long bytes);

    sqlite3* db;
    long long budget = -1;  // the bytes the bounded databases may grow together; -1: no bound
    std::vector<Bounded> bounded;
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
