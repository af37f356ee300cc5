// The window-enumeration callbacks of modal dialogs, run through EnumWindows over the
// real desktop: they act on this process's windows only, never on another program's.
#include <gtest/gtest.h>
#include <windows.h>

#include "ZEnumWindowProc.h"

namespace {
// A top-level window whose first extra word names the window it belongs to.
HWND MakeDialog(HWND belongsTo, LONG_PTR userData = 0)
{
    static ATOM cls = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.cbWndExtra = sizeof(LONG_PTR);
        wc.lpszClassName = "zenum_test_dialog";
        return RegisterClassA(&wc);
    }();
    (void)cls;
    HWND h = CreateWindowA("zenum_test_dialog", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(h, 0, reinterpret_cast<LONG_PTR>(belongsTo));
    SetWindowLongPtrA(h, GWLP_USERDATA, userData);
    return h;
}

struct FoundWindow {
    DWORD process;
    HWND hwnd;
};

BOOL CALLBACK FindOf(HWND hwnd, LPARAM param)
{
    auto* f = reinterpret_cast<FoundWindow*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[32] = "";
    GetClassNameA(hwnd, cls, sizeof cls);
    if (pid == f->process && lstrcmpiA(cls, "Notepad") == 0) {
        f->hwnd = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Another program with a top-level window, ended by the test. Its window stays hidden, so
// it never takes the focus from the tests that run beside this one on the same display.
struct OtherProgram {
    OtherProgram()
    {
        STARTUPINFOA si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_HIDE;
        char cmd[] = "notepad.exe";
        if (!CreateProcessA(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            return;
        WaitForInputIdle(pi.hProcess, 10000);
        FoundWindow f{pi.dwProcessId, nullptr};
        for (int i = 0; i < 100 && !f.hwnd; ++i) {
            EnumWindows(FindOf, reinterpret_cast<LPARAM>(&f));
            if (!f.hwnd) Sleep(100);
        }
        hwnd = f.hwnd;
    }
    ~OtherProgram()
    {
        if (!pi.hProcess) return;
        TerminateProcess(pi.hProcess, 0);
        WaitForSingleObject(pi.hProcess, 5000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    PROCESS_INFORMATION pi{};
    HWND hwnd = nullptr;
};
}  // namespace

TEST(ZEnumWindowProc, DisableEnableAndDestroyTheBaseWindowsDialogs)
{
    HWND base = MakeDialog(nullptr);
    HWND mine = MakeDialog(base, 1);
    HWND mineNoObject = MakeDialog(base);
    HWND other = MakeDialog(MakeDialog(nullptr), 1);

    EnumWindows(EnumEnableWindowProc, reinterpret_cast<LPARAM>(base));
    EXPECT_FALSE(IsWindowEnabled(mine));
    EXPECT_FALSE(IsWindowEnabled(mineNoObject));
    EXPECT_TRUE(IsWindowEnabled(other));
    EXPECT_TRUE(IsWindowEnabled(base));

    EnumWindows(EnumAbleWindowProc, reinterpret_cast<LPARAM>(mine));
    EXPECT_TRUE(IsWindowEnabled(mine));
    EXPECT_FALSE(IsWindowEnabled(mineNoObject));
    EnumWindows(EnumAllAbleWindowProc, 0);
    EXPECT_TRUE(IsWindowEnabled(mineNoObject));

    EnumWindows(EnumDestroyWindowProc, reinterpret_cast<LPARAM>(base));
    EXPECT_FALSE(IsWindow(mine));
    EXPECT_TRUE(IsWindow(mineNoObject)) << "no object in its user data";
    EXPECT_TRUE(IsWindow(other));
    EXPECT_TRUE(IsWindow(base));
    DestroyWindow(mineNoObject);
    DestroyWindow(other);
    DestroyWindow(base);
}

TEST(ZEnumWindowProc, AnotherProgramsWindowsAreLeftAlone)
{
    OtherProgram notepad;
    ASSERT_NE(notepad.hwnd, nullptr) << "notepad started with a window";
    EXPECT_FALSE(IsWindowVisible(notepad.hwnd)) << "hidden, so it takes no focus";
    EnableWindow(notepad.hwnd, FALSE);
    HWND mine = MakeDialog(nullptr);
    EnableWindow(mine, FALSE);

    EnumWindows(EnumAllAbleWindowProc, 0);
    EXPECT_TRUE(IsWindowEnabled(mine));
    EXPECT_FALSE(IsWindowEnabled(notepad.hwnd)) << "another program's window stays disabled";
    EnumWindows(EnumAbleWindowProc, reinterpret_cast<LPARAM>(notepad.hwnd));
    EXPECT_FALSE(IsWindowEnabled(notepad.hwnd));

    EnableWindow(notepad.hwnd, TRUE);
    // A foreign window whose word 0 happens to hold the owner's value is not ours either.
    EnumWindows(EnumEnableWindowProc, GetWindowLongPtrA(notepad.hwnd, 0));
    EXPECT_TRUE(IsWindowEnabled(notepad.hwnd));
    DestroyWindow(mine);
}
