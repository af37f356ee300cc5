// The auto-repeat of the held arrow elements (sheet-tab arrows, scroll arrows, spin
// arrows): timer 1 on the window that routed the press, first after 150 ms, then 10 ms
// sooner each tick down to every 10 ms. The canvas area hands each tick to the element
// under the pointer, so a repeat also ends when the pointer has left the element or the
// button was let go anywhere (even where this thread never hears the release), and a tick
// that reaches an element that is not repeating fires nothing and stops the stray timer.
#pragma once

#include <windows.h>

namespace elementrepeat {

constexpr UINT_PTR kTimer = 1;
constexpr int kFirstPeriod = 150;
constexpr int kShortestPeriod = 10;

class Repeater {
public:
    Repeater() = default;
    Repeater(const Repeater&) = delete;
    Repeater& operator=(const Repeater&) = delete;
    ~Repeater() { Stop(); }
    // The press: the timer starts on `window` at the current period.
    void Start(HWND window);
    // One tick of timer `id`. True when the element fires again: it is repeating, the left
    // button is still down and `pointerInside`; the timer then runs 10 ms sooner. Otherwise
    // the timer stops and the period is back at 150.
    bool Tick(HWND window, WPARAM id, bool pointerInside);
    // Kills the timer where it runs; the next hold starts at 150 ms.
    void Stop();
    int Period() const { return period; }
    bool Running() const { return window != nullptr; }

private:
    HWND window = nullptr;  // where the timer runs while repeating
    int period = kFirstPeriod;
};

}  // namespace elementrepeat
