// Velkarta.exe against the stand-in data server: a refused, silent, trickling (a byte now
// and then in place of a reply, or a TLS record a byte at a time) or untrusted server
// neither holds back the window nor the exit, a listing of thousands of names costs a log
// line, and the software update fetches the updater's files and starts the updater at exit
// with its command line, unless a program file it did not fetch lies beside it.
#include <gtest/gtest.h>
#include <windows.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "FtpsStandin.h"
#include "ProcessMemory.h"
#include "ProgramMenus.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZUpdateCheck.h"

namespace {

const char kProgram[] = "Velkarta.exe";

std::string Root() { return ProgramDataFolder("Velkarta"); }

// settei.db made with the settings rows the test gives.
void Settings(const std::vector<std::pair<std::string, std::string>>& rows)
{
    CreateDirectoryA(Root().c_str(), nullptr);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(SjisToUtf8(Root() + "\\settei.db").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS 'koumokutb' (koumoku TEXT primary key,value TEXT,sonota1 TEXT);",
                 nullptr, nullptr, nullptr);
    for (const auto& [key, value] : rows) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "REPLACE INTO koumokutb (koumoku,value) VALUES (?,?);", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

void ServerSettings(int port)
{
    Settings({{"dataserver_host", "localhost"},
              {"dataserver_port", std::to_string(port)},
              {"update_ftp_user", "update"},
              {"update_ftp_password", "update-pass"},
              {"data_ftp_user", "data"},
              {"data_ftp_password", "data-pass"}});
}

bool Logged(const std::string& text)
{
    for (const LogRow& r : ReadLogRows(Root() + "\\log\\log.zfc"))
        if (r.naiyo.find(text) != std::string::npos) return true;
    return false;
}

class VelkartaServer : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(FindWindowA("Velkarta", "Velkarta"), nullptr) << "a copy is already running";
        RemoveTree(Root());
        server = FtpsStandin::Get();
        ASSERT_NE(server, nullptr);
        server->Reset();
    }
    FtpsStandin* server = nullptr;
};

// Starts the program, returns how long its window took (and what memory the process held
// by then), then closes it and returns how long the exit took.
void TimedRun(DWORD& startMs, DWORD& exitMs, PROCESS_MEMORY_COUNTERS* memory = nullptr)
{
    const DWORD t0 = GetTickCount();
    ProgramRun run(kProgram);
    HWND main = WaitForWindow("Velkarta", "Velkarta", run.Pid(), 60000);
    startMs = GetTickCount() - t0;
    ASSERT_NE(main, nullptr);
    if (memory) *memory = ProcessMemory(run.Process());
    Sleep(500);  // the update check is under way
    const DWORD t1 = GetTickCount();
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(60000), 0u);
    exitMs = GetTickCount() - t1;
}

// Chooses "ソフトウエアアップデート" in the help menu and answers the question with Yes.
void ChooseUpdate(HWND main, DWORD pid)
{
    HWND panel = FindWindowExA(main, nullptr, "maintpanel", nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ChooseMenuRow(panel, pid, 168, 1));
    HWND box = WaitForWindow("#32770", "ソフトウエア更新", pid, 10000);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(MessageBoxText(box).find("ソフトウエアの更新作業"), std::string::npos);
    PostMessageA(box, WM_COMMAND, IDYES, 0);
}

}  // namespace

TEST_F(VelkartaServer, RefusedSilentAndUntrustedServersHoldNeitherTheWindowNorTheExit)
{
    struct Case {
        const char* name;
        const char* setting;
        const char* value;
        bool refused;
        const char* pace = "";  // ms between the bytes of a TLS record sent a byte at a time
    };
    const Case cases[] = {
        {"refused", "", "", true},
        {"silent", "silent", "AUTH", false},
        // A space every 200 ms in place of the reply, each within the wait for a piece.
        {"trickling", "trickle", "AUTH", false},
        // One TLS record a byte at a time, each byte within the wait for a piece: the
        // server's part of the handshake (a minute and more), the reply to PBSZ (some
        // forty seconds).
        {"byte-trickled handshake", "tls_trickle", "handshake", false, "50"},
        {"byte-trickled reply", "tls_trickle", "PBSZ", false, "1000"},
        {"untrusted", "cert", "untrusted", false},
    };
    for (const Case& c : cases) {
        RemoveTree(Root());
        server->Reset();
        if (c.setting[0]) {
            ASSERT_EQ(server->Admin(std::string("set ") + c.setting + " " + c.value), "ok");
        }
        if (c.pace[0]) {
            ASSERT_EQ(server->Admin(std::string("set tls_trickle_ms ") + c.pace), "ok");
        }
        // A port nobody listens on refuses the connection.
        ServerSettings(c.refused ? 1 : server->Port());
        DWORD startMs = 0, exitMs = 0;
        TimedRun(startMs, exitMs);
        std::printf("%s server: window after %lu ms, exit after %lu ms\n", c.name, startMs, exitMs);
        EXPECT_LT(startMs, 30000u) << c.name;
        EXPECT_LT(exitMs, 15000u) << c.name;
        EXPECT_FALSE(server->LogHas("USER")) << c.name << ": the login is given up before any credential is sent";
    }
}

TEST_F(VelkartaServer, UpdateStartsTheUpdaterByItsFullPathWithItsCommandLine)
{
    UpdaterOnServer updater(server);
    ServerSettings(server->Port());
    ProgramRun run(kProgram);
    HWND main = WaitForWindow("Velkarta", "Velkarta", run.Pid(), 60000);
    ASSERT_NE(main, nullptr);
    ChooseUpdate(main, run.Pid());
    EXPECT_EQ(run.WaitExit(60000), 0u);
    const std::string called = Root() + "\\uploader\\ZUpdater-called.txt";
    ASSERT_TRUE(PumpUntil([&] { return FileExists(called); }, 20000)) << "the updater did not start";
    const std::string line = ReadWholeFile(called);
    const std::string expected =
        "Velkarta update update-pass localhost " + std::to_string(server->Port()) + " ";
    EXPECT_NE(line.find(expected), std::string::npos) << line;
    EXPECT_NE(line.find("uploader\\ZUpdater.exe"), std::string::npos) << line;
}

TEST_F(VelkartaServer, APlantedLibraryBesideTheUpdaterKeepsItFromStarting)
{
    UpdaterOnServer updater(server);
    ServerSettings(server->Port());
    CreateDirectoryA((Root() + "\\uploader").c_str(), nullptr);
    WriteWholeFile(Root() + "\\uploader\\version.dll", "planted");
    ProgramRun run(kProgram);
    HWND main = WaitForWindow("Velkarta", "Velkarta", run.Pid(), 60000);
    ASSERT_NE(main, nullptr);
    ChooseUpdate(main, run.Pid());
    EXPECT_EQ(run.WaitExit(60000), 0u);
    Sleep(2000);
    EXPECT_FALSE(FileExists(Root() + "\\uploader\\ZUpdater-called.txt"));
    EXPECT_TRUE(Logged("version.dll")) << "the log says why";
}

TEST_F(VelkartaServer, AnUpdaterFileLargerThanAnyUpdateIsNotFetchedAndTheUserIsTold)
{
    UpdaterOnServer updater(server);
    // The server lists its ZUpdater.exe one byte over the cap of an update file.
    LargeFileOnServer big(server, "ZUpdater.exe", ZUpdateTransferBounds{}.fileMaxBytes + 1);
    ASSERT_TRUE(big.Made());
    ServerSettings(server->Port());
    ProgramRun run(kProgram);
    HWND main = WaitForWindow("Velkarta", "Velkarta", run.Pid(), 60000);
    ASSERT_NE(main, nullptr);
    ChooseUpdate(main, run.Pid());
    HWND box = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            box = WaitForWindow("#32770", "ソフトウエア更新", run.Pid(), 200);
            return box && MessageBoxText(box).find("更新プログラムを取得できませんでした。") != std::string::npos;
        },
        60000))
        << "the user is told";
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(server->LogHas("RETR /ZUpdater.exe"));
    EXPECT_FALSE(FileExists(Root() + "\\uploader\\~$ZUpdater.exe"));
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(60000), 0u);
    EXPECT_FALSE(FileExists(Root() + "\\uploader\\ZUpdater-called.txt")) << "no updater starts";
    EXPECT_TRUE(Logged("更新プログラムを取得できませんでした"));
}

TEST_F(VelkartaServer, StartUpFetchesTheReferenceFilesAndExitEndsTheSessionWithNoopAndQuit)
{
    ServerSettings(server->Port());
    ProgramRun run(kProgram);
    HWND main = WaitForWindow("Velkarta", "Velkarta", run.Pid(), 60000);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(ReadWholeFile(Root() + "\\others\\bunkatsudata.csv"),
              ReadWholeFile(server->RootDir() + "\\data\\others\\bunkatsudata.csv"));
    EXPECT_TRUE(FileExists(Root() + "\\others\\code_info.csv")) << "codeauto_ch is 1 by default";
    EXPECT_TRUE(FileExists(Root() + "\\marketday\\marketday_jpn.csv"));
    EXPECT_TRUE(Logged("LIST_OK"));
    server->Reset();
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(60000), 0u);
    const std::vector<std::string> log = server->Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2].rfind("NOOP", 0), 0u);
    EXPECT_EQ(log.back().rfind("QUIT", 0), 0u);
    for (const LogRow& r : ReadLogRows(Root() + "\\log\\log.zfc"))
        EXPECT_EQ(r.naiyo.find("data-pass"), std::string::npos) << "no password reaches the log";
}

// Every reply of the data server's login comes 9 s late, each within its own wait: the
// start-up sync on the window's thread still ends by its 30 s, so the window comes soon
// after it (it came after some eighty seconds), and the exit is not held either.
TEST_F(VelkartaServer, ALoginOfLateRepliesHoldsTheWindowNoLongerThanTheSyncsDeadline)
{
    const DWORD syncDeadlineMs = 30000;
    ASSERT_EQ(server->Admin("set slow 9000 *"), "ok");
    ServerSettings(server->Port());
    DWORD startMs = 0, exitMs = 0;
    TimedRun(startMs, exitMs);
    std::printf("a login of late replies: window after %lu ms, exit after %lu ms\n", startMs, exitMs);
    EXPECT_GE(startMs, syncDeadlineMs - 1000) << "the sync ran to its deadline";
    EXPECT_LT(startMs, syncDeadlineMs + 10000);
    EXPECT_LT(exitMs, 15000u);
    EXPECT_FALSE(server->LogHas("USER")) << "the login was cut before any credential";
}

TEST_F(VelkartaServer, TheWindowAnswersWhileTheUpdatersFilesAreFetchedFromASilentServer)
{
    UpdaterOnServer updater(server);
    ServerSettings(server->Port());
    ProgramRun run(kProgram);
    HWND main = WaitForWindow("Velkarta", "Velkarta", run.Pid(), 60000);
    ASSERT_NE(main, nullptr);
    auto auths = [this] {
        const std::vector<std::string> log = server->Log();
        return std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("AUTH", 0) == 0; });
    };
    // From now on the server takes a connection's AUTH and never answers it.
    ASSERT_EQ(server->Admin("set silent AUTH"), "ok");
    const auto before = auths();
    ChooseUpdate(main, run.Pid());
    ASSERT_TRUE(PumpUntil([&] { return auths() > before; }, 30000)) << "the fetch reached the server";
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 3000, &answer), 0)
        << "the window answers while the fetch waits";
    // An exit meanwhile ends the fetch within its bounded waits, and starts no updater.
    const DWORD started = GetTickCount();
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(60000), 0u);
    EXPECT_LT(GetTickCount() - started, 30000u);
    server->Reset();
    EXPECT_FALSE(FileExists(Root() + "\\uploader\\ZUpdater-called.txt"));
}

// /marketday lists 15,000 names more, each a log row of its own on the window's thread
// (2 to 7 ms under Wine): names the program cannot use (device names) kept the sync busy
// far past its 30 s, and new files were all logged before the first download, so that
// none came. Now each listing is one log line: the window comes by the sync's deadline,
// the market days arrive, and the log holds a line or two for the 15,000.
// A local folder as full as that listing was compared name by name with a walk through
// the listing, which outlasted the sync's last start (the window came at 28.8 s rather
// than 2.9 s), so that no file was compared and nothing after the folder came: now the
// window comes in seconds, the unlisted files are gone, and the later items arrive.
TEST_F(VelkartaServer, AListingOfThousandsOfNamesIsOneLogLineAndTheSyncKeepsItsDeadline)
{
    const DWORD syncDeadlineMs = 30000;
    // A sound start takes about 90 MB (seen: 92 MB); the bound leaves it room.
    const double memoryMb = 160;
    struct Case {
        const char* name;
        const char* prefix;  // of the listed names
        int upToDate;        // local copies of the listed names, up to date, before the start
        int unlisted;        // local files besides them that the server does not list
        DWORD windowMs;      // the window comes within
        bool othersCome;     // the items after the folder are fetched too
        int logRowsMin;      // of the rows that name the listed names
    } const cases[] = {
        {"refused names", "nul.", 0, 0, syncDeadlineMs + 8000, false, 1},
        {"new files", "new", 0, 0, syncDeadlineMs + 8000, false, 1},
        // A sound start with such a folder shows its window in seconds (seen: 7 s).
        {"a full folder of 20,000 files, 5,000 of them unlisted", "new", 15000, 5000, 20000, true, 0},
    };
    for (const Case& c : cases) {
        RemoveTree(Root());
        server->Reset();
        ASSERT_EQ(server->Admin(std::string("set many 15000 ") + c.prefix), "ok");
        ServerSettings(server->Port());
        const std::string marketday = Root() + "\\marketday";
        CreateDirectoryA(marketday.c_str(), nullptr);
        // As the stand-in serves the listed names: 5 bytes, written after the listed time.
        ASSERT_TRUE(FillFolderOnHost(marketday, c.prefix, c.upToDate, "many\n")) << c.name;
        ASSERT_TRUE(FillFolderOnHost(marketday, "old", c.unlisted, "gone\n")) << c.name;
        DWORD startMs = 0, exitMs = 0;
        PROCESS_MEMORY_COUNTERS memory{};
        TimedRun(startMs, exitMs, &memory);
        const double peakMb = memory.PeakWorkingSetSize / 1048576.0, committedMb = memory.PeakPagefileUsage / 1048576.0;
        std::printf("[ figures  ] %s: window after %lu ms, exit after %lu ms, peak working set %.0f MB, committed %.0f MB\n",
                    c.name, startMs, exitMs, peakMb, committedMb);
        EXPECT_LT(startMs, c.windowMs) << c.name;
        EXPECT_LT(peakMb, memoryMb) << c.name;
        EXPECT_LT(committedMb, memoryMb) << c.name;
        EXPECT_EQ(ReadWholeFile(marketday + "\\marketday_jpn.csv"),
                  ReadWholeFile(server->RootDir() + "\\data\\marketday\\marketday_jpn.csv"))
            << c.name << ": the market days arrived";
        if (c.othersCome) {
            EXPECT_EQ(ReadWholeFile(Root() + "\\others\\bunkatsudata.csv"),
                      ReadWholeFile(server->RootDir() + "\\data\\others\\bunkatsudata.csv"))
                << c.name << ": the splits arrived";
            EXPECT_EQ(FileCount(marketday), c.upToDate + 2) << c.name << ": the unlisted files are gone";
        }
        const std::string listed = std::string(c.prefix) + "0";
        int rows = 0;
        for (const LogRow& r : ReadLogRows(Root() + "\\log\\log.zfc")) rows += r.naiyo.find(listed) != std::string::npos;
        // The sync's listing, and the update check's of the same names in its login folder.
        EXPECT_GE(rows, c.logRowsMin) << c.name;
        EXPECT_LE(rows, 2) << c.name;
    }
}
