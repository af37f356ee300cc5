// The year calendar as a program uses it: twelve month blocks laid out four by three,
// titles of the months shown, the hit test and hover, today's mark, the marks staying on
// their dates when the months change, the reset and change report, the system close
// refused; the scrollable container; the single-month panel and its wheel.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "CarenderColumnElement.h"
#include "DayElement.h"
#include "FixedClock.h"
#include "Gallery.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZCarenderYearPanel.h"
#include "ZDaysX.h"
#include "ZScrollablePanelX.h"

namespace {
// Drops const so a literal can go to a char* parameter; writing through the result would be
// undefined behaviour.
char* Text(const char* s) { return const_cast<char*>(s); }

std::string DateOf(const DayElement* c)
{
    // A miss becomes text, so hit-test results can be compared with a table of strings without a
    // null check.
    if (!c) return "none";
    char text[32] = {};
    const_cast<DayElement*>(c)->ConvertDayStr(text, "-");
    return text;
}

// The in-month cell of a date, searched through all twelve blocks; null when not shown.
DayCarenderHensyuElement* CellOf(ZCarenderYearPanelArea& view, const std::string& date)
{
    for (int i = 0; i < 12; ++i) {
        DayRowList* grid = view.GetDayRowList(i);
        for (int r = 1; r <= grid->GetCount(); ++r)
            for (int c = 1; c <= 7; ++c) {
                DayElement* cell = grid->GetDayElement(r, c);
                // One date can stand in two grids: 2024-03-02 is also a trailing cell of
                // February's. The month value picks the cell in the date's own block. Blocks count
                // from 0, rows and columns from 1.
                if (cell->GetMonthValue() == 1 && DateOf(cell) == date)
                    return static_cast<DayCarenderHensyuElement*>(cell);
            }
    }
    // The tests use the result unchecked, so they must ask for dates within the twelve months
    // shown.
    return nullptr;
}

// Every cell that carries a holiday flag or a name, as "date name".
std::vector<std::string> Marked(ZCarenderYearPanelArea& view)
{
    // Out-of-month cells are not filtered here, so a mark that leaked into a neighbouring block's
    // copy of a date would add an entry and fail the comparison.
    std::vector<std::string> out;
    for (int i = 0; i < 12; ++i) {
        DayRowList* grid = view.GetDayRowList(i);
        for (int r = 1; r <= grid->GetCount(); ++r)
            for (int c = 1; c <= 7; ++c) {
                auto* cell = static_cast<DayCarenderHensyuElement*>(grid->GetDayElement(r, c));
                // A flag without a name gives the date and a trailing space, as in "2024-01-08 ".
                if (cell->isHoriday() || cell->GetDayName()[0])
                    out.push_back(DateOf(cell) + " " + cell->GetDayName());
            }
    }
    return out;
}

class YearViewTest : public testing::Test {
protected:
    // Declared before the view, so the host window exists first and is destroyed last.
    TestHost host{900, 720};
    Shown<ZCarenderYearPanelArea> view{Text(""), 0, 0, 881, 705, nullptr};
    void SetUp() override { view.Show(host, 1); }
    ZCarenderYearPanelArea& V() { return *view.get(); }
};
}  // namespace

TEST_F(YearViewTest, TheTwelveBlocksStandFourByThreeAndAnnounceTheirExtent)
{
    for (int i = 0; i < 12; ++i) {
        // Blocks repeat every 220 pixels across and 235 down, with one pixel at the left. Block 5
        // is column 1, row 1, so it starts at (221, 235).
        const int x = 1 + (i % 4) * 220;
        const int y = (i / 4) * 235;
        RECT title = V().GetTitleRect(i);
        RECT grid = V().GetGridRect(i);
        EXPECT_EQ(title.left, x) << i;
        EXPECT_EQ(title.top, y) << i;
        EXPECT_EQ(title.right, x + 210) << i;
        EXPECT_EQ(title.bottom, y + 25) << i;
        // 25 pixels of title and 20 of weekday header come before the grid; six rows of 30 make
        // its 180.
        EXPECT_EQ(grid.top, y + 45) << i;
        EXPECT_EQ(grid.bottom, y + 225) << i;
        CarenderColumnElement* sunday = V().GetColumnList(i)->GetColumn(1);
        EXPECT_EQ(sunday->GetTop(), y + 25);
        EXPECT_EQ(sunday->GetHeight(), 20);
    }
    // 881 is 1 + 4 * 220 and 705 is 3 * 235, so the gap after the last column and row counts
    // towards the extent.
    EXPECT_EQ(V().GetViewWidth(), 881);
    EXPECT_EQ(V().GetViewHeight(), 705);
    DayElement* last = V().GetDayRowList(11)->GetDayElement(6, 7);
    // Block 11 starts at x = 1 + 3 * 220 = 661, and six columns of 30 precede its last cell. Its
    // bottom is 2 * 235 + 225 = 695.
    EXPECT_EQ(last->GetLeft(), 661 + 180);
    EXPECT_EQ(last->GetRight(), 871);
    EXPECT_EQ(last->GetBottom(), 695);
}

TEST_F(YearViewTest, AWiderMonthTakesTheRestInItsLastColumnAndNarrowsTheGap)
{
    // 212 / 7 gives columns of 30 with 2 left over, which go to the seventh.
    V().SetMonthWidth(212);
    view->Move(0, 0, 890, 705, TRUE);
    DayRowList* grid = V().GetDayRowList(0);
    EXPECT_EQ(grid->GetDayElement(1, 1)->GetWidth(), 30);
    EXPECT_EQ(grid->GetDayElement(1, 7)->GetWidth(), 32);
    EXPECT_EQ(V().GetTitleRect(1).left, 221) << "7 columns of 30 and the gap";
    // The second block still starts at 221, while the first title now ends at 1 + 212 = 213.
    EXPECT_EQ(V().GetTitleRect(1).left - V().GetTitleRect(0).right, 8);
}

TEST_F(YearViewTest, TheTitlesRunFromTheFirstMonthIntoTheNextYear)
{
    EXPECT_STREQ(V().GetYearText(0), "") << "nothing shown before the first month is set";
    EXPECT_EQ(V().GetStartDayElm(), nullptr);
    EXPECT_EQ(V().GetEndDayElm(), nullptr);
    V().SetYearMonth(2024, 11);
    const char* months[] = {"11", "12", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    for (int i = 0; i < 12; ++i) {
        EXPECT_STREQ(V().GetYearText(i), i < 2 ? "2024" : "2025") << i;
        EXPECT_STREQ(V().GetMonthText(i), months[i]) << i;
    }
    // These are the first and last days of the twelve months themselves, without the greyed days
    // that fill up the outer grids.
    EXPECT_EQ(DateOf(V().GetStartDayElm()), "2024-11-01");
    EXPECT_EQ(DateOf(V().GetEndDayElm()), "2025-10-31");
}

TEST_F(YearViewTest, APointOnASharedEdgeHitsTheUpperOrLeftCell)
{
    V().SetYearMonth(2024, 1);
    // January 2024: the first row runs from Sunday 31 December; cells 30 x 30 from (1, 45).
    struct Case {
        POINT p;
        const char* date;
    } cases[] = {
        {{16, 60}, "2023-12-31"},  // an out-of-month cell is found too
        {{31, 60}, "2023-12-31"},  // the edge between the first two columns
        {{32, 60}, "2024-01-01"},
        {{46, 75}, "2024-01-01"},  // the edge between the first two rows
        {{46, 76}, "2024-01-08"},
        {{216, 60}, "none"},       // the gap between the first two blocks
        {{100, 10}, "none"},       // the title
        {{236, 60}, "2024-01-28"}, // February's first cell
    };
    // Columns meet at x = 31 and rows at y = 75, and a point there goes to the earlier cell. The
    // first block ends at 211 and the second starts at 221, so x = 216 hits nothing.
    for (const Case& c : cases) EXPECT_EQ(DateOf(V().GetPointElement(c.p)), c.date) << c.p.x;
}

TEST_F(YearViewTest, HoverFollowsThePointerAndEndsOffTheCells)
{
    V().SetYearMonth(2024, 1);
    // x = 50 lies in the second column (31 to 61) and y = 90 in the second row (75 to 105), which
    // is Monday 8 January. SendMessage returns after the handler has run, so the state can be read
    // at once.
    SendMessageA(view.hwnd(), WM_MOUSEMOVE, 0, At(50, 90));
    DayElement* first = V().GetSelectDay();
    EXPECT_EQ(DateOf(first), "2024-01-08");
    EXPECT_EQ(first->isMouseOver(), 1);
    SendMessageA(view.hwnd(), WM_MOUSEMOVE, 0, At(80, 90));
    EXPECT_EQ(DateOf(V().GetSelectDay()), "2024-01-09");
    EXPECT_EQ(first->isMouseOver(), 0) << "the previous cell lets go";
    // Kept before the pointer leaves, because the view then returns null and the cell could no
    // longer be asked for its flag.
    DayElement* second = V().GetSelectDay();
    SendMessageA(view.hwnd(), WM_MOUSEMOVE, 0, At(216, 90));
    EXPECT_EQ(V().GetSelectDay(), nullptr);
    EXPECT_EQ(second->isMouseOver(), 0);
}

TEST(YearViewToday, TodayIsMarkedOnlyInTheBlockOfItsMonth)
{
    // The clock stands before the host and the view, so the fixed date is in place when they are
    // built and outlives them.
    FixedClock clock(2024, 3, 2);
    TestHost host(900, 720);
    Shown<ZCarenderYearPanelArea> view(Text(""), 0, 0, 881, 705, nullptr);
    view.Show(host, 1);
    view->SetYearMonth(2024, 2);
    view->Draw();
    // February's grid shows 2 March as a day of the next month, March's as its own.
    DayElement* inFebruary = view->GetDayRowList(0)->GetDayElement(5, 7);
    // February's grid starts on 28 January, and row 5, column 7 is 34 days later. The assertion
    // makes sure that the flag is read from the intended cell.
    ASSERT_EQ(DateOf(inFebruary), "2024-03-02");
    EXPECT_EQ(inFebruary->isSelect(), 0);
    DayElement* inMarch = view->GetDayRowList(1)->GetDayElement(1, 7);
    ASSERT_EQ(DateOf(inMarch), "2024-03-02");
    EXPECT_EQ(inMarch->isSelect(), 1);
}

// Marks used to stay on the cell objects when the months shown changed, so a holiday
// moved to whatever date its cell showed next.
TEST_F(YearViewTest, MarksStayOnTheirDatesWhenTheMonthsShownChange)
{
    V().SetYearMonth(2024, 1);
    CellOf(V(), "2024-03-20")->isHoriday(1);
    CellOf(V(), "2024-03-20")->SetDayName("春分の日");
    // Seeding this way also sets the ordinary holiday flag, as the later list with "2024-01-08 "
    // shows.
    CellOf(V(), "2024-01-08")->isInitHoriday(1);  // as a program seeds a loaded holiday
    V().SetYearMonth(2024, 2);
    EXPECT_EQ(Marked(V()), (std::vector<std::string>{"2024-03-20 春分の日"}))
        << "January has left the view; March 20 keeps its mark";
    // The change comes from March 20, which is still within February 2024 to January 2025.
    EXPECT_EQ(V().IsUpdate(), 1);
    V().SetYearMonth(2025, 1);
    EXPECT_TRUE(Marked(V()).empty()) << "no 2024 mark lands on a 2025 date";
    // Marks that are out of view do not count as a change, though they are kept; the report turns
    // to 1 again once they return.
    EXPECT_EQ(V().IsUpdate(), 0);
    // December 2023 to November 2024 covers both marked dates. December's grid ends on 6 January,
    // so 8 January is listed once.
    V().SetYearMonth(2023, 12);
    EXPECT_EQ(Marked(V()), (std::vector<std::string>{"2024-01-08 ", "2024-03-20 春分の日"}))
        << "shown again, the dates have their marks back";
    EXPECT_EQ(CellOf(V(), "2024-01-08")->isInitHoriday(), 1);
    EXPECT_EQ(V().IsUpdate(), 1);
    V().AllDayRowInitSet();
    EXPECT_TRUE(Marked(V()).empty());
    EXPECT_EQ(V().IsUpdate(), 0);
    // Changing the months makes the cells take up their dates' marks again, so a copy kept past
    // the reset would reappear here.
    V().SetYearMonth(2024, 1);
    EXPECT_TRUE(Marked(V()).empty()) << "the reset forgets the hidden marks too";
}

TEST_F(YearViewTest, AClickOutsideTheShownMonthOrBeforeFillingDoesNothing)
{
    SendMessageA(view.hwnd(), WM_MOUSEMOVE, 0, At(50, 90));
    SendMessageA(view.hwnd(), WM_LBUTTONUP, 0, At(50, 90));  // no dates yet
    V().SetYearMonth(2024, 1);
    // The hit test does find this cell, so the click has to be turned down because the day is out
    // of its month.
    SendMessageA(view.hwnd(), WM_MOUSEMOVE, 0, At(16, 60));  // 31 December, greyed
    SendMessageA(view.hwnd(), WM_LBUTTONUP, 0, At(16, 60));
    EXPECT_TRUE(Marked(V()).empty());
    EXPECT_EQ(V().IsUpdate(), 0);
}

TEST_F(YearViewTest, TheSystemCloseIsRefused)
{
    EXPECT_EQ(SendMessageA(view.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0), 0);
    // Lets a posted close or destroy take effect before the windows are checked; without it a
    // delayed close would go unnoticed.
    PumpMessages();
    EXPECT_TRUE(IsWindow(view.hwnd()));
    EXPECT_TRUE(IsWindow(host.hwnd()));
}

TEST(YearPanel, TheViewSitsInAScrollablePanelThatFillsTheContainer)
{
    TestHost host(600, 400);
    Shown<ZCarenderYearPanel> panel(Text(""), 0, 0, 500, 300, nullptr);
    panel.Show(host, 1);
    panel->Move(0, 0, 500, 300, TRUE);
    PumpMessages();
    ZScrollablePanelX* scrollable = panel->GetScrollablePanel();
    RECT r{};
    GetClientRect(scrollable->GetHWND(), &r);
    EXPECT_EQ(r.right, 500);
    EXPECT_EQ(r.bottom, 300);
    HWND view = panel->GetZCarenderYearPanelArea()->GetHWND();
    ASSERT_TRUE(IsWindow(view));
    // The view is a child of the inner container window, not of the scrollable panel itself.
    EXPECT_EQ(GetParent(view), scrollable->GetScrollablecontaner()->GetHWND());
    GetClientRect(view, &r);
    EXPECT_EQ(r.right, 881) << "the view keeps its whole extent";
    EXPECT_EQ(r.bottom, 705);
    // 881 by 705 exceeds the 500 by 300 panel in both directions, so both bars are needed.
    EXPECT_TRUE(IsWindowVisible(scrollable->GetVertScroll()->GetHWND()));
    EXPECT_TRUE(IsWindowVisible(scrollable->GetHorizonScroll()->GetHWND()));
}

TEST_F(YearViewTest, PictureOfTheYearCalendarWithMarks)
{
    V().SetYearMonth(2024, 1);
    const char* holidays[] = {"2024-01-01", "2024-01-08", "2024-02-12", "2024-03-20",
                              "2024-04-29", "2024-05-03", "2024-05-06", "2024-07-15"};
    for (const char* d : holidays) CellOf(V(), d)->isHoriday(1);
    CellOf(V(), "2024-06-14")->SetDayName("棚卸");
    CellOf(V(), "2024-09-30")->SetDayName("決算");
    V().Draw();
    // The pointer rests on 8 January, one of the marked holidays, so the picture shows hover and
    // mark together.
    SendMessageA(view.hwnd(), WM_MOUSEMOVE, 0, At(50, 90));
    EXPECT_TRUE(SaveGallery("ZCarenderYearPanelArea", view.hwnd()));
}

// ---- the single-month panel ----

TEST(MonthPanel, TheHeaderSitsOverTheGridAndTheMonthFillsItSundayFirst)
{
    TestHost host(400, 300);
    Shown<ZCarenderMonthPanel> panel(Text(""), 10, 10, 211, 161);
    panel.Show(host, 1);
    panel->Move(10, 10, 211, 161, TRUE);
    RECT r{};
    GetWindowRect(panel->GetZCarenderColumn()->GetHWND(), &r);
    // With a count of 2 the RECT is converted as two points, from screen to panel coordinates.
    MapWindowPoints(nullptr, panel.hwnd(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.top, 1);
    EXPECT_EQ(r.right, 211);
    EXPECT_EQ(r.bottom, 21);
    GetWindowRect(panel->GetZCarenderDay()->GetHWND(), &r);
    MapWindowPoints(nullptr, panel.hwnd(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.top, 21);
    EXPECT_EQ(r.bottom, 161);
    panel->SetYearMonth(2024, 3);
    // Unlike the year view's start day, this is the grid's first cell: 1 March 2024 is a Friday,
    // so its row begins on 25 February. Six rows of seven days end on 6 April.
    EXPECT_EQ(DateOf(panel->GetStartDay()), "2024-02-25");
    EXPECT_EQ(DateOf(panel->GetLastDay()), "2024-04-06");
}

// The wheel over a month panel used to reach the parent as a horizontal wheel.
TEST(MonthPanel, AVerticalWheelReachesTheParentAsAVerticalWheel)
{
    TestHost host(400, 300);
    Shown<ZCarenderMonthPanel> panel(Text(""), 10, 10, 211, 161);
    panel.Show(host, 1);
    // Discards what the host recorded while the panel was being shown, so the count below covers
    // this one wheel.
    host.clear();
    // The high word holds the signed distance, here one notch towards the user, and the low word
    // says that no keys or buttons are down.
    const WPARAM wParam = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
    SendMessageA(panel.hwnd(), WM_MOUSEWHEEL, wParam, At(50, 60));
    std::vector<HostMessage> wheels = host.received(WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 1u);
    // Comparing the whole value also checks that the sign of the distance survives the forwarding.
    EXPECT_EQ(wheels[0].wParam, wParam);
}
