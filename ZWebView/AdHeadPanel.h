// The browser container's head bar: a canvas panel with home, back, forward and reload
// icon buttons in a row, a separator line after them and a line along the bottom edge,
// on the application's menu colour. A button's press reaches the parent as WM_COMMAND
// 218 (home), 446 (back), 448 (forward) or 539 (reload) with the element as lParam;
// every command that reaches the bar goes on to its parent unchanged, after the canvas
// has taken its own.
#pragma once

#include <windows.h>

#include "ZCanpusPanelX.h"
#include "ZWebViewExport.h"

class ZApliElement;
class ZPanelIconButtonElement;
class ZPanelLineElement;

class ZWEBVIEW_API AdHeadPanel : public ZCanpusPanelX {
public:
    AdHeadPanel(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~AdHeadPanel() override;

    void Show(HWND parent, int id) override;
    // The canvas, then its elements in the drawing area's window.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Buttons of 25 x 25 from (7, 6), 2 pixels apart, reload 4 pixels after forward, the
    // separator 2 pixels after reload, the bottom line along the client's bottom edge.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZPanelIconButtonElement* GetHomeButton() const { return homeBt; }
    ZPanelIconButtonElement* GetBackButton() const { return backBt; }
    ZPanelIconButtonElement* GetForwardButton() const { return forwardBt; }
    ZPanelIconButtonElement* GetReloadButton() const { return reloadBt; }
    ZPanelLineElement* GetSeparator() const { return separator; }
    ZPanelLineElement* GetBottomLine() const { return bottomLine; }

    AdHeadPanel(const AdHeadPanel&) = delete;
    AdHeadPanel& operator=(const AdHeadPanel&) = delete;

private:
    ZApliElement* apli;  // not owned
    // The elements belong to the canvas's element list.
    ZPanelLineElement* separator;
    ZPanelIconButtonElement* homeBt;
    ZPanelIconButtonElement* backBt;
    ZPanelIconButtonElement* forwardBt;
    ZPanelIconButtonElement* reloadBt;
    ZPanelLineElement* bottomLine;
};
