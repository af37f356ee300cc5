// The state of a sheet at a step, as the editor reads it for the lines in view.
#include <algorithm>

#include "elements/ElementRules.h"
#include "sheet/SheetStore.h"
#include "sheet/SheetStoreSql.h"

namespace sheetstore {
namespace {

// Sizes a document may give, as far as the editor itself writes them: anything beyond is
// a file made elsewhere, brought back within what the drawing's int arithmetic holds.
constexpr int kMostLineSize = 4096;     // pixels of a column or row
constexpr int kMostFontSize = 409;      // points
constexpr int kMostPenWidth = 16;       // pixels of a ruled line
constexpr int kMostPictureShift = 100000;  // pixels from the anchor cell

// The columns of a cell row, by their place in the result, looked up once per query.
enum Field {
    // The first nineteen places follow kFieldNames entry for entry, so a name added to one needs
    // its place in the other. From kEdges on come four sides of five parts each: the right side's
    // width is kEdges + 2 * 5 + 2, or 31.
    kRow, kColumn, kCaption, kFormula, kFontColour, kBackground, kFontWeight, kHichi, kVichi, kYen, kKanma,
    kKanmaIchi, kHiduke, kFont, kFontSize, kComboAdd, kComboKind, kCopyRow, kCopyColumn, kEdges,
    kFields = kEdges + 20
};
const char* const kFieldNames[kEdges] = {
    "row", "column", "caption", "suusikibl", "fontcolor", "haikeicolor", "fontweight", "hichi", "vichi", "yen_bl",
    "kanma_bl", "kanmaichi", "hiduke_keisiki", "font", "fontsize", "comboadd_bl", "combo_syurui", "copymoto_row",
    "copymoto_column"};

// Reads the cell rows of one query: each column's place is looked up once, and a colour
// or face text the same as the column's previous one is not parsed or converted again
// (most cells share a few).
class CellReader {
public:
    // Keeps a reference to the query, so the query must outlive the reader.
    explicit CellReader(const sql::Query& q) : q(q)
    {
        static const char* const sides[4] = {"left_", "top_", "right_", "bottom_"};
        static const char* const parts[5] = {"sen", "penStyle", "penWidth", "pencr", "pstyle_cstyle"};
        for (int f = 0; f < kEdges; ++f) at[f] = q.Column(kFieldNames[f]);
        for (int s = 0; s < 4; ++s)
            for (int p = 0; p < 5; ++p) at[kEdges + s * 5 + p] = q.Column((std::string(sides[s]) + parts[p]).c_str());
    }
    // The cell of the current row; false for a marker (no caption), which is no cell.
    bool Read(CellData* c)
    {
        // Tested before any assignment, so a marker leaves *c as it was. An empty caption is not
        // NULL and still makes a cell.
        const char* caption = q.Raw(at[kCaption]);
        if (!caption) return false;
        c->row = Int(kRow, 0);
        c->column = Int(kColumn, 0);
        c->caption = ToSjis(caption);
        c->formula = Flag(kFormula);
        c->fontColour = Colour(kFontColour, 0);
        c->background = Colour(kBackground, RGB(255, 255, 255));
        c->fontWeight = std::clamp(Int(kFontWeight, c->fontWeight), 0, 1000);
        c->hichi = elementrules::CellHorizontal(Int(kHichi, c->hichi));
        c->vichi = elementrules::CellVertical(Int(kVichi, c->vichi));
        c->yen = Flag(kYen);
        c->kanma = Flag(kKanma);
        // Held to -1 through 8: a stored 12 reads as 8, a stored -5 as -1.
        c->kanmaIchi = std::clamp(Int(kKanmaIchi, -1), -1, 8);
        c->hiduke = Int(kHiduke, 0);
        c->font = Recoded(kFont);
        c->fontSize = std::clamp(Int(kFontSize, c->fontSize), 1, kMostFontSize);
        for (int s = 0; s < 4; ++s) {
            Edge& e = c->edges[s];
            const int f = kEdges + s * 5;
            e.on = Flag(f);
            e.style = Int(f + 1, 0);
            e.width = std::clamp(Int(f + 2, 1), 0, kMostPenWidth);
            e.colour = Colour(f + 3, 0);
            e.pattern = Recoded(f + 4);
        }
        c->comboAdd = Flag(kComboAdd);
        c->comboKind = Recoded(kComboKind);
        c->copyRow = Int(kCopyRow, 0);
        c->copyColumn = Int(kCopyColumn, 0);
        return true;
    }

private:
    int Int(int f, int fallback) const { return q.Int(at[f], fallback); }
    bool Flag(int f) const
    {
        const char* t = q.Raw(at[f]);
        // True for the text "1" alone: NULL, an empty text, "0" and "10" all read as false.
        return t && t[0] == '1' && t[1] == 0;
    }
    COLORREF Colour(int f, COLORREF fallback)
    {
        const char* t = q.Raw(at[f]);
        if (!t) return fallback;
        Seen& s = seen[f];
        // The valid flag matters for an empty text: a fresh entry's text is empty too, and without
        // the flag the first one would match and return a colour that was never parsed. NULL has
        // already returned above, so it leaves the remembered text in place.
        if (!s.valid || s.text != t) {
            s.text = t;
            s.colour = sql::ColourOf(s.text);
            s.valid = true;
        }
        return s.colour;
    }
    // A text column in Shift-JIS; the same text as the column's previous one is not
    // converted again.
    const std::string& Recoded(int f)
    {
        const char* t = q.Raw(at[f]);
        if (!t) t = "";
        Seen& s = seen[f];
        if (!s.valid || s.text != t) {
            s.text = t;
            s.sjis = sheetstore::ToSjis(s.text);
            s.valid = true;
        }
        // The reference points into the column's entry and its content changes with the next
        // different text, so it has to be copied before the next row, as Read does by assigning
        // it.
        return s.sjis;
    }
    // Hides the namespace's function of the same name inside the class, which is why the calls
    // meant for that one spell out sheetstore::.
    static std::string ToSjis(const char* utf8) { return utf8 ? sheetstore::ToSjis(utf8) : std::string(); }

    // One entry per place. A place is read through Colour or through Recoded, never both: they
    // share text and valid, so the second would be handed a result that the first did not fill.
    struct Seen {
        bool valid = false;
        std::string text;
        COLORREF colour = 0;
        std::string sjis;
    };
    const sql::Query& q;
    int at[kFields] = {};
    Seen seen[kFields];
};
}  // namespace

// For each cell in the range, takes the newest row written at or before the step. SQLite fills the
// plain columns beside a lone MAX() from the row that holds the maximum: with rows at steps 0, 3
// and 7, step 5 gives the whole row of step 3. The other readers that select MAX(updnum) rely on
// the same rule.
std::vector<CellData> Cells(sqlite3* memory, int step, const Range& r)
{
    std::vector<CellData> out;
    // Columns come before rows in the arguments. All are ints, so a swap would compile and read
    // the wrong cells.
    sql::Query q(memory, sql::Format("SELECT *,MAX(updnum) FROM history_tabledatatable where (column >= %d and "
                                     "column <= %d) and (row >= %d and row <= %d) and updnum <= %d group by "
                                     "row,column;",
                                     r.column1, r.column2, r.row1, r.row2, step));
    CellReader reader(q);
    CellData c;
    // Markers are dropped here and not in the WHERE clause: there, a cell written at step 0 and
    // marked as gone at step 3 would come back at step 5 with its step 0 text.
    while (q.Next())
        if (reader.Read(&c)) out.push_back(c);
    return out;
}

std::vector<CharAt> Chars(sqlite3* memory, int step, const Range& r)
{
    std::vector<CharAt> out;
    sql::Query q(memory, sql::Format("SELECT *,MAX(updnum) FROM history_tablefontcolortable where (column >= %d "
                                     "and column <= %d) and (row >= %d and row <= %d) and (updnum <= %d) group "
                                     "by row,column,f_ind;",
                                     r.column1, r.column2, r.row1, r.row2, step));
    // The grouping includes f_ind, so each character of a cell has a history of its own, and a
    // marker takes out that one character.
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
                                     "group by row,column,s_ind;",
                                     r.column1, r.column2, r.row1, r.row2, step));
    while (q.Next())
        if (q.Has("sansyocol"))
            out.push_back(RefAt{q.Int("row"), q.Int("column"), q.Int("s_ind"),
                                Ref{q.Int("sansyorow"), q.Int("sansyocol")}});
    return out;
}

// Finds a merge by its own row and column only: one that starts outside the range and reaches into
// it is not returned.
std::vector<Merge> Merges(sqlite3* memory, int step, const Range& r)
{
    std::vector<Merge> out;
    sql::Query q(memory, sql::Format("SELECT *,MAX(updnum) FROM history_tableconnecttable where (column >= %d "
                                     "and column <= %d) and (row >= %d and row <= %d) and (updnum <= %d) group "
                                     "by row,column;",
                                     r.column1, r.column2, r.row1, r.row2, step));
    while (q.Next())
        if (q.Has("rb_rowcolumn"))
            out.push_back(Merge{q.Int("row"), q.Int("column"), q.Int("rb_row"), q.Int("rb_column")});
    return out;
}

// Takes no range: the pictures of the whole sheet come back, except those without a path.
std::vector<Picture> Pictures(sqlite3* memory, int step)
{
    std::vector<Picture> out;
    sql::Query q(memory, sql::Format("SELECT *,MAX(updnum) FROM history_tablegazoutable where updnum <= %d "
                                     "group by gazouid order by gazouid,updnum;",
                                     step));
    while (q.Next()) {
        Picture p{q.Int("gazouid"), q.Int("row"), q.Int("column"), q.Text("path"),
                  std::clamp(q.Int("range_left"), -kMostPictureShift, kMostPictureShift),
                  std::clamp(q.Int("range_top"), -kMostPictureShift, kMostPictureShift)};
        if (!p.path.empty()) out.push_back(p);
    }
    return out;
}

// Both first and last are included. A line without a stored size is absent from the map, so the
// map can have gaps or be empty.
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
    // A stored 2 reads as 6 and a stored 9000 as 4096, so no stored size can make a line vanish.
    while (q.Next())
        if (q.Has(line) && q.Has(size)) out[q.Int(line)] = std::clamp(q.Int(size), 6, kMostLineSize);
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

namespace {
// Appends and never clears, so Read can call it with the same target for the lines before and
// after the kept ones.
void ReadLines(sqlite3* memory, int step, const Range& r, ViewRows::Lines* into)
{
    for (CellData& c : Cells(memory, step, r)) into->cells.push_back(std::move(c));
    for (CharAt& c : Chars(memory, step, r)) into->chars.push_back(std::move(c));
    for (RefAt& a : Refs(memory, step, r)) into->refs.push_back(std::move(a));
}

bool In(const Range& r, int row, int column)
{
    return row >= r.row1 && row <= r.row2 && column >= r.column1 && column <= r.column2;
}

// Moves the matching entries out of the source list, whose entries must not be used afterwards.
// Read replaces that list as soon as the new one is complete.
template <class T>
void KeepIn(std::vector<T>& from, const Range& r, std::vector<T>* into)
{
    for (T& e : from)
        if (In(r, e.row, e.column)) into->push_back(std::move(e));
}
}  // namespace

// Reuses what it can of the last view, so that a scroll asks the database only for the lines that
// came into sight. The result refers to the object's own lists, which the next call replaces.
const ViewRows::Lines& ViewRows::Read(sqlite3* memory, int s, const Range& view)
{
    // SQLite's running count of rows inserted, updated or deleted through this connection. A
    // different count means that something was written, to whichever table, and the kept lines are
    // then read afresh.
    const sqlite3_int64 now = sqlite3_total_changes64(memory);
    const bool sameColumns = view.column1 == range.column1 && view.column2 == range.column2;
    const bool sameRows = view.row1 == range.row1 && view.row2 == range.row2;
    const bool overlaps = view.row1 <= range.row2 && range.row1 <= view.row2 && view.column1 <= range.column2 &&
                          range.column1 <= view.column2;
    Lines next;
    // Reuse also needs a move along one axis, since a diagonal move uncovers an area that the two
    // strips below cannot describe. Without an overlap a strip would reach past the view: with
    // rows 1 to 10 kept and a view of 50 to 60, the strip after would be 11 to 60.
    if (!kept || memory != db || s != step || now != changes || !overlaps || !(sameColumns || sameRows)) {
        ReadLines(memory, s, view, &next);
    } else {
        // The lines before the kept ones, the kept ones, and the lines after them.
        Range before = view, after = view;
        // With rows 10 to 40 kept and a view of 15 to 45, before becomes 15 to 9, which is empty,
        // and after becomes 41 to 45; rows 15 to 40 come from the kept lists. An unchanged view
        // makes both strips empty and runs no query.
        if (sameColumns) {
            before.row2 = range.row1 - 1;
            after.row1 = range.row2 + 1;
        } else {
            before.column2 = range.column1 - 1;
            after.column1 = range.column2 + 1;
        }
        if (before.row1 <= before.row2 && before.column1 <= before.column2) ReadLines(memory, s, before, &next);
        // After a sideways move the lists hold one block of columns after another, so they are not
        // in row order throughout.
        KeepIn(lines.cells, view, &next.cells);
        KeepIn(lines.chars, view, &next.chars);
        KeepIn(lines.refs, view, &next.refs);
        if (after.row1 <= after.row2 && after.column1 <= after.column2) ReadLines(memory, s, after, &next);
    }
    lines = std::move(next);
    kept = true;
    db = memory;
    step = s;
    changes = now;
    range = view;
    return lines;
}

// Hands over captions one at a time without building whole cells. False means that the callback
// asked to stop; markers are passed over without calling it.
bool EachCaption(sqlite3* memory, int step, const Range& r, const CaptionEach& each)
{
    sql::Query q(memory, sql::Format("SELECT row,column,caption,MAX(updnum) FROM history_tabledatatable where "
                                     "(column >= %d and column <= %d) and (row >= %d and row <= %d) and "
                                     "updnum <= %d group by row,column;",
                                     r.column1, r.column2, r.row1, r.row2, step));
    const int row = q.Column("row"), column = q.Column("column"), caption = q.Column("caption");
    while (q.Next()) {
        const char* text = q.Raw(caption);
        if (text && !each(q.Int(row, 0), q.Int(column, 0), ToSjis(text))) return false;
    }
    return true;
}

// Lists the cells written by the steps from..to, with the caption each has at step, which may lie
// outside that span: from 3 to 4 with step 2 gives the cells those two steps changed as they stood
// before. Rows at step 0 do not count as written.
bool CellsWrittenAt(sqlite3* memory, int from, int to, int step, size_t most, std::vector<CellCaption>* out)
{
    // The literal "updnum > 0" lets SQLite take the twin's index of written steps.
    sql::Query q(memory, sql::Format("SELECT k.row AS row,k.column AS column,(SELECT h.caption FROM "
                                     "history_tabledatatable h WHERE h.row = k.row AND h.column = k.column AND "
                                     "h.updnum <= %d ORDER BY h.updnum DESC LIMIT 1) AS caption FROM (SELECT "
                                     "DISTINCT row,column FROM history_tabledatatable WHERE updnum > 0 AND "
                                     "updnum >= %d AND updnum <= %d) k;",
                                     step, from, to));
    const int row = q.Column("row"), column = q.Column("column"), caption = q.Column("caption");
    while (q.Next()) {
        // Tested before adding: with most at 100, the hundredth cell is still added and a further
        // one returns false. Entries already in out count too, as it is not cleared.
        if (out->size() >= most) return false;
        const char* text = q.Raw(caption);
        // The third value tells a cell that does not exist at the step from one whose caption is
        // empty.
        out->push_back(CellCaption{q.Int(row, 0), q.Int(column, 0), text != nullptr, text ? ToSjis(text) : ""});
    }
    return true;
}

bool CellAt(sqlite3* memory, int step, int row, int column, CellRecord* out)
{
    const Range one{column, column, row, row};
    std::vector<CellData> cells = Cells(memory, step, one);
    // Leaves out untouched, even when characters or references are stored for the place.
    if (cells.empty()) return false;
    out->data = cells.front();
    out->chars.clear();
    out->refs.clear();
    // f_ind is not carried over, nor s_ind below, so a missing index leaves no gap in the list.
    for (const CharAt& c : Chars(memory, step, one)) out->chars.push_back(c.c);
    for (const RefAt& r : Refs(memory, step, one)) out->refs.push_back(r.ref);
    return true;
}

// Covers the cells of all steps in the history, where LastUsedLine looks at a single step but at
// more kinds of content.
int MaxLineInHistory(sqlite3* memory, Axis axis)
{
    const char* line = axis == Axis::Column ? "column" : "row";
    int most = 0;
    for (const char* table : {"tabledatatable", "history_tabledatatable"}) {
        // Read whole: a number past 32 bits must not come back as a small one.
        ZSqlStatement q(memory, sql::Format("SELECT max(%s) FROM %s;", line, table).c_str());
        // The lower bound is the largest number so far, so an empty table, whose max is NULL and
        // reads as 0, changes nothing. 4294967297 becomes 1 << 30 here and the sheet's last line
        // below.
        if (q && sqlite3_step(q.get()) == SQLITE_ROW)
            most = static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(q.get(), 0), most, 1 << 30));
    }
    // A document made elsewhere may name lines past the sheet's end.
    return std::min(most, axis == Axis::Column ? sheet::kMaxColumn : sheet::kMaxRow);
}

// Gives 0 when the step holds nothing. A merge counts by its far corner, a picture by its anchor
// cell alone, and a line with a stored size counts even without cells.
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
