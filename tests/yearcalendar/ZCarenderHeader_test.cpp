// The month panel's year and month chooser: its elements in their places, the items of its
// combos, previous and next across the year's end, a chosen month filling the linked
// panel, every command passed on to the parent, and its picture over a month panel.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "DayElement.h"
#include "ElementCanvas.h"
#include "FixedClock.h"
#include "Gallery.h"
#include "Input.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZCanpusPanelXArea.h"
#include "ZCarenderYearPanel.h"
#include "ZComboPopup.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZStringList.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

std::string DateOf(DayElement* c)
{
    // A null cell becomes the text "none", so a comparison fails with a readable message instead
    // of a crash.
    if (!c) return "none";
    char text[32] = {};
    c->ConvertDayStr(text, "-");
    return text;
}

std::vector<std::string> Items(ZPanelComboBoxElement* combo)
{
    std::vector<std::string> out;
    ZStringList* list = combo->GetStringList();
    // The list counts its elements from 1, so the last index is the count itself.
    for (int i = 1; i <= list->GetElmCount(); ++i)
        out.push_back(list->GetIndexStringElm(i)->GetStr());
    return out;
}

// A header stands over a month panel in one host, not linked at first: a test that wants the
// header to drive the panel links the two itself.
class HeaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        header.Show(host, 3);
        header->Move(0, 0, 400, 32, TRUE);
        month.Show(host, 4);
        month->Move(0, 32, 211, 161, TRUE);
        PumpMessages();
        // Commands sent while the windows were being set up are dropped, so Forwarded returns
        // those of the test alone.
        host.clear();
    }
    void TearDown() override
    {
        // The month panel is declared after the header and so is destroyed first. The link is cut
        // here, while both still exist, so that the header is not left with a pointer to a
        // destroyed panel.
        header->SetZCarenderMonthPanel(nullptr);
        // As every test of a canvas combo does: the shared list forgets the field.
        header->GetCanpusPanelArea()->GetComboPop()->InitElm();
    }
    HWND Area() { return header->GetCanpusPanelArea()->GetHWND(); }
    std::vector<int> Forwarded()
    {
        std::vector<int> ids;
        // Clicking also makes the focus move between elements, and those notices are left out; the
        // low word of wParam is the command's id.
        for (const HostMessage& m : host.received(WM_COMMAND))
            if (LOWORD(m.wParam) != ZELEMENT_FOCUS_MOVED) ids.push_back(LOWORD(m.wParam));
        return ids;
    }
    // Declared before the header so that the date is already fixed when the header is built: its
    // combos then start at 2024 and 12.
    FixedClock clock{2024, 12, 5};
    TestHost host{420, 220};
    Shown<ZCarenderHeader> header{Text(""), 0, 0, 400, 32, nullptr};
    Shown<ZCarenderMonthPanel> month{Text(""), 0, 32, 211, 161};
};
}  // namespace

TEST_F(HeaderTest, TheElementsStandInARowAndTheCombosOfferTheirYearsAndMonths)
{
    // The row runs from x = 10 with gaps of 5, and 10 between the two buttons. The combos and
    // labels are 25 high from y = 3; the buttons are 16 square and start at y = 8, which puts them
    // at about the same middle.
    struct {
        ZPanelControlElement* e;
        RECT want;  // left, top, right, bottom
    } cases[] = {
        {header->GetNenCb(), {10, 3, 110, 28}},    {header->GetNenLb(), {115, 3, 145, 28}},
        {header->GetTsukiCb(), {150, 3, 210, 28}}, {header->GetTsukiLb(), {215, 3, 255, 28}},
        {header->GetPrevBt(), {260, 8, 276, 24}},  {header->GetNextBt(), {286, 8, 302, 24}},
    };
    // The expected left edge is printed with a failure, as it is different for each element and so
    // names it.
    for (const auto& c : cases) {
        EXPECT_EQ(c.e->GetLeft(), c.want.left) << c.want.left;
        EXPECT_EQ(c.e->GetTop(), c.want.top) << c.want.left;
        EXPECT_EQ(c.e->GetRight(), c.want.right) << c.want.left;
        EXPECT_EQ(c.e->GetBottom(), c.want.bottom) << c.want.left;
    }
    EXPECT_STREQ(header->GetNenCb()->PeekCaption(), "2024");
    EXPECT_STREQ(header->GetTsukiCb()->PeekCaption(), "12");
    EXPECT_STREQ(header->GetNenLb()->PeekCaption(), "年");
    EXPECT_STREQ(header->GetTsukiLb()->PeekCaption(), "月から");
    // The years run from two before the clock's year to three after it, so the list depends on the
    // fixed date.
    EXPECT_EQ(Items(header->GetNenCb()),
              (std::vector<std::string>{"2022", "2023", "2024", "2025", "2026", "2027"}));
    std::vector<std::string> months = Items(header->GetTsukiCb());
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months.front(), "01");
    EXPECT_EQ(months.back(), "12");
}

TEST_F(HeaderTest, PreviousAndNextStepTheMonthAcrossTheYearsEnd)
{
    header->SetZCarenderMonthPanel(month.get());
    // The chooser's items have two digits but a step writes the month without a leading zero, so
    // December plus one reads "1". The first cell is the Sunday on or before the 1st: 1 January
    // 2025 is a Wednesday, which gives 2024-12-29.
    struct {
        const char* year;
        const char* month;
        ZPanelIconButtonElement* (ZCarenderHeader::*button)() const;
        int command;
        const char* wantYear;
        const char* wantMonth;
        const char* firstCell;  // the month panel's top-left cell
    } cases[] = {
        {"2024", "12", &ZCarenderHeader::GetNextBt, 309, "2025", "1", "2024-12-29"},
        {"2024", "01", &ZCarenderHeader::GetPrevBt, 311, "2023", "12", "2023-11-26"},
        {"2024", "05", &ZCarenderHeader::GetNextBt, 309, "2024", "6", "2024-05-26"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wantMonth);
        // Both fields are written afresh, so a case does not depend on where the one before it
        // ended.
        header->GetNenCb()->SetCaption(c.year);
        header->GetTsukiCb()->SetCaption(c.month);
        host.clear();
        elmtest::ClickOn(Area(), ((*header).*c.button)());
        elmtest::ParkPointerAfterQueue();
        EXPECT_STREQ(header->GetNenCb()->PeekCaption(), c.wantYear);
        EXPECT_STREQ(header->GetTsukiCb()->PeekCaption(), c.wantMonth);
        EXPECT_EQ(DateOf(month->GetStartDay()), c.firstCell);
        // One id and no more: the captions changed by the step must not send a value-changed
        // command of their own.
        EXPECT_EQ(Forwarded(), std::vector<int>{c.command}) << "passed on after acting";
    }
}

TEST_F(HeaderTest, AChosenMonthFillsTheLinkedPanelAndWithoutOneIsOnlyPassedOn)
{
    // The list opens at the month the field shows: the item's row counts from the first
    // row shown.
    auto choose = [&](int item) {
        elmtest::ClickOn(Area(), header->GetTsukiCb());
        ZComboPopup* pop = header->GetCanpusPanelArea()->GetComboPop();
        // The popup reaches its full height over time, so the click waits until the window is as
        // high as the combo says it will be. An ASSERT in this lambda leaves the lambda only, not
        // the test.
        ASSERT_TRUE(PumpUntil(
            [&] {
                RECT r{};
                GetWindowRect(pop->GetHWND(), &r);
                return r.bottom - r.top == header->GetTsukiCb()->GetCurrentPopHeight();
            },
            3000));
        // Rows are 20 high and the pointer goes to the middle of one: if the first row shown is 0,
        // item 2 is hit at y = 50.
        const int row = item - pop->GetStartRow();
        // The move is posted ahead of the click, so the popup has seen the pointer over the row
        // before the press arrives.
        PostMessageA(pop->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(30, row * 20 + 10));
        input::Click(pop->GetHWND(), 30, row * 20 + 10);
        elmtest::ParkPointerAfterQueue();
    };
    // July 2024 begins on a Monday, so its first cell is 2024-06-30. March would start at
    // 2024-02-25, so a panel that followed the unlinked header would be noticed.
    month->SetYearMonth(2024, 7);
    header->GetTsukiCb()->SetCaption("01");  // whatever month it is now
    choose(2);  // "03", no panel linked
    EXPECT_STREQ(header->GetTsukiCb()->PeekCaption(), "03");
    EXPECT_EQ(DateOf(month->GetStartDay()), "2024-06-30") << "the panel keeps its month";
    EXPECT_EQ(Forwarded(), std::vector<int>{ZELEMENT_VALUE_CHANGED});

    header->SetZCarenderMonthPanel(month.get());
    // Empties the host's record, because the first choice has already left a value-changed command
    // there.
    host.clear();
    choose(1);  // "02"
    EXPECT_EQ(DateOf(month->GetStartDay()), "2024-01-28") << "February 2024 from Sunday";
    EXPECT_EQ(Forwarded(), std::vector<int>{ZELEMENT_VALUE_CHANGED});
}

TEST_F(HeaderTest, PictureOverItsMonthPanel)
{
    header->SetZCarenderMonthPanel(month.get());
    // Linking alone is not relied on to move the panel; it is put on the month that the header
    // shows from the fixed clock, so the two agree in the picture.
    month->SetYearMonth(2024, 12);
    month->GetZCarenderDay()->Draw();
    PumpMessages();
    EXPECT_TRUE(SaveGallery("ZCarenderHeader", host.hwnd()));
}

// The labels and the arrow buttons stand on the header's own ground, at rest and after a
// click, with no boxes of another grey around them.
TEST_F(HeaderTest, LabelsAndButtonsTakeTheHeadersGround)
{
    // Taken at (5, 5), left of the first element, which starts at x = 10, so this is bare header
    // ground.
    const COLORREF ground = ClientPixel(Area(), 5, 5);
    auto corners = [&](const char* what) {
        for (ZPanelControlElement* e :
             {static_cast<ZPanelControlElement*>(header->GetNenLb()), static_cast<ZPanelControlElement*>(header->GetTsukiLb()),
              static_cast<ZPanelControlElement*>(header->GetPrevBt()), static_cast<ZPanelControlElement*>(header->GetNextBt())}) {
            SCOPED_TRACE(what);
            // The element's position less its drawing offset gives the pixel position inside the
            // area's window.
            const int left = e->GetLeft() - e->GetDrawLeft(), top = e->GetTop() - e->GetDrawTop();
            // One pixel in from two opposite corners, where a box behind the element would show
            // but its text or arrow would not be expected. For a button at 260 that is x = 261 and
            // x = 274.
            EXPECT_EQ(ClientPixel(Area(), left + 1, top + 1), ground) << e->PeekCaption() << " at " << left;
            EXPECT_EQ(ClientPixel(Area(), left + e->GetWidth() - 2, top + e->GetHeight() - 2), ground)
                << e->PeekCaption() << " at " << left;
        }
    };
    corners("at rest");
    // The click makes the button pass through its pressed look and redraw, and the same corners
    // are then compared with the ground taken before it.
    elmtest::ClickOn(Area(), header->GetPrevBt());
    elmtest::ParkPointerAfterQueue();
    corners("after a click");
}
