// The merge of the store's sync table into kabukadb, on two temporary databases: kept
// rows, the marker, each failing step's text, and store paths with an apostrophe and
// Japanese folder names.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <windows.h>

#include <string>
#include <vector>

#include "IntakeFixture.h"
#include "TestWindows.h"
#include "ZSqlElement.h"
#include "model/StoreMerge.h"

using intake_test::KabukaFixture;

namespace {

// A store database in `folder` (a Shift-JIS path) with its sync table.
std::string MakeStore(const std::string& folder, const char* rows)
{
    // Fails without harm when the folder is already there, as when a test passes its own temporary
    // folder.
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string path = folder + "\\kabuka.db";
    sqlite3* db = nullptr;
    SQL_Open(path.c_str(), &db);
    // Only code and date are NOT NULL, so a store row may lack a price.
    sqlite3_exec(db,
                 "CREATE TABLE sync_kabukadb (code TEXT NOT NULL,date TEXT NOT NULL,open REAL,high REAL,low REAL,"
                 "close REAL,volume INTEGER,PRIMARY KEY(code, date));",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db, (std::string("INSERT INTO sync_kabukadb VALUES ") + rows).c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

}  // namespace

// Both databases hold 1301 for 2024-01-04: the chart's tens must survive the store's ones. Only
// 2024-01-05 is new, and its NULL close must arrive as NULL, which Rows prints as "-".
TEST(StoreMerge, CopiesTheRowsTheChartLacksAndKeepsItsOwn)
{
    KabukaFixture f;
    f.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-04',10,10,10,10,10)");
    const std::string store =
        MakeStore(f.File("ko'rvane 株価"), "('1301','2024-01-04',1,1,1,1,1),('1301','2024-01-05',2,2,2,NULL,2)");
    EXPECT_EQ(MergeStoreKabukaDb(f.Db(), store.c_str()), "");
    EXPECT_EQ(f.Rows(), (std::vector<std::string>{"1301|2024-01-04|10|10|10|10|10", "1301|2024-01-05|2|2|2|-|2"}));
    // An attached database has its own line in database_list, so a single line means only the main
    // one is left.
    EXPECT_EQ(intake_test::QueryRows(*f.Db()->GetDb(), "PRAGMA database_list").size(), 1u) << "the store is let go";
}

TEST(StoreMerge, TheJournalStaysOnDiskThroughout)
{
    KabukaFixture f;
    const std::string store = MakeStore(f.File("store"), "('1301','2024-01-05',2,2,2,2,2)");
    std::vector<std::string> statements;
    // Records the SQL of each statement the connection starts; for this trace event the last
    // callback argument is the statement's text.
    sqlite3_trace_v2(
        *f.Db()->GetDb(), SQLITE_TRACE_STMT,
        [](unsigned, void* context, void*, void* sql) {
            static_cast<std::vector<std::string>*>(context)->push_back(static_cast<const char*>(sql));
            return 0;
        },
        &statements);
    EXPECT_EQ(MergeStoreKabukaDb(f.Db(), store.c_str()), "");
    // Tracing ends here because the callback holds a pointer to statements, which is destroyed
    // before the fixture and its connection.
    sqlite3_trace_v2(*f.Db()->GetDb(), 0, nullptr, nullptr);
    // With nothing recorded the loop below would pass without checking anything.
    ASSERT_FALSE(statements.empty());
    for (const std::string& sql : statements) {
        EXPECT_EQ(sql.find("journal_mode"), std::string::npos) << sql;
        EXPECT_EQ(sql.find("synchronous"), std::string::npos) << sql;
    }
    EXPECT_EQ(intake_test::QueryRows(*f.Db()->GetDb(), "PRAGMA journal_mode"), std::vector<std::string>{"delete"});
}

TEST(StoreMerge, EachFailingStepSaysWhichAndChangesNothing)
{
    KabukaFixture f;
    const std::string store = MakeStore(f.File("store"), "('1301','2024-01-05',2,2,2,2,2)");
    const std::string noTable = f.File("plain.db");
    // SQLite takes a zero-length file as an empty database, so attaching it works and the failure
    // comes only at the INSERT.
    WriteWholeFile(noTable, "");

    struct Case {
        const char* what;
        std::string path;
        const char* begins;
    } cases[] = {
        {"a folder in place of the file", f.Root(), "ATTACH DATABASE error: "},
        {"a database without the sync table", noTable, "INSERT error: "},
    };
    for (const Case& c : cases) {
        const std::string got = MergeStoreKabukaDb(f.Db(), c.path.c_str());
        // rfind from position 0 matches only at the start, so this tests the prefix and leaves
        // SQLite's own wording open.
        EXPECT_EQ(got.rfind(c.begins, 0), 0u) << c.what << ": " << got;
        EXPECT_TRUE(f.Rows().empty()) << c.what;
        EXPECT_EQ(intake_test::QueryRows(*f.Db()->GetDb(), "PRAGMA database_list").size(), 1u) << c.what;
    }

    // A writer holding the chart database: BEGIN IMMEDIATE cannot take it.
    sqlite3* other = nullptr;
    // A second connection to the same file, since a lock held by the fixture's own connection
    // would not stop it.
    sqlite3_open(SjisToUtf8(f.Folders().kabuka + "\\kabuka.db").c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    const std::string busy = MergeStoreKabukaDb(f.Db(), store.c_str());
    EXPECT_EQ(busy.rfind("BEGIN IMMEDIATE error: ", 0), 0u) << busy;
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // A store database locked by its writer cannot be attached.
    sqlite3* writer = nullptr;
    sqlite3_open(SjisToUtf8(store).c_str(), &writer);
    // An exclusive lock keeps out readers too, so the store cannot even be read while it is being
    // attached.
    sqlite3_exec(writer, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    const std::string locked = MergeStoreKabukaDb(f.Db(), store.c_str());
    EXPECT_EQ(locked.rfind("ATTACH DATABASE error: ", 0), 0u) << locked;
    sqlite3_exec(writer, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    EXPECT_TRUE(f.Rows().empty());
    // The same store merges once its lock is gone, which shows that the failures above left
    // neither an open transaction nor an attached store behind.
    EXPECT_EQ(MergeStoreKabukaDb(f.Db(), store.c_str()), "") << "the connection is usable afterwards";
}

TEST(StoreMerge, OnlyAStoreThatIsNotWritingIsMerged)
{
    TempDir dir("store");
    EXPECT_EQ(StoreDbToMerge(dir.Path()), "") << "no database";
    const std::string db = MakeStore(dir.Path(), "('1301','2024-01-05',2,2,2,2,2)");
    EXPECT_EQ(StoreDbToMerge(dir.Path()), db);
    // The file is empty: its presence alone marks the store as updating, although the database is
    // still there.
    WriteWholeFile(dir.File("updating.txt"), "");
    EXPECT_EQ(StoreDbToMerge(dir.Path()), "") << "the store is updating";
}
