// One code's bars between kabukadb and a CSV file: the export's lines, and the import of
// one file with its counts, its skipped lines and its all-or-nothing write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IntakeFixture.h"
#include "model/KabukaCsvFile.h"

using intake_test::KabukaFixture;

TEST(KabukaCsvFile, ExportWritesOneCodeOldestFirstWithEmptyFieldsForNull)
{
    KabukaFixture f;
    f.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-05',NULL,3960,3920,3950,52300),"
           "('1301','2024-01-04',3900,3910,3890,3905,NULL),('7203','2024-01-05',1,1,1,1,1)");
    const KabukaExport e = ExportKabukaCsv(f.Db(), "1301");
    EXPECT_EQ(e.result, KabukaExport::OK);
    EXPECT_EQ(e.rows, 2);
    EXPECT_EQ(e.text,
              "2024-01-04,3900.000000,3910.000000,3890.000000,3905.000000,\r\n"
              "2024-01-05,,3960.000000,3920.000000,3950.000000,52300\r\n");

    EXPECT_EQ(ExportKabukaCsv(f.Db(), "9999").result, KabukaExport::NO_ROWS);
    EXPECT_EQ(ExportFailureText(ExportKabukaCsv(f.Db(), "9999"), "9999"), "9999のデータは存在しませんでした。");
    EXPECT_EQ(ExportKabukaCsv(f.Db(), "").result, KabukaExport::NO_CODE);
    // A quote in the code is a character of the code, never the end of a literal.
    EXPECT_EQ(ExportKabukaCsv(f.Db(), "1301' OR '1'='1").result, KabukaExport::NO_ROWS);
}

TEST(KabukaCsvFile, ImportStoresDatesAsDateTextsAndPricesInTheirOwnColumns)
{
    KabukaFixture f;
    const std::string path = f.File("in.csv");
    WriteWholeFile(path,
                   "\xEF\xBB\xBF" "日付,始値,高値,安値,終値,出来高\r\n"  // a title line is no date
                   "2024/1/4,100.004,100.006,99,100.5,1200\r\n"
                   "  20240105\t101,,100,100.25,9876543210\r\n"        // ",," is a NULL high
                   "\r\n"                                              // not a processed line
                   "2024-01-09,1,2,3\r\n");                            // too few fields
    const KabukaImport i = ImportKabukaCsv(f.Db(), "1301", path.c_str());
    EXPECT_TRUE(i.committed);
    EXPECT_EQ(i.processed, 4);
    EXPECT_EQ(i.success, 2);
    EXPECT_EQ(i.skipped, 3);
    EXPECT_EQ(i.failed, 0);
    EXPECT_EQ(f.Rows(), (std::vector<std::string>{"1301|2024-01-04|100|100.01|99|100.5|1200",
                                                   "1301|2024-01-05|101|-|100|100.25|9876543210"}));
    EXPECT_EQ(ImportResultText(i),
              "インポート完了: 行数=4, 成功=2, スキップ=3, 失敗=0 \r\n更新ボタンを押してグラフを最新化してください。");

    // The same day again replaces the row.
    WriteWholeFile(path, "2024-01-04,1,2,3,4,5\r\n");
    EXPECT_TRUE(ImportKabukaCsv(f.Db(), "1301", path.c_str()).committed);
    EXPECT_EQ(f.Rows("WHERE date='2024-01-04'"), std::vector<std::string>{"1301|2024-01-04|1|2|3|4|5"});
}

TEST(KabukaCsvFile, OneFailedRowLeavesTheDatabaseAsItWas)
{
    KabukaFixture f;
    f.Exec("CREATE TRIGGER refuse BEFORE INSERT ON kabukadb WHEN NEW.date='2024-01-05' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const std::string path = f.File("in.csv");
    WriteWholeFile(path, "2024-01-04,1,2,3,4,5\r\n2024-01-05,1,2,3,4,5\r\n2024-01-08,1,2,3,4,5\r\n");
    const KabukaImport i = ImportKabukaCsv(f.Db(), "1301", path.c_str());
    EXPECT_FALSE(i.committed);
    EXPECT_EQ(i.failed, 1);
    EXPECT_TRUE(f.Rows().empty());
    EXPECT_EQ(ImportResultText(i), "インポートに失敗しました。処理行=3, 成功=2, スキップ=0, 失敗=1");
}

TEST(KabukaCsvFile, ImportChecksItsInputsFirst)
{
    KabukaFixture f;
    EXPECT_EQ(ImportResultText(ImportKabukaCsv(f.Db(), "", "x.csv")), "コードが入力されていません。");
    EXPECT_EQ(ImportResultText(ImportKabukaCsv(f.Db(), "1301", "")), "ファイルが入力されていません。");
    EXPECT_EQ(ImportResultText(ImportKabukaCsv(f.Db(), "1301", f.File("none.csv").c_str())), "CSVファイルを開けません");
}

// A number no price can be (not finite, also once rounded; hexadecimal), a field that is
// not wholly a number, and a volume below zero, beyond 64 bits or beyond what a market
// trades skip their row: none is stored as another number than the file's.
TEST(KabukaCsvFile, ImportSkipsRowsWhosePricesOrVolumeAreNoNumbers)
{
    struct Case {
        const char* line;
        bool stored;
    } cases[] = {
        {"2024-01-04,inf,2,3,4,5", false},
        {"2024-01-04,1,nan,3,4,5", false},
        {"2024-01-04,1,2,1e400,4,5", false},
        {"2024-01-04,1,2,3,-1e999,5", false},
        {"2024-01-04,0x10,2,3,4,5", false},
        {"2024-01-04,1,2,3,4,-5", false},
        {"2024-01-04,1e307,2,3,4,5", false},  // finite, but not once rounded to two decimals
        {"2024-01-04,1,2,3,4,99999999999999999999", false},  // beyond 64 bits
        {"2024-01-04,1,2,3,4,9000000000000000000", false},   // no market trades it
        {"2024-01-04,1,2,3,4,1000000000000001", false},
        {"2024-01-04,1e306,2,3,4,1000000000000000", true},
        {"2024-01-04,12abc,2,3,4,5", false},
        {"2024-01-04,-,2,3,4,5", false},
        {"2024-01-04,１２３,2,3,4,5", false},  // full-width digits
        {"2024-01-04,1,2,3,N/A,5", false},
        {"2024-01-04,1,2,3,4,12abc", false},
        {"2024-01-04,1,2,3,4,１２００", false},
        {"2024-01-04,1.5,2,3,4,", true},  // an empty volume is NULL
        {"2024-01-04,1,2,3,4,1200", true},
    };
    for (const Case& c : cases) {
        KabukaFixture f;
        const std::string path = f.File("in.csv");
        WriteWholeFile(path, std::string(c.line) + "\r\n");
        const KabukaImport i = ImportKabukaCsv(f.Db(), "1301", path.c_str());
        EXPECT_TRUE(i.committed) << c.line;
        EXPECT_EQ(i.success, c.stored ? 1 : 0) << c.line;
        EXPECT_EQ(i.skipped, c.stored ? 0 : 1) << c.line;
        EXPECT_EQ(f.Rows().size(), c.stored ? 1u : 0u) << c.line;
    }
}

// A line of megabytes (a file of any origin without line ends) is passed over as it is
// read, never held whole; the lines around it come in.
TEST(KabukaCsvFile, ALineOfMegabytesIsSkippedAndTheOthersImported)
{
    KabukaFixture f;
    const std::string path = f.File("long.csv");
    WriteWholeFile(path, "2024-01-04,1,2,3,4,5\r\n2024-01-05,1,2,3,4," + std::string(8 << 20, '7') +
                             "\r\n2024-01-08,6,7,8,9,10");
    const KabukaImport i = ImportKabukaCsv(f.Db(), "1301", path.c_str());
    EXPECT_TRUE(i.committed);
    EXPECT_EQ(i.success, 2);
    EXPECT_EQ(i.skipped, 1);
    EXPECT_EQ(f.Rows(), (std::vector<std::string>{"1301|2024-01-04|1|2|3|4|5", "1301|2024-01-08|6|7|8|9|10"}));
}

// A NUL byte inside a line (a file of any origin) makes that line unusable: it is skipped
// and counted, and the next line is read as its own.
TEST(KabukaCsvFile, ALineWithANulByteIsSkippedAndTheNextLineReadOnItsOwn)
{
    KabukaFixture f;
    const std::string path = f.File("zero-byte.csv");
    const char text[] = "2024-01-04,1,2,3,4,5\0garbage\r\n2024-01-05,1,2,3,4,6\r\n"
                        "2024-01-08,1,2,3,4,7\0\r\n2024-01-09,1,2,3,4,8\n";
    WriteWholeFile(path, std::string(text, sizeof text - 1));
    const KabukaImport i = ImportKabukaCsv(f.Db(), "1301", path.c_str());
    EXPECT_TRUE(i.committed);
    EXPECT_EQ(i.success, 2);
    EXPECT_EQ(i.skipped, 2);
    EXPECT_EQ(f.Rows(), (std::vector<std::string>{"1301|2024-01-05|1|2|3|4|6", "1301|2024-01-09|1|2|3|4|8"}));
}
