// Inside the library only: the half-transparent black window that the size bars and the
// dividers show where a drag will put a window or a bar. It is a layered pop-up at alpha
// 100 of 255, owned by the top-level window of the bar that drags, made hidden and shown
// and hidden without taking the activation from the window being dragged.
#pragma once

#include <windows.h>

#include "ZControl.h"

namespace shadow {

constexpr BYTE kAlpha = 100;

// Gives `c` its window of `className` with the object's caption and rectangle.
inline HWND Create(ZControl* c, const char* className, HWND owner, COLORREF key)
{
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    HWND h =
        c->CreateZControlWindowEx(WS_EX_LAYERED, className, c->GetCaption(), WS_POPUP, c->GetLeft(),
                                  c->GetTop(), c->GetWidth(), c->GetHeight(), owner, 0, inst,
                                  nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
    if (h) SetLayeredWindowAttributes(h, key, kAlpha, LWA_ALPHA);
    return h;
}

inline void Show(ZControl* c, bool show)
{
    if (c->GetHWND()) ShowWindow(c->GetHWND(), show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

}  // namespace shadow
