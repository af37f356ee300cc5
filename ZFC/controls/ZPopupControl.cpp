/*
 * Provides a pop-up window that draws its ground and frame into a memory DC, can unroll step by
 * step on a timer, and reports clicks and loss of focus to one listener. The listener is either a
 * control, which gets the window message, or an element object, which gets a method call. A report
 * may end in the destruction of the pop-up, so its lifetime is checked through a shared token.
 */
#include "ZPopupControl.h"

#include "controls/PopupSteps.h"
#include "core/Draw.h"
#include "core/MouseLoop.h"

ZPopupControl::ZPopupControl(char* caption, int left, int top, int width, int height)
    : ZBitMapControl(caption, left, top, width, height), life(loop::NewLife())
{
}

void ZPopupControl::SetListener(ZControl* control)
{
    // Each setter clears the other pointer, so at most one listener is set.
    listenerCtrl = control;
    listenerElm = nullptr;
}

void ZPopupControl::SetListener(ZPopupListenerElm* element)
{
    listenerElm = element;
    listenerCtrl = nullptr;
}

void ZPopupControl::InitElm()
{
    listenerCtrl = nullptr;
    listenerElm = nullptr;
}

void ZPopupControl::ShowPopup(const char* className, HWND owner, int id, DWORD exStyle)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    const UINT classStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    const DWORD style = WS_POPUP | WS_VISIBLE;
    HWND made =
        exStyle
            ? CreateZControlWindowEx(exStyle, className, GetCaption(), style, GetLeft(), GetTop(),
                                     GetWidth(), GetHeight(), owner, 0, inst, nullptr, classStyle)
            : CreateZControlWindow(className, GetCaption(), style, GetLeft(), GetTop(), GetWidth(),
                                   GetHeight(), owner, 0, inst, nullptr, classStyle);
    SetHWND(made);
}

void ZPopupControl::Show(HWND owner, int id) { ShowPopup("zpopupwindow", owner, id); }

void ZPopupControl::Draw()
{
    if (!GetMemHDC()) return;
    RECT all{0, 0, GetWidth(), GetHeight()};
    gdi::Fill(GetMemHDC(), all, GetBackGroundC()->GetDefCr());
    gdi::Frame(GetMemHDC(), all, GetPenC()->GetDefCr());
}

bool ZPopupControl::Report(HWND hwnd, UINT msg, WPARAM wParam)
{
    // The listener may destroy this object during the call. The weak reference is a local, so it
    // can still be asked afterwards; after a false result no member may be touched.
    std::weak_ptr<int> alive = life;
    LPARAM self = reinterpret_cast<LPARAM>(hwnd);
    if (listenerCtrl) {
        if (listenerCtrl->GetHWND()) SendMessageA(listenerCtrl->GetHWND(), msg, wParam, self);
    } else if (listenerElm) {
        // Any message other than WM_LBUTTONUP reaches the element as a loss of focus.
        if (msg == WM_LBUTTONUP) listenerElm->PopupChosen(wParam, self);
        else listenerElm->PopupLostFocus(wParam, self);
    }
    return !alive.expired();
}

LRESULT ZPopupControl::OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM)
{
    Report(hwnd, WM_LBUTTONUP, wParam);
    return 0;
}

LRESULT ZPopupControl::OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM)
{
    Report(hwnd, WM_KILLFOCUS, wParam);
    return 0;
}

LRESULT ZPopupControl::OnTimer(HWND hwnd, WPARAM id, LPARAM)
{
    if (id != ZPOPUP_ROLL_TIMER) return 0;
    RECT now{};
    GetWindowRect(hwnd, &now);
    // The step is worked out from the window's present height, read anew on each tick, and from
    // the height rolled so far.
    popup::Roll step = popup::RollStep(now.bottom - now.top, rolledHeight, maxHeight, comboPoint.y,
                                       ueSlideBl != 0);
    rolledHeight = step.rolled;
    Move(comboPoint.x, step.top, comboPopWidth, step.height, TRUE);
    if (!step.done) return 0;
    // The timer stops before RollFinished runs, so no further step follows the last one.
    KillTimer(hwnd, ZPOPUP_ROLL_TIMER);
    RollFinished();
    return 0;
}

// A result of 1 tells Windows that the background is done, so it is not erased before painting.
LRESULT ZPopupControl::OnEraseBkgnd(HWND, WPARAM, LPARAM) { return 1; }

LRESULT ZPopupControl::OnActivate(HWND, WPARAM, LPARAM) { return 0; }
