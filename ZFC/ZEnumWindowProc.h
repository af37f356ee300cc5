// Callbacks for EnumWindows with which a modal dialog disables and enables the windows
// of its base window, and a flash that draws the eye to a control. A framework dialog
// keeps the window it belongs to in its first extra window word (word 0).
//
// Each callback acts only on windows of this process: EnumWindows also passes the
// top-level windows of every other program on the desktop, which are not ours to
// disable, enable or destroy. Each returns TRUE, so the walk goes on.
#pragma once

#include <windows.h>

#include "ZfcExport.h"

class ZControl;

// Disables the window when its word 0 is the owner (lParam, not null).
ZFC_API BOOL CALLBACK EnumEnableWindowProc(HWND hwnd, LPARAM owner);
// Enables the window when it is the target (lParam).
ZFC_API BOOL CALLBACK EnumAbleWindowProc(HWND hwnd, LPARAM target);
// Enables every window of this process.
ZFC_API BOOL CALLBACK EnumAllAbleWindowProc(HWND hwnd, LPARAM ignored);
// Destroys the window when it is not the owner (lParam, not null), its word 0 is the
// owner and its user data holds an object.
ZFC_API BOOL CALLBACK EnumDestroyWindowProc(HWND hwnd, LPARAM owner);

// Brings the control's window to the top, beeps and flashes it 8 times 40 ms apart.
ZFC_API void FlashControl(ZControl* control);
