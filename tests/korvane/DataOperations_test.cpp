// The store's data operations without their windows: which code a text means, the
// exported bytes, the deletions and a write that fails.
#include <gtest/gtest.h>

#include "KorvaneTestSupport.h"
#include "model/DataOperations.h"
#include "model/StoreDb.h"

namespace {

// Runs the store's lookup, exports and deletions by code or day on four price rows, and compares
// the complete results: exact bytes, exact messages, exact counts. SetUp fills the store anew for
// each test, so the counts expected later follow from its two inserts. A text entered for an
// export or a deletion names a code as ResolveCode finds it, which is why the lookup's cases come
// first. The log test works on a database and folder of its own.
class DataOperationsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The name of 9999 holds a quote, a percent sign and an underscore, so a lookup that let
        // them act as SQL or as LIKE wildcards would fail or match the other names too.
        store.Exec(Utf8Of("INSERT INTO stockinfo VALUES ('7203','トヨタ自動車','輸送用機器','東証','7203.T'),"
                          "('7267','本田技研工業','輸送用機器','東証','7267.T'),('9999','O''Neil 100% Co_','x','東証','9999.T'),"
                          "('1301','極洋','水産','東証','1301.T');"));
        // 7203 has two of the four rows: one with fractions, which shows where an export rounds,
        // and one with NULL values, which shows how missing prices are written.
        store.Exec("INSERT INTO kabukadb VALUES ('7203','2024-06-26',1234.6,1240,1200.4,1230.6,100),"
                   "('7203','2024-06-27',NULL,NULL,NULL,NULL,NULL),('1301','2024-06-26',3000,3010,2990,3005,2000),"
                   "('9999','2024-06-26',5,5,5,5,5);");
    }
    StoreDbFixture store;
};

}  // namespace

TEST_F(DataOperationsTest, AnEnteredTextMeansOneCode)
{
    // A code must match whole and a name may match in part: 72 begins two codes and finds nothing,
    // while 工業 finds 7267. 輸送 stands only in the industry column, which is not searched.
    struct Case {
        const char* text;
        CodeMatch::Result result;
        const char* code;
        int count;
    } cases[] = {
        {"7203", CodeMatch::Found, "7203", 1},       {"トヨタ", CodeMatch::Found, "7203", 1},
        {"輸送", CodeMatch::NotFound, "", 0},          {"工業", CodeMatch::Found, "7267", 1},
        {"O'Neil", CodeMatch::Found, "9999", 1},     {"100%", CodeMatch::Found, "9999", 1},
        {"%", CodeMatch::Found, "9999", 1},          {"_", CodeMatch::Found, "9999", 1},
        {"自動", CodeMatch::Found, "7203", 1},         {"72", CodeMatch::NotFound, "", 0},
        {"'; DROP TABLE kabukadb; --", CodeMatch::NotFound, "", 0},
    };
    for (const Case& c : cases) {
        const CodeMatch m = ResolveCode(store.db(), c.text);
        EXPECT_EQ(m.result, c.result) << c.text;
        EXPECT_EQ(m.code, c.code) << c.text;
        EXPECT_EQ(m.count, c.count) << c.text;
    }
    // A second name containing 自動車 makes that text ambiguous: it now fits 7203 and 7269.
    store.Exec(Utf8Of("INSERT INTO stockinfo VALUES ('7269','スズキ自動車','輸送用機器','東証','7269.T');"));
    const CodeMatch two = ResolveCode(store.db(), "自動車");
    EXPECT_EQ(two.result, CodeMatch::Ambiguous);
    EXPECT_EQ(two.count, 2);
    const ExportText refused = CodeExport(store.db(), "自動車");
    EXPECT_EQ(refused.message, "「自動車」に一致する銘柄が2件あります。コードを入力してください。");
    // The deletion refuses with the same message as the export, and must do so before it removes a
    // row.
    EXPECT_EQ(DeleteByCode(store.db(), "自動車"), refused.message);
    EXPECT_EQ(store.One("SELECT COUNT(*) FROM kabukadb;"), "4") << "nothing deleted";
}

TEST_F(DataOperationsTest, ExportedBytes)
{
    const ExportText day = DayExport(store.db(), "2024-06-26");
    ASSERT_TRUE(day.ok) << day.message;
    // Rows come in code order although 7203 was inserted first, and prices are rounded to whole
    // numbers: 1234.6 gives 1235 and 1200.4 gives 1200.
    EXPECT_EQ(day.text, "1301,2024-06-26,3000,3010,2990,3005,2000\r\n7203,2024-06-26,1235,1240,1200,1231,100\r\n"
                        "9999,2024-06-26,5,5,5,5,5\r\n");
    // NULL values become empty cells, so the row keeps its seven fields.
    EXPECT_EQ(DayExport(store.db(), "2024-06-27").text, "7203,2024-06-27,,,,,\r\n");
    EXPECT_EQ(DayExport(store.db(), "2024-06-28").message, "2024-06-28のデータは存在しませんでした。");
    const ExportText code = CodeExport(store.db(), "トヨタ");
    ASSERT_TRUE(code.ok) << code.message;
    // The export of one code leaves the code out and writes prices with six decimals, unrounded.
    EXPECT_EQ(code.text, "2024-06-26,1234.600000,1240.000000,1200.400000,1230.600000,100\r\n2024-06-27,,,,,\r\n");
    EXPECT_EQ(CodeExport(store.db(), "").message, "コードが入力されていません。");
    EXPECT_EQ(CodeExport(store.db(), "存在しない").message, "存在しないのデータは存在しませんでした。");
}

TEST_F(DataOperationsTest, DeletionsReportTheirCounts)
{
    // A day without rows is no error; it reports 0.
    EXPECT_EQ(DeleteByDay(store.db(), "2024-06-28"), "2024-06-28 のデータを 0 件削除しました。");
    // The message repeats the text as entered, not the code 7203 it was resolved to.
    EXPECT_EQ(DeleteByCode(store.db(), "トヨタ"), "コード トヨタ のデータを 2 件削除しました。");
    // The order matters: the day had three rows, and 7203's went with the deletion above.
    EXPECT_EQ(DeleteByDay(store.db(), "2024-06-26"), "2024-06-26 のデータを 2 件削除しました。");
    EXPECT_EQ(DeleteByCode(store.db(), ""), "コードが入力されていません。");
    EXPECT_EQ(store.One("SELECT COUNT(*) FROM kabukadb;"), "0");
}

TEST_F(DataOperationsTest, LogExportKeepsCommasAndAWriteThatFailsIsAFailure)
{
    sqlite3* log = nullptr;
    TempDir dir("logexport");
    ASSERT_EQ(sqlite3_open(Utf8Of(dir.File("log.zfc")).c_str(), &log), SQLITE_OK);
    // The rows are inserted out of date order, and the last lies at midnight just after the range
    // asked for below.
    sqlite3_exec(log, "CREATE TABLE logtb (date TEXT,time TEXT,naiyo TEXT);"
                      "INSERT INTO logtb VALUES ('2024-06-02','09:00:00','a, b'),('2024-06-01','10:00:00','first'),"
                      "('2024-06-03','00:00:00','late');",
                 nullptr, nullptr, nullptr);
    const ExportText text = LogExport(log, "2024-06-01", "2024-06-02");
    // Both end days are included, and the comma inside the text is written without quotes.
    EXPECT_EQ(text.text, "2024-06-01,10:00:00,first\r\n2024-06-02,09:00:00,a, b\r\n");
    EXPECT_EQ(LogExport(log, "2024-06-05", "2024-06-01").message, "2024-06-05から2024-06-01のデータは存在しませんでした。");
    sqlite3_close(log);
    EXPECT_TRUE(WriteExportFile(dir.File("out.csv"), text.text));
    // Reading the file back shows that the line ends were written unchanged; a text-mode write on
    // Windows would add a second CR.
    EXPECT_EQ(ReadWholeFile(dir.File("out.csv")), text.text);
    EXPECT_FALSE(WriteExportFile(dir.Path(), text.text)) << "a folder is no file";
    // A missing parent folder is not created; the write reports failure.
    EXPECT_FALSE(WriteExportFile(dir.File("no-such-folder\\out.csv"), text.text));
}
