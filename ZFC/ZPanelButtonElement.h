// The windowless buttons of a canvas panel. The push button reports a click released over
// it as WM_COMMAND (its id, lParam the element) to the canvas panel, the parent of its
// host window; the state area only shows the pressed state; the drawn buttons report a
// press to the host window itself: the sheet-tab arrows (first, previous, next, last) and
// the scroll arrows repeat while the mouse button is held (timer 1 on the host window:
// after 150 ms, then 10 ms sooner each tick down to every 10 ms), the plus button does
// not, and the scroll thumb reports its release with lParam 0 for its owner to move it.
// A repeat ends at the first tick that finds the button up or the pointer off the arrow,
// and at the arrow's release; it never fires another element.
#pragma once

#include <windows.h>

#include <memory>

#include "Colorable.h"
#include "ZPanelControlElement.h"
#include "ZScrollControl.h"  // ZSCROLL_LEFT ... ZSCROLL_DOWN, the arrow kinds of a scroll button
#include "ZfcExport.h"

namespace elementrepeat {
class Repeater;
}

// The push button: a rounded box with its caption.
class ZFC_API ZPanelButtonElement : public ZPanelControlElement {
public:
    ZPanelButtonElement();
    ~ZPanelButtonElement() override;
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
    // Pressed, when enabled.
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Released; the click counts when the pointer is strictly inside.
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Kept for owners that want a two-tone face; the drawing does not read them.
    Colorable* GetTopC() { return &topC; }
    Colorable* GetBottomC() { return &bottomC; }

private:
    Colorable topC;
    Colorable bottomC;
};

// A flat area in the colour of its state; it only marks the press (isOnLbtDown).
class ZFC_API ZPanelLbtButtonElement : public ZPanelControlElement {
public:
    ~ZPanelLbtButtonElement() override;
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
};

// The base of the small drawn buttons: a press inside reports to the host window.
class ZFC_API ZPanelDrawButtonElement : public ZPanelControlElement {
public:
    ZPanelDrawButtonElement();
    ~ZPanelDrawButtonElement() override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;

protected:
    // Strictly inside the scrolled rectangle, the pointer read in `window`'s client space.
    bool PointerInside(HWND window) const;
    // Sends WM_COMMAND (id, this element) to `window`.
    void Report(HWND window);
};

// The sheet-tab arrows: first (0), previous (1), next (2), last (3).
class ZFC_API ZPanelLeftRightButtonElement : public ZPanelDrawButtonElement {
public:
    ZPanelLeftRightButtonElement();
    ~ZPanelLeftRightButtonElement() override;
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Ends the repeat.
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND host, WPARAM wParam, LPARAM lParam) override;
    void SetIchi(int kind) { ichi = kind; }
    int GetIchi() const { return ichi; }
    // The current repeat period in milliseconds.
    int GetTime() const;

private:
    int ichi = 0;
    std::unique_ptr<elementrepeat::Repeater> repeat;
};

class ZFC_API ZPanelPlusButtonElement : public ZPanelDrawButtonElement {
public:
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
};

// An arrow button of a canvas scroll bar, 16 x 16.
class ZFC_API ZPanelScrollButtonElement : public ZPanelDrawButtonElement {
public:
    ZPanelScrollButtonElement();
    ~ZPanelScrollButtonElement() override;
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Clears the pressed look and ends the repeat.
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND host, WPARAM wParam, LPARAM lParam) override;
    void SetPoint(int kind) { arrow = kind; }
    int GetPoint() const { return arrow; }
    // The current repeat period in milliseconds.
    int GetTime() const;
    Colorable* GetPolpenC() { return &polpenC; }
    Colorable* GetPolbuckC() { return &polbuckC; }
    // 0: a press leaves the keyboard focus where it is.
    void SetFocusable(int v) { focusable = v; }

private:
    int arrow = ZSCROLL_LEFT;
    std::unique_ptr<elementrepeat::Repeater> repeat;
    Colorable polpenC;
    Colorable polbuckC;
    int focusable = 1;
};

// The thumb of a canvas scroll bar; its owner moves it while it is dragged (isSelect).
class ZFC_API ZPanelScrollSliderElement : public ZPanelDrawButtonElement {
public:
    ZPanelScrollSliderElement();
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Where the thumb was grabbed, relative to its top-left corner.
    POINT GetClickPoint() const { return clickPoint; }
    void SetClickPoint(int x, int y) { clickPoint = POINT{x, y}; }
    int IsVertical() const { return vertical; }
    void SetVertical(int v) { vertical = v; }
    void SetFocusable(int v) { focusable = v; }
    void SetCornerRadius(int r) { cornerRadius = r; }

private:
    POINT clickPoint{0, 0};
    int vertical = 0;
    int focusable = 1;
    int cornerRadius = 0;
};
