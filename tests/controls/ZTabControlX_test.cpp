// The drawn tab strips as real windows: layout of shown and hidden tabs across and
// down, choosing a tab with the notices to the parent and the second listener,
// dragging a tab out, the tab faces by state after the strip is exposed again, tabs
// deleted with their list, and a quit that comes during a drag.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "NativeParent.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZTabControlX.h"

namespace {
// The controls take char*, while a literal is const, so the const is cast away here. Nothing may
// write through the result, since changing a literal is undefined behaviour.
char* Text(const char* s) { return const_cast<char*>(s); }
// The notices carry the tab's window handle in lParam, and this gives the handle in the form the
// recorded messages are compared in.
LPARAM Of(HWND h) { return reinterpret_cast<LPARAM>(h); }

// Raised by each CountedTab destructor. It outlives a single test, so a test that reads it must
// set it to 0 first.
int g_deletedTabs = 0;
struct CountedTab : ZTabX {
    CountedTab() : ZTabX(Text("数"), 0, 0, 0, 0) {}
    ~CountedTab() override { ++g_deletedTabs; }
};
// A tab list that can hold tabs of a test's own kind.
struct TestTabList : ZTabXList {
    // The new tab belongs to the list from here on and must not be deleted by the caller. Append's
    // result is cast back so that the width can be set in the same statement.
    ZTabX* AddCounted() { return static_cast<ZTabX*>(Append(new CountedTab)); }
};

// Gives the child's rectangle in the parent's client coordinates. GetWindowRect answers in screen
// coordinates, and a null source window tells MapWindowPoints just that. The RECT is handed over
// as its two corner points, hence the count of 2.
RECT PlaceIn(HWND child, HWND parent)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// A framework control recording the commands it is sent: the strip's second listener.
class RecordingListener : public ZControl {
public:
    RecordingListener() : ZControl(Text(""), 0, 0, 10, 10) {}
    void Show(HWND parent, int id) override
    {
        // Without WS_VISIBLE the window never appears, but it still receives sent messages, which
        // is all the listener needs.
        SetHWND(CreateZControlWindow("tablistener", "", WS_CHILD, 0, 0, 10, 10, parent, id,
                                     GetModuleHandleA(nullptr), nullptr, 0));
    }
    LRESULT OnCommand(HWND, WPARAM wParam, LPARAM lParam) override
    {
        // Kept in order of arrival, so a test can check both how many commands came and what the
        // first one held.
        commands.push_back({WM_COMMAND, wParam, lParam});
        return 0;
    }
    std::vector<HostMessage> commands;
};

// The caller owns the returned list. A tab's place in the names is its index plus one, because
// GetIndexTab counts from 1.
ZTabXList* ThreeTabs(int width, int height)
{
    auto* list = new ZTabXList;
    const char* names[] = {"一覧", "詳細", "履歴"};
    for (const char* n : names) {
        ZTabX* tab = list->CreateTab(Text(n));
        tab->SetWidth(width);
        tab->SetHeight(height);
    }
    return list;
}

class TabStripTest : public testing::Test {
protected:
    // Must stay above parent, which is built from host's window: members are constructed in the
    // order of their declaration and destroyed in reverse.
    TestHost host{420, 300};
    NativeParent parent{host.hwnd(), 420, 300};
};
}  // namespace

TEST_F(TabStripTest, AHiddenTabIsSkippedAcrossTheStrip)
{
    // Declared before the strip, so it is destroyed after it and the strip never holds a list that
    // is already gone. The same order is kept wherever a test gives a strip its list.
    std::unique_ptr<ZTabXList> list(ThreeTabs(60, 0));
    list->GetIndexTab(2)->isHidden(1);
    Shown<ZTabControlX> strip(Text(""), 10, 10, 300, 24);
    strip->SetList(list.get());
    strip.Show(parent.hwnd(), 5);
    // Sent rather than posted, so the strip has handled the new size before the next line reads
    // where the tabs are.
    SendMessageA(strip.hwnd(), WM_SIZE, 0, MAKELPARAM(300, 24));
    const RECT first = PlaceIn(list->GetIndexTab(1)->GetHWND(), strip.hwnd());
    const RECT third = PlaceIn(list->GetIndexTab(3)->GetHWND(), strip.hwnd());
    EXPECT_EQ(first.left, 0);
    // Counting the hidden tab would put the third at 60 + 60 = 120; skipping it leaves only the
    // first tab's 60.
    EXPECT_EQ(third.left, 60) << "directly after the first";
    // The tabs were given height 0, yet come out 24 high: the client height 24 less a top of 0.
    EXPECT_EQ(third.bottom - third.top, 24) << "the client height less the tab's top";
    EXPECT_FALSE(IsWindowVisible(list->GetIndexTab(2)->GetHWND()));
    EXPECT_EQ(strip->GetFirstShowTab(), list->GetIndexTab(1));
}

TEST_F(TabStripTest, AVerticalStripStacksTabsFromItsStartValue)
{
    std::unique_ptr<ZTabXList> list(new ZTabXList);
    for (const char* n : {"上", "中", "下"}) {
        ZTabX* tab = list->CreateSideTab(Text(n));
        tab->SetLeft(2);
        tab->SetWidth(24);
        tab->SetHeight(30);
    }
    Shown<ZTabControlX> strip(Text(""), 10, 10, 30, 200);
    strip->SetList(list.get());
    strip->SetVertical(1);
    strip->SetTabStartValue(10);
    strip.Show(parent.hwnd(), 5);
    // Places the tabs by a direct call, where other tests send WM_SIZE.
    strip->Layout();
    // The start value 10, then one tab height of 30 more each time: 10, 40, 70. The left edge of 2
    // is the tab's own value and does not add up.
    const int tops[] = {10, 40, 70};
    for (int i = 0; i < 3; ++i) {
        const RECT r = PlaceIn(list->GetIndexTab(i + 1)->GetHWND(), strip.hwnd());
        EXPECT_EQ(r.top, tops[i]);
        EXPECT_EQ(r.left, 2);
    }
}

TEST_F(TabStripTest, ChoosingATabTellsTheParentAndThenTheListener)
{
    std::unique_ptr<ZTabXList> list(ThreeTabs(60, 0));
    Shown<ZTabControlX> strip(Text(""), 10, 10, 300, 24);
    Shown<RecordingListener> listener;
    // Shown before the strip, so the listener already has a window when the first notice is due.
    listener.Show(parent.hwnd(), 9);
    strip->SetList(list.get());
    strip->SetTabSelectListener(listener.get());
    strip.Show(parent.hwnd(), 5);
    SendMessageA(strip.hwnd(), WM_SIZE, 0, 0);
    ZTabX* second = list->GetIndexTab(2);
    // No tab has been clicked yet: the first tab is the chosen one from the start.
    EXPECT_EQ(strip->GetSelectTab(), list->GetIndexTab(1));

    // The point lies well inside a tab 60 wide and 24 high, in the tab's own client coordinates.
    input::Click(second->GetHWND(), 30, 10);
    EXPECT_EQ(parent.count(WM_COMMAND, ZTAB_CLICKED, Of(second->GetHWND())), 1);
    ASSERT_EQ(listener->commands.size(), 1u);
    EXPECT_EQ(listener->commands[0].wParam, static_cast<WPARAM>(ZTAB_CLICKED));
    EXPECT_EQ(strip->GetSelectTab(), second);
    // The strip remembers one step back: the tab that was chosen until this click.
    EXPECT_EQ(strip->GetPrevSelectTab(), list->GetIndexTab(1));
    EXPECT_FALSE(list->GetIndexTab(1)->isSelect());

    input::Click(second->GetHWND(), 30, 10);
    EXPECT_TRUE(second->isSelect()) << "a click on the chosen tab leaves it chosen";
    strip->SetSelectTab(list->GetIndexTab(3));
    // The two commands are one for each of the two clicks, so a click on the already chosen tab is
    // reported too, while SetSelectTab adds none.
    EXPECT_EQ(parent.received(WM_COMMAND).size(), 2u) << "choosing by program tells nobody";
}

TEST_F(TabStripTest, DraggingATabOutReportsEveryMoveOutside)
{
    std::unique_ptr<ZTabXList> list(new ZTabXList);
    ZTabMoveX* tab = list->CreateMoveTab(Text("動く"));
    tab->SetWidth(60);
    Shown<ZTabControlX> strip(Text(""), 10, 10, 300, 24);
    strip->SetList(list.get());
    strip.Show(parent.hwnd(), 5);
    SendMessageA(strip.hwnd(), WM_SIZE, 0, 0);
    HWND h = tab->GetHWND();

    // The tab's client area is 60 by 24, so its last pixel is (59, 23). The point (60, 24) is one
    // beyond that and still counts as inside.
    input::Drag(h, std::vector<POINT>{{10, 10}, {20, 12}, {60, 24}});
    EXPECT_EQ(parent.received(WM_COMMAND).size(), 0u) << "moves inside, edges included";
    // The move to (50, 12) stays inside and is silent; (90, 40) and (100, 50) lie outside and give
    // one notice each, hence 2. The recorder needs no clearing, as the first drag left nothing in
    // it.
    input::Drag(h, std::vector<POINT>{{10, 10}, {50, 12}, {90, 40}, {100, 50}});
    EXPECT_EQ(parent.count(WM_COMMAND, ZTAB_DRAGGED_OUT, Of(h)), 2);
    EXPECT_EQ(GetCapture(), nullptr) << "the release ends the drag";
    EXPECT_EQ(strip->GetSelectTab(), tab) << "released outside: not chosen anew";
}

TEST_F(TabStripTest, AQuitDuringADragReachesTheProgramLoop)
{
    std::unique_ptr<ZTabXList> list(new ZTabXList);
    ZTabMoveX* tab = list->CreateMoveTab(Text("動く"));
    tab->SetWidth(60);
    Shown<ZTabControlX> strip(Text(""), 10, 10, 300, 24);
    strip->SetList(list.get());
    strip.Show(parent.hwnd(), 5);
    SendMessageA(strip.hwnd(), WM_SIZE, 0, 0);
    HWND h = tab->GetHWND();
    // Runs once the program loop is going, so the posted messages are met there. Capturing by
    // reference is sound because h lives until the loop has returned.
    RunSoon([&] {
        PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
        PostMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, At(90, 40));
        // Windows hands out WM_QUIT only when no posted message is left, so the button press and
        // the move outside come first and the quit finds the drag under way.
        PostQuitMessage(7);
    });
    const ProgramLoopEnd end = RunProgramLoop([] { ReleaseCapture(); });
    EXPECT_FALSE(end.timedOut);
    // A code other than 0 shows that this very quit, with its value, got through to the outer
    // loop.
    EXPECT_EQ(end.exitCode, 7);
    // Drops any capture and message still left over, so that the following tests do not meet them.
    ReleaseCapture();
    PumpMessages();
}

TEST_F(TabStripTest, TabFacesByStateSurviveExposure)
{
    // A colour set on the tabs' pens by this test, so a pixel that has it must come from a tab's
    // line.
    const COLORREF kLine = RGB(200, 0, 0);
    std::unique_ptr<ZTabXList> list(ThreeTabs(60, 0));
    for (int i = 1; i <= 3; ++i) list->GetIndexTab(i)->GetPenC()->SetDefCr(kLine);
    list->GetIndexTab(3)->isEnable(0);
    list->GetIndexTab(3)->isSelect(0);
    Shown<ZTabControlX> strip(Text(""), 10, 10, 300, 24);
    strip->SetList(list.get());
    strip.Show(parent.hwnd(), 5);
    SendMessageA(strip.hwnd(), WM_SIZE, 0, 0);
    // The qualified name calls Statable's own setter and passes by any override in the tab
    // classes. It comes after the strip is shown and laid out, so that the state is in place when
    // the faces are painted.
    list->GetIndexTab(3)->Statable::isSelect(1);  // chosen, but disabled
    // Expose everything again: the faces come back from the tabs' own paint.
    RedrawWindow(host.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    // Each row tells which edge carries the line: the chosen tab has it on top and is open below,
    // the others have it only at the bottom.
    struct Case {
        const char* what;
        int tab;
        bool top, bottom;
    } cases[] = {{"chosen: open below", 1, true, false},
                 {"plain: bottom line", 2, false, true},
                 {"disabled, even chosen: bottom line", 3, false, true}};
    for (const Case& c : cases) {
        HWND h = list->GetIndexTab(c.tab)->GetHWND();
        // x = 30 is the middle of a 60 pixel tab; rows 0 and 23 are the first and last of its 24.
        EXPECT_EQ(ClientPixel(h, 30, 0) == kLine, c.top) << c.what;
        EXPECT_EQ(ClientPixel(h, 30, 23) == kLine, c.bottom) << c.what;
    }
}

TEST_F(TabStripTest, TabsAreDeletedWithTheirList)
{
    g_deletedTabs = 0;
    // A plain pointer, because the moment of deletion is what the test looks at.
    auto* list = new TestTabList;
    list->AddCounted()->SetWidth(40);
    list->AddCounted()->SetWidth(40);
    HWND tabWindow = nullptr;
    {
        Shown<ZTabControlX> strip(Text(""), 10, 10, 300, 24);
        strip->SetList(list);
        strip.Show(parent.hwnd(), 5);
        tabWindow = list->GetIndexTab(1)->GetHWND();
        EXPECT_TRUE(IsWindow(tabWindow));
    }
    // The strip went at the closing brace above and has deleted none of the tabs it was given.
    EXPECT_EQ(g_deletedTabs, 0) << "a given list stays the giver's";
    delete list;
    EXPECT_EQ(g_deletedTabs, 2);
    EXPECT_FALSE(IsWindow(tabWindow));
}

TEST_F(TabStripTest, TheDefaultStripMakesFiveTabs)
{
    Shown<ZTabControlX> strip(Text(""), 10, 10, 380, 24);
    strip.Show(parent.hwnd(), 5);
    SendMessageA(strip.hwnd(), WM_SIZE, 0, 0);
    // No list was set, so the strip supplies its own. A fatal check, because the fifth tab is used
    // next.
    ASSERT_EQ(strip->GetList()->GetCount(), 5);
    // Four tabs of 70 pixels stand before the fifth: 4 * 70 = 280.
    EXPECT_EQ(PlaceIn(strip->GetList()->GetIndexTab(5)->GetHWND(), strip.hwnd()).left, 280);
}

TEST_F(TabStripTest, TheSmallerStripPlacesFromFivePixelsAndFindsTheVisibleTabBefore)
{
    std::unique_ptr<ZTabBList> list(new ZTabBList);
    for (const char* n : {"一", "二", "三"}) list->CreateTab(Text(n))->SetWidth(50);
    // This list finds a tab by its caption as well, and the hidden one is used for both the
    // placing and the search backwards.
    list->GetIndexTab(Text("二"))->isHidden(1);
    Shown<ZTabControlB> strip(Text(""), 10, 60, 300, 24);
    strip->SetList(list.get());
    strip.Show(parent.hwnd(), 6);
    strip->Layout();
    ZTabB* third = list->GetIndexTab(Text("三"));
    const RECT r = PlaceIn(third->GetHWND(), strip.hwnd());
    // 5 pixels of start plus the first tab's 50; the hidden second adds nothing.
    EXPECT_EQ(r.left, 55);
    // 3 pixels less than the strip's 24.
    EXPECT_EQ(r.bottom - r.top, 21);
    // The direct neighbour is hidden, so the search goes on to the first tab.
    EXPECT_EQ(strip->GetPrevViewTab(third), list->GetIndexTab(Text("一")));
    input::Click(third->GetHWND(), 20, 10);
    EXPECT_EQ(parent.count(WM_COMMAND, ZTAB_CLICKED, Of(third->GetHWND())), 1);
    EXPECT_EQ(strip->GetSelectTab(), third);
}

TEST_F(TabStripTest, Gallery)
{
    // The two lists differ in kind: across the strip the width sets the step from tab to tab, down
    // the side strip it is the height of 60.
    std::unique_ptr<ZTabXList> list(ThreeTabs(70, 2));
    Shown<ZTabControlX> strip(Text(""), 10, 10, 300, 26);
    strip->SetList(list.get());
    strip.Show(parent.hwnd(), 5);
    SendMessageA(strip.hwnd(), WM_SIZE, 0, 0);
    std::unique_ptr<ZTabXList> side(new ZTabXList);
    for (const char* n : {"縦一", "縦二"}) {
        ZTabX* tab = side->CreateSideTab(Text(n));
        tab->SetWidth(24);
        tab->SetHeight(60);
    }
    Shown<ZTabControlX> vertical(Text(""), 10, 50, 30, 160);
    vertical->SetList(side.get());
    vertical->SetVertical(1);
    vertical.Show(parent.hwnd(), 6);
    vertical->Layout();
    Shown<ZTabControlB> small(Text(""), 60, 60, 300, 24);
    small.Show(parent.hwnd(), 7);
    small->Layout();
    // Only the saving is checked here. The picture is taken of the host, so it holds all three
    // strips.
    EXPECT_TRUE(SaveGallery("ZTabControlX", host.hwnd()));
}
