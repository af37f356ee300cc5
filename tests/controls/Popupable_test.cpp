// The explanation mixin on a host control: where the pop-up unfolds, that it unfolds
// only after the hover delay, and that it folds back when the pointer leaves or the
// host loses the focus.
#include <gtest/gtest.h>
#include <windows.h>

#include "Popupable.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZControl.h"
#include "ZSetsumeiPopup.h"
#include "core/ControlWindow.h"

namespace {
// A host that forwards what the mixin needs, as the framework's hosts do.
class Host : public ZControl, public Popupable {
public:
    Host(int left, int top) : ZControl(const_cast<char*>("host"), left, top, 60, 20) {}
    void Show(HWND parent, int id) override
    {
        SetHWND(ShowControlWindow(this, "ztest_popupable", WS_CHILD | WS_VISIBLE, parent, id));
    }
    LRESULT OnCreate(HWND h, WPARAM w, LPARAM l) override { return popOnCreate(h, w, l); }
    LRESULT OnSize(HWND h, WPARAM w, LPARAM l) override { return popOnSize(h, w, l); }
    LRESULT OnTimer(HWND h, WPARAM w, LPARAM l) override { return popOnTimer(h, w, l); }
    LRESULT OnKillFocus(HWND h, WPARAM w, LPARAM l) override { return popOnKillFocus(h, w, l); }
};

RECT ScreenRect(HWND h)
{
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}

class PopupableTest : public testing::Test {
protected:
    TestHost host{500, 400};  // client origin (20, 20) on the screen
    Shown<Host> control{180, 280};
    HWND Show()
    {
        control.Show(host, 3);
        control->SetPopupStr("説明");
        return control.hwnd();
    }
    HWND Pop() const { return control->GetSetsumeiPopup()->GetHWND(); }
    int PopWidth() const { return ScreenRect(Pop()).right - ScreenRect(Pop()).left; }
};
}  // namespace

TEST_F(PopupableTest, UnfoldsAboveAndRightOfTheHostAfterTheDelay)
{
    HWND h = Show();
    ASSERT_NE(Pop(), nullptr);
    EXPECT_EQ(PopWidth(), 0) << "folded at first";
    control->SetHoverDelay(30);
    control->StartPopup(h);
    EXPECT_EQ(control->IsVisiblePopup(), 1);
    ASSERT_TRUE(PumpUntil([&] { return PopWidth() == 100; }, 3000));
    RECT r = ScreenRect(Pop());
    EXPECT_EQ(r.left, 265);
    EXPECT_EQ(r.top, 195);
    EXPECT_EQ(r.bottom - r.top, 100);
}

TEST_F(PopupableTest, LeavingBeforeTheDelayNeverUnfoldsIt)
{
    HWND h = Show();
    control->SetHoverDelay(150);
    control->StartPopup(h);
    control->HidePopup(h);
    EXPECT_EQ(control->IsVisiblePopup(), 0);
    PumpUntil([] { return false; }, 400);
    EXPECT_EQ(PopWidth(), 0);
}

TEST_F(PopupableTest, FoldsBackTowardsItsCentreWhenTheHostLosesTheFocus)
{
    HWND h = Show();
    control->SetHoverDelay(10);
    control->StartPopup(h);
    ASSERT_TRUE(PumpUntil([&] { return PopWidth() == 100; }, 3000));
    SendMessageA(h, WM_KILLFOCUS, reinterpret_cast<WPARAM>(host.hwnd()), 0);
    EXPECT_EQ(control->IsVisiblePopup(), 0);
    ASSERT_TRUE(PumpUntil([&] { return PopWidth() == 0; }, 3000));
    EXPECT_EQ(ScreenRect(Pop()).left, control->GetPopupLeft(h) + 50);
}
