// Chart documents (*.vkrt) and the undo history of drawn objects.
//
// A document file holds two tables: okinitb (one row per favourite code) and graphctrltb
// (one row per shown drawn object, keyed "%d%s%s" of id, period letter and code). While
// the program runs, the document lives in a working database in memory (ChartHistory):
// history_graphctrltb keeps a row for every object at every step it was recorded, so the
// current step can move back (undo) and forth (redo); the state at a step is, for each
// idkikancode of the code, its row of the highest step not above it.
//
// Nothing the file holds is run: the working database is made by the program's own
// statements on a connection with SQLITE_DBCONFIG_DEFENSIVE on and trusted schema off;
// the file is attached read-only by a bound ATTACH and only the known columns of its
// okinitb and graphctrltb tables are copied, by name. A view, a virtual table or a
// generated column under those names counts as missing. The file's bytes stay as they
// were. Saving is one transaction: a failure leaves the file as it was.
//
// Beside the history, the working database keeps the state of every key at the current
// step in a small memory database of its own, brought up to date whenever the step
// moves (a record, an undo, a redo, new counters): only the keys of the steps passed
// over change. A save copies that database's image on the UI thread (Snapshot) and
// writes the file from it, with one INSERT ... SELECT, on its own connection; no query
// over the history runs for it.
//
// Threads: a ChartHistory belongs to the UI thread. Opening builds a fresh ChartHistory
// (any thread) that the UI thread swaps in on success.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

class CodeList;
class GraphDrawElement;
class GraphDrawList;

// The document's create statements, as the file format fixes them.
extern const char* const kOkiniCreateSql;
extern const char* const kGraphCtrlCreateSql;

// The 40 columns of a graphctrltb row, in the table's order.
constexpr int kGraphCtrlColumnCount = 40;
extern const char* const kGraphCtrlColumns[kGraphCtrlColumnCount];

// One value of a row: absent, an integer, a real or a UTF-8 text.
using GraphCtrlValue = std::variant<std::monostate, long long, double, std::string>;
using GraphCtrlRow = std::vector<GraphCtrlValue>;  // kGraphCtrlColumnCount values

// The row of one object of the chart with period letter `period` ("d", "w", "m", "y")
// and the code `code` (Shift-JIS texts; stored as UTF-8).
GraphCtrlRow MakeGraphCtrlRow(const char* period, const char* code, GraphDrawElement* e);

// The period letters of the four charts, daily, weekly, monthly and yearly, as rows name them.
inline constexpr const char* kChartPeriodLetters[4] = {"d", "w", "m", "y"};
// Which chart a period letter names: 0 daily, 1 weekly, 2 monthly, 3 yearly, -1 other.
int ChartIndexOfPeriod(const char* period);

// The most objects one rebuild makes on one chart of a code: far more than anyone draws
// by hand. The rows past it stay in the history and the file (a save writes them back);
// a rebuild that leaves some out says so once per code and document.
constexpr int kObjectsPerChart = 2000;

// One object to record in a step: the letter of its chart and the object.
struct RecordedObject {
    const char* period;
    GraphDrawElement* object;
};

// A buffer for the image of the state database. Snapshots take one from the history's
// pool and give it back when the save is done with it, so a save neither allocates nor
// frees the image's memory (under Wine, a fresh block of a few hundred kilobytes costs
// milliseconds).
struct ChartImagePool;
using ChartImage = std::shared_ptr<std::vector<unsigned char>>;

// What a save on another thread writes: the state of every key at the current step, as
// the bytes of the state database (its rows whose view_bl is "1" are the shown rows),
// and the working database's text encoding.
struct ChartSnapshot {
    ChartImage image;
    std::string encoding;
};

class ChartHistory {
public:
    // A working database with empty tables and no history; null only when SQLite cannot
    // open a memory database.
    static std::unique_ptr<ChartHistory> Create();
    // The same in a text encoding of SQLite's ("UTF-8", "UTF-16le", "UTF-16be"), which
    // an attached document must share.
    static std::unique_ptr<ChartHistory> CreateWithEncoding(const char* encoding);
    ~ChartHistory();

    sqlite3* Db() const { return db; }
    int Current() const { return current; }
    int Highest() const { return highest; }
    // The counters as the home panel holds them (the shell's undo and redo move them).
    void SetCounters(int currentStep, int highestStep);

    // Starts a step: current + 1; the redo steps at or above it are dropped first.
    int NextUpdNum();
    void DeleteRedoHistory(int step);
    // Records the objects as one new step of the code; returns the step, or 0 (and
    // records nothing, the redo branch and the counters kept) when there is no object or
    // SQLite fails.
    int RecordStep(const char* code, const std::vector<RecordedObject>& objects);
    // Lowers or raises the current step within 0 .. highest; false when it stays.
    bool Undo();
    bool Redo();
    // Rebuilds the objects of the code at the current step into the lists of the four
    // charts (daily, weekly, monthly, yearly; a null list takes nothing), emptying them
    // first, and sets each list's idsInDocument. Rows whose class name is none of the six
    // kinds are not made, and at most kObjectsPerChart objects are made on each chart, the
    // first in the order of id; what costs the rebuild is what it makes, however many
    // rows the code has. The first rebuild of a code that leaves rows out logs one line
    // and keeps it for TakeNotice. Returns the number of objects made.
    int Restore(const char* code, GraphDrawList* const lists[4]);
    // The line of the last rebuild that left rows out, for the screen (Shift-JIS), once;
    // empty when there is none.
    std::string TakeNotice();
    // The rows of every code at the current step whose view_bl is "1" (what a save writes).
    std::vector<GraphCtrlRow> ShownRows() const;
    // The state at the current step as a save thread writes it (its shown rows are those
    // of ShownRows, in the same order); an empty image when SQLite fails.
    ChartSnapshot Snapshot();
    // Brings the state database to the current step. What moves the step calls it; an
    // open calls it once the file's rows are in the history.
    bool UpdateState();
    // SQLite's result code for the last move of the state that failed (SQLITE_FULL when
    // the state database reached its page limit); SQLITE_OK before any failed. The move
    // rolls back what it did, which clears the connection's own error.
    int StateFailure() const { return stateFailure; }

    // Whether the state at the current step differs from what the document file holds:
    // the state it was read into, made new as, or last saved from. Each recorded step
    // is a state of its own, so undoing back to the saved step counts as no change, while
    // a step recorded after an undo (the saved branch dropped) counts as one.
    bool Changed() const { return StateMark() != savedMark; }
    // What names the state at the current step, for a save to hand to MarkSaved once the
    // file holds it; the state of a step this history did not record never matches.
    unsigned long long StateMark() const;
    void MarkSaved(unsigned long long mark) { savedMark = mark; }

    ChartHistory(const ChartHistory&) = delete;
    ChartHistory& operator=(const ChartHistory&) = delete;

private:
    explicit ChartHistory(sqlite3* db);
    bool Insert(const std::vector<GraphCtrlRow>& rows, int step);
    // Brings the state database to the step; false (state unchanged) when SQLite fails.
    bool MoveState(int step);
    // The state rows of the keys recorded in the steps above `low` up to `high` made
    // those of `step`.
    bool ReplaceStateRows(int low, int high, int step);

    sqlite3* db;
    int current = 0;
    int highest = 0;
    int stateStep = -1;  // the step the state database holds (-1: before any row)
    int stateFailure = SQLITE_OK;
    // What a rebuild made, and whether it left rows out.
    struct Rebuilt {
        int made = 0;
        bool leftOut = false;
    };
    // Makes objects of the rows `st` gives (the 40 columns first) in the lists, in the
    // order given, each chart taking at most kObjectsPerChart; the ids of the rows it
    // does not make stay taken (idsInDocument).
    static Rebuilt MakeObjects(sqlite3_stmt* st, GraphDrawList* const lists[4]);
    // Each list's idsInDocument: the highest id of the code's rows on its chart, of any
    // kind.
    void SetIdsInDocument(const std::string& utf8Code, GraphDrawList* const lists[4]);
    // Logs, once per code, that the rebuild of `code` made `made` objects of more rows.
    void TellLeftOut(const char* code, int made);
    // The codes (Shift-JIS) whose rows a rebuild left out and that were told, and what the
    // last such rebuild told.
    std::set<std::string> toldCodes;
    std::string notice;
    // The rebuild's statements, prepared at their first run: a code is rebuilt at every
    // show, undo and redo.
    struct RebuildStatements;
    std::unique_ptr<RebuildStatements> rebuild;
    // The rebuild from the state; false when the state cannot be brought to the step.
    bool RebuildFromState(const std::string& utf8Code, GraphDrawList* const lists[4], Rebuilt* out);
    // The state mark of each step from 0 to highest; step 0 is what the file held (0).
    std::vector<unsigned long long> marks{0};
    unsigned long long lastMark = 0;
    unsigned long long savedMark = 0;
    // Gives the steps from 0 to `highestStep` marks: the new ones get marks never given.
    void KeepMarks(int highestStep);
    // A step recorded anew: the marks above it go, and it gets a mark never given.
    void NewMark(int step);
    std::shared_ptr<ChartImagePool> images;
};

// What an open hands to the UI thread.
struct ChartDocumentContent {
    std::unique_ptr<ChartHistory> history;
    std::vector<std::string> favourites;  // Shift-JIS codes of okinitb
};

// Reads the document at the Shift-JIS path into a fresh working database. Rows whose
// class name is none of the six kinds are kept with the others (no rebuild makes them, a
// save writes them back), and one log line says so. False with a
// reason (for the log) when the file is no document that can be read; `out` is then
// untouched.
bool ReadChartDocument(const char* path, ChartDocumentContent* out, std::string* reason);

// Writes the favourites and rows over the document's two tables in one transaction.
// False with a reason when anything fails; the file then keeps what it held.
bool WriteChartDocument(const char* path, const std::vector<std::string>& favourites,
                        const std::vector<GraphCtrlRow>& rows, std::string* reason);

// The same from a snapshot: its rows are copied into the file by SQLite itself from the
// attached image (read row by row only when the file's text encoding differs from the
// image's).
bool WriteChartDocument(const char* path, const std::vector<std::string>& favourites, ChartSnapshot snapshot,
                        std::string* reason);

// A new document: the file at the path gets empty tables, and `out` a fresh working
// database. False (nothing changed) when the file cannot be written.
bool NewChartDocument(const char* path, ChartDocumentContent* out, std::string* reason);

// The favourite codes of the code list, in list order, each once.
std::vector<std::string> FavouriteCodes(CodeList* codes);
// The favourite codes a save writes: those of the code list, then each code of `document`
// (the favourites the file held when it was read or last saved) that no code of the list
// has, in its order; each code once. A delisted code, or one of another list, stays the
// document's favourite; a code of the list is one by its flag alone.
std::vector<std::string> FavouritesToSave(CodeList* codes, const std::vector<std::string>& document);
// Every code loses its favourite flag; each code named in `favourites` (exact text) gets
// it back, every copy of it.
void ApplyFavouriteCodes(CodeList* codes, const std::vector<std::string>& favourites);
