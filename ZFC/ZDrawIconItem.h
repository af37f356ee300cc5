// The caption buttons that the title bars of borderless windows carry: minimise,
// maximise, restore and close (`ZMinimumWindowItem`, `ZMaximumWindowItem`,
// `ZRestoreWindowItem`, `ZCloseWindowItem`, on the abstract base `ZDrawIconItem`). Each
// draws its mark as thin lines that scale with its size (DrawZWindowItemMark, in the pen
// set's hover colour while the pointer is over it) on the state-coloured ground of
// ZStateControl, and reports a click; what the click does to the window is the title
// bar's business. Their usual ids are ZWINDOWITEM_MINIMUM, _MAXIMUM, _CLOSE and _RESTORE
// (32896 to 32899, ZPainter.h).
//
// A release strictly inside an enabled button clicks it: WM_COMMAND (id, window) to the
// parent, and for all but the close button then to the listener control. A disabled
// button reports nothing.
//
// The close button keeps its hover highlight from the press to the release: it tracks
// the pointer with the mouse captured in a nested loop of its own, which a press inside
// ends (the press is taken there), and which re-posts a quit message it meets, ends when
// its window goes and never touches the button after a handler deleted it.
#pragma once

#include <windows.h>

#include "ZPainter.h"
#include "ZStateControl.h"
#include "ZfcExport.h"

class ZFC_API ZDrawIconItem : public ZStateControl {
public:
    ZDrawIconItem(char* caption, int left, int top, int width, int height);

    // Captures the mouse, takes the focus, repaints; no pressed look.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    void ShowAs(const char* className, HWND parent, int id);
    // The mark of `item` in the pen colour of the hover state.
    void DrawMark(HDC hdc, RECT* rect, int item);
    // True when the release at `lParam` clicks this button.
    bool Clicks(LPARAM lParam);
};

class ZFC_API ZMinimumWindowItem : public ZDrawIconItem {
public:
    ZMinimumWindowItem(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    // One horizontal line in the lower half.
    void Draw(HDC hdc, RECT* rect) override;
};

class ZFC_API ZMaximumWindowItem : public ZDrawIconItem {
public:
    ZMaximumWindowItem(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    // A square in the middle third.
    void Draw(HDC hdc, RECT* rect) override;
};

class ZFC_API ZRestoreWindowItem : public ZDrawIconItem {
public:
    ZRestoreWindowItem(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    // A small square below left of the maximise square.
    void Draw(HDC hdc, RECT* rect) override;
};

class ZFC_API ZCloseWindowItem : public ZDrawIconItem {
public:
    ZCloseWindowItem(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    // Two crossing diagonals.
    void Draw(HDC hdc, RECT* rect) override;
    // The hover ground also while a press taken in the loop is held, so that a repaint in
    // between keeps the highlight.
    LRESULT OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The hover loop (see above); nothing while a press taken in the loop is held.
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // A press that did not come through the loop: the capture only.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Ends the press (the highlight goes) and clicks as the other buttons do, to the
    // parent only.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    int IsPressedInLoop() const { return pressedInLoop; }

private:
    int pressedInLoop = 0;
};
