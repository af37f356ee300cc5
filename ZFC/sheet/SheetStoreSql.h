// Inside the sheet store only (SheetStore.h): the small SQLite steps its units share: a
// statement whose result columns are read by name, binding by name, one transaction
// per action, the text keys of the tables and the statement texts.
#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "ZSqlStatement.h"
#include "sheet/SheetStore.h"

namespace sheetstore {
namespace sql {

// Runs UTF-8 SQL without results; the SQLite code.
int Exec(sqlite3* db, const std::string& text);

// One transaction: BEGIN at construction, ROLLBACK at scope end unless committed.
class Transaction : public ZSqlTransaction {
public:
    explicit Transaction(sqlite3* db) : ZSqlTransaction(db, "BEGIN;") {}
    bool Began() const { return Begun() == SQLITE_OK; }
    bool Commit() { return ZSqlTransaction::Commit() == SQLITE_OK; }
};

// A query whose result columns are read by name; a NULL value reads as absent.
class Query {
public:
    Query(sqlite3* db, const std::string& utf8);
    bool Ok() const { return static_cast<bool>(st); }
    bool Next();
    bool Has(const char* name) const;
    int Int(const char* name, int fallback = 0) const;
    // The same by the column's position (Column(name); -1 when the result has none), for
    // reading many rows without looking the names up again.
    int Column(const char* name) const { return Index(name); }
    bool Has(int column) const;
    int Int(int column, int fallback) const;
    std::string Text(int column, const std::string& fallback) const;
    // The UTF-8 text as SQLite holds it, valid until the next row; nullptr when NULL.
    const char* Raw(int column) const;
    // The text in Shift-JIS; `fallback` when NULL.
    std::string Text(const char* name, const std::string& fallback = "") const;
    // The raw value, for copying into another statement.
    sqlite3_value* Value(const char* name) const;
    int Result() const { return rc; }

private:
    int Index(const char* name) const;
    ZSqlStatement st;
    std::unordered_map<std::string, int> columns;
    int rc = SQLITE_OK;
};

// The column names an INSERT names in its first bracket, followed by those of its
// "update set a = ?, b = ?" clause: the name of each parameter in order.
std::vector<std::string> ParameterNames(const std::string& insertText);

// A prepared statement with its parameters' names; the values are bound by name.
class Insert {
public:
    Insert(sqlite3* db, const char* text);
    bool Ok() const { return static_cast<bool>(st); }
    const std::vector<std::string>& Names() const { return names; }
    sqlite3_stmt* get() const { return st.get(); }
    // Steps the bound statement and resets it; the SQLite code (SQLITE_DONE on success).
    // Run clears the bindings; Again keeps them for a next row that binds only what
    // differs.
    int Run();
    int Again();

private:
    ZSqlStatement st;
    std::vector<std::string> names;
};

std::string Key(int row, int column);
std::string Key(int row, int column, int index);
// "%d,%d,%d" of the colour's red, green and blue (valid until the next call on the thread).
const std::string& ColourText(COLORREF c);
COLORREF ColourOf(const std::string& text);

// Binding helpers (1-based parameter index).
void BindText(sqlite3_stmt* st, int i, const std::string& utf8);
void BindInt(sqlite3_stmt* st, int i, long long v);

// The statement texts of the history twins.
extern const char kInsertCell[];       // the 41 columns of a cell
extern const char kInsertCellMarker[];
extern const char kInsertChar[];
extern const char kInsertCharMarker[];
extern const char kInsertRef[];
extern const char kInsertRefMarker[];
extern const char kInsertMerge[];
extern const char kInsertMergeMarker[];
extern const char kInsertPicture[];
extern const char kInsertWidth[];
extern const char kInsertWidthMarker[];
extern const char kInsertHeight[];
extern const char kInsertHeightMarker[];
extern const char kInsertSetting[];

// The state query of a twin at `step` restricted by `where` (an SQL condition, may be
// empty), grouped by its key and ordered as the editor reads it.
std::string StateQuery(Table t, int step, const std::string& where);

// A text formatted with printf rules into a string.
template <class... A>
std::string Format(const char* f, A... a)
{
    char buf[1024];
    std::snprintf(buf, sizeof buf, f, a...);
    return buf;
}

}  // namespace sql


}  // namespace sheetstore
