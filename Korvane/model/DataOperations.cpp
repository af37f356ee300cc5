/*
 * Turns stored price rows and log rows into comma-separated text, deletes price rows by day or by
 * code, and writes finished text to a file. What a user typed as a code goes through ResolveCode
 * first, and the query or delete runs only when ResolveMessage has nothing to report. Values are
 * converted with Utf8Of when bound and text columns with SjisOf when read. Work on the price
 * database is done under StoreDbLock, which the shared Export helper leaves to its callers.
 * Exports and deletes report failure as a message for the user, not by an exception of their own.
 */
#include "DataOperations.h"

#include <windows.h>

#include <cstdio>
#include <mutex>

#include "StoreDb.h"
#include "ZSqlStatement.h"

const char* const kNoCodeEntered = "コードが入力されていません。";
const char* const kExportDbError = "エクスポート失敗：DBエラー";

std::string NoDataMessage(const std::string& what) { return what + "のデータは存在しませんでした。"; }

namespace {

void BindText(sqlite3_stmt* st, int index, const std::string& sjis)
{
    const std::string utf8 = Utf8Of(sjis);
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once; utf8 is gone when this function
    // returns, before the statement is stepped.
    sqlite3_bind_text(st, index, utf8.c_str(), -1, SQLITE_TRANSIENT);
}

std::string Column(sqlite3_stmt* st, int i)
{
    // A NULL becomes an empty field, so the commas around it still hold the later columns in
    // place. sqlite3_column_text would return a null pointer here.
    if (sqlite3_column_type(st, i) == SQLITE_NULL) return "";
    return SjisOf(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
}

// The caller's format must take exactly one double: 1234.56 becomes "1235" with "%.0f" and
// "1234.560000" with "%f".
std::string Price(sqlite3_stmt* st, int i, const char* format)
{
    if (sqlite3_column_type(st, i) == SQLITE_NULL) return "";
    char text[64];
    snprintf(text, sizeof text, format, sqlite3_column_double(st, i));
    return text;
}

std::string Volume(sqlite3_stmt* st, int i)
{
    if (sqlite3_column_type(st, i) == SQLITE_NULL) return "";
    return std::to_string(static_cast<long long>(sqlite3_column_int64(st, i)));
}

// A comma and the field, at the end of a line being built.
void AddField(std::string& line, const std::string& field)
{
    line += ',';
    line += field;
}

// "%" and "_" as themselves in a LIKE pattern with the escape "\".
std::string LikeContains(const std::string& text)
{
    std::string pattern = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

std::string AmbiguousMessage(const std::string& text, int count)
{
    char n[16];
    snprintf(n, sizeof n, "%d", count);
    return "「" + text + "」に一致する銘柄が" + n + "件あります。コードを入力してください。";
}

// The message of a failed resolution, or empty when a code was found.
std::string ResolveMessage(const CodeMatch& m, const std::string& entered)
{
    if (m.result == CodeMatch::Ambiguous) return AmbiguousMessage(entered, m.count);
    if (m.result == CodeMatch::NotFound) return NoDataMessage(entered);
    return "";
}

std::string SqliteText(sqlite3* db)
{
    const char* text = sqlite3_errmsg(db);
    return text ? text : "";
}

// `value` is bound to the statement's one placeholder, while `shown` appears only in the message.
// doneFormat must take a string and then an int, in that order.
std::string DeleteWhere(sqlite3* db, const char* sql, const std::string& value, const char* doneFormat,
                        const std::string& shown)
{
    std::lock_guard<std::recursive_mutex> guard(StoreDbLock());
    // IMMEDIATE asks for the write lock now, so a database busy with another writer is reported
    // here, before anything has changed.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return "削除失敗：BEGINエラー（" + SqliteText(db) + "）";
    int changed = 0;
    {
        ZSqlStatement st(db, sql);
        if (st) BindText(st.get(), 1, value);
        if (!st || sqlite3_step(st.get()) != SQLITE_DONE) {
            // The error text is copied before the ROLLBACK, because the next call on the
            // connection replaces it.
            const std::string why = SqliteText(db);
            sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
            return "削除失敗：DBエラー（" + why + "）";
        }
        // Matching no row is not a failure: the count is then 0 and the message says 0 rows were
        // deleted.
        changed = sqlite3_changes(db);
    }
    if (sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string why = SqliteText(db);
        // A COMMIT that fails, for example because the database is busy, can leave the transaction
        // open, and the next BEGIN would then fail.
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        return "削除失敗：COMMITエラー（" + why + "）";
    }
    char text[512];
    snprintf(text, sizeof text, doneFormat, shown.c_str(), changed);
    return text;
}

}  // namespace

// An exact code wins, and names are not searched then. Otherwise the text is looked for inside the
// names, and only a single hit counts as found.
CodeMatch ResolveCode(sqlite3* db, const std::string& text)
{
    CodeMatch m;
    std::lock_guard<std::recursive_mutex> guard(StoreDbLock());
    {
        ZSqlStatement exact(db, "SELECT code FROM stockinfo WHERE code = ?;");
        if (!exact) return m;
        BindText(exact.get(), 1, text);
        if (sqlite3_step(exact.get()) == SQLITE_ROW) {
            m.result = CodeMatch::Found;
            m.code = Column(exact.get(), 0);
            m.count = 1;
            return m;
        }
    }
    ZSqlStatement named(db, "SELECT code FROM stockinfo WHERE name LIKE ? ESCAPE '\\' ORDER BY code;");
    if (!named) return m;
    BindText(named.get(), 1, LikeContains(text));
    while (sqlite3_step(named.get()) == SQLITE_ROW) {
        // The first hit's code is kept while the loop counts the rest. With three hits, count ends
        // at 3, the result is Ambiguous and the code is cleared below, so no caller can act on the
        // first of several.
        if (m.count++ == 0) m.code = Column(named.get(), 0);
    }
    m.result = m.count == 1 ? CodeMatch::Found : m.count > 1 ? CodeMatch::Ambiguous : CodeMatch::NotFound;
    if (m.result != CodeMatch::Found) m.code.clear();
    return m;
}

namespace {

// Runs the query with its values bound and makes one CR LF line per row with `line`; the
// page's message when it fails or gives no row.
template <class Line>
ExportText Export(sqlite3* db, const char* sql, std::initializer_list<std::string> values, const std::string& noData,
                  Line line)
{
    ExportText out;
    ZSqlStatement st(db, sql);
    if (!st) {
        out.message = kExportDbError;
        return out;
    }
    // SQLite numbers placeholders from 1, so the values must come in the order of the question
    // marks.
    int index = 1;
    for (const std::string& v : values) BindText(st.get(), index++, v);
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        line(out.text, st.get());
        out.text += "\r\n";
    }
    // The loop also stops on an error, so only SQLITE_DONE proves that the rows are complete. Each
    // row adds at least its CR LF, so an empty text means there was no row at all.
    if (rc != SQLITE_DONE) out.message = kExportDbError;
    else if (out.text.empty()) out.message = noData;
    out.ok = out.message.empty();
    return out;
}

}  // namespace

ExportText DayExport(sqlite3* db, const std::string& day)
{
    std::lock_guard<std::recursive_mutex> guard(StoreDbLock());
    return Export(db, "SELECT code, date, open, high, low, close, volume FROM kabukadb WHERE date = ? ORDER BY code ASC;",
                  {day}, NoDataMessage(day), [](std::string& text, sqlite3_stmt* st) {
                      text += Column(st, 0);
                      AddField(text, Column(st, 1));
                      // Columns 2 to 5 are open, high, low and close, rounded to whole numbers
                      // here; CodeExport writes them with six decimals.
                      for (int i = 2; i < 6; ++i) AddField(text, Price(st, i, "%.0f"));
                      AddField(text, Volume(st, 6));
                  });
}

ExportText CodeExport(sqlite3* db, const std::string& entered)
{
    ExportText out;
    if (entered.empty()) {
        out.message = kNoCodeEntered;
        return out;
    }
    const CodeMatch m = ResolveCode(db, entered);
    out.message = ResolveMessage(m, entered);
    if (!out.message.empty()) return out;
    std::lock_guard<std::recursive_mutex> guard(StoreDbLock());
    // The query uses the resolved code, but the no-data message repeats what the user entered,
    // which may be part of a name. The lines carry no code column.
    return Export(db, "SELECT date, open, high, low, close, volume FROM kabukadb WHERE code = ? ORDER BY date ASC;",
                  {m.code}, NoDataMessage(entered), [](std::string& text, sqlite3_stmt* st) {
                      text += Column(st, 0);
                      for (int i = 1; i < 5; ++i) AddField(text, Price(st, i, "%f"));
                      AddField(text, Volume(st, 5));
                  });
}

// Both end days are included. A `first` that sorts after `last` selects nothing and gives the
// no-data message.
ExportText LogExport(sqlite3* logDb, const std::string& first, const std::string& last)
{
    return Export(logDb, "SELECT date, time, naiyo FROM logtb WHERE date >= ? AND date <= ? ORDER BY date, time;",
                  {first, last}, first + "から" + last + "のデータは存在しませんでした。",
                  [](std::string& text, sqlite3_stmt* st) {
                      text += Column(st, 0);
                      AddField(text, Column(st, 1));
                      AddField(text, Column(st, 2));
                  });
}

std::string DeleteByDay(sqlite3* db, const std::string& day)
{
    return DeleteWhere(db, "DELETE FROM kabukadb WHERE date = ?;", day, "%s のデータを %d 件削除しました。", day);
}

std::string DeleteByCode(sqlite3* db, const std::string& entered)
{
    if (entered.empty()) return kNoCodeEntered;
    const CodeMatch m = ResolveCode(db, entered);
    // Text that matches no stock or several returns here, before any transaction begins.
    const std::string failed = ResolveMessage(m, entered);
    if (!failed.empty()) return failed;
    return DeleteWhere(db, "DELETE FROM kabukadb WHERE code = ?;", m.code, "コード %s のデータを %d 件削除しました。",
                       entered);
}

bool WriteExportFile(const std::string& path, const std::string& text)
{
    // CREATE_ALWAYS empties an existing file, and share mode 0 keeps other programs from opening
    // it while it is written.
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    size_t at = 0;
    while (at < text.size()) {
        DWORD done = 0;
        // Pieces of at most 1 MiB keep the length within a DWORD: 2,500,000 bytes go out as
        // 1,048,576, 1,048,576 and 402,848.
        const DWORD piece = static_cast<DWORD>(text.size() - at > 0x100000 ? 0x100000 : text.size() - at);
        // A write that succeeds with 0 bytes must also stop the loop, since `at` would not advance
        // and it would never end.
        if (!WriteFile(f, text.data() + at, piece, &done, nullptr) || done == 0) break;
        at += done;
    }
    const bool closed = CloseHandle(f) != 0;
    // True only when every byte was written and the close succeeded. An empty text skips the loop
    // and leaves an empty file, which counts as success.
    return closed && at == text.size();
}
