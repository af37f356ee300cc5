// The store's price database: its tables, the reference-file imports, the code list
// with its quote symbols, the market-day sets and the placeholder rows.
#include <gtest/gtest.h>

#include "FixedClock.h"
#include "KorvaneTestSupport.h"
#include "model/StoreCodeList.h"
#include "model/StoreDb.h"

// Checks the store's SQLite price database through its own functions. Each test builds a
// StoreDbFixture of its own, feeds tables from a small CSV in a temporary folder, a code list or
// plain SQL, and reads them back as texts with the columns joined by "|". The imports and
// ReplaceStockInfo answer 0 when they took the data and 1 when they refused it, and after a
// refusal the row count has to be the one from before. Where a day may be too far ahead, a
// FixedClock sets the date that counts as today.
TEST(StoreDb, OpensWithEveryTable)
{
    StoreDbFixture f;
    // Both sides are in name order and compared whole, so a table added to the schema fails here
    // just as a lost one does.
    EXPECT_EQ(f.Rows("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;"),
              (std::vector<std::string>{"kabukadb", "marketday_jpn", "marketday_usa", "splitdb", "stockinfo",
                                        "sync_kabukadb"}));
    // The pattern keeps to the named indexes; those SQLite makes itself for keys are called
    // sqlite_autoindex_... and would otherwise be in the answer.
    EXPECT_EQ(f.Rows("SELECT name FROM sqlite_master WHERE type='index' AND name LIKE 'idx%' ORDER BY name;"),
              (std::vector<std::string>{"idx_kabukadb_code", "idx_kabukadb_date"}));
    // The two index markets from abroad go by the American days. A Japanese index, an ordinary
    // section and even an empty market name go by the Japanese ones.
    const char* markets[][2] = {{"米国指数", "marketday_usa"}, {"海外指数", "marketday_usa"}, {"東証指数", "marketday_jpn"},
                                {"東証プライム", "marketday_jpn"}, {"", "marketday_jpn"}};
    for (auto& m : markets) EXPECT_STREQ(GetMarketDayTable(m[0]), m[1]) << m[0];
}

TEST(StoreDb, MarketDayImportReplacesOnlyByAWholeReadableFile)
{
    StoreDbFixture f;
    TempDir dir("marketday");
    const std::string file = dir.File("marketday_jpn.csv");
    // The last day has no line end behind it and must still arrive.
    WriteWholeFile(file, "2024-01-04\r\n2024-01-05\r\n\r\n2024-01-05\r\n2024-01-09");
    EXPECT_EQ(ImportMarketDayCsv(f.db(), "marketday_jpn", file.c_str()), 0);
    // CR LF lines give plain dates; a repeated date is one row; a blank line nothing.
    EXPECT_EQ(f.Rows("SELECT date FROM marketday_jpn ORDER BY date;"),
              (std::vector<std::string>{"2024-01-04", "2024-01-05", "2024-01-09"}));
    // The table holds three days by now, so an import that emptied it before finding out that the
    // file gives nothing would show in the count below.
    WriteWholeFile(file, "");
    EXPECT_EQ(ImportMarketDayCsv(f.db(), "marketday_jpn", file.c_str()), 1);
    EXPECT_EQ(ImportMarketDayCsv(f.db(), "marketday_jpn", dir.File("missing.csv").c_str()), 1);
    EXPECT_EQ(ImportMarketDayCsv(f.db(), "kabukadb", file.c_str()), 1);
    EXPECT_EQ(f.One("SELECT COUNT(*) FROM marketday_jpn;"), "3");  // the table kept its rows
    // Autocommit is 1 only outside a transaction. An import that failed and left its transaction
    // open would draw every later write on this connection into it.
    EXPECT_EQ(sqlite3_get_autocommit(f.db()), 1);
}

// The store keeps every market day a file gives, in whatever order it lists them: a day
// out of its place or repeated is still a day of the table, and nothing is told of it.
TEST(StoreDb, MarketDayImportKeepsEveryDayOfAFileInAnyOrder)
{
    FixedClock clock(2024, 6, 10);
    StoreDbFixture f;
    TempDir dir("marketday");
    const std::string file = dir.File("marketday_jpn.csv");
    struct Case {
        const char* what;
        const char* text;
    } cases[] = {
        {"newest first", "2024-01-09\r\n2024-01-05\r\n2024-01-04\r\n"},
        {"one day out of its place", "2024-01-04\r\n2024-01-09\r\n2024-01-05\r\n"},
        {"repeats between", "2024-01-05\r\n2024-01-04\r\n2024-01-05\r\n2024-01-09\r\n2024-01-04\r\n"},
    };
    for (const Case& c : cases) {
        WriteWholeFile(file, c.text);
        // The text starts filled, so finding it empty afterwards proves that the import itself
        // cleared it.
        std::string logged = "not written";
        EXPECT_EQ(ImportMarketDayCsv(f.db(), "marketday_jpn", file.c_str(), &logged), 0) << c.what;
        EXPECT_EQ(f.Rows("SELECT date FROM marketday_jpn ORDER BY date;"),
                  (std::vector<std::string>{"2024-01-04", "2024-01-05", "2024-01-09"}))
            << c.what;
        EXPECT_EQ(logged, "") << c.what;
    }
}

TEST(StoreDb, SplitImportSkipsShortLines)
{
    StoreDbFixture f;
    TempDir dir("splits");
    const std::string file = dir.File("bunkatsudata.csv");
    // Of the four lines two become rows: the first, in spite of its leading blanks, and the last,
    // which ends in a bare LF. The second has an empty code and the third has no ratio.
    WriteWholeFile(file, "  2024-06-28,7203,2\r\n2024-01-01,,3\r\n2024-02-01,1301\r\n2024-03-01,0102,0.5\n");
    EXPECT_EQ(ImportBunkatsuCsv(f.db(), file.c_str()), 0);
    // The code stays text and keeps its leading zero (0102), while the ratio is a real number, so
    // the 2 of the file reads back as 2.0.
    EXPECT_EQ(f.Rows("SELECT date,code,split_ratio FROM splitdb ORDER BY date;"),
              (std::vector<std::string>{"2024-03-01|0102|0.5", "2024-06-28|7203|2.0"}));
    // Not one usable line counts as a failure, and the two splits read before stay.
    WriteWholeFile(file, "no,rows\r\n");
    EXPECT_EQ(ImportBunkatsuCsv(f.db(), file.c_str()), 1);
    EXPECT_EQ(f.One("SELECT COUNT(*) FROM splitdb;"), "2");
}

// Only dates are market days, written as the price rows write theirs, and none after a
// year from today: a file of far-future days or of junk makes no placeholder rows. What a
// file refused is told in one line, however many lines it refused.
TEST(StoreDb, MarketDaysAreDatesUpToAYearAheadAndWhatAFileRefusedIsOneLine)
{
    FixedClock clock(2024, 6, 10);
    StoreDbFixture f;
    TempDir dir("marketday");
    const std::string file = dir.File("marketday_jpn.csv");
    WriteWholeFile(file, "2024-06-07\r\n2024/6/10\r\n2024-06-10x1\r\nabc\r\n2025-06-10\r\n2025-06-11\r\n2099-01-01\r\n");
    std::string logged;
    EXPECT_EQ(ImportMarketDayCsv(f.db(), "marketday_jpn", file.c_str(), &logged), 0);
    EXPECT_EQ(f.Rows("SELECT date FROM marketday_jpn ORDER BY date;"),
              (std::vector<std::string>{"2024-06-07", "2024-06-10", "2025-06-10"}));
    EXPECT_EQ(logged, "営業日ファイル marketday_jpn.csv の日付でない行 2 件: 3行目 2024-06-10x1 / 4行目 abc、営業日ファイル "
                      "marketday_jpn.csv の 2025-06-10 より先の日付 2 件は使いません");
    // A file that gives no day leaves the table as it was.
    WriteWholeFile(file, "abc\r\n2099-01-01\r\n");
    EXPECT_EQ(ImportMarketDayCsv(f.db(), "marketday_jpn", file.c_str(), &logged), 1);
    EXPECT_EQ(f.One("SELECT COUNT(*) FROM marketday_jpn;"), "3");

    const std::string splits = dir.File("bunkatsudata.csv");
    // One good line among three is enough for a 0. Its date is written with slashes and single
    // digits and is stored as 2024-06-03.
    WriteWholeFile(splits, "2024/6/3,7203,2\r\nabc,7203,2\r\n2024-06-03x,7203,2\r\n");
    // The text still holds the market-day message from above; the split import must replace it and
    // not add to it.
    EXPECT_EQ(ImportBunkatsuCsv(f.db(), splits.c_str(), &logged), 0);
    EXPECT_EQ(f.Rows("SELECT date,code,split_ratio FROM splitdb;"), std::vector<std::string>{"2024-06-03|7203|2.0"});
    EXPECT_EQ(logged, "分割ファイル bunkatsudata.csv の日付・コード・比率のそろわない行 2 件: 2行目 abc,7203,2 / 3行目 "
                      "2024-06-03x,7203,2");
}

TEST(StoreDb, CodeListSymbolsAndStockInfo)
{
    StoreDbFixture f;
    TempDir dir("codes");
    const std::string file = dir.File("code_info.csv");
    // The title row is no code. A line with a code alone (9999) is dropped, but one with a code
    // and a name (130A) is kept with an empty market, which leaves eight entries.
    WriteWholeFile(file, Utf8Of("コード,銘柄名,業種,市場\r\n"
                                "0001,日経平均,指数,名証\r\n"
                                "0002,TOPIX,指数,東証指数\r\n"
                                "DJI,ダウ平均,指数,米国指数\r\n"
                                "NSD,ナスダック,指数,米国指数\r\n"
                                "0003,東証REIT指数,指数,東証指数\r\n"
                                "1301,極洋,水産,札証\r\n"
                                "7203,トヨタ自動車,輸送用機器,東証プライム\r\n"
                                "9999\r\n"
                                "130A,名前だけ\r\n"));
    CodeList list;
    ReadCodeInfoCsv(&list, file.c_str());
    std::vector<std::string> got;
    for (ZListXElement* x = list.GetFirstElement(); x; x = x->GetNextElement()) {
        auto* e = static_cast<CodeElm*>(x);
        got.push_back(std::string(e->GetCode()) + "=" + e->GetSymbol() + "/" + e->GetMarket());
    }
    // The entries come in file order. A known index code decides before the market does: 0001 gets
    // ^N225 although its market is 名証. An index without a symbol of its own (0003) keeps its bare
    // code, 札証 gives .S, and the rest get .T, even with no market at all.
    EXPECT_EQ(got, (std::vector<std::string>{"0001=^N225/名証", "0002=^TOPX/東証指数", "DJI=^DJI/米国指数",
                                             "NSD=^IXIC/米国指数", "0003=0003/東証指数", "1301=1301.S/札証",
                                             "7203=7203.T/東証プライム", "130A=130A.T/"}));
    EXPECT_EQ(ReplaceStockInfo(f.db(), &list), 0);
    EXPECT_EQ(f.One("SELECT COUNT(*) FROM stockinfo;"), "8");
    EXPECT_EQ(f.One("SELECT yahoo_symbol FROM stockinfo WHERE code='1301';"), "1301.S");
    // An empty list is refused, so a code file that gave nothing cannot wipe the table.
    CodeList empty;
    EXPECT_EQ(ReplaceStockInfo(f.db(), &empty), 1);
    EXPECT_EQ(f.One("SELECT COUNT(*) FROM stockinfo;"), "8");
}

TEST(StoreDb, PlaceholdersKeepExistingRows)
{
    StoreDbFixture f;
    // A real bar stands on the first of the two days asked for. It must keep its open of 1 and
    // volume of 10, while the second day gets a row of NULLs.
    f.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-05',1,2,1,2,10);");
    EXPECT_EQ(InsertPlaceholderBars(f.db(), "1301", {"2024-01-05", "2024-01-08"}), "");
    EXPECT_EQ(f.Rows("SELECT date,open,volume FROM kabukadb ORDER BY date;"),
              (std::vector<std::string>{"2024-01-05|1.0|10", "2024-01-08|NULL|NULL"}));
    // No days to fill is no error: the answer is the same empty text as for a filled day.
    EXPECT_EQ(InsertPlaceholderBars(f.db(), "1301", {}), "");
    // The day given twice comes back once, and the Japanese table, which got none, gives an empty
    // set.
    f.AddMarketDays("marketday_usa", {"2024-01-02", "2024-01-03", "2024-01-02"});
    EXPECT_EQ(LoadMarketDays(f.db(), "marketday_usa"), (std::set<std::string>{"2024-01-02", "2024-01-03"}));
    EXPECT_TRUE(LoadMarketDays(f.db(), "marketday_jpn").empty());
}
