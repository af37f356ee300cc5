#include "ChartDocumentSql.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "GraphDraw.h"
#include "ScaleRules.h"
#include "ZCodeConv.h"
#include "ZNumberText.h"
#include "ZSjisText.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"

namespace chartdoc {

namespace {

// The column list of a create statement (between its first and last bracket), without
// the primary key, made into a history table with an updnum column.
std::string HistoryTable(const char* createSql, const char* name)
{
    std::string cols(createSql);
    cols = cols.substr(cols.find('(') + 1);
    cols.erase(cols.rfind(')'));
    const std::string pk = " PRIMARY KEY";
    cols.erase(cols.find(pk), pk.size());
    return std::string("CREATE TABLE ") + name + " (" + cols + ",updnum INTEGER);";
}

std::string QuotedColumns()
{
    std::string out;
    for (int i = 0; i < kGraphCtrlColumnCount; ++i) {
        if (i) out += ',';
        out += '"';
        out += kGraphCtrlColumns[i];
        out += '"';
    }
    return out;
}

std::string Marks(int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += i ? ",?" : "?";
    return out;
}

// A document's whole numbers are pixels, sizes, counts and ids the program wrote; none
// comes near a million. One read from a file of any origin is kept within that, so no
// sum or product of a few of them overflows an int.
constexpr long long kDocumentIntMax = 1 << 20;

int IntOf(const GraphCtrlValue& v)
{
    long long n = 0;
    if (auto* i = std::get_if<long long>(&v)) n = *i;
    if (auto* d = std::get_if<double>(&v))
        n = std::isfinite(*d) ? static_cast<long long>(std::clamp<double>(*d, -kDocumentIntMax, kDocumentIntMax)) : 0;
    if (auto* s = std::get_if<std::string>(&v)) n = std::atoll(s->c_str());
    return static_cast<int>(std::clamp(n, -kDocumentIntMax, kDocumentIntMax));
}

// A real of the file, not infinite nor NaN.
double RealOf(const GraphCtrlValue& v)
{
    double d = 0;
    if (auto* i = std::get_if<long long>(&v)) d = static_cast<double>(*i);
    if (auto* x = std::get_if<double>(&v)) d = *x;
    if (auto* s = std::get_if<std::string>(&v)) d = std::atof(s->c_str());
    return std::isfinite(d) ? d : 0;
}

bool Present(const GraphCtrlValue& v) { return !std::holds_alternative<std::monostate>(v); }

// Copies a present text value (converted to Shift-JIS, cut to the buffer) into `out`.
template <size_t N>
void CopyText(const GraphCtrlValue& v, char (&out)[N])
{
    if (!Present(v)) return;
    sjis::Copy(out, N, ToSjis(TextOf(v)).c_str());
}

}  // namespace

std::string ToUtf8(const char* sjis)
{
    if (!sjis || !*sjis) return {};
    std::string out(std::strlen(sjis) * 3 + 1, '\0');
    ConvSJIStoUTF(sjis, out.data(), out.size());
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::string ToSjis(const std::string& utf8)
{
    if (utf8.empty()) return {};
    std::string out(utf8.size() + 1, '\0');
    ConvUTFtoSJIS(utf8.c_str(), out.data(), out.size());
    out.resize(std::strlen(out.c_str()));
    return out;
}

sqlite3* OpenGuarded(const char* utf8Name, int flags)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(utf8Name, &db, flags | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    SQL_Harden(db);
    sqlite3_busy_timeout(db, 500);
    return db;
}

int Exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

std::vector<std::string> WorkingTableStatements()
{
    return {
        std::string(kOkiniCreateSql) + ";",
        std::string(kGraphCtrlCreateSql) + ";",
        HistoryTable(kOkiniCreateSql, "history_okinitb"),
        HistoryTable(kGraphCtrlCreateSql, "history_graphctrltb"),
        "CREATE INDEX history_graphctrltb_state ON history_graphctrltb (code, idkikancode, updnum);",
        "CREATE INDEX history_graphctrltb_steps ON history_graphctrltb (idkikancode, updnum);",
        "CREATE INDEX history_graphctrltb_updnum ON history_graphctrltb (updnum);",
        "CREATE TABLE history_keys (idkikancode TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID;",
    };
}

namespace {

// The kikan letters of the four charts, as an SQL list.
const char* const kChartKikans = "('d','w','m','y')";
// The state's rows of another kikan that a rebuild takes (they keep the chart of the row
// before them); the partial index of them and the rebuild's query name them alike.
std::string OtherKikanRows() { return std::string("known = 1 AND (kikan IS NULL OR kikan NOT IN ") + kChartKikans + ")"; }
// The order of the state's rows: id (absent first), step and key.
const char* const kStateOrder = "has_id,sort_id,updnum,idkikancode";

}  // namespace

std::string KnownKindSql(const char* column)
{
    std::string kinds;
    for (int i = 0; i < kGraphDrawKindCount; ++i) kinds += std::string(i ? "," : "") + "'" + GraphDrawKindName(i) + "'";
    return std::string("coalesce(") + column + " IN (" + kinds + "),0)";
}

std::vector<std::string> StateTableStatements()
{
    // A memdb name without a leading '/' belongs to this connection alone.
    return {
        "ATTACH 'file:state?vfs=memdb' AS state;",
        "CREATE TABLE state.graphctrltb (" + QuotedColumns() + ",updnum,has_id,sort_id,known,PRIMARY KEY (" +
            kStateOrder + ")) WITHOUT ROWID;",
        "CREATE UNIQUE INDEX state.graphctrltb_key ON graphctrltb (idkikancode);",
        "CREATE INDEX state.graphctrltb_chart ON graphctrltb (code,kikan,known," + std::string(kStateOrder) + ");",
        "CREATE INDEX state.graphctrltb_other ON graphctrltb (code," + std::string(kStateOrder) + ") WHERE " +
            OtherKikanRows() + ";",
    };
}

std::string HistoryInsertSql()
{
    return "INSERT INTO history_graphctrltb (" + QuotedColumns() + ",updnum) VALUES (" +
           Marks(kGraphCtrlColumnCount + 1) + ");";
}

std::string KeyInsertSql() { return "INSERT OR IGNORE INTO main.history_keys VALUES (?);"; }

std::string KeysFromHistorySql()
{
    return "INSERT OR IGNORE INTO main.history_keys SELECT idkikancode FROM main.history_graphctrltb;";
}

std::string FileInsertSql()
{
    return "INSERT INTO 'graphctrltb' (" + QuotedColumns() + ") VALUES (" + Marks(kGraphCtrlColumnCount) + ");";
}

namespace {

// The 40 columns of alias h, yoko_ichi as 1 where it is absent when `yokoDefault`.
std::string HistoryColumns(bool yokoDefault)
{
    std::string columns;
    for (int i = 0; i < kGraphCtrlColumnCount; ++i) {
        const std::string c = std::string("h.\"") + kGraphCtrlColumns[i] + '"';
        columns += (i ? "," : "") + (yokoDefault && i == kYokoIchi ? "coalesce(" + c + ",1)" : c);
    }
    return columns;
}

// The state at step ?3 in the history of `schema` of the keys `keys` selects (alias k):
// for each key, its newest row up to the step, found by one seek in the steps index
// (alias h).
std::string StateJoin(const char* schema, const std::string& keys)
{
    const std::string table = std::string(schema) + ".history_graphctrltb";
    return " FROM " + keys + " k JOIN " + table + " h ON h.rowid = (SELECT rowid FROM " + table +
           " WHERE idkikancode = k.idkikancode AND updnum <= ?3 ORDER BY updnum DESC LIMIT 1)";
}

// The rows a save writes in the order it writes them: that of id (absent first), step
// and key, which is the state table's own.
const char* const kShownFilter = " WHERE view_bl = '1' ORDER BY has_id,sort_id,updnum,idkikancode";

}  // namespace

std::string StateSelectSql(bool byCode)
{
    if (byCode)
        return "SELECT " + QuotedColumns() + ",MAX(updnum) FROM history_graphctrltb WHERE code = ?1 AND updnum <= ?2"
               " GROUP BY idkikancode ORDER BY id,updnum;";
    return "SELECT " + HistoryColumns(false) + StateJoin("main", "main.history_keys") +
           " ORDER BY h.id,h.updnum,h.idkikancode;";
}

namespace {

// The distinct keys of the rows recorded in the steps above ?1 up to ?2.
std::string ChangedKeys()
{
    return "SELECT DISTINCT idkikancode FROM main.history_graphctrltb WHERE updnum > ?1 AND updnum <= ?2"
           " AND idkikancode IS NOT NULL";
}

}  // namespace

std::string ChangedKeysSql() { return ChangedKeys() + ";"; }

std::string StateDeleteSql() { return "DELETE FROM state.graphctrltb WHERE idkikancode = ?;"; }

std::string StateInsertSql()
{
    return "INSERT INTO state.graphctrltb SELECT " + HistoryColumns(true) + ",h.updnum,h.id IS NOT NULL,coalesce(h.id,0)," +
           KnownKindSql("h.classname") + StateJoin("main", "(" + ChangedKeys() + ")") + ";";
}

namespace {

// The state's table read through one of its indexes by code: the planner, knowing
// nothing of their sizes, may take the larger.
std::string ByChart() { return "state.graphctrltb INDEXED BY graphctrltb_chart"; }
std::string ByOtherKikan() { return "state.graphctrltb INDEXED BY graphctrltb_other"; }

// The rows of the state's table `from` of a code (?1) that `where` selects, in the
// state's order, at most `most`.
std::string StateRowsSql(const std::string& from, const std::string& where, const char* most)
{
    return "SELECT " + QuotedColumns() + ",has_id,sort_id,updnum FROM " + from + " WHERE code = ?1 AND " + where +
           " ORDER BY " + kStateOrder + " LIMIT " + most;
}

}  // namespace

std::string RebuildChartSql() { return StateRowsSql(ByChart(), "kikan = ?2 AND known = 1", "?3") + ";"; }

std::string OtherKikanSql()
{
    return "SELECT 1 FROM " + ByOtherKikan() + " WHERE code = ?1 AND " + OtherKikanRows() + " LIMIT 1;";
}

std::string RebuildAllSql()
{
    std::string sql;
    for (const char* kikan : kChartPeriodLetters)
        sql += "SELECT * FROM (" + StateRowsSql(ByChart(), std::string("kikan = '") + kikan + "' AND known = 1", "?2") +
               ") UNION ALL ";
    return sql + "SELECT * FROM (" + StateRowsSql(ByOtherKikan(), OtherKikanRows(), "?3") + ") ORDER BY " + kStateOrder +
           ";";
}

std::string HighestIdSql()
{
    return "SELECT sort_id FROM " + ByChart() + " WHERE code = ?1 AND kikan = ?2 AND known = ?3 AND has_id = 1"
           " AND sort_id <= 2147483647 ORDER BY sort_id DESC LIMIT 1;";
}

std::string KnownRowCountSql()
{
    return "SELECT (SELECT count(*) FROM " + ByChart() + " WHERE code = ?1 AND kikan IN " + kChartKikans +
           " AND known = 1) + (SELECT count(*) FROM " + ByOtherKikan() + " WHERE code = ?1 AND " + OtherKikanRows() + ");";
}

std::string SnapshotCopySql()
{
    return "INSERT INTO main.\"graphctrltb\" (" + QuotedColumns() + ") SELECT " + QuotedColumns() +
           " FROM snap.graphctrltb" + kShownFilter + ";";
}

std::string SnapshotSelectSql() { return "SELECT " + QuotedColumns() + " FROM main.graphctrltb" + kShownFilter + ";"; }

std::vector<GraphCtrlRow> ShownStateRows(sqlite3* db, int step)
{
    std::vector<GraphCtrlRow> rows;
    ZSqlStatement st(db, StateSelectSql(false).c_str());
    sqlite3_bind_int(st.get(), 3, step);
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        GraphCtrlRow row = ReadRow(st.get());
        if (TextOf(row[kViewBl]) != "1") continue;
        if (std::holds_alternative<std::monostate>(row[kYokoIchi])) row[kYokoIchi] = 1LL;
        rows.push_back(std::move(row));
    }
    return rows;
}

void BindRow(sqlite3_stmt* st, const GraphCtrlRow& row)
{
    for (int i = 0; i < kGraphCtrlColumnCount && i < static_cast<int>(row.size()); ++i) {
        const GraphCtrlValue& v = row[i];
        if (auto* n = std::get_if<long long>(&v)) sqlite3_bind_int64(st, i + 1, *n);
        else if (auto* d = std::get_if<double>(&v)) sqlite3_bind_double(st, i + 1, *d);
        else if (auto* s = std::get_if<std::string>(&v)) sqlite3_bind_text(st, i + 1, s->c_str(), -1, SQLITE_TRANSIENT);
        else sqlite3_bind_null(st, i + 1);
    }
}

GraphCtrlRow ReadRow(sqlite3_stmt* st)
{
    GraphCtrlRow row(kGraphCtrlColumnCount);
    for (int i = 0; i < kGraphCtrlColumnCount; ++i) {
        switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER: row[i] = static_cast<long long>(sqlite3_column_int64(st, i)); break;
        case SQLITE_FLOAT: row[i] = sqlite3_column_double(st, i); break;
        case SQLITE_NULL: break;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            row[i] = std::string(text ? text : "", sqlite3_column_bytes(st, i));
        }
        }
    }
    return row;
}

std::string TextOf(const GraphCtrlValue& v)
{
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<long long>(&v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v)) {
        char text[64];
        std::snprintf(text, sizeof text, "%.15g", *d);
        return text;
    }
    return {};
}

void ApplyRow(const GraphCtrlRow& row, GraphDrawElement* e)
{
    auto col = [&](const char* name) -> const GraphCtrlValue& {
        for (int i = 0; i < kGraphCtrlColumnCount; ++i)
            if (std::strcmp(kGraphCtrlColumns[i], name) == 0) return row[i];
        return row[0];
    };
    auto setInt = [&](const char* name, int& field) {
        if (Present(col(name))) field = IntOf(col(name));
    };
    auto setReal = [&](const char* name, double& field) {
        if (Present(col(name))) field = RealOf(col(name));
    };
    if (auto* time = dynamic_cast<RangeTimeElm*>(e)) CopyText(col("daycount"), time->daycount);
    if (auto* range = dynamic_cast<RangeNedanElm*>(e)) {
        setInt("endyonhonne", range->endyonhonne);
        setInt("startyonhonne", range->startyonhonne);
        setInt("endpixel", range->endpixel);
        CopyText(col("startdate"), range->startdate);
        CopyText(col("owaridate"), range->owaridate);
        CopyText(col("nehaba"), range->nehaba);
        setInt("yoko_ichi", range->yoko_ichi);
    }
    if (auto* line = dynamic_cast<LineElm*>(e)) setInt("endrange_y", line->endrange_y);
    setInt("id", e->id);
    if (Present(row[kDate])) e->SetDate(ToSjis(TextOf(row[kDate])).c_str());
    if (Present(row[kEnddate])) e->SetEndDate(ToSjis(TextOf(row[kEnddate])).c_str());
    setInt("hichi", e->hichi);
    setInt("vichi", e->vichi);
    if (Present(col("takane_kijyun"))) e->takane_kijyun = TextOf(col("takane_kijyun")) == "1";
    static const struct {
        const char* name;
        int GraphDrawElement::*field;
    } ints[] = {
        {"range_x", &GraphDrawElement::range_x}, {"range_y", &GraphDrawElement::range_y},
        {"init_range_y", &GraphDrawElement::init_range_y}, {"left", &GraphDrawElement::left},
        {"top", &GraphDrawElement::top}, {"width", &GraphDrawElement::width},
        {"height", &GraphDrawElement::height}, {"font_size", &GraphDrawElement::font_size},
        {"fontweight", &GraphDrawElement::fontweight}, {"init_y_ichimemori", &GraphDrawElement::init_y_ichimemori},
        {"init_x_haba_p", &GraphDrawElement::init_x_haba_p},
    };
    for (const auto& f : ints) setInt(f.name, e->*f.field);
    // Sizes and scales within what the style pages and zoom sliders make.
    e->font_size = std::clamp(e->font_size, 1, kFontPointsMax);
    e->fontweight = std::clamp(e->fontweight, 0, 1000);
    e->init_y_ichimemori = std::clamp(e->init_y_ichimemori, 1, kGraduationMax);
    e->init_x_haba_p = std::clamp(e->init_x_haba_p, 1, kBarWidthMax);
    if (Present(col("str"))) e->SetStr(ToSjis(TextOf(col("str"))).c_str());
    if (Present(col("font_cr"))) e->font_cr = ConvertTCHARtoCR(TextOf(col("font_cr")).c_str());
    if (Present(col("pen_cr"))) e->pen_cr = ConvertTCHARtoCR(TextOf(col("pen_cr")).c_str());
    CopyText(col("fontmenu"), e->fontmenu);
    if (Present(col("penStyle"))) e->SetPenStyle(IntOf(col("penStyle")));
    if (Present(col("penWidth"))) e->SetPenWidth(std::clamp(IntOf(col("penWidth")), 1, kPenWidthMax));
    setReal("prev_pixel_to_yen", e->prev_pixel_to_yen);
    setReal("pixel_to_yen", e->pixel_to_yen);
    setReal("init_pixel_to_yen", e->init_pixel_to_yen);
    if (Present(row[kViewBl])) e->view_bl = TextOf(row[kViewBl]) == "1";
}

}  // namespace chartdoc
