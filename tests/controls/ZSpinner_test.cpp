// The busy spinner: started and stopped by its two messages, turning on its timer, and
// drawing its fading arcs over its background.
#include <gtest/gtest.h>
#include <windows.h>

#include "Gallery.h"
#include "Pixels.h"
#include "Png.h"
#include "Shown.h"
#include "TestCanvas.h"
#include "TestWindows.h"
#include "ZSpinner.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }
constexpr COLORREF kGround = RGB(0x20, 0x30, 0x40);
constexpr COLORREF kArc = RGB(0xFF, 0xFF, 0xFF);

// Handles the one message posted to `hwnd` now, nothing else.
void HandlePosted(HWND hwnd, UINT msg)
{
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, hwnd, msg, msg, PM_REMOVE));
    DispatchMessageA(&m);
}
}  // namespace

TEST(ZSpinner, TurnsBetweenItsStartAndStopMessages)
{
    TestHost host;
    Shown<ZSpinner> spinner(Text(""), 10, 10, 40, 40);
    spinner.Show(host, 1);
    Sleep(50);
    PumpMessages();
    EXPECT_EQ(spinner->GetAngle(), 0) << "still until started";

    PostMessageA(spinner.hwnd(), ZSPINNER_START, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return spinner->GetAngle() >= 60; }, 3000));
    EXPECT_TRUE(IsWindowVisible(spinner.hwnd()));
    EXPECT_EQ(spinner->GetAngle() % 6, 0) << "6 degrees a tick";

    PostMessageA(spinner.hwnd(), ZSPINNER_START, 0, 0);
    HandlePosted(spinner.hwnd(), ZSPINNER_START);
    EXPECT_EQ(spinner->GetAngle(), 0) << "a second start begins again at 0";

    PostMessageA(spinner.hwnd(), ZSPINNER_STOP, 0, 0);
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(spinner.hwnd()));
    const int stopped = spinner->GetAngle();
    Sleep(100);
    PumpMessages();
    EXPECT_EQ(spinner->GetAngle(), stopped) << "the timer is gone";
    EXPECT_FALSE(KillTimer(spinner.hwnd(), 1)) << "killed by the stop already";

    spinner->SetPlusAngle(45);
    spinner->StartSpinner();
    EXPECT_TRUE(PumpUntil([&] { return spinner->GetAngle() != 0; }, 3000));
    EXPECT_EQ(spinner->GetAngle() % 45, 0);
    spinner->StopSpinner();
}

TEST(ZSpinner, DrawsItsArcsFadingFromTheFirst)
{
    GdiPlusSession gdiplus;
    ZSpinner spinner(Text(""), 0, 0, 100, 60);
    spinner.GetBackGroundC()->SetDefCr(kGround);
    spinner.GetPenC()->SetDefCr(kArc);
    TestCanvas canvas(100, 60, RGB(255, 0, 0));
    RECT all = canvas.bounds();
    spinner.Draw(canvas.dc(), &all);

    // d = 48 around (50, 30): the first arc runs from 0 to 21 degrees below the x-axis
    // nearly opaque, the last (330 + 21) faintly; the middle stays background.
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{48, 28, 53, 33}, kGround));
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{0, 0, 100, 3}, kGround)) << "the margin";
    const COLORREF first = canvas.At(73, 34);  // 24 out at 10 degrees
    const COLORREF last = canvas.At(73, 26);   // 24 out at 350 degrees, the last arc
    EXPECT_GT(GetRValue(first), 0xF0) << std::hex << first;
    EXPECT_GT(GetRValue(last), GetRValue(kGround));
    EXPECT_LT(GetRValue(last), 0x70) << std::hex << last;
    EXPECT_TRUE(canvas.Save("ZSpinner"));

    TestCanvas untouched(20, 20, RGB(255, 0, 0));
    RECT empty{0, 0, 0, 20};
    spinner.Draw(untouched.dc(), &empty);
    EXPECT_TRUE(AreaColour(untouched.dc(), untouched.bounds(), RGB(255, 0, 0)))
        << "an empty rectangle draws nothing";
}
