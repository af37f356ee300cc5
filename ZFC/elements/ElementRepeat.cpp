/*
 * Repeats a held press with one window timer: Start sets it, each Tick that still holds sets it
 * again with a shorter period, and Stop kills it and restores the first period.
 */
#include "elements/ElementRepeat.h"

#include <algorithm>

namespace elementrepeat {

void Repeater::Start(HWND at)
{
    if (window && window != at) KillTimer(window, kTimer);
    window = at;
    SetTimer(window, kTimer, static_cast<UINT>(period), nullptr);
}

bool Repeater::Tick(HWND at, WPARAM id, bool pointerInside)
{
    if (id != kTimer) return false;
    if (!window) {
        // Another element's repeat whose owner never heard the end of it.
        KillTimer(at, kTimer);
        return false;
    }
    // GetKeyState is negative while the button is down.
    if (GetKeyState(VK_LBUTTON) >= 0 || !pointerInside) {
        Stop();
        return false;
    }
    // The period runs 150, 140, 130 and reaches 10 on the 14th tick.
    period = std::max(kShortestPeriod, period - 10);
    KillTimer(window, kTimer);
    SetTimer(window, kTimer, static_cast<UINT>(period), nullptr);
    return true;
}

void Repeater::Stop()
{
    if (window) KillTimer(window, kTimer);
    window = nullptr;
    period = kFirstPeriod;
}

}  // namespace elementrepeat
