// Reading an SQLite file that came from outside (a chart document, a sheet) with whatever
// lies beside it.
//
// A "-journal" or "-wal" beside such a file came with it and is foreign too. SQLite never
// acts on one in place: rolling a journal back, SQLite first asks for the file whose name
// (a "super-journal") the journal may end with, any path, a \\host\share one included,
// and afterwards deletes that file when its bytes read as a list of journals. So the file
// and its leftovers are copied into a private folder, the name is cut off the journal's
// copy, and SQLite brings the copy to its last whole state there. That copy then takes the
// file's place and the leftovers beside it are removed, which is what SQLite's own rollback
// would have left; a save that comes later never meets them.
//
// Reading such a file checks it first (PRAGMA quick_check: a corrupt file whose records
// share pages would read as far more than it holds) and reads it under the guarded
// settings: nothing the file brings runs, no value above 1 MB is taken, the check and the
// read end within one time limit, and the connection's main database (with any other the
// read fills after it) grows by at most a bound from the file's size (16 times it and
// 64 MB more: a file's records can read as far more than they hold, a column's default
// filling every record shorter than its table).
#pragma once

#include <sqlite3.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ZfcExport.h"

// What became of the leftovers beside a file.
enum class ZLeftovers {
    None,     // nothing lay beside it
    Settled,  // the file holds its last whole state and nothing lies beside it any more
    Refused,  // they could not be settled: they stay beside the file, which keeps either
              // its own bytes or its last whole state
};

// The largest file, and the largest leftover, that the framework's documents settle.
constexpr long long ZFOREIGN_MOST_BYTES = 1LL << 30;

// Settles a "-journal" or "-wal" beside `path` (Shift-JIS) as above. Neither the file nor
// a leftover may be larger than `mostBytes`, nor may a journal state a larger file (its
// header gives the size the rollback makes the file, whatever the journal holds): that is
// refused before SQLite makes it. On Refused, `why` (may be null) gets a sentence for the
// user (Shift-JIS).
ZFC_API ZLeftovers SettleForeignLeftovers(const char* path, long long mostBytes, std::string* why);

// How a guarded read ended.
enum class ZForeignRead {
    Done,      // `read` returned true
    Corrupt,   // the quick check found damage; `read` did not run
    Late,      // the time ran out (the statement running then failed)
    TooLarge,  // `read` failed as the database it fills reached the bound from the file's size
    Failed,    // `read` returned false for another reason
};

// Checks schema `schema` of `db` (an attached file) and then runs `read`, as described
// above, within `limitMs` together.
ZFC_API ZForeignRead ReadForeignDb(sqlite3* db, const char* schema, DWORD limitMs, const std::function<bool()>& read);

// One step of a read that fills more than the main database: `read` writes only to the
// database `target` of the connection ("main", or another attached one, such as a copy
// made from what the steps before wrote).
struct ZForeignStep {
    const char* target;
    std::function<bool()> read;
};
// The same in steps run in order under the one check and the one time limit, the first
// step's target being main. The bound from the file's size is one for all of them: each
// step's database grows by at most what the steps before left of it, and theirs grow no
// more meanwhile. A step that fails ends the read.
ZFC_API ZForeignRead ReadForeignDb(sqlite3* db, const char* schema, DWORD limitMs, const std::vector<ZForeignStep>& steps);

// A sentence for the user (Shift-JIS) on a read that ended as `how`; empty for Done.
ZFC_API const char* ForeignReadText(ZForeignRead how);
