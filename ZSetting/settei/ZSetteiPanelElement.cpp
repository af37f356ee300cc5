/*
 * Holds the settings screen together: a base class for pages, a right-hand panel that shows one
 * page with its description and save button, and a container that joins this panel to a tree
 * through a divider. Pressing a tree row sends a command to the container, which finds the page
 * whose caption equals the row's text, asks about unsaved changes and switches. The save command
 * makes the container call Update on the current page and then inform that page's listener. The
 * right panel remembers the current page and sizes it; captions are the only link between tree
 * rows and pages.
 */
#include "ZSetteiPanelElement.h"

#include <cstring>

#include "Divider.h"
#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZControlList.h"
#include "ZModalHook.h"
#include "ZPanelButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZSqlElement.h"
#include "ZTreeControlX.h"
#include "settei/SetteiWindow.h"

using settei::Text;

namespace {
constexpr int kBarStart = 270;
constexpr int kMargin = 10;
constexpr int kSaveWidth = 150, kSaveHeight = 30;
constexpr int kLabelHeight = 50;
constexpr UINT kDescriptionFormat = DT_WORDBREAK | DT_EDITCONTROL;

// Treats a null caption or name as empty, so neither reaches strcmp as null.
bool SameCaption(ZControl* c, const char* name)
{
    char* caption = c->GetCaption();
    return std::strcmp(caption ? caption : "", name ? name : "") == 0;
}
}  // namespace

// ---- page base ----

ZSetteiPanelElement::ZSetteiPanelElement(char* caption, int left, int top, int width, int height,
                                         ZApliElement* apli)
    : ZCanpusPanelX(caption, left, top, width, height, apli), sqlElement(new ZSqlElement)
{
    // Done in the base constructor, so derived pages already find the white ground when their own
    // constructors read it.
    if (apli) {
        GetCanpusPanelArea()->GetBackGroundC()->SetDefCr(apli->GetWhiteCr());
        GetCanpusPanelArea()->GetPenC()->SetDefCr(apli->GetWhiteCr());
    }
}

// The page owns this element; derived pages borrow it through GetZSqlElement.
ZSetteiPanelElement::~ZSetteiPanelElement() { delete sqlElement; }

// The listener is told before the control check runs. SendMessage returns only when the listener
// has finished, so changes it makes to the page are in place by then.
void ZSetteiPanelElement::InitPanel()
{
    TellListener(ZSETTEI_PAGE_INITED);
    EnableControlCheck();
}

void ZSetteiPanelElement::EnableControlCheck() {}

// The area's window handle is read after the base class has handled creation; callers use it as
// the parent for their controls.
HWND ZSetteiPanelElement::CreateCanvas(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    return GetCanpusPanelArea()->GetHWND();
}

RECT ZSetteiPanelElement::SizeCanvas(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnSize(hwnd, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    return c;
}

// Sizes the scrollable view from the two outermost controls plus a margin of 10, so both must
// already be in position.
void ZSetteiPanelElement::FitView(const ZPanelControlElement* widest, const ZPanelControlElement* lowest)
{
    SetViewWidth(widest->GetRight() + 10);
    SetViewHeight(lowest->GetBottom() + 10);
    AdjustControl();
    Repaint();
}

// The base class handles the command first, then the parent receives the same one unchanged.
LRESULT ZSetteiPanelElement::PassToParent(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 0;
}

// Passes this page as the message's LPARAM, so one listener can serve several pages. Without a
// listener, or while it has no window, nothing is sent.
void ZSetteiPanelElement::TellListener(int command)
{
    if (listener && listener->GetHWND())
        SendMessageA(listener->GetHWND(), WM_COMMAND, static_cast<WPARAM>(command),
                     reinterpret_cast<LPARAM>(this));
}

// ---- right panel ----

ZSetteiRightPanel::ZSetteiRightPanel(char* caption, int left, int top, int width, int height,
                                     ZApliElement* apli)
    : ZCanpusPanelX(caption, left, top, width, height, apli)
{
    COLORREF ground = apli ? apli->GetPanelCr() : RGB(255, 255, 255);
    GetCanpusPanelArea()->GetBackGroundC()->SetDefCr(ground);
    GetCanpusPanelArea()->GetPenC()->SetDefCr(ground);
    // The panel may have no background object of its own, hence the test.
    if (GetBackGroundC()) GetBackGroundC()->SetDefCr(ground);

    setsumeiLb = CreateZPanelLabelElement(Text(""), 0, 0, 0, 0);
    if (apli) {
        setsumeiLb->GetBackGroundC()->SetDefCr(apli->GetSetsumeiLbCr());
        setsumeiLb->GetPenC()->SetDefCr(apli->GetSetsumeiLbPenCr());
    }
    setsumeiLb->GetFontable()->SetFontSize(10);
    setsumeiLb->GetFontable()->SetLeftIndent(4);
    setsumeiLb->GetFontable()->SetFormat(kDescriptionFormat);

    jikkouBt = CreateZPanelButtonElement(Text("保存"), 0, 0, 0, 0);
    jikkouBt->GetBackGroundC()->SetDefCr(ground);
}

ZSetteiRightPanel::~ZSetteiRightPanel() = default;

void ZSetteiRightPanel::Show(HWND parent, int id)
{
    settei::ShowSetteiWindow(this, "zsetteirightpanel", parent, id);
}

LRESULT ZSetteiRightPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    // The pages are the area's siblings: the area must not paint over them.
    SetWindowLongPtrA(area, GWL_STYLE, GetWindowLongPtrA(area, GWL_STYLE) | WS_CLIPSIBLINGS);
    setsumeiLb->Show(area, 1);
    // The button's id is the command that ZSetteiPanel::OnCommand answers with Save.
    jikkouBt->Show(area, ZSETTEI_SAVE);
    return 0;
}

LRESULT ZSetteiRightPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnSize(hwnd, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    // Space is reserved from the bottom up. At a client height of 600 a page that can be saved
    // gets 0 to 500, the button 510 to 540 and the description 550 to 600. A page without saving
    // extends to 540, and the button shrinks to nothing.
    if (current) {
        if (current->IsHozonBl()) {
            current->Move(c.left, c.top, c.right, c.bottom - 100, TRUE);
            jikkouBt->Move(c.right - kSaveWidth, c.bottom - 90, kSaveWidth, kSaveHeight, 0);
        } else {
            current->Move(c.left, c.top, c.right, c.bottom - 60, TRUE);
            jikkouBt->Move(0, 0, 0, 0, 0);
        }
    }
    setsumeiLb->Move(c.left, c.bottom - kLabelHeight, c.right, kLabelHeight, 0);
    Repaint();
    return 0;
}

LRESULT ZSetteiRightPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Only scrolling and focus commands concern the base class. Every command, these included, is
    // then passed on to the parent window.
    switch (LOWORD(wParam)) {
    case ZCANPUS_VSCROLL_ID:
    case ZCANPUS_HSCROLL_ID:
    case ZCANPUS_FOCUS_CHANGED:
        ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
        break;
    default:
        break;
    }
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 0;
}

// Makes the page current and raises it above its sibling windows without moving, sizing or
// activating it. The position comes from the OnSize call, which reads "current", so that has to be
// set first. A null page is accepted.
void ZSetteiRightPanel::SetZSetteiPanelElement(ZSetteiPanelElement* page)
{
    current = page;
    if (page && page->GetHWND())
        SetWindowPos(page->GetHWND(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (GetHWND()) OnSize(GetHWND(), 0, 0);
}

// ---- container ----

ZSetteiPanel::ZSetteiPanel(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZPanelX(caption, left, top, width, height), apli(apli),
      divider(new ZVerticalDivider(Text(""), 0, 0, 0, 0)),
      tree(new ZTreeControlX(Text(""), 0, 0, 0, 0)),
      rightPanel(new ZSetteiRightPanel(Text(""), 0, 0, 0, 0, apli))
{
    // Starting position of the bar that separates the tree from the right panel.
    divider->GetDivider()->SetLeft(kBarStart);
    divider->SetControl1(tree);
    divider->SetControl2(rightPanel);
}

ZSetteiPanel::~ZSetteiPanel()
{
    // The panel and the tree go before the divider, because their windows are children of the
    // divider's window, and destroying that first would take theirs with it.
    for (ZControl* c : {static_cast<ZControl*>(rightPanel), static_cast<ZControl*>(tree),
                        static_cast<ZControl*>(divider)}) {
        HWND h = c->GetHWND();
        // The window is destroyed only if its user data still points to this object, which guards
        // against a handle that is already gone or belongs to something else. It must happen
        // before the delete, while the object can still receive the window's last messages.
        if (h && IsWindow(h) && GetWindowLongPtrA(h, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(c))
            DestroyWindow(h);
        delete c;
    }
}

void ZSetteiPanel::Show(HWND parent, int id) { settei::ShowSetteiWindow(this, "zsetteipanel", parent, id); }

LRESULT ZSetteiPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    SetHWND(hwnd);
    // The divider comes first because its window is the parent of the other two.
    divider->Show(hwnd, 1);
    tree->Show(divider->GetHWND(), 1);
    rightPanel->Show(divider->GetHWND(), 1);
    return 0;
}

LRESULT ZSetteiPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    // Leaves 10 pixels on every side: a client width of 1000 gives a left edge of 10 and a width
    // of 980. Resizing is skipped until the divider has a window.
    if (divider->GetHWND())
        divider->Move(c.left + kMargin, c.top + kMargin, c.right - 2 * kMargin, c.bottom - 2 * kMargin, TRUE);
    return 0;
}

LRESULT ZSetteiPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ZSETTEI_SAVE:
        Save();
        break;
    case ZTREEX_ROW_PRESS:
        SelectPage(hwnd);
        break;
    default:
        break;
    }
    // Commands handled above are forwarded too, so the parent also learns of saves and row
    // presses.
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 0;
}

// Initialises each panel in the right panel's list, not just the current one; controls that are
// not panels are passed over.
void ZSetteiPanel::InitPanel()
{
    ZControlList* list = rightPanel->GetControlList();
    if (!list) return;
    for (ZControlListElement* e = list->GetFirstControlElm(); e; e = e->GetNextElement())
        if (auto* panel = dynamic_cast<ZPanelX*>(e->GetControl())) panel->InitPanel();
}

void ZSetteiPanel::Save()
{
    ZSetteiPanelElement* page = rightPanel->GetZSetteiPanelElement();
    if (!page) return;
    page->Update();
    // Sent after Update has returned. Update gives no result back, so this message says that a
    // save was run, not that data was stored.
    if (ZControl* listener = page->GetListener(); listener && listener->GetHWND())
        SendMessageA(listener->GetHWND(), WM_COMMAND, ZSETTEI_PAGE_SAVED, reinterpret_cast<LPARAM>(page));
}

// Runs when the tree has already changed its selection. Pressing the row of the current page does
// nothing, which keeps InitPanel from reloading fields that are being edited.
void ZSetteiPanel::SelectPage(HWND hwnd)
{
    ZTreeXDataArea* area = tree->GetDataArea();
    ZTreeXDataElement* row = area->GetSelectElement();
    if (!row) return;
    ZSetteiPanelElement* page = rightPanel->GetZSetteiPanelElement();
    if (page && SameCaption(page, row->GetStr())) return;
    if (page && !MayLeave(hwnd, page)) {
        // The page stays: its row becomes the tree's selection again.
        if (ZTreeXDataElement* back = area->GetDataList()->SearchElementStr(page->GetCaption())) {
            row->isSelect(0);
            back->isSelect(1);
            area->SetSelectElement(back);
            area->Refresh();
            return;
        }
    }
    SwitchTo(row->GetStr());
}

// A page without changes may be left at once. Otherwise the user is asked, with No as the default
// button, so that pressing Enter by reflex keeps the page open.
bool ZSetteiPanel::MayLeave(HWND hwnd, ZSetteiPanelElement* page)
{
    if (!page->IsUpdate()) return true;
    char title[300];
    snprintf(title, sizeof title, "設定 %s", page->GetCaption());
    const char* text =
        "編集中のデータがあります。このまま他の処理に移った場合それらのデータは保存されません。\r\n"
        "未保存のままでよろしいですか？";
    return ZMessageBoxA(hwnd, text, title, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDNO;
}

// Goes through the whole list, hiding windows with another caption and showing the one that
// matches. A matching control that is not a settings page is shown but does not become current.
void ZSetteiPanel::SwitchTo(const char* name)
{
    ZPanelLabelElement* label = rightPanel->GetSetsumeiLb();
    // Cleared first, so the previous page's description does not stay behind.
    label->SetCaption("");
    if (ZControlList* list = rightPanel->GetControlList()) {
        for (ZControlListElement* e = list->GetFirstControlElm(); e; e = e->GetNextElement()) {
            ZControl* c = e->GetControl();
            if (!SameCaption(c, name)) {
                if (c->GetHWND()) ShowWindow(c->GetHWND(), SW_HIDE);
                continue;
            }
            if (c->GetHWND()) ShowWindow(c->GetHWND(), SW_SHOW);
            auto* page = dynamic_cast<ZSetteiPanelElement*>(c);
            if (!page) continue;
            // The page becomes current, and is sized if the panel has a window, before InitPanel
            // runs. The description is drawn last, when the page has been initialised.
            rightPanel->SetZSetteiPanelElement(page);
            page->InitPanel();
            page->DrawSetsumeiLb(label);
        }
    }
    // Lays the panel out once more with the state the page has after InitPanel.
    if (rightPanel->GetHWND()) rightPanel->OnSize(rightPanel->GetHWND(), 0, 0);
}
