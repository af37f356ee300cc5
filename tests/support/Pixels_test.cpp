// The area check passes only when every pixel of the area has the colour, and says which
// pixel is wrong when one is.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Pixels.h"
#include "ProgramRun.h"
#include "TestCanvas.h"
#include "TestFiles.h"
#include "TestWindows.h"

namespace {
constexpr COLORREF kRed = RGB(200, 0, 0);

void Paint(TestCanvas& c, RECT r, COLORREF colour)
{
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(c.dc(), &r, b);
    DeleteObject(b);
}
}  // namespace

TEST(AreaColour, PassesOnTheColourAndNamesTheFirstPixelThatDiffers)
{
    TestCanvas canvas(40, 30);
    Paint(canvas, RECT{5, 5, 25, 15}, kRed);
    Paint(canvas, RECT{12, 9, 13, 10}, RGB(201, 1, 0));   // one pixel slightly off
    Paint(canvas, RECT{20, 12, 21, 13}, RGB(0, 0, 255));  // one pixel far off

    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{5, 5, 25, 9}, kRed));
    testing::AssertionResult off = AreaColour(canvas.dc(), RECT{5, 5, 25, 15}, kRed);
    EXPECT_FALSE(off);
    std::string said = off.message();
    EXPECT_NE(said.find("(12, 9)"), std::string::npos) << said;
    EXPECT_NE(said.find("RGB C90100"), std::string::npos) << said;
    EXPECT_NE(said.find("2 of 200"), std::string::npos) << said;

    testing::AssertionResult tolerant = AreaColour(canvas.dc(), RECT{5, 5, 25, 15}, kRed, 1);
    EXPECT_FALSE(tolerant);
    said = tolerant.message();
    EXPECT_NE(said.find("(20, 12)"), std::string::npos) << "the near pixel is within 1: " << said;
    EXPECT_NE(said.find("1 of 200"), std::string::npos) << said;

    EXPECT_FALSE(AreaColour(canvas.dc(), RECT{4, 5, 6, 6}, kRed))
        << "one white pixel left of the square";
    EXPECT_FALSE(AreaColour(canvas.dc(), RECT{5, 5, 5, 9}, kRed)) << "an empty area proves nothing";
}

TEST(AreaColour, ReadsWhatTheWindowPaintsOnScreen)
{
    TestHost host(120, 80);  // white background from its class
    EXPECT_TRUE(AreaColour(host.hwnd(), RECT{0, 0, 120, 80}, RGB(255, 255, 255)));
    HDC dc = GetDC(host.hwnd());
    RECT r{30, 20, 40, 30};
    HBRUSH b = CreateSolidBrush(kRed);
    FillRect(dc, &r, b);
    DeleteObject(b);
    ReleaseDC(host.hwnd(), dc);
    // The check repaints first: what was drawn outside a paint is gone again.
    EXPECT_TRUE(AreaColour(host.hwnd(), RECT{0, 0, 120, 80}, RGB(255, 255, 255)));
    Pixels px = CaptureWindow(host.hwnd());
    EXPECT_EQ(px.width, 120);
    EXPECT_EQ(px.height, 80);
    EXPECT_EQ(px.At(35, 25), RGB(255, 255, 255));
}

namespace {
const char kOtherTitle[] = "ZSUITE_OTHER_WINDOW_TITLE";
const char kOtherStop[] = "ZSUITE_OTHER_WINDOW_STOP";

// A window of another program, as the programs under test are: the test program started
// again to run one of the disabled child tests below, which shows a top-level window
// titled as the environment says, with a child, until the named event stops it.
class OtherProgramWindow {
public:
    explicit OtherProgramWindow(const char* childTest)
    {
        const std::string tag = std::to_string(GetCurrentProcessId());
        const std::string title = "other window " + tag, stopName = "zsuite-other-window-stop-" + tag;
        stop_ = CreateEventA(nullptr, TRUE, FALSE, stopName.c_str());
        SetEnvironmentVariableA(kOtherTitle, title.c_str());
        SetEnvironmentVariableA(kOtherStop, stopName.c_str());
        run_ = std::make_unique<ProgramRun>(ThisTestProgram(),
                                            ChildTestArguments(std::string("CaptureChildChild.") + childTest));
        PumpUntil(
            [&] {
                HWND top = FindWindowA(nullptr, title.c_str());
                child_ = top ? GetWindow(top, GW_CHILD) : nullptr;
                return child_ != nullptr;
            },
            30000);
    }
    ~OtherProgramWindow()
    {
        SetEvent(stop_);
        EXPECT_EQ(run_->WaitExit(30000), 0u);
        CloseHandle(stop_);
        SetEnvironmentVariableA(kOtherTitle, nullptr);
        SetEnvironmentVariableA(kOtherStop, nullptr);
    }
    HWND Child() const { return child_; }

private:
    HANDLE stop_ = nullptr;
    std::unique_ptr<ProgramRun> run_;
    HWND child_ = nullptr;
};

// The child side: the title asked for, and the stop event.
struct OtherWindowOrders {
    std::string title = EnvironmentText(kOtherTitle);
    HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, EnvironmentText(kOtherStop).c_str());
    ~OtherWindowOrders() { CloseHandle(stop); }
    bool Given() const { return !title.empty() && stop; }
};

// Handles the thread's messages until the stop event is set.
void ServeUntil(HANDLE stop)
{
    while (MsgWaitForMultipleObjects(1, &stop, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
}

constexpr UINT kBusyAfterPaint = WM_APP + 1;

// Paints itself red and blue by turns, says in its text which it painted last, and then
// keeps its program busy for a while: as a program that has more to do after a paint,
// before it next waits for input.
LRESULT CALLBACK BusyTwoColourChild(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        static bool blue = false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (IsRectEmpty(&ps.rcPaint)) {  // nothing of it to paint: no new colour
            EndPaint(hwnd, &ps);
            return 0;
        }
        blue = !blue;
        HBRUSH brush = CreateSolidBrush(blue ? RGB(0, 0, 200) : kRed);
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        SetWindowTextA(hwnd, blue ? "blue" : "red");
        PostMessageA(hwnd, kBusyAfterPaint, 0, 0);
        return 0;
    }
    if (msg == kBusyAfterPaint) {
        Sleep(300);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}
}  // namespace

// Run by ReadsOnlyWhatTheCaptureHolds... in a process of its own, as another program's
// window placing itself: a top-level window with a large child that keeps changing its
// size between small and large. (A window of the test program itself cannot stand in:
// Wine's own copy from a window of the calling process races with a change of its size on
// another thread.)
TEST(CaptureChildChild, DISABLED_KeepsChangingItsWindowsSize)
{
    const OtherWindowOrders orders;
    ASSERT_TRUE(orders.Given());
    HWND top = CreateWindowExA(0, "STATIC", orders.title.c_str(), WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr,
                               nullptr, nullptr, nullptr);
    CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 900, 700, top, nullptr, nullptr, nullptr);
    for (int i = 0; WaitForSingleObject(orders.stop, 0) == WAIT_TIMEOUT; ++i) {
        const int size = i % 2 ? 1000 : 60;
        SetWindowPos(top, nullptr, 0, 0, size, size * 3 / 4, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    DestroyWindow(top);
}

// Run by ReadsAnotherProgramsWindowOnceItHasHandedOverItsPaint: a window with a child that
// paints itself red and blue by turns, in a program that stays busy for a while after each
// paint.
TEST(CaptureChildChild, DISABLED_PaintsItsChildAndStaysBusyAfterwards)
{
    const OtherWindowOrders orders;
    ASSERT_TRUE(orders.Given());
    WNDCLASSA wc{};
    wc.lpfnWndProc = BusyTwoColourChild;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ZsuiteBusyTwoColourChild";
    RegisterClassA(&wc);
    HWND top = CreateWindowExA(0, "STATIC", orders.title.c_str(), WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr,
                               nullptr, nullptr, nullptr);
    CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD | WS_VISIBLE, 20, 20, 120, 90, top, nullptr, nullptr, nullptr);
    ServeUntil(orders.stop);
    DestroyWindow(top);
}

TEST(CaptureChild, ReadsOnlyWhatTheCaptureHoldsWhileTheWindowChangesItsSize)
{
    const OtherProgramWindow window("DISABLED_KeepsChangingItsWindowsSize");
    ASSERT_TRUE(window.Child()) << "the growing window shows";
    for (int i = 0; i < 30; ++i) {
        const Pixels p = CaptureChild(window.Child());
        ASSERT_EQ(p.rgb.size(), static_cast<size_t>(p.width) * p.height) << i;
        ASSERT_LE(p.width, 990) << i;
    }
}

// Under Wine another program hands its paints to the display only when it next waits for
// input: the repaint a capture asks for, read at once, still shows the paint before it
// while that program is busy.
TEST(CaptureChild, ReadsAnotherProgramsWindowOnceItHasHandedOverItsPaint)
{
    const OtherProgramWindow window("DISABLED_PaintsItsChildAndStaysBusyAfterwards");
    ASSERT_TRUE(window.Child()) << "the other program's window shows";
    const auto colour = [](const Pixels& p) -> std::string {
        const auto all = [&](uint32_t c) { return std::count(p.rgb.begin(), p.rgb.end(), c) == 120 * 90; };
        return p.width != 120 || p.height != 90 ? "other" : all(0xC80000u) ? "red" : all(0x0000C8u) ? "blue" : "other";
    };
    for (int i = 0; i < 10; ++i) {
        const Pixels p = CaptureChild(window.Child());
        char painted[16] = {};
        GetWindowTextA(window.Child(), painted, sizeof painted);
        ASSERT_EQ(colour(p), painted) << i;
    }
}
