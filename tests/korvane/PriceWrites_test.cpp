// Price writes: bars stored as traded, the split adjustment of the chart's meaning,
// the TOPIX rows, and the sync table for the chart program.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "KorvaneTestSupport.h"
#include "model/PriceWrites.h"
#include "model/StoreDb.h"

namespace {

// Makes a bar with the same value in all four prices, so a test can check one of them for all. A
// ratio of 0 stands for a day without a split.
DownloadedBar Bar(const char* date, double price, double volume = 1000, double ratio = 0)
{
    DownloadedBar b;
    b.date = date;
    b.open = b.high = b.low = b.close = price;
    b.volume = volume;
    b.split_ratio = ratio;
    return b;
}

// Wraps bars as a successful download of one symbol. The bars keep the order given, so a test can
// pass them unsorted.
QuoteDownload One(const std::string& symbol, std::vector<DownloadedBar> bars)
{
    QuoteDownload d;
    d[symbol].bars = std::move(bars);
    d[symbol].found = 1;
    return d;
}

}  // namespace

TEST(SplitAdjustment, EarlierDaysDividedByTheRatio)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The price is divided by the ratio and the volume multiplied by it: with 2, 100 becomes 50
    // and 1000 becomes 2000. A ratio within rounding of 1 counts as no split, and so do zero,
    // negative and non-finite ones. The comparisons are exact, so even a division by
    // 1.0000000000001 would show.
    struct Case {
        double ratio;
        double before;        // the price of the days before the split day afterwards
        double volumeBefore;  // their volume (1000 before)
    } cases[] = {
        {2, 50, 2000}, {0.5, 200, 500}, {1.0000000000001, 100, 1000}, {1, 100, 1000},
        {0, 100, 1000}, {-2, 100, 1000}, {nan, 100, 1000}, {inf, 100, 1000},
    };
    for (const Case& c : cases) {
        // The bars are given out of order on purpose. The adjustment has to sort them by date
        // itself, since "earlier" has no meaning otherwise; the indexes below rely on that order.
        QuoteDownload d = One("A", {Bar("2024-06-28", 100, 1000, c.ratio), Bar("2024-06-26", 100), Bar("2024-07-02", 100),
                                    Bar("2024-06-27", 100, 0)});
        ApplySplitAdjustment(d);
        const auto& b = d["A"].bars;
        ASSERT_EQ(b[0].date, "2024-06-26") << c.ratio;
        EXPECT_EQ(b[0].close, c.before) << c.ratio;
        EXPECT_EQ(b[0].volume, c.volumeBefore) << c.ratio;
        EXPECT_EQ(b[1].close, c.before) << c.ratio;
        EXPECT_EQ(b[1].volume, 0) << "a volume of 0 stays 0";
        EXPECT_EQ(b[2].close, 100) << "the split day itself is not changed";
        EXPECT_EQ(b[3].close, 100);
    }
    // The first day lies before both splits: 800 / 2 / 2 = 200, and its volume 1000 * 2 * 2 =
    // 4000.
    QuoteDownload two = One("A", {Bar("2024-01-04", 800), Bar("2024-02-01", 400, 1000, 2), Bar("2024-03-01", 200, 1000, 2)});
    ApplySplitAdjustment(two);
    EXPECT_EQ(two["A"].bars[0].close, 200);  // both splits apply
    EXPECT_EQ(two["A"].bars[0].volume, 4000);
    // The split falls on the only bar, so no earlier day is there to change.
    QuoteDownload single = One("A", {Bar("2024-01-04", 800, 1000, 2)});
    ApplySplitAdjustment(single);
    EXPECT_EQ(single["A"].bars[0].close, 800);
}

TEST(SplitAdjustment, RatiosComeFromTheSymbolsCode)
{
    StoreDbFixture f;
    f.AddStock("7203", "東証プライム", "7203.T");
    // Splits are stored by code while the download is keyed by symbol, so stockinfo has to link
    // 7203.T to 7203. The row of 9999 must not touch this symbol.
    f.Exec("INSERT INTO splitdb VALUES ('2024-06-28','7203',2),('2024-05-01','9999',3);");
    QuoteDownload d = One("7203.T", {Bar("2024-06-27", 100), Bar("2024-06-28", 100)});
    LoadSplitRatios(f.db(), d);
    // Only the bar whose date equals the split's date gets the ratio; the others keep 0.
    EXPECT_EQ(d["7203.T"].bars[0].split_ratio, 0);
    EXPECT_EQ(d["7203.T"].bars[1].split_ratio, 2);
}

TEST(PriceWrites, BarsOnMarketDaysWrittenAsTradedWithTheirLog)
{
    StoreDbFixture f;
    f.AddStock("7203", "東証プライム", "7203.T");
    f.AddStock("1301", "東証プライム", "1301.T");
    f.AddMarketDays("marketday_jpn", {"2024-06-26", "2024-06-27", "2024-06-28"});
    f.Exec("INSERT INTO splitdb VALUES ('2024-06-28','7203',2);");
    // Two of these days are in the market calendar and 2024-06-29 is not, so the log must show two
    // rows stored and one outside the market days.
    QuoteDownload d = One("7203.T", {Bar("2024-06-26", 1234.6), Bar("2024-06-28", 600), Bar("2024-06-29", 600)});
    d["1301.T"] = One("1301.T", {Bar("2024-06-27", 3000)})["1301.T"];
    d["9999.T"] = One("9999.T", {Bar("2024-06-27", 1)})["9999.T"];
    SortBarsByDate(d);
    BatchResult r = UpsertDownloadedBars(f.db(), d);
    // The log goes by symbol. A symbol with several bars shows only the first and the last,
    // including one that was not stored. Prices are rounded for the log alone: 1234.6 appears as
    // 1235, but the table keeps 1234.6.
    EXPECT_EQ(r.message,
              "1301.T (1件)\r\n2024-06-27　3000　3000　3000　3000　1000\r\n"
              "DB 合計: 登録 1 件 / エラー 0 件 / 市場日外 0 件\r\n"
              "7203.T (3件)\r\n2024-06-26　1235　1235　1235　1235　1000　～　2024-06-29　600　600　600　600　1000\r\n"
              "DB 合計: 登録 2 件 / エラー 0 件 / 市場日外 1 件\r\n"
              "9999.Tがstockinfoテーブルから見つかりませんでした\r\n");
    // `stored` is a flag and not a count: two rows were written for 7203.T and it is still 1.
    EXPECT_EQ(r.symbols["7203.T"].stored, 1);
    EXPECT_EQ(r.symbols["1301.T"].stored, 1);
    EXPECT_EQ(r.symbols["9999.T"].stored, 0);
    // As traded: the split row changes nothing that is stored.
    EXPECT_EQ(f.Rows("SELECT date,close,volume FROM kabukadb WHERE code='7203' ORDER BY date;"),
              (std::vector<std::string>{"2024-06-26|1234.6|1000", "2024-06-28|600.0|1000"}));
    // A second write of a day replaces its prices.
    BatchResult again = UpsertDownloadedBars(f.db(), One("7203.T", {Bar("2024-06-28", 610)}));
    // A single bar has no range, so its log has no range sign.
    EXPECT_EQ(again.message.find("～"), std::string::npos);
    EXPECT_EQ(f.One("SELECT close FROM kabukadb WHERE code='7203' AND date='2024-06-28';"), "610.0");
}

TEST(PriceWrites, NonFiniteValuesBecomeNullAndAnEmptyMarketCalendarStoresNothing)
{
    StoreDbFixture f;
    f.AddStock("7203", "東証プライム", "7203.T");
    f.AddStock("DJI", "米国指数", "^DJI");
    f.AddMarketDays("marketday_jpn", {"2024-06-26"});
    // 1e20 is finite but beyond a 64-bit integer, which ends near 9.2e18, so the volume can't be
    // stored and becomes NULL like the infinite high and the NaN low. The row itself is still
    // written.
    DownloadedBar b = Bar("2024-06-26", 100, 1e20);
    b.high = std::numeric_limits<double>::infinity();
    b.low = std::numeric_limits<double>::quiet_NaN();
    QuoteDownload d = One("7203.T", {b});
    // An American index is checked against marketday_usa, which is empty here. That must be
    // reported and not be taken as a calendar in which each day is allowed.
    d["^DJI"] = One("^DJI", {Bar("2024-06-26", 39000)})["^DJI"];
    BatchResult r = UpsertDownloadedBars(f.db(), d);
    EXPECT_EQ(f.One("SELECT open,high,low,volume FROM kabukadb WHERE code='7203';"), "100.0|NULL|NULL|NULL");
    EXPECT_EQ(r.symbols["7203.T"].stored, 1);
    EXPECT_EQ(r.symbols["^DJI"].stored, 0);
    EXPECT_NE(r.message.find("^DJIは市場日テーブル(marketday_usa)が空のため登録しませんでした"), std::string::npos);
}

TEST(PriceWrites, AFailedPrepareRollsBack)
{
    StoreDbFixture f;
    f.Exec("DROP TABLE kabukadb;");
    BatchResult r = UpsertDownloadedBars(f.db(), One("7203.T", {Bar("2024-06-26", 100)}));
    EXPECT_EQ(r.message.rfind("Prepare failed: ", 0), 0u) << r.message;
    EXPECT_EQ(r.symbols["7203.T"].stored, 0);
    // SQLite's autocommit flag is 1 only outside a transaction, so this shows that the early
    // return rolled back.
    EXPECT_EQ(sqlite3_get_autocommit(f.db()), 1) << "the transaction must not stay open";
}

TEST(PriceWrites, TopixKeepsExistingRows)
{
    StoreDbFixture f;
    f.AddMarketDays("marketday_jpn", {"2024-06-26", "2024-06-27"});
    f.Exec("INSERT INTO kabukadb VALUES ('0002','2024-06-26',1,1,1,1,1);");
    IndexDownload s;
    // One bar for each outcome: the first day already has a row and keeps its close of 1, the
    // second is inserted, and the third is not a market day. Unlike the bars of stocks, these
    // never replace a price.
    s.bars = {Bar("2024-06-26", 2800), Bar("2024-06-27", 2810), Bar("2024-06-29", 2820)};
    s.ok = 1;
    EXPECT_EQ(InsertTopixBars(f.db(), "0002", s).stored, 1);
    EXPECT_EQ(f.Rows("SELECT date,close FROM kabukadb WHERE code='0002' ORDER BY date;"),
              (std::vector<std::string>{"2024-06-26|1.0", "2024-06-27|2810.0"}));
    // Without a code, or with an empty download, nothing is stored.
    EXPECT_EQ(InsertTopixBars(f.db(), "", s).stored, 0);
    EXPECT_EQ(InsertTopixBars(f.db(), "0002", IndexDownload{}).stored, 0);
}

TEST(SyncTable, HoldsTheRowsSince2020ThatTheChartLacks)
{
    StoreDbFixture store;
    TempDir chartDir("chart o'neil");  // an apostrophe in the path is only a name
    const std::string chartPath = chartDir.File("kabuka.db");
    sqlite3* chart = nullptr;
    ASSERT_EQ(sqlite3_open(Utf8Of(chartPath).c_str(), &chart), SQLITE_OK);
    sqlite3_exec(chart,
                 "CREATE TABLE kabukadb (code TEXT NOT NULL,date TEXT NOT NULL,open REAL,high REAL,low REAL,close REAL,"
                 "volume INTEGER,PRIMARY KEY(code, date));"
                 "INSERT INTO kabukadb VALUES ('7203','2024-06-26',1,1,1,1,1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(chart);
    // One row for each rule: the first is older than 2020; the second is in the chart's table, and
    // its different prices don't matter, as only code and date are compared; the third is missing
    // there and is taken although its values are NULL; the last lies exactly on the first day that
    // counts.
    store.Exec("INSERT INTO kabukadb VALUES ('7203','2019-12-30',1,1,1,1,1),('7203','2024-06-26',2,2,2,2,2),"
               "('7203','2024-06-27',NULL,NULL,NULL,NULL,NULL),('1301','2020-01-01',3,3,3,3,3);");
    // A row from an earlier sync, which must be gone afterwards: the table is built anew and not
    // added to.
    store.Exec("INSERT INTO sync_kabukadb VALUES ('old','2024-01-01',1,1,1,1,1);");
    EXPECT_EQ(BuildSyncKabukaDb(store.db(), chartPath), "");
    EXPECT_EQ(store.Rows("SELECT code,date,close FROM sync_kabukadb ORDER BY code,date;"),
              (std::vector<std::string>{"1301|2020-01-01|3.0", "7203|2024-06-27|NULL"}));
    EXPECT_EQ(store.Rows("PRAGMA journal_mode;"), std::vector<std::string>{"delete"});

    // AND binds before OR, so this removes the 1301 row and the one of 2024-06-27. What is left is
    // too old or already in the chart's table, so the next sync leaves an empty table and still
    // reports no error.
    store.Exec("DELETE FROM kabukadb WHERE date >= '2020-01-01' AND code <> '7203' OR date = '2024-06-27';");
    EXPECT_EQ(BuildSyncKabukaDb(store.db(), chartPath), "");
    EXPECT_EQ(store.One("SELECT COUNT(*) FROM sync_kabukadb;"), "0");

    // The chart database below has no price table, so the sync fails at its INSERT. The old rows,
    // this one included, must then survive, which needs the clearing and the filling to be in one
    // transaction.
    store.Exec("INSERT INTO sync_kabukadb VALUES ('kept','2024-01-01',1,1,1,1,1);");
    TempDir emptyDir("chart-empty");
    sqlite3* empty = nullptr;
    sqlite3_open(Utf8Of(emptyDir.File("kabuka.db")).c_str(), &empty);
    sqlite3_exec(empty, "CREATE TABLE other (x);", nullptr, nullptr, nullptr);
    sqlite3_close(empty);
    const std::string result = BuildSyncKabukaDb(store.db(), emptyDir.File("kabuka.db"));
    EXPECT_EQ(result.rfind("INSERT error: ", 0), 0u) << result;
    EXPECT_EQ(store.One("SELECT code FROM sync_kabukadb;"), "kept");
    EXPECT_EQ(sqlite3_get_autocommit(store.db()), 1);
    EXPECT_EQ(store.Rows("PRAGMA database_list;").size(), 1u) << "the chart database is detached again";
    EXPECT_EQ(BuildSyncKabukaDb(nullptr, chartPath), "localDb is null");
}

// The sync only reads the chart program's database: while it runs, the chart program
// takes its write lock at once (its commit alone would wait for the read to end).
TEST(SyncTable, TheChartProgramWritesItsDatabaseWhileTheSyncReadsIt)
{
    StoreDbFixture store;
    TempDir chartDir("chart");
    const std::string chartPath = chartDir.File("kabuka.db");
    sqlite3* chart = nullptr;
    ASSERT_EQ(sqlite3_open(Utf8Of(chartPath).c_str(), &chart), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(chart,
                           "CREATE TABLE kabukadb (code TEXT NOT NULL,date TEXT NOT NULL,open REAL,high REAL,low REAL,"
                           "close REAL,volume INTEGER,PRIMARY KEY(code, date));",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Rows with the codes 1000 to 1999, all missing from the chart's empty table, so the sync has
    // work enough for the progress handler to be called during it.
    store.Exec("WITH RECURSIVE c(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM c WHERE i < 1999) "
               "INSERT INTO kabukadb SELECT i, '2024-06-26', 1, 1, 1, 1, 1 FROM c;");
    // Between the sync's steps, once it holds the chart database: the chart program's
    // write transaction, without any wait.
    struct Writer {
        sqlite3* chart;
        sqlite3* store;
        int begun = -1;
    } writer{chart, store.db()};
    // SQLite calls the handler about every 50 steps of its virtual machine, on the thread that
    // runs the sync. This gives a write in the middle of the read without a second thread or any
    // sleeping.
    sqlite3_progress_handler(
        store.db(), 50,
        [](void* p) {
            auto* w = static_cast<Writer*>(p);
            if (w->begun != -1 || sqlite3_txn_state(w->store, "velkarta") == SQLITE_TXN_NONE) return 0;
            // The chart connection has no busy timeout, so a conflict gives an error at once.
            // BEGIN IMMEDIATE takes the reserved lock, which goes together with a reader's shared
            // lock but not with another writer's. As `begun` is no longer -1 afterwards, the write
            // is tried only once.
            w->begun = sqlite3_exec(w->chart, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
            sqlite3_exec(w->chart, "INSERT INTO kabukadb VALUES ('1000','2024-06-27',1,1,1,1,1);", nullptr, nullptr,
                         nullptr);
            // Rolled back because a commit would need the readers gone, and the reader is the very
            // statement that is calling this handler.
            sqlite3_exec(w->chart, "ROLLBACK;", nullptr, nullptr, nullptr);
            // Zero lets the sync go on; any other value would interrupt it.
            return 0;
        },
        &writer);
    EXPECT_EQ(BuildSyncKabukaDb(store.db(), chartPath), "");
    // The handler holds a pointer to the local `writer`, so it is taken off before the later
    // queries.
    sqlite3_progress_handler(store.db(), 0, nullptr, nullptr);
    // A value of -1 would mean that the handler never tried to write, so this check also fails
    // when the sync ran without being observed.
    EXPECT_EQ(writer.begun, SQLITE_OK) << "the chart database was held for writing: " << writer.begun;
    EXPECT_EQ(store.One("SELECT COUNT(*) FROM sync_kabukadb;"), "1000");
    sqlite3_close(chart);
}
