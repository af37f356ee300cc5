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
// Each face is one painter of ZPainter.h: DrawZButtonX2 and DrawZMaruButtonX.
#pragma once

#include <windows.h>

#include <memory>

#include "Colorable.h"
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
