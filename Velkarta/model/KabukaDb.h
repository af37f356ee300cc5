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
