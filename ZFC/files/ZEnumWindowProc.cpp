/*
 * Enumeration callbacks that enable, disable or destroy windows of the current process, and a
 * routine that flashes a control. LPARAM carries the owner or target, and each callback returns
 * TRUE so the enumeration continues.
 */
#include "ZEnumWindowProc.h"

#include "ZControl.h"

namespace {
bool OfThisProcess(HWND hwnd)
{
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    return process == GetCurrentProcessId();
}

// Word 0 of a window without extra bytes reads as 0.
LONG_PTR WordZero(HWND hwnd) { return GetWindowLongPtrA(hwnd, 0); }
}  // namespace

BOOL CALLBACK EnumEnableWindowProc(HWND hwnd, LPARAM owner)
{
    // A null owner would match windows whose word 0 reads as 0, so it is ruled out first.
    if (owner && OfThisProcess(hwnd) && WordZero(hwnd) == owner) EnableWindow(hwnd, FALSE);
    return TRUE;
}

BOOL CALLBACK EnumAbleWindowProc(HWND hwnd, LPARAM target)
{
    if (hwnd == reinterpret_cast<HWND>(target) && OfThisProcess(hwnd)) EnableWindow(hwnd, TRUE);
    return TRUE;
}

BOOL CALLBACK EnumAllAbleWindowProc(HWND hwnd, LPARAM)
{
    if (OfThisProcess(hwnd)) EnableWindow(hwnd, TRUE);
    return TRUE;
}

BOOL CALLBACK EnumDestroyWindowProc(HWND hwnd, LPARAM owner)
{
    if (owner && hwnd != reinterpret_cast<HWND>(owner) && OfThisProcess(hwnd) &&
        WordZero(hwnd) == owner && GetWindowLongPtrA(hwnd, GWLP_USERDATA) != 0)
        DestroyWindow(hwnd);
    return TRUE;
}

void FlashControl(ZControl* control)
{
    HWND hwnd = control ? control->GetHWND() : nullptr;
    if (!hwnd) return;
    BringWindowToTop(hwnd);
    MessageBeep(0xFFFFFFFF);
    // Blocks the calling thread for about 320 ms, 8 times 40.
    for (int i = 0; i < 8; ++i) {
        FlashWindow(hwnd, TRUE);
        Sleep(40);
    }
}
