// The commands the canvas area routes (context menu items, radio groups, anything else to
// the panel), what a size change does to an open editor, the shared windows made only
// when asked for before the area's window, and the panel's update test.
#include <gtest/gtest.h>
#include <windows.h>

#include "CanvasWindow.h"
#include "Input.h"
#include "ZCarenderPopup.h"
#include "ZEditInCanpus.h"

using namespace canvastest;

namespace {

// Sends commands, hovers and size changes to a canvas area's window and checks what they do to its
// cells, its panel and its helper windows. The fixture lays out three cells and sets the creation
// flags before showing the panel, because the area makes its shared windows at that moment. Tests
// then read back captions, marks, window sizes or the commands the panel recorded. The calendar
// tests build their own host and panel, since the month pop-up's flag must be set or left alone
// before the area's window exists.
class AreaCommands : public testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            // Lefts are 1, 61 and 121, so the cells touch: a hover at client x 90 falls in
            // cells[1].
            Cell* c = panel->Add(RGB(200, 200, 200), 1 + i * 60, 1, 60, 20);
            c->SetCaption("value");
            area()->GetMouseCheckList()->AddZPanelControlWrapElement(c);
            cells.push_back(c);
        }
        // The size-change test needs the editor window, and the tooltip test needs the tooltip
        // window.
        area()->IsEditCreateBl(1);
        area()->IsToolCreateBl(1);
        panel.Show(host, 50);
        hwnd = area()->GetHWND();
    }
    ZCanpusPanelXArea* area() const { return panel->GetCanpusPanelArea(); }
    // SendMessageA returns only after the area has handled the command, so a test can check the
    // outcome on the next line without pumping messages.
    LRESULT Command(int id, LPARAM lParam = 0) { return SendMessageA(hwnd, WM_COMMAND, id, lParam); }
    // Members are destroyed in reverse order, so the panel goes before the host it is shown in.
    TestHost host{400, 300};
    Shown<Panel> panel{300, 200};
    std::vector<Cell*> cells;
    HWND hwnd = nullptr;
};

}  // namespace

TEST_F(AreaCommands, MenuItemsActOnTheHoveredElementAndNeedOne)
{
    // Nothing is hovered yet, so the clear has no target and 281 is dropped rather than passed on
    // without an element.
    Command(ZCANPUS_CLEAR);
    Command(281);
    EXPECT_STREQ(cells[1]->PeekCaption(), "value");
    EXPECT_EQ(panel->Count(281), 0);

    input::Hover(hwnd, 90, 10);  // cell 1
    Command(ZCANPUS_CLEAR);
    EXPECT_STREQ(cells[1]->PeekCaption(), "");
    for (int id : {281, 282, 354, 385, 386, 392}) {
        // The 12345 must not arrive: for these ids the panel gets the hovered element's address as
        // lParam instead. The count for 281 is 1, not 2, because the earlier one never reached the
        // panel.
        Command(id, 12345);
        ASSERT_EQ(panel->Count(id), 1) << id;
        EXPECT_EQ(panel->commands.back().lParam, reinterpret_cast<LPARAM>(cells[1])) << id;
    }
    Command(ZCANPUS_PICTURE_DELETE);  // not a picture: nothing
    EXPECT_EQ(panel->Count(ZCANPUS_PICTURE_DELETE), 0);
}

TEST_F(AreaCommands, ARadioElementSelectedClearsTheRestOfItsGroup)
{
    ZPanelControlWrapList* group = area()->GetRadioBtListList()->CreateZPanelControlWrapList();
    for (Cell* c : cells) {
        group->AddZPanelControlWrapElement(c);
        // All three start selected, so the two cleared marks can only come from the command.
        c->isSelect(1);
    }
    Command(ZCANPUS_RADIO_SELECTED, reinterpret_cast<LPARAM>(cells[2]));
    EXPECT_FALSE(cells[0]->isSelect());
    EXPECT_FALSE(cells[1]->isSelect());
    EXPECT_TRUE(cells[2]->isSelect());
}

TEST_F(AreaCommands, OtherCommandsGoToThePanelUnchanged)
{
    // No element is hovered here, and the lParam arrives as sent, unlike that of the menu ids.
    Command(7001, 77);
    ASSERT_EQ(panel->Count(7001), 1);
    EXPECT_EQ(panel->commands.back().lParam, 77);
    EXPECT_TRUE(host.received(WM_COMMAND).empty());  // and the panel keeps them
}

TEST_F(AreaCommands, ASizeChangeHidesAnOpenEditor)
{
    ZEditInCanpus* edit = area()->GetZEdit();
    ASSERT_NE(edit->GetHWND(), nullptr);
    // The editor gets a real size first, so the zero size checked below must come from the panel's
    // resize.
    edit->Move(10, 10, 80, 20, 1);
    SetWindowPos(panel.hwnd(), nullptr, 0, 0, 280, 190, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    RECT r;
    GetClientRect(edit->GetHWND(), &r);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.bottom, 0);
    // A flag set after the area's window exists makes nothing.
    area()->IsEditPassCreateBl(1);
    EXPECT_EQ(area()->GetZPassEdit()->GetHWND(), nullptr);
}

TEST_F(AreaCommands, ThePanelIsUpdatedWhenAnElementOfItsUpdateListChanged)
{
    // The initial caption is the baseline for the update test. It also replaces the "value" from
    // SetUp, so IsUpdate is still 0 right after it.
    cells[0]->SetInitCaption("a");
    area()->GetUpdElmList()->AddZPanelControlWrapElement(cells[0]);
    EXPECT_EQ(panel->IsUpdate(), 0);
    cells[1]->SetCaption("changed, but not watched");
    EXPECT_EQ(panel->IsUpdate(), 0);
    cells[0]->SetCaption("b");
    EXPECT_EQ(panel->IsUpdate(), 1);
}

TEST_F(AreaCommands, AnElementAskingForItsTooltipGetsItsCaptionOverItsRectangle)
{
    HWND tool = area()->GetHTool();
    ASSERT_NE(tool, nullptr);
    cells[2]->SetCaption("hint");
    Command(ZCANPUS_TOOLTIP, reinterpret_cast<LPARAM>(cells[2]));
    char text[80] = {};
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    // The tool is looked up by this window and its uId, which stays 0. The control writes the text
    // into the caller's buffer, so lpszText must point at one.
    info.hwnd = hwnd;
    info.lpszText = text;
    ASSERT_TRUE(SendMessageA(tool, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_STREQ(text, "hint");
    // The third cell starts at 1 + 2 * 60 = 121 and is 60 wide, which gives 181.
    EXPECT_EQ(info.rect.left, 121);
    EXPECT_EQ(info.rect.right, 181);
}

namespace {
// Places a pop-up of the area over a client rectangle of the area and shows it.
void ShowOver(ZControl* popup, HWND area, RECT client)
{
    // A pop-up is placed in screen coordinates. The rectangle is mapped as two points, and being
    // passed by value it leaves the caller's copy alone.
    MapWindowPoints(area, nullptr, reinterpret_cast<POINT*>(&client), 2);
    popup->Move(client.left, client.top, client.right - client.left, client.bottom - client.top,
                TRUE);
    ShowWindow(popup->GetHWND(), SW_SHOWNOACTIVATE);
    PumpMessages();
}
}  // namespace

TEST(AreaCalendar, TheMonthPopUpGetsAWindowOnlyWhenAskedForBeforeTheArea)
{
    TestHost host{400, 300};
    Shown<Panel> plain{300, 200};
    plain.Show(host, 50);
    ZCarenderPopup* unasked = plain->GetCanpusPanelArea()->GetCarenderPop();
    ASSERT_NE(unasked, nullptr) << "the area has its month pop-up from the start";
    EXPECT_EQ(unasked->GetHWND(), nullptr) << "no window without the creation flag";

    Shown<Panel> asked{300, 200};
    asked->GetCanpusPanelArea()->IsCarenderPopCreateBl(1);
    asked.Show(host, 51);
    ZCarenderPopup* popup = asked->GetCanpusPanelArea()->GetCarenderPop();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(IsWindow(popup->GetHWND()));
    // A child cannot own a pop-up: the system makes the area's top-level window its owner.
    EXPECT_EQ(GetWindow(popup->GetHWND(), GW_OWNER),
              GetAncestor(asked->GetCanpusPanelArea()->GetHWND(), GA_ROOT));

    ShowOver(popup, asked->GetCanpusPanelArea()->GetHWND(), RECT{10, 10, 190, 150});
    // The month was opened 180 x 140; the panel shrinks from 300 x 200, and SWP_NOMOVE makes the
    // zero position ignored.
    SetWindowPos(asked.hwnd(), nullptr, 0, 0, 280, 190, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    RECT r;
    GetWindowRect(popup->GetHWND(), &r);
    EXPECT_EQ(r.right - r.left, 0) << "a size change closes the open month";
    EXPECT_EQ(r.bottom - r.top, 0);
}

TEST(AreaCalendar, TheHoverStepsAsideForTheOpenMonthPopUp)
{
    TestHost other{400, 300};
    Shown<Panel> withMonth{300, 200};
    std::vector<Cell*> row;
    for (int i = 0; i < 3; ++i) {
        Cell* c = withMonth->Add(RGB(200, 200, 200), 1 + i * 60, 1, 60, 20);
        withMonth->GetCanpusPanelArea()->GetMouseCheckList()->AddZPanelControlWrapElement(c);
        row.push_back(c);
    }
    ZCanpusPanelXArea* a = withMonth->GetCanpusPanelArea();
    a->IsCarenderPopCreateBl(1);
    withMonth.Show(other, 52);
    HWND ah = a->GetHWND();

    input::Hover(ah, 30, 10);
    ASSERT_EQ(a->GetMouseOnElement(), row[0]);
    // The month covers client x 100 to 200, so the point 150, 10 lies over both the pop-up and
    // row[2]. Only the pop-up keeps the hover from moving there.
    ShowOver(a->GetCarenderPop(), ah, RECT{100, 0, 200, 60});
    input::Hover(ah, 150, 10);
    EXPECT_EQ(a->GetMouseOnElement(), row[0]) << "under the month the hover stays as it was";
    EXPECT_NE(GetCapture(), ah) << "and the area lets the pop-up have the mouse";

    ShowWindow(a->GetCarenderPop()->GetHWND(), SW_HIDE);
    // The same point as before, so the hidden pop-up is the only difference.
    input::Hover(ah, 150, 10);
    EXPECT_EQ(a->GetMouseOnElement(), row[2]) << "with the month closed the hover goes on";
    input::Leave(ah);
}
