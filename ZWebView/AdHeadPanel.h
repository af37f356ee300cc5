// The browser container's head bar: home, back, forward and reload buttons in a row with
// a separator after them, on the application's menu colour. A button's click reaches the
// parent as WM_COMMAND 218 (home), 446 (back), 448 (forward) or 539 (reload), with the
// button's window; every command that reaches the bar goes on to its parent unchanged.
#pragma once

#include <windows.h>

#include "ZPanelX.h"
#include "ZWebViewExport.h"

class ZApliElement;
class ZIconButtonX;

class ZWEBVIEW_API AdHeadPanel : public ZPanelX {
public:
    AdHeadPanel(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~AdHeadPanel() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Buttons of 25 x 25 from (7, 6), 2 pixels apart, reload 4 pixels after forward.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The ground, the separator after reload and the line along the bottom edge.
    void Draw(HDC hdc, RECT* rect) override;

private:
    ZApliElement* apli;  // not owned
    RECT separator{};
    ZIconButtonX* homeBt;     // owned, as are the other three
    ZIconButtonX* backBt;
    ZIconButtonX* forwardBt;
    ZIconButtonX* reloadBt;
    RECT bottomLine{};
};
