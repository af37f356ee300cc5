// Small icon windows of the option panels: a plain icon, an icon that switches between an
// "on" and an "off" picture, and an icon that latches on with a click and stays on until
// its owner turns it off.
#pragma once

#include <windows.h>

#include "ZButton.h"
#include "ZControl.h"
#include "ZfcExport.h"

// A 16 x 16 icon at the window's top-left corner; the rest is the DC's current brush.
class ZFC_API ZIcon : public ZControl {
public:
    ZIcon(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    void SetIcon(HICON i) { icon = i; }
    HICON GetIcon() const { return icon; }

private:
    HICON icon = nullptr;  // not owned
};

// Shows its on or its off icon; On() and Off() choose, the next paint shows the choice.
class ZFC_API ZSwitchIcon : public ZControl {
public:
    ZSwitchIcon(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    void On() { shown = onIcon; }
    void Off() { shown = offIcon; }
    void SetOnIcon(HICON i) { onIcon = i; }
    void SetOffIcon(HICON i) { offIcon = i; }
    HICON GetIcon() const { return shown; }

private:
    HICON shown = nullptr;  // none of the icons is owned
    HICON onIcon = nullptr;
    HICON offIcon = nullptr;
};

// Latches on with a short click, telling the parent WM_LBUTTONUP (id, window); a press
// held 1.5 s or released off the icon is no click, and a click never turns it off (only
// SetOn(0) does). Hovering shows the tool text.
class ZFC_API ZOnOffIcon : public ZControl {
public:
    ZOnOffIcon(char* caption, int left, int top, int width, int height);
    ~ZOnOffIcon() override;
    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    void SetIcon(HICON i) { icon = i; }
    HICON GetIcon() const { return icon; }
    void SetOn(int value) { on = value; }
    int GetOn() const { return on; }
    void SetToolText(const char* text) { tip.SetText(text); }
    const char* GetToolText() const { return tip.text; }
    HWND GetToolTipWindow() const { return tip.window; }

private:
    HICON icon = nullptr;  // not owned
    int on = 0;
    int armed = 0;
    ZButtonTip tip;
    HBRUSH onBrush;  // owned
};
