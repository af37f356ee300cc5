// Start and exit of Velkarta.exe beside a bare window program: the time from process
// start to the main window shown with its first chart painted (the window's first WM_SIZE
// done: the title bar and the main panel laid out), and from WM_CLOSE to the process's
// end. The bare program is this executable started with "--bare": one window, shown,
// closed on WM_CLOSE. Medians of five runs each, in a fresh profile with the sample data.
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../BenchClock.h"

namespace {

const int kRuns = 5;

std::string BinFolder()
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self);
    return path.substr(0, path.find_last_of('\\'));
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

// One run: the milliseconds to the window (laid out) and from WM_CLOSE to the end.
bool Run(const std::string& command, const char* cls, const char* title, bool laidOut, double& start, double& exit)
{
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string cmd = command;
    const long long t0 = bench::Ticks();
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    HWND w = WaitWindow(cls, title, pi.dwProcessId);
    // The main window's first WM_SIZE moves it to its saved rectangle (bottom 800).
    for (int i = 0; w && laidOut && i < 12000; ++i) {
        RECT r;
        GetWindowRect(w, &r);
        if (r.bottom == 800) break;
        Sleep(5);
    }
    start = 1000.0 * bench::Seconds(t0);
    const long long t1 = bench::Ticks();
    if (w) PostMessageA(w, WM_CLOSE, 0, 0);
    const bool ended = WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0;
    exit = 1000.0 * bench::Seconds(t1);
    if (!ended) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return w && ended;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Measure(const char* name, const std::string& command, const char* cls, const char* title, bool laidOut)
{
    std::vector<double> starts, exits;
    for (int i = 0; i < kRuns; ++i) {
        double s = 0, e = 0;
        if (!Run(command, cls, title, laidOut, s, e)) {
            std::printf("%s: run %d failed\n", name, i + 1);
            return;
        }
        starts.push_back(s);
        exits.push_back(e);
    }
    std::printf("%-10s start %8.1f ms   exit %8.1f ms   (medians of %d)\n", name, Median(starts), Median(exits), kRuns);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--bare") return RunBare();
    const std::string folder = BinFolder();
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string seed = "\"" + folder + "\\velkarta_seed.exe\"";
    if (CreateProcessA(nullptr, seed.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        WaitForSingleObject(pi.hProcess, 120000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    Measure("bare", "\"" + std::string(self) + "\" --bare", "BareWindow", "Bare", false);
    Measure("Velkarta", "\"" + folder + "\\Velkarta.exe\"", "Velkarta", "Velkarta", true);
    return 0;
}
