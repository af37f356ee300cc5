// Velkarta.exe as a user starts it: one borderless main window, and a second copy that
// says so and leaves.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "TestWindows.h"

namespace {

std::string ProgramPath()
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self);
    return path.substr(0, path.find_last_of('\\') + 1) + "Velkarta.exe";
}

PROCESS_INFORMATION Start(const std::string& commandLine = "")
{
    std::string cmd = "\"";
    cmd += ProgramPath();
    cmd += "\"";
    cmd += commandLine;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        ADD_FAILURE() << "CreateProcess failed: " << GetLastError();
    return pi;
}

// Waits until a visible top-level window of this class and title exists.
HWND WaitForWindow(const char* cls, const char* title, DWORD pid = 0, DWORD ms = 20000)
{
    HWND found = nullptr;
    PumpUntil(
        [&] {
            found = FindWindowExA(nullptr, nullptr, cls, title);
            while (found && pid) {
                DWORD owner = 0;
                GetWindowThreadProcessId(found, &owner);
                if (owner == pid) break;
                found = FindWindowExA(nullptr, found, cls, title);
            }
            return found != nullptr && IsWindowVisible(found);
        },
        ms);
    return found;
}

DWORD WaitExit(PROCESS_INFORMATION& pi, DWORD ms = 20000)
{
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else TerminateProcess(pi.hProcess, 99);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

std::string MessageBoxText(HWND box)
{
    std::string text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = {};
        GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, "Static") != 0) continue;
        char buf[256] = {};
        SendMessageA(child, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
        if (buf[0]) text = buf;
    }
    return text;
}

}  // namespace

TEST(VelkartaStart, OpensOneBorderlessWindowAndRefusesASecondCopy)
{
    ASSERT_EQ(FindWindowA("Velkarta", "Velkarta"), nullptr) << "a copy is already running";
    PROCESS_INFORMATION first = Start();
    HWND main = WaitForWindow("Velkarta", "Velkarta", first.dwProcessId);
    ASSERT_NE(main, nullptr);

    RECT rc;
    GetWindowRect(main, &rc);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 100);
    EXPECT_EQ(rc.right - rc.left, 1000);
    EXPECT_EQ(rc.bottom - rc.top, 700);
    LONG style = GetWindowLongA(main, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CAPTION);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(IsWindowVisible(main));

    PROCESS_INFORMATION second = Start();
    HWND box = WaitForWindow("#32770", "Velkarta", second.dwProcessId);
    ASSERT_NE(box, nullptr) << "the second copy showed no message";
    EXPECT_EQ(MessageBoxText(box), "Velkartaはすでに起動しております。");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WaitExit(second), 0u);
    EXPECT_TRUE(IsWindow(main)) << "the running copy must stay untouched";

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExit(first), 0u);
    EXPECT_EQ(FindWindowA("Velkarta", "Velkarta"), nullptr);
}
