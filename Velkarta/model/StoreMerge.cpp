/*
 * Copies price rows from a second SQLite database into the one the caller holds open.
 * StoreDbToMerge yields the path of a database ready to be read, and MergeStoreKabukaDb attaches
 * it and inserts its rows in one transaction under the shared lock. An empty string means nothing
 * to merge from the first, but success from the second.
 */
#include "StoreMerge.h"

#include <mutex>
#include <vector>

#include "KabukaDb.h"
#include "ZFileFolder.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"

namespace {

// OR IGNORE keeps the existing row where a new one would break a uniqueness constraint.
const char* const kInsert =
    "INSERT OR IGNORE INTO main.kabukadb (code, date, open, high, low, close, volume)\n"
    "SELECT code, date, open, high, low, close, volume\n"
    "FROM korvane.sync_kabukadb";

std::string Failure(const char* step, sqlite3* db) { return std::string(step) + " error: " + sqlite3_errmsg(db); }

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

int Attach(sqlite3* db, const char* sjisPath)
{
    const std::string name = SQL_PathName(sjisPath);
    if (name.empty()) return SQLITE_CANTOPEN;
    // Binding the path spares quoting it inside the SQL text.
    ZSqlStatement st(db, "ATTACH DATABASE ? AS korvane;");
    if (!st) return st.PrepareResult();
    sqlite3_bind_text(st.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st.get());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

std::string StoreDbToMerge(const std::string& storeKabukaFolder)
{
    const std::string db = storeKabukaFolder + "\\kabuka.db";
    // An updating.txt beside the database makes it count as absent.
    if (!isliveFile(db.c_str()) || isliveFile((storeKabukaFolder + "\\updating.txt").c_str())) return {};
    return db;
}

std::string MergeStoreKabukaDb(ZSqlElement* holder, const char* storeDbPath)
{
    std::lock_guard<std::recursive_mutex> guard(KabukaDbLock());
    sqlite3* db = *holder->GetDb();
    if (Exec(db, "BEGIN IMMEDIATE;") != SQLITE_OK) return Failure("BEGIN IMMEDIATE", db);
    if (Attach(db, storeDbPath) != SQLITE_OK) {
        std::string failure = Failure("ATTACH DATABASE", db);
        Exec(db, "ROLLBACK;");
        return failure;
    }
    // After the attach, a failure rolls back and lets the store's database go again.
    auto undo = [db](const char* step) {
        // The message is read first, as later calls replace it. The rollback precedes the detach
        // because SQLite refuses to detach inside a transaction.
        std::string failure = Failure(step, db);
        Exec(db, "ROLLBACK;");
        Exec(db, "DETACH DATABASE korvane;");
        return failure;
    };
    if (Exec(db, kInsert) != SQLITE_OK) return undo("INSERT");
    if (Exec(db, "COMMIT;") != SQLITE_OK) return undo("COMMIT");
    // The rows are already committed here, so this failure does not undo them.
    if (Exec(db, "DETACH DATABASE korvane;") != SQLITE_OK) return Failure("DETACH DATABASE", db);
    return {};
}
