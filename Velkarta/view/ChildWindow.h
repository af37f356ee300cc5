// The window chores of the chart screen's controls: a control's window made as a visible
// child, and a control's window destroyed while it is still the control's.
#pragma once

#include <windows.h>

#include "ZControl.h"

// A visible child window of `className` for the control, at its rectangle, with the
// parent's instance; stored in the control.
inline void ShowChildWindow(ZControl* c, const char* className, HWND parent, int id)
{
    c->SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    c->SetHWND(c->CreateZControlWindow(className, "", WS_CHILD | WS_VISIBLE, c->GetLeft(), c->GetTop(), c->GetWidth(),
                                       c->GetHeight(), parent, id, inst, nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

// Destroys the control's window when it still exists and is bound to the control (a
// window gone with its parent may leave a stale handle behind).
inline void DestroyBoundWindow(ZControl* c)
{
    HWND h = c ? c->GetHWND() : nullptr;
    if (h && IsWindow(h) && GetWindowLongPtrA(h, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(c)) DestroyWindow(h);
}
