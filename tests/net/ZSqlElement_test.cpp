// The SQLite helpers on temporary databases: opening and closing with their retries,
// queries into SQLLists, the bulk writers, backup and the in-memory working copy.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <thread>
#include <vector>

#include "ModalRecorder.h"
#include "NetTestSupport.h"
#include "TestWindows.h"
#include "ZControl.h"
#include "ZSqlApliRect.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"

namespace {

// Records every statement SQLite starts on a connection.
struct Trace {
    // The texts are kept in the order the statements started, with bound values written into them.
    std::vector<std::string> statements;
    // SQLite calls back through a plain C function pointer, so this is static and finds its object
    // through ctx, the last argument given to sqlite3_trace_v2. For SQLITE_TRACE_STMT, p is the
    // prepared statement.
    static int Callback(unsigned, void* ctx, void* p, void*)
    {
        auto* self = static_cast<Trace*>(ctx);
        // The expanded text is allocated by SQLite and has to go back through sqlite3_free. It is
        // null when memory runs out, which is recorded as an empty text.
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
        self->statements.push_back(sql ? sql : "");
        sqlite3_free(sql);
        return 0;
    }
    // The connection keeps the bare pointer to this object, so no statement may run on it once the
    // Trace is gone. The tests hold to this, as TearDown only closes the connection.
    void Attach(sqlite3* db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT, Callback, this); }
    // The comparison is case-sensitive and looks at the start of the text only: "BEGIN" finds the
    // transaction start written in capitals, "insert" the rows written with kInsert.
    int Count(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& s : statements)
            if (s.compare(0, prefix.size(), prefix) == 0) ++n;
        return n;
    }
};

// Gives a test a temporary folder with an open test.db and an empty price table. The primary key
// over code and date matters: a second row with the same pair is how the tests provoke a
// constraint error.
class SqlTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir = std::make_unique<TempDir>("sql");
        ASSERT_EQ(SQL_Open(dir->File("test.db").c_str(), el.GetDb()), SQLITE_OK);
        Exec("CREATE TABLE kabukadb (code TEXT, date TEXT, name TEXT, close REAL, volume INTEGER, img BLOB,"
             " PRIMARY KEY(code, date));");
    }
    void TearDown() override
    {
        // The connection is closed before the folder is removed, since Windows would not delete a
        // database file that is still open.
        sqlite3_close(*el.GetDb());
        el.InitDb();
        dir.reset();
    }
    // The assertion sits in a void helper, so a failure leaves Exec only. The test is marked as
    // failed but carries on.
    void Exec(const char* sql) { ASSERT_EQ(SQL_exec(*el.GetDb(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
    // The elements are made in the order of the columns and question marks in kInsert, so the two
    // must be changed together. img is in neither and stays NULL.
    static void AddPriceRow(SQLList* list, const char* code, const char* date, const char* name, double close,
                            long long volume)
    {
        SQLListRow* row = list->CreateElm();
        row->CreateElm("code", SQL_TYPE_TEXT)->SetText(code);
        row->CreateElm("date", SQL_TYPE_TEXT)->SetText(date);
        row->CreateElm("name", SQL_TYPE_TEXT)->SetText(name);
        row->CreateElm("close", SQL_TYPE_REAL)->SetDoubleValue(close);
        row->CreateElm("volume", SQL_TYPE_INTEGER)->SetValue(volume);
    }
    std::string Count(const char* where = "")
    {
        // The buffer starts empty, so a failed query gives "" and can be told from a real count of
        // "0". A where text must begin with a space, as it is pasted directly after the table
        // name.
        char buf[ZSQL_COUNT_BUFFER] = "";
        std::string sql = std::string("select count(*) from kabukadb") + where + ";";
        SQL_exec(*el.GetDb(), sql.c_str(), SetRowCountCallback, buf, nullptr);
        return buf;
    }
    std::unique_ptr<TempDir> dir;
    ZSqlElement el;
};

const char kInsert[] = "insert into kabukadb (code,date,name,close,volume) values (?,?,?,?,?)";

// A window control that records the caption each time it is painted.
class PaintRecorder : public ZControl {
public:
    PaintRecorder() : ZControl(const_cast<char*>(""), 0, 0, 200, 20) {}
    void Show(HWND parent, int id) override
    {
        CreateZControlWindow("ztestpaintrecorder", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 20, parent,
                             static_cast<UINT_PTR>(id), GetModuleHandleA(nullptr), nullptr, CS_HREDRAW | CS_VREDRAW);
    }
    // The caption is noted at the moment of painting, so the list shows what was on screen and not
    // merely what was set.
    LRESULT OnPaint(HWND hwnd, WPARAM w, LPARAM l) override
    {
        char* c = GetCaption();
        painted.push_back(c ? c : "");
        return ZControl::OnPaint(hwnd, w, l);
    }
    std::vector<std::string> painted;
};

}  // namespace

TEST_F(SqlTest, JapaneseTextRoundTripsAsUtf8)
{
    SQLList* list = el.GetSqlList();
    AddPriceRow(list, "7203", "2025-04-10", "トヨタ自動車", 2890.5, 1234567);
    AddPriceRow(list, "1301", "2025-04-10", "極洋 表ソ", 4100, 8900);
    EXPECT_EQ(ExecSqlElm2(*el.GetDb(), kInsert, list), 2);

    // Stored as UTF-8 ...
    sqlite3_stmt* st = nullptr;
    // This reads through SQLite directly, without the helpers' conversion, so the comparison sees
    // the bytes as they lie in the file.
    sqlite3_prepare_v2(*el.GetDb(), "select name from kabukadb where code='1301'", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), SjisToUtf8("極洋 表ソ"));
    sqlite3_finalize(st);

    // ... and read back as Shift-JIS, typed by the declared columns only.
    el.InitSqlList();
    el.GetSqlList()->GetColumnList()->CreateElm("name", SQL_TYPE_TEXT);
    el.GetSqlList()->GetColumnList()->CreateElm("close", SQL_TYPE_REAL);
    el.GetSqlList()->GetColumnList()->CreateElm("volume", SQL_TYPE_INTEGER);
    ASSERT_EQ(SQL_exec(*el.GetDb(), "select * from kabukadb order by code;", SetSqlSQListCallback, el.GetSqlList(),
                       el.GetSqlErrMsg()),
              SQLITE_OK);
    auto* row = static_cast<SQLListRow*>(el.GetSqlList()->GetFirstElement());
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->GetKeyElement("name")->GetText(), "極洋 表ソ");
    EXPECT_DOUBLE_EQ(row->GetKeyElement("close")->GetDoubleValue(), 4100);
    EXPECT_EQ(row->GetKeyElement("code"), nullptr);  // not declared
    // The query sorts by code, so 1301 comes first although it was added second, and the next row
    // is 7203 with its volume of 1234567.
    auto* second = static_cast<SQLListRow*>(row->GetNextElement());
    EXPECT_EQ(second->GetKeyElement("volume")->GetValue(), 1234567);
}

TEST_F(SqlTest, NullValuesAndUndeclaredColumnsAreLeftOut)
{
    // SQLite accepts NULL in a primary key column that is not an INTEGER PRIMARY KEY, so this
    // insert succeeds despite the key.
    Exec("insert into kabukadb (code, date) values (NULL, '2025-01-01');");
    el.InitSqlList();
    el.GetSqlList()->GetColumnList()->CreateElm("code", SQL_TYPE_TEXT);
    SQL_exec(*el.GetDb(), "select * from kabukadb;", SetSqlSQListCallback, el.GetSqlList(), nullptr);
    // The row itself is still listed. It has no elements because code is NULL and date was not
    // declared.
    ASSERT_EQ(el.GetSqlList()->GetCount(), 1);
    EXPECT_EQ(static_cast<SQLListRow*>(el.GetSqlList()->GetFirstElement())->GetCount(), 0);
}

TEST_F(SqlTest, BulkWriteIsOneTransaction)
{
    Trace trace;
    trace.Attach(*el.GetDb());
    // This gives "2025-01-10" to "2025-01-59". Not all are real dates, but the column is text and
    // the key needs them only to differ.
    for (int i = 0; i < 50; ++i) AddPriceRow(el.GetSqlList(), "7203", ("2025-01-" + std::to_string(i + 10)).c_str(), "", 1, 1);
    EXPECT_EQ(ExecSqlElm2(*el.GetDb(), kInsert, el.GetSqlList()), 50);
    EXPECT_EQ(trace.Count("BEGIN"), 1);
    EXPECT_EQ(trace.Count("COMMIT"), 1);
    EXPECT_EQ(trace.Count("insert"), 50);
    EXPECT_EQ(Count(), "50");
    // A nonzero autocommit state means no transaction is left open on the connection.
    EXPECT_TRUE(sqlite3_get_autocommit(*el.GetDb()));
}

TEST_F(SqlTest, EmptyListWritesNothing)
{
    // The trace would show even a bare BEGIN and COMMIT around no rows, which the return value 0
    // could not.
    Trace trace;
    trace.Attach(*el.GetDb());
    EXPECT_EQ(ExecSqlElm2(*el.GetDb(), kInsert, el.GetSqlList()), 0);
    ExecSqlElm(kInsert, &el);
    EXPECT_TRUE(trace.statements.empty());
    EXPECT_TRUE(ModalRecorder::Calls().empty());
}

TEST_F(SqlTest, FailedRowIsReportedAndTheOthersStay)
{
    // The second row repeats the code and date of the first and breaks the primary key, while the
    // third is new. That makes two successes and one failure, and shows that rows after a failed
    // one are still written.
    auto fill = [](SQLList* list) {
        list->InitSqlList();
        AddPriceRow(list, "7203", "2025-04-10", "a", 1, 1);
        AddPriceRow(list, "7203", "2025-04-10", "dup", 2, 2);
        AddPriceRow(list, "7203", "2025-04-11", "c", 3, 3);
    };
    fill(el.GetSqlList());
    EXPECT_EQ(ExecSqlElm2(*el.GetDb(), kInsert, el.GetSqlList()), 2);
    auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, "dberror=19");
    EXPECT_EQ(calls[0].text, "SQLITE_CONSTRAINT(違反のため強制終了)");
    EXPECT_EQ(Count(), "2");

    // Without emptying the table, the rows kept from the first run would make all three inserts
    // fail.
    Exec("delete from kabukadb;");
    ModalRecorder::Clear();
    fill(el.GetSqlList());
    // The last argument 0 suppresses the message box for a failed row. The count of written rows
    // stays the same.
    EXPECT_EQ(ExecSqlElm2(*el.GetDb(), kInsert, el.GetSqlList(), 0), 2);
    EXPECT_TRUE(ModalRecorder::Calls().empty());
}

TEST_F(SqlTest, ElementWriterCountsAndShowsProgressAtOnce)
{
    TestHost host;
    PaintRecorder progress;
    progress.Show(host.hwnd(), 5);
    AddPriceRow(el.GetSqlList(), "7203", "2025-04-10", "a", 1, 1);
    AddPriceRow(el.GetSqlList(), "7203", "2025-04-10", "dup", 2, 2);
    AddPriceRow(el.GetSqlList(), "7203", "2025-04-11", "c", 3, 3);
    ExecSqlElm(kInsert, &el, &progress);
    EXPECT_EQ(el.GetSuccessCnt(), 2);
    EXPECT_EQ(el.GetErrorCnt(), 1);
    // The counts run on from row to row: the first row succeeds, the duplicate fails, the third
    // succeeds.
    std::vector<std::string> expected = {"1 件登録, 0 件エラー", "1 件登録, 1 件エラー", "2 件登録, 1 件エラー"};
    // Windows merges pending paints, so three separate entries appear only if the control is
    // repainted right after each row. A caption that was merely invalidated would show up once,
    // with the final counts.
    EXPECT_EQ(progress.painted, expected);
    auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "dberror=19");
    EXPECT_EQ(calls[0].caption, "dberror");
    // Each row's result word holds the result of clearing its bindings.
    EXPECT_EQ(static_cast<SQLListRow*>(el.GetSqlList()->GetFirstElement())->GetResult(), SQLITE_OK);
    DestroyWindow(progress.GetHWND());
}

TEST_F(SqlTest, FailedPrepareIsShownAndEveryRowFails)
{
    AddPriceRow(el.GetSqlList(), "7203", "2025-04-10", "a", 1, 1);
    // The 0 silences errors of single rows, but a statement that cannot be prepared is reported
    // all the same. The box then carries SQLite's own message, which names the missing table.
    EXPECT_EQ(ExecSqlElm2(*el.GetDb(), "insert into nosuchtable values (?,?,?,?,?)", el.GetSqlList(), 0), 0);
    auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, "");
    EXPECT_NE(calls[0].text.find("nosuchtable"), std::string::npos);
    // A failed prepare must not leave a transaction open either, or later writes on this
    // connection would hang in it uncommitted.
    EXPECT_TRUE(sqlite3_get_autocommit(*el.GetDb()));
}

TEST_F(SqlTest, LockedDatabaseIsWaitedForThenGivenUp)
{
    // Another connection holds the write lock for a while: the writer waits and succeeds.
    sqlite3* other = nullptr;
    ASSERT_EQ(SQL_Open(dir->File("test.db").c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 5000);  // its COMMIT waits for the writer's shared lock
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    // The lock is held for about half a second, well inside the writer's patience, so the insert
    // below first meets a busy database and then gets through.
    std::thread release([other] {
        Sleep(500);
        sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    });
    AddPriceRow(el.GetSqlList(), "7203", "2025-04-10", "a", 1, 1);
    EXPECT_EQ(ExecSqlElm2(*el.GetDb(), kInsert, el.GetSqlList()), 1);
    // The COMMIT has to be finished before the same connection can begin its next transaction. A
    // thread object destroyed without being joined would also end the program.
    release.join();

    // Held past the bound: nothing is written, one report, and the wait ends.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    el.InitSqlList();
    // There are two rows but one report is expected below: giving up on the lock ends the whole
    // call, and the second row does not report again.
    AddPriceRow(el.GetSqlList(), "7203", "2025-04-11", "b", 1, 1);
    AddPriceRow(el.GetSqlList(), "7203", "2025-04-12", "c", 1, 1);
    DWORD start = GetTickCount();
    EXPECT_EQ(ExecSqlElm2(*el.GetDb(), kInsert, el.GetSqlList()), 0);
    DWORD took = GetTickCount() - start;
    EXPECT_GE(took, static_cast<DWORD>(ZSQL_BUSY_WAIT_MS - 500));
    EXPECT_LT(took, static_cast<DWORD>(ZSQL_BUSY_WAIT_MS + 5000));
    auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    // 5 is SQLITE_BUSY. The list has just this one entry, which also shows that the earlier
    // successful wait raised no box.
    EXPECT_EQ(calls[0].caption, "dberror=5");
    EXPECT_TRUE(sqlite3_get_autocommit(*el.GetDb()));

    // stepAndHandleResult gives up after ten busy steps.
    sqlite3_stmt* st = nullptr;
    // BEGIN IMMEDIATE keeps out other writers but not readers, so the schema can be read and the
    // prepare works. Only the step that wants to write is refused.
    sqlite3_prepare_v2(*el.GetDb(), "insert into kabukadb (code,date) values ('1','2')", -1, &st, nullptr);
    start = GetTickCount();
    EXPECT_EQ(stepAndHandleResult(*el.GetDb(), st), SQLITE_BUSY);
    EXPECT_GE(GetTickCount() - start, 90u);
    sqlite3_finalize(st);
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(SqlTest, OpenRetriesThenFails)
{
    // The pointer starts with a non-null junk value that is never followed, so null afterwards
    // proves that the failed open has set it.
    sqlite3* db = reinterpret_cast<sqlite3*>(1);
    DWORD start = GetTickCount();
    EXPECT_EQ(SQL_Open(dir->File("no\\such\\folder\\x.db").c_str(), &db), SQLITE_CANTOPEN);
    DWORD took = GetTickCount() - start;
    // The lower bound shows that the open was tried again with pauses between, the upper one that
    // it does not go on for long.
    EXPECT_GE(took, 350u);
    EXPECT_LT(took, 2000u);
    EXPECT_EQ(db, nullptr);
    EXPECT_EQ(SQL_Open_ReadOnly(dir->File("missing.db").c_str(), &db), SQLITE_CANTOPEN);
    // A read-only open must not create the file it fails to find.
    EXPECT_FALSE(FileExists(dir->File("missing.db")));
}

TEST_F(SqlTest, JapanesePathsOpen)
{
    std::string folder = dir->File("株価表ソ");
    CreateDirectoryA(folder.c_str(), nullptr);
    sqlite3* db = nullptr;
    ASSERT_EQ(SQL_Open((folder + "\\データ.db").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "create table t(a);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Looking the file up by its Shift-JIS name shows that it was created under that very name and
    // not under a misread one.
    EXPECT_TRUE(FileExists(folder + "\\データ.db"));
}

namespace {

// UTF-8 of a source text (the sources' own literals are Shift-JIS).
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// One path together with the two forms SQLite can be given. A null query means that nothing is
// appended to the URI.
struct PathCase {
    const char* what;
    std::string path;   // Shift-JIS, as the programs hold it
    const char* query;
    std::string name;   // what SQL_PathName gives SQLite (UTF-8)
    std::string uri;    // what SQL_PathUri gives
};

}  // namespace

TEST(SqlPath, NamesAndUrisOfDrivesSharesAndEveryAwkwardCharacter)
{
    // 表 and ソ end in 0x5C, the byte of a backslash.
    const std::string longFolder = "C:\\" + std::string(240, 'a');
    // With "\k.db" added, the drive path has 3 + 240 + 5 = 248 characters and the share path 15 +
    // 240 + 5 = 260. Both are long enough to get the extended prefix.
    const std::string longShare = "\\\\server\\share\\" + std::string(240, 'b');
    const std::vector<PathCase> cases = {
        {"drive", "C:\\data\\kabuka.db", nullptr, "C:\\data\\kabuka.db", "file:///C:/data/kabuka.db"},
        {"query kept", "C:\\data\\x.vkrt", "?mode=ro", "C:\\data\\x.vkrt", "file:///C:/data/x.vkrt?mode=ro"},
        {"network share", "\\\\server\\share\\x.vkrt", nullptr, "\\\\server\\share\\x.vkrt",
         "file:////server/share/x.vkrt"},
        {"spaces", "C:\\my docs\\a b.db", nullptr, "C:\\my docs\\a b.db", "file:///C:/my%20docs/a%20b.db"},
        {"hash and question mark", "C:\\no#1\\what?.db", nullptr, "C:\\no#1\\what?.db",
         "file:///C:/no%231/what%3F.db"},
        {"percent", "C:\\100%\\%41.db", nullptr, "C:\\100%\\%41.db", "file:///C:/100%25/%2541.db"},
        {"apostrophe", "C:\\Bob's\\a.db", nullptr, "C:\\Bob's\\a.db", "file:///C:/Bob%27s/a.db"},
        {"trail byte 0x5C", "C:\\users\\山田\\表ソ\\a.db", nullptr, U8(u8"C:\\users\\山田\\表ソ\\a.db"),
         "file:///C:/users/%E5%B1%B1%E7%94%B0/%E8%A1%A8%E3%82%BD/a.db"},
        {"memory", ":memory:", nullptr, ":memory:", "file::memory:"},
        {"near MAX_PATH", longFolder + "\\k.db", nullptr, "\\\\?\\" + longFolder + "\\k.db",
         "file:///%5C%5C%3F%5CC:%5C" + std::string(240, 'a') + "%5Ck.db"},
        {"near MAX_PATH, slashes", longFolder + "/k.db", nullptr, "\\\\?\\" + longFolder + "\\k.db",
         "file:///%5C%5C%3F%5CC:%5C" + std::string(240, 'a') + "%5Ck.db"},
        {"network share near MAX_PATH", longShare + "\\k.db", nullptr,
         "\\\\?\\UNC\\server\\share\\" + std::string(240, 'b') + "\\k.db",
         "file:///%5C%5C%3F%5CUNC%5Cserver%5Cshare%5C" + std::string(240, 'b') + "%5Ck.db"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(SQL_PathName(c.path.c_str()), c.name) << c.what;
        EXPECT_EQ(SQL_PathUri(c.path.c_str(), c.query), c.uri) << c.what;
    }
    EXPECT_EQ(SQL_PathName("C:\\\x81"), "") << "a lead byte without its trail byte";
}

TEST_F(SqlTest, DatabasesOpenByNameAndByUriWhateverTheirFolderIsCalled)
{
    // In the temporary folder, itself under the Japanese user's profile.
    for (const char* folderName : {"a b", "no#1", "100%", "Bob's", "株価表ソ", "%41"}) {
        SCOPED_TRACE(folderName);
        const std::string folder = dir->File(folderName);
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        // The file name is Japanese in every round, so the folder names that are plain ASCII also
        // go through the conversion.
        const std::string path = folder + "\\データ.db";
        sqlite3* db = nullptr;
        ASSERT_EQ(SQL_Open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "create table t(a); insert into t values (7);", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        ASSERT_TRUE(FileExists(path));
        db = nullptr;
        // SQLITE_OPEN_URI is needed for SQLite to read the text as a URI and not as a file name.
        // Reading back the 7 shows that both forms lead to the same file.
        ASSERT_EQ(sqlite3_open_v2(SQL_PathUri(path.c_str(), "?mode=ro").c_str(), &db,
                                  SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), SQLITE_OK);
        ZSqlStatement st(db, "select a from t;");
        ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st.get(), 0), 7);
        // The select is still standing on its row. Assigning an empty statement finalises it, as
        // sqlite3_close would otherwise refuse with SQLITE_BUSY and leave the file open.
        st = ZSqlStatement();
        sqlite3_close(db);
    }
}

TEST_F(SqlTest, ADatabaseWhoseJournalPassesMaxPathTakesWrites)
{
    // The folder fills the path up to a name of 250 characters: the journal beside it has
    // more than MAX_PATH.
    char temp[MAX_PATH];
    // The length is worked out from the absolute path, since that is the one which counts against
    // the limit.
    GetFullPathNameA(dir->Path().c_str(), sizeof temp, temp, nullptr);
    std::string folder = temp;
    // The 6 is one backslash before the folder and the five characters of "\k.db". A base path of
    // 60 characters gets 184 times x: 60 + 1 + 184 + 5 = 250. The base must stay below 244
    // characters, or the unsigned subtraction leaves no name or wraps.
    folder += "\\" + std::string(250 - folder.size() - 6, 'x');
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string path = folder + "\\k.db";
    ASSERT_EQ(path.size(), 250u);
    sqlite3* db = nullptr;
    ASSERT_EQ(SQL_Open(path.c_str(), &db), SQLITE_OK);
    // The explicit transaction makes SQLite write its rollback journal beside the database, so the
    // insert works only if that longer name can be opened too.
    EXPECT_EQ(sqlite3_exec(db, "create table t(a); begin; insert into t values (1); commit;", nullptr, nullptr,
                           nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FileExists(path + "-journal"));
}

TEST_F(SqlTest, CloseRetriesWhileAStatementIsOpen)
{
    ZSqlElement other;
    ASSERT_EQ(SQL_Open(dir->File("test.db").c_str(), other.GetDb()), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // A prepared statement that is not finalised is enough for sqlite3_close to answer
    // SQLITE_BUSY. It need not have been stepped.
    sqlite3_prepare_v2(*other.GetDb(), "select 1", -1, &st, nullptr);
    DWORD start = GetTickCount();
    EXPECT_EQ(SQL_Close(&other), SQLITE_BUSY);
    EXPECT_GE(GetTickCount() - start, 5500u);
    auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "dberror=5");
    EXPECT_EQ(calls[0].caption, "closeerror");
    sqlite3_finalize(st);
    // A failed close leaves the connection in its element, so the same call succeeds once the
    // statement is gone, and only then is the pointer cleared.
    EXPECT_EQ(SQL_Close(&other), 0);
    EXPECT_EQ(*other.GetDb(), nullptr);
}

TEST_F(SqlTest, StatementScopeFinalisesOnEveryPath)
{
    sqlite3* db = *el.GetDb();
    // Walks the connection's own list of statements that are prepared and not yet finalised, so a
    // leaked one is counted even when no variable refers to it any more.
    auto open = [db] {
        int n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) ++n;
        return n;
    };
    {
        ZSqlStatement st(db, "select 1 union all select 2;");
        ASSERT_TRUE(st);
        ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW);  // left in the middle of its rows
        EXPECT_EQ(open(), 1);
    }
    EXPECT_EQ(open(), 0);

    {
        ZSqlStatement a(db, "select 1;");
        // The move has to empty its source. If both objects kept the handle, it would be finalised
        // twice.
        ZSqlStatement b = std::move(a);
        EXPECT_FALSE(a);
        EXPECT_TRUE(b);
        ZSqlStatement c(db, "select 2;");
        c = std::move(b);  // c's own statement is finalised
        // Three objects exist here but just one statement, "select 1;", which has moved from a
        // through b to c.
        EXPECT_EQ(open(), 1);
        c.Prepare(db, "select 3;");  // so is the one a new prepare replaces
        EXPECT_EQ(open(), 1);
    }
    EXPECT_EQ(open(), 0);

    ZSqlStatement bad(db, "select * from nosuchtable;");
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.PrepareResult(), SQLITE_ERROR);
    // A text without any statement also gives an empty object, but with SQLITE_OK. PrepareResult
    // is therefore what tells a faulty statement from an empty one.
    ZSqlStatement none(db, " ;");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.PrepareResult(), SQLITE_OK);
    const char* tail = nullptr;
    // Only the first statement is compiled. The tail points to just behind its semicolon, where a
    // caller would go on.
    ZSqlStatement first(db, "select 1; select 2;", &tail);
    EXPECT_STREQ(tail, " select 2;");
}

TEST(SqlText, QuotesAreDoubledWithinTheBuffer)
{
    // size is the capacity the function is told, terminator included, and not the real 16 bytes of
    // the buffer. "no quotes" fills its 10 bytes exactly and passes. When the doubled text does
    // not fit, the result is 0 and the text stays as it was.
    struct Case {
        const char* in;
        size_t size;
        int result;
        const char* out;
    } cases[] = {
        {"a'b", 16, 1, "a''b"},
        {"''", 16, 1, "''''"},
        {"表'ソ", 16, 1, "表''ソ"},
        {"no quotes", 10, 1, "no quotes"},
        {"it's", 5, 0, "it's"},  // "it''s" needs 6 bytes
        {"it's", 6, 1, "it''s"},
    };
    for (const Case& c : cases) {
        char buf[16];
        strcpy(buf, c.in);
        EXPECT_EQ(SetSingleQuatationEscape(buf, c.size), c.result) << c.in;
        EXPECT_STREQ(buf, c.out);
    }
}

TEST(SqlText, ErrorTextsByCode)
{
    // This wording for code 19 differs from the one ExecSqlElm2 shows in its message box, so a
    // change to one text does not carry over to the other.
    EXPECT_STREQ(getSqliteErrorMessage(19), "SQLITE_CONSTRAINT(制約違反)");
    EXPECT_STREQ(getSqliteErrorMessage(101), "SQLITE_DONE(ステートメント完了)");
    // 27 lies between known codes and -1 below them. Both must give the fallback text.
    EXPECT_STREQ(getSqliteErrorMessage(27), "不明なエラー");
    EXPECT_STREQ(getSqliteErrorMessage(-1), "不明なエラー");
}

TEST_F(SqlTest, CountCallbackKeepsTheLastValueWithinItsBuffer)
{
    Exec("insert into kabukadb (code,date,name) values ('1','2','x');");
    EXPECT_EQ(Count(), "1");
    char buf[ZSQL_COUNT_BUFFER + 8];
    memset(buf, 'z', sizeof buf);
    // SQLite's printf repeats the character up to the precision, so this gives 400 times a. The
    // callback has to cut it to the buffer size less one and terminate it, leaving the filled
    // bytes behind it alone.
    SQL_exec(*el.GetDb(), "select printf('%.400c', 'a');", SetRowCountCallback, buf, nullptr);
    EXPECT_EQ(strlen(buf), ZSQL_COUNT_BUFFER - 1);
    EXPECT_EQ(buf[ZSQL_COUNT_BUFFER + 1], 'z');
}

TEST_F(SqlTest, ExecFromInsideARowCallbackLeavesTheOuterTextIntact)
{
    // The outer text goes on after the statement whose rows call back: SQLite reads that
    // rest of it only after the callbacks, which run SQL_exec themselves. Both texts hold
    // Japanese, so both are converted to UTF-8.
    Exec("CREATE TABLE seen (v TEXT);");
    // inner starts as an error, so the check below also fails if the callback never ran.
    struct Context {
        sqlite3* db;
        int inner = SQLITE_ERROR;
    } context{*el.GetDb()};
    // The lambda captures nothing, so it converts to the C function pointer SQLite wants, and its
    // state comes in through p. Returning 0 lets the query go on, while any other value would
    // abort it.
    auto callback = [](void* p, int, char** values, char**) {
        auto* c = static_cast<Context*>(p);
        // The comment of 200 dashes makes the inner text longer than the outer one, so a
        // conversion buffer shared by the two calls would be overwritten over its full length.
        std::string sql = "insert into seen values ('内 " + std::string(values[0]) + "') /* " +
                          std::string(200, '-') + " */;";
        c->inner = SQL_exec(c->db, sql.c_str(), nullptr, nullptr, nullptr);
        return 0;
    };
    EXPECT_EQ(SQL_exec(*el.GetDb(), "select 'a' union all select 'b'; insert into seen values ('外 tail');",
                       callback, &context, nullptr),
              SQLITE_OK);
    EXPECT_EQ(context.inner, SQLITE_OK);
    el.InitSqlList();
    el.GetSqlList()->GetColumnList()->CreateElm("v", SQL_TYPE_TEXT);
    SQL_exec(*el.GetDb(), "select v from seen order by rowid;", SetSqlSQListCallback, el.GetSqlList(), nullptr);
    std::vector<std::string> rows;
    for (ZListXElement* r = el.GetSqlList()->GetFirstElement(); r; r = r->GetNextElement())
        rows.push_back(static_cast<SQLListRow*>(r)->GetKeyElement("v")->GetText());
    // The rowid order is the order of insertion: both callbacks have written their rows before the
    // outer text reaches its own insert.
    EXPECT_EQ(rows, (std::vector<std::string>{"内 a", "内 b", "外 tail"}));
}

TEST_F(SqlTest, EncodingIsRead)
{
    char enc[32];
    GetSQLDbEncoding(&el, enc);
    EXPECT_STREQ(enc, "UTF-8");
}

TEST_F(SqlTest, BackupCopiesTheWholeDatabase)
{
    Exec("insert into kabukadb (code,date,name) values ('7203','2025-04-10','トヨタ');");
    ZSqlElement copy;
    ASSERT_EQ(SQL_Open(dir->File("copy.db").c_str(), copy.GetDb()), SQLITE_OK);
    // The destination comes first and the source second. The SQLite result is then read from the
    // source element.
    EXPECT_EQ(BackupDb(&copy, &el), 1);
    EXPECT_EQ(el.GetSqlRet(), SQLITE_OK);
    char n[ZSQL_COUNT_BUFFER] = "";
    SQL_exec(*copy.GetDb(), "select count(*) from kabukadb;", SetRowCountCallback, n, nullptr);
    EXPECT_STREQ(n, "1");

    // A destination in the middle of a read cannot be written: 0, nothing stepped.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(*copy.GetDb(), "select * from kabukadb", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(BackupDb(&copy, &el), 0);
    // The open read has to end here, or the close below would retry on a busy connection and fail.
    sqlite3_finalize(st);
    EXPECT_EQ(SQL_Close(&copy), 0);
}

TEST_F(SqlTest, WorkingCopyTakesTheTablesButUsertable)
{
    std::string path = dir->File("it's 書類.dbsd");  // a quote and Japanese in the path
    {
        ZSqlElement file;
        ASSERT_EQ(SQL_Open(path.c_str(), file.GetDb()), SQLITE_OK);
        // The second table's name contains a double quote, so a copy that puts names into SQL must
        // double it. AUTOINCREMENT makes SQLite keep sqlite_sequence, whose single row belongs to
        // sheetdata.
        const char* setup =
            "CREATE TABLE sheetdata (id INTEGER PRIMARY KEY AUTOINCREMENT, cell TEXT);"
            "CREATE TABLE \"koumoku\"\"table\" (k TEXT, v TEXT);"
            "CREATE TABLE usertable (user TEXT);"
            "INSERT INTO sheetdata (cell) VALUES ('A1'), ('表');"
            "INSERT INTO \"koumoku\"\"table\" VALUES ('a', 'b');"
            "INSERT INTO usertable VALUES ('someone');";
        ASSERT_EQ(sqlite3_exec(*file.GetDb(), setup, nullptr, nullptr, nullptr), SQLITE_OK);
        SQL_Close(&file);
    }
    ZSqlElement file, memory;
    ASSERT_EQ(PrepareConnectMemoryDb(&file, path.c_str(), &memory), 1);
    EXPECT_EQ(*file.GetDb(), nullptr);  // the file is closed again
    // The buffer starts empty and a query on a table that does not exist never fills it, so ""
    // means no such table and "0" an empty one.
    auto count = [&](const char* table) {
        char n[ZSQL_COUNT_BUFFER] = "";
        SQL_exec(*memory.GetDb(), (std::string("select count(*) from ") + table + ";").c_str(), SetRowCountCallback, n,
                 nullptr);
        return std::string(n);
    };
    EXPECT_EQ(count("sheetdata"), "2");
    EXPECT_EQ(count("\"koumoku\"\"table\""), "1");
    EXPECT_EQ(count("usertable"), "");  // not there
    EXPECT_EQ(count("sqlite_sequence"), "1");
    SQL_Close(&memory);
}

TEST_F(SqlTest, WorkingCopyLeavesOutSqliteOwnTables)
{
    // ANALYZE and PRAGMA optimize leave statistics tables in a document; the working copy
    // opens it all the same, with the document's own tables only.
    std::string path = dir->File("analysed.dbsd");
    {
        ZSqlElement file;
        ASSERT_EQ(SQL_Open(path.c_str(), file.GetDb()), SQLITE_OK);
        // ANALYZE writes its figures for the index on the filled table, which is what brings
        // sqlite_stat1 into the file.
        const char* setup =
            "CREATE TABLE sheetdata (id INTEGER PRIMARY KEY AUTOINCREMENT, cell TEXT);"
            "CREATE INDEX sheetcell ON sheetdata (cell);"
            "INSERT INTO sheetdata (cell) VALUES ('A1'), ('A2'), ('表');"
            "ANALYZE;";
        ASSERT_EQ(sqlite3_exec(*file.GetDb(), setup, nullptr, nullptr, nullptr), SQLITE_OK);
        char n[ZSQL_COUNT_BUFFER] = "";
        SQL_exec(*file.GetDb(), "select count(*) from sqlite_stat1;", SetRowCountCallback, n, nullptr);
        ASSERT_STRNE(n, "0");  // the statistics are there to be left out
        SQL_Close(&file);
    }
    ZSqlElement file, memory;
    ASSERT_EQ(PrepareConnectMemoryDb(&file, path.c_str(), &memory), 1);
    EXPECT_EQ(memory.GetSqlRet(), SQLITE_OK);
    auto query = [&](const char* sql) {
        char n[ZSQL_COUNT_BUFFER] = "";
        SQL_exec(*memory.GetDb(), sql, SetRowCountCallback, n, nullptr);
        return std::string(n);
    };
    EXPECT_EQ(query("select count(*) from sheetdata;"), "3");
    EXPECT_EQ(query("select count(*) from sqlite_master where name like 'sqlite_stat%';"), "0");
    // The sequence must come along with the rows: 3 is the last id given out, so a row added to
    // the working copy gets 4 and not an id used before.
    EXPECT_EQ(query("select seq from sqlite_sequence where name='sheetdata';"), "3");
    SQL_Close(&memory);
}

TEST_F(SqlTest, WorkingCopyRunsNoStatementsFromTheFile)
{
    std::string path = dir->File("hostile.dbsd");
    std::string planted = dir->File("planted.db");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(SQL_Open(path.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE sheetdata (a TEXT);", nullptr, nullptr, nullptr);
        // The stored definition of the table becomes three statements: the CREATE TABLE, an ATTACH
        // that would create planted.db, and a table inside it. A copy that ran this text as it
        // stands would leave planted.db behind. The doubled quotes become single ones once the
        // UPDATE has stored the text.
        std::string evil = "UPDATE sqlite_master SET sql='CREATE TABLE sheetdata (a TEXT); ATTACH ''" +
                           SjisToUtf8(planted) + "'' AS p; CREATE TABLE p.x(y)' WHERE name='sheetdata';";
        // SQLite refuses an UPDATE of sqlite_master unless this switch is on.
        sqlite3_exec(db, "PRAGMA writable_schema=ON;", nullptr, nullptr, nullptr);
        ASSERT_EQ(sqlite3_exec(db, evil.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    ZSqlElement file, memory;
    // Such a document is refused as a whole, and the file check below shows that nothing was run
    // before the refusal.
    EXPECT_EQ(PrepareConnectMemoryDb(&file, path.c_str(), &memory), 0);
    EXPECT_FALSE(FileExists(planted));
    SQL_Close(&memory);
}

TEST_F(SqlTest, WorkingCopyOfAMissingFileFails)
{
    ZSqlElement file, memory;
    memory.SetSqlRet(SQLITE_OK);  // a stale success from earlier work must not count
    EXPECT_EQ(PrepareConnectMemoryDb(&file, dir->File("no\\such\\file.dbsd").c_str(), &memory), 0);
}

TEST_F(SqlTest, WindowRectangleTable)
{
    // A fresh file: the table is made with the caller's first place, which a start cut
    // short before its end finds again (the store program's differs from the chart's).
    RECT r{180, 160, 1080, 860};
    SqlInitApriRect(&el, &r);
    EXPECT_EQ(r.left, 180);
    EXPECT_EQ(r.bottom, 860);
    // The values differ from the first rectangle on all four sides, so reading 180, 160, 1080 and
    // 860 back proves that they came from the table.
    RECT again{100, 100, 1000, 800};
    SqlInitApriRect(&el, &again);
    EXPECT_EQ(again.left, 180);
    EXPECT_EQ(again.top, 160);
    EXPECT_EQ(again.right, 1080);
    EXPECT_EQ(again.bottom, 860);

    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // A rectangle is refused if its left is negative, its top lies below the work area, or its
    // right or bottom is 0. It is then replaced as a whole: {-8, 10, 900, 700} becomes {0, 0,
    // 1000, 800} and is not just moved to 0. A top exactly at the work area's bottom edge is still
    // accepted.
    struct Case {
        RECT in;
        RECT stored;
    } cases[] = {
        {{-8, 10, 900, 700}, {0, 0, 1000, 800}},
        {{10, work.bottom + 1, 900, 700}, {0, 0, 1000, 800}},
        {{10, work.bottom, 900, 1700}, {10, work.bottom, 900, 1700}},
        {{10, 10, 0, 700}, {0, 0, 1000, 800}},
        {{10, 10, 900, 0}, {0, 0, 1000, 800}},
        {{0, 10, 1, 1}, {0, 10, 1, 1}},
    };
    for (Case& c : cases) {
        RECT in = c.in;
        SqlUpdateApriRect(&el, &in);
        // The update corrects the caller's rectangle as well as the stored one, so the window and
        // the table agree afterwards.
        EXPECT_TRUE(EqualRect(&in, &c.stored)) << c.in.left << "," << c.in.top;
        RECT back{};
        SqlInitApriRect(&el, &back);
        EXPECT_TRUE(EqualRect(&back, &c.stored)) << c.in.left << "," << c.in.top;
    }
    EXPECT_TRUE(ModalRecorder::Calls().empty());
}

TEST_F(SqlTest, MasterFolderTable)
{
    ModalRecorder::Clear();
    SqlUpdateMasterFolder(&el, "C:\\x");  // the table was never made: a box, nothing else
    EXPECT_EQ(ModalRecorder::Calls().size(), 1u);

    char path[260] = "C:\\データ\\表";
    // The first call makes the table and stores this path. The second gets an empty buffer and
    // fills it from the row.
    SqlInitMasterFolder(&el, path);
    char read[260] = "";
    SqlInitMasterFolder(&el, read);
    EXPECT_STREQ(read, "C:\\データ\\表");
    SqlUpdateMasterFolder(&el, "D:\\株価");
    SqlInitMasterFolder(&el, read);
    EXPECT_STREQ(read, "D:\\株価");

    std::string longPath(400, 'p');
    SqlUpdateMasterFolder(&el, longPath.c_str());
    // The 400 characters must come back cut to 259 and a terminator, 260 bytes in all. The array
    // is two bytes larger, and its last byte shows that nothing was written that far.
    char cut[262];
    memset(cut, 'z', sizeof cut);
    SqlInitMasterFolder(&el, cut);
    EXPECT_EQ(strlen(cut), 259u);
    EXPECT_EQ(cut[261], 'z');
}
