// The button elements on a real canvas panel: a push button clicked as a user clicks it,
// released off it, disabled; the state area; the sheet-tab arrows and the scroll arrows
// with their auto-repeat; the scroll thumb's grab point and release; their pictures; the
// factories and the push button's theme.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "ElementCanvas.h"
#include "Gallery.h"
#include "Pixels.h"
#include "TestCanvas.h"
#include "ZApliElement.h"
#include "ZPanelButtonElement.h"
#include "ZPanelElementList.h"
#include "ZPanelTabBElement.h"
#include "ZPanelControlWrapList.h"
#include "ZSharedObjects.h"
#include "ZThemeInit.h"

using namespace elmtest;

namespace {

class ButtonCanvas : public testing::Test {
protected:
    // The area's window is read only after Show, and the button needs it as its parent. Pumping
    // lets the queued messages run out before a test starts.
    void SetUp() override
    {
        panel.Show(host, 60);
        area = panel->GetCanpusPanelArea()->GetHWND();
        push = panel->CreateZPanelButtonElement(Text("OK"), 20, 20, 80, 26);
        push->Show(area, 301);
        PumpMessages();
    }
    // Also runs when an ASSERT ends a test early, so a button held down in one test does not leak
    // into the next.
    void TearDown() override { HoldLeftButton(false); }
    TestHost host{420, 300};
    Shown<Panel> panel{400, 260};
    HWND area = nullptr;
    // Not owned: the panel's factory creates the button and puts it in the panel's element list.
    ZPanelButtonElement* push = nullptr;
};

}  // namespace

TEST_F(ButtonCanvas, AClickReleasedOverThePushButtonReachesTheCanvasPanelOnce)
{
    ClickOn(area, push);
    auto heard = panel->Heard(301);
    ASSERT_EQ(heard.size(), 1u);
    // The command identifies its sender by the element's address, since the buttons have no window
    // of their own.
    EXPECT_EQ(heard[0].lParam, reinterpret_cast<LPARAM>(push));
    EXPECT_EQ(push->isSelect(), 0) << "drawn released again";
}

TEST_F(ButtonCanvas, APushButtonReleasedOffItOrOnItsEdgeOrDisabledSaysNothing)
{
    // Element positions are canvas coordinates; subtracting the draw offsets gives the point in
    // the area's window.
    const int x = push->GetLeft() - push->GetDrawLeft();
    const int y = push->GetTop() - push->GetDrawTop();
    // One point far away, one on the left edge, and one on the bottom edge of the 26 high button.
    // Both edges count as outside.
    const POINT offs[] = {{x + 150, y + 100}, {x, y + 10}, {x + 40, y + 26}};
    for (POINT off : offs) {
        PressAndSlideOff(area, push, off);
        EXPECT_EQ(push->isSelect(), 0) << off.x << "," << off.y;
    }
    push->isEnable(0);
    ClickOn(area, push);
    // Checked once at the end, so it covers the three slides as well as the click on the disabled
    // button.
    EXPECT_TRUE(panel->Heard(301).empty());
}

TEST_F(ButtonCanvas, ThePushButtonShowsItsPressAndItsCaptionOnTheArea)
{
    push->GetBackGroundC()->SetDefCr(RGB(200, 230, 255));
    push->GetBackGroundC()->SetSelectCr(RGB(255, 200, 120));
    push->GetPenC()->SetDefCr(RGB(0, 0, 160));
    // The same button without a caption, as a comparison: the same patch of its face must be one
    // plain colour.
    auto* empty = panel->CreateZPanelButtonElement(Text(""), 120, 20, 80, 26);
    empty->Show(area, 302);
    empty->GetBackGroundC()->SetDefCr(RGB(200, 230, 255));
    Redraw(*panel);
    POINT p = Middle(push);
    RECT face{p.x - 30, p.y - 8, p.x + 30, p.y + 8};
    EXPECT_FALSE(AreaColour(area, face, RGB(200, 230, 255))) << "the caption is written";
    POINT q = Middle(empty);
    EXPECT_TRUE(AreaColour(area, RECT{q.x - 30, q.y - 8, q.x + 30, q.y + 8}, RGB(200, 230, 255)))
        << "an empty caption leaves the bare box";
    EXPECT_EQ(ClientPixel(area, p.x, push->GetTop() - push->GetDrawTop()), RGB(0, 0, 160));
    EXPECT_TRUE(SaveGallery("ZPanelButtonElement", area));

    push->isSelect(1);
    Redraw(*panel);
    // 35 left of the middle is 5 pixels inside the 80 wide button, clear of the frame and of the
    // patch checked for the caption.
    EXPECT_EQ(ClientPixel(area, p.x - 35, p.y), RGB(255, 200, 120)) << "pressed face";
}

// Each factory has to register its element in the hit-test list, or the mouse would not find it,
// and has to give it the panel's scroll offset so that it is drawn in the right place.
TEST_F(ButtonCanvas, TheFactoriesPutEveryKindInTheHitTestListWithTheCanvasOffsets)
{
    ZPanelControlWrapList* hits = panel->GetCanpusPanelArea()->GetMouseCheckList();
    std::vector<ZPanelControlElement*> made = {
        push,
        panel->CreateZPanelLbtButtonElement(Text("a"), 0, 60, 20, 20),
        panel->CreateZPanelLeftRightButtonElement(Text("b"), 20, 60, 20, 20),
        panel->CreateZPanelPlusButtonElement(Text("c"), 40, 60, 20, 20),
        panel->CreateZPanelScrollButtonElement(Text("d"), 60, 60, 16, 16),
        panel->CreateZPanelScrollSliderElement(Text("e"), 80, 60, 16, 40),
    };
    for (ZPanelControlElement* e : made) {
        EXPECT_NE(hits->GetControlWrapElement(e), nullptr) << e->PeekCaption();
        EXPECT_EQ(e->IsUpdate(), 0);
        EXPECT_EQ(e->GetDrawLeft(), panel->GetDrawLeft());
    }
    // Elements are appended, so the one created last stands last.
    EXPECT_EQ(panel->GetPanelElmList()->GetLastElement(), made.back());
}

// Runs with real timers and posted messages, unlike the later tests, which call the handlers
// themselves.
TEST_F(ButtonCanvas, TheSheetTabArrowReportsAPressToTheAreaAndRepeatsWhileHeld)
{
    auto* next = panel->CreateZPanelLeftRightButtonElement(Text(""), 200, 100, 20, 20);
    next->Show(area, 460);
    next->SetIchi(2);
    POINT p = Middle(next);
    input::MovePointer(area, p.x, p.y);
    input::Hover(area, p.x, p.y);
    // The button state is set before the press is posted, because the repeat goes on only while
    // the button is really held.
    HoldLeftButton(true);
    PostMessageA(area, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    // The area passes the arrow's command on to the canvas panel.
    PumpUntil([&] { return panel->Heard(460).size() >= 4; }, 3000);
    EXPECT_GE(panel->Heard(460).size(), 4u) << "one at the press, then the repeats";
    HoldLeftButton(false);
    PostMessageA(area, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    // Lets a tick that is already on its way arrive before the count is taken. 400 ms is more than
    // twice the starting period of 150 ms, so a repeat still running would show in the second
    // wait.
    PumpUntil([] { return false; }, 400);
    const size_t after = panel->Heard(460).size();
    PumpUntil([] { return false; }, 400);
    EXPECT_EQ(panel->Heard(460).size(), after) << "the repeat ends once the button is up";
}

// The ticks are delivered by direct calls, so the periods can be read one by one without waiting
// for the timer.
TEST(ZPanelScrollButtonElement, EachTickWhileHeldComesTenMillisecondsSoonerDownToTen)
{
    TestHost host;
    Shown<Panel> panel{200, 100};
    panel.Show(host.hwnd(), 1);
    HWND area = panel->GetCanpusPanelArea()->GetHWND();
    auto* arrow = panel->CreateZPanelScrollButtonElement(Text(""), 0, 0, 16, 16);
    arrow->Show(area, 470);
    POINT p = Middle(arrow);
    input::MovePointer(area, p.x, p.y);
    HoldLeftButton(true);
    arrow->OnLButtonDown(area, 0, 0);
    EXPECT_EQ(arrow->GetTime(), 150);
    std::vector<int> periods;
    // Fourteen ticks bring the period from 150 down to 10; the last two show that it stays there.
    for (int i = 0; i < 16; ++i) {
        arrow->OnTimer(area, 1, 0);
        periods.push_back(arrow->GetTime());
    }
    EXPECT_EQ(periods, (std::vector<int>{140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20,
                                         10, 10, 10}));
    EXPECT_EQ(panel->Heard(470).size(), 17u) << "one at the press, then one per tick";
    HoldLeftButton(false);
    // A tick that finds the button up sends no command and resets the period.
    arrow->OnTimer(area, 1, 0);
    EXPECT_EQ(arrow->GetTime(), 150) << "the next hold starts at 150 ms again";
    EXPECT_EQ(panel->Heard(470).size(), 17u);
}

// A held arrow repeats only while the button is down over it: sliding off it or letting
// go of it ends the repeat, and a tick that the area hands another arrow fires nothing.
TEST(HeldArrows, ARepeatEndsOffTheArrowOrAtItsReleaseAndNeverFiresAnotherArrow)
{
    TestHost host;
    Shown<Panel> panel{300, 100};
    panel.Show(host.hwnd(), 1);
    HWND area = panel->GetCanpusPanelArea()->GetHWND();
    // Handed over to the panel's list; the test does not delete it. It is the number element that
    // the spin arrow works on.
    auto* number = panel->GetPanelElmList()->Adopt(new ZPanelControlElement);
    number->SetCaption("50");
    auto* tabArrow = panel->CreateZPanelLeftRightButtonElement(Text(""), 10, 10, 20, 20);
    auto* scroll = panel->CreateZPanelScrollButtonElement(Text(""), 40, 10, 16, 16);
    auto* spin = panel->CreateZPanelUpDownBtElement(Text(""), 70, 10, 24, 14);
    spin->SetNumZPanelControlElement(number);
    struct Arrow {
        const char* name;
        ZPanelControlElement* e;
        int id;
        // A function, because the spin arrow's period has a getter with another name.
        std::function<int()> period;
    } arrows[] = {
        {"sheet-tab arrow", tabArrow, 901, [&] { return tabArrow->GetTime(); }},
        {"scroll arrow", scroll, 902, [&] { return scroll->GetTime(); }},
        {"spin arrow", spin, 903, [&] { return spin->GetRepeatInterval(); }},
    };
    for (const Arrow& a : arrows) a.e->Show(area, a.id);
    HoldLeftButton(true);
    for (const Arrow& a : arrows) {
        // The pairs are tab with scroll, scroll with tab, and spin with tab, so an arrow is not
        // paired with itself.
        const Arrow& other = &a == &arrows[0] ? arrows[1] : arrows[0];
        auto fired = [&](const Arrow& x) { return panel->Heard(x.id).size(); };
        const POINT p = Middle(a.e);
        input::MovePointer(area, p.x, p.y);
        a.e->OnLButtonDown(area, 0, 0);
        a.e->OnTimer(area, 1, 0);
        EXPECT_EQ(fired(a), 2u) << a.name << ": the press and one repeat";
        EXPECT_EQ(a.period(), 140) << a.name;

        // 60 lower is clear of every arrow here, the tallest being 20 high.
        input::MovePointer(area, p.x, p.y + 60);
        a.e->OnTimer(area, 1, 0);
        EXPECT_EQ(fired(a), 2u) << a.name << ": held off the arrow";
        EXPECT_EQ(a.period(), 150) << a.name;
        input::MovePointer(area, p.x, p.y);
        a.e->OnTimer(area, 1, 0);
        EXPECT_EQ(fired(a), 2u) << a.name << ": back over it, the ended repeat stays ended";

        a.e->OnLButtonDown(area, 0, 0);
        a.e->OnLButtonUp(area, 0, 0);
        a.e->OnTimer(area, 1, 0);
        // The new press brings the third command; the release and the tick after it add none.
        EXPECT_EQ(fired(a), 3u) << a.name << ": let go over it";

        a.e->OnLButtonDown(area, 0, 0);
        // Compared with the count so far, not with 0, because the other arrow may have had its own
        // round already.
        const size_t before = fired(other);
        const POINT q = Middle(other.e);
        input::MovePointer(area, q.x, q.y);
        other.e->OnTimer(area, 1, 0);
        EXPECT_EQ(fired(other), before) << a.name << " repeating: the " << other.name
                                        << " handed its tick fires nothing";
        // Ends this arrow's repeat before the next round presses another one.
        a.e->OnLButtonUp(area, 0, 0);
    }
    HoldLeftButton(false);
}

TEST(ZPanelScrollButtonElement, APressTakesTheFocusOnlyWhenFocusable)
{
    TestHost host;
    Shown<Panel> panel{200, 100};
    panel.Show(host.hwnd(), 1);
    HWND area = panel->GetCanpusPanelArea()->GetHWND();
    auto* arrow = panel->CreateZPanelScrollButtonElement(Text(""), 10, 10, 16, 16);
    arrow->Show(area, 471);
    POINT p = Middle(arrow);
    input::MovePointer(area, p.x, p.y);
    // Gives the focus a known place, so the first press can be seen to leave it there.
    SetFocus(host.hwnd());
    arrow->SetFocusable(0);
    arrow->OnLButtonDown(area, 0, 0);
    EXPECT_EQ(GetFocus(), host.hwnd());
    EXPECT_EQ(arrow->isSelect(), 1);
    arrow->OnLButtonUp(area, 0, 0);
    EXPECT_EQ(arrow->isSelect(), 0);
    arrow->SetFocusable(1);
    arrow->OnLButtonDown(area, 0, 0);
    // The focus goes to the area's window, because the arrow has none.
    EXPECT_EQ(GetFocus(), area);
    // The last press is not released, so its repeat timer is stopped by hand.
    KillTimer(area, 1);
}

TEST(ZPanelScrollSliderElement, TheGrabPointIgnoresTheOffsetsAndTheReleaseSendsLParamZero)
{
    TestHost host;
    Shown<Panel> panel{200, 100};
    panel.Show(host.hwnd(), 1);
    HWND area = panel->GetCanpusPanelArea()->GetHWND();
    auto* thumb = panel->CreateZPanelScrollSliderElement(Text(""), 40, 10, 20, 60);
    thumb->Show(area, 485);  // 480 is the area's own (its reference edit's)
    int left = 17, top = 3;
    thumb->SetDrawLeft(&left);
    thumb->SetDrawTop(&top);
    // With the offsets the thumb is drawn at 40 - 17 = 23 and 10 - 3 = 7. The pointer goes to 28,
    // 14, so the grab point inside the thumb is 5, 7.
    input::MovePointer(area, 40 - left + 5, 10 - top + 7);
    thumb->OnLButtonDown(area, 0, 0);
    EXPECT_EQ(thumb->GetClickPoint().x, 5);
    EXPECT_EQ(thumb->GetClickPoint().y, 7);
    EXPECT_EQ(thumb->isSelect(), 1);
    thumb->OnLButtonUp(area, 0, 0);
    EXPECT_EQ(thumb->isSelect(), 0);
    auto heard = panel->Heard(485);
    ASSERT_EQ(heard.size(), 1u);
    // Unlike the push button, the thumb does not send its own address.
    EXPECT_EQ(heard[0].lParam, 0);
}

TEST(ZPanelDrawButtons, PicturesOfTheArrowsPlusStateAreaAndScrollParts)
{
    TestCanvas canvas(200, 40);
    std::vector<std::unique_ptr<ZPanelControlElement>> keep;
    // Takes ownership of the new element through keep and returns it with its own type, so a call
    // such as SetIchi can follow directly.
    auto place = [&](auto* e, int x, int w, int h) {
        e->SetLeft(x);
        e->SetTop(4);
        e->SetWidth(w);
        e->SetHeight(h);
        e->SetDrawLeft(canvas.LeftOffset());
        e->SetDrawTop(canvas.TopOffset());
        keep.emplace_back(e);
        return e;
    };
    for (int kind = 0; kind < 4; ++kind) place(new ZPanelLeftRightButtonElement, 1 + kind * 20, 20, 20)->SetIchi(kind);
    place(new ZPanelPlusButtonElement, 81, 20, 20);
    auto* area = place(new ZPanelLbtButtonElement, 101, 20, 20);
    area->GetBackGroundC()->SetDisableCr(RGB(250, 0, 0));
    area->isEnable(0);
    // Pressed and hovered at the same time as disabled, to show that the disabled colour wins over
    // both.
    area->isOnLbtDown(1);
    area->isMouseOver(1);
    place(new ZPanelScrollButtonElement, 121, 16, 16);
    static_cast<ZPanelScrollButtonElement*>(keep.back().get())->SetPoint(ZSCROLL_DOWN);
    auto* thumb = place(new ZPanelScrollSliderElement, 141, 16, 30);
    thumb->SetCornerRadius(3);
    for (auto& e : keep) e->Draw(canvas.dc());
    EXPECT_TRUE(canvas.Save("ZPanelDrawButtonElements"));

    // Kind 3 (last): the triangle points right and the bar stands right of it.
    const int cx3 = 60 + 20 - 10, cy = 3 + 10;
    EXPECT_EQ(canvas.At(cx3 + 3, cy), COLORREF(0xB2B2B2)) << "the tip on the right";
    EXPECT_EQ(canvas.At(cx3 - 3, cy), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(cx3 + 6, cy), COLORREF(0xB2B2B2)) << "the bar";
    // Kind 0 (first): pointing left, bar on the left.
    const int cx0 = 0 + 20 - 10;
    // Kind 0 mirrors kind 3. The middle is x = 10, so the tip is at 7 and the bar at 5, while 16
    // on the right stays white.
    EXPECT_EQ(canvas.At(cx0 - 3, cy), COLORREF(0xB2B2B2));
    EXPECT_EQ(canvas.At(cx0 - 5, cy - 3), COLORREF(0xB2B2B2));
    EXPECT_EQ(canvas.At(cx0 + 6, cy), RGB(255, 255, 255));
    // The disabled state area is all its disabled colour, whatever else it is.
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{100, 3, 120, 23}, RGB(250, 0, 0)));
    // The down chevron of the scroll arrow: (8, 11) of its box lies between the notch at
    // (8, 10) and the tip at (8, 13); (8, 8) is in the notch, on the ground.
    EXPECT_EQ(canvas.At(120 + 8, 3 + 11), COLORREF(0xB2B2B2));
    EXPECT_EQ(canvas.At(120 + 8, 3 + 8), GetGray2Cr());
    EXPECT_EQ(canvas.At(120 + 1, 3 + 1), GetGray2Cr()) << "the grey ground";
}

TEST(ZPanelButtonElement, TheThemeGivesThePanelGroundAFocusFrameAndDarkText)
{
    ZApliElement apli;
    // A static setter: the colour belongs to the class, not to apli, whereas the panel colour
    // below is set on the object.
    ZApliElement::SetApliThema1Cr(0x0000C0);
    apli.SetPanelCr(0xF0E0D0);
    ZPanelButtonElement button;
    // A marker for the hover colours: still finding it after the call proves that the theme left
    // those two alone.
    const COLORREF fresh = 0x123456;
    button.GetFuchiC()->SetOverCr(fresh);
    button.GetBackGroundC()->SetOverCr(fresh);
    InitButtonElmPanel(&apli, &button);
    EXPECT_EQ(button.GetBackGroundC()->GetDefCr(), 0xF0E0D0u);
    EXPECT_EQ(button.GetBackGroundC()->GetOverCr(), fresh);
    EXPECT_EQ(button.GetFuchiC()->GetFocusCr(), 0x0000C0u);
    EXPECT_EQ(button.GetFuchiC()->GetDisableCr(), GetGray2Cr());
    EXPECT_EQ(button.GetFuchiC()->GetOverCr(), fresh);
    EXPECT_EQ(button.GetFontable()->GetFontC()->GetDefCr(), 0x383838u);
    EXPECT_EQ(button.GetTopC()->GetDefCr(), 0xFAFAFAu);
    EXPECT_EQ(button.GetBottomC()->GetOverCr(), 0xE0E0E0u);
    // A null theme source has to be accepted; the test passes if the call returns.
    InitButtonElmPanel(nullptr, &button);
}
