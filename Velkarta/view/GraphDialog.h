// The window a period chart is detached into when its period button is dragged out of
// the switcher: a framework dialog frame (title bar, size bars, shadow with spinner)
// whose content is the chart. Minimise and close ask the listener (the main panel) to
// dock the chart back, as WM_COMMAND 61536 with lParam the dialog's window; without a
// listener they do nothing. Other system commands get the default handling.
#pragma once

#include <windows.h>

#include "ZDialogControlX.h"

class ChartApliElement;

// WM_COMMAND of a detached chart window that wants its chart docked back.
constexpr int kGraphDialogDock = 61536;

class GraphDialog : public ZDialogControlX {
public:
    GraphDialog(char* caption, ChartApliElement* apli);

    // A visible pop-up of class "GraphDialog" owned by `owner`.
    void Show(HWND owner, int id) override;
    LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    // The listener as a control, for a listener whose window is made after this dialog's.
    void SetListenerControl(ZControl* control) { listenerControl = control; }

private:
    HWND ListenerWindow() const;

    ZControl* listenerControl = nullptr;  // not owned
    ChartApliElement* apli;  // not owned
};
