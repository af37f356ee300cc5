// Inside the library only: how an owner destroys the window of a child object it owns.
#pragma once

#include <windows.h>

#include "ZControl.h"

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
