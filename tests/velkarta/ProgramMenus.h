// Velkarta.exe's menus and windows as a user meets them from outside the process: a
// title-bar tab's menu opened and one of its rows chosen with the pointer, and the
// program's windows found by class.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

class ProgramRun;

// Velkarta.exe started over a fresh sample profile, as make run leaves it (velkarta_seed.exe
// first), `arguments` after the program's path on its command line: its main window, its
// main panel and the daily plot, once the plot shows the chart. Start asserts each step (the
// caller's SetUp stops at a fatal failure); Close ends the program when it still runs (not
// awaited by the test), expects it to end well, and removes the profile.
struct SampleVelkarta {
    SampleVelkarta();
    ~SampleVelkarta();
    // `beforeStart` puts what a test needs into the seeded profile before the program starts.
    void Start(const std::string& arguments = "", const std::function<void()>& beforeStart = {});
    void Close();
    std::unique_ptr<ProgramRun> run;
    HWND main = nullptr, panel = nullptr, plot = nullptr;
};

// Posts the tab's command (168 help, 169 file, 170 drawing, 171 settings, 178 window, or
// the navigator's 7401) to the main panel, waits for the program's menu pop-up and
// chooses its row `row` (0 the first) with the pointer; false when no menu showed or it
// stayed open.
bool ChooseMenuRow(HWND mainPanel, DWORD pid, int command, int row);

// A visible window of class `cls` of the process: a top-level window of that class, or
// one inside a visible top-level window other than `except`. Null when none.
HWND VisibleWindowOf(DWORD pid, const char* cls, HWND except = nullptr);

// The program's notice pop-up once it has slid in to its full size; null when it does not
// within `ms`.
HWND RestingNotice(DWORD pid, DWORD ms);
