/*
 * Builds a row of print settings and, separately, a page panel that previews a sheet in a
 * scrolling grey area. The header's controls report to the header, which forwards each command to
 * its listener's window; when the page panel receives them, it finds out which element changed and
 * reads the new value back from that element's caption. Those captions are the shared state: the
 * current page and the last page are kept as text in the header and parsed when needed. A change
 * travels in a fixed direction, from paper size to margins to page count to layout to drawing,
 * because each step uses the results of the one before. The page panel also works without a
 * header, in which case the settings steps do nothing.
 */
#include "ZPrintPanel.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "IconBank.h"
#include "ZApliElement.h"
#include "ZBitMapPrintPaper.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTabBElement.h"
#include "ZScrollablePanelX.h"
#include "ZSharedIcons.h"
#include "ZSharedObjects.h"
#include "ZStringList.h"
#include "ZThemeInit.h"
#include "core/ControlWindow.h"
#include "imaging/PaperGeometry.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kPrintHover = 0xE4E4E4;   // the print button under the pointer
constexpr COLORREF kScrollGrey = 0xD3D3D3;   // the page panel's scrollable area
constexpr int kRow = 25;                     // every element of the header

// Lets literals go to constructors that take char*. Nothing may write through the result.
char* Text(const char* s) { return const_cast<char*>(s); }

// A combo of the header: white, its choices in order, the first shown text `shown`.
void FillCombo(ZApliElement* apli, ZPanelComboBoxElement* combo, const char* shown,
               std::initializer_list<const char*> choices)
{
    InitComboBoxElm(apli, combo);
    combo->GetBackGroundC()->SetDefCr(kWhite);
    ZStringList* items = combo->GetStringList();
    items->Release();
    for (const char* c : choices)
        items->CreateStringElm(c);
    combo->SetComboPopWidth(combo->GetWidth());
    // Each choice gets 20 pixels, so the four zoom rates open 80 high and the five margins 100.
    combo->SetComboPopHeight(static_cast<int>(choices.size()) * 20);
    combo->SetInitCaption(shown);
    combo->SetCaption(shown);
}

// Pen and background are the same white, so the label shows no frame. `align` is one of the
// horizontal DT_ flags; the text is centred vertically on one line.
void LabelLook(ZPanelLabelElement* label, UINT align)
{
    label->GetBackGroundC()->SetDefCr(kWhite);
    label->GetPenC()->SetDefCr(kWhite);
    label->GetFontable()->SetFormat(align | DT_VCENTER | DT_SINGLELINE);
}

// The pointer-over icon also serves as the selected one, so a button needs just two images.
void IconLook(ZPanelIconButtonElement* button, HICON normal, HICON over, int size)
{
    button->SetDefIcon(normal);
    button->SetOverIcon(over);
    button->SetSelectIcon(over);
    button->SetEnableIcon(normal);
    button->SetDefIconWidth(size);
    button->SetDefIconHeight(size);
}

// The page box: a grey frame that takes the theme colour under the pointer and in focus.
void EditLook(ZPanelEditElement* edit)
{
    edit->GetBackGroundC()->SetDefCr(kWhite);
    edit->GetPenC()->SetDefCr(GetGray2Cr());
    edit->GetPenC()->SetOverCr(ZApliElement::GetApliThema1Cr());
    edit->GetPenC()->SetFocusCr(ZApliElement::GetApliThema1Cr());
    edit->GetFontable()->SetFormat(DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Null, empty and non-numeric text all give 0, which lies below the first page, so callers can
// treat 0 as "no valid page". Trailing text is ignored: "12a" gives 12.
int Number(const char* text) { return text ? std::atoi(text) : 0; }

// Moves a control that has a window; one without keeps the rectangle for its Show.
void Place(ZControl* c, int x, int y, int w, int h)
{
    if (c->GetHWND()) {
        c->Move(x, y, w, h, TRUE);
        return;
    }
    c->SetLeft(x);
    c->SetTop(y);
    c->SetWidth(w);
    c->SetHeight(h);
}

}  // namespace

// ---- the settings header ---------------------------------------------------------------

ZPrintHeader::ZPrintHeader(char* caption, int x, int y, int width, int height, ZApliElement* apli)
    : ZCanpusPanelX(caption, x, y, width, height, apli), apli(apli)
{
    GetCanpusPanelArea()->GetBackGroundC()->SetDefCr(apli ? apli->GetWhiteCr() : kWhite);
    GetCanpusPanelArea()->GetPenC()->SetDefCr(apli ? apli->GetWhiteCr() : kWhite);
    // Positions and widths given at creation are provisional; OnSize lays out the row.
    auto label = [this](const char* text, UINT align) {
        ZPanelLabelElement* l = CreateZPanelLabelElement(Text(text), 0, 0, 10, kRow);
        LabelLook(l, align);
        return l;
    };
    // The header is made the combo's listener, so a new choice arrives in ZPrintHeader::OnCommand
    // and goes on from there.
    auto combo = [this, apli](const char* shown, std::initializer_list<const char*> choices) {
        ZPanelComboBoxElement* c = CreateZPanelComboBoxElement(Text(""), 0, 0, 60, kRow);
        FillCombo(apli, c, shown, choices);
        c->SetListener(this);
        return c;
    };
    printIconBt = CreateZPanelIconButtonElement(Text("印刷"), 0, 0, kRow, kRow);
    HICON print = IconBank::Instance().PrintGray24Icon;
    // Both states use the same icon, so the pointer shows only in the background and pen colours
    // set below.
    IconLook(printIconBt, print, print, 24);
    printIconBt->GetBackGroundC()->SetDefCr(kWhite);
    printIconBt->GetBackGroundC()->SetOverCr(kPrintHover);
    printIconBt->GetBackGroundC()->SetSelectCr(kPrintHover);
    printIconBt->GetPenC()->SetDefCr(kWhite);
    printIconBt->GetPenC()->SetOverCr(kPrintHover);
    printIconBt->GetPenC()->SetSelectCr(kPrintHover);

    mukiLb = label("向き：", DT_RIGHT);
    // The choice texts are also the keys: ZPrintPanel passes the chosen caption to the paper
    // functions as it stands. A text changed here must be changed there too. The same holds for
    // the zoom, paper and margin combos below.
    mukiCombo = combo("縦", {"縦", "横"});
    pageLb = label("ページ：", DT_RIGHT);
    pageEd = CreateZPanelHankakuNumberEditElement(Text(""), 0, 0, 30, kRow);
    EditLook(pageEd);
    pageEd->SetListener(this);
    // The up arrow goes to the next page and the down arrow to the previous one, so up raises the
    // number in the box beside them.
    nextPageBt = CreateZPanelUpDownBtElement(Text(""), 0, 0, kRow, 13);
    nextPageBt->SetPoint(ZUPDOWN_UP);
    prevPageBt = CreateZPanelUpDownBtElement(Text(""), 0, 0, kRow, 13);
    prevPageBt->SetPoint(ZUPDOWN_DOWN);
    for (ZPanelUpDownBtElement* b : {nextPageBt, prevPageBt})
        InitUpDownButtonElm(apli, b);
    slashLb = label("/", DT_CENTER);
    lastPageLb = label("", DT_LEFT);
    kakudaiLb = label("表示率：", DT_RIGHT);
    yousiLb = label("用紙サイズ：", DT_RIGHT);
    kakudaiCombo = combo("100%", {"120%", "100%", "70%", "50%"});
    yousiCombo = combo("A4", {"A4", "A3", "B5", "B4"});
    yohakuLb = label("余白：", DT_RIGHT);
    yohakuCombo = combo("標準", {"標準", "狭い", "広い", "上広い", "左広い"});
    setteiIconBt = CreateZPanelIconButtonElement(Text("設定"), 0, 0, kRow, kRow);
    IconLook(setteiIconBt, GetSetteiIcon(), GetSetteiOnIcon(), 16);
    setteiIconBt->GetBackGroundC()->SetDefCr(kWhite);
    setteiIconBt->GetBackGroundC()->SetOverCr(kWhite);
    setteiIconBt->GetBackGroundC()->SetSelectCr(kWhite);
    setteiIconBt->GetPenC()->SetDefCr(kWhite);
    setteiIconBt->GetPenC()->SetOverCr(kWhite);
    setteiIconBt->GetPenC()->SetSelectCr(kWhite);
    // The buttons report to the canvas panel itself, which passes them on: as their
    // listener too, the header would hear (and pass on) every press twice.
}

void ZPrintHeader::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZPrintHeader", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZPrintHeader::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base call comes first because the elements below are shown inside the panel area's
    // window, whose handle is read right after it.
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    printIconBt->Show(area, ZPRINT_PRINT_COMMAND);
    setteiIconBt->Show(area, ZPRINT_SETTEI_COMMAND);
    nextPageBt->Show(area, ZPRINT_NEXT_PAGE);
    prevPageBt->Show(area, ZPRINT_PREV_PAGE);
    // These all share id 1. A receiver tells them apart by the element pointer in lParam, not by
    // id, whereas the four buttons above have command ids of their own.
    for (ZPanelControlElement* e :
         std::initializer_list<ZPanelControlElement*>{mukiLb, mukiCombo, pageLb, pageEd, slashLb,
                                                      lastPageLb, kakudaiLb, yousiLb, kakudaiCombo,
                                                      yousiCombo, yohakuLb, yohakuCombo})
        e->Show(area, 1);
    return 0;
}

// Lays out the row from left to right. `next` keeps the right edge reached so far in `r`, so the
// order of the calls is the order on screen. With c.left at 0 the print button covers 10 to 35,
// the settings button 45 to 70, the direction label 90 to 130 and its combo 130 to 180.
LRESULT ZPrintHeader::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    AdjustControl();
    RECT c;
    GetClientRect(hwnd, &c);
    const int top = c.top + 3;
    printIconBt->Move(c.left + 10, c.top + 2, kRow, kRow, 0);
    setteiIconBt->Move(printIconBt->GetRight() + 10, c.top + 2, kRow, kRow, 0);
    // Each element right of the one before, `gap` pixels apart.
    int r = setteiIconBt->GetRight();
    auto next = [&](ZPanelControlElement* e, int gap, int width) {
        e->Move(r + gap, top, width, kRow, 0);
        r = e->GetRight();
    };
    next(mukiLb, 20, 40);
    next(mukiCombo, 0, 50);
    next(pageLb, 10, 60);
    // The two arrows share one column, so they bypass `next` and `r` is set by hand afterwards.
    // They overlap by one pixel to fill a row exactly: 13 + 13 - 1 = 25, the height of kRow.
    nextPageBt->Move(r, top, kRow, 13, 0);
    prevPageBt->Move(r, nextPageBt->GetTop() + 13 - 1, kRow, 13, 0);
    r = nextPageBt->GetRight();
    next(pageEd, 0, 30);
    next(slashLb, 0, 20);
    next(lastPageLb, 0, 30);
    next(kakudaiLb, 10, 60);
    next(kakudaiCombo, 0, 60);
    next(yousiLb, 10, 90);
    next(yousiCombo, 0, 60);
    next(yohakuLb, 10, 40);
    next(yohakuCombo, 0, 60);
    // FillCombo took the drop-down widths from the creation width of 60; they are renewed here
    // because the row has just given the combos their real widths.
    for (ZPanelComboBoxElement* combo : {mukiCombo, kakudaiCombo, yousiCombo, yohakuCombo})
        combo->SetComboPopWidth(combo->GetWidth());
    Repaint();
    return 0;
}

// Forwards the command unchanged to the listener's window. SendMessage waits, so the listener has
// finished with the change when this returns. Without a listener, or before the listener has a
// window, nothing is forwarded.
LRESULT ZPrintHeader::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    if (ZControl* listener = GetListenerCtrl())
        if (HWND to = listener->GetHWND()) SendMessageA(to, WM_COMMAND, wParam, lParam);
    return 0;
}

// ---- the page panel -------------------------------------------------------------------

ZPrintPanel::ZPrintPanel(char* caption, int x, int y, int width, int height, ZApliElement* apli)
    : ZPanelX(caption, x, y, width, height), apli(apli),
      scrollPanel(new ZScrollablePanelX(Text(""), 0, 0, 0, 0)),
      buck(new ZPrintBuck(Text(""), 0, 0, 0, 0, apli)), paper(buck->GetPaper())
{
    // paper is borrowed from buck and is not deleted separately. Its initialiser reads buck, so
    // the class must declare buck before paper.
    paper->SetScale(1.0f);
    scrollPanel->GetBackGroundC()->SetDefCr(kScrollGrey);
    scrollPanel->GetPenC()->SetDefCr(kScrollGrey);
    scrollPanel->GetScrollablecontaner()->GetBackGroundC()->SetDefCr(kScrollGrey);
    scrollPanel->GetScrollablecontaner()->GetPenC()->SetDefCr(kScrollGrey);
    GetBackGroundC()->SetDefCr(kScrollGrey);
    GetPenC()->SetDefCr(kScrollGrey);
}

// The buck's window is a child of the scroller's view, so it goes first. Each window is destroyed
// before its object is deleted, while the object can still take the closing messages. The header
// and the copy panel are not deleted here.
ZPrintPanel::~ZPrintPanel()
{
    DestroyOwnedWindow(buck);
    delete buck;
    DestroyOwnedWindow(scrollPanel);
    delete scrollPanel;
}

// Takes ownership of `own` and deletes the old buck, and paper is fetched again from the new one.
// Null or the present buck changes nothing. Call it before Show and SetCopyP: OnCreate is where
// the buck gets its window and is given to the view, and SetCopyP passes its panel just to the
// paper of that moment.
void ZPrintPanel::ReplaceBuck(ZPrintBuck* own)
{
    if (!own || own == buck) return;
    DestroyOwnedWindow(buck);
    delete buck;
    buck = own;
    paper = buck->GetPaper();
    paper->SetScale(1.0f);
}

void ZPrintPanel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZPrintPanel", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZPrintPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPanelX::OnCreate(hwnd, wParam, lParam);
    // The scroller's window has to exist first, since the buck is created as a child of the view
    // inside it.
    scrollPanel->Show(hwnd, 1);
    ZScrollableContaner* view = scrollPanel->GetScrollablecontaner();
    buck->Show(view->GetHWND(), 1);
    view->SetViewPanel(buck);
    return 0;
}

// Sizes the sheet from paper size and scale, then fits the scroller to the client area. The
// message's size parameters are ignored, so other methods call this directly with zeros after a
// change of paper or zoom. With a null hwnd the rectangle stays empty and the scroller gets size 0
// by 0.
LRESULT ZPrintPanel::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    const SIZE shown =
        paper::PreviewSize(paper->GetYousiWidth(), paper->GetYousiHeight(), paper->GetScale());
    Place(paper, 20, 20, shown.cx, shown.cy);
    // The view is the sheet plus 20 pixels before it and 10 after it: a preview of 700 by 1000
    // gives a view of 730 by 1030.
    buck->SetViewWidth(20 + shown.cx + 10);
    buck->SetViewHeight(20 + shown.cy + 10);
    RECT c{};
    if (hwnd) GetClientRect(hwnd, &c);
    Place(scrollPanel, 0, 0, c.right, c.bottom);
    return 0;
}

void ZPrintPanel::SetZPrintHeader(ZPrintHeader* header) { printHeader = header; }

void ZPrintPanel::SetCopyP(ZPanelX* panel)
{
    copyPanel = panel;
    paper->SetCopyPanel(panel);
}

// The page box holds the current page as text. The result is 0 without a header or with an empty
// box.
int ZPrintPanel::GetPageBoxNumber() const
{
    return printHeader ? Number(printHeader->GetPageEd()->PeekCaption()) : 0;
}

int ZPrintPanel::GetLastPageNumber() const
{
    return printHeader ? Number(printHeader->GetLastPageLb()->PeekCaption()) : 0;
}

// Uses printHeader without a test, so callers check it first. Sixteen characters hold any 32-bit
// int with its sign.
void ZPrintPanel::SetPageBox(int n)
{
    char text[16];
    snprintf(text, sizeof text, "%d", n);
    printHeader->GetPageEd()->SetCaption(text);
}

// Reads both the paper name and the direction, which is why PrepareMuki just calls it. A name that
// PaperSizeMm does not accept leaves the paper at its former size.
void ZPrintPanel::PrepareYousi()
{
    paper::PaperMm mm{};
    if (!printHeader || !paper::PaperSizeMm(printHeader->GetYousiCombo()->PeekCaption(), &mm))
        return;
    const SIZE size = paper::PaperPixels(mm, printHeader->GetMukiCombo()->PeekCaption(),
                                         GetLogPixelX(), GetLogPixelY(), GetINCHI());
    paper->SetYousiSize(size.cx, size.cy);
}

void ZPrintPanel::PrepareMuki() { PrepareYousi(); }

// Computes the bands from the paper's present width and height, so it has to run after
// PrepareYousi. A margin name that is not accepted leaves the old bands in place.
void ZPrintPanel::PrepareYohaku()
{
    RECT margins{};
    if (!printHeader || !paper::MarginsFor(printHeader->GetYohakuCombo()->PeekCaption(), &margins))
        return;
    const paper::PageBands b =
        paper::BandsForMargins(paper->GetYousiWidth(), paper->GetYousiHeight(), margins);
    paper->SetBands(b.yohaku, b.header, b.footer);
}

// Sets just the scale; the sheet's rectangle on screen follows when OnSize runs next.
void ZPrintPanel::PrepareKakudai()
{
    if (!printHeader) return;
    paper->SetScale(paper::ZoomFor(printHeader->GetKakudaiCombo()->PeekCaption(), paper->GetScale()));
}

// Writes the paper's page count into the header and pulls the page box down when it lies beyond
// the end: with 4 pages left, 7 becomes 4 while 2 stays. The callers run PrepareCtrlSizeing first,
// so that the count belongs to the new layout.
void ZPrintPanel::PrepareLastPage()
{
    if (!printHeader) return;
    const int last = paper->GetMaxPage();
    char text[16];
    snprintf(text, sizeof text, "%d", last);
    printHeader->GetLastPageLb()->SetCaption(text);
    if (GetPageBoxNumber() > last) SetPageBox(last);
    printHeader->Redraw();
}

void ZPrintPanel::RedrawPaper()
{
    paper->Draw();
    if (paper->GetHWND()) InvalidateRect(paper->GetHWND(), nullptr, FALSE);
}

// Hands the box's number to the paper with no range check of its own.
void ZPrintPanel::ShowPageOfBox()
{
    paper->SetPageNo(GetPageBoxNumber());
    RedrawPaper();
}

// After a change of zoom or paper the scroller's window keeps its size, so Windows sends it no
// WM_SIZE. One is sent here with the present client size to make it take in the new view.
void ZPrintPanel::ResizeScroller()
{
    if (HWND s = scrollPanel->GetHWND()) {
        RECT c{};
        GetClientRect(s, &c);
        SendMessageA(s, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
    }
}

// Brings paper, page count and windows in line with the header's choices and starts at page 1.
// Parts without a window are skipped, so the state can be prepared before anything is shown.
void ZPrintPanel::InitPanel()
{
    PrepareKakudai();
    PrepareMuki();
    PrepareYohaku();
    OnSize(GetHWND(), 0, 0);
    paper->PrepareCtrlSizeing();
    PrepareLastPage();
    if (printHeader) {
        printHeader->GetPageEd()->SetCaption("1");
        printHeader->Redraw();
    }
    paper->SetPageNo(1);
    if (HWND p = paper->GetHWND()) {
        RECT c{};
        GetClientRect(p, &c);
        SendMessageA(p, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
    }
    RedrawPaper();
    // Sends the sizes from the inside outwards, ending with this panel.
    for (ZControl* c : std::initializer_list<ZControl*>{buck, scrollPanel, this}) {
        HWND w = c->GetHWND();
        if (!w) continue;
        RECT r{};
        GetClientRect(w, &r);
        SendMessageA(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right, r.bottom));
        InvalidateRect(w, nullptr, TRUE);
    }
}

LRESULT ZPrintPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // The pointer is compared with the header's elements and not dereferenced, so a command from
    // elsewhere matches none of them.
    auto* from = reinterpret_cast<ZPanelControlElement*>(lParam);
    if (id == ZELEMENT_VALUE_CHANGED && printHeader) {
        ZPrintHeader* h = printHeader;
        if (from == h->GetMukiCombo()) {
            // Turning the sheet swaps its proportions, so margins, page count and layout are all
            // worked out again, in that order.
            PrepareMuki();
            PrepareYohaku();
            paper->PrepareCtrlSizeing();
            PrepareLastPage();
            OnSize(hwnd, 0, 0);
            ResizeScroller();
            ShowPageOfBox();
        } else if (from == h->GetKakudaiCombo()) {
            // Zoom changes the picture and not the page layout, so the pages are not counted again
            // and the page number stays.
            PrepareKakudai();
            PrepareYohaku();
            OnSize(hwnd, 0, 0);
            ResizeScroller();
            RedrawPaper();
        } else if (from == h->GetYousiCombo() || from == h->GetYohakuCombo()) {
            // A change of margins alone keeps the paper size but still alters how much fits on a
            // page, so the rest is shared with a change of paper.
            if (from == h->GetYousiCombo()) PrepareYousi();
            PrepareYohaku();
            paper->PrepareCtrlSizeing();
            PrepareLastPage();
            OnSize(hwnd, 0, 0);
            ResizeScroller();
            ShowPageOfBox();
        } else if (from == h->GetPageEd()) {
            const int n = GetPageBoxNumber();
            const int last = GetLastPageNumber();
            // Forces a typed number into range. With 5 pages, 0 or an empty box becomes 1, 9
            // becomes 5 and 3 stays.
            if (n < 1)
                SetPageBox(1);
            else if (n > last)
                h->GetPageEd()->SetCaption(h->GetLastPageLb()->PeekCaption());
            h->Redraw();
            ShowPageOfBox();
        } else {
            RedrawPaper();
        }
        return 0;
    }
    if (id == ZELEMENT_VALUE_CHANGED) {
        RedrawPaper();
        return 0;
    }
    if ((id == ZPRINT_PREV_PAGE || id == ZPRINT_NEXT_PAGE) && printHeader) {
        const int n = GetPageBoxNumber();
        // The step is refused at either end: on page 3 of 3, next leaves the box alone, as
        // previous does on page 1.
        const bool step = id == ZPRINT_PREV_PAGE ? n > 1 : n < GetLastPageNumber();
        if (step) {
            SetPageBox(id == ZPRINT_PREV_PAGE ? n - 1 : n + 1);
            ShowPageOfBox();
        }
        printHeader->Redraw();
        return 0;
    }
    // Whatever is not handled above, such as the print and settings buttons, goes unchanged to the
    // parent window.
    if (HWND parent = GetParent(hwnd)) SendMessageA(parent, WM_COMMAND, wParam, lParam);
    return 0;
}
