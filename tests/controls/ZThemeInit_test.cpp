// The theme initialisers on freshly made controls (no window is needed): which colour
// each state gets from the palette, the theme colours and the greys as they are at the
// call, the font settings, the sample items, and what stays the control's own.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ZApliElement.h"
#include "ZBitmap.h"
#include "ZButtonX.h"
#include "ZCarenderBox.h"
#include "ZCheckBoxX.h"
#include "ZColorEditBox.h"
#include "ZColorPopup.h"
#include "ZComboBoxX.h"
#include "ZComboPopup.h"
#include "ZEditComboBox.h"
#include "ZIconButtonX.h"
#include "ZLabelX.h"
#include "ZSharedObjects.h"
#include "ZStringList.h"
#include "ZTabControlX.h"
#include "ZThemeInit.h"
#include "ZUpDownBt.h"

namespace {
// For constructors that take char*. The text is a literal and must stay unchanged.
char* Text(const char* s) { return const_cast<char*>(s); }

// COLORREF keeps red in the lowest byte, so T1 is a red and T2 a green. White is not quite
// 0xFFFFFF, so a white written into an initialiser would not pass for the palette's.
constexpr COLORREF T1 = 0x0000C0, T2 = 0x00C000, Panel = 0xF0E0D0, White = 0xFEFEFE;
constexpr COLORREF Fresh = 0x123456;  // a colour no initialiser writes

// The order matters only for reading a failure: Check prints the number, so state 2 is Select.
enum State { Def, Over, Select, Down, Disable, Focus, Selection };

// Reads one state of a colour set by its name, so that Check can go through them in a loop.
COLORREF Of(const Colorable* c, State s)
{
    switch (s) {
    case Def: return c->GetDefCr();
    case Over: return c->GetOverCr();
    case Select: return c->GetSelectCr();
    case Down: return c->GetOnLbtDownCr();
    case Disable: return c->GetDisableCr();
    case Focus: return c->GetFocusCr();
    case Selection: return c->GetSelectionCr();
    }
    // Reached only by a value outside the enum; all seven states return above.
    return 0;
}

// Every state of a set to one colour, so that what an initialiser leaves shows.
void Mark(Colorable* c)
{
    // Covers the same seven states that Of reads. A state added to one must be added to the other,
    // or Check would compare a colour that was never marked.
    c->SetDefCr(Fresh);
    c->SetOverCr(Fresh);
    c->SetSelectCr(Fresh);
    c->SetOnLbtDownCr(Fresh);
    c->SetDisableCr(Fresh);
    c->SetFocusCr(Fresh);
    c->SetSelectionCr(Fresh);
}

// The colour each state of a set should hold: the named ones their value, the rest Fresh.
struct Want {
    // Printed when a comparison fails, as the line number is the same for every set.
    const char* set;
    // Borrowed from a control that must outlive the check.
    Colorable* colours;
    // An empty list is a claim too: the initialiser leaves all seven states alone.
    std::vector<std::pair<State, COLORREF>> states;
};

// Compares every state, not only the listed ones. For {{Def, Panel}} the default must be Panel and
// the other six must still be Fresh, so a set has to go through Mark before the initialiser runs.
void Check(const std::vector<Want>& wants)
{
    for (const Want& w : wants)
        for (State s : {Def, Over, Select, Down, Disable, Focus, Selection}) {
            COLORREF expected = Fresh;
            // If a state were listed twice, the later colour would win.
            for (const auto& [state, colour] : w.states)
                if (state == s) expected = colour;
            EXPECT_EQ(Of(w.colours, s), expected) << w.set << " state " << s;
        }
}

class Theme : public testing::Test {
protected:
    void SetUp() override
    {
        // The theme colours are static and so shared by all tests. They are set anew before each
        // one, because a test may change them.
        ZApliElement::SetApliThema1Cr(T1);
        ZApliElement::SetApliThema2Cr(T2);
        apli.SetPanelCr(Panel);
        apli.SetWhiteCr(White);
        // Colours of this test's own, so that a match cannot come from the palette's defaults.
        apli.SetMenuCr(0x010101);
        apli.SetIconBtMenuMojiCr(0x050505);
    }
    // Made new for every test, so changes to the palette do not carry over as the theme colours
    // would.
    ZApliElement apli;
};

// Copies the texts out in order, so a whole list can be compared at once. The elements count from
// 1 up to and including GetElmCount.
std::vector<std::string> Items(ZStringList* list)
{
    std::vector<std::string> out;
    for (int i = 1; i <= list->GetElmCount(); ++i)
        out.push_back(list->GetIndexStringElm(i)->GetStr());
    return out;
}
}  // namespace

TEST_F(Theme, CheckAndRadioBoxesTakeThePanelColourAndThemeMarks)
{
    ZRadioButtonX radio(Text("r"), 0, 0, 80, 20);
    ZCheckBoxX check(Text("c"), 0, 0, 80, 20);
    // The radio button is a kind of check box, so one loop marks both. The cast gives the two
    // pointers the same type, which the braced list needs.
    for (ZCheckBoxX* box : {static_cast<ZCheckBoxX*>(&radio), &check}) {
        for (Colorable* c : {box->GetBackGroundC(), box->GetPenC(), box->GetFuchiC(),
                             box->GetCheckC(), box->GetNakaC()})
            Mark(c);
    }
    // Set beforehand, as otherwise the cleared mark at the end would prove nothing.
    check.isSelect(1);
    InitRadioButton(&apli, &radio);
    InitCheckBox(&apli, &check);
    // The two differ in one state: the radio button's ground takes the panel colour when disabled,
    // the check box's keeps its own.
    Check({
        {"radio bg",
         radio.GetBackGroundC(),
         {{Def, Panel}, {Over, Panel}, {Down, Panel}, {Select, Panel}, {Disable, Panel}}},
        {"radio pen",
         radio.GetPenC(),
         {{Def, Panel}, {Over, Panel}, {Down, Panel}, {Select, Panel}}},
        {"radio frame", radio.GetFuchiC(), {{Over, T1}, {Down, T1}}},
        {"radio check", radio.GetCheckC(), {{Over, T1}, {Select, T1}}},
        {"radio centre", radio.GetNakaC(), {{Down, T2}}},
        {"check bg",
         check.GetBackGroundC(),
         {{Def, Panel}, {Over, Panel}, {Select, Panel}, {Down, Panel}}},
        {"check pen",
         check.GetPenC(),
         {{Def, Panel}, {Over, Panel}, {Select, Panel}, {Down, Panel}}},
        {"check frame", check.GetFuchiC(), {{Over, T1}, {Down, T1}}},
        {"check check", check.GetCheckC(), {{Over, T1}, {Select, T1}}},
        {"check centre", check.GetNakaC(), {{Down, T2}}},
    });
    EXPECT_EQ(radio.GetFontable()->GetFontSize(), 9);
    EXPECT_EQ(check.isSelect(), 0) << "the check mark is cleared";
    EXPECT_EQ(check.GetFontable()->GetLeftIndent(), 2);
}

TEST_F(Theme, LabelsButtonsAndMenuButtons)
{
    ZLabelX label(Text("l"), 0, 0, 80, 20);
    ZButtonX button(Text("b"), 0, 0, 80, 20);
    ZIconButtonXStr strButton(Text("s"), 0, 0, 80, 20);
    ZIconButtonX iconButton(Text("i"), 0, 0, 80, 20);
    // The four classes have no closer type in common here, so each is cast to ZControl.
    for (ZControl* c : {static_cast<ZControl*>(&label), static_cast<ZControl*>(&button),
                        static_cast<ZControl*>(&strButton), static_cast<ZControl*>(&iconButton)}) {
        Mark(c->GetBackGroundC());
        Mark(c->GetPenC());
        Mark(c->GetFontable()->GetFontC());
    }
    // Marked apart from the loop, because the frame is checked for this button alone.
    Mark(button.GetFuchiC());
    InitLabelPanel(&apli, &label);
    InitButtonPanel(&apli, &button);
    InitZIconButtonStrMenuBar(&apli, &strButton);
    InitZIconButtonMenuBar(&apli, &iconButton);
    // The menu colour was set in SetUp. The other two are whatever the palette holds by itself, so
    // they are read from it instead of being written out.
    const COLORREF menu = apli.GetMenuCr(), over = apli.GetMenuOverCr(), sel = apli.GetMenuSelCr();
    // The empty rows matter: the button's pen is left alone, and only the menu button with a
    // string gets the menu's text colour.
    Check({
        {"label bg", label.GetBackGroundC(), {{Def, Panel}}},
        {"label pen", label.GetPenC(), {{Def, Panel}}},
        {"button bg", button.GetBackGroundC(), {{Def, Panel}}},
        {"button frame", button.GetFuchiC(), {{Focus, T1}}},
        {"button pen", button.GetPenC(), {}},
        {"menu str bg", strButton.GetBackGroundC(), {{Def, menu}, {Over, over}, {Select, sel}}},
        {"menu str pen", strButton.GetPenC(), {{Def, menu}, {Over, over}, {Select, sel}}},
        {"menu str text", strButton.GetFontable()->GetFontC(), {{Def, 0x050505}}},
        {"menu bg", iconButton.GetBackGroundC(), {{Def, menu}, {Over, over}, {Select, sel}}},
        {"menu text", iconButton.GetFontable()->GetFontC(), {}},
    });
    // The font settings are read from the label alone.
    const Fontable* f = label.GetFontable();
    EXPECT_EQ(f->GetFormat(), 0x8026u);
    EXPECT_EQ(f->GetVIchi(), 4);
    EXPECT_EQ(f->GetHIchi(), 2);
    EXPECT_EQ(f->GetFontSize(), 9);
}

TEST_F(Theme, EditBoxesPictureAndSwatch)
{
    // The two edit boxes get the same pen colours, but only the first also gets a ground for the
    // disabled state.
    ZColorEditBox edit(Text(""), 0, 0, 120, 25);
    ZEditBoxSen sen(Text(""), 0, 0, 120, 25);
    ZBitmap bitmap(Text(""), 0, 0, 120, 80);
    ZColorItem swatch(Text(""), 0, 0, 20, 20);
    for (ZControl* c : {static_cast<ZControl*>(&edit), static_cast<ZControl*>(&sen),
                        static_cast<ZControl*>(&bitmap), static_cast<ZControl*>(&swatch)}) {
        Mark(c->GetBackGroundC());
        Mark(c->GetPenC());
    }
    InitColorEditBox(&apli, &edit);
    InitEditBoxSen(&apli, &sen);
    InitZBitmap(&apli, &bitmap);
    InitZColorItem(&apli, &swatch);
    // The free function's grey, which is not the same source as apli.GetGray2Cr(). The picture's
    // pen uses both: this one by default, the palette's when disabled.
    const COLORREF g2 = GetGray2Cr();
    Check({
        {"edit pen", edit.GetPenC(), {{Def, g2}, {Over, T1}, {Focus, T1}}},
        {"edit bg", edit.GetBackGroundC(), {{Disable, Panel}}},
        {"sen pen", sen.GetPenC(), {{Def, g2}, {Over, T1}, {Focus, T1}}},
        {"sen bg", sen.GetBackGroundC(), {}},
        {"bitmap bg",
         bitmap.GetBackGroundC(),
         {{Def, White}, {Over, White}, {Select, White}, {Focus, T2}, {Disable, Panel}}},
        {"bitmap pen",
         bitmap.GetPenC(),
         {{Def, g2}, {Over, T1}, {Focus, T1}, {Select, T2}, {Disable, apli.GetGray2Cr()}}},
        {"swatch bg", swatch.GetBackGroundC(), {{Def, Panel}, {Over, Panel}, {Select, Panel}}},
        {"swatch pen", swatch.GetPenC(), {{Def, g2}, {Over, T1}, {Select, T2}}},
    });
    EXPECT_EQ(sen.GetFontable()->GetFormat(), 0x8024u);
    EXPECT_EQ(sen.GetFontable()->GetVIchi(), 4);
    EXPECT_EQ(sen.GetFontable()->GetHIchi(), 0);
}

TEST_F(Theme, TheEditComboGetsTheSharedPopupAndExactlyTheSixSampleItems)
{
    ZEditComboBox combo(Text(""), 0, 0, 170, 25);
    // Two items are there beforehand. They must be gone after the call, so the initialiser has to
    // empty the list before it fills it.
    combo.GetStringList()->CreateStringElm("old");
    combo.GetStringList()->CreateStringElm("older");
    Mark(combo.GetPolpenC());
    Mark(combo.GetPolbuckC());
    InitZEditComboBox(&apli, &combo);
    EXPECT_EQ(Items(combo.GetStringList()),
              (std::vector<std::string>{"テスト1", "テスト2", "テスト3", "テスト4", "テスト5",
                                        "テスト6"}));
    // Called again on the same field: adding without emptying would give 12.
    InitZEditComboBox(&apli, &combo);
    EXPECT_EQ(combo.GetStringList()->GetElmCount(), 6) << "a second call does not add more";
    // The very same object, not a copy. The popup belongs to the palette object and is shared by
    // the fields set up from it.
    EXPECT_EQ(combo.GetPopUp(), apli.GetComboPop());
    EXPECT_EQ(combo.GetFontable()->GetFontSize(), 10);
    Check({
        {"arrow pen", combo.GetPolpenC(), {{Over, T1}, {Select, T1}}},
        {"arrow fill", combo.GetPolbuckC(), {{Over, T1}, {Select, T1}}},
    });
    // This pen was not marked, so only the state that is known to be set is compared.
    EXPECT_EQ(combo.GetPenC()->GetDefCr(), GetGray2Cr());
}

TEST_F(Theme, TheUpDownButtonDressesBothArrowsAndTheCallTakesTheThemeOfItsTime)
{
    ZUpDownBt updown(Text(""), 0, 0, 20, 30);
    // Two arrows with four sets each. All are marked, so an initialiser that dressed only one of
    // them would fail.
    for (ZUpDownBtElement* b : {updown.GetSmallButton(), updown.GetLargeButton()})
        for (Colorable* c : {b->GetPenC(), b->GetBackGroundC(), b->GetPolpenC(), b->GetPolbuckC()})
            Mark(c);
    InitUpDownButton(&apli, &updown);
    // The same table has to hold for both arrows. Their default colours are not in it and so must
    // have stayed their own.
    for (ZUpDownBtElement* b : {updown.GetSmallButton(), updown.GetLargeButton()})
        Check({
            {"pen", b->GetPenC(), {{Over, T1}, {Select, T1}}},
            {"bg", b->GetBackGroundC(), {{Over, White}, {Select, T2}}},
            {"arrow pen", b->GetPolpenC(), {{Over, T1}, {Select, T1}}},
            {"arrow fill", b->GetPolbuckC(), {{Over, T1}, {Select, T1}}},
        });

    // Changes the shared theme for the rest of this test. SetUp puts T1 back before the next one.
    ZApliElement::SetApliThema1Cr(0x00AA00);
    ZColorEditBox edit(Text(""), 0, 0, 120, 25);
    InitColorEditBox(&apli, &edit);
    // The colour is copied from the theme when the initialiser runs, so the new value is expected
    // here and not T1.
    EXPECT_EQ(edit.GetPenC()->GetOverCr(), 0x00AA00u) << "the colour current at the call";
}

TEST_F(Theme, TheDropDownFieldsTakeTheWhiteGroundThemeFramesAndTheirSharedPopUps)
{
    // The widths of the first two differ, 170 and 120, because the width of the popup is compared
    // further down.
    ZComboBoxX combo(Text(""), 0, 0, 170, 25);
    ZComboBoxX checks(Text(""), 0, 0, 120, 25);
    ZCarenderBox date(Text(""), 0, 0, 140, 25);
    for (ZControl* c : std::vector<ZControl*>{&combo, &checks, &date}) {
        Mark(c->GetBackGroundC());
        Mark(c->GetPenC());
    }
    for (Colorable* c : {combo.GetPolpenC(), combo.GetPolbuckC(), date.GetPolpenC(), date.GetPolbuckC()})
        Mark(c);
    // Must disappear, as the list is compared whole with the six samples.
    combo.GetStringList()->CreateStringElm("old");
    InitComboBox(&apli, &combo);
    InitComboCheckBox(&apli, &checks);
    InitCarender(&apli, &date);
    const std::vector<std::string> samples{"テスト1", "テスト2", "テスト3", "テスト4", "テスト5", "テスト6"};
    EXPECT_EQ(Items(combo.GetStringList()), samples);
    EXPECT_EQ(Items(checks.GetStringList()), samples);
    for (int i = 1; i <= 6; ++i) {
        // Tells the kind of item apart, which the texts cannot do. Null means a plain item, and
        // the fatal check then ends the test before the pointer is used.
        auto* item = dynamic_cast<ZStringCheckElement*>(checks.GetStringList()->GetIndexStringElm(i));
        ASSERT_NE(item, nullptr) << "a check item";
        EXPECT_EQ(item->GetChecked(), 0);
    }
    EXPECT_EQ(combo.GetPopUp(), apli.GetComboPop());
    // The check popup is its own class, so it is cast to the type GetPopUp returns before the two
    // are compared.
    EXPECT_EQ(checks.GetPopUp(), static_cast<ZComboPopup*>(apli.GetComboCheckPop()));
    EXPECT_EQ(date.GetCarenderPop(), apli.GetCarenderPop());
    // The popup takes the width of its own field, though the popup itself is shared.
    EXPECT_EQ(combo.GetComboPopWidth(), 170);
    EXPECT_EQ(checks.GetComboPopWidth(), 120);
    for (ZControl* c : std::vector<ZControl*>{&combo, &checks, &date}) {
        EXPECT_EQ(c->GetFontable()->GetFontSize(), 10);
        EXPECT_EQ(c->GetFontable()->GetLeftIndent(), 5);
    }
    const COLORREF g2 = GetGray2Cr();
    // The date field follows the same pattern as the drop-down field: white ground, grey frame at
    // rest, and the theme's first colour on frame and arrow when pointed at or chosen.
    Check({
        {"combo bg", combo.GetBackGroundC(), {{Def, White}, {Over, White}, {Select, T2}}},
        {"combo pen", combo.GetPenC(), {{Def, g2}, {Over, T1}, {Select, T1}}},
        {"combo arrow pen", combo.GetPolpenC(), {{Over, T1}, {Select, T1}}},
        {"combo arrow fill", combo.GetPolbuckC(), {{Over, T1}, {Select, T1}}},
        {"date bg", date.GetBackGroundC(), {{Def, White}, {Over, White}, {Select, T2}}},
        {"date pen", date.GetPenC(), {{Def, g2}, {Over, T1}, {Select, T1}}},
        {"date arrow pen", date.GetPolpenC(), {{Over, T1}, {Select, T1}}},
        {"date arrow fill", date.GetPolbuckC(), {{Over, T1}, {Select, T1}}},
    });
}

TEST_F(Theme, TabsTakeTheTabColoursOfThePalette)
{
    // Each of the fourteen entries has a value of its own, so a colour taken from the wrong entry
    // shows at once. They must be set before the initialisers run.
    apli.SetTabDefCr(0x000011);
    apli.SetTabOverCr(0x000022);
    apli.SetTabSelectCr(0x000033);
    apli.SetTabFontDefCr(0x000044);
    apli.SetTabFontOverCr(0x000055);
    apli.SetTabFontSelectCr(0x000066);
    apli.SetBTabDefCr(0x001100);
    apli.SetBTabOverCr(0x002200);
    apli.SetBTabSelectCr(0x003300);
    apli.SetBTabPenDefCr(0x004400);
    apli.SetBTabPenSelectCr(0x005500);
    apli.SetBTabFontDefCr(0x006600);
    apli.SetBTabFontOverCr(0x007700);
    apli.SetBTabFontSelectCr(0x008800);
    ZTabX tab(Text("x"), 0, 0, 70, 25);
    ZTabB small(Text("b"), 0, 0, 70, 25);
    // All three sets of both tabs are marked, because the check also covers what is left alone.
    for (ZControl* c : {static_cast<ZControl*>(&tab), static_cast<ZControl*>(&small)}) {
        Mark(c->GetBackGroundC());
        Mark(c->GetPenC());
        Mark(c->GetFontable()->GetFontC());
    }
    InitZTabX(&apli, &tab);
    InitZTabB(&apli, &small);
    // The pressed state of the larger tab shares the chosen colour 0x000033, while the smaller
    // tab's is not set. The pens differ the other way round: the larger tab keeps its own, the
    // smaller gets a default and a chosen colour.
    Check({
        {"tab bg",
         tab.GetBackGroundC(),
         {{Def, 0x000011}, {Over, 0x000022}, {Down, 0x000033}, {Select, 0x000033}}},
        {"tab text",
         tab.GetFontable()->GetFontC(),
         {{Def, 0x000044}, {Over, 0x000055}, {Select, 0x000066}}},
        {"tab pen", tab.GetPenC(), {}},
        {"small bg",
         small.GetBackGroundC(),
         {{Def, 0x001100}, {Over, 0x002200}, {Select, 0x003300}}},
        {"small pen", small.GetPenC(), {{Def, 0x004400}, {Select, 0x005500}}},
        {"small text",
         small.GetFontable()->GetFontC(),
         {{Def, 0x006600}, {Over, 0x007700}, {Select, 0x008800}}},
    });
}
