// The sheet tab, the spin arrow, the switch and the select button on a real canvas panel:
// the tab's width from its caption, its clicks and its sheet menu; the spin arrow's steps
// within 1 .. 99 and its auto-repeat; the switch's notices; the select button opening,
// choosing and closing with a real pop-up; their pictures and their themes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ElementCanvas.h"
#include "Gallery.h"
#include "ModalRecorder.h"
#include "Pixels.h"
#include "CanvasWindow.h"
#include "TestCanvas.h"
#include "ZApliElement.h"
#include "ZComboPopup.h"
#include "ZPanelElementList.h"
#include "ZPanelTabBElement.h"
#include "ZSharedObjects.h"
#include "ZThemeInit.h"
#include "core/ControlWindow.h"

using namespace elmtest;

using canvastest::Hearer;

namespace {

// A window that records the commands it hears (a listener control).
class SmallCanvas : public testing::Test {
protected:
    // The area's window handle is read after the panel has been shown. The tests send their
    // pointer input to that window, while the panel and the listener record the commands that
    // result.
    void SetUp() override
    {
        panel.Show(host, 70);
        listener.Show(host.hwnd(), 71);
        area = panel->GetCanpusPanelArea()->GetHWND();
    }
    // The held button and the modal handler live outside the fixture. A handler may capture a
    // test's local variables by reference, so it has to be gone before another test can open a
    // menu.
    void TearDown() override
    {
        HoldLeftButton(false);
        ModalRecorder::Clear();
    }
    // Members are destroyed in reverse order, so the host window outlives the panel and the
    // listener shown inside it.
    TestHost host{420, 300};
    Shown<Panel> panel{400, 260};
    Shown<Hearer> listener;
    HWND area = nullptr;
};

}  // namespace

TEST(ZPanelTabBElement, TheWidthFollowsTheCaptionsBytes)
{
    ZPanelTabBElement tab;
    // Setting the id also writes the caption, and the caption sets the width: Sheet3 has 6 bytes,
    // so 7 * 6 + 40 = 82.
    tab.SetId(3);
    EXPECT_STREQ(tab.PeekCaption(), "Sheet3");
    EXPECT_EQ(tab.GetId(), 3);
    EXPECT_EQ(tab.GetWidth(), 7 * 6 + 40);
    // The width is 7 per byte plus 40, but at least 50: "A" would give 47 and the empty text 40,
    // so both end at 50. The two kanji take two bytes each in Shift-JIS, which gives 7 * 4 + 40 =
    // 68.
    struct {
        std::string text;
        int width;
    } cases[] = {
        {"A", 50},
        {"", 50},
        {"Sheet12", 7 * 7 + 40},
        {Utf8ToSjis("売上"), 7 * 4 + 40},
    };
    for (const auto& c : cases) {
        tab.SetCaption(c.text.c_str());
        EXPECT_EQ(tab.GetWidth(), c.width) << c.text;
    }
}

TEST_F(SmallCanvas, ATabReportsLeftAndRightClicksToItsAreaAndOffersTheSheetMenu)
{
    auto* tab = panel->CreateZPanelTabBElement(Text(""), 20, 20, 60, 22);
    tab->Show(area, 0);
    tab->SetId(1);
    PumpMessages();
    ClickOn(area, tab);
    ASSERT_EQ(panel->Heard(ZCANPUS_TAB_CLICKED).size(), 1u);
    // The notice carries the tab itself in lParam, so the owner can tell which tab was clicked.
    EXPECT_EQ(panel->Heard(ZCANPUS_TAB_CLICKED)[0].lParam, reinterpret_cast<LPARAM>(tab));

    std::vector<std::string> items;
    // The handler takes the place of the real menu, which would otherwise wait for a user. It
    // copies the item texts while the menu still exists, and its return value plays the chosen
    // command.
    ModalRecorder::Handler([&](ZModalCall* call) -> INT_PTR {
        auto* menu = static_cast<ZPopupMenuCall*>(call->data);
        for (int i = 0; i < GetMenuItemCount(menu->menu); ++i) {
            char text[64] = {};
            GetMenuStringA(menu->menu, i, text, sizeof text, MF_BYPOSITION);
            items.push_back(text);
        }
        return ZSHEETTAB_RENAME;
    });
    POINT m = Middle(tab);
    input::RightClick(area, m.x, m.y);
    EXPECT_EQ(items, (std::vector<std::string>{"削除", "名前の変更", "移動またはコピー", "シートの色", "検索"}));
    // One right click causes two commands: the tab's own notice and then the command picked in the
    // menu, which carries 0 and not the tab in lParam.
    ASSERT_EQ(panel->Heard(ZCANPUS_TAB_RIGHT_CLICKED).size(), 1u);
    ASSERT_EQ(panel->Heard(ZSHEETTAB_RENAME).size(), 1u);
    EXPECT_EQ(panel->Heard(ZSHEETTAB_RENAME)[0].lParam, 0);

    // On the tab's edge: the menu, but no right-click notice.
    const int x = tab->GetLeft() - tab->GetDrawLeft();
    input::MovePointer(area, x, m.y);
    // Emptied so that the five items counted below come from the second menu alone.
    items.clear();
    // The message arguments are zero: the tab judges the place by the pointer, which therefore has
    // to be moved to the edge first. The count of 1 below is still the notice from the earlier
    // click.
    tab->OnRButtonUp(area, 0, 0);
    EXPECT_EQ(items.size(), 5u);
    EXPECT_EQ(panel->Heard(ZCANPUS_TAB_RIGHT_CLICKED).size(), 1u);
}

TEST(ZPanelTabBElement, PicturesOfAPlainAndAColouredCurrentTab)
{
    TestCanvas canvas(180, 30);
    ZPanelTabBElement plain, current;
    for (auto* t : {&plain, &current}) {
        t->SetTop(4);
        t->SetHeight(22);
        // The draw offsets map element coordinates to the canvas, so a tab at left 1 starts at
        // canvas column 0.
        t->SetDrawLeft(canvas.LeftOffset());
        t->SetDrawTop(canvas.TopOffset());
    }
    plain.SetLeft(1);
    plain.SetId(1);
    current.SetId(2);
    // The caption Sheet1 makes the plain tab 82 wide, so the current tab starts at canvas column
    // 82 and the samples at x + 3 lie just inside it.
    const int x = plain.GetWidth();  // the current tab stands right of the plain one
    current.SetLeft(1 + x);
    current.isSelect(1);
    current.GetBackGroundC()->SetDefCr(RGB(0, 160, 0));  // a sheet colour
    plain.Draw(canvas.dc());
    current.Draw(canvas.dc());
    EXPECT_TRUE(canvas.Save("ZPanelTabBElement"));
    EXPECT_EQ(canvas.At(5, 3), COLORREF(0xD3D3D3)) << "an unselected tab's top line";
    EXPECT_EQ(canvas.At(plain.GetWidth() - 1, 10), COLORREF(0xD3D3D3)) << "its right edge";
    EXPECT_EQ(canvas.At(5, 20), COLORREF(0xEEEEEE));
    EXPECT_EQ(canvas.At(x + 3, 3), COLORREF(0xFFFFFF)) << "the gradient starts at the select colour";
    // Close to the bottom the gradient has nearly reached RGB(0, 160, 0). Red falls from 255
    // towards 0 but green only from 255 to 160, which is why red has an upper limit and green a
    // lower one.
    const COLORREF low = canvas.At(x + 3, 23);
    EXPECT_LT(GetRValue(low), 80) << "and runs to the sheet colour";
    EXPECT_GT(GetGValue(low), 150);
}

TEST_F(SmallCanvas, TheSpinArrowStepsTheNumberWithinOneToNinetyNine)
{
    auto* number = panel->GetPanelElmList()->Adopt(new ZPanelControlElement);
    auto* up = panel->CreateZPanelUpDownBtElement(Text(""), 100, 20, 24, 14);
    auto* down = panel->CreateZPanelUpDownBtElement(Text(""), 100, 34, 24, 14);
    // The id given to Show is the command id the panel hears on a press, so 801 and 802 tell the
    // two arrows apart.
    up->Show(area, 801);
    down->Show(area, 802);
    // Only the lower arrow is given a direction; a new one points up.
    down->SetPoint(ZUPDOWN_DOWN);
    up->SetNumZPanelControlElement(number);
    down->SetNumZPanelControlElement(number);
    // The number is read from the start of the text: a leading space is skipped and trailing
    // letters are dropped, so "12kg" steps down to "11". Text without a number counts as 0, so up
    // gives 1, while down would leave the range and changes nothing. The 20-digit number is left
    // as it is too.
    struct {
        const char* start;
        ZPanelUpDownBtElement* arrow;
        const char* after;
    } cases[] = {
        {"5", up, "6"},     {"98", up, "99"},  {"99", up, "99"}, {"1", down, "1"},
        {"2", down, "1"},   {" 42", down, "41"}, {"abc", up, "1"}, {"abc", down, "abc"},
        {"12kg", down, "11"}, {"99999999999999999999", up, "99999999999999999999"},
    };
    for (const auto& c : cases) {
        number->SetCaption(c.start);
        // Cleared for each case, so the counts below belong to one press.
        panel->commands.clear();
        c.arrow->OnLButtonDown(area, 0, 0);
        c.arrow->OnLButtonUp(area, 0, 0);
        // The press starts repeat timer 1 on the area. It is stopped here so that no tick steps
        // the number during a later case.
        KillTimer(area, 1);
        EXPECT_STREQ(number->PeekCaption(), c.after) << c.start;
        const int id = c.arrow == up ? 801 : 802;
        EXPECT_EQ(panel->Heard(id).size(), 1u) << "each press reports the arrow";
        // A press at the limit still reports the arrow, but the number's own notice goes out only
        // when its text really changed.
        const bool changed = std::string(c.start) != c.after;
        ASSERT_EQ(panel->Heard(ZELEMENT_FOCUS_MOVED).size(), changed ? 1u : 0u) << c.start;
        if (changed) {
            EXPECT_EQ(panel->Heard(ZELEMENT_FOCUS_MOVED)[0].lParam, reinterpret_cast<LPARAM>(number));
        }
        EXPECT_EQ(c.arrow->isSelect(), 0);
    }
    // A user's click on the arrow.
    number->SetCaption("7");
    PumpMessages();
    ClickOn(area, up);
    EXPECT_STREQ(number->PeekCaption(), "8");
}

TEST_F(SmallCanvas, HoldingTheSpinArrowRepeatsTenMillisecondsSoonerEachTime)
{
    auto* number = panel->GetPanelElmList()->Adopt(new ZPanelControlElement);
    number->SetCaption("1");
    auto* up = panel->CreateZPanelUpDownBtElement(Text(""), 100, 20, 24, 14);
    up->Show(area, 803);
    up->SetNumZPanelControlElement(number);
    POINT p = Middle(up);
    // A tick steps the number only while the button is held with the pointer on the arrow, so both
    // are arranged before the press.
    input::MovePointer(area, p.x, p.y);
    HoldLeftButton(true);
    up->OnLButtonDown(area, 0, 0);
    std::vector<int> intervals;
    // The interval starts at 150 and loses 10 per tick: the 14th tick reaches 150 - 140 = 10, and
    // the 15th stays there.
    for (int i = 0; i < 15; ++i) {
        up->OnTimer(area, 1, 0);
        intervals.push_back(up->GetRepeatInterval());
    }
    EXPECT_EQ(intervals, (std::vector<int>{140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30,
                                           20, 10, 10}));
    // The start value 1, plus 1 for the press, plus 15 ticks makes 17.
    EXPECT_STREQ(number->PeekCaption(), "17") << "one at the press and one per tick";
    HoldLeftButton(false);
    up->OnTimer(area, 1, 0);
    // A tick that finds the button up puts the interval back to 150 and doesn't step, so the next
    // press starts slowly again.
    EXPECT_EQ(up->GetRepeatInterval(), 150);
    EXPECT_STREQ(number->PeekCaption(), "17");

    // Held for real: the area hands the timer's ticks to the arrow under the pointer, which
    // keeps stepping until the button is up.
    input::Hover(area, p.x, p.y);
    HoldLeftButton(true);
    up->OnLButtonDown(area, 0, 0);
    // From 17 the press gives 18 and three timer ticks bring 21. The 3000 ms are only an upper
    // limit.
    PumpUntil([&] { return std::string(number->PeekCaption()) == "21"; }, 3000);
    EXPECT_STREQ(number->PeekCaption(), "21");
    HoldLeftButton(false);
    // A condition that is never true makes this a plain wait that keeps messages flowing, so a
    // tick still pending can arrive before the text is copied. The second wait of 300 ms is twice
    // the starting interval.
    PumpUntil([] { return false; }, 400);
    const std::string stopped = number->PeekCaption();
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(number->PeekCaption(), stopped);
}

TEST_F(SmallCanvas, TheSwitchReportsAClickToThePanelAndItsListenerAndStaysAsItIs)
{
    auto* sw = panel->CreateZPanelHorizonSwitchElement(Text(""), 150, 20, 14, 14);
    sw->Show(area, 810);
    sw->SetListener(listener.get());
    PumpMessages();
    ClickOn(area, sw);
    ASSERT_EQ(panel->Heard(ZELEMENT_FOCUS_MOVED).size(), 1u);
    // The panel gets the switch in lParam, while the listener gets the kind of change in wParam.
    EXPECT_EQ(panel->Heard(ZELEMENT_FOCUS_MOVED)[0].lParam, reinterpret_cast<LPARAM>(sw));
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].wParam, static_cast<WPARAM>(ZELEMENT_VALUE_CHANGED));
    EXPECT_EQ(sw->isLeft(), 1) << "the owner flips it";
    sw->isEnable(0);
    // Even when called directly, a disabled switch sends nothing; the listener's count stays at 1.
    EXPECT_EQ(sw->OnLButtonUp(area, 0, 0), 1);
    EXPECT_EQ(listener->heard.size(), 1u);
}

TEST(ZPanelHorizonSwitchElement, PicturesOfBothDirectionsAndTheDisabledGreys)
{
    TestCanvas canvas(60, 20);
    ZPanelHorizonSwitchElement left, right, off;
    int x = 1;
    for (auto* s : {&left, &right, &off}) {
        s->SetLeft(x);
        s->SetTop(2);
        s->SetWidth(14);
        s->SetHeight(14);
        s->SetDrawLeft(canvas.LeftOffset());
        s->SetDrawTop(canvas.TopOffset());
        // The boxes stand 20 apart, at canvas columns 0, 20 and 40, which are the bases of the
        // samples below.
        x += 20;
    }
    right.isLeft(0);
    off.isEnable(0);
    for (auto* s : {&left, &right, &off}) s->Draw(canvas.dc());
    EXPECT_TRUE(canvas.Save("ZPanelHorizonSwitchElement"));
    // Box 0..14 wide at canvas 0; r = 14, top = 1. Left points: tip at (r - 5, 7).
    EXPECT_EQ(canvas.At(14 - 4, 7), COLORREF(0xB2B2B2));
    EXPECT_EQ(canvas.At(20 + 14 - 2, 7), COLORREF(0xB2B2B2)) << "pointing right: tip at r - 1";
    EXPECT_EQ(canvas.At(40 + 3, 10), GetGray3Cr()) << "a disabled switch on grey 3";
}

TEST_F(SmallCanvas, TheSelectButtonOpensItsPopUpAndClosesOnAChoiceOrFocusLoss)
{
    Shown<ZComboPopup> list{Text(""), 0, 0, 0, 0};
    list.Show(host.hwnd(), 72);
    auto* button = panel->CreateZPanelSelectButtonElement(Text(""), 40, 60, 30, 20);
    button->Show(area, 820);
    button->SetListener(listener.get());
    // A width of 0 lets the pop-up take the button's own width, the 30 checked further down.
    button->SetComboPopWidth(0);
    PumpMessages();

    // Without a pop-up: opening only tells the listener.
    ClickOn(area, button);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].wParam, static_cast<WPARAM>(ZSELECTBUTTON_OPENING));
    EXPECT_EQ(button->isSelect(), 1);
    // Each click flips between open and closed, and isSelect tells which it is.
    ClickOn(area, button);
    EXPECT_EQ(button->isSelect(), 0);
    EXPECT_EQ(listener->heard.size(), 1u) << "closing says nothing";

    button->SetPopUp(list.get());
    ClickOn(area, button);
    EXPECT_EQ(listener->heard.size(), 2u);
    EXPECT_TRUE(IsWindowVisible(list.hwnd()));
    EXPECT_EQ(list->GetListenerElm(), button);
    EXPECT_EQ(list->GetComboPopWidth(), 30) << "as wide as the button";
    // The pop-up hangs from the button's bottom edge once its roll-down timer moves it.
    RECT rc{};
    // The bottom edge is 60 + 20 = 80 in element coordinates. Taking off the draw offsets gives
    // client coordinates, and ClientToScreen makes them comparable with GetWindowRect.
    POINT below{40 - button->GetDrawLeft(), 80 - button->GetDrawTop()};
    ClientToScreen(area, &below);
    // The condition also refreshes rc, so the checks after the wait use its last reading, and a
    // timeout shows how far the pop-up got.
    PumpUntil([&] {
        GetWindowRect(list.hwnd(), &rc);
        return rc.left == below.x && rc.top == below.y && rc.bottom - rc.top == 100;
    }, 3000);
    EXPECT_EQ(rc.left, below.x);
    EXPECT_EQ(rc.top, below.y);
    EXPECT_EQ(rc.bottom - rc.top, 100) << "rolled out to the pop-up height";

    // A choice in the pop-up: the panel and the listener hear it; it stays selected.
    panel->commands.clear();
    // The pop-up's window handle in lParam marks this call as a choice made in the pop-up and not
    // a release of the mouse, so the button doesn't toggle.
    button->OnLButtonUp(area, 0, reinterpret_cast<LPARAM>(list.hwnd()));
    EXPECT_EQ(panel->Heard(ZELEMENT_FOCUS_MOVED).size(), 1u);
    ASSERT_EQ(listener->heard.size(), 3u);
    EXPECT_EQ(listener->heard[2].wParam, static_cast<WPARAM>(ZELEMENT_VALUE_CHANGED));
    EXPECT_EQ(button->isSelect(), 1);

    // The pop-up loses the focus while shown: hidden, and the listener hears 32916 / 399.
    ASSERT_EQ(GetFocus(), list.hwnd()) << "the opened pop-up has the keyboard focus";
    panel->commands.clear();
    // SetFocus delivers the loss of focus before it returns, so the results can be checked without
    // pumping messages.
    SetFocus(host.hwnd());
    EXPECT_FALSE(IsWindowVisible(list.hwnd()));
    EXPECT_EQ(button->isSelect(), 0);
    EXPECT_EQ(panel->Heard(ZELEMENT_FOCUS_MOVED).size(), 2u);
    // Closing this way is told in one command: the change in the low word of wParam and the closed
    // mark in the high word.
    ASSERT_EQ(listener->heard.size(), 4u);
    EXPECT_EQ(listener->heard[3].wParam,
              static_cast<WPARAM>(MAKEWPARAM(ZELEMENT_VALUE_CHANGED, ZSELECTBUTTON_CLOSED)));
}

TEST(ZPanelSelectButtonElement, TheFaceIsItsGroundWithADownTriangle)
{
    TestCanvas canvas(40, 24);
    ZPanelSelectButtonElement button;
    button.SetLeft(1);
    button.SetTop(1);
    button.SetWidth(30);
    button.SetHeight(20);
    button.SetDrawLeft(canvas.LeftOffset());
    button.SetDrawTop(canvas.TopOffset());
    button.GetBackGroundC()->SetDefCr(RGB(200, 0, 0));
    button.Draw(canvas.dc());
    EXPECT_TRUE(canvas.Save("ZPanelSelectButtonElement"));
    EXPECT_EQ(canvas.At(4, 4), RGB(200, 0, 0));
    // The 30 x 20 face starts at canvas (0, 0), so its centre is near (15, 10).
    EXPECT_EQ(canvas.At(15, 9), COLORREF(0xB2B2B2)) << "the triangle in the middle";
}

TEST(ZPanelUpDownBtElement, TheThemeDressesFrameGroundAndArrow)
{
    ZApliElement apli;
    // The two theme colours are set on the class and the white on the object; the theme function
    // reads them through the object it is given.
    ZApliElement::SetApliThema1Cr(0x0000C0);
    ZApliElement::SetApliThema2Cr(0x00C000);
    apli.SetWhiteCr(0xFEFEFE);
    ZPanelUpDownBtElement arrow;
    // A colour that occurs nowhere else in the test shows that the theme leaves the resting ground
    // and arrow colours alone and sets only the states.
    const COLORREF fresh = 0x123456;
    arrow.GetBackGroundC()->SetDefCr(fresh);
    arrow.GetPolpenC()->SetDefCr(fresh);
    InitUpDownButtonElm(&apli, &arrow);
    EXPECT_EQ(arrow.GetPenC()->GetDefCr(), GetGray2Cr());
    EXPECT_EQ(arrow.GetPenC()->GetOverCr(), 0x0000C0u);
    EXPECT_EQ(arrow.GetPenC()->GetSelectCr(), 0x0000C0u);
    EXPECT_EQ(arrow.GetBackGroundC()->GetDefCr(), fresh);
    EXPECT_EQ(arrow.GetBackGroundC()->GetOverCr(), 0xFEFEFEu);
    EXPECT_EQ(arrow.GetBackGroundC()->GetSelectCr(), 0x00C000u);
    EXPECT_EQ(arrow.GetPolpenC()->GetDefCr(), fresh);
    for (Colorable* c : {arrow.GetPolpenC(), arrow.GetPolbuckC()}) {
        EXPECT_EQ(c->GetOverCr(), 0x0000C0u);
        EXPECT_EQ(c->GetSelectCr(), 0x0000C0u);
    }
}
