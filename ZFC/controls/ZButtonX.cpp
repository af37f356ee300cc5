/*
 * Push buttons that draw themselves: a base form, one painted with top and bottom colours, and one
 * that can also be dragged within its parent. They share ShowAs and the press logic, and differ in
 * the window class name, in Draw and in mouse moves. A press takes the capture and the focus and
 * sets the selected state. The release undoes this and sends the click if the button is enabled
 * and the pointer is strictly inside.
 */
#include "ZButtonX.h"

#include "ZPainter.h"
#include "controls/StateRules.h"
#include "core/ControlWindow.h"

namespace {
void SetColours(Colorable& c, COLORREF def, COLORREF over, COLORREF select)
{
    c.SetDefCr(def);
    c.SetOverCr(over);
    c.SetSelectCr(select);
}

POINT PointOf(LPARAM lParam)
{
    // Read as signed, since a captured mouse can be left of or above the window, where coordinates
    // are negative.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}
}  // namespace

ZButtonX::ZButtonX(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height), topC(std::make_unique<Colorable>()),
      bottomC(std::make_unique<Colorable>()), fuchiC(std::make_unique<Colorable>())
{
    Colorable* font = GetFontable()->GetFontC();
    SetColours(*font, 0x202020, 0x202020, 0x202020);
    font->SetDisableCr(0xD3D3D3);
    SetColours(*GetBackGroundC(), 0xF4F4F4, 0xEEEEEE, 0xE0E0E0);
    SetColours(*GetPenC(), 0xE0E0E0, 0xB2B2B2, 0xB2B2B2);
    SetColours(*topC, 0xFAFAFA, 0xEEEEEE, 0xEEEEEE);
    topC->SetFocusCr(0xFFFFFF);
    topC->SetDisableCr(0xEEEEEE);
    SetColours(*bottomC, 0xEEEEEE, 0xE0E0E0, 0xEEEEEE);
    bottomC->SetFocusCr(0xEEEEEE);
    SetColours(*fuchiC, 0xD3D3D3, 0xD3D3D3, 0xD3D3D3);
    fuchiC->SetFocusCr(0xD3D3D3);
    fuchiC->SetDisableCr(0xD3D3D3);
}

ZButtonX::~ZButtonX() = default;

void ZButtonX::ShowAs(const char* className, HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, className, WS_CHILD | WS_VISIBLE, parent, id));
}

void ZButtonX::Show(HWND parent, int id) { ShowAs("zbuttonx", parent, id); }

void ZButtonX::Draw(HDC hdc, RECT* rect)
{
    DrawZButtonX2(hdc, rect, GetPenC(), GetBackGroundC(), GetFontable(), GetCaption(), isSelect(),
                  isMouseOver(), isEnable());
}

// Reports the background as erased, so nothing is painted before Draw and repaints do not flicker.
LRESULT ZButtonX::OnEraseBkgnd(HWND, WPARAM, LPARAM) { return 1; }

// The pressed look shows even on a disabled button; only the click is refused.
LRESULT ZButtonX::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    SetCapture(hwnd);
    SetFocus(hwnd);
    Statable::isSelect(1);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT ZButtonX::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    // Capture and pressed state are dropped before the click goes out: the handler may open
    // another window or delete this object, and then nothing here may be touched.
    if (GetCapture() == hwnd) ReleaseCapture();
    Statable::isSelect(0);
    if (isEnable() && state::ReleaseInside(PointOf(lParam), GetWidth(), GetHeight()))
        if (!SendClick(hwnd)) return 0;  // a handler deleted this button
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT ZButtonX::OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (wParam != VK_RETURN) return ZControl::OnKeyDown(hwnd, wParam, lParam);
    // Nothing after this uses the object, so the result of SendClick needs no test.
    if (isEnable()) SendClick(hwnd);
    return 0;
}

LRESULT ZButtonX::OnSetFocus(HWND hwnd, WPARAM, LPARAM)
{
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT ZButtonX::OnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

ZMaruButtonX::ZMaruButtonX(char* caption, int left, int top, int width, int height)
    : ZButtonX(caption, left, top, width, height)
{
}

void ZMaruButtonX::Show(HWND parent, int id) { ShowAs("zmarubuttonx", parent, id); }

void ZMaruButtonX::Draw(HDC hdc, RECT* rect)
{
    // The handle is tested first because GetFocus can return null, which would equal the null
    // handle of a button without a window.
    const int focused = GetHWND() && GetFocus() == GetHWND();
    DrawZMaruButtonX(hdc, rect, GetBackGroundC(), GetTopC(), GetBottomC(), GetFontable(),
                     GetCaption(), focused, isSelect(), isMouseOver(), isEnable());
}

ZMaruButtonXMovable::ZMaruButtonXMovable(char* caption, int left, int top, int width, int height)
    : ZMaruButtonX(caption, left, top, width, height)
{
}

void ZMaruButtonXMovable::Show(HWND parent, int id) { ShowAs("zmarubuttonxmovable", parent, id); }

// A press gives this button the capture, so every move of the drag comes here through the
// program's own loop; no loop of its own is needed.
LRESULT ZMaruButtonXMovable::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Without the left button and this window's capture it is ordinary hovering, left to the base
    // class.
    if (!(wParam & MK_LBUTTON) || GetCapture() != hwnd)
        return ZMaruButtonX::OnMouseMove(hwnd, wParam, lParam);
    isMouseOver(0);
    HWND parent = GetParent(hwnd);
    POINT at = PointOf(lParam);
    // The limits and the new place are in the parent's coordinates, while the message gives the
    // point relative to the button.
    MapWindowPoints(hwnd, parent, &at, 1);
    RECT area;
    GetClientRect(parent, &area);
    // The button is centred on the pointer: at (100, 60) a 40 by 20 button moves to (80, 50). Only
    // the pointer is kept inside the parent, so up to half the button can pass the edge. Outside,
    // the button stays where it was.
    if (at.x > 0 && at.x < area.right && at.y > 0 && at.y < area.bottom)
        Move(at.x - GetWidth() / 2, at.y - GetHeight() / 2, GetWidth(), GetHeight(), TRUE);
    return 0;
}
