/*
 * A layered pop-up shown partly see-through over a grey ground. Show goes to ShowLayered, which
 * creates the window under the owner's instance and then sets its opacity. A close request is
 * passed to the listener control and does not destroy the window.
 */
#include "ZToumeiPopup.h"

#include "core/ControlWindow.h"

namespace {
constexpr COLORREF kGround = 0x696969;
constexpr BYTE kAlpha = 220;
}  // namespace

ZToumeiPopup::ZToumeiPopup(char* caption, int left, int top, int width, int height)
    : ZBitMapControl(caption, left, top, width, height)
{
    GetBackGroundC()->SetDefCr(kGround);
}

void ZToumeiPopup::ShowLayered(const char* className, HWND owner, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindowEx(WS_EX_LAYERED, className, GetCaption(), WS_POPUP | WS_VISIBLE,
                                   GetLeft(), GetTop(), GetWidth(), GetHeight(), owner, 0, inst,
                                   nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    // A layered window stays unseen until its attributes are set, so this must follow the
    // creation. 220 of 255 is about 86 percent opaque.
    if (GetHWND()) SetLayeredWindowAttributes(GetHWND(), 0, kAlpha, LWA_ALPHA);
}

void ZToumeiPopup::Show(HWND owner, int id) { ShowLayered("ZToumeiPopup", owner, id); }

// A close request goes to the listener, which decides; the pop-up never closes itself.
LRESULT ZToumeiPopup::OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The system uses the low four bits itself, so they are masked off before the comparison.
    if ((wParam & 0xFFF0) != SC_CLOSE) return DefWindowProcA(hwnd, WM_SYSCOMMAND, wParam, lParam);
    if (listenerCtrl && listenerCtrl->GetHWND()) {
        SetFocus(hwnd);
        SendMessageA(listenerCtrl->GetHWND(), WM_SYSCOMMAND, wParam,
                     reinterpret_cast<LPARAM>(this));
    }
    return 0;
}
