// The formula field with a drop-down on a real canvas panel with the area's shared formula
// edit and list: where a press edits and where it opens the list, a choice and what it
// reports, Enter, the edge of the field, the list height from the items.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "CanvasWindow.h"
#include "Gallery.h"
#include "Input.h"
#include "ZComboPopup.h"
#include "ZEditInCanpus.h"
#include "ZPanelSuusikiComboEditElement.h"
#include "ZStringList.h"
#include "core/ControlWindow.h"

using namespace canvastest;

namespace {
int HeightOf(HWND w)
{
    // Starting from zeros, a window that cannot be measured counts as height 0, the same as a
    // closed list.
    RECT r{};
    GetWindowRect(w, &r);
    return r.bottom - r.top;
}

// A formula drop-down at client (10, 10), 200 x 24.
class SuusikiComboCanvas : public testing::Test {
protected:
    void SetUp() override
    {
        field = panel->CreateZPanelSuusikiComboEditElement(Text(""), 11, 11, 200, 24);
        panel.Show(host, 50);
        area = panel->GetCanpusPanelArea();
        hwnd = area->GetHWND();
        pop = area->GetComboPop();
        listener.Show(host, 60);
        field->Show(hwnd, 1);
        field->SetListener(listener.get());
        PumpMessages();
    }
    // Runs before the fixture's members are destroyed, so the shared list is reset while the panel
    // and the field still exist.
    void TearDown() override { pop->InitElm(); }
    void Press(int x, int y)
    {
        input::Hover(hwnd, x, y);
        input::MovePointer(hwnd, x, y);
        input::Click(hwnd, x, y);
    }
    void ChooseHighlighted(const std::string& row)
    {
        // Waits until the list has drawn the wanted row as selected, since Enter takes whatever is
        // highlighted at that moment.
        ASSERT_TRUE(PumpUntil([&] { return row == pop->GetSelectStr(); }));
        SendMessageA(pop->GetHWND(), WM_KEYDOWN, VK_RETURN, 0);
        PumpMessages();
    }
    TestHost host{500, 300};
    Shown<Panel> panel{400, 200};
    Shown<Hearer> listener;
    ZPanelSuusikiComboEditElement* field = nullptr;
    ZCanpusPanelXArea* area = nullptr;
    ZComboPopup* pop = nullptr;
    HWND hwnd = nullptr;
};
}  // namespace

TEST_F(SuusikiComboCanvas, TheFactoryLendsTheFormulaEditAndTheSharedList)
{
    EXPECT_EQ(field->GetPopUp(), pop);
    EXPECT_NE(pop->GetHWND(), nullptr);
    // The area returns the formula edit under its own type; the cast brings it to the base type
    // the field works with, so the addresses can be compared.
    EXPECT_EQ(field->GetZEdit(), static_cast<ZEdit*>(area->GetZSuusikiEdit()));
    EXPECT_STREQ(field->GetMyClassName(), "ZPanelSuusikiComboEditElement");
    EXPECT_GT(field->GetId(), 0) << "numbered like the formula fields";
    EXPECT_EQ(field->GetMouseOnWrapelm(), area->GetMouseCheckList()->GetControlWrapElement(field));
}

TEST_F(SuusikiComboCanvas, APressLeftOfTheStripEditsInItOpensTheListAndOnTheEdgeDoesNothing)
{
    // Draw left is client 10: +149 edits, +150 opens.
    Press(10 + 149, 20);
    EXPECT_EQ(field->isFocus(), 1);
    EXPECT_EQ(GetFocus(), area->GetZSuusikiEdit()->GetHWND());
    EXPECT_EQ(HeightOf(pop->GetHWND()), 0) << "editing opens no list";
    // Ends the editing begun by the first press, so that the next one meets a field at rest.
    SetFocus(hwnd);
    PumpMessages();

    Press(10 + 150, 20);
    EXPECT_EQ(pop->GetListenerElm(), field);
    // Six items need 6 * 20 = 120, which is over the limit of 100.
    EXPECT_EQ(field->GetCurrentPopHeight(), 100) << "six default items of 20, cut at 100";
    EXPECT_TRUE(PumpUntil([&] { return HeightOf(pop->GetHWND()) == 100; }));
    EXPECT_TRUE(SaveGallery("ZPanelSuusikiComboEditElement_open",
                            std::vector<HWND>{host.hwnd(), pop->GetHWND()}));
    pop->InitElm();

    // What the reset leaves as listener does not matter here; the press on the field's first
    // pixel, offset 0, just must not change it.
    ZPopupListenerElm* before = pop->GetListenerElm();
    Press(10, 20);
    EXPECT_EQ(pop->GetListenerElm(), before) << "the edge opens nothing";
}

TEST_F(SuusikiComboCanvas, AChoiceBecomesTheCaptionAndOnlyAChangeIsReported)
{
    ZStringList two;
    two.CreateStringElm("=SUM(A1:A3)");
    two.CreateStringElm("100");
    field->SetSansyoStringList(&two);
    // The caption already equals the first item, so choosing that item is a choice without a
    // change.
    field->SetCaption("=SUM(A1:A3)");
    Press(10 + 180, 20);
    EXPECT_EQ(field->GetCurrentPopHeight(), 40) << "two items";
    // Drops the commands recorded while the list was opened, so the focus notice counted below
    // comes from the choice.
    panel->commands.clear();
    ChooseHighlighted("=SUM(A1:A3)");
    EXPECT_STREQ(field->PeekCaption(), "=SUM(A1:A3)");
    EXPECT_GE(panel->Count(ZELEMENT_FOCUS_MOVED), 1);
    EXPECT_EQ(listener->Count(ZELEMENT_VALUE_CHANGED), 0) << "the same text changes nothing";

    // Enter opens the list only on a focused field.
    ASSERT_TRUE(PumpUntil([&] { return HeightOf(pop->GetHWND()) == 0; })) << "the list closed";
    field->OnKeyDown(hwnd, VK_RETURN, 0);
    // That nothing opens cannot be waited for as a condition, so the list gets time to start
    // rolling before its height is read.
    Sleep(100);
    PumpMessages();
    EXPECT_EQ(HeightOf(pop->GetHWND()), 0) << "not focused: Enter opens nothing";
    ZPanelControlElement* e = field;
    // The qualified call sets the focus flag through the base class and bypasses any override, so
    // Enter meets a focused field without a press having started the edit.
    e->ZPanelControlElement::isFocus(1);
    field->OnKeyDown(hwnd, VK_RETURN, 0);
    EXPECT_EQ(pop->GetListenerElm(), field);
    ASSERT_TRUE(PumpUntil([&] { return HeightOf(pop->GetHWND()) == 40; }));
    // Moves the highlight from the first row to the second, 100.
    SendMessageA(pop->GetHWND(), WM_KEYDOWN, VK_DOWN, 0);
    ChooseHighlighted("100");
    EXPECT_STREQ(field->PeekCaption(), "100");
    // One notice in all: the earlier choice of the same text added none.
    EXPECT_EQ(listener->Count(ZELEMENT_VALUE_CHANGED), 1);
}
