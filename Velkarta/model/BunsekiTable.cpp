/*
 * Moves the analysis line table between its database file and a vector of text rows. Loading
 * converts the stored UTF-8 to Shift-JIS and writing converts it back. RegisterBunseki and
 * DeleteBunseki change only the vector; nothing reaches the file until WriteBunsekiRows replaces
 * the whole table. ReloadBunsekiList then brings a definition list up to date from the file. Each
 * function that touches the file opens and closes its own connection.
 */
#include "BunsekiTable.h"

#include <sqlite3.h>

#include <memory>

#include "BunsekiList.h"
#include "ChartDocumentSql.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"

const char* const kBunsekiNoName = "グラフ名が入力されていません。";

namespace {

struct Closer {
    // Statements are declared after their connection and so are finalised first; the v2 close
    // would also wait for one still open.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

const char* const kReserved[] = {"転換線", "基準線", "遅行スパン", "先行スパン1", "先行スパン2"};

// The pointer leads into the vector and is invalid once a row is added or erased.
BunsekiRow* Find(std::vector<BunsekiRow>& rows, const std::string& name)
{
    for (BunsekiRow& row : rows)
        if (row[kGraphmei] == name) return &row;
    return nullptr;
}

}  // namespace

std::vector<BunsekiRow> LoadBunsekiRows(const char* path)
{
    std::vector<BunsekiRow> rows;
    Connection db(chartdoc::OpenGuarded(SQL_PathUri(path, "?mode=ro").c_str(), SQLITE_OPEN_READONLY));
    if (!db) return rows;
    ZSqlStatement st(db.get(),
                     "SELECT graphmei,hyouji_bl,cr,width,sensyu,siki,sonota1,sonota2,sonota3,sonota4 FROM bunsekitb;");
    while (st && sqlite3_step(st.get()) == SQLITE_ROW) {
        BunsekiRow row;
        // The column order of the SELECT must match BunsekiCell, as cells are filled by position.
        for (int i = 0; i < 10; ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), i));
            // A NULL column becomes an empty text. SQLite's pointer holds only until the next
            // step, so the text is copied here.
            row[i] = chartdoc::ToSjis(text ? text : "");
        }
        rows.push_back(row);
    }
    return rows;
}

bool IsReservedBunsekiName(const std::string& name)
{
    for (const char* reserved : kReserved)
        if (name == reserved) return true;
    return false;
}

bool RegisterBunseki(std::vector<BunsekiRow>& rows, const BunsekiEntry& e, bool darkTheme)
{
    if (e.name.empty()) return false;
    // Empty stands for no kind chosen; a number outside 1 to 4 is treated the same way.
    const std::string kind = e.kind >= 1 && e.kind <= 4 ? std::to_string(e.kind) : std::string();
    // Only the current theme's colour cell changes: in the dark theme cell 9 is written and cell 2
    // keeps the light colour.
    if (BunsekiRow* row = Find(rows, e.name)) {
        (*row)[kHyouji] = std::string(1, e.visible ? '1' : '0');
        (*row)[darkTheme ? kDarkCr : kCr] = e.colour;
        (*row)[kWidth] = e.width;
        (*row)[kSensyu] = e.sensyu;
        // With no kind chosen, the stored kind and both parameters stay as they are.
        if (!kind.empty()) {
            (*row)[kKind] = kind;
            (*row)[kParam1] = e.param1;
            // The other kinds leave the stored second parameter untouched.
            if (e.kind == 3) (*row)[kParam2] = e.param2;
        }
        return true;
    }
    BunsekiRow row;
    row[kGraphmei] = e.name;
    row[kHyouji] = std::string(1, e.visible ? '1' : '0');
    row[kCr] = row[kDarkCr] = e.colour;
    row[kWidth] = e.width;
    row[kSensyu] = e.sensyu;
    row[kKind] = kind;
    row[kParam1] = kind.empty() ? std::string() : e.param1;
    row[kParam2] = e.kind == 3 ? e.param2 : std::string();
    rows.push_back(row);
    return true;
}

bool DeleteBunseki(std::vector<BunsekiRow>& rows, const std::string& name)
{
    if (name.empty()) return false;
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if ((*it)[kGraphmei] == name) {
            rows.erase(it);
            return true;
        }
    return false;
}

bool WriteBunsekiRows(const char* path, const std::vector<BunsekiRow>& rows)
{
    Connection db(chartdoc::OpenGuarded(SQL_PathUri(path, nullptr).c_str(), SQLITE_OPEN_READWRITE));
    if (!db) return false;
    // IMMEDIATE takes the write lock at once, so a competing writer makes this fail before any row
    // is deleted.
    bool ok = chartdoc::Exec(db.get(), "BEGIN IMMEDIATE;") == SQLITE_OK &&
              chartdoc::Exec(db.get(), "DELETE FROM bunsekitb;") == SQLITE_OK;
    if (ok) {
        ZSqlStatement st(db.get(), "INSERT INTO 'bunsekitb' (graphmei,hyouji_bl,cr,width,sensyu,siki,sonota1,sonota2,"
                                   "sonota3,sonota4) VALUES (?,?,?,?,?,?,?,?,?,?);");
        ok = static_cast<bool>(st);
        for (const BunsekiRow& row : rows) {
            if (!ok) break;
            for (int i = 0; i < 10; ++i) {
                const std::string utf8 = chartdoc::ToUtf8(row[i].c_str());
                // utf8 ends with each pass while the statement runs later, so SQLite is told to
                // make its own copy.
                sqlite3_bind_text(st.get(), i + 1, utf8.c_str(), -1, SQLITE_TRANSIENT);
            }
            ok = sqlite3_step(st.get()) == SQLITE_DONE;
            // A statement that has been stepped must be reset before new values can be bound for
            // the next row.
            sqlite3_reset(st.get());
        }
    }
    ok = ok && chartdoc::Exec(db.get(), "COMMIT;") == SQLITE_OK;
    // A COMMIT that fails, for instance on a busy file, can leave the transaction open. If BEGIN
    // itself failed there is nothing to undo, and the error from this call is ignored.
    if (!ok) chartdoc::Exec(db.get(), "ROLLBACK;");
    return ok;
}

bool ReloadBunsekiList(const char* path, BunsekiList* list)
{
    ZSqlElement db;
    if (SQL_Open_ReadOnly(path, db.GetDb()) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and that handle must be
        // closed too.
        if (*db.GetDb()) SQL_Close(&db);
        return false;
    }
    LoadBunsekiTb(list, &db);
    SQL_Close(&db);
    return true;
}
