// Inside the library only: the window chores that most window classes share.
#pragma once

#include <windows.h>

#include "ZControl.h"

// The Show of a window class: stores the id and creates the window of `className` with
// the object's caption and rectangle, the parent's instance and class style
// CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS. Returns the window for the caller to store.
inline HWND ShowControlWindow(ZControl* c, const char* className, DWORD style, HWND parent,
                              int id)
{
    c->SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    return c->CreateZControlWindow(className, c->GetCaption(), style, c->GetLeft(), c->GetTop(),
                                   c->GetWidth(), c->GetHeight(), parent, id, inst, nullptr,
                                   CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
}

// The Show of a pop-up class: a WS_POPUP window of `className` owned by `owner` (the
// program's own instance without one), visible unless `visible` is 0, with the object's
// caption and rectangle and the class style of ShowControlWindow. Returns the window for
// the caller to store.
inline HWND ShowPopupWindow(ZControl* c, const char* className, HWND owner, int id, DWORD visible = WS_VISIBLE)
{
    c->SetId(id);
    auto inst = owner ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE))
                      : GetModuleHandleA(nullptr);
    return c->CreateZControlWindow(className, c->GetCaption(), WS_POPUP | visible, c->GetLeft(),
                                   c->GetTop(), c->GetWidth(), c->GetHeight(), owner, 0, inst,
                                   nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
}

// Containers hand a message of their children unchanged to their own parent.
inline LRESULT PassToParent(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    SendMessageA(GetParent(hwnd), msg, wParam, lParam);
    return 0;
}

// Destroys the object's window only while that window still exists and is bound to the
// object: a window already destroyed with its parent leaves a stale handle behind,
// which may since name another window.
inline void DestroyOwnedWindow(ZControl* c)
{
    if (!c) return;
    HWND h = c->GetHWND();
    if (h && IsWindow(h) && GetWindowLongPtrA(h, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(c))
        DestroyWindow(h);
}
