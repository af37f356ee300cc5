// The select button with a real list pop-up: its notices on opening, choosing and closing,
// re-opening as the pop-up's last listener, the width and direction of the pop-up, the
// inner control, the disabled button and the face.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "Input.h"
#include "Pixels.h"
#include "Shown.h"
#include "StateGallery.h"
#include "TestWindows.h"
#include "ZComboPopup.h"
#include "ZSelectButton.h"

namespace {
// Casts const away so that a literal fits a char* parameter. Nothing may write through the result.
char* Text(const char* s) { return const_cast<char*>(s); }

constexpr int kW = 120;
constexpr int kH = 24;
constexpr int kId = 5;
// A choice packs the control id into the low word and ZCOMBO_CHOSEN into the high word, while the
// tests expect ZSELECT_OPENING and ZSELECT_CLOSED as the whole wParam.
const WPARAM kChosen = MAKEWPARAM(kId, ZCOMBO_CHOSEN);

// The member order matters: destruction runs backwards, so the button goes before the list it
// points to, and both go before their host window.
struct Select {
    TestHost host{400, 300};
    Shown<ZComboPopup> list{Text(""), 0, 0, 0, 0};
    Shown<ZSelectButton> button{Text("選択"), 20, 150, kW, kH};
    Select()
    {
        // The list has its window before the button learns of it. The button gets its own window
        // only in Show(), so a test can still set its width or direction first.
        list.Show(host.hwnd(), 1);
        button->SetPopUp(list.get());
    }
    void Show() { button.Show(host, kId); }
    // Sent rather than posted, so the press is fully handled when this returns. The default x of
    // 50 lies clear of the inner control that one test places at x 80.
    void Press(int x = 50) { SendMessageA(button.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 10)); }
    void RollOut()
    {
        // Sends the timer's ticks by hand so that no test waits for real time. Thirty of them are
        // enough for the full height of 100 that the tests expect.
        for (int i = 0; i < 30; ++i) SendMessageA(list.hwnd(), WM_TIMER, ZPOPUP_ROLL_TIMER, 0);
    }
    RECT ListRect() const
    {
        RECT rc{};
        GetWindowRect(list.hwnd(), &rc);
        return rc;
    }
    bool ListShown() const { return IsWindowVisible(list.hwnd()) != 0; }
    // The notices to the parent that came from the button, in order.
    std::vector<WPARAM> Notices() const
    {
        std::vector<WPARAM> out;
        // The lParam of a control's WM_COMMAND is the sender's window, so commands from other
        // controls drop out while the order of the rest is kept.
        for (const HostMessage& m : host.received(WM_COMMAND))
            if (m.lParam == reinterpret_cast<LPARAM>(button.hwnd())) out.push_back(m.wParam);
        return out;
    }
    // A choice reaches the button as a WM_LBUTTONUP whose lParam carries the list's window handle,
    // not a pointer position.
    void Choose() { SendMessageA(button.hwnd(), WM_LBUTTONUP, 0, reinterpret_cast<LPARAM>(list.hwnd())); }
};
}  // namespace

TEST(ZSelectButton, AClickOpensThePopUpBelowAndTellsTheParentOnce)
{
    Select f;
    f.Show();
    f.Press();
    EXPECT_EQ(f.Notices(), (std::vector<WPARAM>{ZSELECT_OPENING}));
    EXPECT_EQ(f.button->isSelect(), 1);
    EXPECT_TRUE(f.ListShown());
    EXPECT_EQ(f.list->GetListenerCtrl(), f.button.get());
    EXPECT_EQ(GetFocus(), f.list.hwnd());
    f.RollOut();
    // The client point (0, 24) is the first row under the button. It is converted because
    // GetWindowRect answers in screen coordinates.
    POINT below{0, kH};
    ClientToScreen(f.button.hwnd(), &below);
    RECT rc = f.ListRect();
    EXPECT_EQ(rc.left, below.x);
    EXPECT_EQ(rc.top, below.y);
    // The list was built with a size of zero, so 150 by 100 can only come from opening it.
    EXPECT_EQ(rc.right - rc.left, 150);
    EXPECT_EQ(rc.bottom - rc.top, 100);
}

TEST(ZSelectButton, AUsersClickFromTheHoverOpensIt)
{
    Select f;
    f.Show();
    input::HoverWhile(f.button.hwnd(), 40, 10, [&] { input::Click(f.button.hwnd(), 40, 10); });
    EXPECT_EQ(f.button->isSelect(), 1);
    EXPECT_TRUE(f.ListShown());
    EXPECT_EQ(f.Notices(), (std::vector<WPARAM>{ZSELECT_OPENING}));
}

TEST(ZSelectButton, AChoiceCollapsesThePopUpAndItsFocusLossClosesIt)
{
    Select f;
    f.Show();
    f.Press();
    f.RollOut();
    // Drops the opening notice, so the comparisons below hold only what the choice and the close
    // add.
    f.host.clear();
    input::Key(f.list.hwnd(), VK_DOWN);
    input::Key(f.list.hwnd(), VK_RETURN);
    EXPECT_EQ(f.Notices(), (std::vector<WPARAM>{kChosen}));
    EXPECT_STREQ(f.list->GetSelectStr(), "") << "the button reads nothing; the list has no rows";
    // Choosing takes the height to 0 but leaves the button selected. Only the loss of focus sent
    // below resets the selection, hides the list and sends ZSELECT_CLOSED.
    EXPECT_EQ(f.ListRect().bottom - f.ListRect().top, 0);
    EXPECT_EQ(f.button->isSelect(), 1);
    SendMessageA(f.list.hwnd(), WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(f.Notices(), (std::vector<WPARAM>{kChosen, ZSELECT_CLOSED}));
    EXPECT_EQ(f.button->isSelect(), 0);
    EXPECT_FALSE(f.ListShown());
}

TEST(ZSelectButton, AClickOnTheOpenButtonCollapsesThePopUpQuietly)
{
    Select f;
    f.Show();
    f.Press();
    f.RollOut();
    f.host.clear();
    f.Press();
    // Unlike a choice, a second press resets the selection at once, without waiting for the list
    // to lose the focus.
    EXPECT_EQ(f.button->isSelect(), 0);
    EXPECT_EQ(f.ListRect().bottom - f.ListRect().top, 0);
    EXPECT_TRUE(f.Notices().empty());
}

// A click used to open the pop-up twice (once for the focus, once for the click): the
// second opening told the button of its own loss, so the parent heard 374 after 371 and
// the button counted as closed while its pop-up rolled down.
TEST(ZSelectButton, OpeningAgainClosesThePreviousOpeningOnceAndLeavesItOpen)
{
    Select f;
    f.Show();
    f.Press();
    f.RollOut();
    f.Press();  // collapsed; the pop-up still shows at height 0 and names the button
    f.host.clear();
    f.Press();
    // The ZSELECT_CLOSED belongs to the earlier opening and arrives after the new ZSELECT_OPENING.
    // A parent that took the last notice as the current state would be wrong here, since
    // isSelect() is 1.
    EXPECT_EQ(f.Notices(), (std::vector<WPARAM>{ZSELECT_OPENING, ZSELECT_CLOSED}));
    EXPECT_EQ(f.button->isSelect(), 1);
    EXPECT_TRUE(f.ListShown());
    f.RollOut();
    EXPECT_EQ(f.ListRect().bottom - f.ListRect().top, 100);
}

TEST(ZSelectButton, WidthZeroBecomesTheButtonsAndAnUpwardsPopUpHangsAboveIt)
{
    Select f;
    f.button->SetComboPopWidth(0);
    f.button->SetUeSlideBl(1);
    f.Show();
    f.Press();
    f.RollOut();
    // The 0 is replaced by the real width of 120 on opening; it does not stay behind as a marker.
    EXPECT_EQ(f.button->GetComboPopWidth(), kW);
    POINT topLeft{0, 0};
    ClientToScreen(f.button.hwnd(), &topLeft);
    RECT rc = f.ListRect();
    EXPECT_EQ(rc.right - rc.left, kW);
    // The bottom of a RECT is exclusive, so equality means that the list touches the button's top
    // edge without covering it.
    EXPECT_EQ(rc.bottom, topLeft.y);
    EXPECT_EQ(rc.left, topLeft.x);
}

TEST(ZSelectButton, ClicksOnTheInnerControlOpenNothingAndItSharesTheFlags)
{
    Select f;
    // Covers x 80 to 100 and y 2 to 22 of the button, so a press at (90, 10) falls inside it and
    // one at (50, 10) outside.
    Shown<ZSelectButton> inner(Text(""), 80, 2, 20, 20);
    f.button->SetInCtrl(inner.get());
    f.Show();
    inner.Show(f.button.hwnd(), 9);
    // The message goes to the outer button's own window, so the button has to compare the position
    // with the inner control itself.
    f.Press(90);
    EXPECT_EQ(f.button->isSelect(), 0);
    EXPECT_TRUE(f.Notices().empty());
    f.Press(50);
    EXPECT_EQ(f.button->isSelect(), 1);
    EXPECT_EQ(inner->isSelect(), 1);
    f.button->isMouseOver(1);
    EXPECT_EQ(inner->isMouseOver(), 1);
    // The inner control's own commands rise to the parent.
    f.host.clear();
    SendMessageA(f.button.hwnd(), WM_COMMAND, 9, reinterpret_cast<LPARAM>(inner.hwnd()));
    ASSERT_EQ(f.host.received(WM_COMMAND).size(), 1u);
    EXPECT_EQ(f.host.received(WM_COMMAND)[0].wParam, 9u);
}

TEST(ZSelectButton, ADisabledButtonIgnoresPressesFocusAndChoices)
{
    Select f;
    f.Show();
    f.button->isEnable(0);
    f.Press();
    SetFocus(f.button.hwnd());
    // Lets anything posted by the focus change arrive before the checks that nothing happened.
    PumpMessages();
    EXPECT_EQ(f.button->isSelect(), 0);
    EXPECT_NE(f.list->GetListenerCtrl(), f.button.get());
    f.Choose();
    EXPECT_TRUE(f.Notices().empty());
}

TEST(ZSelectButton, WithoutAPopUpAClickOnlyTogglesAndTellsTheOpening)
{
    TestHost host;
    Shown<ZSelectButton> button(Text(""), 10, 10, kW, kH);
    button.Show(host, kId);
    SendMessageA(button.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
    EXPECT_EQ(button->isSelect(), 1);
    ASSERT_EQ(host.received(WM_COMMAND).size(), 1u);
    EXPECT_EQ(host.received(WM_COMMAND)[0].wParam, static_cast<WPARAM>(ZSELECT_OPENING));
    SendMessageA(button.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
    EXPECT_EQ(button->isSelect(), 0);
}

TEST(ZSelectButton, TheFaceIsAFrameAndATriangleInTheHoverOrDisabledColours)
{
    TestHost host;
    // The caption is not empty on purpose: with an empty one, the check below that no caption is
    // drawn would prove nothing.
    Shown<ZSelectButton> button(Text("見えない"), 10, 10, kW, kH);
    button->GetPenC()->SetDefCr(RGB(0, 0, 255));
    button->GetPenC()->SetOverCr(RGB(0, 128, 0));
    button->GetBackGroundC()->SetDefCr(RGB(255, 255, 255));
    button->GetBackGroundC()->SetOverCr(RGB(255, 255, 200));
    button.Show(host, kId);
    // The disabled row also sets the hover flag, which shows that the disabled colours win over
    // the hover colours.
    const struct {
        const char* look;
        int over, enabled;
        COLORREF frame, fill, triangle;
    } cases[] = {{"default", 0, 1, RGB(0, 0, 255), RGB(255, 255, 255), 0xB2B2B2},
                 {"hovered", 1, 1, RGB(0, 128, 0), RGB(255, 255, 200), 0x8A8A8A},
                 {"disabled", 1, 0, 0xE0E0E0, 0xEEEEEE, 0xE0E0E0}};
    for (const auto& c : cases) {
        button->isMouseOver(c.over);
        button->isEnable(c.enabled);
        InvalidateRect(button.hwnd(), nullptr, TRUE);
        // Three single pixels down column 113: rows 11 and 13 lie in the triangle and row 15 is
        // already background, so the triangle points down and ends between them.
        EXPECT_TRUE(AreaColour(button.hwnd(), RECT{113, 11, 114, 12}, c.triangle)) << c.look;
        EXPECT_TRUE(AreaColour(button.hwnd(), RECT{113, 13, 114, 14}, c.triangle)) << c.look << " tip";
        EXPECT_TRUE(AreaColour(button.hwnd(), RECT{113, 15, 114, 16}, c.fill)) << c.look << " below";
        EXPECT_TRUE(AreaColour(button.hwnd(), RECT{0, 0, kW, 1}, c.frame)) << c.look;
    }
    button->isMouseOver(0);
    button->isEnable(1);
    button->isSelect(1);
    InvalidateRect(button.hwnd(), nullptr, TRUE);
    EXPECT_TRUE(AreaColour(button.hwnd(), RECT{20, 5, 60, 20}, RGB(255, 255, 255)))
        << "the selection changes nothing and no caption is drawn";
    EXPECT_TRUE(SaveLooks<ZSelectButton>("ZSelectButton", kW, kH, [](int l, int t) {
        return new ZSelectButton(Text(""), l, t, kW, kH);
    }));
}
