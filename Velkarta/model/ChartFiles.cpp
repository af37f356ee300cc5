/*
 * Moves chart data between SQLite tables, files and the program's lists. Graph data is copied
 * whole between a file and a memory database, with the file attached as filedb for the copy.
 * Analysis definitions go from a CSV list into bunsekitb, while opened paths and searched names
 * are kept as keys with a time and read back newest first. Text is Shift-JIS in the program and
 * UTF-8 in the SQLite calls, so BindText and Sjis convert at that border. The create functions
 * have to run before the history functions can use their tables.
 */
#include "ChartFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "BunsekiList.h"
#include "GraphDataStore.h"
#include "Shared/ReferenceFiles.h"
#include "ZCodeConv.h"
#include "ZCsvFile.h"
#include "ZDateText.h"
#include "ZFileFolder.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"
#include "ZStringListX.h"

namespace {

const char kCreateBunseki[] =
    "CREATE TABLE IF NOT EXISTS 'bunsekitb' (graphmei TEXT PRIMARY KEY,hyouji_bl TEXT,cr TEXT,width TEXT,"
    "sensyu TEXT,siki TEXT,sonota1 TEXT,sonota2 TEXT,sonota3 TEXT,sonota4 TEXT,sonota5 TEXT,sonota6 TEXT,"
    "sonota7 TEXT,sonota8 TEXT,sonota9 TEXT,sonota10 TEXT,sonota11 TEXT,sonota12 TEXT,sonota13 TEXT,"
    "sonota14 TEXT,sonota15 TEXT,sonota16 TEXT,sonota17 TEXT)";
// Adds a definition only when its name is new, so the name is bound twice, as parameter 1 for the
// value and 11 for the test.
const char kInsertBunseki[] =
    "INSERT INTO 'bunsekitb' (graphmei,hyouji_bl,cr,width,sensyu,siki,sonota1,sonota2,sonota3,sonota4)"
    "SELECT ?,?,?,?,?,?,?,?,?,? WHERE NOT EXISTS(SELECT 1 FROM bunsekitb WHERE graphmei = ?);";
// Leaves hyouji_bl, cr, width, sensyu and siki of an existing row as they are; just these four
// columns follow the list.
const char kUpdateBunseki[] =
    "UPDATE bunsekitb SET sonota1 = ?,sonota2 = ?,sonota3 = ?,sonota4 = ? WHERE graphmei = ?;";
const char kCreateFileOpen[] =
    "CREATE TABLE IF NOT EXISTS 'fileopentb' (path TEXT PRIMARY KEY,time INTEGER,sonota2 TEXT,sonota3 TEXT,"
    "sonota4 TEXT,sonota5 TEXT,sonota6 TEXT,sonota7 TEXT,sonota8 TEXT,sonota9 TEXT,sonota10 TEXT,"
    "sonota11 TEXT,sonota12 TEXT,sonota13 TEXT,sonota14 TEXT,sonota15 TEXT,sonota16 TEXT,sonota17 TEXT)";
const char kCreateSearchHis[] =
    "CREATE TABLE IF NOT EXISTS 'searchhistb' (name TEXT PRIMARY KEY,time INTEGER,sonota2 TEXT,sonota3 TEXT,"
    "sonota4 TEXT,sonota5 TEXT,sonota6 TEXT,sonota7 TEXT,sonota8 TEXT,sonota9 TEXT,sonota10 TEXT,"
    "sonota11 TEXT,sonota12 TEXT,sonota13 TEXT,sonota14 TEXT,sonota15 TEXT,sonota16 TEXT,sonota17 TEXT)";

// A null handle counts as a failure, so callers may pass one on unchecked.
bool Exec(sqlite3* db, const char* utf8)
{
    return db && sqlite3_exec(db, utf8, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs `body` inside one transaction: committed when it returns true, else rolled back.
template <class Body>
bool InTransaction(sqlite3* db, Body body)
{
    // IMMEDIATE takes the write lock at once, so a database locked by another writer fails here,
    // before the body has run.
    if (!Exec(db, "BEGIN IMMEDIATE;")) return false;
    const bool ok = body();
    Exec(db, ok ? "COMMIT;" : "ROLLBACK;");
    return ok;
}

std::string Utf8(const char* sjis)
{
    // A half-width katakana is one byte in Shift-JIS and three in UTF-8, the worst growth: 4 bytes
    // need at most 12, and 13 with the terminator. The zero fill lets strlen find the end
    // afterwards.
    std::string out(std::strlen(sjis ? sjis : "") * 3 + 1, '\0');
    if (!ConvSJIStoUTF(sjis ? sjis : "", out.data(), out.size())) return {};
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::string Sjis(const unsigned char* utf8)
{
    const char* text = reinterpret_cast<const char*>(utf8 ? utf8 : reinterpret_cast<const unsigned char*>(""));
    // Shift-JIS takes no more bytes than UTF-8 for the same text (a kanji 2 against 3), so the
    // source length plus a terminator is enough.
    std::string out(std::strlen(text) + 1, '\0');
    if (!ConvUTFtoSJIS(text, out.data(), out.size())) return {};
    out.resize(std::strlen(out.c_str()));
    return out;
}

void BindText(sqlite3_stmt* st, int index, const std::string& sjis)
{
    const std::string utf8 = Utf8(sjis.c_str());
    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because utf8 is gone when this
    // function returns and the step comes later.
    sqlite3_bind_text(st, index, utf8.c_str(), -1, SQLITE_TRANSIENT);
}

// Runs a prepared statement that returns no rows and readies it for the next one. The outcome is
// taken before the reset, and clearing the bindings keeps one row's values out of the next.
bool Done(sqlite3_stmt* st)
{
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return ok;
}

bool AttachFile(sqlite3* db, const char* path)
{
    ZSqlStatement attach(db, "ATTACH ? AS filedb;");
    const std::string name = SQL_PathName(path);
    // An empty name has to stop here, since SQLite would attach a new temporary database for it
    // and the copy would miss the file.
    if (!attach || name.empty()) return false;
    sqlite3_bind_text(attach.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(attach.get()) == SQLITE_DONE;
}

// The file made when missing, with its table; returns its text encoding (empty when it
// cannot be made), which the memory database must share: SQLite attaches only a
// database of the connection's own encoding.
std::string PrepareGraphDataFile(const char* path)
{
    ZSqlElement file;
    if (SQL_Open(path, file.GetDb()) != SQLITE_OK) return {};
    char encoding[32] = "";
    if (Exec(*file.GetDb(), kGraphDataCreateSql)) GetSQLDbEncoding(&file, encoding);
    SQL_Close(&file);
    for (const char* known : {"UTF-8", "UTF-16le", "UTF-16be"})
        if (std::strcmp(encoding, known) == 0) return known;
    return {};
}

std::vector<std::vector<std::string>> Rows(ZStringListXList& table)
{
    std::vector<std::vector<std::string>> rows;
    for (ZListXElement* r = table.GetFirstElement(); r; r = r->GetNextElement()) {
        std::vector<std::string> row;
        for (ZStringXElement* c = static_cast<ZStringListX*>(r)->GetFirstElement(); c;
             c = static_cast<ZStringXElement*>(c->GetNextElement()))
            row.emplace_back(c->GetStr());
        rows.push_back(std::move(row));
    }
    return rows;
}

// A row shorter than the column asked for gives empty text, so short CSV lines can be bound
// without a length check.
std::string Cell(const std::vector<std::string>& row, size_t column)
{
    return column < row.size() ? row[column] : std::string();
}

}  // namespace

std::string MonthsBefore(long long now, int months)
{
    char y[8], m[8], d[8];
    formatDate(now, "%Y", y, sizeof y);
    formatDate(now, "%m", m, sizeof m);
    formatDate(now, "%d", d, sizeof d);
    struct tm t {};
    GetDayOfDifferMonth(std::atoi(y), std::atoi(m), std::atoi(d), &t, -months);
    // Brings fields that are out of range to a real date: year 124, month 1, day 30 would become 1
    // March 2024. Years count from 1900 and months from 0, hence the additions below.
    _mktime64(&t);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

bool LoadGraphDataIntoMemory(const char* path, ZSqlElement* memory)
{
    // A database from an earlier load is closed first, so a reload starts from an empty one.
    if (*memory->GetDb()) SQL_Close(memory);
    const std::string encoding = PrepareGraphDataFile(path);
    if (encoding.empty() || SQL_Open(":memory:", memory->GetDb()) != SQLITE_OK) return false;
    sqlite3* db = *memory->GetDb();
    if (!Exec(db, ("PRAGMA encoding = '" + encoding + "';").c_str()) || !Exec(db, kGraphDataCreateSql)) return false;
    if (!AttachFile(db, path)) return false;
    // SELECT * pairs columns by position, so both tables need the same column order.
    const bool ok = Exec(db, "INSERT OR REPLACE INTO graphdata_tb SELECT * FROM filedb.graphdata_tb;");
    Exec(db, "DETACH filedb;");
    return ok;
}

bool SaveGraphDataFromMemory(ZSqlElement* memory, const char* path)
{
    sqlite3* db = *memory->GetDb();
    if (!db || PrepareGraphDataFile(path).empty() || !AttachFile(db, path)) return false;
    // Delete and insert share a transaction, so a failed insert rolls back and the file keeps its
    // former rows.
    const bool ok = InTransaction(db, [&] {
        return Exec(db, "DELETE FROM filedb.graphdata_tb;") &&
               Exec(db, "INSERT INTO filedb.graphdata_tb SELECT * FROM main.graphdata_tb;");
    });
    // Has to follow the end of the transaction, as SQLite refuses to detach a database that is in
    // use by one.
    Exec(db, "DETACH filedb;");
    return ok;
}

// Brings bunsekitb up to date with the list without removing names the list lacks. A list over the
// limit is refused before the database is touched, and an empty one just makes sure the table
// exists.
BunsekiRefresh RefreshBunsekiTable(sqlite3* db, const std::vector<std::vector<std::string>>& rows)
{
    if (rows.size() > static_cast<size_t>(kMaxBunsekiLines)) return BunsekiRefresh::TooMany;
    if (!Exec(db, kCreateBunseki)) return BunsekiRefresh::Failed;
    if (rows.empty()) return BunsekiRefresh::Done;
    const bool ok = InTransaction(db, [&] {
        ZSqlStatement insert(db, kInsertBunseki);
        ZSqlStatement update(db, kUpdateBunseki);
        if (!insert || !update) return false;
        // The inserts all come before the updates. For a name listed twice, the first row sets
        // columns 1 to 5 and the last row sets sonota1 to sonota4.
        for (const auto& row : rows) {
            for (int c = 0; c < 10; ++c) BindText(insert.get(), c + 1, Cell(row, c));
            BindText(insert.get(), 11, Cell(row, 0));
            if (!Done(insert.get())) return false;
        }
        for (const auto& row : rows) {
            // List columns 6 to 9 hold sonota1 to sonota4, so c - 5 gives parameters 1 to 4; the
            // name follows as 5.
            for (int c = 6; c < 10; ++c) BindText(update.get(), c - 5, Cell(row, c));
            BindText(update.get(), 5, Cell(row, 0));
            if (!Done(update.get())) return false;
        }
        return true;
    });
    return ok ? BunsekiRefresh::Done : BunsekiRefresh::Failed;
}

// Returns an empty string on success, else the message to show. Without a CSV file the list stays
// empty, so the table is created if needed and its rows are kept.
std::string RefreshBunsekiFromFile(sqlite3* db, const char* csvPath)
{
    ZStringListXList table;
    // The server's definitions are taken whole or not at all, the table as it was then.
    CsvReadNote note;
    if (csvPath && isliveFile(csvPath)) ReadCsvFileInfo(&table, csvPath, "UTF-8", CsvWholeListForm('\t'), &note);
    if (note.failed == CsvTrouble::LineEnds) return CrLineEndsRefusal("分析グラフの定義ファイル bunseki.csv");
    const std::vector<std::vector<std::string>> rows = Rows(table);
    switch (RefreshBunsekiTable(db, rows)) {
    case BunsekiRefresh::Done:
        return "";
    case BunsekiRefresh::TooMany:
        return "分析グラフの定義ファイル bunseki.csv は " + std::to_string(rows.size()) + " 件あり、上限の " +
               std::to_string(kMaxBunsekiLines) + " 件を超えるため使いませんでした";
    case BunsekiRefresh::Failed:
        break;
    }
    return "bunsekitb を更新できませんでした";
}

bool CreateFileOpenTable(sqlite3* db) { return Exec(db, kCreateFileOpen); }
bool CreateSearchHistoryTable(sqlite3* db) { return Exec(db, kCreateSearchHis); }

std::vector<std::string> RecentFiles(sqlite3* db)
{
    std::vector<std::string> paths;
    // The limit counts rows before the check for existing files: if two of the newest five are
    // gone, three are returned and the sixth is not fetched.
    ZSqlStatement st(db, "SELECT * FROM fileopentb order by time desc limit 5;");
    if (!st) return paths;
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        const std::string path = Sjis(sqlite3_column_text(st.get(), 0));
        if (!path.empty() && isliveFile(path.c_str())) paths.push_back(path);
    }
    return paths;
}

std::vector<std::string> RecordRecentFile(sqlite3* db, const char* path, long long now)
{
    // The path is the primary key, so opening a file again replaces its row with the new time and
    // does not list it twice.
    ZSqlStatement st(db, "REPLACE INTO 'fileopentb' (path,time) VALUES (?,?);");
    if (st) {
        BindText(st.get(), 1, path ? path : "");
        sqlite3_bind_int64(st.get(), 2, now);
        sqlite3_step(st.get());
    }
    return RecentFiles(db);
}

std::vector<std::string> SearchHistory(sqlite3* db, int limit)
{
    std::vector<std::string> names;
    // SQLite reads a negative limit as no limit.
    ZSqlStatement st(db, "SELECT name FROM searchhistb order by time desc limit ?;");
    if (!st) return names;
    sqlite3_bind_int(st.get(), 1, limit);
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        if (sqlite3_column_type(st.get(), 0) != SQLITE_NULL) names.push_back(Sjis(sqlite3_column_text(st.get(), 0)));
    return names;
}

bool RecordSearch(sqlite3* db, const char* name, long long now)
{
    ZSqlStatement st(db, "REPLACE INTO 'searchhistb' (name,time) VALUES (?,?);");
    if (!st) return false;
    BindText(st.get(), 1, name ? name : "");
    sqlite3_bind_int64(st.get(), 2, now);
    return sqlite3_step(st.get()) == SQLITE_DONE;
}

std::vector<OldLayoutTree> ChartOldLayoutTrees(const char* dataFolder) { return {{"kabukadb", dataFolder}}; }

// Both folders must be non-null, and dataFolder is expected without a trailing backslash because
// one is added here.
OldLayoutMove MigrateProgramTmp(const char* programFolder, const char* dataFolder)
{
    return MoveOldLayout(programFolder, ChartOldLayoutTrees(dataFolder), std::string(dataFolder) + "\\buckup");
}

const std::vector<std::string>& ChartTempNames()
{
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const std::vector<std::string> names{kIntakeTempFolder, kUntitledDocument, kMemoTempFile};
    return names;
}
