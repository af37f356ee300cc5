// The chart program's price database kabuka.db: its table kabukadb (one row per code
// and day), the opening of the one connection the program shares, the reading of one
// code's daily bars, and the folders the start-up makes.
#pragma once

#include <mutex>

class KeisenList;
class ZSqlElement;

// Every user of the shared kabuka.db connection holds this lock while it works, so
// that a worker that closes and opens the connection again never overlaps another.
std::recursive_mutex& KabukaDbLock();

// The largest daily volume the intake stores: 10^15, far beyond what any market trades
// of one code in a day. A cell beyond it is no volume (its row is refused), so that the
// sum of a year of days stays well within 64 bits.
constexpr long long kKabukaVolumeMax = 1000000000000000LL;

// True when a write of one row failed because the database refuses that row (a code
// that is no text of the code page, a constraint, a value too long): the row is bad, the
// transaction goes on. Any other failure (a full disk, an I/O error, a lock not given)
// may have ended the transaction already and ends the writer's file.
bool KabukaRowRefused(int sqliteResult);

// Opens (creating when missing) <folder>\kabuka.db into the holder, with a busy wait of
// ZSQL_BUSY_WAIT_MS, and makes sure the table and its two indexes exist. Returns the SQLite result of the last statement
// (0 = success); every result also stays in the holder.
int OpenKabukaDb(ZSqlElement* db, const char* kabukaFolder);

// Appends every stored day of the code to the bar list, newest first. A price stored
// as 0 or NULL is absent; a NULL volume is 0. The code is bound, never spliced into
// the statement.
void LoadKabukaSeries(KeisenList* bars, ZSqlElement* db, const char* code);

// <folder>\vkmaster, <folder>\marketday and <dataFolder>\code: each is made when it
// does not exist and its path copied into out (260 bytes), which is returned.
char* CreateVkmasterFolder(const char* root, char* out);
char* CreateMarketdayFolder(const char* root, char* out);
char* CreateCodeFolder(const char* dataFolder, char* out);
