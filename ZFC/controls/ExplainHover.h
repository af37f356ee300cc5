// Inside the library only: the hover loop of the controls that unfold an explanation
// pop-up (Popupable) while the pointer rests on them. It is the state controls' loop
// except that a held button does not end it: a press and a release inside pass through
// to their handlers while the pointer stays. Entering arms the explanation (it unfolds
// after the hover delay); leaving folds it and stops a pending unfold.
#pragma once

#include <windows.h>

#include <memory>

#include "Popupable.h"
#include "ZControl.h"
#include "controls/StateRules.h"
#include "core/MouseLoop.h"

namespace explain {

// `Host` is a state control with the Popupable mixin; `repaint` redraws its hover look.
template <class Host, class Repaint>
LRESULT HoverLoop(Host& c, HWND hwnd, LPARAM lParam, const std::shared_ptr<int>& life,
                  Repaint&& repaint)
{
    if (c.GetHeight() < 0) return 0;
    int shown = c.isMouseOver();
    auto judge = [&](POINT at) {
        if (!state::HoverInside(at, c.GetWidth(), c.GetHeight())) return loop::Step::Stop;
        c.isMouseOver(1);
        if (shown != 1) repaint();
        shown = 1;
        if (!c.IsVisiblePopup()) c.StartPopup(hwnd);
        return loop::Step::Consumed;
    };
    MSG first{hwnd, WM_MOUSEMOVE, 0, lParam, 0, {}};
    if (judge(loop::PointIn(hwnd, first)) == loop::Step::Stop) return 0;
    SetCapture(hwnd);
    const loop::End end = loop::Run(hwnd, static_cast<const ZControl*>(&c), life, [&](const MSG& m) {
        if (m.message != WM_MOUSEMOVE) return loop::Step::Dispatch;
        return judge(loop::PointIn(hwnd, m));
    });
    if (end == loop::End::ObjectGone) return 0;
    c.isMouseOver(0);
    if (end == loop::End::WindowGone) return 0;
    if (shown) repaint();
    if (GetCapture() == hwnd) ReleaseCapture();
    c.HidePopup(hwnd);
    return 0;
}

}  // namespace explain
