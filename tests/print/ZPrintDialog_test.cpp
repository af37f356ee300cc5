// The print dialogs as an application uses them: the vertical dialog's property panel
// drives the page-number, date and title texts of the page, the print and PDF tool-bar
// operations send every page to the test prefix's printer while the dialog is dimmed,
// closing and minimising go to the base window, and both layouts are laid out.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include <winspool.h>

#include <string>
#include <vector>

#include "FilePrinter.h"
#include "Gallery.h"
#include "ModalRecorder.h"
#include "PrintDialogParts.h"
#include "ShadowPanel.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZApliElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTabBElement.h"
#include "ZSizeBar.h"
#include "ZTitleBar.h"
#include "Divider.h"
#include "core/ControlWindow.h"

using namespace printtest;

namespace {

// The application's window that the dialog's close goes to.
class BaseWindow : public ZControl {
public:
    BaseWindow() : ZControl(Text(""), 0, 0, 10, 10) {}
    void Show(HWND parent, int id) override
    {
        SetHWND(ShowControlWindow(this, "ztest_print_base", WS_CHILD | WS_VISIBLE, parent, id));
    }
    // Records the message and answers 0 without closing anything, so a test can see both what the
    // dialog sent and that the dialog leaves the outcome to its owner.
    LRESULT OnSysCommand(HWND, WPARAM w, LPARAM l) override
    {
        heard.push_back({WM_SYSCOMMAND, w, l});
        return 0;
    }
    std::vector<HostMessage> heard;
};

// A vertical dialog that, as an application does, relays the header's print command to
// its print operation.
class AppDialog : public PagedDialog<ZPrintDialogVertical> {
public:
    AppDialog(ZApliElement* apli, int w, int h) : PagedDialog(apli, w, h) {}
    // The print command ends here and does not reach the base class. Other commands, such as the
    // property panel's changes, must still go on to ZPrintDialogVertical, or the dialog would stop
    // reacting to them.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override
    {
        // The command id is in the low word of wParam; the high word can carry a notification
        // code, so the whole value is not compared.
        if (LOWORD(wParam) == ZPRINT_PRINT_COMMAND) return OnCommandToolBarPrintIcon(hwnd, 0, 0);
        return ZPrintDialogVertical::OnCommand(hwnd, wParam, lParam);
    }
};

// Turns position and size into edges, with right and bottom exclusive as in a Windows RECT: a
// control at 3, 33 that is 100 wide and 30 high gives {3, 33, 103, 63}. The numbers are relative
// to the control's parent, so controls with different parents cannot be compared directly.
RECT PlaceOf(ZControl* c)
{
    return RECT{c->GetLeft(), c->GetTop(), c->GetLeft() + c->GetWidth(),
                c->GetTop() + c->GetHeight()};
}

// Checks the four edges separately, so a failure names the control and shows which edge moved.
void ExpectPlace(ZControl* c, RECT want, const char* name)
{
    const RECT r = PlaceOf(c);
    EXPECT_EQ(r.left, want.left) << name;
    EXPECT_EQ(r.top, want.top) << name;
    EXPECT_EQ(r.right, want.right) << name;
    EXPECT_EQ(r.bottom, want.bottom) << name;
}

// Builds the texts expected on the printed pages: Marks(1, 3, 3) gives "1 / 3", "2 / 3", "3 / 3".
// The result is empty when first is greater than last.
std::vector<std::string> Marks(int first, int last, int of)
{
    std::vector<std::string> v;
    for (int n = first; n <= last; ++n)
        v.push_back(std::to_string(n) + " / " + std::to_string(of));
    return v;
}

class VerticalDialogTest : public testing::Test {
protected:
    // The order matters: the base window needs its handle before the dialog can be given it, and
    // the page gets its fixed date before it is first shown, so the footer does not depend on the
    // day of the run. InitPanel comes after Show, when the windows exist.
    void SetUp() override
    {
        ModalRecorder::Clear();
        base.Show(host, 9);
        dialog->SetBaseHWND(base.hwnd());
        char date[] = "2026/12/15";
        dialog->Paged()->SetTime(date);
        dialog.Show(host, 1);
        dialog->GetPrintPanel()->InitPanel();
        dialog->ViewDialog();
        PumpMessages();
    }
    // The handlers set by the tests capture locals of the test body by reference. Those are gone
    // once the body ends, so the handler is dropped before the fixture's windows are torn down.
    void TearDown() override { ModalRecorder::Handler(nullptr); }
    ZPrintPropertyPanel* Side() const { return dialog->GetPropertyPanel(); }
    PagedPaper* Paper() const { return dialog->Paged(); }
    // Counts the dark pixels in one third of a header or footer band: 0 is left, 1 is centre, 2 is
    // right. It reads the page's memory DC, so windows lying over the page on the screen do not
    // change the count.
    int Ink(const RECT& band, int third) const
    {
        return DarkPixels(Paper()->GetMemHDC(), Third(band, third));
    }
    ZApliElement apli;  // made first: it sets the theme colours
    TestHost host{300, 200};
    // Declared after the host and before the dialog. Members are destroyed in reverse order, so
    // the dialog goes before the base window whose handle it was given, and both go before the
    // host they were shown in.
    Shown<BaseWindow> base;
    Shown<AppDialog> dialog{&apli, 1100, 760};
};

TEST_F(VerticalDialogTest, TheFrameHoldsTitleHeaderAndADividerWithThePanelsOnEitherSide)
{
    RECT c{};
    GetClientRect(dialog.hwnd(), &c);
    // The frame is built from fixed parts: bars 3 pixels thick, then a title bar and a header of
    // 30 each. The divider therefore starts at 3 + 30 + 30 = 63 and gets what is left above the
    // bottom bar.
    const int w = c.right, h = c.bottom;
    ExpectPlace(dialog->GetLeftBar(), {0, 0, 3, h}, "left bar");
    ExpectPlace(dialog->GetRightBar(), {w - 3, 0, w, h}, "right bar");
    ExpectPlace(dialog->GetTopBar(), {3, 0, w - 3, 3}, "top bar");
    ExpectPlace(dialog->GetBottomBar(), {3, h - 3, w - 3, h}, "bottom bar");
    ExpectPlace(dialog->GetTitleBar(), {3, 3, w - 3, 33}, "title bar");
    ExpectPlace(dialog->GetPrintHeader(), {3, 33, w - 3, 63}, "header");
    ExpectPlace(dialog->GetVertDivider(), {3, 63, w - 3, h - 3}, "divider");
    HWND divider = dialog->GetVertDivider()->GetHWND();
    // Both panels are children of the divider, so their positions below count from the divider's
    // corner and not from the dialog's.
    EXPECT_EQ(GetParent(dialog->GetPrintPanel()->GetHWND()), divider);
    EXPECT_EQ(GetParent(Side()->GetHWND()), divider);
    Divider2* bar = dialog->GetVertDivider()->GetDivider2();
    EXPECT_EQ(bar->GetLeft(), 500);
    EXPECT_EQ(bar->GetPrevPosition(), 500);
    EXPECT_EQ(bar->GetMainP(), 1) << "collapses to the right";
    EXPECT_EQ(bar->IsCloseBl(), 0);
    // The height is the client height less 63 above the divider and 3 for the bottom bar. With a
    // client area 760 high, the page panel is 694 high.
    ExpectPlace(dialog->GetPrintPanel(), {0, 0, 500, h - 66}, "page panel");
    EXPECT_EQ(Side()->GetLeft(), 500 + bar->GetWidth());
    EXPECT_EQ(Paper()->GetZPrintPropertyPanel(), Side());
    ZPrintHeader* header = dialog->GetPrintHeader();
    ASSERT_TRUE(Choose(header, header->GetKakudaiCombo(), RowOf(header->GetKakudaiCombo(), "50%")));
    SaveGallery("ZPrintDialogVertical", dialog.hwnd());
}

TEST_F(VerticalDialogTest, ThePropertyPanelLaysItsSectionsOut)
{
    ZPrintPropertyPanel& p = *Side();
    RECT c{};
    GetClientRect(p.GetHWND(), &c);
    // Section labels start at 20 and end 10 short of the right edge: in a client area 330 wide the
    // width is 300, and a label runs from 20 to 320.
    const int width = c.right - 30;
    struct Case {
        const char* name;
        ZPanelControlElement* e;
        RECT want;
    };
    // Sections begin 70 apart, at 10, 80 and 150, with their first row of controls 35 below the
    // label. Rows are 25 high, and the title's edit follows 30 below its tick box, at 215. The
    // title's position combo shares the column of the page number's, 195 to 275.
    const Case cases[] = {
        {"ページ", p.GetSectionLabel(0), {20, 10, 20 + width, 35}},
        {"pageCh", p.GetPageCh(), {30, 45, 105, 70}},
        {"pageBand", p.GetPageBandCombo(), {110, 45, 190, 70}},
        {"pageIchi", p.GetPageIchiCombo(), {195, 45, 275, 70}},
        {"日付", p.GetSectionLabel(1), {20, 80, 20 + width, 105}},
        {"hidukeCh", p.GetHidukeCh(), {30, 115, 105, 140}},
        {"タイトル", p.GetSectionLabel(2), {20, 150, 20 + width, 175}},
        {"titleCh", p.GetTitleCh(), {30, 185, 105, 210}},
        {"titleIchi", p.GetTitleFontIchiCm(), {195, 185, 275, 210}},
        {"titleEd", p.GetTitleEd(), {30, 215, 275, 240}},
    };
    for (const Case& k : cases) {
        const ZPanelControlElement* e = k.e;
        EXPECT_EQ(e->GetLeft(), k.want.left) << k.name;
        EXPECT_EQ(e->GetTop(), k.want.top) << k.name;
        EXPECT_EQ(e->GetLeft() + e->GetWidth(), k.want.right) << k.name;
        EXPECT_EQ(e->GetTop() + e->GetHeight(), k.want.bottom) << k.name;
    }
    EXPECT_STREQ(p.GetSectionLabel(0)->PeekCaption(), "ページ");
    EXPECT_STREQ(p.GetSectionLabel(2)->PeekCaption(), "タイトル");
    EXPECT_EQ(p.GetLabelCount(), 5);
    EXPECT_EQ(p.GetViewWidth(), 330);
    EXPECT_EQ(p.GetViewHeight(), 500);
    SaveGallery("ZPrintPropertyPanel", p.GetHWND());
}

TEST_F(VerticalDialogTest, ThePropertyPanelStartsAtTheDefaults)
{
    ZPrintTextChoices c;
    Side()->ReadTextChoices(&c);
    struct Case {
        const char* what;
        // Refers into the struct filled above instead of copying it, so that struct has to outlive
        // the table.
        const ZPrintTextChoice& choice;
        const char* band;
        const char* align;
    };
    const Case cases[] = {{"page", c.page, "ヘッダー", "右寄せ"},
                          {"date", c.date, "フッター", "右寄せ"},
                          {"title", c.title, "ヘッダー", "左寄せ"}};
    for (const Case& k : cases) {
        EXPECT_EQ(k.choice.show, 1) << k.what;
        EXPECT_STREQ(k.choice.band, k.band) << k.what;
        EXPECT_STREQ(k.choice.align, k.align) << k.what;
    }
    // The title is ticked from the start but has no text, which is why the header's left third
    // stays blank until something is typed.
    EXPECT_STREQ(c.titleText, "");
    EXPECT_STREQ(Side()->GetPageCh()->GetCheckBoxTitle(), "表示");
}

// What the user sets beside the page view shows on the page at once.
TEST_F(VerticalDialogTest, TheSidePanelDrivesThePageTextsAtOnce)
{
    const RECT header = Paper()->GetHeaderRect();
    const RECT footer = Paper()->GetFooterRect();
    // These three checks fix the starting picture. Without them, the later checks for zero ink
    // would also pass on a page that had drawn nothing.
    EXPECT_GT(Ink(header, 2), 0) << "the page number, right in the header";
    EXPECT_EQ(Ink(header, 0), 0) << "no title yet";
    EXPECT_GT(Ink(footer, 2), 0) << "the date, right in the footer";

    // The date starts ticked, so a single click clears it.
    ClickOn(Side(), Side()->GetHidukeCh());
    EXPECT_EQ(Side()->GetHidukeCh()->isSelect(), 0);
    EXPECT_EQ(Ink(footer, 2), 0) << "the date went with its tick";
    EXPECT_GT(Ink(header, 2), 0) << "the page number stays";

    // The click puts the keyboard focus in the edit; the characters on the next line go to
    // whichever window has the focus.
    ClickOn(Side(), Side()->GetTitleEd());
    input::Char(GetFocus(), "Monthly report");
    PumpMessages();
    const int centre = RowOf(Side()->GetPageIchiCombo(), "中央");
    ASSERT_TRUE(Choose(Side(), Side()->GetPageIchiCombo(), centre));  // also leaves the title
    EXPECT_STREQ(Side()->GetTitleEd()->PeekCaption(), "Monthly report");
    EXPECT_GT(Ink(header, 0), 0) << "the title, left in the header";
    EXPECT_GT(Ink(header, 1), 0) << "the page number, centred";
    // The right third must be blank again: the page number has moved to the centre, and the page
    // was cleared before it was redrawn.
    EXPECT_EQ(Ink(header, 2), 0);
    SaveGallery("ZPrintDialogVertical_texts", dialog->GetPrintPanel()->GetHWND());
}

TEST_F(VerticalDialogTest, ThePrintButtonPrintsEveryPageThroughTheSystemDialogWhileDimmed)
{
    ASSERT_TRUE(EnsureFilePrinter()) << "the test printer could not be installed";
    // A file left from an earlier run could otherwise be read as this run's output if nothing were
    // printed.
    DeleteFileA(PrinterPortFile().c_str());
    ZPrintHeader* h = dialog->GetPrintHeader();
    // Moves to page 2 so that the page shown and the start of the document differ. The system
    // dialog should then propose 2 as the first page, while the printed marks still have to begin
    // at 1.
    ClickOn(h, h->GetNextPageBt());
    ASSERT_STREQ(h->GetPageEd()->PeekCaption(), "2");
    snprintf(dialog->GetPrintTitle(), 256, "%s", "月次");
    PrintDialogAnswer answer;
    bool dimmed = false;
    // The handler runs in the middle of the modal call, which is the moment to see whether the
    // shadow is up; after the click has returned it is hidden again. Modal calls other than the
    // print dialog are answered with IDOK.
    ModalRecorder::Handler([&](ZModalCall* c) {
        dimmed = IsWindowVisible(dialog->GetShadowPanel()->GetHWND()) != 0;
        return c->kind == ZMODAL_PRINTDLG ? AnswerPrintDialog(c, &answer) : IDOK;
    });
    // The click travels from the header to the page panel, rises to the dialog, and is turned by
    // AppDialog::OnCommand into the print operation. The checks below rely on the job being
    // finished when ClickOn returns.
    ClickOn(h, h->GetPrintIconBt());
    const int pages = Paper()->GetMaxPage();
    EXPECT_EQ(answer.proposedFrom, 2) << "the page box proposes the first page";
    EXPECT_EQ(answer.proposedTo, pages);
    EXPECT_TRUE(dimmed) << "the shadow covers the dialog while it prints";
    EXPECT_FALSE(IsWindowVisible(dialog->GetShadowPanel()->GetHWND()));
    PostScriptPages ps = ReadPostScript(PrinterPortFile());
    EXPECT_EQ(ps.pages, pages);
    // Comparing the list of marks covers content and order: a repeated, missing or swapped page
    // fails here even when the page count is right.
    EXPECT_EQ(ps.marks, Marks(1, pages, pages));
    EXPECT_EQ(ps.paperSize, "A4");
}

TEST_F(VerticalDialogTest, ThePdfOperationWritesTheWholeDocumentInTheHeadersPaper)
{
    ASSERT_TRUE(EnsureFilePrinter()) << "the test printer could not be installed";
    ZPrintHeader* h = dialog->GetPrintHeader();
    // Turns the page to landscape before writing, so the orientation read from the file shows that
    // the header's choice was used and not the portrait default.
    ASSERT_TRUE(Choose(h, h->GetMukiCombo(), RowOf(h->GetMukiCombo(), "横")));
    ClickOn(h, h->GetNextPageBt());
    snprintf(dialog->GetPrintTitle(), 256, "%s", "月次報告");
    TempDir dir("printdialog");
    const std::string target = dir.File("報告.pdf");
    std::string proposed;
    // lpstrFile serves both ways: it arrives holding the proposed name and must leave holding the
    // chosen path. The proposal is therefore copied out before the buffer is overwritten, within
    // the nMaxFile limit. TRUE stands for a confirmed dialog, and other modal calls are answered
    // with FALSE.
    ModalRecorder::Handler([&](ZModalCall* c) -> INT_PTR {
        if (c->kind != ZMODAL_SAVEFILE) return FALSE;
        auto* ofn = static_cast<OPENFILENAMEA*>(c->data);
        proposed = ofn->lpstrFile;
        snprintf(ofn->lpstrFile, ofn->nMaxFile, "%s", target.c_str());
        return TRUE;
    });
    // Calls the operation directly, without a tool-bar click. The handler has to be in place
    // first, since the file name is asked for during this call.
    dialog->OnCommandToolBarPDFIcon(dialog.hwnd(), 0, 0);
    const int pages = Paper()->GetMaxPage();
    EXPECT_EQ(proposed, "月次報告");
    PostScriptPages ps = ReadPostScript(target);
    EXPECT_EQ(ps.pages, pages);
    EXPECT_EQ(ps.marks, Marks(1, pages, pages)) << "not only from the page box on";
    EXPECT_EQ(ps.orientation, "Landscape");
    EXPECT_TRUE(RenderFirstPageToGallery(target, "ZPrintDialog_pdf_page1"))
        << "Ghostscript rendered no picture";
    // The sheet read the way it is turned: wider than high, the page's first block at the
    // top left of its data area, nothing of it elsewhere.
    const ColourPage sheet = RenderPageAsItReads(target, 1, 50);
    ASSERT_GT(sheet.width, 0) << "Ghostscript rendered nothing";
    EXPECT_GT(sheet.width, sheet.height);
    // Takes a pixel as 0xRRGGBB and accepts strong red with little green: 0xC02020 passes, while
    // white, 0xFFFFFF, fails on its green part. Blue is not looked at.
    const auto red = [](uint32_t c) { return (c >> 16 & 0xFF) > 0xA0 && (c >> 8 & 0xFF) < 0x80; };
    EXPECT_GT(PixelsIn(sheet, 0, 0, 0.3, 0.3, red), 100) << "the block at the top left";
    // The areas are fractions of the sheet. If the whole sheet has as many red pixels as its top
    // left corner, none lie outside that corner, so a wrongly turned or shifted page fails.
    EXPECT_EQ(PixelsIn(sheet, 0, 0, 1, 1, red), PixelsIn(sheet, 0, 0, 0.3, 0.3, red)) << "and nowhere else";
}

TEST_F(VerticalDialogTest, MinimisingOrClosingGoesToTheBaseWindowAsAClose)
{
    // Both commands must arrive as SC_CLOSE, so minimising is translated and not passed on as it
    // came.
    for (WPARAM command : {WPARAM(SC_MINIMIZE), WPARAM(SC_CLOSE)}) {
        base->heard.clear();
        // SendMessage returns after the dialog has handled the command, so the base window's
        // record can be read at once, without pumping messages.
        SendMessageA(dialog.hwnd(), WM_SYSCOMMAND, command, 0);
        ASSERT_EQ(base->heard.size(), 1u) << command;
        EXPECT_EQ(base->heard[0].wParam, WPARAM(SC_CLOSE));
        // The pointer is converted to ZDialogControlX* before it becomes an integer. A base class
        // can lie at a different address within the object, so the comparison has to use the type
        // that the message carries.
        EXPECT_EQ(base->heard[0].lParam,
                  reinterpret_cast<LPARAM>(static_cast<ZDialogControlX*>(dialog.get())));
        EXPECT_TRUE(IsWindowVisible(dialog.hwnd())) << "the owner decides";
    }
    // With no base window there is nobody to ask. The command must then be swallowed, not fall
    // through to the default handling, which would minimise the window.
    dialog->SetBaseHWND(nullptr);
    base->heard.clear();
    SendMessageA(dialog.hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(base->heard.empty());
    EXPECT_FALSE(IsIconic(dialog.hwnd())) << "without a base window nothing happens";
}

TEST_F(VerticalDialogTest, HidingTheDialogClosesAnOpenListFirst)
{
    ZPrintHeader* h = dialog->GetPrintHeader();
    ZComboPopup* pop = h->GetCanpusPanelArea()->GetComboPop();
    ClickOn(h, h->GetYousiCombo());
    // The list opens over time, so the test waits until it has some height; hiding the dialog
    // before that would not exercise an open list.
    ASSERT_TRUE(PumpUntil([&] { return PopupHeight(pop) > 0; }, 3000));
    dialog->HideDialog();
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(pop->GetHWND()));
    EXPECT_FALSE(IsWindowVisible(dialog.hwnd()));
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    dialog->ViewDialog();
    PumpMessages();
    // The same window handle is visible again, so hiding keeps the window and does not destroy it.
    EXPECT_TRUE(IsWindowVisible(dialog.hwnd()));
}

TEST(ZPrintDialog, TheHeaderSitsUnderTheTitleBarAndThePagePanelFillsTheRest)
{
    ZApliElement apli;
    TestHost host(300, 200);
    Shown<PagedDialog<ZPrintDialog>> dialog(&apli, 900, 700);
    dialog.Show(host, 1);
    dialog->GetPrintPanel()->InitPanel();
    PumpMessages();
    RECT c{};
    GetClientRect(dialog.hwnd(), &c);
    const RECT title = PlaceOf(dialog->GetTitleBar());
    // The header starts where the left bar ends, so the expected place follows the bar's real
    // width and no number is repeated here.
    const int left = dialog->GetLeftBar()->GetLeft() + dialog->GetLeftBar()->GetWidth();
    ExpectPlace(dialog->GetPrintHeader(), {left, title.bottom, title.right, title.bottom + 30},
                "header");
    // What remains for the page panel is the client height less both bars, the title bar and the
    // header. With bars of 3 and a client height of 700 that is 634, and the panel runs from 63 to
    // 697, where the bottom bar begins.
    const int rest = c.bottom - dialog->GetBottomBar()->GetHeight() -
                     dialog->GetTopBar()->GetHeight() - 30 - 30;
    ExpectPlace(dialog->GetPrintPanel(),
                {left, title.bottom + 30, title.right, title.bottom + 30 + rest}, "page panel");
    EXPECT_EQ(dialog->Paged()->GetZPrintHeader(), dialog->GetPrintHeader());
    EXPECT_EQ(dialog->Paged()->GetZPrintPropertyPanel(), dialog->GetPrintPP())
        << "the sliding dialog's texts follow its settings page";
    EXPECT_EQ(dialog->GetPropertyPanel()->GetListenerCtrl(), dialog->GetPrintPanel());
    // Only the address of this panel is compared, so its size does not matter and it is not shown.
    ZPanelX copied(Text(""), 0, 0, 1, 1);
    dialog->SetCopyP(&copied);
    EXPECT_EQ(dialog->Paged()->GetCopyPanel(), &copied);
    SaveGallery("ZPrintDialog", dialog.hwnd());
}

}  // namespace

namespace {
// Ticks the dialog's slide timer by hand until the width stops changing; the widths seen,
// the first one included. The property dialog's right edge stays at `right` throughout.
std::vector<int> SlideWidths(HWND dialog, ZPrintPropertyDialog* property, UINT_PTR timer, int right)
{
    KillTimer(dialog, timer);  // the test ticks it
    std::vector<int> widths{property->GetWidth()};
    // The limit ends the loop if the width never settles. The slides checked below need ten steps
    // in and eight steps out.
    for (int i = 0; i < 30; ++i) {
        // Sending the message runs one step of the slide before the call returns, so the widths do
        // not depend on real time.
        SendMessageA(dialog, WM_TIMER, timer, 0);
        RECT r{};
        GetWindowRect(property->GetHWND(), &r);
        EXPECT_EQ(r.right, right) << "tick " << i;
        // A tick that leaves the width unchanged marks the end and is not recorded, so the final
        // width appears once in the list.
        if (property->GetWidth() == widths.back()) break;
        widths.push_back(property->GetWidth());
    }
    return widths;
}
}  // namespace

TEST(ZPrintDialog, TheSettingsPageSlidesInFromTheRightEdgeAndOutAtItsBackButton)
{
    ZApliElement apli;
    TestHost host(300, 200);
    Shown<PagedDialog<ZPrintDialog>> dialog(&apli, 960, 600);  // its right edge at x = 1000
    dialog.Show(host, 1);
    ZPrintPropertyDialog* property = dialog->GetPropertyDialog();
    // Made hidden, and first shown with the dialog: a program makes its print dialog at start
    // and hides it at once, and a show and a hide in one breath of the strip beside it left
    // openbox holding a blank entry in its task list.
    EXPECT_FALSE(IsWindowVisible(property->GetHWND())) << "the settings strip waits hidden until the dialog is shown";
    dialog->GetPrintPanel()->InitPanel();
    dialog->ViewDialog();
    PumpMessages();
    HWND hwnd = dialog.hwnd();
    // Folded to its one pixel, the strip stays hidden beside the dialog: a window manager on X
    // would list it as an unnamed window of no use.
    EXPECT_FALSE(IsWindowVisible(property->GetHWND())) << "the strip waits hidden until its page slides in";
    ZPrintPropertyPP* page = dialog->GetPrintPP();
    RECT w{};
    GetWindowRect(hwnd, &w);
    // Later checks use 1000 as the dialog's right edge, so the test stops here if the window was
    // placed elsewhere.
    ASSERT_EQ(w.right, 1000);
    EXPECT_EQ(property->GetWidth(), 1);
    EXPECT_STREQ(page->GetDaimeiLb()->PeekCaption(), "印刷の設定");
    EXPECT_EQ(dialog->Paged()->GetZPrintPropertyPanel(), page);

    SendMessageA(hwnd, WM_COMMAND, 323, 0);  // the header's settings button
    ShadowPanel* shadow = property->GetShadowPanel();
    RECT s{};
    GetWindowRect(shadow->GetHWND(), &s);
    EXPECT_TRUE(IsWindowVisible(shadow->GetHWND()));
    EXPECT_EQ(s.left, w.left);
    EXPECT_EQ(s.right, 1000 - 340) << "the shadow leaves the page's strip free";
    // This is the width the slide is heading for. It is set at once, while GetWidth follows step
    // by step with the timer.
    EXPECT_EQ(property->GetAccordWidth(), 340);
    EXPECT_TRUE(IsWindowVisible(property->GetHWND())) << "the strip shows as its page slides in";
    // A step goes to the midpoint of the current width and 340, rounded down: (1 + 340) / 2 = 170,
    // then (170 + 340) / 2 = 255, then 297. From 339 the midpoint rounds back to 339, so the last
    // pixel needs a step of its own.
    EXPECT_EQ(SlideWidths(hwnd, property, 32903, 1000),
              (std::vector<int>{1, 170, 255, 297, 318, 329, 334, 337, 338, 339, 340}));
    EXPECT_TRUE(IsWindowVisible(page->GetHWND()));
    PumpMessages();
    SaveGallery("ZPrintDialog_settings", std::vector<HWND>{hwnd, property->GetHWND()});

    SendMessageA(hwnd, WM_COMMAND, ZPROPERTY_BACK, 0);
    EXPECT_EQ(property->GetAccordWidth(), 1);
    // The shadow goes as soon as the way back begins, before the strip has started to shrink.
    EXPECT_FALSE(IsWindowVisible(shadow->GetHWND()));
    // On the way out the width is halved, rounding down, on a timer of its own: 340, 170, 85, 42
    // and so on to 1. It stops at 1 and does not reach 0.
    EXPECT_EQ(SlideWidths(hwnd, property, 32904, 1000),
              (std::vector<int>{340, 170, 85, 42, 21, 10, 5, 2, 1}));
    EXPECT_FALSE(IsWindowVisible(page->GetHWND()));
    EXPECT_FALSE(IsWindowVisible(property->GetHWND())) << "folded again, the strip hides";

    // In again on its own timer; the page's back button reaches the dialog through the
    // property dialog and slides it out.
    SendMessageA(hwnd, WM_COMMAND, 323, 0);
    // Here the timer is left running and the messages are pumped. The wait is for the real width,
    // since the target width is set as soon as the command arrives.
    ASSERT_TRUE(PumpUntil([&] { return property->GetWidth() == 340; }, 3000));
    ClickOn(page, page->GetModuruBt());
    EXPECT_TRUE(PumpUntil([&] { return property->GetWidth() == 1; }, 3000));
    EXPECT_FALSE(IsWindowVisible(page->GetHWND()));

    // Hidden with the dialog; back with it while its page is in, beside the dialog's right edge.
    dialog->HideDialog();
    EXPECT_FALSE(IsWindowVisible(property->GetHWND()));
    dialog->ViewDialog();
    EXPECT_FALSE(IsWindowVisible(property->GetHWND())) << "folded, the strip stays hidden";
    SendMessageA(hwnd, WM_COMMAND, 323, 0);
    ASSERT_TRUE(PumpUntil([&] { return property->GetWidth() == 340; }, 3000));
    dialog->HideDialog();
    EXPECT_FALSE(IsWindowVisible(property->GetHWND()));
    dialog->ViewDialog();
    // The strip comes back only when its page is in: the same call left it hidden above, when it
    // was folded to one pixel.
    EXPECT_TRUE(IsWindowVisible(property->GetHWND()));
    RECT shown{};
    GetWindowRect(property->GetHWND(), &shown);
    // Measured from the window itself, which must span 660 to 1000: the strip returns at full
    // width and in its old place, without sliding in again.
    EXPECT_EQ(shown.right, 1000);
    EXPECT_EQ(shown.right - shown.left, 340);
}
