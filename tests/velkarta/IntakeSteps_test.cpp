// The price intake as the main panel runs it: its commands start the workers with what
// the UI thread copied for them (the stored layout, the intake folder's files, the
// account), the workers report by posting and end with 1124, which lifts the shadow; and
// the start-up sync of the chart program against the stand-in data server.
#include <gtest/gtest.h>
#include <windows.h>

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "FtpsStandin.h"
#include "IntakeFixture.h"
#include "ModalRecorder.h"
#include "ProgramRun.h"
#include "ShadowPanel.h"
#include "Shared/DataServerSync.h"
#include "ShellFixture.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZFileFolder.h"
#include "ZSqlElement.h"
#include "ZToumeiPopup.h"
#include "app/ChartStartup.h"
#include "app/IntakeSteps.h"
#include "app/MainPanel.h"
#include "model/ChartSettings.h"
#include "model/IntakeLayout.h"
#include "model/IntakeWorkers.h"
#include "model/KabukaBackup.h"
#include "model/KabukaDb.h"
#include "ui/StatusBar.h"

namespace {
char g_empty[] = "";

// A main panel over a fresh profile: <root>\data\kabukadb open in the application's
// connection, <root>\tmp\createcsv, settei.db with koumokutb.
struct IntakePanel {
    // Members go in reverse order: the panel before the apli whose raw pointer it holds, the apli
    // before the host window whose handle it was given, and root last. Keep this order when adding
    // members; folders also needs root to be built first.
    TempDir root{"intake-panel"};
    TestHost host{820, 640};
    std::unique_ptr<ChartApliElement> apli = MakeApli(host.hwnd());
    std::unique_ptr<Shown<MainPanel>> panel;
    KabukaFolders folders = KabukaFoldersOf(root.File("data"));

    IntakePanel()
    {
        // CreateDirectoryA makes one level at a time, so each parent stands before its children:
        // data before kabuka and buckup, tmp before tmp\createcsv.
        for (const std::string& f : {folders.data, folders.kabuka, folders.buckup, root.File("tmp"),
                                     root.File("tmp\\createcsv")})
            CreateDirectoryA(f.c_str(), nullptr);
        apli->SetDataFolderPath(folders.data.c_str());
        apli->SetKabukaFolderPath(folders.kabuka.c_str());
        apli->SetTempFolder(root.File("tmp").c_str());
        apli->SetSetteiDbFilePath(root.File("settei.db").c_str());
        // The database is opened on the connection inside apli, the same one the workers and
        // Rows() use. The paths are set and the connection opened before the panel is built on
        // this apli.
        OpenKabukaDb(apli->GetKabukaSqlElm(), folders.kabuka.c_str());
        Settings("CREATE TABLE 'koumokutb' (koumoku TEXT primary key,value TEXT,sonota1 TEXT);");
        panel = std::make_unique<Shown<MainPanel>>(g_empty, 0, 0, 0, 0, apli.get());
        panel->Show(host, 1);
        MoveWindow(panel->hwnd(), 0, 0, 800, 600, TRUE);
        // As the start-up leaves it: the shared pop-ups hidden.
        if (ShadowPanel* shadow = apli->GetShadowPanel(); shadow && shadow->GetHWND())
            ShowWindow(shadow->GetHWND(), SW_HIDE);
        PumpMessages();
        // Whatever boxes the set-up raised are forgotten here, because tests assert the exact
        // number of recorded calls.
        ModalRecorder::Clear();
    }
    // The workers are stopped while the panel, apli and the folders still exist, since members are
    // destroyed only after this body. A test that left early through a failed ASSERT, or whose
    // RunWorker ran out of time, may still have one running.
    ~IntakePanel()
    {
        (*panel)->StopWorkers();
        ModalRecorder::Clear();
    }
    // Runs on a connection of its own that is closed again at once, so settei.db is not held open
    // when the panel reads it. sqlite3_open wants UTF-8, hence the conversion of the path.
    void Settings(const std::string& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open(SjisToUtf8(root.File("settei.db")).c_str(), &db);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Call this before the command that starts a registration: the worker gets the layout as it
    // was stored when the command was handled, not a later one.
    void StoreLayout(const TorikomiLayout& layout)
    {
        sqlite3* db = nullptr;
        sqlite3_open(SjisToUtf8(root.File("settei.db")).c_str(), &db);
        EXPECT_TRUE(WriteKoumokutb(db, TorikomiLayoutRows(layout)));
        sqlite3_close(db);
    }
    // Sends the command and pumps until the worker's 1124 reaches the main window.
    bool RunWorker(int command)
    {
        // Drops what the host received before, so that the 1124 of an earlier worker in the same
        // test is not taken for the end of this one.
        host.clear();
        SendMessageA(panel->hwnd(), WM_COMMAND, command, 0);
        // The worker's posts reach the windows only while this thread pumps, so it alternates
        // between pumping and short sleeps. 400 rounds of 25 ms give the worker about ten seconds;
        // after that the result is false and the worker may still be running.
        for (int i = 0; i < 400; ++i) {
            PumpMessages();
            // Only the low word of wParam is the command id; the high word of a WM_COMMAND carries
            // the notification code.
            for (const HostMessage& m : host.received(WM_COMMAND))
                if (LOWORD(m.wParam) == INTAKE_WORKER_ENDED) {
                    // One more round handles what was queued while 1124 was being delivered, so
                    // the caller sees the status, the pop-up and the shadow in their final state.
                    PumpMessages();
                    return true;
                }
            Sleep(25);
        }
        return false;
    }
    std::string Status() { return (*panel)->GetStatusBar()->GetStatusText(); }
    // Reads through the application's own connection and takes no lock here, so call it only when
    // no worker is running. The fixed order by code and date lets tests compare whole lists.
    std::vector<std::string> Rows()
    {
        return intake_test::QueryRows(*apli->GetKabukaSqlElm()->GetDb(),
                                      "SELECT code,date,open,high,low,close,volume FROM kabukadb ORDER BY code, date");
    }
    // False both for a hidden shadow and for one that has no window yet.
    bool ShadowShown()
    {
        ShadowPanel* shadow = apli->GetShadowPanel();
        return shadow && shadow->GetHWND() && IsWindowVisible(shadow->GetHWND());
    }
};

TorikomiLayout PlainLayout()
{
    TorikomiLayout l = InitialTorikomiLayout();
    const char* columns[] = {"1列目", "", "", "", "2列目", "3列目", "4列目", "5列目", "6列目", "7列目"};
    // The index is the field, the text the column of the file: field 0 (code) reads column 1,
    // field 4 (date) column 2, and fields 5 to 9 (open to volume) columns 3 to 7. Fields 1 to 3
    // have no column. The array needs an entry for each of the TORIKOMI_FIELD_COUNT fields, as the
    // loop reads that many.
    for (int i = 0; i < TORIKOMI_FIELD_COUNT; ++i) l.columns[i] = columns[i];
    return l;
}

}  // namespace

TEST(IntakeSteps, RegistrationReadsTheStoredLayoutAndEveryIntakeFileAfterABackup)
{
    IntakePanel t;
    t.StoreLayout(PlainLayout());
    WriteWholeFile(t.root.File("tmp\\createcsv\\a.csv"),
                   "code,date,open,high,low,close,volume\r\n7203,2024/1/5,10,12,9,11,100\r\n");
    // By byte value 'B' comes before 'a'. With such a sort a.csv would be read last and the day
    // would end with its volume of 100 instead of 200.
    WriteWholeFile(t.root.File("tmp\\createcsv\\B.CSV"),
                   "code,date,open,high,low,close,volume\r\n7203,2024/1/5,20,22,19,21,200\r\n"
                   "7203,2024-01-09,1,2,3,4,5\r\n");
    WriteWholeFile(t.root.File("tmp\\createcsv\\c.csv.bak"), "code,date\r\n9999,2024-01-05\r\n");
    t.apli->BuckupCreateCh = 1;

    ASSERT_TRUE(t.RunWorker(150));
    // B.CSV comes after a.csv (by name, whatever the case): its row of the same day wins; the .bak is no CSV.
    EXPECT_EQ(t.Rows(), (std::vector<std::string>{"7203|2024-01-05|20|22|19|21|200", "7203|2024-01-09|1|2|3|4|5"}));
    EXPECT_EQ(ListBackups(t.folders.buckup).size(), 1u);
    // Three is the count of rows written, one from a.csv and two from B.CSV, although the table
    // ends with two because one day was written twice.
    EXPECT_NE(t.Status().find("3 件登録"), std::string::npos) << t.Status();
    EXPECT_FALSE(t.ShadowShown());
}

TEST(IntakeSteps, BackupAndRestoreRunAsWorkersAndTellTheirOutcome)
{
    IntakePanel t;
    ASSERT_TRUE(sqlite3_exec(*t.apli->GetKabukaSqlElm()->GetDb(),
                             "INSERT INTO kabukadb(code,date,open) VALUES('1301','2024-01-05',1)", nullptr, nullptr,
                             nullptr) == SQLITE_OK);
    ASSERT_TRUE(t.RunWorker(165));
    const std::vector<std::string> backups = ListBackups(t.folders.buckup);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_STREQ((*t.panel)->GetNoticePopup()->GetComment(), kBackupMade);
    EXPECT_FALSE(t.ShadowShown());

    // Empties the live table, so the single row found at the end can only have come out of the
    // backup.
    sqlite3_exec(*t.apli->GetKabukaSqlElm()->GetDb(), "DELETE FROM kabukadb", nullptr, nullptr, nullptr);
    ChooseRestoreBackup(backups[0]);
    // 153 asks the restore page for its choice first; the worker itself is started here.
    ASSERT_TRUE((*t.panel)->StartWorker(MainPanel::WORKER_RESTORE));
    // Nothing is pumped while waiting, which works because the worker posts its reports and does
    // not wait for this thread. They stay queued until the PumpMessages below, and only then is
    // the status text set.
    for (int i = 0; i < 400 && (*t.panel)->AnyWorkerRunning(); ++i) Sleep(25);
    PumpMessages();
    EXPECT_EQ(t.Status(), RestoreResultText(backups[0], true));
    EXPECT_EQ(t.Rows().size(), 1u) << "the connection was opened again on the restored database";
}

TEST(IntakeSteps, TheBackupWorksOnTheOpenDatabaseWhateverTheDataFolderSetting)
{
    IntakePanel t;
    sqlite3_exec(*t.apli->GetKabukaSqlElm()->GetDb(), "INSERT INTO kabukadb(code,date,open) VALUES('1301','2024-01-05',1)",
                 nullptr, nullptr, nullptr);
    // The data folder setting names another root; kabuka.db stays where the start opened it.
    const std::string other = t.root.File("elsewhere");
    CreateDirectoryA(other.c_str(), nullptr);
    // The setting changes after the fixture has opened the database, so the two now disagree.
    // t.folders still names the folders beside the open database.
    t.apli->SetDataFolderPath(other.c_str());
    ASSERT_TRUE(t.RunWorker(165));
    EXPECT_STREQ((*t.panel)->GetNoticePopup()->GetComment(), kBackupMade);
    EXPECT_EQ(ListBackups(t.folders.buckup).size(), 1u) << "beside the database that is open";
    EXPECT_FALSE(isliveDir((other + "\\buckup").c_str()));
}

TEST(IntakeSteps, AFailedCopyIsShownOnTheUiThreadWithTheDatabaseFree)
{
    IntakePanel t;
    const std::string held = t.folders.kabuka + "\\held.bin";
    WriteWholeFile(held, "x");
    // Share mode 0 refuses every other open of held.bin until the handle is closed, so the
    // backup's copy must fail at this file.
    HANDLE hold = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const DWORD ui = GetCurrentThreadId();
    bool onUi = false, lockFree = false;
    ModalRecorder::Handler([&](ZModalCall*) {
        onUi = GetCurrentThreadId() == ui;
        // The lock is tried from a second thread because the calling thread could own it itself,
        // and then its own try would not tell whether others are kept out. The join comes before
        // the handler returns, so lockFree is set by then.
        std::thread probe([&] {
            lockFree = KabukaDbLock().try_lock();
            if (lockFree) KabukaDbLock().unlock();
        });
        probe.join();
        return static_cast<INT_PTR>(IDOK);
    });
    ASSERT_TRUE(t.RunWorker(165));
    // The box may come up only after 1124 has been handled, so the end of RunWorker is not enough
    // to count calls.
    PumpUntil([] { return !ModalRecorder::Calls().empty(); }, 5000);
    CloseHandle(hold);
    const auto calls = ModalRecorder::Calls();
    // The handler refers to local variables of this test, so it must not stay installed after they
    // are gone.
    ModalRecorder::Handler(nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, "コピー失敗");
    EXPECT_NE(calls[0].text.find("held.bin"), std::string::npos) << calls[0].text;
    EXPECT_TRUE(onUi) << "the box belongs to the UI thread";
    EXPECT_TRUE(lockFree) << "nobody waits for the database while the box is up";
    EXPECT_STREQ((*t.panel)->GetNoticePopup()->GetComment(), kBackupFailed);
}

TEST(IntakeSteps, AReloadWhoseMergeCannotWaitOutTheStoreProgramSaysSo)
{
    IntakePanel t;
    const std::string store = StoreKabukaFolder();
    for (const std::string& f : {ProgramDataFolder("korvane"), ProgramDataFolder("korvane") + "\\data", store})
        CreateDirectoryA(f.c_str(), nullptr);
    sqlite3* db = nullptr;
    ASSERT_EQ(SQL_Open((store + "\\kabuka.db").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS sync_kabukadb (code TEXT, date TEXT, open REAL, high REAL, low REAL,"
                     " close REAL, volume INTEGER); INSERT INTO sync_kabukadb VALUES ('1301','2024-01-05',1,1,1,1,1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The store program reads the chart's database beyond the wait (cut short here).
    sqlite3_busy_timeout(*t.apli->GetKabukaSqlElm()->GetDb(), 200);
    sqlite3* reader = nullptr;
    ASSERT_EQ(SQL_Open_ReadOnly((t.folders.kabuka + "\\kabuka.db").c_str(), &reader), SQLITE_OK);
    // BEGIN alone takes no lock in SQLite. The SELECT takes the shared one, and the open
    // transaction keeps it until COMMIT, so the merge cannot commit its write.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM kabukadb;", nullptr, nullptr, nullptr), SQLITE_OK);
    SendMessageA(t.panel->hwnd(), WM_COMMAND, 7171, 0);  // 更新
    PumpMessages();
    EXPECT_EQ(t.Status(), kStoreMergeFailed);
    EXPECT_TRUE(t.Rows().empty());
    sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(reader);

    // The store's row was not lost by the failed merge: it is still in sync_kabukadb, and with the
    // reader gone the same command brings it in.
    SendMessageA(t.panel->hwnd(), WM_COMMAND, 7171, 0);
    PumpMessages();
    EXPECT_EQ(t.Rows(), std::vector<std::string>{"1301|2024-01-05|1|1|1|1|1"}) << "the next reload merges";
    // This folder is not under the fixture's root, so it is removed here. Left behind, its row
    // would be merged by a later test that reloads.
    RemoveTree(ProgramDataFolder("korvane"));
}

TEST(IntakeSteps, TheDownloadWithoutAnAccountSaysSoAndStartsNothing)
{
    IntakePanel t;
    t.host.clear();
    // The fixture never fills in an account, so the command ends at the message box, which the
    // recorder has noted by the time SendMessage returns.
    SendMessageA(t.panel->hwnd(), WM_COMMAND, 156, 0);
    const auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "kabu+のid,パスワードが設定されていません。");
    EXPECT_FALSE((*t.panel)->AnyWorkerRunning());
    EXPECT_FALSE(t.ShadowShown());
}

TEST(IntakeSteps, TheIntakeFolderListsCsvFilesByEndingInAnyCase)
{
    TempDir dir{"intake-files"};
    for (const char* name : {"b.csv", "A.CSV", "c.Csv", "data.csv.bak", "notes.txt"}) WriteWholeFile(dir.File(name), "x");
    const std::vector<std::string> files = IntakeFiles(dir.Path());
    std::vector<std::string> names;
    for (const std::string& f : files) names.push_back(f.substr(f.rfind('\\') + 1));
    EXPECT_EQ(names, (std::vector<std::string>{"A.CSV", "b.csv", "c.Csv"}));
}

// The analysis definitions the server sent are taken whole or not at all at the start:
// a file with a row of a million tabs leaves the table as it was, and costs no cell.
TEST(IntakeSteps, TheAnalysisDefinitionsAreTakenWholeOrNotAtAll)
{
    TempDir dir{"bunseki"};
    TestHost host{200, 200};
    std::unique_ptr<ChartApliElement> apli = MakeApli(host.hwnd());
    apli->SetBunsekiCsvPath(dir.File("bunseki.csv").c_str());
    apli->SetBunsekiDbPath(dir.File("bunseki.db").c_str());
    // Opens the file anew at each call, so it shows what is committed on disk.
    auto table = [&] {
        sqlite3* db = nullptr;
        sqlite3_open(SjisToUtf8(dir.File("bunseki.db")).c_str(), &db);
        const std::vector<std::string> rows =
            intake_test::QueryRows(db, "SELECT graphmei, sonota1, sonota2 FROM bunsekitb ORDER BY graphmei");
        sqlite3_close(db);
        return rows;
    };
    const std::string first = "tenkan\t1\t255,0,0\t2\t1\tx\t1\t9\t\t0,255,255\r\n";
    WriteWholeFile(dir.File("bunseki.csv"), first);
    RefreshBunsekiTb(apli.get());
    ASSERT_EQ(table(), std::vector<std::string>{"tenkan|1|9"});

    // The first row is good and would change sonota2 from 9 to 26, and kijun would add a row.
    // Neither may show, since the row of tabs between them spoils the whole file.
    WriteWholeFile(dir.File("bunseki.csv"), "tenkan\t1\t255,0,0\t2\t1\tx\t2\t26\t\t0,0,0\r\n" +
                                                std::string(1000000, '\t') + "\r\nkijun\t1\r\n");
    RefreshBunsekiTb(apli.get());
    EXPECT_EQ(table(), std::vector<std::string>{"tenkan|1|9"});
}

// ---- the start-up sync ----

class ChartSync : public StandinTest {};

TEST_F(ChartSync, FetchesTheReferenceFilesIntoTheProfileAndLeavesTheCodeListWhenNotAutomatic)
{
    const std::string user = "chartsync";
    const std::string home = server->RootDir() + "\\" + user;
    for (const char* sub : {"", "\\marketday", "\\others"}) CreateDirectoryA((home + sub).c_str(), nullptr);
    ASSERT_EQ(server->Admin("user " + user + " pw-" + user + " " + user), "ok");
    WriteWholeFile(home + "\\marketday\\marketday_jpn.csv", "2024-01-04\r\n2024-01-05\r\n");
    WriteWholeFile(home + "\\others\\bunkatsudata.csv", "split");
    WriteWholeFile(home + "\\others\\bunseki.csv", "lines");
    // The list does exist on the server, so its absence from the local folder at the end means
    // that it was not fetched, not that it could not be found.
    WriteWholeFile(home + "\\others\\code_info.csv", "codes");
    const std::string local = server->NewLocalDir(user.c_str());
    for (const char* sub : {"\\marketday", "\\others"}) CreateDirectoryA((local + sub).c_str(), nullptr);

    TestHost host{200, 200};
    std::unique_ptr<ChartApliElement> apli = MakeApli(host.hwnd());
    apli->SetMarketdayFolderPath((local + "\\marketday").c_str());
    apli->SetOthersFolderPath((local + "\\others").c_str());
    // Must be a reference: the sync reads the accounts from apli, and a copy filled in here would
    // not reach it.
    ZServerAccounts& a = apli->GetServerAccounts();
    a.host = "localhost";
    a.port = std::to_string(server->Port());
    a.dataUser = user;
    a.dataPassword = "pw-" + user;
    apli->CodeAutoCh = 0;

    ServerSyncStep(apli.get());
    ASSERT_NE(apli->DataSession, nullptr) << "the session stays for the exit";
    EXPECT_EQ(ReadWholeFile(local + "\\marketday\\marketday_jpn.csv"), "2024-01-04\r\n2024-01-05\r\n");
    EXPECT_EQ(ReadWholeFile(local + "\\others\\bunkatsudata.csv"), "split");
    EXPECT_EQ(ReadWholeFile(local + "\\others\\bunseki.csv"), "lines");
    EXPECT_FALSE(isliveFile((local + "\\others\\code_info.csv").c_str())) << "codeauto_ch off";

    EndServerSession(apli.get());
    EXPECT_EQ(apli->DataSession, nullptr);
    // The log is read only after the session has ended. QUIT in it shows that the client took its
    // leave by the protocol and did not just drop the connection.
    const std::vector<std::string> log = server->Log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.find("QUIT") != std::string::npos; }));
}
