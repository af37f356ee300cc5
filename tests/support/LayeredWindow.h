// What a layered window was last told to show: its colour key, alpha and mode, read back
// with GetLayeredWindowAttributes. Tests assert these rather than screen pixels, which a
// display without a compositor (Xvfb) does not blend.
#pragma once

#include <windows.h>

struct LayeredAttributes {
    COLORREF key = 0;
    int alpha = -1;  // -1 when the window has no attributes (not layered, or never set)
    DWORD flags = 0;
};

inline LayeredAttributes LayeredOf(HWND hwnd)
{
    LayeredAttributes a;
    BYTE alpha = 0;
    if (GetLayeredWindowAttributes(hwnd, &a.key, &alpha, &a.flags)) a.alpha = alpha;
    return a;
}

inline bool IsLayered(HWND hwnd)
{
    return (GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}
