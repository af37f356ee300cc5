/*
 * Draws and drives the small mouse-operated parts of a panel: a sheet tab, a spin arrow, a switch
 * and a button that opens a pop-up. Common helpers give them their scrolled rectangle, a hit test
 * on the current pointer and the colours of their state. What happens is passed on as WM_COMMAND
 * with an element in the LPARAM, to the host window, its parent or the listener's window. The
 * select button opens and closes its pop-up from one press handler and knows the pop-up's messages
 * by the window handle in their LPARAM.
 */
#include "ZPanelTabBElement.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ZCanpusElmRoles.h"
#include "ZControl.h"
#include "ZGradient.h"
#include "ZModalHook.h"
#include "ZPopupControl.h"
#include "ZSharedObjects.h"
#include "controls/ComboOpening.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "core/ZLibraryState.h"
#include "elements/ElementRepeat.h"

namespace {

// Takes the draw origin off the element's position. Left 120 with a draw left of 100 and a width
// of 50 gives 20 to 70. Hit tests and drawing share this rectangle, so they agree when the panel
// is scrolled.
RECT Scrolled(const ZPanelControlElement& e)
{
    const int l = e.GetLeft() - e.GetDrawLeft();
    const int t = e.GetTop() - e.GetDrawTop();
    return RECT{l, t, l + e.GetWidth(), t + e.GetHeight()};
}

// Asks for the pointer as it is now instead of reading a message's LPARAM, so it also serves
// OnTimer, whose message carries no position.
POINT PointerIn(HWND window)
{
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(window, &p);
    return p;
}

// Strictly inside: the edges are outside.
bool Inside(const ZPanelControlElement& e, HWND window)
{
    const POINT p = PointerIn(window);
    const RECT r = Scrolled(e);
    return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}

// SendMessage returns after the receiver has handled the command, so the receiver's work is done
// before the next step here. A null window is skipped.
void Tell(HWND to, WPARAM command, const void* about)
{
    if (to) SendMessageA(to, WM_COMMAND, command, reinterpret_cast<LPARAM>(about));
}

// Disabled, then select while `pressed`, then over, then normal.
COLORREF StateOf(ZPanelControlElement& e, const Colorable& c, bool pressed)
{
    if (!e.isEnable()) return c.GetDisableCr();
    if (pressed) return c.GetSelectCr();
    if (e.isMouseOver()) return c.GetOverCr();
    return c.GetDefCr();
}

void ArrowColours(Colorable& c)
{
    c.SetDefCr(0xB2B2B2);
    c.SetOverCr(0x8A8A8A);
    c.SetSelectCr(0x6F6F6F);
}

void DisabledGreys(ZPanelControlElement& e)
{
    e.GetBackGroundC()->SetDisableCr(GetGray3Cr());
    e.GetPenC()->SetDisableCr(GetGray2Cr());
    e.GetFontable()->GetFontC()->SetDisableCr(GetGray1Cr());
}

// The frame and ground of the state, then the triangle in the arrow colours of it.
void BoxAndTriangle(ZPanelControlElement& e, HDC dc, const POINT* triangle, Colorable& pen,
                    Colorable& fill, bool pressed)
{
    // The box uses the element's own pen and ground, the triangle the two colour sets passed in;
    // one state picks from all four.
    gdi::Box(dc, Scrolled(e), StateOf(e, *e.GetPenC(), pressed),
             StateOf(e, *e.GetBackGroundC(), pressed));
    gdi::Shape(dc, triangle, 3, StateOf(e, pen, pressed), StateOf(e, fill, pressed));
}

INT_PTR TrackMenu(void* data)
{
    auto* call = static_cast<ZPopupMenuCall*>(data);
    // With TPM_RETURNCMD the chosen id comes back as the result, 0 for none, and no WM_COMMAND is
    // sent by the menu itself.
    return TrackPopupMenu(call->menu, TPM_LEFTBUTTON | TPM_RETURNCMD, call->at.x, call->at.y, 0,
                          call->owner, nullptr);
}

// The bytes `text` takes in the system code page, read through at most 260 UTF-16
// characters.
int SystemBytes(const char* text)
{
    wchar_t wide[260] = {};
    // The length -1 includes the terminator. A text that does not fit in 260 characters makes the
    // call return 0, and the plain byte length is used instead.
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 260);
    if (n <= 0) return static_cast<int>(std::strlen(text));
    char back[260 * 2 + 1] = {};
    int bytes = WideCharToMultiByte(CP_ACP, 0, wide, -1, back, sizeof back, nullptr, nullptr);
    // The count includes the terminator, which is taken off here.
    return bytes > 0 ? bytes - 1 : static_cast<int>(std::strlen(text));
}
}  // namespace

// ---- sheet tab ----

ZPanelTabBElement::ZPanelTabBElement()
{
    GetPenC()->SetDefCr(0xD3D3D3);
    GetBackGroundC()->SetDefCr(0xEEEEEE);
    GetBackGroundC()->SetSelectCr(0xFFFFFF);
    // Remembers the ground set here, so that Draw can tell a tab that has since been given a
    // colour of its own.
    plainCr = GetBackGroundC()->GetDefCr();
}

void ZPanelTabBElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelTabBElement");
}

void ZPanelTabBElement::SetCaption(const char* text)
{
    ZPanelControlElement::SetCaption(text);
    // Seven pixels a byte and 40 for the margins, but at least 50: "Sheet1" has 6 bytes and gets
    // 82, an empty caption gets 50.
    SetWidth(std::max(50, 7 * SystemBytes(text ? text : "") + 40));
}

// Also replaces the caption, and with it the width, so a caption of the tab's own must be set
// after the id.
void ZPanelTabBElement::SetId(int n)
{
    sheetId = n;
    char text[32];
    std::snprintf(text, sizeof text, "Sheet%d", n);
    SetCaption(text);
}

void ZPanelTabBElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    const bool pressed = isOnLbtDown() || isSelection() || isSelect();
    const COLORREF fill = StateOf(*this, *GetBackGroundC(), pressed);
    const COLORREF text = StateOf(*this, *GetFontable()->GetFontC(), pressed);
    const RECT r = Scrolled(*this);
    const COLORREF ground = GetBackGroundC()->GetDefCr();
    // The gradient is for a selected tab whose ground is no longer plainCr; other tabs get one
    // flat colour.
    if (isSelect() && ground != plainCr) TwoColorsGradient(dc, &r, fill, ground, 0);
    else gdi::Fill(dc, r, fill);
    gdi::Line(dc, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, GetPenC()->GetDefCr());
    // The selected tab has a line along its bottom in the select colour, the others one along the
    // top in the default colour.
    if (isSelect()) gdi::Line(dc, {r.left, r.bottom - 1}, {r.right, r.bottom - 1}, GetPenC()->GetSelectCr());
    else gdi::Line(dc, {r.left, r.top}, {r.right, r.top}, GetPenC()->GetDefCr());
    gdi::Font font(GetFontable()->CreateFontFor(dc));
    gdi::Text(dc, PeekCaption(), r, GetFontable()->GetFormat(), font.get(), text,
              GetFontable()->GetMojiBKMode());
}

LRESULT ZPanelTabBElement::OnLButtonDown(HWND, WPARAM, LPARAM) { return 0; }

LRESULT ZPanelTabBElement::OnLButtonUp(HWND host, WPARAM, LPARAM)
{
    // A click counts on release, and only if the pointer is then still inside the tab; the press
    // itself does nothing.
    if (isEnable() && Inside(*this, host)) Tell(host, ZCANPUS_TAB_CLICKED, this);
    return 0;
}

LRESULT ZPanelTabBElement::OnRButtonUp(HWND host, WPARAM, LPARAM)
{
    // The host hears which tab it was before the menu opens, because the menu command sent later
    // has 0 as its LPARAM.
    if (Inside(*this, host)) Tell(host, ZCANPUS_TAB_RIGHT_CLICKED, this);
    HMENU menu = LoadMenuA(ZfcModule(), MAKEINTRESOURCEA(ZSHEETTAB_MENU));
    if (!menu) return 0;
    POINT at{};
    GetCursorPos(&at);
    // Through the modal entry point, so that a test can answer the menu; the choice goes
    // to the host window as the menu's own WM_COMMAND would.
    ZPopupMenuCall call{GetSubMenu(menu, 0), POINT{at.x + 10, at.y + 10}, host};
    INT_PTR chosen = ZRunModal(ZMODAL_POPUPMENU, host, &call, TrackMenu);
    // Destroying the menu takes its submenu with it, so this must wait until the tracking is over.
    // The choice is a plain number and outlives it.
    DestroyMenu(menu);
    if (chosen > 0) SendMessageA(host, WM_COMMAND, static_cast<WPARAM>(chosen), 0);
    return 0;
}

// ---- spin arrow ----

ZPanelUpDownBtElement::ZPanelUpDownBtElement() : repeat(std::make_unique<elementrepeat::Repeater>())
{
    ArrowColours(polpenC);
    ArrowColours(polbuckC);
}

ZPanelUpDownBtElement::~ZPanelUpDownBtElement() = default;

int ZPanelUpDownBtElement::GetRepeatInterval() const { return repeat->Period(); }

void ZPanelUpDownBtElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelUpDownBtElement");
}

void ZPanelUpDownBtElement::NumCtrlZougen()
{
    if (!numElm) return;
    // Leading blanks, a sign and the leading digits; 0 without digits. Clamped so that a
    // long run of digits cannot overflow.
    long read = std::strtol(numElm->PeekCaption(), nullptr, 10);
    const int value = static_cast<int>(std::clamp(read, -1000000L, 1000000L));
    int next = value;
    // Up stops at 99 and down at 1: 98 becomes 99 and 99 stays, 2 becomes 1 and 1 stays. An empty
    // caption reads as 0, so up makes it 1 and down leaves it alone.
    if (point == ZUPDOWN_UP && value <= 98) next = value + 1;
    if (point == ZUPDOWN_DOWN && value >= 2) next = value - 1;
    // At a limit the caption is not rewritten and no message about numElm is sent.
    if (next == value) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", next);
    numElm->SetCaption(text);
    if (GetHWND()) Tell(GetParent(GetHWND()), ZELEMENT_FOCUS_MOVED, numElm);
}

LRESULT ZPanelUpDownBtElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    isSelect(1);
    // The number is stepped before the parent is told, so the parent reads the new value. The
    // first step comes with the press, and the repeater adds the later ones.
    NumCtrlZougen();
    Tell(GetParent(host), LOWORD(GetId()), this);
    repeat->Start(host);
    return 0;
}

LRESULT ZPanelUpDownBtElement::OnLButtonUp(HWND, WPARAM, LPARAM)
{
    if (isEnable()) isSelect(0);
    // Stops the repeat even when the element was disabled during the press; otherwise its steps
    // could go on after the release.
    repeat->Stop();
    return 0;
}

LRESULT ZPanelUpDownBtElement::OnTimer(HWND host, WPARAM wParam, LPARAM)
{
    // Tick decides from the timer id and from whether the pointer is over the arrow; false means
    // no step this time.
    if (!repeat->Tick(host, wParam, Inside(*this, host))) return 0;
    NumCtrlZougen();
    Tell(GetParent(host), LOWORD(GetId()), this);
    return 0;
}

void ZPanelUpDownBtElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    const RECT r = Scrolled(*this);
    if (point == ZUPDOWN_UP) {
        triangle[0] = {r.left + 12, r.top + 5};
        triangle[1] = {r.left + 8, r.top + 9};
        triangle[2] = {r.left + 16, r.top + 9};
    } else if (point == ZUPDOWN_DOWN) {
        triangle[0] = {r.left + 12, r.top + 9};
        triangle[1] = {r.left + 8, r.top + 5};
        triangle[2] = {r.left + 16, r.top + 5};
    }
    BoxAndTriangle(*this, dc, triangle, polpenC, polbuckC, isSelect() != 0);
}

// ---- switch ----

ZPanelHorizonSwitchElement::ZPanelHorizonSwitchElement()
{
    ArrowColours(polpenC);
    ArrowColours(polbuckC);
    DisabledGreys(*this);
}

void ZPanelHorizonSwitchElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelHorizonSwitchElement");
}

LRESULT ZPanelHorizonSwitchElement::OnLButtonUp(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 1;
    // Taken before the parent is told, so a handler that changes the listener does not change who
    // hears of this click.
    HWND heard = GetListener() ? GetListener()->GetHWND() : nullptr;
    Tell(GetParent(host), ZELEMENT_FOCUS_MOVED, this);
    Tell(heard, ZELEMENT_VALUE_CHANGED, this);
    return 1;
}

void ZPanelHorizonSwitchElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    const RECT r = Scrolled(*this);
    // The triangle is placed from the right edge, 1 to 5 pixels in, so it keeps to that side
    // whatever the width.
    const int x = r.right, y = r.top;
    if (left) {
        triangle[0] = {x - 1, y + 2};
        triangle[1] = {x - 5, y + 6};
        triangle[2] = {x - 1, y + 10};
    } else {
        triangle[0] = {x - 5, y + 2};
        triangle[1] = {x - 1, y + 6};
        triangle[2] = {x - 5, y + 10};
    }
    BoxAndTriangle(*this, dc, triangle, polpenC, polbuckC, false);
}

// ---- select button ----

ZPanelSelectButtonElement::ZPanelSelectButtonElement()
{
    ArrowColours(polpenC);
    ArrowColours(polbuckC);
    DisabledGreys(*this);
}

void ZPanelSelectButtonElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelSelectButtonElement");
}

void ZPanelSelectButtonElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    const RECT r = Scrolled(*this);
    const int cx = r.left + GetWidth() / 2, cy = r.top + GetHeight() / 2;
    // Points down around the centre: a 20 by 20 button at the origin has its tip at (10, 11) and
    // its upper corners at (7, 8) and (13, 8).
    triangle[0] = {cx, cy + 1};
    triangle[1] = {cx - 3, cy - 2};
    triangle[2] = {cx + 3, cy - 2};
    BoxAndTriangle(*this, dc, triangle, polpenC, polbuckC, false);
}

bool ZPanelSelectButtonElement::FromPopup(LPARAM lParam) const
{
    // The handle must exist first, since an LPARAM of 0 would otherwise match a pop-up that has no
    // window.
    return popUp && popUp->GetHWND() && lParam == reinterpret_cast<LPARAM>(popUp->GetHWND());
}

void ZPanelSelectButtonElement::Shrink(bool hide)
{
    if (!popUp) return;
    // Opening downwards the anchor is the button's bottom; the pop-up folds up to it.
    combo::Collapse(*popUp, anchor, popWidth, hide);
}

LRESULT ZPanelSelectButtonElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (isEnable() && Inside(*this, host)) PrepareBox();
    return 0;
}

// Works as a toggle: isSelect marks the list as open, so a second press folds it up instead of
// opening it again.
void ZPanelSelectButtonElement::PrepareBox()
{
    isOnLbtDown(1);
    if (isSelect()) {
        isSelect(0);
        Shrink(false);
        return;
    }
    // The listener is told before popUp is tested, so a pop-up it supplies or fills while handling
    // this message is the one opened.
    TellListener(ZSELECTBUTTON_OPENING);
    isSelect(1);
    const RECT r = Scrolled(*this);
    // Kept as a member in screen coordinates, because Shrink later folds the pop-up towards the
    // same point.
    anchor = POINT{r.left - minusLeft, ueSlideBl ? r.top : r.bottom};
    if (GetHWND()) ClientToScreen(GetHWND(), &anchor);
    if (!popUp) return;
    // Must come before SetListener: whatever the pop-up reports on losing the focus then goes to
    // its earlier listener, not to this button.
    if (popUp->GetHWND()) popUp->OnKillFocus(popUp->GetHWND(), 0, 0);
    popUp->SetListener(this);
    // A width of 0 stands for the button's own. It is stored at the first opening, so later
    // changes to the button's width do not reach the pop-up.
    if (popWidth == 0) popWidth = GetWidth();
    shownHeight = popHeight;
    combo::Place(*popUp, combo::Placement{popHeight, shownHeight, popWidth, ueSlideBl != 0, anchor});
    combo::RollDown(*popUp, rollInterval, true);
}

LRESULT ZPanelSelectButtonElement::OnLButtonUp(HWND host, WPARAM, LPARAM lParam)
{
    if (!isEnable() || !popUp) return 0;
    // Any release ends the pressed state, but a choice is reported only for a release that the
    // pop-up passed on.
    isOnLbtDown(0);
    if (!FromPopup(lParam)) return 0;
    Shrink(false);
    HWND heard = GetListener() ? GetListener()->GetHWND() : nullptr;
    Tell(GetParent(host), ZELEMENT_FOCUS_MOVED, this);
    Tell(heard, ZELEMENT_VALUE_CHANGED, this);
    return 0;
}

LRESULT ZPanelSelectButtonElement::OnKillFocus(HWND host, WPARAM, LPARAM lParam)
{
    isFocus(0);
    HWND heard = GetListener() ? GetListener()->GetHWND() : nullptr;
    Tell(GetParent(host), ZELEMENT_FOCUS_MOVED, this);
    // The rest is for focus passing to or from the button's own pop-up; other windows cause no
    // closing here.
    if (!FromPopup(lParam)) return 0;
    isSelect(0);
    // A pop-up that is already hidden is not folded again, and no closing message is sent for it.
    if (IsWindowVisible(popUp->GetHWND())) {
        Shrink(true);
        Tell(GetParent(host), ZELEMENT_FOCUS_MOVED, this);
        // ZSELECTBUTTON_CLOSED in the high word tells the listener that the list closed, as
        // distinct from the choice reported by OnLButtonUp.
        Tell(heard, MAKEWPARAM(ZELEMENT_VALUE_CHANGED, ZSELECTBUTTON_CLOSED), this);
    }
    return 0;
}

// ---- listed panel ----

ZPanelListXElement::ZPanelListXElement(char* caption, int left, int top, int width, int height)
    : ZPanelX(caption, left, top, width, height)
{
}

// Unlike the Show of the elements above, this one ignores host and id, does not call its base and
// sets no class name.
void ZPanelListXElement::Show(HWND, int) {}
