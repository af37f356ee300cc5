/*
 * Builds popup boxes out of child controls: a plain message, a login form, that form with server
 * and port, and a progress display. Constructors only make the control objects at zero size; Show
 * creates the box's window, whose OnCreate creates the child windows and whose OnSize places them.
 * A derived OnCreate or OnSize runs its parent class's handler first, then handles its own
 * controls. ViewMessage and HideMessage switch the box on and off afterwards, together with a
 * dimming panel and, when modal, a disabled base window remembered in DisabledBase.
 */
#include "ZMessageBox.h"

#include <algorithm>

#include "ShadowPanel.h"
#include "ZButtonX.h"
#include "ZColorEditBox.h"
#include "ZLabelX.h"
#include "ZProgressBar.h"
#include "ZSizeBar.h"
#include "ZTitleBar.h"
#include "core/ChromeLayout.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
constexpr int kBar = 3;
constexpr int kTitleHeight = 25;
constexpr int kViewAlpha = 180;
constexpr UINT kLabelFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_RIGHT;

char* Text(const char* s) { return const_cast<char*>(s); }

void MoveTo(ZControl* c, const chrome::Place& p) { c->Move(p.x, p.y, p.w, p.h, TRUE); }

HINSTANCE InstanceOf(HWND owner)
{
    // Without an owner there is no window to read the instance from, so the running program's
    // module is used.
    if (!owner) return GetModuleHandleA(nullptr);
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
}
}  // namespace

ZMessageBox::ZMessageBox(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height),
      TitleBar(std::make_unique<ZMoveTitleBar>(Text(""), 0, 0, 0, 0)),
      Shadow(std::make_unique<ShadowPanel>(Text(""), 0, 0, 0, 0))
{
    for (auto& bar : Borders)
        bar = std::make_unique<ZFutiBar>(Text(""), 0, 0, 0, 0);
}

ZMessageBox::~ZMessageBox()
{
    // A box ended while shown must not leave its base window disabled for good.
    if (DisabledBase && IsWindow(DisabledBase)) EnableWindow(DisabledBase, TRUE);
    // The windows must go before the members do: the unique_ptrs free the control objects right
    // after this body.
    DestroyOwnedWindow(TitleBar.get());
    for (auto& bar : Borders)
        DestroyOwnedWindow(bar.get());
    DestroyOwnedWindow(Shadow.get());
}

void ZMessageBox::Show(HWND owner, int id) { ShowAs("zmessagebox", owner, id); }

// Window creation sends WM_CREATE before it returns, so OnCreate runs before SetHWND below has
// stored the handle and has to work from the hwnd it is given. WS_VISIBLE shows the box at once,
// without the modal locking that ViewMessage adds.
void ZMessageBox::ShowAs(const char* className, HWND owner, int id)
{
    SetId(id);
    SetHWND(CreateZControlWindow(className, GetCaption(), WS_POPUP | WS_VISIBLE, GetLeft(),
                                 GetTop(), GetWidth(), GetHeight(), owner, 0, InstanceOf(owner),
                                 nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

LRESULT ZMessageBox::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    const COLORREF chrome = GetBackGroundC()->GetOverCr();
    TitleBar->GetBackGroundC()->SetDefCr(chrome);
    TitleBar->Show(hwnd, 0);
    for (auto& bar : Borders) {
        bar->GetBackGroundC()->SetDefCr(chrome);
        bar->Show(hwnd, 0);
    }
    // BaseHWND may still be null at this point; ViewMessage sets the panel's owner again if it
    // differs.
    Shadow->Show(BaseHWND, 0);
    ShowWindow(Shadow->GetHWND(), SW_HIDE);
    return 0;
}

LRESULT ZMessageBox::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    chrome::Frame f = chrome::FrameLayout(c.right, c.bottom, kBar, kTitleHeight);
    MoveTo(TitleBar.get(), f.title);
    // The index fixes the edge: 0 left, 1 top, 2 right, 3 bottom.
    MoveTo(Borders[0].get(), f.left);
    MoveTo(Borders[1].get(), f.top);
    MoveTo(Borders[2].get(), f.right);
    MoveTo(Borders[3].get(), f.bottom);
    return 0;
}

void ZMessageBox::DrawBackground(HDC hdc, const RECT& rect)
{
    gdi::Fill(hdc, rect, GetBackGroundC()->GetDefCr());
}

// The caption serves as the message text here. In a 300 by 200 box it is wrapped within 20,60 to
// 280,160, clear of the title bar's 25 pixels.
void ZMessageBox::Draw(HDC hdc, RECT* rect)
{
    DrawBackground(hdc, *rect);
    const Fontable* f = GetFontable();
    RECT text{rect->left + 20, rect->top + 60, rect->right - 20, rect->bottom - 40};
    gdi::Font font(f->CreateFontFor(hdc));
    gdi::Text(hdc, GetCaption(), text, DT_EDITCONTROL | DT_WORDBREAK, font.get(),
              f->GetFontC()->GetDefCr(), f->GetMojiBKMode());
}

// A second modal call while shown keeps the base it has already disabled. If BaseHWND changed from
// A to an enabled B in between, A is enabled, B is disabled and DisabledBase becomes B, so at most
// one base is held at a time.
void ZMessageBox::ViewMessage()
{
    HWND shadow = Shadow->GetHWND();
    if (Modal) {
        if (shadow) EnableWindow(shadow, FALSE);
        // A base someone else disabled stays theirs to enable.
        if (BaseHWND && BaseHWND != DisabledBase && IsWindowEnabled(BaseHWND)) {
            if (DisabledBase && IsWindow(DisabledBase)) EnableWindow(DisabledBase, TRUE);
            EnableWindow(BaseHWND, FALSE);
            DisabledBase = BaseHWND;
        }
    }
    if (shadow) {
        // The base may have been set after Show: the dimming belongs over it.
        if (BaseHWND && GetWindow(shadow, GW_OWNER) != BaseHWND)
            SetWindowLongPtrA(shadow, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(BaseHWND));
        Shadow->SetAlpha(kViewAlpha);
        Shadow->Move(PanelRect.left, PanelRect.top, PanelRect.right - PanelRect.left,
                     PanelRect.bottom - PanelRect.top, TRUE);
        ShowWindow(shadow, SW_SHOWNOACTIVATE);
        // With no callback, the ticks arrive as WM_TIMER at the panel's own window; the fade goes
        // on after this method returns.
        SetTimer(shadow, ZSHADOW_FADE_IN, Shadow->GetTime(), nullptr);
    }
    if (HWND hwnd = GetHWND()) {
        // Raised last, the box ends up above the panel that was just shown.
        ShowWindow(hwnd, SW_SHOW);
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

// A base not recorded in DisabledBase is left as it is, and a repeated call finds null there and
// enables no base.
void ZMessageBox::HideMessage()
{
    HWND shadow = Shadow->GetHWND();
    if (shadow) EnableWindow(shadow, TRUE);
    if (DisabledBase) {
        if (IsWindow(DisabledBase)) EnableWindow(DisabledBase, TRUE);
        DisabledBase = nullptr;
    }
    if (shadow) SetTimer(shadow, ZSHADOW_FADE_OUT, Shadow->GetTime(), nullptr);
    // The base has to be enabled before this line. Hiding the active window makes Windows activate
    // another one, and it passes over disabled windows, so another program could come to the
    // front.
    if (HWND hwnd = GetHWND()) ShowWindow(hwnd, SW_HIDE);
}

// The login box.

ZUserNinsyoBox::ZUserNinsyoBox(char* caption, int left, int top, int width, int height)
    : ZMessageBox(caption, left, top, width, height),
      OkButton(std::make_unique<ZButtonX>(Text("OK"), 0, 0, 0, 0)),
      CancelButton(std::make_unique<ZButtonX>(Text("キャンセル"), 0, 0, 0, 0)),
      UserLabel(MakeLabel("ユーザー:")), PassLabel(MakeLabel("パスワード:")),
      UserEdit(std::make_unique<ZColorEditBox>(Text(""), 0, 0, 0, 0)),
      PassEdit(std::make_unique<ZColorPasswordEditBox>(Text(""), 0, 0, 0, 0))
{
    GetTitleBar()->SetCaption(Text("ユーザー認証"));
}

ZUserNinsyoBox::~ZUserNinsyoBox()
{
    for (ZControl* c :
         {static_cast<ZControl*>(UserLabel.get()), static_cast<ZControl*>(PassLabel.get()),
          static_cast<ZControl*>(CancelButton.get()), static_cast<ZControl*>(OkButton.get()),
          static_cast<ZControl*>(UserEdit.get()), static_cast<ZControl*>(PassEdit.get())})
        DestroyOwnedWindow(c);
}

// Runs inside member initialisers, before the box is complete, so it must not read the box's
// members. Colours are therefore left to ShowLabel.
std::unique_ptr<ZLabelX> ZUserNinsyoBox::MakeLabel(const char* caption)
{
    auto label = std::make_unique<ZLabelX>(Text(caption), 0, 0, 0, 0);
    Fontable* f = label->GetFontable();
    f->SetFormat(kLabelFormat);
    f->SetVIchi(4);
    f->SetHIchi(2);
    return label;
}

// Copies the box's colours when its window is created, so they have to be set on the box before
// Show.
void ZUserNinsyoBox::ShowLabel(ZLabelX* label, HWND hwnd)
{
    label->GetPenC()->SetDefCr(GetPenC()->GetDefCr());
    label->GetBackGroundC()->SetDefCr(GetBackGroundC()->GetDefCr());
    label->Show(hwnd, 0);
}

void ZUserNinsyoBox::Show(HWND owner, int id) { ShowAs("zuserninsyobox", owner, id); }

void ZUserNinsyoBox::Draw(HDC hdc, RECT* rect) { DrawBackground(hdc, *rect); }

LRESULT ZUserNinsyoBox::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZMessageBox::OnCreate(hwnd, wParam, lParam);
    const COLORREF back = GetBackGroundC()->GetDefCr();
    OkButton->GetBackGroundC()->SetDefCr(back);
    CancelButton->GetBackGroundC()->SetDefCr(back);
    OkButton->Show(hwnd, ZLOGIN_OK);
    CancelButton->Show(hwnd, ZLOGIN_CANCEL);
    ShowLabel(UserLabel.get(), hwnd);
    ShowLabel(PassLabel.get(), hwnd);
    UserEdit->Show(hwnd, 1);
    PassEdit->Show(hwnd, 1);
    return 0;
}

LRESULT ZUserNinsyoBox::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZMessageBox::OnSize(hwnd, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    // The label column ends at 90 and the fields start at 92. The lower field ends at 120 and the
    // buttons begin 40 above the bottom, so a client height of 160 or more keeps them apart.
    UserLabel->Move(10, 60, 80, 25, TRUE);
    UserEdit->Move(92, 60, 150, 25, TRUE);
    PassLabel->Move(10, 95, 80, 25, TRUE);
    PassEdit->Move(92, 95, 150, 25, TRUE);
    OkButton->Move(c.right - 200, c.bottom - 40, 80, 25, TRUE);
    CancelButton->Move(c.right - 100, c.bottom - 40, 80, 25, TRUE);
    return 0;
}

// Passes a button press on to the owner, which GetParent returns for a popup window. lParam
// carries the box's handle rather than the button's, so the owner can tell which box it came from.
// Other ids end here.
LRESULT ZUserNinsyoBox::OnCommand(HWND hwnd, WPARAM wParam, LPARAM)
{
    const int id = LOWORD(wParam);
    if (id == ZLOGIN_OK || id == ZLOGIN_CANCEL)
        SendMessageA(GetParent(hwnd), WM_COMMAND, id, reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

std::vector<ZColorEditBox*> ZUserNinsyoBox::Fields() const
{
    return {UserEdit.get(), PassEdit.get()};
}

LRESULT ZUserNinsyoBox::OnKeyDown(HWND, WPARAM key, LPARAM from)
{
    const std::vector<ZColorEditBox*> fields = Fields();
    // The field that sent the key names itself as the sending object.
    const auto at = std::find_if(fields.begin(), fields.end(), [from](ZColorEditBox* f) {
        // The cast to ZControl comes first because a base subobject can lie at another address
        // than the object; both sides must be the same pointer.
        return reinterpret_cast<LPARAM>(static_cast<ZControl*>(f)) == from;
    });
    if (at == fields.end()) return 0;
    const int n = static_cast<int>(fields.size());
    int i = static_cast<int>(at - fields.begin());
    // Both directions wrap. With two fields, Down from 1 gives (1 + 1) % 2 = 0 and Up from 0 gives
    // (0 + 2 - 1) % 2 = 1; adding n keeps the remainder from going negative.
    if (key == VK_TAB || key == VK_DOWN) i = (i + 1) % n;
    else if (key == VK_UP) i = (i + n - 1) % n;
    else return 0;
    if (HWND edit = fields[i]->GetEdit()->GetHWND()) SetFocus(edit);
    return 0;
}

// The login box with a server.

ZServerUserNinsyoBox::ZServerUserNinsyoBox(char* caption, int left, int top, int width, int height)
    : ZUserNinsyoBox(caption, left, top, width, height), ServerLabel(MakeLabel("サーバー:")),
      PortLabel(MakeLabel("ポート:")),
      ServerEdit(std::make_unique<ZColorEditBox>(Text(""), 0, 0, 0, 0)),
      PortEdit(std::make_unique<ZColorEditBox>(Text(""), 0, 0, 0, 0))
{
}

ZServerUserNinsyoBox::~ZServerUserNinsyoBox()
{
    for (ZControl* c :
         {static_cast<ZControl*>(ServerLabel.get()), static_cast<ZControl*>(PortLabel.get()),
          static_cast<ZControl*>(ServerEdit.get()), static_cast<ZControl*>(PortEdit.get())})
        DestroyOwnedWindow(c);
}

void ZServerUserNinsyoBox::Show(HWND owner, int id) { ShowAs("zserveruserninsyobox", owner, id); }

LRESULT ZServerUserNinsyoBox::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZUserNinsyoBox::OnCreate(hwnd, wParam, lParam);
    ShowLabel(ServerLabel.get(), hwnd);
    ShowLabel(PortLabel.get(), hwnd);
    ServerEdit->Show(hwnd, 1);
    PortEdit->Show(hwnd, 1);
    return 0;
}

LRESULT ZServerUserNinsyoBox::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZUserNinsyoBox::OnSize(hwnd, wParam, lParam);
    // The port field ends at 190, so the client height must be at least 230 to stay clear of the
    // inherited buttons.
    ServerLabel->Move(10, 130, 80, 25, TRUE);
    ServerEdit->Move(92, 130, 180, 25, TRUE);
    PortLabel->Move(10, 165, 80, 25, TRUE);
    PortEdit->Move(92, 165, 150, 25, TRUE);
    return 0;
}

std::vector<ZColorEditBox*> ZServerUserNinsyoBox::Fields() const
{
    // Starting from the inherited list puts server and port after user and password.
    std::vector<ZColorEditBox*> fields = ZUserNinsyoBox::Fields();
    fields.push_back(ServerEdit.get());
    fields.push_back(PortEdit.get());
    return fields;
}

// The progress box.

ZProgressMessageBox::ZProgressMessageBox(char* caption, int left, int top, int width, int height)
    : ZMessageBox(caption, left, top, width, height),
      Label(std::make_unique<ZLabelX>(Text(""), 0, 0, 0, 0)),
      ProgressBar(std::make_unique<ZProgressBar>(Text(""), 0, 0, 0, 0))
{
    Fontable* f = Label->GetFontable();
    f->SetFormat(kLabelFormat);
    f->SetVIchi(4);
    f->SetHIchi(2);
}

ZProgressMessageBox::~ZProgressMessageBox()
{
    DestroyOwnedWindow(Label.get());
    DestroyOwnedWindow(ProgressBar.get());
}

void ZProgressMessageBox::Show(HWND owner, int id) { ShowAs("zprogressmessagebox", owner, id); }

void ZProgressMessageBox::Draw(HDC hdc, RECT* rect) { DrawBackground(hdc, *rect); }

LRESULT ZProgressMessageBox::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZMessageBox::OnCreate(hwnd, wParam, lParam);
    Label->GetPenC()->SetDefCr(GetPenC()->GetDefCr());
    Label->GetBackGroundC()->SetDefCr(GetBackGroundC()->GetDefCr());
    Label->Show(hwnd, 0);
    ProgressBar->Show(hwnd, 1);
    return 0;
}

LRESULT ZProgressMessageBox::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZMessageBox::OnSize(hwnd, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    // For a client height of 200 the bar covers 80 to 95 and the label 105 to 130.
    ProgressBar->Move(10, c.bottom / 2 - 20, c.right - 20, 15, TRUE);
    Label->Move(10, c.bottom / 2 - 20 + 15 + 10, c.right - 20, 25, TRUE);
    return 0;
}
