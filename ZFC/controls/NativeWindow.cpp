/*
 * Creates native child windows for wrapper objects and routes their messages through the
 * framework. CreateChild comes first, its window goes to Subclass, and the procedure that returns
 * must be kept for passing messages on and for Unsubclass.
 */
#include "controls/NativeWindow.h"

#include <cstdio>

#include "ZModalHook.h"

namespace native {

HWND CreateChild(ZControl* c, const char* className, const char* text, DWORD style,
                 HWND parent, int id, const char* errorTitle)
{
    c->SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    HWND created = CreateWindowExA(0, className, text, style, c->GetLeft(), c->GetTop(),
                                   c->GetWidth(), c->GetHeight(), parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), inst,
                                   nullptr);
    if (!created) {
        char number[32];
        // Read before another API call can overwrite the error number.
        std::snprintf(number, sizeof number, "%lu", static_cast<unsigned long>(GetLastError()));
        ZMessageBoxA(nullptr, number, errorTitle, MB_OK);
    }
    c->SetHWND(created);
    return created;
}

WNDPROC Subclass(ZControl* c, HWND h)
{
    if (!h) return nullptr;
    // Stored before the procedure is swapped, so the object is in place for the first message the
    // new procedure receives.
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(c));
    auto nativeProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC));
    SetWindowLongPtrA(h, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(&ZControl::DispatchZControlWndProc));
    return nativeProc;
}

void Unsubclass(ZControl* c, HWND h, WNDPROC nativeProc)
{
    if (!h || !IsWindow(h) || !nativeProc) return;
    // A window bound to another object in the meantime is left alone.
    if (GetWindowLongPtrA(h, GWLP_USERDATA) != reinterpret_cast<LONG_PTR>(c)) return;
    // The framework's procedure goes first, so it is not left in front with cleared user data.
    SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(nativeProc));
    SetWindowLongPtrA(h, GWLP_USERDATA, 0);
}

}  // namespace native
