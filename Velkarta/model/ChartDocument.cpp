// The working database, the steps of the undo history and the rebuilding of drawn
// objects from it. Reading and writing document files: ChartDocumentFile.cpp.
#include "ChartDocument.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "ChartDocumentSql.h"
#include "CodeList.h"
#include "DataLog.h"
#include "GraphDraw.h"
#include "ZNumberText.h"
#include "ZSqlStatement.h"

// Keeps the drawn objects of the charts as numbered steps in an in-memory SQLite database and
// builds the objects on screen from them again. RecordStep turns objects into rows and inserts
// them under a new step, while Undo and Redo only move the current step and leave the history rows
// in place. The table state.graphctrltb holds the rows that belong to one step, stateStep says
// which, and MoveState brings it to the wanted step before Snapshot copies it or Restore reads it.
// The functions for favourites at the end work on a CodeList and share nothing with the history.
const char* const kOkiniCreateSql =
    "CREATE TABLE IF NOT EXISTS 'okinitb' (code TEXT PRIMARY KEY,sonota1 TEXT,sonota2 TEXT,sonota3 TEXT,"
    "sonota4 TEXT,sonota5 TEXT,sonota6 TEXT,sonota7 TEXT,sonota8 TEXT,sonota9 TEXT,sonota10 TEXT,sonota11 TEXT,"
    "sonota12 TEXT,sonota13 TEXT,sonota14 TEXT,sonota15 TEXT,sonota16 TEXT,sonota17 TEXT)";

// The primary key allows one row per object key. The sonota columns belong to the table but not to
// kGraphCtrlColumns, so MakeGraphCtrlRow gives them no value.
const char* const kGraphCtrlCreateSql =
    "CREATE TABLE IF NOT EXISTS 'graphctrltb' (idkikancode TEXT PRIMARY KEY,id INTEGER,classname TEXT,date TEXT,"
    "enddate TEXT,hichi INTEGER,vichi INTEGER,takane_kijyun TEXT,range_x INTEGER,range_y INTEGER,init_range_y "
    "INTEGER,str TEXT,left INTEGER,top TEXT,width INTEGER,height INTEGER,font_cr TEXT,font_size INTEGER,fontweight "
    "INTEGER,fontmenu TEXT,pen_cr TEXT,penStyle INTEGER,penWidth INTEGER,prev_pixel_to_yen TEXT,pixel_to_yen TEXT,"
    "init_y_ichimemori INTEGER,init_x_haba_p INTEGER,init_pixel_to_yen TEXT,view_bl TEXT,kikan TEXT,daycount TEXT,"
    "nehaba TEXT,endyonhonne INTEGER,startyonhonne INTEGER,endpixel INTEGER,startdate TEXT,owaridate TEXT,"
    "endrange_y INTEGER,code TEXT,yoko_ichi INTEGER,sonota1 TEXT,sonota2 TEXT,sonota3 TEXT,sonota4 TEXT,sonota5 "
    "TEXT,sonota6 TEXT,sonota7 TEXT,sonota8 TEXT,sonota9 TEXT,sonota10 TEXT,sonota11 TEXT,sonota12 TEXT,sonota13 "
    "TEXT,sonota14 TEXT,sonota15 TEXT,sonota16 TEXT,sonota17 TEXT)";

// The order is the one in which MakeGraphCtrlRow lists its values. A column added or moved here
// has to be added or moved there too, or values land under the wrong names.
const char* const kGraphCtrlColumns[kGraphCtrlColumnCount] = {
    "idkikancode", "id", "classname", "date", "enddate", "hichi", "vichi", "takane_kijyun", "range_x",
    "range_y", "init_range_y", "str", "left", "top", "width", "height", "font_cr", "font_size", "fontweight",
    "fontmenu", "pen_cr", "penStyle", "penWidth", "prev_pixel_to_yen", "pixel_to_yen", "init_y_ichimemori",
    "init_x_haba_p", "init_pixel_to_yen", "view_bl", "kikan", "daycount", "nehaba", "endyonhonne",
    "startyonhonne", "endpixel", "startdate", "owaridate", "endrange_y", "code", "yoko_ichi",
};

namespace {

using namespace chartdoc;

std::string Colour(COLORREF c)
{
    char text[32];
    ConvertCRtoTCHAR(c, text);
    return text;
}

// Fixed notation with eight decimals: 0.125 becomes "0.12500000", and anything finer than the
// eighth decimal is lost.
std::string Real(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.8f", v);
    return text;
}

std::string Flag(int v) { return v ? "1" : "0"; }

}  // namespace

// Gives 0 to 3 as the index into the four charts' lists, or -1 for null and for text that is none
// of the period letters; MakeObjects relies on the -1.
int ChartIndexOfPeriod(const char* period)
{
    for (int i = 0; i < 4; ++i)
        if (period && std::strcmp(period, kChartPeriodLetters[i]) == 0) return i;
    return -1;
}

// Makes one table row from an object, with the values in the order of kGraphCtrlColumns. The key
// is id, period and code run together, so id 12 of code 7203 gives "12", the period letter, then
// "7203"; the same object recorded again in a later step therefore has the same key.
GraphCtrlRow MakeGraphCtrlRow(const char* period, const char* code, GraphDrawElement* e)
{
    char key[600];
    std::snprintf(key, sizeof key, "%d%s%s", e->id, period, code);
    // The casts give null for objects of another kind. Their columns then get neutral values:
    // empty text, 0, and 1 for yoko_ichi.
    auto* time = dynamic_cast<RangeTimeElm*>(e);
    auto* range = dynamic_cast<RangeNedanElm*>(e);
    auto* line = dynamic_cast<LineElm*>(e);
    auto i = [](long long v) { return GraphCtrlValue(v); };
    // Text of the objects is converted to UTF-8 here, whereas `s` takes text this code formats
    // itself, which needs no conversion.
    auto t = [](const char* sjisText) { return GraphCtrlValue(ToUtf8(sjisText)); };
    auto s = [](std::string text) { return GraphCtrlValue(std::move(text)); };
    return GraphCtrlRow{
        t(key), i(e->id), t(e->classname), t(e->date), t(e->enddate), i(e->hichi), i(e->vichi),
        s(Flag(e->takane_kijyun)), i(e->range_x), i(e->range_y), i(e->init_range_y), t(e->str.c_str()), i(e->left),
        i(e->top), i(e->width), i(e->GetHeight()), s(Colour(e->font_cr)), i(e->font_size), i(e->fontweight),
        t(e->fontmenu), s(Colour(e->pen_cr)), i(e->penStyle), i(e->penWidth), s(Real(e->prev_pixel_to_yen)),
        s(Real(e->pixel_to_yen)), i(e->init_y_ichimemori), i(e->init_x_haba_p), s(Real(e->init_pixel_to_yen)),
        s(Flag(e->view_bl)), t(period), t(time ? time->daycount : ""), t(range ? range->nehaba : ""),
        i(range ? range->endyonhonne : 0), i(range ? range->startyonhonne : 0), i(range ? range->endpixel : 0),
        t(range ? range->startdate : ""), t(range ? range->owaridate : ""), i(line ? line->endrange_y : 0),
        t(code), i(range ? range->yoko_ichi : 1),
    };
}

// Statements kept between rebuilds, so that stepping through the history does not prepare the same
// SQL each time.
struct ChartHistory::RebuildStatements {
    ZSqlStatement chart, other, all, highestId;
};

std::unique_ptr<ChartHistory> ChartHistory::Create() { return CreateWithEncoding(nullptr); }

// Returns null when the database cannot be opened or a statement fails. From the moment `h` exists
// it owns the connection, so the early returns close it.
std::unique_ptr<ChartHistory> ChartHistory::CreateWithEncoding(const char* encoding)
{
    sqlite3* db = OpenGuarded(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!db) return nullptr;
    std::unique_ptr<ChartHistory> h(new ChartHistory(db));
    // The encoding has to be set before the first table is created; SQLite ignores the change once
    // the database has content.
    if (encoding && Exec(db, std::string("PRAGMA encoding = '") + encoding + "';") != SQLITE_OK) return nullptr;
    for (const std::string& sql : WorkingTableStatements())
        if (Exec(db, sql) != SQLITE_OK) return nullptr;
    for (const std::string& sql : StateTableStatements())
        if (Exec(db, sql) != SQLITE_OK) return nullptr;
    return h;
}

ChartHistory::ChartHistory(sqlite3* db) : db(db) {}

// The statements in `rebuild` are members and still exist while this body runs. sqlite3_close_v2
// accepts that and finishes closing after the last of them is finalized, where sqlite3_close would
// refuse.
ChartHistory::~ChartHistory() { sqlite3_close_v2(db); }

// Opens a new step without rows. With current 3 and highest 5, the rows of steps 4 and 5 go and
// both counters become 4. The state is not moved here: were it already at step 4, MoveState would
// return at once and miss rows inserted under that step afterwards.
int ChartHistory::NextUpdNum()
{
    ++current;
    if (highest >= current) DeleteRedoHistory(current);
    highest = current;
    NewMark(current);
    return current;
}

// Marks of steps up to the new highest are kept, later ones are cut off and absent ones are given,
// before the state follows to the current step.
void ChartHistory::SetCounters(int currentStep, int highestStep)
{
    current = currentStep;
    highest = highestStep;
    KeepMarks(highestStep);
    UpdateState();
}

// Makes `marks` hold one entry for each step from 0 to highestStep, so 3 gives four entries, and
// never fewer than one. New entries take the next value of lastMark, which only grows, so a mark
// that was cut off is not given out again.
void ChartHistory::KeepMarks(int highestStep)
{
    const size_t size = static_cast<size_t>(std::max(0, highestStep)) + 1;
    if (marks.size() > size) marks.resize(size);
    while (marks.size() < size) marks.push_back(++lastMark);
}

// Cutting the list to the step before and then growing it gives the step a fresh mark even if it
// had one. Step 0 keeps its mark, because KeepMarks does not go below one entry.
void ChartHistory::NewMark(int step)
{
    KeepMarks(step - 1);
    KeepMarks(step);
}

// Identifies the content at the current step rather than its number. Undo followed by Redo returns
// to the same mark, while a new step recorded in place of an undone one has the same number but
// another mark.
unsigned long long ChartHistory::StateMark() const
{
    // Every mark given is at most lastMark: a step outside the list matches no save.
    if (current < 0 || static_cast<size_t>(current) >= marks.size()) return ~0ULL;
    return marks[static_cast<size_t>(current)];
}

// Drops the rows and marks of `step` and everything after it. A stateStep of -1 stands for an
// empty state, from which the next MoveState builds again. The counters are left to the caller.
void ChartHistory::DeleteRedoHistory(int step)
{
    // The state must not keep rows of the steps dropped: it moves below them first, or
    // starts again from nothing.
    if (stateStep >= step && !MoveState(step - 1) && Exec(db, "DELETE FROM state.graphctrltb;") == SQLITE_OK)
        stateStep = -1;
    ZSqlStatement st(db, "DELETE FROM history_graphctrltb WHERE updnum >= ?;");
    sqlite3_bind_int(st.get(), 1, step);
    sqlite3_step(st.get());
    // The steps from `step` on are gone; from step 0 on, so is the state the file held.
    if (step <= 0) marks.assign(1, ++lastMark);
    else KeepMarks(std::min(step - 1, static_cast<int>(marks.size()) - 1));
}

// Returns the number of the new step, or 0 when there was nothing to record or the database
// refused. All objects of one call share one step, so a single Undo takes them back together.
int ChartHistory::RecordStep(const char* code, const std::vector<RecordedObject>& objects)
{
    if (objects.empty()) return 0;
    std::vector<GraphCtrlRow> rows;
    for (const RecordedObject& o : objects) rows.push_back(MakeGraphCtrlRow(o.period, code, o.object));
    // The redo branch goes and the new step's rows come in one savepoint: when the insert
    // fails, the history, its state and the counters stay as they were.
    const int step = current + 1;
    const int stateBefore = stateStep;
    const std::vector<unsigned long long> marksBefore = marks;
    if (Exec(db, "SAVEPOINT record;") != SQLITE_OK) return 0;
    if (highest >= step) DeleteRedoHistory(step);
    const bool ok = Insert(rows, step);
    if (!ok) Exec(db, "ROLLBACK TO record;");
    Exec(db, "RELEASE record;");
    if (!ok) {
        // The rollback restores the tables, including the state table, but not the members. Both
        // copies must go back as well, or stateStep would name a step the state table no longer
        // holds.
        stateStep = stateBefore;
        marks = marksBefore;
        return 0;
    }
    // The counters change only after the rows are in, and before UpdateState, which moves the
    // state to `current`. If that move fails the step still stands, and Snapshot and Restore try
    // the move again.
    current = highest = step;
    NewMark(step);
    UpdateState();
    return step;
}

// Adds all rows under `step` or none. The savepoint nests inside the one RecordStep holds, so
// undoing it leaves the outer one open for RecordStep to end.
bool ChartHistory::Insert(const std::vector<GraphCtrlRow>& rows, int step)
{
    if (Exec(db, "SAVEPOINT insert_step;") != SQLITE_OK) return false;
    bool ok = true;
    {
        // The block ends both statements before the savepoint is rolled back or released.
        ZSqlStatement st(db, HistoryInsertSql().c_str());
        ZSqlStatement key(db, KeyInsertSql().c_str());
        ok = st && key;
        for (const GraphCtrlRow& row : rows) {
            if (!ok) break;
            BindRow(st.get(), row);
            // BindRow fills the parameters of the row's own columns; the step number is the one
            // after them.
            sqlite3_bind_int(st.get(), kGraphCtrlColumnCount + 1, step);
            ok = sqlite3_step(st.get()) == SQLITE_DONE && ok;
            sqlite3_reset(st.get());
            const std::string k = TextOf(row[kIdkikancode]);
            sqlite3_bind_text(key.get(), 1, k.c_str(), -1, SQLITE_TRANSIENT);
            ok = sqlite3_step(key.get()) == SQLITE_DONE && ok;
            sqlite3_reset(key.get());
        }
    }
    if (!ok) Exec(db, "ROLLBACK TO insert_step;");
    Exec(db, "RELEASE insert_step;");
    return ok;
}

// Step 0 is the lowest, the state before any recorded step. True means that the counter moved; the
// rows stay in the history for Redo.
bool ChartHistory::Undo()
{
    if (current <= 0) return false;
    --current;
    UpdateState();
    return true;
}

// Only steps up to `highest` can be reached. With current 3 and highest 5 this can succeed twice,
// and recording a new step ends it by making both counters equal.
bool ChartHistory::Redo()
{
    if (current >= highest) return false;
    ++current;
    UpdateState();
    return true;
}

std::vector<GraphCtrlRow> ChartHistory::ShownRows() const { return ShownStateRows(db, current); }

bool ChartHistory::UpdateState() { return MoveState(current); }

// Works in either direction: from state 5 to step 3 it passes low 3, high 5 and step 3. stateStep
// changes only on success and a failure rolls the table back, so the two stay in agreement and a
// later call can try again.
bool ChartHistory::MoveState(int step)
{
    if (stateStep == step) return true;
    if (Exec(db, "SAVEPOINT state;") != SQLITE_OK) return false;
    const bool ok = ReplaceStateRows(std::min(stateStep, step), std::max(stateStep, step), step);
    if (ok) stateStep = step;
    else Exec(db, "ROLLBACK TO state;");
    Exec(db, "RELEASE state;");
    return ok;
}

// Replaces only the rows whose keys ChangedKeysSql gives for the two steps, first deleting them
// from the state and then inserting what belongs to `step`. It may stop halfway, so it needs the
// savepoint that MoveState holds around it.
bool ChartHistory::ReplaceStateRows(int low, int high, int step)
{
    const auto bind = [&](sqlite3_stmt* st) {
        sqlite3_bind_int(st, 1, low);
        sqlite3_bind_int(st, 2, high);
        sqlite3_bind_int(st, 3, step);
    };
    // The error is taken where it happens: finishing the other statements sets the
    // connection's own again.
    const auto failed = [this] {
        stateFailure = sqlite3_errcode(db);
        return false;
    };
    ZSqlStatement keys(db, ChangedKeysSql().c_str());
    ZSqlStatement remove(db, StateDeleteSql().c_str());
    ZSqlStatement insert(db, StateInsertSql().c_str());
    if (!keys || !remove || !insert) return failed();
    bind(keys.get());
    // One delete per key: a single DELETE ... IN (the changed keys) takes milliseconds.
    int rc;
    // The loop ends on an error as well as at the last key. `rc` is kept so that the insert runs
    // only after SQLITE_DONE.
    while ((rc = sqlite3_step(keys.get())) == SQLITE_ROW) {
        sqlite3_bind_value(remove.get(), 1, sqlite3_column_value(keys.get(), 0));
        if (sqlite3_step(remove.get()) != SQLITE_DONE) return failed();
        // Without the reset, binding the next key would fail, since SQLite refuses to bind to a
        // statement that has been stepped and not reset.
        sqlite3_reset(remove.get());
    }
    bind(insert.get());
    if (rc != SQLITE_DONE || sqlite3_step(insert.get()) != SQLITE_DONE) return failed();
    return true;
}

// Buffers waiting to be used again. The lock guards the list because the last holder of a snapshot
// may let it go on another thread.
struct ChartImagePool {
    std::mutex lock;
    std::vector<std::unique_ptr<std::vector<unsigned char>>> free;
};

namespace {

// A buffer of the pool (a new one when all are out) that goes back to the pool when the
// last snapshot holding it is gone; the pool lives as long as any of its buffers.
ChartImage TakeImage(const std::shared_ptr<ChartImagePool>& pool)
{
    std::unique_ptr<std::vector<unsigned char>> buffer;
    {
        std::lock_guard<std::mutex> hold(pool->lock);
        if (!pool->free.empty()) {
            buffer = std::move(pool->free.back());
            pool->free.pop_back();
        }
    }
    if (!buffer) buffer = std::make_unique<std::vector<unsigned char>>();
    return ChartImage(buffer.release(), [pool](std::vector<unsigned char>* back) {
        std::lock_guard<std::mutex> hold(pool->lock);
        pool->free.emplace_back(back);
    });
}

}  // namespace

// Copies the state at the current step into a buffer that no longer depends on the database. On
// failure the snapshot comes back without an image, so callers have to check for one.
ChartSnapshot ChartHistory::Snapshot()
{
    ChartSnapshot snap;
    if (!UpdateState()) return snap;
    ZSqlStatement enc(db, "PRAGMA encoding;");
    if (enc && sqlite3_step(enc.get()) == SQLITE_ROW)
        snap.encoding = reinterpret_cast<const char*>(sqlite3_column_text(enc.get(), 0));
    sqlite3_int64 size = 0;
    // With SQLITE_SERIALIZE_NOCOPY the pointer is to SQLite's own memory: it must not be freed,
    // and it holds only until the database changes. The bytes are therefore copied before
    // returning.
    const unsigned char* bytes = sqlite3_serialize(db, "state", &size, SQLITE_SERIALIZE_NOCOPY);
    if (!bytes) return snap;
    if (!images) images = std::make_shared<ChartImagePool>();
    snap.image = TakeImage(images);
    // assign replaces whatever an earlier snapshot left in the buffer and reuses its capacity
    // where that is enough.
    snap.image->assign(bytes, bytes + size);
    return snap;
}

// Empties the lists given and fills them with the code's objects at the current step, returning
// how many were made. A null entry in `lists` is a chart to leave out.
int ChartHistory::Restore(const char* code, GraphDrawList* const lists[4])
{
    for (int i = 0; i < 4; ++i)
        if (lists[i]) {
            lists[i]->Release();
            // The later steps only ever raise this value, so it has to start from 0 or ids of the
            // previous code would count.
            lists[i]->idsInDocument = 0;
        }
    const std::string utf8Code = ToUtf8(code ? code : "");
    Rebuilt rebuilt;
    if (!RebuildFromState(utf8Code, lists, &rebuilt)) {
        // The state cannot be brought to the step (memory ran out): the history itself,
        // every row of the code, gives the objects on the screen all the same.
        ZSqlStatement st(db, StateSelectSql(true).c_str());
        sqlite3_bind_text(st.get(), 1, utf8Code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st.get(), 2, current);
        rebuilt = MakeObjects(st.get(), lists);
    }
    if (rebuilt.leftOut) TellLeftOut(code ? code : "", rebuilt.made);
    return rebuilt.made;
}

// Each return of false comes before the first object is made. Restore depends on that: its second
// way fills the same lists and would otherwise double objects.
bool ChartHistory::RebuildFromState(const std::string& utf8Code, GraphDrawList* const lists[4], Rebuilt* out)
{
    if (!rebuild) rebuild = std::make_unique<RebuildStatements>();
    RebuildStatements& r = *rebuild;
    const auto prepared = [this](ZSqlStatement& st, const std::string& sql) {
        return st || st.Prepare(db, sql.c_str()) == SQLITE_OK;
    };
    if (!UpdateState() || !prepared(r.chart, RebuildChartSql()) || !prepared(r.other, OtherKikanSql()) ||
        !prepared(r.highestId, HighestIdSql()))
        return false;
    // Asks first whether the code has rows of another kikan, which decides between one pass over
    // all rows and one query per chart.
    sqlite3_bind_text(r.other.get(), 1, utf8Code.c_str(), -1, SQLITE_TRANSIENT);
    const bool otherKikans = sqlite3_step(r.other.get()) == SQLITE_ROW;
    sqlite3_reset(r.other.get());
    // One row past a chart's count says whether the chart has more.
    const int most = kObjectsPerChart + 1;
    if (otherKikans) {
        // A row of another kikan takes the chart of the row before it: all the code's rows
        // in one order.
        if (!prepared(r.all, RebuildAllSql())) return false;
        sqlite3_bind_text(r.all.get(), 1, utf8Code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(r.all.get(), 2, most);
        sqlite3_bind_int(r.all.get(), 3, 4 * kObjectsPerChart + 1);
        *out = MakeObjects(r.all.get(), lists);
        sqlite3_reset(r.all.get());
    } else {
        // Each chart is read by itself with its own limit, so a chart with very many rows does not
        // use up the share of the others.
        for (int i = 0; i < 4; ++i) {
            if (!lists[i]) continue;
            sqlite3_bind_text(r.chart.get(), 1, utf8Code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(r.chart.get(), 2, kChartPeriodLetters[i], -1, SQLITE_STATIC);
            sqlite3_bind_int(r.chart.get(), 3, most);
            const Rebuilt one = MakeObjects(r.chart.get(), lists);
            sqlite3_reset(r.chart.get());
            out->made += one.made;
            out->leftOut = out->leftOut || one.leftOut;
        }
    }
    SetIdsInDocument(utf8Code, lists);
    return true;
}

namespace {

// The id of a row a rebuild does not make stays taken on its chart.
void KeepIdTaken(GraphDrawList* list, const GraphCtrlValue& id)
{
    // Ids that are not integers are passed over. The clamp keeps the value in int range with room
    // for one more: 3000000000 becomes 2147483646, and -5 becomes 0.
    if (const auto* n = std::get_if<long long>(&id))
        list->idsInDocument = std::max(list->idsInDocument, static_cast<int>(std::clamp<long long>(*n, 0, INT_MAX - 1)));
}

}  // namespace

// Steps through the rows and adds an object for each to the list of its chart. The statement is
// left as it is at its end; the caller resets or finalizes it.
ChartHistory::Rebuilt ChartHistory::MakeObjects(sqlite3_stmt* st, GraphDrawList* const lists[4])
{
    Rebuilt out;
    int made[4] = {};
    // A row without a known period goes to the chart of the row before it, so the row order
    // matters. If it comes first, it goes to the last chart.
    int chart = 3;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const GraphCtrlRow row = ReadRow(st);
        const int period = ChartIndexOfPeriod(TextOf(row[kKikan]).c_str());
        if (period >= 0) chart = period;
        if (!lists[chart]) continue;
        // Rows past the limit are still read, so that their ids stay taken and a new object does
        // not get the key of one that is not shown.
        if (made[chart] >= kObjectsPerChart) {
            out.leftOut = true;
            KeepIdTaken(lists[chart], row[kId]);
            continue;
        }
        GraphDrawElement* e = AddGraphDrawElm(lists[chart], TextOf(row[kClassname]).c_str());
        if (!e) {  // another kind: met only when the history is read row by row
            KeepIdTaken(lists[chart], row[kId]);
            continue;
        }
        ApplyRow(row, e);
        ++made[chart];
        ++out.made;
    }
    return out;
}

// Raises each list's highest taken id to what the document holds, counting rows that were not made
// into objects. It uses a statement that RebuildFromState has prepared. The query runs once for
// each value of `known` and the larger answer wins: 12 and 40 give 40.
void ChartHistory::SetIdsInDocument(const std::string& utf8Code, GraphDrawList* const lists[4])
{
    sqlite3_stmt* st = rebuild->highestId.get();
    for (int i = 0; i < 4; ++i) {
        if (!lists[i]) continue;
        for (int known = 0; known <= 1; ++known) {
            sqlite3_bind_text(st, 1, utf8Code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, kChartPeriodLetters[i], -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 3, known);
            if (sqlite3_step(st) == SQLITE_ROW) {
                const long long id = std::clamp<long long>(sqlite3_column_int64(st, 0), 0, INT_MAX - 1);
                lists[i]->idsInDocument = std::max(lists[i]->idsInDocument, static_cast<int>(id));
            }
            sqlite3_reset(st);
        }
    }
}

void ChartHistory::TellLeftOut(const char* code, int made)
{
    // insert reports whether the code is new here, so each code gets the notice once in the life
    // of this history, however often it is rebuilt.
    if (!toldCodes.insert(code).second) return;
    long long rows = 0;
    ZSqlStatement count(db, KnownRowCountSql().c_str());
    const std::string utf8Code = ToUtf8(code);
    sqlite3_bind_text(count.get(), 1, utf8Code.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(count.get()) == SQLITE_ROW) rows = sqlite3_column_int64(count.get(), 0);
    notice = std::string("銘柄 ") + code + " の図形 " + std::to_string(rows) + " 件のうち " + std::to_string(made) +
             " 件を表示しています（1 つのチャートに " + std::to_string(kObjectsPerChart) +
             " 件まで）。表示しない図形もファイルに残り、保存すると書き戻されます。";
    DataLog(notice.c_str());
}

// Hands the notice over and leaves it empty, so a second call gives nothing until another one is
// set.
std::string ChartHistory::TakeNotice() { return std::exchange(notice, std::string()); }

std::vector<std::string> FavouriteCodes(CodeList* codes) { return FavouritesToSave(codes, {}); }

// Favourites of the list come first in list order, then the document's codes that the list does
// not know. A document code that is listed but not marked is dropped: with A marked and B unmarked
// in the list, a document naming B and X gives A and X.
std::vector<std::string> FavouritesToSave(CodeList* codes, const std::vector<std::string>& document)
{
    std::vector<std::string> out;
    // Views of the list's codes and of `document`, which outlive the call.
    std::unordered_set<std::string_view> listed, taken;
    for (auto* e = codes ? static_cast<CodeElm*>(codes->GetFirstElement()) : nullptr; e;
         e = static_cast<CodeElm*>(e->GetNextElement())) {
        // Every code of the list is noted, marked or not, so that the second loop can tell an
        // unmarked code from an unknown one.
        listed.insert(e->GetCode());
        if (e->isFavorite() && taken.insert(e->GetCode()).second) out.push_back(e->GetCode());
    }
    for (const std::string& code : document)
        if (!listed.count(code) && taken.insert(code).second) out.push_back(code);
    return out;
}

// Sets the whole list to match `favourites`: codes not named there lose their mark, and names the
// list lacks are ignored.
void ApplyFavouriteCodes(CodeList* codes, const std::vector<std::string>& favourites)
{
    if (!codes) return;
    // Each distinct code of the list once, with whether a favourite names it: one look-up
    // per favourite among the list's codes and one pass over the list, whatever repeats
    // on either side (a document may name a code a million times and the list hold it ten
    // thousand times, and this runs on the window's thread).
    std::unordered_map<std::string_view, bool> named;
    for (auto* e = static_cast<CodeElm*>(codes->GetFirstElement()); e; e = static_cast<CodeElm*>(e->GetNextElement()))
        named.emplace(e->GetCode(), false);
    for (const std::string& code : favourites)
        if (const auto it = named.find(code); it != named.end()) it->second = true;
    // The look-up cannot miss, because the first pass entered every code of the same list.
    // Elements that repeat a code all get the same mark.
    for (auto* e = static_cast<CodeElm*>(codes->GetFirstElement()); e; e = static_cast<CodeElm*>(e->GetNextElement()))
        e->isFavorite(named.find(e->GetCode())->second ? 1 : 0);
}
