/*
 * Opens the price database, makes its tables and replaces or extends their rows. The three imports
 * share one pattern: the source is checked first, then InTransaction deletes the old rows and
 * inserts the new ones, so a failure that ends the body brings the old rows back. Texts pass
 * through Utf8Of on their way into the database. None of these functions takes StoreDbLock()
 * itself, so the caller must hold it around each call on the shared connection.
 */
#include "StoreDb.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Shared/ReferenceFiles.h"
#include "StoreCodeList.h"
#include "ZDateText.h"
#include "ZCodeConv.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"

// The local static is constructed on first use, and C++ makes that safe between threads. The mutex
// is recursive, so a thread that already holds it can call something that locks it again without
// deadlock.
std::recursive_mutex& StoreDbLock()
{
    static std::recursive_mutex lock;
    return lock;
}

// IF NOT EXISTS lets the whole list run at every opening. The market-day entry holds two
// statements separated by a semicolon, which sqlite3_exec runs in turn; preparing it as one
// statement would take only the first.
const char* const kStoreSchema[7] = {
    "CREATE TABLE IF NOT EXISTS 'kabukadb' (code TEXT NOT NULL,date TEXT NOT NULL,open REAL,high REAL,low REAL,"
    "close REAL,volume INTEGER,PRIMARY KEY(code, date))",
    "CREATE INDEX IF NOT EXISTS idx_kabukadb_code ON kabukadb (code)",
    "CREATE INDEX IF NOT EXISTS idx_kabukadb_date ON kabukadb (date)",
    "CREATE TABLE IF NOT EXISTS 'marketday_jpn' (date TEXT NOT NULL PRIMARY KEY);"
    "CREATE TABLE IF NOT EXISTS 'marketday_usa' (date TEXT NOT NULL PRIMARY KEY)",
    "CREATE TABLE IF NOT EXISTS 'stockinfo' (code TEXT NOT NULL PRIMARY KEY,name TEXT,sector TEXT,market TEXT,"
    "yahoo_symbol TEXT)",
    "CREATE TABLE IF NOT EXISTS 'splitdb' (date TEXT NOT NULL,code TEXT NOT NULL,split_ratio REAL NOT NULL,"
    "PRIMARY KEY(date, code))",
    "CREATE TABLE IF NOT EXISTS 'sync_kabukadb' (code TEXT NOT NULL,date TEXT NOT NULL,open REAL,high REAL,low REAL,"
    "close REAL,volume INTEGER,PRIMARY KEY(code, date))",
};

namespace {

constexpr int kBusyWaitMs = 10000;

void Exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

bool ExecOk(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// SQLite cannot bind a table name as a parameter, so it has to be joined into the SQL text.
// ImportMarketDayCsv and LoadMarketDays do that only after the name has passed this check.
bool KnownMarketDayTable(const char* table)
{
    return table && (strcmp(table, "marketday_jpn") == 0 || strcmp(table, "marketday_usa") == 0);
}

// Runs "BEGIN", the body and "COMMIT"; any failure rolls back. The body's result
// decides whether to commit.
template <class Body>
bool InTransaction(sqlite3* db, Body body)
{
    if (!ExecOk(db, "BEGIN TRANSACTION;")) return false;
    // A body that returns false skips the COMMIT. A COMMIT refused because the database is busy
    // leaves the transaction open, so it needs the ROLLBACK too; otherwise the next BEGIN on this
    // connection would fail.
    if (!body() || !ExecOk(db, "COMMIT;")) {
        Exec(db, "ROLLBACK;");
        return false;
    }
    return true;
}

}  // namespace

std::string Utf8Of(const std::string& sjis)
{
    // One Shift-JIS byte can become three in UTF-8, as a half-width katakana does, so a text of 4
    // bytes gets 13 with the terminator. The resize below cuts the string back to what was
    // written.
    std::string out(sjis.size() * 3 + 1, '\0');
    if (!ConvSJIStoUTF(sjis.c_str(), out.data(), out.size())) return "";
    out.resize(strlen(out.c_str()));
    return out;
}

std::string SjisOf(const char* utf8)
{
    if (!utf8) return "";
    // The Shift-JIS form of a character takes no more bytes than its UTF-8 form (a kana takes 2
    // against 3), so the input length plus a terminator is enough.
    std::string out(strlen(utf8) + 1, '\0');
    if (!ConvUTFtoSJIS(utf8, out.data(), out.size())) return "";
    out.resize(strlen(out.c_str()));
    return out;
}

int OpenKabukaDb(ZSqlElement* element, const char* folder)
{
    const std::string path = std::string(folder) + "\\kabuka.db";
    int result = SQL_Open(path.c_str(), element->GetDb());
    if (result != SQLITE_OK) return result;
    // Set before the schema runs, so that making the tables also waits up to 10 seconds for
    // another connection's lock instead of failing at once with SQLITE_BUSY.
    sqlite3_busy_timeout(*element->GetDb(), kBusyWaitMs);
    for (const char* sql : kStoreSchema) result = sqlite3_exec(*element->GetDb(), sql, nullptr, nullptr, nullptr);
    element->SetSqlRet(result);
    element->InitSqlList();
    return result;
}

const char* GetMarketDayTable(const char* market)
{
    // strcmp compares bytes, so the market must be in the same encoding as these literals. Null,
    // empty and unknown markets all get the Japanese table.
    if (market && (strcmp(market, "米国指数") == 0 || strcmp(market, "海外指数") == 0)) return "marketday_usa";
    return "marketday_jpn";
}

int ImportMarketDayCsv(sqlite3* db, const char* table, const char* path, std::string* logLine)
{
    if (!KnownMarketDayTable(table)) return 1;
    // The table holds each day once (a repeat is ignored), in whatever order the file gives them.
    const MarketDayRead read = ReadMarketDayFile(path, MarketDayHorizon(ZGetNow()), MarketDayOrder::AsListed);
    if (logLine) *logLine = MarketDayLogLine(read, path);
    if (!read.read) {
        fprintf(stderr, "CSVファイルを開けません: %s\n", path);
        return 1;
    }
    // Returning before the transaction keeps the old market days when a readable file holds no
    // usable date.
    if (read.days.empty()) return 1;
    const bool replaced = InTransaction(db, [&] {
        if (!ExecOk(db, ("DELETE FROM " + std::string(table) + ";").c_str())) return false;
        ZSqlStatement st(db, ("INSERT OR IGNORE INTO " + std::string(table) + " (date) VALUES (?);").c_str());
        if (!st) {
            fprintf(stderr, "Prepare failed: %s\n", sqlite3_errmsg(db));
            return false;
        }
        for (int day : read.days) {
            const std::string text = DayText(day);
            sqlite3_bind_text(st.get(), 1, text.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st.get());
            // SQLite refuses to bind to a statement that has been stepped and not reset, so the
            // reset has to come before the next day's bind.
            sqlite3_reset(st.get());
        }
        return true;
    });
    return replaced ? 0 : 1;
}

int ImportBunkatsuCsv(sqlite3* db, const char* path, std::string* logLine)
{
    const SplitRead read = ReadSplitFile(path);
    if (logLine) *logLine = SplitLogLine(read, path);
    if (!read.read) {
        fprintf(stderr, "CSVファイルを開けません: %s\n", path);
        return 1;
    }
    int rows = 0;
    const bool replaced = InTransaction(db, [&] {
        if (!ExecOk(db, "DELETE FROM splitdb;")) return false;
        ZSqlStatement st(db, "INSERT INTO splitdb (date,code,split_ratio) VALUES (?,?,?);");
        if (!st) {
            fprintf(stderr, "Prepare failed: %s\n", sqlite3_errmsg(db));
            return false;
        }
        for (const SplitLine& split : read.splits) {
            const std::string code = Utf8Of(split.code);
            sqlite3_bind_text(st.get(), 1, split.day.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st.get(), 2, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st.get(), 3, atof(split.ratio.c_str()));
            if (sqlite3_step(st.get()) == SQLITE_DONE) ++rows;
            else fprintf(stderr, "INSERT failed: %s\n", sqlite3_errmsg(db));
            sqlite3_reset(st.get());
        }
        // A row that fails is logged and skipped, and one inserted row is enough to commit. If 5
        // splits arrive and one repeats another's date and code, 4 are stored. With none stored,
        // false rolls the DELETE back and the previous splits stay.
        return rows > 0;
    });
    return replaced ? 0 : 1;
}

int ReplaceStockInfo(sqlite3* db, CodeList* list)
{
    if (!list || list->GetCount() == 0) return 1;
    const bool replaced = InTransaction(db, [&] {
        if (!ExecOk(db, "DELETE FROM stockinfo;")) return false;
        ZSqlStatement st(db, "INSERT INTO stockinfo (code,name,sector,market,yahoo_symbol) VALUES (?,?,?,?,?);");
        if (!st) {
            fprintf(stderr, "Prepare failed: %s\n", sqlite3_errmsg(db));
            return false;
        }
        for (ZListXElement* x = list->GetFirstElement(); x; x = x->GetNextElement()) {
            auto* e = static_cast<CodeElm*>(x);
            const std::string texts[5] = {Utf8Of(e->GetCode()), Utf8Of(e->GetName()), Utf8Of(e->GetSector()),
                                          Utf8Of(e->GetMarket()), Utf8Of(e->GetSymbol())};
            // SQLite numbers parameters from 1, hence i + 1. The order of texts must follow the
            // column list of the INSERT above.
            for (int i = 0; i < 5; ++i) sqlite3_bind_text(st.get(), i + 1, texts[i].c_str(), -1, SQLITE_TRANSIENT);
            stepAndHandleResult(db, st.get());
            sqlite3_reset(st.get());
            sqlite3_clear_bindings(st.get());
        }
        return true;
    });
    return replaced ? 0 : 1;
}

// An unknown table name and a failed prepare also give an empty set, so the caller cannot tell
// them from a table without rows.
std::set<std::string> LoadMarketDays(sqlite3* db, const char* table)
{
    std::set<std::string> days;
    if (!KnownMarketDayTable(table)) return days;
    ZSqlStatement st(db, ("SELECT date FROM '" + std::string(table) + "' ORDER BY date ASC").c_str());
    if (!st) return days;
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        if (const unsigned char* d = sqlite3_column_text(st.get(), 0)) days.insert(reinterpret_cast<const char*>(d));
    return days;
}

std::string InsertPlaceholderBars(sqlite3* db, const std::string& code, const std::vector<std::string>& dates)
{
    if (dates.empty()) return "";
    // The primary key (code, date) makes OR IGNORE pass over a date the code already has, so real
    // prices are not replaced by NULL. A row passed over still steps to SQLITE_DONE and is no
    // error: of 3 dates with 1 present, 2 rows are added.
    ZSqlStatement st(db,
                     "INSERT OR IGNORE INTO kabukadb (code, date, open, high, low, close, volume) VALUES (?, ?, NULL, "
                     "NULL, NULL, NULL, NULL);");
    if (!st) return std::string("Prepare Error: ") + sqlite3_errmsg(db);
    if (!ExecOk(db, "BEGIN TRANSACTION;")) return std::string("BEGIN TRANSACTION Error: ") + sqlite3_errmsg(db);
    const std::string utf8Code = Utf8Of(code);
    for (const std::string& date : dates) {
        sqlite3_reset(st.get());
        sqlite3_clear_bindings(st.get());
        sqlite3_bind_text(st.get(), 1, utf8Code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st.get(), 2, date.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st.get()) != SQLITE_DONE) {
            // The message is copied first because the ROLLBACK replaces the connection's last
            // error.
            const std::string why = sqlite3_errmsg(db);
            Exec(db, "ROLLBACK;");
            return "Insert Error (code=" + code + ", date=" + date + "): " + why;
        }
    }
    sqlite3_reset(st.get());
    if (!ExecOk(db, "COMMIT;")) {
        const std::string why = sqlite3_errmsg(db);
        Exec(db, "ROLLBACK;");
        return "COMMIT Error: " + why;
    }
    return "";
}
