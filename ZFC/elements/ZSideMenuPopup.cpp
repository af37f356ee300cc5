// The side-menu pop-up: one framed, filled rectangle.
#include "ZSideMenuPopup.h"

#include "core/Draw.h"

ZSideMenuPopup::ZSideMenuPopup(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
}

ZSideMenuPopup::~ZSideMenuPopup() = default;

void ZSideMenuPopup::Show(HWND owner, int id)
{
    // The id is kept in the object; the creation call gets 0, since a pop-up window has no child
    // id.
    SetId(id);
    // Without an owner the instance is that of the running program.
    HINSTANCE inst = owner ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE))
                           : GetModuleHandleA(nullptr);
    SetHWND(CreateZControlWindow("ZSideMenuPopup", GetCaption(), WS_POPUP | WS_VISIBLE, GetLeft(),
                                 GetTop(), GetWidth(), GetHeight(), owner, 0, inst, nullptr,
                                 CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

void ZSideMenuPopup::Draw(HDC hdc, RECT* r)
{
    // The box covers the whole client area, which OnEraseBkgnd relies on.
    gdi::Box(hdc, RECT{0, 0, r->right, r->bottom}, GetPenC()->GetDefCr(),
             GetBackGroundC()->GetDefCr());
}

LRESULT ZSideMenuPopup::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
}

// Returning 1 reports the background as erased, so Windows does not fill it before Draw and cause
// flicker.
LRESULT ZSideMenuPopup::OnEraseBkgnd(HWND, WPARAM, LPARAM) { return 1; }
