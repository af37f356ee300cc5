// The chart print dialog as a real window over a test host: the header's presets, the
// form's choices and their effect on the page and the page count, the job's name after
// the print button, and minimising that closes.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../print/PrintDialogParts.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "PrintChart.h"
#include "ShellFixture.h"
#include "TestWindows.h"
#include "ZCanpusPanelXArea.h"
#include "ZModalHook.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZStringList.h"
#include "model/CodeList.h"
#include "print/DataPrintDialog.h"

using printtest::Bar;
using printtest::Chart;
using printtest::MarketDays;

namespace {

// A window that records the messages the dialog sends its listener.
struct Listener {
    // The window procedure is static and has no instance to write to, so the messages go into one
    // list shared by the whole process. The constructor empties it, otherwise a test would count
    // the messages of the one before.
    static std::vector<HostMessage>& Seen()
    {
        static std::vector<HostMessage> seen;
        return seen;
    }
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM w, LPARAM l)
    {
        if (msg == WM_COMMAND || msg == WM_SYSCOMMAND) Seen().push_back({msg, w, l});
        // A system command is answered here and goes no further: DefWindowProc would destroy this
        // window on SC_CLOSE, and the destructor still needs the handle.
        return msg == WM_SYSCOMMAND ? 0 : DefWindowProcA(h, msg, w, l);
    }
    Listener()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "PrintListener";
        // The class stays registered for the life of the process. From the second Listener on,
        // this call fails because the name is taken, and the window is created from the first
        // registration.
        RegisterClassA(&wc);
        hwnd = CreateWindowA("PrintListener", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                             wc.hInstance, nullptr);
        Seen().clear();
    }
    ~Listener() { DestroyWindow(hwnd); }
    HWND hwnd;
};

// The string list counts from 1, so the loop runs up to and including GetElmCount().
std::vector<std::string> Items(ZPanelComboBoxElement* c)
{
    std::vector<std::string> out;
    ZStringList* list = c->GetStringList();
    for (int i = 1; i <= list->GetElmCount(); ++i) out.push_back(list->GetIndexStringElm(i)->GetStr());
    return out;
}

// Opens climb by 7 and start again every 80 bars, so they stay within 4000 to 4553. The close lies
// 50 above the open on odd bars and 50 below on even ones, inside the high and low at 100 either
// way. Bar 81 opens at 4007, closes at 4057 and has a volume of 1081. The date is left empty for
// Series to fill.
Bar Prices(int i)
{
    const double open = 4000 + 7 * (i % 80);
    return Bar{"", open, open + 100, open - 100, open + ((i % 2) ? 50 : -50), 1000 + i};
}

// Only the dates of the argument survive; prices and volume are replaced by position, so callers
// can pass bars full of zeros.
std::vector<Bar> Series(std::vector<Bar> dates)
{
    for (size_t i = 0; i < dates.size(); ++i) {
        Bar p = Prices(static_cast<int>(i));
        p.date = dates[i].date;
        dates[i] = p;
    }
    return dates;
}

// The page keeps the address of a chart's style, not a copy, so the charts must outlive the
// dialog. Members are destroyed in reverse order: dialog stays declared last, after the charts,
// the code, the application object and the windows it was given.
class PrintDialog : public testing::Test {
protected:
    void SetUp() override
    {
        apli = MakeApli(host.hwnd());
        code.SetCode("7203");
        code.SetName("サンプル工業");
        code.SetMarket("東証P");
        code.SetSector("輸送用機器");
        apli->SetCurrentCode(&code);
        // 2023 and 2024 daily; a yearly chart from 1986.
        daily = std::make_unique<Chart>("d", Series(MarketDays(2023, 1, 2, 480, Bar{})));
        daily->style.kijyunchi = 1000;
        std::snprintf(daily->style.today, sizeof daily->style.today, "%s", "2024-11-29");
        std::vector<Bar> years;
        for (int y = 1986; y <= 2024; ++y) years.push_back(Bar{std::to_string(y) + "-01-04", 0, 0, 0, 0, 0});
        yearly = std::make_unique<Chart>("y", Series(years));
        yearly->style.kijyunchi = 2000;
        dialog = std::make_unique<DataPrintDialog>(apli.get(), &daily->style, nullptr, nullptr, &yearly->style);
        dialog->Show(host.hwnd(), 0);
        dialog->SetListener(listener.hwnd);
        dialog->GetDataPanel()->InitPanel();
        PumpMessages();
    }
    // The window goes first, while the dialog object behind it still exists to receive the closing
    // messages; the object itself is freed with the fixture.
    void TearDown() override { DestroyWindow(dialog->GetHWND()); }

    // A value change of a form or header element, as the element reports it.
    void Change(ZPanelControlElement* e, const char* value)
    {
        // The notification carries only the element, not its new value, so the caption has to be
        // set before it is sent. SendMessage returns after the panel has handled it, and a test
        // can check the page on the next line.
        e->SetCaption(value);
        SendMessageA(dialog->GetDataPanel()->GetHWND(), WM_COMMAND, ZELEMENT_VALUE_CHANGED,
                     reinterpret_cast<LPARAM>(e));
    }
    std::string LastPage() { return dialog->GetDataHeader()->GetLastPageLb()->PeekCaption(); }
    DataPrintPaper* Page() { return dialog->GetDataPanel()->GetDataPaper(); }

    TestHost host{1200, 800};
    Listener listener;
    std::unique_ptr<ChartApliElement> apli;
    CodeElm code;
    std::unique_ptr<Chart> daily, yearly;
    std::unique_ptr<DataPrintDialog> dialog;
};

}  // namespace

TEST_F(PrintDialog, OpensWithTheHeadersPresetsAndTheChartsSettings)
{
    DataPrintHeader* h = dialog->GetDataHeader();
    DataPropertyPanel* f = dialog->GetDataForm();
    EXPECT_STREQ(h->GetMukiCombo()->PeekCaption(), "縦");
    EXPECT_STREQ(h->GetYousiCombo()->PeekCaption(), "A4");
    EXPECT_FALSE(h->GetYousiCombo()->isEnable());
    EXPECT_STREQ(h->GetYohakuCombo()->PeekCaption(), "狭い");
    EXPECT_EQ(h->GetYohakuCombo()->GetWidth(), 0) << "the margin choice is out of sight";
    EXPECT_FALSE(h->GetSetteiIconBt()->isEnable());
    EXPECT_STREQ(f->GetMeigaraText()->PeekCaption(), "サンプル工業");
    EXPECT_EQ(Items(f->GetKijyunchiCombo()), (std::vector<std::string>{"5000", "2000", "1000", "500", "200"}));
    EXPECT_STREQ(f->GetKijyunchiCombo()->PeekCaption(), "1000");
    // From January of the year on the application object to the newest bar.
    EXPECT_STREQ(h->GetPageEd()->PeekCaption(), "1");
    EXPECT_EQ(Page()->GetColumns(), 250);
    EXPECT_EQ(Page()->GetRows(), 350);
    EXPECT_EQ(Page()->GetPlotRect().right - Page()->GetPlotRect().left, 750);
    // Compares addresses: the page must draw from the very chart handed to the constructor.
    EXPECT_EQ(Page()->GetGraphData(), &daily->style);
    EXPECT_GE(Page()->GetLeft(), 20) << "a page wider than the panel starts at its left edge";
    UpdateWindow(dialog->GetHWND());
    SaveGallery("DataPrintDialogDaily", dialog->GetHWND());
}

TEST_F(PrintDialog, TheRangeAndTheBarWidthSetThePages)
{
    DataPropertyPanel* f = dialog->GetDataForm();
    // Each change is handled by itself, so the page passes through three half-set ranges; the
    // dates are checked only after the fourth.
    Change(f->GetFromYearCombo(), "2023");
    Change(f->GetFromMonthCombo(), "01");
    Change(f->GetToYearCombo(), "2023");
    Change(f->GetToMonthCombo(), "06");  // 2023-01-02 .. 2023-06-30: 130 market days
    EXPECT_STREQ(Page()->GetStartDate(), "2023-01-02");
    EXPECT_STREQ(Page()->GetEndDate(), "2023-06-30");
    // A wide bar takes two of the 250 columns, so a page holds 125 bars and 130 bars need a second
    // one.
    EXPECT_EQ(LastPage(), "2");
    Change(f->GetKeisenHabaCombo(), "小");
    // At one cell per bar a page holds 250 bars, and the same 130 fit on one.
    EXPECT_EQ(Page()->GetCellsPerBar(), 1);
    EXPECT_EQ(LastPage(), "1");
    // Back to two pages, so that there is a page 2 for the number 7 to be held to.
    Change(f->GetKeisenHabaCombo(), "大");
    Change(dialog->GetDataHeader()->GetPageEd(), "7");
    EXPECT_STREQ(dialog->GetDataHeader()->GetPageEd()->PeekCaption(), "2") << "kept within the pages";
    EXPECT_EQ(Page()->GetPageNo(), 2);
    SendMessageA(dialog->GetDataPanel()->GetHWND(), WM_COMMAND, ZPRINT_PREV_PAGE, 0);
    // The first command goes from page 2 to 1; this one must stay at 1 and not reach 0.
    SendMessageA(dialog->GetDataPanel()->GetHWND(), WM_COMMAND, ZPRINT_PREV_PAGE, 0);
    EXPECT_STREQ(dialog->GetDataHeader()->GetPageEd()->PeekCaption(), "1");
    Change(f->GetKijyunchiCombo(), "");
    EXPECT_EQ(Page()->GetKijyunchi(), 1000) << "an empty step keeps the step";
    Change(f->GetSaiteichiCombo(), "3000");
    EXPECT_EQ(Page()->GetSaiteichi(), 3000);
    Change(dialog->GetDataHeader()->GetMukiCombo(), "横");
    EXPECT_EQ(Page()->GetColumns(), 350);
    EXPECT_EQ(Page()->GetRows(), 250);
    EXPECT_GT(Page()->GetYousiWidth(), Page()->GetYousiHeight()) << "landscape paper";
    UpdateWindow(dialog->GetHWND());
    SaveGallery("DataPrintDialogLandscape", dialog->GetHWND());
}

TEST(PrintDialogThemes, TheDarkThemeColoursTheDialog)
{
    TestHost host{1200, 800};
    std::unique_ptr<ChartApliElement> apli = MakeApli(host.hwnd(), CHART_THEMA_DARK);
    CodeElm code;
    code.SetName("サンプル工業");
    apli->SetCurrentCode(&code);
    Chart chart("d", Series(MarketDays(2024, 1, 1, 200, Bar{})));
    chart.style.kijyunchi = 1000;
    DataPrintDialog dialog(apli.get(), &chart.style, nullptr, nullptr, nullptr);
    dialog.Show(host.hwnd(), 0);
    dialog.GetDataPanel()->InitPanel();
    dialog.UpdateThemaColor();
    PumpMessages();
    UpdateWindow(dialog.GetHWND());
    // Paints the child windows too before returning, since the check below reads pixels from the
    // screen and not from a stored colour.
    RedrawWindow(dialog.GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Reads one pixel near the bottom right corner of the control's client area. GetPixel gives
    // CLR_INVALID for a point outside the clipping region, so the window must be visible and large
    // enough.
    auto ground = [](ZControl* c) {
        HWND w = c->GetHWND();
        RECT r{};
        GetClientRect(w, &r);
        HDC dc = GetDC(w);
        const COLORREF at = GetPixel(dc, r.right - 30, r.bottom - 5);
        ReleaseDC(w, dc);
        return at;
    };
    EXPECT_EQ(ground(dialog.GetDataForm()->GetCanpusPanelArea()), apli->ThemaPageBackCr) << "the form";
    // Without this, the check above would also pass if both themes had the same ground colour.
    EXPECT_NE(apli->ThemaPageBackCr, MakeApli(host.hwnd())->ThemaPageBackCr) << "dark differs from light";
    SaveGallery("DataPrintDialogDark", dialog.GetHWND());
    DestroyWindow(dialog.GetHWND());
}

TEST_F(PrintDialog, AUsersChoicesInTheFormReachThePage)
{
    DataPropertyPanel* f = dialog->GetDataForm();
    const std::string pagesWide = LastPage();
    // Unlike Change, which sends the notification itself, this goes through the form, so the
    // element has to report its own change.
    ASSERT_TRUE(printtest::Choose(f, f->GetKeisenHabaCombo(), printtest::RowOf(f->GetKeisenHabaCombo(), "小")));
    EXPECT_STREQ(f->GetKeisenHabaCombo()->PeekCaption(), "小");
    EXPECT_EQ(Page()->GetCellsPerBar(), 1);
    // Compared as numbers, because as text "10" would come before "9".
    EXPECT_LT(std::stoi(LastPage()), std::stoi(pagesWide)) << "half as many pages";
    ASSERT_TRUE(printtest::Choose(f, f->GetSenHaisyokuCombo(), printtest::RowOf(f->GetSenHaisyokuCombo(), "グレー")));
    EXPECT_EQ(Page()->GetLook().lineColour, "グレー");
    printtest::ClickOn(f, f->GetSyoSenCh());
    EXPECT_FALSE(Page()->GetLook().smallLines) << "the cell lines' box, clicked off";
}

TEST_F(PrintDialog, TheYearlyChartTakesWholeYearsFromZero)
{
    DataPropertyPanel* f = dialog->GetDataForm();
    // Moves the month off January first, so that the "01" seen below can only come from the switch
    // to the yearly chart.
    Change(f->GetFromMonthCombo(), "05");
    Change(f->GetGraphCombo(), "年足");
    EXPECT_STREQ(f->GetFromMonthCombo()->PeekCaption(), "01");
    EXPECT_FALSE(f->GetFromMonthCombo()->isEnable());
    EXPECT_FALSE(f->GetToMonthCombo()->isEnable());
    EXPECT_STREQ(f->GetSaiteichiCombo()->PeekCaption(), "0");
    EXPECT_EQ(Page()->GetSaiteichi(), 0);
    EXPECT_EQ(Page()->GetGraphData(), &yearly->style);
    UpdateWindow(dialog->GetHWND());
    SaveGallery("DataPrintDialogYearly", dialog->GetHWND());
    Change(f->GetGraphCombo(), "日足");
    EXPECT_TRUE(f->GetFromMonthCombo()->isEnable());
}

TEST_F(PrintDialog, ThePrintButtonNamesTheJobAndAsksTheListener)
{
    SendMessageA(dialog->GetHWND(), WM_COMMAND, ZPRINT_PRINT_COMMAND, 0);
    EXPECT_STREQ(dialog->GetPrintTitle(), "サンプル工業日足");
    ASSERT_EQ(Listener::Seen().size(), 1u);
    EXPECT_EQ(Listener::Seen()[0].msg, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(LOWORD(Listener::Seen()[0].wParam), ZPRINT_PRINT_COMMAND);
    EXPECT_EQ(Listener::Seen()[0].lParam, reinterpret_cast<LPARAM>(dialog.get()));

    std::string longName = "a";
    // The single-byte "a" makes the length odd: 1 + 127 × 2 = 255 with two bytes to each ア. The
    // title must then be the name alone, without half of a two-byte character at its end.
    for (int i = 0; i < 127; ++i) longName += "ア";  // 255 bytes
    // No value change is sent, so the title has to be built from the caption as it stands when the
    // print command arrives.
    dialog->GetDataForm()->GetMeigaraText()->SetCaption(longName.c_str());
    SendMessageA(dialog->GetHWND(), WM_COMMAND, ZPRINT_PRINT_COMMAND, 0);
    EXPECT_EQ(std::string(dialog->GetPrintTitle()), longName) << "no room for a whole 日";

    // Drops the two print requests above, so that an empty list speaks for the next command alone.
    Listener::Seen().clear();
    SendMessageA(dialog->GetHWND(), WM_COMMAND, 323, 0);
    EXPECT_TRUE(Listener::Seen().empty()) << "other commands are ignored";
}

TEST_F(PrintDialog, MinimisingClosesThroughTheListener)
{
    SendMessageA(dialog->GetHWND(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_EQ(Listener::Seen().size(), 1u);
    EXPECT_EQ(Listener::Seen()[0].msg, static_cast<UINT>(WM_SYSCOMMAND));
    EXPECT_EQ(Listener::Seen()[0].wParam, static_cast<WPARAM>(SC_CLOSE));
    EXPECT_EQ(Listener::Seen()[0].lParam, reinterpret_cast<LPARAM>(dialog.get()));
    // The listener only records the close request, so the dialog's window still exists here and
    // can be asked whether it was minimised.
    EXPECT_FALSE(IsIconic(dialog->GetHWND()));
}

TEST_F(PrintDialog, TheToMonthsDeleteCommandPrintsUpToTheNewestBar)
{
    DataPropertyPanel* f = dialog->GetDataForm();
    Change(f->GetFromYearCombo(), "2023");
    Change(f->GetFromMonthCombo(), "01");
    Change(f->GetToYearCombo(), "2023");
    Change(f->GetToMonthCombo(), "06");
    ASSERT_STREQ(Page()->GetEndDate(), "2023-06-30");
    const std::string bounded = LastPage();
    // A right click on a choice, and "削除" chosen in its menu.
    auto clear = [&](ZPanelComboBoxElement* choice) {
        ModalRecorder::Clear();
        // The answer must be waiting before the click, because the menu is modal and is answered
        // while the click is being handled.
        ModalRecorder::Answer(ZCANPUS_CLEAR);
        HWND area = f->GetCanpusPanelArea()->GetHWND();
        const POINT p = printtest::Middle(choice);
        input::Hover(area, p.x, p.y);
        input::RightClick(area, p.x, p.y);
        PumpMessages();
        const auto calls = ModalRecorder::Calls();
        // The emptiness test comes first because back() on an empty vector is undefined.
        return !calls.empty() && calls.back().kind == ZMODAL_POPUPMENU;
    };
    ASSERT_TRUE(clear(f->GetToYearCombo())) << "the to-year has the choice's menu";
    EXPECT_STREQ(f->GetToYearCombo()->PeekCaption(), "");
    // Must use the same arguments as SetUp; Series keeps the dates, so the last one here is the
    // chart's newest bar.
    const std::string newest = MarketDays(2023, 1, 2, 480, Bar{}).back().date;
    EXPECT_EQ(std::string(Page()->GetEndDate()), newest) << "up to the newest bar";
    // All 480 bars at 125 to a page make four pages, against two for the 130 bars up to June.
    EXPECT_GT(std::stoi(LastPage()), std::stoi(bounded));
    ASSERT_TRUE(clear(f->GetToMonthCombo())) << "the to-month has the choice's menu";
    EXPECT_STREQ(f->GetToMonthCombo()->PeekCaption(), "");
    // With the year already empty, clearing the month as well must leave the end date where it
    // was.
    EXPECT_EQ(std::string(Page()->GetEndDate()), newest);
}
