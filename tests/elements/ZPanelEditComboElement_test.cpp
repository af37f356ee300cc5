// The edit combo on a real canvas panel with the area's shared list and edit: where a
// press edits and where it opens the list, what an edit and a choice write and report,
// Enter, the number edit combo; the font combo's pen sample; themes and pictures.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "CanvasWindow.h"
#include "Gallery.h"
#include "Input.h"
#include "TestCanvas.h"
#include "ZApliElement.h"
#include "ZComboPopup.h"
#include "ZEditInCanpus.h"
#include "ZPanelEditComboElement.h"
#include "ZSharedObjects.h"
#include "ZStringList.h"
#include "ZThemeInit.h"
#include "core/ControlWindow.h"

using namespace canvastest;

namespace {
// Both the shared list and the shared edit close by shrinking to zero height, so the tests read 0
// from here as closed. A failed GetWindowRect also leaves the zeroed rectangle and gives 0, which
// is why another test checks the handles for null.
int HeightOf(HWND w)
{
    RECT r{};
    GetWindowRect(w, &r);
    return r.bottom - r.top;
}

// A panel with an edit combo at client (10, 10), 200 x 24, and a number edit combo at
// client (10, 60).
class EditComboCanvas : public testing::Test {
protected:
    // The order matters: the area's window is read only after the panel is shown, and the elements
    // are then shown in that window. Factory positions are one more than client positions, so 11
    // here is client 10.
    void SetUp() override
    {
        combo = panel->CreateZPanelEditComboElement(Text(""), 11, 11, 200, 24);
        number = panel->CreateZPanelNumberEditComboElement(Text(""), 11, 61, 200, 24);
        panel.Show(host, 50);
        area = panel->GetCanpusPanelArea();
        hwnd = area->GetHWND();
        pop = area->GetComboPop();
        listener.Show(host, 60);
        combo->Show(hwnd, 1);
        number->Show(hwnd, 2);
        combo->SetListener(listener.get());
        // The combo is given a pointer to the fixture's own list, so its popup has three rows. The
        // number combo is not given it and keeps its default items.
        for (const char* row : {"東京", "大阪", "名古屋"}) three.CreateStringElm(row);
        combo->SetSansyoStringList(&three);
        PumpMessages();
    }
    void TearDown() override { pop->InitElm(); }
    // A user's press at client (x, y) of the area; the field reads the pointer itself.
    void Press(int x, int y)
    {
        // Callers write x as 10 plus an offset into the field, 10 being the field's left edge in
        // client pixels.
        input::Hover(hwnd, x, y);
        input::MovePointer(hwnd, x, y);
        input::Click(hwnd, x, y);
    }
    // Enter in the list once it shows `row` highlighted: that row is chosen.
    void ChooseHighlighted(const std::string& row)
    {
        // The highlight appears only once the list has been drawn, so Enter has to wait for it.
        // The comparison is by text. A failed ASSERT leaves only this helper; the calling test
        // goes on.
        ASSERT_TRUE(PumpUntil([&] { return row == pop->GetSelectStr(); }));
        SendMessageA(pop->GetHWND(), WM_KEYDOWN, VK_RETURN, 0);
        PumpMessages();
    }
    // Declared first so that it is destroyed last, after the panel and the listener shown in it.
    TestHost host{500, 300};
    Shown<Panel> panel{400, 200};
    Shown<Hearer> listener;
    ZStringList three;
    ZPanelEditComboElement* combo = nullptr;
    ZPanelEditComboElement* number = nullptr;
    ZCanpusPanelXArea* area = nullptr;
    ZComboPopup* pop = nullptr;
    HWND hwnd = nullptr;
};
}  // namespace

TEST_F(EditComboCanvas, TheFactoriesLendTheSharedListAndTheirEdits)
{
    // One list serves both combos, while each kind has its own edit. GetListenerElm on the list or
    // the edit therefore tells which combo is using it at the moment.
    EXPECT_EQ(combo->GetPopUp(), pop);
    EXPECT_EQ(combo->GetZEdit(), area->GetZEdit());
    EXPECT_EQ(number->GetPopUp(), pop);
    EXPECT_EQ(number->GetZEdit(), area->GetZNumberEdit());
    EXPECT_NE(area->GetZEdit()->GetHWND(), nullptr);
    EXPECT_NE(area->GetZNumberEdit()->GetHWND(), nullptr);
    EXPECT_NE(pop->GetHWND(), nullptr);
    EXPECT_EQ(combo->GetMouseOnWrapelm(),
              area->GetMouseCheckList()->GetControlWrapElement(combo));
    EXPECT_STREQ(combo->GetMyClassName(), "ZPanelEditComboElement");
    EXPECT_EQ(number->GetStringList()->GetElmCount(), 6) << "six default items";
}

TEST_F(EditComboCanvas, APressLeftOfTheArrowZoneEditsAndInItOpensTheList)
{
    // 200 wide: the arrow zone is the last 50 pixels.
    Press(10 + 140, 20);
    // Offset 140 is below 200 - 50 = 150, so the press falls in the text part.
    EXPECT_EQ(combo->isFocus(), 1);
    EXPECT_EQ(GetFocus(), area->GetZEdit()->GetHWND());
    EXPECT_EQ(area->GetZEdit()->GetListenerElm(), combo);
    // Two less than the field's height of 24.
    EXPECT_EQ(HeightOf(area->GetZEdit()->GetHWND()), 22);
    EXPECT_EQ(HeightOf(pop->GetHWND()), 0) << "editing opens no list";

    // Offset 160 is past 150, in the arrow zone. The edit is still open from the first press, so
    // this also shows that opening the list ends the editing.
    Press(10 + 160, 20);
    EXPECT_EQ(HeightOf(area->GetZEdit()->GetHWND()), 0) << "the edit closed";
    EXPECT_EQ(pop->GetListenerElm(), combo);
    EXPECT_EQ(combo->GetCurrentPopHeight(), 60) << "3 rows of 20";
    // GetCurrentPopHeight gives the full height at once, but the window gets there only while
    // messages are pumped, hence the wait.
    EXPECT_TRUE(PumpUntil([&] { return HeightOf(pop->GetHWND()) == 60; }));
    EXPECT_TRUE(SaveGallery("ZPanelEditComboElement_open",
                            std::vector<HWND>{host.hwnd(), pop->GetHWND()}));
}

TEST_F(EditComboCanvas, ATypedTextIsKeptAndReportedWhenEditingEnds)
{
    Press(50, 20);
    ASSERT_EQ(GetFocus(), area->GetZEdit()->GetHWND());
    // This changes only the edit window's text. The caption takes it when the edit loses the
    // focus, which the next line brings about by focusing the area.
    SetWindowTextA(area->GetZEdit()->GetHWND(), "札幌");
    SetFocus(hwnd);
    PumpMessages();
    EXPECT_STREQ(combo->PeekCaption(), "札幌");
    EXPECT_EQ(listener->Count(ZELEMENT_VALUE_CHANGED), 1);
    EXPECT_EQ(HeightOf(area->GetZEdit()->GetHWND()), 0);
    // The edit is shared, so it has to let go of this combo before another field can use it.
    EXPECT_EQ(area->GetZEdit()->GetListenerElm(), nullptr);
}

TEST_F(EditComboCanvas, AChosenRowBecomesTheCaptionAndOnlyAChangeIsReported)
{
    // The caption equals the first row, so choosing the row highlighted on opening leaves the text
    // as it was.
    combo->SetCaption("東京");
    Press(10 + 180, 20);
    // Both records are emptied after the list opens, so that the counts below cover only the
    // choice.
    listener->heard.clear();
    panel->commands.clear();
    ChooseHighlighted("東京");
    EXPECT_STREQ(combo->PeekCaption(), "東京");
    // The two notices go to different receivers: the focus notice to the panel, the value change
    // to the listener.
    EXPECT_GE(panel->Count(ZELEMENT_FOCUS_MOVED), 1);
    EXPECT_EQ(listener->Count(ZELEMENT_VALUE_CHANGED), 0) << "the same text changes nothing";
    EXPECT_TRUE(PumpUntil([&] { return HeightOf(pop->GetHWND()) == 0; })) << "the list closed";

    // Enter on the focused field opens the list again; the down key moves to 大阪.
    combo->isFocus(0);
    ZPanelControlElement* e = combo;
    // The qualified call skips virtual dispatch and runs the base isFocus alone, so the field
    // counts as focused without anything the combo's own isFocus would add.
    e->ZPanelControlElement::isFocus(1);
    combo->OnKeyDown(hwnd, VK_RETURN, 0);
    EXPECT_EQ(pop->GetListenerElm(), combo);
    ASSERT_TRUE(PumpUntil([&] { return HeightOf(pop->GetHWND()) == 60; }));
    // One step down from the first row, 東京, reaches 大阪.
    SendMessageA(pop->GetHWND(), WM_KEYDOWN, VK_DOWN, 0);
    ChooseHighlighted("大阪");
    EXPECT_STREQ(combo->PeekCaption(), "大阪");
    // The record was not cleared in between, so this single notice belongs to the second choice
    // and the first added none.
    EXPECT_EQ(listener->Count(ZELEMENT_VALUE_CHANGED), 1);
}

TEST_F(EditComboCanvas, ADisabledFieldNeitherEditsNorOpens)
{
    // The two presses cover both zones, offset 40 in the text part and 180 in the arrow zone, and
    // neither shared window may gain a listener.
    combo->isEnable(0);
    Press(50, 20);
    Press(10 + 180, 20);
    EXPECT_EQ(area->GetZEdit()->GetListenerElm(), nullptr);
    EXPECT_EQ(pop->GetListenerElm(), nullptr);
}

TEST_F(EditComboCanvas, TheNumberComboEditsInTheNumberEdit)
{
    // Client y 70 lies within the number combo, which spans 60 to 84.
    Press(50, 70);
    EXPECT_EQ(GetFocus(), area->GetZNumberEdit()->GetHWND());
    EXPECT_EQ(area->GetZNumberEdit()->GetListenerElm(), number);
    EXPECT_EQ(area->GetZEdit()->GetListenerElm(), nullptr);
    SetWindowTextA(area->GetZNumberEdit()->GetHWND(), "42");
    SetFocus(hwnd);
    PumpMessages();
    EXPECT_STREQ(number->PeekCaption(), "42");
}

TEST(ZPanelEditComboElement, ThemeArrowAndPicture)
{
    constexpr COLORREF T1 = 0x112233, T2 = 0x445566, White = 0xFEFEFE;
    ZApliElement apli;  // made first: it sets the theme colours of its own
    ZApliElement::SetApliThema1Cr(T1);
    ZApliElement::SetApliThema2Cr(T2);
    apli.SetWhiteCr(White);
    ZPanelEditComboElement combo;
    // The size is set before InitEditComboElm, and the popup width expected below is this same
    // 130.
    combo.SetWidth(130);
    combo.SetHeight(22);
    InitEditComboElm(&apli, &combo);
    EXPECT_EQ(combo.GetComboPopWidth(), 130);
    EXPECT_EQ(combo.GetComboPopHeight(), 360);
    ASSERT_EQ(combo.GetStringList()->GetElmCount(), 6);
    EXPECT_STREQ(combo.GetStringList()->GetIndexStringElm(1)->GetStr(), "テスト1");
    EXPECT_EQ(combo.GetPenC()->GetSelectionCr(), GetGray2Cr());
    EXPECT_EQ(combo.GetPenC()->GetFocusCr(), T1);
    EXPECT_EQ(combo.GetBackGroundC()->GetFocusCr(), T2);
    EXPECT_EQ(combo.GetFontable()->GetLeftIndent(), 5);
    EXPECT_EQ(combo.GetRMenu(), 259);
    EXPECT_EQ(combo.GetEditRight(), 50);

    TestCanvas canvas(150, 30, RGB(200, 200, 200));
    combo.SetLeft(6);
    combo.SetTop(4);
    combo.SetDrawLeft(canvas.LeftOffset());
    combo.SetDrawTop(canvas.TopOffset());
    combo.SetCaption("選んだ値");
    combo.Draw(canvas.dc());
    // An element at (6, 4) is drawn from (5, 3). The sample is 2 pixels in from the left and
    // halfway down the height of 22.
    EXPECT_EQ(canvas.At(5 + 2, 3 + 11), White) << "the field";
    EXPECT_TRUE(canvas.Save("ZPanelEditComboElement"));

    // The arrow on its own, in the colours of the state.
    struct {
        int enabled, focus;
        COLORREF arrow;
    } cases[] = {{1, 0, 0xB2B2B2}, {1, 1, T1}};
    for (const auto& c : cases) {
        // A fresh canvas for each state, so that no arrow from the state before can satisfy the
        // check.
        TestCanvas ground(150, 30, RGB(200, 200, 200));
        combo.SetDrawLeft(ground.LeftOffset());
        combo.SetDrawTop(ground.TopOffset());
        combo.isEnable(c.enabled);
        // The base isFocus only, since this combo has no window or shared edit to work with.
        combo.ZPanelControlElement::isFocus(c.focus);
        // DrawPoligon takes no device context, so it has to be set on the element beforehand.
        combo.SetMemHDC(ground.dc());
        combo.DrawPoligon();
        EXPECT_EQ(ground.At(5 + 130 - 7, 3 + 11), c.arrow) << c.focus;
    }
}

TEST(ZPanelFontComboBoxElement, DrawsTheChosenPenInsteadOfTheCaption)
{
    TestHost host;
    Shown<ZComboPopup> pop(Text("ZComboPopup"), 0, 0, 0, 0);
    pop.Show(host, 1);
    ZStringList pens;
    pens.CreatePenStringElm("太線", PS_SOLID, 3, RGB(200, 0, 0));
    // The popup stands alone here, without a canvas area, so its rows and row positions are set by
    // hand.
    pop->SetStringList(&pens);
    pop->SetStartRow(0);
    pop->SetMovingRow(0);
    pop->Move(0, 0, 150, 60, TRUE);  // drawn, it highlights the first row
    ASSERT_TRUE(PumpUntil([&] { return std::string(pop->GetSelectStr()) == "太線"; }));
    // Back to zero height: the row stays highlighted but has not been chosen, which is the state
    // the first drawing needs.
    pop->Move(0, 0, 150, 0, TRUE);

    ZPanelFontComboBoxElement font;
    font.SetLeft(6);
    font.SetTop(4);
    font.SetWidth(130);
    font.SetHeight(22);
    font.SetCaption("見本");
    font.GetBackGroundC()->SetDefCr(0xFFFFFF);
    TestCanvas plain(150, 30, RGB(200, 200, 200));
    font.SetDrawLeft(plain.LeftOffset());
    font.SetDrawTop(plain.TopOffset());
    font.SetPopUp(pop.get());
    font.Draw(plain.dc());
    // To prove that no line is there, a whole band is searched instead of one point. Rows 12 to 17
    // enclose the field's middle, 3 + 11 = 14, with room for a pen 3 pixels wide.
    int penPixels = 0;
    for (int x = 5 + 10; x < 5 + 110; ++x)
        for (int y = 3 + 9; y <= 3 + 14; ++y) penPixels += plain.At(x, y) == RGB(200, 0, 0);
    EXPECT_EQ(penPixels, 0) << "no pen chosen: no line";
    EXPECT_EQ(plain.At(5 + 130 - 7, 3 + 11), 0xB2B2B2u) << "the arrow";

    pop->OnLButtonUp(pop.hwnd(), 0, 0);  // the pen row is chosen
    // The second drawing depends on this pen; without it the field would again show no line.
    ASSERT_NE(pop->GetSelPenElm(), nullptr);
    TestCanvas lined(150, 30, RGB(200, 200, 200));
    font.SetDrawLeft(lined.LeftOffset());
    font.SetDrawTop(lined.TopOffset());
    font.Draw(lined.dc());
    EXPECT_EQ(lined.At(5 + 60, 3 + 12), RGB(200, 0, 0)) << "the pen's line at the middle";
    EXPECT_STREQ(font.GetMyClassName(), "ZPanelFontComboBoxElement");
    EXPECT_TRUE(lined.Save("ZPanelFontComboBoxElement"));
}
