// The window-based option page bases: heading controls, their tooltips and layout.
#include "ZPropertyPanelBase.h"

#include "ZIconButtonX.h"
#include "ZLabelX.h"
#include "ZSharedIcons.h"
#include "core/ControlWindow.h"

namespace {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr UINT kLine = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
constexpr int kButton = 25;

// The control constructors take a plain char*, so the literal's const is cast away; nothing may
// write through this pointer.
char* Empty() { return const_cast<char*>(""); }

RECT ClientOf(HWND hwnd)
{
    RECT c{};
    GetClientRect(hwnd, &c);
    return c;
}
}  // namespace

// The children are built without windows. OnCreate shows them and OnSize places them; only the
// button's width given here is kept by the layout.
ZPropertyPanelBase::ZPropertyPanelBase(char* caption, int left, int top, int width, int height)
    : ZPanelX(caption, left, top, width, height),
      iconLb(std::make_unique<ZIconLabel>(Empty(), 0, 0, 0, 0)),
      daimeiLb(std::make_unique<ZLabelX>(Empty(), 0, 0, 0, 0)),
      setsumeiLb(std::make_unique<ZLabelX>(Empty(), 0, 0, 0, 0)),
      closeBt(std::make_unique<ZIconButtonXStr>(Empty(), 0, 0, kButton, kButton))
{
    // Set before ShapeButton runs, because that copies this colour into the button.
    GetBackGroundC()->SetDefCr(kWhite);
    GetPenC()->SetDefCr(kWhite);
    daimeiLb->GetFontable()->SetFontSize(8);
    daimeiLb->GetFontable()->SetFormat(kLine);
    daimeiLb->GetFontable()->SetVIchi(4);
    setsumeiLb->GetFontable()->SetLeftIndent(4);
    setsumeiLb->GetFontable()->SetFormat(DT_WORDBREAK | DT_EDITCONTROL);
    ShapeButton(closeBt.get(), GetSusumuIcon(), GetSusumuOnIcon());
}

ZPropertyPanelBase::~ZPropertyPanelBase()
{
    // Each window is destroyed while its object still exists, so messages sent during destruction
    // do not meet a freed control.
    DestroyOwnedWindow(closeBt.get());
    closeBt.reset();
    DestroyOwnedWindow(setsumeiLb.get());
    setsumeiLb.reset();
    DestroyOwnedWindow(daimeiLb.get());
    daimeiLb.reset();
    DestroyOwnedWindow(iconLb.get());
    iconLb.reset();
}

// Ground and frame take the page's colour in every state set here, so only the icon shows that the
// pointer is over the button. The colour is copied once: a later change of the page's ground needs
// another call.
void ZPropertyPanelBase::ShapeButton(ZIconButtonXStr* b, HICON normal, HICON over)
{
    // The icon ends at 2 + 24 = 26, and the text rectangle starts clear of it at 28.
    b->SetDefIconLeft(2);
    b->SetDefIconTop(2);
    b->SetDefIconWidth(24);
    b->SetDefIconHeight(24);
    *b->GetMojiRect() = RECT{28, 4, 99, 20};
    b->SetDefIcon(normal);
    b->SetOverIcon(over);
    b->SetSelectIcon(over);
    b->GetFontable()->SetFontSize(9);
    b->GetFontable()->SetFormat(kLine);
    const COLORREF back = GetBackGroundC()->GetDefCr();
    for (Colorable* c : {b->GetBackGroundC(), b->GetPenC()}) {
        c->SetDefCr(back);
        c->SetOverCr(back);
        c->SetSelectCr(back);
    }
}

void ZPropertyPanelBase::AddTip(ZButtonTip& tip, ZControl* button, const char* text)
{
    HWND h = button->GetHWND();
    // The tip hangs on the button's window, so call this after Show; before that it does nothing.
    if (!h) return;
    tip.SetText(text);
    tip.Create(h, reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(h, GWLP_HINSTANCE)));
}

// Shared by the pages' Show methods, each of which passes its own class name.
void ZPropertyPanelBase::ShowAs(const char* className, HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, className, WS_CHILD | WS_VISIBLE, parent, id));
}

void ZPropertyPanelBase::Show(HWND parent, int id) { ShowAs("ZPropertyPanelBase", parent, id); }

LRESULT ZPropertyPanelBase::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    // The children need hwnd as parent and so cannot be shown earlier. The handle passed in is
    // used because ShowAs stores its own only after the window has been made.
    daimeiLb->Show(hwnd, 1);
    iconLb->Show(hwnd, 1);
    setsumeiLb->Show(hwnd, 1);
    closeBt->Show(hwnd, ZPROPERTY_BACK);
    AddTip(closeTip, closeBt.get(), "閉じる");
    return 0;
}

LRESULT ZPropertyPanelBase::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    const RECT c = ClientOf(hwnd);
    // The icon moves first because the other positions are read from it. In a page 400 wide it
    // spans 20 to 52, the title 54 to 320 and the close button starts at 365, which leaves room
    // for a second button between them.
    iconLb->Move(c.left + 20, c.top + 10, 32, 32, TRUE);
    const int iconRight = iconLb->GetLeft() + iconLb->GetWidth();
    daimeiLb->Move(iconRight + 2, iconLb->GetTop(), c.right - iconRight - 82, iconLb->GetHeight(),
                   TRUE);
    closeBt->Move(c.right - 35, c.top, closeBt->GetWidth(), kButton, TRUE);
    setsumeiLb->Move(c.left + 10, iconLb->GetTop() + iconLb->GetHeight() + 10, c.right - 20, 40,
                     TRUE);
    return 0;
}

void ZPropertyPanelBase::InitPanel()
{
    // SendMessageA returns only after the listener has handled the notice, so EnableControlCheck
    // sees whatever values it filled in.
    if (listener_ && listener_->GetHWND())
        SendMessageA(listener_->GetHWND(), WM_COMMAND, ZPROPERTY_INITIALISED,
                     reinterpret_cast<LPARAM>(this));
    EnableControlCheck();
}

void ZPropertyPanelBase::Update() {}

void ZPropertyPanelBase::EnableControlCheck() {}

// ---- with a save button --------------------------------------------------------------------

ZPropertyPanel::ZPropertyPanel(char* caption, int left, int top, int width, int height)
    : ZPropertyPanelBase(caption, left, top, width, height),
      hozonBt(std::make_unique<ZIconButtonXStr>(Empty(), 0, 0, kButton, kButton))
{
    ShapeButton(hozonBt.get(), GetToolOverWriteIcon(), GetToolOverWriteOnIcon());
}

ZPropertyPanel::~ZPropertyPanel()
{
    // This window goes before the base destructor takes down the other children.
    DestroyOwnedWindow(hozonBt.get());
    hozonBt.reset();
}

void ZPropertyPanel::Show(HWND parent, int id) { ShowAs("ZPropertyPanel", parent, id); }

LRESULT ZPropertyPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base makes the heading controls first; the save button is then added with its own
    // command id.
    ZPropertyPanelBase::OnCreate(hwnd, wParam, lParam);
    hozonBt->Show(hwnd, ZPROPERTY_SAVE);
    AddTip(hozonTip, hozonBt.get(), "保存");
    return 0;
}

LRESULT ZPropertyPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base must run first, since it also places the close button, which is moved again below.
    // At width 400 the save button spans 330 to 355 and the close button starts at 365, the same
    // place the base gave it.
    ZPropertyPanelBase::OnSize(hwnd, wParam, lParam);
    const RECT c = ClientOf(hwnd);
    hozonBt->Move(c.right - 70, c.top, hozonBt->GetWidth(), kButton, TRUE);
    ZIconButtonXStr* close = GetCloseBt();
    close->Move(hozonBt->GetLeft() + hozonBt->GetWidth() + 10, hozonBt->GetTop(), close->GetWidth(),
                kButton, TRUE);
    return 0;
}
