/*
 * Stores and reads one row of chart scaling per code, with the numbers held as text. Writing
 * builds a single parameter row for an insert-or-update statement; reading starts from the
 * defaults and replaces only what the stored row gives in usable form. Both depend on the column
 * order of the SQL texts, so a change to a statement must be matched in AddValues or in the column
 * numbers of ReadGraphData.
 */
#include "GraphDataStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "SQLList.h"
#include "ScaleRules.h"
#include "ZCodeConv.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"

// The primary key on code is what the upsert's conflict clause relies on to find an existing row.
const char* const kGraphDataCreateSql =
    "CREATE TABLE IF NOT EXISTS 'graphdata_tb' (code TEXT PRIMARY KEY,d_x_haba_p TEXT,"
    "d_y_ichimemori TEXT,w_x_haba_p TEXT,w_y_ichimemori TEXT,m_x_haba_p TEXT,"
    "m_y_ichimemori TEXT,y_x_haba_p TEXT,y_y_ichimemori TEXT,sonota1 TEXT,sonota2 TEXT,"
    "sonota3 TEXT,sonota4 TEXT,sonota5 TEXT,sonota6 TEXT,sonota7 TEXT,sonota8 TEXT,"
    "sonota9 TEXT,sonota10 TEXT,sonota11 TEXT,sonota12 TEXT,sonota13 TEXT,sonota14 TEXT,"
    "sonota15 TEXT,sonota16 TEXT,sonota17 TEXT)";

namespace {

// Takes 25 parameters: the code and twelve values for the insert, then the same twelve for the
// update. Columns not named here, sonota5 and up, keep their contents when a row is updated.
const char* const kUpsertSql =
    "INSERT INTO 'graphdata_tb' (code,d_x_haba_p,d_y_ichimemori,w_x_haba_p,w_y_ichimemori,"
    "m_x_haba_p,m_y_ichimemori,y_x_haba_p,y_y_ichimemori,sonota1,sonota2,sonota3,sonota4) "
    "values (?,?,?,?,?,?,?,?,?,?,?,?,?) on conflict(code) do update set d_x_haba_p = ?,"
    "d_y_ichimemori = ?,w_x_haba_p = ?,w_y_ichimemori = ?,m_x_haba_p = ?,m_y_ichimemori = ?,"
    "y_x_haba_p = ?,y_y_ichimemori = ?,sonota1 = ?,sonota2 = ?,sonota3 = ?,sonota4 = ?;";

const char* const kReadSql =
    "select code,d_x_haba_p,d_y_ichimemori,w_x_haba_p,w_y_ichimemori,m_x_haba_p,"
    "m_y_ichimemori,y_x_haba_p,y_y_ichimemori,sonota1,sonota2,sonota3,sonota4 "
    "from graphdata_tb where code = ?";

void AddText(SQLListRow* row, const char* name, int value)
{
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    row->CreateElm(name, SQL_TYPE_TEXT)->SetText(text);
}

// The twelve values in the table's column order.
void AddValues(SQLListRow* row, const ChartGeometry& g)
{
    static const char* const names[4][2] = {{"d_x_haba_p", "d_y_ichimemori"},
                                            {"w_x_haba_p", "w_y_ichimemori"},
                                            {"m_x_haba_p", "m_y_ichimemori"},
                                            {"y_x_haba_p", "y_y_ichimemori"}};
    static const char* const steps[4] = {"sonota1", "sonota2", "sonota3", "sonota4"};
    for (int p = 0; p < 4; ++p) {
        AddText(row, names[p][0], g.x_haba_p[p]);
        AddText(row, names[p][1], g.y_ichimemori[p]);
    }
    for (int p = 0; p < 4; ++p) AddText(row, steps[p], g.step[p]);
}

// The column's integer, or 0 when it is NULL or no whole number.
int ColumnInt(sqlite3_stmt* st, int column)
{
    // SQLite gives a null pointer for NULL.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    if (!text || !*text) return 0;
    char* end = nullptr;
    const long v = strtol(text, &end, 10);
    // Trailing characters refuse the whole text, so "12a" gives 0 and not 12. The limits also
    // catch numbers too long for strtol, which come back as the largest or smallest long.
    if (*end || v > 1000000000L || v < -1000000000L) return 0;
    return static_cast<int>(v);
}

}  // namespace

void UpsertGraphData(ZSqlElement* db, const char* code, const ChartGeometry& geometry)
{
    if (!db || !*db->GetDb() || !code) return;
    SQLList list;
    SQLListRow* row = list.CreateElm();
    row->CreateElm("code", SQL_TYPE_TEXT)->SetText(code);
    // Added twice on purpose, once for the insert and once for the update part of the statement.
    AddValues(row, geometry);
    AddValues(row, geometry);
    ExecSqlElm2(*db->GetDb(), kUpsertSql, &list, 0);
}

bool ReadGraphData(ZSqlElement* db, const char* code, ChartGeometry* out)
{
    *out = ChartGeometry{};
    if (!db || !*db->GetDb() || !code) return false;
    ZSqlStatement st(*db->GetDb(), kReadSql);
    if (!st) return false;
    char utf8[256];
    // The code arrives in Shift-JIS, while the database text is UTF-8.
    ConvSJIStoUTF(code, utf8, sizeof utf8);
    sqlite3_bind_text(st.get(), 1, utf8, -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st.get()) != SQLITE_ROW) return false;
    for (int p = 0; p < 4; ++p) {
        // Column 0 is the code. Period 2 (monthly) thus reads its width from column 5, its
        // graduation from 6 and its step from 11.
        const int width = ColumnInt(st.get(), 1 + 2 * p);
        const int graduation = ColumnInt(st.get(), 2 + 2 * p);
        const int step = ColumnInt(st.get(), 9 + p);
        // Values past what the sliders and combos make are kept at their ends.
        if (width >= 1) out->x_haba_p[p] = std::clamp(width, kBarWidthMin, kBarWidthMax);
        if (graduation >= 1) out->y_ichimemori[p] = std::min(graduation, kGraduationMax);
        out->step[p] = step >= 1 ? std::min(step, kStepMax) : 0;
    }
    return true;
}
