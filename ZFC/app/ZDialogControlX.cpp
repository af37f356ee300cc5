/*
 * Builds a popup frame out of separate child controls: a title bar, four size bars and an optional
 * content control, with a shadow panel kept over the frame. OnCreate opens the children's windows,
 * OnSize gives them their geometry, and FollowOnScreen refreshes WindowRc and moves the shadow
 * after a size or a move. Commands, mouse input and close requests are not decided here but sent
 * to the Listener window. The drive chooser plugs its panel into this frame through SetControler,
 * which must happen before Show because OnCreate opens whatever Controler points to at that
 * moment.
 */
#include "ZDialogControlX.h"

#include "ShadowPanel.h"
#include "ZApliElement.h"
#include "ZButtonX.h"
#include "ZDrawIconItem.h"
#include "ZFileDialog.h"
#include "ZLabelX.h"
#include "ZSharedObjects.h"
#include "ZSizeBar.h"
#include "ZSpinner.h"
#include "ZTitleBar.h"
#include "ZYomikomiPopup.h"
#include "core/ChromeLayout.h"
#include "core/ControlWindow.h"

namespace {
constexpr int kBar = 2;
constexpr int kTitleHeight = 30;
constexpr int kShadowAlpha = 50;
constexpr UINT kLabelFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;

char* Text(const char* s) { return const_cast<char*>(s); }

void MoveTo(ZControl* c, const chrome::Place& p)
{
    // A control without a window is skipped, so a layout pass can run while the frame is only
    // partly created.
    if (c->GetHWND()) c->Move(p.x, p.y, p.w, p.h, TRUE);
}

HINSTANCE InstanceOf(HWND owner)
{
    // Without an owner there is no window to read the instance from, so the module of the running
    // executable is used.
    if (!owner) return GetModuleHandleA(nullptr);
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
}
}  // namespace

ZDialogControlX::ZDialogControlX(char* caption, int left, int top, int width, int height,
                                 ZApliElement* apli)
    : ZControl(caption, left, top, width, height), Apli(apli),
      TitleBar(std::make_unique<ZApplicationTitleBar>(caption, 0, 0, 0, 0)),
      LeftBar(std::make_unique<ZLeftSizeBar>(Text(""), 0, 0, 0, 0)),
      TopBar(std::make_unique<ZTopSizeBar>(Text(""), 0, 0, 0, 0)),
      RightBar(std::make_unique<ZRightSizeBar>(Text(""), 0, 0, 0, 0)),
      BottomBar(std::make_unique<ZBottomSizeBar>(Text(""), 0, 0, 0, 0)),
      Yomikomi(std::make_unique<ZYomikomiPopupX2>(Text("ZYomikomiPopupX2"), 0, 0, 0, 0)),
      Shadow(std::make_unique<ShadowPanel>(Text("ShadowPanel"), 0, 0, 0, 0))
{
    // The popup receives the address of WindowRc, the rectangle FollowOnScreen rewrites. The
    // destructor body deletes the popup while that member still exists; keep that order.
    Yomikomi->SetAwrc(&WindowRc);
}

ZDialogControlX::~ZDialogControlX()
{
    // Each window is taken down before the object behind it is deleted, so no window outlives the
    // control that serves it. Controler is not touched, because the frame does not own it.
    DestroyOwnedWindow(Shadow.get());
    Shadow.reset();
    DestroyOwnedWindow(Yomikomi.get());
    Yomikomi.reset();
    DestroyOwnedWindow(TitleBar.get());
    TitleBar.reset();
    for (auto* bar : {&LeftBar, &TopBar, &RightBar, &BottomBar}) {
        DestroyOwnedWindow(bar->get());
        bar->reset();
    }
}

void ZDialogControlX::Show(HWND owner, int id) { ShowAs("zdialogcontrolx", owner, id); }

void ZDialogControlX::ShowAs(const char* className, HWND owner, int id)
{
    // WM_CREATE is handled inside the creation call, before its result reaches SetHWND. The id is
    // therefore stored first, and the handlers work with the hwnd they are passed.
    SetId(id);
    SetHWND(CreateZControlWindow(className, GetCaption(), WS_POPUP | WS_VISIBLE, GetLeft(),
                                 GetTop(), GetWidth(), GetHeight(), owner, 0, InstanceOf(owner),
                                 nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

LRESULT ZDialogControlX::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    TitleBar->Show(hwnd, 1);
    for (ZSizeBar* bar : {LeftBar.get(), TopBar.get(), RightBar.get(), BottomBar.get()})
        bar->Show(hwnd, 1);
    if (Controler) Controler->Show(hwnd, 1);
    // The popup is opened against the application's window, or none when Apli is null, and only
    // then made a child of this dialog. A popup that got no window is left out.
    Yomikomi->Show(Apli ? Apli->GetApliHWND() : nullptr, 1);
    if (HWND popup = Yomikomi->GetHWND()) SetParent(popup, hwnd);
    Shadow->Show(hwnd, 0);
    // The shadow's window is created up front but stays hidden until ViewShadowPanelWithSpinner
    // asks for it.
    if (HWND shadow = Shadow->GetHWND()) ShowWindow(shadow, SW_HIDE);
    return 0;
}

LRESULT ZDialogControlX::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    // The layout is worked out from the client size, the bar thickness and the title height, then
    // handed out piece by piece. The content control gets f.content, so a derived dialog does no
    // frame arithmetic of its own.
    const chrome::Frame f = chrome::FrameLayout(c.right, c.bottom, kBar, kTitleHeight);
    MoveTo(LeftBar.get(), f.left);
    MoveTo(RightBar.get(), f.right);
    MoveTo(TopBar.get(), f.top);
    MoveTo(BottomBar.get(), f.bottom);
    MoveTo(TitleBar.get(), f.title);
    if (Controler) MoveTo(Controler, f.content);
    FollowOnScreen(hwnd);
    return 0;
}

LRESULT ZDialogControlX::OnMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    FollowOnScreen(hwnd);
    // Windows sends a child no WM_MOVE when only its parent moves, since its position relative to
    // the parent is unchanged. The content control is told explicitly, with the frame's own
    // parameters.
    if (Controler && Controler->GetHWND())
        SendMessageA(Controler->GetHWND(), WM_MOVE, wParam, lParam);
    return 0;
}

// Combines the window's screen position with its client size. A dialog at (200, 100) with a 640 by
// 480 client area puts the shadow at (200, 100), 640 by 480. WindowRc is updated even when the
// shadow has no window.
void ZDialogControlX::FollowOnScreen(HWND hwnd)
{
    GetWindowRect(hwnd, &WindowRc);
    RECT c;
    GetClientRect(hwnd, &c);
    if (Shadow->GetHWND()) Shadow->Move(WindowRc.left, WindowRc.top, c.right, c.bottom, TRUE);
}

void ZDialogControlX::Forward(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // SendMessageA waits for the listener, so its handler has finished before the frame's handler
    // returns. Without a listener the message is dropped, and the callers return 0 either way.
    if (Listener) SendMessageA(Listener, msg, wParam, lParam);
}

LRESULT ZDialogControlX::OnCommand(HWND, WPARAM wParam, LPARAM lParam)
{
    Forward(WM_COMMAND, wParam, lParam);
    return 0;
}

LRESULT ZDialogControlX::OnMouseMove(HWND, WPARAM wParam, LPARAM lParam)
{
    Forward(WM_MOUSEMOVE, wParam, lParam);
    return 0;
}

LRESULT ZDialogControlX::OnLButtonDown(HWND, WPARAM wParam, LPARAM lParam)
{
    Forward(WM_LBUTTONDOWN, wParam, lParam);
    return 0;
}

LRESULT ZDialogControlX::OnLButtonUp(HWND, WPARAM wParam, LPARAM lParam)
{
    Forward(WM_LBUTTONUP, wParam, lParam);
    return 0;
}

LRESULT ZDialogControlX::OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Windows uses the low four bits of wParam internally, so they are masked off before
    // comparing: 0xF063 still counts as SC_CLOSE, which is 0xF060. Other system commands keep
    // their default handling.
    if ((wParam & 0xFFF0) != SC_CLOSE) return DefWindowProcA(hwnd, WM_SYSCOMMAND, wParam, lParam);
    // Closing is the listener's decision; the frame never closes itself.
    if (Listener) {
        SetFocus(hwnd);
        // lParam normally holds the cursor position; here it is replaced by this dialog's pointer,
        // so a listener serving several dialogs can tell which one wants to close. It must cast it
        // back to ZDialogControlX.
        SendMessageA(Listener, WM_SYSCOMMAND, wParam, reinterpret_cast<LPARAM>(this));
    }
    return 0;
}

// Switches the shadow and its spinner together; a non-zero argument turns them on. Nothing happens
// before the shadow has a window, and a missing spinner window only skips the spinner's message.
void ZDialogControlX::ViewShadowPanelWithSpinner(int on)
{
    HWND shadow = Shadow->GetHWND();
    if (!shadow) return;
    HWND spinner = Shadow->GetSpinner()->GetHWND();
    if (on) {
        // The upper limit for the alpha is set before the fade timer starts, so the first fade
        // step already finds it.
        Shadow->SetMaxAlpha(kShadowAlpha);
        // The panel appears without taking activation from the current window, and once disabled
        // it accepts no mouse or keyboard input of its own.
        ShowWindow(shadow, SW_SHOWNOACTIVATE);
        EnableWindow(shadow, FALSE);
        SetTimer(shadow, ZSHADOW_FADE_IN, Shadow->GetTime(), nullptr);
        if (spinner) PostMessageA(spinner, ZSPINNER_START, 0, 0);
    } else {
        if (spinner) PostMessageA(spinner, ZSPINNER_STOP, 0, 0);
        SetTimer(shadow, ZSHADOW_FADE_OUT, Shadow->GetTime(), nullptr);
        ShowWindow(shadow, SW_HIDE);
    }
}

void InitDialogControl(ZApliElement* apli, ZDialogControlX* dialog, HICON icon)
{
    // Either pointer being null makes the whole call a no-op, so a dialog stays undressed rather
    // than half dressed.
    if (!apli || !dialog) return;
    dialog->SetCnIcon(icon);
    dialog->SetCnIconsm(icon);
    ZApplicationTitleBar* bar = dialog->GetTitleBar();
    bar->SetCaption(dialog->GetCaption());
    bar->GetBackGroundC()->SetDefCr(apli->GetDlgCr());
    bar->GetFontable()->GetFontC()->SetDefCr(apli->GetDlgFontCr());
    bar->SetDefIcon(icon);
    bar->SetDefIconLeft(2);
    // The title bar's buttons share all colours but the background under the mouse, which is the
    // lambda's second argument. That lets the close button differ from the other three.
    auto dress = [&](ZControl* item, COLORREF over) {
        item->GetBackGroundC()->SetDefCr(apli->GetDlgCr());
        item->GetBackGroundC()->SetOverCr(over);
        item->GetPenC()->SetDefCr(apli->GetDlgItemCr());
        item->GetPenC()->SetOverCr(apli->GetDlgItemOverCr());
    };
    dress(bar->GetMinimumButton(), apli->GetDlgOverCr());
    dress(bar->GetMaximumButton(), apli->GetDlgOverCr());
    dress(bar->GetRestoreButton(), apli->GetDlgOverCr());
    dress(bar->GetCloseButton(), apli->GetDlgCloseOverCr());
    for (ZSizeBar* side : {dialog->GetLeftBar(), dialog->GetRightBar(), dialog->GetTopBar(),
                           dialog->GetBottomBar()}) {
        side->GetBackGroundC()->SetDefCr(apli->GetSizeBarCr());
        side->isFuchiLine(1);
        side->GetFuchiC()->SetDefCr(apli->ExtCr5);
    }
    dialog->SetBaseHWND(apli->GetApliHWND());
}

// The drive chooser.

DataDrivePanel::DataDrivePanel(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height),
      TitleLabel(std::make_unique<ZLabelX>(Text("データドライブの指定:"), 0, 0, 0, 0)),
      PathLabel(std::make_unique<ZLabelX>(Text(""), 0, 0, 0, 0)),
      SansyoButton(std::make_unique<ZButtonX>(Text("参照"), 0, 0, 0, 0))
{
    GetBackGroundC()->SetDefCr(GetGray5Cr());
    for (ZLabelX* label : {TitleLabel.get(), PathLabel.get()}) {
        Fontable* f = label->GetFontable();
        f->SetFontSize(9);
        f->SetFormat(kLabelFormat);
        f->SetVIchi(4);
    }
    TitleLabel->GetPenC()->SetDefCr(GetGray5Cr());
    TitleLabel->GetBackGroundC()->SetDefCr(GetGray5Cr());
    PathLabel->GetPenC()->SetDefCr(GetGray1Cr());
    PathLabel->GetBackGroundC()->SetDefCr(RGB(255, 255, 255));
    SansyoButton->GetBackGroundC()->SetDefCr(GetGray5Cr());
}

DataDrivePanel::~DataDrivePanel()
{
    DestroyOwnedWindow(SansyoButton.get());
    SansyoButton.reset();
    DestroyOwnedWindow(PathLabel.get());
    PathLabel.reset();
    DestroyOwnedWindow(TitleLabel.get());
    TitleLabel.reset();
}

void DataDrivePanel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "datadrivepanel", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT DataDrivePanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    TitleLabel->Show(hwnd, 0);
    PathLabel->Show(hwnd, 0);
    // OnCommand recognises the button by this id, and passes the same id on to the parent.
    SansyoButton->Show(hwnd, ZDATADRIVE_BROWSE);
    return 0;
}

LRESULT DataDrivePanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    // Each control is placed from the geometry of the one before it, so the order title, path,
    // button has to stay.
    TitleLabel->Move(c.left + 10, c.top + 60, 200, 25, TRUE);
    PathLabel->Move(TitleLabel->GetLeft(), TitleLabel->GetBottom() + 2, 400, 25, TRUE);
    SansyoButton->Move(PathLabel->GetRight() + 4, PathLabel->GetTop(), 60, 25, TRUE);
    return 0;
}

LRESULT DataDrivePanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM)
{
    if (LOWORD(wParam) != ZDATADRIVE_BROWSE) return 0;
    char title[64] = "データの作成先を選択してください。";
    // The buffer starts out empty, so an empty first byte after the folder dialog means no folder
    // was delivered. The label then keeps its old path and the parent hears nothing.
    char path[MAX_PATH] = {};
    FolderDlg2(hwnd, title, path);
    if (!path[0]) return 0;
    PathLabel->SetCaption(path);
    if (PathLabel->GetHWND()) InvalidateRect(PathLabel->GetHWND(), nullptr, TRUE);
    // The path label is updated before the parent is told. The parent receives the button's
    // wParam, but with the panel's window in lParam instead of the button's; inside a
    // ZDialogControlX this goes on to the Listener.
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

DataDriveDialog::DataDriveDialog(char* caption, int left, int top, int width, int height,
                                 ZApliElement* apli)
    : ZDialogControlX(caption, left, top, width, height, apli),
      Panel(std::make_unique<DataDrivePanel>(Text(""), 0, 0, 0, 0))
{
    // The base class holds only a plain pointer; ownership stays with Panel here.
    SetControler(Panel.get());
}

DataDriveDialog::~DataDriveDialog()
{
    // This body runs before the base destructor, so the panel goes first and Controler is then
    // cleared, leaving the base no pointer to a deleted control.
    DestroyOwnedWindow(Panel.get());
    Panel.reset();
    SetControler(nullptr);
}

void DataDriveDialog::Show(HWND owner, int id) { ShowAs("datadrivedialog", owner, id); }
