// The pop-up base: its listeners (control or element, the last opener wins), what it
// reports, and the roll-down on timer 32894, down and up.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "PopupListeners.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZPopupControl.h"

namespace {
// The constructors here take a non-const char*, and this lets a literal go in. The text must not
// be written through, since writing to a literal is undefined.
char* Text(const char* s) { return const_cast<char*>(s); }

RECT ScreenRect(HWND h)
{
    // Zeroed first, so a failed GetWindowRect gives an empty rectangle instead of leftover stack
    // values.
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}

// Members are destroyed in reverse order, so the pop-up and the control go before the host window
// they were shown on. Keep the host first.
class ZPopupControlTest : public testing::Test {
protected:
    TestHost host;
    Shown<ZPopupControl> pop{Text(""), 0, 0, 0, 0};
    Shown<ListenerControl> control;
    // The pop-up is built with a zero size; anchor, width, height limit and direction are handed
    // over before Show. Nothing has rolled yet on return, so the caller drives the growth with
    // Tick.
    HWND Open(POINT anchor, int width, int maxHeight, int upwards = 0)
    {
        control.Show(host, 11);
        pop->SetComboPoint(anchor);
        pop->SetComboPopWidth(width);
        pop->SetMaxHeight(maxHeight);
        pop->SetUeSlideBl(upwards);
        pop.Show(host, 1);
        return pop.hwnd();
    }
    int Tick(HWND h)
    {
        // Sent, not waited for: one call is exactly one roll step, already finished when the
        // height is read, so the tests do not depend on real time.
        SendMessageA(h, WM_TIMER, ZPOPUP_ROLL_TIMER, 0);
        RECT r = ScreenRect(h);
        return r.bottom - r.top;
    }
};
}  // namespace

TEST_F(ZPopupControlTest, RollsDownByHalfTheRestThenTakesTheFullHeight)
{
    HWND h = Open(POINT{100, 120}, 150, 100);
    std::vector<int> heights;
    for (int i = 0; i < 8; ++i)
        heights.push_back(Tick(h));
    // Each step adds half of what is left, rounded down: 100/2 = 50, then 50/2 = 25 gives 75, then
    // 25/2 = 12 gives 87. At 99 the rest is 1 and its half is 0, so the last step takes the full
    // height.
    EXPECT_EQ(heights, (std::vector<int>{50, 75, 87, 93, 96, 98, 99, 100}));
    RECT r = ScreenRect(h);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 120) << "hangs from the anchor";
    EXPECT_EQ(r.right - r.left, 150);
    SendMessageA(h, WM_TIMER, 1, 0);
    EXPECT_EQ(ScreenRect(h).bottom - ScreenRect(h).top, 100) << "other timers are ignored";
}

TEST_F(ZPopupControlTest, OpeningUpwardsKeepsTheBottomAtTheAnchor)
{
    HWND h = Open(POINT{100, 300}, 120, 80, 1);
    // Eight ticks are just enough for 80 by the same halving: 40, 60, 70, 75, 77, 78, 79, 80. The
    // bottom is checked at each one, so the top alone has to move, ending at 300 - 80 = 220.
    for (int i = 0; i < 8; ++i) {
        Tick(h);
        EXPECT_EQ(ScreenRect(h).bottom, 300) << "tick " << i;
    }
    EXPECT_EQ(ScreenRect(h).top, 220);
}

TEST_F(ZPopupControlTest, TheRollDownTimerStopsItselfAtTheEnd)
{
    pop->GetPenC()->SetDefCr(RGB(0xE0, 0xE0, 0xE0));
    HWND h = Open(POINT{100, 120}, 150, 100);
    // A real timer this time, because the point is whether it is killed. Setting the same id on
    // the same window replaces a running one, so there is a single timer to stop.
    SetTimer(h, ZPOPUP_ROLL_TIMER, 20, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return ScreenRect(h).bottom - ScreenRect(h).top == 100; }));
    // The condition is never true, so this pumps for the whole 60 ms, room for further 20 ms ticks
    // if the timer were still alive.
    PumpUntil([] { return false; }, 60);
    EXPECT_FALSE(KillTimer(h, ZPOPUP_ROLL_TIMER)) << "killed by the last tick";
    EXPECT_TRUE(AreaColour(h, RECT{1, 1, 149, 99}, RGB(255, 255, 255)));
    EXPECT_TRUE(AreaColour(h, RECT{0, 0, 150, 1}, RGB(0xE0, 0xE0, 0xE0))) << "frame";
    EXPECT_TRUE(SaveGallery("ZPopupControl", h));
}

TEST_F(ZPopupControlTest, AChoiceAndAFocusLossGoToTheListenerControl)
{
    HWND h = Open(POINT{100, 120}, 150, 100);
    pop->SetListener(control.get());
    // Bounded at 20 ticks, so a pop-up that never reaches 100 cannot hang the test.
    for (int i = 0; i < 20 && Tick(h) != 100; ++i) {}
    input::Click(h, 20, 20);
    // What the system sends when the focus goes to the host window (sent, not done with
    // SetFocus: other programs on the display may take the activation meanwhile).
    SendMessageA(h, WM_KILLFOCUS, reinterpret_cast<WPARAM>(host.hwnd()), 0);
    // Filtered by message, as the control may hear other mouse messages of the same click. The
    // lParam carries the pop-up's handle, which tells a listener who is reporting.
    std::vector<Heard> choices = Of(control->heard, WM_LBUTTONUP);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].wParam, 0u);
    EXPECT_EQ(choices[0].lParam, reinterpret_cast<LPARAM>(h));
    ASSERT_FALSE(control->heard.empty());
    const Heard& last = control->heard.back();
    EXPECT_EQ(last.msg, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(last.wParam, reinterpret_cast<WPARAM>(host.hwnd()));
    EXPECT_EQ(last.lParam, reinterpret_cast<LPARAM>(h));
}

TEST_F(ZPopupControlTest, AListenerElementHearsThroughItsHandlersWithItsHostWindow)
{
    HWND h = Open(POINT{100, 120}, 150, 100);
    HWND area = control.hwnd();  // the element's host, a child of the host window
    ListenerElement element(area);
    pop->SetListener(&element);
    EXPECT_EQ(pop->GetListenerCtrl(), nullptr);
    // Set beforehand, otherwise the later check that the focus loss clears it would prove nothing.
    element.isFocus(1);
    SendMessageA(h, WM_LBUTTONUP, 0, At(5, 5));
    SendMessageA(h, WM_KILLFOCUS, reinterpret_cast<WPARAM>(host.hwnd()), 0);
    ASSERT_EQ(element.heard.size(), 2u);
    EXPECT_EQ(element.heard[0].host, area);
    EXPECT_EQ(element.heard[0].lParam, reinterpret_cast<LPARAM>(h));
    EXPECT_EQ(element.heard[1].msg, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(element.heard[1].wParam, reinterpret_cast<WPARAM>(host.hwnd()));
    EXPECT_EQ(element.isFocus(), 0) << "the base focus loss clears the flag";
    ASSERT_EQ(host.received(WM_COMMAND).size(), 1u) << "and tells the canvas panel";
    EXPECT_EQ(LOWORD(host.received(WM_COMMAND)[0].wParam), ZELEMENT_FOCUS_MOVED);
    EXPECT_EQ(host.received(WM_COMMAND)[0].lParam, reinterpret_cast<LPARAM>(&element));
    pop->SetListener(control.get());
    EXPECT_EQ(pop->GetListenerElm(), nullptr) << "one listener at a time";
}

TEST_F(ZPopupControlTest, ASecondOpenerTakesTheSharedPopupOver)
{
    HWND h = Open(POINT{100, 120}, 150, 100);
    Shown<ListenerControl> second;
    second.Show(host, 12);
    pop->SetListener(control.get());
    // What an opener does: the previous listener hears its focus loss, then it is replaced.
    SendMessageA(h, WM_KILLFOCUS, 0, 0);
    pop->SetListener(second.get());
    input::Click(h, 20, 20);
    ASSERT_EQ(control->heard.size(), 1u);
    EXPECT_EQ(control->heard[0].msg, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(Of(second->heard, WM_LBUTTONUP).size(), 1u);
    // Drops the listener while the window stays open; the second control's count must then stand
    // still at 1.
    pop->InitElm();
    input::Click(h, 20, 20);
    EXPECT_EQ(Of(second->heard, WM_LBUTTONUP).size(), 1u)
        << "without a listener a click goes nowhere";
}
