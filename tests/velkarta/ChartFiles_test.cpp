// The chart program's own files: graph data in memory and back, the analysis-line table
// refreshed from the server's file, the recent documents, the log's pruning and the move
// of an old temporary folder.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "FixedClock.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZSqlElement.h"
#include "model/BunsekiList.h"
#include "model/BunsekiTable.h"
#include "model/ChartFiles.h"
#include "model/DataLog.h"
#include "model/GraphDataStore.h"

namespace {

std::string One(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    std::string v;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
        sqlite3_column_text(st, 0))
        v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return v;
}

sqlite3* OpenFile(const std::string& path)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(SjisToUtf8(path).c_str(), &db), SQLITE_OK);
    return db;
}

ChartGeometry Geometry(int first, int step4)
{
    ChartGeometry g;
    for (int p = 0; p < 4; ++p) {
        g.x_haba_p[p] = first + 2 * p;
        g.y_ichimemori[p] = first + 2 * p + 1;
    }
    g.step[3] = step4;
    return g;
}

}  // namespace

TEST(ChartFiles, GraphDataSurvivesAPathWithAnApostropheAndIsWrittenBackWhole)
{
    TempDir dir("vk'graph");
    const std::string path = dir.File("graphdata.vkd");
    ZSqlElement memory;
    ASSERT_TRUE(LoadGraphDataIntoMemory(path.c_str(), &memory));
    UpsertGraphData(&memory, "7203", Geometry(3, 1));
    ASSERT_TRUE(SaveGraphDataFromMemory(&memory, path.c_str()));
    SQL_Close(&memory);

    ZSqlElement again;
    ASSERT_TRUE(LoadGraphDataIntoMemory(path.c_str(), &again));
    EXPECT_EQ(One(*again.GetDb(), "SELECT w_x_haba_p FROM graphdata_tb WHERE code='7203'"), "5");
    EXPECT_EQ(One(*again.GetDb(), "SELECT sonota4 FROM graphdata_tb WHERE code='7203'"), "1");
    // An update of the same code replaces its scales.
    ChartGeometry other;
    other.y_ichimemori[3] = 2;
    UpsertGraphData(&again, "7203", other);
    EXPECT_EQ(One(*again.GetDb(), "SELECT count(*) FROM graphdata_tb"), "1");
    EXPECT_EQ(One(*again.GetDb(), "SELECT y_y_ichimemori FROM graphdata_tb"), "2");
    SQL_Close(&again);
}

TEST(ChartFiles, GraphDataInAnotherTextEncodingIsReadAndWrittenBack)
{
    for (const char* encoding : {"UTF-16le", "UTF-16be"}) {
        SCOPED_TRACE(encoding);
        TempDir dir("vkgraph16");
        const std::string path = dir.File("graphdata.vkd");
        sqlite3* file = OpenFile(path);
        sqlite3_exec(file, (std::string("PRAGMA encoding='") + encoding + "'; CREATE TABLE other (b);").c_str(),
                     nullptr, nullptr, nullptr);
        sqlite3_close(file);
        ZSqlElement memory;
        ASSERT_TRUE(LoadGraphDataIntoMemory(path.c_str(), &memory));
        UpsertGraphData(&memory, "7203", Geometry(3, 1));
        ASSERT_TRUE(SaveGraphDataFromMemory(&memory, path.c_str()));
        SQL_Close(&memory);

        file = OpenFile(path);
        EXPECT_EQ(One(file, "PRAGMA encoding"), encoding);
        EXPECT_EQ(One(file, "SELECT w_x_haba_p FROM graphdata_tb WHERE code='7203'"), "5");
        sqlite3_close(file);
    }
}

TEST(ChartFiles, OnlyGraphDataTbIsCopiedIntoMemory)
{
    TempDir dir("vkgraph2");
    const std::string path = dir.File("graphdata.vkd");
    sqlite3* file = OpenFile(path);
    sqlite3_exec(file, "CREATE TABLE usertable (a); CREATE TABLE other (b); INSERT INTO other VALUES (1);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(file);
    ZSqlElement memory;
    ASSERT_TRUE(LoadGraphDataIntoMemory(path.c_str(), &memory));
    EXPECT_EQ(One(*memory.GetDb(), "SELECT group_concat(name) FROM sqlite_master WHERE type='table'"),
              "graphdata_tb");
    SQL_Close(&memory);
}

TEST(ChartFiles, AFailedWriteBackKeepsTheFilesRows)
{
    TempDir dir("vkgraph3");
    const std::string path = dir.File("graphdata.vkd");
    ZSqlElement memory;
    ASSERT_TRUE(LoadGraphDataIntoMemory(path.c_str(), &memory));
    UpsertGraphData(&memory, "1301", Geometry(3, 1));
    ASSERT_TRUE(SaveGraphDataFromMemory(&memory, path.c_str()));
    // The file refuses new rows now: the DELETE before them must not stand.
    sqlite3* file = OpenFile(path);
    sqlite3_exec(file, "CREATE TRIGGER refuse BEFORE INSERT ON graphdata_tb BEGIN SELECT RAISE(ABORT,'x'); END;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(file);
    UpsertGraphData(&memory, "1332", Geometry(3, 1));
    EXPECT_FALSE(SaveGraphDataFromMemory(&memory, path.c_str()));
    SQL_Close(&memory);
    file = OpenFile(path);
    EXPECT_EQ(One(file, "SELECT group_concat(code) FROM graphdata_tb"), "1301");
    sqlite3_close(file);
}

TEST(ChartFiles, BunsekiRefreshAddsNewLinesAndFollowsTheFileOnlyInSonota)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(RefreshBunsekiTable(db, {{"転換線", "1", "255,0,0", "1", "1", "", "1", "9", "", ""}}),
              BunsekiRefresh::Done);
    sqlite3_exec(db, "UPDATE bunsekitb SET hyouji_bl='0', cr='0,0,0'", nullptr, nullptr, nullptr);
    ASSERT_EQ(RefreshBunsekiTable(db, {{"転換線", "1", "255,0,0", "1", "1", "", "1", "12", "a", "b"},
                                       {"基準線", "1", "0,0,255", "1", "1", "", "1", "26"}}),
              BunsekiRefresh::Done);
    EXPECT_EQ(One(db, "SELECT count(*) FROM bunsekitb"), "2");
    const std::string name = SjisToUtf8("転換線");
    const std::string where = "SELECT hyouji_bl||','||cr||','||sonota2||','||sonota3 FROM bunsekitb WHERE graphmei='" +
                              name + "'";
    EXPECT_EQ(One(db, where.c_str()), "0,0,0,0,12,a");
    const std::string other = "SELECT sonota2 FROM bunsekitb WHERE graphmei='" + SjisToUtf8("基準線") + "'";
    EXPECT_EQ(One(db, other.c_str()), "26");
    sqlite3_close(db);
}

namespace {

// A line of bunseki.csv as the reader gives it: the name and nine more columns.
std::vector<std::string> FileLine(const std::string& name)
{
    return {name, "1", "255,0,0", "1", "1", "", "1", "9", "", "0,0,255"};
}

std::vector<std::vector<std::string>> FileLines(int count)
{
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < count; ++i) rows.push_back(FileLine("線" + std::to_string(i)));
    return rows;
}

}  // namespace

// The refresh only adds lines and follows the file in the calculation: a line that an
// earlier file gave and this one no longer gives stays with the user's display choices
// (shown flag, colour, width, style), and so does a line the user made on the analysis
// page, also one the file named for a while. The charts get every line of the table.
TEST(ChartFiles, BunsekiRefreshKeepsTheLinesAFileNoLongerGivesWithTheUsersChoices)
{
    TempDir dir("vkbunseki");
    const std::string path = dir.File("bunseki.db");
    sqlite3* db = OpenFile(path);
    ASSERT_EQ(RefreshBunsekiTable(db, {FileLine("転換線"), FileLine("古い線")}), BunsekiRefresh::Done);
    sqlite3_close(db);
    // On the page the user adds a line and hides and restyles one of the file's.
    std::vector<BunsekiRow> rows = LoadBunsekiRows(path.c_str());
    BunsekiEntry mine;
    mine.name = "自分の線";
    mine.colour = "0,0,0";
    mine.kind = 1;
    mine.param1 = "5";
    ASSERT_TRUE(RegisterBunseki(rows, mine, false));
    ASSERT_EQ(rows[1][kGraphmei], "古い線");
    rows[1][kHyouji] = "0";
    rows[1][kCr] = "1,2,3";
    rows[1][kWidth] = "3";
    rows[1][kSensyu] = "2";
    ASSERT_TRUE(WriteBunsekiRows(path.c_str(), rows));

    db = OpenFile(path);
    // One file names the user's line, the next neither it nor the old line.
    ASSERT_EQ(RefreshBunsekiTable(db, {FileLine("転換線"), FileLine("自分の線")}), BunsekiRefresh::Done);
    ASSERT_EQ(RefreshBunsekiTable(db, {FileLine("転換線"), FileLine("基準線")}), BunsekiRefresh::Done);
    EXPECT_EQ(Utf8ToSjis(One(db, "SELECT group_concat(graphmei||':'||hyouji_bl||':'||cr||':'||width||':'||sensyu, ' ') "
                                 "FROM (SELECT * FROM bunsekitb ORDER BY rowid)")),
              "転換線:1:255,0,0:1:1 古い線:0:1,2,3:3:2 自分の線:1:0,0,0:1:1 基準線:1:255,0,0:1:1")
        << "every line stays with the user's display choices";
    const std::string mineKind = "SELECT sonota1||','||sonota2 FROM bunsekitb WHERE graphmei='" +
                                 SjisToUtf8("自分の線") + "'";
    EXPECT_EQ(One(db, mineKind.c_str()), "1,9") << "the calculation followed the file while it named the line";
    sqlite3_close(db);
    BunsekiList list;
    ASSERT_TRUE(ReloadBunsekiList(path.c_str(), &list));
    EXPECT_EQ(list.GetCount(), 4);
}

// A file of more lines than a chart takes is refused whole, as the other lists are, and
// the table stays as it was; a table that holds more (grown by an older version) gives
// the charts its first lines only, and says so once.
TEST(ChartFiles, BunsekiDefinitionsAreCappedAtWhatAChartTakes)
{
    TempDir dir("vkbunseki");
    const std::string path = dir.File("bunseki.db");
    ZSqlElement db;
    ASSERT_EQ(SQL_Open(path.c_str(), db.GetDb()), SQLITE_OK);
    ASSERT_EQ(RefreshBunsekiTable(*db.GetDb(), FileLines(kMaxBunsekiLines)), BunsekiRefresh::Done);
    EXPECT_EQ(One(*db.GetDb(), "SELECT count(*) FROM bunsekitb"), std::to_string(kMaxBunsekiLines));
    EXPECT_EQ(RefreshBunsekiTable(*db.GetDb(), FileLines(10000)), BunsekiRefresh::TooMany);
    EXPECT_EQ(One(*db.GetDb(), "SELECT count(*) FROM bunsekitb"), std::to_string(kMaxBunsekiLines));

    sqlite3_exec(*db.GetDb(), "INSERT INTO bunsekitb (graphmei,hyouji_bl) VALUES ('more','1'),('most','1')", nullptr,
                 nullptr, nullptr);
    std::vector<std::string> logged;
    SetDataLogWriter([](void* out, const char* line) { static_cast<std::vector<std::string>*>(out)->push_back(line); },
                     &logged);
    BunsekiList list;
    LoadBunsekiTb(&list, &db);
    SetDataLogWriter(nullptr, nullptr);
    EXPECT_EQ(list.GetCount(), kMaxBunsekiLines);
    EXPECT_EQ(logged, std::vector<std::string>{"分析グラフの定義が 64 件を超えるため、先頭の 64 件だけを使います"});
    SQL_Close(&db);
}

TEST(ChartFiles, RecentFilesAreTheNewestFiveThatStillExist)
{
    TempDir dir("vkrecent");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_TRUE(CreateFileOpenTable(db));
    std::vector<std::string> shown;
    for (int i = 1; i <= 6; ++i) {
        const std::string path = dir.File("doc" + std::to_string(i) + ".vkrt");
        WriteWholeFile(path, "");
        shown = RecordRecentFile(db, path.c_str(), 1000 + i);
    }
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown.front(), dir.File("doc6.vkrt"));
    EXPECT_EQ(shown.back(), dir.File("doc2.vkrt"));
    DeleteFileA(dir.File("doc5.vkrt").c_str());
    shown = RecentFiles(db);
    EXPECT_EQ(shown.size(), 4u) << "a file that is gone is left out, and the table keeps its row";
    EXPECT_EQ(One(db, "SELECT count(*) FROM fileopentb"), "6");
    sqlite3_close(db);
}

TEST(ChartFiles, TheLogsCutoffIsTheDayMonthsBefore)
{
    FixedClock clock(2025, 5, 15);
    EXPECT_EQ(MonthsBefore(ZGetNow(), 3), "2025-02-15");
}

TEST(ChartFiles, AnOldTmpFolderIsDeletedOnlyAfterItsWholeCopy)
{
    TempDir program("vkprog");
    TempDir data("vkdata");
    const std::string kabuka = program.Path() + "\\tmp\\kabukadb";
    CreateDirectoryA((program.Path() + "\\tmp").c_str(), nullptr);
    CreateDirectoryA(kabuka.c_str(), nullptr);
    WriteWholeFile(kabuka + "\\kabuka.db", "prices");

    // The data folder cannot take the copy: a file stands where the folder must go.
    WriteWholeFile(data.File("kabukadb"), "in the way");
    EXPECT_TRUE(MigrateProgramTmp(program.Path().c_str(), data.Path().c_str()).stays);
    EXPECT_TRUE(FileExists(kabuka + "\\kabuka.db"));

    DeleteFileA(data.File("kabukadb").c_str());
    EXPECT_FALSE(MigrateProgramTmp(program.Path().c_str(), data.Path().c_str()).stays);
    EXPECT_EQ(ReadWholeFile(data.File("kabukadb\\kabuka.db")), "prices");
    EXPECT_EQ(GetFileAttributesA((program.Path() + "\\tmp").c_str()), INVALID_FILE_ATTRIBUTES);
}
