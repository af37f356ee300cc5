// The price-data workers without their windows: the registration of intake files (the
// later file wins, counts, progress texts, the backup first), the backup with its
// rotation, and the restore, also when its copy fails, when a process died in the middle
// of one, and when the process ends while the replaced folder is still being deleted; and
// the lock every user of the shared connection holds.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "IntakeFixture.h"
#include "ModalRecorder.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZFileFolder.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"
#include "model/IntakeRegistration.h"
#include "model/IntakeWorkers.h"
#include "model/KabukaCsvFile.h"
#include "model/KeisenElm.h"
#include "model/StoreMerge.h"

using intake_test::KabukaFixture;

namespace {

struct Recorded : IntakeReport {
    void Status(const std::string& text) override { status.push_back(text); }
    void Notice(const std::string& text) override { notices.push_back(text); }
    void Log(const std::string& text) override { logs.push_back(text); }
    void CopyFailed(const std::string& path) override { copyFailed.push_back(path); }
    const volatile LONG* Cancel() override { return &cancel; }
    bool Logged(const std::string& part) const
    {
        return std::any_of(logs.begin(), logs.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    }
    std::vector<std::string> status, notices, logs, copyFailed;
    volatile LONG cancel = 0;
};

unsigned long long g_now = 0;
unsigned long long FakeClock() { return g_now; }

// The plain layout: code, date, open, high, low, close, volume in columns 1 to 7, a title row.
TorikomiLayout PlainLayout()
{
    TorikomiLayout l = InitialTorikomiLayout();
    const char* columns[] = {"1列目", "", "", "", "2列目", "3列目", "4列目", "5列目", "6列目", "7列目"};
    for (int i = 0; i < TORIKOMI_FIELD_COUNT; ++i) l.columns[i] = columns[i];
    return l;
}

std::string Lines(int from, int count, const char* code, double price)
{
    std::string text = "code,date,open,high,low,close,volume\r\n";
    for (int d = from; d < from + count; ++d)
        text += std::string(code) + ",2024-01-" + (d < 10 ? "0" : "") + std::to_string(d) + "," +
                std::to_string(price) + ",1,1,1,5000000000\r\n";
    return text;
}


}  // namespace

TEST(IntakeWorkers, RegistrationWritesEveryFileTheLaterOneWinning)
{
    KabukaFixture f;
    const std::string a = f.File("a.csv"), empty = f.File("b.csv"), c = f.File("c.csv");
    WriteWholeFile(a, Lines(1, 10, "1301", 100) + "1301,no date,1,1,1,1,1\r\n");
    WriteWholeFile(empty, "code,date\r\n");
    WriteWholeFile(c, Lines(6, 5, "1301", 200));
    RegistrationJob job{PlainLayout(), {a, empty, c}, false, ""};
    Recorded report;
    const RegistrationOutcome out = RunRegistration(f.Db(), f.Folders(), job, report);
    EXPECT_EQ(out.written, 15);
    EXPECT_EQ(out.skipped, 1);
    EXPECT_EQ(report.status.back(), "15 件登録　1 件スキップ");
    EXPECT_EQ(f.Rows().size(), 10u);
    EXPECT_EQ(f.Rows("WHERE date='2024-01-06'"), std::vector<std::string>{"1301|2024-01-06|200|1|1|1|5000000000"})
        << "the later file's day replaces the earlier one's, and the volume keeps 64 bits";
    EXPECT_EQ(f.Rows("WHERE date='2024-01-05'"), std::vector<std::string>{"1301|2024-01-05|100|1|1|1|5000000000"});
}

// Cells of a file from anywhere: a number that is none, or no finite one, or a volume
// below zero, with a fraction or beyond what a market trades, spoils its row, which is counted as skipped; a long cell
// elsewhere costs nothing.
TEST(IntakeWorkers, RowsWithCellsThatAreNoNumbersAreSkippedAndTheRestRegistered)
{
    KabukaFixture f;
    struct Case {
        const char* code;
        const char* cells;  // open, high, low, close, volume
    } bad[] = {
        {"1302", "inf,1,1,1,1"}, {"1303", "1,1e400,1,1,1"}, {"1304", "1,1,0x10,1,1"}, {"1305", "1,1,1,12abc,1"},
        {"1306", "1,1,1,1,-5"},  {"1307", "1,1,1,1,1.5"},  {"1308", "nan,1,1,1,1"},  {"1309", "1,1,1,1,99999999999999999999"},
        {"1310", "1,1,1,1,12abc"},
        {"1312", "1,1,1,1,9000000000000000000"}, {"1313", "1,1,1,1,1000000000000001"},  // no market trades them
    };
    std::string text = "code,date,open,high,low,close,volume\r\n1301,2024-01-05,1,2,0.5,1.5,100," +
                       std::string(300, 'x') + "\r\n";
    for (const Case& c : bad) text += std::string(c.code) + ",2024-01-05," + c.cells + "\r\n";
    text += "1311,2024-01-05,-,-,-,-,0\r\n1314,2024-01-05,1,1,1,1,1000000000000000\r\n";
    const std::string file = f.File("hostile.csv");
    WriteWholeFile(file, text);
    RegistrationJob job{PlainLayout(), {file}, false, ""};
    Recorded report;
    const RegistrationOutcome out = RunRegistration(f.Db(), f.Folders(), job, report);
    EXPECT_EQ(out.written, 3);
    EXPECT_EQ(out.skipped, 11);
    EXPECT_EQ(report.status.back(), "3 件登録　11 件スキップ") << "the user is told";
    EXPECT_EQ(f.Rows(), (std::vector<std::string>{"1301|2024-01-05|1|2|0.5|1.5|100", "1311|2024-01-05|0|0|0|0|0",
                                                  "1314|2024-01-05|1|1|1|1|1000000000000000"}));
}

// Cells that would be read as something else, each in a file of its own between two good
// lines: full-width digits, a word or a dash that is not the zero text where a number
// stands, and a cell the reader cut (300 digits read as 259 of them, a date followed by
// more than a cell holds). Each row is skipped and counted; the others are written.
TEST(IntakeWorkers, CellsThatWouldBeReadAsSomethingElseSkipTheirRows)
{
    KabukaFixture f;
    const std::string title = "code,date,open,high,low,close,volume\r\n";
    const std::string good1 = "1301,2024-01-05,1,1,1,1,100\r\n", good2 = "1302,2024-01-05,2,2,2,2,200\r\n";
    const std::vector<std::string> both = {"1301|2024-01-05|1|1|1|1|100", "1302|2024-01-05|2|2|2|2|200"};
    TorikomiLayout noZero = PlainLayout();
    noZero.zeroText = "";
    const std::string digits300 = "1" + std::string(299, '0');
    struct Case {
        const char* what;
        std::string line;
        TorikomiLayout layout;
    } cases[] = {
        {"full-width digits as a price", "1303,2024-01-05,１２３,1,1,1,1", PlainLayout()},
        {"full-width digits as a volume", "1303,2024-01-05,1,1,1,1,１００", PlainLayout()},
        {"a word as a price", "1303,2024-01-05,1,N/A,1,1,1", PlainLayout()},
        {"a dash that is not the zero text", "1303,2024-01-05,1,1,-,1,1", noZero},
        {"300 digits as a price", "1303,2024-01-05,1,1,1," + digits300 + ",1", PlainLayout()},
        {"300 digits as a volume", "1303,2024-01-05,1,1,1,1," + digits300, PlainLayout()},
        {"a date followed by more than a cell holds", "1303,2024-01-05" + std::string(300, ' ') + "x,1,1,1,1,1",
         PlainLayout()},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(f.Exec("DELETE FROM kabukadb;"));
        const std::string file = f.File("cells.csv");
        WriteWholeFile(file, title + good1 + c.line + "\r\n" + good2);
        RegistrationJob job{c.layout, {file}, false, ""};
        Recorded report;
        const RegistrationOutcome out = RunRegistration(f.Db(), f.Folders(), job, report);
        EXPECT_EQ(f.Rows(), both) << c.what;
        EXPECT_EQ(out.written, 2) << c.what;
        EXPECT_EQ(out.skipped, 1) << c.what;
        EXPECT_EQ(report.status.back(), "2 件登録　1 件スキップ") << c.what;
    }
    // What stays readable: the zero text, and a long cell in a column the layout leaves out.
    ASSERT_TRUE(f.Exec("DELETE FROM kabukadb;"));
    const std::string file = f.File("kept.csv");
    WriteWholeFile(file, title + "1303,2024-01-05,-,1,1,1,-," + std::string(300, 'x') + "\r\n");
    RegistrationJob job{PlainLayout(), {file}, false, ""};
    Recorded report;
    EXPECT_EQ(RunRegistration(f.Db(), f.Folders(), job, report).written, 1);
    EXPECT_EQ(f.Rows(), std::vector<std::string>{"1303|2024-01-05|0|1|1|1|0"});
}

// Hostile files of our own, each registered alone: what each line costs is itself only
// (skipped and counted, never stored cut short or joined to another line), and a file
// that cannot be read, or whose lines end in LF alone, is named to the user with why.
TEST(IntakeWorkers, HostileFilesCostOnlyTheirBadLinesAndTheUserIsToldWhy)
{
    KabukaFixture f;
    const std::string title = "code,date,open,high,low,close,volume\r\n";
    const std::string good1 = "1301,2024-01-05,1,1,1,1,100\r\n", good2 = "1302,2024-01-05,2,2,2,2,200\r\n";
    const std::vector<std::string> both = {"1301|2024-01-05|1|1|1|1|100", "1302|2024-01-05|2|2|2|2|200"};
    const std::string nul(1, '\0');
    const std::string lf = "行末が CR LF ではないため行に分けられません";
    struct Case {
        const char* what;
        const char* name;
        std::string text;  // null text: no file
        bool exists;
        std::vector<std::string> stored;
        const char* status;
        std::string told;  // the notice ("" none)
    } cases[] = {
        {"two unclosed quotes past 64 KB", "quotes.csv",
         title + good1 + "\"" + std::string(70000, 'x') + ",\"" + std::string(70000, 'y') + "\r\n" + good2, true,
         both, "2 件登録　1 件スキップ", ""},
        {"a zero byte in a price", "nulprice.csv", title + good1 + "1303,2024-01-05,1" + nul + "5,1,1,1,1\r\n" + good2,
         true, both, "2 件登録　1 件スキップ", ""},
        {"a zero byte in a code", "nulcode.csv", title + good1 + "13" + nul + "04,2024-01-05,1,1,1,1,1\r\n" + good2,
         true, both, "2 件登録　1 件スキップ", ""},
        {"a lead byte before a line end", "lead.csv", title + "1303,2024-01-05,1,1,1,1,100\x83\r\n" + good1 + good2,
         true, both, "2 件登録　1 件スキップ", ""},
        {"quotes that pair up across lines", "pairs.csv",
         title + "\"1303,2024-01-05,3,3,3,3,300\r\n\"1304,2024-01-05,4,4,4,4,400\r\n" + good1 + good2, true, both,
         "2 件登録　1 件スキップ", ""},
        {"a code longer than any code", "longcode.csv",
         title + std::string(24, '7') + ",2024-01-05,1,1,1,1,1\r\n" + good1 + good2, true, both,
         "2 件登録　1 件スキップ", ""},
        {"lines that end in LF alone", "lf.csv", "code,date,open,high,low,close,volume\n1301,2024-01-05,1,1,1,1,100\n",
         true, {}, "", "lf.csv: " + lf},
        {"a missing file", "missing.csv", "", false, {}, "",
         "missing.csv: 読み込めないファイルです（ファイルを開けません）"},
        {"an empty file", "empty.csv", "", true, {}, "", "empty.csv: 読み込めないファイルです（ファイルが空です）"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(f.Exec("DELETE FROM kabukadb;"));
        const std::string file = f.File(c.name);
        if (c.exists) WriteWholeFile(file, c.text);
        RegistrationJob job{PlainLayout(), {file}, false, ""};
        Recorded report;
        RunRegistration(f.Db(), f.Folders(), job, report);
        EXPECT_EQ(f.Rows(), c.stored) << c.what;
        const std::string status = *c.status ? c.status : "0 件登録　0 件スキップ　" + c.told;
        EXPECT_EQ(report.status.back(), status) << c.what;
        EXPECT_EQ(report.notices, c.told.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.told})
            << c.what;
    }
}

// Several files in trouble are each named, in the notice one to a line.
TEST(IntakeWorkers, EveryFileInTroubleIsNamed)
{
    KabukaFixture f;
    const std::string lf = f.File("lf.csv"), good = f.File("good.csv"), missing = f.File("missing.csv");
    WriteWholeFile(lf, "code,date\n1301,2024-01-05\n");
    WriteWholeFile(good, Lines(1, 2, "1301", 100));
    RegistrationJob job{PlainLayout(), {lf, good, missing}, false, ""};
    Recorded report;
    const RegistrationOutcome out = RunRegistration(f.Db(), f.Folders(), job, report);
    EXPECT_EQ(out.written, 2);
    const std::string told[] = {"lf.csv: 行末が CR LF ではないため行に分けられません",
                                "missing.csv: 読み込めないファイルです（ファイルを開けません）"};
    EXPECT_EQ(report.status.back(), "2 件登録　0 件スキップ　" + told[0] + "　" + told[1]);
    EXPECT_EQ(report.notices, std::vector<std::string>{told[0] + "\r\n" + told[1]});
}

TEST(IntakeWorkers, AFileLargerThanTheCacheLeavesEveryRowOnceTheFileWinning)
{
    // 300 codes of 20 days; the file holds codes 1000-1399 (100 of them new) for a stored
    // day and a new one. A registration cache of 10 pages sends pages through the journal
    // to the file before the commit; the connection's own cache size comes back after.
    KabukaFixture f;
    ASSERT_TRUE(f.Exec("WITH RECURSIVE c(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM c WHERE i < 1299),"
                       " d(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM d WHERE j < 20)"
                       " INSERT INTO kabukadb SELECT i, printf('2024-01-%02d', j), 1, 1, 1, 1, 100 FROM c, d;"));
    std::map<std::string, std::string> expected;
    auto put = [&](int code, int day, const char* values) {
        char key[32];
        std::snprintf(key, sizeof key, "%d|2024-01-%02d|", code, day);
        expected[key] = std::string(key) + values;
    };
    for (int code = 1000; code < 1300; ++code)
        for (int day = 1; day <= 20; ++day) put(code, day, "1|1|1|1|100");
    std::string text = "code,date,open,high,low,close,volume\r\n";
    for (int code = 1000; code < 1400; ++code) {
        for (int day : {10, 25}) {
            text += std::to_string(code) + ",2024-01-" + std::to_string(day) + ",2,3,1,2.5,200\r\n";
            put(code, day, "2|3|1|2.5|200");
        }
    }
    const std::string file = f.File("day.csv");
    WriteWholeFile(file, text);
    ASSERT_TRUE(f.Exec("PRAGMA cache_size = 123;"));
    SetRegistrationCacheKiB(40);

    const RegistrationCount n = RegisterIntakeFile(f.Db(), PlainLayout(), file.c_str(), nullptr);
    SetRegistrationCacheKiB(kRegistrationCacheKiB);
    EXPECT_EQ(intake_test::QueryRows(*f.Db()->GetDb(), "PRAGMA cache_size"), std::vector<std::string>{"123"});
    EXPECT_EQ(n.written, 800);
    EXPECT_EQ(n.skipped, 0);
    std::vector<std::string> rows;
    for (const auto& [key, row] : expected) rows.push_back(row);
    EXPECT_EQ(f.Rows(), rows);
    f.Reopen();
    EXPECT_EQ(f.Rows(), rows);
    EXPECT_EQ(intake_test::QueryRows(*f.Db()->GetDb(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

TEST(IntakeWorkers, ProgressIsShownAtMostTenTimesASecondAndTheLastAlways)
{
    KabukaFixture f;
    const std::string path = f.File("a.csv");
    WriteWholeFile(path, Lines(1, 25, "7203", 1));
    SetIntakeClock(FakeClock);
    g_now = 1000;
    Recorded report;
    RunRegistration(f.Db(), f.Folders(), RegistrationJob{PlainLayout(), {path}, false, ""}, report);
    SetIntakeClock(nullptr);
    // The clock stands still: the first row's text, then the last one's only.
    EXPECT_EQ(report.status, (std::vector<std::string>{"1 / 25", "25 / 25", "25 件登録　0 件スキップ"}));

    ProgressThrottle t;
    EXPECT_TRUE(t.Due(5000, false));
    EXPECT_FALSE(t.Due(5099, false));
    EXPECT_TRUE(t.Due(5100, false));
    EXPECT_TRUE(t.Due(5101, true));
}

TEST(IntakeWorkers, ARegistrationBacksUpFirstAndWritesNothingWhenTheBackupFails)
{
    KabukaFixture f;
    f.Exec("INSERT INTO kabukadb VALUES ('1301','2023-12-28',1,1,1,1,1)");
    const std::string path = f.File("a.csv");
    WriteWholeFile(path, Lines(1, 3, "1301", 100));
    Recorded report;
    RegistrationJob job{PlainLayout(), {path}, true, "2024年01月05日 10時00分00秒"};
    EXPECT_FALSE(RunRegistration(f.Db(), f.Folders(), job, report).backupFailed);
    EXPECT_EQ(report.status.front(), "バックアップ作成中");
    // The backup holds the database as it was before the registration.
    const std::string backup = f.Folders().buckup + "\\" + job.backupName + "\\kabuka.db";
    sqlite3* copy = nullptr;
    ASSERT_EQ(SQL_Open_ReadOnly(backup.c_str(), &copy), SQLITE_OK);
    EXPECT_EQ(intake_test::QueryRows(copy, "SELECT count(*) FROM kabukadb"), std::vector<std::string>{"1"});
    sqlite3_close(copy);
    EXPECT_EQ(f.Rows().size(), 4u);

    // A database file that cannot be read makes the backup fail: nothing is registered.
    const std::string locked = f.Folders().kabuka + "\\held.bin";
    WriteWholeFile(locked, "x");
    HANDLE hold = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ModalRecorder::Clear();
    WriteWholeFile(path, Lines(20, 3, "1301", 100));
    Recorded failed;
    job.backupName = "2024年01月05日 11時00分00秒";
    EXPECT_TRUE(RunRegistration(f.Db(), f.Folders(), job, failed).backupFailed);
    CloseHandle(hold);
    // The worker shows no box of its own (it would wait for the user with the lock held):
    // the failed file goes to the report, which the program shows on its UI thread.
    EXPECT_TRUE(ModalRecorder::Calls().empty());
    ASSERT_EQ(failed.copyFailed.size(), 1u);
    EXPECT_NE(failed.copyFailed[0].find("held.bin"), std::string::npos) << failed.copyFailed[0];
    EXPECT_EQ(failed.status.back(), "バックアップを作成できなかったため、データを登録しませんでした");
    EXPECT_EQ(f.Rows().size(), 4u);
    EXPECT_FALSE(isliveFile((f.Folders().buckup + "\\" + job.backupName).c_str()))
        << "a failed backup leaves no partial folder to restore";
}

TEST(IntakeWorkers, TheNinthBackupDeletesTheOldestOnly)
{
    KabukaFixture f;
    for (int i = 1; i <= 9; ++i)
        CreateDirectoryA((f.Folders().buckup + "\\2024年01月0" + std::to_string(i) + "日 10時00分00秒").c_str(), nullptr);
    CreateDirectoryA((f.Folders().buckup + "\\2023年12月31日 10時00分00秒").c_str(), nullptr);
    Recorded report;
    ASSERT_TRUE(RunBackup(f.Db(), f.Folders(), "2024年02月01日 10時00分00秒", report));
    EXPECT_EQ(report.notices, std::vector<std::string>{"バックアップを作成しました"});
    const std::vector<std::string> kept = ListBackups(f.Folders().buckup);
    ASSERT_EQ(kept.size(), 10u) << "ten folders and one new: one deleted";
    EXPECT_EQ(kept.front(), "2024年02月01日 10時00分00秒") << "newest first";
    EXPECT_EQ(kept.back(), "2024年01月01日 10時00分00秒");

    // A second backup in the same second gets a name of its own.
    ASSERT_TRUE(RunBackup(f.Db(), f.Folders(), "2024年02月01日 10時00分00秒", report));
    EXPECT_EQ(ListBackups(f.Folders().buckup).front(), "2024年02月01日 10時00分00秒 (2)");
    EXPECT_TRUE(f.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-05',1,1,1,1,1)")) << "the database is open again";
}

TEST(IntakeWorkers, ARestoreSwapsInTheBackupOnlyAfterAWholeCopy)
{
    KabukaFixture f;
    f.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-04',1,1,1,1,1)");
    Recorded report;
    const std::string name = "2024年01月05日 10時00分00秒";
    ASSERT_TRUE(RunBackup(f.Db(), f.Folders(), name, report));
    f.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-05',2,2,2,2,2)");

    // A backup file held open by another program: the copy fails, the database stays.
    const std::string held = f.Folders().buckup + "\\" + name + "\\zz-held.bin";
    WriteWholeFile(held, "x");
    HANDLE hold = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_FALSE(RunRestore(f.Db(), f.Folders(), name, report));
    CloseHandle(hold);
    EXPECT_EQ(report.status.back(), name + " のデータに復元が失敗しました");
    EXPECT_EQ(f.Rows().size(), 2u) << "the live database works and keeps its rows";
    EXPECT_FALSE(isliveFile((f.Folders().kabuka + ".fukugen").c_str()));

    DeleteFileA(held.c_str());
    ASSERT_TRUE(RunRestore(f.Db(), f.Folders(), name, report));
    EXPECT_EQ(report.status.back(), name + " のデータに復元が成功しました");
    EXPECT_EQ(f.Rows(), std::vector<std::string>{"1301|2024-01-04|1|1|1|1|1"});
    WaitReplacedKabukaDelete();
    EXPECT_FALSE(isliveFile((f.Folders().kabuka + ".old").c_str())) << "the replaced folder is deleted";

    EXPECT_FALSE(RunRestore(f.Db(), f.Folders(), "..", report)) << "only a backup's own folder";
    EXPECT_FALSE(RunRestore(f.Db(), f.Folders(), "", report));
    EXPECT_EQ(f.Rows().size(), 1u);
}

namespace {

// A backup of one day's row, then a second day stored; the backup's name.
std::string BackupThenADayMore(KabukaFixture& f, IntakeReport& report)
{
    f.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-04',1,1,1,1,1)");
    const std::string name = "2024年01月05日 10時00分00秒";
    EXPECT_TRUE(RunBackup(f.Db(), f.Folders(), name, report));
    f.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-05',2,2,2,2,2)");
    return name;
}

}  // namespace

TEST(IntakeWorkers, ARestoreCutShortBetweenItsRenamesLeavesTheDatabaseAsItWas)
{
    KabukaFixture f;
    const KabukaFolders& folders = f.Folders();
    Recorded report;
    const std::string name = BackupThenADayMore(f, report);
    const std::string old = folders.kabuka + ".old", staging = folders.kabuka + ".fukugen";
    // What a process ending between the swap's two renames leaves: the live folder moved
    // aside, the whole copy beside it, no live folder.
    auto dieBetweenTheRenames = [&] {
        SQL_Close(f.Db());
        ASSERT_TRUE(CopyZDirectory((folders.buckup + "\\" + name).c_str(), "kabukadb.fukugen", folders.data.c_str()));
        ASSERT_TRUE(MoveFileExA(folders.kabuka.c_str(), old.c_str(), 0));
    };

    // The next restore, whose copy then fails, keeps the database that was moved aside.
    dieBetweenTheRenames();
    const std::string held = folders.buckup + "\\" + name + "\\zz-held.bin";
    WriteWholeFile(held, "x");
    HANDLE hold = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_FALSE(RunRestore(f.Db(), folders, name, report));
    CloseHandle(hold);
    DeleteFileA(held.c_str());
    EXPECT_EQ(f.Rows().size(), 2u) << "the live database is the one moved aside, rows and all";
    EXPECT_FALSE(isliveFile(old.c_str()));

    // So does the program's start, and the leftovers go.
    dieBetweenTheRenames();
    RecoverKabukaFolders(folders);
    WaitReplacedKabukaDelete();
    f.Reopen();
    EXPECT_EQ(f.Rows().size(), 2u);
    EXPECT_FALSE(isliveFile(old.c_str()));
    EXPECT_FALSE(isliveFile(staging.c_str())) << "the copy of the restore cut short is deleted";

    // A restore that had swapped in the backup leaves only the replaced folder: it goes, the backup stays live.
    SQL_Close(f.Db());
    ASSERT_TRUE(CopyZDirectory(folders.kabuka.c_str(), "kabukadb.old", folders.data.c_str()));
    RecoverKabukaFolders(folders);
    WaitReplacedKabukaDelete();
    f.Reopen();
    EXPECT_EQ(f.Rows().size(), 2u);
    EXPECT_FALSE(isliveFile(old.c_str()));
}

namespace {

// A backup folder made by hand in one of the ways a copy goes wrong.
struct BadBackup {
    const char* what;
    std::function<void(const std::string& folder, const std::string& good)> make;
};

std::string Prefix(const std::string& bytes, size_t n) { return bytes.substr(0, std::min(n, bytes.size())); }

}  // namespace

TEST(IntakeWorkers, ARestoreRefusesABackupWhoseDatabaseIsMissingCutShortOrDamaged)
{
    const BadBackup cases[] = {
        {"an empty folder", [](const std::string&, const std::string&) {}},
        {"files but no kabuka.db", [](const std::string& folder, const std::string&) {
             WriteWholeFile(folder + "\\kabuka.db-journal", "x");
         }},
        {"a kabuka.db of no bytes", [](const std::string& folder, const std::string&) {
             WriteWholeFile(folder + "\\kabuka.db", "");
         }},
        {"a kabuka.db cut after its first page", [](const std::string& folder, const std::string& good) {
             WriteWholeFile(folder + "\\kabuka.db", Prefix(good, 4096));
         }},
        {"a kabuka.db with a page overwritten", [](const std::string& folder, const std::string& good) {
             std::string bytes = good;
             for (size_t i = 4096 * 2; i < bytes.size() && i < 4096 * 3; ++i) bytes[i] = '\x5A';
             WriteWholeFile(folder + "\\kabuka.db", bytes);
         }},
        {"a file that is no database", [](const std::string& folder, const std::string&) {
             WriteWholeFile(folder + "\\kabuka.db", std::string(8192, 'v'));
         }},
    };
    for (const BadBackup& c : cases) {
        KabukaFixture f;
        // Enough rows for pages past the first two.
        ASSERT_TRUE(f.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                           " INSERT INTO kabukadb SELECT 1000 + i, '2024-01-04', i, i, i, i, i FROM n;"));
        f.Reopen();
        const std::string good = ReadWholeFile(f.Folders().kabuka + "\\kabuka.db");
        const std::string name = "2024年01月05日 10時00分00秒";
        const std::string folder = f.Folders().buckup + "\\" + name;
        CreateDirectoryA(folder.c_str(), nullptr);
        c.make(folder, good);
        Recorded report;
        EXPECT_FALSE(RunRestore(f.Db(), f.Folders(), name, report)) << c.what;
        EXPECT_EQ(report.status.back().rfind(RestoreResultText(name, false), 0), 0u) << c.what << report.status.back();
        EXPECT_EQ(f.Rows().size(), 400u) << c.what << ": the live database stays open with its rows";
        WaitReplacedKabukaDelete();
        EXPECT_FALSE(isliveFile((f.Folders().kabuka + ".old").c_str())) << c.what;
        EXPECT_FALSE(isliveFile((f.Folders().kabuka + ".fukugen").c_str())) << c.what;
    }
}

TEST(IntakeWorkers, ABackupCutShortIsNeverListedNorCountedAndTheStartDeletesIt)
{
    KabukaFixture f;
    f.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-04',1,1,1,1,1)");
    const std::string& buckup = f.Folders().buckup;
    for (int i = 1; i <= 8; ++i)
        CreateDirectoryA((buckup + "\\2024年01月0" + std::to_string(i) + "日 10時00分00秒").c_str(), nullptr);
    // What a process killed while copying leaves: the copy under its staging name, newest.
    const std::string cut = buckup + "\\2024年01月09日 10時00分00秒" + kBackupStagingSuffix;
    CreateDirectoryA(cut.c_str(), nullptr);
    WriteWholeFile(cut + "\\kabuka.db", "half");
    EXPECT_EQ(ListBackups(buckup).size(), 8u) << "not offered for restore";
    EXPECT_FALSE(RotateBackups(buckup, "")) << "not counted among the eight kept";
    Recorded report;
    EXPECT_FALSE(RunRestore(f.Db(), f.Folders(), "2024年01月09日 10時00分00秒" + std::string(kBackupStagingSuffix), report));

    // A whole backup is renamed into place; the ninth pushes the oldest out, not the cut one.
    ASSERT_TRUE(RunBackup(f.Db(), f.Folders(), "2024年01月10日 10時00分00秒", report));
    const std::vector<std::string> kept = ListBackups(buckup);
    ASSERT_EQ(kept.size(), 8u);
    EXPECT_EQ(kept.front(), "2024年01月10日 10時00分00秒");
    EXPECT_EQ(kept.back(), "2024年01月02日 10時00分00秒");
    EXPECT_TRUE(isliveFile((buckup + "\\2024年01月10日 10時00分00秒\\kabuka.db").c_str()));

    SQL_Close(f.Db());
    const KabukaRecovery found = RecoverKabukaFolders(f.Folders());
    WaitReplacedKabukaDelete();
    EXPECT_TRUE(found.backupCut);
    EXPECT_FALSE(isliveFile(cut.c_str())) << "the start deletes the copy cut short";
    EXPECT_EQ(KabukaRecoveryText(found), "途中で終了したバックアップを削除しました。");
    EXPECT_EQ(ListBackups(buckup).size(), 8u);
}

TEST(IntakeWorkers, FoldersAStartSetAsideAreNeverCountedNorRotatedOut)
{
    // What a start moved into buckup: the user's data, older than every backup taken since.
    const char* const setAside[] = {"2023年12月01日 09時00分00秒 復元後", "2023年12月02日 09時00分00秒 復元前",
                                    "2023年12月03日 09時00分00秒 移行前 kabukadb",
                                    "2023年12月04日 09時00分00秒 移行元 kabukadb"};
    for (const char* name : setAside) {
        SCOPED_TRACE(name);
        KabukaFixture f;
        const std::string& buckup = f.Folders().buckup;
        CreateDirectoryA((buckup + "\\" + name).c_str(), nullptr);
        WriteWholeFile(buckup + "\\" + name + "\\kabuka.db", "kept");
        for (int i = 1; i <= 8; ++i)
            CreateDirectoryA((buckup + "\\2024年01月0" + std::to_string(i) + "日 10時00分00秒").c_str(), nullptr);
        EXPECT_FALSE(RotateBackups(buckup, "")) << "eight backups beside it are not too many";
        CreateDirectoryA((buckup + "\\2024年01月09日 10時00分00秒").c_str(), nullptr);
        EXPECT_TRUE(RotateBackups(buckup, "2024年01月09日 10時00分00秒"));
        EXPECT_EQ(ReadWholeFile(buckup + "\\" + name + "\\kabuka.db"), "kept");
        EXPECT_FALSE(isliveFile((buckup + "\\2024年01月01日 10時00分00秒").c_str())) << "the oldest backup goes instead";
    }
}

TEST(IntakeWorkers, TheStartPutsBackTheReplacedDatabaseWhenTheSwappedInOneIsDamagedAndKeepsIt)
{
    KabukaFixture f;
    const KabukaFolders& folders = f.Folders();
    f.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-04',1,1,1,1,1)");
    SQL_Close(f.Db());
    // A restore killed after its swap, its copy damaged since (the disk, a hand): the
    // replaced folder is still there, beside a live folder whose database is no database.
    ASSERT_TRUE(MoveFileExA(folders.kabuka.c_str(), (folders.kabuka + ".old").c_str(), 0));
    CreateDirectoryA(folders.kabuka.c_str(), nullptr);
    WriteWholeFile(folders.kabuka + "\\kabuka.db", std::string(8192, 'v'));
    const KabukaRecovery found = RecoverKabukaFolders(folders);
    WaitReplacedKabukaDelete();
    EXPECT_TRUE(found.restoreUndone);
    f.Reopen();
    EXPECT_EQ(f.Rows(), std::vector<std::string>{"1301|2024-01-04|1|1|1|1|1"});
    EXPECT_FALSE(isliveFile((folders.kabuka + ".old").c_str()));
    EXPECT_FALSE(isliveFile((folders.kabuka + ".fukugen").c_str()));
    // The damaged one is kept where the restore page lists it, and the user told its name.
    const std::vector<std::string> kept = ListBackups(folders.buckup);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(found.setAside, kept.front());
    EXPECT_EQ(kept.front().substr(kept.front().size() - std::string(" 復元後").size()), " 復元後");
    EXPECT_EQ(ReadWholeFile(folders.buckup + "\\" + kept.front() + "\\kabuka.db"), std::string(8192, 'v'));
    EXPECT_EQ(KabukaRecoveryText(found), "前回の復元は途中で終了したため、株価データを復元前の状態に戻しました。"
                                         "確認できなかった株価データはバックアップ「" + kept.front() + "」として残しました。");
}

namespace {

// The folder held open by another program without share-delete: its rename fails (a file
// held inside it does not stop a folder's rename under Wine, the folder's own handle does).
HANDLE HoldFolder(const std::string& folder)
{
    return CreateFileA(folder.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::vector<std::string> RowsOf(const std::string& kabukaFolder)
{
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(SjisToUtf8(kabukaFolder + "\\kabuka.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        rows = intake_test::QueryRows(db, "SELECT code,date,open,high,low,close,volume FROM kabukadb ORDER BY code, date");
    sqlite3_close(db);
    return rows;
}

}  // namespace

TEST(IntakeWorkers, AReplacedFolderThatCannotComeBackIsNeverDeletedNorReplacedByANewDatabase)
{
    KabukaFixture f;
    const KabukaFolders& folders = f.Folders();
    Recorded report;
    const std::string name = BackupThenADayMore(f, report);
    const std::vector<std::string> newest = f.Rows();
    const std::string old = folders.kabuka + ".old", staging = folders.kabuka + ".fukugen";
    // A restore killed between its two renames, and a program holding the moved folder.
    SQL_Close(f.Db());
    ASSERT_TRUE(CopyZDirectory((folders.buckup + "\\" + name).c_str(), "kabukadb.fukugen", folders.data.c_str()));
    ASSERT_TRUE(MoveFileExA(folders.kabuka.c_str(), old.c_str(), 0));
    HANDLE hold = HoldFolder(old);
    ASSERT_NE(hold, INVALID_HANDLE_VALUE);

    // The next restore refuses to go on and opens no new database in its place.
    EXPECT_FALSE(RunRestore(f.Db(), folders, name, report));
    EXPECT_EQ(RowsOf(old), newest);
    EXPECT_FALSE(isliveDir(folders.kabuka.c_str()));
    EXPECT_EQ(*f.Db()->GetDb(), nullptr);

    // So does the start, and it says why.
    const KabukaRecovery held = RecoverKabukaFolders(folders);
    WaitReplacedKabukaDelete();
    EXPECT_TRUE(held.replacedHeld);
    EXPECT_EQ(KabukaRecoveryText(held),
              "前回の復元は途中で終了しました。復元前の株価データ（kabukadb.old）を元に戻せなかったため、"
              "株価データを開いていません。ほかのプログラムを終了してから起動し直してください。");
    EXPECT_EQ(RowsOf(old), newest);
    EXPECT_FALSE(isliveDir(folders.kabuka.c_str()));

    // Once the folder is free, the next start puts it back.
    CloseHandle(hold);
    EXPECT_TRUE(RecoverKabukaFolders(folders).restoreUndone);
    WaitReplacedKabukaDelete();
    f.Reopen();
    EXPECT_EQ(f.Rows(), newest);
    EXPECT_FALSE(isliveDir(old.c_str()));
    EXPECT_FALSE(isliveDir(staging.c_str()));
}

TEST(IntakeWorkers, TheCheckOfADatabaseRollsBackAHotJournalAndWaitsForTheOtherProgramsWrite)
{
    struct Case {
        const char* what;
        bool hotJournal;  // else the other program's write holds the lock as the check begins
    };
    for (const Case& c : {Case{"a hot journal", true}, Case{"a write that ends a second after the check began", false}}) {
        KabukaFixture f;
        ASSERT_TRUE(f.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                           " INSERT INTO kabukadb SELECT 1000 + i, '2024-01-04', i, i, i, i, i FROM n;"));
        SQL_Close(f.Db());
        const std::string db = f.Folders().kabuka + "\\kabuka.db";
        if (c.hotJournal) {
            intake_test::LeaveHotJournal(db);
            EXPECT_TRUE(KabukaFolderPasses(f.Folders().kabuka)) << c.what;
        } else {
            intake_test::SpilledWrite write(db);
            std::thread ends([&] {
                Sleep(1000);
                write.Release();
            });
            EXPECT_TRUE(KabukaFolderPasses(f.Folders().kabuka)) << c.what;
            ends.join();
        }
        EXPECT_FALSE(isliveFile((db + "-journal").c_str())) << c.what;
        f.Reopen();
        EXPECT_EQ(f.Rows().size(), 400u) << c.what;
        EXPECT_TRUE(f.Rows("WHERE volume = -1").empty()) << c.what << ": nothing of the cut write";
    }
}

TEST(IntakeWorkers, ACancelledBackupOrRestoreLeavesNoCopyAndTheDatabaseAsItWas)
{
    KabukaFixture f;
    f.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-04',1,1,1,1,1)");
    Recorded report;
    const std::string name = "2024年01月05日 10時00分00秒";
    ASSERT_TRUE(RunBackup(f.Db(), f.Folders(), name, report));
    f.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-05',2,2,2,2,2)");
    report.cancel = 1;
    EXPECT_FALSE(RunBackup(f.Db(), f.Folders(), "2024年01月06日 10時00分00秒", report));
    EXPECT_EQ(ListBackups(f.Folders().buckup), std::vector<std::string>{name});
    EXPECT_FALSE(RunRestore(f.Db(), f.Folders(), name, report));
    EXPECT_TRUE(report.copyFailed.empty()) << "a cancel is no failed file";
    EXPECT_EQ(f.Rows().size(), 2u);
    EXPECT_FALSE(isliveFile((f.Folders().kabuka + ".fukugen").c_str()));
}

namespace {

// Another program's read of the database (as the store program's sync reads it): a read
// transaction held open on a connection of its own until Release.
class HeldRead {
public:
    explicit HeldRead(const std::string& path)
    {
        sqlite3_open_v2(SjisToUtf8(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
        read = sqlite3_exec(db, "SELECT count(*) FROM kabukadb;", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~HeldRead() { Release(); }
    bool Reading() const { return read; }
    void Release()
    {
        if (!db) return;
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
    // Releases the read from another thread after `ms`.
    std::thread ReleaseAfter(DWORD ms)
    {
        return std::thread([this, ms] {
            Sleep(ms);
            Release();
        });
    }

private:
    sqlite3* db = nullptr;
    bool read = false;
};

}  // namespace

TEST(IntakeWorkers, WritesWaitOutAnotherProgramsReadAndSayWhenTheWaitRunsOut)
{
    struct Case {
        const char* what;
        // Writes `file`; true when it reported rows as written.
        std::function<bool(KabukaFixture&, const std::string& file, std::string* text)> write;
    };
    const Case cases[] = {
        {"one-file import", [](KabukaFixture& f, const std::string& file, std::string* text) {
             WriteWholeFile(file, "2024-01-09,1,2,0.5,1.5,10\r\n2024-01-10,1,2,0.5,1.5,10\r\n");
             const KabukaImport i = ImportKabukaCsv(f.Db(), "1301", file.c_str());
             *text = ImportResultText(i);
             return i.committed;
         }},
        {"registration", [](KabukaFixture& f, const std::string& file, std::string* text) {
             WriteWholeFile(file, Lines(9, 2, "1301", 5));
             Recorded report;
             const RegistrationOutcome out =
                 RunRegistration(f.Db(), f.Folders(), RegistrationJob{PlainLayout(), {file}, false, ""}, report);
             *text = report.status.back();
             return out.written > 0;
         }},
        {"merge of the store's rows", [](KabukaFixture& f, const std::string& file, std::string* text) {
             sqlite3* db = nullptr;
             SQL_Open(file.c_str(), &db);
             sqlite3_exec(db, "DROP TABLE IF EXISTS sync_kabukadb; CREATE TABLE sync_kabukadb AS SELECT '1301' code,"
                              " '2024-01-09' date, 1 open, 1 high, 1 low, 1 close, 1 volume UNION ALL SELECT '1301',"
                              " '2024-01-10', 1, 1, 1, 1, 1", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             *text = MergeStoreKabukaDb(f.Db(), file.c_str());
             return text->empty();
         }},
    };
    for (const Case& c : cases) {
        // The read ends within the wait: the write waits for it and goes through.
        {
            KabukaFixture f;
            f.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-04',1,1,1,1,1)");
            HeldRead reader(f.Folders().kabuka + "\\kabuka.db");
            ASSERT_TRUE(reader.Reading()) << c.what;
            std::thread release = reader.ReleaseAfter(300);
            std::string text;
            EXPECT_TRUE(c.write(f, f.File("in.csv"), &text)) << c.what << ": " << text;
            release.join();
            EXPECT_EQ(f.Rows().size(), 3u) << c.what;
            EXPECT_NE(sqlite3_get_autocommit(*f.Db()->GetDb()), 0) << c.what;
        }
        // The read outlasts the wait (cut short here to a fifth of a second): nothing is
        // written, nothing stays open, and the text says the database was busy.
        {
            KabukaFixture f;
            f.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-04',1,1,1,1,1)");
            sqlite3_busy_timeout(*f.Db()->GetDb(), 200);
            HeldRead reader(f.Folders().kabuka + "\\kabuka.db");
            std::string text;
            EXPECT_FALSE(c.write(f, f.File("in.csv"), &text)) << c.what << ": " << text;
            EXPECT_NE(sqlite3_get_autocommit(*f.Db()->GetDb()), 0) << c.what << ": no transaction left open";
            const bool said = text.find("使用中") != std::string::npos || text.find("locked") != std::string::npos;
            EXPECT_TRUE(said) << c.what << ": " << text;
            reader.Release();
            f.Reopen();
            EXPECT_EQ(f.Rows().size(), 1u) << c.what;
        }
    }
}

namespace {

// `count` days from 2000-01-01 on, 28 to a month.
std::vector<std::string> ManyDates(int count)
{
    std::vector<std::string> dates;
    char text[16];
    for (int i = 0; i < count; ++i) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", 2000 + i / (12 * 28), 1 + i / 28 % 12, 1 + i % 28);
        dates.push_back(text);
    }
    return dates;
}

}  // namespace

// A write that fails part of the way through a file, as a full or a failing disk fails
// it (SQLite may then have rolled the file's transaction back by itself): nothing of that
// file is stored, not even the rows after the failure, what was stored before stays, and
// the page says that the file failed. A registration goes on with its next file.
TEST(IntakeWorkers, AWriteThatFailsPartOfTheWayStoresNothingOfTheFileAndSaysSo)
{
    struct Write {
        const char* what;
        // Writes 3,000 days of 7203 (more than the cache holds, so pages go to the file
        // before the commit); the page's text.
        std::function<std::string(KabukaFixture&)> run;
        const char* said;
        size_t rowsAfter;
    };
    const Write writes[] = {
        {"one-file import",
         [](KabukaFixture& f) {
             std::string text;
             for (const std::string& d : ManyDates(3000)) text += d + ",2,2,2,2,100\r\n";
             const std::string file = f.File("in.csv");
             WriteWholeFile(file, text);
             return ImportResultText(ImportKabukaCsv(f.Db(), "7203", file.c_str()));
         },
         "インポートに失敗しました", 1},
        {"registration",
         [](KabukaFixture& f) {
             std::string text = "code,date,open,high,low,close,volume\r\n";
             for (const std::string& d : ManyDates(3000)) text += "7203," + d + ",2,2,2,2,100\r\n";
             const std::string large = f.File("large.csv"), small = f.File("small.csv");
             WriteWholeFile(large, text);
             WriteWholeFile(small, Lines(9, 2, "1301", 5));
             Recorded report;
             RunRegistration(f.Db(), f.Folders(), RegistrationJob{PlainLayout(), {large, small}, false, ""}, report);
             EXPECT_TRUE(report.Logged("large.csv"));
             return report.status.back();
         },
         "2 件登録　3000 件スキップ　データベースへの書き込みに失敗したため 1 ファイルを登録できませんでした", 3},
    };
    const DWORD faults[] = {ERROR_DISK_FULL, ERROR_WRITE_FAULT};
    for (const Write& w : writes) {
        for (DWORD fault : faults) {
            SCOPED_TRACE(std::string(w.what) + ", Windows error " + std::to_string(fault));
            KabukaFixture f;
            ASSERT_TRUE(f.Exec("INSERT INTO kabukadb VALUES ('7203','2000-01-03',1,1,1,1,1)"));
            ASSERT_TRUE(f.Exec("PRAGMA cache_size = 10;"));
            SetRegistrationCacheKiB(40);
            std::string text;
            {
                intake_test::FailingWrites failing;
                failing.Arm(1, fault);
                text = w.run(f);
                EXPECT_EQ(failing.Failed(), 1);
            }
            SetRegistrationCacheKiB(kRegistrationCacheKiB);
            EXPECT_NE(text.find(w.said), std::string::npos) << text;
            EXPECT_NE(sqlite3_get_autocommit(*f.Db()->GetDb()), 0) << "no transaction left open";
            f.Reopen();
            EXPECT_EQ(f.Rows("WHERE code='7203'"), std::vector<std::string>{"7203|2000-01-03|1|1|1|1|1"});
            EXPECT_EQ(f.Rows().size(), w.rowsAfter);
            EXPECT_EQ(intake_test::QueryRows(*f.Db()->GetDb(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        }
    }
}

// An exception out of a file's registration (here out of its progress; the reader turns
// only a lack of memory into an unreadable file) leaves no transaction open on the shared
// connection: nothing of the file is stored, and the next registration writes.
TEST(IntakeWorkers, AnExceptionOutOfARegistrationLeavesNoTransactionOpen)
{
    KabukaFixture f;
    const std::string file = f.File("a.csv");
    WriteWholeFile(file, Lines(1, 20, "1301", 3));
    const auto failing = [](int line, int) {
        if (line == 10) throw std::runtime_error("progress");
    };
    EXPECT_THROW(RegisterIntakeFile(f.Db(), PlainLayout(), file.c_str(), failing), std::runtime_error);
    EXPECT_NE(sqlite3_get_autocommit(*f.Db()->GetDb()), 0) << "no transaction left open";
    EXPECT_TRUE(f.Rows().empty());
    EXPECT_EQ(RegisterIntakeFile(f.Db(), PlainLayout(), file.c_str(), nullptr).written, 20);
    f.Reopen();
    EXPECT_EQ(f.Rows().size(), 20u);
}

// A backup or restore whose connection does not close (a statement left running on it)
// shows no box from the worker, which holds the lock the UI thread may be waiting for:
// nothing is copied, and the notice, the status and the log say so.
TEST(IntakeWorkers, AConnectionThatDoesNotCloseStopsBackupAndRestoreWithoutABox)
{
    const char* kMade = "2024年01月05日 10時00分00秒";
    KabukaFixture f;
    ASSERT_TRUE(f.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-04',1,1,1,1,1)"));
    Recorded made;
    ASSERT_TRUE(RunBackup(f.Db(), f.Folders(), kMade, made));
    ZSqlStatement running(*f.Db()->GetDb(), "SELECT * FROM kabukadb;");
    ASSERT_EQ(sqlite3_step(running.get()), SQLITE_ROW);
    ModalRecorder::Clear();
    Recorded backup, restore;
    EXPECT_FALSE(RunBackup(f.Db(), f.Folders(), "2024年01月06日 10時00分00秒", backup));
    EXPECT_FALSE(RunRestore(f.Db(), f.Folders(), kMade, restore));
    EXPECT_TRUE(ModalRecorder::Calls().empty()) << ModalRecorder::Calls()[0].caption;
    EXPECT_EQ(backup.notices, std::vector<std::string>{kBackupFailed});
    EXPECT_TRUE(backup.Logged("dberror=5"));
    EXPECT_EQ(restore.status.back(), RestoreResultText(kMade, false));
    EXPECT_TRUE(restore.Logged("dberror=5"));
    EXPECT_EQ(ListBackups(f.Folders().buckup), std::vector<std::string>{kMade});
    running = ZSqlStatement();
    EXPECT_EQ(f.Rows().size(), 1u) << "the connection still serves";
}

namespace {

constexpr const char* kChildData = "INTAKE_WORKERS_CHILD_DATA";
constexpr const char* kChildBackup = "2024年01月05日 10時00分00秒";

}  // namespace

// Run by TheProcessEndingDuringTheDeleteWaitsForIt in a process of its own: restores the
// backup of the data folder named by the environment and ends at once, the replaced
// folder's delete still under way.
TEST(IntakeWorkersChild, DISABLED_RestoresAndEnds)
{
    const std::string data = EnvironmentText(kChildData);
    ASSERT_FALSE(data.empty());
    const KabukaFolders folders = KabukaFoldersOf(data);
    ZSqlElement db;
    OpenKabukaDb(&db, folders.kabuka.c_str());
    Recorded report;
    ASSERT_TRUE(RunRestore(&db, folders, kChildBackup, report));
    SQL_Close(&db);
    // The folder is renamed before its files go.
    ASSERT_TRUE(isliveFile((folders.kabuka + ".old").c_str()) || isliveFile((folders.kabuka + ".sakujochu").c_str()))
        << "the delete must still run as the process ends";
}

TEST(IntakeWorkers, TheProcessEndingDuringTheDeleteWaitsForIt)
{
    KabukaFixture f;
    f.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-04',1,1,1,1,1)");
    Recorded report;
    ASSERT_TRUE(RunBackup(f.Db(), f.Folders(), kChildBackup, report));
    f.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-05',2,2,2,2,2)");
    // Files enough that their delete outlasts the end of the process.
    for (int i = 0; i < 600; ++i) WriteWholeFile(f.Folders().kabuka + "\\part" + std::to_string(i) + ".bin", "x");
    SQL_Close(f.Db());

    EXPECT_EQ(RunChildTest("IntakeWorkersChild.*", kChildData, f.Folders().data, 60000), 0u) << "the process ends cleanly";
    EXPECT_FALSE(isliveFile((f.Folders().kabuka + ".old").c_str())) << "nothing of the replaced folder is left";
    EXPECT_FALSE(isliveFile((f.Folders().kabuka + ".sakujochu").c_str()));
    f.Reopen();
    EXPECT_EQ(f.Rows(), std::vector<std::string>{"1301|2024-01-04|1|1|1|1|1"}) << "the backup is live";
}

namespace {

// Follows a connection: for each statement it starts and for its close, whether the
// calling thread held KabukaDbLock() (then no other thread can take it meanwhile).
struct LockWatch {
    explicit LockWatch(sqlite3* db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_CLOSE, &Seen, this); }
    static int Seen(unsigned, void* self, void*, void*)
    {
        bool taken = false;
        std::thread probe([&taken] {
            taken = KabukaDbLock().try_lock();
            if (taken) KabukaDbLock().unlock();
        });
        probe.join();
        ++(taken ? static_cast<LockWatch*>(self)->unguarded : static_cast<LockWatch*>(self)->guarded);
        return 0;
    }
    int guarded = 0, unguarded = 0;
};

}  // namespace

// The connection is opened without SQLite's own mutex: the program's lock is all that
// keeps two threads out of it.
TEST(IntakeWorkers, EveryUseOfTheSharedConnectionHoldsItsLock)
{
    const std::string backup = "2024年02月01日 10時00分00秒";
    struct Case {
        const char* what;
        std::function<void(KabukaFixture&)> before, use;
    };
    const auto none = [](KabukaFixture&) {};
    const Case cases[] = {
        {"load", none, [](KabukaFixture& f) {
             KeisenList bars;
             LoadKabukaSeries(&bars, f.Db(), "1301");
         }},
        {"export", none, [](KabukaFixture& f) { ExportKabukaCsv(f.Db(), "1301"); }},
        {"import", none, [](KabukaFixture& f) {
             const std::string path = f.File("one.csv");
             WriteWholeFile(path, "2024-01-09,1,2,0.5,1.5,10\r\n");
             ImportKabukaCsv(f.Db(), "1301", path.c_str());
         }},
        {"merge of the store's rows", none, [](KabukaFixture& f) {
             const std::string store = f.File("store.db");
             sqlite3* db = nullptr;
             SQL_Open(store.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE sync_kabukadb AS SELECT '1301' code, '2024-01-10' date, 1 open, 1 high, "
                              "1 low, 1 close, 1 volume", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             EXPECT_EQ(MergeStoreKabukaDb(f.Db(), store.c_str()), "");
         }},
        {"registration", none, [](KabukaFixture& f) {
             const std::string path = f.File("a.csv");
             WriteWholeFile(path, Lines(1, 3, "1301", 5));
             Recorded report;
             RunRegistration(f.Db(), f.Folders(), RegistrationJob{PlainLayout(), {path}, false, ""}, report);
         }},
        {"backup", none, [&backup](KabukaFixture& f) {
             Recorded report;
             EXPECT_TRUE(RunBackup(f.Db(), f.Folders(), backup, report));
         }},
        {"restore",
         [&backup](KabukaFixture& f) {
             Recorded report;
             EXPECT_TRUE(RunBackup(f.Db(), f.Folders(), backup, report));
         },
         [&backup](KabukaFixture& f) {
             Recorded report;
             EXPECT_TRUE(RunRestore(f.Db(), f.Folders(), backup, report));
         }},
    };
    for (const Case& c : cases) {
        KabukaFixture f;
        f.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-04',1,1,1,1,1)");
        c.before(f);
        LockWatch watch(*f.Db()->GetDb());
        c.use(f);
        sqlite3_trace_v2(*f.Db()->GetDb(), 0, nullptr, nullptr);
        EXPECT_GT(watch.guarded, 0) << c.what;
        EXPECT_EQ(watch.unguarded, 0) << c.what;
    }
}
