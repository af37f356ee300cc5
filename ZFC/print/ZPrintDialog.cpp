/*
 * Runs the print preview dialog: a header, a page panel and a settings strip that is docked in
 * screen coordinates to the dialog's right edge. Wire connects the parts and runs again after one
 * is replaced. The settings button and the strip's back command set a target width and start a
 * timer, and OnTimer then moves the strip step by step. The toolbar commands pass page numbers and
 * paper choices on to the print or PDF output. The vertical dialog puts the page panel and the
 * property panel side by side in a divider and takes its text settings from the latter.
 */
#include "ZPrintDialog.h"

#include <cstdio>
#include <initializer_list>

#include "Divider.h"
#include "ZBitMapPrintPaper.h"
#include "ZCanpusPanelXArea.h"
#include "ZComboPopup.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelLabelElement.h"
#include "ZPrintPanel.h"
#include "ShadowPanel.h"
#include "ZControlList.h"
#include "ZPropertyPanelCanpusBase.h"
#include "ZSetteiDialog.h"
#include "ZSizeBar.h"
#include "ZTitleBar.h"
#include "core/ControlWindow.h"

namespace {

constexpr int kHeaderHeight = 30;
constexpr int kTitleHeight = 30;
constexpr int kFrameBar = 3;      // the vertical dialog's size bars
constexpr int kDividerStart = 500;
constexpr int kSettingsButton = 323;  // the header's settings button
constexpr UINT_PTR kSlideIn = 32903;
constexpr UINT_PTR kSlideOut = 32904;
constexpr UINT kSlideTick = 10;
constexpr int kSlideShadowAlpha = 80;

char* Text(const char* s) { return const_cast<char*>(s); }

// A control that is null or has no window yet is passed over, so layout may run before all parts
// exist.
void MoveIfShown(ZControl* c, int x, int y, int w, int h)
{
    if (c && c->GetHWND()) c->Move(x, y, w, h, TRUE);
}

// Read from the control's stored position, so it is right only after the control has been moved
// through its own methods.
RECT PlaceOf(ZControl* c)
{
    return RECT{c->GetLeft(), c->GetTop(), c->GetLeft() + c->GetWidth(),
                c->GetTop() + c->GetHeight()};
}

// The vertical dialog's divider: under the title bar and the header, inside the 3-pixel
// frame.
RECT DividerPlace(HWND hwnd)
{
    RECT c{};
    GetClientRect(hwnd, &c);
    // 3 + 30 + 30 puts the top at 63; a client area of 1000 by 700 gives a divider from (3, 63) to
    // (997, 697). ZPrintDialogVertical::OnSize works out the same place and has to agree with
    // this.
    const int top = c.top + kFrameBar + kTitleHeight + kHeaderHeight;
    return RECT{c.left + kFrameBar, top, c.right - kFrameBar, c.bottom - kFrameBar};
}

// A canvas's shared list pop-up taken off the screen.
void HideComboPop(ZCanpusPanelX* canvas)
{
    ZComboPopup* pop = canvas->GetCanpusPanelArea()->GetComboPop();
    if (pop && pop->GetHWND()) ShowWindow(pop->GetHWND(), SW_HIDE);
}

}  // namespace

// `printPP` is fetched from `propertyDialog` and `textSettings` copies `printPP`. Members are
// initialised in the order of their declaration, so the class must declare the three in that
// order. `printPP` is not deleted by this class.
ZPrintDialog::ZPrintDialog(char* caption, int x, int y, int width, int height, ZApliElement* apli)
    : ZDialogControlX(caption, x, y, width, height, apli), apli(apli),
      printPanel(new ZPrintPanel(Text(""), 0, 0, 0, 0, apli)),
      propertyPanel(new ZPrintPropertyPanel(Text(""), 0, 0, 0, 0, apli)),
      printHeader(new ZPrintHeader(Text(""), 0, 0, 0, 0, apli)),
      propertyDialog(new ZPrintPropertyDialog(Text(""), 0, 0, 1, 0, apli)),
      printPP(propertyDialog->GetPrintPP()), textSettings(printPP)
{
    Wire();
}

// The pointer is kept as well as passed on, so that Wire can give it to the paper of a later print
// panel.
void ZPrintDialog::UseTextSettings(ZPrintPropertyBasePanel* settings)
{
    textSettings = settings;
    printPanel->GetPaper()->SetZPrintPropertyPanel(settings);
}

// Sets the borrowed pointers between the parts and may run any number of times. A Replace method
// that skipped it would leave other parts pointing at a deleted one.
void ZPrintDialog::Wire()
{
    printPanel->SetZPrintHeader(printHeader);
    propertyPanel->SetListenerCtrl(printPanel);
    ZBitMapPrintPaper* paper = printPanel->GetPaper();
    paper->SetZPrintHeader(printHeader);
    paper->SetZPrintPropertyPanel(textSettings);
    if (copyPanel) printPanel->SetCopyP(copyPanel);
}

// Takes ownership of `own`; null or the present panel changes nothing. The old window goes before
// its object. The new panel is not shown here, as that happens in OnCreate.
void ZPrintDialog::ReplacePrintPanel(ZPrintPanel* own)
{
    if (!own || own == printPanel) return;
    DestroyOwnedWindow(printPanel);
    delete printPanel;
    printPanel = own;
    Wire();
}

void ZPrintDialog::ReplacePrintHeader(ZPrintHeader* own)
{
    if (!own || own == printHeader) return;
    DestroyOwnedWindow(printHeader);
    delete printHeader;
    printHeader = own;
    Wire();
}

void ZPrintDialog::ReplacePropertyPanel(ZPrintPropertyPanel* own)
{
    if (!own || own == propertyPanel) return;
    // In the vertical dialog the text settings are this very panel. The pointer has to move to the
    // new one before the old is deleted, because Wire hands it to the paper.
    if (textSettings == propertyPanel) textSettings = own;
    DestroyOwnedWindow(propertyPanel);
    delete propertyPanel;
    propertyPanel = own;
    Wire();
}

// Each window is destroyed before the object behind it is deleted. The copy panel is borrowed and
// stays.
ZPrintDialog::~ZPrintDialog()
{
    DestroyOwnedWindow(printHeader);
    delete printHeader;
    DestroyOwnedWindow(propertyPanel);
    delete propertyPanel;
    DestroyOwnedWindow(printPanel);
    delete printPanel;
    DestroyOwnedWindow(propertyDialog);
    delete propertyDialog;
}

void ZPrintDialog::Show(HWND owner, int id) { ShowAs("ZPrintDialog", owner, id); }

// The property panel gets no window here; ZPrintDialogVertical shows it inside its divider.
LRESULT ZPrintDialog::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZDialogControlX::OnCreate(hwnd, wParam, lParam);
    printHeader->Show(hwnd, 1);
    printPanel->Show(hwnd, 1);
    propertyDialog->Show(hwnd, 1);
    propertyDialog->SetListener(hwnd);
    return 0;
}

LRESULT ZPrintDialog::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base class goes first, since the stored places of its title bar and frame bars are read
    // below.
    ZDialogControlX::OnSize(hwnd, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    const RECT title = PlaceOf(GetTitleBar());
    const int left = GetLeftBar()->GetLeft() + GetLeftBar()->GetWidth();
    const int width = title.right - title.left;
    MoveIfShown(printHeader, left, title.bottom, width, kHeaderHeight);
    // What is left for the page panel: with a client height of 700, bars of 3 and a title bar of
    // 30, 700 - 3 - 3 - 30 - 30 = 634.
    const int rest = c.bottom - GetBottomBar()->GetHeight() - GetTopBar()->GetHeight() -
                     GetTitleBar()->GetHeight() - kHeaderHeight;
    // In the vertical dialog the panel's parent is the divider, which lays it out itself; moving
    // it from here would use the wrong coordinates.
    if (printPanel->GetHWND() && GetParent(printPanel->GetHWND()) == hwnd)
        printPanel->Move(left, title.bottom + kHeaderHeight, width, rest, TRUE);
    DockPropertyDialog(propertyDialog->GetWidth(), true);
    return 0;
}

LRESULT ZPrintDialog::OnMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZDialogControlX::OnMove(hwnd, wParam, lParam);
    // The strip is placed in screen coordinates, so it has to be docked again when the dialog
    // moves.
    DockPropertyDialog(propertyDialog->GetWidth(), true);
    return 0;
}

// Gives the strip the dialog's full height and lines up their right edges: a dialog ending at 1200
// and a width of 340 put its left side at 860. A visible shadow gets the part that remains to the
// left.
void ZPrintDialog::DockPropertyDialog(int width, bool repaint)
{
    HWND hwnd = GetHWND();
    if (!hwnd || !propertyDialog->GetHWND()) return;
    RECT w{};
    GetWindowRect(hwnd, &w);
    // While the dialog is hidden the new width alone is kept, with a height of 0; ViewDialog docks
    // the strip properly later.
    if (!IsWindowVisible(hwnd)) {
        propertyDialog->Move(propertyDialog->GetLeft(), propertyDialog->GetTop(), width, 0, repaint);
        return;
    }
    propertyDialog->Move(w.right - width, w.top, width, w.bottom - w.top, repaint);
    ShadowPanel* shadow = propertyDialog->GetShadowPanel();
    if (shadow && shadow->GetHWND() && IsWindowVisible(shadow->GetHWND()))
        shadow->Move(w.left, w.top, w.right - width - w.left, w.bottom - w.top, repaint);
}

// Over the dialog less the page's strip the shadow darkens from 80 to its target while
// the page grows in from the right edge.
void ZPrintDialog::SlideIn()
{
    ZControlList* pages = propertyDialog->GetPropCtrlList();
    // The pages stay hidden during the slide; OnTimer shows the chosen one when the strip has its
    // full width.
    for (ZControlListElement* e = pages->GetFirstControlElm(); e; e = e->GetNextElement())
        if (ZControl* c = e->GetControl(); c && c->GetHWND()) ShowWindow(c->GetHWND(), SW_HIDE);
    // The strip, hidden while folded, shows at the dialog's right edge before its shadow does.
    DockPropertyDialog(propertyDialog->GetWidth(), true);
    if (propertyDialog->GetHWND()) ShowWindow(propertyDialog->GetHWND(), SW_SHOWNOACTIVATE);
    RECT w{};
    GetWindowRect(GetHWND(), &w);
    // The target width: a page view of 330 makes a strip of 340. The shadow gets its final place
    // at once, while the strip still has to grow.
    const int strip = printPP->GetViewWidth() + 10;
    printPP->InitPanel();
    if (ShadowPanel* shadow = propertyDialog->GetShadowPanel(); shadow && shadow->GetHWND()) {
        shadow->Move(w.left, w.top, w.right - strip - w.left, w.bottom - w.top, TRUE);
        shadow->SetAlpha(kSlideShadowAlpha);
        ShowWindow(shadow->GetHWND(), SW_SHOWNOACTIVATE);
        SetTimer(shadow->GetHWND(), ZSHADOW_FADE_IN, static_cast<UINT>(shadow->GetTime()), nullptr);
    }
    propertyDialog->SetPropertyPanel(printPP);
    propertyDialog->SetAccordWidth(strip);
    SetTimer(GetHWND(), kSlideIn, kSlideTick, nullptr);
}

void ZPrintDialog::SlideOut()
{
    if (ShadowPanel* shadow = propertyDialog->GetShadowPanel(); shadow && shadow->GetHWND()) {
        SetTimer(shadow->GetHWND(), ZSHADOW_FADE_OUT, static_cast<UINT>(shadow->GetTime()), nullptr);
        ShowWindow(shadow->GetHWND(), SW_HIDE);
    }
    // The strip folds to 1 pixel, the width that ViewDialog takes as folded.
    propertyDialog->SetAccordWidth(1);
    SetTimer(GetHWND(), kSlideOut, kSlideTick, nullptr);
    printPanel->InitPanel();
}

// Compares the command id alone, whatever the notification code, and does nothing until the dialog
// has its window.
LRESULT ZPrintDialog::OnCommand(HWND, WPARAM wParam, LPARAM)
{
    if (!GetHWND()) return 0;
    if (LOWORD(wParam) == kSettingsButton) SlideIn();
    else if (LOWORD(wParam) == ZPROPERTY_BACK) SlideOut();
    return 0;
}

// The width halves its distance to the target each tick: in, 1, 170, 255, ... up to the
// target; out, halving down to 1.
LRESULT ZPrintDialog::OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const int w = propertyDialog->GetWidth();
    const int t = propertyDialog->GetAccordWidth();
    ZPanelX* page = propertyDialog->GetPropertyPanel();
    if (wParam == kSlideIn) {
        // The slide ends by a jump once less than 2 pixels are missing, because half of 1 is 0 in
        // integers and the strip would never arrive. For 340 the widths go 297, 318, 329, 334,
        // 337, 338, 339 and then 340.
        if (w <= t - 2) {
            DockPropertyDialog(w + (t - w) / 2, false);
            return 0;
        }
        if (page) {
            page->InitPanel();
            if (page->GetHWND()) ShowWindow(page->GetHWND(), SW_SHOW);
        }
        DockPropertyDialog(t, true);
        KillTimer(hwnd, kSlideIn);
        return 0;
    }
    if (wParam == kSlideOut) {
        // Halving from 340 gives 170, 85, 42, 21, 10, 5 and 2; 2 is below 1 + 2, so the next tick
        // sets 1, hides the strip and stops the timer.
        if (w >= t + 2) {
            DockPropertyDialog(w / 2, true);
            return 0;
        }
        if (page && page->GetHWND()) ShowWindow(page->GetHWND(), SW_HIDE);
        DockPropertyDialog(1, true);
        if (propertyDialog->GetHWND()) ShowWindow(propertyDialog->GetHWND(), SW_HIDE);
        KillTimer(hwnd, kSlideOut);
        return 0;
    }
    return ZDialogControlX::OnTimer(hwnd, wParam, lParam);
}

LRESULT ZPrintDialog::OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Windows uses the low four bits of the command for itself, so they are masked off before
    // comparing.
    WPARAM command = wParam & 0xFFF0;
    // Minimising is treated as closing. The dialog does not close itself: it asks its base window,
    // and without one nothing happens.
    if (command == SC_MINIMIZE) command = SC_CLOSE;
    if (command != SC_CLOSE) return DefWindowProcA(hwnd, WM_SYSCOMMAND, wParam, lParam);
    if (HWND base = GetBaseHWND()) {
        SetFocus(hwnd);
        // lParam carries a ZDialogControlX pointer, so the receiver has to cast it back to exactly
        // that type.
        SendMessageA(base, WM_SYSCOMMAND, SC_CLOSE,
                     reinterpret_cast<LPARAM>(static_cast<ZDialogControlX*>(this)));
    }
    return 0;
}

LRESULT ZPrintDialog::OnCommandToolBarPrintIcon(HWND hwnd, WPARAM, LPARAM)
{
    // The orientation and paper captions are copied before the output starts, cut to 31 bytes, so
    // later changes to the combos do not reach the running job.
    char muki[32], yousi[32];
    snprintf(muki, sizeof muki, "%s", printHeader->GetMukiCombo()->PeekCaption());
    snprintf(yousi, sizeof yousi, "%s", printHeader->GetYousiCombo()->PeekCaption());
    OutputPrint(hwnd, this, printPanel->GetPageBoxNumber(), printPanel->GetLastPageNumber(), muki,
                yousi, title);
    return 0;
}

LRESULT ZPrintDialog::OnCommandToolBarPDFIcon(HWND hwnd, WPARAM, LPARAM)
{
    char muki[32], yousi[32];
    snprintf(muki, sizeof muki, "%s", printHeader->GetMukiCombo()->PeekCaption());
    snprintf(yousi, sizeof yousi, "%s", printHeader->GetYousiCombo()->PeekCaption());
    OutputPDF(hwnd, this, printPanel->GetPageBoxNumber(), printPanel->GetLastPageNumber(), muki,
              yousi, title);
    return 0;
}

// Draws through the paper the panel holds at this moment. DrawBuck must stay between the data and
// the outline, or it would wipe the outline and the band texts. The rectangle is not used.
void ZPrintDialog::PrintPage(HDC hdc, RECT, int page, int lastPage, int dpi)
{
    char face[] = "ＭＳ Ｐゴシック";
    ZBitMapPrintPaper* paper = printPanel->GetPaper();
    paper->DrawData(hdc, page, dpi);
    paper->DrawBuck(hdc, page);
    paper->DrawDataSen(hdc, page);
    paper->DrawPage(hdc, page, lastPage, dpi, face);
    paper->DrawHiduke(hdc, dpi, face);
    paper->DrawTitle(hdc, dpi, face);
}

void ZPrintDialog::ShowOutputBusy(ZDialogControlX* dialog, bool on)
{
    if (dialog) dialog->ViewShadowPanelWithSpinner(on ? 1 : 0);
}

void ZPrintDialog::SetCopyP(ZPanelX* panel)
{
    // Kept so that Wire can pass it to a print panel that replaces this one.
    copyPanel = panel;
    printPanel->SetCopyP(panel);
}

// The settings strip shows only while its page is in, or sliding: folded to its one pixel
// beside the dialog it is of no use, and a window manager on X would list it (unnamed, one
// pixel wide) among the program's windows.
void ZPrintDialog::ViewDialog()
{
    if (GetHWND()) ShowWindow(GetHWND(), SW_SHOW);
    if (!propertyDialog->GetHWND() || propertyDialog->GetWidth() <= 1) return;
    // Docking comes after the dialog is shown, since DockPropertyDialog merely stores the width
    // while the dialog is hidden.
    DockPropertyDialog(propertyDialog->GetWidth(), true);
    ShowWindow(propertyDialog->GetHWND(), SW_SHOWNOACTIVATE);
}

// Hides the list pop-ups and the strip along with the dialog. The strip's width is left as it is,
// so ViewDialog can bring an open strip back.
void ZPrintDialog::HideDialog()
{
    HideComboPop(printHeader);
    HideComboPop(propertyPanel);
    if (propertyDialog->GetHWND()) ShowWindow(propertyDialog->GetHWND(), SW_HIDE);
    if (GetHWND()) ShowWindow(GetHWND(), SW_HIDE);
}

// ---- the vertical layout ----------------------------------------------------------------

ZPrintDialogVertical::ZPrintDialogVertical(char* caption, int x, int y, int width, int height,
                                           ZApliElement* apli)
    : ZPrintDialog(caption, x, y, width, height, apli), apli(apli),
      vertDivider(new ZVerticalDivider2(Text(""), 0, 0, 0, 0))
{
    // The band texts are read from the property panel in the right pane instead of from the
    // sliding settings page.
    UseTextSettings(GetPropertyPanel());
}

ZPrintDialogVertical::~ZPrintDialogVertical()
{
    // The panes live in the divider's window: they go first, then the divider.
    for (ZControl* pane : std::initializer_list<ZControl*>{GetPrintPanel(), GetPropertyPanel()})
        DestroyOwnedWindow(pane);
    // Only the panes' windows went above; their objects are deleted by the base destructor, which
    // runs after this one.
    DestroyOwnedWindow(vertDivider);
    delete vertDivider;
}

void ZPrintDialogVertical::Show(HWND owner, int id) { ShowAs("ZPrintDialogVertical", owner, id); }

LRESULT ZPrintDialogVertical::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base class has by now shown the page panel as a child of the dialog, which is why it is
    // moved further down.
    ZPrintDialog::OnCreate(hwnd, wParam, lParam);
    Divider2* bar = vertDivider->GetDivider2();
    // Both the bar's position and its previous position start at 500, set before the divider's
    // window is made.
    bar->SetLeft(kDividerStart);
    bar->SetPrevPosition(kDividerStart);
    bar->GetBackGroundC()->SetDefCr(GetPrintPanel()->GetBackGroundC()->GetDefCr());
    bar->GetPenC()->SetDefCr(GetPrintPanel()->GetPenC()->GetDefCr());
    bar->SetMainP(1);
    bar->IsCloseBl(0);
    vertDivider->SetControl1(GetPrintPanel());
    vertDivider->SetControl2(GetPropertyPanel());
    // Made at its place: a divider first sized to nothing would keep its bar at 0.
    const RECT place = DividerPlace(hwnd);
    vertDivider->SetLeft(place.left);
    vertDivider->SetTop(place.top);
    vertDivider->SetWidth(place.right - place.left);
    vertDivider->SetHeight(place.bottom - place.top);
    vertDivider->Show(hwnd, 1);
    // The page panel moves from the dialog into the divider's left pane.
    if (HWND panel = GetPrintPanel()->GetHWND())
        SetParent(panel, vertDivider->GetHWND());
    else
        GetPrintPanel()->Show(vertDivider->GetHWND(), 1);
    GetPropertyPanel()->Show(vertDivider->GetHWND(), 1);
    return 0;
}

LRESULT ZPrintDialogVertical::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base layout runs first and is then overridden with 3-pixel bars and fixed heights for
    // the title bar and the header.
    ZPrintDialog::OnSize(hwnd, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    const int w = c.right - c.left;
    const int h = c.bottom - c.top;
    const int inner = w - 2 * kFrameBar;
    MoveIfShown(GetLeftBar(), c.left, c.top, kFrameBar, h);
    MoveIfShown(GetRightBar(), c.right - kFrameBar, c.top, kFrameBar, h);
    MoveIfShown(GetTopBar(), c.left + kFrameBar, c.top, inner, kFrameBar);
    MoveIfShown(GetBottomBar(), c.left + kFrameBar, c.bottom - kFrameBar, inner, kFrameBar);
    const int titleTop = c.top + kFrameBar;
    MoveIfShown(GetTitleBar(), c.left + kFrameBar, titleTop, inner, kTitleHeight);
    MoveIfShown(GetPrintHeader(), c.left + kFrameBar, titleTop + kTitleHeight, inner,
                kHeaderHeight);
    const int dividerTop = titleTop + kTitleHeight + kHeaderHeight;
    // For a client area of 1000 by 700, `inner` is 994 and `rest` is 700 - 6 - 60 = 634, so the
    // divider ends at 697, just above the bottom bar.
    const int rest = h - 2 * kFrameBar - kTitleHeight - kHeaderHeight;
    MoveIfShown(vertDivider, c.left + kFrameBar, dividerTop, inner, rest);
    // The divider lays its panes out even when its own size stayed.
    if (HWND d = vertDivider->GetHWND())
        SendMessageA(d, WM_SIZE, SIZE_RESTORED, MAKELPARAM(inner, rest));
    return 0;
}

LRESULT ZPrintDialogVertical::OnMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return ZPrintDialog::OnMove(hwnd, wParam, lParam);
}
