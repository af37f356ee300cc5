// Velkarta.exe as a user starts it: one borderless main window, a second copy that says
// so and leaves, the run framed in the program's own log, the folders and tables of a
// fresh profile, a document named on the command line, and the end of a session.
#include <gtest/gtest.h>
#include <winsock2.h>
#include <windows.h>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ChartFixture.h"
#include "ProcessMemory.h"
#include "ProgramProfile.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZCsvFile.h"
#include "ZFileFolder.h"
#include "Shared/CodeRules.h"
#include "model/ChartDocument.h"

namespace {

const char kProgram[] = "Velkarta.exe";

std::string Root() { return ProgramDataFolder("Velkarta"); }
std::string LogDb() { return Root() + "\\log\\log.zfc"; }

// Each test starts from an empty profile folder.
class VelkartaStart : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(FindWindowA("Velkarta", "Velkarta"), nullptr) << "a copy is already running";
        RemoveTree(Root());
    }
};

// "%04d-%02d-%02d" of today moved by `months` months.
std::string Day(int months)
{
    __time64_t now = _time64(nullptr);
    struct tm t {};
    _localtime64_s(&t, &now);
    t.tm_mon += months;
    t.tm_isdst = -1;
    _mktime64(&t);
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%d", &t);
    return text;
}

HWND StartedWindow(ProgramRun& run)
{
    HWND main = WaitForWindow("Velkarta", "Velkarta", run.Pid());
    EXPECT_NE(main, nullptr);
    return main;
}

// The names of the tables of a database file.
std::vector<std::string> Tables(const std::string& path)
{
    std::vector<std::string> names;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(SjisToUtf8(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return names;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return names;
}

// The value as the program shows it (Shift-JIS).
std::string Value(const std::string& path, const char* sql) { return Utf8ToSjis(DbValue(path, sql)); }

bool Contains(const std::vector<std::string>& names, const char* name)
{
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

}  // namespace

TEST_F(VelkartaStart, OpensOneBorderlessWindowAndRefusesASecondCopy)
{
    ProgramRun first(kProgram);
    HWND main = StartedWindow(first);
    ASSERT_NE(main, nullptr);

    LONG style = GetWindowLongA(main, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CAPTION);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(IsWindowVisible(main));
    // The first size moves the window to the saved rectangle: 100,100 to 1000,800.
    RECT rc{};
    PumpUntil([&] {
        GetWindowRect(main, &rc);
        return rc.bottom == 800;
    });
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 100);
    EXPECT_EQ(rc.right, 1000);
    EXPECT_EQ(rc.bottom, 800);
    EXPECT_NE(FindWindowExA(main, nullptr, "TitleBar", nullptr), nullptr);
    EXPECT_NE(FindWindowExA(main, nullptr, "maintpanel", nullptr), nullptr);

    ProgramRun second(kProgram);
    HWND box = WaitForWindow("#32770", "Velkarta", second.Pid());
    ASSERT_NE(box, nullptr) << "the second copy showed no message";
    EXPECT_EQ(MessageBoxText(box), "Velkartaはすでに起動しております。");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(second.WaitExit(), 0u);
    EXPECT_TRUE(IsWindow(main)) << "the running copy must stay untouched";

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.WaitExit(), 0u);
    EXPECT_EQ(FindWindowA("Velkarta", "Velkarta"), nullptr);
}

TEST_F(VelkartaStart, ACopyStillStartingWithoutItsWindowRefusesASecondOne)
{
    // What a first copy is in its first moments: its claim taken, no window made yet.
    HANDLE first = CreateMutexA(nullptr, FALSE, "Local\\Velkarta.single");
    ASSERT_NE(first, nullptr);
    ProgramRun second(kProgram);
    HWND box = WaitForWindow("#32770", "Velkarta", second.Pid());
    CloseHandle(first);
    ASSERT_NE(box, nullptr) << "the second copy went on";
    EXPECT_EQ(MessageBoxText(box), "Velkartaはすでに起動しております。");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(second.WaitExit(), 0u);
    EXPECT_FALSE(isliveDir((Root() + "\\tmp").c_str())) << "it touched no folder";
}

// A data server on a network that lets connections through to nothing: the first
// connection (the update check's, which starts first) is taken and never hears a word;
// later ones are closed at once, so that the start-up's own sync fails fast and the
// window shows while the check still waits.
class MuteServer {
public:
    MuteServer()
    {
        WSADATA data{};
        WSAStartup(MAKEWORD(2, 2), &data);
        sock = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof at;
        if (bind(sock, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && listen(sock, 16) == 0 &&
            getsockname(sock, reinterpret_cast<sockaddr*>(&at), &size) == 0)
            port = ntohs(at.sin_port);
        thread = std::thread([this] {
            for (SOCKET c; (c = accept(sock, nullptr, nullptr)) != INVALID_SOCKET;) {
                if (held == INVALID_SOCKET) held = c;
                else closesocket(c);
            }
        });
    }
    ~MuteServer()
    {
        closesocket(sock);
        thread.join();
        if (held != INVALID_SOCKET) closesocket(held);
        WSACleanup();
    }
    int Port() const { return port; }

private:
    SOCKET sock = INVALID_SOCKET, held = INVALID_SOCKET;
    int port = 0;
    std::thread thread;
};

// The profile's settings point the program's servers at 127.0.0.1:port.
bool UseServer(int port)
{
    CreateDirectoryA(Root().c_str(), nullptr);
    sqlite3* db = nullptr;
    if (sqlite3_open(SjisToUtf8(Root() + "\\settei.db").c_str(), &db) != SQLITE_OK) return false;
    const std::string sql = "CREATE TABLE koumokutb (koumoku TEXT primary key,value TEXT,sonota1 TEXT);"
                            "INSERT INTO koumokutb (koumoku,value) VALUES ('dataserver_host','127.0.0.1'),"
                            "('dataserver_port','" + std::to_string(port) + "');";
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

TEST_F(VelkartaStart, StartsAgainAtOnceAfterItsWindowIsClosedWithItsCloseButton)
{
    // The update check still waits for the mute server when the window closes.
    MuteServer server;
    ASSERT_NE(server.Port(), 0);
    ASSERT_TRUE(UseServer(server.Port()));
    ProgramRun first(kProgram);
    HWND main = StartedWindow(first);
    ASSERT_NE(main, nullptr);
    HWND bar = FindWindowExA(main, nullptr, "TitleBar", nullptr);
    HWND close = bar ? FindWindowExA(bar, nullptr, "zclosewindow", nullptr) : nullptr;
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(close) != 0; }, 30000));
    DWORD_PTR idle = 0;
    SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &idle);
    PostMessageA(close, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(close, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(main); }, 30000)) << "the window stayed";

    // Started while the first copy still ends: it waits for it instead of refusing.
    ProgramRun second(kProgram);
    HWND again = nullptr;
    HWND box = nullptr;
    PumpUntil([&] {
        again = WaitForWindow("Velkarta", "Velkarta", second.Pid(), 100);
        box = FindWindowA("#32770", "Velkarta");
        return again || box;
    }, 90000);
    if (box) PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(box, nullptr) << "the second start was refused as a second copy";
    ASSERT_NE(again, nullptr) << "the second start showed no window";
    EXPECT_EQ(first.WaitExit(1000), 0u) << "the first copy ends before the second shows its window";
    PostMessageA(again, WM_CLOSE, 0, 0);
    EXPECT_EQ(second.WaitExit(), 0u);
}

TEST_F(VelkartaStart, OfTwoCopiesStartedTogetherOneRunsAndTheOtherSaysSoAndLeaves)
{
    // Both start before either has a window: a search for the window lets both through.
    ProgramRun a(kProgram), b(kProgram);
    HWND box = nullptr;
    DWORD refused = 0;
    ASSERT_TRUE(PumpUntil([&] {
        if (!(box = FindWindowA("#32770", "Velkarta"))) return false;
        GetWindowThreadProcessId(box, &refused);
        return true;
    }, 60000)) << "neither copy was refused";
    ProgramRun& kept = refused == a.Pid() ? b : a;
    ProgramRun& gone = refused == a.Pid() ? a : b;
    ASSERT_TRUE(refused == a.Pid() || refused == b.Pid());
    EXPECT_EQ(MessageBoxText(box), "Velkartaはすでに起動しております。");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(gone.WaitExit(), 0u);
    HWND main = WaitForWindow("Velkarta", "Velkarta", kept.Pid(), 60000);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(PumpUntil([] { return isliveDir((Root() + "\\tmp\\createcsv").c_str()) != 0; }))
        << "the running copy's working folder stays";
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(kept.WaitExit(), 0u);
}

TEST_F(VelkartaStart, MakesTheFoldersAndTablesOfAFreshProfileAndFramesItsRunInTheLog)
{
    CreateDirectoryA(Root().c_str(), nullptr);
    CreateDirectoryA((Root() + "\\log").c_str(), nullptr);
    AddLogRow(LogDb(), Day(-4), "old row");
    AddLogRow(LogDb(), Day(-2), "recent row");
    // A stale temporary folder is emptied at every start.
    CreateDirectoryA((Root() + "\\tmp").c_str(), nullptr);
    WriteWholeFile(Root() + "\\tmp\\stale.txt", "x");

    ProgramRun run(kProgram);
    HWND main = StartedWindow(run);
    ASSERT_NE(main, nullptr);
    for (const char* folder : {"data", "data\\kabukadb", "data\\buckup", "data\\code", "tmp", "tmp\\createcsv",
                               "log", "vkmaster", "marketday", "ctrl", "others", "uploader"})
        EXPECT_NE(GetFileAttributesA((Root() + "\\" + folder).c_str()), INVALID_FILE_ATTRIBUTES) << folder;
    EXPECT_FALSE(FileExists(Root() + "\\tmp\\stale.txt"));
    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(run.WaitExit(), 0u);

    EXPECT_TRUE(Contains(Tables(Root() + "\\settei.db"), "koumokutb"));
    EXPECT_TRUE(Contains(Tables(Root() + "\\settei.db"), "aplirect"));
    EXPECT_TRUE(Contains(Tables(Root() + "\\graphdata.vkd"), "graphdata_tb"));
    EXPECT_TRUE(Contains(Tables(Root() + "\\bunseki.db"), "bunsekitb"));
    EXPECT_TRUE(Contains(Tables(Root() + "\\fileopenhis.db"), "fileopentb"));
    EXPECT_TRUE(Contains(Tables(Root() + "\\searchhis.db"), "searchhistb"));
    EXPECT_TRUE(Contains(Tables(Root() + "\\data\\kabukadb\\kabuka.db"), "kabukadb"));
    EXPECT_FALSE(GetFileAttributesA((Root() + "\\tmp").c_str()) != INVALID_FILE_ATTRIBUTES)
        << "the temporary folder goes at exit";
    // Exit keeps the tool styles and scales, and the window rectangle.
    EXPECT_EQ(Value(Root() + "\\settei.db", "SELECT value FROM koumokutb WHERE koumoku='jyuji_sencr'"), "0,104,183");
    EXPECT_EQ(Value(Root() + "\\settei.db", "SELECT value FROM koumokutb WHERE koumoku='d_x_haba_p'"), "5");
    EXPECT_EQ(Value(Root() + "\\settei.db", "SELECT value FROM koumokutb WHERE koumoku='buckupcreate_ch'"), "1");

    std::vector<LogRow> rows = ReadLogRows(LogDb());
    ASSERT_GE(rows.size(), 3u);
    size_t start = rows.size();
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_NE(rows[i].naiyo, "old row");
        if (rows[i].naiyo == "****** velkarta_start ******") start = i;
    }
    ASSERT_LT(start, rows.size());
    EXPECT_EQ(rows[start - 1].naiyo, "recent row");
    EXPECT_EQ(rows.back().naiyo, "****** velkarta_end ******");
    EXPECT_EQ(rows.back().date, Day(0));
    EXPECT_EQ(rows.back().time.size(), 8u);

    std::string text = ReadWholeFile(Root() + "\\log\\log.txt");
    std::string tail = rows.back().date + "," + rows.back().time + ",****** velkarta_end ******\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_NE(text.find(",****** velkarta_start ******\r\n"), std::string::npos);
    EXPECT_EQ(text.find("old row"), std::string::npos);
}

TEST_F(VelkartaStart, OpensTheDocumentNamedOnTheCommandLineWithoutItsQuotes)
{
    TempDir dir("vkdoc");
    const std::string doc = dir.File("チャート.vkrt");
    ChartDocumentContent content;
    ASSERT_TRUE(NewChartDocument(doc.c_str(), &content, nullptr));
    ProgramRun run(kProgram, " \"" + doc + "\"");
    HWND main = StartedWindow(run);
    ASSERT_NE(main, nullptr);
    // The document thread reads it; only an opened document joins the recent list.
    PumpUntil([&] { return Value(Root() + "\\fileopenhis.db", "SELECT path FROM fileopentb") == doc; }, 60000);
    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(run.WaitExit(), 0u);
    EXPECT_EQ(Value(Root() + "\\fileopenhis.db", "SELECT path FROM fileopentb"), doc);
}

TEST_F(VelkartaStart, ACommandLinePathTooLongForAPathIsLoggedAndNotOpened)
{
    const std::string doc = "C:\\" + std::string(280, 'a') + ".vkrt";
    ProgramRun run(kProgram, " \"" + doc + "\"");
    HWND main = StartedWindow(run);
    ASSERT_NE(main, nullptr);
    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(run.WaitExit(), 0u);
    bool logged = false;
    for (const LogRow& r : ReadLogRows(LogDb()))
        logged = logged || r.naiyo == "コマンドラインのファイル名が長すぎるため開きませんでした";
    EXPECT_TRUE(logged);
    EXPECT_EQ(Value(Root() + "\\fileopenhis.db", "SELECT count(*) FROM fileopentb"), "0");
}

TEST_F(VelkartaStart, EndOfSessionFalseDoesNothingAndTrueSavesWhatExitSaves)
{
    ProgramRun run(kProgram);
    HWND main = StartedWindow(run);
    ASSERT_NE(main, nullptr);
    SendMessageA(main, WM_ENDSESSION, FALSE, 0);
    for (const LogRow& r : ReadLogRows(LogDb())) EXPECT_NE(r.naiyo, "****** velkarta_end_endsession ******");
    EXPECT_EQ(Value(Root() + "\\settei.db", "SELECT value FROM koumokutb WHERE koumoku='jyuji_sencr'"), "");

    SendMessageA(main, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(ReadLogRows(LogDb()).back().naiyo, "****** velkarta_end_endsession ******");
    EXPECT_EQ(Value(Root() + "\\settei.db", "SELECT value FROM koumokutb WHERE koumoku='jyuji_sencr'"), "0,104,183");
    EXPECT_EQ(Value(Root() + "\\settei.db", "SELECT left FROM aplirect"), "100");
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(), 0u);
}

namespace {

// A sound start of the program over the fixture profile takes a few seconds and about
// 90 MB (seen: 3 to 5 s, 92 MB); these bounds leave it room on a loaded machine.
constexpr DWORD kStartLimitMs = 60000;
constexpr double kStartMemoryMb = 160;

// What a start over a profile cost: whether the main window showed and answered a message
// within the limit (the first chart is loaded before the window shows), how long that
// took, and the program's peak memory by then.
struct StartCost {
    bool answered = false;
    DWORD ms = 0;
    double peakWorkingSetMb = 0, peakCommittedMb = 0;
};

StartCost StartAnswered(ProgramRun& run, DWORD limitMs)
{
    StartCost cost;
    const DWORD start = GetTickCount();
    HWND main = nullptr;
    cost.answered = PumpUntil([&] {
        if (!main) main = WaitForWindow("Velkarta", "Velkarta", run.Pid(), 100);
        DWORD_PTR result = 0;
        return main && SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 100, &result) != 0;
    }, limitMs);
    cost.ms = GetTickCount() - start;
    const PROCESS_MEMORY_COUNTERS m = ProcessMemory(run.Process());
    cost.peakWorkingSetMb = m.PeakWorkingSetSize / 1048576.0;
    cost.peakCommittedMb = m.PeakPagefileUsage / 1048576.0;
    return cost;
}

void CloseAndWait(ProgramRun& run)
{
    if (HWND main = WaitForWindow("Velkarta", "Velkarta", run.Pid(), 1000)) PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(60000), 0u);
}

// The log rows of this run that hold `text`.
std::vector<std::string> LoggedWith(const std::string& text)
{
    std::vector<std::string> rows;
    for (const LogRow& r : ReadLogRows(LogDb()))
        if (r.naiyo.find(text) != std::string::npos) rows.push_back(r.naiyo);
    return rows;
}

class VelkartaReferenceFiles : public VelkartaStart {};

// The profile's market-day file: the fixture's days of the coming three months, then
// `extra`.
void WriteMarketDays(const std::string& extra)
{
    WriteWholeFile(Root() + "\\marketday\\marketday_jpn.csv",
                   FixtureMarketDays(DaysFromToday(0), DaysFromToday(90)) + extra);
}

// Bars of code 9999, the code shown first, for the weekdays of the last `years` years.
void LengthenHistory(int years)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(SjisToUtf8(Root() + "\\data\\kabukadb\\kabuka.db").c_str(), &db), SQLITE_OK);
    InsertFixtureRows(db, FixtureRows(FixtureDays{"9999", DaysFromToday(-years * 365), LastTradedDay(),
                                                  ProfileSplitDay(), ProfileGapMonth()}));
    sqlite3_close(db);
}

// The server's analysis definitions: `count` lagging spans of period `period`.
void WriteLaggingSpans(int count, const char* period)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "遅行スパン" + std::to_string(i) + "\t1\t50,205,50\t1\t1\t\t2\t" + period + "\t\t124,252,0\r\n";
    WriteWholeFile(Root() + "\\others\\bunseki.csv", SjisToUtf8(text));
}

// A code list of `codes` codes whose names are `nameBytes` bytes long.
void WriteCodeListOfLongNames(size_t codes, size_t nameBytes)
{
    const std::string name(nameBytes, 'n');
    WriteLines(Root() + "\\others\\code_info.csv", codes,
               [&name](size_t i) { return std::to_string(100000 + i) + "," + name + ",x,y\r\n"; });
}

}  // namespace

// A reference file within its caps that cost the start minutes on the window's thread or
// gigabytes (a row of the log per line, a bar per far-future or repeated day, a walk of the
// bars at each bar of an analysis line, a code list read whole for its bytes) now costs a
// bounded start and at most one log line.
TEST_F(VelkartaReferenceFiles, AReferenceFileCostsABoundedStartAndAtMostOneLogLine)
{
    // Sixty-four lagging spans over 55 years of daily bars keep a node per bar each: more
    // memory than a start over the fixture, for a sound program too (seen: 4 s, 216 MB).
    // A walk of the bars at each bar of each line kept the window from answering for more
    // than a minute and a half.
    constexpr double kLongHistoryMemoryMb = 600;
    constexpr DWORD kLongHistoryLimitMs = 30000;
    struct Case {
        const char* what;
        std::function<void()> write;  // the files of the profile besides the fixture's
        const char* about;            // a text of each log line about the file
        const char* logged;           // what its one log line says; null: the file is taken without one
        double memoryMb = kStartMemoryMb;
        DWORD limitMs = kStartLimitMs;
    } cases[] = {
        {"twenty thousand lines that are no date", [] { WriteMarketDays(Repeated("not a day\r\n", 20000)); },
         "営業日ファイル", "の日付でない行 20000 件"},
        {"every day up to the year 3000", [] { WriteMarketDays(FixtureMarketDays(DaysFromToday(91), "3000-12-31")); },
         "営業日ファイル", "より先の日付"},
        {"a day of the year repeated 990,000 times",
         [] { WriteMarketDays(Repeated(DaysFromToday(91) + "\r\n", 990000)); }, "営業日ファイル",
         "の前の日付より後でない日付 989999 件"},
        {"64 lagging spans of a period past 55 years of bars",
         [] {
             LengthenHistory(55);
             WriteLaggingSpans(64, "999999999");
         },
         "bunseki.csv", nullptr, kLongHistoryMemoryMb, kLongHistoryLimitMs},
        {"20,000 codes of 10 KB names", [] { WriteCodeListOfLongNames(kCodeListMaxCodes, 10 * 1024); },
         "銘柄コードのCSVファイル", "（ファイルが 20480000 バイトを超えています）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeProfile(false);
        c.write();
        ProgramRun run(kProgram);
        const StartCost cost = StartAnswered(run, c.limitMs);
        EXPECT_TRUE(cost.answered) << "the window did not answer within " << c.limitMs / 1000 << " s";
        EXPECT_LT(cost.peakWorkingSetMb, c.memoryMb);
        EXPECT_LT(cost.peakCommittedMb, c.memoryMb);
        std::printf("[ figures  ] %s: answered after %lu ms, peak working set %.0f MB, committed %.0f MB\n", c.what,
                    static_cast<unsigned long>(cost.ms), cost.peakWorkingSetMb, cost.peakCommittedMb);
        CloseAndWait(run);
        const std::vector<std::string> rows = LoggedWith(c.about);
        EXPECT_EQ(rows.size(), c.logged ? 1u : 0u) << "the log lines about the file";
        if (c.logged && rows.size() == 1) {
            EXPECT_NE(rows[0].find(c.logged), std::string::npos) << rows[0];
        }
    }
}

namespace {

// The five standard lines as the data server lists them (tab-separated, UTF-8 once
// converted).
const char* const kStandardLines[] = {
    "転換線\t1\t52,101,255\t1\t1\t\t1\t9\t\t100,149,237",
    "基準線\t1\t255,99,71\t1\t1\t\t1\t26\t\t255,127,80",
    "遅行スパン\t1\t50,205,50\t1\t1\t\t2\t26\t\t124,252,0",
    "先行スパン1\t1\t255,165,0\t1\t1\t\t3\t26\t\t255,215,0",
    "先行スパン2\t1\t147,112,219\t1\t1\t\t4\t52\t\t186,160,255",
};

std::string BunsekiFile(int extraLines)
{
    std::string text;
    for (const char* line : kStandardLines) text += line + std::string("\r\n");
    for (int i = 0; i < extraLines; ++i) text += "追加線" + std::to_string(i) + "\t1\t0,0,0\t1\t1\t\t1\t9\t\t0,0,0\r\n";
    return SjisToUtf8(text);
}

std::string BunsekiDb() { return Root() + "\\bunseki.db"; }

// The names of bunsekitb in table order, joined by blanks (Shift-JIS), or their count
// when there are more than a chart takes.
std::string BunsekiNames()
{
    const std::string count = Value(BunsekiDb(), "SELECT count(*) FROM bunsekitb");
    if (std::atoi(count.c_str()) > 64) return count + " lines";
    return Value(BunsekiDb(), "SELECT group_concat(graphmei, ' ') FROM (SELECT graphmei FROM bunsekitb ORDER BY rowid)");
}

// The program started, its window shown and the start-up's work done (the window's thread
// answers): the milliseconds that took and the bytes the process has committed then.
struct StartFigures {
    DWORD ms = 0;
    SIZE_T committed = 0;
};

StartFigures StartAndClose()
{
    StartFigures f;
    const DWORD started = GetTickCount();
    ProgramRun run(kProgram);
    HWND main = StartedWindow(run);
    if (!main) return f;
    SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 60000, nullptr);
    f.ms = GetTickCount() - started;
    f.committed = ProcessMemory(run.Process()).PagefileUsage;
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(), 0u);
    return f;
}

bool LoggedStartingWith(const std::string& prefix)
{
    for (const LogRow& row : ReadLogRows(LogDb()))
        if (row.naiyo.rfind(prefix, 0) == 0) return true;
    return false;
}

}  // namespace

// Ten thousand extra lines in the server's analysis definitions kept the window from
// answering for most of a minute and took gigabytes: the file is refused whole, and the
// table keeps the lines it had.
TEST_F(VelkartaReferenceFiles, AnAnalysisFileOfMoreLinesThanAChartTakesIsRefusedWhole)
{
    MakeProfile(false);
    WriteWholeFile(Root() + "\\others\\bunseki.csv", BunsekiFile(0));
    StartAndClose();
    const std::string standard = BunsekiNames();
    ASSERT_EQ(standard, "転換線 基準線 遅行スパン 先行スパン1 先行スパン2");

    WriteWholeFile(Root() + "\\others\\bunseki.csv", BunsekiFile(10000));
    ProgramRun run(kProgram);
    const StartCost cost = StartAnswered(run, kStartLimitMs);
    EXPECT_TRUE(cost.answered) << "the window did not answer within " << kStartLimitMs / 1000 << " s";
    EXPECT_LT(cost.peakWorkingSetMb, kStartMemoryMb);
    EXPECT_LT(cost.peakCommittedMb, kStartMemoryMb);
    std::printf("[ figures  ] 10,005 analysis lines: answered after %lu ms, peak working set %.0f MB, committed %.0f MB\n",
                static_cast<unsigned long>(cost.ms), cost.peakWorkingSetMb, cost.peakCommittedMb);
    CloseAndWait(run);
    EXPECT_EQ(BunsekiNames(), standard);
    EXPECT_EQ(LoggedWith("分析グラフの定義ファイル bunseki.csv は 10005 件あり、上限の 64 件を超えるため使いませんでした")
                  .size(),
              1u);
}

// The refresh at the start only adds lines and follows the file in their calculation: a
// line the server stopped listing stays with what the user chose for it (it had been
// deleted with its shown flag and colour), and so does a line the user made on the
// analysis page.
TEST_F(VelkartaReferenceFiles, TheAnalysisTableKeepsTheLinesAFileNoLongerGivesAndTheUsersOwnLines)
{
    MakeProfile(false);
    WriteWholeFile(Root() + "\\others\\bunseki.csv", BunsekiFile(3));
    StartAndClose();
    // What the analysis page writes for a line the user registers there, and for a line
    // of the file the user hides and colours.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(SjisToUtf8(BunsekiDb()).c_str(), &db), SQLITE_OK);
    const std::string mine = SjisToUtf8("INSERT INTO bunsekitb (graphmei,hyouji_bl,cr,width,sensyu,siki,sonota1,sonota2,"
                                        "sonota3,sonota4) VALUES ('自分の線','1','0,0,0','1','1','','1','5','','0,0,0');"
                                        "UPDATE bunsekitb SET hyouji_bl='0',cr='1,2,3',width='3' WHERE graphmei='追加線2';");
    ASSERT_EQ(sqlite3_exec(db, mine.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    WriteWholeFile(Root() + "\\others\\bunseki.csv", BunsekiFile(1));
    ProgramRun run(kProgram);
    ASSERT_TRUE(StartAnswered(run, kStartLimitMs).answered);
    CloseAndWait(run);
    EXPECT_EQ(BunsekiNames(), "転換線 基準線 遅行スパン 先行スパン1 先行スパン2 追加線0 追加線1 追加線2 自分の線");
    EXPECT_EQ(Value(BunsekiDb(), SjisToUtf8("SELECT hyouji_bl||':'||cr||':'||width FROM bunsekitb WHERE "
                                            "graphmei='追加線2'").c_str()),
              "0:1,2,3:3");
}

// A code list of more codes than any market lists is refused whole at the start, with one
// log line that says why; the start costs what it costs with a short list. The bound on
// the list's fields let a quarter of a million codes of four fields through, each an
// entry of the master and the working lists before the window showed.
TEST_F(VelkartaStart, ACodeListOfMoreCodesThanAnyMarketListsIsRefusedWholeAndLogged)
{
    MakeProfile(false);
    const StartFigures shortList = StartAndClose();
    ASSERT_GT(shortList.committed, 0u);
    const std::string refusal = "銘柄コードのCSVファイルを読み込みませんでした（銘柄が 20000 件を超えています）: ";
    EXPECT_FALSE(LoggedStartingWith(refusal));

    std::string codes;
    codes.reserve(kCsvMaxListCells * 5);
    for (size_t i = 0; i < kCsvMaxListCells / 4; ++i) codes += std::to_string(100000 + i) + ",x,y,z\r\n";
    ASSERT_TRUE(WriteWholeFile(Root() + "\\others\\code_info.csv", codes));
    const StartFigures longList = StartAndClose();
    ASSERT_GT(longList.committed, 0u);
    EXPECT_LT(longList.ms, shortList.ms + 15000) << "the start with " << kCsvMaxListCells / 4 << " codes";
    const double grewMb = (static_cast<double>(longList.committed) - shortList.committed) / (1024.0 * 1024.0);
    EXPECT_LT(grewMb, 50.0) << "the start with " << kCsvMaxListCells / 4 << " codes";
    EXPECT_TRUE(LoggedStartingWith(refusal));
}
