// Dividers: dragging and switching the bar, where the panes go, what the owner hears,
// the shadow bar, the cursor near the bar, the marks, and an owner that deletes the
// panel when it hears the bar moved.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "Divider.h"
#include "Gallery.h"
#include "Input.h"
#include "LayeredWindow.h"
#include "NestedLoops.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZPanelX.h"

namespace {
// A string literal doesn't convert to the char* these constructors take. The result must not be
// written through.
char* Text(const char* s) { return const_cast<char*>(s); }

// A RECT is laid out as two POINTs, so a count of 2 maps both corners from the screen to the
// parent's client area.
RECT PlaceIn(HWND child, HWND parent)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// A 600 x 300 host with a divider panel filling it and two panes.
template <class Panel>
struct Divided {
    // Members are destroyed in reverse order, so the panes go before the panel and the host goes
    // last.
    TestHost host{600, 300};
    Shown<Panel> panel{Text(""), 0, 0, 600, 300};
    Shown<ZPanelX> first{Text(""), 0, 0, 10, 10};
    Shown<ZPanelX> second{Text(""), 0, 0, 10, 10};
    explicit Divided(int barStart = 200)
    {
        // 200 is where a panel puts its bar by itself, so only another start is set, and that
        // before any window exists.
        if (barStart != 200) {
            Divider* b = panel->GetDivider();
            if (b->IsVertical()) b->SetLeft(barStart);
            else b->SetTop(barStart);
        }
        for (ZPanelX* pane : {first.get(), second.get()}) {
            pane->GetBackGroundC()->SetDefCr(RGB(255, 255, 255));
            pane->GetPenC()->SetDefCr(RGB(0xB2, 0xB2, 0xB2));
        }
        panel->SetControl1(first.get());
        panel->SetControl2(second.get());
        // The panel must be shown first, because its window is the parent the panes are created
        // in.
        panel.Show(host, 1);
        first.Show(panel.hwnd(), 10);
        second.Show(panel.hwnd(), 11);
        // The panes were created at 10 x 10 after the panel had its size, so it needs another
        // WM_SIZE to lay them out.
        SendMessageA(panel.hwnd(), WM_SIZE, SIZE_RESTORED, 0);
        // Messages from the setting up are dropped, so a test counts only what it causes itself.
        host.clear();
    }
    HWND Bar() const { return panel->GetDivider()->GetHWND(); }
    RECT BarPlace() const { return PlaceIn(Bar(), panel.hwnd()); }
    // The owner's notices that the bar moved (lParam: the bar's window).
    int Moves() const
    {
        // Counts since the last clear(). Any other WM_COMMAND reaching the host fails the checks
        // here instead of being skipped.
        int n = 0;
        for (const HostMessage& m : host.received(WM_COMMAND)) {
            EXPECT_EQ(m.wParam, static_cast<WPARAM>(ZDIVIDER_MOVED));
            EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(Bar()));
            ++n;
        }
        return n;
    }
};
}  // namespace

TEST(ZVerticalDivider, ADragMovesTheBarLaysOutThePanesAndTellsTheOwner)
{
    Divided<ZVerticalDivider> d;
    RECT b = d.BarPlace();
    EXPECT_EQ(b.left, 200);
    EXPECT_EQ(b.right - b.left, 7);
    EXPECT_EQ(b.bottom - b.top, 300);
    EXPECT_EQ(d.panel->GetDivider()->GetLine(1), 1);

    // Drag points are relative to the bar where it stood at the press: 200 + 203 = 403. The 3
    // pixels between the bar's edge and the grabbed point are not taken off. The second pane then
    // starts at 403 + 7 = 410.
    input::Drag(d.Bar(), POINT{3, 150}, POINT{203, 150});
    EXPECT_EQ(d.BarPlace().left, 403) << "the bar's left at the pointer";
    RECT one = PlaceIn(d.first.hwnd(), d.panel.hwnd());
    RECT two = PlaceIn(d.second.hwnd(), d.panel.hwnd());
    EXPECT_EQ(one.right, 403);
    EXPECT_EQ(two.left, 410);
    EXPECT_EQ(two.right, 600);
    EXPECT_EQ(two.bottom, 300);
    EXPECT_EQ(d.Moves(), 1) << "with the bar's window, not the panel's";
}

TEST(ZVerticalDivider, BarsAreReleasedWithinTheParent)
{
    // From a start of 200 the pointer ends at 1000, -200 and 203; the first two are limited to 590
    // and 0. The last row drags back to its own start and still moves the bar by 3, unlike the
    // plain click below.
    struct {
        POINT to;
        int left;
    } cases[] = {{{800, 150}, 590}, {{-400, 150}, 0}, {{3, 150}, 203}};  // its left to the pointer
    for (const auto& c : cases) {
        // Each row needs a fresh panel, since the bar would otherwise start from where the row
        // before left it.
        Divided<ZVerticalDivider> d;
        input::Drag(d.Bar(), POINT{3, 150}, c.to);
        EXPECT_EQ(d.BarPlace().left, c.left) << c.to.x;
    }
    Divided<ZVerticalDivider> d;
    input::Click(d.Bar(), 3, 150);
    EXPECT_EQ(d.BarPlace().left, 200) << "a click stays";
    EXPECT_EQ(d.Moves(), 1) << "and still tells the owner";
}

TEST(ZVerticalDivider, TheShadowBarFollowsThePointerInsideTheWindow)
{
    Divided<ZVerticalDivider> d;
    ShadowDivider* shadow = d.panel->GetDivider()->GetShadowWindow();
    HWND s = shadow->GetHWND();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(IsWindowVisible(s));
    EXPECT_TRUE(IsLayered(s));
    EXPECT_EQ(LayeredOf(s).alpha, 100);
    EXPECT_EQ(LayeredOf(s).key, 0u);
    // The owner is the host, not the panel or the bar the shadow belongs to.
    EXPECT_EQ(GetWindow(s, GW_OWNER), d.host.hwnd());

    // The press and the moves are posted without a release, so the shadow can be examined in the
    // middle of the drag.
    PostMessageA(d.Bar(), WM_LBUTTONDOWN, MK_LBUTTON, At(3, 150));
    PostMessageA(d.Bar(), WM_MOUSEMOVE, MK_LBUTTON, At(53, 150));
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(s));
    RECT r;
    GetWindowRect(s, &r);
    // In screen coordinates: the host's left at 20, the bar at 200 in it and the pointer at 53 in
    // the bar make 273.
    EXPECT_EQ(r.left, 20 + 200 + 53);
    EXPECT_EQ(r.right - r.left, 7);
    EXPECT_EQ(d.BarPlace().left, 200) << "the bar waits for the release";
    PostMessageA(d.Bar(), WM_MOUSEMOVE, MK_LBUTTON, At(900, 150));
    PumpMessages();
    GetWindowRect(s, &r);
    EXPECT_EQ(r.left, 20 + 600 - 10) << "kept inside the window";
    PostMessageA(d.Bar(), WM_LBUTTONUP, 0, At(900, 150));
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(s));
}

TEST(ZVerticalDivider, TheSwitchCollapsesTheLeftPaneAndBringsItBack)
{
    Divided<ZVerticalDivider> d(270);
    ASSERT_EQ(d.BarPlace().left, 270);
    // y 5 lies in the switch at the top of the bar, which reaches down to y 11; the plain clicks
    // elsewhere use y 150 to miss it.
    input::Click(d.Bar(), 3, 5);
    EXPECT_EQ(d.BarPlace().left, 0);
    // With the bar at 0, the second pane begins right after its 7 pixels.
    EXPECT_EQ(PlaceIn(d.second.hwnd(), d.panel.hwnd()).left, 7);
    EXPECT_TRUE(SaveGallery("Divider", d.host.hwnd()));
    input::Click(d.Bar(), 3, 5);
    EXPECT_EQ(d.BarPlace().left, 270);
    EXPECT_EQ(d.Moves(), 2);

    d.panel->GetDivider()->SetAcording(0);
    input::Click(d.Bar(), 3, 5);
    EXPECT_EQ(d.BarPlace().left, 270) << "without the switch a click there stays";
}

TEST(ZHorizonDivider, DragsStayBetweenTopAndBottomAndTheSwitchCollapsesTheLowerPane)
{
    // The pointer's y is added to the bar's top of 200: -200 is limited to 1, 700 to 300 - 6 =
    // 294, and 253 stands as it is.
    struct {
        POINT to;
        int top;
    } cases[] = {{{300, -400}, 1}, {{300, 500}, 294}, {{300, 53}, 253}};
    for (const auto& c : cases) {
        Divided<ZHorizonDivider> d;
        input::Drag(d.Bar(), POINT{300, 3}, c.to);
        EXPECT_EQ(d.BarPlace().top, c.top) << c.to.y;
        EXPECT_EQ(PlaceIn(d.first.hwnd(), d.panel.hwnd()).bottom, c.top);
    }
    Divided<ZHorizonDivider> d;
    // The horizontal switch is at the right end, from x 589 of 600, so 595 hits it.
    input::Click(d.Bar(), 595, 3);
    EXPECT_EQ(d.BarPlace().top, 293) << "to the bottom";
    input::Click(d.Bar(), 595, 3);
    EXPECT_EQ(d.BarPlace().top, 200);
}

TEST(ZVerticalDivider2, ChoosesWhichPaneCollapsesAndOpensWhereDropped)
{
    Divided<ZVerticalDivider2> right;
    input::Click(right.Bar(), 3, 5);
    EXPECT_EQ(right.BarPlace().left, 590);
    EXPECT_EQ(right.panel->GetDivider2()->IsCloseBl(), 1);
    // A layout places the bar again from its closed flag, so this shows that the flag and the
    // place agree.
    SendMessageA(right.panel.hwnd(), WM_SIZE, SIZE_RESTORED, 0);
    EXPECT_EQ(right.BarPlace().left, 590) << "stays collapsed through a layout";
    EXPECT_TRUE(SaveGallery("Divider2", right.host.hwnd()));

    Divided<ZVerticalDivider2> left;
    left.panel->GetDivider2()->SetMainP(2);
    input::Click(left.Bar(), 3, 5);
    EXPECT_EQ(left.BarPlace().left, 0);
    EXPECT_EQ(left.panel->GetDivider2()->IsCloseBl(), 1);
    // The drop at 0 + 123 has to clear the closed flag; were it still set, the layout after the
    // move would put the bar back at 0.
    input::Drag(left.Bar(), POINT{3, 150}, POINT{123, 150});
    EXPECT_EQ(left.panel->GetDivider2()->IsCloseBl(), 0);
    EXPECT_EQ(left.BarPlace().left, 123) << "where it was dropped, after the layout";
}

TEST(ZVerticalDivider, NearTheBarTheCursorSaysWhatAPressWouldDo)
{
    Divided<ZVerticalDivider> d;
    HWND bar = d.Bar();
    // The bar covers x 0 to 6, but the band around it runs from -5 to 10. One panel serves all
    // rows, so the last one, at 11, also shows that the capture taken by the earlier ones is let
    // go.
    struct {
        POINT at;
        LPCSTR cursor;
        bool tracking;
    } cases[] = {
        {{3, 150}, IDC_SIZEWE, true},  {{3, 5}, IDC_ARROW, true},
        {{10, 150}, IDC_SIZEWE, true},  // 3 pixels right of the 7-pixel bar
        {{-5, 150}, IDC_SIZEWE, true}, {{11, 150}, IDC_ARROW, false},
    };
    for (const auto& c : cases) {
        input::Hover(bar, c.at.x, c.at.y);
        // LoadCursorA gives the same shared handle for a system cursor each time, so comparing
        // handles is enough.
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, c.cursor)) << c.at.x << "," << c.at.y;
        EXPECT_EQ(GetCapture() == bar, c.tracking) << c.at.x << "," << c.at.y;
    }
}

TEST(ZVerticalDivider, AReleaseThatNoPressOnTheBarBeganMovesNothing)
{
    Divided<ZVerticalDivider> d;
    // A finished drag comes first, so that anything it left behind would show in the release
    // below; the bar ends at 200 + 103 = 303.
    input::Drag(d.Bar(), POINT{3, 150}, POINT{103, 150});
    ASSERT_EQ(d.BarPlace().left, 303);
    d.host.clear();
    input::Hover(d.Bar(), 3, 150);
    // The button is down in this move, yet the bar never got a WM_LBUTTONDOWN. Taken for a drag,
    // 303 - 200 = 103 would become the new left.
    PostMessageA(d.Bar(), WM_MOUSEMOVE, MK_LBUTTON, At(-200, 150));  // pressed elsewhere
    PostMessageA(d.Bar(), WM_LBUTTONUP, 0, At(-200, 150));
    PumpMessages();
    EXPECT_EQ(d.BarPlace().left, 303);
    EXPECT_EQ(d.Moves(), 0);
}

TEST(ZVerticalDivider, TrackingLeavesQuitAndWindowEndToTheProgram)
{
    Divided<ZVerticalDivider> d;
    input::Hover(d.Bar(), 3, 150);
    ASSERT_EQ(GetCapture(), d.Bar());
    // The quit arrives while the bar holds the capture. It must reach the program's own loop with
    // its code of 4; if tracking swallowed it, that loop would run until its time limit.
    RunSoon([] { PostQuitMessage(4); });
    ProgramLoopEnd end = RunProgramLoop([] {});
    EXPECT_FALSE(end.timedOut);
    EXPECT_EQ(end.exitCode, 4);

    HWND bar = d.Bar();
    HWND shadow = d.panel->GetDivider()->GetShadowWindow()->GetHWND();
    PostMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, At(3, 150));
    PumpMessages();
    ASSERT_TRUE(IsWindowVisible(shadow));
    // The window is destroyed with the button still down, so no release will come to hide the
    // shadow or give up the capture.
    DestroyWindow(bar);
    PumpMessages();
    EXPECT_FALSE(IsWindow(shadow)) << "the shadow goes with the bar's window";
    EXPECT_NE(GetCapture(), bar);
}

TEST(Divider, MarksShowTheSwitchOpenOrCollapsed)
{
    const COLORREF mark = RGB(0x8A, 0x8A, 0x8A);
    const COLORREF back = RGB(0xEE, 0xEE, 0xEE);
    Divided<ZVerticalDivider> d;
    // All four points are in the switch's part of the bar: the first two lie on the mark, while
    // (2, 10) and (5, 5) lie just below and beside it.
    EXPECT_EQ(ClientPixel(d.Bar(), 2, 5), mark);
    EXPECT_EQ(ClientPixel(d.Bar(), 3, 9), mark);
    EXPECT_EQ(ClientPixel(d.Bar(), 2, 10), back);
    EXPECT_EQ(ClientPixel(d.Bar(), 5, 5), back);
    input::Click(d.Bar(), 3, 5);
    EXPECT_EQ(ClientPixel(d.Bar(), 3, 3), mark) << "collapsed: a small square";
    EXPECT_EQ(ClientPixel(d.Bar(), 2, 8), back);

    Divided<ZVerticalDivider2> two;
    EXPECT_EQ(ClientPixel(two.Bar(), 3, 6), RGB(0xE0, 0xE0, 0xE0)) << "the arrow shows";
    EXPECT_EQ(ClientPixel(two.Bar(), 1, 6), mark) << "on the bar's own grey";
}

namespace {
class DoomedBar : public Divider, public Poisoned {
public:
    DoomedBar() : Divider(Text(""), 200, 0, 7, 300, 1) {}
};

// The panel gets a bar made with new, and the test never deletes that bar itself.
class DoomedPanel : public ZVerticalDivider {
public:
    DoomedPanel() : ZVerticalDivider(Text(""), 0, 0, 600, 300) { SetDivider(new DoomedBar); }
};

// A window procedure gets no pointer to the test, so the panel is shared through this global. Null
// means the owner has deleted it.
DoomedPanel* g_doomed = nullptr;
// The panel's window is destroyed before its object, and the pointer is cleared so that a later
// notice can't delete it twice. All this happens inside the notice, so the code that sent it
// returns after its panel is gone and must not touch its members then.
LRESULT CALLBACK DeletesOnMove(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == WM_COMMAND && LOWORD(w) == ZDIVIDER_MOVED && g_doomed) {
        DestroyWindow(g_doomed->GetHWND());
        delete g_doomed;
        g_doomed = nullptr;
        return 0;
    }
    return DefWindowProcA(h, msg, w, l);
}
}  // namespace

TEST(ZDividerPanel, AnOwnerMayDeleteThePanelWhenTheBarMoved)
{
    TestHost host{600, 300};
    HWND owner = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 300,
                                 host.hwnd(), nullptr, nullptr, nullptr);
    // A plain STATIC child stands in as owner; replacing its procedure routes the panel's notices
    // to DeletesOnMove.
    SetWindowLongPtrA(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DeletesOnMove));
    // One drag moves the bar by 100, the other ends where it was pressed; the owner is told, and
    // deletes the panel, in both cases.
    for (POINT to : {POINT{103, 150}, POINT{3, 150}}) {
        g_doomed = new DoomedPanel;
        g_doomed->Show(owner, 1);
        // The handle is fetched before the drag, because afterwards there is no panel left to ask.
        HWND bar = g_doomed->GetDivider()->GetHWND();
        input::Drag(bar, POINT{3, 150}, to);
        EXPECT_EQ(g_doomed, nullptr);
        EXPECT_FALSE(IsWindow(bar));
        // Does nothing when the owner has deleted the panel; if it has not, this keeps a failed
        // round from leaking into the next.
        delete g_doomed;
        g_doomed = nullptr;
    }
    DestroyWindow(owner);
}

TEST(ZDividerPanel, Gallery)
{
    Divided<ZVerticalDivider> across;
    EXPECT_TRUE(SaveGallery("ZVerticalDivider", across.host.hwnd()));
    Divided<ZHorizonDivider> down;
    EXPECT_TRUE(SaveGallery("ZHorizonDivider", down.host.hwnd()));
}

TEST(ZDividerPanel, PassesItsInputToItsParent)
{
    Divided<ZVerticalDivider> d;
    SendMessageA(d.panel.hwnd(), WM_KEYDOWN, VK_TAB, 0);
    SendMessageA(d.panel.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    SendMessageA(d.panel.hwnd(), WM_COMMAND, 77, 0);
    // Exactly these three messages, in the order sent. The count holds because the fixture cleared
    // the host's list after its setting up.
    ASSERT_EQ(d.host.received().size(), 3u);
    EXPECT_EQ(d.host.received()[0].msg, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(d.host.received()[1].msg, static_cast<UINT>(WM_MOUSEWHEEL));
    EXPECT_EQ(d.host.received()[2].wParam, 77u);
}
