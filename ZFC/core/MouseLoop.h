// Inside the library only: the nested message loop that hover and capture tracking runs
// inside a mouse handler (state controls, list pop-ups, menus, the calendar). The loop
// takes every message of the thread with GetMessageA and asks the caller's step what to
// do with it; it keeps the three promises every such loop owes the rest of the program:
//
// - a quit message it takes is posted again, so the program's own loop still ends;
// - it ends as soon as its window is destroyed or no longer bound to its object, and
//   when its window no longer holds the mouse capture (another window took it, or the
//   system cancelled it when another window was activated): the moves it waits for
//   would no longer come to it;
// - it ends, letting the capture go, as soon as its window is hidden (its dialog was
//   closed while the pointer rested on it): a hidden window keeps the capture, and the
//   pointer's moves and clicks meant for what now shows there would go to it. A press
//   taken inside the loop keeps the capture until its release, hidden or not (a pop-up
//   may hide on the press and pick on the release);
// - it never calls the step again once the object is deleted (a handler dispatched from
//   inside the loop may delete it), and tells the caller so that it returns at once.
//
// The object hands the loop a watch on its life: a member `std::shared_ptr<int>` made
// with the object (loop::NewLife()), which dies with it; the loop keeps a weak copy.
//
//     loop::End end = loop::Run(hwnd, this, life_, [&](const MSG& m) { ... });
//     if (end == loop::End::ObjectGone) return 0;  // `this` is gone: touch nothing
#pragma once

#include <windows.h>

#include <memory>

namespace loop {

// What the step decides for one message.
enum class Step {
    Dispatch,  // translate and dispatch it as the program's loop would, then go on
    Consumed,  // the step handled it: go on with the next message
    Stop,      // the step handled it and the tracking is over
};

// Why the loop ended.
enum class End {
    Stopped,      // the step said so
    Quit,         // a quit message arrived (and was posted again)
    WindowGone,   // the window was destroyed or unbound
    CaptureLost,  // the window no longer holds the capture
    Hidden,       // the window (or a window it lies in) was hidden; the capture is let go
    ObjectGone,   // the object was deleted: the caller must not touch it
};

// The life of an object that runs such loops: held as a member, its weak copies
// expire when the object is deleted.
inline std::shared_ptr<int> NewLife() { return std::make_shared<int>(0); }

// True while `hwnd` is a window bound to `owner` (the framework stores the object in
// the window's user data and clears it when the window is destroyed).
inline bool BoundTo(HWND hwnd, const void* owner)
{
    return hwnd && IsWindow(hwnd) &&
           GetWindowLongPtrA(hwnd, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(owner);
}

// A mouse message's point (client coordinates of msg.hwnd) in `hwnd`'s client
// coordinates: while a window holds the capture the moves come to it, but other
// windows' moves also pass through a loop that takes every message of the thread.
inline POINT PointIn(HWND hwnd, const MSG& msg)
{
    POINT p{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
    if (msg.hwnd && msg.hwnd != hwnd) MapWindowPoints(msg.hwnd, hwnd, &p, 1);
    return p;
}

// Whether a button is held after `message`, given whether one was before.
inline bool ButtonHeld(UINT message, bool before)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: return false;
    default: return before;
    }
}

// Runs the loop for `hwnd`, bound to `owner` and holding the capture, until the step
// stops it or one of the ends above.
template <class StepFn>
End Run(HWND hwnd, const void* owner, std::weak_ptr<int> life, StepFn&& step)
{
    bool pressed = false;  // a button went down in the loop and has not come up yet
    for (;;) {
        if (life.expired()) return End::ObjectGone;
        if (!BoundTo(hwnd, owner)) return End::WindowGone;
        if (GetCapture() != hwnd) return End::CaptureLost;
        if (!pressed && !IsWindowVisible(hwnd)) {
            ReleaseCapture();
            return End::Hidden;
        }
        MSG msg;
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return End::Quit;
        }
        if (got == -1) return End::WindowGone;
        pressed = ButtonHeld(msg.message, pressed);
        switch (step(static_cast<const MSG&>(msg))) {
        case Step::Dispatch:
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            break;
        case Step::Consumed: break;
        case Step::Stop: return End::Stopped;
        }
    }
}

// The pop-ups' pointer follow (list, menu, month grid): `follow(point)` sees the move
// that started it and every later move while the window holds the capture; a release
// ends it and is posted back to the window, whose own handler then acts on the choice.
// `follow` returns Step::Stop to leave at once, else Step::Consumed.
template <class FollowFn>
void FollowPointer(HWND hwnd, const void* owner, std::weak_ptr<int> life, LPARAM firstMove,
                   FollowFn&& follow)
{
    MSG first{hwnd, WM_MOUSEMOVE, 0, firstMove, 0, {}};
    if (follow(PointIn(hwnd, first)) == Step::Stop) return;
    SetCapture(hwnd);
    End end = Run(hwnd, owner, life, [&](const MSG& m) {
        if (m.message == WM_MOUSEMOVE) return follow(PointIn(hwnd, m));
        if (m.message == WM_LBUTTONUP) {
            ReleaseCapture();
            PostMessageA(hwnd, WM_LBUTTONUP, 0, 0);
            return Step::Stop;
        }
        return Step::Dispatch;
    });
    if (end == End::ObjectGone || end == End::WindowGone) return;
    if (GetCapture() == hwnd) ReleaseCapture();
}

}  // namespace loop
