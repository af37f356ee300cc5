// Inserting, deleting and copying whole columns or rows as one step of the history.
#include <algorithm>
#include <set>

#include "sheet/SheetStoreWriter.h"

namespace sheetstore {
namespace {

using Cell = std::pair<int, int>;  // row, column

// Given by InsertLines and CopyLines when Fits refuses; a deletion only moves lines towards the
// start and needs no such test.
constexpr char kPastEnd[] = "これ以上挿入できません。シートの端を越えるデータがあります。";

// Where each line goes: n lines inserted before `at`, or lines at..at+count-1 deleted.
struct Shift {
    // The callers let only at and count of 1 or more through, and every table is moved by this one
    // rule so that they stay in step.
    Axis axis;
    int at;
    int count;
    bool insert;

    int Line(int row, int column) const { return axis == Axis::Column ? column : row; }
    // The new number of a line; 0 when it is deleted.
    int Move(int line) const
    {
        // Inserting 2 lines before 5 keeps 4 and turns 5 into 7. Deleting 5..6 keeps 4, gives 0
        // for 5 and 6, and turns 7 into 5. Zero can mean "deleted" because lines count from 1.
        if (line < at) return line;
        if (insert) return line + count;
        return line >= at + count ? line - count : 0;
    }
    Cell Moved(int row, int column) const
    {
        // Only the coordinate along the axis changes; a zero there tells the caller that the cell
        // is deleted.
        const int line = Move(Line(row, column));
        return axis == Axis::Column ? Cell{row, line} : Cell{line, column};
    }
    int Delta() const { return insert ? count : -count; }
};

std::vector<Ref> RefsOf(const std::string& formula, int row, int column)
{
    std::vector<Ref> out;
    for (const sheet::RefOffset& o : sheet::ReferenceOffsets(formula, row, column)) out.push_back(Ref{o.rows, o.columns});
    return out;
}

// Cells, with their characters and references, and the rows that belong to no cell.
struct SheetState {
    std::map<Cell, CellRecord> cells;
    // Only the positions are kept, because such rows are never rewritten elsewhere, just marked as
    // gone.
    std::map<Cell, std::vector<int>> orphanChars;
    std::map<Cell, std::vector<int>> orphanRefs;
};

// Takes the whole state into memory before anything is written. The writes go to the same step, so
// a read made between them would see cells already moved and move them twice.
SheetState ReadAll(sqlite3* memory, int step)
{
    SheetState s;
    const Range all;
    for (const CellData& c : Cells(memory, step, all)) s.cells[{c.row, c.column}].data = c;
    // Characters arrive in position order, so appending keeps them in the order in which the cell
    // is written back.
    for (const CharAt& c : Chars(memory, step, all)) {
        auto it = s.cells.find({c.row, c.column});
        if (it != s.cells.end()) it->second.chars.push_back(c.c);
        else s.orphanChars[{c.row, c.column}].push_back(c.index);
    }
    for (const RefAt& r : Refs(memory, step, all)) {
        auto it = s.cells.find({r.row, r.column});
        if (it != s.cells.end()) it->second.refs.push_back(r.ref);
        else s.orphanRefs[{r.row, r.column}].push_back(r.index);
    }
    return s;
}

// Cells, characters and references: every cell that moves or whose formula follows the
// change is written whole at its new place; what is left behind gets markers.
bool MoveCells(Writer& w, sqlite3* memory, const Shift& shift)
{
    const int step = w.Step();
    SheetState s = ReadAll(memory, step);
    std::vector<CellRecord> written;
    std::set<Cell> taken;
    std::vector<Cell> left;  // cells whose old place is given up
    for (auto& [at, rec] : s.cells) {
        const Cell to = shift.Moved(at.first, at.second);
        const bool moved = to != at;
        if (moved) left.push_back(at);
        if (to.first == 0 || to.second == 0) continue;
        std::string text = rec.data.caption;
        // A cell that stays put may still need a new text: with a row inserted before row 3, a
        // formula in row 1 that names row 5 must now name row 6.
        if (rec.data.formula) text = sheet::ShiftForLines(text, shift.axis, shift.at, shift.Delta());
        // Unmoved cells with an unchanged text get no row at this step, which keeps the history
        // small.
        if (!moved && text == rec.data.caption) continue;
        CellRecord out = rec;
        out.data.row = to.first;
        out.data.column = to.second;
        out.data.caption = text;
        // References are stored relative to the formula cell, so they change even when the text
        // does not: a formula in row 5 naming row 1 holds -4, and once moved to row 6 it must hold
        // -5.
        if (rec.data.formula && sheet::IsFormulaText(text)) out.refs = RefsOf(text, to.first, to.second);
        written.push_back(out);
        taken.insert(to);
    }
    if (!w.Cells(written, nullptr)) return false;
    for (const Cell& c : left) {
        // Another cell has moved into this place, and a marker would wipe it out. Inserting one
        // row before 3 with rows 3 and 4 filled writes rows 4 and 5, so only row 3 is marked.
        if (taken.count(c)) continue;
        if (!w.CellMarker(c.first, c.second)) return false;
        const CellRecord& rec = s.cells[c];
        for (size_t k = 1; k <= rec.chars.size(); ++k)
            if (!w.CharMarker(c.first, c.second, static_cast<int>(k))) return false;
        for (size_t k = 1; k <= rec.refs.size(); ++k)
            if (!w.RefMarker(c.first, c.second, static_cast<int>(k))) return false;
    }
    // Characters and references of no cell do not follow: they only go.
    for (const auto& [c, indexes] : s.orphanChars)
        if (shift.Moved(c.first, c.second) != c && !taken.count(c))
            for (int k : indexes)
                if (!w.CharMarker(c.first, c.second, k)) return false;
    for (const auto& [c, indexes] : s.orphanRefs)
        if (shift.Moved(c.first, c.second) != c && !taken.count(c))
            for (int k : indexes)
                if (!w.RefMarker(c.first, c.second, k)) return false;
    return true;
}

// A merge is keyed by its top-left cell. One that starts before the change keeps its key and only
// its far end moves; one that starts at or after it gets a new key, and the old key needs a marker
// unless another merge takes it.
bool MoveMerges(Writer& w, sqlite3* memory, const Shift& shift)
{
    const bool columns = shift.axis == Axis::Column;
    std::vector<Merge> written;
    std::vector<Merge> left;
    for (const Merge& m : Merges(memory, w.Step(), Range{})) {
        const int first = columns ? m.column : m.row;
        const int last = columns ? m.rbColumn : m.rbRow;
        Merge out = m;
        int* outFirst = columns ? &out.column : &out.row;
        int* outLast = columns ? &out.rbColumn : &out.rbRow;
        // For a merge over columns 2..6, inserting 2 columns before 4 gives 2..8, deleting 3..4
        // gives 2..4, and deleting 5..7 cuts it to 2..4 because its last column is among the
        // deleted ones.
        if (first < shift.at) {
            if (last < shift.at) continue;
            // The range spans the change: it widens, or loses the deleted lines.
            if (shift.insert) *outLast = last + shift.count;
            else *outLast = shift.Move(last) != 0 ? last - shift.count : shift.at - 1;
            if (out.row == out.rbRow && out.column == out.rbColumn) {
                left.push_back(m);  // one cell is no merge
                continue;
            }
            written.push_back(out);
            continue;
        }
        left.push_back(m);
        const int moved = shift.Move(first);
        // The line holding the merge's key is deleted, so the merge goes as a whole, even if its
        // far end lies beyond the deleted lines.
        if (moved == 0) continue;
        *outFirst = moved;
        *outLast = last + shift.Delta();
        written.push_back(out);
    }
    // New rows are written first and their keys collected, so that the markers below skip every
    // key that is in use again.
    std::set<Cell> taken;
    for (const Merge& m : written) {
        if (!w.MergeRow(m)) return false;
        taken.insert({m.row, m.column});
    }
    for (const Merge& m : left)
        if (!taken.count({m.row, m.column}) && !w.MergeMarker(m.row, m.column)) return false;
    return true;
}

// A moved picture is rewritten under its own id, so its old line needs no marker. A removed one
// keeps its old line number and has its path emptied, since the zero from Move is no real line.
bool MovePictures(Writer& w, sqlite3* memory, const Shift& shift)
{
    for (Picture p : Pictures(memory, w.Step())) {
        const int line = shift.Line(p.row, p.column);
        const int moved = shift.Move(line);
        if (moved == line) continue;
        if (moved == 0) p.path.clear();  // anchored in a deleted line: it goes with it
        (shift.axis == Axis::Column ? p.column : p.row) = moved == 0 ? line : moved;
        if (!w.PictureRow(p)) return false;
    }
    return true;
}

bool MoveSizes(Writer& w, sqlite3* memory, const Shift& shift)
{
    const int limit = shift.axis == Axis::Column ? sheet::kMaxColumn : sheet::kMaxRow;
    // Reads past the sheet's end by the number of lines changed, because a deletion can bring
    // sizes stored there back inside the sheet.
    std::map<int, int> sizes = Sizes(memory, w.Step(), shift.axis, 1, limit + shift.count);
    std::set<int> taken;
    std::vector<int> left;
    std::map<int, int> written;
    for (const auto& [line, size] : sizes) {
        const int moved = shift.Move(line);
        if (moved == line) continue;
        left.push_back(line);
        if (moved != 0) written[moved] = size;
    }
    for (const auto& [line, size] : written)
        if (!w.Size(shift.axis, line, size)) return false;
    for (int line : left)
        if (!written.count(line) && !w.SizeMarker(shift.axis, line)) return false;
    return true;
}

void MoveCopied(std::vector<int>* copied, const Shift& shift)
{
    if (!copied) return;
    std::vector<int> out;
    for (int line : *copied) {
        // Remembered lines that are deleted drop out of the list, so it can become shorter; an
        // insertion keeps its length and order.
        const int moved = shift.Move(line);
        if (moved != 0) out.push_back(moved);
    }
    *copied = out;
}

bool Lines(Writer& w, sqlite3* memory, const Shift& shift, std::vector<int>* copied)
{
    // Each step reads its own tables before writing them, and the first failure ends the chain
    // before the caller's list of copied lines is touched.
    if (!MoveCells(w, memory, shift) || !MoveMerges(w, memory, shift) || !MovePictures(w, memory, shift) ||
        !MoveSizes(w, memory, shift))
        return false;
    MoveCopied(copied, shift);
    return true;
}

// Line `from` copied into line `to` (both after the insertion) at the writer's step.
bool CopyLine(Writer& w, sqlite3* memory, Axis axis, int from, int to)
{
    const bool columns = axis == Axis::Column;
    // The range is given as first column, last column, first row, last row.
    const Range line = columns ? Range{from, from, 1, sheet::kMaxRow} : Range{1, sheet::kMaxColumn, from, from};
    SheetState s;
    for (const CellData& c : Cells(memory, w.Step(), line)) s.cells[{c.row, c.column}].data = c;
    // Characters, and likewise references below, that belong to no cell are not copied.
    for (const CharAt& c : Chars(memory, w.Step(), line))
        if (s.cells.count({c.row, c.column})) s.cells[{c.row, c.column}].chars.push_back(c.c);
    for (const RefAt& r : Refs(memory, w.Step(), line))
        if (s.cells.count({r.row, r.column})) s.cells[{r.row, r.column}].refs.push_back(r.ref);
    std::vector<CellRecord> copies;
    for (auto& [at, rec] : s.cells) {
        CellRecord out = rec;
        (columns ? out.data.column : out.data.row) = to;
        // The copy records where it came from, in line numbers as they are after the insertion.
        out.data.copyRow = at.first;
        out.data.copyColumn = at.second;
        // A formula shifts by the distance of the copy, along the axis only: from row 6 to row 4
        // that is -2 rows. Its references are then worked out anew from the shifted text at the
        // new place.
        if (rec.data.formula) {
            out.data.caption = columns ? sheet::ShiftForCopy(rec.data.caption, to - from, 0)
                                       : sheet::ShiftForCopy(rec.data.caption, 0, to - from);
            if (sheet::IsFormulaText(out.data.caption))
                out.refs = RefsOf(out.data.caption, out.data.row, out.data.column);
        }
        copies.push_back(out);
    }
    return w.Cells(copies, nullptr);
}

// Runs the body inside one transaction and commits only if it returns true. The error text is the
// body's own reason if it gave one, else the writer's, else SQLite's last message.
template <class Body>
bool OneStep(sqlite3* memory, int step, std::string* error, Body body)
{
    sql::Transaction tx(memory);
    Writer w(memory, step);
    std::string why;
    const bool ok = tx.Began() && body(w, &why) && tx.Commit();
    if (!ok && error) *error = !why.empty() ? why : !w.Error().empty() ? w.Error() : sqlite3_errmsg(memory);
    return ok;
}

// The highest line any history row names along the axis, whatever its table: cells,
// characters, references, the far corner of merges, pictures and line sizes.
int MaxLineOfAnyRow(sqlite3* memory, Axis axis)
{
    const bool columns = axis == Axis::Column;
    const char* line = columns ? "column" : "row";
    // A merge reaches as far as its bottom-right corner, so that corner is asked for instead of
    // its key.
    const std::string corner = columns ? "rb_column" : "rb_row";
    const std::vector<std::pair<std::string, std::string>> asked = {
        {"history_tabledatatable", line},     {"history_tablefontcolortable", line},
        {"history_tablesuusikirowcoltable", line}, {"history_tableconnecttable", corner},
        {"history_tablegazoutable", line},
        {columns ? "history_tablecolwidthtable" : "history_tablerowheighttable", line},
    };
    int most = 0;
    // The cap of 2^30 also leaves room to add a line count to the result without overflowing an
    // int.
    for (const auto& [table, column] : asked) {
        // Bounded in SQL: a document made elsewhere may hold any 64-bit number.
        sql::Query q(memory, "SELECT min(max(" + column + "), 1073741824) AS m FROM " + table + ";");
        if (q.Next()) most = std::max(most, q.Int("m"));
    }
    return most;
}

bool Fits(sqlite3* memory, int step, Axis axis, int n)
{
    const int limit = axis == Axis::Column ? sheet::kMaxColumn : sheet::kMaxRow;
    // Every row ever written bounds what exists; only near the end is the state read.
    if (MaxLineOfAnyRow(memory, axis) + n <= limit) return true;
    // The history also counts rows since moved or removed, so the first test can refuse too much.
    // With rows once written at 65530 but the last used row now 100, inserting 10 fails there and
    // passes here.
    return LastUsedLine(memory, step, axis) + n <= limit;
}

}  // namespace

bool InsertLines(sqlite3* memory, int step, Axis axis, int at, int n, std::vector<int>* copied, std::string* error)
{
    return OneStep(memory, step, error, [&](Writer& w, std::string* why) {
        // Nothing to insert counts as success: the transaction commits with no rows written.
        if (n < 1 || at < 1) return true;
        if (!Fits(memory, step, axis, n)) {
            *why = kPastEnd;
            return false;
        }
        return Lines(w, memory, Shift{axis, at, n, true}, copied);
    });
}

bool DeleteLines(sqlite3* memory, int step, Axis axis, int at, int n, std::vector<int>* copied, std::string* error)
{
    return OneStep(memory, step, error, [&](Writer& w, std::string*) {
        if (n < 1 || at < 1) return true;
        return Lines(w, memory, Shift{axis, at, n, false}, copied);
    });
}

bool CopyLines(sqlite3* memory, int step, Axis axis, int at, std::vector<int>* sources, std::string* error)
{
    return OneStep(memory, step, error, [&](Writer& w, std::string* why) {
        const int n = sources ? static_cast<int>(sources->size()) : 0;
        if (n < 1 || at < 1) return true;
        if (!Fits(memory, step, axis, n)) {
            *why = kPastEnd;
            return false;
        }
        // This also renumbers sources to their places after the insertion, which the loop below
        // relies on. Inserting at 3 with sources 2 and 4 turns them into 2 and 6, copied into 3
        // and 4.
        if (!Lines(w, memory, Shift{axis, at, n, true}, sources)) return false;
        for (int k = 0; k < n; ++k)
            if (!CopyLine(w, memory, axis, (*sources)[static_cast<size_t>(k)], at + k)) return false;
        return true;
    });
}

// Lets a caller ask beforehand, by the same rule that InsertLines and CopyLines apply themselves.
bool InsertFits(sqlite3* memory, int step, Axis axis, int n) { return Fits(memory, step, axis, n); }

}  // namespace sheetstore
