// The date field on a real canvas panel with the area's month pop-up: where a click and
// Enter open the month, what a picked day writes (caption, weekday label, notices), a
// second click while open, the context menu, the theme and the picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "CanvasWindow.h"
#include "DayElement.h"
#include "FixedClock.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "TestCanvas.h"
#include "ZApliElement.h"
#include "ZCarenderPopup.h"
#include "ZDaysX.h"
#include "ZPanelCarenderElement.h"
#include "ZPanelLabelElement.h"
#include "ZThemeInit.h"
#include "core/ControlWindow.h"

using namespace canvastest;

namespace {
// Measures the whole window in pixels, frame included. The tests read the month's state from the
// height alone: 173 when rolled out, 0 when collapsed.
SIZE WindowSize(HWND w)
{
    RECT r{};
    GetWindowRect(w, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// A panel with a date field at client (20, 20), 120 x 22, and a weekday label beside it.
class DateCanvas : public testing::Test {
protected:
    // Both elements exist before the panel is shown. The area, its window and the month pop-up are
    // read after that, because the elements' own Show calls need the area's window handle.
    void SetUp() override
    {
        // Element positions count from 1, so 21, 21 is client (20, 20). The field then covers x 20
        // to 139 and y 20 to 41, which ClickField and the pop-up's expected place rely on.
        date = panel->CreateZPanelCarenderElement(Text(""), 21, 21, 120, 22);
        youbi = panel->CreateZPanelLabelElement(Text(""), 151, 21, 30, 22);
        panel.Show(host, 50);
        area = panel->GetCanpusPanelArea();
        hwnd = area->GetHWND();
        pop = area->GetCarenderPop();
        listener.Show(host, 60);
        date->Show(hwnd, 9);
        youbi->Show(hwnd, 10);
        date->SetListener(listener.get());
        date->SetSeparator("-");
        date->SetYoubiLb(youbi);
        // Lets messages queued by all this setup run first, so they don't mix with what a test
        // triggers.
        PumpMessages();
    }
    // Runs before the fixture's members are destroyed, so the panel and the field still exist when
    // the pop-up is reset. The check covers a panel that gave no pop-up.
    void TearDown() override
    {
        if (pop) pop->InitElm();
    }
    // A user's press on the field: the pointer there, then the press and release.
    void ClickField()
    {
        // The point (60, 30) lies well inside the field, whose client area runs from (20, 20) to
        // (139, 41).
        input::MovePointer(hwnd, 60, 30);
        input::Hover(hwnd, 60, 30);
        input::Click(hwnd, 60, 30);
    }
    // Pumps messages until the pop-up has exactly this height, with a limit of 3000. The roll
    // advances only while messages are handled, so a plain check right after a click would catch
    // it half way.
    bool Rolled(int height)
    {
        return PumpUntil([&] { return WindowSize(pop->GetHWND()).cy == height; }, 3000);
    }
    // The month the pop-up shows, as year * 100 + month.
    int MonthShown() const { return pop->GetDays()->GetYear() * 100 + pop->GetDays()->GetMonth(); }
    // A click on the grid's cell of day `day` of the month shown.
    void PickDay(int day)
    {
        ZCarenderDay* grid = pop->GetCarenderDay();
        // The cells are clicked only once the month is fully out. A failed assertion here leaves
        // PickDay but not the calling test, which runs on to its own checks.
        ASSERT_TRUE(Rolled(173));
        PumpMessages();
        DayRowList* rows = grid->GetDayRowList();
        // Rows and columns of the day list count from 1, hence the c - 1 and r - 1 in the pixel
        // sums below.
        for (int r = 1; r <= rows->GetCount(); ++r)
            for (int c = 1; c <= 7; ++c) {
                DayElement* cell = rows->GetDayElement(r, c);
                // The grid can show the same day number twice, once for a neighbouring month.
                // Testing the month value as well as the day keeps the click on the month shown.
                if (cell->GetMonthValue() != 1 || cell->GetDay() != day) continue;
                // Aims at the middle of the cell. With columns 28 wide, column 3 would give 2 * 28
                // + 14 = 70.
                const int x = (c - 1) * grid->GetColumnWidth() + grid->GetColumnWidth() / 2;
                const int y = (r - 1) * grid->GetRowHeight() + grid->GetRowHeight() / 2;
                // The grid follows the pointer in its own loop, which a release ends.
                PostMessageA(grid->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
                input::Click(grid->GetHWND(), x, y);
                PumpMessages();
                return;
            }
        FAIL() << "no cell for day " << day;
    }
    // Members are destroyed in reverse order: the listener, then the panel, then the host window
    // they were shown in. The raw pointers below are borrowed from the panel and are not deleted
    // here.
    TestHost host{400, 320};
    Shown<Panel> panel{300, 250};
    Shown<Hearer> listener;
    ZPanelCarenderElement* date = nullptr;
    ZPanelLabelElement* youbi = nullptr;
    ZCanpusPanelXArea* area = nullptr;
    ZCarenderPopup* pop = nullptr;
    HWND hwnd = nullptr;
};
}  // namespace

TEST_F(DateCanvas, AClickRollsTheMonthOutUnderTheFieldAtToday)
{
    FixedClock clock(2024, 3, 20);
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(pop->GetHWND(), nullptr) << "the factory asks the area for its month";
    // A month different from the clock's, so the check below can tell which of the two the click
    // used.
    date->SetCaption("2023-11-02");
    ClickField();
    EXPECT_TRUE(Rolled(173));
    EXPECT_EQ(WindowSize(pop->GetHWND()).cx, 200);
    EXPECT_EQ(pop->GetListenerElm(), date);
    EXPECT_EQ(MonthShown(), 202403) << "no day picked yet: today's month, not the caption's";
    EXPECT_EQ(pop->GetTodayDays()->GetDay(), 20);
    // The field's left edge and the first row below it, (20, 42) in client terms. GetWindowRect
    // answers in screen coordinates, so the point is converted before comparing.
    POINT under{20, 20 + 22};
    ClientToScreen(hwnd, &under);
    RECT r{};
    GetWindowRect(pop->GetHWND(), &r);
    EXPECT_EQ(r.left, under.x);
    EXPECT_EQ(r.top, under.y);
    EXPECT_EQ(GetFocus(), pop->GetHWND()) << "the month takes the keys";
}

TEST_F(DateCanvas, APickWritesTheDateAndTheWeekdayAndTellsOnlyAChange)
{
    FixedClock clock(2024, 3, 20);
    // Month and day are padded to two digits even without a separator. The "-" case comes last on
    // purpose for the code after the loop, which expects "2024-03-05".
    struct {
        const char* separator;
        const char* written;
    } cases[] = {{"", "20240305"}, {"/", "2024/03/05"}, {"-", "2024-03-05"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.separator);
        date->SetSeparator(c.separator);
        date->SetCaption("");
        date->PreparePrevCaption();  // the owner's own reset is no change to report
        // With an argument isSelect sets the open state, without one it reads it. Setting 0 makes
        // each round start from a closed field.
        date->isSelect(0);
        listener->heard.clear();
        panel->commands.clear();
        ClickField();
        PickDay(5);
        EXPECT_STREQ(date->PeekCaption(), c.written);
        EXPECT_STREQ(youbi->PeekCaption(), "火") << "5 March 2024 is a Tuesday";
        EXPECT_EQ(date->GetSelectDayElm()->GetDay(), 5);
        EXPECT_TRUE(Rolled(0)) << "the month collapses";
        EXPECT_EQ(listener->Count(ZELEMENT_VALUE_CHANGED), 1);
        // The label and the field each send their own notice, with the element in lParam.
        // Collecting with |= accepts them in either order and any number of times.
        bool labelTold = false, fieldTold = false;
        for (const HostMessage& m : panel->commands) {
            if (LOWORD(m.wParam) != ZELEMENT_FOCUS_MOVED) continue;
            labelTold |= m.lParam == reinterpret_cast<LPARAM>(youbi);
            fieldTold |= m.lParam == reinterpret_cast<LPARAM>(date);
        }
        EXPECT_TRUE(labelTold) << "the canvas redraws the label";
        EXPECT_TRUE(fieldTold);
    }

    // Moves today to January 2025, so 202403 can now come only from the day picked in the loop.
    FixedClock later(2025, 1, 10);
    date->isSelect(0);
    ClickField();
    EXPECT_EQ(MonthShown(), 202403) << "a picked day opens its own month, not today's";
    listener->heard.clear();
    panel->commands.clear();
    PickDay(5);
    EXPECT_STREQ(date->PeekCaption(), "2024-03-05");
    EXPECT_GE(panel->Count(ZELEMENT_FOCUS_MOVED), 1);
    EXPECT_EQ(listener->Count(ZELEMENT_VALUE_CHANGED), 0) << "the same day again changes nothing";
}

TEST_F(DateCanvas, EnterOpensTheCaptionsMonthAndAClickWhileOpenRollsItOutAgain)
{
    FixedClock clock(2024, 3, 20);
    // An empty caption and one that is no date both fall back to the clock's month.
    struct {
        const char* caption;
        int month;
    } cases[] = {{"2022-07-15", 202207}, {"", 202403}, {"not a date", 202403}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        date->SetCaption(c.caption);
        date->isSelect(0);
        date->isFocus(1);
        // The key goes straight to the element, so its focus flag has to be set by hand first.
        // MonthShown is checked without pumping, which means the month is chosen before the roll
        // begins.
        date->OnKeyDown(hwnd, VK_RETURN, 0);
        EXPECT_EQ(MonthShown(), c.month);
        EXPECT_TRUE(Rolled(173));
    }

    date->isFocus(0);
    ClickField();
    ASSERT_TRUE(Rolled(173));
    // The area takes the keys before it hands the press on: the open month hears its
    // loss first and closes, then the press opens it again at the same day.
    ClickField();
    EXPECT_TRUE(Rolled(173));
    EXPECT_EQ(MonthShown(), 202403);
    EXPECT_EQ(pop->GetListenerElm(), date);
}

TEST_F(DateCanvas, AMonthClosedWhileRollingStaysClosed)
{
    date->isFocus(1);
    date->OnKeyDown(hwnd, VK_RETURN, 0);
    // The month loses the focus before its roll-down is over.
    pop->OnKillFocus(pop->GetHWND(), 0, 0);
    EXPECT_EQ(date->isSelect(), 0);
    // The condition is never true, so this pumps for the full 300 and gives any remaining roll
    // step the chance to run before the height is read.
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(WindowSize(pop->GetHWND()).cy, 0) << "the roll-down stopped with the collapse";
}

TEST_F(DateCanvas, ADisabledFieldStaysShut)
{
    date->isEnable(0);
    ClickField();
    PumpMessages();
    EXPECT_EQ(date->isSelect(), 0);
    EXPECT_EQ(WindowSize(pop->GetHWND()).cy, 0);
    // The pop-up learns its owner when a field opens it, so a null owner shows that the click
    // never got that far.
    EXPECT_EQ(pop->GetListenerElm(), nullptr);
}

TEST_F(DateCanvas, TheContextMenuOffersDeleteOnlyWhenAllowedAndDeleteEmptiesTheField)
{
    MenuRecorder menus;
    date->SetCaption("2024-03-05");
    // Takes the present caption as the one to compare with, so emptying the field later counts as
    // a change.
    date->PreparePrevCaption();
    input::MovePointer(hwnd, 60, 30);
    input::Hover(hwnd, 60, 30);
    // Delete acts on the element under the pointer, so the rest of the test depends on the hover
    // having registered.
    ASSERT_EQ(area->GetMouseOnElement(), date);
    input::RightClick(hwnd, 60, 30);

    // The menu's "削除" reaches the area, which empties the field under the pointer.
    date->SetRSakujyoBl(1);
    // Set after the first menu, so the recorder picks delete only in the second. Menu 0 was shown
    // before deletion was allowed and menu 1 after it.
    menus.answer = ZCANPUS_CLEAR;
    listener->heard.clear();
    input::RightClick(hwnd, 60, 30);
    ASSERT_EQ(menus.menus.size(), 2u);
    EXPECT_TRUE(menus.Greyed(0, ZCANPUS_CLEAR));
    EXPECT_FALSE(menus.Greyed(1, ZCANPUS_CLEAR));
    EXPECT_STREQ(date->PeekCaption(), "");
    EXPECT_EQ(listener->Count(ZELEMENT_VALUE_CHANGED), 1);
    input::Leave(hwnd);
}

TEST(ZPanelCarenderElement, ThemeAndPicture)
{
    // Three colours that differ from each other, so a theme colour put in the wrong slot shows up.
    constexpr COLORREF T1 = 0x112233, T2 = 0x445566, White = 0xFEFEFE;
    ZApliElement apli;  // made first: it sets the theme colours of its own
    ZApliElement::SetApliThema1Cr(T1);
    ZApliElement::SetApliThema2Cr(T2);
    apli.SetWhiteCr(White);
    ZPanelCarenderElement date;
    date.SetWidth(130);
    date.SetHeight(22);
    InitCarenderElm(&apli, &date);
    EXPECT_STREQ(date.GetSeparator(), "-");
    EXPECT_EQ(date.GetBackGroundC()->GetDefCr(), White);
    EXPECT_EQ(date.GetBackGroundC()->GetSelectCr(), T2);
    EXPECT_EQ(date.GetBackGroundC()->GetFocusCr(), T2);
    EXPECT_EQ(date.GetPenC()->GetOverCr(), T1);
    EXPECT_EQ(date.GetPolbuckC()->GetFocusCr(), T1);
    EXPECT_EQ(date.GetPolpenC()->GetDefCr(), 0xB2B2B2u) << "unnamed colours stay";
    EXPECT_EQ(date.GetFontable()->GetFontSize(), 10);
    EXPECT_EQ(date.GetFontable()->GetLeftIndent(), 5);
    EXPECT_EQ(date.GetFontable()->GetFormat(), 0x8024u);
    EXPECT_EQ(date.GetRMenu(), 259);

    // Eight dashes go in and seven come back.
    date.SetSeparator("--------");
    EXPECT_STREQ(date.GetSeparator(), "-------") << "kept to 7 bytes";

    // The grey ground differs from the colours expected below, so an undrawn pixel can't pass for
    // a drawn one.
    TestCanvas canvas(150, 30, RGB(200, 200, 200));
    date.SetLeft(6);
    date.SetTop(4);
    date.SetDrawLeft(canvas.LeftOffset());
    date.SetDrawTop(canvas.TopOffset());
    date.SetCaption("2024-03-05");
    date.Draw(canvas.dc());
    // Left 6 and top 4 count from 1, so the field starts at pixel (5, 3). This probe is (8, 6),
    // and the arrow's is (128, 13), seven pixels in from the right end.
    EXPECT_EQ(canvas.At(5 + 3, 3 + 3), White) << "the field";
    EXPECT_EQ(canvas.At(5 + 130 - 7, 3 + 10), 0xB2B2B2u) << "the arrow at the right edge";
    date.isSelect(1);
    date.Draw(canvas.dc());
    EXPECT_EQ(canvas.At(5 + 3, 3 + 3), T2) << "open";
}

TEST_F(DateCanvas, PictureWithTheMonthOpen)
{
    FixedClock clock(2024, 3, 20);
    ZApliElement apli;
    InitCarenderElm(&apli, date);
    date->SetCaption("2024-03-05");
    area->Draw();
    ClickField();
    // The picture is taken only at full height, and the pump after it lets pending painting
    // finish.
    ASSERT_TRUE(Rolled(173));
    PumpMessages();
    EXPECT_TRUE(SaveGallery("ZPanelCarenderElement", {host.hwnd(), pop->GetHWND()}));
}
