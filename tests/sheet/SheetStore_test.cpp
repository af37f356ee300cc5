// The sheet store on small sheets: loading a document (a crafted one too), steps and the
// redo tail, markers, the save into a working copy read back with SQLite, and the line
// operations with what follows them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "CraftedDb.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "sheet/SheetStore.h"

using namespace sheetstore;
using sheet::Axis;

namespace {

// A memory database holding a document loaded from a file in a temporary folder.
struct Sheet {
    // The folder is declared before the path because members are initialised in declaration order
    // and the path is built from the folder object.
    TempDir dir{"sheetstore"};
    std::string file = dir.File("doc.ztsd");
    sqlite3* mem = nullptr;

    // An ASSERT macro returns a value-less expression, which a constructor does not allow, so
    // EXPECT is used here. The database lives in this connection alone and ends with it.
    Sheet() { EXPECT_EQ(sqlite3_open(":memory:", &mem), SQLITE_OK); }
    ~Sheet() { sqlite3_close(mem); }
    // A copy would hold the same connection, and both destructors would close it.
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // Creates the document with `sql` run after the tables, then loads it.
    void Load(const std::string& sql = "", bool tables = true)
    {
        // The document is written through a connection of its own and then read back by the store,
        // so the two share nothing but the file. A failing ASSERT returns from this helper, not
        // from the test that called it.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(SjisToUtf8(file).c_str(), &db), SQLITE_OK);
        // With `tables` false the SQL has to make the tables itself, which lets a test give the
        // document a foreign or incomplete layout.
        if (tables) {
            ASSERT_TRUE(CreateTables(db, false));
        }
        // The literals and paths in this test are Shift-JIS and SQLite takes UTF-8, so both are
        // converted on the way in. Query and Text convert back on the way out.
        ASSERT_EQ(sqlite3_exec(db, ToUtf8(sql).c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        // The writing connection is closed first, so the load finds a finished file that nothing
        // else holds open.
        sqlite3_close(db);
        ASSERT_TRUE(LoadDocument(mem, SjisToUtf8(file))) << sqlite3_errmsg(mem);
    }

    // The cells at the step as "B3=x" texts, by column then row.
    std::string Shown(int step)
    {
        // Nothing is sorted here: the expected texts also pin the order in which Cells returns its
        // rows. The caption follows the sign as it is, so a formula =A1 in C1 shows as "C1==A1".
        std::string s;
        for (const CellData& c : Cells(mem, step, Range{})) {
            if (!s.empty()) s += ' ';
            s += sheet::ColumnLetters(c.column);
            s += std::to_string(c.row);
            s += '=';
            s += c.caption;
        }
        return s;
    }
    std::string Error() { return err; }
    // The message buffer handed to the store calls. Nothing here empties it between calls, so a
    // test that wants to know which call wrote a message clears it first.
    std::string err;
};

// Builds a record as a cell edit would leave it, with the formula flag and the references derived
// from the caption, so a test cannot give a text and references that disagree.
CellRecord At(int row, int column, const std::string& caption)
{
    CellRecord r;
    r.data.row = row;
    r.data.column = column;
    r.data.caption = caption;
    r.data.formula = sheet::IsFormulaText(caption);
    r.data.font = "ＭＳ Ｐゴシック";
    // References are kept as distances from the cell, not as addresses. For =A1+B1 in C1 they are
    // 0 rows and -2 columns, then 0 rows and -1 column. A plain text gets none.
    if (r.data.formula)
        for (const sheet::RefOffset& o : sheet::ReferenceOffsets(caption, row, column)) r.refs.push_back(Ref{o.rows, o.columns});
    return r;
}

// Reads a saved file independently of the store. Columns are joined with a bar and rows with a
// space, so a picture 4 with an empty path gives "4|", while a NULL would give "4|<null>".
std::string Query(const std::string& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string out;
    // Opened read-only, so checking a file can neither create it nor change it.
    if (sqlite3_open_v2(SjisToUtf8(file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                if (!out.empty()) out += " ";
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    const unsigned char* t = sqlite3_column_text(st, i);
                    if (i) out += '|';
                    out += t ? ToSjis(reinterpret_cast<const char*>(t)) : std::string("<null>");
                }
            }
        } else {
            // A query that does not compile yields its error as the result, so the comparison in
            // the test fails with the reason in view.
            out = std::string("<error ") + sqlite3_errmsg(db) + ">";
        }
        // Finalizing a null statement does nothing, so this also serves the branch where prepare
        // failed. The connection can close only after its statements are finalized.
        sqlite3_finalize(st);
    }
    // SQLite normally hands out a handle even when the open fails, so the close stands outside the
    // branch.
    sqlite3_close(db);
    return out;
}

// Like Query but on an open connection, which the memory database needs because no other
// connection can see it. It returns the first column of each row, and an SQL error leaves the
// result empty.
std::string Text(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            if (!out.empty()) out += ' ';
            out += t ? ToSjis(reinterpret_cast<const char*>(t)) : std::string("<null>");
        }
    }
    sqlite3_finalize(st);
    return out;
}

}  // namespace

// Loads a document whose tables were not made by the store, then looks at the memory database
// itself to see what came across and whose table definitions it holds.
TEST(SheetStore, LoadingTakesTheStoresOwnTablesAndOnlyTheKnownColumns)
{
    Sheet s;
    // A crafted document: its cell table lacks most columns and has one of its own, its
    // settings table is missing, and it holds a table and a trigger the sheet has no use for.
    s.Load("CREATE TABLE tabledatatable (rowcolumn TEXT, row INTEGER, column INTEGER, caption TEXT, evil TEXT);"
           "INSERT INTO tabledatatable VALUES ('1-1',1,1,'あ','x');"
           "CREATE TABLE other (a); INSERT INTO other VALUES (1);"
           "CREATE TRIGGER t AFTER INSERT ON other BEGIN DELETE FROM tabledatatable; END;",
           false);
    // What the file held is the state at step 0, below the first step a test writes.
    EXPECT_EQ(s.Shown(0), "A1=あ");
    CellData c = Cells(s.mem, 0, Range{}).front();
    EXPECT_EQ(c.fontWeight, 400) << "a column the file lacks reads as the default";
    EXPECT_EQ(Text(s.mem, "SELECT count(*) FROM sqlite_master WHERE name IN ('other','t');"), "0");
    // Comparing the stored schema text shows that the table came from the store's own statement,
    // so the extra column of the file cannot have come along.
    std::string own = kCreateTable[kData];
    own.erase(own.find("IF NOT EXISTS "), 14);  // SQLite keeps the text without it
    EXPECT_EQ(Text(s.mem, "SELECT sql FROM sqlite_master WHERE name = 'tabledatatable';"), own);
    // The file has no settings table at all, yet its history table must exist, with the step
    // column that the history queries filter on.
    EXPECT_EQ(Text(s.mem, "SELECT count(*) FROM pragma_table_info('history_koumokutable') WHERE name='updnum';"), "1");
    // A1 was shown above although this table is empty, so the loaded rows are held in the history
    // table.
    EXPECT_EQ(Text(s.mem, "SELECT count(*) FROM tabledatatable;"), "0") << "the plain tables stay empty";
}

// Steps 1 and 3 are written and step 2 is left out, so reading step 2 has to fall back on an older
// row.
TEST(SheetStore, TheStateAtAStepIsEachKeysNewestRowNotAboveIt)
{
    Sheet s;
    s.Load("INSERT INTO tabledatatable (rowcolumn,row,column,caption) VALUES ('1-1',1,1,'doc');");
    ASSERT_TRUE(WriteCells(s.mem, 1, {At(1, 2, "one")}, &s.err));
    // B1 now has rows at steps 1 and 3, and A1 at steps 0 and 3. Reading step 2 passes over both
    // rows of step 3 and gives "doc" and "one".
    ASSERT_TRUE(WriteCells(s.mem, 3, {At(1, 2, "three"), At(1, 1, "x")}, &s.err));
    const struct {
        int step;
        const char* shown;
    } cases[] = {{0, "A1=doc"}, {1, "A1=doc B1=one"}, {2, "A1=doc B1=one"}, {3, "A1=x B1=three"}};
    for (const auto& c : cases) EXPECT_EQ(s.Shown(c.step), c.shown) << c.step;

    // Rows from step 2 upward are removed, here those of step 3. Without this, a new step 2 would
    // be followed by the old step 3 as soon as the reader went that far.
    DropFrom(s.mem, 2);  // an action after undoing to step 1
    // Asking for step 3 now finds nothing newer than B1's row of step 1 and A1's loaded row.
    EXPECT_EQ(s.Shown(3), "A1=doc B1=one") << "the redo tail is gone";
    EXPECT_EQ(Text(s.mem, "SELECT count(*) FROM history_tabledatatable WHERE updnum >= 2;"), "0");
}

TEST(SheetStore, ALaterRecordOfTheSameCellInOneStepWins)
{
    Sheet s;
    s.Load();
    // The repeat is tried both within one call and across two calls. Either way a cell has a
    // single row per step, so the last caption replaces the earlier ones.
    ASSERT_TRUE(WriteCells(s.mem, 1, {At(2, 2, "a"), At(2, 2, "b")}, &s.err));
    ASSERT_TRUE(WriteCells(s.mem, 1, {At(2, 2, "c")}, &s.err));
    EXPECT_EQ(s.Shown(1), "B2=c");
    EXPECT_EQ(Text(s.mem, "SELECT count(*) FROM history_tabledatatable WHERE updnum = 1;"), "1");
}

// Writes a cell with three coloured characters and a formula with two references, then the same
// cells with one of each. The surplus parts need markers at the new step, or the newest-row rule
// would bring them back from step 1.
TEST(SheetStore, CharactersAndReferencesAboveTheNewCountAreMarked)
{
    Sheet s;
    s.Load();
    CellRecord r = At(1, 1, "abc");
    r.chars = {{RGB(255, 0, 0), "a"}, {RGB(0, 255, 0), "b"}, {RGB(0, 0, 255), "c"}};
    ASSERT_TRUE(WriteCells(s.mem, 1, {r, At(1, 3, "=A1+B1")}, &s.err));
    // The same record is reused with a shorter text, so positions 2 and 3 have rows at step 1 but
    // no new value at step 2.
    r.data.caption = "z";
    r.chars = {{RGB(1, 2, 3), "z"}};
    ASSERT_TRUE(WriteCells(s.mem, 2, {r, At(1, 3, "=B1")}, &s.err));
    const Range all;
    // The markers belong to step 2, so step 1 still reads all three characters.
    EXPECT_EQ(Chars(s.mem, 1, all).size(), 3u);
    ASSERT_EQ(Chars(s.mem, 2, all).size(), 1u);
    EXPECT_EQ(Chars(s.mem, 2, all)[0].c.colour, RGB(1, 2, 3));
    EXPECT_EQ(Refs(s.mem, 1, all).size(), 2u);
    ASSERT_EQ(Refs(s.mem, 2, all).size(), 1u);
    // The reference left is the new one: B1 seen from C1 is one column to the left, where the old
    // first reference, A1, was two.
    EXPECT_EQ(Refs(s.mem, 2, all)[0].ref.columns, -1);
}

namespace {
// A working copy beside the document, opened as the editor's save opens it.
struct Copy {
    // Copies the document as it is on disk, so the steps written to memory since the load are
    // absent from it until SaveChanges brings them over.
    explicit Copy(Sheet& s) : path(s.dir.File("~doc.ztsd"))
    {
        EXPECT_TRUE(CopyFileA(s.file.c_str(), path.c_str(), FALSE));
        EXPECT_EQ(sqlite3_open(SjisToUtf8(path).c_str(), &db), SQLITE_OK);
    }
    // The tests declare a Copy after its Sheet, and locals are destroyed in reverse order, so this
    // connection is closed before the Sheet's folder object goes.
    ~Copy() { sqlite3_close(db); }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;
    std::string path;
    sqlite3* db = nullptr;
};
}  // namespace

// Three steps are written and the save is made at step 2, as after one undo. The file must get the
// loaded state plus steps 1 and 2, while step 3 shows up merely as the highest step.
TEST(SheetStore, SavingWritesTheStateOfTheCurrentStepSinceTheLoad)
{
    Sheet s;
    s.Load("INSERT INTO tabledatatable (rowcolumn,row,column,caption) VALUES ('1-1',1,1,'keep'),('2-1',2,1,'gone');"
           "INSERT INTO tablegazoutable (gazouid,row,column,path,range_left,range_top) VALUES (4,1,1,'C:\\p.png',0,0);");
    // Row 12 and column 23 have two digits, which would show any padding in the keys. The deletion
    // in step 2 then moves C12 to C11, so it is saved under 11-3.
    ASSERT_TRUE(WriteCells(s.mem, 1, {At(12, 3, "twelve"), At(1, 23, "w")}, &s.err));
    {
        // Step 2: the cell of row 2 is deleted (its marker), the picture removed.
        ASSERT_TRUE(DeleteLines(s.mem, 2, Axis::Row, 2, 1, nullptr, &s.err)) << s.err;
        // A picture is removed by writing its id again with an empty path, which keeps its place
        // in the history so that an undo can find the earlier row.
        ASSERT_TRUE(WritePicture(s.mem, 2, Picture{4, 1, 1, "", 0, 0}, &s.err));
    }
    ASSERT_TRUE(WriteCells(s.mem, 3, {At(1, 1, "three")}, &s.err));

    Copy copy(s);
    // The two numbers are the current step and the highest step. They come back below as updcnt 2
    // and max_updcnt 3.
    ASSERT_TRUE(SaveChanges(s.mem, copy.db, 2, 3, &s.err)) << s.err;
    EXPECT_EQ(Query(copy.path, "SELECT rowcolumn, caption FROM tabledatatable ORDER BY row, column;"),
              "1-1|keep 1-23|w 11-3|twelve")
        << "the state of step 2, not of the highest step; keys not padded; row 12 moved up by the deletion";
    EXPECT_EQ(Query(copy.path, "SELECT gazouid, path FROM tablegazoutable;"), "4|")
        << "a removed picture is saved with an empty path";
    EXPECT_EQ(Query(copy.path, "SELECT koumoku, value FROM koumokutable ORDER BY koumoku;"), "max_updcnt|3 updcnt|2");
}

// At step 0 no change is in force, so the cell of the copy stays as loaded although step 1 holds
// another text. The two settings rows for the steps are still written.
TEST(SheetStore, SavingAtStepZeroWritesOnlyTheSteps)
{
    Sheet s;
    s.Load("INSERT INTO tabledatatable (rowcolumn,row,column,caption) VALUES ('1-1',1,1,'doc');");
    ASSERT_TRUE(WriteCells(s.mem, 1, {At(1, 1, "changed")}, &s.err));
    Copy copy(s);
    ASSERT_TRUE(SaveChanges(s.mem, copy.db, 0, 1, &s.err));
    EXPECT_EQ(Query(copy.path, "SELECT caption FROM tabledatatable;"), "doc");
    EXPECT_EQ(Query(copy.path, "SELECT count(*) FROM koumokutable;"), "2");
}

// Makes a save break down halfway and checks that the copy holds neither the cells nor the step
// settings of that save.
TEST(SheetStore, AFailedSaveLeavesTheWorkingCopyAsItWas)
{
    Sheet s;
    s.Load("INSERT INTO tabledatatable (rowcolumn,row,column,caption) VALUES ('1-1',1,1,'doc');");
    ASSERT_TRUE(WriteCells(s.mem, 1, {At(1, 1, "a"), At(5, 5, "b")}, &s.err));
    // The width gives the save something to write into the table that is broken below; without a
    // changed width that table might not be touched.
    ASSERT_TRUE(WriteSizes(s.mem, 1, Axis::Column, {{2, 99}}, &s.err));
    Copy copy(s);
    // The copy's width table has no unique key, so its upsert cannot run: the cells
    // written before it in the same save must not stay.
    ASSERT_EQ(sqlite3_exec(copy.db,
                           "DROP TABLE tablecolwidthtable; CREATE TABLE tablecolwidthtable (column INTEGER, width INTEGER);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(SaveChanges(s.mem, copy.db, 1, 1, &s.err));
    EXPECT_FALSE(s.err.empty());
    // Both signs of a partial save would show here: A1 reading "a", or a second caption "b" from
    // E5.
    EXPECT_EQ(Query(copy.path, "SELECT caption FROM tabledatatable;"), "doc");
    EXPECT_EQ(Query(copy.path, "SELECT count(*) FROM koumokutable;"), "0");
}

// Opening a path that does not exist makes an empty database, so SaveChanges starts without a
// single table and has to create what it writes to.
TEST(SheetStore, ASaveCreatesTheTablesAWorkingCopyLacks)
{
    Sheet s;
    s.Load();
    ASSERT_TRUE(WriteCells(s.mem, 1, {At(1, 1, "a")}, &s.err));
    TempDir other("sheetcopy");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(SjisToUtf8(other.File("~empty")).c_str(), &db), SQLITE_OK);
    EXPECT_TRUE(SaveChanges(s.mem, db, 1, 1, &s.err)) << s.err;
    // Closed before Query opens the same file, so that the check reads what reached the disk.
    sqlite3_close(db);
    EXPECT_EQ(Query(other.File("~empty"), "SELECT caption FROM tabledatatable;"), "a");
}

namespace {
// Gives the merges at a step as "B2:D3", top-left cell first. No merges give an empty text, which
// the tests use to say that a merge is gone.
std::string MergesAt(Sheet& s, int step)
{
    std::string out;
    for (const Merge& m : Merges(s.mem, step, Range{})) {
        if (!out.empty()) out += ' ';
        out += sheet::ColumnLetters(m.column);
        out += std::to_string(m.row);
        out += ':';
        out += sheet::ColumnLetters(m.rbColumn);
        out += std::to_string(m.rbRow);
    }
    return out;
}
// Each reference is written as row, column and index of the formula's cell, then its distance in
// rows and columns. "1-5-2:0,-1" is the second reference of E1 and points at D1.
std::string RefsAt(Sheet& s, int step)
{
    std::string out;
    for (const RefAt& r : Refs(s.mem, step, Range{})) {
        // Five numbers of at most 11 characters, five separators and the end mark need 61 bytes,
        // so the text fits.
        char one[64];
        std::snprintf(one, sizeof one, "%s%d-%d-%d:%d,%d", out.empty() ? "" : " ", r.row, r.column, r.index,
                      r.ref.rows, r.ref.columns);
        out += one;
    }
    return out;
}
}  // namespace

// One column is inserted at C. Cells in C and beyond move right, A1 stays, and references are
// adjusted by where their target lay, not by where the formula lay.
TEST(SheetStore, InsertingAColumnMovesWhatLiesAtOrBeyondIt)
{
    Sheet s;
    s.Load();
    // Two formulas are enough for the cases: =B1+C1 mixes a target before the insertion with one
    // that moves, and =C1 stands in another row.
    ASSERT_TRUE(WriteCells(s.mem, 1, {At(1, 1, "x"), At(1, 3, "y"), At(3, 4, "=C1"), At(1, 4, "=B1+C1")}, &s.err));
    ASSERT_TRUE(InsertLines(s.mem, 2, Axis::Column, 3, 1, nullptr, &s.err)) << s.err;
    EXPECT_EQ(s.Shown(2), "A1=x D1=y E1==B1+D1 E3==D1")
        << "the formula texts follow the cells they point at";
    // E1 has moved one column away from B1, so that distance grows from -2 to -3. E1 and D1 moved
    // together, so theirs stays -1.
    EXPECT_EQ(RefsAt(s, 2), "1-5-1:0,-3 1-5-2:0,-1 3-5-1:-2,-1");
    // Key 1-4 is not among the markers although D1 moved away: the y from C1 took its place, and a
    // marker there would have wiped it out.
    EXPECT_EQ(Text(s.mem, "SELECT rowcolumn FROM history_tabledatatable WHERE updnum = 2 AND caption IS NULL ORDER BY rowcolumn;"),
              "1-3 3-4")
        << "the keys left behind are marked";
    // The move writes rows of step 2 and leaves those of step 1 alone, which is what makes the
    // undo possible by reading alone.
    EXPECT_EQ(s.Shown(1), "A1=x C1=y D1==B1+C1 D3==C1") << "one undo shows the sheet as it was";
}

// Runs column insertions and deletions against one merge at a time. The corners move separately,
// and the outcome depends on which of them lies before, in or beyond the changed columns.
TEST(SheetStore, MergedRangesWidenMoveShrinkOrGo)
{
    const struct {
        const char* merge;  // top-left row, column, bottom-right row, column
        int r1, c1, r2, c2;
        bool insert;
        // The first column touched and the number of columns, counted from 1, so 3 is C.
        int at, n;
        // The merge expected afterwards; empty when none is left.
        const char* after;
    } cases[] = {
        {"B2:D3 insert 2 at C", 2, 2, 3, 4, true, 3, 2, "B2:F3"},
        {"C2:D3 insert 2 at C", 2, 3, 3, 4, true, 3, 2, "E2:F3"},
        {"B2:C3 delete C", 2, 2, 3, 3, false, 3, 1, "B2:B3"},
        {"B2:D3 delete C,D", 2, 2, 3, 4, false, 3, 2, "B2:B3"},
        {"B2:C3 delete B", 2, 2, 3, 3, false, 2, 1, ""},
        {"D2:E3 delete B", 2, 4, 3, 5, false, 2, 1, "C2:D3"},
        {"B2:C2 delete C", 2, 2, 2, 3, false, 3, 1, ""},
    };
    for (const auto& c : cases) {
        Sheet s;
        s.Load();
        ASSERT_TRUE(WriteMerge(s.mem, 1, Merge{c.r1, c.c1, c.r2, c.c2}, &s.err));
        // In B2:D3, inserting two at C leaves the left edge at 2 and takes the right from 4 to 6,
        // giving F. Deleting C and D takes it from 4 back to 2. A merge goes when its top-left
        // column is deleted, or when one cell remains, as with B2:C2 losing C.
        ASSERT_TRUE(c.insert ? InsertLines(s.mem, 2, Axis::Column, c.at, c.n, nullptr, &s.err)
                             : DeleteLines(s.mem, 2, Axis::Column, c.at, c.n, nullptr, &s.err));
        EXPECT_EQ(MergesAt(s, 2), c.after) << c.merge;
    }
}

// Deletes column B under two formulas. A1 lies before it, so the text =A1 stays and the distances
// shrink, while the reference to B1 has no cell left to name.
TEST(SheetStore, DeletingAColumnMovesFormulasAndMarksWhatPointedIntoIt)
{
    Sheet s;
    s.Load();
    ASSERT_TRUE(WriteCells(s.mem, 1, {At(1, 4, "=A1"), At(1, 5, "=B1+A1"), At(2, 2, "b")}, &s.err));
    ASSERT_TRUE(DeleteLines(s.mem, 2, Axis::Column, 2, 1, nullptr, &s.err)) << s.err;
    // The b of B2 is gone with its column. The lost reference becomes an error word inside the
    // formula, and the rest of the formula is kept.
    EXPECT_EQ(s.Shown(2), "C1==A1 D1==colmunerror1+A1");
    // D1 had two references and now has one, so A1 moves from index 2 to index 1.
    EXPECT_EQ(RefsAt(s, 2), "1-3-1:0,-2 1-4-1:0,-3") << "the error part names no cell";
}

// Follows widths, pictures and a remembered list of copied lines through an insertion at C and
// then a deletion of B, with entries on both sides of the change.
TEST(SheetStore, SizesPicturesAndCopiedLinesFollow)
{
    Sheet s;
    s.Load();
    ASSERT_TRUE(WriteSizes(s.mem, 1, Axis::Column, {{3, 100}, {4, 80}}, &s.err));
    ASSERT_TRUE(WritePicture(s.mem, 1, Picture{1, 1, 4, "C:\\a.png", 3, 4}, &s.err));
    ASSERT_TRUE(WritePicture(s.mem, 1, Picture{2, 1, 2, "C:\\b.png", 0, 0}, &s.err));
    // The list is changed in place: 2 lies before the insertion and stays, 5 lies beyond it and
    // becomes 6.
    std::vector<int> copied{2, 5};
    ASSERT_TRUE(InsertLines(s.mem, 2, Axis::Column, 3, 1, &copied, &s.err));
    std::map<int, int> widths = Sizes(s.mem, 2, Axis::Column, 1, 10);
    // Sizes lists the lines that have a size of their own. Old C and D are found at 4 and 5, and
    // the new column 3 must be absent, not still 100.
    EXPECT_EQ(widths, (std::map<int, int>{{4, 100}, {5, 80}})) << "C goes back to the default width";
    EXPECT_EQ(copied, (std::vector<int>{2, 6}));
    std::vector<Picture> p = Pictures(s.mem, 2);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].column, 5);
    // The offset within the anchor cell is not touched by the move; the column alone changes.
    EXPECT_EQ(p[0].rangeLeft, 3);
    EXPECT_EQ(p[1].column, 2);

    // Deleting column 2 drops the 2 from the list and moves the 6 to 5. Picture 2 was anchored
    // there and goes, while picture 1 moves from 5 to 4.
    ASSERT_TRUE(DeleteLines(s.mem, 3, Axis::Column, 2, 1, &copied, &s.err));
    EXPECT_EQ(copied, (std::vector<int>{5})) << "a remembered line that is deleted is forgotten";
    p = Pictures(s.mem, 3);
    ASSERT_EQ(p.size(), 1u) << "a picture anchored in a deleted line goes with it";
    EXPECT_EQ(p[0].column, 4);
}

TEST(SheetStore, InsertingIntoAnEmptySheetWritesNothing)
{
    Sheet s;
    s.Load();
    ASSERT_TRUE(InsertLines(s.mem, 1, Axis::Row, 1, 3, nullptr, &s.err));
    // The sum over the cell, merge and row height histories is zero, so not even markers are
    // written for lines that held nothing.
    EXPECT_EQ(Text(s.mem, "SELECT (SELECT count(*) FROM history_tabledatatable) + (SELECT count(*) FROM "
                          "history_tableconnecttable) + (SELECT count(*) FROM history_tablerowheighttable);"),
              "0");
}

// The last column is 702 (ZZ, 26 + 26 * 26) and the last row 65536. Content may reach that line
// but not pass it, and a refused insertion must leave no rows behind.
TEST(SheetStore, AnInsertionThatWouldPushContentPastTheEndIsRefused)
{
    Sheet s;
    s.Load();
    ASSERT_TRUE(WriteCells(s.mem, 1, {At(1, 702, "last"), At(65535, 1, "low")}, &s.err));
    // The lowest cell is in row 65535: one more row puts it at 65536, which fits, and two would
    // put it at 65537.
    EXPECT_TRUE(InsertFits(s.mem, 1, Axis::Row, 1));
    EXPECT_FALSE(InsertFits(s.mem, 1, Axis::Row, 2));
    EXPECT_FALSE(InsertFits(s.mem, 1, Axis::Column, 1));
    EXPECT_FALSE(InsertLines(s.mem, 2, Axis::Column, 1, 1, nullptr, &s.err));
    EXPECT_FALSE(s.err.empty());
    EXPECT_EQ(Text(s.mem, "SELECT count(*) FROM history_tabledatatable WHERE updnum = 2;"), "0");
    // Once the far cell is cleared away (a marker), the column fits again.
    ASSERT_TRUE(DeleteLines(s.mem, 2, Axis::Column, 702, 1, nullptr, &s.err));
    // The old cell still has its row at step 1, so the check has to go by the state at step 2,
    // where a marker covers it, and not by the whole history.
    EXPECT_TRUE(InsertFits(s.mem, 2, Axis::Column, 1));
}

// Copies row 2 into a new row 4. The rows from 4 on move down first, so the text in row 5 ends up
// in row 6, and the source above the insertion stays where it is.
TEST(SheetStore, CopiedLinesArePastedIntoTheInsertedLinesAsHistory)
{
    Sheet s;
    s.Load();
    CellRecord a = At(2, 1, "a");
    a.chars = {{RGB(255, 0, 0), "a"}};
    ASSERT_TRUE(WriteCells(s.mem, 1, {a, At(2, 2, "=A1"), At(5, 1, "five")}, &s.err));
    std::vector<int> sources{2};
    ASSERT_TRUE(CopyLines(s.mem, 2, Axis::Row, 4, &sources, &s.err)) << s.err;
    // The copied formula keeps its distance, not its text: =A1 in B2 means one row up and one
    // column left, which from B4 is A3.
    EXPECT_EQ(s.Shown(2), "A2=a B2==A1 A4=a B4==A3 A6=five");
    ASSERT_EQ(Chars(s.mem, 2, Range{1, 1, 4, 4}).size(), 1u);
    CellRecord copy;
    // Row 4, column 2 is the pasted formula cell B4.
    ASSERT_TRUE(CellAt(s.mem, 2, 4, 2, &copy));
    EXPECT_EQ(copy.data.copyRow, 2) << "the copy remembers its source";
    ASSERT_EQ(copy.refs.size(), 1u);
    EXPECT_EQ(copy.refs[0].rows, -1);
}

// Writes a run of cells in one call and reads them back one by one. A value carried over from the
// preceding record, or a change not noticed, would show in the cell where it happened.
TEST(SheetStore, EachCellOfAStepKeepsItsOwnValuesWhateverTheCellBeforeIt)
{
    Sheet s;
    s.Load();
    // Cells that differ from the one written before them in one column each, in many,
    // or not at all, and a format that comes back after another.
    CellRecord plain = At(1, 1, "plain");
    CellRecord dressed = At(1, 2, "dressed");
    CellData& d = dressed.data;
    d.fontColour = RGB(200, 0, 0);
    d.background = RGB(255, 255, 200);
    d.fontWeight = 700;
    d.hichi = 2;
    d.yen = d.kanma = 1;
    d.kanmaIchi = 2;
    d.hiduke = 3;
    d.font = "メイリオ";
    d.fontSize = 14;
    d.comboAdd = 1;
    d.comboKind = "一覧";
    for (Edge& e : d.edges) e = Edge{1, 0, 3, RGB(0, 0, 200), "点線1"};
    // One edge is switched off while its width, colour and pattern stay set, and these have to be
    // stored all the same.
    d.edges[2].on = 0;
    // Differs from the plain cell in the width of one edge, but follows the dressed one, so nearly
    // everything has to change back.
    CellRecord wider = plain;
    wider.data.column = 3;
    wider.data.edges[1].width = 2;
    std::vector<CellRecord> cells{plain, dressed, wider};
    // The bound is the fixed 3 and not the size, since the vector grows in the loop. The record is
    // copied before push_back, which may move the elements.
    for (int k = 0; k < 3; ++k) {
        CellRecord again = cells[k];
        again.data.row = 2;
        cells.push_back(again);
    }
    cells[3].data.caption = "plain";  // as the cell two before it
    ASSERT_TRUE(WriteCells(s.mem, 1, cells, &s.err)) << s.err;
    for (const CellRecord& c : cells) {
        const std::string where = std::to_string(c.data.row) + "-" + std::to_string(c.data.column);
        CellRecord r;
        ASSERT_TRUE(CellAt(s.mem, 1, c.data.row, c.data.column, &r)) << where;
        const CellData& w = c.data;
        const CellData& g = r.data;
        EXPECT_EQ(g.caption, w.caption) << where;
        EXPECT_EQ(std::tie(g.fontColour, g.background, g.fontWeight, g.hichi, g.yen, g.kanma, g.kanmaIchi, g.hiduke,
                           g.fontSize, g.comboAdd),
                  std::tie(w.fontColour, w.background, w.fontWeight, w.hichi, w.yen, w.kanma, w.kanmaIchi, w.hiduke,
                           w.fontSize, w.comboAdd))
            << where;
        EXPECT_EQ(g.font + "|" + g.comboKind, w.font + "|" + w.comboKind) << where;
        for (int e = 0; e < 4; ++e) {
            const Edge& we = w.edges[e];
            const Edge& ge = g.edges[e];
            EXPECT_EQ(std::tie(ge.on, ge.width, ge.colour), std::tie(we.on, we.width, we.colour)) << where << " edge " << e;
            // A pattern written empty is expected back as 実線, so the two sides are not compared
            // directly.
            EXPECT_EQ(ge.pattern, we.pattern.empty() ? "実線" : we.pattern) << where << " edge " << e;
        }
    }
}

namespace {
// An endless query: every row it gives asks for the next.
const char kEndless[] = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) ";

// Runs `load` on a thread of its own; when it has not ended after `ms`, interrupts the
// connection (so the test itself ends) and says so.
bool EndsWithin(sqlite3* db, DWORD ms, const std::function<void()>& load)
{
    // A lambda without captures converts to the plain function pointer CreateThread wants. The
    // real work travels through the untyped argument.
    auto run = [](void* f) -> DWORD {
        (*static_cast<const std::function<void()>*>(f))();
        return 0;
    };
    // The thread gets the address of the caller's function object, which stays valid because this
    // function waits for the thread before returning. The cast removes const for the void pointer;
    // the thread puts it back.
    HANDLE worker = CreateThread(nullptr, 0, run, const_cast<std::function<void()>*>(&load), 0, nullptr);
    if (!worker) return false;
    const bool ended = WaitForSingleObject(worker, ms) == WAIT_OBJECT_0;
    // Makes the running SQL return with an interrupt error, so that an endless query ends and the
    // wait below can finish.
    if (!ended) sqlite3_interrupt(db);
    // Waits without limit even after a timeout, because the work writes to local variables of the
    // test and must not outlive them.
    WaitForSingleObject(worker, INFINITE);
    CloseHandle(worker);
    return ended;
}
}  // namespace

// Each case starts with the real tables and then replaces one, or adds a view. The load must leave
// out what is not an ordinary table, name it in the notes and take the rest.
TEST(SheetStore, AHostileDocumentLoadsWithinItsBoundAndRunsNothing)
{
    // Each document is made with SQL after the eight tables; what the load must leave out
    // is named, and the cell A1 that every one also holds in a real table is still read
    // where the cell table itself is left alone.
    const std::string cell = "INSERT INTO tabledatatable (rowcolumn,row,column,caption) VALUES ('1-1',1,1,'ok');";
    const struct {
        const char* what;
        std::string sql;
        // The table names the load is expected to report. An unused view is not reported, so its
        // list is empty.
        std::vector<std::string> skipped;
        const char* shown;
    } cases[] = {
        {"an endless view for the cells",
         "DROP TABLE tabledatatable; CREATE VIEW tabledatatable AS " + std::string(kEndless) +
             "SELECT n || '-1' AS rowcolumn, n AS row, 1 AS column, 'x' AS caption FROM r;",
         {"tabledatatable"}, ""},
        {"an endless view for the settings",
         cell + "DROP TABLE koumokutable; CREATE VIEW koumokutable AS " + kEndless +
             "SELECT 'k' || n AS koumoku, 'v' AS value FROM r;",
         {"koumokutable"}, "A1=ok"},
        {"a virtual table for the pictures",
         cell + "DROP TABLE tablegazoutable; CREATE VIRTUAL TABLE tablegazoutable USING "
                "fts5(gazouid,row,column,path,range_left,range_top);"
                "INSERT INTO tablegazoutable VALUES (1,1,1,'C:\\x.png',0,0);",
         {"tablegazoutable"}, "A1=ok"},
        {"an endless view under a name the sheet does not use",
         cell + "CREATE VIEW other AS " + kEndless + "SELECT n FROM r;", {}, "A1=ok"},
    };
    for (const auto& c : cases) {
        Sheet s;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(SjisToUtf8(s.file).c_str(), &db), SQLITE_OK);
        ASSERT_TRUE(CreateTables(db, false));
        ASSERT_EQ(sqlite3_exec(db, ToUtf8(c.sql).c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << c.what;
        sqlite3_close(db);
        LoadNotes notes;
        bool loaded = false;
        // The 10 seconds are a net for the test itself. The load has to come back before that.
        ASSERT_TRUE(EndsWithin(s.mem, 10000, [&] { loaded = LoadDocument(s.mem, SjisToUtf8(s.file), &notes); })) << c.what;
        EXPECT_TRUE(loaded) << c.what;
        // The load did not end by running out of its own time: the views were left alone, not read
        // until a limit.
        EXPECT_FALSE(notes.late) << c.what;
        EXPECT_EQ(notes.skipped, c.skipped) << c.what;
        EXPECT_EQ(s.Shown(0), c.shown) << c.what;
        EXPECT_TRUE(Settings(s.mem, 0).empty()) << c.what;
        // The sheet is usable: a step writes and reads back.
        ASSERT_TRUE(WriteCells(s.mem, 1, {At(2, 2, "new")}, &s.err)) << c.what << ": " << s.err;
        // The separating space depends on whether anything was loaded: "A1=ok B2=new", but just
        // "B2=new" where the cell table was left out.
        EXPECT_EQ(s.Shown(1), std::string(c.shown) + (*c.shown ? " " : "") + "B2=new") << c.what;
    }
}

// Two loads that fail for different reasons, after each of which the memory database must be empty
// and still accept and return a step.
TEST(SheetStore, ADocumentThatIsNoDatabaseOrTooSlowLeavesAnEmptyUsableSheet)
{
    {
        Sheet s;
        std::FILE* f = std::fopen(s.file.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fputs("This is no database, whatever its name says.", f);
        std::fclose(f);
        EXPECT_FALSE(LoadDocument(s.mem, SjisToUtf8(s.file)));
        ASSERT_TRUE(WriteCells(s.mem, 1, {At(1, 1, "a")}, &s.err)) << s.err;
        EXPECT_EQ(s.Shown(1), "A1=a");
    }
    {
        // A large real table and no time at all: given up, not half loaded.
        Sheet s;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(SjisToUtf8(s.file).c_str(), &db), SQLITE_OK);
        ASSERT_TRUE(CreateTables(db, false));
        // The LIMIT ends the recursive query after 50000 rows, which gives the load plenty to do.
        ASSERT_EQ(sqlite3_exec(db,
                               (std::string("INSERT INTO tabledatatable (rowcolumn,row,column,caption) ") + kEndless +
                                "SELECT n || '-1', n, 1, 'x' FROM r LIMIT 50000;")
                                   .c_str(),
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        LoadNotes notes;
        // The last argument is the time allowed, here none, so the load gives up on its own and
        // reports it as late.
        EXPECT_FALSE(LoadDocument(s.mem, SjisToUtf8(s.file), &notes, 0));
        EXPECT_TRUE(notes.late);
        EXPECT_EQ(s.Shown(0), "");
        ASSERT_TRUE(WriteCells(s.mem, 1, {At(1, 1, "a")}, &s.err)) << s.err;
        EXPECT_EQ(s.Shown(1), "A1=a");
    }
}

// The file claims far more text than it holds, as many records lead to the same pages. The load
// must find this out before copying, which the memory peak shows.
TEST(SheetStore, ASheetWhoseCellsShareOnePageChainIsRefusedUnread)
{
    Sheet s;
    {
        // 400 cells of about 17 KB in the editor's own layout, then each made to read as
        // the first one's 1 MB caption.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(SjisToUtf8(s.file).c_str(), &db), SQLITE_OK);
        // The page size has to be set before the first table, since it no longer takes effect
        // directly once the database has content.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA page_size = 4096;", nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_TRUE(CreateTables(db, false));
        // The count runs from 0 to 400, so there are 401 rows: the first and the 400 that are made
        // to share its text. The number in the key is padded to four digits, which keeps the keys
        // equally long.
        ASSERT_EQ(sqlite3_exec(db,
                               ("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                "INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl) SELECT "
                                "printf('%04d-1', i), 1000 + i, 1, " + std::string(kChainText) + ", " + kChainPad +
                                " FROM n;")
                                   .c_str(),
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // The file is altered directly, so this has to come after the connection above is closed.
    ASSERT_TRUE(ShareOverflowChain(s.file, "tabledatatable"));
    sqlite3_int64 now = 0, peak = 0;
    // The last argument resets the peak to the present use. The same call after the load therefore
    // reports the peak of the load, not of building the file.
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &peak, 1);
    LoadNotes notes;
    // Starts as true, so the refusal checked below must have come from LoadDocument itself.
    bool loaded = true;
    ASSERT_TRUE(EndsWithin(s.mem, 15000, [&] { loaded = LoadDocument(s.mem, SjisToUtf8(s.file), &notes); }));
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &peak, 1);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(notes.corrupt);
    EXPECT_LT(peak, 128LL << 20) << "the 400 MB the cells claim were never copied";
    EXPECT_EQ(s.Shown(0), "");
    ASSERT_TRUE(WriteCells(s.mem, 1, {At(1, 1, "a")}, &s.err)) << s.err;
    EXPECT_EQ(s.Shown(1), "A1=a") << "the editor still has an empty sheet to write to";
}

// A small cell and one of 2,000,000 characters are loaded from two table layouts. One value over
// the limit refuses the document as a whole, so the small cell is not taken either.
TEST(SheetStore, NoValueAboveTheLimitIsTakenWhateverTheLayout)
{
    // A cell of 2 MB in the editor's own layout, whose records a whole-record copy would
    // take as they are, and in a layout of another program.
    const struct {
        const char* what;
        bool own;
    } cases[] = {{"the editor's own layout", true}, {"another layout", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(SjisToUtf8(s.file).c_str(), &db), SQLITE_OK);
        // The other layout has four columns and must be read by column name, a different path from
        // that of records in the store's own layout.
        if (c.own) {
            ASSERT_TRUE(CreateTables(db, false));
        } else {
            ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE tabledatatable (rowcolumn TEXT, row INTEGER, column INTEGER, caption TEXT);",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO tabledatatable (rowcolumn,row,column,caption) VALUES "
                               "('1-1',1,1,'small'), ('2-1',2,1,printf('%.2000000c','x'));",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        LoadNotes notes;
        EXPECT_FALSE(LoadDocument(s.mem, SjisToUtf8(s.file), &notes));
        EXPECT_TRUE(notes.tooLong);
        EXPECT_EQ(s.Shown(0), "") << "nothing of the file is taken";
    }
}

// A record shorter than its table reads the column's default, which the file keeps once:
// 300 cells of a one-column cell table then given a caption default of 1,040,000 bytes
// read as 300 MB, each value under the limit. The memory database grows no further than
// the file's size allows; a short default of the same shape still loads.
TEST(SheetStore, ASheetWhoseDefaultsReadAsFarMoreThanItHoldsIsRefusedWithinBounds)
{
    const struct {
        const char* what;
        std::string value;  // the default of the caption added to the 300 cells
        bool loads;
    } cases[] = {
        {"a default of 1,040,000 bytes", std::string(1040000, 'x'), false},
        {"a default of a few bytes", "memo", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet s;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(SjisToUtf8(s.file).c_str(), &db), SQLITE_OK);
        // The column is added after the rows, and SQLite then leaves the existing records as they
        // are. The default sits once in the schema but reads as 300 * 1,040,000 = 312,000,000
        // bytes.
        ASSERT_EQ(sqlite3_exec(db,
                               ("CREATE TABLE tabledatatable(rowcolumn TEXT, row INTEGER, column INTEGER);"
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                "INSERT INTO tabledatatable SELECT i || '-1', i, 1 FROM n;"
                                "ALTER TABLE tabledatatable ADD COLUMN caption TEXT DEFAULT '" + c.value + "';")
                                   .c_str(),
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        // Confirms the premise: the file is under 2 MB although its cells read as about 300 MB.
        ASSERT_LT(ReadWholeFile(s.file).size(), 2u << 20);
        sqlite3_int64 now = 0, peak = 0;
        sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &peak, 1);
        LoadNotes notes;
        // Starts as the opposite of what is expected, so a load that never set it would fail the
        // check.
        bool loaded = !c.loads;
        ASSERT_TRUE(EndsWithin(s.mem, 15000, [&] { loaded = LoadDocument(s.mem, SjisToUtf8(s.file), &notes); }));
        sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &peak, 1);
        EXPECT_EQ(loaded, c.loads);
        EXPECT_EQ(notes.tooLarge, !c.loads);
        EXPECT_LT(peak, 128LL << 20) << "the memory database stays within the file's bound";
        if (c.loads) {
            const std::vector<CellData> cells = Cells(s.mem, 0, Range{});
            ASSERT_EQ(cells.size(), 300u);
            EXPECT_EQ(cells.back().caption, "memo") << "every cell reads the default";
        } else {
            EXPECT_TRUE(Cells(s.mem, 0, Range{}).empty()) << "nothing of the file is taken";
            ASSERT_TRUE(WriteCells(s.mem, 1, {At(1, 1, "a")}, &s.err)) << s.err;
            const std::vector<CellData> after = Cells(s.mem, 1, Range{});
            ASSERT_EQ(after.size(), 1u) << "the editor still has an empty sheet to write to";
            EXPECT_EQ(after[0].caption, "a");
        }
    }
}

// Gives numbers far outside the usable range in several tables. They are brought to the nearest
// bound on reading, and the document is not refused.
TEST(SheetStore, NumbersADocumentGivesAreBroughtWithinWhatTheEditorDraws)
{
    Sheet s;
    s.Load("INSERT INTO tabledatatable (rowcolumn,row,column,caption,fontsize,fontweight,left_penWidth) "
           "VALUES ('1-1',1,1,'a',2000000000,-5,99999);"
           "INSERT INTO tablecolwidthtable (column,width) VALUES (1,2147483647),(2,-40);"
           "INSERT INTO tablerowheighttable (row,height) VALUES (1,100000);"
           "INSERT INTO tablegazoutable (gazouid,row,column,path,range_left,range_top) "
           "VALUES (1,1,1,'C:\\a.png',2147483647,-2147483648);"
           "INSERT INTO tabledatatable (rowcolumn,row,column,caption) VALUES ('x',9007199254740993,800,'far');");
    // The first cell is A1. The second one, at row 9007199254740993 and column 800, is there for
    // the last two checks.
    const CellData c = Cells(s.mem, 0, Range{}).front();
    EXPECT_EQ(c.fontSize, 409);
    EXPECT_EQ(c.fontWeight, 0);
    EXPECT_EQ(c.edges[0].width, 16);
    // The bounds differ at the two ends: a huge width becomes 4096 and -40 becomes 6, so a column
    // keeps some width.
    EXPECT_EQ(Sizes(s.mem, 0, Axis::Column, 1, 2), (std::map<int, int>{{1, 4096}, {2, 6}}));
    EXPECT_EQ(Sizes(s.mem, 0, Axis::Row, 1, 1), (std::map<int, int>{{1, 4096}}));
    const std::vector<Picture> p = Pictures(s.mem, 0);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].rangeLeft, 100000);
    EXPECT_EQ(p[0].rangeTop, -100000);
    // The far cell would give a row beyond 32 bits, so the highest line in the history is held to
    // the limits of the sheet.
    EXPECT_EQ(MaxLineInHistory(s.mem, Axis::Row), sheet::kMaxRow);
    EXPECT_EQ(MaxLineInHistory(s.mem, Axis::Column), sheet::kMaxColumn);
}

// Horizontal values 0, 1 and 2 and vertical values 0, 4 and 8 pass unchanged. Another value
// becomes 0 horizontally and 4 vertically, and the two are judged separately.
TEST(SheetStore, APlacementADocumentGivesIsOneTheEditorWrites)
{
    const struct {
        int hichi, vichi;  // in the document
        int readH, readV;  // read
    } cases[] = {
        {0, 0, 0, 0},       {1, 4, 1, 4},       {2, 8, 2, 8},        {3, 12, 0, 4},
        {-1, -4, 0, 4},     {0x400, 0x10000, 0, 4}, {0x8021, 0x8028, 0, 4}, {2147483647, 5, 0, 4},
    };
    for (const auto& c : cases) {
        Sheet s;
        s.Load("INSERT INTO tabledatatable (rowcolumn,row,column,caption,hichi,vichi) VALUES ('1-1',1,1,'a'," +
               std::to_string(c.hichi) + "," + std::to_string(c.vichi) + ");");
        // Values are compared whole, not masked: 0x8021 contains the bit 1 and 0x8028 the bit 8,
        // yet they read as 0 and 4.
        const CellData d = Cells(s.mem, 0, Range{}).front();
        EXPECT_EQ(d.hichi, c.readH) << c.hichi;
        EXPECT_EQ(d.vichi, c.readV) << c.vichi;
    }
}

TEST(SheetStore, AnInsertionIsRefusedWhateverLiesAtTheEnd)
{
    // Nothing but one thing at the last column or row: a size, a merge's far corner, a
    // picture, coloured characters or a reference row without a cell.
    const struct {
        const char* what;
        Axis axis;
        // Puts a single thing at the last line in step 1, with no cell on the sheet, so a check
        // that looked at cells alone would let the insertion through.
        std::function<bool(Sheet&)> write;
    } cases[] = {
        {"a column width", Axis::Column,
         [](Sheet& s) { return WriteSizes(s.mem, 1, Axis::Column, {{702, 80}}, &s.err); }},
        {"a row height", Axis::Row,
         [](Sheet& s) { return WriteSizes(s.mem, 1, Axis::Row, {{65536, 30}}, &s.err); }},
        {"a merge to the last column", Axis::Column,
         [](Sheet& s) { return WriteMerge(s.mem, 1, Merge{1, 1, 2, 702}, &s.err); }},
        {"a merge to the last row", Axis::Row,
         [](Sheet& s) { return WriteMerge(s.mem, 1, Merge{1, 1, 65536, 2}, &s.err); }},
        {"a picture in the last column", Axis::Column,
         [](Sheet& s) { return WritePicture(s.mem, 1, Picture{1, 1, 702, "C:\\a.png", 0, 0}, &s.err); }},
    };
    for (const auto& c : cases) {
        Sheet s;
        s.Load();
        ASSERT_TRUE(c.write(s)) << c.what << ": " << s.err;
        EXPECT_FALSE(InsertFits(s.mem, 1, c.axis, 1)) << c.what;
        // Emptied so that the message checked below must come from InsertLines.
        s.err.clear();
        EXPECT_FALSE(InsertLines(s.mem, 2, c.axis, 1, 1, nullptr, &s.err)) << c.what;
        EXPECT_FALSE(s.err.empty()) << c.what;
        std::vector<int> sources{1};
        // Pasting one copied line inserts a line too, so it has to be refused on the same grounds.
        EXPECT_FALSE(CopyLines(s.mem, 2, c.axis, 1, &sources, &s.err)) << c.what;
        // The refused calls were for step 2 and wrote nothing, so step 2 still reads as step 1.
        // For a merge it is the far corner that counts, such as 702 for one starting in column 1.
        EXPECT_EQ(LastUsedLine(s.mem, 2, c.axis), c.axis == Axis::Column ? 702 : 65536) << c.what;
    }
}
