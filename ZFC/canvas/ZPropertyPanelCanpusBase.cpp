// The canvas bases of option pages: the heading's elements, their layout, and the page's
// initialisation each time it is shown.
#include "ZPropertyPanelCanpusBase.h"

#include "ZCanpusPanelXArea.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZSharedIcons.h"
#include "core/ControlWindow.h"

namespace {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr UINT kLine = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
constexpr int kButton = 25;

// The element factories take a non-const char*, so these helpers cast constness away; the result
// still points at a string literal, which must not be written to or freed.
char* Empty() { return const_cast<char*>(""); }
char* Text(const char* s) { return const_cast<char*>(s); }

// A 24-pixel icon at (2, 2) of a 25 x 25 button, with the heading's text settings.
void ShapeHeadingButton(ZPanelIconButtonElement* b, HICON normal, HICON over)
{
    b->SetWidth(kButton);
    b->SetHeight(kButton);
    b->SetDefIconLeft(2);
    b->SetDefIconTop(2);
    b->SetDefIconWidth(24);
    b->SetDefIconHeight(24);
    b->SetDefIcon(normal);
    b->SetOverIcon(over);
    b->GetFontable()->SetFormat(kLine);
    b->GetFontable()->SetVIchi(4);
}

// The rectangle starts zeroed, so a failed GetClientRect leaves an empty one; on success left and
// top are 0, and right and bottom are the client width and height.
RECT ClientOf(HWND hwnd)
{
    RECT c{};
    GetClientRect(hwnd, &c);
    return c;
}
}  // namespace

ZPropertyPanelCanpusBase::ZPropertyPanelCanpusBase(char* caption, int left, int top, int width,
                                                   int height, ZApliState* apli)
    : ZCanpusPanelX(caption, left, top, width, height, apli)
{
    // The background has to be set before the buttons are made, because DressHeadingButton copies
    // its current default into them.
    GetBackGroundC()->SetDefCr(kWhite);
    GetPenC()->SetDefCr(kWhite);

    iconLb = CreateZPanelIconButtonElement(Empty(), 0, 0, 0, 0);
    iconLb->SetDefIconWidth(32);
    iconLb->SetDefIconHeight(32);
    DressHeadingButton(iconLb);

    daimeiLb = CreateZPanelLabelElement(Empty(), 0, 0, 50, 25);
    daimeiLb->GetBackGroundC()->SetDefCr(kWhite);
    daimeiLb->GetFontable()->SetFontSize(16);
    daimeiLb->GetFontable()->SetFontWeight(600);
    daimeiLb->GetFontable()->SetFormat(kLine);
    daimeiLb->GetFontable()->SetVIchi(4);

    setsumeiLb = CreateZPanelLabelElement(Empty(), 0, 0, 50, 25);
    setsumeiLb->GetBackGroundC()->SetDefCr(kWhite);
    setsumeiLb->GetFontable()->SetLeftIndent(4);
    // DT_EDITCONTROL makes the wrapped text leave out a last line that would be only partly
    // visible.
    setsumeiLb->GetFontable()->SetFormat(DT_WORDBREAK | DT_EDITCONTROL);

    modoruBt = CreateZPanelIconButtonElement(Text("戻る"), 0, 0, kButton, kButton);
    ShapeHeadingButton(modoruBt, GetTsugiheIcon(), GetTsugiheOnIcon());
    modoruBt->SetSelectIcon(GetTsugiheIcon());
    DressHeadingButton(modoruBt);
}

ZPropertyPanelCanpusBase::~ZPropertyPanelCanpusBase() = default;

// Gives fill and pen the page's background in the default, over and select states, so the button
// blends into the page and only its icon shows a change. The colour is copied at the call;
// changing the page's background later needs another call.
void ZPropertyPanelCanpusBase::DressHeadingButton(ZPanelIconButtonElement* button)
{
    const COLORREF back = GetBackGroundC()->GetDefCr();
    for (Colorable* c : {button->GetBackGroundC(), button->GetPenC()}) {
        c->SetDefCr(back);
        c->SetOverCr(back);
        c->SetSelectCr(back);
    }
}

void ZPropertyPanelCanpusBase::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZPropertyPanelCanpusBase", WS_CHILD | WS_VISIBLE, parent, id));
}

// The base handler runs first because the drawing area's window is needed as the parent of the
// back button, title and description. The icon goes on the page's own window instead.
LRESULT ZPropertyPanelCanpusBase::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    daimeiLb->Show(area, 1);
    setsumeiLb->Show(area, 1);
    iconLb->Show(hwnd, 1);
    modoruBt->Show(area, ZPROPERTY_BACK);
    return 0;
}

// Stacks the heading downwards, each element placed from the one moved before it, so the order of
// the moves matters. In a client area 400 wide, the back button is at (10, 10) and 25 high, the
// title at (20, 45) is 320 wide and 32 high, and the description at (10, 87) is 380 wide.
LRESULT ZPropertyPanelCanpusBase::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnSize(hwnd, wParam, lParam);
    const RECT c = ClientOf(hwnd);
    iconLb->Move(c.left + 20, 0, 0, 0, 1);
    modoruBt->Move(c.left + 10, c.top + 10, modoruBt->GetWidth(), kButton, 1);
    daimeiLb->Move(modoruBt->GetLeft() + 10, modoruBt->GetBottom() + 10, c.right - 80, 32, 1);
    setsumeiLb->Move(c.left + 10, daimeiLb->GetBottom() + 10, c.right - 20, 40, 1);
    return 0;
}

void ZPropertyPanelCanpusBase::InitPanel()
{
    modoruBt->isMouseOver(0);
    // The layout here measures the client area itself, so zero message parameters are enough;
    // before the window exists there is nothing to lay out.
    if (HWND hwnd = GetHWND()) OnSize(hwnd, 0, 0);
    Repaint();
    // SendMessageA returns only after the listener has handled the notice, so whatever it sets on
    // the page is in place when EnableControlCheck runs. LPARAM carries the page's pointer, not a
    // window handle.
    if (listener_ && listener_->GetHWND())
        SendMessageA(listener_->GetHWND(), WM_COMMAND, ZPROPERTY_INITIALISED,
                     reinterpret_cast<LPARAM>(this));
    EnableControlCheck();
}

void ZPropertyPanelCanpusBase::Update() {}

void ZPropertyPanelCanpusBase::EnableControlCheck() {}

// ---- the page with a save button ----------------------------------------------------------

ZPropertYPanelHozonCanpusBase::ZPropertYPanelHozonCanpusBase(char* caption, int left, int top,
                                                             int width, int height,
                                                             ZApliState* apli)
    : ZPropertyPanelCanpusBase(caption, left, top, width, height, apli)
{
    hozonBt = CreateZPanelIconButtonElement(Empty(), 0, 0, kButton, kButton);
    ShapeHeadingButton(hozonBt, GetToolOverWriteIcon(), GetToolOverWriteOnIcon());
    // The selected state keeps the over icon, whereas the back button returns to its normal one.
    hozonBt->SetSelectIcon(GetToolOverWriteOnIcon());
    DressHeadingButton(hozonBt);
}

void ZPropertYPanelHozonCanpusBase::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZPropertYPanelHozonCanpusBase", WS_CHILD | WS_VISIBLE, parent,
                              id));
}

// The save button is a child of the page's window, not of the drawing area that holds the back
// button.
LRESULT ZPropertYPanelHozonCanpusBase::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCreate(hwnd, wParam, lParam);
    hozonBt->Show(hwnd, ZPROPERTY_SAVE);
    return 0;
}

LRESULT ZPropertYPanelHozonCanpusBase::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    const RECT c = ClientOf(hwnd);
    // Measured from the right edge, so it follows a resize: at a client width of 400 the button
    // spans 330 to 355.
    hozonBt->Move(c.right - 70, c.top, kButton, kButton, 1);
    return 0;
}

// Both the command id and the element pointer in lParam must match before the notice goes up to
// the parent; every other command, the back button's included, takes the base class's route.
LRESULT ZPropertYPanelHozonCanpusBase::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The drawing area reports every press to the page, whatever window the button was
    // shown on; the save button's notice belongs to the page's owner.
    if (LOWORD(wParam) == ZPROPERTY_SAVE && lParam == reinterpret_cast<LPARAM>(hozonBt))
        return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
    return ZPropertyPanelCanpusBase::OnCommand(hwnd, wParam, lParam);
}
