// The year calendar's rule editor as a user meets it: a click on a day fills the editor and
// brings it up over the disabled main window; each kind of rule, chosen with the radio
// buttons and the page's own fields, marks its days in the twelve month grids when OK is
// pressed; Cancel changes nothing; the by-date page's period follows the day count and
// "複数日"; the by-weekday page's ordinal follows the frequency; the close request goes to
// the year view, which ignores it; the pictures of both pages and of the marked year.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "DayElement.h"
#include "ElementCanvas.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZCarenderHensyuDialog.h"
#include "ZCarenderYearPanel.h"
#include "ZCheckBoxX.h"
#include "ZComboPopup.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCarenderElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTabBElement.h"
#include "core/ControlWindow.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

std::string DateOf(DayElement* c)
{
    // The cell is used without a check, so callers pass only cells they have taken from a grid.
    char text[32] = {};
    c->ConvertDayStr(text, "-");
    return text;
}

// Finds the cell of a date written as yyyy-mm-dd in the twelve grids, or null when the view does
// not show it. Several tests use the result at once, so their dates must lie in the year on view.
DayCarenderHensyuElement* CellOf(ZCarenderYearPanelArea& view, const std::string& date)
{
    for (int i = 0; i < 12; ++i) {
        DayRowList* grid = view.GetDayRowList(i);
        for (int r = 1; r <= grid->GetCount(); ++r)
            for (int c = 1; c <= 7; ++c) {
                DayElement* cell = grid->GetDayElement(r, c);
                // A grid also holds days of the neighbouring months: January's last week contains
                // 1 February 2024. Only the copy with month value 1 counts, so the cell found is
                // the one in the date's own month.
                if (cell->GetMonthValue() == 1 && DateOf(cell) == date)
                    return static_cast<DayCarenderHensyuElement*>(cell);
            }
    }
    return nullptr;
}

// Every in-month cell with a holiday flag or a name, as "date name" or "date name 休".
std::vector<std::string> Marked(ZCarenderYearPanelArea& view)
{
    // Months, rows and columns are walked in order, so the marks come out by date and the expected
    // lists can be compared as they are written.
    std::vector<std::string> out;
    for (int i = 0; i < 12; ++i) {
        DayRowList* grid = view.GetDayRowList(i);
        for (int r = 1; r <= grid->GetCount(); ++r)
            for (int c = 1; c <= 7; ++c) {
                auto* cell = static_cast<DayCarenderHensyuElement*>(grid->GetDayElement(r, c));
                // Copies of a day in a neighbouring month's grid are skipped; otherwise a mark
                // near a month's end could be listed twice.
                if (cell->GetMonthValue() != 1) continue;
                if (!cell->isHoriday() && !cell->GetDayName()[0]) continue;
                // The name is always preceded by a space, even when empty, so a holiday without a
                // name would read with two spaces before 休.
                std::string mark = DateOf(cell) + " " + cell->GetDayName();
                if (cell->isHoriday()) mark += " 休";
                out.push_back(mark);
            }
    }
    return out;
}

SIZE WindowSize(HWND w)
{
    RECT r{};
    GetWindowRect(w, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Records the system commands it hears, and where the focus was then.
class SysListener : public ZControl {
public:
    SysListener() : ZControl(Text("listener"), 0, 0, 10, 10) {}
    void Show(HWND parent, int id) override
    {
        SetHWND(ShowControlWindow(this, "ztest_rule_listener", WS_CHILD | WS_VISIBLE, parent, id));
    }
    // Returning 0 without any default handling ends the request here, so a close request is
    // recorded and closes nothing.
    LRESULT OnSysCommand(HWND, WPARAM w, LPARAM l) override
    {
        heard.push_back({WM_SYSCOMMAND, w, l});
        // Read during the message, since the focus may have moved again by the time the test
        // looks.
        focusWhenHeard = GetFocus();
        return 0;
    }
    std::vector<HostMessage> heard;
    HWND focusWhenHeard = nullptr;
};

class RuleEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Message boxes recorded by earlier tests are forgotten, so an empty record at the end of
        // a test speaks for that test.
        ModalRecorder::Clear();
        view.Show(host, 1);
        // Starting at January makes the twelve grids the calendar year 2024, which is where the
        // default period end of 2024-12-31 comes from.
        view->SetYearMonth(2024, 1);
        view->Draw();
    }
    void TearDown() override
    {
        // TearDown runs even when an assertion ended the test early, so the button is not left
        // held for the next test.
        elmtest::HoldLeftButton(false);
        // As every test of a canvas combo does: the shared lists forget their fields.
        for (ZCanpusPanelX* page :
             {static_cast<ZCanpusPanelX*>(Nichi()), static_cast<ZCanpusPanelX*>(Youbi())})
            if (ZComboPopup* pop = page->GetCanpusPanelArea()->GetComboPop()) pop->InitElm();
    }
    // The view leads to the dialog, the dialog to its panel and the panel to the two pages. The
    // helpers walk this chain at every call and store nothing.
    ZCarenderYearPanelArea& V() { return *view.get(); }
    ZCarenderHensyuDialog* Dialog() { return V().GetZCarenderHensyuDialog(); }
    ZCarenderHensyuPanel* Panel() { return Dialog()->GetZCarenderHensyuPanel(); }
    ZCarenderHensyuNichiPanel* Nichi() { return Panel()->GetZCarenderHensyuNichiPanel(); }
    ZCarenderHensyuYoubiPanel* Youbi() { return Panel()->GetZCarenderHensyuYoubiPanel(); }
    // The fields of a page are drawn on one canvas window, so clicks on them go to that window.
    // The radio buttons have windows of their own and are clicked directly.
    static HWND AreaOf(ZCanpusPanelX* page) { return page->GetCanpusPanelArea()->GetHWND(); }

    // A user's click on a day of the year view: the pointer comes over it, then the press
    // and release.
    void ClickDay(const std::string& date)
    {
        DayElement* cell = CellOf(V(), date);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_NE(cell, nullptr) << date;
        // The cell's position is in the view's client coordinates, so its middle can be clicked
        // without conversion.
        const int x = cell->GetLeft() + cell->GetWidth() / 2;
        const int y = cell->GetTop() + cell->GetHeight() / 2;
        input::Hover(view.hwnd(), x, y);
        input::Click(view.hwnd(), x, y);
        PumpMessages();
    }
    void Press(ZCanpusPanelX* page, ZPanelControlElement* e)
    {
        elmtest::ClickOn(AreaOf(page), e);
        elmtest::ParkPointerAfterQueue();
    }
    // Opens a combo of a page and picks its row `row` (from 0), as a user does.
    void Choose(ZCanpusPanelX* page, ZPanelComboBoxElement* combo, int row, int rows)
    {
        // Clicks the field to open its list; `rows` is the number of items the list should have,
        // and the steps below depend on it.
        Press(page, combo);
        ZComboPopup* pop = page->GetCanpusPanelArea()->GetComboPop();
        // With all rows in sight the row number gives the click position directly and no scroll
        // position is needed: row 5 of 7 lies at y = 110 in a list 140 high.
        ASSERT_EQ(combo->GetCurrentPopHeight(), rows * 20) << "every row in sight";
        ASSERT_TRUE(PumpUntil([&] { return WindowSize(pop->GetHWND()).cy == rows * 20; }, 3000));
        PostMessageA(pop->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(30, row * 20 + 10));
        input::Click(pop->GetHWND(), 30, row * 20 + 10);
        // The fields of a page share one popup, so it has to be closed, at height 0, before the
        // next field is opened. A timeout here does not fail by itself; it shows in the checks
        // that follow.
        PumpUntil([&] { return WindowSize(pop->GetHWND()).cy == 0; }, 3000);
        PumpMessages();
    }
    void ChooseWeekdayPage()
    {
        HWND radio = Panel()->GetYoubiRadio()->GetHWND();
        input::Click(radio, 9, 10);
        PumpMessages();
    }

    ZApliElement apli;  // made first: the editor's pages take its theme
    TestHost host{900, 720};
    Shown<ZCarenderYearPanelArea> view{Text(""), 0, 0, 881, 705, &apli};
};
}  // namespace

TEST_F(RuleEditorTest, AClickedDayFillsBothPagesAndBringsTheEditorUpOverTheMainWindow)
{
    // The window already exists once the view is shown, and a click on a day only fills it and
    // makes it visible.
    ASSERT_TRUE(IsWindow(Dialog()->GetHWND()));
    EXPECT_FALSE(IsWindowVisible(Dialog()->GetHWND())) << "hidden until a day is clicked";
    EXPECT_EQ(Dialog()->GetListener(), view.hwnd());
    EXPECT_EQ(Dialog()->isModal(), 1);
    // With an argument isHoriday sets the flag, without one it reads it. Flag and name are put in
    // before the click because the editor takes them from the clicked cell.
    CellOf(V(), "2024-01-08")->isHoriday(1);
    CellOf(V(), "2024-01-08")->SetDayName("成人の日");

    ClickDay("2024-01-08");
    HWND editor = Dialog()->GetHWND();
    EXPECT_TRUE(IsWindowVisible(editor));
    RECT main{}, at{};
    GetWindowRect(host.hwnd(), &main);
    GetWindowRect(editor, &at);
    EXPECT_EQ(at.left, main.left + 50);
    EXPECT_EQ(at.top, main.top + 50);
    EXPECT_EQ(at.right - at.left, 600);
    EXPECT_EQ(at.bottom - at.top, 500);
    EXPECT_FALSE(IsWindowEnabled(host.hwnd())) << "the main window waits for the editor";

    EXPECT_STREQ(Nichi()->GetStartCarender()->PeekCaption(), "2024-01-08");
    EXPECT_STREQ(Nichi()->GetStartYoubiLb()->PeekCaption(), "月");
    EXPECT_STREQ(Nichi()->GetEndCarender()->PeekCaption(), "2024-01-08");
    EXPECT_STREQ(Nichi()->GetEndYoubiLb()->PeekCaption(), "月");
    EXPECT_STREQ(Nichi()->GetNissuuLb()->PeekCaption(), "1");
    EXPECT_EQ(Nichi()->GetFukusuuCh()->isSelect(), 0);
    EXPECT_EQ(Nichi()->GetUpBt()->isEnable(), 0);
    EXPECT_EQ(Nichi()->GetYasumiCh()->isSelect(), 1);
    EXPECT_STREQ(Nichi()->GetKenmeiEd()->PeekCaption(), "成人の日");

    EXPECT_STREQ(Youbi()->GetStartCarender()->PeekCaption(), "2024-01-08");
    EXPECT_STREQ(Youbi()->GetYoubiCb()->PeekCaption(), "月曜日");
    EXPECT_STREQ(Youbi()->GetEndCarender()->PeekCaption(), "2024-12-31")
        << "the last day the view shows";
    EXPECT_STREQ(Youbi()->GetMonthSyuCb()->PeekCaption(), "毎週");
    EXPECT_STREQ(Youbi()->GetSyuNumCb()->PeekCaption(), "");
    // While the rule is weekly the ordinal has no meaning, so its field is both empty and
    // disabled.
    EXPECT_EQ(Youbi()->GetSyuNumCb()->isEnable(), 0);
    EXPECT_STREQ(Youbi()->GetKenmeiEd()->PeekCaption(), "成人の日");

    EXPECT_TRUE(IsWindowVisible(Nichi()->GetHWND())) << "日付で作成 is chosen at first";
    EXPECT_FALSE(IsWindowVisible(Youbi()->GetHWND()));
    ChooseWeekdayPage();
    EXPECT_TRUE(IsWindowVisible(Youbi()->GetHWND()));
    EXPECT_FALSE(IsWindowVisible(Nichi()->GetHWND()));
    // 8 January 2024 is a Monday and 31 December a Tuesday. The labels are read after the page is
    // chosen, because that is when they are written.
    EXPECT_STREQ(Youbi()->GetStartYoubiLb()->PeekCaption(), "月") << "prepared when chosen";
    EXPECT_STREQ(Youbi()->GetEndYoubiLb()->PeekCaption(), "火");
    Panel()->GetRadioPanel()->SelectBt(Panel()->GetNichiRadio());
    EXPECT_TRUE(IsWindowVisible(Nichi()->GetHWND()));

    // Another day replaces everything the first one wrote.
    Press(Nichi(), Nichi()->GetCancelBt());
    // The cancel before this is needed because the main window stays disabled while the editor is
    // up. This day carries neither flag nor name, so anything left from 8 January would show in
    // the checks.
    ClickDay("2024-03-14");
    EXPECT_STREQ(Nichi()->GetStartCarender()->PeekCaption(), "2024-03-14");
    EXPECT_EQ(Nichi()->GetYasumiCh()->isSelect(), 0) << "the day is no holiday";
    EXPECT_STREQ(Nichi()->GetKenmeiEd()->PeekCaption(), "");
    EXPECT_STREQ(Youbi()->GetYoubiCb()->PeekCaption(), "木曜日");
}

TEST_F(RuleEditorTest, ARunOfSeveralDaysIsMarkedWithItsNameAndHoliday)
{
    // The last day of January is clicked so that a run of two days crosses the month's end and has
    // to mark cells in two grids.
    ClickDay("2024-01-31");
    Press(Nichi(), Nichi()->GetFukusuuCh());
    EXPECT_EQ(Nichi()->GetUpBt()->isEnable(), 1) << "the arrows work once 複数日 is ticked";
    Press(Nichi(), Nichi()->GetUpBt());
    EXPECT_STREQ(Nichi()->GetNissuuLb()->PeekCaption(), "2");
    EXPECT_STREQ(Nichi()->GetEndCarender()->PeekCaption(), "2024-02-01");
    EXPECT_STREQ(Nichi()->GetEndYoubiLb()->PeekCaption(), "木");
    Nichi()->GetKenmeiEd()->SetCaption("棚卸");
    EXPECT_EQ(Nichi()->GetYasumiCh()->isSelect(), 0) << "the clicked day is no holiday";
    // The click copied the day's own state, unticked, so one press turns the holiday on for the
    // whole run.
    Press(Nichi(), Nichi()->GetYasumiCh());

    Press(Nichi(), Nichi()->GetOkBt());
    // The whole year is compared, so a day marked outside the run would fail here too.
    EXPECT_EQ(Marked(V()), (std::vector<std::string>{"2024-01-31 棚卸 休", "2024-02-01 棚卸 休"}));
    EXPECT_FALSE(IsWindowVisible(Dialog()->GetHWND())) << "OK puts the editor away";
    EXPECT_TRUE(IsWindowEnabled(host.hwnd()));
    EXPECT_EQ(V().IsUpdate(), 1);

    // The view shows the marks: a holiday cell is drawn in the holiday colour.
    PumpMessages();
    DayCarenderHensyuElement* cell = CellOf(V(), "2024-02-01");
    // A square of 4 by 4 pixels, starting 2 in from the cell's top left corner, samples the
    // background near the edge of the cell.
    RECT corner{cell->GetLeft() + 2, cell->GetTop() + 2, cell->GetLeft() + 6, cell->GetTop() + 6};
    EXPECT_TRUE(AreaColour(view.hwnd(), corner, cell->GetHoridayCr()));
    // The next day has no mark and is the counter-check: a view that painted every cell in the
    // holiday colour would pass the first test and fail this one.
    DayCarenderHensyuElement* plain = CellOf(V(), "2024-02-02");
    RECT plainCorner{plain->GetLeft() + 2, plain->GetTop() + 2, plain->GetLeft() + 6,
                     plain->GetTop() + 6};
    EXPECT_FALSE(AreaColour(view.hwnd(), plainCorner, cell->GetHoridayCr()));
}

TEST_F(RuleEditorTest, TheDayCountStaysWithinOneAndNinetyNineAndUntickingGoesBackToOneDay)
{
    ClickDay("2024-01-31");
    Press(Nichi(), Nichi()->GetDownBt());
    EXPECT_STREQ(Nichi()->GetNissuuLb()->PeekCaption(), "1") << "disabled until 複数日";
    Press(Nichi(), Nichi()->GetFukusuuCh());
    // Now the arrow is enabled, so it is the lower limit that keeps the count at 1, and the end
    // stays on the start day.
    Press(Nichi(), Nichi()->GetDownBt());
    EXPECT_STREQ(Nichi()->GetNissuuLb()->PeekCaption(), "1");
    EXPECT_STREQ(Nichi()->GetEndCarender()->PeekCaption(), "2024-01-31");
    // Written straight into the label to save 97 clicks. The first press of the arrow then gives
    // 99 and the second has to leave it there.
    Nichi()->GetNissuuLb()->SetCaption("98");
    Press(Nichi(), Nichi()->GetUpBt());
    Press(Nichi(), Nichi()->GetUpBt());
    EXPECT_STREQ(Nichi()->GetNissuuLb()->PeekCaption(), "99");
    // The start day counts as day one, so 99 days end 98 days after 31 January, on 8 May. As 98
    // days are 14 whole weeks, both ends are a Wednesday.
    EXPECT_STREQ(Nichi()->GetEndCarender()->PeekCaption(), "2024-05-08");
    EXPECT_STREQ(Nichi()->GetEndYoubiLb()->PeekCaption(), "水");

    // Unticking does more than disable the arrows: the count goes back to 1 and the end returns to
    // the start day with its weekday.
    Press(Nichi(), Nichi()->GetFukusuuCh());
    EXPECT_STREQ(Nichi()->GetNissuuLb()->PeekCaption(), "1");
    EXPECT_STREQ(Nichi()->GetEndCarender()->PeekCaption(), "2024-01-31");
    EXPECT_STREQ(Nichi()->GetEndYoubiLb()->PeekCaption(), "水");
    EXPECT_EQ(Nichi()->GetUpBt()->isEnable(), 0);
    Press(Nichi(), Nichi()->GetCancelBt());
}

TEST_F(RuleEditorTest, EachWeekdayRuleMarksItsDaysInsideThePeriod)
{
    // Ordinals count from the period's start, not from the month's: from 10 January the Mondays
    // are the 15th and 22nd, so the second is the 22nd. "Last" likewise stays inside the period:
    // with an end of 20 May the last Friday is the 17th, not the 31st.
    struct Case {
        const char* name;
        const char* clicked;
        int frequencyRow;  // 0 毎週, 1 毎月
        int ordinalRow;    // 0 第1 .. 3 第4, 4 最終; -1 left as the page sets it
        int weekdayRow;    // 0 日曜日 .. 6 土曜日
        const char* end;   // written over the end the view set; null keeps it
        // The year's complete list in date order, as Marked returns it.
        std::vector<std::string> want;
    } cases[] = {
        {"every Friday of May",
         "2024-05-01",
         0,
         -1,
         5,
         "2024-05-31",
         {"2024-05-03 祝", "2024-05-10 祝", "2024-05-17 祝", "2024-05-24 祝", "2024-05-31 祝"}},
        {"the second Monday from the period's first",
         "2024-01-10",
         1,
         1,
         1,
         nullptr,
         {"2024-01-22 祝", "2024-02-12 祝", "2024-03-11 祝", "2024-04-08 祝", "2024-05-13 祝",
          "2024-06-10 祝", "2024-07-08 祝", "2024-08-12 祝", "2024-09-09 祝", "2024-10-14 祝",
          "2024-11-11 祝", "2024-12-09 祝"}},
        {"the last Friday inside the period",
         "2024-01-01",
         1,
         4,
         5,
         "2024-05-20",
         {"2024-01-26 祝", "2024-02-23 祝", "2024-03-29 祝", "2024-04-26 祝", "2024-05-17 祝"}},
        {"the first Sunday of each month",
         "2024-10-01",
         1,
         -1,
         0,
         nullptr,
         {"2024-10-06 祝", "2024-11-03 祝", "2024-12-01 祝"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks of the case before are wiped first, since a rule only touches the days it matches
        // and Marked reads the whole year.
        V().AllDayRowInitSet();
        V().SetYearMonth(2024, 1);
        ClickDay(c.clicked);
        ChooseWeekdayPage();
        ASSERT_TRUE(IsWindowVisible(Youbi()->GetHWND()));
        ASSERT_FALSE(IsWindowVisible(Nichi()->GetHWND()));
        Choose(Youbi(), Youbi()->GetMonthSyuCb(), c.frequencyRow, 2);
        // Choosing 毎月 fills the ordinal by itself, which the last case relies on when it leaves
        // ordinalRow at -1.
        if (c.frequencyRow == 1) {
            EXPECT_STREQ(Youbi()->GetSyuNumCb()->PeekCaption(), "第1") << "毎月 starts at 第1";
            EXPECT_EQ(Youbi()->GetSyuNumCb()->isEnable(), 1);
        }
        if (c.ordinalRow >= 0) Choose(Youbi(), Youbi()->GetSyuNumCb(), c.ordinalRow, 5);
        // The click has preset the clicked day's own weekday, for 1 May 2024 a Wednesday, so the
        // wanted one is always chosen explicitly.
        Choose(Youbi(), Youbi()->GetYoubiCb(), c.weekdayRow, 7);
        // Written after the click, because the click sets the end to the last day on view.
        if (c.end) Youbi()->GetEndCarender()->SetCaption(c.end);
        Youbi()->GetKenmeiEd()->SetCaption("祝");
        Press(Youbi(), Youbi()->GetOkBt());
        EXPECT_EQ(Marked(V()), c.want);
        EXPECT_FALSE(IsWindowVisible(Dialog()->GetHWND()));
        // The next case starts from the by-date page again, as a user would find it.
        Panel()->GetRadioPanel()->SelectBt(Panel()->GetNichiRadio());
    }
}

TEST_F(RuleEditorTest, ARuleWithoutHolidayOrNameTakesBothAway)
{
    // Two neighbouring days are marked but the rule covers only the first, so the second shows
    // that clearing stops at the end of the period.
    for (const char* d : {"2024-06-03", "2024-06-04"}) {
        CellOf(V(), d)->isHoriday(1);
        CellOf(V(), d)->SetDayName("休業");
    }
    ClickDay("2024-06-03");
    // The box came up ticked from the day's flag, so this press unticks it; with the name emptied
    // as well, OK takes both away.
    Press(Nichi(), Nichi()->GetYasumiCh());
    EXPECT_EQ(Nichi()->GetYasumiCh()->isSelect(), 0);
    Nichi()->GetKenmeiEd()->SetCaption("");
    Press(Nichi(), Nichi()->GetOkBt());
    EXPECT_EQ(Marked(V()), (std::vector<std::string>{"2024-06-04 休業 休"}));
}

TEST_F(RuleEditorTest, CancelChangesNoDayAndPutsTheEditorAway)
{
    ClickDay("2024-02-12");
    // The period and the name are really altered before cancelling, so the checks show edits being
    // dropped and not merely an untouched editor.
    Press(Nichi(), Nichi()->GetFukusuuCh());
    Press(Nichi(), Nichi()->GetUpBt());
    Nichi()->GetKenmeiEd()->SetCaption("建国記念の日");
    Press(Nichi(), Nichi()->GetCancelBt());
    EXPECT_TRUE(Marked(V()).empty());
    // The view must not count as changed either, in contrast to OK, after which IsUpdate gives 1.
    EXPECT_EQ(V().IsUpdate(), 0);
    EXPECT_FALSE(IsWindowVisible(Dialog()->GetHWND()));
    EXPECT_TRUE(IsWindowEnabled(host.hwnd()));
}

// Empty fields and a period that ends before it starts mark nothing, and, as everywhere in
// the calendar, no message is shown.
TEST_F(RuleEditorTest, ARuleThatCannotMarkAnythingChangesNothingAndShowsNoMessage)
{
    ClickDay("2024-04-01");
    ChooseWeekdayPage();
    // The period's end is still 2024-12-31 from the click, so it now lies before the start and no
    // day is inside it.
    Youbi()->GetStartCarender()->SetCaption("2025-03-03");  // after the view's end
    Press(Youbi(), Youbi()->GetOkBt());
    EXPECT_TRUE(Marked(V()).empty());

    // Clicking the day again fills all the fields anew, so each part of the test spoils a single
    // field.
    ClickDay("2024-04-01");
    ChooseWeekdayPage();
    Youbi()->GetYoubiCb()->SetCaption("");
    Press(Youbi(), Youbi()->GetOkBt());
    EXPECT_TRUE(Marked(V()).empty());

    ClickDay("2024-04-01");
    // The weekday page is still chosen from the step above, so the by-date page is brought back
    // before its field is emptied and its OK pressed.
    Panel()->GetRadioPanel()->SelectBt(Panel()->GetNichiRadio());
    Nichi()->GetStartCarender()->SetCaption("");
    Press(Nichi(), Nichi()->GetOkBt());
    EXPECT_TRUE(Marked(V()).empty());
    EXPECT_TRUE(ModalRecorder::Calls().empty());
}

TEST_F(RuleEditorTest, TheOrdinalFollowsTheFrequency)
{
    ClickDay("2024-01-10");
    ChooseWeekdayPage();
    // Row 1 of 2 is 毎月; going back to row 0, 毎週, further down empties and disables the ordinal
    // again.
    Choose(Youbi(), Youbi()->GetMonthSyuCb(), 1, 2);
    EXPECT_STREQ(Youbi()->GetSyuNumCb()->PeekCaption(), "第1");
    Choose(Youbi(), Youbi()->GetSyuNumCb(), 2, 5);
    EXPECT_STREQ(Youbi()->GetSyuNumCb()->PeekCaption(), "第3");
    // Called directly while 毎月 is chosen: preparing sets the ordinal from the frequency and does
    // not keep a choice made before.
    Youbi()->PreparePanel();
    EXPECT_STREQ(Youbi()->GetSyuNumCb()->PeekCaption(), "第1") << "preparing again replaces 第3";
    Choose(Youbi(), Youbi()->GetMonthSyuCb(), 0, 2);
    EXPECT_STREQ(Youbi()->GetSyuNumCb()->PeekCaption(), "");
    EXPECT_EQ(Youbi()->GetSyuNumCb()->isEnable(), 0);
    Press(Youbi(), Youbi()->GetCancelBt());
}

TEST_F(RuleEditorTest, TheCloseRequestReachesTheYearViewWhichIgnoresIt)
{
    ClickDay("2024-01-10");
    HWND editor = Dialog()->GetHWND();
    // The editor hands the request to its listener, here the year view, and the checks show that
    // neither window goes away and that the editor stays in sight.
    SendMessageA(editor, WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpMessages();
    EXPECT_TRUE(IsWindow(editor));
    EXPECT_TRUE(IsWindowVisible(editor));
    EXPECT_TRUE(IsWindow(view.hwnd()));
    Press(Nichi(), Nichi()->GetCancelBt());
}

// The frame's own close request takes the focus and names the frame; the editor's passes
// the request on as it came.
TEST_F(RuleEditorTest, TheCloseRequestIsPassedOnAsItCameWithoutTakingTheFocus)
{
    Shown<SysListener> listener;
    listener.Show(host, 7);
    // The listener takes the year view's place for this one message.
    Dialog()->SetListener(listener.hwnd());
    ShowWindow(Dialog()->GetHWND(), SW_SHOW);
    // The focus is put on a known window so that a change made on the way to the listener would be
    // seen.
    SetFocus(host.hwnd());
    // The lParam is an arbitrary value, there to show that the editor does not replace it with one
    // of its own.
    SendMessageA(Dialog()->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 1234);
    // The view is put back before the first assertion, as an ASSERT could end the test here and
    // the listener's window does not outlive this function.
    Dialog()->SetListener(view.hwnd());
    ShowWindow(Dialog()->GetHWND(), SW_HIDE);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].wParam, static_cast<WPARAM>(SC_CLOSE));
    EXPECT_EQ(listener->heard[0].lParam, 1234);
    EXPECT_EQ(listener->focusWhenHeard, host.hwnd());
}

TEST_F(RuleEditorTest, PicturesOfBothPagesAndOfTheYearMarkedByARule)
{
    ClickDay("2024-01-31");
    Press(Nichi(), Nichi()->GetFukusuuCh());
    Press(Nichi(), Nichi()->GetUpBt());
    Nichi()->GetKenmeiEd()->SetCaption("棚卸");
    // Drawn explicitly, so that the name written with SetCaption is on the canvas when the picture
    // is taken.
    Nichi()->GetCanpusPanelArea()->Draw();
    PumpMessages();
    EXPECT_TRUE(SaveGallery("ZCarenderHensyuDialog", Dialog()->GetHWND()));
    ChooseWeekdayPage();
    // The three rows chosen are 毎月, 第2 and 月曜日, so the rule is the second Monday of each month.
    Choose(Youbi(), Youbi()->GetMonthSyuCb(), 1, 2);
    Choose(Youbi(), Youbi()->GetSyuNumCb(), 1, 5);
    Choose(Youbi(), Youbi()->GetYoubiCb(), 1, 7);
    Youbi()->GetKenmeiEd()->SetCaption("定休日");
    Youbi()->GetCanpusPanelArea()->Draw();
    PumpMessages();
    EXPECT_TRUE(SaveGallery("ZCarenderHensyuDialog_youbi", Dialog()->GetHWND()));
    // OK applies the page it stands on: the two-day run prepared on the by-date page is not
    // marked, or the count below would be higher.
    Press(Youbi(), Youbi()->GetOkBt());
    PumpMessages();
    // One Monday for each month from February to December makes 11.
    EXPECT_EQ(Marked(V()).size(), 11u) << "January has no second Monday after the 31st";
    EXPECT_TRUE(SaveGallery("ZCarenderYearPanelArea_rule", view.hwnd()));
}
