// The tab control with a page window per tab, as real windows: the tabs' default
// places, the strip scrolled by its arrows, choosing a tab with its page and notice,
// commands of a page passed on, tab faces after exposure, and tabs deleted with their
// list while the pages stay their owner's.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "Gallery.h"
#include "Input.h"
#include "NativeParent.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZScrollControl.h"
#include "ZScrollablePanelX.h"
#include "ZTabControl.h"

namespace {
// Captions are taken as char*, so literals lose their const here and must not be written through.
char* Text(const char* s) { return const_cast<char*>(s); }
// Turns a tab's window into the lParam that its notice to the parent carries.
LPARAM Of(HWND h) { return reinterpret_cast<LPARAM>(h); }

// A page with nothing on it but a real window, enough to see which page the control shows.
class Page : public ZTabInControl {
public:
    Page() : ZTabInControl(Text(""), 0, 0, 100, 60) {}
    void Show(HWND parent, int id) override
    {
        SetId(id);
        // Created with WS_VISIBLE. IsWindowVisible also asks every parent window, so such a page
        // still counts as hidden while a window that holds it is hidden.
        SetHWND(CreateZControlWindow("testtabpage", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 60,
                                     parent, id, GetModuleHandleA(nullptr), nullptr, 0));
    }
};

// Shared by the whole run, so it is set to 0 before tabs are counted.
int g_deletedTabs = 0;
struct CountedTab : ZTab {
    CountedTab() : ZTab(Text("数"), 0, 0, 0, 0) {}
    ~CountedTab() override { ++g_deletedTabs; }
};

// Where the child stands within the parent's client area: screen coordinates first, then both
// corners mapped over together.
RECT PlaceIn(HWND child, HWND parent)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class TabControlTest : public testing::Test {
protected:
    // Comes first because the parent below is created inside it.
    TestHost host{420, 300};
    NativeParent parent{host.hwnd(), 420, 300};
};
}  // namespace

// Works on the list alone. The default places are known as soon as a tab is created, before there
// is a window.
TEST(TabListTest, TabsStandSideBySideSizedByTheirCaptions)
{
    ZTabList list;
    ZTab* basic = list.CreateTab(Text("基本設定"), nullptr);
    ZTab* other = list.CreateTab(Text("デフォルト"), nullptr);
    EXPECT_EQ(basic->GetDefWidth(), 66);
    // One character more than the first caption, and 14 pixels wider.
    EXPECT_EQ(other->GetDefWidth(), 80);
    EXPECT_EQ(basic->GetDefLeft(), 0);
    // The second tab begins where the first ends: 0 + 66.
    EXPECT_EQ(other->GetDefLeft(), 66);
    EXPECT_EQ(other->GetDefTop(), 2);
    EXPECT_EQ(other->GetDefHeight(), 18);
    EXPECT_EQ(list.GetHeaderCount(), 2);
    EXPECT_EQ(list.GetIndexTab(2), other);
    // Indices run from 1 to the count; one past the end gives null, not an error.
    EXPECT_EQ(list.GetIndexTab(3), nullptr);
    ZTab long_(Text(""), 0, 0, 0, 0);
    long_.SetStr("とても長いタブの名前で三十一バイトを超えるもの");
    // A longer caption is cut to at most 31 bytes, counted without the closing zero.
    EXPECT_LE(std::string(long_.GetStr()).size(), 31u);
}

TEST_F(TabControlTest, TheArrowsScrollAWideStripByTenPixels)
{
    Shown<ZTabControl> tabs(Text(""), 10, 10, 300, 200);
    tabs.Show(parent.hwnd(), 60);
    // Makes the control lay itself out, which also decides whether the arrows are needed: 400
    // pixels of tabs do not fit into 300.
    SendMessageA(tabs.hwnd(), WM_SIZE, 0, 0);
    ZTab* last = tabs->GetList()->GetIndexTab(5);
    EXPECT_TRUE(IsWindowVisible(tabs->GetLeftButton()->GetHWND())) << "400 pixels of tabs";
    EXPECT_TRUE(IsWindowVisible(tabs->GetRightButton()->GetHWND()));
    const int start = last->GetLeft();

    input::Click(tabs->GetRightButton()->GetHWND(), 8, 8);
    EXPECT_EQ(last->GetLeft(), start - 10);
    // The command sent straight to the control moves the strip just as the arrow does. With the
    // click before, three steps of 10 give -30.
    for (int i = 0; i < 2; ++i) SendMessageA(tabs.hwnd(), WM_COMMAND, ZSCROLL_RIGHT, 0);
    EXPECT_EQ(tabs->GetTabStartLeft(), -30);
    EXPECT_EQ(last->GetLeft(), start - 30);
    // Three steps lead from -30 back to 0; the other two have no effect.
    for (int i = 0; i < 5; ++i) SendMessageA(tabs.hwnd(), WM_COMMAND, ZSCROLL_LEFT, 0);
    EXPECT_EQ(tabs->GetTabStartLeft(), 0) << "never past the start";

    // Forty steps ask for 400 pixels, more than the strip allows. It stops when one more step of
    // 10 would take the last tab's left below 0, so that left ends between 0 and 9.
    for (int i = 0; i < 40; ++i) SendMessageA(tabs.hwnd(), WM_COMMAND, ZSCROLL_RIGHT, 0);
    EXPECT_GE(last->GetLeft(), 0) << "the last tab's left stays on the strip";
    EXPECT_LT(last->GetLeft(), 10);
}

TEST_F(TabControlTest, ChoosingTheSecondTabShowsItsPageAndTellsTheParent)
{
    // Owned by the test and declared outside the control's scope, so the pages are still there
    // when the control and the list have gone.
    Page first, second;
    auto* list = new ZTabList;
    list->CreateTab(Text("基本設定"), &first);
    list->CreateTab(Text("デフォルト"), &second);
    {
        Shown<ZTabControl> tabs(Text(""), 10, 10, 300, 200);
        tabs->SetList(list);
        tabs.Show(parent.hwnd(), 60);
        SendMessageA(tabs.hwnd(), WM_SIZE, 0, 0);
        // The first tab is chosen without a click, so its page is the one on view.
        EXPECT_TRUE(IsWindowVisible(first.GetHWND()));
        EXPECT_FALSE(IsWindowVisible(second.GetHWND()));
        ZTab* tab = list->GetIndexTab(2);

        input::Click(tab->GetHWND(), 20, 10);
        EXPECT_EQ(parent.count(WM_COMMAND, ZTAB_ID, Of(tab->GetHWND())), 1);
        EXPECT_EQ(tabs->GetSelectTab(), tab);
        const RECT old = PlaceIn(list->GetIndexTab(1)->GetHWND(), tabs.hwnd());
        const RECT now = PlaceIn(tab->GetHWND(), tabs.hwnd());
        // The tab that is no longer chosen is back at its default place: left 0, top 2, 66 by 18.
        EXPECT_EQ(old.left, 0);
        EXPECT_EQ(old.top, 2);
        EXPECT_EQ(old.right - old.left, 66);
        EXPECT_EQ(old.bottom - old.top, 18);
        // The chosen tab grows over its neighbours. From a default of left 66, top 2, 80 by 18 it
        // goes one pixel out on each side (65, width 82), two up and one down (top 0, height 21).
        EXPECT_EQ(now.left, 65);
        EXPECT_EQ(now.top, 0);
        EXPECT_EQ(now.right - now.left, 82);
        EXPECT_EQ(now.bottom - now.top, 21);
        EXPECT_TRUE(IsWindowVisible(second.GetHWND()));
        EXPECT_FALSE(IsWindowVisible(first.GetHWND()));
        EXPECT_EQ(tabs->GetPageArea()->GetControl(), &second);

        // Forgets the notice of the click, so that only the page's command is counted.
        parent.clear();
        // Sent to the window that holds the page, as a control on a page would do. Both parameters
        // must reach the control's parent unchanged.
        SendMessageA(GetParent(second.GetHWND()), WM_COMMAND, MAKEWPARAM(1234, 5), 77);
        EXPECT_EQ(parent.count(WM_COMMAND, MAKEWPARAM(1234, 5), 77), 1) << "a page's command";

        tabs->SelectTab(1);
        EXPECT_EQ(tabs->GetSelectTab(), list->GetIndexTab(1));
        // With two tabs, 3 is past the end: the call is ignored and the choice stays.
        tabs->SelectTab(3);
        EXPECT_EQ(tabs->GetSelectTab(), list->GetIndexTab(1)) << "out of range: nothing";
    }
    EXPECT_EQ(list->GetHeaderCount(), 2) << "a given list outlives the control";
    delete list;
}

TEST_F(TabControlTest, TabFacesComeBackAfterExposure)
{
    const COLORREF kFrame = RGB(200, 0, 0);
    Shown<ZTabControl> tabs(Text(""), 10, 10, 400, 100);
    // The outline of a plain tab is drawn in the pen's select colour, so that is the one to mark.
    for (int i = 1; i <= 5; ++i) tabs->GetList()->GetIndexTab(i)->GetPenC()->SetSelectCr(kFrame);
    tabs.Show(parent.hwnd(), 60);
    SendMessageA(tabs.hwnd(), WM_SIZE, 0, 0);
    // Only marks the windows as needing paint, children included. The faces must then come from
    // the tabs' own painting.
    RedrawWindow(host.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    HWND plain = tabs->GetList()->GetIndexTab(3)->GetHWND();
    HWND chosen = tabs->GetList()->GetIndexTab(1)->GetHWND();
    EXPECT_EQ(ClientPixel(plain, 40, 0), kFrame) << "the top edge of a plain tab";
    // Row 9 is half way down a tab 18 high, clear of both corners.
    EXPECT_EQ(ClientPixel(plain, 0, 9), kFrame) << "its left edge";
    EXPECT_EQ(ClientPixel(chosen, 4, 3), RGB(255, 255, 255)) << "the chosen tab is white";
}

TEST_F(TabControlTest, TabsAreDeletedWithTheirList)
{
    g_deletedTabs = 0;
    auto* list = new ZTabList;
    // The list takes the tab over, and deleting the list alone must end it, with no control
    // involved.
    list->AddElement(new CountedTab);
    list->AddElement(new CountedTab);
    delete list;
    EXPECT_EQ(g_deletedTabs, 2);
    // A default tab's window moved out of the control outlives the control's window: only
    // the control deleting its list, which destroys and deletes every tab, ends it.
    HWND moved = nullptr;
    {
        Shown<ZTabControl> tabs(Text(""), 10, 10, 300, 200);
        tabs.Show(parent.hwnd(), 60);
        ASSERT_EQ(tabs->GetList()->GetHeaderCount(), 5);
        moved = tabs->GetList()->GetIndexTab(2)->GetHWND();
        ASSERT_TRUE(IsWindow(moved));
        // Destroying a window also destroys its children, so the tab's window is moved out from
        // under the control to escape that.
        SetParent(moved, host.hwnd());
    }
    EXPECT_FALSE(IsWindow(moved)) << "the default list and its tabs go with the control";
}

TEST_F(TabControlTest, Gallery)
{
    Page first, second;
    // Declared after the pages and before the control, so the control goes first, then the list,
    // then the pages.
    auto list = std::make_unique<ZTabList>();
    list->CreateTab(Text("基本設定"), &first);
    list->CreateTab(Text("表示"), &second);
    // A tab may have no page at all.
    list->CreateTab(Text("詳細"), nullptr);
    Shown<ZTabControl> tabs(Text(""), 10, 10, 360, 200);
    tabs->SetList(list.get());
    tabs.Show(parent.hwnd(), 60);
    SendMessageA(tabs.hwnd(), WM_SIZE, 0, 0);
    EXPECT_TRUE(SaveGallery("ZTabControl", host.hwnd()));
}
