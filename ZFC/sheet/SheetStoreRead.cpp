// The state of a sheet at a step, as the editor reads it for the lines in view.
#include <algorithm>

#include "sheet/SheetStore.h"
#include "sheet/SheetStoreSql.h"

namespace sheetstore {
namespace {

// The positions of the cell columns in a result, looked up once per query.
struct CellColumns {
    explicit CellColumns(const sql::Query& q)
    {
        static const char* const sides[4] = {"left_", "top_", "right_", "bottom_"};
        static const char* const parts[5] = {"sen", "penStyle", "penWidth", "pencr", "pstyle_cstyle"};
        for (int s = 0; s < 4; ++s)
            for (int p = 0; p < 5; ++p) edge[s][p] = q.Column((std::string(sides[s]) + parts[p]).c_str());
    }
    int edge[4][5] = {};
};
}  // namespace

// The cell columns of one live result row (a marker has no caption and is no cell).
CellData ReadCell(const sql::Query& q, const CellColumns& columns)
{
    CellData c;
    c.row = q.Int("row");
    c.column = q.Int("column");
    c.caption = q.Text("caption");
    c.formula = q.Text("suusikibl") == "1";
    c.fontColour = sql::ColourOf(q.Text("fontcolor", "0,0,0"));
    c.background = sql::ColourOf(q.Text("haikeicolor", "255,255,255"));
    c.fontWeight = q.Int("fontweight", c.fontWeight);
    c.hichi = q.Int("hichi", c.hichi);
    c.vichi = q.Int("vichi", c.vichi);
    c.yen = q.Text("yen_bl") == "1";
    c.kanma = q.Text("kanma_bl") == "1";
    c.kanmaIchi = std::clamp(q.Int("kanmaichi", -1), -1, 8);
    c.hiduke = q.Int("hiduke_keisiki");
    c.font = q.Text("font");
    c.fontSize = q.Int("fontsize", c.fontSize);
    for (int s = 0; s < 4; ++s) {
        Edge& e = c.edges[s];
        const int* at = columns.edge[s];
        e.on = q.Text(at[0], "") == "1";
        e.style = q.Int(at[1], 0);
        e.width = q.Int(at[2], 1);
        e.colour = sql::ColourOf(q.Text(at[3], "0,0,0"));
        e.pattern = q.Text(at[4], "");
    }
    c.comboAdd = q.Text("comboadd_bl") == "1";
    c.comboKind = q.Text("combo_syurui");
    c.copyRow = q.Int("copymoto_row");
    c.copyColumn = q.Int("copymoto_column");
    return c;
}

std::vector<CellData> Cells(sqlite3* memory, int step, const Range& r)
{
    std::vector<CellData> out;
    sql::Query q(memory, sql::Format("SELECT *,MAX(updnum) FROM history_tabledatatable where (column >= %d and "
                                     "column <= %d) and (row >= %d and row <= %d) and updnum <= %d group by "
                                     "rowcolumn order by column,row,updnum;",
                                     r.column1, r.column2, r.row1, r.row2, step));
    const CellColumns columns(q);
    while (q.Next())
        if (q.Has("caption")) out.push_back(ReadCell(q, columns));
    return out;
}

std::vector<CharAt> Chars(sqlite3* memory, int step, const Range& r)
{
    std::vector<CharAt> out;
    sql::Query q(memory, sql::Format("SELECT *,MAX(updnum) FROM history_tablefontcolortable where (column >= %d "
                                     "and column <= %d) and (row >= %d and row <= %d) and (updnum <= %d) group "
                                     "by rowcolumnf_ind_id order by column,row,f_ind,updnum;",
                                     r.column1, r.column2, r.row1, r.row2, step));
    while (q.Next())
        if (q.Has("fontcolor"))
            out.push_back(CharAt{q.Int("row"), q.Int("column"), q.Int("f_ind"),
                                 FontChar{sql::ColourOf(q.Text("fontcolor")), q.Text("mojistr")}});
    return out;
}

std::vector<RefAt> Refs(sqlite3* memory, int step, const Range& r)
{
    std::vector<RefAt> out;
    sql::Query q(memory, sql::Format("SELECT *,MAX(updnum) FROM history_tablesuusikirowcoltable where (column "
                                     ">= %d and column <= %d) and (row >= %d and row <= %d) and (updnum <= %d) "
                                     "group by rowcolumns_ind_id order by column,row,s_ind,updnum;",
                                     r.column1, r.column2, r.row1, r.row2, step));
    while (q.Next())
        if (q.Has("sansyocol"))
            out.push_back(RefAt{q.Int("row"), q.Int("column"), q.Int("s_ind"),
                                Ref{q.Int("sansyorow"), q.Int("sansyocol")}});
    return out;
}

std::vector<Merge> Merges(sqlite3* memory, int step, const Range& r)
{
    std::vector<Merge> out;
    sql::Query q(memory, sql::Format("SELECT *,MAX(updnum) FROM history_tableconnecttable where (column >= %d "
                                     "and column <= %d) and (row >= %d and row <= %d) and (updnum <= %d) group "
                                     "by rowcolumn order by column,row,updnum;",
                                     r.column1, r.column2, r.row1, r.row2, step));
    while (q.Next())
        if (q.Has("rb_rowcolumn"))
            out.push_back(Merge{q.Int("row"), q.Int("column"), q.Int("rb_row"), q.Int("rb_column")});
    return out;
}

std::vector<Picture> Pictures(sqlite3* memory, int step)
{
    std::vector<Picture> out;
    sql::Query q(memory, sql::Format("SELECT *,MAX(updnum) FROM history_tablegazoutable where updnum <= %d "
                                     "group by gazouid order by gazouid,updnum;",
                                     step));
    while (q.Next()) {
        Picture p{q.Int("gazouid"), q.Int("row"), q.Int("column"), q.Text("path"), q.Int("range_left"),
                  q.Int("range_top")};
        if (!p.path.empty()) out.push_back(p);
    }
    return out;
}

std::map<int, int> Sizes(sqlite3* memory, int step, Axis axis, int first, int last)
{
    std::map<int, int> out;
    const bool columns = axis == Axis::Column;
    sql::Query q(memory, columns ? sql::Format("SELECT *,MAX(updnum) FROM history_tablecolwidthtable where "
                                               "(column >= %d and column <= %d) and (updnum <= %d) group by "
                                               "column order by column,updnum;",
                                               first, last, step)
                                 : sql::Format("SELECT *,MAX(updnum) FROM history_tablerowheighttable where "
                                               "(row >= %d and row <= %d) and (updnum <= %d) group by row "
                                               "order by row,updnum;",
                                               first, last, step));
    const char* line = columns ? "column" : "row";
    const char* size = columns ? "width" : "height";
    while (q.Next())
        if (q.Has(line) && q.Has(size)) out[q.Int(line)] = q.Int(size);
    return out;
}

std::map<std::string, std::string> Settings(sqlite3* memory, int step)
{
    std::map<std::string, std::string> out;
    sql::Query q(memory,
                 sql::Format("SELECT *,MAX(updnum) FROM history_koumokutable where updnum <= %d group by koumoku;", step));
    while (q.Next())
        if (q.Has("koumoku") && q.Has("value")) out[q.Text("koumoku")] = q.Text("value");
    return out;
}

bool CellAt(sqlite3* memory, int step, int row, int column, CellRecord* out)
{
    const Range one{column, column, row, row};
    std::vector<CellData> cells = Cells(memory, step, one);
    if (cells.empty()) return false;
    out->data = cells.front();
    out->chars.clear();
    out->refs.clear();
    for (const CharAt& c : Chars(memory, step, one)) out->chars.push_back(c.c);
    for (const RefAt& r : Refs(memory, step, one)) out->refs.push_back(r.ref);
    return true;
}

int MaxLineInHistory(sqlite3* memory, Axis axis)
{
    const char* line = axis == Axis::Column ? "column" : "row";
    int most = 0;
    for (const char* table : {"tabledatatable", "history_tabledatatable"}) {
        sql::Query q(memory, sql::Format("SELECT max(%s) AS m FROM %s;", line, table));
        if (q.Next()) most = std::max(most, q.Int("m"));
    }
    return most;
}

int LastUsedLine(sqlite3* memory, int step, Axis axis)
{
    const bool columns = axis == Axis::Column;
    const Range all;
    int most = 0;
    for (const CellData& c : Cells(memory, step, all)) most = std::max(most, columns ? c.column : c.row);
    for (const CharAt& c : Chars(memory, step, all)) most = std::max(most, columns ? c.column : c.row);
    for (const RefAt& r : Refs(memory, step, all)) most = std::max(most, columns ? r.column : r.row);
    for (const Merge& m : Merges(memory, step, all)) most = std::max(most, columns ? m.rbColumn : m.rbRow);
    for (const Picture& p : Pictures(memory, step)) most = std::max(most, columns ? p.column : p.row);
    for (const auto& s : Sizes(memory, step, axis, 1, columns ? sheet::kMaxColumn : sheet::kMaxRow))
        most = std::max(most, s.first);
    return most;
}

}  // namespace sheetstore
