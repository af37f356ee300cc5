// The state control base: press, release (a click only strictly inside), the listener,
// the hover loop and how it ends, the state-coloured erase and the initial selection.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZStateControl.h"
#include "core/ControlWindow.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

constexpr int kW = 60;
constexpr int kH = 30;
// The five colours all differ, so the colour of the erased area alone tells which state was
// painted.
constexpr COLORREF kDefault = RGB(250, 250, 250);
constexpr COLORREF kOver = RGB(200, 230, 255);
constexpr COLORREF kSelect = RGB(120, 200, 120);
constexpr COLORREF kDown = RGB(90, 90, 200);
constexpr COLORREF kDisabled = RGB(180, 180, 180);

// The least a subclass adds: a window. Its background colours tell the states apart.
class Probe : public ZStateControl {
public:
    Probe(int left = 10, int top = 10) : ZStateControl(Text("probe"), left, top, kW, kH)
    {
        // Set in the constructor, before a window exists, so the first erase already uses these
        // colours.
        Colorable* c = GetBackGroundC();
        c->SetDefCr(kDefault);
        c->SetOverCr(kOver);
        c->SetSelectCr(kSelect);
        c->SetOnLbtDownCr(kDown);
        c->SetDisableCr(kDisabled);
    }
    void Show(HWND parent, int id) override
    {
        // SetHWND stores the new window in the control, where GetHWND() finds it. Every Probe uses
        // the same window class, which the class brush test depends on.
        SetHWND(ShowControlWindow(this, "ztest_statecontrol", WS_CHILD | WS_VISIBLE, parent, id));
    }
};

// A listener that notes how many notices the parent had when its own arrived.
class Listener : public Probe {
public:
    // The host is borrowed, not owned, and must outlive the listener because OnCommand reads it.
    explicit Listener(const TestHost* host) : Probe(100, 100), host(host) {}
    LRESULT OnCommand(HWND, WPARAM wParam, LPARAM lParam) override
    {
        heard.push_back({WM_COMMAND, wParam, lParam});
        // Stores how many commands the parent had at this moment: 1 after a single click means the
        // parent was told first, 0 would mean the listener was.
        parentHadFirst.push_back(host->received(WM_COMMAND).size());
        return 0;
    }
    const TestHost* host;
    std::vector<HostMessage> heard;
    std::vector<size_t> parentHadFirst;
};

// The host is declared before the probe, so the child control is destroyed before its parent
// window.
class ZStateControlTest : public testing::Test {
protected:
    TestHost host;
    Shown<Probe> probe;
    HWND Show()
    {
        probe.Show(host, 7);
        // Forgets whatever the parent received while the control was created, so Clicks() starts
        // from 0.
        host.clear();
        return probe.hwnd();
    }
    size_t Clicks() const { return host.received(WM_COMMAND).size(); }
};
}  // namespace

TEST_F(ZStateControlTest, AReleaseCountsOnlyStrictlyInside)
{
    HWND h = Show();
    struct {
        POINT at;
        bool clicks;
    } cases[] = {
        {{1, 1}, true},    {{kW - 1, kH - 1}, true}, {{30, 15}, true},
        {{0, 15}, false},  {{30, 0}, false},         {{kW, 15}, false},
        {{30, kH}, false}, {{-4, 15}, false},        {{30, kH + 8}, false},
    };
    // Each counted click toggles the selection, so the expected value is flipped along with it and
    // the cases need no reset between them.
    int selected = probe->isSelect();
    // For a control of 60 by 30 a release counts from 1 to 59 across and from 1 to 29 down: (59,
    // 29) clicks, while (0, 15) and (60, 15) do not.
    for (const auto& c : cases) {
        size_t before = Clicks();
        input::Click(h, c.at.x, c.at.y);
        EXPECT_EQ(Clicks() - before, c.clicks ? 1u : 0u) << c.at.x << "," << c.at.y;
        if (c.clicks) selected = !selected;
        EXPECT_EQ(probe->isSelect(), selected) << c.at.x << "," << c.at.y;
        EXPECT_EQ(probe->isOnLbtDown(), 0);
        EXPECT_NE(GetCapture(), h) << "the release gives the capture back";
    }
    for (const HostMessage& m : host.received(WM_COMMAND)) {
        // Control id 7 in the low word and code 0 in the high word, the same form as a standard
        // button's BN_CLICKED.
        EXPECT_EQ(m.wParam, MAKEWPARAM(7, 0));
        EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(h));
    }
}

TEST_F(ZStateControlTest, ThePressCapturesFocusesAndShowsPressed)
{
    HWND h = Show();
    // The press is left without its release so that the pressed state can be examined in between.
    PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    PumpMessages();
    EXPECT_EQ(GetCapture(), h);
    EXPECT_EQ(GetFocus(), h);
    EXPECT_EQ(probe->isOnLbtDown(), 1);
    EXPECT_TRUE(AreaColour(h, RECT{0, 0, kW, kH}, kDown));
    PostMessageA(h, WM_LBUTTONUP, 0, At(10, 10));
    PumpMessages();
    EXPECT_TRUE(AreaColour(h, RECT{0, 0, kW, kH}, kSelect)) << "released inside: selected";
}

TEST_F(ZStateControlTest, PressInsideDragOutsideReleaseSendsNothing)
{
    HWND h = Show();
    // The release comes at x 90, well past the width of 60. The capture taken by the press is what
    // still brings it to this control.
    input::Drag(h, POINT{10, 10}, POINT{kW + 30, 10});
    EXPECT_EQ(Clicks(), 0u);
    EXPECT_EQ(probe->isSelect(), 0);
    EXPECT_EQ(probe->isOnLbtDown(), 0);
    EXPECT_NE(GetCapture(), h);
    EXPECT_TRUE(AreaColour(h, RECT{0, 0, kW, kH}, kDefault)) << "repainted unpressed";
}

TEST_F(ZStateControlTest, TheListenerHearsTheSameNoticeAfterTheParent)
{
    Shown<Listener> listener(&host);
    listener.Show(host, 8);
    probe->SetListener(listener.get());
    HWND h = Show();
    input::Click(h, 5, 5);
    ASSERT_EQ(Clicks(), 1u);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].wParam, host.received(WM_COMMAND)[0].wParam);
    EXPECT_EQ(listener->heard[0].lParam, host.received(WM_COMMAND)[0].lParam);
    EXPECT_EQ(listener->parentHadFirst[0], 1u) << "the parent hears it first";
}

TEST_F(ZStateControlTest, ADisabledControlIgnoresTheButtonButTracksHover)
{
    HWND h = Show();
    probe->isEnable(0);
    input::Click(h, 10, 10);
    EXPECT_EQ(Clicks(), 0u);
    EXPECT_EQ(probe->isSelect(), 0);
    EXPECT_NE(GetCapture(), h);
    // Starts at -1, which is neither flag value, so the check below also fails if the callback
    // never runs.
    int hovered = -1;
    input::HoverWhile(h, 10, 10, [&] {
        hovered = probe->isMouseOver();
        EXPECT_TRUE(AreaColour(h, RECT{0, 0, kW, kH}, kDisabled)) << "disabled wins";
    });
    EXPECT_EQ(hovered, 1);
}

TEST_F(ZStateControlTest, TheBackgroundShowsTheFirstStateThatHolds)
{
    HWND h = Show();
    // The order of precedence is disabled, pressed, selected, hovered, default. The row 1, 0, 1, 1
    // is both selected and hovered and shows the selected colour; with the press added it shows
    // the pressed one.
    struct {
        int enabled, down, selected, over;
        COLORREF shows;
    } cases[] = {
        {1, 0, 0, 0, kDefault}, {1, 0, 0, 1, kOver},     {1, 0, 1, 1, kSelect},
        {1, 1, 1, 1, kDown},    {0, 1, 1, 1, kDisabled}, {0, 0, 0, 0, kDisabled},
    };
    for (const auto& c : cases) {
        probe->isEnable(c.enabled);
        probe->isOnLbtDown(c.down);
        probe->isSelect(c.selected);
        probe->isMouseOver(c.over);
        EXPECT_TRUE(AreaColour(h, RECT{0, 0, kW, kH}, c.shows))
            << c.enabled << c.down << c.selected << c.over;
    }
    // The last row left the control disabled, so it is enabled again before its picture is saved.
    probe->isEnable(1);
    probe->isOnLbtDown(0);
    probe->isMouseOver(0);
    EXPECT_TRUE(SaveGallery("ZStateControl", h));
}

TEST_F(ZStateControlTest, TheEraseLeavesTheWindowClassBrushAlone)
{
    HWND h = Show();
    Shown<Probe> sibling(10, 60);
    sibling.Show(host, 9);
    // A class brush is shared by all windows of the class, so changing it for one control's state
    // would recolour its siblings too.
    ULONG_PTR brush = GetClassLongPtrA(h, GCLP_HBRBACKGROUND);
    probe->isSelect(1);
    probe->isMouseOver(1);
    // RDW_UPDATENOW makes the erase happen before the call returns, so the brush is read after the
    // state colour has been used.
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(GetClassLongPtrA(h, GCLP_HBRBACKGROUND), brush)
        << "a state colour made the class brush of every window of the class";
    EXPECT_TRUE(AreaColour(sibling.hwnd(), RECT{0, 0, kW, kH}, kDefault));
}

TEST_F(ZStateControlTest, InitialSelectionSelectsAndRepaintsWithoutANotice)
{
    HWND h = Show();
    probe->SetInitSelect(1);
    EXPECT_EQ(probe->GetInitSelect(), 1);
    EXPECT_EQ(probe->isSelect(), 1);
    RECT dirty{};
    // Asked before the colour check, while the invalid area is still waiting. FALSE keeps the
    // query itself from erasing.
    EXPECT_TRUE(GetUpdateRect(h, &dirty, FALSE)) << "repaints at once";
    EXPECT_TRUE(AreaColour(h, RECT{0, 0, kW, kH}, kSelect));
    EXPECT_EQ(Clicks(), 0u);
}

TEST_F(ZStateControlTest, HoverHoldsTheCaptureUntilThePointerLeaves)
{
    HWND h = Show();
    // The hover test includes the edges (0, 0) and (60, 30), while a release there is no click.
    // The two tests of position differ and must not be merged.
    for (POINT at : {POINT{10, 10}, POINT{0, 0}, POINT{kW, kH}}) {
        bool inside = false;
        input::HoverWhile(h, at.x, at.y, [&] {
            inside = probe->isMouseOver() == 1 && GetCapture() == h;
            EXPECT_TRUE(AreaColour(h, RECT{0, 0, kW, kH}, kOver));
        });
        EXPECT_TRUE(inside) << "edges count as inside: " << at.x << "," << at.y;
        EXPECT_EQ(probe->isMouseOver(), 0);
        EXPECT_NE(GetCapture(), h);
        EXPECT_TRUE(AreaColour(h, RECT{0, 0, kW, kH}, kDefault));
    }
}

TEST_F(ZStateControlTest, AClickDuringHoverEndsTheLoopAndCounts)
{
    HWND h = Show();
    // Posted from within the hover loop, so they pass through the queue in order. The release at
    // (12, 10) is inside and makes exactly one click.
    input::HoverWhile(h, 10, 10, [&] {
        PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
        PostMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, At(12, 10));
        PostMessageA(h, WM_LBUTTONUP, 0, At(12, 10));
    });
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(probe->isSelect(), 1);
    EXPECT_EQ(probe->isMouseOver(), 0);
    EXPECT_NE(GetCapture(), h);
}

TEST_F(ZStateControlTest, AQuitInsideTheHoverLoopReachesTheProgramsLoop)
{
    HWND h = Show();
    bool hoverLoopHeldCapture = false;
    PostMessageA(h, WM_MOUSEMOVE, 0, At(10, 10));
    // Runs while the hover loop is nested in the program's loop. A WM_QUIT taken from the queue
    // there is gone unless it is posted again, and the exit code 7 has to survive that.
    RunSoon([&] {
        hoverLoopHeldCapture = GetCapture() == h && probe->isMouseOver() == 1;
        PostQuitMessage(7);
    });
    ProgramLoopEnd end = RunProgramLoop([&] { PostMessageA(h, WM_MOUSEMOVE, 0, At(-50, -50)); });
    EXPECT_TRUE(hoverLoopHeldCapture) << "the quit came inside the hover loop";
    EXPECT_FALSE(end.timedOut) << "the hover loop swallowed the quit";
    EXPECT_EQ(end.exitCode, 7);
    EXPECT_NE(GetCapture(), h);
    EXPECT_EQ(probe->isMouseOver(), 0);
}

TEST_F(ZStateControlTest, TheHoverLoopEndsWhenItsWindowIsDestroyed)
{
    HWND h = Show();
    bool ran = false;
    input::HoverWhile(h, 10, 10, [&] {
        ran = true;
        // Only the window goes; the probe object lives on in the fixture, so its hover flag can
        // still be read afterwards.
        DestroyWindow(h);
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(probe->isMouseOver(), 0);
}

TEST_F(ZStateControlTest, TheHoverLoopEndsWhenAnotherWindowTakesTheCapture)
{
    HWND h = Show();
    bool ran = false;
    // Activating another program's window cancels the capture the same way.
    input::HoverWhile(h, 10, 10, [&] {
        ran = true;
        // Taking the capture is the signal to end. The hover loop must not release it on the way
        // out, because by then it belongs to the host.
        SetCapture(host.hwnd());
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(probe->isMouseOver(), 0);
    EXPECT_EQ(GetCapture(), host.hwnd()) << "the other window keeps it";
    // The capture outlasts the test's checks, so it is given back here before the next test.
    ReleaseCapture();
}

namespace {
class Doomed : public Probe, public Poisoned {};
}  // namespace

TEST(ZStateControlLife, TheHoverLoopTouchesNothingAfterAHandlerDeletedTheControl)
{
    TestHost host;
    // Held by a plain pointer because the callback deletes it. Its handle is copied to h first,
    // since the object cannot be asked for it later.
    Doomed* doomed = new Doomed;
    doomed->Show(host.hwnd(), 3);
    HWND h = doomed->GetHWND();
    PumpMessages();
    bool ran = false;
    input::HoverWhile(h, 10, 10, [&] {
        ran = true;
        // The window is destroyed before the object, so no message can be dispatched to a deleted
        // control.
        DestroyWindow(h);
        delete doomed;
    });
    EXPECT_TRUE(ran);
    EXPECT_NE(GetCapture(), h);
}

TEST(ZStateControlLife, AParentThatDeletesTheControlOnItsClickSkipsTheListener)
{
    TestHost host;
    Shown<Probe> listener(100, 100);
    listener.Show(host, 4);
    Doomed* doomed = new Doomed;
    // With a listener set, the control has one more step to take after the parent returns. It must
    // notice that it is gone before it reads the listener from its own members.
    doomed->SetListener(listener.get());
    doomed->Show(host.hwnd(), 3);
    HWND h = doomed->GetHWND();
    // The parent's answer to the click destroys and deletes the control.
    HWND parent = host.hwnd();
    auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(parent, GWLP_WNDPROC));
    // Static because a window procedure is a plain function pointer: the lambda can capture
    // nothing and has to find both values here.
    static WNDPROC s_old;
    static Doomed* s_doomed;
    s_old = old;
    s_doomed = doomed;
    // The unary plus turns the lambda into a function pointer, which reinterpret_cast can then
    // convert.
    SetWindowLongPtrA(
        parent, GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_COMMAND && s_doomed) {
                DestroyWindow(s_doomed->GetHWND());
                delete s_doomed;
                // Cleared so that a later command takes the normal path instead of deleting twice,
                // and so that the check below proves that this branch ran.
                s_doomed = nullptr;
                return 0;
            }
            return CallWindowProcA(s_old, w, m, wp, lp);
        }));
    input::Click(h, 10, 10);
    // Puts the host's own procedure back before the host is destroyed.
    SetWindowLongPtrA(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    EXPECT_EQ(s_doomed, nullptr);
    EXPECT_FALSE(IsWindow(h));
}
