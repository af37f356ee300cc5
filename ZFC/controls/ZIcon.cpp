/*
 * Small 16-pixel icon windows: two that only draw an icon on the background, and a latching one
 * that is switched on by a click. For the latching icon a press captures the mouse and starts a
 * timer, a tick while the button is still held cancels the click, and the release decides. A valid
 * click sets the on state, repaints and tells the parent. All of them are created through one
 * helper and paint with the brush already selected in the device context.
 */
#include "ZIcon.h"

#include <cstdio>

#include "ZModalHook.h"
#include "core/ControlWindow.h"
#include "core/GdiScopes.h"

namespace {
constexpr COLORREF kIconGround = 0xF4F4F4;
constexpr COLORREF kOnGround = 0xC6C6C6;

// Creates the icon window; a failure is shown with its error number and leaves the object
// without a window.
HWND ShowIconWindow(ZControl* c, const char* className, HWND parent, int id)
{
    HWND h = ShowControlWindow(c, className, WS_CHILD | WS_VISIBLE, parent, id);
    if (!h) {
        char number[32];
        std::snprintf(number, sizeof number, "%lu", static_cast<unsigned long>(GetLastError()));
        ZMessageBoxA(nullptr, number, "CreateWindow:error", MB_OK);
    }
    return h;
}

// PATCOPY uses whatever brush is selected in the device context, so the caller of Draw must have
// selected the background brush.
void FillWithCurrentBrush(HDC hdc, const RECT& r)
{
    PatBlt(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);
}

// The icon is drawn at 16 by 16 whatever its own size; without one only the ground is seen.
void DrawIcon16(HDC hdc, int x, int y, HICON icon)
{
    if (icon) DrawIconEx(hdc, x, y, icon, 16, 16, 0, nullptr, DI_NORMAL);
}

bool ReleasedInside(HWND h, LPARAM lParam)
{
    RECT rc;
    GetClientRect(h, &rc);
    // Signed, because a captured release can lie left of or above the icon. The edges do not
    // count: with a width of 20, x from 1 to 19 is inside.
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    return x > 0 && x < rc.right && y > 0 && y < rc.bottom;
}
}  // namespace

// ---- ZIcon ----

ZIcon::ZIcon(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
    GetBackGroundC()->SetDefCr(kIconGround);
}

void ZIcon::Show(HWND parent, int id) { SetHWND(ShowIconWindow(this, "zicon", parent, id)); }

void ZIcon::Draw(HDC hdc, RECT* rect)
{
    FillWithCurrentBrush(hdc, *rect);
    DrawIcon16(hdc, rect->left, rect->top, icon);
}

// ---- ZSwitchIcon ----

ZSwitchIcon::ZSwitchIcon(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
    GetBackGroundC()->SetDefCr(kIconGround);
}

void ZSwitchIcon::Show(HWND parent, int id)
{
    SetHWND(ShowIconWindow(this, "zswitchicon", parent, id));
}

void ZSwitchIcon::Draw(HDC hdc, RECT* rect)
{
    FillWithCurrentBrush(hdc, *rect);
    DrawIcon16(hdc, rect->left, rect->top, shown);
}

// ---- ZOnOffIcon ----

ZOnOffIcon::ZOnOffIcon(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height), onBrush(CreateSolidBrush(kOnGround))
{
    GetBackGroundC()->SetDefCr(kIconGround);
    tip.SetText(caption);
}

// The brush is made once in the constructor and reused by each Draw, so it is freed only here.
ZOnOffIcon::~ZOnOffIcon() { DeleteObject(onBrush); }

void ZOnOffIcon::Show(HWND parent, int id)
{
    SetHWND(ShowIconWindow(this, "zonofficon", parent, id));
}

LRESULT ZOnOffIcon::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The tool tip needs the owner's window, which first exists at this point; its text was set in
    // the constructor.
    tip.Create(hwnd, reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE)));
    return ZControl::OnCreate(hwnd, wParam, lParam);
}

LRESULT ZOnOffIcon::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    // With the capture, a release outside the icon still arrives here, so the press is always
    // brought to an end.
    SetCapture(hwnd);
    armed = 1;
    SetTimer(hwnd, ZICONBUTTON_TIMER, ZICONBUTTON_LONG_PRESS_MS, nullptr);
    return 0;
}

LRESULT ZOnOffIcon::OnTimer(HWND hwnd, WPARAM, LPARAM)
{
    // Still held at the tick: pressed too long to count as a click.
    if (GetKeyState(VK_LBUTTON) < 0)
        armed = 0;
    else
        KillTimer(hwnd, ZICONBUTTON_TIMER);
    // After a long press the timer keeps ticking until the release stops it; armed stays 0
    // meanwhile.
    return 0;
}

LRESULT ZOnOffIcon::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    KillTimer(hwnd, ZICONBUTTON_TIMER);
    if (GetCapture() == hwnd) ReleaseCapture();
    // As with the icon buttons, a press dragged off the icon is no click.
    const bool click = armed && !on && ReleasedInside(hwnd, lParam);
    armed = 0;
    if (!click) return 0;
    // Set before the repaint and the message, so the parent's handler already finds the icon on.
    // Clicking an icon that is on does nothing: this handler never switches it off.
    on = 1;
    InvalidateRect(hwnd, nullptr, TRUE);
    SendMessageA(GetParent(hwnd), WM_LBUTTONUP, GetId(), reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

void ZOnOffIcon::Draw(HDC hdc, RECT* rect)
{
    FillWithCurrentBrush(hdc, *rect);
    if (on) {
        gdi::SelectScope brush(hdc, onBrush);
        gdi::SelectScope pen(hdc, GetStockObject(NULL_PEN));
        // Without a pen the shape comes out one pixel short at the right and bottom, which the
        // added 1 makes up for.
        RoundRect(hdc, rect->left, rect->top, rect->right + 1, rect->bottom + 1, 2, 2);
    }
    // The offset of 2 centres the icon in a 20 by 20 window: 2 + 16 + 2.
    DrawIcon16(hdc, rect->left + 2, rect->top + 2, icon);
}
