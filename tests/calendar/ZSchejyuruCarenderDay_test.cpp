// The schedule calendar as an owner uses it: a month of schedule cells, the pop-up laid
// over the cell under the pointer and sized to its entries, a line picked with the
// pointer and reported to the listener, the wheel handed on, and the pointer steps of
// grid and pop-up under a quit, a destroyed window and a deleted object.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CarenderColumnElement.h"
#include "DayElement.h"
#include "Gallery.h"
#include "Input.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "PopupListeners.h"
#include "SchejyuruElement.h"
#include "Shown.h"
#include "TestIcons.h"
#include "TestWindows.h"
#include "ZDaysX.h"
#include "ZSchejyuruCarenderDay.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

// Hears what the pop-up reports: its commands and the wheel.
class ScheduleListener : public ZControl {
public:
    ScheduleListener() : ZControl(Text("listener"), 0, 0, 30, 20) {}
    void Show(HWND parent, int id) override
    {
        SetHWND(ShowControlWindow(this, "ztest_schedule_listener", WS_CHILD | WS_VISIBLE, parent,
                                  id));
    }
    LRESULT OnCommand(HWND, WPARAM w, LPARAM l) override
    {
        heard.push_back({WM_COMMAND, w, l, nullptr});
        return 0;
    }
    LRESULT OnMouseWheel(HWND, WPARAM w, LPARAM l) override
    {
        heard.push_back({WM_MOUSEWHEEL, w, l, nullptr});
        return 0;
    }
    std::vector<Heard> heard;
};

RECT ScreenRect(HWND h)
{
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}

// A grid of `width` x `height` showing March 2024 (cell (2, 3) is Tuesday 5 March),
// with a header, the marked day and a listener, as an owner sets it up.
class ScheduleTest : public testing::Test {
protected:
    TestHost host{700, 600};
    ZCarenderColumn header{Text(""), 0, 0, 0, 0};
    ZDaysX today;
    Shown<ScheduleListener> listener;
    std::unique_ptr<Shown<ZSchejyuruCarenderDay>> grid;

    void Make(int width, int height)
    {
        listener.Show(host, 11);
        grid = std::make_unique<Shown<ZSchejyuruCarenderDay>>(Text(""), 10, 10, width, height);
        ZSchejyuruCarenderDay* g = grid->get();
        g->SetZCarenderColumn(&header);
        today.SetYear(2024);
        today.SetMonth(3);
        today.SetDay(20);
        g->SetTodayDaysData(&today);
        g->GetZSchejyuruPopup()->SetListener(listener.get());
        SetDayRowListYearMonth(2024, 3, g->GetDayRowList());
        grid->Show(host, 5);
        g->Draw();
        PumpMessages();
    }
    ZSchejyuruCarenderDay* Grid() const { return grid->get(); }
    ZSchejyuruPopup* Pop() const { return Grid()->GetZSchejyuruPopup(); }
    DayCarenderSchejyuruElement* Cell(int row, int column) const
    {
        return static_cast<DayCarenderSchejyuruElement*>(
            Grid()->GetDayRowList()->GetDayElement(row, column));
    }
    void AddEntries(int row, int column, std::vector<const char*> texts)
    {
        for (const char* t : texts) {
            SchejyuruElement* e = Cell(row, column)->GetKeySl()->CreateSchejyuruElm();
            e->SetStr(Text(t));
            e->SetKey(Text((std::string("key-") + t).c_str()));
        }
    }
    // Two moves inside one point's cell, as the pointer comes to rest: the first
    // records the cell, the second places the pop-up.
    void RestAt(int x, int y)
    {
        PostMessageA(Grid()->GetHWND(), WM_MOUSEMOVE, 0, At(x, y));
        PostMessageA(Grid()->GetHWND(), WM_MOUSEMOVE, 0, At(x + 2, y + 1));
        PumpMessages();
    }
    // A move over the pop-up, then the message that ends its pointer step.
    void MoveOnPopup(int x, int y)
    {
        PostMessageA(Pop()->GetHWND(), WM_MOUSEMOVE, 0, At(x, y));
        PostMessageA(Pop()->GetHWND(), WM_NULL, 0, 0);
        PumpMessages();
    }
    std::vector<WPARAM> Commands() const
    {
        std::vector<WPARAM> out;
        for (const Heard& h : Of(listener->heard, WM_COMMAND)) out.push_back(h.wParam);
        return out;
    }
};
}  // namespace

TEST_F(ScheduleTest, TheGridAndItsPopUpAreWindowsOfTheirOwnClasses)
{
    Make(420, 240);
    char name[64] = {};
    GetClassNameA(Grid()->GetHWND(), name, sizeof name);
    EXPECT_STREQ(name, "ZSchejyuruCarenderDay");
    GetClassNameA(Pop()->GetHWND(), name, sizeof name);
    EXPECT_STREQ(name, "ZSchejyuruPopup");
    EXPECT_TRUE(GetWindowLongPtrA(Pop()->GetHWND(), GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(GetWindowLongPtrA(Pop()->GetHWND(), GWLP_ID), 0);
    EXPECT_FALSE(IsWindowVisible(Pop()->GetHWND())) << "hidden until a cell is hovered";
    // Every cell is a schedule cell of its column's weekday in grey 3 lines.
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 7; ++c) {
            auto* cell = dynamic_cast<DayCarenderSchejyuruElement*>(
                Grid()->GetDayRowList()->GetDayElement(r, c));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->GetYoubi(), c - 1);
            EXPECT_EQ(cell->GetPenC()->GetDefCr(), 0xEEEEEEu);
            EXPECT_EQ(cell->GetBackGroundC()->GetDisableCr(), 0xF4F4F4u);
        }
}

// The pop-up covers the cell, lengthened to the title and every entry and widened to
// the widest entry.
TEST_F(ScheduleTest, ThePopUpIsSizedToTheEntriesOfTheHoveredCell)
{
    struct Case {
        int gridHeight;  // six rows: 240 gives cells 40 high, 480 gives 80
        int popWidth;    // the widest entry as the cell measured it
        SIZE want;
    } cases[] = {
        {240, 0, {60, 100}},   // 3 entries do not fit 40: 20 x (3 + 2)
        {480, 0, {60, 80}},    // they fit 80: the cell's height
        {240, 90, {110, 100}}, // wider than the cell: the entry + 20
        {240, 50, {60, 100}},
    };
    for (const Case& c : cases) {
        Make(420, c.gridHeight);
        AddEntries(2, 3, {"a", "b", "c"});
        Grid()->Draw();
        Cell(2, 3)->SetPopWidth(c.popWidth);
        const int rowHeight = c.gridHeight / 6;
        RestAt(150, rowHeight + 10);
        HWND pop = Pop()->GetHWND();
        EXPECT_TRUE(IsWindowVisible(pop));
        RECT r = ScreenRect(pop);
        POINT origin{0, 0};
        ClientToScreen(Grid()->GetHWND(), &origin);
        EXPECT_EQ(r.left, origin.x + 120) << c.gridHeight << " " << c.popWidth;
        EXPECT_EQ(r.top, origin.y + rowHeight);
        EXPECT_EQ(r.right - r.left, c.want.cx) << c.gridHeight << " " << c.popWidth;
        EXPECT_EQ(r.bottom - r.top, c.want.cy) << c.gridHeight << " " << c.popWidth;
        EXPECT_EQ(Pop()->GetOnElm(), Cell(2, 3));
        EXPECT_EQ(Pop()->GetKeySl(), Cell(2, 3)->GetKeySl());
        grid.reset();
    }
}

TEST_F(ScheduleTest, TheFirstMoveIntoACellRecordsItAndTheNextPlacesThePopUp)
{
    Make(420, 240);
    AddEntries(2, 3, {"a"});
    AddEntries(2, 4, {"b"});
    PostMessageA(Grid()->GetHWND(), WM_MOUSEMOVE, 0, At(150, 50));
    PostMessageA(Grid()->GetHWND(), WM_NULL, 0, 0);
    PumpMessages();
    EXPECT_EQ(Grid()->GetOnCell(), Cell(2, 3));
    EXPECT_EQ(Grid()->GetSelectDay(), Cell(2, 3));
    EXPECT_FALSE(IsWindowVisible(Pop()->GetHWND())) << "one move only records the cell";
    RestAt(150, 50);
    EXPECT_TRUE(IsWindowVisible(Pop()->GetHWND()));
    EXPECT_EQ(Pop()->GetKeySl(), Cell(2, 3)->GetKeySl());
    // Into the next cell: the grid follows and the pop-up is emptied, then filled again.
    PostMessageA(Grid()->GetHWND(), WM_MOUSEMOVE, 0, At(210, 50));
    PostMessageA(Grid()->GetHWND(), WM_NULL, 0, 0);
    PumpMessages();
    EXPECT_EQ(Grid()->GetOnCell(), Cell(2, 4));
    EXPECT_EQ(Pop()->GetKeySl(), nullptr);
    RestAt(212, 52);
    EXPECT_EQ(Pop()->GetKeySl(), Cell(2, 4)->GetKeySl());
    // Leaving the grid empties the pop-up, which stays where it is.
    PostMessageA(Grid()->GetHWND(), WM_MOUSEMOVE, 0, At(212, 52));
    PostMessageA(Grid()->GetHWND(), WM_MOUSEMOVE, 0, At(-5, 300));
    PumpMessages();
    EXPECT_EQ(Pop()->GetKeySl(), nullptr);
    EXPECT_EQ(Grid()->GetOnCell(), Cell(2, 4)) << "the hovered cell stays";
    EXPECT_NE(GetCapture(), Grid()->GetHWND());
}

TEST_F(ScheduleTest, ALineOfThePopUpIsPickedAndReportedToTheListener)
{
    Make(420, 240);
    AddEntries(2, 3, {"会議", "来客", "出張"});
    RestAt(150, 50);
    struct Case {
        int y;
        int row;
        WPARAM command;
        const char* str;
    } cases[] = {
        {25, 0, ZSCHEJYURU_ENTRY_CHOSEN, "会議"},
        {45, 1, ZSCHEJYURU_ENTRY_CHOSEN, "来客"},
        {10, -1, ZSCHEJYURU_NONE_CHOSEN, nullptr},  // the title line
        {90, 3, ZSCHEJYURU_NONE_CHOSEN, nullptr},   // below the last entry
    };
    for (const Case& c : cases) {
        listener->heard.clear();
        MoveOnPopup(20, c.y);
        EXPECT_EQ(Pop()->GetMovingRow(), c.row) << c.y;
        EXPECT_STREQ(Pop()->GetSelStr(), c.str ? c.str : "") << c.y;
        SendMessageA(Pop()->GetHWND(), WM_LBUTTONUP, 0, At(20, c.y));
        EXPECT_EQ(Commands(), std::vector<WPARAM>{c.command}) << c.y;
        ASSERT_FALSE(listener->heard.empty());
        EXPECT_EQ(listener->heard[0].lParam, reinterpret_cast<LPARAM>(Pop()->GetHWND()));
        if (c.str) {
            ASSERT_NE(Pop()->GetSelectElm(), nullptr);
            EXPECT_STREQ(Pop()->GetSelectElm()->GetStr(), c.str);
            EXPECT_EQ(std::string(Pop()->GetSelKey()), std::string("key-") + c.str);
        } else {
            EXPECT_EQ(Pop()->GetSelectElm(), nullptr) << c.y;
        }
    }
    EXPECT_TRUE(IsWindowVisible(Pop()->GetHWND())) << "the pop-up stays open";
    ReleaseCapture();
}

TEST_F(ScheduleTest, TheHoveredLineIsMarkedInTheOverColours)
{
    Make(420, 240);
    AddEntries(2, 3, {"a", "b"});
    Pop()->GetBackGroundC()->SetOverCr(RGB(0, 200, 0));
    RestAt(150, 50);
    MoveOnPopup(20, 45);  // the second entry
    ReleaseCapture();
    HWND pop = Pop()->GetHWND();
    EXPECT_TRUE(AreaColour(pop, RECT{40, 43, 55, 58}, RGB(0, 200, 0))) << "the hovered line";
    EXPECT_FALSE(AreaColour(pop, RECT{40, 23, 55, 38}, RGB(0, 200, 0))) << "the first entry";
}

namespace {
// Pixels of the window within 40 of `colour` on every channel.
int CountNear(HWND hwnd, COLORREF colour)
{
    Pixels shown = CaptureWindow(hwnd);
    int n = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            COLORREF p = shown.At(x, y);
            n += std::abs(GetRValue(p) - GetRValue(colour)) <= 40 &&
                 std::abs(GetGValue(p) - GetGValue(colour)) <= 40 &&
                 std::abs(GetBValue(p) - GetBValue(colour)) <= 40;
        }
    return n;
}
}  // namespace

// A day of a neighbouring month lists its entries in the disabled colour of the entry's
// font, a day of the month in its default colour.
TEST_F(ScheduleTest, TheEntriesOfANeighbourMonthsDayAreDrawnDisabled)
{
    const COLORREF normal = RGB(220, 0, 0), disabled = RGB(0, 160, 0);
    struct Case {
        int row, column;  // (1, 1) is 25 February, (2, 3) 5 March
        COLORREF want, not_;
    } cases[] = {{1, 1, disabled, normal}, {2, 3, normal, disabled}};
    for (const Case& c : cases) {
        Make(420, 240);
        AddEntries(c.row, c.column, {"■■■■"});
        auto* entry = static_cast<SchejyuruElement*>(
            Cell(c.row, c.column)->GetKeySl()->GetIndexElement(1));
        entry->GetFontable()->GetFontC()->SetDefCr(normal);
        entry->GetFontable()->GetFontC()->SetDisableCr(disabled);
        Pop()->SetMovingRow(5);  // no line hovered
        RestAt((c.column - 1) * 60 + 30, (c.row - 1) * 40 + 10);
        ASSERT_TRUE(IsWindowVisible(Pop()->GetHWND()));
        EXPECT_GT(CountNear(Pop()->GetHWND(), c.want), 5) << c.row;
        EXPECT_EQ(CountNear(Pop()->GetHWND(), c.not_), 0) << c.row;
        grid.reset();
    }
}

// An entry's icon stands at its offset in the line and the text starts after it.
TEST_F(ScheduleTest, AnEntrysTextStartsRightOfItsIcon)
{
    Make(420, 240);
    AddEntries(2, 3, {"■"});
    auto* entry = static_cast<SchejyuruElement*>(Cell(2, 3)->GetKeySl()->GetIndexElement(1));
    HICON icon = SolidIcon(16, RGB(0, 0, 230));
    entry->SetDefIcon(icon);
    entry->SetDefIconLeft(1);
    entry->SetDefIconTop(2);
    entry->SetDefIconWidth(16);
    entry->SetDefIconHeight(16);
    entry->GetFontable()->SetFormat(DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    entry->GetFontable()->GetFontC()->SetDefCr(RGB(230, 0, 0));
    Pop()->SetMovingRow(5);
    RestAt(150, 50);
    Pixels shown = CaptureWindow(Pop()->GetHWND());
    const int y = 21 + 10;  // the middle of the first entry line
    int firstBlue = -1, lastBlue = -1, firstRed = -1;
    for (int x = 0; x < shown.width; ++x) {
        COLORREF p = shown.At(x, y);
        if (p == RGB(0, 0, 230)) {
            if (firstBlue < 0) firstBlue = x;
            lastBlue = x;
        }
        if (firstRed < 0 && GetRValue(p) > 150 && GetGValue(p) < 90 && GetBValue(p) < 90)
            firstRed = x;
    }
    DestroyIcon(icon);
    const int lineLeft = entry->GetFontable()->GetLeftIndent();  // the pop-up's left is 0
    EXPECT_EQ(firstBlue, lineLeft + 1);
    EXPECT_EQ(lastBlue, lineLeft + 16);
    EXPECT_GE(firstRed, lineLeft + 17) << "the text starts 17 pixels right of the line's left";
    EXPECT_LE(firstRed, lineLeft + 20) << "within the glyph's own bearing";
}

TEST_F(ScheduleTest, TheWheelOfGridAndPopUpReachesTheListener)
{
    Make(420, 240);
    input::Wheel(Grid()->GetHWND(), 30, 30, -WHEEL_DELTA);
    input::Wheel(Pop()->GetHWND(), 5, 5, WHEEL_DELTA);
    std::vector<Heard> wheels = Of(listener->heard, WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(static_cast<short>(HIWORD(wheels[0].wParam)), -WHEEL_DELTA);
    EXPECT_EQ(static_cast<short>(HIWORD(wheels[1].wParam)), WHEEL_DELTA);
    Pop()->SetListener(nullptr);
    input::Wheel(Grid()->GetHWND(), 30, 30, WHEEL_DELTA);
    EXPECT_EQ(Of(listener->heard, WM_MOUSEWHEEL).size(), 2u) << "no listener: dropped";
}

// The pointer steps of the grid and of the pop-up take a message of the thread with
// their own GetMessageA: a quit they take reaches the program's loop.
TEST_F(ScheduleTest, AQuitTakenByAPointerStepReachesTheProgramsLoop)
{
    Make(420, 240);
    RestAt(150, 50);
    for (HWND h : {Grid()->GetHWND(), Pop()->GetHWND()}) {
        PostMessageA(h, WM_MOUSEMOVE, 0, At(20, 25));
        PostQuitMessage(5);
        ProgramLoopEnd end = RunProgramLoop([&] { PostMessageA(h, WM_NULL, 0, 0); });
        EXPECT_FALSE(end.timedOut) << "the step swallowed the quit";
        EXPECT_EQ(end.exitCode, 5);
        ReleaseCapture();
    }
}

TEST_F(ScheduleTest, APointerStepEndsWhenAHandlerItRunsDestroysTheWindow)
{
    Make(420, 240);
    RestAt(150, 50);
    HWND g = Grid()->GetHWND();
    // The same point again repaints nothing, so the step waits for the next message.
    PostMessageA(g, WM_MOUSEMOVE, 0, At(152, 51));
    bool ran = false;
    RunSoon([&] {
        ran = GetCapture() == g;
        DestroyWindow(g);
    });
    PumpUntil([&] { return ran; }, 1000);
    EXPECT_TRUE(ran) << "the handler ran inside the step";
    EXPECT_FALSE(IsWindow(g));
}

namespace {
class DoomedGrid : public ZSchejyuruCarenderDay, public Poisoned {
public:
    DoomedGrid() : ZSchejyuruCarenderDay(Text(""), 0, 0, 420, 240) {}
};
}  // namespace

TEST(ZSchejyuruCarenderDayLife, ThePointerStepTouchesNothingAfterAHandlerDeletedTheGrid)
{
    TestHost host;
    DoomedGrid* doomed = new DoomedGrid;
    doomed->Show(host.hwnd(), 1);
    HWND h = doomed->GetHWND();
    PumpMessages();
    PostMessageA(h, WM_MOUSEMOVE, 0, At(30, 30));
    PumpMessages();
    PostMessageA(h, WM_MOUSEMOVE, 0, At(30, 30));  // no repaint: the step waits
    bool ran = false;
    RunSoon([&] {
        ran = GetCapture() == h;
        DestroyWindow(h);
        delete doomed;
    });
    PumpUntil([&] { return ran; }, 1000);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_NE(GetCapture(), h);
}

TEST_F(ScheduleTest, PictureOfTheScheduleCalendarWithItsPopUpOpen)
{
    Make(420, 240);
    AddEntries(2, 3, {"10:00 会議", "13:00 来客", "15:30 出張の準備"});
    AddEntries(3, 5, {"定例"});
    Grid()->Draw();
    RestAt(150, 50);
    MoveOnPopup(20, 45);
    ReleaseCapture();
    EXPECT_TRUE(SaveGallery("ZSchejyuruCarenderDay", std::vector<HWND>{host.hwnd(), Pop()->GetHWND()}));
}
