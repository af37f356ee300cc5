// Chart documents and the undo history on temporary files: steps, undo and redo with
// the redo branch, deletes, code switches, the file round trip, old files, crafted files
// that must not run anything nor change, awkward paths and codes, and saves that fail or
// meet each other.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "../support/CraftedDb.h"
#include "../support/TestFiles.h"
#include "../support/TestWindows.h"
#include "ZSqlStatement.h"
#include "model/ChartDocument.h"
#include "model/ChartDocumentWorker.h"
#include "model/CodeList.h"
#include "model/GraphDraw.h"

namespace {

// The four charts' object lists.
struct Charts {
    // A step names its chart by "d", "w", "m" or "y", and the tests then look for the object in
    // the list of the same name. `all` hands the lists to Restore in this same order.
    GraphDrawList d, w, m, y;
    // The pointers refer to the lists of this very object, so a copied Charts would still fill the
    // first one's lists. The tests make one and keep it in place.
    GraphDrawList* const all[4] = {&d, &w, &m, &y};
    // Returns the history's count of objects rebuilt, hidden ones included. One Charts can serve
    // several calls, because a rebuild replaces what the lists held: after "7203" and then "6758"
    // the daily list is empty again.
    int Restore(ChartHistory& h, const char* code) { return h.Restore(code, all); }
};

// Null stands both for an empty list and for two or more objects, so a non-null result also proves
// the count.
GraphDrawElement* Only(GraphDrawList& list)
{
    return list.GetCount() == 1 ? list.First() : nullptr;
}

// The tests hold paths in code page 932, while sqlite3_open takes UTF-8, so a name goes through
// UTF-16 on its way. A path longer than MAX_PATH does not fit the buffers.
std::string Utf8(const char* sjis)
{
    wchar_t wide[MAX_PATH];
    // One UTF-16 unit takes at most three bytes in UTF-8 (a surrogate pair takes four for its two
    // units), so three times the wide length is enough.
    char out[MAX_PATH * 3];
    // The length -1 converts the terminating zero as well, which the second call and the returned
    // string rely on. The code page is given by number, so the conversion does not depend on the
    // system's setting.
    MultiByteToWideChar(932, 0, sjis, -1, wide, MAX_PATH);
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, sizeof out, nullptr, nullptr);
    return out;
}

// A raw connection for building and reading files in the tests.
struct Raw {
    // Owned by this struct and closed in its destructor. A copy would close the same handle twice,
    // so the tests use a Raw in place or as a temporary.
    sqlite3* db = nullptr;
    // sqlite3_open makes a missing file, and that is how the tests build their documents. The
    // result is not looked at here; a failed open shows up in what Exec and One return.
    explicit Raw(const std::string& sjisPath) { sqlite3_open(Utf8(sjisPath.c_str()).c_str(), &db); }
    // sqlite3_close_v2 takes null and puts off the real close while a statement is still open.
    // Tests put a Raw in a block of its own so that its locks are gone before the document code
    // opens the file.
    ~Raw() { sqlite3_close_v2(db); }
    // Returns SQLite's result code. The text may hold several statements, which run in order up to
    // the first that fails.
    int Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
    std::string One(const std::string& sql)
    {
        ZSqlStatement st(db, sql.c_str());
        if (!st || sqlite3_step(st.get()) != SQLITE_ROW) return "<none>";
        // The pointer belongs to the statement and dies with it; the return below copies the text
        // into a string first.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        return t ? t : "<null>";
    }
};

// Hashes the whole content, so equal results before and after a call show that the call left the
// file's bytes alone.
std::string FileSha(const std::string& path) { return Sha256Hex(ReadWholeFile(path)); }

// Every value of a table of the file in row order, each with its storage type.
std::vector<std::string> TableValues(const std::string& path, const char* table)
{
    // Declared before the statement, so that it is destroyed after it: the statement is finalized
    // first, then the connection closes.
    Raw raw(path);
    std::vector<std::string> out;
    // A table name cannot be bound as a parameter, hence the joined text; callers pass fixed
    // names. Sorting by rowid makes two files compare equal only if their rows were also written
    // in the same order.
    ZSqlStatement st(raw.db, (std::string("SELECT * FROM ") + table + " ORDER BY rowid;").c_str());
    while (st && sqlite3_step(st.get()) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(st.get()); ++i) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), i));
            out.push_back(std::to_string(sqlite3_column_type(st.get(), i)) + ":" + (t ? t : ""));
        }
    return out;
}

// Names in the working database's schema.
std::set<std::string> SchemaNames(sqlite3* db)
{
    // The unqualified sqlite_master is that of the main database, so names in another schema of
    // the connection, such as `state`, are not in the set.
    std::set<std::string> out;
    ZSqlStatement st(db, "SELECT name FROM sqlite_master;");
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        out.insert(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    return out;
}

// The names allowed in the working database after a document is read. The check runs one way: a
// name found must be listed here, but a listed name need not be found. The sqlite_autoindex
// entries are made by SQLite itself for key constraints. A new table or index of the history has
// to be added here.
const std::set<std::string> kOwnNames = {"okinitb", "graphctrltb", "history_okinitb", "history_graphctrltb",
                                         "history_graphctrltb_state", "history_graphctrltb_steps",
                                         "history_graphctrltb_updnum", "history_keys",
                                         "sqlite_autoindex_okinitb_1", "sqlite_autoindex_graphctrltb_1"};

// The database `schema` of the connection can take no more pages than it has (as when
// memory runs out); false when the limit cannot be set.
bool NoMorePages(sqlite3* db, const std::string& schema)
{
    // Reads the present size first, because the limit is set to exactly that number. Free room
    // inside existing pages stays usable, so a test must write enough to need a new page before
    // anything fails.
    ZSqlStatement pages(db, ("PRAGMA " + schema + ".page_count;").c_str());
    if (!pages || sqlite3_step(pages.get()) != SQLITE_ROW) return false;
    const std::string limit =
        "PRAGMA " + schema + ".max_page_count = " + std::to_string(sqlite3_column_int(pages.get(), 0)) + ";";
    // Lets go of the finished query before the connection is asked to change the limit.
    pages = ZSqlStatement();
    return sqlite3_exec(db, limit.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The element stays in `list`, and the returned pointer is used to change it later. Tests play a
// user's move or delete by altering its fields and recording it again, since RecordStep takes the
// values as they are at the call.
TextElm* PlaceText(GraphDrawList& list, int id, const char* date, int x)
{
    TextElm* e = AddTextElm(&list);
    e->id = id;
    e->SetDate(date);
    e->range_x = x;
    e->SetStr("メモ書き");
    return e;
}

// A history whose step 1 places a text (`*t`, made in `placing`) on the daily chart of
// 7203; null when it cannot be made.
std::unique_ptr<ChartHistory> HistoryOfOneText(GraphDrawList& placing, TextElm** t)
{
    // The text is placed before the history is checked, so `*t` is set even when null is returned.
    // Null covers both a history that was not made and a first step that did not get number 1.
    auto h = ChartHistory::Create();
    *t = PlaceText(placing, 1, "2024-03-01", 10);
    if (h && h->RecordStep("7203", {{"d", *t}}) != 1) h.reset();
    return h;
}

}  // namespace

// Follows the step number through both branches: steps 1 and 2, back to 1, a new step 2 that
// replaces the old one, then down to 0. After each move the rebuilt charts must match the step
// reached.
TEST(ChartDocument, UndoRedoAndPlacingAfterUndoDropsTheRedoBranch)
{
    auto h = ChartHistory::Create();
    ASSERT_TRUE(h);
    Charts c;
    GraphDrawList placing;
    TextElm* t = PlaceText(placing, 1, "2024-03-01", 10);
    EXPECT_EQ(1, h->RecordStep("7203", {{"d", t}}));
    // The same object with a new position. Step 2 gets its own row, so the value 10 of step 1 can
    // still be shown after an undo.
    t->range_x = 50;
    EXPECT_EQ(2, h->RecordStep("7203", {{"d", t}}));

    EXPECT_TRUE(h->Undo());
    // Undo moves only the counter of the history; the lists show the step once they are rebuilt.
    c.Restore(*h, "7203");
    ASSERT_TRUE(Only(c.d));
    EXPECT_EQ(10, Only(c.d)->range_x);
    EXPECT_TRUE(h->Redo());
    c.Restore(*h, "7203");
    EXPECT_EQ(50, Only(c.d)->range_x);
    EXPECT_FALSE(h->Redo());  // at the highest step: unchanged
    EXPECT_EQ(2, h->Current());

    h->Undo();
    TextElm* second = PlaceText(placing, 2, "2024-03-02", 70);
    // Recorded at step 1, so it takes number 2 again and the former step 2 (range_x 50) is
    // dropped. The highest step therefore stays at 2.
    EXPECT_EQ(2, h->RecordStep("7203", {{"w", second}}));
    EXPECT_EQ(2, h->Highest());
    c.Restore(*h, "7203");
    EXPECT_EQ(10, Only(c.d)->range_x);  // the moved row of the old step 2 is gone
    EXPECT_EQ(70, Only(c.w)->range_x);
    // The daily text as step 1 has it and the new weekly text.
    EXPECT_EQ(2u, h->ShownRows().size());
    h->Undo();
    EXPECT_EQ(1u, h->ShownRows().size());  // the second object is not there yet at step 1
    h->Undo();
    EXPECT_TRUE(h->ShownRows().empty());
    // Step 0, before the first record, is the lowest state: a further undo answers false, and a
    // rebuild there finds nothing.
    EXPECT_FALSE(h->Undo());
    EXPECT_EQ(0, c.Restore(*h, "7203"));
}

// A step without objects must not count as one. If it did, pressing Delete with nothing selected
// would throw away the steps that redo could still reach.
TEST(ChartDocument, NothingToRecordKeepsTheRedoBranch)
{
    auto h = ChartHistory::Create();
    GraphDrawList placing;
    TextElm* t = PlaceText(placing, 1, "2024-03-01", 10);
    h->RecordStep("7203", {{"d", t}});
    // The object is unchanged, yet this is a step of its own: the highest step is 2 below.
    h->RecordStep("7203", {{"d", t}});
    h->Undo();
    EXPECT_EQ(0, h->RecordStep("7203", {}));  // Delete with nothing selected
    EXPECT_EQ(1, h->Current());
    EXPECT_EQ(2, h->Highest());
    EXPECT_TRUE(h->Redo());
    Charts c;
    EXPECT_EQ(1, c.Restore(*h, "7203"));
}

// Whether the document holds changes: each recorded step is a state of its own. Undoing
// back to the state the file holds is no change; a step recorded after an undo is one,
// even at the saved step's number; a save makes the state it wrote the file's. A
// document read from its file holds none.
TEST(ChartDocument, ChangedFollowsTheStepsFromTheStateTheFileHolds)
{
    auto h = ChartHistory::Create();
    ASSERT_TRUE(h);
    GraphDrawList placing;
    TextElm* t = PlaceText(placing, 1, "2024-03-01", 10);
    // The text is the same each time, so a change is told from the steps alone and not from
    // differing values.
    const auto record = [&] { ASSERT_GT(h->RecordStep("7203", {{"d", t}}), 0); };
    const auto undo = [&] { h->Undo(); };
    // Stands for a finished save without writing a file: the mark of the present state becomes the
    // mark of what the file holds.
    const auto save = [&] { h->MarkSaved(h->StateMark()); };
    const struct {
        const char* what;
        // The acts run one after the other on the same history, so each row starts where the row
        // before it ended. A row put in between changes the starting state of those below.
        std::function<void()> act;
        // What Changed() must answer after the act. The telling row is the other step 1: the saved
        // step was also number 1, so a comparison of step numbers would answer false where true is
        // expected.
        bool changed;
    } steps[] = {
        {"made new", [] {}, false},
        {"a step recorded", record, true},
        {"undone", undo, false},
        {"redone", [&] { h->Redo(); }, true},
        {"saved at step 1", save, false},
        {"a second step", record, true},
        {"undone to the saved step", undo, false},
        {"undone below it", undo, true},
        {"another step 1 in place of the saved one", record, true},
        {"undone, and redone as the shell does it", [&] { h->SetCounters(0, 1); h->SetCounters(1, 1); }, true},
        {"nothing to record", [&] { EXPECT_EQ(0, h->RecordStep("7203", {})); }, true},
        {"saved", save, false},
        {"the shell's counters past the recorded steps", [&] { h->SetCounters(3, 3); }, true},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(s.changed, h->Changed()) << s.what;
    }

    TempDir dir("chartdoc");
    const std::string path = dir.File("changed.vkrt");
    // The last act left the counters at 3 although one step is recorded. They go back to step 1
    // before the snapshot is taken.
    h->SetCounters(1, 1);
    ASSERT_TRUE(WriteChartDocument(path.c_str(), {"7203"}, h->Snapshot(), nullptr));
    ChartDocumentContent doc;
    ASSERT_TRUE(ReadChartDocument(path.c_str(), &doc, nullptr));
    EXPECT_FALSE(doc.history->Changed()) << "opened";
    // The opened history starts level with its file, so the first step recorded on it is already a
    // change.
    doc.history->RecordStep("7203", {{"d", t}});
    EXPECT_TRUE(doc.history->Changed());
}

// A delete is a step like any other: the object is recorded again with view_bl 0. Its row stays in
// the history for undo, while the rows meant for the file leave it out.
TEST(ChartDocument, DeletedObjectsStayInTheHistoryButNotInTheFile)
{
    TempDir dir("chartdoc");
    const std::string path = dir.File("del.vkrt");
    auto h = ChartHistory::Create();
    GraphDrawList placing;
    TextElm* a = PlaceText(placing, 1, "2024-03-01", 10);
    TextElm* b = PlaceText(placing, 2, "2024-03-02", 20);
    h->RecordStep("7203", {{"d", a}, {"d", b}});
    a->view_bl = 0;
    h->RecordStep("7203", {{"d", a}});
    // At step 2 the shown rows hold the second text alone, since the first one is hidden.
    ASSERT_TRUE(WriteChartDocument(path.c_str(), {}, h->ShownRows(), nullptr));
    Raw raw(path);
    EXPECT_EQ("1", raw.One("SELECT count(*) FROM graphctrltb;"));
    // The key is the id, the chart and the code joined together: 2, "d" and 7203 give "2d7203".
    EXPECT_EQ("2d7203", raw.One("SELECT idkikancode FROM graphctrltb;"));
    Charts c;
    // Restore counts the hidden object too, so its count (2) differs from the number of rows in
    // the file (1).
    EXPECT_EQ(2, c.Restore(*h, "7203"));  // rebuilt as a hidden object
    EXPECT_EQ(0, c.d.First()->view_bl);
    // Back at step 1 the row with view_bl 1 applies again, which is how a deleted object returns.
    h->Undo();
    c.Restore(*h, "7203");
    EXPECT_EQ(1, c.d.First()->view_bl);
}

// The same id 1 is used under three codes and on three charts. The objects stay apart because a
// row is found by its code and chart as well as by its id.
TEST(ChartDocument, EachCodeKeepsItsOwnObjects)
{
    auto h = ChartHistory::Create();
    GraphDrawList placing;
    h->RecordStep("7203", {{"d", PlaceText(placing, 1, "2024-03-01", 1)}});
    h->RecordStep("6758", {{"m", PlaceText(placing, 1, "2024-03-01", 2)}, {"y", PlaceText(placing, 2, "2024-03-01", 3)}});
    // An apostrophe in a code must reach the database as part of the value and not end a quoted
    // text.
    h->RecordStep("72'03", {{"w", PlaceText(placing, 1, "2024-03-01", 4)}});
    Charts c;
    EXPECT_EQ(1, c.Restore(*h, "7203"));
    EXPECT_EQ(1, c.d.GetCount());
    EXPECT_EQ(2, c.Restore(*h, "6758"));
    EXPECT_EQ(0, c.d.GetCount());
    EXPECT_EQ(1, c.m.GetCount());
    EXPECT_EQ(1, c.y.GetCount());
    EXPECT_EQ(1, c.Restore(*h, "72'03"));
    EXPECT_EQ(4, Only(c.w)->range_x);
    // The whole string is compared as a code. No object has such a code, so nothing comes back;
    // read as SQL, the condition would match every row.
    EXPECT_EQ(0, c.Restore(*h, "' OR '1'='1"));
}

// Four kinds of object on four charts go through a file whose folder holds an apostrophe and whose
// path holds Japanese text. The rows are compared as a whole, then single fields are checked in
// the rebuilt objects and in the file.
TEST(ChartDocument, RoundTripRowForRowInAJapaneseFolderWithAnApostrophe)
{
    TempDir dir("chartdoc");
    const std::string folder = dir.File("図形's フォルダ");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string path = folder + "\\図形テスト.vkrt";
    auto h = ChartHistory::Create();
    GraphDrawList placing;
    RangeNedanElm* range = AddRangeNedanElm(&placing);
    range->id = 3;
    range->SetDate("2024-03-05");
    std::strcpy(range->startdate, "2024-03-05");
    std::strcpy(range->owaridate, "2024-03-07");
    std::strcpy(range->nehaba, "25.00");
    range->yoko_ichi = 2;
    // More decimals than a row keeps: it is written with eight, as 0.12345679.
    range->pixel_to_yen = 0.123456789;
    range->pen_cr = RGB(1, 2, 3);
    LineElm* line = AddLineElm(&placing);
    line->id = 4;
    line->SetDate("2024-03-01");
    line->SetEndDate("2024-03-09");
    line->endrange_y = -7;
    RangeTimeElm* ruler = AddRangeTimeElm(&placing);
    ruler->id = 5;
    ruler->SetDate("2024-03-02");
    std::strcpy(ruler->daycount, "12");
    MemoElm* memo = AddMemoElm(&placing);
    memo->id = 6;
    memo->SetDate("2024-03-03");
    memo->SetStr("2024年3月3日メモ\r\n決算");
    h->RecordStep("7203", {{"w", range}, {"d", line}, {"m", ruler}, {"y", memo}});
    // Taken before the write and compared with the rows after the read. They can be equal even for
    // the rounded number, because the rounding is already done in these rows.
    const std::vector<GraphCtrlRow> before = h->ShownRows();
    ASSERT_EQ(4u, before.size());
    ASSERT_TRUE(WriteChartDocument(path.c_str(), {"7203", "6758"}, before, nullptr));

    ChartDocumentContent doc;
    std::string reason;
    ASSERT_TRUE(ReadChartDocument(path.c_str(), &doc, &reason)) << reason;
    // Sorted, so that the test does not depend on the order in which favourites are read.
    std::sort(doc.favourites.begin(), doc.favourites.end());
    EXPECT_EQ((std::vector<std::string>{"6758", "7203"}), doc.favourites);
    EXPECT_EQ(before, doc.history->ShownRows());
    Charts c;
    EXPECT_EQ(4, c.Restore(*doc.history, "7203"));
    // The cast also checks that the object came back as its own kind and not merely with the right
    // base fields.
    auto* r = dynamic_cast<RangeNedanElm*>(Only(c.w));
    ASSERT_TRUE(r);
    EXPECT_STREQ("2024-03-07", r->owaridate);
    EXPECT_EQ(2, r->yoko_ichi);
    EXPECT_EQ(RGB(1, 2, 3), r->pen_cr);
    // The tolerance is far smaller than the 0.000000001 lost by rounding, so the unrounded number
    // would not pass here.
    EXPECT_NEAR(0.12345679, r->pixel_to_yen, 1e-12);
    auto* l = dynamic_cast<LineElm*>(Only(c.d));
    ASSERT_TRUE(l);
    EXPECT_STREQ("2024-03-09", l->enddate);
    EXPECT_EQ(-7, l->endrange_y);
    EXPECT_STREQ("12", dynamic_cast<RangeTimeElm*>(Only(c.m))->daycount);
    EXPECT_STREQ("2024年3月3日メモ\r\n決算", Only(c.y)->str.c_str());
    Raw raw(path);
    EXPECT_EQ("3w7203", raw.One("SELECT idkikancode FROM graphctrltb WHERE id = 3;"));
    // A colour is stored as its red, green and blue values in decimal, joined by commas.
    EXPECT_EQ("1,2,3", raw.One("SELECT pen_cr FROM graphctrltb WHERE id = 3;"));
    EXPECT_EQ("0.12345679", raw.One("SELECT pixel_to_yen FROM graphctrltb WHERE id = 3;"));
    // The line was given no yoko_ichi above, and its row still holds 1.
    EXPECT_EQ("1", raw.One("SELECT yoko_ichi FROM graphctrltb WHERE id = 4;"));
}

// The same folder is reached in two ways: the document is saved and opened by the share's network
// name, and its presence is checked by the local path.
TEST(ChartDocument, ADocumentOnANetworkShareIsSavedAndOpened)
{
    TempDir dir("chartdoc-share");
    NetworkShare share(dir.Path());
    // An empty path means that there is no share to test with, so the test stops here.
    ASSERT_FALSE(share.Path().empty());
    const std::string path = share.Path() + "\\図形.vkrt";
    auto h = ChartHistory::Create();
    GraphDrawList placing;
    LineElm* line = AddLineElm(&placing);
    line->id = 4;
    line->SetDate("2024-03-01");
    line->SetEndDate("2024-03-09");
    h->RecordStep("7203", {{"d", line}});
    std::string reason;
    ASSERT_TRUE(WriteChartDocument(path.c_str(), {"7203"}, h->ShownRows(), &reason)) << reason;
    EXPECT_TRUE(FileExists(dir.File("図形.vkrt"))) << "written into the shared folder";

    ChartDocumentContent doc;
    ASSERT_TRUE(ReadChartDocument(path.c_str(), &doc, &reason)) << reason;
    EXPECT_EQ(std::vector<std::string>{"7203"}, doc.favourites);
    EXPECT_EQ(h->ShownRows(), doc.history->ShownRows());
}

// An old table has fewer columns. Reading fills the missing yoko_ichi with 1 without touching the
// file, and the next save writes a table that has the column.
TEST(ChartDocument, AFileWithoutYokoIchiOpensAndSavesWithOne)
{
    TempDir dir("chartdoc");
    const std::string path = dir.File("old.vkrt");
    {
        // The block closes the raw connection before the file is hashed and opened.
        Raw raw(path);
        raw.Exec("CREATE TABLE graphctrltb (idkikancode TEXT PRIMARY KEY,id INTEGER,classname TEXT,date TEXT,"
                 "enddate TEXT,startdate TEXT,owaridate TEXT,view_bl TEXT,kikan TEXT,code TEXT);");
        raw.Exec("INSERT INTO graphctrltb VALUES ('1d7203',1,'RangeNedanElm','2024-03-05','2024-03-05',"
                 "'2024-03-05','2024-03-07','1','d','7203');");
    }
    // Hashed before the open and compared after it: the missing column must not be added to the
    // file merely by opening it.
    const std::string sha = FileSha(path);
    ChartDocumentContent doc;
    ASSERT_TRUE(ReadChartDocument(path.c_str(), &doc, nullptr));
    EXPECT_EQ(sha, FileSha(path));
    Charts c;
    ASSERT_EQ(1, c.Restore(*doc.history, "7203"));
    EXPECT_EQ(1, dynamic_cast<RangeNedanElm*>(Only(c.d))->yoko_ichi);
    // Saved over the old file itself, so the table there has to be made anew with the new column.
    ASSERT_TRUE(WriteChartDocument(path.c_str(), {}, doc.history->ShownRows(), nullptr));
    EXPECT_EQ("1", Raw(path).One("SELECT yoko_ichi FROM graphctrltb;"));
}

// Each document is built by plain SQL, hashed and opened. Whatever its schema holds, the bytes
// must stay the same, the working database may have only its own names, and the objects found for
// code 7203 must match the count given.
TEST(ChartDocument, CraftedFilesOpenWithoutRunningAnythingAndStayUnchanged)
{
    const std::string plain =
        "CREATE TABLE graphctrltb (idkikancode TEXT PRIMARY KEY,id INTEGER,classname TEXT,date TEXT,view_bl TEXT,"
        "kikan TEXT,code TEXT,str TEXT);";
    const std::string row = "INSERT INTO graphctrltb VALUES ('1d7203',1,'TextElm','2024-03-01','1','d','7203','x');";
    struct Case {
        const char* name;
        // Statements run in this order on an empty file; each of them must succeed, or the test
        // stops for lack of the document it wants.
        std::vector<std::string> build;
        int opens;  // 1 opens, 0 refused, -1 either (SQLite decides what a schema text may hold)
        // How many objects a rebuild finds for 7203. The view and the generated column open with
        // 0: rows are not taken through a view, and the row whose code is computed does not turn
        // up under 7203.
        int objects;
    } cases[] = {
        {"trigger", {plain, row, "CREATE TABLE log (x);",
                     "CREATE TRIGGER t AFTER INSERT ON graphctrltb BEGIN INSERT INTO log VALUES (1); END;"}, 1, 1},
        {"second statement", {plain, row, "PRAGMA writable_schema = ON;",
                              "UPDATE sqlite_master SET sql = sql || '; CREATE TABLE owned (x)' "
                              "WHERE name = 'graphctrltb';"}, -1, 1},
        {"view", {"CREATE TABLE real (idkikancode,id,classname,date,view_bl,kikan,code);",
                  "INSERT INTO real VALUES ('1d7203',1,'TextElm','2024-03-01','1','d','7203');",
                  "CREATE VIEW graphctrltb AS SELECT * FROM real;"}, 1, 0},
        {"generated column", {"CREATE TABLE graphctrltb (idkikancode TEXT,id INTEGER,classname TEXT,date TEXT,"
                              "view_bl TEXT,kikan TEXT,str TEXT,code TEXT GENERATED ALWAYS AS ('7203'));",
                              "INSERT INTO graphctrltb (idkikancode,id,classname,date,view_bl,kikan,str) "
                              "VALUES ('1d7203',1,'TextElm','2024-03-01','1','d','x');"}, 1, 0},
        {"extra tables", {plain, row, "CREATE TABLE usertable (x);", "CREATE TABLE okinitb2 (code);",
                          "CREATE INDEX i ON graphctrltb (code);"}, 1, 1},
        {"quoted names", {"CREATE TABLE \"graphctrltb\" (\"idkikancode\" TEXT,\"id\" INTEGER,\"classname\" TEXT,"
                          "\"date\" TEXT,\"view_bl\" TEXT,\"kikan\" TEXT,\"code\" TEXT,\"str'); DROP TABLE x;--\" TEXT);",
                          "INSERT INTO graphctrltb VALUES ('1d7203',1,'TextElm','2024-03-01','1','d','7203','x');",
                          "CREATE TABLE \"okinitb'; DROP TABLE graphctrltb;--\" (code);"}, 1, 1},
        {"unknown kind", {plain, row, "INSERT INTO graphctrltb VALUES ('2d7203',2,'Evil','2024-03-01','1','d','7203','');"},
         1, 1},
    };
    TempDir dir("chartdoc");
    int n = 0;
    // The counter gives each case a file name of its own, so no case opens what an earlier one
    // left.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string path = dir.File("crafted" + std::to_string(++n) + ".vkrt");
        {
            Raw raw(path);
            for (const std::string& sql : k.build) ASSERT_EQ(SQLITE_OK, raw.Exec(sql)) << sql;
        }
        const std::string sha = FileSha(path);
        ChartDocumentContent doc;
        std::string reason;
        const bool opened = ReadChartDocument(path.c_str(), &doc, &reason);
        // With -1 both outcomes pass, but the file must still be unchanged, and if a history comes
        // back the checks below apply to it too.
        if (k.opens >= 0) {
            EXPECT_EQ(k.opens == 1, opened) << reason;
        }
        EXPECT_EQ(sha, FileSha(path));
        // A refused document has no history, so there is nothing further to look at.
        if (!doc.history) continue;
        // A name carried over from the file's schema, such as the trigger's `log` table, would be
        // reported here.
        for (const std::string& name : SchemaNames(doc.history->Db())) EXPECT_TRUE(kOwnNames.count(name)) << name;
        Charts c;
        EXPECT_EQ(k.objects, c.Restore(*doc.history, "7203"));
    }
    const std::string text = dir.File("text.vkrt");
    WriteWholeFile(text, "this is not a database, only some text in a file with the wrong name\r\n");
    const std::string sha = FileSha(text);
    ChartDocumentContent doc;
    auto mine = ChartHistory::Create();
    // The content already holds a history before the failing open. That lets the test see that a
    // failure leaves the caller's present document in place.
    doc.history = std::move(mine);
    sqlite3* before = doc.history->Db();
    EXPECT_FALSE(ReadChartDocument(text.c_str(), &doc, nullptr));
    EXPECT_EQ(before, doc.history->Db());  // a failed open changes nothing
    EXPECT_EQ(sha, FileSha(text));
}

// Numbers of a file from anywhere reach pixel arithmetic only within what the program
// itself writes: pixels within a million, font sizes, pen widths and graduations within
// what its pages make, no infinity.
TEST(ChartDocument, NumbersOfACraftedFileAreKeptWithinWhatTheProgramWrites)
{
    TempDir dir("chartdoc");
    const std::string path = dir.File("numbers.vkrt");
    {
        Raw raw(path);
        // The number columns from `left` on have no declared type, so SQLite keeps the values as
        // they are written, the text '99999999999999' among them.
        ASSERT_EQ(SQLITE_OK, raw.Exec("CREATE TABLE graphctrltb (idkikancode TEXT PRIMARY KEY,id INTEGER,classname TEXT,"
                                      "date TEXT,view_bl TEXT,kikan TEXT,code TEXT,str TEXT,left,top,range_y,font_size,"
                                      "penWidth,init_y_ichimemori,init_x_haba_p,pixel_to_yen);"));
        // The values run in the order of the columns: left 1e300, top as text, range_y the lowest
        // 64-bit integer, font_size 2000000000, penWidth -7, init_y_ichimemori 0, init_x_haba_p
        // 99999, and pixel_to_yen a number too large for a double.
        ASSERT_EQ(SQLITE_OK, raw.Exec("INSERT INTO graphctrltb VALUES ('1d7203',1,'TextElm','2024-03-01','1','d','7203',"
                                      "'x',1e300,'99999999999999',-9223372036854775808,2000000000,-7,0,99999,9e999);"));
    }
    ChartDocumentContent doc;
    std::string reason;
    ASSERT_TRUE(ReadChartDocument(path.c_str(), &doc, &reason)) << reason;
    Charts c;
    ASSERT_EQ(c.Restore(*doc.history, "7203"), 1);
    GraphDrawElement* e = Only(c.d);
    ASSERT_NE(e, nullptr);
    // The pixel limit is 1048576 to both sides, so 1e300 ends at the upper limit and the lowest
    // 64-bit integer at the lower one.
    EXPECT_EQ(e->left, 1 << 20);
    EXPECT_EQ(e->top, 1 << 20);
    EXPECT_EQ(e->range_y, -(1 << 20));
    EXPECT_EQ(e->font_size, 200);
    // The lower limit applies here: -7 becomes 1, as the 0 of init_y_ichimemori does in the line
    // below.
    EXPECT_EQ(e->penWidth, 1);
    EXPECT_EQ(e->init_y_ichimemori, 1);
    EXPECT_EQ(e->init_x_haba_p, 21);
    // 9e999 is read as infinity. It is replaced by 0 rather than by a largest value.
    EXPECT_EQ(e->pixel_to_yen, 0.0);
}

// A document can be written from a list of rows or from a snapshot of the working database. Both
// must give the same file, whichever text encoding the history has, so the list's result serves as
// the measure for the snapshot's.
TEST(ChartDocument, ASaveFromTheCopyOfTheWorkingDatabaseWritesWhatTheRowsWouldWrite)
{
    TempDir dir("chartdoc");
    // A document of the other text encoding, with an object without yoko_ichi.
    const std::string utf16 = dir.File("utf16.vkrt");
    {
        Raw raw(utf16);
        // SQLite fixes the encoding when the first table is made, so this has to come before the
        // CREATE TABLE.
        raw.Exec("PRAGMA encoding = 'UTF-16le';");
        raw.Exec("CREATE TABLE graphctrltb (idkikancode TEXT PRIMARY KEY,id INTEGER,classname TEXT,date TEXT,"
                 "view_bl TEXT,kikan TEXT,code TEXT,str TEXT);");
        raw.Exec("INSERT INTO graphctrltb VALUES ('9d7203',9,'TextElm','2024-03-04','1','d','7203','古い文字');");
    }
    ChartDocumentContent doc;
    ASSERT_TRUE(ReadChartDocument(utf16.c_str(), &doc, nullptr));
    // The second history comes from the opened UTF-16 document and brings the object 9d7203 along,
    // so its rows are compared as well.
    std::unique_ptr<ChartHistory> histories[2] = {ChartHistory::Create(), std::move(doc.history)};
    for (std::unique_ptr<ChartHistory>& h : histories) {
        SCOPED_TRACE(&h == histories ? "UTF-8 history" : "UTF-16 history");
        GraphDrawList placing;
        TextElm* a = PlaceText(placing, 1, "2024-03-01", 10);
        TextElm* b = PlaceText(placing, 2, "2024-03-02", 20);
        h->RecordStep("7203", {{"d", a}, {"w", b}});
        h->RecordStep("72'03", {{"m", PlaceText(placing, 1, "2024-03-03", 30)}});
        b->view_bl = 0;  // deleted
        h->RecordStep("7203", {{"w", b}});
        a->range_x = 99;  // moved, then undone
        h->RecordStep("7203", {{"d", a}});
        // The present step is 3 while step 4 still exists above it. A save must take the deleted
        // weekly text as gone and the daily text at 10, not at 99.
        h->Undo();
        const std::string byRows = dir.File("rows.vkrt"), byCopy = dir.File("copy.vkrt");
        ASSERT_TRUE(WriteChartDocument(byRows.c_str(), {"7203", "72'03"}, h->ShownRows(), nullptr));
        std::string reason;
        ASSERT_TRUE(WriteChartDocument(byCopy.c_str(), {"7203", "72'03"}, h->Snapshot(), &reason)) << reason;
        const std::vector<std::string> rows = TableValues(byRows, "graphctrltb");
        // Values and row order are both compared.
        EXPECT_EQ(rows, TableValues(byCopy, "graphctrltb"));
        EXPECT_EQ(TableValues(byRows, "okinitb"), TableValues(byCopy, "okinitb"));
        // The text of the CREATE statement must match as well, so a later reader finds the same
        // columns and key in both files.
        EXPECT_EQ(Raw(byRows).One("SELECT sql FROM sqlite_master WHERE name = 'graphctrltb';"),
                  Raw(byCopy).One("SELECT sql FROM sqlite_master WHERE name = 'graphctrltb';"));
        EXPECT_EQ("10", Raw(byCopy).One("SELECT range_x FROM graphctrltb WHERE idkikancode = '1d7203';"));
        EXPECT_EQ("<none>", Raw(byCopy).One("SELECT 1 FROM graphctrltb WHERE idkikancode = '2w7203';"));
        // Saved over the UTF-16 file from both histories. The file keeps its own encoding, which
        // means the text of the UTF-8 history is converted on the way.
        ASSERT_TRUE(WriteChartDocument(utf16.c_str(), {}, h->Snapshot(), &reason)) << reason;
        EXPECT_EQ(rows, TableValues(utf16, "graphctrltb"));
        EXPECT_EQ("UTF-16le", Raw(utf16).One("PRAGMA encoding;"));
        // Removed so that the second history writes new files instead of saving over those of the
        // first.
        DeleteFileA(byRows.c_str());
        DeleteFileA(byCopy.c_str());
    }
}

// Every way the step moves (records, undo, redo, a redo branch dropped, the shell's
// counters jumping back and forth), each followed by a save: the file holds exactly the
// rows the history gives for that step, read afresh from the history for each save.
TEST(ChartDocument, ASaveAfterEveryMoveOfTheStepHoldsTheStateOfThatStep)
{
    TempDir dir("chartdoc");
    const std::string opened = dir.File("opened.vkrt");
    {
        Raw raw(opened);
        raw.Exec("CREATE TABLE graphctrltb (idkikancode TEXT,id INTEGER,classname TEXT,date TEXT,view_bl TEXT,"
                 "kikan TEXT,code TEXT,str TEXT,range_x INTEGER);");
        // Four rows with their own gaps: a whole one, one without a key, one without an id and a
        // hidden one of another code. The table has no primary key, so nothing in the file stops
        // such rows.
        raw.Exec("INSERT INTO graphctrltb VALUES ('3d7203',3,'TextElm','2024-03-01','1','d','7203','a',5),"
                 "(NULL,1,'TextElm','2024-03-01','1','d','7203','no key',6),"
                 "('4d7203',NULL,'TextElm','2024-03-01','1','d','7203','no id',7),"
                 "('5w6758',2,'TextElm','2024-03-01','0','w','6758','hidden',8);");
    }
    ChartDocumentContent doc;
    ASSERT_TRUE(ReadChartDocument(opened.c_str(), &doc, nullptr));
    // Only a reference: the history stays owned by `doc`, which lives to the end of the test.
    ChartHistory& h = *doc.history;
    GraphDrawList placing;
    // Id 1 on the daily chart gives the key 1d7203, the same that the file's row without a key is
    // given. Recording `a` therefore replaces that row, and one 1d7203 is expected in the file and
    // not two.
    TextElm* a = PlaceText(placing, 1, "2024-03-01", 10);
    TextElm* b = PlaceText(placing, 2, "2024-03-02", 20);
    // Stands for the file's own object 3d7203: the same id, chart and code, so a later step moves
    // the object that came from the file.
    TextElm* old = PlaceText(placing, 3, "2024-03-01", 5);
    // The moves build on each other. Moves 1 to 5 record steps 1 to 5, 6 and 7 go back to step 3,
    // 8 to 13 jump about and end at step 2, and 14 records a new step 3 over the old branch.
    const std::function<void()> moves[] = {
        [] {},
        [&] { h.RecordStep("7203", {{"d", a}, {"w", b}}); },
        [&] { a->range_x = 11; h.RecordStep("7203", {{"d", a}}); },
        [&] { old->range_x = 30; h.RecordStep("7203", {{"d", old}}); },
        [&] { b->view_bl = 0; h.RecordStep("7203", {{"w", b}}); },
        [&] { h.RecordStep("6758", {{"m", a}}); },
        [&] { h.Undo(); },
        [&] { h.Undo(); },
        [&] { h.Redo(); },
        [&] { h.SetCounters(1, h.Highest()); },
        [&] { h.SetCounters(5, h.Highest()); },
        [&] { h.SetCounters(0, h.Highest()); },
        [&] { h.Redo(); },
        [&] { h.Redo(); },
        [&] { a->range_x = 12; h.RecordStep("7203", {{"d", a}}); },  // drops steps 3 to 5
        [&] { h.Redo(); },
        [&] { h.Undo(); },
        [&] { h.Redo(); h.DeleteRedoHistory(3); h.SetCounters(2, 2); },  // the branch dropped from step 2
        [&] { h.SetCounters(0, h.Highest()); h.RecordStep("6758", {{"y", old}}); },  // drops steps 1 to 3
    };
    // What some steps hold, written out (the history's own reading could be wrong with
    // the copy): the keys in the file's order and one object's range_x.
    const struct {
        // An index into `moves`. A move put in earlier shifts the later ones, and these numbers
        // must then be shifted too.
        int move;
        const char* keys;
        const char* key;
        const char* rangeX;
    } spots[] = {
        {0, "4d7203,1d7203,3d7203", "3d7203", "5"},  // the row without a key saved as shown
        {7, "4d7203,1d7203,2w7203,3d7203", "3d7203", "30"},  // undone twice to step 3
        {16, "4d7203,1d7203,2w7203,3d7203", "1d7203", "11"},  // step 2 below the new branch
        {17, "4d7203,1d7203,2w7203,3d7203", "1d7203", "11"},
        {18, "4d7203,1d7203,3d7203,3y6758", "3y6758", "30"},
    };
    const std::string byRows = dir.File("rows.vkrt"), byCopy = dir.File("copy.vkrt");
    // Both files are saved over at each turn and not made anew, so rows left from the step before
    // would show up as a difference.
    for (int n = 0; n < static_cast<int>(std::size(moves)); ++n) {
        moves[n]();
        // Made after the move, so that the message names the step reached and not the one left.
        SCOPED_TRACE("after move " + std::to_string(n) + ", step " + std::to_string(h.Current()));
        std::string reason;
        // The snapshot is taken before ShownRows is asked, so the copy cannot profit from anything
        // that reading the rows does.
        ASSERT_TRUE(WriteChartDocument(byCopy.c_str(), {"7203"}, h.Snapshot(), &reason)) << reason;
        ASSERT_TRUE(WriteChartDocument(byRows.c_str(), {"7203"}, h.ShownRows(), nullptr));
        EXPECT_EQ(TableValues(byRows, "graphctrltb"), TableValues(byCopy, "graphctrltb"));
        for (const auto& spot : spots) {
            if (spot.move != n) continue;
            Raw file(byCopy);
            // The inner query sorts by rowid, so the joined keys show the order of the rows in the
            // file as well.
            EXPECT_EQ(spot.keys, file.One("SELECT group_concat(idkikancode) FROM "
                                          "(SELECT idkikancode FROM graphctrltb ORDER BY rowid);"));
            EXPECT_EQ(spot.rangeX,
                      file.One("SELECT range_x FROM graphctrltb WHERE idkikancode = '" + std::string(spot.key) + "';"));
        }
    }
}

// Snapshots share buffers only once a save is done with one: a snapshot still waiting
// for its save keeps its own state while later ones are taken.
TEST(ChartDocument, ASnapshotKeepsItsStateWhileLaterOnesAreTaken)
{
    TempDir dir("chartdoc");
    auto h = ChartHistory::Create();
    GraphDrawList placing;
    const std::string path = dir.File("held.vkrt");
    // Takes the snapshot by value and moves it into the save, so that its buffer is free again
    // when the save is over. A caller keeping the snapshot would keep the buffer in use.
    auto count = [&](ChartSnapshot snap) {
        EXPECT_TRUE(WriteChartDocument(path.c_str(), {}, std::move(snap), nullptr));
        return Raw(path).One("SELECT count(*) FROM graphctrltb;");
    };
    h->RecordStep("7203", {{"d", PlaceText(placing, 1, "2024-03-01", 10)}});
    // Taken at step 1, with one object. It is saved only after two more steps have been recorded
    // and two more snapshots taken.
    ChartSnapshot held = h->Snapshot();
    h->RecordStep("7203", {{"d", PlaceText(placing, 2, "2024-03-01", 20)}});
    ChartSnapshot later = h->Snapshot();
    h->RecordStep("7203", {{"d", PlaceText(placing, 3, "2024-03-01", 30)}});
    // The saves run in another order than the snapshots were taken: the newest with 3 objects,
    // then the oldest with 1, then the middle one with 2. A shared buffer would give the same
    // count twice.
    EXPECT_EQ("3", count(h->Snapshot()));
    EXPECT_EQ("1", count(std::move(held)));
    EXPECT_EQ("2", count(std::move(later)));
    h->Undo();
    EXPECT_EQ("2", count(h->Snapshot()));  // a buffer given back, taken again
}

// Two failures at different points: a file that another connection has locked, and one where the
// save breaks off after it has begun to write. Both are tried with rows and with a snapshot.
TEST(ChartDocument, ASaveThatFailsLeavesTheFileAsItWas)
{
    TempDir dir("chartdoc");
    auto h = ChartHistory::Create();
    GraphDrawList placing;
    h->RecordStep("7203", {{"d", PlaceText(placing, 1, "2024-03-01", 1)}});
    const std::string locked = dir.File("locked.vkrt");
    ASSERT_TRUE(WriteChartDocument(locked.c_str(), {"7203"}, h->ShownRows(), nullptr));
    // graphctrltb cannot be made again once okinitb has been written anew.
    const std::string midway = dir.File("midway.vkrt");
    {
        Raw raw(midway);
        raw.Exec(std::string(kOkiniCreateSql) + ";");
        raw.Exec("INSERT INTO okinitb (code) VALUES ('6758');");
        raw.Exec("CREATE TABLE other (x);");
        // Tables and indexes share one set of names in SQLite. With an index called graphctrltb in
        // place, making the table of that name fails, while okinitb can still be written before
        // it.
        raw.Exec("CREATE INDEX graphctrltb ON other (x);");
    }
    // A second object, so that a save which got through by mistake would leave 2 rows where 1 is
    // expected.
    h->RecordStep("7203", {{"d", PlaceText(placing, 2, "2024-03-02", 1)}});
    const auto byRows = [&](const std::string& path, std::string* why) {
        return WriteChartDocument(path.c_str(), {"1301"}, h->ShownRows(), why);
    };
    const auto byCopy = [&](const std::string& path, std::string* why) {
        return WriteChartDocument(path.c_str(), {"1301"}, h->Snapshot(), why);
    };
    using Save = std::function<bool(const std::string&, std::string*)>;
    for (const Save& save : {Save(byRows), Save(byCopy)}) {
        for (const std::string& path : {locked, midway}) {
            SCOPED_TRACE(path);
            const std::string sha = FileSha(path);
            // Open for both files, but it takes a lock only on the first.
            Raw other(path);
            if (path == locked) {
                // An exclusive transaction keeps other connections from writing the file until it
                // is rolled back below.
                ASSERT_EQ(SQLITE_OK, other.Exec("BEGIN EXCLUSIVE;"));
            }
            std::string reason;
            EXPECT_FALSE(save(path, &reason));
            EXPECT_FALSE(reason.empty());
            // For the second file no transaction is open and this does nothing but return an
            // error, which is not looked at.
            other.Exec("ROLLBACK;");
            EXPECT_EQ(sha, FileSha(path));
        }
        // The favourite written when the file was built, not the 1301 of the save: the part
        // already done was taken back.
        EXPECT_EQ("6758", Raw(midway).One("SELECT group_concat(code) FROM okinitb;"));
        EXPECT_EQ("1", Raw(locked).One("SELECT count(*) FROM graphctrltb;"));
    }
    // The lock is gone, and the same save now goes through. It also shows that the reason may be
    // null.
    EXPECT_TRUE(byCopy(locked, nullptr));
    EXPECT_EQ("2", Raw(locked).One("SELECT count(*) FROM graphctrltb;"));
    EXPECT_EQ("1301", Raw(locked).One("SELECT code FROM okinitb;"));
}

// One save has 200 objects and the favourite "1", the other 1 object and the favourite "2".
// Whichever ends last, both tables must come from the same save.
TEST(ChartDocument, TwoSavesAtOnceLeaveOneWholeDocument)
{
    TempDir dir("chartdoc");
    const std::string path = dir.File("twice.vkrt");
    auto h = ChartHistory::Create();
    GraphDrawList placing;
    std::vector<RecordedObject> many;
    for (int i = 1; i <= 200; ++i) many.push_back({"d", PlaceText(placing, i, "2024-03-01", i)});
    h->RecordStep("7203", many);
    // Both lists of rows are made before the threads start, so neither thread touches the history.
    const auto rows200 = h->ShownRows();
    const auto rows1 = std::vector<GraphCtrlRow>(rows200.begin(), rows200.begin() + 1);
    // Each thread writes its own flag and the test reads them after the joins, so no lock is
    // needed.
    bool ok1 = false, ok2 = false;
    std::thread a([&] { ok1 = WriteChartDocument(path.c_str(), {"1"}, rows200, nullptr); });
    std::thread b([&] { ok2 = WriteChartDocument(path.c_str(), {"2"}, rows1, nullptr); });
    a.join();
    b.join();
    // One of the two may be refused because the other is writing, but not both.
    EXPECT_TRUE(ok1 || ok2);
    Raw raw(path);
    const std::string fav = raw.One("SELECT code FROM okinitb;");
    const std::string count = raw.One("SELECT count(*) FROM graphctrltb;");
    // A favourite "1" beside a count of 1, for example, would mean that two saves were mixed in
    // one file.
    EXPECT_TRUE((fav == "1" && count == "200") || (fav == "2" && count == "1")) << fav << " " << count;
}

TEST(ChartDocument, FavouritesGoToAndComeFromTheCodeList)
{
    CodeList codes;
    // 7203 is in the list twice, as two elements.
    for (const char* c : {"7203", "6758", "9984", "7203"}) codes.CreateCodeElm()->SetCode(c);
    // Sets the flags from a document's codes. 1111 is not in the list and has no element to flag,
    // and the second 7203 changes nothing.
    ApplyFavouriteCodes(&codes, {"9984", "7203", "1111", "7203"});
    // The result follows the order of the list, where 7203 comes before 9984, and not the order of
    // the codes applied.
    EXPECT_EQ((std::vector<std::string>{"7203", "9984"}), FavouriteCodes(&codes)) << "each code once";
    int flagged = 0;
    for (auto* e = static_cast<CodeElm*>(codes.GetFirstElement()); e; e = static_cast<CodeElm*>(e->GetNextElement()))
        flagged += e->isFavorite();
    EXPECT_EQ(3, flagged) << "both copies of 7203 and 9984";
    // The file's key takes each code once: a list holding one twice is still saved.
    TempDir dir("chartdoc");
    const std::string path = dir.File("twice.vkrt");
    std::string reason;
    EXPECT_TRUE(WriteChartDocument(path.c_str(), FavouriteCodes(&codes), std::vector<GraphCtrlRow>{}, &reason))
        << reason;
    EXPECT_EQ("7203,9984", Raw(path).One("SELECT group_concat(code) FROM (SELECT code FROM okinitb ORDER BY code);"));
    // Applying no codes clears the flags set before, so opening a document does not leave the last
    // one's favourites marked.
    ApplyFavouriteCodes(&codes, {});
    EXPECT_TRUE(FavouriteCodes(&codes).empty());
}

// What a save writes of the favourites: the list's own, then those of the document (as
// it was read or last saved) whose codes the list does not hold, each once. A code the
// list holds is a favourite by its flag alone.
TEST(ChartDocument, ASaveKeepsTheDocumentsFavouritesOfCodesNotInTheList)
{
    using Codes = std::vector<std::string>;
    const struct {
        const char* what;
        // The codes flagged in the list, those the document held, and the expected result, whose
        // order is compared too.
        Codes flagged, document, saved;
    } cases[] = {
        {"the list's own", {"7203"}, {}, {"7203"}},
        {"a delisted code kept", {"7203"}, {"1111", "7203"}, {"7203", "1111"}},
        {"a code of the list unmarked", {}, {"6758", "1111"}, {"1111"}},
        {"each once", {"7203"}, {"1111", "7203", "1111", "2222"}, {"7203", "1111", "2222"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CodeList codes;
        // The list knows these three. 1111 and 2222 are not in it, so they can come only from the
        // document.
        for (const char* code : {"7203", "6758", "9984"}) codes.CreateCodeElm()->SetCode(code);
        ApplyFavouriteCodes(&codes, c.flagged);
        // In the third case the document has 6758 and 1111 and nothing is flagged. 6758 is in the
        // list and unmarked there, so it goes; 1111 is unknown to the list and is kept.
        EXPECT_EQ(c.saved, FavouritesToSave(&codes, c.document));
    }
}

TEST(ChartDocumentWorker, OneJobAtATimeAndTheResultsPostedInOrder)
{
    TempDir dir("chartdoc");
    const std::string path = dir.File("worker.vkrt");
    // A message-only window: it is not shown and exists to receive what the worker posts.
    HWND window = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    auto h = ChartHistory::Create();
    GraphDrawList placing;
    std::vector<RecordedObject> many;
    // Enough objects to give the first save some work, so that the next jobs have to queue behind
    // it.
    for (int i = 1; i <= 300; ++i) many.push_back({"d", PlaceText(placing, i, "2024-03-01", i)});
    h->RecordStep("7203", many);
    {
        // The worker lives in this block and is gone before the posted messages are counted.
        ChartDocumentWorker worker(window, WM_APP + 7);
        worker.StartSave(path, {"7203"}, h->Snapshot());
        // The history here is a temporary that ends with this statement, while the save may run
        // later. The snapshot must hold by itself all that the save needs.
        worker.StartSave(path, {"6758"}, ChartHistory::Create()->Snapshot());  // waits for the first
        // Queued third, so it must read what the second save wrote: the favourite 6758 and no
        // objects.
        worker.StartOpen(path);
        // After this the results of the three jobs are ready, and TakeResult gives them in the
        // order in which they were started.
        worker.Wait();
        ChartDocumentWorker::Result r;
        ASSERT_TRUE(worker.TakeResult(&r));
        EXPECT_TRUE(r.ok && !r.open);
        ASSERT_TRUE(worker.TakeResult(&r));
        EXPECT_TRUE(r.ok && !r.open);
        ASSERT_TRUE(worker.TakeResult(&r));
        EXPECT_TRUE(r.ok && r.open);
        ASSERT_TRUE(r.content.history);
        EXPECT_EQ(std::vector<std::string>{"6758"}, r.content.favourites);
        EXPECT_TRUE(r.content.history->ShownRows().empty());
        // With the queue empty it answers false instead of waiting.
        EXPECT_FALSE(worker.TakeResult(&r));
        // A failed job also gives a result, with ok false and no history.
        worker.StartOpen(dir.File("missing.vkrt"));
        worker.Wait();
        ASSERT_TRUE(worker.TakeResult(&r));
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.content.history);
    }
    // No message loop has run on this thread, so the posts are still waiting and can be counted
    // here: one for each of the four jobs, the failed one included.
    int posted = 0;
    MSG m;
    while (PeekMessageA(&m, window, WM_APP + 7, WM_APP + 7, PM_REMOVE)) ++posted;
    EXPECT_EQ(4, posted);
    DestroyWindow(window);
}

namespace {

// A document of `count` text objects of code 7203, ids from 1, range_x 10.
void MakeDocument(const std::string& path, int count, const char* journalMode = nullptr)
{
    Raw raw(path);
    // SQLite records WAL mode in the file itself, so connections opened later find it there.
    if (journalMode) raw.Exec(std::string("PRAGMA journal_mode = ") + journalMode + ";");
    // The table is made with the program's own CREATE text, so these files have the columns that a
    // real save has.
    raw.Exec(std::string(kGraphCtrlCreateSql) + ";");
    // The recursion starts at 1 and stops at `count`: for 3 it gives the keys 1d7203, 2d7203 and
    // 3d7203. A count below 1 would still give one row.
    raw.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) +
             ") INSERT INTO graphctrltb (idkikancode,id,classname,date,view_bl,kikan,code,str,range_x,yoko_ichi) "
             "SELECT i || 'd7203', i, 'TextElm', '2024-03-01', '1', 'd', '7203', 'memo', 10, 1 FROM n;");
}

// True for folders as well as files.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

TEST(ChartDocument, ADocumentWhoseSaveWasCutShortOpensAsItWasBeforeThatSave)
{
    TempDir dir("chartdoc");
    const std::string saved = dir.File("saved.vkrt");
    MakeDocument(saved, 3);
    // A save in the middle of its transaction, its changed pages partly in the file: the
    // file and its journal as a crash leaves them, beside each other under another name.
    const std::string crashed = dir.File("切れた.vkrt");
    {
        Raw raw(saved);
        // With room for two pages in its cache, SQLite has to write changed pages to the file
        // before the commit. Without this the file could still be whole in the middle of the
        // transaction, and the test would prove nothing.
        raw.Exec("PRAGMA cache_size = 2;");
        ASSERT_EQ(SQLITE_OK, raw.Exec("BEGIN IMMEDIATE;"));
        raw.Exec("DELETE FROM graphctrltb;");
        // 3,000 rows of 200 characters, far more than the cache takes. They are weekly objects, so
        // they cannot be confused with the three daily ones.
        raw.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) INSERT INTO "
                 "graphctrltb (idkikancode,id,classname,date,view_bl,kikan,code,str) SELECT i || 'w7203', i, "
                 "'TextElm', '2024-03-01', '1', 'w', '7203', printf('%.200c', 'x') FROM n;");
        ASSERT_TRUE(Exists(saved + "-journal"));
        // Copied while the transaction is still open. The journal's copy needs the name of the
        // document plus "-journal", because SQLite looks for it under that name.
        WriteWholeFile(crashed, ReadWholeFile(saved));
        WriteWholeFile(crashed + "-journal", ReadWholeFile(saved + "-journal"));
        // Undoes the transaction in the first file; the copies keep the state of the cut.
        raw.Exec("ROLLBACK;");
    }
    ChartDocumentContent doc;
    std::string reason;
    ASSERT_TRUE(ReadChartDocument(crashed.c_str(), &doc, &reason)) << reason;
    Charts c;
    EXPECT_EQ(3, c.Restore(*doc.history, "7203")) << "the three objects of the last whole save";
    // Three daily objects: none of the weekly rows of the unfinished save has come through.
    EXPECT_EQ(3, c.d.GetCount());
    EXPECT_FALSE(Exists(crashed + "-journal")) << "SQLite rolled the journal back";
    // The rollback must leave a sound database on the disk, not just give the right objects to
    // this one read.
    EXPECT_EQ("ok", Raw(crashed).One("PRAGMA integrity_check;"));
    EXPECT_EQ("3", Raw(crashed).One("SELECT count(*) FROM graphctrltb;"));
}

TEST(ChartDocument, OpeningAWalDocumentLeavesNothingBesideIt)
{
    TempDir dir("chartdoc");
    // A document written in WAL mode and closed cleanly, and one whose writer ended with
    // committed pages still in its WAL.
    const std::string clean = dir.File("wal.vkrt"), pending = dir.File("wal-pending.vkrt");
    MakeDocument(clean, 2, "WAL");
    ASSERT_EQ("wal", Raw(clean).One("PRAGMA journal_mode;"));
    // When the last connection closes, SQLite moves the WAL's pages into the file and removes the
    // WAL.
    ASSERT_FALSE(Exists(clean + "-wal"));
    MakeDocument(pending, 2, "WAL");
    {
        Raw raw(pending);
        // Turns off that last step on close, so the WAL stays beside the file.
        sqlite3_db_config(raw.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Without automatic checkpoints the third object stays in the WAL alone. An open that
        // ignored the WAL would find 2 objects and not 3.
        raw.Exec("PRAGMA wal_autocheckpoint = 0;");
        raw.Exec("INSERT INTO graphctrltb (idkikancode,id,classname,date,view_bl,kikan,code,str,yoko_ichi) VALUES "
                 "('3d7203',3,'TextElm','2024-03-01','1','d','7203','in the wal',1);");
    }
    ASSERT_TRUE(Exists(pending + "-wal"));
    const struct {
        // Refers to the strings above, which outlive the table.
        const std::string& path;
        int objects;
    } cases[] = {{clean, 2}, {pending, 3}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        const std::string before = ReadWholeFile(k.path);
        ChartDocumentContent doc;
        std::string reason;
        ASSERT_TRUE(ReadChartDocument(k.path.c_str(), &doc, &reason)) << reason;
        Charts c;
        EXPECT_EQ(k.objects, c.Restore(*doc.history, "7203"));
        EXPECT_FALSE(Exists(k.path + "-wal"));
        EXPECT_FALSE(Exists(k.path + "-shm"));
        // Only the cleanly closed document can be compared byte by byte. In the other one the
        // third object has to move from the WAL into the file before the WAL can go.
        if (k.objects == 2) {
            EXPECT_EQ(before, ReadWholeFile(k.path)) << "the file is only read";
        }
        // Opened again: the same objects, still nothing beside the file.
        ChartDocumentContent again;
        // Finding the same count without a WAL beside the file shows that the committed object was
        // kept and not dropped with the leftover.
        ASSERT_TRUE(ReadChartDocument(k.path.c_str(), &again, &reason)) << reason;
        EXPECT_EQ(k.objects, c.Restore(*again.history, "7203"));
        EXPECT_FALSE(Exists(k.path + "-wal"));
        EXPECT_FALSE(Exists(k.path + "-shm"));
    }
}

namespace {

// The save that a kill cut short: the three saved objects replaced by 3,000 others.
const char kCutSave[] =
    "DELETE FROM graphctrltb; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
    "INSERT INTO graphctrltb (idkikancode,id,classname,date,view_bl,kikan,code,str) SELECT i || 'w7203', i, "
    "'TextElm', '2024-03-01', '1', 'w', '7203', printf('%.200c', 'x') FROM n;";

// The most memory SQLite has held since the last call.
sqlite3_int64 SqliteMemoryPeak()
{
    // The last argument of the call below sets SQLite's high-water mark back to the present use. A
    // test calls this once and drops the result to begin measuring, and calls it again for the
    // peak since then.
    sqlite3_int64 now = 0, peak = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &peak, 1);
    return peak;
}

}  // namespace

// When one transaction spans several files, SQLite ends each rollback journal with the name of a
// super-journal and asks about that file during recovery. The name here leads out of the
// document's folder; the recovery must go through without the named file being asked for or
// altered.
TEST(ChartDocument, AJournalBesideADocumentNeverReachesTheFileItNames)
{
    TempDir dir("chartdoc"), elsewhere("elsewhere");
    const std::string note = elsewhere.File("note.txt");
    // A share over the other folder, so that the same note can also be named by a network path.
    NetworkShare share(elsewhere.Path());
    ASSERT_FALSE(share.Path().empty());
    const std::string saved = dir.File("saved.vkrt");
    MakeDocument(saved, 3);
    auto h = ChartHistory::Create();
    const struct {
        const char* what;
        // Given in UTF-8, the form in which SQLite holds file names.
        std::string name;  // the super-journal name the journal ends with
        bool save;         // the document is saved over rather than opened
    } cases[] = {
        {"opened, naming a file in another folder", SjisToUtf8(note), false},
        {"opened, naming a file on a share", SjisToUtf8(share.Path() + "\\note.txt"), false},
        {"saved over, naming a file in another folder", SjisToUtf8(note), true},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Written anew for each case, so that what one case does to the note cannot hide in the
        // next.
        ASSERT_TRUE(WriteWholeFile(note, "memo to keep"));
        const std::string path = dir.File("届いた" + std::to_string(++n) + ".vkrt");
        // Makes the document and its journal as a write cut short leaves them; the name is then
        // added to that journal.
        ASSERT_TRUE(CopyInTheMiddleOfAWrite(saved, kCutSave, path));
        ASSERT_TRUE(AppendSuperJournalName(path + "-journal", k.name));
        std::string reason;
        // Stays at -1 in the case that saves, where nothing is rebuilt.
        int objects = -1;
        {
            // The recorder lives in this block alone, so the test's own reading of the note
            // further down is not counted.
            NameRecorder asked;
            if (k.save) {
                ASSERT_TRUE(WriteChartDocument(path.c_str(), {"7203"}, h->Snapshot(), &reason)) << reason;
            } else {
                ChartDocumentContent doc;
                ASSERT_TRUE(ReadChartDocument(path.c_str(), &doc, &reason)) << reason;
                Charts c;
                objects = c.Restore(*doc.history, "7203");
            }
            EXPECT_FALSE(asked.Asked("note.txt"));
            EXPECT_FALSE(asked.Asked("\\\\localhost"));
        }
        EXPECT_EQ("memo to keep", ReadWholeFile(note));
        EXPECT_FALSE(Exists(path + "-journal"));
        if (!k.save) {
            EXPECT_EQ(3, objects) << "the three objects of the last whole save";
        }
        // The save writes the state of a new history without objects, hence 0. The open leaves the
        // three objects of the last whole save.
        EXPECT_EQ(k.save ? "0" : "3", Raw(path).One("SELECT count(*) FROM graphctrltb;"));
    }
}

// When the journal cannot be rolled back, the file holds a mixture of two saves. Both opening and
// saving must then be refused with a reason, and the file and its journal must stay as they are.
TEST(ChartDocument, ALeftoverThatCannotBeSettledIsToldAndTheTornFileIsNotRead)
{
    TempDir dir("chartdoc");
    const std::string saved = dir.File("saved.vkrt");
    MakeDocument(saved, 3);
    const struct {
        const char* what;
        bool hold;      // another program holds the document open without share-delete
        bool readOnly;  // the document cannot be written (as on a read-only medium)
    } cases[] = {{"held open", true, false}, {"read-only", false, true}};
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string path = dir.File("torn" + std::to_string(++n) + ".vkrt");
        ASSERT_TRUE(CopyInTheMiddleOfAWrite(saved, kCutSave, path));
        // Both files are hashed, because the journal is needed to bring the document back later.
        const std::string torn = FileSha(path), journal = FileSha(path + "-journal");
        if (k.readOnly) {
            ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        // Sharing is given for reading and writing but not for deleting, so other programs cannot
        // delete or rename the file while this handle is open.
        HANDLE held = k.hold ? CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr)
                             : INVALID_HANDLE_VALUE;
        ChartDocumentContent doc;
        std::string reason;
        EXPECT_FALSE(ReadChartDocument(path.c_str(), &doc, &reason));
        // The message must be the one about the leftover of a save, not a general failure to open.
        EXPECT_NE(std::string::npos, reason.find("保存途中の記録を片付けられません")) << reason;
        EXPECT_FALSE(doc.history) << "nothing of the torn file is shown";
        auto h = ChartHistory::Create();
        EXPECT_FALSE(WriteChartDocument(path.c_str(), {"7203"}, h->Snapshot(), &reason)) << "nor saved over it";
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        // Clears the read-only mark, since Windows does not delete a file that has it.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(torn, FileSha(path));
        EXPECT_EQ(journal, FileSha(path + "-journal")) << "the leftover stays for a later try";
    }
}

TEST(ChartDocument, ADocumentWhoseObjectsShareOnePageChainIsRefusedWithinBounds)
{
    TempDir dir("chartdoc");
    const std::string path = dir.File("shared.vkrt");
    {
        // 400 objects of about 17 KB, then each made to read as the first one's 1 MB memo.
        Raw raw(path);
        // Takes effect only before the first table is written, so it stands first.
        ASSERT_EQ(SQLITE_OK, raw.Exec("PRAGMA page_size = 4096;"));
        ASSERT_EQ(SQLITE_OK, raw.Exec(std::string(kGraphCtrlCreateSql) + ";"));
        // The count runs from 0 to 400, so there is one row that holds the long memo and 400 that
        // are made to point to it. The zero-padded number keeps the keys at one length, from
        // 0000d7203 to 0400d7203.
        ASSERT_EQ(SQLITE_OK,
                  raw.Exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                           "INSERT INTO graphctrltb (idkikancode,id,classname,str) SELECT printf('%04dd7203', i), "
                           "1000 + i, " + std::string(kChainPad) + ", " + kChainText + " FROM n;"));
    }
    // Changes the bytes of the file, so it runs after the block above has closed the connection.
    ASSERT_TRUE(ShareOverflowChain(path, "graphctrltb"));
    // Called for its reset: the memory used to build the file must not count in the peak taken
    // below.
    SqliteMemoryPeak();
    const ULONGLONG start = GetTickCount64();
    ChartDocumentContent doc;
    std::string reason;
    EXPECT_FALSE(ReadChartDocument(path.c_str(), &doc, &reason));
    // The bound is wide on purpose; it catches reading the shared pages over and over, not a slow
    // machine.
    EXPECT_LT(GetTickCount64() - start, 15000u);
    EXPECT_EQ("ファイルが壊れています。", reason);
    // 128 MiB is well below the 400 times 1 MB that the rows would take if each were read in full.
    EXPECT_LT(SqliteMemoryPeak(), 128LL << 20) << "the 400 MB the objects claim were never made";
}

// A record shorter than its table reads the column's default, which the file keeps once,
// in its schema: 300 memo objects of a two-column table then given a default of 1,040,000
// bytes (each under the 1 MB value limit, and nothing wrong for quick_check) read as
// 300 MB. The working database grows no further than the file's size allows and the open
// is refused; a short default of the same shape still opens.
TEST(ChartDocument, ADocumentWhoseDefaultsReadAsFarMoreThanItHoldsIsRefusedWithinBounds)
{
    TempDir dir("chartdoc");
    const struct {
        const char* what;
        // Put between quotes in the SQL text below, so a value must not hold an apostrophe.
        std::string value;  // the default of the column str added to the 300 objects
        // The short default has the same table shape, so a refusal of the long one comes from the
        // size and not from the use of defaults.
        bool opens;
    } cases[] = {
        {"a default of 1,040,000 bytes", std::string(1040000, 'x'), false},
        {"a default of a few bytes", "memo", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("defaults" + std::to_string(++n) + ".vkrt");
        {
            Raw raw(path);
            ASSERT_EQ(SQLITE_OK, raw.Exec("CREATE TABLE graphctrltb(idkikancode TEXT, classname TEXT);"
                                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                          "INSERT INTO graphctrltb SELECT i || 'd7203', 'MemoElm' FROM n;"));
            // SQLite does not rewrite the rows for a new column; it keeps the default in the
            // schema and gives it out when a row is read.
            ASSERT_EQ(SQLITE_OK, raw.Exec("ALTER TABLE graphctrltb ADD COLUMN str TEXT DEFAULT '" + c.value + "';"));
        }
        // Makes sure that the file itself is small: under 2 MiB, while 300 rows of 1,040,000 bytes
        // would come to 312,000,000.
        ASSERT_LT(ReadWholeFile(path).size(), 2u << 20);
        const std::string sha = FileSha(path);
        SqliteMemoryPeak();
        const ULONGLONG start = GetTickCount64();
        ChartDocumentContent doc;
        std::string reason;
        EXPECT_EQ(c.opens, ReadChartDocument(path.c_str(), &doc, &reason)) << reason;
        EXPECT_LT(GetTickCount64() - start, 15000u);
        EXPECT_LT(SqliteMemoryPeak(), 128LL << 20) << "the working database stays within the file's bound";
        EXPECT_EQ(sha, FileSha(path));
        if (c.opens) {
            ASSERT_TRUE(doc.history);
            // Looks into the history's own table, so the default must have been stored with each
            // object and not just shown.
            ZSqlStatement st(doc.history->Db(), "SELECT count(*) FROM history_graphctrltb WHERE str = 'memo';");
            ASSERT_EQ(SQLITE_ROW, sqlite3_step(st.get()));
            EXPECT_EQ(300, sqlite3_column_int(st.get(), 0)) << "every object reads the default";
        } else {
            EXPECT_EQ("ファイルを読み込むと大きくなりすぎます。", reason);
            EXPECT_FALSE(doc.history);
        }
    }
}

// Recording after an undo drops the steps above. If the new step then cannot be written, that drop
// must be taken back too, or the user would lose the redo and gain nothing.
TEST(ChartDocument, AStepThatCannotBeRecordedKeepsTheRedoBranchAndTheCounters)
{
    GraphDrawList placing;
    TextElm* t = nullptr;
    auto h = HistoryOfOneText(placing, &t);
    ASSERT_TRUE(h);
    t->range_x = 50;
    ASSERT_EQ(2, h->RecordStep("7203", {{"d", t}}));
    ASSERT_TRUE(h->Undo());
    // The working database can take no more pages (as when memory runs out): the next
    // step's rows, with a long text, do not fit.
    ASSERT_TRUE(NoMorePages(h->Db(), "main"));
    TextElm* big = PlaceText(placing, 2, "2024-03-02", 70);
    big->SetStr(std::string(200, 'x').c_str());
    std::vector<RecordedObject> many;
    // 200 entries with 200 characters each, some 40,000 characters in all, so the room left in the
    // existing pages does not matter.
    for (int i = 0; i < 200; ++i) many.push_back({"d", big});
    // The same 0 as for a step with nothing in it: no number was given out.
    EXPECT_EQ(0, h->RecordStep("7203", many));
    EXPECT_EQ(1, h->Current()) << "no step consumed";
    EXPECT_EQ(2, h->Highest()) << "the redo branch kept";
    Charts c;
    // Reaching step 2 with the position 50 shows that its rows are still there, not just that the
    // counter still says 2.
    ASSERT_TRUE(h->Redo());
    c.Restore(*h, "7203");
    ASSERT_TRUE(Only(c.d));
    EXPECT_EQ(50, Only(c.d)->range_x) << "redo still reaches step 2";
}

// The state a rebuild reads cannot take the step's rows (as when memory runs out): the
// rebuild reads the history itself, and the screen shows the step all the same.
TEST(ChartDocument, ARebuildShowsTheStepWhenTheStateCannotBeBroughtToIt)
{
    GraphDrawList placing;
    TextElm* t = nullptr;
    auto h = HistoryOfOneText(placing, &t);
    ASSERT_TRUE(h);
    // The limit is on the schema `state` alone. The main database can still grow, so recording the
    // step succeeds while bringing the state up to it fails.
    ASSERT_TRUE(NoMorePages(h->Db(), "state"));
    std::vector<RecordedObject> placed;
    // Ids 2 to 39 give 38 objects of 2,000 characters, about 76,000 characters that the state
    // would need room for.
    for (int id = 2; id < 40; ++id) {
        TextElm* e = PlaceText(placing, id, "2024-03-02", 70);
        e->SetStr(std::string(2000, 'x').c_str());
        placed.push_back({"w", e});
    }
    t->range_x = 50;
    // The moved text goes into the same step, so one rebuild shows both new objects and a changed
    // one.
    placed.push_back({"d", t});
    ASSERT_EQ(2, h->RecordStep("7203", placed));
    ASSERT_FALSE(h->UpdateState()) << "the state stays at step 1";
    Charts c;
    // 38 weekly texts and the daily one. A rebuild from the state left at step 1 would give a
    // single object.
    EXPECT_EQ(39, c.Restore(*h, "7203"));
    ASSERT_TRUE(Only(c.d));
    EXPECT_EQ(50, Only(c.d)->range_x) << "the object as step 2 has it";
    EXPECT_EQ(38, c.w.GetCount());
}

TEST(ChartDocument, ARowWithoutItsKeyIsSavedAsItIsShown)
{
    TempDir dir("chartdoc");
    const std::string path = dir.File("nokey.vkrt");
    {
        Raw raw(path);
        raw.Exec(std::string(kGraphCtrlCreateSql) + ";");  // a text key takes NULL all the same
        // Two rows without a key on different charts and one with its key. What the user sees on
        // the charts must also be what a save writes.
        raw.Exec("INSERT INTO graphctrltb (idkikancode,id,classname,date,view_bl,kikan,code,str,range_x) VALUES "
                 "(NULL,1,'TextElm','2024-03-01','1','d','7203','no key',6),"
                 "(NULL,2,'TextElm','2024-03-02','1','w','7203','no key either',7),"
                 "('3d7203',3,'TextElm','2024-03-03','1','d','7203','keyed',8);");
    }
    ChartDocumentContent doc;
    ASSERT_TRUE(ReadChartDocument(path.c_str(), &doc, nullptr));
    Charts c;
    const int shown = c.Restore(*doc.history, "7203");
    EXPECT_EQ(3, shown);
    const std::string saved = dir.File("saved.vkrt");
    ASSERT_TRUE(WriteChartDocument(saved.c_str(), {}, doc.history->Snapshot(), nullptr));
    EXPECT_EQ(std::to_string(shown), Raw(saved).One("SELECT count(*) FROM graphctrltb;"));
    // The missing keys are made from id, chart and code, so the weekly row with id 2 becomes
    // 2w7203.
    EXPECT_EQ("1d7203,2w7203,3d7203", Raw(saved).One("SELECT group_concat(idkikancode) FROM "
                                                     "(SELECT idkikancode FROM graphctrltb ORDER BY id);"));
}

TEST(ChartDocument, RowsWithoutTheirKeyThatWouldShareOneAreEachShownAndSaved)
{
    TempDir dir("chartdoc");
    const std::string path = dir.File("samekey.vkrt");
    {
        Raw raw(path);
        raw.Exec(std::string(kGraphCtrlCreateSql) + ";");
        // The rows clash in several ways: two without an id, two with id 4, one with id 5 that has
        // its key and one that lacks it, and one whose id is not a number. Keys made simply from
        // the ids would collide, and rows would replace each other.
        raw.Exec("INSERT INTO graphctrltb (idkikancode,id,classname,date,view_bl,kikan,code,str,range_x) VALUES "
                 "(NULL,NULL,'TextElm','2024-03-01','1','d','7203','no id',6),"
                 "(NULL,NULL,'TextElm','2024-03-01','1','d','7203','no id either',7),"
                 "(NULL,4,'TextElm','2024-03-02','1','d','7203','four',8),"
                 "(NULL,4,'TextElm','2024-03-02','1','d','7203','four again',9),"
                 "('5d7203',5,'TextElm','2024-03-03','1','d','7203','keyed five',10),"
                 "(NULL,5,'TextElm','2024-03-03','1','d','7203','five without its key',11),"
                 "(NULL,'x','TextElm','2024-03-03','1','d','7203','no number',12);");
    }
    ChartDocumentContent doc;
    ASSERT_TRUE(ReadChartDocument(path.c_str(), &doc, nullptr));
    Charts c;
    // Seven rows, seven objects: none is lost to another with the same id.
    EXPECT_EQ(7, c.Restore(*doc.history, "7203"));
    std::set<int> ids;
    // The rows are all on the daily chart, so walking this one list meets each object.
    for (GraphDrawElement* e = c.d.First(); e; e = GraphDrawList::Next(e)) ids.insert(e->id);
    EXPECT_EQ(7u, ids.size()) << "each object has an id of its own on its chart";
    const std::string saved = dir.File("saved.vkrt");
    ASSERT_TRUE(WriteChartDocument(saved.c_str(), {}, doc.history->Snapshot(), nullptr));
    EXPECT_EQ("7", Raw(saved).One("SELECT count(DISTINCT idkikancode) FROM graphctrltb;"));
    EXPECT_EQ("4d7203,5d7203", Raw(saved).One("SELECT group_concat(idkikancode) FROM (SELECT idkikancode FROM "
                                              "graphctrltb WHERE str IN ('four','keyed five') ORDER BY id);"))
        << "the first row of an id, and a keyed row, keep the key the id gives";
}

namespace {

// The default file layer with a disk that fills: once `budget` bytes have been written
// (any file), every write fails as SQLite's Windows layer reports a full disk.
class FillingDisk {
public:
    // Takes the place of SQLite's default file layer, so connections opened from now on write
    // through it without knowing. Those opened before keep the layer they had.
    explicit FillingDisk(long long budget)
    {
        base = sqlite3_vfs_find(nullptr);
        // Starts as a copy of the default layer, so what is not replaced here, such as deleting a
        // file or making a path whole, works as before.
        vfs = *base;
        vfs.zName = "filling-disk";
        // SQLite sets aside this many bytes for each open file. They hold the small header
        // declared below and, right behind it, the default layer's own file object.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
        vfs.pAppData = this;
        vfs.xOpen = Open;
        // Set before the registration, so the budget holds from the first write.
        left = budget;
        sqlite3_vfs_register(&vfs, 1);
    }
    // Puts the default layer back first, then takes this one out. Connections opened through it
    // must be closed by then, since their files point to the method table in this object.
    ~FillingDisk()
    {
        sqlite3_vfs_register(base, 1);
        sqlite3_vfs_unregister(&vfs);
    }
    // SQLite and the open files hold addresses inside this object, so it must not be copied.
    FillingDisk(const FillingDisk&) = delete;
    FillingDisk& operator=(const FillingDisk&) = delete;

private:
    // `file` has to be the first member: SQLite knows only the sqlite3_file pointer, and Of turns
    // that same address back into a File.
    struct File {
        sqlite3_file file;
        FillingDisk* disk;
        // The default layer's file object begins right behind this header, in the extra room asked
        // for by szOsFile.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    // Opens the file through the default layer and puts a method table in front of it that passes
    // calls on and counts the written bytes.
    static int Open(sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* outFlags)
    {
        auto* disk = static_cast<FillingDisk*>(v->pAppData);
        File* mine = Of(f);
        mine->disk = disk;
        // The default layer is handed its own record and not `v`, because pAppData in `v` points
        // to this class.
        const int rc = disk->base->xOpen(disk->base, name, mine->real(), flags, outFlags);
        if (rc != SQLITE_OK) {
            // SQLite calls xClose on a file whose pMethods is set even when opening failed; null
            // tells it that there is nothing to close.
            f->pMethods = nullptr;
            return rc;
        }
        // One table serves the open files of this disk, and each call goes on to the methods of
        // the file's own real object. A method left as copied would be given the wrong object, so
        // the whole of version 1 is replaced below, and the version number keeps SQLite from using
        // later ones.
        disk->methods = *mine->real()->pMethods;
        disk->methods.xClose = [](sqlite3_file* f) { return Of(f)->real()->pMethods->xClose(Of(f)->real()); };
        disk->methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
            return Of(f)->real()->pMethods->xRead(Of(f)->real(), b, n, at);
        };
        disk->methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
            FillingDisk* d = Of(f)->disk;
            // A write that does not fit is refused whole and leaves the budget as it is. With 6000
            // left, a page of 4096 goes through and leaves 1904; the next page fails, while a
            // write of 500 bytes would still pass.
            if (d->left < n) return SQLITE_FULL;
            // Counts bytes written and not growth, so writing the same page again uses up the
            // budget too.
            d->left -= n;
            return Of(f)->real()->pMethods->xWrite(Of(f)->real(), b, n, at);
        };
        // Shortening a file gives nothing back to the budget.
        disk->methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            return Of(f)->real()->pMethods->xTruncate(Of(f)->real(), n);
        };
        disk->methods.xSync = [](sqlite3_file* f, int flags) { return Of(f)->real()->pMethods->xSync(Of(f)->real(), flags); };
        disk->methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
            return Of(f)->real()->pMethods->xFileSize(Of(f)->real(), n);
        };
        disk->methods.xLock = [](sqlite3_file* f, int l) { return Of(f)->real()->pMethods->xLock(Of(f)->real(), l); };
        disk->methods.xUnlock = [](sqlite3_file* f, int l) { return Of(f)->real()->pMethods->xUnlock(Of(f)->real(), l); };
        disk->methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Of(f)->real()->pMethods->xCheckReservedLock(Of(f)->real(), out);
        };
        disk->methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Of(f)->real()->pMethods->xFileControl(Of(f)->real(), op, arg);
        };
        disk->methods.xSectorSize = [](sqlite3_file* f) { return Of(f)->real()->pMethods->xSectorSize(Of(f)->real()); };
        disk->methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Of(f)->real()->pMethods->xDeviceCharacteristics(Of(f)->real());
        };
        // No shared memory nor mapping: the documents are written with a rollback journal.
        disk->methods.iVersion = 1;
        // Set last, once the table is complete: this is what marks the file as open for SQLite.
        f->pMethods = &disk->methods;
        return SQLITE_OK;
    }

    sqlite3_vfs* base = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
    long long left = 0;
};

}  // namespace

// A save that fails, each way a user's machine fails it: it says so, and the file opens
// afterwards with what it held before.
TEST(ChartDocument, AFailedSaveSaysSoAndLeavesTheFileAsItWas)
{
    struct Case {
        const char* what;
        // Brings the fault about for the file at `path`. The function it returns must be called
        // before the file is opened again.
        std::function<std::function<void()>(const std::string& path)> fault;  // returns its undo
    };
    const Case cases[] = {
        {"held open by a program that lets others only read",
         [](const std::string& path) -> std::function<void()> {
             // Others may still open the file to read it, so the save fails at getting write
             // access and not at finding the file.
             HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
             return [h] { CloseHandle(h); };
         }},
        {"its journal cannot be made (a folder of that name)",
         [](const std::string& path) -> std::function<void()> {
             // The folder has the name that SQLite needs for its rollback journal, and without a
             // journal the file must not be changed.
             CreateDirectoryA((path + "-journal").c_str(), nullptr);
             return [path] { RemoveDirectoryA((path + "-journal").c_str()); };
         }},
        {"the disk fills during the save",
         [](const std::string&) -> std::function<void()> {
             // std::function needs something it can copy, and the disk cannot be copied, hence the
             // shared pointer. Resetting the inner pointer removes the disk at once, even while
             // copies of the returned function are still held. 6000 bytes are too few for 200
             // objects.
             auto disk = std::make_shared<std::unique_ptr<FillingDisk>>(std::make_unique<FillingDisk>(6000));
             return [disk] { disk->reset(); };
         }},
    };
    TempDir dir("chartdoc");
    GraphDrawList placing;
    std::vector<RecordedObject> objects;
    for (int i = 1; i <= 200; ++i) objects.push_back({"d", PlaceText(placing, i, "2024-03-01", i)});
    auto h = ChartHistory::Create();
    ASSERT_EQ(1, h->RecordStep("7203", objects));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("saved" + std::to_string(++n) + ".vkrt");
        // Made before the fault, so the three objects are written in the ordinary way and do not
        // use up the disk's budget.
        MakeDocument(path, 3);
        const std::string before = ReadWholeFile(path);
        const std::function<void()> undo = c.fault(path);
        std::string reason;
        // The checks here let the test run on when they fail, so the fault is still taken away
        // below.
        EXPECT_FALSE(WriteChartDocument(path.c_str(), {"7203"}, h->Snapshot(), &reason));
        EXPECT_FALSE(reason.empty());
        undo();
        ChartDocumentContent doc;
        ASSERT_TRUE(ReadChartDocument(path.c_str(), &doc, &reason)) << reason;
        Charts charts;
        EXPECT_EQ(3, charts.Restore(*doc.history, "7203")) << "what the file held before";
        EXPECT_EQ("ok", Raw(path).One("PRAGMA integrity_check;"));
        // Compares the size only; the three objects and the integrity check above speak for the
        // content.
        EXPECT_EQ(before.size(), ReadWholeFile(path).size());
        // The fault gone, the same save goes through.
        EXPECT_TRUE(WriteChartDocument(path.c_str(), {"7203"}, h->Snapshot(), &reason)) << reason;
        // The 200 objects have replaced the three, so the failed try left nothing behind that
        // hinders a later save.
        EXPECT_EQ("200", Raw(path).One("SELECT count(*) FROM graphctrltb;"));
    }
}
