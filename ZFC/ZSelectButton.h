// The select button: a framed button with a small triangle at its right end that drops a
// list pop-up (ZPopupControl or a kind of it, such as ZComboPopup) down under itself, or
// up above it. It neither owns the pop-up nor reads the choice: the parent hears
//
// - ZSELECT_OPENING when a click opens the pop-up,
// - MAKEWPARAM(id, ZCOMBO_CHOSEN) when a row was chosen there (the parent reads the row
//   from the pop-up),
// - ZSELECT_CLOSED when the pop-up lost the focus and closed,
//
// each as WM_COMMAND with lParam the button's window. A control placed on the button (the
// inner control) shares its hover and selection flags, and clicks on it open nothing.
// The open state is the selected flag; a disabled button neither opens nor takes a
// choice. The face is the date box painter's frame and triangle; the caption is not drawn.
#pragma once

#include <windows.h>

#include <memory>

#include "Colorable.h"
#include "ZComboBoxX.h"
#include "ZStateControl.h"
#include "ZfcExport.h"

class ZPopupControl;

constexpr int ZSELECT_OPENING = 371;
constexpr int ZSELECT_CLOSED = 374;

class ZFC_API ZSelectButton : public ZStateControl {
public:
    ZSelectButton(char* caption, int left, int top, int width, int height);
    ~ZSelectButton() override;

    Colorable* GetPolpenC() const { return polpenC.get(); }
    Colorable* GetPolbuckC() const { return polbuckC.get(); }
    // The pop-up that drops down (borrowed).
    void SetPopUp(ZPopupControl* popup) { popUp = popup; }
    ZPopupControl* GetPopUp() const { return popUp; }
    void SetComboPopHeight(int height) { popHeight = height; }
    // 0 stands for the button's own width from the next click on.
    void SetComboPopWidth(int width) { popWidth = width; }
    int GetComboPopWidth() const { return popWidth; }
    // 1: the pop-up grows upwards from the button's top edge.
    void SetUeSlideBl(int v) { ueSlideBl = v; }
    // A control placed on the button (borrowed).
    void SetInCtrl(ZStateControl* control) { inCtrl = control; }
    ZStateControl* GetInCtrl() const { return inCtrl; }
    // The button keeps no rows of its own: nothing to renew.
    void RenewPopup() {}

    // Both store the flag for the inner control too, without a repaint.
    using Statable::isMouseOver;
    using Statable::isSelect;
    void isSelect(int value) override;
    void isMouseOver(int value) override;

    void Show(HWND parent, int id) override;
    // Frame and triangle: disabled, else hovered, else the default colours.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The inner control at its own place.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The inner control's commands go to the parent unchanged.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // A press strictly inside an enabled button, off the inner control, opens or closes.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The pop-up's choice (lParam its window); the button's own release does nothing.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The focus opens the pop-up of an enabled button and passes on to it.
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The pop-up's focus loss (lParam its window) closes it.
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    bool FromPopup(LPARAM lParam) const;
    // The pop-up's last listener hears its loss first, then the flag is set and the
    // pop-up rolls down with the stored height and width.
    void Open(HWND hwnd);
    // The pop-up at height 0 at the anchor, hidden when `hide`.
    void Collapse(bool hide);

    std::unique_ptr<Colorable> polpenC;   // the triangle's outline
    std::unique_ptr<Colorable> polbuckC;  // the triangle's fill
    ZPopupControl* popUp = nullptr;       // borrowed
    int rollInterval = 20;
    POINT popPoint{0, 0};  // screen: the anchor
    int popHeight = 100;
    int maxHeight = 100;
    int popWidth = 150;
    int ueSlideBl = 0;
    ZStateControl* inCtrl = nullptr;  // borrowed
};
