// Start and exit of Velkarta.exe beside a bare window program: the time from process
// start to the first chart painted (the main window laid out at its saved rectangle and
// the daily chart's candles on the screen), and from the click on the close button (the
// bare window: WM_CLOSE), made once the program is idle, to the process's end. The
// bare program is this executable started with "--bare": one window, shown, closed on
// WM_CLOSE. Medians of five runs each, in a fresh profile with the sample data whose
// first code is given thirty years of bars (1995 on). Then the same start with a code
// list of 4,000 codes, as a real list has, and the opening of the settings page that
// shows that list (command 173, as the menu item gives it): the time until the program
// answers again with the page shown, and the memory the page took.
//
// The first argument, when given, is the folder of the programs to start (such as another
// build's bin), for figures before and after a change.
#include <windows.h>
#include <shlobj.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../BenchClock.h"
#include "../KabukaWalk.h"
#include "FtpsStandin.h"
#include "Pixels.h"
#include "ProcessMemory.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZSqlElement.h"

namespace {

const int kRuns = 5;

// A folder of the build tree beside the benchmarks' own (build\testbin): "bin" holds the
// programs, "standins" the development tools.
std::string BuildFolder(const char* name)
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self);
    path.resize(path.find_last_of('\\'));
    return path.substr(0, path.find_last_of('\\') + 1) + name;
}

LRESULT CALLBACK BareProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

int RunBare()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = BareProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "BareWindow";
    RegisterClassA(&wc);
    HWND w = CreateWindowExA(0, "BareWindow", "Bare", WS_POPUP | WS_VISIBLE, 100, 100, 1000, 700, nullptr, nullptr,
                             wc.hInstance, nullptr);
    UpdateWindow(w);
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
    return 0;
}

// The visible top-level window of class and title of the process, within 60 s.
HWND WaitWindow(const char* cls, const char* title, DWORD pid)
{
    for (int i = 0; i < 12000; ++i) {
        for (HWND w = FindWindowExA(nullptr, nullptr, cls, title); w; w = FindWindowExA(nullptr, w, cls, title)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == pid && IsWindowVisible(w)) return w;
        }
        Sleep(5);
    }
    return nullptr;
}

// Waits (at most 60 s) until the window shows its daily chart's candles.
bool WaitChart(HWND main)
{
    for (int i = 0; i < 6000; ++i) {
        HWND plot = FindVisibleChild(main, "GraphPlotAreaPanel");
        if (plot && OffBackground(CaptureChild(plot)) > 5000) return true;
        Sleep(10);
    }
    return false;
}

// Closes the window as a user does: a click on the title bar's close button where there
// is one (Velkarta), WM_CLOSE otherwise (the bare window).
void CloseByButton(HWND w)
{
    HWND bar = FindWindowExA(w, nullptr, "TitleBar", nullptr);
    HWND close = bar ? FindWindowExA(bar, nullptr, "zclosewindow", nullptr) : nullptr;
    if (!close) {
        PostMessageA(w, WM_CLOSE, 0, 0);
        return;
    }
    PostMessageA(close, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(close, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

// The milliseconds of one run: to the window shown, laid out at its saved rectangle and
// showing its chart, and from WM_CLOSE to the process's end.
struct Times {
    double shown = 0, laidOut = 0, painted = 0, exit = 0;
};

bool Run(const std::string& command, const char* cls, const char* title, bool chart, Times& t)
{
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string cmd = command;
    const long long t0 = bench::Ticks();
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    HWND w = WaitWindow(cls, title, pi.dwProcessId);
    t.shown = 1000.0 * bench::Seconds(t0);
    // The main window's first WM_SIZE moves it to its saved rectangle (bottom 800).
    for (int i = 0; w && chart && i < 12000; ++i) {
        RECT r;
        GetWindowRect(w, &r);
        if (r.bottom == 800) break;
        Sleep(5);
    }
    t.laidOut = 1000.0 * bench::Seconds(t0);
    const bool painted = !w || !chart || WaitChart(w);
    t.painted = 1000.0 * bench::Seconds(t0);
    // The close is timed from a program that is idle: what it does after its first
    // paint (the dialogs it builds then) is not part of its exit.
    DWORD_PTR answer = 0;
    if (w) SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer);
    const long long t1 = bench::Ticks();
    if (w) CloseByButton(w);
    const bool ended = WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0;
    t.exit = 1000.0 * bench::Seconds(t1);
    if (!ended) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return w && ended && painted;
}

// The milliseconds from the command that shows the code-list page to the program answering
// again with the page's table on the screen, and the megabytes the program committed for it.
struct PageTimes {
    double ms = 0, mb = 0;
};

bool OpenCodePage(const std::string& command, PageTimes& t)
{
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string cmd = command;
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    HWND w = WaitWindow("Velkarta", "Velkarta", pi.dwProcessId);
    HWND panel = w ? FindWindowExA(w, nullptr, "maintpanel", nullptr) : nullptr;
    bool shown = panel && WaitChart(w);
    if (shown) {
        SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, 60000, nullptr);
        const SIZE_T before = ProcessMemory(pi.hProcess).PagefileUsage;
        const long long t0 = bench::Ticks();
        PostMessageA(panel, WM_COMMAND, 173, 0);
        shown = false;
        for (int i = 0; !shown && i < 12000; ++i) {
            for (HWND d = FindWindowExA(nullptr, nullptr, nullptr, nullptr); d && !shown;
                 d = FindWindowExA(nullptr, d, nullptr, nullptr)) {
                DWORD owner = 0;
                GetWindowThreadProcessId(d, &owner);
                shown = owner == pi.dwProcessId && IsWindowVisible(d) && FindVisibleChild(d, "CodeTablePanel");
            }
            if (!shown) Sleep(5);
        }
        SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, 60000, nullptr);
        t.ms = 1000.0 * bench::Seconds(t0);
        t.mb = (static_cast<double>(ProcessMemory(pi.hProcess).PagefileUsage) - before) / (1024.0 * 1024.0);
    }
    if (w) PostMessageA(w, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return shown;
}

void MeasureCodePage(const char* name, const std::string& command)
{
    std::vector<double> ms, mb;
    for (int i = 0; i < kRuns; ++i) {
        PageTimes t;
        if (!OpenCodePage(command, t)) {
            std::printf("%s: run %d failed\n", name, i + 1);
            return;
        }
        ms.push_back(t.ms);
        mb.push_back(t.mb);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(mb.begin(), mb.end());
    std::printf("%-10s code page %8.1f ms   %+8.1f MB   (medians of %d)\n", name, ms[ms.size() / 2], mb[mb.size() / 2],
                kRuns);
}

// The seeded code list followed by made-up codes up to 4,000, as the data server lists
// them (no title row), in the profile and on the server.
bool UseLongCodeList(const std::string& root, FtpsStandin& server, const std::string& seeded)
{
    std::string codes = seeded;
    for (int code = 1301; code < 1301 + 3996; ++code) {
        const std::string c = std::to_string(code);
        codes += c + "," + SjisToUtf8("銘柄" + c + ",業種" + std::to_string(code % 33) + ",東証プライム") + "\r\n";
    }
    return WriteWholeFile(root + "\\others\\code_info.csv", codes) &&
           WriteWholeFile(server.RootDir() + "\\data\\others\\code_info.csv", codes);
}

double Median(std::vector<Times>& runs, double Times::*field)
{
    std::sort(runs.begin(), runs.end(), [field](const Times& a, const Times& b) { return a.*field < b.*field; });
    return runs[runs.size() / 2].*field;
}

void Measure(const char* name, const std::string& command, const char* cls, const char* title, bool chart)
{
    std::vector<Times> runs;
    for (int i = 0; i < kRuns; ++i) {
        Times t;
        if (!Run(command, cls, title, chart, t)) {
            std::printf("%s: run %d failed\n", name, i + 1);
            return;
        }
        runs.push_back(t);
    }
    const double shown = Median(runs, &Times::shown), laidOut = Median(runs, &Times::laidOut);
    const double painted = Median(runs, &Times::painted), exit = Median(runs, &Times::exit);
    std::printf("%-10s start %8.1f ms   exit %8.1f ms   (window %.1f, laid out %.1f; medians of %d)\n", name, painted,
                exit, shown, laidOut, kRuns);
}

// The seeded first code (0101, from 2010 on) gets the years 1995 to 2009 before its
// bars: a walk scaled to end where the sample series begins.
bool ThirtyYears()
{
    char appdata[MAX_PATH];
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, appdata))) return false;
    const std::string path = std::string(appdata) + "\\Velkarta\\data\\kabukadb\\kabuka.db";
    sqlite3* db = nullptr;
    if (sqlite3_open(SQL_PathName(path.c_str()).c_str(), &db) != SQLITE_OK) return false;
    double first = 0;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT open, (SELECT count(*) FROM kabukadb WHERE code='0101' AND date < '2010-01-01') "
                           "FROM kabukadb WHERE code='0101' ORDER BY date LIMIT 1", -1, &st, nullptr);
    bool already = false;
    if (sqlite3_step(st) == SQLITE_ROW) {
        first = sqlite3_column_double(st, 0);
        already = sqlite3_column_int(st, 1) > 0;
    }
    sqlite3_finalize(st);
    bool ok = first > 0;
    if (ok && !already) {
        std::vector<std::string> days;
        for (const std::string& d : bench::Weekdays(1995, 15, 1))
            if (d < "2010-01-01") days.push_back(d);
        bench::Walk walk;
        double price = 1000;
        std::vector<bench::Bar> bars;
        for (size_t i = 0; i < days.size(); ++i) bars.push_back(bench::NextBar(walk, price));
        const double scale = first / price;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO kabukadb (code,date,open,high,low,close,volume) VALUES ('0101',?,?,?,?,?,?)",
                           -1, &st, nullptr);
        for (size_t i = 0; ok && i < days.size(); ++i) {
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, days[i].c_str(), -1, SQLITE_TRANSIENT);
            const double p[4] = {bars[i].open, bars[i].high, bars[i].low, bars[i].close};
            for (int k = 0; k < 4; ++k) sqlite3_bind_double(st, 2 + k, static_cast<int>(p[k] * scale * 10) / 10.0);
            sqlite3_bind_int64(st, 6, bars[i].volume);
            ok = sqlite3_step(st) == SQLITE_DONE;
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    return ok;
}

// Puts the seeded profile's reference files on the stand-in server and points the
// program's settings at it.
bool UseStandinServer(const std::string& root, FtpsStandin& server)
{
    const char* const files[][2] = {{"others\\code_info.csv", "others\\code_info.csv"},
                                    {"others\\bunkatsudata.csv", "others\\bunkatsudata.csv"},
                                    {"others\\bunseki.csv", "others\\bunseki.csv"},
                                    {"marketday\\marketday_jpn.csv", "marketday\\marketday_jpn.csv"}};
    for (const auto& f : files) {
        const std::string local = root + "\\" + f[0];
        if (FileExists(local) && !WriteWholeFile(server.RootDir() + "\\data\\" + f[1], ReadWholeFile(local)))
            return false;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(SQL_PathName((root + "\\settei.db").c_str()).c_str(), &db) != SQLITE_OK) return false;
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS 'koumokutb' (koumoku TEXT primary key,value TEXT,sonota1 TEXT);",
                 nullptr, nullptr, nullptr);
    const std::string rows[][2] = {{"dataserver_host", "localhost"},
                                   {"dataserver_port", std::to_string(server.Port())},
                                   {"update_ftp_user", "update"},
                                   {"update_ftp_password", "update-pass"},
                                   {"data_ftp_user", "data"},
                                   {"data_ftp_password", "data-pass"}};
    bool ok = true;
    for (const auto& [key, value] : rows) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "REPLACE INTO koumokutb (koumoku,value) VALUES (?,?);", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(st) == SQLITE_DONE && ok;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ok;
}

// The host's load average over the last minute, as Linux reports it.
std::string LoadAverage()
{
    const std::string line = ReadWholeFile(HostToWindowsPath("/proc/loadavg"));
    return line.substr(0, line.find(' '));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--bare") return RunBare();
    const std::string folder = argc > 1 ? argv[1] : BuildFolder("bin");
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string seed = "\"" + BuildFolder("standins") + "\\velkarta_seed.exe\"";
    if (CreateProcessA(nullptr, seed.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        WaitForSingleObject(pi.hProcess, 120000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    if (!ThirtyYears()) std::printf("the thirty-year code could not be written\n");
    FtpsStandin* server = FtpsStandin::Get();
    if (!server || !UseStandinServer(ProgramDataFolder("Velkarta"), *server)) {
        std::printf("the stand-in data server did not start\n");
        return 1;
    }
    std::printf("load average %s\n", LoadAverage().c_str());
    std::printf("programs in %s\n", folder.c_str());
    const std::string velkarta = "\"" + folder + "\\Velkarta.exe\"";
    Measure("bare", "\"" + std::string(self) + "\" --bare", "BareWindow", "Bare", false);
    Measure("Velkarta", velkarta, "Velkarta", "Velkarta", true);
    const std::string root = ProgramDataFolder("Velkarta");
    const std::string seeded = ReadWholeFile(root + "\\others\\code_info.csv");
    if (UseLongCodeList(root, *server, seeded)) {
        Measure("4000 codes", velkarta, "Velkarta", "Velkarta", true);
        MeasureCodePage("4000 codes", velkarta);
    } else {
        std::printf("the 4,000-code list could not be written\n");
    }
    // The next run starts from the seeded list again.
    WriteWholeFile(root + "\\others\\code_info.csv", seeded);
    WriteWholeFile(server->RootDir() + "\\data\\others\\code_info.csv", seeded);
    std::printf("load average %s\n", LoadAverage().c_str());
    FtpsStandin::Shutdown();
    return 0;
}
