// The rounded text button: its caption turns bold while selected, and it follows the
// pointer with the system's leave notice instead of a captured loop of its own, so the
// program's message loop keeps running while the pointer rests on it. A click sends
// WM_COMMAND (its id, its window) to its parent.
#pragma once

#include <windows.h>

#include "Statable.h"
#include "ZControl.h"
#include "ZfcExport.h"

// Asks for one WM_MOUSELEAVE per stay of the pointer on a window.
class ZFC_API HoverTrackingMixin {
public:
    // Requests the leave notice unless one is pending.
    void HandleMouseMoveTrackLeave(HWND hwnd, WPARAM wParam, LPARAM lParam);
    // The notice came: the next move asks again.
    void HandleMouseLeaveTrack(HWND hwnd);

protected:
    ~HoverTrackingMixin() = default;
    bool trackingLeave = false;
};

class ZFC_API ZLabelButtonX : public ZControl, public Statable, public HoverTrackingMixin {
public:
    ZLabelButtonX(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    // A rounded box in the state's border and fill colours with the caption over it, bold
    // while enabled and selected.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseLeave(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // A release strictly inside an enabled button clicks it.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    using Statable::isSelect;
    // Also repaints, with erase, when the window exists.
    void isSelect(int v) override;
    void SetCornerRadius(int r) { cornerRadius = r; }

protected:
    // On: a click toggles the selection; off: a click clears it.
    int selectSwitch = 0;

private:
    int cornerRadius = 6;
};
