// The area check passes only when every pixel of the area has the colour, and says which
// pixel is wrong when one is.
#include <gtest/gtest.h>
#include <windows.h>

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
const char kGrowingTitle[] = "ZSUITE_GROWING_TITLE";
const char kGrowingStop[] = "ZSUITE_GROWING_STOP";
}  // namespace

// Run by ReadsOnlyWhatTheCaptureHolds... in a process of its own, as another program's
// window placing itself: a top-level window with a large child, titled as the environment
// says, that keeps changing its size between small and large until the named event stops
// it. (A window of the test program itself cannot stand in: Wine's own copy from a window
// of the calling process races with a change of its size on another thread.)
TEST(CaptureChildChild, DISABLED_KeepsChangingItsWindowsSize)
{
    const std::string title = EnvironmentText(kGrowingTitle);
    HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, EnvironmentText(kGrowingStop).c_str());
    ASSERT_TRUE(!title.empty() && stop);
    HWND top = CreateWindowExA(0, "STATIC", title.c_str(), WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr, nullptr,
                               nullptr, nullptr);
    CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 900, 700, top, nullptr, nullptr, nullptr);
    for (int i = 0; WaitForSingleObject(stop, 0) == WAIT_TIMEOUT; ++i) {
        const int size = i % 2 ? 1000 : 60;
        SetWindowPos(top, nullptr, 0, 0, size, size * 3 / 4, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    DestroyWindow(top);
    CloseHandle(stop);
}

TEST(CaptureChild, ReadsOnlyWhatTheCaptureHoldsWhileTheWindowChangesItsSize)
{
    const std::string tag = std::to_string(GetCurrentProcessId());
    const std::string title = "growing window " + tag, stopName = "zsuite-growing-stop-" + tag;
    HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, stopName.c_str());
    SetEnvironmentVariableA(kGrowingTitle, title.c_str());
    SetEnvironmentVariableA(kGrowingStop, stopName.c_str());
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string exe = std::string(self).substr(std::string(self).find_last_of('\\') + 1);
    ProgramRun child(exe, " --gtest_also_run_disabled_tests --gtest_filter=CaptureChildChild.DISABLED_Keeps*");
    HWND inner = nullptr;
    for (int waited = 0; !inner && waited < 30000; waited += 10) {
        if (HWND top = FindWindowA("STATIC", title.c_str())) inner = FindWindowExA(top, nullptr, "STATIC", nullptr);
        if (!inner) Sleep(10);
    }
    ASSERT_TRUE(inner) << "the growing window shows";
    for (int i = 0; i < 300; ++i) {
        const Pixels p = CaptureChild(inner);
        ASSERT_EQ(p.rgb.size(), static_cast<size_t>(p.width) * p.height) << i;
        ASSERT_LE(p.width, 990) << i;
    }
    SetEvent(stop);
    EXPECT_EQ(child.WaitExit(30000), 0u);
    CloseHandle(stop);
    SetEnvironmentVariableA(kGrowingTitle, nullptr);
    SetEnvironmentVariableA(kGrowingStop, nullptr);
}
