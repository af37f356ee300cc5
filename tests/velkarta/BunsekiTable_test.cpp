// The analysis line table without its window: loading bunsekitb, registering a name that
// exists (in place, siki kept) or a new one (appended, both colours), deleting, the
// reserved names, and writing the table back in one transaction.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "../support/TestFiles.h"
#include "../support/TestWindows.h"
#include "model/BunsekiTable.h"

namespace {

// The path must not hold a bunsekitb yet, as CREATE TABLE would fail. Results are not checked
// here; a failed setup shows up as a wrong row count in the tests. The two rows differ in siki and
// sonota4, so a value taken from the wrong row is noticed.
void MakeBunsekiDb(const std::string& path)
{
    sqlite3* db = nullptr;
    // SQLite takes file names as UTF-8, hence the conversion from the Shift-JIS path.
    sqlite3_open(SjisToUtf8(path).c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE bunsekitb (graphmei TEXT PRIMARY KEY,hyouji_bl TEXT,cr TEXT,width TEXT,sensyu TEXT,"
                 "siki TEXT,sonota1 TEXT,sonota2 TEXT,sonota3 TEXT,sonota4 TEXT);"
                 "INSERT INTO bunsekitb VALUES ('kijyun','1','1,2,3','2','1','s1','1','26','','4,5,6');"
                 "INSERT INTO bunsekitb VALUES ('tenkan','0','7,8,9','1','2','s2','1','9','','1,1,1');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Visibility, colour, width and sensyu all differ from the stored kijyun row, so a field left
// un-updated fails the comparison.
BunsekiEntry Entry(std::string name, int kind, std::string param1)
{
    BunsekiEntry e;
    e.name = std::move(name);
    e.visible = false;
    e.colour = std::string("10,20,30");
    e.width = std::string("3");
    e.sensyu = std::string("3");
    e.kind = kind;
    e.param1 = std::move(param1);
    return e;
}

}  // namespace

TEST(BunsekiTable, RegisterUpdatesInPlaceOrAppendsAndDeleteRemoves)
{
    TempDir dir("bunseki");
    const std::string path = dir.File("bunseki.db");
    MakeBunsekiDb(path);
    std::vector<BunsekiRow> rows = LoadBunsekiRows(path.c_str());
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("kijyun", rows[0][kGraphmei]);
    EXPECT_EQ("4,5,6", rows[0][kDarkCr]);

    BunsekiEntry e = Entry(std::string("kijyun"), 1, std::string("30"));
    EXPECT_TRUE(RegisterBunseki(rows, e, false));
    ASSERT_EQ(2u, rows.size());
    // kind 1 and param1 30 land in sonota1 and sonota2 (26 before), while s1 and the dark colour
    // 4,5,6 stay from the loaded row.
    EXPECT_EQ((BunsekiRow{"kijyun", "0", "10,20,30", "3", "3", "s1", "1", "30", "", "4,5,6"}), rows[0]);

    e = Entry(std::string("独自線"), 2, std::string("12"));
    EXPECT_TRUE(RegisterBunseki(rows, e, true));
    ASSERT_EQ(3u, rows.size());
    // With no earlier row to keep values from, siki is empty and 10,20,30 fills both cr and
    // sonota4.
    EXPECT_EQ((BunsekiRow{"独自線", "0", "10,20,30", "3", "3", "", "2", "12", "", "10,20,30"}), rows[2]);

    // Only the name is emptied, so the refusal can come from nothing else in the entry.
    e.name.clear();
    EXPECT_FALSE(RegisterBunseki(rows, e, false));
    EXPECT_FALSE(DeleteBunseki(rows, std::string()));
    EXPECT_FALSE(DeleteBunseki(rows, std::string("nothing")));
    EXPECT_TRUE(DeleteBunseki(rows, std::string("tenkan")));
    // Three rows less tenkan; the refused calls before it changed nothing.
    EXPECT_EQ(2u, rows.size());
    EXPECT_STREQ("グラフ名が入力されていません。", kBunsekiNoName);

    ASSERT_TRUE(WriteBunsekiRows(path.c_str(), rows));
    // Compares order as well as content, and tenkan must be gone from the file.
    EXPECT_EQ(rows, LoadBunsekiRows(path.c_str()));
}

TEST(BunsekiTable, TheTableOnANetworkShareIsReadAndWritten)
{
    TempDir dir("bunseki-share");
    MakeBunsekiDb(dir.File("bunseki.db"));
    // Declared after the directory, so it is destroyed first.
    NetworkShare share(dir.Path());
    ASSERT_FALSE(share.Path().empty());
    const std::string path = share.Path() + "\\bunseki.db";
    std::vector<BunsekiRow> rows = LoadBunsekiRows(path.c_str());
    ASSERT_EQ(2u, rows.size());
    ASSERT_TRUE(DeleteBunseki(rows, std::string("tenkan")));
    ASSERT_TRUE(WriteBunsekiRows(path.c_str(), rows));
    // Read through the local path, to show that the write over the share reached the same file.
    EXPECT_EQ(1u, LoadBunsekiRows(dir.File("bunseki.db").c_str()).size());
}

TEST(BunsekiTable, ReservedNamesAndAMissingFile)
{
    for (const char* name : {"転換線", "基準線", "遅行スパン", "先行スパン1", "先行スパン2"}) EXPECT_TRUE(IsReservedBunsekiName(name));
    EXPECT_FALSE(IsReservedBunsekiName("独自線"));
    TempDir dir("bunseki");
    EXPECT_TRUE(LoadBunsekiRows(dir.File("none.db").c_str()).empty());
    // Fails even with no rows to write.
    EXPECT_FALSE(WriteBunsekiRows(dir.File("none.db").c_str(), {}));
}
