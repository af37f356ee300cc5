// What a pop-up (ZPopupControl.h) asks of the panel element that opened it and hears its
// choice and its focus loss. Every windowless panel element (ZPanelControlElement) is one;
// the pop-ups know elements only through this.
#pragma once

#include <windows.h>

#include "ZfcExport.h"

class ZFC_API ZPopupListenerElm {
public:
    // The window the element is drawn on.
    virtual HWND PopupHostWindow() const = 0;
    // A choice (wParam 0 for the mouse, 13 for Enter) and the pop-up's focus loss (wParam
    // the window taking the focus), lParam the pop-up's window: the element's own
    // OnLButtonUp and OnKillFocus on its host window.
    virtual LRESULT PopupChosen(WPARAM wParam, LPARAM popup) = 0;
    virtual LRESULT PopupLostFocus(WPARAM wParam, LPARAM popup) = 0;
    // Shows the text the pop-up put together as the element's caption, redrawn at once.
    virtual void ShowPopupText(const char* text) = 0;

protected:
    ZPopupListenerElm() = default;
    ZPopupListenerElm(const ZPopupListenerElm&) = default;
    ZPopupListenerElm& operator=(const ZPopupListenerElm&) = default;
    ~ZPopupListenerElm() = default;
};
