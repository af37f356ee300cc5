/*
 * Provides windows that hold other controls and let their messages through to the window outside.
 * The plain container sends commands and key presses to its parent, so the outer window can handle
 * them as if the container were not there. The pop-up panel puts a listener ahead of the parent
 * and keeps its hosted control at its own size, while the focusable container passes the focus to
 * another window.
 */
#include "ZContaner.h"

#include "core/ControlWindow.h"

ZContaner::ZContaner(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
}

void ZContaner::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zcontaner", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZContaner::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
}

LRESULT ZContaner::OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, WM_KEYDOWN, wParam, lParam);
}

LRESULT ZContaner::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    // With the focus here, later key presses arrive at OnKeyDown and travel on to the parent.
    SetFocus(hwnd);
    return 0;
}

ZVerticalContaner::ZVerticalContaner(char* caption, int left, int top, int width, int height)
    : ZContaner(caption, left, top, width, height)
{
}

ZVerticalContaner::~ZVerticalContaner() = default;

void ZVerticalContaner::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zvieriticalcontaner", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZVerticalContaner::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Goes straight to the default procedure and skips the base class handler. Returning 0 lets
    // the creation continue; -1 would cancel it.
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    return 0;
}

LRESULT ZVerticalContaner::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    return 0;
}

void ZVerticalContaner::add(ZControl* control) { controlList->AddControl(control); }

ZPanel::ZPanel(char* caption, int left, int top, int width, int height)
    : ZContaner(caption, left, top, width, height)
{
}

void ZPanel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zpanel", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZPanel::OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Only the pointer is dropped; the control is not deleted here.
    control = nullptr;
    return ZContaner::OnDestroy(hwnd, wParam, lParam);
}

ZPopupPanel::ZPopupPanel(char* caption, int left, int top, int width, int height)
    : ZPanel(caption, left, top, width, height)
{
}

void ZPopupPanel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zpopuppanel", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZPopupPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    ZControl* c = GetControl();
    // Child positions are relative to the panel, so 0, 0 and the panel's size fill it. A control
    // without a window yet is passed over.
    if (c && c->GetHWND()) c->Move(0, 0, GetWidth(), GetHeight(), TRUE);
    return 0;
}

LRESULT ZPopupPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Read before the listener runs, because its answer may destroy this window.
    HWND parent = GetParent(hwnd);
    if (listener && listener->GetHWND()) {
        // A local copy, which can still be tested when the panel itself is gone. If the panel
        // survives, the parent receives the command as well as the listener.
        std::weak_ptr<int> alive = life;
        SendMessageA(listener->GetHWND(), WM_COMMAND, wParam, lParam);
        if (alive.expired()) return 0;  // the listener's answer deleted this panel
    }
    SendMessageA(parent, WM_COMMAND, wParam, lParam);
    return 0;
}

ZFocusableContaner::ZFocusableContaner(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
}

LRESULT ZFocusableContaner::OnLButtonDown(HWND, WPARAM, LPARAM)
{
    // The null check matters: SetFocus with null would take the keyboard focus away from every
    // window.
    if (listenerHWND) SetFocus(listenerHWND);
    return 0;
}
