// The start-up helpers: the main window's class and creation, one-message pumping,
// clamps, and the two progress routines on a real bar.
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "TestWindows.h"
#include "ZApliWindow.h"
#include "ZProgressBar.h"

namespace {

// Lets a literal go to framework calls that take char*. The storage behind it stays read-only, so
// the result is for passing on and must not be written through.
char* Text(const char* s) { return const_cast<char*>(s); }

// One counter for whatever windows run MainProc, so a test sets it to zero before posting.
int g_mainMessages = 0;
LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_APP) ++g_mainMessages;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Static arrays, because the first test compares addresses: the title and class pointers handed
// back must equal these two.
char g_title[] = "テスト本体";
char g_class[] = "ZTestApliMain";

// A plain child window, counted as a framework window so that the live count moves.
class Counted : public ZProgressBarX {
public:
    Counted() : ZProgressBarX(Text(""), 0, 0, 10, 10) {}
};

// Owns one thread handle; a copy would close it twice, so Start builds it in its return statement.
// Closing the handle does not stop the thread, so the tests wait through Ended before the bar goes
// out of scope.
struct ThreadHandle {
    HANDLE h;
    ~ThreadHandle()
    {
        if (h) CloseHandle(h);
    }
    // With 0 this only polls. A longer wait blocks the test's thread without dispatching its
    // messages, unlike PumpUntil.
    bool Ended(DWORD ms) const { return WaitForSingleObject(h, ms) == WAIT_OBJECT_0; }
};

// The cast is needed because the routines take the bar's type instead of LPVOID. The thread works
// on the caller's own bar, which has to outlive it.
ThreadHandle Start(DWORD(WINAPI* routine)(ZProgressBarX*), ZProgressBarX* bar)
{
    return ThreadHandle{CreateThread(nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(routine),
                                     bar, 0, nullptr)};
}

}  // namespace

TEST(ApliWindow, ClassAndMainWindowInTheFixedStartPosition)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    HINSTANCE inst = GetModuleHandleA(nullptr);
    HICON icon = LoadIconA(nullptr, IDI_APPLICATION);
    ZSetWndClass(&wc, inst, icon, g_class, g_class, MainProc);
    EXPECT_EQ(GetApliHInst(), inst);
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(wc.cbWndExtra, 8);
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.hIcon, icon);
    EXPECT_EQ(wc.hIconSm, icon);
    EXPECT_EQ(wc.lpfnWndProc, MainProc);
    // A class brush may be a system colour index plus one, so that index 0 is not taken for a null
    // brush.
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_NE(RegisterClassExA(&wc), 0);

    HWND main = ZInitInstanceHWND_Nijyu(g_title, g_class, inst, SW_SHOW, 7);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(GetApliNijyu(), 7);
    EXPECT_EQ(GetApliTitle(), g_title) << "the caller's text itself, not a copy";
    EXPECT_EQ(GetApliWindowClass(), g_class);
    RECT rc;
    GetWindowRect(main, &rc);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 100);
    EXPECT_EQ(rc.right - rc.left, 1000);
    EXPECT_EQ(rc.bottom - rc.top, 700);
    // WS_CAPTION is in the mask but not in the expected value, so the check also proves that the
    // window has no caption.
    EXPECT_EQ(GetWindowLongA(main, GWL_STYLE) & (WS_POPUP | WS_MAXIMIZEBOX | WS_CAPTION),
              WS_POPUP | WS_MAXIMIZEBOX);
    EXPECT_TRUE(IsWindowVisible(main));
    SetWindowLongPtrA(main, 0, 0x1234);
    EXPECT_EQ(GetWindowLongPtrA(main, 0), 0x1234) << "eight extra bytes for the window's record";
    DestroyWindow(main);

    // With an unregistered class name creation fails, and the two forms report it as 0 and as a
    // null handle.
    EXPECT_EQ(ZInitInstance(g_title, Text("NoSuchClass"), inst, SW_SHOW), 0);
    EXPECT_EQ(ZInitInstanceHWND(g_title, Text("NoSuchClass"), inst, SW_SHOW), nullptr);
}

TEST(ApliWindow, DoEventsDispatchesOneMessageAtATime)
{
    TestHost host;
    // Empties the queue first; otherwise ZDoEvents could spend its one message on something left
    // from creating the host.
    PumpMessages();
    HWND target = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, host.hwnd(), nullptr,
                                  nullptr, nullptr);
    SetWindowLongPtrA(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MainProc));
    g_mainMessages = 0;
    PostMessageA(target, WM_APP, 0, 0);
    PostMessageA(target, WM_APP, 0, 0);
    ZDoEvents();
    EXPECT_EQ(g_mainMessages, 1);
    ZDoEvents();
    EXPECT_EQ(g_mainMessages, 2);
    ZDoEvents();  // nothing left: returns at once
    EXPECT_EQ(g_mainMessages, 2);
    DestroyWindow(target);
}

TEST(ApliWindow, SizesAndClamps)
{
    // The first argument is the high half: 1 * 4294967296 + 2 = 4294967298.
    EXPECT_EQ(GetLongSize(1, 2), 4294967298ULL);
    EXPECT_EQ(GetLongSize(0xFFFFFFFF, 0xFFFFFFFF), 0xFFFFFFFFFFFFFFFFULL);
    // Plain truncation to 32 bits would give 705032704 here, so the test tells clamping from a
    // cast.
    EXPECT_EQ(Int64ToIntClamped(5000000000LL), INT_MAX);
    EXPECT_EQ(ClampLongLongToInt(-5000000000LL), INT_MIN);
    EXPECT_EQ(Int64ToIntClamped(-7), -7);
    EXPECT_EQ(ClampSizeTToInt(3000000000ULL), INT_MAX);
    EXPECT_EQ(ClampSizeTToInt(12), 12);
    EXPECT_EQ(ClampLParamToInt_Pos1(0), 1);
    EXPECT_EQ(ClampLParamToInt_Pos1(-3), 1);
    EXPECT_EQ(ClampLParamToInt_Pos1(42), 42);
    EXPECT_EQ(ClampLParamToInt_Pos1(5000000000LL), INT_MAX);
    // The results follow 1 - lParam, then clamped: 10 gives -9, and -2147483648 gives 2147483649,
    // one step beyond the range of int. For LLONG_MIN the subtraction itself would overflow 64
    // bits, yet INT_MAX is still expected.
    EXPECT_EQ(CalcOffsetFromLParam(-2147483648LL), INT_MAX);
    EXPECT_EQ(CalcOffsetFromLParam(10), -9);
    EXPECT_EQ(CalcOffsetFromLParam(LLONG_MIN), INT_MAX);
    EXPECT_EQ(CalcOffsetFromLParam(LLONG_MAX), INT_MIN);
}

TEST(ApliWindow, WindowCountRoutineFollowsCreationUntilTheTotal)
{
    TestHost host;
    ZProgressBarX bar(Text(""), 0, 0, 100, 10);
    bar.SetProgCR(RGB(255, 0, 0));
    bar.Show(host.hwnd(), 1);
    PumpMessages();
    // Taken after the bar is shown, so the bar itself is counted. With a base of 1 the total is 5,
    // and the position goes from 20 to 60 to 100 as two and then four windows are added.
    int base = GetHandleCount();
    SetAllHWNDCount(base + 4);
    ThreadHandle th = Start(CreateHandleThread, &bar);
    PumpUntil([&] { return bar.GetPosition() != 0; }, 2000);
    EXPECT_EQ(bar.GetPosition(), static_cast<int>(base * 100.0f / (base + 4)));

    std::vector<std::unique_ptr<Counted>> windows;
    for (int i = 0; i < 2; ++i) {
        windows.push_back(std::make_unique<Counted>());
        windows.back()->Show(host.hwnd(), 10 + i);
    }
    int half = static_cast<int>((base + 2) * 100.0f / (base + 4));
    EXPECT_TRUE(PumpUntil([&] { return bar.GetPosition() == half; }, 2000));
    EXPECT_FALSE(th.Ended(0));
    for (int i = 0; i < 2; ++i) {
        windows.push_back(std::make_unique<Counted>());
        windows.back()->Show(host.hwnd(), 20 + i);
    }
    EXPECT_TRUE(th.Ended(2000)) << "the total is reached";
    EXPECT_EQ(bar.GetPosition(), 100);
    for (auto& w : windows) DestroyWindow(w->GetHWND());
    DestroyWindow(bar.GetHWND());
    // The total is shared by the whole process, so it is put back for the tests that follow.
    SetAllHWNDCount(0);
}

TEST(ApliWindow, WindowCountRoutineEndsWhenTheBarIsGone)
{
    TestHost host;
    ZProgressBarX bar(Text(""), 0, 0, 100, 10);
    bar.Show(host.hwnd(), 1);
    // A total this far away cannot be reached here, which leaves the loss of the bar's window as
    // the reason for the thread to end. The bar object itself stays alive for the thread to read.
    SetAllHWNDCount(GetHandleCount() + 1000);
    ThreadHandle th = Start(CreateHandleThread, &bar);
    EXPECT_FALSE(th.Ended(50));
    DestroyWindow(bar.GetHWND());
    EXPECT_TRUE(th.Ended(2000));
    SetAllHWNDCount(0);
}

TEST(ApliWindow, BarRoutineFillsWhileItsFlagIsSet)
{
    TestHost host;
    ZProgressBarX bar(Text(""), 0, 0, 100, 10);
    bar.SetProgCR(RGB(0, 160, 0));
    bar.GetBackGroundC()->SetDefCr(RGB(255, 255, 255));
    bar.Show(host.hwnd(), 1);
    PumpMessages();
    bar.SetPosition(50);
    // Set before the thread starts, since the routine runs only while the flag is set.
    bar.IsThFlag(1);
    ThreadHandle th = Start(CreateZProgressBarXThread, &bar);
    HDC dc = GetDC(bar.GetHWND());
    // At position 50 a bar 100 wide is filled up to about x = 50, so x = 10 shows the bar colour
    // and x = 80 the background.
    EXPECT_TRUE(PumpUntil([&] { return GetPixel(dc, 10, 5) == RGB(0, 160, 0); }, 2000));
    EXPECT_EQ(GetPixel(dc, 80, 5), RGB(255, 255, 255));
    ReleaseDC(bar.GetHWND(), dc);
    EXPECT_FALSE(th.Ended(30));
    bar.IsThFlag(0);
    EXPECT_TRUE(th.Ended(2000));
    DestroyWindow(bar.GetHWND());
}
