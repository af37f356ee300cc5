/*
 * Builds and runs the SQLite statements behind the history tables, whose rows carry in updnum the
 * step that wrote them, so older states stay readable. Query prepares a SELECT, maps its column
 * names to positions and reads typed values row by row; Insert pairs a prepared statement with its
 * parameter names. StateQuery writes the SELECT that picks, per key, the newest row up to a step.
 * Text is bound as UTF-8 and read back as Shift-JIS, except through Query::Raw and Query::Value.
 */
#include "sheet/SheetStoreSql.h"

#include <windows.h>

#include <cctype>
#include <cstring>

#include "controls/ColourSteps.h"

namespace sheetstore {
namespace sql {

const char kInsertCell[] =
    "INSERT INTO 'history_tabledatatable' (rowcolumn,row,column,caption,suusikibl,fontcolor,haikeicolor,"
    "fontweight,hichi,vichi,yen_bl,kanma_bl,kanmaichi,hiduke_keisiki,font,fontsize,left_sen,left_penStyle,"
    "left_penWidth,left_pencr,left_pstyle_cstyle,top_sen,top_penStyle,top_penWidth,top_pencr,"
    "top_pstyle_cstyle,right_sen,right_penStyle,right_penWidth,right_pencr,right_pstyle_cstyle,bottom_sen,"
    "bottom_penStyle,bottom_penWidth,bottom_pencr,bottom_pstyle_cstyle,comboadd_bl,combo_syurui,"
    "copymoto_row,copymoto_column,updnum) values "
    "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);";
// Marker texts name just the key, position and step columns. StateQuery picks such a row like any
// other newest one, so from that step on it hides the key's earlier full row.
const char kInsertCellMarker[] = "INSERT INTO history_tabledatatable (rowcolumn,row,column,updnum) VALUES (?,?,?,?);";
const char kInsertChar[] =
    "INSERT INTO 'history_tablefontcolortable' (rowcolumnf_ind_id,row,column,f_ind,fontcolor,mojistr,updnum) "
    "values (?,?,?,?,?,?,?)";
const char kInsertCharMarker[] =
    "INSERT INTO 'history_tablefontcolortable' (rowcolumnf_ind_id,row,column,f_ind,updnum) values (?,?,?,?,?);";
const char kInsertRef[] =
    "INSERT INTO 'history_tablesuusikirowcoltable' (rowcolumns_ind_id,row,column,s_ind,sansyorow,sansyocol,"
    "updnum) values (?,?,?,?,?,?,?)";
const char kInsertRefMarker[] =
    "INSERT INTO 'history_tablesuusikirowcoltable' (rowcolumns_ind_id,row,column,s_ind,updnum) values "
    "(?,?,?,?,?)";
const char kInsertMerge[] =
    "INSERT INTO 'history_tableconnecttable' (rowcolumn,row,column,rb_rowcolumn,rb_row,rb_column,updnum) "
    "values (?,?,?,?,?,?,?)";
const char kInsertMergeMarker[] =
    "INSERT INTO 'history_tableconnecttable' (rowcolumn,row,column,updnum) values (?,?,?,?)";
const char kInsertPicture[] =
    "INSERT INTO 'history_tablegazoutable' (gazouid,row,column,path,range_left,range_top,updnum) values "
    "(?,?,?,?,?,?,?)";
const char kInsertWidth[] = "INSERT INTO 'history_tablecolwidthtable' (column,width,updnum) values (?,?,?);";
const char kInsertWidthMarker[] = "INSERT INTO history_tablecolwidthtable (column,updnum) values (?,?);";
const char kInsertHeight[] = "INSERT INTO 'history_tablerowheighttable' (row,height,updnum) values (?,?,?);";
const char kInsertHeightMarker[] = "INSERT INTO history_tablerowheighttable (row,updnum) values (?,?);";
const char kInsertSetting[] = "INSERT INTO 'history_koumokutable' (koumoku,value,updnum) values (?,?,?);";

int Exec(sqlite3* db, const std::string& text)
{
    return sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr);
}

// A failed prepare leaves its code in rc and `columns` empty: Next() then returns false at once
// and each name lookup gives -1.
Query::Query(sqlite3* db, const std::string& utf8) : st(db, utf8.c_str())
{
    rc = st.PrepareResult();
    if (!st) return;
    const int n = sqlite3_column_count(st.get());
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(st.get(), i);
        // SELECT *,MAX(updnum) names updnum twice; the first is the row's own.
        if (name && !columns.count(name)) columns[name] = i;
    }
}

bool Query::Next()
{
    if (!st) return false;
    rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) return true;
    // The normal end of the rows is stored as SQLITE_OK, so after a loop over Next() the caller
    // can tell a complete read from a broken one by Result().
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    return false;
}

int Query::Index(const char* name) const
{
    auto it = columns.find(name);
    return it == columns.end() ? -1 : it->second;
}

bool Query::Has(const char* name) const { return Has(Index(name)); }

int Query::Int(const char* name, int fallback) const { return Int(Index(name), fallback); }

std::string Query::Text(const char* name, const std::string& fallback) const { return Text(Index(name), fallback); }

bool Query::Has(int i) const { return i >= 0 && sqlite3_column_type(st.get(), i) != SQLITE_NULL; }

// Reads 64 bits and clamps, because a plain cast would wrap: a stored 3000000000 comes back as
// 2147483647.
int Query::Int(int i, int fallback) const
{
    if (!Has(i)) return fallback;
    const long long v = sqlite3_column_int64(st.get(), i);
    if (v > 0x7fffffff) return 0x7fffffff;
    if (v < -0x7fffffff) return -0x7fffffff;
    return static_cast<int>(v);
}

std::string Query::Text(int i, const std::string& fallback) const
{
    if (!Has(i)) return fallback;
    const unsigned char* t = sqlite3_column_text(st.get(), i);
    return t ? ToSjis(reinterpret_cast<const char*>(t)) : fallback;
}

const char* Query::Raw(int i) const
{
    return i < 0 ? nullptr : reinterpret_cast<const char*>(sqlite3_column_text(st.get(), i));
}

sqlite3_value* Query::Value(const char* name) const
{
    const int i = Index(name);
    return i < 0 ? nullptr : sqlite3_column_value(st.get(), i);
}

std::vector<std::string> ParameterNames(const std::string& text)
{
    std::vector<std::string> names;
    // Only a comma or the end of the part closes a word; quotes and spaces are dropped inside it,
    // so "row, column" gives row and column.
    auto words = [&names](const std::string& part) {
        std::string word;
        auto flush = [&] {
            if (!word.empty()) names.push_back(word);
            word.clear();
        };
        for (char c : part) {
            if (c == ',') {
                flush();
            } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
                word += c;
            }
        }
        flush();
    };
    // Only the first bracket pair is read, so the "(?,?)" after values adds no names. A text
    // without brackets, like the DELETEs of Writer::ForgetStep, gives an empty list.
    const size_t open = text.find('(');
    const size_t close = text.find(')', open);
    if (open == std::string::npos || close == std::string::npos) return names;
    words(text.substr(open + 1, close - open - 1));
    const size_t set = text.find(" set ");
    if (set != std::string::npos) {
        // Everything after " set " counts as assignments, so nothing but a semicolon may follow
        // them: other words would be glued onto the last name.
        std::string rest = text.substr(set + 5);
        // "a = ?,b =?" -> "a,b": drop each "= ?".
        std::string names2;
        for (size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == '=' || rest[i] == '?' || rest[i] == ';') continue;
            names2 += rest[i];
        }
        words(names2);
    }
    return names;
}

Insert::Insert(sqlite3* db, const char* text) : st(db, text), names(ParameterNames(text)) {}

int Insert::Run()
{
    const int rc = Again();
    // After this, a parameter that the next row leaves unbound is written as NULL, not as the
    // previous row's value.
    sqlite3_clear_bindings(st.get());
    return rc;
}

int Insert::Again()
{
    const int rc = sqlite3_step(st.get());
    // A stepped statement must be reset before it can be bound again. The reset keeps the
    // bindings, which Writer::Cell relies on.
    sqlite3_reset(st.get());
    return rc;
}

// The dash keeps pairs apart: (1,12) gives "1-12" and (11,2) gives "11-2", where bare digits would
// give 112 for both.
std::string Key(int row, int column)
{
    std::string k = std::to_string(row);
    k += '-';
    k += std::to_string(column);
    return k;
}

std::string Key(int row, int column, int index)
{
    std::string k = Key(row, column);
    k += '-';
    k += std::to_string(index);
    return k;
}

const std::string& ColourText(COLORREF c)
{
    // Most cells share a few colours: the last text made is kept.
    thread_local COLORREF lastColour = CLR_INVALID;
    thread_local std::string lastText;
    if (c != lastColour) {
        lastColour = c;
        lastText = colour::RGBText(c);
    }
    return lastText;
}
COLORREF ColourOf(const std::string& text) { return colour::ToColour(colour::ParseRGBs(text.c_str())); }

void BindText(sqlite3_stmt* st, int i, const std::string& utf8)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes; callers pass temporaries such as Key(row,
    // column), which are gone before the statement is stepped.
    sqlite3_bind_text(st, i, utf8.c_str(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void BindInt(sqlite3_stmt* st, int i, long long v) { sqlite3_bind_int64(st, i, v); }

std::string StateQuery(Table t, int step, const std::string& where)
{
    // Both arrays are indexed by Table, as is kTableNames, so their entries must keep the order of
    // that enum.
    static const char* const keys[kTables] = {"rowcolumn", "rowcolumnf_ind_id", "rowcolumn",  "gazouid",
                                              "rowcolumns_ind_id", "column",   "row",        "koumoku"};
    static const char* const orders[kTables] = {
        "column,row,updnum", "column,row,f_ind,updnum", "column,row,updnum", "gazouid,updnum",
        "column,row,s_ind,updnum", "column,updnum", "row,updnum", ""};
    // With a single MAX(), SQLite fills the other columns from the row holding the maximum: for a
    // key written at steps 2, 5 and 9, a query at step 7 returns the row of step 5.
    std::string q = std::string("SELECT *,MAX(updnum) FROM history_") + kTableNames[t] + " where ";
    // `where` is joined without brackets. A condition with OR must bring its own, since AND binds
    // tighter and would let rows past the step through.
    if (!where.empty()) q += where + " and ";
    q += Format("updnum <= %d group by ", step) + keys[t];
    if (*orders[t]) q += std::string(" order by ") + orders[t];
    return q + ";";
}

}  // namespace sql
}  // namespace sheetstore
