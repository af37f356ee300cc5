// The document working copy on real files: opening with the owner record, a copy left
// there made anew from the document, takeover and read-only opening, saving by the
// owner, the memory database with its history tables, the step counters, and the
// clean-up of working copies at exit (CleanMyCreateTmpFile of ZApliElement.h, which
// deletes only this user's copies).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "DiskCalls.h"
#include "FileOperater2.h"
#include "ZBitMapControl.h"
#include "CraftedDb.h"
#include "ModalRecorder.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZApliElement.h"
#include "ZFileListX.h"
#include "ZPanelIconButtonElement.h"
#include "ZSqlElement.h"
#include "ZStringListX.h"

namespace {
// Declared ahead because Doc writes through it.
bool Exec(const std::string& path, const std::string& sql);

// A document whose hooks record their calls, so a test sees what the base class asked for. A test
// also chooses what the update hook writes and what it answers, and can set the step counters
// directly.
class Doc : public FileOperater2 {
public:
    using FileOperater2::FileOperater2;
    void DeleteUpdNumDB(int n) override { deleted.push_back(n); }
    void RefleshdUpdCnt() override { ++refreshed; }
    // Writes `write` (Shift-JIS SQL) into the file being saved, as a document writes its
    // changes.
    int UpdateCopydDbToMemoryDb() override
    {
        // Counted before anything can fail, so a test can tell a save that was refused early from
        // one that reached the hook.
        ++updated;
        if (!write.empty()) {
            char target[MAX_PATH];
            // The base class names the file to write, so the hook need not know which file of the
            // save that is.
            SetSavingFilePath(target);
            // A failed statement answers 0, which stops the save just as a hookResult of 0 does.
            if (!Exec(target, write)) return 0;
        }
        return hookResult;
    }
    void SetSteps(int current, int highest)
    {
        // Writes the counters of the base class without going through its undo calls, so a case
        // can start from any state.
        updCnt = current;
        maxUpdCnt = highest;
    }
    // The step numbers passed to DeleteUpdNumDB, in the order of the calls.
    std::vector<int> deleted;
    int refreshed = 0;
    int updated = 0;
    // With 1 the save goes on; with 0 it ends and the base file keeps its content.
    int hookResult = 1;
    std::string write;
};

// Converts between code pages by way of UTF-16. Each conversion runs twice, first without a buffer
// to learn the length and then to fill it. The source length of -1 makes the counts include the
// terminating zero, so "ab" gives m = 3 and the last resize leaves 2 characters.
std::string Recode(const std::string& text, UINT from, UINT to)
{
    int n = MultiByteToWideChar(from, 0, text.c_str(), -1, nullptr, 0);
    std::wstring w(n, L'\0');
    MultiByteToWideChar(from, 0, text.c_str(), -1, w.data(), n);
    int m = WideCharToMultiByte(to, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(m, '\0');
    WideCharToMultiByte(to, 0, w.c_str(), -1, out.data(), m, nullptr, nullptr);
    // A failed conversion gives m = 0; without the test, m - 1 would turn into a huge size.
    out.resize(m > 0 ? m - 1 : 0);
    return out;
}

// Shift-JIS SQL on a database file; false on any error.
bool Exec(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    // Opening creates a missing file, so a test builds a database by running SQL on a new path.
    // The path goes to SQLite in UTF-8, as does the SQL.
    bool ok =
        sqlite3_open(SjisToUtf8(path).c_str(), &db) == SQLITE_OK &&
        sqlite3_exec(db, Recode(sql, 932, CP_UTF8).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // SQLite hands out a connection even when opening fails, so it is closed in both cases. An
    // open one would keep the file in use for the code under test.
    sqlite3_close(db);
    return ok;
}

// The first text of the first row in Shift-JIS, or "<none>".
std::string Query(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string out = "<none>";
    if (sqlite3_open_v2(SjisToUtf8(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // The SQL is not recoded here as it is in Exec, so queries have to be plain ASCII.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            // A NULL value gives "<null>", which keeps it apart from a missing row or table.
            out = t ? Recode(reinterpret_cast<const char*>(t), CP_UTF8, 932) : "<null>";
        }
        // Must come before the close, which fails while a statement is open. After a failed
        // prepare st is null, and finalizing that does nothing.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

std::string Owner(const std::string& path) { return Query(path, "SELECT owner FROM usertable;"); }

// Adds the owner table with one row to the database at path, and creates the file if there is
// none. The table must not exist yet. The name goes into the SQL as it is, so it may hold no
// quote. A failed ASSERT_TRUE leaves only this helper, not the test that called it.
void MakeCopyOwnedBy(const std::string& path, const char* owner)
{
    ASSERT_TRUE(Exec(
        path,
        std::string("CREATE TABLE usertable (owner TEXT PRIMARY KEY,createdate TEXT,sonota1 TEXT,"
                    "sonota2 TEXT,sonota3 TEXT,sonota4 TEXT);"
                    "INSERT INTO usertable (owner,createdate) VALUES ('") +
            owner + "','2024-01-01 00:00');"));
}

// Counts the listed working copies, whether or not their files still exist.
int Entries(ZApliElement& app) { return app.GetMyCreateTmpFileList()->GetCount(); }

// The texts of the recorded message boxes in the order they were shown, for comparing a whole
// sequence at once.
std::vector<std::string> Texts()
{
    std::vector<std::string> out;
    for (const RecordedModal& m : ModalRecorder::Calls())
        out.push_back(m.text);
    return out;
}

// The order of the members matters: base and copy are built from dir, and me is read from app.
// They are destroyed in reverse, so the folder goes last.
struct Fixture {
    TempDir dir{"fo2"};
    ZApliElement app;
    std::string base = dir.File("doc.zdb");
    std::string copy = dir.File("~doc.zdb");
    // The name an owner record must hold for a copy to count as this user's.
    std::string me = app.GetCpUserName();
};
}  // namespace

TEST(FileOperater2, OpeningMakesTheWorkingCopyWithItsOwnerRecord)
{
    Fixture f;
    Doc doc(&f.app);
    doc.SetBaseDirFile(f.dir.Path().c_str(), "doc.zdb");
    char path[MAX_PATH];
    // Despite its name the call fills the caller's buffer with the path, as SetTmpFilePath does.
    // The working copy lies in the same folder, with a tilde before the name.
    doc.SetBaseFilePath(path);
    EXPECT_EQ(std::string(path), f.base);
    doc.SetTmpFilePath(path);
    EXPECT_EQ(std::string(path), f.copy);

    EXPECT_EQ(doc.CopyBaseFileToTmpCopydFile(), 1);
    EXPECT_TRUE(FileExists(f.base)) << "a missing base file is created empty";
    // The owner record goes into the working copy alone; the new base file gets no table.
    EXPECT_EQ(Query(f.base, "SELECT count(*) FROM sqlite_master;"), "0");
    EXPECT_EQ(Owner(f.copy), f.me);
    // A date and time to the minute, such as 2024-01-01 00:00, has 16 characters.
    EXPECT_EQ(Query(f.copy, "SELECT createdate FROM usertable;").size(), 16u);
    EXPECT_EQ(Entries(f.app), 1);
    EXPECT_EQ(std::string(
                  static_cast<ZFileListXElement*>(f.app.GetMyCreateTmpFileList()->GetFirstElement())
                      ->GetFilePath()),
              f.copy);
    EXPECT_TRUE(ModalRecorder::Calls().empty());

    // This user's copy left there is made anew from the base file, and listed once.
    ASSERT_TRUE(Exec(f.copy, "CREATE TABLE stale (x); INSERT INTO stale VALUES (7);"));
    // One table is only in the copy and the other only in the base file, so the tables found
    // afterwards tell which file the new copy was made from.
    ASSERT_TRUE(Exec(f.base, "CREATE TABLE later (x); INSERT INTO later VALUES (8);"));
    Doc again(&f.app);
    again.SetBaseDirFile(f.dir.Path().c_str(), "doc.zdb");
    EXPECT_EQ(again.CopyBaseFileToTmpCopydFile(), 1);
    EXPECT_EQ(Query(f.copy, "SELECT count(*) FROM sqlite_master WHERE name = 'stale';"), "0");
    EXPECT_EQ(Query(f.copy, "SELECT x FROM later;"), "8");
    EXPECT_EQ(Owner(f.copy), f.me);
    // Both documents share the application object, so an entry added by the second opening would
    // show here.
    EXPECT_EQ(Entries(f.app), 1);
    EXPECT_TRUE(ModalRecorder::Calls().empty());
    EXPECT_FALSE(FileExists(f.copy + ".saving"));
}

TEST(FileOperater2, JournalsThatCameWithTheDocumentAreSettledWithoutTheFileTheyName)
{
    TempDir elsewhere("elsewhere");
    const std::string note = elsewhere.File("note.txt");
    // Deletes the three rows and inserts 3000 of 200 characters, about 600 KB, so the unfinished
    // write spans many database pages.
    const char* cutSave = "DELETE FROM t; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                          "INSERT INTO t SELECT printf('%.200c', 'z') FROM n;";
    const struct {
        const char* what;
        bool copy;  // the journal lies beside the working copy, not the document
    } cases[] = {{"beside the document", false}, {"beside the working copy", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteWholeFile(note, "memo to keep"));
        Fixture f;
        // torn is the file that gets the half-written state: the working copy in one case, the
        // document in the other.
        const std::string saved = f.dir.File("saved.db"), torn = c.copy ? f.copy : f.base;
        ASSERT_TRUE(Exec(saved, "CREATE TABLE t (x TEXT); INSERT INTO t VALUES ('a'), ('b'), ('c');"));
        if (c.copy) {
            // The document holds the last save, as its working copy did before the write cut short.
            ASSERT_TRUE(CopyFileA(saved.c_str(), f.base.c_str(), FALSE));
            // With this user as the owner, the copy is remade without a question.
            MakeCopyOwnedBy(saved, f.me.c_str());
        }
        ASSERT_TRUE(CopyInTheMiddleOfAWrite(saved, cutSave, torn));
        // Names the note as the super-journal of this journal. When SQLite rolls a journal back,
        // it may delete the file named there, and the note has to survive that.
        ASSERT_TRUE(AppendSuperJournalName(torn + "-journal", SjisToUtf8(note)));
        Doc doc(&f.app);
        doc.SetBaseDirFile(f.dir.Path().c_str(), "doc.zdb");
        EXPECT_EQ(doc.CopyBaseFileToTmpCopydFile(), 1);
        EXPECT_EQ("memo to keep", ReadWholeFile(note));
        EXPECT_FALSE(FileExists(torn + "-journal"));
        // The three rows are back, so neither the delete nor the inserted z rows of the cut write
        // count.
        EXPECT_EQ(Query(f.copy, "SELECT group_concat(x) FROM t;"), "a,b,c") << "the working copy holds the last save";
        EXPECT_EQ(Owner(f.copy), f.me);
        EXPECT_TRUE(ModalRecorder::Calls().empty());
        // The recorder is shared by the cases; what one left would be counted in the next.
        ModalRecorder::Clear();
    }
}

TEST(FileOperater2, ACopyWithoutACompleteRecordIsTakenOverUnasked)
{
    // The third record has an owner but no date. A name alone is not enough to treat the copy as
    // another user's and ask.
    const char* records[] = {
        "",                                                       // no usertable
        "CREATE TABLE usertable (owner TEXT, createdate TEXT);",  // no row
        "CREATE TABLE usertable (owner TEXT, createdate TEXT); INSERT INTO usertable VALUES ('x', "
        "NULL);",
    };
    for (const char* record : records) {
        Fixture f;
        ASSERT_TRUE(Exec(f.base, "CREATE TABLE keep (v); INSERT INTO keep VALUES ('base');"));
        ASSERT_TRUE(
            Exec(f.copy,
                 std::string("CREATE TABLE keep (v); INSERT INTO keep VALUES ('stale');") + record));
        // The two files hold the same table with different values, so the value read later tells
        // which one the copy came from.
        Doc doc(&f.app);
        doc.SetBaseDirFile(f.dir.Path().c_str(), "doc.zdb");
        EXPECT_EQ(doc.CopyBaseFileToTmpCopydFile(), 1) << record;
        EXPECT_TRUE(ModalRecorder::Calls().empty()) << record;
        EXPECT_EQ(Owner(f.copy), f.me) << record;
        EXPECT_EQ(Query(f.copy, "SELECT v FROM keep;"), "base") << "the copy is made anew from the base file";
        EXPECT_EQ(Entries(f.app), 1);
    }
}

TEST(FileOperater2, AnotherUsersCopyOpensReadOnlyUnlessTakenOver)
{
    Fixture f;
    ASSERT_TRUE(Exec(f.base, "CREATE TABLE t (v); INSERT INTO t VALUES ('base');"));
    ASSERT_TRUE(CopyFileA(f.base.c_str(), f.copy.c_str(), FALSE));
    // Added after the file was copied, so the base file has no owner table.
    MakeCopyOwnedBy(f.copy, "他の人");
    Doc doc(&f.app);
    doc.SetBaseDirFile(f.dir.Path().c_str(), "doc.zdb");

    ModalRecorder::Answer(IDNO);
    EXPECT_EQ(doc.CopyBaseFileToTmpCopydFile(), 1);
    // First the question, then the notice that the document opens read-only. The opening still
    // counts as a success after the answer No.
    ASSERT_EQ(ModalRecorder::Calls().size(), 2u);
    const RecordedModal question = ModalRecorder::Calls()[0];
    EXPECT_EQ(question.text,
              "他のユーザー（他の人）が編集中です。強制的に編集しますか？（他の人が編集中のデータは"
              "破棄されます）");
    EXPECT_EQ(question.caption, "確認");
    // The second button, No, is the default, so pressing Enter by habit does not discard the other
    // user's work.
    EXPECT_EQ(question.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(ModalRecorder::Calls()[1].text, "読み取り専用で開きます");
    EXPECT_EQ(Owner(f.copy), "他の人");
    EXPECT_EQ(Entries(f.app), 0);

    ModalRecorder::Clear();
    // Gives the copy a value that a save would carry over, so an unchanged base file proves the
    // refusal.
    ASSERT_TRUE(Exec(f.copy, "UPDATE t SET v = 'edited';"));
    EXPECT_EQ(doc.CopyTmpCopydToBaseFileFile(), 0);
    EXPECT_EQ(
        Texts(),
        (std::vector<std::string>{
            "現在読みとり専用でファイルを開いており保存ができません。（他の人）が編集中です。）"}));
    EXPECT_EQ(Query(f.base, "SELECT v FROM t;"), "base") << "the base file is untouched";
    // The save is refused before the hook is asked to write anything.
    EXPECT_EQ(doc.updated, 0);

    ModalRecorder::Clear();
    ModalRecorder::Answer(IDYES);
    EXPECT_EQ(doc.CopyBaseFileToTmpCopydFile(), 1);
    EXPECT_EQ(ModalRecorder::Calls().size(), 1u);
    EXPECT_EQ(Owner(f.copy), f.me);
    EXPECT_EQ(Query(f.copy, "SELECT v FROM t;"), "base") << "what the other user edited is discarded, as asked";
    EXPECT_EQ(Entries(f.app), 1);
    // Boxes shown by the save get OK from here on, no longer the Yes meant for the takeover.
    ModalRecorder::Answer(IDOK);
    doc.write = "UPDATE t SET v = 'mine';";
    EXPECT_NE(doc.CopyTmpCopydToBaseFileFile(), 0);
    EXPECT_EQ(doc.updated, 1);
    EXPECT_EQ(Query(f.base, "SELECT v FROM t;"), "mine");

    // Taking over always lists the copy, even when this process listed it before.
    ModalRecorder::Answer(IDYES);
    // Puts another name into the copy's record, as if someone else had taken the copy over in the
    // meantime.
    ASSERT_TRUE(Exec(
        f.copy,
        "DELETE FROM usertable; INSERT INTO usertable (owner,createdate) VALUES ('誰か','t');"));
    EXPECT_EQ(doc.CopyBaseFileToTmpCopydFile(), 1);
    // The same path is now listed twice, unlike after reopening this user's own copy, which adds
    // no entry.
    EXPECT_EQ(Entries(f.app), 2);
}

TEST(FileOperater2, ADocumentReplacedAfterACrashIsWhatTheNextSaveWritesOn)
{
    // The document is opened and its program ends without the clean-up, leaving the
    // working copy (and what the case adds); the document is then replaced, as a synced
    // folder or a file put back replaces it; it is opened again and one value saved.
    const struct Case {
        const char* what;
        // Alters what the ended program left behind; it gets the path of the working copy and runs
        // after the first opening.
        std::function<void(const std::string& copy)> left;
        INT_PTR answer;  // to every box of the second opening
    } cases[] = {
        {"this user's copy", [](const std::string&) {}, IDOK},
        {"a copy whose owner record was cut",
         [](const std::string& copy) { ASSERT_TRUE(Exec(copy, "DROP TABLE usertable;")); }, IDOK},
        {"another user's copy, taken over",
         [](const std::string& copy) { ASSERT_TRUE(Exec(copy, "UPDATE usertable SET owner = '他の人';")); }, IDYES},
        {"a copy marked behind its document by a save cut between its renames",
         [](const std::string& copy) { ASSERT_TRUE(WriteWholeFile(copy + ".saving", "")); }, IDOK},
        {"a save cut while it wrote its stage",
         [](const std::string& copy) {
             // The cut write sets v to 'half' and adds 40 rows of 3000 characters with keys such
             // as P1. If any of it reached the document, the final comparison would show it.
             ASSERT_TRUE(CopyInTheMiddleOfAWrite(
                 copy, "UPDATE t SET v = 'half'; INSERT INTO t SELECT 'P' || n, printf('%.3000c', 'p') FROM "
                       "(WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 40) SELECT n FROM r);",
                 copy + ".saving"));
             // Without a journal beside it, the stage would not stand for a write that was cut.
             ASSERT_TRUE(FileExists(copy + ".saving-journal"));
         },
         IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // Each document as a save leaves it: with the owner record of the one who saved it.
        const std::string saved = "CREATE TABLE t (k TEXT PRIMARY KEY, v TEXT); CREATE TABLE usertable (owner TEXT "
                                  "PRIMARY KEY,createdate TEXT,sonota1 TEXT,sonota2 TEXT,sonota3 TEXT,sonota4 TEXT);"
                                  "INSERT INTO usertable (owner,createdate) VALUES ('誰か', '2024-01-01 00:00');";
        // The value 'old' exists in the first document only, so finding it after the save would
        // mean that a stale copy was used.
        ASSERT_TRUE(Exec(f.base, saved + "INSERT INTO t VALUES ('A1', 'old');"));
        {
            // The object goes out of scope without a call of CleanMyCreateTmpFile, so its working
            // copy stays on the disk.
            Doc first(&f.app);
            first.SetBaseDirFile(f.dir.Path().c_str(), "doc.zdb");
            ASSERT_EQ(first.CopyBaseFileToTmpCopydFile(), 1);
        }
        c.left(f.copy);
        const std::string other = f.dir.File("other.zdb");
        ASSERT_TRUE(Exec(other, saved + "INSERT INTO t VALUES ('A1', 'new'), ('B1', 'new');"));
        // Puts a different file in place under the same name instead of changing the old one, so
        // nothing of the first document remains.
        ASSERT_TRUE(MoveFileExA(other.c_str(), f.base.c_str(), MOVEFILE_REPLACE_EXISTING));

        ModalRecorder::Answer(c.answer);
        Doc again(&f.app);
        again.SetBaseDirFile(f.dir.Path().c_str(), "doc.zdb");
        ASSERT_EQ(again.CopyBaseFileToTmpCopydFile(), 1);
        ModalRecorder::Answer(IDOK);
        again.write = "INSERT INTO t VALUES ('C1', 'saved');";
        EXPECT_NE(again.CopyTmpCopydToBaseFileFile(), 0);
        // The sorted subquery gives the joined text a fixed order. Both rows of the replacement
        // and the saved one must be there: A1=old, or a missing B1, would mean that the save had
        // built on the copy left behind.
        EXPECT_EQ(Query(f.base, "SELECT group_concat(k || '=' || v, ' ') FROM (SELECT * FROM t ORDER BY k);"),
                  "A1=new B1=new C1=saved");
        EXPECT_EQ(Query(f.base, "PRAGMA integrity_check;"), "ok");
        EXPECT_EQ(Owner(f.copy), f.me);
        // Neither the stage nor its journal may remain, whichever case put them there.
        for (const char* left : {".saving", ".saving-journal"}) EXPECT_FALSE(FileExists(f.copy + left)) << left;
        EXPECT_FALSE(FileExists(f.base + ".saving"));
        ModalRecorder::Clear();
    }
}

TEST(FileOperater2, SavingNeedsTheOwnersCopy)
{
    Fixture f;
    Doc doc(&f.app);
    doc.SetBaseDirFile(f.dir.Path().c_str(), "doc.zdb");
    // Nothing has been opened yet, so there is no working copy to save from.
    EXPECT_EQ(doc.CopyTmpCopydToBaseFileFile(), 0);
    EXPECT_FALSE(FileExists(f.copy)) << "a save does not make a missing copy";
    ASSERT_EQ(ModalRecorder::Calls().size(), 1u);
    EXPECT_EQ(ModalRecorder::Calls()[0].caption, "確認");

    ModalRecorder::Clear();
    ASSERT_EQ(doc.CopyBaseFileToTmpCopydFile(), 1);
    ASSERT_TRUE(Exec(f.copy, "CREATE TABLE added (v); INSERT INTO added VALUES ('new');"));
    EXPECT_NE(doc.CopyTmpCopydToBaseFileFile(), 0);
    EXPECT_EQ(Query(f.base, "SELECT v FROM added;"), "new");
    EXPECT_TRUE(FileExists(f.copy)) << "the working copy stays until the program ends";

    // A base file held by another program cannot be replaced.
    HANDLE held = CreateFileA(f.base.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // The share mode of 0 keeps others from opening or replacing the file until the handle is
    // closed.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ModalRecorder::Clear();
    EXPECT_EQ(doc.CopyTmpCopydToBaseFileFile(), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"base_fpathのコピーに失敗しました"}));
    // Closed before the next check, because the query could not open a held file either.
    CloseHandle(held);
    EXPECT_EQ(Query(f.base, "SELECT v FROM added;"), "new") << "the base file is untouched";
    EXPECT_FALSE(FileExists(f.base + ".saving")) << "nothing is left beside it";

    // A document that could not bring its working copy up to date is not saved: the hook
    // told the user, and the base file keeps its content.
    ASSERT_TRUE(Exec(f.copy, "UPDATE added SET v = 'unsaved';"));
    // The SQL in write is empty here, so the hook fails by its answer alone.
    doc.hookResult = 0;
    ModalRecorder::Clear();
    EXPECT_EQ(doc.CopyTmpCopydToBaseFileFile(), 0);
    // The save adds no box of its own, so the user is not told twice.
    EXPECT_TRUE(ModalRecorder::Calls().empty());
    EXPECT_EQ(Query(f.base, "SELECT v FROM added;"), "new");
}

TEST(FileOperater2, EachCopyIsOnTheDiskBeforeTheRenameThatPutsItInPlace)
{
    Fixture f;
    Doc doc(&f.app);
    doc.SetBaseDirFile(f.dir.Path().c_str(), "doc.zdb");
    ASSERT_EQ(doc.CopyBaseFileToTmpCopydFile(), 1);
    ASSERT_TRUE(Exec(f.copy, "CREATE TABLE added (v); INSERT INTO added VALUES ('new');"));
    // Made after the opening and the edit, so only the calls of the save are recorded.
    DiskCalls calls;
    ASSERT_TRUE(calls.ok());
    EXPECT_NE(doc.CopyTmpCopydToBaseFileFile(), 0);
    // Each stage is flushed before its rename, or a power loss could leave the new name on
    // incomplete content. The document is replaced before the working copy: a save cut between the
    // two leaves the copy behind its document, and the next opening makes the copy anew.
    EXPECT_EQ(DiskCalls::Calls(), (std::vector<std::string>{"flush doc.zdb.saving", "move doc.zdb.saving doc.zdb",
                                                            "flush ~doc.zdb.saving", "move ~doc.zdb.saving ~doc.zdb"}));
    EXPECT_EQ(Query(f.base, "SELECT v FROM added;"), "new");
}

TEST(FileOperater2, OpeningFailures)
{
    Fixture f;
    Doc unset(&f.app);
    // Fails before it touches a file, as neither folder nor name was set.
    EXPECT_EQ(unset.CopyBaseFileToTmpCopydFile(), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"base_dirpath,base_fnameが設定されていません"}));
    EXPECT_EQ(ModalRecorder::Calls()[0].caption, "CopyBaseFileToTmpCopydFile()");

    ModalRecorder::Clear();
    Doc missingFolder(&f.app);
    // The folder does not exist, so no base file can be created there and nothing can be copied.
    missingFolder.SetBaseDirFile(f.dir.File("missing").c_str(), "doc.zdb");
    EXPECT_EQ(missingFolder.CopyBaseFileToTmpCopydFile(), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"copy_fpathのコピーに失敗しました"}));
    EXPECT_EQ(Entries(f.app), 0);

    // A working copy held by another program cannot be opened.
    ModalRecorder::Clear();
    // Creates the copy with this user's record, so the held handle is the only obstacle to opening
    // it.
    MakeCopyOwnedBy(f.copy, f.me.c_str());
    HANDLE held = CreateFileA(f.copy.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Doc doc(&f.app);
    doc.SetBaseDirFile(f.dir.Path().c_str(), "doc.zdb");
    EXPECT_EQ(doc.CopyBaseFileToTmpCopydFile(), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"copy_fpathを開けませんでした"}));
    EXPECT_EQ(Entries(f.app), 0);
    // Released before the fixture ends, because Windows does not delete a file that is held
    // without sharing.
    CloseHandle(held);
}

TEST(FileOperater2, ANewCopyThatCannotBeOpenedIsAFailure)
{
    Fixture f;
    // A damaged document: the copy is made, but no owner record can be written into it.
    ASSERT_TRUE(WriteWholeFile(f.base, std::string(4096, 'x')));
    Doc doc(&f.app);
    doc.SetBaseDirFile(f.dir.Path().c_str(), "doc.zdb");
    EXPECT_EQ(doc.CopyBaseFileToTmpCopydFile(), 0);
    EXPECT_FALSE(FileExists(f.copy)) << "no copy without an owner record is left behind";
    EXPECT_EQ(Entries(f.app), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"copy_fpathを開けませんでした"}));
}

TEST(FileOperater2, MemoryDatabaseWithHistoryTables)
{
    Fixture f;
    ASSERT_TRUE(
        Exec(f.base,
             "CREATE TABLE A (k INTEGER PRIMARY KEY, v TEXT); INSERT INTO A VALUES (1,'a'),(2,'b');"
             "CREATE TABLE \"B x\" (w); INSERT INTO \"B x\" VALUES ('表');"
             "CREATE TABLE usertable (owner TEXT, createdate TEXT); INSERT INTO usertable VALUES "
             "('u','d');"));
    Doc doc(&f.app);
    doc.SetBaseDirFile(f.dir.Path().c_str(), "doc.zdb");
    // Counters other than zero, so the checks below show that loading resets them.
    doc.SetSteps(3, 5);
    EXPECT_EQ(doc.PrepareConnectMemoryDb(), 1);
    EXPECT_EQ(doc.GetUpdCnt(), 0);
    EXPECT_EQ(doc.GetMaxUpdCnt(), 0);
    EXPECT_EQ(*doc.GetCpSqlElm()->GetDb(), nullptr) << "the file connection is closed";

    // Borrowed from the document's element, so the test does not close it.
    sqlite3* mem = *doc.GetMMSqlElm()->GetDb();
    ASSERT_NE(mem, nullptr);
    // Like Query, but on the open connection, because a memory database has no path to open a
    // second time. The selected value must not be NULL, since it is made into a string directly.
    auto scalar = [mem](const char* sql) {
        sqlite3_stmt* st = nullptr;
        std::string out = "<none>";
        if (sqlite3_prepare_v2(mem, sql, -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    };
    // The table name with a space has its history table too, which takes quoted names in the SQL.
    // The usertable of the file is not taken over.
    EXPECT_EQ(scalar("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE "
                     "type='table' "
                     "ORDER BY name);"),
              "A,B x,history_A,history_B x");
    // Step 0 is the state as loaded: each history table starts with a copy of its table's rows.
    EXPECT_EQ(scalar("SELECT count(*) FROM history_A WHERE updnum = 0;"), "2");
    EXPECT_EQ(scalar("SELECT v FROM history_A WHERE k = 2;"), "b");
    EXPECT_EQ(scalar("SELECT count(*) FROM \"history_B x\" WHERE updnum = 0;"), "1");

    // The history rule: the newest row per key not above the current step.
    sqlite3_exec(mem, "INSERT INTO history_A VALUES (1,'a1',1),(1,'a2',2);", nullptr, nullptr,
                 nullptr);
    // Key 1 has rows at steps 0, 1 and 2. The limit leaves 'a' and 'a1', and SQLite takes v from
    // the row that holds the maximum, so the answer is 'a1'.
    EXPECT_EQ(
        scalar(
            "SELECT v FROM (SELECT k, v, MAX(updnum) FROM history_A WHERE updnum <= 1 GROUP BY k) "
            "WHERE k = 1;"),
        "a1");

    // Saved back through the working copy.
    ASSERT_EQ(doc.CopyBaseFileToTmpCopydFile(), 1);
    // Loading closed the file connection, so it is opened again, on the working copy this time,
    // before the memory tables are written to it.
    ASSERT_EQ(SQL_Open(f.copy.c_str(), doc.GetCpSqlElm()->GetDb()), 0);
    EXPECT_EQ(doc.RecyncMemoryDbToCopydDb(), 1);
    // Closed before the query below reads the file through its own connection.
    SQL_Close(doc.GetCpSqlElm());
    // Two rows as loaded and the two inserted above.
    EXPECT_EQ(Query(f.copy, "SELECT count(*) FROM history_A;"), "4");
}

TEST(FileOperater2, StepCounters)
{
    ZApliElement app;
    // The counters before and after one operation, with the steps it deleted and the number of
    // redraws it caused.
    struct Case {
        int current, highest;
        char op;  // '+' AddUpdCnt, '<' ModoruHistory, '>' SusumuHistory, '-' RedUpdCnt
        int current2, highest2;
        std::vector<int> deleted;
        int refreshed;
    };
    const Case cases[] = {
        {3, 5, '+', 4, 4, {4}, 0},  // redo steps exist: deleted from the new step on
        {5, 5, '+', 6, 6, {}, 0},  {0, 0, '+', 1, 1, {}, 0},
        {0, 2, '<', 0, 2, {}, 1},                             // nothing to undo, still redrawn
        {2, 2, '<', 1, 2, {}, 1},  {2, 2, '>', 2, 2, {}, 1},  // nothing to redo, still redrawn
        {1, 2, '>', 2, 2, {}, 1},  {0, 3, '-', 0, 3, {}, 0},
        {2, 3, '-', 1, 3, {}, 0},
    };
    for (const Case& c : cases) {
        // A new document for each case, so the recorded calls start empty.
        Doc doc(&app);
        doc.SetSteps(c.current, c.highest);
        switch (c.op) {
        case '+': doc.AddUpdCnt(); break;
        // Undo answers 1 even at step 0, where the counter stays as it is.
        case '<': EXPECT_EQ(doc.ModoruHistory(), 1); break;
        case '>': EXPECT_EQ(doc.SusumuHistory(), 1); break;
        // Lowers the current step alone and stops at 0; the highest step stays, and nothing is
        // deleted or redrawn.
        case '-': doc.RedUpdCnt(); break;
        }
        EXPECT_EQ(doc.GetUpdCnt(), c.current2) << c.op << c.current;
        EXPECT_EQ(doc.GetMaxUpdCnt(), c.highest2) << c.op << c.current;
        EXPECT_EQ(doc.deleted, c.deleted) << c.op << c.current;
        EXPECT_EQ(doc.refreshed, c.refreshed) << c.op << c.current;
    }
    Doc doc(&app);
    doc.SetSteps(4, 7);
    doc.InitUpdCnt();
    // Counters do not go below 0, so a sum of 0 means that both were reset.
    EXPECT_EQ(doc.GetUpdCnt() + doc.GetMaxUpdCnt(), 0);
}

TEST(FileOperater2, CleanUpDeletesOnlyThisUsersCopies)
{
    Fixture f;
    ZFileListX* list = f.app.GetMyCreateTmpFileList();
    // Lists a path without making the file, so "~gone.zdb" gets an entry and nothing on the disk.
    auto add = [&](const std::string& name) {
        ZTmpFileListXElement* e = list->CreateTmpElm();
        e->SetFilePath(f.dir.File(name).c_str());
        return e;
    };
    MakeCopyOwnedBy(f.dir.File("~mine.zdb"), f.me.c_str());
    MakeCopyOwnedBy(f.dir.File("~theirs.zdb"), "someone else");
    MakeCopyOwnedBy(f.dir.File("~held.zdb"), f.me.c_str());
    // Not a database, so no owner can be read from it and the clean-up has to leave it alone.
    ASSERT_TRUE(WriteWholeFile(f.dir.File("~damaged.zdb"), std::string(2048, 'z')));
    ZTmpFileListXElement* mine = add("~mine.zdb");
    ZTmpFileListXElement* theirs = add("~theirs.zdb");
    ZTmpFileListXElement* held = add("~held.zdb");
    add("~damaged.zdb");
    add("~gone.zdb");

    {
        // Held without sharing during the clean-up, so the copy cannot be opened although its
        // record names this user.
        HANDLE hold = CreateFileA(f.dir.File("~held.zdb").c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(hold, INVALID_HANDLE_VALUE);
        CleanMyCreateTmpFile(&f.app);
        CloseHandle(hold);
    }
    EXPECT_FALSE(FileExists(f.dir.File("~mine.zdb")));
    // Only an entry whose file was deleted is marked; the marks of the kept files stay 0.
    EXPECT_EQ(mine->isDel(), 1);
    EXPECT_TRUE(FileExists(f.dir.File("~theirs.zdb"))) << "taken over by another user";
    EXPECT_EQ(theirs->isDel(), 0);
    EXPECT_TRUE(FileExists(f.dir.File("~held.zdb"))) << "could not be opened";
    EXPECT_EQ(held->isDel(), 0);
    EXPECT_TRUE(FileExists(f.dir.File("~damaged.zdb")));
    EXPECT_FALSE(FileExists(f.dir.File("~gone.zdb"))) << "a missing copy is not made";
    // A deleted copy is marked in its entry, and the entry is not taken off the list.
    EXPECT_EQ(Entries(f.app), 5) << "the entries stay";
    EXPECT_TRUE(ModalRecorder::Calls().empty());
}

TEST(FileOperater2, SnapshotOfTheOlderScheme)
{
    Fixture f;
    ASSERT_TRUE(Exec(f.base, "CREATE TABLE s (v); INSERT INTO s VALUES ('snap');"));
    ZSqlElement db;
    ASSERT_EQ(SQL_Open(f.base.c_str(), db.GetDb()), 0);
    int step = 3;
    // The step names the snapshot, 3 giving 3.hdb. It is passed by address, but this call leaves
    // it unchanged.
    BuckupHistoryFile(&step, f.dir.Path().c_str(), &db);
    SQL_Close(&db);
    EXPECT_EQ(step, 3);
    EXPECT_EQ(Query(f.dir.File("3.hdb"), "SELECT v FROM s;"), "snap");
}

namespace {

// A view that counts its redraws.
class CountingView : public ZBitMapControl {
public:
    // The base constructor takes a char* that is not const, hence the cast of the literal.
    CountingView() : ZBitMapControl(const_cast<char*>(""), 0, 0, 10, 10) {}
    // Does nothing, so the view needs no window.
    void Show(HWND, int) override {}
    using ZBitMapControl::Draw;
    // Hides the other forms of Draw in the base class, which the using line above makes visible
    // again.
    void Draw() override { ++draws; }
    int draws = 0;
};

// A document of the snapshot scheme: its database, the snapshots 0.hdb .. n.hdb each
// holding the step's number in table s, undo and redo buttons and a view.
struct Snapshots {
    explicit Snapshots(int last)
    {
        // EXPECT and not ASSERT, because a failed ASSERT returns and a constructor does not allow
        // that form.
        EXPECT_TRUE(Exec(doc, "CREATE TABLE s (v);"));
        EXPECT_EQ(SQL_Open(doc.c_str(), db.GetDb()), 0);
        // The last pass also decides what the document shows: Snapshots(2) leaves 0.hdb, 1.hdb and
        // 2.hdb, and table s holds "2".
        for (int n = 0; n <= last; ++n) Write(n);
        // Both buttons start disabled, so each test enables what its starting step calls for.
        undo.isEnable(0);
        redo.isEnable(0);
    }
    // Runs before the members are destroyed, so the document is closed by the time dir goes.
    ~Snapshots() { SQL_Close(&db); }
    void Write(int n)
    {
        // Written through a connection of its own, while db stays open on the same file.
        Exec(doc, "DELETE FROM s; INSERT INTO s VALUES ('" + std::to_string(n) + "');");
        // n is this function's own copy, so passing its address cannot disturb the caller's loop.
        BuckupHistoryFile(&n, dir.Path().c_str(), &db);
    }
    std::string Shown() { return Query(doc, "SELECT v FROM s;"); }
    bool Has(int n) { return FileExists(dir.File(std::to_string(n) + ".hdb")); }

    // Declared first, because doc is built from it.
    TempDir dir{"hdb"};
    std::string doc = dir.File("doc.db");
    ZSqlElement db;
    ZPanelIconButtonElement undo, redo;
    CountingView view;
};

std::vector<int> Ids(ZStringListX& list)
{
    std::vector<int> ids;
    // List positions count from 1, while the step ids begin at 0.
    for (int i = 1; i <= list.GetCount(); ++i) ids.push_back(list.GetIndexElement(i)->GetId());
    return ids;
}

}  // namespace

TEST(FileOperater2, ANewSnapshotStepDropsTheStepsAfterIt)
{
    Snapshots f(4);
    ZStringListX steps;
    for (int i = 0; i <= 4; ++i) steps.CreateIdElm(i, "step");
    // Two steps below the newest snapshot, as after two undos, so steps 3 and 4 could still be
    // redone.
    int step = 2;
    f.redo.isEnable(1);
    IncrementHistoryFile(&step, f.dir.Path().c_str(), &f.undo, &f.redo, &f.db, &f.view, &steps);
    EXPECT_EQ(step, 3);
    EXPECT_TRUE(f.Has(2));
    // The step is 3 now, but its old snapshot is gone and this call makes no new one. Keeping it
    // would let a redo bring back a state from the abandoned branch.
    EXPECT_FALSE(f.Has(3));
    EXPECT_FALSE(f.Has(4));
    // The list loses the same steps as the folder, so what it shows still matches the files.
    EXPECT_EQ(Ids(steps), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(f.undo.isEnable(), 1);
    // With the later snapshots deleted there is nothing left to redo.
    EXPECT_EQ(f.redo.isEnable(), 0);
    EXPECT_EQ(f.view.draws, 1);
    EXPECT_EQ(f.Shown(), "4") << "the database is the caller's to write";

    // At the top of the history nothing is deleted, and no list is needed.
    IncrementHistoryFile(&step, f.dir.Path().c_str(), &f.undo, &f.redo, &f.db, nullptr, nullptr);
    EXPECT_EQ(step, 4);
    // The step went from 3 to 4 and the older snapshots are still there for undo.
    EXPECT_TRUE(f.Has(2));
}

TEST(FileOperater2, SnapshotUndoAndRedoWalkTheFilesAndTheButtons)
{
    Snapshots f(2);
    int step = 2;
    f.undo.isEnable(1);
    const char* folder = f.dir.Path().c_str();
    struct Move {
        const char* what;
        // Undo and redo share this signature, so a row of the table can name either.
        void (*go)(int*, const char*, ZPanelIconButtonElement*, ZPanelIconButtonElement*,
                   ZSqlElement*, ZBitMapControl*);
        int step;
        const char* shown;
        int undo, redo;
    } moves[] = {
        {"undo to 1", DecrementHistoryFile, 1, "1", 1, 1},
        {"undo to 0", DecrementHistoryFile, 0, "0", 0, 1},
        {"undo at 0", DecrementHistoryFile, 0, "0", 0, 1},
        {"redo to 1", ReIncrementHistoryFile, 1, "1", 1, 1},
        {"redo to 2", ReIncrementHistoryFile, 2, "2", 1, 0},
        {"redo at the top", ReIncrementHistoryFile, 2, "2", 1, 0},
    };
    int draws = 0;
    // The rows run in order on the same step, buttons and database, so each starts where the one
    // before ended and they cannot be reordered. Undo is enabled above step 0, and redo while a
    // later snapshot exists.
    for (const Move& m : moves) {
        m.go(&step, folder, &f.undo, &f.redo, &f.db, &f.view);
        EXPECT_EQ(step, m.step) << m.what;
        // The document itself has to hold the content of the snapshot, though db is open on it all
        // the while.
        EXPECT_EQ(f.Shown(), m.shown) << m.what;
        EXPECT_EQ(f.undo.isEnable(), m.undo) << m.what;
        EXPECT_EQ(f.redo.isEnable(), m.redo) << m.what;
        // The two rows that cannot move count as well, so draws rises by one for each row.
        EXPECT_EQ(f.view.draws, ++draws) << m.what << ": the view is redrawn every time";
    }
}
