// The base of the framework's borderless owned pop-ups (list, check-list, explanation
// pop-ups, and the colour, menu and calendar pop-ups built on it). A pop-up hangs at an
// anchor point on the screen, rolls down to its height on timer 32894 (or up, keeping
// its bottom at the anchor), and reports to whoever opened it last, never to its owner:
//
// - a listener control gets WM_LBUTTONUP for a choice (wParam 0 for the mouse, 13 for
//   Enter) and WM_KILLFOCUS (wParam the window taking the focus), lParam the pop-up's
//   window;
// - a listener element (ZPopupListenerElm.h) gets the same through its OnLButtonUp and
//   OnKillFocus, with its host window as the first argument.
//
// Opening re-targets it: the previous listener hears its focus loss, the new one is set
// (setting one listener clears the other). Closing is the opener's job.
#pragma once

#include <windows.h>

#include <memory>

#include "ZBitMapControl.h"
#include "ZPopupListenerElm.h"
#include "ZfcExport.h"

// The roll-down timer of pop-ups (the openers start it, 20 ms in the framework).
constexpr UINT_PTR ZPOPUP_ROLL_TIMER = 32894;

class ZFC_API ZPopupControl : public ZBitMapControl {
public:
    ZPopupControl(char* caption, int left, int top, int width, int height);

    // Not owned; each clears the other.
    void SetListener(ZControl* control);
    void SetListener(ZPopupListenerElm* element);
    ZControl* GetListenerCtrl() const { return listenerCtrl; }
    ZPopupListenerElm* GetListenerElm() const { return listenerElm; }
    // Forgets both listeners.
    virtual void InitElm();

    void SetComboPopHeight(int h) { comboPopHeight = h; }
    int GetComboPopHeight() const { return comboPopHeight; }
    // The height the roll-down grows to.
    void SetMaxHeight(int h) { maxHeight = h; }
    int GetMaxHeight() const { return maxHeight; }
    void SetComboPopWidth(int w) { comboPopWidth = w; }
    int GetComboPopWidth() const { return comboPopWidth; }
    // 1: grows upwards, the anchor is the bottom-left corner.
    void SetUeSlideBl(int v) { ueSlideBl = v; }
    int GetUeSlideBl() const { return ueSlideBl; }
    // The anchor on the screen.
    void SetComboPoint(POINT p) { comboPoint = p; }
    void SetComboPoint(int x, int y) { comboPoint = POINT{x, y}; }
    POINT GetComboPoint() const { return comboPoint; }

    // A visible WS_POPUP window of class "zpopupwindow" owned by `owner`, at the stored
    // rectangle (screen coordinates); the id is kept, the window gets none.
    void Show(HWND owner, int id) override;
    // Fills the back buffer with the background colour and frames it in the frame
    // (pen) colour.
    void Draw() override;

    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnActivate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    // Creates the pop-up window of `className` (layered when exStyle says so).
    void ShowPopup(const char* className, HWND owner, int id, DWORD exStyle = 0);
    // Sends WM_LBUTTONUP or WM_KILLFOCUS to the listener control, or calls the
    // listener element's handler. False when that deleted this pop-up.
    bool Report(HWND hwnd, UINT msg, WPARAM wParam);
    // The roll-down reached its full height.
    virtual void RollFinished() {}
    // Ends with the object: nested loops and reports watch it.
    std::shared_ptr<int> life;

private:
    ZControl* listenerCtrl = nullptr;
    ZPopupListenerElm* listenerElm = nullptr;
    int comboPopHeight = 100;
    int rolledHeight = 0;
    int maxHeight = 100;
    int comboPopWidth = 0;
    int ueSlideBl = 0;
    POINT comboPoint{0, 0};
};
