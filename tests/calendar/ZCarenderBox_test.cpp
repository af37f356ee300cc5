// The calendar box with the real month pop-up: opening on its date or today, a clicked
// day written with the separator and reported, reading its own caption back, closing,
// re-opening as the pop-up's last listener, emptying, the disabled box and the face.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Caption.h"
#include "DayElement.h"
#include "FixedClock.h"
#include "Gallery.h"
#include "Input.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "Shown.h"
#include "StateGallery.h"
#include "TestWindows.h"
#include "ZCarenderBox.h"
#include "ZCarenderPopup.h"
#include "ZComboBoxX.h"
#include "ZDaysX.h"
#include "ZLabelX.h"

namespace {
// The controls take their captions as char*, while string literals are const.
char* Text(const char* s) { return const_cast<char*>(s); }

constexpr int kW = 140;
constexpr int kH = 24;
constexpr int kId = 5;
// The notice as it arrives in WM_COMMAND: the control's id in the low word of wParam and the
// change code in the high word.
const WPARAM kChanged = MAKEWPARAM(kId, ZCARENDERBOX_CHANGED);

// Members are destroyed in reverse order, so the box goes first, then the pop-up it points to, and
// the host window that owns them last.
struct Box {
    TestHost host{400, 400};
    Shown<ZCarenderPopup> pop{Text(""), 0, 0, 0, 0};
    Shown<ZCarenderBox> box;
    explicit Box(const char* caption = "", const char* separator = "-")
        : box(Text(caption), 20, 20, kW, kH)
    {
        // The pop-up gets its window before the box is linked to it, so a press can open it
        // straight away.
        pop.Show(host, 0);
        box->SetCarenderPop(pop.get());
        box->SetSeparator(separator);
        box.Show(host, kId);
    }
    void Press(int x = 50, int y = 10)
    {
        // Sent straight to the box, so the system does no hit test and a test may pass coordinates
        // on or beyond the edge.
        SendMessageA(box.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    }
    void RollOut()
    {
        // The roll-down ticks are sent by hand, so the test does not wait for a real timer. Nine
        // ticks open the pop-up from height 0 to 173; the rest leave room to spare.
        for (int i = 0; i < 30; ++i) SendMessageA(pop.hwnd(), WM_TIMER, ZPOPUP_ROLL_TIMER, 0);
        PumpMessages();
    }
    int PopHeight() const
    {
        RECT r{};
        GetWindowRect(pop.hwnd(), &r);
        return r.bottom - r.top;
    }
    // The marked day and the month shown, as "y-m-d / y-m".
    std::string Shown() const
    {
        // Despite its name this is the marked day, which the box sets to its own date on opening.
        // GetDays holds the month on show, which paging can move away from it.
        const ZDaysX* t = pop->GetTodayDays();
        const ZDaysX* m = pop->GetDays();
        return std::to_string(t->GetYear()) + "-" + std::to_string(t->GetMonth()) + "-" +
               std::to_string(t->GetDay()) + " / " + std::to_string(m->GetYear()) + "-" +
               std::to_string(m->GetMonth());
    }
    // Hovers the grid at a cell (row, column from 1) and clicks there, as a user does.
    void ClickDay(int row, int column)
    {
        // The numbers are the grid's cell size, 28 by 20, plus half a cell. Row 2, column 3 gives
        // the point (70, 30).
        HWND grid = pop->GetCarenderDay()->GetHWND();
        POINT at{(column - 1) * 28 + 14, (row - 1) * 20 + 10};
        // The release is posted rather than sent, so that the grid's hover loop takes it from the
        // queue as it would a real click.
        input::HoverWhile(grid, at.x, at.y, [&] { PostMessageA(grid, WM_LBUTTONUP, 0, At(at.x, at.y)); });
        PumpMessages();
    }
    int Changes() const
    {
        // Both the code with the id and the sender's handle have to match, so commands from other
        // controls on the host are not counted.
        int n = 0;
        for (const HostMessage& m : host.received(WM_COMMAND))
            n += m.wParam == kChanged && m.lParam == reinterpret_cast<LPARAM>(box.hwnd());
        return n;
    }
};
}  // namespace

// A press makes the box the pop-up's listener, hands over its date and moves the focus to the
// pop-up. 31 December also shows that day and month arrive unchanged.
TEST(ZCarenderBox, AClickOpensThePopUpUnderTheBoxOnItsDate)
{
    Box f("2023-12-31");
    f.Press();
    EXPECT_EQ(f.box->isSelect(), 1);
    EXPECT_EQ(f.pop->GetListenerCtrl(), f.box.get());
    EXPECT_EQ(f.Shown(), "2023-12-31 / 2023-12");
    EXPECT_EQ(GetFocus(), f.pop.hwnd());
    f.RollOut();
    EXPECT_EQ(f.PopHeight(), 173);
    // The point just below the box's bottom left corner, in screen coordinates, is where the
    // pop-up has to stand.
    POINT under{0, kH};
    ClientToScreen(f.box.hwnd(), &under);
    RECT r{};
    GetWindowRect(f.pop.hwnd(), &r);
    EXPECT_EQ(r.left, under.x);
    EXPECT_EQ(r.top, under.y);
    EXPECT_TRUE(SaveGallery("ZCarenderBox_open", std::vector<HWND>{f.box.hwnd(), f.pop.hwnd()}));
}

TEST(ZCarenderBox, AnEmptyBoxOpensOnToday)
{
    // Declared before the box so that the fixed date already holds while the pop-up and the box
    // are built, and still does when they are used.
    FixedClock clock(2025, 11, 30);
    Box f("");
    f.Press();
    EXPECT_EQ(f.Shown(), "2025-11-30 / 2025-11");
}

// The box used to read its caption with "-" only, so a box writing "/" opened on year 0
// and a grid that kept the dates it showed before.
TEST(ZCarenderBox, ItReadsItsOwnCaptionBackWithEitherSeparator)
{
    FixedClock clock(2025, 11, 30);
    const struct {
        const char* caption;
        const char* separator;
        const char* shown;
    } cases[] = {
        {"2024/03/05", "/", "2024-3-5 / 2024-3"},
        {"2024-03-05", "/", "2024-3-5 / 2024-3"},
        {"2024-03-05", "-", "2024-3-5 / 2024-3"},
        {"20240305", "", "2024-3-5 / 2024-3"},
        {"2024年03年05", "年", "2024-3-5 / 2024-3"},
        {"いつか", "-", "2025-11-30 / 2025-11"},
        {"2024/13/05", "/", "2025-11-30 / 2025-11"},
    };
    // A caption is read with the box's separator, and "-" is accepted even if the box writes "/".
    // The separator may be empty or a character of several bytes such as 年. Text that is no date,
    // or has a month of 13, opens on today instead of an impossible month.
    for (const auto& c : cases) {
        Box f(c.caption, c.separator);
        f.Press();
        EXPECT_EQ(f.Shown(), c.shown) << c.caption << " with '" << c.separator << "'";
    }
}

TEST(ZCarenderBox, AClickedDayBecomesTheCaptionWithTheSeparatorAndIsReported)
{
    const struct {
        const char* separator;
        const char* caption;
    } cases[] = {{"/", "2024/03/05"}, {"", "20240305"}, {"-", "2024-03-05"}};
    for (const auto& c : cases) {
        Box f("2024-03-20", c.separator);
        Shown<ZLabelX> youbi(Text(""), 200, 20, 30, kH);
        youbi.Show(f.host, 9);
        f.box->SetYoubiLb(youbi.get());
        f.Press();
        f.RollOut();
        // Drops what the host heard during opening, so the count below covers the click alone.
        f.host.clear();
        f.ClickDay(2, 3);  // Tuesday 5 March 2024: the month starts on a Friday
        // Picking a day writes the caption, sets the weekday label and notifies the host once,
        // with the pop-up collapsing in the same step.
        EXPECT_EQ(CaptionOf(*f.box), c.caption);
        EXPECT_EQ(CaptionOf(*youbi), "火");
        EXPECT_EQ(f.Changes(), 1);
        EXPECT_EQ(f.PopHeight(), 0) << "collapsed";
        EXPECT_EQ(f.box->isSelect(), 1) << "open until the pop-up loses the focus";
        // The open flag is cleared through the pop-up's loss of focus, sent here by hand. The
        // count after it shows that closing does not report the same choice twice.
        SendMessageA(f.pop.hwnd(), WM_KILLFOCUS, 0, 0);
        EXPECT_EQ(f.box->isSelect(), 0);
        EXPECT_EQ(f.Changes(), 1);
    }
}

TEST(ZCarenderBox, APressOnTheBorderDoesNothingAndOnTheOpenBoxCloses)
{
    Box f("2024-03-05");
    // One point on or just past each of the four edges. A press counts strictly inside the box; x
    // = 0 and x = 140 are both refused.
    for (POINT p : {POINT{0, 10}, POINT{50, 0}, POINT{kW, 10}, POINT{50, kH}}) {
        f.Press(p.x, p.y);
        EXPECT_EQ(f.box->isSelect(), 0) << p.x << "," << p.y;
    }
    f.Press();
    f.RollOut();
    // On an open box the same press closes it and collapses the pop-up at once.
    f.Press();
    EXPECT_EQ(f.box->isSelect(), 0);
    EXPECT_EQ(f.PopHeight(), 0);
    f.Press();
    EXPECT_EQ(f.box->isSelect(), 1) << "the next click opens it again";
}

// The pop-up's closing notice to its last listener used to clear the flag of the opening
// under way when that listener was the box itself.
TEST(ZCarenderBox, ReopeningAsThePopUpsLastListenerLeavesItOpen)
{
    Box f("2024-03-05");
    f.Press();
    f.RollOut();
    f.Press();
    // The case needs the closed box to be still registered as listener. Opening then tells the
    // previous listener to let go, and that is the box itself.
    ASSERT_EQ(f.pop->GetListenerCtrl(), f.box.get());
    f.Press();
    EXPECT_EQ(f.box->isSelect(), 1);
    // The flag alone could be right while the pop-up stays shut, so the height is checked as well.
    f.RollOut();
    EXPECT_EQ(f.PopHeight(), 173);
}

// Opening by focus differs from opening by a click: the keyboard focus stays with the box here
// instead of moving to the pop-up. The box's own WM_KILLFOCUS must not close it either, since its
// state follows the pop-up.
TEST(ZCarenderBox, TheFocusOpensItAndKeepsTheFocusOnTheBox)
{
    Box f("2024-03-05");
    SetFocus(f.box.hwnd());
    PumpMessages();
    EXPECT_EQ(f.box->isSelect(), 1);
    EXPECT_EQ(GetFocus(), f.box.hwnd());
    EXPECT_EQ(f.Shown(), "2024-3-5 / 2024-3");
    SendMessageA(f.box.hwnd(), WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(f.box->isSelect(), 1) << "the box's own focus loss is ignored";
}

TEST(ZCarenderBox, EmptyingClearsTheBoxAndItsLabelAndReportsEvenWhenEmpty)
{
    Box f("2024-03-05");
    Shown<ZLabelX> youbi(Text(""), 200, 20, 30, kH);
    youbi.Show(f.host, 9);
    youbi->SetCaption(Text("火"));
    f.box->SetYoubiLb(youbi.get());
    SendMessageA(f.box.hwnd(), WM_COMMAND, ZCOMBO_CLEAR, 0);
    EXPECT_EQ(CaptionOf(*f.box), "");
    EXPECT_EQ(CaptionOf(*youbi), "");
    // The second clear changes nothing, yet the host is told again. A listener has to cope with a
    // notice that brings no new value.
    SendMessageA(f.box.hwnd(), WM_COMMAND, ZCOMBO_CLEAR, 0);
    EXPECT_EQ(f.Changes(), 2);
    SendMessageA(f.box.hwnd(), WM_COMMAND, 300, 0);
    EXPECT_EQ(f.Changes(), 2) << "other commands are ignored";
}

TEST(ZCarenderBox, ADisabledBoxIgnoresClicksFocusAndDaysAndShowsGrey)
{
    Box f("2024-03-05");
    f.box->isEnable(0);
    f.Press();
    SetFocus(f.box.hwnd());
    PumpMessages();
    EXPECT_EQ(f.box->isSelect(), 0);
    EXPECT_NE(f.pop->GetListenerCtrl(), f.box.get());
    // This is the message by which the pop-up reports a picked day, with its handle in lParam. It
    // is sent directly, because a disabled box does not open and so could not receive one through
    // a real click.
    SendMessageA(f.box.hwnd(), WM_LBUTTONUP, 0, reinterpret_cast<LPARAM>(f.pop.hwnd()));
    EXPECT_EQ(f.Changes(), 0);
    InvalidateRect(f.box.hwnd(), nullptr, TRUE);
    EXPECT_TRUE(AreaColour(f.box.hwnd(), RECT{0, 0, kW, 1}, 0xE0E0E0)) << "grey 2 frame";
    // This strip lies right of the date text and left of the triangle, so nothing but the
    // background colour should be in it.
    EXPECT_TRUE(AreaColour(f.box.hwnd(), RECT{kW - 30, 3, kW - 15, kH - 3}, 0xEEEEEE));
}

TEST(ZCarenderBox, TheFaceShowsTheOpenStateAndTheTriangle)
{
    Box f("2024-03-05");
    // Blue and red are set so that one row of frame pixels tells which state was drawn.
    f.box->GetPenC()->SetDefCr(RGB(0, 0, 255));
    f.box->GetPenC()->SetSelectCr(RGB(255, 0, 0));
    InvalidateRect(f.box.hwnd(), nullptr, TRUE);
    EXPECT_TRUE(AreaColour(f.box.hwnd(), RECT{0, 0, kW, 1}, RGB(0, 0, 255)));
    // A pixel inside the triangle, at (133, 11). It is a lighter grey while the box is closed and
    // a darker one while it is open.
    EXPECT_TRUE(AreaColour(f.box.hwnd(), RECT{kW - 7, kH / 2 - 1, kW - 6, kH / 2}, 0xB2B2B2));
    f.box->isSelect(1);
    EXPECT_TRUE(AreaColour(f.box.hwnd(), RECT{0, 0, kW, 1}, RGB(255, 0, 0))) << "open";
    EXPECT_TRUE(AreaColour(f.box.hwnd(), RECT{kW - 7, kH / 2 - 1, kW - 6, kH / 2}, 0x6F6F6F));
    f.box->isSelect(0);
    EXPECT_TRUE(SaveLooks<ZCarenderBox>("ZCarenderBox", kW, kH, [](int l, int t) {
        auto* b = new ZCarenderBox(Text("2024-03-05"), l, t, kW, kH);
        b->GetPenC()->SetDefCr(0xE0E0E0);
        return b;
    }));
}
