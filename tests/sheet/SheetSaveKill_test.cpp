// A program with a sheet document open, ended by TerminateProcess in the middle of a
// save at several points, then started again: the document passes SQLite's integrity
// check, holds the whole of one save or none of it, opens as it was last saved, tells
// the user when a save was cut short, and saves again without losing what it shows.
// Likewise after a save whose working copy could not be replaced (another program held
// it): the next start never saves from the stale copy; nor after the document was
// replaced while a run's working copy stayed beside it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "sheet/SheetStore.h"

namespace {

std::string Query(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string out = "<none>";
    if (sqlite3_open_v2(SjisToUtf8(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            out = t ? reinterpret_cast<const char*>(t) : "<null>";
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

std::vector<std::string> Lines(const std::string& path)
{
    std::vector<std::string> lines;
    std::string text = ReadWholeFile(path), line;
    for (char c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    return lines;  // a line cut by the kill (no end) is not counted
}

int LastSave(const std::string& folder)
{
    const std::vector<std::string> lines = Lines(folder + "\\progress.txt");
    return lines.empty() ? 0 : std::stoi(lines.back());
}

// A document of some megabytes, so that each save's copies take a moment.
void MakeDocument(const std::string& path)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(SjisToUtf8(path).c_str(), &db), SQLITE_OK);
    sheetstore::CreateTables(db, false);
    std::string sql = "BEGIN;";
    for (int row = 10; row < 4010; ++row)
        for (int column = 1; column <= 5; ++column)
            sql += "INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl) VALUES ('" + std::to_string(row) +
                   "-" + std::to_string(column) + "'," + std::to_string(row) + "," + std::to_string(column) +
                   ",'filler text of a cell in a sheet that is saved again and again','0');";
    sql += "COMMIT;";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Polls as fast as the file system answers until `reached`, for at most `ms`.
bool Reach(const std::function<bool()>& reached, DWORD ms)
{
    const DWORD start = GetTickCount();
    while (!reached())
        if (GetTickCount() - start > ms) return false;
    return true;
}

}  // namespace

TEST(SheetSaveKill, ASaveEndedHalfWayLeavesTheLastSaveOrTheNewOneWhole)
{
    struct Point {
        const char* name;
        std::function<bool(const std::string& folder)> reached;
    } points[] = {
        {"while the working copy's stage is written",
         [](const std::string& f) { return FileExists(f + "\\~doc.ztsd.saving"); }},
        {"while the new document waits beside the old one",
         [](const std::string& f) { return FileExists(f + "\\doc.ztsd.saving"); }},
        {"just after a save", [](const std::string& f) { return LastSave(f) >= 3; }},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.name);
        TempDir dir("sheetkill");
        const std::string base = dir.File("doc.ztsd");
        MakeDocument(base);
        {
            ProgramRun saving("SheetSaveHost.exe", " save \"" + dir.Path() + "\"");
            ASSERT_TRUE(PumpUntil([&] { return LastSave(dir.Path()) >= 1; }, 60000)) << "the program saves";
            const bool reached = Reach([&] { return p.reached(dir.Path()); }, 60000);
            TerminateProcess(saving.Process(), 9);
            saving.WaitExit(10000);
            ASSERT_TRUE(reached);
        }
        const int last = LastSave(dir.Path());
        EXPECT_EQ(Query(base, "PRAGMA integrity_check;"), "ok");
        const std::string a1 = Query(base, "SELECT caption FROM tabledatatable WHERE rowcolumn='1-1';");
        EXPECT_EQ(Query(base, "SELECT caption FROM tabledatatable WHERE rowcolumn='1-2';"), a1) << "one save, whole";
        EXPECT_TRUE(a1 == "v" + std::to_string(last) || a1 == "v" + std::to_string(last + 1))
            << a1 << " after save " << last;
        const bool cut = FileExists(base + ".saving") || FileExists(dir.File("~doc.ztsd.saving"));

        ProgramRun opening("SheetSaveHost.exe", " open \"" + dir.Path() + "\"");
        ASSERT_EQ(opening.WaitExit(60000), 0u);
        const std::vector<std::string> opened = Lines(dir.File("opened.txt"));
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.front(), a1 + "|" + a1) << "it shows what was saved last";
        const bool told = std::find(opened.begin(), opened.end(),
                                    std::string("前回の保存が途中で終わっていました。最後に保存された内容を開きます。")) !=
                          opened.end();
        EXPECT_EQ(told, cut) << "a cut save is told, and only then";
        EXPECT_EQ(opened.back(), "saved");
        EXPECT_EQ(Query(base, "SELECT caption FROM tabledatatable WHERE rowcolumn='1-3';"), "after");
        EXPECT_EQ(Query(base, "SELECT caption FROM tabledatatable WHERE rowcolumn='1-1';"), a1)
            << "the next save keeps what the document showed";
        EXPECT_EQ(Query(base, "PRAGMA integrity_check;"), "ok");
        EXPECT_FALSE(FileExists(base + ".saving"));
        EXPECT_FALSE(FileExists(dir.File("~doc.ztsd.saving")));
    }
}

TEST(SheetSaveKill, AWorkingCopyLeftBehindByASaveIsNotSavedFromAfterARestart)
{
    // Each run of the program opens the document, writes one cell of row 1 and saves. The
    // second run's save replaces the document, but not its working copy, which another
    // program holds open without share-delete (as a virus scanner or a backup does).
    const struct Case {
        const char* name;
        bool heldThroughRestart;
    } cases[] = {
        {"the working copy let go before the restart", false},
        {"the working copy still held at the restart", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("sheetbehind");
        const std::string base = dir.File("doc.ztsd");
        const std::string copy = dir.File("~doc.ztsd");
        MakeDocument(base);
        auto run = [&](int column, const std::string& text) {
            DeleteFileA(dir.File("opened.txt").c_str());
            ProgramRun editing("SheetSaveHost.exe",
                               " open \"" + dir.Path() + "\" " + std::to_string(column) + " " + text);
            EXPECT_EQ(editing.WaitExit(60000), 0u);
            const std::vector<std::string> opened = Lines(dir.File("opened.txt"));
            return opened.empty() ? std::string("<nothing>") : opened.back();
        };
        auto cell = [&](int column) {
            return Query(base, "SELECT caption FROM tabledatatable WHERE rowcolumn='1-" + std::to_string(column) + "';");
        };
        ASSERT_EQ(run(3, "first"), "saved");
        ASSERT_TRUE(FileExists(copy)) << "the program leaves its working copy, as a crash does";

        HANDLE held = CreateFileA(copy.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        EXPECT_EQ(run(4, "second"), "saved");
        EXPECT_EQ(cell(4), "second");
        EXPECT_EQ(Query(copy, "SELECT count(*) FROM tabledatatable WHERE rowcolumn='1-4';"), "0")
            << "the working copy could not be replaced";
        if (!c.heldThroughRestart) CloseHandle(held);

        EXPECT_EQ(run(5, "third"), "saved");
        if (c.heldThroughRestart) CloseHandle(held);
        EXPECT_EQ(cell(3), "first");
        EXPECT_EQ(cell(4), "second") << "the earlier save's cell stays in the document";
        EXPECT_EQ(cell(5), "third");
        EXPECT_EQ(Query(base, "PRAGMA integrity_check;"), "ok");

        // Once the working copy can be replaced again, later starts save from it as before.
        EXPECT_EQ(run(6, "fourth"), "saved");
        EXPECT_EQ(cell(4) + " " + cell(5) + " " + cell(6), "second third fourth");
        EXPECT_EQ(Query(copy, "SELECT caption FROM tabledatatable WHERE rowcolumn='1-4';"), "second");
        EXPECT_FALSE(FileExists(base + ".saving"));
        EXPECT_FALSE(FileExists(copy + ".saving"));
    }
}

TEST(SheetSaveKill, ADocumentReplacedAfterARunWithoutCleanUpIsWhatTheNextSaveWritesOn)
{
    // A run opens the document, writes C1, saves and ends without its clean-up, leaving
    // the working copy (and what the case adds); the document is then replaced, as a
    // synced folder or a file put back replaces it; the next run writes D1 and saves.
    const struct Case {
        const char* name;
        std::function<void(const std::string& copy)> left;
    } cases[] = {
        {"the working copy as the run left it", [](const std::string&) {}},
        {"a working copy whose owner record was cut",
         [](const std::string& copy) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(SjisToUtf8(copy).c_str(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db, "DROP TABLE usertable;", nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(db);
         }},
        {"a working copy marked behind by a save cut between its renames",
         [](const std::string& copy) { ASSERT_TRUE(WriteWholeFile(copy + ".saving", "")); }},
    };
    auto make = [](const std::string& path, const char* cells) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(SjisToUtf8(path).c_str(), &db), SQLITE_OK);
        sheetstore::CreateTables(db, false);
        ASSERT_EQ(sqlite3_exec(db, (std::string("INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl) VALUES ") +
                                    cells + ";").c_str(),
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("sheetreplaced");
        const std::string base = dir.File("doc.ztsd");
        auto run = [&](int column, const std::string& text) {
            DeleteFileA(dir.File("opened.txt").c_str());
            ProgramRun editing("SheetSaveHost.exe",
                               " open \"" + dir.Path() + "\" " + std::to_string(column) + " " + text);
            EXPECT_EQ(editing.WaitExit(60000), 0u);
            return Lines(dir.File("opened.txt"));
        };
        auto cells = [&] {
            return Query(base, "SELECT group_concat(rowcolumn || '=' || caption, ' ') FROM "
                               "(SELECT * FROM tabledatatable ORDER BY row, column);");
        };
        make(base, "('1-1',1,1,'old','0')");
        const std::vector<std::string> first = run(3, "first");
        ASSERT_FALSE(first.empty());
        ASSERT_EQ(first.back(), "saved");
        ASSERT_EQ(cells(), "1-1=old 1-3=first");
        ASSERT_TRUE(FileExists(dir.File("~doc.ztsd"))) << "the run leaves its working copy, as a crash does";
        c.left(dir.File("~doc.ztsd"));

        const std::string other = dir.File("other.ztsd");
        make(other, "('1-1',1,1,'new','0'), ('1-2',1,2,'new','0')");
        ASSERT_TRUE(MoveFileExA(other.c_str(), base.c_str(), MOVEFILE_REPLACE_EXISTING));

        const std::vector<std::string> opened = run(4, "second");
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.front(), "new|new") << "it shows the document as it is now";
        EXPECT_EQ(opened.back(), "saved");
        EXPECT_EQ(cells(), "1-1=new 1-2=new 1-4=second") << "the save writes on the document as it is now";
        EXPECT_EQ(Query(base, "PRAGMA integrity_check;"), "ok");
        EXPECT_FALSE(FileExists(base + ".saving"));
        EXPECT_FALSE(FileExists(dir.File("~doc.ztsd.saving")));
    }
}
