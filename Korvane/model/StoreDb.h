// The store program's price database kabuka.db: its tables, the lock that serialises
// the one read-write connection, the imports of the reference files (market days,
// splits, the code list into stockinfo), the market-day set of a table and the
// placeholder rows of the update engine. Texts are Shift-JIS in memory and UTF-8 in
// the database; every value reaches SQLite bound, never spliced into a statement.
#pragma once

#include <sqlite3.h>

#include <mutex>
#include <set>
#include <string>
#include <vector>

class CodeList;
class ZSqlElement;

// Held by every user of the read-write connection for the whole of its work (a
// transaction, a query and the reading of its rows), so that the update thread, the UI
// and the start-up never interleave on it. The pipe server reads through connections
// of its own and never takes it.
std::recursive_mutex& StoreDbLock();

// The seven statements that make the tables and indexes when missing, in order.
extern const char* const kStoreSchema[7];

// Opens (creating when missing) <folder>\kabuka.db into the element, gives it a busy
// time-out, and makes the tables. The result of the last statement (0 = success).
int OpenKabukaDb(ZSqlElement* element, const char* folder);

// "marketday_usa" for the US and overseas index markets, else "marketday_jpn".
const char* GetMarketDayTable(const char* market);

// Replace a reference table by a file's rows, in one transaction. 0 when replaced; 1
// when the file cannot be read, is refused whole (more than kCsvMaxListCells fields, or
// lines that end in a CR alone), gives no row, or a statement fails (the table then keeps
// its rows). The files are read as the chart program reads them (Shared/ReferenceFiles.h):
// lines end with CR LF or LF; a
// market day is a line that is a date, stored as 2024-01-05, and none after a year from
// today is taken; a split is a line with a date, a code and a ratio. `logLine` receives
// the one log line of what the file refused, empty when it refused nothing.
int ImportMarketDayCsv(sqlite3* db, const char* table, const char* path, std::string* logLine = nullptr);
int ImportBunkatsuCsv(sqlite3* db, const char* path, std::string* logLine = nullptr);
// Replaces stockinfo by the list; 1 (stockinfo unchanged) for an empty list or a
// failed statement.
int ReplaceStockInfo(sqlite3* db, CodeList* list);

// The dates of a market-day table, each once; empty when the table cannot be read.
std::set<std::string> LoadMarketDays(sqlite3* db, const char* table);

// Adds a row with NULL prices for each date the code lacks, all in one transaction.
// Empty on success, else the error text (and no row of the call stays).
std::string InsertPlaceholderBars(sqlite3* db, const std::string& code, const std::vector<std::string>& dates);

// Shift-JIS to UTF-8 and back, whole texts.
std::string Utf8Of(const std::string& sjis);
std::string SjisOf(const char* utf8);
