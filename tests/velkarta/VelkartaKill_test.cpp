// Velkarta.exe ended as a user's machine ends it: TerminateProcess in the middle of a
// backup, a registration and a document save (and a restore, in a process of its own
// running the program's restore), each at several points. The program is started again
// on what the end left: every database passes PRAGMA integrity_check, holds all of the
// operation or none of it, and the program opens it and says what it found. The start
// beside what a restore left (a live database with a hot journal, one the other program
// writes past every wait, a replaced folder another program holds) and beside an older
// installation's folder it cannot delete keeps the newest prices whatever it decides.
#include <gtest/gtest.h>
#include <windows.h>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Gallery.h"
#include "ProgramMenus.h"
#include "ProgramProfile.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZFileFolder.h"
#include "IntakeFixture.h"
#include "OldDataLeftCases.h"
#include "ZSqlElement.h"
#include "model/ChartDocument.h"
#include "model/ChartFiles.h"
#include "model/IntakeWorkers.h"
#include "model/KabukaBackup.h"
#include "model/GraphDataStore.h"
#include "model/KabukaDb.h"

namespace {

const char kProgram[] = "Velkarta.exe";

std::string Root() { return ProgramDataFolder("Velkarta"); }
std::string Data() { return Root() + "\\data"; }
std::string Kabuka() { return Data() + "\\kabukadb\\kabuka.db"; }
std::string Buckup() { return Data() + "\\buckup"; }

std::string Integrity(const std::string& path) { return DbValue(path, "PRAGMA integrity_check"); }

long long FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA a{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a)) return -1;
    return (static_cast<long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The last-write time of a file as a number's text ("" when it is not there).
std::string WriteTime(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA a{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a)) return {};
    return std::to_string((static_cast<unsigned long long>(a.ftLastWriteTime.dwHighDateTime) << 32) |
                          a.ftLastWriteTime.dwLowDateTime);
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A backup still being copied, by its staging name.
std::string StagedBackup()
{
    for (const std::string& name : Subfolders(Buckup()))
        if (EndsWith(name, kBackupStagingSuffix)) return Buckup() + "\\" + name;
    return {};
}

bool LogSays(const std::string& text)
{
    for (const LogRow& r : ReadLogRows(Root() + "\\log\\log.zfc"))
        if (r.naiyo.find(text) != std::string::npos) return true;
    return false;
}

// Polls (1 ms apart, nothing pumped) until `seen` holds; false when it does not in time.
bool Until(const std::function<bool()>& seen, DWORD ms = 60000)
{
    const ULONGLONG end = GetTickCount64() + ms;
    while (!seen()) {
        if (GetTickCount64() > end) return false;
        Sleep(1);
    }
    return true;
}

constexpr int kExtraFiles = 300;

// A kill point: its name and what shows the operation has reached it.
struct Point {
    const char* name;
    std::function<bool()> reached;
};

// The program over the fixture profile, made larger by a table of filler so that copies
// and checks take long enough to be cut in the middle.
class VelkartaKill : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(FindWindowA("Velkarta", "Velkarta"), nullptr) << "a copy is already running";
        MakeProfile(false);
        ASSERT_TRUE(DbExec(Kabuka(), "CREATE TABLE filler (b BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                   "SELECT i + 1 FROM n WHERE i < 12000) INSERT INTO filler SELECT randomblob(8000) "
                                   "FROM n;"));
        // Files beside the database, which a backup copies too: a copy of many files lasts
        // long enough to be found half done however busy the machine.
        const std::string extra(256 * 1024, 'x');
        for (int i = 0; i < kExtraFiles; ++i)
            WriteWholeFile(Data() + "\\kabukadb\\zz-extra-" + std::to_string(i) + ".bin", extra);
        prices = DbValue(Kabuka(), "SELECT count(*) FROM kabukadb");
    }
    void TearDown() override
    {
        if (run) run->WaitExit(1);
        run.reset();
    }

    // Starts the program and waits for its main window and main panel.
    bool Start(const std::string& arguments = "", DWORD ms = 60000)
    {
        run = std::make_unique<ProgramRun>(kProgram, arguments);
        main = WaitForWindow("Velkarta", "Velkarta", run->Pid(), ms);
        panel = main ? FindWindowExA(main, nullptr, "maintpanel", nullptr) : nullptr;
        return panel != nullptr;
    }
    void Kill()
    {
        TerminateProcess(run->Process(), 1);
        run->WaitExit(20000);
        run.reset();
    }
    // The notice pop-up once it has slid in (null when it does not in time).
    HWND Notice() { return RestingNotice(run->Pid(), 20000); }
    // The notice the program shows, with the main window in the gallery picture `name`
    // (null when none comes).
    HWND ToldOnScreen(const std::string& name)
    {
        HWND notice = Notice();
        EXPECT_NE(notice, nullptr) << "the user is told on screen";
        if (notice) SaveGallery(name, std::vector<HWND>{main, notice});
        return notice;
    }
    // Whether the notice keeps its full size until a notice that slides away would long
    // have gone (5 s at rest, then its slide), looked at all the while.
    static bool StaysOnScreen(HWND notice)
    {
        const ULONGLONG gone = GetTickCount64() + 5000 + 2500;
        while (GetTickCount64() < gone) {
            RECT r{};
            if (!IsWindowVisible(notice) || !GetWindowRect(notice, &r) || r.right - r.left < 300) return false;
            Sleep(50);
        }
        return true;
    }
    // Closes the notice with its ×, as a user does; true once it has gone.
    static bool CloseNotice(HWND notice)
    {
        HWND x = FindVisibleChild(notice, "zclosewindow");
        if (!x) return false;
        PostMessageA(x, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageA(x, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        return Until([&] {
            RECT r{};
            return !IsWindowVisible(notice) || !GetWindowRect(notice, &r) || r.right - r.left <= 1;
        }, 20000);
    }
    // Closes the program as a user does.
    void Close()
    {
        PostMessageA(main, WM_CLOSE, 0, 0);
        EXPECT_EQ(run->WaitExit(60000), 0u);
        run.reset();
    }

    std::unique_ptr<ProgramRun> run;
    HWND main = nullptr, panel = nullptr;
    std::string prices;
};

}  // namespace

TEST_F(VelkartaKill, ABackupCutShortIsDeletedAtTheNextStartAndNeverOffered)
{
    const Point points[] = {
        {"the copy started", [] { return !StagedBackup().empty(); }},
        {"half the files copied",
         [] {
             const std::string staged = StagedBackup();
             return !staged.empty() && FileCount(staged) > kExtraFiles / 2;
         }},
        {"the backup renamed into place",
         [] {
             for (const std::string& name : Subfolders(Buckup()))
                 if (!EndsWith(name, kBackupStagingSuffix)) return true;
             return false;
         }},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.name);
        RemoveTree(Buckup());
        RemoveTree(Root() + "\\log");
        ASSERT_TRUE(Start());
        PostMessageA(panel, WM_COMMAND, 165, 0);  // the store-link page's backup button
        const bool reached = Until(p.reached);
        Kill();
        EXPECT_TRUE(reached) << "the backup never got there";
        const bool cut = !StagedBackup().empty();

        ASSERT_TRUE(Start());
        EXPECT_EQ(Integrity(Kabuka()), "ok");
        EXPECT_EQ(DbValue(Kabuka(), "SELECT count(*) FROM kabukadb"), prices);
        EXPECT_TRUE(StagedBackup().empty()) << "the copy cut short is gone";
        for (const std::string& name : Subfolders(Buckup())) {
            EXPECT_EQ(Integrity(Buckup() + "\\" + name + "\\kabuka.db"), "ok") << name << " is offered whole";
            EXPECT_EQ(DbValue(Buckup() + "\\" + name + "\\kabuka.db", "SELECT count(*) FROM kabukadb"), prices);
        }
        EXPECT_EQ(LogSays("途中で終了したバックアップを削除しました。"), cut);
        Close();
    }
}

namespace {

// A daily all-stock file of the initial layout: `codes` codes on one day.
std::string DayFile(const std::string& day, int codes)
{
    std::string text = "SC,名称,市場,業種,日付,株価,x,x,x,始値,高値,安値,x,出来高\r\n";
    for (int c = 0; c < codes; ++c) {
        const std::string code = std::to_string(20000 + c);
        text += code + ",n,m,g," + day + ",101,0,0,0,100,102,99,0,5000\r\n";
    }
    return text;
}

}  // namespace

TEST_F(VelkartaKill, ARegistrationCutShortLeavesAllOfItsFileOrNone)
{
    const std::string journal = Kabuka() + "-journal";
    const long long before = FileSize(Kabuka());
    const int rows = 200000;
    const Point points[] = {
        {"its backup made",
         [] {
             for (const std::string& name : Subfolders(Buckup()))
                 if (!EndsWith(name, kBackupStagingSuffix)) return true;
             return false;
         }},
        {"its transaction began", [&] { return Exists(journal); }},
        {"its pages reaching the database", [&] { return Exists(journal) && FileSize(Kabuka()) > before; }},
    };
    const std::string day = "2023-06-01";
    for (const Point& p : points) {
        SCOPED_TRACE(p.name);
        RemoveTree(Buckup());
        ASSERT_TRUE(Start());
        // The intake folder is made anew at each start.
        ASSERT_TRUE(WriteWholeFile(Root() + "\\tmp\\createcsv\\day.csv", DayFile(day, rows)));
        PostMessageA(panel, WM_COMMAND, 150, 0);  // the registration page's run button
        const bool reached = Until(p.reached);
        Kill();
        EXPECT_TRUE(reached) << "the registration never got there";

        ASSERT_TRUE(Start());
        EXPECT_EQ(Integrity(Kabuka()), "ok");
        const std::string written = DbValue(Kabuka(), "SELECT count(*) FROM kabukadb WHERE date = '" + day + "'");
        EXPECT_TRUE(written == "0" || written == std::to_string(rows)) << written << ": all of the file or none";
        Close();
        // The next point starts from the prices as they were.
        DbExec(Kabuka(), "DELETE FROM kabukadb WHERE date = '" + day + "'");
    }
    EXPECT_EQ(DbValue(Kabuka(), "SELECT count(*) FROM kabukadb"), prices);
}

namespace {

// A chart document of `count` text objects on the daily chart of a code the program does
// not show (a save writes every code's objects; only the shown code's are drawn).
void MakeDocument(const std::string& path, int count)
{
    sqlite3* db = nullptr;
    sqlite3_open(SjisToUtf8(path).c_str(), &db);
    sqlite3_exec(db, (std::string(kGraphCtrlCreateSql) + ";").c_str(), nullptr, nullptr, nullptr);
    const std::string fill = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                             std::to_string(count) +
                             ") INSERT INTO graphctrltb (idkikancode,id,classname,date,view_bl,kikan,code,str,"
                             "range_x,yoko_ichi) SELECT i || 'd8888', i, 'TextElm', '" +
                             LastTradedDay() + "', '1', 'd', '8888', 'memo', 10, 1 FROM n;";
    sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace

TEST_F(VelkartaKill, ADocumentSaveCutShortOpensAsItWasAtTheNextStart)
{
    TempDir dir("vkkill");
    const std::string doc = dir.File("図形.vkrt");
    const int objects = 40000;
    MakeDocument(doc, objects);
    const std::string journal = doc + "-journal";
    const std::string opened = Root() + "\\fileopenhis.db";
    std::string written;
    // Once SQLite writes into the document its journal is hot: the next open must roll
    // it back (before that the journal is not yet marked and is ignored).
    const Point points[] = {
        {"its transaction began", [&] { return Exists(journal); }},
        {"its pages reaching the document", [&] { return Exists(journal) && WriteTime(doc) != written; }},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.name);
        DeleteFileA(opened.c_str());
        written = WriteTime(doc);
        ASSERT_TRUE(Start(" \"" + doc + "\""));
        // Once the document is read (the program records it among the recent files),
        // 上書き保存 is chosen from the file menu (its fourth row).
        ASSERT_TRUE(Until([&] { return DbValue(opened, "SELECT count(*) FROM fileopentb") == "1"; }));
        ASSERT_TRUE(ChooseMenuRow(panel, run->Pid(), 169, 3));
        const bool reached = Until(p.reached, 30000);
        Kill();
        EXPECT_TRUE(reached) << "the save never got there";

        const bool hot = Exists(journal) && WriteTime(doc) != written;
        DeleteFileA(opened.c_str());
        ASSERT_TRUE(Start(" \"" + doc + "\""));
        EXPECT_TRUE(Until([&] { return DbValue(opened, "SELECT count(*) FROM fileopentb") == "1"; }))
            << "the program opens the document " << (hot ? "beside its journal" : "");
        if (hot) {
            EXPECT_FALSE(Exists(journal)) << "the open rolled the cut save back";
        }
        EXPECT_EQ(Integrity(doc), "ok");
        EXPECT_EQ(DbValue(doc, "SELECT count(*) FROM graphctrltb"), std::to_string(objects));
        EXPECT_FALSE(LogSays("を開けませんでした"));
        Close();
    }
}

namespace {

constexpr const char* kRestoreName = "2024年01月05日 10時00分00秒";

struct Quiet : IntakeReport {
    void Status(const std::string&) override {}
};

// The backup kRestoreName of the live folder, made as the program makes one.
void BackUpForTheRestore()
{
    const KabukaFolders folders = KabukaFoldersOf(Data());
    ZSqlElement db;
    ASSERT_EQ(OpenKabukaDb(&db, folders.kabuka.c_str()), SQLITE_OK);
    Quiet report;
    ASSERT_TRUE(RunBackup(&db, folders, kRestoreName, report));
    SQL_Close(&db);
}

// The arguments that run only this test program's restore child.
const std::string kRestoreChild = ChildTestArguments("VelkartaKillChild.*");

}  // namespace

// Run by ARestoreCutShort... in a process of its own: the program's restore of the
// profile's backup, which the test ends where it chooses.
TEST(VelkartaKillChild, DISABLED_RestoresTheBackup)
{
    const KabukaFolders folders = KabukaFoldersOf(Data());
    ZSqlElement db;
    ASSERT_EQ(OpenKabukaDb(&db, folders.kabuka.c_str()), SQLITE_OK);
    Quiet report;
    RunRestore(&db, folders, kRestoreName, report);
    SQL_Close(&db);
    WaitReplacedKabukaDelete();
}

TEST_F(VelkartaKill, ARestoreCutShortLeavesTheOldDatabaseOrTheBackupAndTheStartSaysWhich)
{
    // The backup holds the fixture's prices; the live database one day more.
    ASSERT_NO_FATAL_FAILURE(BackUpForTheRestore());
    ASSERT_TRUE(DbExec(Kabuka(), "INSERT INTO kabukadb VALUES ('9999','2099-01-01',1,1,1,1,1)"));
    const std::string live = std::to_string(std::stoi(prices) + 1);
    const std::string staging = Data() + "\\kabukadb.fukugen", old = Data() + "\\kabukadb.old";
    const Point points[] = {
        {"the copy started", [&] { return FileCount(staging) > 0; }},
        {"half the files copied", [&] { return FileCount(staging) > kExtraFiles / 2; }},
        {"the live folder moved aside", [&] { return Exists(old); }},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.name);
        const std::string before = DbValue(Kabuka(), "SELECT count(*) FROM kabukadb");
        ProgramRun child(ThisTestProgram(), kRestoreChild);
        const bool reached = Until(p.reached);
        TerminateProcess(child.Process(), 1);
        child.WaitExit(20000);
        EXPECT_TRUE(reached) << "the restore never got there";
        // Killed once both renames were made: the backup is live, the old folder beside it.
        const bool swapped = Exists(old) && Exists(Data() + "\\kabukadb");

        ASSERT_TRUE(Start());
        EXPECT_EQ(Integrity(Kabuka()), "ok");
        const std::string now = DbValue(Kabuka(), "SELECT count(*) FROM kabukadb");
        EXPECT_TRUE(now == before || now == prices) << now << ": the database before the restore or the backup";
        EXPECT_EQ(now == prices, swapped);
        EXPECT_TRUE(LogSays(swapped ? "前回の復元は完了していました。" : "株価データを復元前の状態に戻しました。"));
        // The user is told in the notice pop-up once the window is up.
        HWND notice = Notice();
        EXPECT_NE(notice, nullptr) << "the notice slides in";
        if (notice) SaveGallery(std::string("Velkarta_start_after_a_cut_restore_") + (swapped ? "kept" : "undone"),
                                std::vector<HWND>{main, notice});
        EXPECT_FALSE(Exists(staging));
        Close();
        EXPECT_FALSE(Exists(old));
        // The next point restores onto the live database with its extra day again.
        DbExec(Kabuka(), "INSERT OR IGNORE INTO kabukadb VALUES ('9999','2099-01-01',1,1,1,1,1)");
        EXPECT_EQ(DbValue(Kabuka(), "SELECT count(*) FROM kabukadb"), live);
        RemoveTree(Root() + "\\log");
    }
}

namespace {

std::string Live() { return Data() + "\\kabukadb"; }
std::string Replaced() { return Live() + ".old"; }
std::string RestoreCopy() { return Live() + ".fukugen"; }
std::string Count(const std::string& folder) { return DbValue(folder + "\\kabuka.db", "SELECT count(*) FROM kabukadb"); }

// The backups whose names end so.
std::vector<std::string> BackupsEnding(const std::string& tail)
{
    std::vector<std::string> found;
    for (const std::string& name : Subfolders(Buckup()))
        if (EndsWith(name, tail)) found.push_back(name);
    return found;
}

// The program over the plain fixture profile.
class VelkartaProfile : public VelkartaKill {
protected:
    void SetUp() override
    {
        ASSERT_EQ(FindWindowA("Velkarta", "Velkarta"), nullptr) << "a copy is already running";
        MakeProfile(false);
    }
};

// The profile as a restore that ran to its swap left it: the folder it replaced (a day
// older) still beside the live one (a day newer), its delete cut short.
class VelkartaBesideARestore : public VelkartaProfile {
protected:
    void SetUp() override
    {
        VelkartaProfile::SetUp();
        ASSERT_TRUE(CopyZDirectory(Live().c_str(), "kabukadb.old", Data().c_str()));
        ASSERT_TRUE(DbExec(Kabuka(), "INSERT INTO kabukadb VALUES ('9999','2099-01-01',1,1,1,1,1)"));
        replaced = Count(Replaced());
        newest = Count(Live());
        ASSERT_NE(replaced, newest);
    }
    std::string replaced, newest;
};

}  // namespace

TEST_F(VelkartaBesideARestore, ALiveDatabaseWithAHotJournalIsRolledBackAndKept)
{
    intake_test::LeaveHotJournal(Kabuka());
    ASSERT_TRUE(Exists(Kabuka() + "-journal"));
    ASSERT_TRUE(Start());
    EXPECT_EQ(Integrity(Kabuka()), "ok");
    EXPECT_EQ(Count(Live()), newest) << "the live prices stay";
    EXPECT_EQ(DbValue(Kabuka(), "SELECT count(*) FROM kabukadb WHERE volume = -1"), "0") << "the cut write is undone";
    EXPECT_TRUE(LogSays("前回の復元は完了していました。"));
    Close();
    EXPECT_FALSE(Exists(Replaced())) << "the restore had finished: the folder it replaced goes";
}

TEST_F(VelkartaBesideARestore, ALiveDatabaseTheOtherProgramWritesPastTheWaitStaysAndTheReplacedOneIsKept)
{
    {
        // The store program writes the live database for longer than any connection
        // waits: the start cannot check it, and keeps both.
        intake_test::SpilledWrite korvane(Kabuka());
        ASSERT_TRUE(Start("", 180000));
    }
    EXPECT_EQ(Integrity(Kabuka()), "ok");
    EXPECT_EQ(Count(Live()), newest) << "the live prices stay";
    EXPECT_FALSE(Exists(Replaced()));
    const std::vector<std::string> kept = BackupsEnding(" 復元前");
    ASSERT_EQ(kept.size(), 1u) << "the replaced folder becomes a backup the restore page lists";
    EXPECT_EQ(Count(Buckup() + "\\" + kept.front()), replaced);
    EXPECT_TRUE(LogSays("前回の復元の結果を確認できなかったため、株価データはそのまま使います。復元前の株価データはバックアップ「" +
                        kept.front() + "」として残しました。"));
    Close();
    EXPECT_EQ(Count(Live()), newest);
}

TEST_F(VelkartaBesideARestore, AReplacedFolderThatCannotComeBackStaysAndNoNewDatabaseTakesItsPlace)
{
    // Killed between the restore's two renames: the live folder moved aside, the whole
    // copy of the backup beside it; and another program holds the moved folder.
    ASSERT_TRUE(CopyZDirectory(Replaced().c_str(), "kabukadb.fukugen", Data().c_str()));
    RemoveTree(Replaced());
    ASSERT_TRUE(MoveFileExA(Live().c_str(), Replaced().c_str(), 0));
    HANDLE hold = CreateFileA(Replaced().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(hold, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Count(Replaced()), newest) << "the prices moved aside stay";
    EXPECT_FALSE(Exists(Live())) << "no empty database takes their place";
    EXPECT_TRUE(LogSays("復元前の株価データ（kabukadb.old）を元に戻せなかったため、株価データを開いていません。"));
    HWND notice = Notice();
    EXPECT_NE(notice, nullptr) << "the user is told";
    if (notice) SaveGallery("Velkarta_start_beside_a_held_replaced_folder", std::vector<HWND>{main, notice});
    Close();
    CloseHandle(hold);

    ASSERT_TRUE(Start());
    EXPECT_EQ(Count(Live()), newest) << "put back at the next start";
    EXPECT_TRUE(LogSays("株価データを復元前の状態に戻しました。"));
    Close();
    EXPECT_FALSE(Exists(Replaced()));
    EXPECT_FALSE(Exists(RestoreCopy()));
}

TEST_F(VelkartaBesideARestore, ADamagedDatabaseSetAsideOutlastsTheBackupsTakenAfterIt)
{
    // The swapped-in database is damaged: the start sets it aside as a backup and puts the
    // replaced one back.
    ASSERT_TRUE(WriteWholeFile(Kabuka(), std::string(8192, 'v')));
    ASSERT_TRUE(Start());
    const std::vector<std::string> setAside = BackupsEnding(" 復元後");
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_EQ(Count(Live()), replaced);

    // Ten backups with the store-link page's button. One pressed while the last still
    // ends is ignored, and pressed again.
    const auto made = [] {
        int n = 0;
        for (const LogRow& r : ReadLogRows(Root() + "\\log\\log.zfc")) n += r.naiyo.rfind("バックアップ作成_", 0) == 0;
        return n;
    };
    for (int press = 0; made() < 10; ++press) {
        ASSERT_LT(press, 40) << "the backups do not start";
        const int before = made();
        PostMessageA(panel, WM_COMMAND, 165, 0);
        Until([&] { return made() > before; }, 3000);
    }
    Close();
    const std::vector<std::string> kept = Subfolders(Buckup());
    EXPECT_EQ(kept.size(), kKeptBackups + 1u) << "eight backups and the folder set aside";
    ASSERT_EQ(BackupsEnding(" 復元後"), setAside) << "never rotated out";
    EXPECT_TRUE(ReadWholeFile(Buckup() + "\\" + setAside.front() + "\\kabuka.db") == std::string(8192, 'v'));
    const std::vector<std::string> offered = ListBackups(Buckup());
    EXPECT_NE(std::find(offered.begin(), offered.end(), setAside.front()), offered.end())
        << "the restore page still lists it";
}

TEST_F(VelkartaKill, AReplacedFolderWhoseDeleteStoppedPartWayIsNeverPutBackAsTheData)
{
    ASSERT_NO_FATAL_FAILURE(BackUpForTheRestore());
    const int whole = FileCount(Live());
    const std::string old = Replaced(), retired = Live() + ".sakujochu";
    // Another program holds one file of the live folder: the restore moves the folder aside
    // all the same, and its delete stops part way, as a delete cut short by the end of the
    // process does (that one ends faster than it can be caught here).
    const std::string heldFile = Live() + "\\zz-extra-0.bin";
    HANDLE held = CreateFileA(heldFile.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        ProgramRun child(ThisTestProgram(), kRestoreChild);
        EXPECT_EQ(child.WaitExit(60000), 0u);
    }
    CloseHandle(held);
    bool halfDeleted = false;
    for (const std::string& f : {old, retired}) halfDeleted = halfDeleted || (Exists(f) && FileCount(f) < whole);
    ASSERT_TRUE(halfDeleted) << "the delete stopped part way";
    // The restored database is damaged since: a start puts back only a whole folder.
    ASSERT_TRUE(WriteWholeFile(Kabuka(), std::string(8192, 'v')));

    ASSERT_TRUE(Start());
    EXPECT_FALSE(LogSays("株価データを復元前の状態に戻しました。")) << "nothing whole came back";
    EXPECT_EQ(FileCount(Live()), whole) << "the live folder is the restored one, not what was left of the old";
    EXPECT_TRUE(ReadWholeFile(Kabuka()) == std::string(8192, 'v')) << "the restored database stays as it is";
    EXPECT_TRUE(BackupsEnding(" 復元後").empty());
    Close();
    EXPECT_FALSE(Exists(old));
    EXPECT_FALSE(Exists(retired)) << "what was left of the delete is gone";
}

namespace {

// graphdata.vkd of `count` codes ("C0001" ...), the first row damaged as a bad sector
// would: its cell claims 40 bytes more than its page holds after it (it is the page's last
// cell) and its record a header longer than the record. SQLite refuses to read that row,
// whether it decodes it or copies it whole, and reads the others.
void MakeDamagedGraphData(const std::string& path, int count)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(SjisToUtf8(path).c_str(), &db), SQLITE_OK);
    const std::string fill = "PRAGMA page_size = 4096; " + std::string(kGraphDataCreateSql) +
                             "; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                             std::to_string(count) +
                             ") INSERT INTO graphdata_tb (code,d_x_haba_p,d_y_ichimemori,w_x_haba_p,w_y_ichimemori,"
                             "m_x_haba_p,m_y_ichimemori,y_x_haba_p,y_y_ichimemori,sonota1,sonota2,sonota3,sonota4) "
                             "SELECT printf('C%04d', i),'7','6','7','6','7','6','7','6','0','0','0','0' FROM n;";
    ASSERT_EQ(sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    std::string bytes = ReadWholeFile(path);
    // The cell: its payload's size and its rowid (one byte each), then the record, whose
    // header is 27 bytes (its own size and one byte for each of the 26 columns) before
    // the code.
    size_t cell = std::string::npos;
    for (size_t p = bytes.find("C0001"); p != std::string::npos; p = bytes.find("C0001", p + 1))
        if (p >= 29 && bytes[p - 27] == 27 && bytes[p - 28] == 1) cell = p - 29;
    ASSERT_NE(cell, std::string::npos);
    const unsigned char payload = static_cast<unsigned char>(bytes[cell]);
    ASSERT_LT(payload, 80);
    ASSERT_EQ((cell + 2 + payload) % 4096, 0u) << "the page's last cell";
    bytes[cell] = static_cast<char>(payload + 40);
    bytes[cell + 2] = 0x7F;
    ASSERT_TRUE(WriteWholeFile(path, bytes));
    ASSERT_EQ(DbValue(path, "SELECT count(*) FROM graphdata_tb"), std::to_string(count));
    ASSERT_EQ(DbValue(path, "SELECT group_concat(d_x_haba_p) FROM graphdata_tb"), "") << "a read fails";
    ASSERT_EQ(DbValue(path, "SELECT d_x_haba_p FROM graphdata_tb WHERE code = 'C0002'"), "7");
}

}  // namespace

TEST_F(VelkartaProfile, GraphDataThatCouldNotBeReadWholeKeepsItsRowsAtTheExit)
{
    const std::string graphData = Root() + "\\graphdata.vkd";
    ASSERT_NO_FATAL_FAILURE(MakeDamagedGraphData(graphData, 50));
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Until([] { return LogSays("graphdata.vkd を読み込めませんでした"); }));
    Close();
    EXPECT_EQ(DbValue(graphData, "SELECT count(*) FROM graphdata_tb"), "50");
    EXPECT_EQ(DbValue(graphData, "SELECT d_x_haba_p || '/' || y_y_ichimemori FROM graphdata_tb WHERE code = 'C0002'"),
              "7/6");
    EXPECT_EQ(DbValue(graphData, "SELECT d_x_haba_p FROM graphdata_tb WHERE code = 'C0050'"), "7");
    EXPECT_TRUE(LogSays("graphdata.vkd を読み込めなかったため、保存しませんでした"));
}

TEST_F(VelkartaProfile, AnExitThatCannotWaitForAWorkerStillSavesTheSettingsAndTheGraphData)
{
    const std::string settei = Root() + "\\settei.db", graphData = Root() + "\\graphdata.vkd";
    // The registration page's backup box cleared: the registration starts at once.
    ASSERT_TRUE(DbExec(settei, "CREATE TABLE koumokutb (koumoku TEXT PRIMARY KEY, value TEXT, sonota1 TEXT);"
                             "INSERT INTO koumokutb (koumoku, value) VALUES ('buckupcreate_ch', '0');"));
    ASSERT_TRUE(Start());
    // The first chart is loaded on the window's thread by the time it answers.
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_BLOCK, 60000, &answer));
    const std::string scales = "SELECT count(*) FROM koumokutb WHERE koumoku = 'd_x_haba_p'";
    ASSERT_EQ(DbValue(settei, scales), "0");
    ASSERT_EQ(DbValue(graphData, "SELECT count(*) FROM graphdata_tb"), "0");

    // Another program writes the price database past every wait: a registration of eight
    // files waits for it file by file, longer than the exit waits for a worker.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(SjisToUtf8(Kabuka()).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int f = 0; f < 8; ++f)
        ASSERT_TRUE(WriteWholeFile(Root() + "\\tmp\\createcsv\\day" + std::to_string(f) + ".csv", DayFile("2023-06-01", 10)));
    PostMessageA(panel, WM_COMMAND, 150, 0);  // the registration page's run button
    // The first file given up after the wait, the registration goes on with the next.
    ASSERT_TRUE(Until([] { return LogSays("データベースが使用中のため登録できませんでした"); }));

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run->WaitExit(180000), 1u) << "ended without waiting for the worker";
    run.reset();
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(LogSays("作業スレッドが終了しないため、設定を保存して終了します"));
    EXPECT_EQ(DbValue(settei, scales), "1") << "the settings are saved";
    EXPECT_EQ(DbValue(graphData, "SELECT count(*) FROM graphdata_tb"), "1") << "the shown code's scales are saved";
    EXPECT_EQ(Integrity(Kabuka()), "ok");
}

namespace {

// Velkarta.exe in a folder of its own, where a test puts an older installation's "tmp".
const std::string& ProgramCopy()
{
    static const std::string folder = ProgramCopyFolder("Velkarta.exe", {});
    return folder;
}

}  // namespace

TEST_F(VelkartaProfile, AnOldTmpFolderThatCannotGoIsMovedInOnceAndRowsWrittenSinceSurvive)
{
    // The fixture's prices as an older installation kept them beside the program.
    const std::string old = ProgramCopy() + "\\tmp";
    RemoveTree(old);
    for (const char* sub : {"", "\\kabukadb"}) CreateDirectoryA((old + sub).c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(Kabuka().c_str(), (old + "\\kabukadb\\kabuka.db").c_str(), FALSE));
    const std::string installed = Count(old + "\\kabukadb");
    RemoveTree(Live());
    // A file of the old folder held by another program: the folder cannot be deleted.
    HANDLE hold = CreateFileA((old + "\\kabukadb\\kabuka.db").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hold, INVALID_HANDLE_VALUE);
    int written = 0;
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        RemoveTree(Root() + "\\log");
        run = std::make_unique<ProgramRun>(ProgramCopy() + "\\Velkarta.exe");
        main = WaitForWindow("Velkarta", "Velkarta", run->Pid(), 60000);
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(Count(Live()), std::to_string(std::stoi(installed) + written)) << "moved in once, nothing lost since";
        // The first start moved it and could not delete the held file; the later ones keep
        // the old file out, as the per-user folder holds the user's own.
        EXPECT_TRUE(LogSays(start == 0 ? "以前のtmpフォルダを削除できなかったため、残しました。場所: " + old
                                       : "以前のtmpフォルダを残しました（同じ名前のファイルがあるものは取り込んでいません）"
                                         "。場所: " + old));
        Close();
        // A row the program stores between two starts.
        ASSERT_TRUE(DbExec(Kabuka(), "INSERT INTO kabukadb VALUES ('9999','210" + std::to_string(start) + "-01-01',1,1,1,1,1)"));
        ++written;
    }
    CloseHandle(hold);
    RemoveTree(old);
}

namespace {

// The fixture's prices as an older installation kept them beside the program, with 500
// rows of a code of their own; the per-user folder without a database. Returns the count.
std::string PutOldInstallation(const std::string& old)
{
    RemoveTree(old);
    for (const char* sub : {"", "\\kabukadb"}) CreateDirectoryA((old + sub).c_str(), nullptr);
    EXPECT_TRUE(CopyFileA(Kabuka().c_str(), (old + "\\kabukadb\\kabuka.db").c_str(), FALSE));
    EXPECT_TRUE(DbExec(old + "\\kabukadb\\kabuka.db",
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                     "INSERT OR REPLACE INTO kabukadb SELECT '9998', date('2000-01-01', '+' || i || ' days'),1,1,1,1,i FROM n;"));
    RemoveTree(Live());
    return Count(old + "\\kabukadb");
}

}  // namespace

TEST_F(VelkartaProfile, AnOldDatabaseTheFirstStartCannotPlaceIsPlacedAtTheNextAndWhatThatStartMadeIsKeptAside)
{
    struct Case {
        const char* what;
        bool held;  // else a journal without its database lies in the per-user folder
    };
    for (const Case& c : {Case{"held without sharing", true}, Case{"a journal left alone", false}}) {
        SCOPED_TRACE(c.what);
        const std::string old = ProgramCopy() + "\\tmp";
        const std::string installed = PutOldInstallation(old);
        RemoveTree(Buckup());
        RemoveTree(Root() + "\\log");
        if (!c.held) {
            CreateDirectoryA(Live().c_str(), nullptr);
            WriteWholeFile(Kabuka() + "-journal", std::string(4096, '\0'));
        }
        HANDLE hold = c.held ? CreateFileA((old + "\\kabukadb\\kabuka.db").c_str(), GENERIC_READ, 0, nullptr,
                                           OPEN_EXISTING, 0, nullptr)
                             : INVALID_HANDLE_VALUE;
        ASSERT_EQ(hold != INVALID_HANDLE_VALUE, c.held);
        run = std::make_unique<ProgramRun>(ProgramCopy() + "\\Velkarta.exe");
        main = WaitForWindow("Velkarta", "Velkarta", run->Pid(), 60000);
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(LogSays("以前のtmpフォルダのコピーに失敗したため、残しました。場所: " + old));
        Close();
        if (hold != INVALID_HANDLE_VALUE) CloseHandle(hold);
        EXPECT_EQ(Count(old + "\\kabukadb"), installed) << "the old database stays whole where the log says";
        // What that start made in the per-user folder: a database of its own.
        ASSERT_TRUE(Exists(Kabuka()));
        const std::string made = Count(Live());

        RemoveTree(Root() + "\\log");
        run = std::make_unique<ProgramRun>(ProgramCopy() + "\\Velkarta.exe");
        main = WaitForWindow("Velkarta", "Velkarta", run->Pid(), 60000);
        ASSERT_NE(main, nullptr);
        Close();
        EXPECT_EQ(Count(Live()), installed) << "the old installation's prices are the live ones";
        EXPECT_EQ(DbValue(Kabuka(), "SELECT sum(volume) FROM kabukadb WHERE code = '9998'"), "125250");
        EXPECT_FALSE(Exists(old)) << "all of it was placed";
        const std::vector<std::string> aside = BackupsEnding(" 移行前 kabukadb");
        EXPECT_EQ(aside.size(), 1u) << "what the first start made is kept";
        if (aside.size() != 1) continue;
        EXPECT_EQ(Count(Buckup() + "\\" + aside.front()), made);
        const std::vector<std::string> offered = ListBackups(Buckup());
        EXPECT_NE(std::find(offered.begin(), offered.end(), aside.front()), offered.end())
            << "the restore page offers it";
        EXPECT_TRUE(LogSays("以前のtmpフォルダの移行が前回終わらなかったため、その後に作られたファイルを「" + Buckup() +
                            "\\" + aside.front() + "」に移しました。"));
    }
}

// Start 1 cannot copy the old database and makes an empty one; the user then stores
// prices into it; start 2 can copy the old one. The user's database stays in use and the
// old one goes into buckup as a folder of its own, which the restore page offers, and
// the user is told on screen where both lie.
TEST_F(VelkartaProfile, RowsStoredAfterAnUnfinishedMoveStayInUseAndTheOldDatabaseIsKeptInBuckup)
{
    const std::string old = ProgramCopy() + "\\tmp";
    const std::string installed = PutOldInstallation(old);
    RemoveTree(Buckup());
    HANDLE hold = CreateFileA((old + "\\kabukadb\\kabuka.db").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(hold, INVALID_HANDLE_VALUE);
    run = std::make_unique<ProgramRun>(ProgramCopy() + "\\Velkarta.exe");
    main = WaitForWindow("Velkarta", "Velkarta", run->Pid(), 60000);
    ASSERT_NE(main, nullptr);
    Close();
    CloseHandle(hold);
    ASSERT_TRUE(Exists(Kabuka()));
    // Twenty days the user registers before the next start.
    ASSERT_TRUE(DbExec(Kabuka(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
                               "INSERT INTO kabukadb SELECT '9997', date('2030-01-01', '+' || i || ' days'),1,1,1,1,i "
                               "FROM n;"));
    const std::string stored = Count(Live());
    RemoveTree(Root() + "\\log");
    run = std::make_unique<ProgramRun>(ProgramCopy() + "\\Velkarta.exe");
    main = WaitForWindow("Velkarta", "Velkarta", run->Pid(), 60000);
    ASSERT_NE(main, nullptr);
    if (HWND notice = ToldOnScreen("Velkarta_start_after_an_unfinished_move_with_rows_since")) {
        EXPECT_TRUE(StaysOnScreen(notice)) << "it stays until the user closes it";
        EXPECT_TRUE(CloseNotice(notice));
    }
    Close();
    EXPECT_EQ(Count(Live()), stored) << "the user's rows stay in use";
    EXPECT_EQ(DbValue(Kabuka(), "SELECT count(*) FROM kabukadb WHERE code = '9997'"), "20");
    EXPECT_FALSE(Exists(old)) << "the old database went whole into buckup";
    EXPECT_TRUE(BackupsEnding(" 移行前 kabukadb").empty()) << "nothing of the user's was set aside";
    const std::vector<std::string> copied = BackupsEnding(" 移行元 kabukadb");
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(Count(Buckup() + "\\" + copied.front()), installed);
    EXPECT_EQ(DbValue(Buckup() + "\\" + copied.front() + "\\kabuka.db",
                      "SELECT sum(volume) FROM kabukadb WHERE code = '9998'"),
              "125250");
    const std::vector<std::string> offered = ListBackups(Buckup());
    EXPECT_NE(std::find(offered.begin(), offered.end(), copied.front()), offered.end()) << "the restore page offers it";
    EXPECT_TRUE(LogSays("以前のtmpフォルダの移行が前回終わらず、その後に書き込まれた「" + Live() +
                        "」をそのまま使います。以前のtmpフォルダのデータは「" + Buckup() +
                        "\\" + copied.front() + "」に残しました。"));
}

// Velkarta.exe installed in its per-user folder: the older installation's "tmp" there is
// the program's temporary folder, which the start and the exit reset, also when the
// program is started through another name of the folder (a drive letter naming it, as
// subst makes one; a linked folder). Neither reset deletes the old tree the move could not
// place (held by another program at the first start) nor the one it kept out (the
// per-user folder has a database of its own).
TEST_F(VelkartaProfile, InstalledInThePerUserFolderTheResetsNeverDeleteTheOldTree)
{
    struct Case {
        FolderByName::Kind startedBy;
        bool held;  // else the per-user folder holds a database of its own
    };
    const Case cases[] = {{FolderByName::OwnPath, true},     {FolderByName::OwnPath, false},
                          {FolderByName::DriveLetter, true}, {FolderByName::DriveLetter, false},
                          {FolderByName::Linked, true},      {FolderByName::Linked, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(FolderByName::What(c.startedBy)) + (c.held ? ", held at the first start" : ", a database of its own"));
        MakeProfile(false);
        ASSERT_TRUE(CopyProgramInto(Root(), kProgram, {}));
        const FolderByName installed(Root(), c.startedBy);
        ASSERT_FALSE(installed.Path().empty());
        const std::string program = installed.Path() + "\\Velkarta.exe";
        const std::string old = Root() + "\\tmp";
        const std::string own = Count(Live());
        const std::string rows = PutOldInstallation(old);
        if (!c.held) {
            ASSERT_TRUE(CopyZDirectory((old + "\\kabukadb").c_str(), "kabukadb", Data().c_str()));
            ASSERT_TRUE(DbExec(Kabuka(), "DELETE FROM kabukadb WHERE code = '9998'"));
            ASSERT_EQ(Count(Live()), own);
        }
        HANDLE hold = c.held ? CreateFileA((old + "\\kabukadb\\kabuka.db").c_str(), GENERIC_READ, 0, nullptr,
                                           OPEN_EXISTING, 0, nullptr)
                             : INVALID_HANDLE_VALUE;
        ASSERT_EQ(hold != INVALID_HANDLE_VALUE, c.held);
        run = std::make_unique<ProgramRun>(program);
        main = WaitForWindow("Velkarta", "Velkarta", run->Pid(), 60000);
        ASSERT_NE(main, nullptr);
        if (hold != INVALID_HANDLE_VALUE) CloseHandle(hold);
        EXPECT_EQ(Count(old + "\\kabukadb"), rows) << "the start's reset left it";
        // The log names the old folder as the program names it.
        EXPECT_TRUE(LogSays(std::string(c.held ? "以前のtmpフォルダのコピーに失敗したため、残しました"
                                               : "以前のtmpフォルダを残しました（同じ名前のファイルがあるものは取り込んでいません）") +
                            "。場所: " + installed.Path() + "\\tmp"));
        EXPECT_TRUE(Exists(old + "\\" + kUntitledDocument)) << "the program's own temporary files are there";
        Close();
        EXPECT_EQ(Count(old + "\\kabukadb"), rows) << "the exit's reset left it";
        EXPECT_FALSE(Exists(old + "\\" + kUntitledDocument)) << "the exit deleted the program's own";
        if (!c.held) {
            EXPECT_EQ(Count(Live()), own) << "the user's own stays live";
            continue;
        }
        // The next start places the old database: its rows are the live ones.
        RemoveTree(Root() + "\\log");
        run = std::make_unique<ProgramRun>(program);
        main = WaitForWindow("Velkarta", "Velkarta", run->Pid(), 60000);
        ASSERT_NE(main, nullptr);
        Close();
        EXPECT_EQ(Count(Live()), rows);
        EXPECT_EQ(DbValue(Kabuka(), "SELECT sum(volume) FROM kabukadb WHERE code = '9998'"), "125250");
        EXPECT_FALSE(Exists(old + "\\kabukadb"));
    }
}

// Old data the move leaves out of use in the old folder is told on screen, as the log
// says it, and the notice stays until the user closes it: an old database that cannot be
// copied (held by another program), one kept out by the per-user folder's own, and a
// tree left alone because the list of an unfinished move cannot be read.
TEST_F(VelkartaProfile, OldDataTheMoveLeavesOutOfUseIsToldOnScreen)
{
    using enum OldDataLeft;
    for (const OldDataLeftCase& c : kOldDataLeftCases) {
        SCOPED_TRACE(c.picture);
        const std::string old = ProgramCopy() + "\\tmp";
        const std::string installed = PutOldInstallation(old);
        RemoveTree(Root() + "\\log");
        if (c.why != Held) {
            ASSERT_TRUE(CopyZDirectory((old + "\\kabukadb").c_str(), "kabukadb", Data().c_str()));
            ASSERT_TRUE(DbExec(Kabuka(), "DELETE FROM kabukadb WHERE code = '9998'"));
        }
        const std::string list = Data() + "\\kabukadb.ikouchu";
        if (c.why == ListUnreadable) {
            ASSERT_TRUE(WriteWholeFile(list, "kabuka.db\r\n"));
        }
        const std::string held = c.why == Held ? old + "\\kabukadb\\kabuka.db" : c.why == ListUnreadable ? list : "";
        HANDLE hold = held.empty() ? INVALID_HANDLE_VALUE
                                   : CreateFileA(held.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_EQ(hold == INVALID_HANDLE_VALUE, held.empty());
        run = std::make_unique<ProgramRun>(ProgramCopy() + "\\Velkarta.exe");
        main = WaitForWindow("Velkarta", "Velkarta", run->Pid(), 60000);
        ASSERT_NE(main, nullptr);
        if (HWND notice = ToldOnScreen(std::string("Velkarta_notice_old_data_") + c.picture)) {
            EXPECT_TRUE(CloseNotice(notice));
        }
        EXPECT_TRUE(LogSays(std::string(c.told) + "。場所: " + old));
        Close();
        if (hold != INVALID_HANDLE_VALUE) CloseHandle(hold);
        EXPECT_EQ(Count(old + "\\kabukadb"), installed) << "the old database stays where the notice says";
        RemoveTree(old);
        DeleteFileA(list.c_str());
    }
}

TEST_F(VelkartaProfile, ATmpFolderBesideTheProgramHoldingOnlyAUsersFileKeepsIt)
{
    const std::string old = ProgramCopy() + "\\tmp";
    RemoveTree(old);
    CreateDirectoryA(old.c_str(), nullptr);
    ASSERT_TRUE(WriteWholeFile(old + "\\note.txt", "the user's note"));
    const std::string prices = Count(Live());
    run = std::make_unique<ProgramRun>(ProgramCopy() + "\\Velkarta.exe");
    main = WaitForWindow("Velkarta", "Velkarta", run->Pid(), 60000);
    ASSERT_NE(main, nullptr);
    Close();
    EXPECT_EQ(ReadWholeFile(old + "\\note.txt"), "the user's note");
    EXPECT_EQ(Count(Live()), prices) << "the profile's own prices";
    RemoveTree(old);
}

TEST_F(VelkartaProfile, AProgramPathTooLongForTheAnsiCallsMovesNothing)
{
    TempDir parent("vk-long");
    const LongPathProgram program(parent.Path(), "Velkarta.exe");
    // The folder above is also the folder the program starts in.
    ASSERT_TRUE(program.PutTmpFolders());
    RemoveTree(Root() + "\\log");
    RemoveTree(Live());  // nothing in the per-user folder would keep a database out
    run = std::make_unique<ProgramRun>(program.Program(), WideOf(program.Above()));
    main = WaitForWindow("Velkarta", "Velkarta", run->Pid(), 60000);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(LogSays("プログラムのパスを読み取れないため、以前のtmpフォルダの移行を行いませんでした"));
    Close();
    EXPECT_TRUE(program.TmpFoldersAsPut()) << "neither the folder above nor the program's own was touched";
    EXPECT_NE(ReadWholeFile(Kabuka()), "the user's own") << "nothing came from above";
    EXPECT_NE(ReadWholeFile(Kabuka()), "old prices") << "nor from beside the program";
}
