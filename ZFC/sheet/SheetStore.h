// Inside the library only: the sheet document of the spreadsheet editor and its undo
// history, without a window (ZFCLogic). Everything here works on SQLite connections that
// the caller owns; texts are Shift-JIS on this side and UTF-8 in the databases.
//
// A sheet document is one SQLite file with eight tables (cells, coloured characters,
// merged ranges, pictures, formula references, column widths, row heights, sheet
// settings). The editor loads it into an in-memory database where each table has a
// history twin, history_<table>, made of the same columns and updnum, the step at which
// the row was written. The state at step N is, per key, the twin's row with the greatest
// updnum not above N; a row whose marker column is empty (NULL; an empty path for a
// picture) says that the key does not exist at that step. Step 0 is the document as
// loaded: the load writes every row of the file into the twins at updnum 0. The plain
// tables of the memory database stay empty: nothing reads them.
//
// Writers take the step from the caller (one user action, one step) and write each
// action in one transaction: either every row of it is there or none is.
#pragma once

#include <sqlite3.h>
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sheet/FormulaShift.h"

namespace sheetstore {

using sheet::Axis;

// The eight tables in the order every statement list of the store follows.
enum Table { kData, kFontColor, kConnect, kGazou, kSuusiki, kColWidth, kRowHeight, kKoumoku, kTables };
extern const char* const kTableNames[kTables];
// Their CREATE and DROP statements, as a new document gets them.
extern const char* const kCreateTable[kTables];
extern const char* const kDropTable[kTables];

// Dash pattern names of a ruled line: the first dash length names the pattern.
std::string PatternName(int firstDash);
// The dashes of a pattern name into `dashes` (16 entries) and its count; false (nothing
// changed) for a name that is not one of the four patterns.
bool PatternDashes(const std::string& name, unsigned long* dashes, int* count);

// One ruled line of a cell edge.
struct Edge {
    int on = 0;
    int style = 0;
    int width = 1;
    COLORREF colour = 0;
    std::string pattern;  // "実線", "点線1" ...: see PatternName
};

// One cell's row of tabledatatable.
struct CellData {
    int row = 0;
    int column = 0;
    std::string caption;
    int formula = 0;
    COLORREF fontColour = 0;
    COLORREF background = RGB(255, 255, 255);
    int fontWeight = 400;
    int hichi = 0;  // 0 left, 1 centre, 2 right; read as one of these
    int vichi = 4;  // 0 top, 4 centre, 8 bottom; likewise
    int yen = 0;
    int kanma = 0;
    int kanmaIchi = -1;
    int hiduke = 0;
    std::string font;
    int fontSize = 10;
    Edge edges[4];  // left, top, right, bottom
    int comboAdd = 0;
    std::string comboKind;
    int copyRow = 0;
    int copyColumn = 0;
};

struct FontChar {
    COLORREF colour = 0;
    std::string moji;  // one character
};

// A formula reference: the referenced cell minus the formula cell.
struct Ref {
    int rows = 0;
    int columns = 0;
};

// A whole cell: its row, its coloured characters and its formula references.
struct CellRecord {
    CellData data;
    std::vector<FontChar> chars;
    std::vector<Ref> refs;
};

struct Merge {
    int row = 0;
    int column = 0;
    int rbRow = 0;
    int rbColumn = 0;
};

struct Picture {
    int id = 0;
    int row = 0;
    int column = 0;
    std::string path;  // empty: removed
    int rangeLeft = 0;
    int rangeTop = 0;
};

// Rows and columns, both ends included.
struct Range {
    int column1 = 1;
    int column2 = sheet::kMaxColumn;
    int row1 = 1;
    int row2 = sheet::kMaxRow;
};

// Per-cell rows of the character and reference tables, keyed by their cell.
struct CharAt {
    int row, column, index;
    FontChar c;
};
struct RefAt {
    int row, column, index;
    Ref ref;
};

// ---- the document file ----
// Creates the eight tables (dropping them first when `drop`); true when all succeeded.
bool CreateTables(sqlite3* file, bool drop);

// Loads the document `utf8Path` into the fresh in-memory database `memory`: the eight
// tables and their twins from this store's own texts, whatever the file's own CREATE
// texts say, with the file's rows at step 0, column by column by name (columns the file
// lacks stay empty, its other columns and tables are left out). Only ordinary tables of
// the file are read, with its views, triggers and untrusted functions refused and no
// value above 1 MB taken; a file that fails SQLite's quick check is not read at all, a
// copy that would grow the memory database past a bound from the file's size (records
// that read a column's default) is given up, and so are a check and copy that take
// longer than `limitMs`. An empty path loads nothing. Whatever happens, the twins exist
// afterwards (empty when the file gave nothing). True when loaded; `notes` (may be null)
// tells what was left out.
struct LoadNotes {
    bool late = false;                 // the copy was given up for time
    bool corrupt = false;              // the file is damaged and was not read
    bool tooLong = false;              // a value of the file is longer than 1 MB
    bool tooLarge = false;             // the copy grew past the bound from the file's size
    std::vector<std::string> skipped;  // names of the eight that the file has as no table
};
constexpr DWORD kLoadLimitMs = 20000;
bool LoadDocument(sqlite3* memory, const std::string& utf8Path, LoadNotes* notes = nullptr,
                  DWORD limitMs = kLoadLimitMs);

// Deletes every history row at `step` and later (an action after undo).
void DropFrom(sqlite3* memory, int step);

// ---- the state at a step ----
// Cells, characters, references and merges come by row, then column (then position),
// the order of the twins' cell index, so that a view's lines are read without a sort.
std::vector<CellData> Cells(sqlite3* memory, int step, const Range& r);
std::vector<CharAt> Chars(sqlite3* memory, int step, const Range& r);
std::vector<RefAt> Refs(sqlite3* memory, int step, const Range& r);
// The ranges whose top-left cell lies in `r`.
std::vector<Merge> Merges(sqlite3* memory, int step, const Range& r);
// Every picture that is not removed, by id.
std::vector<Picture> Pictures(sqlite3* memory, int step);
// Column widths of columns first..last, row heights of rows first..last.
std::map<int, int> Sizes(sqlite3* memory, int step, Axis axis, int first, int last);
std::map<std::string, std::string> Settings(sqlite3* memory, int step);
// The cells, characters and references of the lines in view, kept from one read to the
// next. A read of a view that keeps the last one's columns (or rows) and overlaps it asks
// the database only for the lines that came into view, as long as nothing was written to
// the database since (SQLite's count of changed rows on the connection) and the step is
// the same; anything else reads the whole view. Each cell's characters and references
// come together, in their order.
class ViewRows {
public:
    struct Lines {
        std::vector<CellData> cells;
        std::vector<CharAt> chars;
        std::vector<RefAt> refs;
    };
    const Lines& Read(sqlite3* memory, int step, const Range& view);
    // The next read reads the whole view (another database on the same connection).
    void Forget() { kept = false; }

private:
    bool kept = false;
    sqlite3* db = nullptr;
    int step = 0;
    sqlite3_int64 changes = 0;
    Range range;
    Lines lines;
};
// The caption of every cell of `r` at the step, by row, then column, to `each` until it
// answers false: rows are read only as far as it asks. False when it stopped the read.
using CaptionEach = std::function<bool(int row, int column, const std::string& caption)>;
bool EachCaption(sqlite3* memory, int step, const Range& r, const CaptionEach& each);
// The cells that have rows written at the steps from..to (both above 0), each with its
// caption at `step` (`exists` false when it has none there). False, with `out` as far as
// it got, when there are more than `most`.
struct CellCaption {
    int row = 0;
    int column = 0;
    bool exists = false;
    std::string caption;
};
bool CellsWrittenAt(sqlite3* memory, int from, int to, int step, size_t most, std::vector<CellCaption>* out);
// One cell, when it exists at the step.
bool CellAt(sqlite3* memory, int step, int row, int column, CellRecord* out);
// The highest line that holds something at the step (cells, characters, merges,
// references, pictures, sizes); 0 for an empty sheet.
int LastUsedLine(sqlite3* memory, int step, Axis axis);
// The highest row (column) any row of the memory database names, as the editor's scroll
// ranges take it; 0 when there is none.
int MaxLineInHistory(sqlite3* memory, Axis axis);

// ---- writing one step ----
// Progress of a long write: rows done of the total.
using Progress = std::function<void(size_t done, size_t total)>;

// Writes whole cells at `step`: each record's row, its characters at positions 1..k and
// markers for the positions above k that exist at the step, and the same for its
// references. A later record for the same cell replaces an earlier one. True on success;
// on failure nothing of it is written and `error` tells why.
bool WriteCells(sqlite3* memory, int step, const std::vector<CellRecord>& cells, std::string* error,
                const Progress& progress = nullptr);
// The same for cells made one at a time: `at(i)` gives the record of places[i] (a
// reference valid until the next call), asked for only when it is written, so that a
// large paste never holds all its records at once.
struct Place {
    int row, column;
};
using CellSource = std::function<const CellRecord&(size_t)>;
bool WriteCells(sqlite3* memory, int step, const std::vector<Place>& places, const CellSource& at,
                std::string* error, const Progress& progress = nullptr);
bool WriteMerge(sqlite3* memory, int step, const Merge& m, std::string* error);
bool RemoveMerge(sqlite3* memory, int step, int row, int column, std::string* error);
bool WritePicture(sqlite3* memory, int step, const Picture& p, std::string* error);
bool WriteSizes(sqlite3* memory, int step, Axis axis, const std::map<int, int>& sizes, std::string* error);
bool WriteSettings(sqlite3* memory, int step, const std::map<std::string, std::string>& settings,
                   std::string* error);
// The next free picture id.
int NextPictureId(sqlite3* memory);

// ---- lines ----
// Inserts n empty lines before line `at`, or deletes lines at..at+n-1, as one step: every
// table's rows at and beyond move, keys that stop existing get markers, formula texts
// and their references follow (FormulaShift.h), pictures in deleted lines go with them.
// `copied` (may be null) holds the numbers of lines remembered for copying; they follow
// too. True on success; on failure nothing is written.
bool InsertLines(sqlite3* memory, int step, Axis axis, int at, int n, std::vector<int>* copied,
                 std::string* error);
bool DeleteLines(sqlite3* memory, int step, Axis axis, int at, int n, std::vector<int>* copied,
                 std::string* error);
// Inserts sources.size() lines at `at` and copies line sources[k] (numbers before the
// insertion) into line at + k: cells with their characters and references, formulas
// moved with the copy. One step, one transaction.
bool CopyLines(sqlite3* memory, int step, Axis axis, int at, std::vector<int>* sources, std::string* error);
// Whether n more lines fit before the sheet's end at the step: what exists, pushed on by
// n lines, stays within ZZ or row 65,536.
bool InsertFits(sqlite3* memory, int step, Axis axis, int n);

// ---- saving ----
// Writes the state at `step` of everything written since the load into the working copy
// on connection `copy`, with the settings "updcnt" and "max_updcnt", in one transaction:
// on any failure the copy is left as it was. The eight tables are created in the copy
// when it lacks them.
bool SaveChanges(sqlite3* memory, sqlite3* copy, int step, int maxStep, std::string* error);

// ---- texts ----
std::string ToUtf8(const std::string& sjis);
std::string ToSjis(const std::string& utf8);
// A picture path a document may name: an absolute path on a drive (C:\...), no network,
// device or \\?\ path, no device name.
bool IsLocalFilePath(const std::string& path);

}  // namespace sheetstore
