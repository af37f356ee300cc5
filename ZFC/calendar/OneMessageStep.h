// Inside the library only: the pointer step of the schedule calendar and its pop-up. A
// move over the window is judged at once; then the window holds the capture for one more
// message of the thread, so that a move that leaves it (which only a capturing window
// hears of) is judged too, and lets the capture go again. Holding it no longer lets the
// pointer reach the pop-up that lies over the grid.
//
// The step keeps the promises of core/MouseLoop.h: a quit it takes is posted again, it
// ends when its window dies, and it never touches its object once a handler it
// dispatched has deleted it (the caller learns so from the returned End).
#pragma once

#include <windows.h>

#include <memory>

#include "core/MouseLoop.h"

namespace calendar {

// What becomes of the capture after a message other than a move or a release.
enum class OtherMessage { ReleaseCapture, KeepCapture };

// `judge(point)` sees the move that started the step and the next move, in `hwnd`'s
// client coordinates. A left-button release ends the capture and is posted back to
// `hwnd` as WM_LBUTTONUP (0, 0), so its own handler acts on the click.
template <class JudgeFn>
loop::End TakeOneMessage(HWND hwnd, const void* owner, const std::shared_ptr<int>& life,
                         LPARAM firstMove, OtherMessage other, JudgeFn&& judge)
{
    std::weak_ptr<int> alive = life;
    MSG first{hwnd, WM_MOUSEMOVE, 0, firstMove, 0, {}};
    judge(loop::PointIn(hwnd, first));
    if (alive.expired()) return loop::End::ObjectGone;
    if (!loop::BoundTo(hwnd, owner)) return loop::End::WindowGone;
    SetCapture(hwnd);
    bool release = true;
    loop::End end = loop::Run(hwnd, owner, alive, [&](const MSG& m) {
        if (m.message == WM_MOUSEMOVE) {
            judge(loop::PointIn(hwnd, m));
        } else if (m.message == WM_LBUTTONUP) {
            ReleaseCapture();
            PostMessageA(hwnd, WM_LBUTTONUP, 0, 0);
        } else {
            MSG copy = m;
            TranslateMessage(&copy);
            DispatchMessageA(&copy);
            release = other == OtherMessage::ReleaseCapture;
        }
        return loop::Step::Stop;
    });
    // A handler run inside may have deleted the object or destroyed its window.
    if (alive.expired()) return loop::End::ObjectGone;
    if (!loop::BoundTo(hwnd, owner)) return loop::End::WindowGone;
    if (release && GetCapture() == hwnd) ReleaseCapture();
    return end;
}

}  // namespace calendar
