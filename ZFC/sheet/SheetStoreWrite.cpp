// Writing the rows of one step: whole cells with their characters and references, merges,
// pictures, sizes and settings.
#include <algorithm>
#include <set>
#include <unordered_map>

#include "sheet/SheetStoreWriter.h"

namespace sheetstore {

namespace {
// The columns a cell row binds, by name once per statement.
enum Field {
    // Counting from kKey = 0, kEdge comes out as 21 and the four sides take 21 to 40. A new plain
    // field belongs before kEdge, and kUnknown must stay above the edge range.
    kKey, kRow, kColumn, kCaption, kFormula, kFontColour, kBackground, kWeight, kHichi, kVichi, kYen, kKanma,
    kKanmaIchi, kHiduke, kFont, kFontSize, kComboAdd, kComboKind, kCopyRow, kCopyColumn, kStep,
    kEdge,  // kEdge + 5 x side + part: sen, penStyle, penWidth, pencr, pstyle_cstyle
    kUnknown = 100
};

// Tries the edge names first, as prefix plus part: "right_penWidth" is side 2, part 2, so 21 + 10
// + 2 = 33, which BindCellValue splits back into edges[2] and its width. The order of `sides` must
// therefore match CellData::edges, and that of `parts` the switch there.
int FieldOf(const std::string& name)
{
    static const char* const sides[4] = {"left_", "top_", "right_", "bottom_"};
    static const char* const parts[5] = {"sen", "penStyle", "penWidth", "pencr", "pstyle_cstyle"};
    for (int s = 0; s < 4; ++s) {
        const size_t n = std::char_traits<char>::length(sides[s]);
        if (name.compare(0, n, sides[s]) != 0) continue;
        for (int p = 0; p < 5; ++p)
            if (name.compare(n, std::string::npos, parts[p]) == 0) return kEdge + 5 * s + p;
    }
    static const struct {
        const char* name;
        Field field;
    } plain[] = {{"rowcolumn", kKey},       {"row", kRow},           {"column", kColumn},
                 {"caption", kCaption},     {"suusikibl", kFormula}, {"fontcolor", kFontColour},
                 {"haikeicolor", kBackground}, {"fontweight", kWeight}, {"hichi", kHichi},
                 {"vichi", kVichi},         {"yen_bl", kYen},        {"kanma_bl", kKanma},
                 {"kanmaichi", kKanmaIchi}, {"hiduke_keisiki", kHiduke}, {"font", kFont},
                 {"fontsize", kFontSize},   {"comboadd_bl", kComboAdd}, {"combo_syurui", kComboKind},
                 {"copymoto_row", kCopyRow}, {"copymoto_column", kCopyColumn}, {"updnum", kStep}};
    for (const auto& f : plain)
        if (name == f.name) return f.field;
    // BindCellValue binds nothing for an unknown name, so that column is written as NULL.
    return kUnknown;
}
}  // namespace

// A prepared statement with two lists that run parallel to its parameters: fields[i] and last[i]
// belong to SQLite parameter i + 1.
struct Writer::Statement {
    Statement(sqlite3* db, const char* text) : insert(db, text)
    {
        for (const std::string& name : insert.Names()) fields.push_back(FieldOf(name));
        last.resize(fields.size());
    }
    // What a parameter was bound from for the row before (a cell's number, colour or
    // Shift-JIS text): rows of a large paste differ in a few columns only.
    struct Last {
        bool set = false;
        long long number = 0;
        std::string text;
        // True means the parameter already holds v and the bind can be skipped. On false v has
        // been recorded as bound, so the caller must bind it right away or the record no longer
        // matches the statement.
        bool Same(long long v)
        {
            if (set && number == v) return true;
            set = true;
            number = v;
            return false;
        }
        // Both overloads share `set`. That works because a parameter's field is fixed, so it goes
        // through the same overload for each row.
        bool Same(const std::string& v)
        {
            if (set && text == v) return true;
            set = true;
            text = v;
            return false;
        }
    };
    sql::Insert insert;
    std::vector<int> fields;
    std::vector<Last> last;
};

Writer::Writer(sqlite3* db, int s) : memory(db), step(s) {}
// Defaulted here, where Statement is a complete type, because destroying the owned statements
// needs its definition.
Writer::~Writer() = default;

// Each text is prepared on first use and kept for the writer's lifetime. A statement that failed
// to prepare is kept as well; Run turns it into an error message. The returned reference survives
// later insertions because the map holds pointers.
Writer::Statement& Writer::Get(const char* text)
{
    auto it = statements.find(text);
    if (it == statements.end()) it = statements.emplace(text, std::make_unique<Statement>(memory, text)).first;
    return *it->second;
}

// Steps the bound statement and, on failure, puts `what` and SQLite's message into `error`. With
// `keep` the bindings stay for the next row, which is only right for callers that bind through
// Statement::Last.
bool Writer::Run(Statement& s, const char* what, bool keep)
{
    if (!s.insert.Ok()) {
        error = std::string(what) + ": " + sqlite3_errmsg(memory);
        return false;
    }
    // Insert::Run drops the bindings, so the remembered values must go too. Otherwise Same would
    // skip a bind for the next row and the column would be written as NULL.
    if (!keep)
        for (Statement::Last& l : s.last) l.set = false;
    if ((keep ? s.insert.Again() : s.insert.Run()) == SQLITE_DONE) return true;
    error = std::string(what) + ": " + sqlite3_errmsg(memory);
    return false;
}

// Returns either the argument itself or a cached conversion. A later call may empty the cache, so
// the reference must be used before the next one; passing it straight to BindText, which copies,
// meets that.
const std::string& Writer::Utf8(const std::string& sjis)
{
    bool ascii = true;
    for (char c : sjis)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) return sjis;  // the same bytes in UTF-8
    auto it = utf8.find(sjis);
    if (it == utf8.end()) {
        // Bounds the cache for pastes with many different texts: it is emptied and refilled, not
        // trimmed entry by entry.
        if (utf8.size() > 4096) utf8.clear();
        it = utf8.emplace(sjis, ToUtf8(sjis)).first;
    }
    return it->second;
}

// Binds one parameter of the cell statement, and only if its value differs from the previous
// row's. `i` is SQLite's 1-based index, hence the i - 1 into `last`.
void Writer::BindCellValue(Statement& s, int i, int field, const CellData& c)
{
    sqlite3_stmt* st = s.insert.get();
    Statement::Last& last = s.last[static_cast<size_t>(i - 1)];
    auto integer = [&](long long v) {
        if (!last.Same(v)) sql::BindInt(st, i, v);
    };
    auto flag = [&](int v) {
        // Flags are stored as the texts "1" and "0". Comparing v != 0 makes any two nonzero values
        // count as equal, as they bind the same text.
        if (!last.Same(v != 0)) sql::BindText(st, i, v ? "1" : "0");
    };
    auto colour = [&](COLORREF v) {
        if (!last.Same(static_cast<long long>(v))) sql::BindText(st, i, sql::ColourText(v));
    };
    auto text = [&](const std::string& v) {
        if (!last.Same(v)) sql::BindText(st, i, Utf8(v));
    };
    if (field >= kEdge && field < kEdge + 20) {
        const Edge& e = c.edges[(field - kEdge) / 5];
        switch ((field - kEdge) % 5) {
        case 0: return flag(e.on);
        case 1: return integer(e.style);
        case 2: return integer(e.width);
        case 3: return colour(e.colour);
        default: {
            static const std::string solid = ToUtf8(PatternName(0));
            // An empty pattern is stored under the name of pattern 0. `last` remembers the pattern
            // as given, so a run of edges without one binds that name once.
            if (!last.Same(e.pattern)) sql::BindText(st, i, e.pattern.empty() ? solid : Utf8(e.pattern));
            return;
        }
        }
    }
    switch (field) {
    case kKey:
        // Row and column are packed into one number, row in the upper 32 bits, so an unchanged
        // cell is recognised without building the text key. Row 2, column 3 compares as 2 x 2^32 +
        // 3 and is bound as "2-3".
        if (!last.Same((static_cast<long long>(c.row) << 32) | static_cast<unsigned>(c.column)))
            sql::BindText(st, i, sql::Key(c.row, c.column));
        return;
    case kRow: return integer(c.row);
    case kColumn: return integer(c.column);
    case kCaption: return text(c.caption);
    case kFormula: return flag(c.formula);
    case kFontColour: return colour(c.fontColour);
    case kBackground: return colour(c.background);
    case kWeight: return integer(c.fontWeight);
    case kHichi: return integer(c.hichi);
    case kVichi: return integer(c.vichi);
    case kYen: return flag(c.yen);
    case kKanma: return flag(c.kanma);
    case kKanmaIchi: return integer(c.kanmaIchi);
    case kHiduke: return integer(c.hiduke);
    case kFont: return text(c.font);
    case kFontSize: return integer(c.fontSize);
    case kComboAdd: return flag(c.comboAdd);
    case kComboKind: return text(c.comboKind);
    case kCopyRow: return integer(c.copyRow);
    case kCopyColumn: return integer(c.copyColumn);
    case kStep: return integer(step);
    default: return;
    }
}

// Passes keep = true, so consecutive cells share bindings: in a paste where each cell has the same
// font, the font is bound once. This holds because every bind for this statement here goes through
// BindCellValue.
bool Writer::Cell(const CellData& c)
{
    Statement& s = Get(sql::kInsertCell);
    for (size_t i = 0; i < s.fields.size(); ++i) BindCellValue(s, static_cast<int>(i) + 1, s.fields[i], c);
    return Run(s, "tabledatatable", true);
}

// From here to Setting the parameters are bound by position, so the numbers must follow the column
// order in the statement's text in SheetStoreSql.cpp. Each parameter is bound for each row, since
// Run clears them afterwards.
bool Writer::CellMarker(int row, int column)
{
    Statement& s = Get(sql::kInsertCellMarker);
    sql::BindText(s.insert.get(), 1, sql::Key(row, column));
    sql::BindInt(s.insert.get(), 2, row);
    sql::BindInt(s.insert.get(), 3, column);
    sql::BindInt(s.insert.get(), 4, step);
    return Run(s, "tabledatatable");
}

// `index` is the character's position in the cell, counted from 1 by Cells, and becomes the third
// part of the key: the second character of row 4, column 7 has the key "4-7-2".
bool Writer::Char(int row, int column, int index, const FontChar& c)
{
    Statement& s = Get(sql::kInsertChar);
    sqlite3_stmt* st = s.insert.get();
    sql::BindText(st, 1, sql::Key(row, column, index));
    sql::BindInt(st, 2, row);
    sql::BindInt(st, 3, column);
    sql::BindInt(st, 4, index);
    sql::BindText(st, 5, sql::ColourText(c.colour));
    sql::BindText(st, 6, Utf8(c.moji));
    sql::BindInt(st, 7, step);
    return Run(s, "tablefontcolortable");
}

bool Writer::CharMarker(int row, int column, int index)
{
    Statement& s = Get(sql::kInsertCharMarker);
    sqlite3_stmt* st = s.insert.get();
    sql::BindText(st, 1, sql::Key(row, column, index));
    sql::BindInt(st, 2, row);
    sql::BindInt(st, 3, column);
    sql::BindInt(st, 4, index);
    sql::BindInt(st, 5, step);
    return Run(s, "tablefontcolortable");
}

bool Writer::RefRow(int row, int column, int index, const Ref& r)
{
    Statement& s = Get(sql::kInsertRef);
    sqlite3_stmt* st = s.insert.get();
    sql::BindText(st, 1, sql::Key(row, column, index));
    sql::BindInt(st, 2, row);
    sql::BindInt(st, 3, column);
    sql::BindInt(st, 4, index);
    sql::BindInt(st, 5, r.rows);
    sql::BindInt(st, 6, r.columns);
    sql::BindInt(st, 7, step);
    return Run(s, "tablesuusikirowcoltable");
}

bool Writer::RefMarker(int row, int column, int index)
{
    Statement& s = Get(sql::kInsertRefMarker);
    sqlite3_stmt* st = s.insert.get();
    sql::BindText(st, 1, sql::Key(row, column, index));
    sql::BindInt(st, 2, row);
    sql::BindInt(st, 3, column);
    sql::BindInt(st, 4, index);
    sql::BindInt(st, 5, step);
    return Run(s, "tablesuusikirowcoltable");
}

// Both corners are stored as a text key and as numbers: a merge from row 2, column 3 to row 4,
// column 6 gets the keys "2-3" and "4-6". The first one identifies the merge.
bool Writer::MergeRow(const Merge& m)
{
    Statement& s = Get(sql::kInsertMerge);
    sqlite3_stmt* st = s.insert.get();
    sql::BindText(st, 1, sql::Key(m.row, m.column));
    sql::BindInt(st, 2, m.row);
    sql::BindInt(st, 3, m.column);
    sql::BindText(st, 4, sql::Key(m.rbRow, m.rbColumn));
    sql::BindInt(st, 5, m.rbRow);
    sql::BindInt(st, 6, m.rbColumn);
    sql::BindInt(st, 7, step);
    return Run(s, "tableconnecttable");
}

// Ends a merge from this step on without touching its earlier rows, so the state at a step before
// still shows it. Only the first corner is needed, as that is the key.
bool Writer::MergeMarker(int row, int column)
{
    Statement& s = Get(sql::kInsertMergeMarker);
    sqlite3_stmt* st = s.insert.get();
    sql::BindText(st, 1, sql::Key(row, column));
    sql::BindInt(st, 2, row);
    sql::BindInt(st, 3, column);
    sql::BindInt(st, 4, step);
    return Run(s, "tableconnecttable");
}

bool Writer::PictureRow(const Picture& p)
{
    Statement& s = Get(sql::kInsertPicture);
    sqlite3_stmt* st = s.insert.get();
    sql::BindInt(st, 1, p.id);
    sql::BindInt(st, 2, p.row);
    sql::BindInt(st, 3, p.column);
    sql::BindText(st, 4, Utf8(p.path));
    sql::BindInt(st, 5, p.rangeLeft);
    sql::BindInt(st, 6, p.rangeTop);
    sql::BindInt(st, 7, step);
    return Run(s, "tablegazoutable");
}

// The width and height texts take line, size and step in the same order, which is why one set of
// binds serves both axes.
bool Writer::Size(Axis axis, int line, int size)
{
    Statement& s = Get(axis == Axis::Column ? sql::kInsertWidth : sql::kInsertHeight);
    sql::BindInt(s.insert.get(), 1, line);
    sql::BindInt(s.insert.get(), 2, size);
    sql::BindInt(s.insert.get(), 3, step);
    return Run(s, axis == Axis::Column ? "tablecolwidthtable" : "tablerowheighttable");
}

bool Writer::SizeMarker(Axis axis, int line)
{
    Statement& s = Get(axis == Axis::Column ? sql::kInsertWidthMarker : sql::kInsertHeightMarker);
    sql::BindInt(s.insert.get(), 1, line);
    sql::BindInt(s.insert.get(), 2, step);
    return Run(s, axis == Axis::Column ? "tablecolwidthtable" : "tablerowheighttable");
}

bool Writer::Setting(const std::string& key, const std::string& value)
{
    Statement& s = Get(sql::kInsertSetting);
    sql::BindText(s.insert.get(), 1, Utf8(key));
    sql::BindText(s.insert.get(), 2, Utf8(value));
    sql::BindInt(s.insert.get(), 3, step);
    return Run(s, "koumokutable");
}

// Removes what this step has already written for the cell, its characters and its references, so
// that writing them again leaves one row per key and step. Rows of other steps stay. A cell with
// nothing to delete still succeeds, as a DELETE of no rows ends in SQLITE_DONE.
bool Writer::ForgetStep(int row, int column)
{
    static const char* const texts[] = {
        "DELETE FROM history_tabledatatable WHERE row = ? AND column = ? AND updnum = ?;",
        "DELETE FROM history_tablefontcolortable WHERE row = ? AND column = ? AND updnum = ?;",
        "DELETE FROM history_tablesuusikirowcoltable WHERE row = ? AND column = ? AND updnum = ?;",
    };
    for (const char* text : texts) {
        Statement& s = Get(text);
        sql::BindInt(s.insert.get(), 1, row);
        sql::BindInt(s.insert.get(), 2, column);
        sql::BindInt(s.insert.get(), 3, step);
        if (!Run(s, "forget")) return false;
    }
    return true;
}

// Tells whether the step already has rows in the three tables that ForgetStep clears; one row is
// enough, hence LIMIT 1. For step 0 and below the condition cannot match and the answer is false.
bool StepWritten(sqlite3* memory, int step)
{
    for (const char* table : {"history_tabledatatable", "history_tablefontcolortable", "history_tablesuusikirowcoltable"}) {
        sql::Query q(memory, sql::Format("SELECT 1 AS found FROM %s WHERE updnum > 0 AND updnum = %d LIMIT 1;", table, step));
        if (q.Next()) return true;
    }
    return false;
}

bool Writer::Cells(const std::vector<CellRecord>& cells, const Progress& progress)
{
    std::vector<Place> places;
    places.reserve(cells.size());
    // Only the positions are copied; the records themselves are reached through the lambda, by
    // reference into the caller's vector.
    for (const CellRecord& c : cells) places.push_back(Place{c.data.row, c.data.column});
    return Cells(places, [&](size_t i) -> const CellRecord& { return cells[i]; }, progress);
}

// Writes one record per distinct place. `at` is called only for the record that wins, so a source
// can build records on demand. at(i) must describe the same cell as places[i]: the cell row takes
// its position from the record, while characters, references and markers take it from the place.
bool Writer::Cells(const std::vector<Place>& places, const CellSource& at, const Progress& progress)
{
    if (places.empty()) return true;
    // The last record of each cell wins.
    std::unordered_map<long long, size_t> last;
    last.reserve(places.size());
    // Gives each cell its own number as long as columns stay below 2^20: row 2, column 3 is 2 x
    // 1048576 + 3 = 2097155.
    auto place = [](int row, int column) { return (static_cast<long long>(row) << 20) | column; };
    // Starts inside out, so the first place sets all four limits. Places (2,3) and (5,1) give rows
    // 2 to 5 and columns 1 to 3. The box may cover cells that are not being written; their entries
    // in the maps below are never looked up.
    Range box{sheet::kMaxColumn + 1, 0, sheet::kMaxRow + 1, 0};
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& d = places[i];
        last[place(d.row, d.column)] = i;
        box.column1 = std::min(box.column1, d.column);
        box.column2 = std::max(box.column2, d.column);
        box.row1 = std::min(box.row1, d.row);
        box.row2 = std::max(box.row2, d.row);
    }
    // Positions of characters and references that exist before this step: those above a
    // record's own count get markers, so nothing stale of the cell's earlier text stays.
    // (What this step wrote for the cells so far is forgotten first, which leaves them as
    // they stood at the step before.)
    std::map<std::pair<int, int>, std::vector<int>> liveChars, liveRefs;
    for (const CharAt& c : Chars(memory, step - 1, box)) liveChars[{c.row, c.column}].push_back(c.index);
    for (const RefAt& r : Refs(memory, step - 1, box)) liveRefs[{r.row, r.column}].push_back(r.index);
    // Asked once, before the loop writes anything: inside the loop the step's own new rows would
    // make it true. On a fresh step it saves three DELETEs per cell.
    const bool forget = StepWritten(memory, step);

    size_t done = 0;
    for (size_t i = 0; i < places.size(); ++i) {
        const int row = places[i].row, column = places[i].column;
        // Earlier duplicates are skipped: for places A, B, A the indexes 1 and 2 are written and 0
        // is not. The lookup cannot fail, because the first loop entered each place.
        if (last.find(place(row, column))->second != i) continue;
        const CellRecord& rec = at(i);
        // Must come before the inserts, since it deletes by cell and step and would take the new
        // rows with it.
        if (forget && !ForgetStep(row, column)) return false;
        if (!Cell(rec.data)) return false;
        for (size_t k = 0; k < rec.chars.size(); ++k)
            if (!Char(row, column, static_cast<int>(k) + 1, rec.chars[k])) return false;
        // If the cell had five characters at the step before and the record has three, positions 4
        // and 5 get markers. Positions 1 to 3 need none, as their new rows already supersede the
        // old ones. References below work the same way.
        if (auto live = liveChars.find({row, column}); live != liveChars.end())
            for (int index : live->second)
                if (index > static_cast<int>(rec.chars.size()) && !CharMarker(row, column, index)) return false;
        for (size_t k = 0; k < rec.refs.size(); ++k)
            if (!RefRow(row, column, static_cast<int>(k) + 1, rec.refs[k])) return false;
        if (auto live = liveRefs.find({row, column}); live != liveRefs.end())
            for (int index : live->second)
                if (index > static_cast<int>(rec.refs.size()) && !RefMarker(row, column, index)) return false;
        // Reports every 512 cells; `done` is counted only when there is a callback. The total is
        // the number of distinct cells, not of places.
        if (progress && (++done % 512) == 0) progress(done, last.size());
    }
    // The closing call always reports the full total: 1200 cells give 512, 1024 and 1200.
    if (progress) progress(last.size(), last.size());
    return true;
}

// Writes `count` rows with any statement text, leaving the values to `bind`, which is called once
// per parameter with the row, the 1-based index and the column name. A parameter it leaves alone
// is written as NULL.
bool Writer::Rows(const char* text, size_t count, const Binder& bind)
{
    Statement& s = Get(text);
    // Run is called here only for its error message; it returns false without stepping.
    if (!s.insert.Ok()) return Run(s, "statement");
    const std::vector<std::string>& names = s.insert.Names();
    for (size_t r = 0; r < count; ++r) {
        for (size_t i = 0; i < names.size(); ++i) bind(r, s.insert.get(), static_cast<int>(i) + 1, names[i]);
        if (!Run(s, "rows")) return false;
    }
    return true;
}

// ---- one action, one transaction ----

namespace {
// Runs `body` with a fresh Writer and commits only if it returns true, so a step's rows are stored
// together or not at all. SQLite refuses a BEGIN inside an open transaction, so `body` must not
// call another function that goes through here on the same connection.
template <class Body>
bool InOneTransaction(sqlite3* memory, int step, std::string* error, Body body)
{
    // Declared before the writer so that it is destroyed after it: the prepared statements are
    // finalized before the rollback runs.
    sql::Transaction tx(memory);
    Writer w(memory, step);
    if (!tx.Began()) {
        if (error) *error = sqlite3_errmsg(memory);
        return false;
    }
    if (!body(w) || !tx.Commit()) {
        // Read before the scope ends, because the rollback could replace SQLite's message. The
        // writer's own text comes first, as it names the table; it is empty when the commit
        // failed.
        if (error) *error = w.Error().empty() ? sqlite3_errmsg(memory) : w.Error();
        return false;
    }
    return true;
}
}  // namespace

// For actions that write several kinds of rows in one transaction. When `body` returns false,
// everything it wrote is rolled back.
bool InStep(sqlite3* memory, int step, std::string* error, const std::function<bool(Writer&)>& body)
{
    return InOneTransaction(memory, step, error, body);
}

bool WriteCells(sqlite3* memory, int step, const std::vector<CellRecord>& cells, std::string* error,
                const Progress& progress)
{
    return InOneTransaction(memory, step, error, [&](Writer& w) { return w.Cells(cells, progress); });
}

bool WriteCells(sqlite3* memory, int step, const std::vector<Place>& places, const CellSource& at,
                std::string* error, const Progress& progress)
{
    return InOneTransaction(memory, step, error, [&](Writer& w) { return w.Cells(places, at, progress); });
}

bool WriteMerge(sqlite3* memory, int step, const Merge& m, std::string* error)
{
    return InOneTransaction(memory, step, error, [&](Writer& w) { return w.MergeRow(m); });
}

bool RemoveMerge(sqlite3* memory, int step, int row, int column, std::string* error)
{
    return InOneTransaction(memory, step, error, [&](Writer& w) { return w.MergeMarker(row, column); });
}

bool WritePicture(sqlite3* memory, int step, const Picture& p, std::string* error)
{
    return InOneTransaction(memory, step, error, [&](Writer& w) { return w.PictureRow(p); });
}

// One failed line undoes all of them. An empty map commits an empty transaction and returns true.
bool WriteSizes(sqlite3* memory, int step, Axis axis, const std::map<int, int>& sizes, std::string* error)
{
    return InOneTransaction(memory, step, error, [&](Writer& w) {
        for (const auto& s : sizes)
            if (!w.Size(axis, s.first, s.second)) return false;
        return true;
    });
}

bool WriteSettings(sqlite3* memory, int step, const std::map<std::string, std::string>& settings,
                   std::string* error)
{
    return InOneTransaction(memory, step, error, [&](Writer& w) {
        for (const auto& s : settings)
            if (!w.Setting(s.first, s.second)) return false;
        return true;
    });
}

// One more than the highest id in the rows of all steps, so an id used only by a later or earlier
// step is not given out again. The id is not reserved: until a picture is written, a second call
// returns the same number.
int NextPictureId(sqlite3* memory)
{
    sql::Query q(memory, "SELECT max(gazouid) AS m FROM history_tablegazoutable;");
    // On an empty table max() still yields one row, holding NULL; Int then falls back to 0 and the
    // first id is 1.
    return (q.Next() ? q.Int("m") : 0) + 1;
}

}  // namespace sheetstore
