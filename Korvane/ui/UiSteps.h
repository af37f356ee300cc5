// Small steps the store program's windows share.
#pragma once

#include <windows.h>

#include "ZControl.h"

// Creates the control's window of `className` with its caption and rectangle, as a
// child (or with the given style) of `parent`; stores the id and the window.
inline void ShowWindowOf(ZControl* c, const char* className, DWORD style, HWND parent, int id)
{
    c->SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    c->SetHWND(c->CreateZControlWindow(className, c->GetCaption(), style, c->GetLeft(), c->GetTop(), c->GetWidth(),
                                       c->GetHeight(), parent, static_cast<UINT_PTR>(id), inst, nullptr,
                                       CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

// The client rectangle of a window.
inline RECT ClientOf(HWND hwnd)
{
    RECT c{};
    GetClientRect(hwnd, &c);
    return c;
}
