// The dialogs that host option pages: chrome, host and pages, the shadow with its spinner,
// and what goes on to the listener.
#include "ZSetteiDialog.h"

#include "ShadowPanel.h"
#include "ZApliState.h"
#include "ZControlList.h"
#include "ZDrawIconItem.h"
#include "ZPanelX.h"
#include "ZScrollablePanelX.h"
#include "ZSharedObjects.h"
#include "ZSizeBar.h"
#include "ZSpinner.h"
#include "ZTitleBar.h"
#include "ZYomikomiPopup.h"
#include "core/ChromeLayout.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"

namespace {
// Thickness of the four size bars and, below it, the height of the title; OnSize passes both to
// FrameLayout.
constexpr int kBar = 3;
constexpr int kTitleHeight = 30;
constexpr int kShadowAlpha = 50;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kFrame = 0xD3D3D3;  // the grey of the dialogs' edge

// The control constructors take char*, so the cast lets a literal through; nothing may write
// through the result.
char* Text(const char* s) { return const_cast<char*>(s); }

void MoveTo(ZControl* c, const chrome::Place& p)
{
    // A control whose window has not been made yet is skipped, so a size message may come before
    // every child exists.
    if (c->GetHWND()) c->Move(p.x, p.y, p.w, p.h, TRUE);
}

// A white host whose container is white too.
std::unique_ptr<ZScrollablePanelX> MakeHost()
{
    auto host = std::make_unique<ZScrollablePanelX>(Text(""), 0, 0, 0, 0);
    // Host and scroll container paint separately, so fill and pen are set on both; colouring one
    // alone would leave the other in its own colours.
    for (ZControl* c : {static_cast<ZControl*>(host.get()),
                        static_cast<ZControl*>(host->GetScrollablecontaner())}) {
        c->GetBackGroundC()->SetDefCr(kWhite);
        c->GetPenC()->SetDefCr(kWhite);
    }
    return host;
}

// The next element is read only after fn has run. So fn may delete the control, as DeletePages
// does, but must leave the list elements in place. Elements without a control are skipped.
template <class Fn>
void ForEachPage(ZControlList* list, Fn fn)
{
    for (ZControlListElement* e = list->GetFirstControlElm(); e; e = e->GetNextElement())
        if (ZControl* c = e->GetControl()) fn(c);
}

void ShowPages(ZScrollablePanelX* host, ZControlList* list)
{
    // The container's window becomes the parent of the pages, which is why both OnCreate methods
    // show the host before they call this.
    HWND container = host->GetScrollablecontaner()->GetHWND();
    ForEachPage(list, [&](ZControl* c) { c->Show(container, 1); });
}

// The listed pages belong to the dialog that lists them.
void DeletePages(ZControlList* list)
{
    ForEachPage(list, [](ZControl* c) {
        // The window goes before its object, so that no message can reach a page already deleted.
        DestroyOwnedWindow(c);
        delete c;
    });
    // The elements still point at deleted pages here, so the list is released before anything
    // walks it again.
    list->Release();
}

// The page becomes the host's view, laid out at its view size.
void PlacePage(ZScrollablePanelX* host, ZPanelX* panel)
{
    host->GetScrollablecontaner()->SetViewPanel(panel);
    // The host's window has not changed size, so Windows sends no WM_SIZE by itself; this one
    // makes the host lay out the new view. It is sent, not posted, so the layout is done on
    // return. The lParam of 0 carries no size.
    if (host->GetHWND()) SendMessageA(host->GetHWND(), WM_SIZE, SIZE_RESTORED, 0);
}

// Ends a child in two steps, window first and object second, and leaves the pointer null.
template <class Owned>
void Discard(std::unique_ptr<Owned>& c)
{
    DestroyOwnedWindow(c.get());
    c.reset();
}
}  // namespace

// ---- the settings dialog ------------------------------------------------------------------

ZSetteiDialog::ZSetteiDialog(char* caption, int left, int top, int width, int height,
                             ZApliState* apli)
    : ZControl(caption, left, top, width, height), apli(apli), host(MakeHost()),
      propCtrlList(std::make_unique<ZControlList>()),
      yomikomi(std::make_unique<ZYomikomiPopupX2>(Text("ZYomikomiPopupX2"), 0, 0, 0, 0)),
      titleBar(std::make_unique<ZApplicationTitleBar>(caption, 0, 0, 0, 0)),
      leftBar(std::make_unique<ZLeftSizeBar>(Text(""), 0, 0, 0, 0)),
      topBar(std::make_unique<ZTopSizeBar>(Text(""), 0, 0, 0, 0)),
      rightBar(std::make_unique<ZRightSizeBar>(Text(""), 0, 0, 0, 0)),
      bottomBar(std::make_unique<ZBottomSizeBar>(Text(""), 0, 0, 0, 0)),
      shadow(std::make_unique<ShadowPanel>(Text(""), 0, 0, 0, 0))
{
    GetPenC()->SetDefCr(kFrame);
    // The pop-up gets the address of windowRc, which OnSize and OnMove rewrite in screen
    // coordinates.
    yomikomi->SetAwrc(&windowRc);
}

ZSetteiDialog::~ZSetteiDialog()
{
    Discard(shadow);
    Discard(yomikomi);
    // The pages go while the host still exists, because their windows are children of its
    // container. propertyPanel owns nothing and may point at one of them, so it is cleared next.
    DeletePages(propCtrlList.get());
    propertyPanel = nullptr;
    Discard(host);
    Discard(titleBar);
    Discard(leftBar);
    Discard(topBar);
    Discard(rightBar);
    Discard(bottomBar);
}

void ZSetteiDialog::Show(HWND owner, int id) { SetHWND(ShowPopupWindow(this, "ZSetteiDialog", owner, id)); }

LRESULT ZSetteiDialog::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    // Refused where no window manager composes (Wine): the square corners stay.
    ApplyRoundedCornersNonBorder(hwnd);
    host->Show(hwnd, 1);
    ShowPages(host.get(), propCtrlList.get());
    yomikomi->Show(hwnd, 1);
    titleBar->Show(hwnd, 1);
    // This must follow the title bar's Show: a button without a window is passed over and would
    // not be hidden.
    for (ZControl* item : {static_cast<ZControl*>(titleBar->GetMinimumButton()),
                           static_cast<ZControl*>(titleBar->GetMaximumButton()),
                           static_cast<ZControl*>(titleBar->GetRestoreButton())})
        if (item->GetHWND()) ShowWindow(item->GetHWND(), SW_HIDE);
    for (ZControl* bar : {static_cast<ZControl*>(leftBar.get()), static_cast<ZControl*>(topBar.get()),
                          static_cast<ZControl*>(rightBar.get()),
                          static_cast<ZControl*>(bottomBar.get())})
        bar->Show(hwnd, 1);
    // The shadow's window is made now and hidden at once, because ViewShadowPanelWithSpinner does
    // nothing while there is no window.
    shadow->Show(hwnd, 0);
    if (HWND s = shadow->GetHWND()) ShowWindow(s, SW_HIDE);
    return 0;
}

LRESULT ZSetteiDialog::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    // windowRc is in screen coordinates, while the client rectangle starts at 0,0, so c.right and
    // c.bottom are the width and height.
    GetWindowRect(hwnd, &windowRc);
    RECT c;
    GetClientRect(hwnd, &c);
    const chrome::Frame f = chrome::FrameLayout(c.right, c.bottom, kBar, kTitleHeight);
    MoveTo(leftBar.get(), f.left);
    MoveTo(rightBar.get(), f.right);
    MoveTo(topBar.get(), f.top);
    MoveTo(bottomBar.get(), f.bottom);
    MoveTo(titleBar.get(), f.title);
    if (yomikomi->GetHWND()) yomikomi->Move(0, 0, 0, 0, TRUE);
    // The host reaches the bottom edge, under the bottom bar.
    const int hostTop = f.title.y + f.title.h;
    // The height is what remains below the title: with the title at y 3, 30 high, in a client area
    // 400 high, the host starts at 33 and is 367 high.
    MoveTo(host.get(), chrome::Place{f.title.x, hostTop, f.title.w, c.bottom - hostTop});
    if (shadow->GetHWND()) shadow->Move(windowRc.left, windowRc.top, c.right, c.bottom, TRUE);
    return 0;
}

// A plain move brings no WM_SIZE. Child windows travel with the dialog, but the shadow is placed
// in screen coordinates and has to be moved here.
LRESULT ZSetteiDialog::OnMove(HWND hwnd, WPARAM, LPARAM)
{
    GetWindowRect(hwnd, &windowRc);
    RECT c;
    GetClientRect(hwnd, &c);
    if (shadow->GetHWND()) shadow->Move(windowRc.left, windowRc.top, c.right, c.bottom, TRUE);
    return 0;
}

LRESULT ZSetteiDialog::OnCommand(HWND, WPARAM wParam, LPARAM lParam)
{
    // Passed on unchanged and synchronously; the listener's answer is not used, and without a
    // listener the command ends here.
    if (listener) SendMessageA(listener, WM_COMMAND, wParam, lParam);
    return 0;
}

LRESULT ZSetteiDialog::OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Windows uses the low four bits of wParam itself, so they are masked off: 0xF063 still
    // compares as SC_CLOSE, 0xF060.
    if ((wParam & 0xFFF0) != SC_CLOSE) return DefWindowProcA(hwnd, WM_SYSCOMMAND, wParam, lParam);
    // Hiding or destroying the dialog is the listener's decision.
    if (listener) {
        // Taking the focus makes a field being edited lose it, and handle that, before the
        // listener hears of the closing.
        SetFocus(hwnd);
        // lParam carries this dialog instead of the mouse position, so a listener serving several
        // dialogs can tell them apart.
        SendMessageA(listener, WM_SYSCOMMAND, wParam, reinterpret_cast<LPARAM>(this));
    }
    return 0;
}

// The list takes the page over: the destructor deletes it, so it must come from new and the caller
// must not delete it. OnCreate makes the windows of the pages listed by then; a page added later
// gets none here.
void ZSetteiDialog::AddControl(ZControl* page) { propCtrlList->AddControl(page); }

void ZSetteiDialog::SetPropertyPanel(ZPanelX* panel)
{
    // Every listed page is hidden first, so the former one cannot stay visible beside the new one.
    // A null panel stops after this and leaves no current page.
    ForEachPage(propCtrlList.get(), [](ZControl* c) {
        if (c->GetHWND()) ShowWindow(c->GetHWND(), SW_HIDE);
    });
    propertyPanel = panel;
    if (!panel) return;
    PlacePage(host.get(), panel);
    // The dialog asks for ten more than the page's view width: 600 gives 610.
    SetAccordWidth(panel->GetViewWidth() + 10);
}

void ZSetteiDialog::ViewDialog()
{
    if (HWND hwnd = GetHWND()) ShowWindow(hwnd, SW_SHOW);
    // Without a current page the dialog shows its empty host.
    if (propertyPanel && propertyPanel->GetHWND()) ShowWindow(propertyPanel->GetHWND(), SW_SHOW);
}

void ZSetteiDialog::HideDialog()
{
    if (HWND hwnd = GetHWND()) ShowWindow(hwnd, SW_HIDE);
}

void ZSetteiDialog::ViewShadowPanelWithSpinner(int on)
{
    HWND s = shadow->GetHWND();
    if (!s) return;
    HWND spinner = shadow->GetSpinner()->GetHWND();
    if (on) {
        // The limit is set before the timer starts, so the first step of the fade already has it.
        shadow->SetMaxAlpha(kShadowAlpha);
        // Shown without activation, the shadow leaves the active window as it is; disabled, it
        // takes no mouse or key input.
        ShowWindow(s, SW_SHOWNOACTIVATE);
        EnableWindow(s, FALSE);
        SetTimer(s, ZSHADOW_FADE_IN, static_cast<UINT>(shadow->GetTime()), nullptr);
        if (spinner) PostMessageA(spinner, ZSPINNER_START, 0, 0);
        return;
    }
    if (spinner) PostMessageA(spinner, ZSPINNER_STOP, 0, 0);
    // A fade still under way would go on raising the hidden panel's alpha.
    KillTimer(s, ZSHADOW_FADE_IN);
    SetLayeredWindowAttributes(s, shadow->GetCrKey(), 0, LWA_ALPHA);
    // The stored alpha goes back to the bottom as well, so the next fade starts from there and not
    // from where this one stopped.
    shadow->SetAlpha(1);
    ShowWindow(s, SW_HIDE);
}

// ---- the plain property dialog ------------------------------------------------------------

ZPropertyDialog::ZPropertyDialog(char* caption, int left, int top, int width, int height,
                                 ZApliState* apli)
    : ZControl(caption, left, top, width, height), apli(apli), host(MakeHost()),
      propCtrlList(std::make_unique<ZControlList>()),
      shadow(std::make_unique<ShadowPanel>(Text("ShadowPanel"), 0, 0, 0, 0)),
      yomikomi(std::make_unique<ZYomikomiPopupX2>(Text("ZYomikomiPopupX2"), 0, 0, 0, 0))
{
    GetPenC()->SetDefCr(kFrame);
    yomikomi->SetAwrc(&windowRc);
}

ZPropertyDialog::~ZPropertyDialog()
{
    Discard(yomikomi);
    // The same order as in the settings dialog: pages before the host that is parent to their
    // windows.
    DeletePages(propCtrlList.get());
    propertyPanel = nullptr;
    Discard(host);
    Discard(shadow);
}

void ZPropertyDialog::Show(HWND owner, int id)
{
    SetHWND(ShowPopupWindow(this, "ZPropertyDialog", owner, id));
}

void ZPropertyDialog::Draw(HDC hdc, RECT* r)
{
    // Only the edge is drawn; OnSize keeps the host off it.
    gdi::Frame(hdc, *r, GetPenC()->GetDefCr());
}

LRESULT ZPropertyDialog::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    host->Show(hwnd, 1);
    ShowPages(host.get(), propCtrlList.get());
    shadow->Show(hwnd, 1);
    if (HWND s = shadow->GetHWND()) ShowWindow(s, SW_HIDE);
    yomikomi->Show(hwnd, 1);
    return 0;
}

LRESULT ZPropertyDialog::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    if (yomikomi->GetHWND()) yomikomi->Move(0, 0, 0, 0, TRUE);
    RECT c;
    GetClientRect(hwnd, &c);
    // One pixel stays free on each side for the frame from Draw: a client area of 400 by 300 gives
    // a host at 1,1 of 398 by 298.
    if (host->GetHWND()) host->Move(c.left + 1, c.top + 1, c.right - 2, c.bottom - 2, TRUE);
    GetWindowRect(hwnd, &windowRc);
    return 0;
}

LRESULT ZPropertyDialog::OnMove(HWND hwnd, WPARAM, LPARAM)
{
    GetWindowRect(hwnd, &windowRc);
    return 0;
}

LRESULT ZPropertyDialog::OnCommand(HWND, WPARAM wParam, LPARAM lParam)
{
    if (listener) SendMessageA(listener, WM_COMMAND, wParam, lParam);
    return 0;
}

void ZPropertyDialog::SetPropertyPanel(ZPanelX* panel)
{
    // Null is stored too: it clears the current page and leaves host and width as they were.
    propertyPanel = panel;
    if (!panel) return;
    PlacePage(host.get(), panel);
    SetAccordWidth(panel->GetViewWidth() + 10);
}
