// The owner-drawn push buttons: `ZButtonX`, a flat button with rounded corners;
// `ZMaruButtonX`, a round button with a vertical colour gradient; `ZMaruButtonXMovable`,
// a round button the user drags about inside its parent. All are state controls:
//
// - a press captures the mouse, takes the focus and shows the pressed look (also on a
//   disabled button, which reports nothing);
// - a release strictly inside an enabled button, and Enter on an enabled button, click it:
//   WM_COMMAND (id, window) to the parent, then the same to the listener control;
// - hover comes from ZStateControl.
//
// `ZMasterMenteButtonX` is a large icon button that drops down the borrowed list pop-up
// (ComboPopupable) to its right and reports the row chosen there as WM_COMMAND
// MAKEWPARAM(id, ZCOMBO_CHOSEN) with lParam the button object (not its window), to the
// parent only; the chosen text stays with the pop-up (GetSelectStr). A click alone
// reports nothing; Enter clicks it as any button.
//
// Each face is one painter of ZPainter.h: DrawZButtonX2, DrawZMaruButtonX and DrawZButtonX.
#pragma once

#include <windows.h>

#include <memory>

#include "Colorable.h"
#include "ZComboBoxX.h"
#include "ZStateControl.h"
#include "ZfcExport.h"

class ZFC_API ZButtonX : public ZStateControl {
public:
    ZButtonX(char* caption, int left, int top, int width, int height);
    ~ZButtonX() override;

    // The gradient's top and bottom colours and the frame colour, by state; callers change
    // them in place.
    Colorable* GetTopC() const { return topC.get(); }
    Colorable* GetBottomC() const { return bottomC.get(); }
    Colorable* GetFuchiC() const { return fuchiC.get(); }

    void Show(HWND parent, int id) override;
    // A rounded rectangle (4 x 4 corners) in the state's border and fill colours with the
    // caption over it: not enabled, selected (pressed), mouse over, default.
    void Draw(HDC hdc, RECT* rect) override;
    // The face covers the whole window: nothing to erase.
    LRESULT OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    // Shows the window of `className` (the variants register their own).
    void ShowAs(const char* className, HWND parent, int id);

private:
    std::unique_ptr<Colorable> topC;
    std::unique_ptr<Colorable> bottomC;
    std::unique_ptr<Colorable> fuchiC;
};

class ZFC_API ZMaruButtonX : public ZButtonX {
public:
    ZMaruButtonX(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    // The state's gradient inside an ellipse over the client area, the corners in the fill
    // set's default colour, the caption over it. State: not enabled, focused, selected
    // (pressed), mouse over, default.
    void Draw(HDC hdc, RECT* rect) override;
};

class ZFC_API ZMaruButtonXMovable : public ZMaruButtonX {
public:
    ZMaruButtonXMovable(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    // With the button pressed (it holds the capture) the button follows the pointer,
    // centred on it, while the pointer stays inside the parent's client area; without the
    // left button it is the hover of ZStateControl.
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

class ZFC_API ZMasterMenteButtonX : public ZButtonX, public ComboPopupable {
public:
    // The library's 64 x 64 icon 258 at (18, 18).
    ZMasterMenteButtonX(char* caption, int left, int top, int width, int height);

    // The icon (borrowed) and where it stands.
    void SetIcon(HICON icon) { this->icon = icon; }
    HICON GetIcon() const { return icon; }
    void SetIconRect(int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    // The gradient face with 7 x 7 rounded corners and its frame ring, the icon, the
    // caption. State: not enabled, focused, selected (pressed), mouse over, default.
    void Draw(HDC hdc, RECT* rect) override;
    // Gives the pop-up a window owned by this button (id + 1), hidden, when it has none.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // A press on an enabled button drops the list down to the button's right, from its
    // middle height, and hands it the keys.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The list's choice (lParam its window) closes it and is reported; every release
    // ends the pressed look.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The list's focus loss (lParam its window) closes it without a notice.
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    // Hides the list and its scroll bar at height 0.
    void CloseList();
    bool FromPopup(LPARAM lParam) const;

    HICON icon;  // the library's shared icon unless set
    int iconLeft = 18;
    int iconTop = 18;
    int iconWidth = 64;
    int iconHeight = 64;
};
