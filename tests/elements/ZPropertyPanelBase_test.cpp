// The window-based option page bases: where the heading's windows go, the tooltips of the
// close and save buttons, what a click on them tells the panel's parent, and InitPanel.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZIconButtonX.h"
#include "ZLabelX.h"
#include "ZPropertyPanelBase.h"
#include "ZSharedIcons.h"
#include "core/ControlWindow.h"

namespace {
// Casts away const so that a literal fits a char* parameter. The callee must not write through the
// pointer, because string literals are read-only.
char* Text(const char* s) { return const_cast<char*>(s); }

// Takes a size, not edges: Box(20, 10, 32, 32) gives the edges {20, 10, 52, 42}, with right and
// bottom exclusive as Windows has them.
RECT Box(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

// Compares in the parent's client coordinates, so the expected boxes hold wherever the host window
// stands on the screen. On failure the message gives the place and size found.
testing::AssertionResult Placed(ZControl* c, HWND parent, RECT want)
{
    RECT r;
    GetWindowRect(c->GetHWND(), &r);
    // A RECT is laid out as two POINTs, so both corners are mapped in one call; the null source
    // window means screen coordinates.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    if (EqualRect(&r, &want)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "at (" << r.left << ", " << r.top << ") "
                                       << r.right - r.left << " x " << r.bottom - r.top;
}

// The text of the one tool a tooltip window holds.
std::string TipText(HWND tip)
{
    if (!tip || SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0) != 1) return "<no single tool>";
    char text[80] = {};
    TTTOOLINFOA info{};
    info.cbSize = sizeof info;
    // The tooltip writes the text through this pointer, so it has to be set before the message is
    // sent. The buffer starts zeroed, so an unanswered request yields an empty string.
    info.lpszText = text;
    SendMessageA(tip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info));
    return text;
}

// The window the tooltip's one tool covers.
HWND TipTool(HWND tip)
{
    TTTOOLINFOA info{};
    info.cbSize = sizeof info;
    // Index 0 is the first tool. With no tool the message returns FALSE and the caller gets null.
    if (!SendMessageA(tip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info))) return nullptr;
    return info.hwnd;
}

// A control that records the commands sent to it, so a test can see what InitPanel reports.
class Hearer : public ZControl {
public:
    Hearer() : ZControl(Text("hearer"), 0, 0, 10, 10) {}
    void Show(HWND parent, int id) override
    {
        SetHWND(ShowControlWindow(this, "ztest_propbase_hearer", WS_CHILD, parent, id));
    }
    LRESULT OnCommand(HWND, WPARAM w, LPARAM l) override
    {
        heard.push_back({WM_COMMAND, w, l});
        return 0;
    }
    std::vector<HostMessage> heard;
};

// Replaces EnableControlCheck with a counter, without calling the base's version. The base is a
// parameter because both the plain panel and the one with a save button are tested, each 400 x
// 300.
template <class Base>
class Counting : public Base {
public:
    Counting() : Base(Text("panel"), 0, 0, 400, 300) {}
    void EnableControlCheck() override { ++checks; }
    int checks = 0;
};
}  // namespace

TEST(ZPropertyPanelBase, LaysOutItsHeadingWindowsAndTipsTheCloseButton)
{
    TestHost host(450, 350);
    Shown<Counting<ZPropertyPanelBase>> panel;
    panel.Show(host, 4);
    char cls[64] = {};
    GetClassNameA(panel.hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "ZPropertyPanelBase");
    HWND p = panel.hwnd();
    // In a panel 400 wide the icon ends at 52 and the heading starts at 54; the close button and
    // the description both end at 390, which leaves 10 on the right.
    EXPECT_TRUE(Placed(panel->GetIConLb(), p, Box(20, 10, 32, 32)));
    EXPECT_TRUE(Placed(panel->GetDaimeiLb(), p, Box(54, 10, 266, 32)));
    EXPECT_TRUE(Placed(panel->GetCloseBt(), p, Box(365, 0, 25, 25)));
    EXPECT_TRUE(Placed(panel->GetSetsumeiLb(), p, Box(10, 52, 380, 40)));
    EXPECT_EQ(GetDlgCtrlID(panel->GetCloseBt()->GetHWND()), ZPROPERTY_BACK);
    EXPECT_EQ(panel->GetCloseBt()->GetDefIcon(), GetSusumuIcon());
    EXPECT_EQ(panel->GetCloseBt()->GetOverIcon(), GetSusumuOnIcon());
    RECT moji = *panel->GetCloseBt()->GetMojiRect();
    // These are edges, not a size: the caption area is 71 x 16 and starts at x = 28, to the right
    // of the 25 wide button.
    const RECT wantMoji{28, 4, 99, 20};
    EXPECT_TRUE(EqualRect(&moji, &wantMoji));
    EXPECT_EQ(TipText(panel->GetCloseTip()), "閉じる");
    EXPECT_EQ(TipTool(panel->GetCloseTip()), panel->GetCloseBt()->GetHWND());
}

TEST(ZPropertyPanelBase, CloseAndSaveClicksReachThePanelsParent)
{
    TestHost host(450, 350);
    Shown<Counting<ZPropertyPanel>> panel;
    panel.Show(host, 4);
    // The save button ends at 355, which leaves 10 before the close button at 365.
    EXPECT_TRUE(Placed(panel->GetHozonBt(), panel.hwnd(), Box(330, 0, 25, 25)));
    EXPECT_TRUE(Placed(panel->GetCloseBt(), panel.hwnd(), Box(365, 0, 25, 25)));
    EXPECT_EQ(TipText(panel->GetHozonTip()), "保存");
    EXPECT_EQ(TipTool(panel->GetHozonTip()), panel->GetHozonBt()->GetHWND());
    EXPECT_EQ(panel->GetHozonBt()->GetDefIcon(), GetToolOverWriteIcon());

    // (12, 12) is the middle of a 25 x 25 button.
    input::Click(panel->GetCloseBt()->GetHWND(), 12, 12);
    input::Click(panel->GetHozonBt()->GetHWND(), 12, 12);
    std::vector<HostMessage> got = host.received(WM_COMMAND);
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(LOWORD(got[0].wParam), ZPROPERTY_BACK);
    EXPECT_EQ(got[0].lParam, reinterpret_cast<LPARAM>(panel->GetCloseBt()->GetHWND()));
    EXPECT_EQ(LOWORD(got[1].wParam), ZPROPERTY_SAVE);

    panel->GetDaimeiLb()->SetCaption(Text("印刷"));
    panel->GetSetsumeiLb()->SetCaption(Text("印刷の設定です。"));
    panel->GetIConLb()->SetMyIcon(GetHomeIcon());
    RedrawWindow(panel.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages();
    SaveGallery("ZPropertyPanel", panel.hwnd());
}

TEST(ZPropertyPanelBase, InitPanelTellsAListenerWhenOneIsSetAndChecksTheControls)
{
    TestHost host(450, 350);
    // Declared before the panel, so it is destroyed after the panel that points at it.
    Shown<Hearer> listener;
    listener.Show(host, 8);
    Shown<Counting<ZPropertyPanelBase>> panel;
    panel.Show(host, 4);
    panel->InitPanel();
    // Without a listener nothing is sent, yet the control check still runs.
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_EQ(panel->checks, 1);
    panel->SetListener(listener.get());
    panel->InitPanel();
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].wParam, static_cast<WPARAM>(ZPROPERTY_INITIALISED));
    // The lParam carries the panel object's address, not its window handle.
    EXPECT_EQ(listener->heard[0].lParam, reinterpret_cast<LPARAM>(panel.get()));
    EXPECT_EQ(panel->checks, 2);
}
