// Korvane.exe as a user runs it, under Wine in the tests' profile: one hidden copy in the
// notification area, its folders, settings and databases, the log framed and pruned, a
// full update on the downloader stand-ins with the reference files from the stand-in
// data server, the pipe answering afterwards, and an exit that ends running work.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FtpsStandin.h"
#include "Gallery.h"
#include "Pixels.h"
#include "KorvaneTestSupport.h"
#include "OldDataLeftCases.h"
#include "ProcessMemory.h"
#include "ProgramRun.h"
#include "Shared/CodeRules.h"
#include "TestWindows.h"
#include "ZCsvFile.h"
#include "ZPipeClient.h"
#include "model/StoreDb.h"

namespace {

const char kPipe[] = "\\\\.\\pipe\\korvanePipe";

// Korvane.exe with its DLLs and the downloader stand-ins in a folder of their own.
const std::string& ProgramFolder()
{
    static const std::string folder = ProgramCopyFolder(
        "Korvane.exe", {StandinFolder() + "\\quotefetch.exe", StandinFolder() + "\\indexfetch.exe"});
    return folder;
}

std::string Profile() { return ProgramDataFolder("korvane"); }

std::string Day(int days)
{
    __time64_t now = _time64(nullptr) + static_cast<__time64_t>(days) * 86400;
    struct tm t {};
    _localtime64_s(&t, &now);
    char text[16];
    strftime(text, sizeof text, "%Y-%m-%d", &t);
    return text;
}

// Korvane.exe and what lies beside it, the downloader stand-ins too, in `folder` (a
// user's per-user folder, where it may be installed); false when a file did not copy.
bool InstallInto(const std::string& folder)
{
    return CopyProgramInto(folder, "Korvane.exe",
                           {StandinFolder() + "\\quotefetch.exe", StandinFolder() + "\\indexfetch.exe"});
}

class Korvane {
public:
    // Started from its folder of the tests, or from the folder it was installed into.
    explicit Korvane(const std::string& folder = ProgramFolder())
    {
        std::string cmd = "\"" + folder + "\\Korvane.exe\"";
        STARTUPINFOA si{};
        si.cb = sizeof si;
        if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi))
            ADD_FAILURE() << "CreateProcess failed: " << GetLastError();
    }
    ~Korvane()
    {
        if (pi.hProcess && WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
            PostMessageA(Window(), WM_CLOSE, 0, 0);
            if (WaitForSingleObject(pi.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
        }
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    // The main window of this process (hidden or not).
    HWND Window() const
    {
        for (HWND w = FindWindowExA(nullptr, nullptr, "korvane", "korvane"); w;
             w = FindWindowExA(nullptr, w, "korvane", "korvane")) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == pi.dwProcessId) return w;
        }
        return nullptr;
    }
    HWND MainPanel() const { return FindWindowExA(Window(), nullptr, "mainpanel", nullptr); }
    // Up when its pipe answers.
    bool WaitReady(DWORD ms = 60000) const
    {
        return PumpUntil([] { return WaitNamedPipeA(kPipe, 1) != 0; }, ms) && Window() != nullptr;
    }
    DWORD WaitExit(DWORD ms = 30000)
    {
        DWORD code = STILL_ACTIVE;
        if (WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
        return code;
    }
    PROCESS_INFORMATION pi{};
};

std::vector<std::string> Rows(const std::string& path, const std::string& sql)
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(Utf8Of(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            if (i) row += "|";
            const unsigned char* v = sqlite3_column_text(st, i);
            row += v ? reinterpret_cast<const char*>(v) : "NULL";
        }
        rows.push_back(row);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

void Exec(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(Utf8Of(path).c_str(), &db);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

bool Logged(const std::string& line)
{
    for (const LogRow& row : ReadLogRows(Profile() + "\\log\\log.zfc"))
        if (row.naiyo == line) return true;
    return false;
}


// The message box of the process with that title, once its text is in place; the text
// goes into `text`.
HWND WaitForBox(DWORD pid, const char* title, std::string* text = nullptr)
{
    HWND found = nullptr;
    PumpUntil([&] {
        for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", title); w; w = FindWindowExA(nullptr, w, "#32770", title)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            const std::string shown = owner == pid ? MessageBoxText(w) : "";
            if (!shown.empty()) {
                found = w;
                if (text) *text = shown;
            }
        }
        return found != nullptr;
    }, 20000);
    return found;
}

// Whether the notification area holds the main window's icon (a change of nothing
// succeeds only for an icon that is there).
bool TrayIconShown(HWND main)
{
    NOTIFYICONDATAA d{};
    d.cbSize = sizeof d;
    d.hWnd = main;
    d.uID = 712;
    return Shell_NotifyIconA(NIM_MODIFY, &d) != FALSE;
}

// ソフトウエアアップデート chosen as a user chooses it: a click on the title bar's label
// ヘルプ, the pointer on the item's row (the second) of the menu it opens and the button
// released there, then a click on the question's Yes; its text goes into `asked`.
bool ChooseSoftwareUpdate(HWND main, DWORD pid, std::string* asked)
{
    HWND bar = FindWindowExA(main, nullptr, "TitleBar", nullptr);
    HWND help = bar ? FindWindowExA(bar, nullptr, "ZLabelButtonX", "ヘルプ") : nullptr;
    if (!help) return false;
    RECT r{};
    GetClientRect(help, &r);
    PostMessageA(help, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right / 2, r.bottom / 2));
    PostMessageA(help, WM_LBUTTONUP, 0, MAKELPARAM(r.right / 2, r.bottom / 2));
    HWND menu = WaitForWindow("ZMenuRoundRectPopup", nullptr, pid, 10000);
    if (!menu) return false;
    PostMessageA(menu, WM_MOUSEMOVE, 0, MAKELPARAM(60, 58));
    PostMessageA(menu, WM_LBUTTONUP, 0, MAKELPARAM(60, 58));
    HWND ask = WaitForBox(pid, "ソフトウエア更新", asked);
    HWND yes = ask ? GetDlgItem(ask, IDYES) : nullptr;
    if (!yes) return false;
    PostMessageA(yes, BM_CLICK, 0, 0);
    return true;
}

// settei.db naming the stand-in server and its update account.
void UpdateAccountSettings(int port)
{
    CreateDirectoryA(Profile().c_str(), nullptr);
    Exec(Profile() + "\\settei.db", "CREATE TABLE koumokutb (koumoku TEXT primary key,value TEXT,sonota1 TEXT);"
                                    "INSERT INTO koumokutb VALUES ('dataserver_host','localhost',NULL),"
                                    "('dataserver_port','" + std::to_string(port) + "',NULL),"
                                    "('update_ftp_user','update',NULL),('update_ftp_password','update-pass',NULL);");
}

class KorvaneProgram : public testing::Test {
protected:
    void SetUp() override
    {
        // The stand-in server (and the trust in its authority) comes first: under Wine the
        // user's certificate store is found only before the shell's folder calls.
        FtpsStandin::Get();
        ASSERT_EQ(FindWindowA("korvane", "korvane"), nullptr) << "a copy is already running";
        RemoveTree(Profile());
    }
};

}  // namespace

TEST_F(KorvaneProgram, AFirstStartBuildsItsProfileAndOneCopyLivesInTheTray)
{
    CreateDirectoryA(Profile().c_str(), nullptr);
    CreateDirectoryA((Profile() + "\\log").c_str(), nullptr);
    Exec(Profile() + "\\log\\log.zfc", "CREATE TABLE logtb (date TEXT,time TEXT,naiyo TEXT);"
                                       "INSERT INTO logtb VALUES ('" + Day(-365) + "','12:00:00','old'),('" + Day(-364) +
                                           "','12:00:00','kept');");
    // An older installation's data beside the executable moves into the profile.
    const std::string old = ProgramFolder() + "\\tmp";
    for (const char* folder : {"", "\\kabukadb", "\\marketday"}) CreateDirectoryA((old + folder).c_str(), nullptr);
    Exec(old + "\\kabukadb\\kabuka.db", "CREATE TABLE kabukadb (code TEXT NOT NULL,date TEXT NOT NULL,open REAL,high REAL,"
                                          "low REAL,close REAL,volume INTEGER,PRIMARY KEY(code, date));"
                                          "INSERT INTO kabukadb VALUES ('9999','2020-01-06',1,1,1,1,1);");
    WriteWholeFile(old + "\\marketday\\marketday_jpn.csv", "2020-01-06\r\n");
    Korvane run;
    ASSERT_TRUE(run.WaitReady());
    HWND main = run.Window();
    EXPECT_FALSE(IsWindowVisible(main)) << "it starts in the notification area";
    EXPECT_FALSE(FileExists(old)) << "the old folder goes once it is copied";
    EXPECT_EQ(Rows(Profile() + "\\data\\kabukadb\\kabuka.db", "SELECT code FROM kabukadb"), std::vector<std::string>{"9999"});
    EXPECT_EQ(ReadWholeFile(Profile() + "\\marketday\\marketday_jpn.csv"), "2020-01-06\r\n");
    if (HWND tray = FindWindowA(nullptr, "Wine System Tray")) SaveGallery("Korvane_Tray_normal", tray);
    for (const char* folder : {"data", "data\\kabukadb", "others", "marketday", "log", "tmp", "uploader"})
        EXPECT_TRUE(FileExists(Profile() + "\\" + folder)) << folder;
    EXPECT_FALSE(FileExists(Profile() + "\\data\\kabukadb\\updating.txt")) << "the marker goes at the end of start-up";
    // Its first place lies down and right of the chart program's (100, 100, 1000, 800).
    EXPECT_EQ(Rows(Profile() + "\\settei.db", "SELECT * FROM aplirect"), std::vector<std::string>{"1|180|160|1080|860"});
    EXPECT_EQ(Rows(Profile() + "\\data\\kabukadb\\kabuka.db",
                   "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name").size(),
              6u);
    EXPECT_TRUE(Logged("****** korvane_start ******"));
    EXPECT_FALSE(Logged("old")) << "rows of 365 days ago go";
    EXPECT_TRUE(Logged("kept")) << "rows of 364 days ago stay";

    // A second start says so once and leaves.
    Korvane second;
    std::string said;
    HWND box = WaitForBox(second.pi.dwProcessId, "korvane", &said);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(said, "korvaneはすでに起動しております。");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(second.WaitExit(), 0u);
    EXPECT_TRUE(IsWindow(main));
    EXPECT_TRUE(TrayIconShown(main)) << "one icon, the first copy's";

    // A restarted taskbar has lost the icon; its "TaskbarCreated" brings it back.
    NOTIFYICONDATAA gone{};
    gone.cbSize = sizeof gone;
    gone.hWnd = main;
    gone.uID = 712;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &gone));
    EXPECT_FALSE(TrayIconShown(main));
    PostMessageA(main, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return TrayIconShown(main); }, 10000));

    // A click on the tray icon shows the hidden window at its place.
    PostMessageA(main, WM_USER, 712, WM_LBUTTONDOWN);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(main) != 0; }));
    RECT rc{};
    GetWindowRect(main, &rc);
    EXPECT_EQ(rc.left, 180);
    EXPECT_EQ(rc.top, 160);
    EXPECT_EQ(rc.right, 1080);
    EXPECT_EQ(rc.bottom, 860);
    // Its title bar shows the program's icon at the left, on the bar's ground.
    HWND bar = FindWindowExA(main, nullptr, "TitleBar", nullptr);
    ASSERT_NE(bar, nullptr);
    const Pixels title = CaptureChild(bar);
    int icon = 0;
    for (int y = 6; y < 30; ++y)
        for (int x = 8; x < 32; ++x) icon += title.At(x, y) != title.At(2, 2);
    EXPECT_GT(icon, 100) << "the program's icon drawn";
    SaveGallery("Korvane_MainWindow_program", main);

    // Closing asks first; No keeps it, Yes ends it.
    PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    HWND ask = WaitForBox(run.pi.dwProcessId, "確認", &said);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(said, "korvaneを終了してもよろしいですか？");
    PostMessageA(GetDlgItem(ask, IDNO), BM_CLICK, 0, 0);
    // Once the box is gone and the program's thread has handled a message after it, a
    // close would have happened.
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(ask); }));
    SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
    EXPECT_TRUE(IsWindow(main));
    PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    ask = WaitForBox(run.pi.dwProcessId, "確認");
    ASSERT_NE(ask, nullptr);
    PostMessageA(ask, WM_COMMAND, IDYES, 0);
    EXPECT_EQ(run.WaitExit(), 0u);
    EXPECT_TRUE(Logged("****** korvane_end ******"));
    EXPECT_FALSE(FileExists(Profile() + "\\tmp"));
}

TEST_F(KorvaneProgram, AnOldTmpFolderThatCannotGoIsMovedInOnceAndRowsWrittenSinceSurvive)
{
    const std::string old = ProgramFolder() + "\\tmp";
    RemoveTree(old);
    for (const char* folder : {"", "\\kabukadb", "\\marketday"}) CreateDirectoryA((old + folder).c_str(), nullptr);
    Exec(old + "\\kabukadb\\kabuka.db", "CREATE TABLE kabukadb (code TEXT NOT NULL,date TEXT NOT NULL,open REAL,high REAL,"
                                          "low REAL,close REAL,volume INTEGER,PRIMARY KEY(code, date));"
                                          "INSERT INTO kabukadb VALUES ('9999','2020-01-06',1,1,1,1,1);");
    WriteWholeFile(old + "\\marketday\\marketday_jpn.csv", "2020-01-06\r\n");
    // A file of the old folder held by another program: the folder cannot be deleted.
    HANDLE hold = CreateFileA((old + "\\kabukadb\\kabuka.db").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hold, INVALID_HANDLE_VALUE);
    const std::string live = Profile() + "\\data\\kabukadb\\kabuka.db";
    std::vector<std::string> dates{"2020-01-06"};
    std::string days = "2020-01-06\r\n";
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        RemoveTree(Profile() + "\\log");
        {
            Korvane run;
            ASSERT_TRUE(run.WaitReady());
            EXPECT_EQ(Rows(live, "SELECT date FROM kabukadb WHERE code = '9999' ORDER BY date"), dates)
                << "moved in once, nothing lost since";
            EXPECT_EQ(ReadWholeFile(Profile() + "\\marketday\\marketday_jpn.csv"), days);
            // The first start moved it and could not delete the held file; the later ones
            // keep the old file out, as the per-user folder holds the user's own.
            EXPECT_TRUE(Logged(start == 0 ? "以前のtmpフォルダを削除できなかったため、残しました。場所: " + old
                                          : "以前のtmpフォルダを残しました（同じ名前のファイルがあるものは取り込んでいません）"
                                            "。場所: " + old));
        }
        // Rows and market days the program stores between two starts.
        dates.push_back("210" + std::to_string(start) + "-01-01");
        Exec(live, "INSERT INTO kabukadb VALUES ('9999','" + dates.back() + "',1,1,1,1,1);");
        days = dates.back() + "\r\n";
        WriteWholeFile(Profile() + "\\marketday\\marketday_jpn.csv", days);
    }
    CloseHandle(hold);
    RemoveTree(old);
}

namespace {

// An older installation beside the program: 500 rows of code 9999 and a market-day file.
void PutOldInstallation(const std::string& old)
{
    RemoveTree(old);
    for (const char* folder : {"", "\\kabukadb", "\\marketday"}) CreateDirectoryA((old + folder).c_str(), nullptr);
    Exec(old + "\\kabukadb\\kabuka.db", "CREATE TABLE kabukadb (code TEXT NOT NULL,date TEXT NOT NULL,open REAL,high REAL,"
                                          "low REAL,close REAL,volume INTEGER,PRIMARY KEY(code, date));"
                                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                                          "INSERT INTO kabukadb SELECT '9999', date('2000-01-01', '+' || i || ' days'),"
                                          "1,1,1,1,i FROM n;");
    WriteWholeFile(old + "\\marketday\\marketday_jpn.csv", "2020-01-06\r\n");
}

// How many rows of code 9999 a database holds, and their volumes' sum.
const char kRowsOf9999[] = "SELECT count(*) || '|' || sum(volume) FROM kabukadb WHERE code = '9999'";
std::string LiveDb() { return Profile() + "\\data\\kabukadb\\kabuka.db"; }

// A file another program holds open without sharing while this lives.
struct HeldFile {
    explicit HeldFile(const std::string& path)
        : handle(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~HeldFile() { Release(); }
    void Release()
    {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
    }
    HANDLE handle;
};

// Korvane started and ended once while another program holds the old database: the move
// cannot copy it, and the start makes a database of its own.
void FirstStartWhileTheOldDatabaseIsHeld(const std::string& old)
{
    const HeldFile hold(old + "\\kabukadb\\kabuka.db");
    ASSERT_NE(hold.handle, INVALID_HANDLE_VALUE);
    Korvane run;
    ASSERT_TRUE(run.WaitReady());
}

}  // namespace

TEST_F(KorvaneProgram, AnOldDatabaseTheFirstStartCannotCopyIsPlacedAtTheNextAndWhatThatStartMadeIsKeptAside)
{
    const std::string old = ProgramFolder() + "\\tmp";
    PutOldInstallation(old);
    const std::string live = LiveDb();
    const std::string sum = kRowsOf9999;
    ASSERT_NO_FATAL_FAILURE(FirstStartWhileTheOldDatabaseIsHeld(old));
    EXPECT_TRUE(Logged("以前のtmpフォルダのコピーに失敗したため、残しました。場所: " + old));
    EXPECT_EQ(ReadWholeFile(Profile() + "\\marketday\\marketday_jpn.csv"), "2020-01-06\r\n") << "the other tree came";
    EXPECT_EQ(Rows(old + "\\kabukadb\\kabuka.db", sum), std::vector<std::string>{"500|125250"})
        << "the old database stays whole where the log says";
    ASSERT_TRUE(FileExists(live)) << "the start made a database of its own";
    const std::vector<std::string> made = Rows(live, sum);
    RemoveTree(Profile() + "\\log");
    {
        Korvane run;
        ASSERT_TRUE(run.WaitReady());
    }
    EXPECT_EQ(Rows(live, sum), std::vector<std::string>{"500|125250"}) << "the old installation's rows are live";
    const std::string buckup = Profile() + "\\data\\buckup";
    const std::vector<std::string> aside = Subfolders(buckup);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(aside.front().find(" 移行前 kabukadb"), std::string::npos) << aside.front();
    EXPECT_EQ(Rows(buckup + "\\" + aside.front() + "\\kabuka.db", sum), made) << "what the first start made is kept";
    EXPECT_TRUE(Logged("以前のtmpフォルダの移行が前回終わらなかったため、その後に作られたファイルを「" + buckup + "\\" +
                       aside.front() + "」に移しました。"));
    EXPECT_FALSE(FileExists(old)) << "all of it was placed";
}

// The notice of this process once it has slid in (null when it does not in time).
HWND WaitForNotice(DWORD pid)
{
    HWND found = nullptr;
    PumpUntil([&] {
        for (HWND w = FindWindowExA(nullptr, nullptr, "ZToumeiPopup", nullptr); w;
             w = FindWindowExA(nullptr, w, "ZToumeiPopup", nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            RECT r{};
            if (owner == pid && IsWindowVisible(w) && GetWindowRect(w, &r) && r.right - r.left >= 300) found = w;
        }
        return found != nullptr;
    }, 20000);
    return found;
}

// Start 1 cannot copy the old database and makes an empty one; the user's prices go into
// it; start 2 can copy the old one. The user's database stays in use and the old one goes
// into buckup as a folder of its own; the notice says where both lie, and stays.
TEST_F(KorvaneProgram, RowsStoredAfterAnUnfinishedMoveStayInUseAndTheOldDatabaseIsKeptInBuckup)
{
    const std::string old = ProgramFolder() + "\\tmp";
    PutOldInstallation(old);
    const std::string live = LiveDb();
    const std::string sum = kRowsOf9999;
    ASSERT_NO_FATAL_FAILURE(FirstStartWhileTheOldDatabaseIsHeld(old));
    ASSERT_TRUE(FileExists(live));
    // Twenty days the user's updates store before the next start.
    Exec(live, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
               "INSERT INTO kabukadb SELECT '9999', date('2030-01-01', '+' || i || ' days'),1,1,1,1,i FROM n;");
    const std::vector<std::string> stored = Rows(live, sum);
    ASSERT_EQ(stored, std::vector<std::string>{"20|210"});
    RemoveTree(Profile() + "\\log");
    {
        Korvane run;
        ASSERT_TRUE(run.WaitReady());
        HWND notice = WaitForNotice(run.pi.dwProcessId);
        EXPECT_NE(notice, nullptr) << "the user is told on screen";
        if (notice) {
            SaveGallery("Korvane_Notice_after_an_unfinished_move", notice);
            // It stays until the user closes it.
            SendMessageTimeoutA(run.Window(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
            EXPECT_TRUE(IsWindowVisible(notice));
        }
    }
    EXPECT_EQ(Rows(live, sum), stored) << "the user's rows stay in use";
    const std::string buckup = Profile() + "\\data\\buckup";
    const std::vector<std::string> aside = Subfolders(buckup);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(aside.front().find(" 移行元 kabukadb"), std::string::npos) << aside.front();
    EXPECT_EQ(Rows(buckup + "\\" + aside.front() + "\\kabuka.db", sum), std::vector<std::string>{"500|125250"})
        << "the old database is kept whole";
    EXPECT_TRUE(Logged("以前のtmpフォルダの移行が前回終わらず、その後に書き込まれた「" + Profile() + "\\data\\kabukadb" +
                       "」をそのまま使います。以前のtmpフォルダのデータは「" + buckup +
                       "\\" + aside.front() + "」に残しました。"));
    EXPECT_FALSE(FileExists(old));
}

// Old data the move leaves out of use in the old folder is told on screen, as the log
// says it, in the notice that stays until the user closes it: an old database that cannot
// be copied (held by another program), one kept out by the per-user folder's own, and a
// tree left alone because the list of an unfinished move cannot be read.
TEST_F(KorvaneProgram, OldDataTheMoveLeavesOutOfUseIsToldOnScreen)
{
    using enum OldDataLeft;
    const std::string old = ProgramFolder() + "\\tmp";
    const std::string live = LiveDb();
    const std::string list = Profile() + "\\data\\kabukadb.ikouchu";
    for (const OldDataLeftCase& c : kOldDataLeftCases) {
        SCOPED_TRACE(c.picture);
        RemoveTree(Profile());
        PutOldInstallation(old);
        if (c.why != Held) {
            for (const char* folder : {"", "\\data", "\\data\\kabukadb"}) CreateDirectoryA((Profile() + folder).c_str(), nullptr);
            Exec(live, "CREATE TABLE kabukadb (code TEXT NOT NULL,date TEXT NOT NULL,open REAL,high REAL,low REAL,"
                       "close REAL,volume INTEGER,PRIMARY KEY(code, date));"
                       "INSERT INTO kabukadb VALUES ('9999','2030-01-06',1,1,1,1,7);");
        }
        if (c.why == ListUnreadable) WriteWholeFile(list, "kabuka.db\r\n");
        HeldFile hold(c.why == Held ? old + "\\kabukadb\\kabuka.db" : c.why == ListUnreadable ? list : "");
        ASSERT_EQ(hold.handle == INVALID_HANDLE_VALUE, c.why == Kept);
        {
            Korvane run;
            ASSERT_TRUE(run.WaitReady());
            HWND notice = WaitForNotice(run.pi.dwProcessId);
            EXPECT_NE(notice, nullptr) << "the user is told on screen";
            if (notice) SaveGallery(std::string("Korvane_Notice_old_data_") + c.picture, notice);
            EXPECT_TRUE(Logged(std::string(c.told) + "。場所: " + old));
        }
        hold.Release();
        EXPECT_EQ(Rows(old + "\\kabukadb\\kabuka.db", kRowsOf9999), std::vector<std::string>{"500|125250"})
            << "the old database stays where the notice says";
    }
    RemoveTree(old);
}

// Korvane.exe installed in its per-user folder: the older installation's "tmp" there is
// the program's temporary folder, which the start and the exit reset, also when the
// program is started through another name of the folder (a drive letter naming it, as
// subst makes one; a linked folder). Neither reset deletes the old tree the move could not
// place (held by another program at the first start) nor the one it kept out (the
// per-user folder has a database of its own).
TEST_F(KorvaneProgram, InstalledInThePerUserFolderTheResetsNeverDeleteTheOldTree)
{
    struct Case {
        FolderByName::Kind startedBy;
        bool held;  // else the per-user folder holds a database of its own
    };
    const Case cases[] = {{FolderByName::OwnPath, true},     {FolderByName::OwnPath, false},
                          {FolderByName::DriveLetter, true}, {FolderByName::DriveLetter, false},
                          {FolderByName::Linked, true},      {FolderByName::Linked, false}};
    const std::string live = LiveDb();
    const std::string sum = kRowsOf9999;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(FolderByName::What(c.startedBy)) + (c.held ? ", held at the first start" : ", a database of its own"));
        RemoveTree(Profile());
        ASSERT_TRUE(InstallInto(Profile()));
        const FolderByName installed(Profile(), c.startedBy);
        ASSERT_FALSE(installed.Path().empty());
        const std::string old = Profile() + "\\tmp";
        PutOldInstallation(old);
        if (!c.held) {
            for (const char* folder : {"\\data", "\\data\\kabukadb"}) CreateDirectoryA((Profile() + folder).c_str(), nullptr);
            Exec(live, "CREATE TABLE kabukadb (code TEXT NOT NULL,date TEXT NOT NULL,open REAL,high REAL,low REAL,"
                       "close REAL,volume INTEGER,PRIMARY KEY(code, date));"
                       "INSERT INTO kabukadb VALUES ('9999','2030-01-06',1,1,1,1,7);");
        }
        HeldFile hold(c.held ? old + "\\kabukadb\\kabuka.db" : std::string());
        ASSERT_EQ(hold.handle != INVALID_HANDLE_VALUE, c.held);
        {
            Korvane run(installed.Path());
            ASSERT_TRUE(run.WaitReady());
            hold.Release();
            EXPECT_EQ(Rows(old + "\\kabukadb\\kabuka.db", sum), std::vector<std::string>{"500|125250"})
                << "the start's reset left it";
            // The log names the old folder as the program names it.
            EXPECT_TRUE(Logged(std::string(c.held ? "以前のtmpフォルダのコピーに失敗したため、残しました"
                                                  : "以前のtmpフォルダを残しました（同じ名前のファイルがあるものは取り込んでいません）") +
                               "。場所: " + installed.Path() + "\\tmp"));
            PostMessageA(run.Window(), WM_CLOSE, 0, 0);
            EXPECT_EQ(run.WaitExit(), 0u);
        }
        EXPECT_EQ(Rows(old + "\\kabukadb\\kabuka.db", sum), std::vector<std::string>{"500|125250"})
            << "the exit's reset left it";
        if (!c.held) {
            EXPECT_EQ(Rows(live, sum), std::vector<std::string>{"1|7"}) << "the user's own stays live";
            continue;
        }
        // The next start places the old database: its rows are the live ones.
        RemoveTree(Profile() + "\\log");
        {
            Korvane run(installed.Path());
            ASSERT_TRUE(run.WaitReady());
        }
        EXPECT_EQ(Rows(live, sum), std::vector<std::string>{"500|125250"});
        EXPECT_FALSE(FileExists(old + "\\kabukadb"));
    }
}

TEST_F(KorvaneProgram, ATmpFolderBesideTheProgramHoldingOnlyAUsersFileKeepsIt)
{
    const std::string old = ProgramFolder() + "\\tmp";
    RemoveTree(old);
    CreateDirectoryA(old.c_str(), nullptr);
    ASSERT_TRUE(WriteWholeFile(old + "\\note.txt", "the user's note"));
    {
        Korvane run;
        ASSERT_TRUE(run.WaitReady());
    }
    EXPECT_EQ(ReadWholeFile(old + "\\note.txt"), "the user's note");
    RemoveTree(old);
}

TEST_F(KorvaneProgram, AProgramPathTooLongForTheAnsiCallsNeitherMovesNorRunsAnythingOfTheFolderAbove)
{
    TempDir parent("kv-long");
    const LongPathProgram program(parent.Path(), "Korvane.exe");
    // The folder above is also the folder the program starts in.
    ASSERT_TRUE(program.PutTmpFolders());
    // A downloader in the folder above, which a cut path names: the store must not run it.
    ASSERT_TRUE(CopyFileA((StandinFolder() + "\\quotefetch.exe").c_str(), (program.Above() + "\\quotefetch.exe").c_str(),
                          FALSE));
    Scenario scenario;
    ProgramRun run(program.Program(), WideOf(program.Above()));
    ASSERT_TRUE(PumpUntil([] { return WaitNamedPipeA(kPipe, 1) != 0; }, 60000)) << "it started";
    EXPECT_TRUE(Logged("プログラムのパスを読み取れないため、以前のtmpフォルダの移行を行いませんでした"));
    EXPECT_EQ(SendCommandToPipe(kPipe, "TODAY 0101.T"), "ERROR: GetModuleFileName failed.");
    EXPECT_TRUE(scenario.Runs().empty()) << "no downloader of another folder was started";
    for (HWND w = FindWindowExA(nullptr, nullptr, "korvane", "korvane"); w;
         w = FindWindowExA(nullptr, w, "korvane", "korvane")) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == run.Pid()) PostMessageA(w, WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(run.WaitExit(30000), 0u);
    EXPECT_TRUE(program.TmpFoldersAsPut()) << "neither the folder above nor the program's own was touched";
    EXPECT_NE(ReadWholeFile(Profile() + "\\marketday\\marketday_jpn.csv"), "the user's days") << "nothing came from above";
}

TEST_F(KorvaneProgram, ACopyStillStartingWithoutItsWindowRefusesASecondOne)
{
    // What a first copy is in its first moments: its claim taken, no window made yet.
    HANDLE first = CreateMutexA(nullptr, FALSE, "Local\\korvane.single");
    ASSERT_NE(first, nullptr);
    Korvane second;
    std::string said;
    HWND box = WaitForBox(second.pi.dwProcessId, "korvane", &said);
    CloseHandle(first);
    ASSERT_NE(box, nullptr) << "the second copy went on";
    EXPECT_EQ(said, "korvaneはすでに起動しております。");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(second.WaitExit(), 0u);
    EXPECT_FALSE(FileExists(Profile() + "\\tmp")) << "it touched no folder";
}

TEST_F(KorvaneProgram, OfTwoCopiesStartedTogetherOneRunsAndTheOtherSaysSoAndLeaves)
{
    // Both start before either has a window: a search for the window lets both through.
    Korvane a, b;
    Korvane* refused = nullptr;
    HWND box = nullptr;
    std::string said;
    PumpUntil([&] {
        for (Korvane* k : {&a, &b})
            for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", "korvane"); w;
                 w = FindWindowExA(nullptr, w, "#32770", "korvane")) {
                DWORD owner = 0;
                GetWindowThreadProcessId(w, &owner);
                if (owner != k->pi.dwProcessId || (said = MessageBoxText(w)).empty()) continue;
                box = w;
                refused = k;
                return true;
            }
        return false;
    }, 60000);
    ASSERT_NE(box, nullptr) << "neither copy was refused";
    EXPECT_EQ(said, "korvaneはすでに起動しております。");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(refused->WaitExit(), 0u);
    Korvane* kept = refused == &a ? &b : &a;
    EXPECT_TRUE(kept->WaitReady()) << "the other copy runs";
}

TEST_F(KorvaneProgram, AFullUpdateFromTheStandinsThenThePipeAnswersAndTheChartProgramMergesIt)
{
    FtpsStandin* server = FtpsStandin::Get();
    ASSERT_NE(server, nullptr);
    server->Reset();
    const std::string home = server->RootDir() + "\\korvane-e2e";
    for (const char* folder : {"", "\\marketday", "\\others"}) CreateDirectoryA((home + folder).c_str(), nullptr);
    std::string days;
    for (const std::string& d : StoreDbFixture::Weekdays(Day(-40), Day(10))) days += d + "\r\n";
    WriteWholeFile(home + "\\marketday\\marketday_jpn.csv", days);
    WriteWholeFile(home + "\\marketday\\marketday_usa.csv", days);
    WriteWholeFile(home + "\\others\\bunkatsudata.csv", "2020-07-01,0102,2\r\n");
    WriteWholeFile(home + "\\others\\code_info.csv",
                   Utf8Of("コード,銘柄名,業種,市場\r\n0101,見本銘柄A,見本,見本\r\n0102,見本銘柄B,見本,見本\r\n"
                          "0103,見本銘柄C,見本,見本\r\n0104,見本銘柄D,見本,見本\r\n"));
    ASSERT_EQ(server->Admin("user vuruzezezedo * korvane-e2e"), "ok");
    CreateDirectoryA(Profile().c_str(), nullptr);
    Exec(Profile() + "\\settei.db", "CREATE TABLE koumokutb (koumoku TEXT primary key,value TEXT,sonota1 TEXT);"
                                    "INSERT INTO koumokutb VALUES ('dataserver_host','localhost',NULL),"
                                    "('dataserver_port','" + std::to_string(server->Port()) + "',NULL);");
    // The chart program is installed: its price database holds one bar of 0101 already.
    const std::string chart = ProgramDataFolder("Velkarta");
    RemoveTree(chart);
    for (const char* folder : {"", "\\data", "\\data\\kabukadb"}) CreateDirectoryA((chart + folder).c_str(), nullptr);
    const std::string chartKabuka = chart + "\\data\\kabukadb\\kabuka.db";
    Exec(chartKabuka, "CREATE TABLE kabukadb (code TEXT NOT NULL,date TEXT NOT NULL,open REAL,high REAL,low REAL,"
                      "close REAL,volume INTEGER,PRIMARY KEY(code, date));"
                      "INSERT INTO kabukadb VALUES ('0101','" + Day(-1) + "',1,1,1,1,7);");
    Scenario scenario;
    Korvane run;
    ASSERT_TRUE(run.WaitReady());
    const std::string kabuka = Profile() + "\\data\\kabukadb\\kabuka.db";
    EXPECT_EQ(Rows(kabuka, "SELECT COUNT(*) FROM stockinfo"), std::vector<std::string>{"4"});
    EXPECT_EQ(Rows(kabuka, "SELECT COUNT(*) FROM splitdb"), std::vector<std::string>{"1"});
    // The update after start-up, as its timer starts it.
    PostMessageA(run.MainPanel(), WM_TIMER, 644, 0);
    ASSERT_TRUE(PumpUntil([] { return Logged("データの更新終了"); }, 120000));
    EXPECT_EQ(scenario.Runs().size(), 1u);
    const std::vector<std::string> counts = Rows(kabuka, "SELECT code, COUNT(*) FROM kabukadb GROUP BY code");
    ASSERT_EQ(counts.size(), 4u);
    const std::string today = SendCommandToPipe(kPipe, "TODAY 0101.T");
    EXPECT_EQ(today.rfind(Day(0) + ",0101.T,", 0), 0u) << today;
    const std::string query = SendCommandToPipe(kPipe, "SELECT * FROM kabukadb WHERE code='0102' AND close IS NOT NULL "
                                                       "ORDER BY date DESC LIMIT 1");
    EXPECT_EQ(query.rfind("0102,", 0), 0u) << query;
    EXPECT_EQ(std::count(query.begin(), query.end(), ','), 6);

    // The update left the rows the chart lacks in sync_kabukadb; Velkarta.exe, started in
    // the same profile after the store has ended, merges them at its start-up.
    const std::vector<std::string> stored = Rows(kabuka, "SELECT * FROM kabukadb WHERE code='0102' ORDER BY date");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(Rows(kabuka, "SELECT COUNT(*) FROM sync_kabukadb WHERE code='0101' AND date='" + Day(-1) + "'"),
              std::vector<std::string>{"0"}) << "the chart has that bar";
    PostMessageA(run.Window(), WM_CLOSE, 0, 0);
    ASSERT_EQ(run.WaitExit(), 0u);
    Exec(chart + "\\settei.db", "CREATE TABLE koumokutb (koumoku TEXT primary key,value TEXT,sonota1 TEXT);"
                                "INSERT INTO koumokutb VALUES ('dataserver_host','localhost',NULL),"
                                "('dataserver_port','" + std::to_string(server->Port()) + "',NULL),"
                                "('data_ftp_user','vuruzezezedo',NULL),('codeauto_ch','0',NULL);");
    {
        ProgramRun velkarta("Velkarta.exe");
        ASSERT_NE(WaitForWindow("Velkarta", "Velkarta", velkarta.Pid(), 60000), nullptr);
        EXPECT_TRUE(PumpUntil([&] { return Rows(chartKabuka, "SELECT * FROM kabukadb WHERE code='0102' ORDER BY date") ==
                                           stored; }, 30000))
            << "the store's bars of 0102 arrive in the chart's database";
        EXPECT_EQ(Rows(chartKabuka, "SELECT volume FROM kabukadb WHERE code='0101' AND date='" + Day(-1) + "'"),
                  std::vector<std::string>{"7"}) << "a bar the chart had keeps its values";
        PostMessageA(FindWindowA("Velkarta", "Velkarta"), WM_CLOSE, 0, 0);
        EXPECT_EQ(velkarta.WaitExit(30000), 0u);
    }
    RemoveTree(chart);
}

// /marketday lists 15,000 names the store cannot use (device names): each was a row of the
// log on the window's thread during the start-up sync (2 to 7 ms under Wine), which so ran
// far past its 30 s. Now the listing is one log line, the market days arrive and the store
// is up by the sync's deadline.
TEST_F(KorvaneProgram, AListingOfThousandsOfUnusableNamesIsOneLogLineAndTheStartKeepsTheSyncsDeadline)
{
    FtpsStandin* server = FtpsStandin::Get();
    ASSERT_NE(server, nullptr);
    server->Reset();
    ASSERT_EQ(server->Admin("user vuruzezezedo * data"), "ok");
    ASSERT_EQ(server->Admin("set many 15000 nul."), "ok");
    UpdateAccountSettings(server->Port());
    const DWORD started = GetTickCount();
    {
        Korvane run;
        const bool ready = run.WaitReady(90000);
        const DWORD readyMs = GetTickCount() - started;
        std::printf("a listing of 15,000 unusable names: the store was up after %lu ms\n", readyMs);
        EXPECT_TRUE(ready);
        EXPECT_LT(readyMs, 38000u) << "the start-up sync ends by its 30 s";
        EXPECT_EQ(ReadWholeFile(Profile() + "\\marketday\\marketday_jpn.csv"),
                  ReadWholeFile(server->RootDir() + "\\data\\marketday\\marketday_jpn.csv"));
    }
    int rows = 0;
    for (const LogRow& row : ReadLogRows(Profile() + "\\log\\log.zfc")) rows += row.naiyo.find("nul.0") != std::string::npos;
    // The sync's listing, and the update check's of the same names in its login folder.
    EXPECT_GE(rows, 1);
    EXPECT_LE(rows, 2);
    server->Reset();
}

TEST_F(KorvaneProgram, AnExitEndsAHangingDownloaderAndAWaitingPipeClient)
{
    Scenario scenario("hang");
    // A code to update, in the list at the default path.
    for (const char* folder : {"", "\\others"}) CreateDirectoryA((Profile() + folder).c_str(), nullptr);
    WriteWholeFile(Profile() + "\\others\\code_info.csv", "0101,a,b,c\r\n");
    Korvane again;
    ASSERT_TRUE(again.WaitReady());
    PostMessageA(again.MainPanel(), WM_TIMER, 644, 0);
    ASSERT_TRUE(PumpUntil([&] { return !scenario.Runs().empty(); }, 20000));
    std::string reply;
    std::thread client([&] { reply = SendCommandToPipe(kPipe, "TODAY 0101.T"); });
    PumpUntil([&] { return scenario.Runs().size() >= 2; }, 10000);
    if (HWND tray = FindWindowA(nullptr, "Wine System Tray")) SaveGallery("Korvane_Tray_busy", tray);
    const HWND main = again.Window();
    const DWORD started = GetTickCount();
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(again.WaitExit(15000), 0u);
    EXPECT_FALSE(TrayIconShown(main)) << "the update ended by the exit leaves no icon behind";
    EXPECT_LT(GetTickCount() - started, 10000u);
    client.join();
    EXPECT_EQ(reply.rfind("ERROR: ", 0), 0u) << reply;
    EXPECT_TRUE(Logged("****** korvane_end ******"));
    for (int i = 0; i < 50 && ProcessCount("quotefetch.exe") > 0; ++i) Sleep(100);
    EXPECT_EQ(ProcessCount("quotefetch.exe"), 0);
}

namespace {

// A request sent on a thread of its own, given up after `ms` (its blocked write or read
// cancelled): the reply, or "no reply" when none came in time.
struct TimedAsk {
    std::string request, reply = "no reply";
    DWORD took = 0;
    static DWORD WINAPI Run(LPVOID p)
    {
        auto* ask = static_cast<TimedAsk*>(p);
        const DWORD started = GetTickCount();
        ask->reply = SendCommandToPipe(kPipe, ask->request);
        ask->took = GetTickCount() - started;
        return 0;
    }
};

TimedAsk AskWithin(const std::string& request, DWORD ms)
{
    TimedAsk ask{request};
    HANDLE thread = CreateThread(nullptr, 0, TimedAsk::Run, &ask, 0, nullptr);
    if (WaitForSingleObject(thread, ms) == WAIT_TIMEOUT) {
        while (WaitForSingleObject(thread, 100) == WAIT_TIMEOUT) CancelSynchronousIo(thread);
        ask.reply = "no reply";
        ask.took = ms;
    }
    CloseHandle(thread);
    return ask;
}

}  // namespace

// Hostile requests from any program of the user: each ends in its bound with an error,
// runs nothing it should not, and the store goes on answering.
TEST_F(KorvaneProgram, HostilePipeRequestsEndInTheirBoundAndTheStoreGoesOnAnswering)
{
    CreateDirectoryA(Profile().c_str(), nullptr);
    Exec(Profile() + "\\settei.db", "CREATE TABLE koumokutb (koumoku TEXT primary key,value TEXT,sonota1 TEXT);"
                                    "INSERT INTO koumokutb VALUES ('today_timeout_sec','3',NULL);");
    Scenario scenario;
    Korvane run;
    ASSERT_TRUE(run.WaitReady());
    const std::string endless = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) ";
    std::string huge7 = "SELECT ";
    for (const char* column : {"code", "date", "open", "high", "low", "close", "volume"})
        huge7 += std::string(column == std::string("code") ? "" : ", ") + "printf('%.*c', 900000000, 'x') AS " + column;
    struct Case {
        const char* what;
        std::string scenario, request, reply;
        DWORD boundMs;
    } cases[] = {
        {"an endless query", "", endless + "SELECT count(*) AS code FROM n", "ERROR: query took too long.", 8000},
        {"values of gigabytes", "", huge7, "ERROR: SQL execution failed.", 8000},
        {"a request of a megabyte", "", "SELECT 1" + std::string(1 << 20, ' '), "ERROR: request too long.", 8000},
        {"a downloader that never ends", "hang-on 0101.T", "TODAY 0101.T", "ERROR: quotefetch timed out.", 9000},
        {"a downloader that floods", "huge 8", "TODAY 0101.T", "ERROR: reply too large.", 20000},
        {"an option for the downloader", "", "TODAY --output=C:\\x", "ERROR: Invalid TODAY arguments.", 3000},
        {"an option after a symbol", "", "TODAY 0101.T,-h", "ERROR: Invalid TODAY arguments.", 3000},
    };
    for (const Case& c : cases) {
        scenario.Set(c.scenario);
        const size_t runs = scenario.Runs().size();
        const TimedAsk ask = AskWithin(c.request, 60000);
        EXPECT_EQ(ask.reply, c.reply) << c.what;
        EXPECT_LT(ask.took, c.boundMs) << c.what;
        EXPECT_EQ(WaitForSingleObject(run.pi.hProcess, 0), WAIT_TIMEOUT) << c.what << ": the store is alive";
        EXPECT_TRUE(PumpUntil([] { return ProcessCount("quotefetch.exe") == 0; }, 5000)) << c.what << ": no downloader left";
        if (c.reply == "ERROR: Invalid TODAY arguments.") {
            EXPECT_EQ(scenario.Runs().size(), runs) << c.what << " runs nothing";
        }
        EXPECT_EQ(AskWithin("SELECT 1", 10000).reply, ",,,,,,\r\n") << c.what << ": the store answers after it";
    }

    // Clients that connect and say nothing do not shut out one that asks.
    // The store opens its next instance after each connection: the first six wait for it.
    std::vector<HANDLE> silent;
    for (int i = 0; i < 12; ++i) {
        if (silent.size() < 6 && !WaitNamedPipeA(kPipe, 5000)) continue;
        HANDLE h = CreateFileA(kPipe, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) silent.push_back(h);
    }
    EXPECT_GE(silent.size(), 6u);
    const DWORD started = GetTickCount();
    std::string reply;
    PumpUntil([&] {
        reply = WaitNamedPipeA(kPipe, 100) ? SendCommandToPipe(kPipe, "SELECT 1") : "";
        return reply == ",,,,,,\r\n";
    }, 8000);
    EXPECT_EQ(reply, ",,,,,,\r\n");
    EXPECT_LT(GetTickCount() - started, 6000u) << "answered while silent clients hold instances (each held one 10 s)";
    for (HANDLE h : silent) CloseHandle(h);
    EXPECT_EQ(WaitForSingleObject(run.pi.hProcess, 0), WAIT_TIMEOUT);
}

namespace {

// A change made as the update makes it: its transaction waits up to 10 s for readers.
int WriteAsTheUpdate(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(Utf8Of(path).c_str(), &db);
    sqlite3_busy_timeout(db, 10000);
    const int rc = sqlite3_exec(db, ("BEGIN IMMEDIATE;" + sql + ";COMMIT;").c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
}

// Tables that each use the one before twice, `levels` deep: a statement of a kilobyte
// that SQLite copies into 2^levels tables before its first step.
std::string TablesCopiedTwice(int levels)
{
    std::string sql = "WITH a0(x) AS (SELECT 1)";
    for (int i = 1; i <= levels; ++i) {
        const std::string prior = "(SELECT max(x) FROM a" + std::to_string(i - 1) + ")";
        sql += ", a" + std::to_string(i) + "(x) AS (SELECT " + prior + " + " + prior + ")";
    }
    return sql + " SELECT x AS volume FROM a" + std::to_string(levels);
}

}  // namespace

// Queries made to run long inside one step of a statement (one call of a function, or
// its preparation), where no time limit looks: each is answered with an error within
// seconds, an update waiting behind it commits, and the next client is served.
TEST_F(KorvaneProgram, QueriesLongWithinOneStepEndInSecondsAndAnUpdateCommitsBehindThem)
{
    Korvane run;
    ASSERT_TRUE(run.WaitReady());
    const std::string kabuka = Profile() + "\\data\\kabukadb\\kabuka.db";
    Exec(kabuka, "INSERT INTO kabukadb VALUES ('0101','2024-01-04',1,1,1,1,1);");
    const std::string failed = "ERROR: SQL execution failed.";
    const std::string longTexts = "WITH t(h,n) AS (SELECT replace(hex(zeroblob(500000)),'0','a'), "
                                  "replace(hex(zeroblob(250000)),'0','a')) ";
    const std::string manyRows = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) ";
    const struct {
        const char* what;
        std::string request, reply;
    } cases[] = {
        {"searches of a long text in a longer one",
         longTexts + "SELECT instr(h,n||'b')+instr(h,n||'c')+instr(h,n||'d')+instr(h,n||'e') AS code FROM t, kabukadb",
         failed},
        {"a replace searching a long text",
         longTexts + "SELECT length(replace(h, n||'b', 'c')) AS volume FROM t, kabukadb", failed},
        {"a text doubled until it is long", "WITH RECURSIVE s(x) AS (SELECT 'ab' UNION ALL SELECT x || x FROM s) "
                                            "SELECT max(x) AS code FROM s, kabukadb", failed},
        {"printf widths", manyRows + "SELECT max(printf('%0*d', 900000, i)) AS code FROM n", failed},
        {"zeroblob", "SELECT count(*) AS volume FROM kabukadb WHERE zeroblob(900000) = zeroblob(900000)", failed},
        {"randomblob", "SELECT hex(randomblob(500000)) AS code FROM kabukadb", failed},
        {"group_concat over a recursive table",
         manyRows + "SELECT instr(group_concat('aa', ''), group_concat('a', '') || 'b') AS volume FROM n", failed},
        {"tables copied into tens of thousands", TablesCopiedTwice(16), failed},
        {"dates of hundreds of modifiers",
         manyRows + "SELECT count(*) AS volume FROM n WHERE date(i" + Repeated(", 'localtime', 'utc'", 150) + ") > ''",
         failed},
        {"a recursive table without end", "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                          "SELECT count(*) AS volume FROM n, kabukadb", "ERROR: query took too long."},
    };
    int serial = 0;
    for (const auto& c : cases) {
        const std::string code = "W" + std::to_string(++serial);
        std::atomic<bool> answered{false};
        TimedAsk ask;
        std::thread asker([&] {
            ask = AskWithin(c.request, 60000);
            answered = true;
        });
        // While the query reads (or once it has been answered), the update writes.
        PumpUntil([&] { return answered || ReadLockHeld(kabuka); }, 3000);
        EXPECT_EQ(WriteAsTheUpdate(kabuka, "INSERT INTO kabukadb VALUES ('" + code + "','2024-01-05',1,1,1,1,1)"),
                  SQLITE_OK) << c.what << ": the update commits behind it";
        asker.join();
        EXPECT_EQ(ask.reply.substr(0, 64), c.reply) << c.what;
        EXPECT_LT(ask.took, 8000u) << c.what;
        EXPECT_EQ(AskWithin("SELECT * FROM kabukadb WHERE code='" + code + "'", 10000).reply,
                  code + ",2024-01-05,1.000000,1.000000,1.000000,1.000000,1\r\n")
            << c.what << ": the next client is served, and sees the update";
    }
    EXPECT_EQ(WaitForSingleObject(run.pi.hProcess, 0), WAIT_TIMEOUT) << "the store is alive";
}

namespace {

// One statement that counts the whole price table 96 times (4,032 bytes): each count is
// one step, a walk over every page of the table that looks at nothing but an interrupt.
std::string WholeTableCounts()
{
    std::string sql = "SELECT ";
    for (int i = 0; i < 96; ++i) sql += std::string(i ? "+" : "") + "(select count()from kabukadb not indexed)";
    return sql + " AS volume";
}

}  // namespace

// Counts over a whole price table, each outlasting the limit in one step: the query is
// interrupted at the limit while an update waiting behind it commits, a newer request ends
// the one before it so six of them leave the next client served at once, and the exit
// does not wait for one that runs. The store is made of pages of 512 bytes, so that a count
// over its 125 MB walks the pages of a real store eight times that size.
TEST_F(KorvaneProgram, WholeTableCountsEndAtTheLimitOnANewerRequestAndAtTheExit)
{
    Korvane run;
    ASSERT_TRUE(run.WaitReady());
    const std::string kabuka = Profile() + "\\data\\kabukadb\\kabuka.db";
    Exec(kabuka, "PRAGMA page_size = 512; VACUUM; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                 "WHERE i < 250000) INSERT INTO kabukadb (code, date, open) SELECT 'P' || i, '2024-01-04', "
                 "printf('%.400c', 'x') FROM n;");
    const std::string counts = WholeTableCounts();
    {
        SCOPED_TRACE("at the limit");
        std::atomic<bool> answered{false};
        TimedAsk ask;
        std::thread asker([&] {
            ask = AskWithin(counts, 60000);
            answered = true;
        });
        PumpUntil([&] { return answered || ReadLockHeld(kabuka); }, 3000);
        EXPECT_EQ(WriteAsTheUpdate(kabuka, "INSERT INTO kabukadb VALUES ('W1','2024-01-05',1,1,1,1,1)"), SQLITE_OK)
            << "the update commits behind it";
        asker.join();
        EXPECT_EQ(ask.reply, "ERROR: query took too long.");
        EXPECT_LT(ask.took, 8000u);
        EXPECT_EQ(AskWithin("SELECT * FROM kabukadb WHERE code='W1'", 10000).reply,
                  "W1,2024-01-05,1.000000,1.000000,1.000000,1.000000,1\r\n");
    }
    {
        SCOPED_TRACE("six in a row, each cancelled by the next");
        TimedAsk asks[6];
        std::atomic<bool> answered[6] = {};
        std::vector<std::thread> askers;
        for (int i = 0; i < 6; ++i) {
            askers.emplace_back([&, i] {
                asks[i] = AskWithin(counts, 60000);
                answered[i] = true;
            });
            // The request before is cancelled (its client loses its connection) once this
            // one is read.
            if (i > 0) {
                EXPECT_TRUE(PumpUntil([&] { return answered[i - 1].load(); }, 10000)) << i;
            } else {
                PumpUntil([&] { return ReadLockHeld(kabuka); }, 3000);
            }
        }
        const TimedAsk next = AskWithin("SELECT count(*) AS volume FROM kabukadb WHERE code = 'W1'", 10000);
        EXPECT_EQ(next.reply, ",,,,,,1\r\n") << "the next client is served";
        EXPECT_LT(next.took, 3000u);
        for (std::thread& t : askers) t.join();
        for (const TimedAsk& a : asks) EXPECT_EQ(a.reply.rfind("ERROR: ", 0), 0u) << a.reply;
    }
    {
        SCOPED_TRACE("at the exit");
        std::string reply;
        std::thread asker([&] { reply = AskWithin(counts, 60000).reply; });
        PumpUntil([&] { return ReadLockHeld(kabuka); }, 3000);
        const DWORD started = GetTickCount();
        PostMessageA(run.Window(), WM_CLOSE, 0, 0);
        EXPECT_EQ(run.WaitExit(30000), 0u);
        EXPECT_LT(GetTickCount() - started, 6000u) << "the exit does not wait for the counts";
        asker.join();
        EXPECT_EQ(reply.rfind("ERROR: ", 0), 0u) << reply;
        EXPECT_TRUE(Logged("****** korvane_end ******"));
    }
}

TEST(KorvaneResources, TheProgramAndBusyTrayIconsAreInTheProgram)
{
    HMODULE exe = LoadLibraryExA((ProductFolder() + "\\Korvane.exe").c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(exe, nullptr);
    for (int id : {107, 113}) {
        HICON icon = static_cast<HICON>(LoadImageA(exe, MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, 0));
        EXPECT_NE(icon, nullptr) << id;
        if (icon) DestroyIcon(icon);
    }
    EXPECT_NE(FindResourceA(exe, MAKEINTRESOURCEA(109), MAKEINTRESOURCEA(9) /* RT_ACCELERATOR */), nullptr);
    FreeLibrary(exe);
}

TEST_F(KorvaneProgram, TheChosenUpdateFetchesTheUpdaterAndALibraryPlantedBesideItKeepsItFromStarting)
{
    FtpsStandin* server = FtpsStandin::Get();
    ASSERT_NE(server, nullptr);
    server->Reset();
    UpdaterOnServer updater(server);
    const std::string onServer = ReadWholeFile(server->RootDir() + "\\update\\ZUpdater.exe");
    UpdateAccountSettings(server->Port());
    CreateDirectoryA((Profile() + "\\uploader").c_str(), nullptr);
    WriteWholeFile(Profile() + "\\uploader\\version.dll", "planted");
    {
        Korvane run;
        ASSERT_TRUE(run.WaitReady());
        std::string asked;
        ASSERT_TRUE(ChooseSoftwareUpdate(run.Window(), run.pi.dwProcessId, &asked));
        EXPECT_NE(asked.find("ソフトウエアの更新作業"), std::string::npos) << asked;
        EXPECT_EQ(run.WaitExit(60000), 0u) << "Yes ends the program without asking again";
    }
    EXPECT_EQ(ReadWholeFile(Profile() + "\\uploader\\ZUpdater.exe"), onServer) << "fetched when the update was chosen";
    // An updater started before the exit has written its record once no copy of it runs.
    EXPECT_TRUE(PumpUntil([] { return ProcessCount("ZUpdater.exe") <= 0; }, 20000));
    EXPECT_FALSE(FileExists(Profile() + "\\uploader\\ZUpdater-called.txt")) << "the updater did not start";
    bool refused = false;
    for (const LogRow& row : ReadLogRows(Profile() + "\\log\\log.zfc"))
        refused |= row.naiyo.find("更新プログラムを起動しませんでした") != std::string::npos &&
                   row.naiyo.find("version.dll") != std::string::npos;
    EXPECT_TRUE(refused) << "the log says why the updater did not start";
}

TEST_F(KorvaneProgram, ANewerProgramOnTheServerIsFetchedOnYesAndTheUpdaterStartsAtExitWithItsCommandLine)
{
    FtpsStandin* server = FtpsStandin::Get();
    ASSERT_NE(server, nullptr);
    server->Reset();
    UpdaterOnServer updater(server);
    // The server's korvane.exe is newer than the one beside the program; its libraries are older.
    const std::string newer = server->RootDir() + "\\update\\korvane.exe";
    ASSERT_TRUE(WriteWholeFile(newer, "the next korvane"));
    ASSERT_TRUE(SetFileTimeUtc(ProgramFolder() + "\\Korvane.exe", 2020, 1, 1, 0, 0));
    for (const char* name : {"ZFC.dll", "sqlite3.dll"})
        ASSERT_TRUE(SetFileTimeUtc(server->RootDir() + "\\update\\" + name, 2020, 1, 1, 0, 0));
    UpdateAccountSettings(server->Port());
    {
        Korvane run;
        ASSERT_TRUE(run.WaitReady());
        std::string asked;
        ASSERT_TRUE(ChooseSoftwareUpdate(run.Window(), run.pi.dwProcessId, &asked));
        EXPECT_EQ(run.WaitExit(60000), 0u);
    }
    DeleteFileA(newer.c_str());
    const std::string folder = Profile() + "\\uploader";
    const std::string called = folder + "\\ZUpdater-called.txt";
    const std::string parameters = "korvane update update-pass localhost " + std::to_string(server->Port()) + " \"" +
                                   ProgramFolder() + "\\korvane.exe\"";
    const std::string line = "\"" + folder + "\\ZUpdater.exe\" " + parameters;
    // The updater makes its record and then writes its line into it: wait for the line.
    ASSERT_TRUE(PumpUntil([&] { return FileExists(called); }, 20000)) << "the updater did not start";
    PumpUntil([&] { return ReadWholeFile(called) == line; }, 20000);
    EXPECT_EQ(ReadWholeFile(called), line) << "started by its full path with the store's parameter text";
    for (const char* name : {"ZFC.dll", "sqlite3.dll", "wait.gif"})
        EXPECT_EQ(ReadWholeFile(folder + "\\" + name), ReadWholeFile(server->RootDir() + "\\update\\" + name)) << name;
}

TEST_F(KorvaneProgram, TheWindowAnswersWhileTheUpdatersFilesAreFetchedFromASilentServer)
{
    FtpsStandin* server = FtpsStandin::Get();
    ASSERT_NE(server, nullptr);
    server->Reset();
    UpdaterOnServer updater(server);
    UpdateAccountSettings(server->Port());
    Korvane run;
    ASSERT_TRUE(run.WaitReady());
    auto auths = [server] {
        const std::vector<std::string> log = server->Log();
        return std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("AUTH", 0) == 0; });
    };
    // From now on the server takes a connection's AUTH and never answers it.
    ASSERT_EQ(server->Admin("set silent AUTH"), "ok");
    const auto before = auths();
    std::string asked;
    ASSERT_TRUE(ChooseSoftwareUpdate(run.Window(), run.pi.dwProcessId, &asked));
    ASSERT_TRUE(PumpUntil([&] { return auths() > before; }, 30000)) << "the fetch reached the server";
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutA(run.Window(), WM_NULL, 0, 0, SMTO_NORMAL, 3000, &answer), 0)
        << "the window answers while the fetch waits";
    EXPECT_NE(SendMessageTimeoutA(run.MainPanel(), WM_NULL, 0, 0, SMTO_NORMAL, 3000, &answer), 0);
    // An exit meanwhile ends the fetch within its bounded waits, and starts no updater.
    const DWORD started = GetTickCount();
    PostMessageA(run.Window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(60000), 0u);
    EXPECT_LT(GetTickCount() - started, 30000u);
    server->Reset();
    EXPECT_FALSE(FileExists(Profile() + "\\uploader\\ZUpdater-called.txt"));
}

TEST_F(KorvaneProgram, AnUpdateEndedHalfWayLeavesWholeBatchesAndTheNextStartSaysSo)
{
    // The first batch holds the four sample codes and sixteen codes the downloader does
    // not deliver; the second batch's downloader never ends.
    struct Point {
        const char* name;
        std::function<bool(const Scenario&)> reached;
        bool firstBatchStored;
    } points[] = {
        {"while the second batch downloads", [](const Scenario& s) { return s.Runs().size() >= 2; }, true},
        {"while the first batch is written",
         [](const Scenario&) { return FileExists(Profile() + "\\data\\kabukadb\\kabuka.db-journal"); }, false},
    };
    const std::string kabuka = Profile() + "\\data\\kabukadb\\kabuka.db";
    for (const Point& p : points) {
        SCOPED_TRACE(p.name);
        RemoveTree(Profile());
        for (const char* folder : {"", "\\others", "\\marketday"}) CreateDirectoryA((Profile() + folder).c_str(), nullptr);
        std::string codes = "0101,a,b,c\r\n0102,a,b,c\r\n0103,a,b,c\r\n0104,a,b,c\r\n";
        for (int c = 1000; c < 1020; ++c) codes += std::to_string(c) + ",a,b,c\r\n";
        WriteWholeFile(Profile() + "\\others\\code_info.csv", codes);
        std::string days;
        for (const std::string& d : StoreDbFixture::Weekdays("2010-01-01", Day(10))) days += d + "\r\n";
        WriteWholeFile(Profile() + "\\marketday\\marketday_jpn.csv", days);
        Scenario scenario("hang-on 1019.T");
        {
            Korvane run;
            ASSERT_TRUE(run.WaitReady());
            PostMessageA(run.MainPanel(), WM_TIMER, 644, 0);
            bool reached = false;
            for (const DWORD start = GetTickCount(); !reached && GetTickCount() - start < 60000;)
                reached = p.reached(scenario);
            TerminateProcess(run.pi.hProcess, 9);
            WaitForSingleObject(run.pi.hProcess, 10000);
            ASSERT_TRUE(reached);
        }
        for (int i = 0; i < 50 && ProcessCount("quotefetch.exe") > 0; ++i) Sleep(100);
        EXPECT_EQ(ProcessCount("quotefetch.exe"), 0) << "the downloader ends with the program that started it";

        scenario.Set("hang");
        Korvane again;
        ASSERT_TRUE(again.WaitReady());
        EXPECT_EQ(Rows(kabuka, "PRAGMA integrity_check;"), std::vector<std::string>{"ok"});
        const std::vector<std::string> counts =
            Rows(kabuka, "SELECT COUNT(*) FROM kabukadb WHERE code IN ('0101','0102','0103','0104') GROUP BY code;");
        if (p.firstBatchStored) {
            ASSERT_EQ(counts.size(), 4u) << "the first batch was written before the second began";
        }
        EXPECT_TRUE(counts.empty() || (counts.size() == 4u && std::count(counts.begin(), counts.end(), counts[0]) == 4))
            << "a batch is written whole or not at all";
        EXPECT_EQ(Rows(kabuka, "SELECT COUNT(*) FROM kabukadb WHERE code >= '1000';"), std::vector<std::string>{"0"});
        EXPECT_TRUE(Logged("前回はデータベースへの書き込みの途中で終了しました。書きかけの分は取り消し、取得できなかった分は次の更新で取得します。"));
        EXPECT_FALSE(FileExists(Profile() + "\\data\\kabukadb\\kabuka.db-journal"));
    }
}

namespace {

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// `count` lines that sort between the market days around `day` and are no date, as a
// server's file of junk may hold: each was a market day to a reader of whole lines.
std::string JunkDays(const std::string& day, int count)
{
    std::string text;
    text.reserve(static_cast<size_t>(count) * 20);
    char line[40];
    for (int i = 0; i < count; ++i) {
        snprintf(line, sizeof line, "%sx%07d\r\n", day.c_str(), i);
        text += line;
    }
    return text;
}

std::vector<std::string> LoggedWith(const std::string& text)
{
    std::vector<std::string> rows;
    for (const LogRow& row : ReadLogRows(Profile() + "\\log\\log.zfc"))
        if (row.naiyo.find(text) != std::string::npos) rows.push_back(row.naiyo);
    return rows;
}

// A sound start reads its reference files in a few seconds and about 80 MB (seen: 3 s,
// 83 MB); the bound leaves it room.
constexpr double kStartMemoryMb = 160;

void ExpectBoundedStart(Korvane& run, const char* what)
{
    const DWORD start = GetTickCount();
    EXPECT_TRUE(run.WaitReady(60000)) << what;
    const PROCESS_MEMORY_COUNTERS m = ProcessMemory(run.pi.hProcess);
    EXPECT_LT(m.PeakWorkingSetSize / 1048576.0, kStartMemoryMb) << what;
    EXPECT_LT(m.PeakPagefileUsage / 1048576.0, kStartMemoryMb) << what;
    printf("[ figures  ] %s: ready after %lu ms, peak working set %.0f MB, committed %.0f MB\n", what,
           static_cast<unsigned long>(GetTickCount() - start), m.PeakWorkingSetSize / 1048576.0,
           m.PeakPagefileUsage / 1048576.0);
}

void CloseStore(Korvane& run)
{
    PostMessageA(run.Window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(), 0u);
}

}  // namespace

// The store read its market-day and split files whole and took every line for a day: a
// file of two million lines went into marketday_jpn, and the update's missing-days step
// then wrote a placeholder row per line for every code. The files are read through the
// capped list reader: a file past the cap is refused whole and the table keeps its days;
// only dates up to a year ahead are days; what a file refused is one log line.
TEST_F(KorvaneProgram, TheReferenceImportsTakeOnlyDatesUpToAYearAheadAndRefuseAFileTooLargeWhole)
{
    for (const char* folder : {"", "\\others", "\\marketday"}) CreateDirectoryA((Profile() + folder).c_str(), nullptr);
    WriteWholeFile(Profile() + "\\others\\code_info.csv", "0101,a,b,c\r\n0102,a,b,c\r\n0103,a,b,c\r\n0104,a,b,c\r\n");
    const std::vector<std::string> weekdays = StoreDbFixture::Weekdays(Day(-40), Day(10));
    const std::string marketDays = Profile() + "\\marketday\\marketday_jpn.csv";
    const std::string splits = Profile() + "\\others\\bunkatsudata.csv";
    const std::string kabuka = Profile() + "\\data\\kabukadb\\kabuka.db";
    const std::string count = std::to_string(weekdays.size());
    WriteWholeFile(marketDays, Lines(weekdays));
    {
        Korvane first;
        ASSERT_TRUE(first.WaitReady());
        CloseStore(first);
    }
    ASSERT_EQ(Rows(kabuka, "SELECT COUNT(*) FROM marketday_jpn"), std::vector<std::string>{count});

    {
        SCOPED_TRACE("two million lines");
        WriteWholeFile(marketDays, Lines(weekdays) + JunkDays(Day(-20), 2000000));
        Korvane run;
        ExpectBoundedStart(run, "two million lines");
        CloseStore(run);
        EXPECT_EQ(Rows(kabuka, "SELECT COUNT(*) FROM marketday_jpn"), std::vector<std::string>{count})
            << "the table keeps its days";
        EXPECT_EQ(LoggedWith("営業日ファイル marketday_jpn.csv は行が多すぎるため使いませんでした").size(), 1u);
    }

    SCOPED_TRACE("lines that are no date and far-future days");
    WriteWholeFile(marketDays, Lines(weekdays) + JunkDays(Day(-20), 300000) + Day(400) + "\r\n2999-12-31\r\n");
    std::string junkSplits;
    for (int i = 0; i < 1000; ++i) junkSplits += "2020-07-01x" + std::to_string(i) + ",0102,2\r\n";
    WriteWholeFile(splits, "2020-07-01,0102,2\r\n" + junkSplits);
    Scenario scenario;
    Korvane run;
    ExpectBoundedStart(run, "300,000 lines that are no date");
    EXPECT_EQ(Rows(kabuka, "SELECT COUNT(*), MIN(date), MAX(date) FROM marketday_jpn"),
              std::vector<std::string>{count + "|" + weekdays.front() + "|" + weekdays.back()});
    EXPECT_EQ(Rows(kabuka, "SELECT date, code, split_ratio FROM splitdb"), std::vector<std::string>{"2020-07-01|0102|2.0"});
    const std::vector<std::string> refused = LoggedWith("営業日ファイル marketday_jpn.csv の日付でない行 300000 件");
    EXPECT_EQ(refused.size(), 1u);
    if (refused.size() == 1) {
        EXPECT_NE(refused[0].find("より先の日付 2 件は使いません"), std::string::npos) << refused[0];
    }
    EXPECT_EQ(LoggedWith("分割ファイル bunkatsudata.csv の日付・コード・比率のそろわない行 1000 件").size(), 1u);

    // The update's missing-days step makes a row for the market days only.
    PostMessageA(run.MainPanel(), WM_TIMER, 644, 0);
    ASSERT_TRUE(PumpUntil([] { return Logged("データの更新終了"); }, 120000));
    for (const char* code : {"0101", "0104"}) {
        const std::vector<std::string> rows =
            Rows(kabuka, std::string("SELECT COUNT(*) FROM kabukadb WHERE code='") + code + "'");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_GT(atoi(rows[0].c_str()), 0) << code;
        EXPECT_LE(atoi(rows[0].c_str()), static_cast<int>(weekdays.size())) << code;
    }
    CloseStore(run);
}

// A code list of more codes than any market lists, or of more bytes than any list needs,
// is refused whole at the start, with one log line that says why, and stockinfo keeps the
// codes it had; the start costs what it costs with a short list. The bound on the list's
// fields let half a million codes of two fields through, each a code to update and a row
// of stockinfo; the bound on its codes let 20,000 codes of long names through, read twice
// in full (a gigabyte answered after 24 s).
TEST_F(KorvaneProgram, ACodeListOfMoreCodesOrBytesThanAnyListNeedsIsRefusedWholeAndStockinfoKept)
{
    for (const char* folder : {"", "\\others"}) CreateDirectoryA((Profile() + folder).c_str(), nullptr);
    const std::string list = Profile() + "\\others\\code_info.csv";
    const std::string kabuka = Profile() + "\\data\\kabukadb\\kabuka.db";
    struct Figures {
        DWORD ms = 0;
        SIZE_T committed = 0;
    };
    auto startAndClose = [](const char* what) {
        Figures f;
        const DWORD started = GetTickCount();
        Korvane run;
        ExpectBoundedStart(run, what);
        if (!run.Window()) return f;
        SendMessageTimeoutA(run.Window(), WM_NULL, 0, 0, SMTO_NORMAL, 60000, nullptr);
        f.ms = GetTickCount() - started;
        f.committed = ProcessMemory(run.pi.hProcess).PagefileUsage;
        PostMessageA(run.Window(), WM_CLOSE, 0, 0);
        EXPECT_EQ(run.WaitExit(), 0u);
        return f;
    };
    WriteWholeFile(list, "0101,a,b,c\r\n0102,d,e,f\r\n");
    const Figures shortList = startAndClose("two codes");
    ASSERT_GT(shortList.committed, 0u);
    ASSERT_EQ(Rows(kabuka, "SELECT code FROM stockinfo ORDER BY code"), (std::vector<std::string>{"0101", "0102"}));

    struct Case {
        const char* what;
        std::function<std::string(size_t)> row;
        size_t rows;
        const char* why;
    } cases[] = {
        {"half a million codes of two fields", [](size_t i) { return std::to_string(100000 + i) + ",x\r\n"; },
         kCsvMaxListCells / 2, "銘柄が 20000 件を超えています"},
        {"20,000 codes of 10 KB names",
         [](size_t i) { return std::to_string(100000 + i) + "," + std::string(10 * 1024, 'n') + ",x,y\r\n"; },
         kCodeListMaxCodes, "ファイルが 20480000 バイトを超えています"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteLines(list, c.rows, c.row));
        const Figures longList = startAndClose(c.what);
        ASSERT_GT(longList.committed, 0u);
        EXPECT_EQ(Rows(kabuka, "SELECT code FROM stockinfo ORDER BY code"), (std::vector<std::string>{"0101", "0102"}))
            << "stockinfo keeps its codes";
        const std::string refusal = std::string("銘柄コードのCSVファイルを読み込みませんでした（") + c.why + "）: ";
        EXPECT_EQ(LoggedWith(refusal + list).size(), 1u);
        EXPECT_LT(longList.ms, shortList.ms + 15000);
        const double grewMb = (static_cast<double>(longList.committed) - shortList.committed) / (1024.0 * 1024.0);
        EXPECT_LT(grewMb, 50.0);
    }
}

// The reference files come from the data server with CR LF or LF line ends, and the store
// reads both alike. An LF-only code list of 4,000 codes had become one code that replaced
// the 4,000 rows of stockinfo, an LF-only split file one split whose ratio ran into the
// next line, and an LF-only market-day file was refused with a log line that did not say
// why. A file whose lines end in a CR alone cannot be split into lines: it is refused
// whole with a log line that names its line ends, and its table keeps its rows.
TEST_F(KorvaneProgram, TheReferenceFilesReadAlikeWithCrLfOrLfLineEndsAndAFileOfCrAloneIsRefusedWhole)
{
    for (const char* folder : {"", "\\others", "\\marketday"}) CreateDirectoryA((Profile() + folder).c_str(), nullptr);
    const std::string kabuka = Profile() + "\\data\\kabukadb\\kabuka.db";
    struct Case {
        const char* name;
        const char* end;
        int codes;        // in the code list, from 1000 on
        int firstDay;     // of the market days, days from today up to 10
        const char* year;  // of the three splits
        bool read;
    } cases[] = {
        {"CR LF", "\r\n", 4000, -40, "2016", true},
        {"CR", "\r", 3990, -30, "2017", false},
        {"LF", "\n", 3980, -20, "2018", true},
    };
    const Case* held = nullptr;  // the case whose files the tables hold
    size_t refusals = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " line ends");
        std::string codes, days, splits;
        for (int i = 0; i < c.codes; ++i) codes += std::to_string(1000 + i) + ",銘柄,業種,東証" + c.end;
        for (const std::string& day : StoreDbFixture::Weekdays(Day(c.firstDay), Day(10))) days += day + c.end;
        for (const char* split : {"-01-04,1000,2", "-02-01,1001,3", "-03-01,1000,1.5"})
            splits += c.year + std::string(split) + c.end;
        ASSERT_TRUE(WriteWholeFile(Profile() + "\\others\\code_info.csv", SjisToUtf8(codes)));
        ASSERT_TRUE(WriteWholeFile(Profile() + "\\marketday\\marketday_jpn.csv", days));
        ASSERT_TRUE(WriteWholeFile(Profile() + "\\others\\bunkatsudata.csv", splits));
        {
            Korvane run;
            ASSERT_TRUE(run.WaitReady());
            CloseStore(run);
        }
        if (c.read) held = &c;
        ASSERT_NE(held, nullptr);
        const std::vector<std::string> weekdays = StoreDbFixture::Weekdays(Day(held->firstDay), Day(10));
        EXPECT_EQ(Rows(kabuka, "SELECT COUNT(*), MIN(code), MAX(code) FROM stockinfo"),
                  std::vector<std::string>{std::to_string(held->codes) + "|1000|" + std::to_string(999 + held->codes)});
        EXPECT_EQ(Rows(kabuka, "SELECT COUNT(*), MIN(date), MAX(date) FROM marketday_jpn"),
                  std::vector<std::string>{std::to_string(weekdays.size()) + "|" + weekdays.front() + "|" +
                                           weekdays.back()});
        const std::string y = held->year;
        EXPECT_EQ(Rows(kabuka, "SELECT date, code, split_ratio FROM splitdb ORDER BY date"),
                  (std::vector<std::string>{y + "-01-04|1000|2.0", y + "-02-01|1001|3.0", y + "-03-01|1000|1.5"}));
        if (!c.read) {
            for (const char* file : {"marketday_jpn.csv", "bunkatsudata.csv", "code_info.csv"})
                EXPECT_EQ(LoggedWith(file).size(), 1u) << file;
            refusals += 3;
        }
        EXPECT_EQ(LoggedWith("行末が CR だけ").size(), refusals) << "a log line for each file refused, naming its line ends";
    }
}
