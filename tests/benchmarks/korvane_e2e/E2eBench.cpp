// The running Korvane.exe asked through the framework's pipe client: 1,000 one-code
// queries (a year of history) while it is idle, and again while it runs a day update of
// 4,000 codes on the downloader stand-in. Median and 95th percentile of each, and how
// long the update took. The program runs from a copy beside the stand-ins, in a profile
// of 4,000 codes with a year of bars each, made afresh.
#include <sqlite3.h>
#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

#include "korvane_common/KorvaneBench.h"
#include "model/PipeServer.h"
#include "model/StoreDb.h"
#include "ZPipeClient.h"
#include "ZSqlElement.h"

namespace {

constexpr int kCodes = 4000;
const char kPipe[] = "\\\\.\\pipe\\korvanePipe";

// Cuts the last component: "C:\a\b.exe" gives "C:\a". A path without a backslash comes back whole,
// since substr then takes everything.
std::string Folder(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

std::string Profile()
{
    char appData[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    return std::string(appData) + "\\korvane";
}

// Works depth first, because RemoveDirectoryA only removes an empty directory. Skipping "." and
// ".." keeps the recursion from re-entering the same folder or climbing out of it. The search
// handle is closed before the removal, as an open one would hold the directory. A missing folder
// simply does nothing.
void RemoveTree(const std::string& dir)
{
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &f);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = f.cFileName;
            if (name == "." || name == "..") continue;
            if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(dir + "\\" + name);
            else DeleteFileA((dir + "\\" + name).c_str());
        } while (FindNextFileA(h, &f));
        FindClose(h);
    }
    RemoveDirectoryA(dir.c_str());
}

std::string Today()
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    char text[16];
    snprintf(text, sizeof text, "%04d-%02d-%02d", t.wYear, t.wMonth, t.wDay);
    return text;
}

// The program and its DLLs beside the stand-ins.
std::string CopyProgram()
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    // The first Folder strips the executable's name and the second strips testbin, so
    // build\testbin\x.exe leads to build\bin.
    const std::string bin = Folder(Folder(self)) + "\\bin";  // beside build\testbin
    const std::string to = kbench::TempPath("korvane-e2e-bench");
    CreateDirectoryA(to.c_str(), nullptr);
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((bin + "\\*.dll").c_str(), &f);
    if (h != INVALID_HANDLE_VALUE) {
        do CopyFileA((bin + "\\" + f.cFileName).c_str(), (to + "\\" + f.cFileName).c_str(), FALSE);
        while (FindNextFileA(h, &f));
        FindClose(h);
    }
    CopyFileA((bin + "\\Korvane.exe").c_str(), (to + "\\Korvane.exe").c_str(), FALSE);
    for (const char* name : {"quotefetch.exe", "indexfetch.exe"})
        CopyFileA((std::string(ZSUITE_STANDINS_DIR) + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE);
    return to;
}

// Removes the current account's korvane profile entirely, so nothing it held before survives a
// run.
void SeedProfile()
{
    RemoveTree(Profile());
    // Parents come before children, since CreateDirectoryA makes one level at a time; the empty
    // name makes the profile folder itself.
    for (const char* folder : {"", "\\data", "\\data\\kabukadb", "\\others"})
        CreateDirectoryA((Profile() + folder).c_str(), nullptr);
    ZSqlElement db;
    OpenKabukaDb(&db, (Profile() + "\\data\\kabukadb").c_str());
    kbench::FillBars(*db.GetDb(), kCodes, bench::Weekdays(2024, 1, 1));
    // Closed before main starts the program, so this process holds no connection while the program
    // opens the same file.
    SQL_Close(&db);
    if (FILE* f = fopen((Profile() + "\\others\\code_info.csv").c_str(), "wb")) {
        for (int c = 0; c < kCodes; ++c) fprintf(f, "%s,n,s,m\r\n", kbench::Code(c).c_str());
        fclose(f);
    }
}

void Report(const char* what, const std::vector<double>& ms)
{
    printf("%-40s n=%4zu  median %7.3f ms  p95 %7.3f ms\n", what, ms.size(), kbench::Percentile(ms, 0.5),
           kbench::Percentile(ms, 0.95));
}

// The code changes with i and wraps after kCodes (4001 asks for 1301), so successive queries read
// different parts of the table.
std::string YearOf(int i)
{
    return "SELECT code,date,open,high,low,close,volume FROM kabukadb WHERE code='" + kbench::Code(i % kCodes) +
           "' AND date >= '2024-01-01' ORDER BY date";
}

// Each call begins again at the first code, so Queries(10) asks for 1300 to 1309 every time. The
// SQL text is built before the clock starts.
std::vector<double> Queries(int times)
{
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        const std::string sql = YearOf(i);
        const double t0 = kbench::NowMs();
        SendCommandToPipe(kPipe, sql);
        ms.push_back(kbench::NowMs() - t0);
    }
    return ms;
}

// Where a reply's time goes: the pipe's round trip to the program with the least reply
// ("SELECT 1"), and the query with its text on a connection of this process (no pipe).
void Breakdown()
{
    std::vector<double> trip;
    for (int i = 0; i < 200; ++i) {
        const double t0 = kbench::NowMs();
        SendCommandToPipe(kPipe, "SELECT 1");
        trip.push_back(kbench::NowMs() - t0);
    }
    Report("  of which the pipe's round trip (SELECT 1)", trip);
    sqlite3* db = OpenPipeQueryConnection(Profile() + "\\data\\kabukadb\\kabuka.db");
    std::vector<double> query;
    size_t bytes = 0;
    for (int i = 0; i < 200; ++i) {
        const double t0 = kbench::NowMs();
        bytes = QueryKabukaCsv(db, YearOf(i), nullptr).size();
        query.push_back(kbench::NowMs() - t0);
    }
    sqlite3_close(db);
    Report("  and the query with its text (no pipe)", query);
    printf("  reply %zu bytes\n", bytes);
}

// Class and title alone would also match another running copy, so the owner's process id decides.
// Returns null when the process has no such window.
HWND MainWindow(DWORD pid)
{
    for (HWND w = FindWindowExA(nullptr, nullptr, "korvane", "korvane"); w; w = FindWindowExA(nullptr, w, "korvane", "korvane")) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid) return w;
    }
    return nullptr;
}

}  // namespace

int main()
{
    const std::string program = CopyProgram();
    SeedProfile();
    std::string scenario = "only-listed\n";
    for (int c = 0; c < kCodes; ++c)
        scenario += "bars " + kbench::Code(c) + ".T " + Today() + " 100 110 90 105 1000\n";
    const std::string scenarioFile = program + "\\scenario.txt";
    if (FILE* f = fopen(scenarioFile.c_str(), "wb")) {
        fputs(scenario.c_str(), f);
        fclose(f);
    }
    // Must be set before CreateProcessA: the null environment argument gives the child a copy of
    // this process's environment as it is at that moment.
    SetEnvironmentVariableA("ZSUITE_DOWNLOADER_SCENARIO", scenarioFile.c_str());

    std::string cmd = "\"" + program + "\\Korvane.exe\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, program.c_str(), &si, &pi)) {
        printf("Korvane.exe did not start\n");
        return 1;
    }
    // WaitNamedPipeA fails at once while the pipe does not exist, so the sleep does the pacing.
    // The loop gives up after 600 tries, about a minute.
    for (int i = 0; i < 600 && !WaitNamedPipeA(kPipe, 1); ++i) Sleep(100);
    HWND main = MainWindow(pi.dwProcessId);
    Queries(20);
    Report("one-code queries, idle (target 2 ms)", Queries(1000));
    Breakdown();

    const std::string marker = Profile() + "\\data\\kabukadb\\updating.txt";
    // Posting returns before the command is handled, so the start of the update is seen by its
    // marker file, awaited for about two seconds.
    PostMessageA(FindWindowExA(main, nullptr, "mainpanel", nullptr), WM_COMMAND, 641, 0);
    for (int i = 0; i < 100 && GetFileAttributesA(marker.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(20);
    const double started = kbench::NowMs();
    std::vector<double> during;
    // The marker is looked at after each ten queries, so the measured end can be late by up to one
    // such batch. The cap on samples ends the loop even if the marker stays.
    while (GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES && during.size() < 100000) {
        std::vector<double> some = Queries(10);
        during.insert(during.end(), some.begin(), some.end());
    }
    const double updateMs = kbench::NowMs() - started;
    Report("one-code queries during a day update", during);
    printf("  the day update of %d codes took %.0f ms; the longest reply meanwhile %.1f ms\n", kCodes, updateMs,
           kbench::Percentile(during, 1.0));
    // The program is asked to close by itself and given 30 seconds; closing the handles afterwards
    // does not end it.
    PostMessageA(main, WM_CLOSE, 0, 0);
    WaitForSingleObject(pi.hProcess, 30000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 0;
}
