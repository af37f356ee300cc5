// Native "BUTTON" windows as framework controls: push buttons, icon buttons that a long
// press cancels, icon tool buttons with a tooltip, radio buttons, icon radio buttons and
// check boxes, with table forms that hand the arrow keys to their parent. Each wrapper
// creates the native button, keeps its object in the window's user data and subclasses
// it, so the framework's handlers see presses, releases, keys, check changes and timers
// first; the native button does its usual work afterwards (BN_CLICKED included).
//
// Notices to the parent besides the native ones:
// - icon buttons: WM_LBUTTONUP (id, window) for a short click released over the button;
// - radio buttons: BM_SETCHECK (1, window) when checked; icon radio buttons BM_SETCHECK
//   (id, window);
// - check boxes: WM_COMMAND (id, window) at every BM_SETCHECK;
// - table forms: WM_KEYDOWN (arrow key, window).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "ZControl.h"
#include "ZfcExport.h"

// Timer of the icon buttons' long-press guard and its wait.
constexpr UINT_PTR ZICONBUTTON_TIMER = 1;
constexpr UINT ZICONBUTTON_LONG_PRESS_MS = 1500;

class ZFC_API ZButton : public ZControl {
public:
    ZButton(char* caption, int left, int top, int width, int height);
    ~ZButton() override;

    void Show(HWND parent, int id) override;
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Binds the native window: user data, the shared 18-pixel font, the subclass.
    virtual void initialize();
    virtual int GetValue();

protected:
    // Creates the native button with WS_CHILD | WS_VISIBLE and `style`.
    HWND CreateNative(DWORD style, HWND parent, int id);
    // Binds the window without setting a font (icon buttons with tooltips).
    void SubclassOnly();
    LRESULT CallNative(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // Passes BM_SETCHECK on and reads the check state back.
    int SetCheckNatively(HWND hwnd, WPARAM wParam, LPARAM lParam);

private:
    WNDPROC nativeProc = nullptr;  // the BUTTON class's procedure, put back at WM_DESTROY
};

// A push button whose arrow keys go to the parent (a button inside a table).
class ZFC_API ZTableInButton : public ZButton {
public:
    using ZButton::ZButton;
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

// An icon button; holding it 1.5 s cancels the click.
class ZFC_API ZIconButton : public ZButton {
public:
    using ZButton::ZButton;
    void Show(HWND parent, int id) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void SetIcon(HICON i) { icon = i; }
    HICON GetIcon() const { return icon; }

protected:
    HICON icon = nullptr;  // not owned
    int armed = 1;         // the press is still a click
};

// The tooltip of the icon tool buttons and icon radio buttons: a "tooltips_class32"
// window over the whole button that shows the button's 64-byte tool text.
struct ZFC_API ZButtonTip {
    HWND window = nullptr;  // owned by the button's window, destroyed with it
    TTTOOLINFOA info{};
    char text[64] = "";
    void Create(HWND button, HINSTANCE inst);
    void SetText(const char* s);
};

class ZFC_API ZIconHtoolButton : public ZIconButton {
public:
    using ZIconButton::ZIconButton;
    void Show(HWND parent, int id) override;
    // Shown from the next time the tip appears.
    void SetToolText(const char* text) { tip.SetText(text); }
    const char* GetToolText() const { return tip.text; }
    HWND GetToolTipWindow() const { return tip.window; }

protected:
    ZButtonTip tip;
};

class ZFC_API ZRadioButton : public ZButton {
public:
    using ZButton::ZButton;
    void Show(HWND parent, int id) override;
    LRESULT OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    int GetValue() override;

protected:
    int value = 0;
};

class ZFC_API ZRadioButtonGroup : public ZRadioButton {
public:
    using ZRadioButton::ZRadioButton;
    void Show(HWND parent, int id) override;
};

class ZFC_API ZTableInRadioButton : public ZTableInButton {
public:
    using ZTableInButton::ZTableInButton;
    void Show(HWND parent, int id) override;
    LRESULT OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    int GetValue() override;

protected:
    int value = 0;
};

class ZFC_API ZTableInRadioButtonGroup : public ZTableInRadioButton {
public:
    using ZTableInRadioButton::ZTableInRadioButton;
    void Show(HWND parent, int id) override;
};

class ZFC_API ZIconRadioButton : public ZButton {
public:
    // The caption (up to 63 bytes) becomes the tool text.
    ZIconRadioButton(char* caption, int left, int top, int width, int height, HICON icon);
    void Show(HWND parent, int id) override;
    LRESULT OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    int GetValue() override;
    void SetIcon(HICON i) { icon = i; }
    HICON GetIcon() const { return icon; }
    const char* GetToolText() const { return tip.text; }
    HWND GetToolTipWindow() const { return tip.window; }

protected:
    void ShowWithStyle(DWORD style, HWND parent, int id);
    HICON icon = nullptr;  // not owned
    ZButtonTip tip;
    int value = 0;
};

class ZFC_API ZIconRadioButtonGroup : public ZIconRadioButton {
public:
    using ZIconRadioButton::ZIconRadioButton;
    void Show(HWND parent, int id) override;
};

class ZFC_API ZCheckbox : public ZButton {
public:
    using ZButton::ZButton;
    void Show(HWND parent, int id) override;
    LRESULT OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    int GetValue() override;
    // Ticks an unticked box and unticks a ticked one, telling the parent.
    void InvertValue();

protected:
    int value = 0;
};

class ZFC_API ZTableInCheckbox : public ZTableInButton {
public:
    using ZTableInButton::ZTableInButton;
    void Show(HWND parent, int id) override;
    LRESULT OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    int GetValue() override;
    void InvertValue();

protected:
    int value = 0;
};
