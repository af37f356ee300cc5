// Inside the library only: the chores of wrappers around native Windows controls
// (BUTTON, COMBOBOX, SysListView32): creating the native child with a reported failure,
// and subclassing it to the framework's shared window procedure.
#pragma once

#include <windows.h>

#include "ZControl.h"

namespace native {

// Creates a native child of `className` with the control's caption and rectangle, the
// parent's instance and `id` as control id. A failure shows the last error number in a
// message box titled `errorTitle`; the null window is returned all the same.
HWND CreateChild(ZControl* c, const char* className, const char* text, DWORD style,
                 HWND parent, int id, const char* errorTitle = "CreateWindow:error");

// Stores the object in the window's user data and puts the framework's procedure in
// front of the native one, which is returned for the object to pass messages on to.
WNDPROC Subclass(ZControl* c, HWND h);

// Puts the native procedure back and clears the user data, when the window is still
// bound to the object (an object deleted before its window, or its WM_DESTROY).
void Unsubclass(ZControl* c, HWND h, WNDPROC nativeProc);

inline LRESULT Call(WNDPROC nativeProc, HWND h, UINT msg, WPARAM w, LPARAM l)
{
    return nativeProc ? CallWindowProcA(nativeProc, h, msg, w, l)
                      : DefWindowProcA(h, msg, w, l);
}

}  // namespace native
