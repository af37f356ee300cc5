// The month pop-up as a date field uses it: the opener's steps, the roll-down and the
// layout, the month drawn Sunday first in its colours, paging with the buttons, hover,
// the picked day reported to the last opener (control or element), a second opener
// taking it over, a click beside the grid, and the grid's hover loop under a quit, a
// destroyed window, a lost capture and a deleted grid.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CarenderColumnElement.h"
#include "DayElement.h"
#include "FixedClock.h"
#include "Gallery.h"
#include "Input.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "PopupListeners.h"
#include "Shown.h"
#include "TestCanvas.h"
#include "TestWindows.h"
#include "ZCarenderPopup.h"
#include "ZDaysX.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

// Whole-number division of the grid size; the 2 and 3 pixels left over go to the last column and
// the last row.
constexpr int kColumn = 28;  // 198 / 7
constexpr int kRow = 20;     // 123 / 6

// The middle of grid cell (row, column), both from 1.
POINT CellMiddle(int row, int column)
{
    // Cell (3, 4) gives x = 3 * 28 + 14 = 98 and y = 2 * 20 + 10 = 50.
    return POINT{(column - 1) * kColumn + kColumn / 2, (row - 1) * kRow + kRow / 2};
}

RECT ScreenRect(HWND h)
{
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}

// The child's rectangle in its parent's client coordinates.
RECT ChildRect(HWND child)
{
    RECT r = ScreenRect(child);
    // A null source window means screen coordinates, and the RECT is converted as its two corner
    // points.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// A missing cell gives "none", so a null pointer shows up as a readable mismatch instead of a
// crash.
std::string DateOf(DayElement* c)
{
    if (!c) return "none";
    char text[32] = {};
    c->ConvertDayStr(text, "-");
    return text;
}

// A pop-up and a control that plays the date field. Both are destroyed before the host, which is
// declared first.
class ZCarenderPopupTest : public testing::Test {
protected:
    TestHost host{400, 400};
    Shown<ZCarenderPopup> pop{Text(""), 0, 0, 0, 0};
    Shown<ListenerControl> control;
    void SetUp() override
    {
        control.Show(host, 11);
        pop.Show(host, 0);
    }
    HWND Grid() const { return pop->GetCarenderDay()->GetHWND(); }
    ZCarenderDay* Day() const { return pop->GetCarenderDay(); }

    // The steps a date field takes to open the pop-up on its date, then the roll-down
    // ticks from the collapsed pop-up; the heights after each tick.
    template <class Listener>
    std::vector<int> Open(Listener* listener, int year, int month, int day)
    {
        HWND h = pop.hwnd();
        // Has to come before SetListener: the notice goes to the listener registered at that
        // moment, so in the other order the new opener would be told to let go and the old one
        // would hear nothing.
        pop->OnKillFocus(h, 0, 0);  // the previous listener lets go
        pop->SetListener(listener);
        pop->GetTodayDays()->SetYear(year);
        pop->GetTodayDays()->SetMonth(month);
        pop->GetTodayDays()->SetDay(day);
        pop->SetYearMonth(year, month);
        // Row and column 0 mean that no cell is hovered. Without this reset the cell hovered
        // during the last opening would still count as the selected day.
        Day()->SetOnColumn(0);
        Day()->SetOnRow(0);
        pop->SetPopPoint(POINT{60, 80});
        pop->Move(60, 80, 200, 0, TRUE);  // closed: collapsed at the pop point
        std::vector<int> heights;
        // Ticks are sent until the full height is reached. The limit of 12 keeps a pop-up that
        // stops growing from hanging the test; the heights returned then show where it stuck.
        for (int i = 0; i < 12; ++i) {
            SendMessageA(h, WM_TIMER, ZPOPUP_ROLL_TIMER, 0);
            RECT r = ScreenRect(h);
            heights.push_back(r.bottom - r.top);
            if (heights.back() == pop->GetPopHeight()) break;
        }
        // Lets the pop-up and its parts paint before a test looks at pixels.
        PumpMessages();
        return heights;
    }
    // Hovers the grid at a cell and clicks there, as a user does.
    void ClickDay(int row, int column)
    {
        POINT at = CellMiddle(row, column);
        // The release is posted from within the hover, so the hover loop is the one to receive it
        // and report the day.
        input::HoverWhile(Grid(), at.x, at.y,
                          [&] { PostMessageA(Grid(), WM_LBUTTONUP, 0, At(at.x, at.y)); });
        PumpMessages();
    }
};
}  // namespace

TEST_F(ZCarenderPopupTest, RollsDownInNineTicksAndLaysOutItsParts)
{
    std::vector<int> heights = Open(control.get(), 2024, 3, 7);
    // Each tick covers half of the height still missing, rounded down but at least 1 pixel: 173 /
    // 2 = 86, then 87 / 2 = 43 more makes 129, then 44 / 2 = 22 makes 151. The last three ticks
    // add a single pixel apiece.
    EXPECT_EQ(heights, (std::vector<int>{86, 129, 151, 162, 167, 170, 171, 172, 173}));
    RECT r = ScreenRect(pop.hwnd());
    EXPECT_EQ(r.left, 60);
    EXPECT_EQ(r.top, 80);
    EXPECT_EQ(r.right - r.left, 200);
    // The pop-up is 200 wide with a frame of 1 pixel, which leaves 198 for the header and the
    // grid. The grid runs from 49 to 172, so it is 123 high, and the two buttons are squares of
    // 25.
    struct Part {
        HWND hwnd;
        RECT want;
    } parts[] = {
        {pop->GetPrevButton()->GetHWND(), {1, 1, 26, 26}},
        {pop->GetNextButton()->GetHWND(), {174, 1, 199, 26}},
        {pop->GetCarenderColumn()->GetHWND(), {1, 28, 199, 48}},
        {Grid(), {1, 49, 199, 172}},
    };
    for (const Part& p : parts) {
        RECT got = ChildRect(p.hwnd);
        EXPECT_TRUE(EqualRect(&got, &p.want))
            << got.left << " " << got.top << " " << got.right << " " << got.bottom;
    }
    EXPECT_EQ(Day()->GetRowHeight(), 20);
    EXPECT_EQ(Day()->GetColumnWidth(), 28);
}

TEST_F(ZCarenderPopupTest, ThePopUpAndItsPartsAreWindowsOfTheirOwnClasses)
{
    struct Window {
        HWND hwnd;
        const char* className;
        bool popup;
        int id;
    } windows[] = {
        {pop.hwnd(), "zcarenderpopup", true, 0},
        {pop->GetPrevButton()->GetHWND(), "zcarenderscrollbutton", false, ZCARENDER_PREV_MONTH},
        {pop->GetNextButton()->GetHWND(), "zcarenderscrollbutton", false, ZCARENDER_NEXT_MONTH},
        {pop->GetCarenderColumn()->GetHWND(), "zcalendercolumn", false, 1},
        {Grid(), "zcalenderday", false, 1},
    };
    for (const Window& w : windows) {
        char name[64] = {};
        GetClassNameA(w.hwnd, name, sizeof name);
        EXPECT_STREQ(name, w.className);
        // An exact comparison, so an extra class style fails as well as a missing one. CS_DBLCLKS
        // makes the system send double-click messages, and the two redraw styles repaint the whole
        // window when its size changes.
        EXPECT_EQ(GetClassLongPtrA(w.hwnd, GCL_STYLE),
                  static_cast<ULONG_PTR>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS))
            << w.className;
        const LONG_PTR style = GetWindowLongPtrA(w.hwnd, GWL_STYLE);
        EXPECT_TRUE(style & WS_VISIBLE) << w.className;
        EXPECT_EQ((style & WS_POPUP) != 0, w.popup) << w.className;
        // The pop-up is a top-level window and the parts are its children, so exactly one of the
        // two styles is expected on each.
        EXPECT_EQ((style & WS_CHILD) != 0, !w.popup) << w.className;
        EXPECT_EQ(GetWindowLongPtrA(w.hwnd, GWLP_ID), w.id) << w.className;
    }
    // A window with WS_POPUP has an owner rather than a parent, hence GW_OWNER here and GetParent
    // for the grid.
    EXPECT_EQ(GetWindow(pop.hwnd(), GW_OWNER), host.hwnd());
    EXPECT_EQ(GetParent(Grid()), pop.hwnd());
}

// 1 March 2024 is a Friday, so row 1 starts on Sunday 25 February and the 42 cells end on 6 April.
// Days of the neighbouring months are grey whatever their weekday, and the field's date is marked
// through the cell's select state.
TEST_F(ZCarenderPopupTest, TheMonthIsFilledSundayFirstInTheWeekdayColours)
{
    Open(control.get(), 2024, 3, 7);
    DayRowList* rows = Day()->GetDayRowList();
    EXPECT_EQ(DateOf(rows->GetDayElement(1, 1)), "2024-02-25");
    EXPECT_EQ(DateOf(rows->GetDayElement(6, 7)), "2024-04-06");
    struct Case {
        int row, column;
        COLORREF number;
        bool marked;
    } cases[] = {
        {1, 1, 0xC6C6C6, false},  // 25 February
        {1, 6, 0x202020, false},  // Friday 1 March
        {2, 1, 0x7F7FFF, false},  // Sunday 3 March
        {2, 7, 0xFF7F7F, false},  // Saturday 9 March
        {2, 5, 0x202020, true},   // Thursday 7 March, the field's date
        {6, 3, 0xC6C6C6, false},  // 2 April
    };
    for (const Case& c : cases) {
        DayElement* cell = rows->GetDayElement(c.row, c.column);
        EXPECT_EQ(cell->GetFontable()->GetFontC()->GetDefCr(), c.number) << DateOf(cell);
        EXPECT_EQ(cell->isSelect(), c.marked ? 1 : 0) << DateOf(cell);
        // A corner of the cell away from the number: the marked day in the select
        // colour, every other day on white (also the neighbour months').
        POINT at = CellMiddle(c.row, c.column);
        // Twelve pixels left of and eight above the middle: still inside the cell, but clear of
        // the digits.
        RECT corner{at.x - 12, at.y - 8, at.x - 9, at.y - 6};
        EXPECT_TRUE(AreaColour(Grid(), corner, c.marked ? 0xE0E0E0 : 0xFFFFFF)) << DateOf(cell);
    }
    EXPECT_TRUE(AreaColour(pop.hwnd(), RECT{0, 0, 200, 1}, 0xB2B2B2)) << "the frame";
}

TEST_F(ZCarenderPopupTest, TheMonthButtonsPageOverTheYearEnd)
{
    Open(control.get(), 2024, 1, 15);
    HWND prev = pop->GetPrevButton()->GetHWND();
    HWND next = pop->GetNextButton()->GetHWND();
    // January 2024 steps back to December 2023. That month starts on a Friday, so its grid begins
    // on 26 November. Two steps forward then lead to February 2024.
    input::Click(prev, 12, 12);
    EXPECT_EQ(pop->GetDays()->GetYear(), 2023);
    EXPECT_EQ(pop->GetDays()->GetMonth(), 12);
    EXPECT_EQ(DateOf(Day()->GetDayRowList()->GetDayElement(1, 1)), "2023-11-26");
    input::Click(next, 12, 12);
    input::Click(next, 12, 12);
    EXPECT_EQ(pop->GetDays()->GetYear(), 2024);
    EXPECT_EQ(pop->GetDays()->GetMonth(), 2);
    EXPECT_EQ(DateOf(Day()->GetDayRowList()->GetDayElement(1, 1)), "2024-01-28");
    // The title is drawn in the pop-up's blue.
    Pixels shown = CaptureWindow(pop.hwnd());
    // Counts clearly blue pixels between the two buttons. Smoothed text has many shades, so a
    // threshold on the red and blue parts is used instead of one exact colour.
    int blue = 0;
    for (int y = 5; y < 25; ++y)
        for (int x = 50; x < 150; ++x) {
            COLORREF p = shown.At(x, y);
            blue += GetBValue(p) > 0xC0 && GetRValue(p) < 0x60;
        }
    EXPECT_GT(blue, 10);
    EXPECT_TRUE(Of(control->heard, WM_LBUTTONUP).empty()) << "paging picks nothing";
}

TEST_F(ZCarenderPopupTest, PagingForgetsTheHoveredCellAndABadMonthStepsBackIntoRange)
{
    Open(control.get(), 2024, 3, 7);
    POINT at = CellMiddle(3, 3);
    input::HoverWhile(Grid(), at.x, at.y, [] {});
    // The hovered cell is remembered after the pointer has left. Paging has to clear it, or the
    // same cell would stand for a day of the new month.
    EXPECT_EQ(Day()->GetOnRow(), 3);
    SendMessageA(pop.hwnd(), WM_COMMAND, ZCARENDER_NEXT_MONTH, 0);
    EXPECT_EQ(Day()->GetOnRow(), 0);
    EXPECT_EQ(Day()->GetOnColumn(), 0);
    EXPECT_EQ(Day()->GetSelectDay(), nullptr);

    // A month of 13 is stored but not filled, so the cells keep the dates of April, the month on
    // show before. The step back then goes from 13 to 12, and the grid is filled again.
    pop->SetYearMonth(2024, 13);
    EXPECT_EQ(DateOf(Day()->GetDayRowList()->GetDayElement(1, 1)), "2024-03-31")
        << "the grid keeps April's dates";
    SendMessageA(pop.hwnd(), WM_COMMAND, ZCARENDER_PREV_MONTH, 0);
    EXPECT_EQ(pop->GetDays()->GetMonth(), 12);
    EXPECT_EQ(DateOf(Day()->GetDayRowList()->GetDayElement(1, 1)), "2024-12-01");
    SendMessageA(pop.hwnd(), WM_COMMAND, 555, 0);  // other commands change nothing
    EXPECT_EQ(pop->GetDays()->GetMonth(), 12);
}

// Checks made while the pointer is on the cell go into the callback, because the loop gives up the
// capture as soon as the pointer leaves.
TEST_F(ZCarenderPopupTest, HoverHighlightsTheCellUnderThePointerWithoutRedrawingInIt)
{
    Open(control.get(), 2024, 3, 7);
    POINT at = CellMiddle(4, 2);
    bool held = false;
    COLORREF afterSameCellMove = 0;
    input::HoverWhile(Grid(), at.x, at.y, [&] {
        held = GetCapture() == Grid();
        EXPECT_EQ(Day()->GetOnRow(), 4);
        EXPECT_EQ(Day()->GetOnColumn(), 2);
        EXPECT_EQ(DateOf(Day()->GetSelectDay()), "2024-03-18");
        EXPECT_TRUE(AreaColour(Grid(), RECT{at.x - 12, at.y - 8, at.x - 9, at.y - 6}, 0xEEEEEE));
        // A mark in the back buffer survives a move within the same cell (taken by the
        // hover loop before the pointer leaves): no redraw.
        SetPixel(Day()->GetMemHDC(), 0, 0, RGB(255, 0, 255));
        // Three pixels right and two down from the middle stays within the same 28 by 20 cell. It
        // is posted so that the hover loop meets it like a real move.
        PostMessageA(Grid(), WM_MOUSEMOVE, 0, At(at.x + 3, at.y + 2));
    });
    afterSameCellMove = GetPixel(Day()->GetMemHDC(), 0, 0);
    EXPECT_TRUE(held) << "the hover loop holds the capture";
    EXPECT_EQ(afterSameCellMove, RGB(255, 0, 255));
    EXPECT_NE(GetCapture(), Grid()) << "leaving ends the loop";
    EXPECT_TRUE(Of(control->heard, WM_LBUTTONUP).empty());
}

TEST_F(ZCarenderPopupTest, AClickedDayIsReportedToTheOpeningControl)
{
    Open(control.get(), 2024, 3, 7);
    ClickDay(6, 3);  // 2 April, a grey day of the last row
    std::vector<Heard> choices = Of(control->heard, WM_LBUTTONUP);
    ASSERT_EQ(choices.size(), 1u);
    // The listener gets the pop-up's handle in lParam and no date. It has to ask the grid for the
    // selected day, which stays set after the click.
    EXPECT_EQ(choices[0].wParam, 0u) << "posted by the hover loop";
    EXPECT_EQ(choices[0].lParam, reinterpret_cast<LPARAM>(pop.hwnd()));
    EXPECT_EQ(DateOf(Day()->GetSelectDay()), "2024-04-02");
    EXPECT_NE(GetCapture(), Grid());
}

TEST_F(ZCarenderPopupTest, AnOpeningElementHearsTheClickWithItsHostAndASecondOpenerTakesOver)
{
    // An element has no window of its own, so it hears its messages together with the handle of
    // the window it lives in, here the control's.
    ListenerElement field(control.hwnd());
    Open(&field, 2024, 3, 7);
    ClickDay(2, 5);
    std::vector<Heard> choices = Of(field.heard, WM_LBUTTONUP);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].host, control.hwnd());
    EXPECT_EQ(choices[0].lParam, reinterpret_cast<LPARAM>(pop.hwnd()));
    EXPECT_EQ(DateOf(Day()->GetSelectDay()), "2024-03-07");

    Shown<ListenerControl> second;
    second.Show(host, 12);
    // Opening for the second listener first tells the element to let go and then replaces it. From
    // here on a picked day goes to the new listener alone.
    Open(second.get(), 2023, 12, 24);
    EXPECT_FALSE(Of(field.heard, WM_KILLFOCUS).empty()) << "the first opener was told";
    ClickDay(1, 1);
    EXPECT_EQ(Of(field.heard, WM_LBUTTONUP).size(), 1u) << "nothing more for the first";
    ASSERT_EQ(Of(second->heard, WM_LBUTTONUP).size(), 1u);
    EXPECT_EQ(DateOf(Day()->GetSelectDay()), "2023-11-26");
    EXPECT_TRUE(Of(control->heard, WM_LBUTTONUP).empty());
}

// A click on the pop-up beside the grid (the title, the margins) used to be reported like
// a click on a day and so picked the last hovered day.
TEST_F(ZCarenderPopupTest, AClickBesideTheGridPicksNothing)
{
    Open(control.get(), 2024, 3, 7);
    POINT at = CellMiddle(3, 4);
    input::HoverWhile(Grid(), at.x, at.y, [] {});
    // Makes sure that a day is remembered. Without it a stray report would have nothing to pick,
    // and the clicks below would prove little.
    ASSERT_EQ(DateOf(Day()->GetSelectDay()), "2024-03-13") << "hovered, then left";
    // The title between the buttons, the left frame, and the first row of pixels below the grid,
    // which ends at 172.
    for (POINT beside : {POINT{100, 15}, POINT{0, 100}, POINT{100, 172}}) {
        input::Click(pop.hwnd(), beside.x, beside.y);
        EXPECT_TRUE(Of(control->heard, WM_LBUTTONUP).empty()) << beside.x << "," << beside.y;
    }
    ClickDay(3, 4);
    EXPECT_EQ(Of(control->heard, WM_LBUTTONUP).size(), 1u) << "a day still picks";
}

TEST_F(ZCarenderPopupTest, AReopenedPopUpPicksNoDayUntilThePointerIsOverOne)
{
    Open(control.get(), 2024, 3, 7);
    ClickDay(2, 2);
    ASSERT_EQ(DateOf(Day()->GetSelectDay()), "2024-03-04");
    // Reopening resets the hovered row and column, and with them the selected day. The 4 March of
    // the last opening must not be returned for May.
    Open(control.get(), 2024, 5, 1);
    EXPECT_EQ(Day()->GetSelectDay(), nullptr) << "the last opening's day is not picked again";
}

TEST_F(ZCarenderPopupTest, TheMonthButtonShowsItsPressAndLeavesTheFocusWithThePopUp)
{
    Open(control.get(), 2024, 3, 7);
    HWND prev = pop->GetPrevButton()->GetHWND();
    EXPECT_TRUE(AreaColour(prev, RECT{11, 11, 14, 14}, 0xB2B2B2)) << "the arrow";
    // The patch lies in the button's upper right corner, away from the arrow, so it shows the
    // background: white at rest, grey while pressed.
    EXPECT_TRUE(AreaColour(prev, RECT{19, 2, 24, 6}, 0xFFFFFF));
    SendMessageA(prev, WM_LBUTTONDOWN, MK_LBUTTON, At(12, 12));
    EXPECT_TRUE(AreaColour(prev, RECT{19, 2, 24, 6}, 0xEEEEEE)) << "pressed";
    // With the capture held, the button also gets a release that happens outside it. The focus
    // must not move to it, since the pop-up closes when it loses the focus.
    EXPECT_EQ(GetCapture(), prev);
    EXPECT_NE(GetFocus(), prev);
    EXPECT_EQ(pop->GetDays()->GetMonth(), 3) << "the month changes on release";
    // The release does the paging and gives back the capture.
    SendMessageA(prev, WM_LBUTTONUP, 0, At(12, 12));
    EXPECT_EQ(pop->GetDays()->GetMonth(), 2);
    EXPECT_TRUE(AreaColour(prev, RECT{19, 2, 24, 6}, 0xFFFFFF));
    EXPECT_NE(GetCapture(), prev);
    EXPECT_TRUE(AreaColour(pop->GetNextButton()->GetHWND(), RECT{11, 11, 14, 14}, 0xB2B2B2));
}

// Timer messages are sent by hand. The interval starts at 150 and drops by 10 with each repeat, to
// 140 and then 130. The release pages once more, so June becomes July and August by the timer and
// September by the release.
TEST_F(ZCarenderPopupTest, AHeldButtonRepeatsOnItsTimerFasterEachTick)
{
    Open(control.get(), 2024, 6, 1);
    HWND next = pop->GetNextButton()->GetHWND();
    ZCarenderScrollButton* button = pop->GetNextButton();
    SendMessageA(next, WM_LBUTTONDOWN, MK_LBUTTON, At(12, 12));
    SendMessageA(next, WM_TIMER, ZCARENDER_REPEAT_TIMER, 0);
    EXPECT_EQ(pop->GetDays()->GetMonth(), 7);
    EXPECT_EQ(button->GetInterval(), 140);
    SendMessageA(next, WM_TIMER, ZCARENDER_REPEAT_TIMER, 0);
    EXPECT_EQ(pop->GetDays()->GetMonth(), 8);
    EXPECT_EQ(button->GetInterval(), 130);
    SendMessageA(next, WM_LBUTTONUP, 0, At(12, 12));
    EXPECT_EQ(pop->GetDays()->GetMonth(), 9);
    // A timer message can still be in the queue after the button is let go. It must not page
    // again, and the interval is back at its start value for the next press.
    SendMessageA(next, WM_TIMER, ZCARENDER_REPEAT_TIMER, 0);
    EXPECT_EQ(pop->GetDays()->GetMonth(), 9) << "released: the repeat stops";
    EXPECT_EQ(button->GetInterval(), 150);
}

TEST_F(ZCarenderPopupTest, AQuitInsideTheHoverLoopReachesTheProgramsLoop)
{
    Open(control.get(), 2024, 3, 7);
    HWND grid = Grid();
    bool heldCapture = false;
    // The move is waiting in the queue, so the program's own loop starts the hover loop, and the
    // quit is then posted while that inner loop is running.
    PostMessageA(grid, WM_MOUSEMOVE, 0, At(30, 30));
    RunSoon([&] {
        heldCapture = GetCapture() == grid;
        PostQuitMessage(5);
    });
    ProgramLoopEnd end = RunProgramLoop([&] { PostMessageA(grid, WM_MOUSEMOVE, 0, At(-40, -40)); });
    EXPECT_TRUE(heldCapture) << "the quit came inside the hover loop";
    // WM_QUIT is taken off the queue by whichever loop reads it first. The inner loop therefore
    // has to end and pass it on with its exit code, or the outer one would run on forever.
    EXPECT_FALSE(end.timedOut) << "the hover loop swallowed the quit";
    EXPECT_EQ(end.exitCode, 5);
    EXPECT_NE(GetCapture(), grid);
}

TEST_F(ZCarenderPopupTest, TheHoverLoopEndsWhenItsWindowDiesOrLosesTheCapture)
{
    Open(control.get(), 2024, 3, 7);
    bool ran = false;
    input::HoverWhile(Grid(), 30, 30, [&] {
        ran = true;
        // Another window takes the capture in the middle of the hover. The loop has to notice and
        // end, and must not release a capture that is no longer its own.
        SetCapture(host.hwnd());
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(GetCapture(), host.hwnd()) << "the other window keeps it";
    // Gives the capture back so that the second half starts from a clean state.
    ReleaseCapture();

    HWND popup = pop.hwnd();
    ran = false;
    input::HoverWhile(Grid(), 30, 30, [&] {
        ran = true;
        // Destroying the pop-up destroys its child windows too, so the grid's handle goes dead
        // while its loop is still running.
        DestroyWindow(popup);  // takes the grid with it
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(IsWindow(popup));
}

namespace {
// Has the size the grid gets in the pop-up, so the cells are 28 by 20 here too.
class DoomedDay : public ZCarenderDay, public Poisoned {
public:
    DoomedDay() : ZCarenderDay(Text(""), 0, 0, 198, 123) {}
};
}  // namespace

TEST(ZCarenderDayLife, TheHoverLoopTouchesNothingAfterAHandlerDeletedTheGrid)
{
    TestHost host;
    // Created with new and not held by a Shown, because the callback deletes it while the hover
    // loop is still on the stack.
    DoomedDay* doomed = new DoomedDay;
    doomed->Show(host.hwnd(), 1);
    // The handle is copied because the object must not be touched after the callback has run.
    HWND h = doomed->GetHWND();
    PumpMessages();
    bool ran = false;
    input::HoverWhile(h, 30, 30, [&] {
        // Read before the delete. The point (30, 30) lies in row 30 / 20 + 1 = 2, so this also
        // shows that the hover had started.
        ran = doomed->GetOnRow() == 2;
        DestroyWindow(h);
        delete doomed;
    });
    EXPECT_TRUE(ran);
    EXPECT_NE(GetCapture(), h);
}

TEST(ZCarenderPopupToday, TheMarkedDayStartsAsTodayByTheFrameworksClock)
{
    // Declared first, as the pop-up takes today's date in its constructor.
    FixedClock clock(2025, 11, 30);
    ZCarenderPopup pop(Text(""), 0, 0, 0, 0);
    EXPECT_EQ(pop.GetTodayDays()->GetYear(), 2025);
    EXPECT_EQ(pop.GetTodayDays()->GetMonth(), 11);
    EXPECT_EQ(pop.GetTodayDays()->GetDay(), 30);
    // The month on show stays unset until an opener calls SetYearMonth; the marked day alone does
    // not choose it.
    EXPECT_EQ(pop.GetDays()->GetYear(), 0) << "no month shown yet";
}

namespace {
// Pixels of `area` within `tolerance` of `colour` on every channel.
int CountNear(const TestCanvas& canvas, const RECT& area, COLORREF colour, int tolerance = 40)
{
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            COLORREF p = canvas.At(x, y);
            // All three channels have to be within the tolerance. A tolerance of 0 counts exact
            // matches only.
            n += std::abs(GetRValue(p) - GetRValue(colour)) <= tolerance &&
                 std::abs(GetGValue(p) - GetGValue(colour)) <= tolerance &&
                 std::abs(GetBValue(p) - GetBValue(colour)) <= tolerance;
        }
    return n;
}
}  // namespace

// The header as the pop-up styles it, drawn at the open size: seven cells of 28 pixels
// (the last to the right edge), each weekday in its own colour.
TEST(ZCarenderColumn, TheSevenWeekdaysStandInTheirColumnsInTheirColours)
{
    // The pop-up gets no window here. Its constructor is enough to style the header, which is then
    // drawn straight to a canvas.
    ZCarenderPopup pop(Text(""), 0, 0, 0, 0);
    ZCarenderColumn* header = pop.GetCarenderColumn();
    // The canvas starts in a near-black that is none of the header's colours, so a pixel still
    // holding it at the end was not painted.
    TestCanvas canvas(198, 20, RGB(1, 2, 3));
    RECT area{0, 0, 198, 20};
    header->Draw(canvas.dc(), &area);
    const COLORREF sunday = 0x7F7FFF, saturday = 0xFF7F7F, weekday = 0x202020;
    const COLORREF colours[7] = {sunday, weekday, weekday, weekday, weekday, weekday, saturday};
    for (int n = 1; n <= 7; ++n) {
        CarenderColumnElement* cell = header->GetColumnList()->GetColumn(n);
        // Six cells are 28 wide and the seventh runs on to 198, like the columns of the grid
        // below, so the weekdays stand over their days.
        RECT box{(n - 1) * 28, 0, n == 7 ? 198 : n * 28, 20};
        EXPECT_EQ(cell->GetLeft(), box.left) << n;
        EXPECT_EQ(cell->GetRight(), box.right) << n;
        // Thin smoothed strokes hardly reach the full colour, hence the wide tolerance of 70 and
        // the low count. The next check uses the default of 40, so that the dark weekday text is
        // not taken for Sunday's red.
        EXPECT_GT(CountNear(canvas, box, colours[n - 1], 70), 3) << n;  // anti-aliased strokes
        EXPECT_EQ(CountNear(canvas, box, n == 1 ? saturday : sunday), 0) << n;
    }
    EXPECT_EQ(CountNear(canvas, area, RGB(1, 2, 3), 0), 0) << "the whole header is painted";
    canvas.Save("ZCarenderColumn");
}

TEST_F(ZCarenderPopupTest, PictureOfTheOpenCalendar)
{
    Open(control.get(), 2024, 3, 7);
    POINT at = CellMiddle(4, 3);
    // Saved while the pointer is on 19 March, so the picture shows the hover colour next to the
    // marked 7 March.
    input::HoverWhile(Grid(), at.x, at.y,
                      [&] { EXPECT_TRUE(SaveGallery("ZCarenderPopup", pop.hwnd())); });
}
