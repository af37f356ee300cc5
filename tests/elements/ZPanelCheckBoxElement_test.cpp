// The check box and radio button elements on a real canvas panel: their "1"/"0" values,
// clicks and Enter with their notices, radio groups, their pictures, and the theme.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "CanvasWindow.h"
#include "Input.h"
#include "Pixels.h"
#include "TestCanvas.h"
#include "ZApliElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZSharedObjects.h"
#include "ZThemeInit.h"
#include "core/ControlWindow.h"

using namespace canvastest;

namespace {
// A window that records the commands it hears: the elements' listener.
LPARAM Self(ZPanelControlElement* e) { return reinterpret_cast<LPARAM>(e); }

// One check box with id 7 and three radio buttons with ids 20 to 22, all reporting to the same
// listener. The panel records separately what reaches it through the canvas area, so a test can
// tell the two routes apart.
class CheckCanvas : public testing::Test {
protected:
    void SetUp() override
    {
        // The caption "0" is the box's value here, so it starts unticked. Its visible text comes
        // from SetCheckBoxTitle.
        check = panel->CreateZPanelCheckBoxElement(Text("0"), 11, 11, 120, 20);
        check->SetCheckBoxTitle("保存する");
        // The tops are 41, 66 and 91. At 22 high, each button ends 3 pixels above the next, so a
        // click can't fall on two of them.
        for (int i = 0; i < 3; ++i)
            radios.push_back(panel->CreateZPanelRadioButtonElement(Text("案"), 11, 41 + 25 * i, 120, 22));
        panel.Show(host, 50);
        area = panel->GetCanpusPanelArea();
        hwnd = area->GetHWND();
        listener.Show(host, 60);
        check->Show(hwnd, 7);
        check->SetListener(listener.get());
        // A second loop, because each button's list needs all three buttons to exist already.
        // Every list also holds the button itself, so switching off the others must not leave the
        // clicked one off.
        for (size_t i = 0; i < radios.size(); ++i) {
            radios[i]->Show(hwnd, 20 + static_cast<int>(i));
            radios[i]->SetListener(listener.get());
            for (ZPanelRadioButtonElement* other : radios)
                radios[i]->GetOtherRadioWrapList()->AddZPanelControlWrapElement(other);
        }
        PumpMessages();
    }
    void ClickOn(ZPanelControlElement* e)
    {
        // Turns the 1-based position into a client point 8 pixels in from the left edge and half
        // way down. The check box at 11, 11 with height 20 gives (18, 20), and the second radio
        // button at top 66 with height 22 gives (18, 76).
        POINT p{e->GetLeft() - 1 + 8, e->GetTop() - 1 + e->GetHeight() / 2};
        input::Hover(hwnd, p.x, p.y);
        input::Click(hwnd, p.x, p.y);
    }
    // The host is declared first and so destroyed last, after the windows shown in it. The element
    // pointers belong to the panel and must not be used once it is gone.
    TestHost host{400, 300};
    Shown<Panel> panel{300, 200};
    Shown<Hearer> listener;
    ZPanelCheckBoxElement* check = nullptr;
    std::vector<ZPanelRadioButtonElement*> radios;
    ZCanpusPanelXArea* area = nullptr;
    HWND hwnd = nullptr;
};
}  // namespace

TEST(ZPanelCheckBoxElement, ValuesAreOneOrZero)
{
    ZPanelCheckBoxElement check;
    ZPanelRadioButtonElement radio;
    // Only the exact text "1" means on. A leading zero, a trailing space or a word such as "true"
    // switches the element off and does not keep the old state.
    struct {
        const char* text;
        int on;
    } cases[] = {{"1", 1}, {"0", 0}, {"01", 0}, {"true", 0}, {"", 0}, {"1 ", 0}};
    // The casts give both addresses one common type, which the braced list needs before the loop
    // can run over it.
    for (ZPanelControlElement* e : {static_cast<ZPanelControlElement*>(&check), static_cast<ZPanelControlElement*>(&radio)})
        for (const auto& c : cases) {
            // Switches the element on first, so a text that was merely ignored would leave it on
            // and fail the check.
            e->SetKoumokuValue("1");
            e->SetKoumokuValue(c.text);
            EXPECT_EQ(e->isSelect(), c.on) << e->GetMyClassName() << " '" << c.text << "'";
            EXPECT_STREQ(e->GetKoumokuValue(), c.on ? "1" : "0");
        }
    // The same call means different things in the two classes. The check box takes "1" as its
    // value and keeps no caption, while the radio button stores it as text.
    check.SetCaption("1");
    EXPECT_EQ(check.isSelect(), 1) << "the check box's caption is its value";
    EXPECT_STREQ(check.PeekCaption(), "");
    radio.SetCaption("1");
    EXPECT_STREQ(radio.PeekCaption(), "1") << "the radio's caption is its text";
    check.InitControl();
    EXPECT_EQ(check.isSelect(), 0);
}

TEST(ZPanelCheckBoxElement, ACheckBoxMadeWithCaptionOneStartsTickedAndChanged)
{
    // The element list is used on its own, without a panel or a window, since only the starting
    // state matters here.
    ZPanelElementList list;
    ZPanelCheckBoxElement* e = list.CreateZPanelCheckBoxElement(Text("1"), 0, 0, 50, 20);
    EXPECT_EQ(e->isSelect(), 1);
    // IsUpdate compares the present state with a starting state, which is still off here although
    // the box was made ticked. SetInitSelect(1) moves that starting state to on, so the box counts
    // as unchanged until its value becomes "0".
    EXPECT_EQ(e->IsUpdate(), 1);
    e->SetInitSelect(1);
    EXPECT_EQ(e->IsUpdate(), 0);
    e->SetKoumokuValue("0");
    EXPECT_EQ(e->IsUpdate(), 1);
    // For a radio button the caption is plain text, so it starts off and unchanged.
    ZPanelRadioButtonElement* r = list.CreateZPanelRadioButtonElement(Text("案"), 0, 0, 50, 20);
    EXPECT_EQ(r->IsUpdate(), 0);
    r->isSelect(1);
    EXPECT_EQ(r->IsUpdate(), 1);
    EXPECT_STREQ(r->GetMyClassName(), "ZPanelRadioButtonElement");
    EXPECT_STREQ(e->GetMyClassName(), "ZPanelCheckBoxElement");
}

TEST_F(CheckCanvas, AClickTogglesTheBoxAndTellsThePanelAndTheListener)
{
    ClickOn(check);
    EXPECT_EQ(check->isSelect(), 1);
    EXPECT_EQ(check->isOnLbtDown(), 0) << "released";
    // The panel gets the id given to Show, while the listener gets the value-changed code with the
    // element in lParam. Neither record is cleared in this test, so later counts include the
    // earlier clicks.
    EXPECT_EQ(panel->Count(7), 1) << "the id, through the canvas area";
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].wParam, static_cast<WPARAM>(ZELEMENT_VALUE_CHANGED));
    EXPECT_EQ(listener->heard[0].lParam, Self(check));

    ClickOn(check);
    EXPECT_EQ(check->isSelect(), 0) << "a click on a ticked box unticks it";
    EXPECT_EQ(panel->Count(7), 2);
    EXPECT_EQ(listener->heard.size(), 2u);

    // The counts stay at two afterwards, so a disabled box neither toggles nor tells anyone.
    check->isEnable(0);
    ClickOn(check);
    EXPECT_EQ(check->isSelect(), 0) << "disabled";
    EXPECT_EQ(panel->Count(7), 2);
    EXPECT_EQ(listener->heard.size(), 2u);
}

TEST_F(CheckCanvas, EnterTogglesOnlyAFocusedEnabledBox)
{
    // Each refusal is tried with the other conditions met: Enter without focus, another key with
    // focus, then Enter with focus on a disabled box. The empty listener record below covers all
    // three attempts.
    check->OnKeyDown(hwnd, VK_RETURN, 0);
    EXPECT_EQ(check->isSelect(), 0) << "not focused";
    check->isFocus(1);
    check->OnKeyDown(hwnd, 'A', 0);
    EXPECT_EQ(check->isSelect(), 0) << "another key";
    check->isEnable(0);
    check->OnKeyDown(hwnd, VK_RETURN, 0);
    EXPECT_EQ(check->isSelect(), 0) << "disabled";
    EXPECT_TRUE(listener->heard.empty());
    check->isEnable(1);
    check->OnKeyDown(hwnd, VK_RETURN, 0);
    EXPECT_EQ(check->isSelect(), 1);
    EXPECT_EQ(panel->Count(ZELEMENT_FOCUS_MOVED), 1);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].wParam, static_cast<WPARAM>(ZELEMENT_VALUE_CHANGED));
}

TEST_F(CheckCanvas, ARadioClickLeavesOnlyItsButtonOnAndASecondClickSaysNothing)
{
    // Two buttons are set on directly, so a single click has to clear both neighbours. The one
    // notice counted below also shows that these direct calls, and the clearing itself, tell the
    // listener nothing.
    radios[0]->isSelect(1);
    radios[2]->isSelect(1);
    ClickOn(radios[1]);
    EXPECT_EQ(radios[0]->isSelect(), 0);
    EXPECT_EQ(radios[1]->isSelect(), 1);
    EXPECT_EQ(radios[2]->isSelect(), 0);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].wParam, static_cast<WPARAM>(ZELEMENT_VALUE_CHANGED));
    EXPECT_EQ(listener->heard[0].lParam, Self(radios[1]));

    ClickOn(radios[1]);
    EXPECT_EQ(radios[1]->isSelect(), 1);
    // The count is still the one from the first click, since nothing was cleared in between.
    EXPECT_EQ(listener->heard.size(), 1u) << "a selected radio button sends nothing";
}

TEST_F(CheckCanvas, TheAreaClearsTheRestOfTheGroupItKnows)
{
    // A button whose own list is empty: the area's radio group does the clearing.
    ZPanelRadioButtonElement* lone =
        panel->CreateZPanelRadioButtonElement(Text("別"), 141, 41, 100, 22);
    lone->Show(hwnd, 30);
    // This group belongs to the area, not to any button. It joins the new button with radios[0]
    // only, and radios[0] is not told about it in its own list, so clearing it has to go through
    // the area.
    ZPanelControlWrapList* group = area->GetRadioBtListList()->CreateZPanelControlWrapList();
    group->AddZPanelControlWrapElement(lone);
    group->AddZPanelControlWrapElement(radios[0]);
    radios[0]->isSelect(1);
    ClickOn(lone);
    EXPECT_EQ(lone->isSelect(), 1);
    EXPECT_EQ(radios[0]->isSelect(), 0);

    // The click on the new button has just switched radios[0] off, so Enter has something to
    // change. The focus flag is set by hand because the key is passed straight to the element.
    radios[0]->isFocus(1);
    radios[0]->OnKeyDown(hwnd, VK_RETURN, 0);
    EXPECT_EQ(radios[0]->isSelect(), 1) << "Enter switches a focused button on";
    EXPECT_EQ(radios[1]->isSelect(), 0);
    // The panel's record was not cleared after the click on the new button, so this total of one
    // covers both that click and Enter.
    EXPECT_EQ(panel->Count(ZRADIO_SELECTED), 1) << "427 goes to the canvas panel";
}

TEST(ZPanelCheckBoxElementDraw, TheBoxTickAndCircleInEachState)
{
    // The elements draw straight onto a bitmap without a panel. Its grey ground differs from the
    // colours probed below.
    TestCanvas canvas(140, 60, RGB(200, 200, 200));
    ZPanelCheckBoxElement check;
    check.SetLeft(1);
    check.SetTop(1);
    check.SetWidth(130);
    check.SetHeight(20);
    check.SetDrawLeft(canvas.LeftOffset());
    check.SetDrawTop(canvas.TopOffset());
    check.SetCheckBoxTitle("チェック");
    check.isSelect(1);
    check.Draw(canvas.dc());
    // The probes are pixel (8, 10), on the tick's stroke, and pixel (16, 16), inside the box but
    // away from the stroke. Moving the box or reshaping the tick means choosing new points.
    EXPECT_EQ(canvas.At(2 + 6, 2 + 8), 0x8A8A8A) << "the tick in the mark select colour";
    EXPECT_EQ(canvas.At(2 + 14, 2 + 14), 0xFFFFFF) << "inside the box";
    // Still ticked and drawn over the same pixels, so only the disabled colours differ from the
    // first pair of checks.
    check.isEnable(0);
    check.Draw(canvas.dc());
    EXPECT_EQ(canvas.At(2 + 6, 2 + 8), GetGray2Cr()) << "a disabled tick";
    EXPECT_EQ(canvas.At(2 + 14, 2 + 14), 0xEEEEEE) << "a disabled box";
    // Changes the flag without drawing again, so the saved picture keeps the disabled check box
    // beside the enabled radio button.
    check.isEnable(1);

    ZPanelRadioButtonElement radio;
    radio.SetLeft(1);
    radio.SetTop(31);
    radio.SetWidth(130);
    radio.SetHeight(24);
    radio.SetDrawLeft(canvas.LeftOffset());
    radio.SetDrawTop(canvas.TopOffset());
    radio.SetCaption("ラジオ");
    radio.isSelect(1);
    radio.Draw(canvas.dc());
    // Top 31 is pixel row 30, so both radio probes lie on row 41, near the middle of its height of
    // 24. Only x differs: 10 hits the dot and 5 the ring of white around it.
    EXPECT_EQ(canvas.At(10, 30 + 11), 0x8A8A8A) << "the dot";
    EXPECT_EQ(canvas.At(5, 30 + 11), 0xFFFFFF) << "the circle's inside, out of the dot";
    EXPECT_EQ(radio.GetFontable()->GetFormat(), 0x8024u);
    EXPECT_TRUE(canvas.Save("ZPanelCheckBoxElement"));
}

TEST(ZPanelCheckBoxElementTheme, CheckAndRadioElementsTakeThePanelColourAndThemeMarks)
{
    // Inside this test the name Panel is a colour and hides the helper window type used by the
    // fixture.
    constexpr COLORREF T1 = 0x112233, T2 = 0x445566, Panel = 0x778899;
    ZApliElement apli;  // made first: it sets the theme colours of its own
    ZApliElement::SetApliThema1Cr(T1);
    ZApliElement::SetApliThema2Cr(T2);
    apli.SetPanelCr(Panel);
    ZPanelCheckBoxElement check;
    ZPanelRadioButtonElement radio;
    // Both start switched on, because the two theme functions differ here: the check box keeps its
    // state and the radio button loses it.
    check.isSelect(1);
    radio.isSelect(1);
    InitCheckBoxElm(&apli, &check);
    InitRadioButtonElm(&apli, &radio);
    EXPECT_EQ(check.isSelect(), 1) << "the tick stays";
    EXPECT_EQ(radio.isSelect(), 0) << "the radio is switched off";
    // A generic lambda, so each element is checked through its own class while the expectations
    // are written once and can't drift apart.
    auto same = [&](auto& e) {
        // Background and pen share the panel's colour in these four states, so the element blends
        // into the panel. The theme colours appear only in the parts checked after this loop.
        for (Colorable* c : {e.GetBackGroundC(), e.GetPenC()}) {
            EXPECT_EQ(c->GetDefCr(), Panel);
            EXPECT_EQ(c->GetOverCr(), Panel);
            EXPECT_EQ(c->GetSelectCr(), Panel);
            EXPECT_EQ(c->GetOnLbtDownCr(), Panel);
        }
        EXPECT_EQ(e.GetFuchiC()->GetOverCr(), T1);
        EXPECT_EQ(e.GetFuchiC()->GetOnLbtDownCr(), T1);
        EXPECT_EQ(e.GetFuchiC()->GetFocusCr(), T1);
        EXPECT_EQ(e.GetCheckC()->GetOverCr(), T1);
        EXPECT_EQ(e.GetCheckC()->GetSelectCr(), T1);
        EXPECT_EQ(e.GetCheckC()->GetFocusCr(), T1);
        EXPECT_EQ(e.GetCheckC()->GetDefCr(), 0xE0E0E0u) << "unnamed colours stay";
        EXPECT_EQ(e.GetNakaC()->GetOnLbtDownCr(), T2);
        EXPECT_EQ(e.GetNakaC()->GetFocusCr(), T2);
        EXPECT_EQ(e.GetFontable()->GetLeftIndent(), 2);
        EXPECT_EQ(e.GetFontable()->GetFormat(), 0x8024u);
        EXPECT_EQ(e.GetFontable()->GetVIchi(), 4u);
        EXPECT_EQ(e.GetFontable()->GetHIchi(), 0u);
    };
    same(check);
    same(radio);
}
