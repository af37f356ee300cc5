// The buttons the programs place in their windows: `ZLabelButtonX`, a rounded text button
// whose caption turns bold when selected; `ZDraqLabelButtonX`, a label button that also
// reports the start of a drag; `ZIconButtonX2`, a rounded button with one icon per state.
// They follow the pointer with the system's leave notice instead of a captured loop of
// their own, so the program's message loop keeps running while the pointer rests on them.
// A release strictly inside an enabled button clicks it: WM_COMMAND (its id, its window)
// to its parent only. Their faces are DrawZRoundLabelButtonX and DrawZIconButtonX2.
#pragma once

#include <windows.h>

#include "IconWriter.h"
#include "Statable.h"
#include "ZControl.h"
#include "ZfcExport.h"

// The high word of ZDraqLabelButtonX's drag notice: WM_COMMAND MAKEWPARAM(id, 0x809E).
constexpr WORD ZLABELBUTTON_DRAG = 0x809E;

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
    // Registers and creates the window of `className`.
    void ShowAs(const char* className, HWND parent, int id);

    // On: a click toggles the selection; off: a click clears it.
    int selectSwitch = 0;

private:
    int cornerRadius = 6;
};

// A label button that reports, once per press, that the pointer moved the system's drag
// distance with the button held: WM_COMMAND MAKEWPARAM(id, ZLABELBUTTON_DRAG) to the
// parent. A release inside still clicks it, after a drag too.
class ZFC_API ZDraqLabelButtonX : public ZLabelButtonX {
public:
    ZDraqLabelButtonX(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    bool pressed = false;
    bool dragReported = false;
    POINT pressAt{0, 0};  // client coordinates of the press
};

class ZFC_API ZIconButtonX2 : public ZControl, public IconEnableSelectWriter, public HoverTrackingMixin {
public:
    ZIconButtonX2(char* caption, int left, int top, int width, int height);

    // Also applies the tooltip text set before the window existed.
    void Show(HWND parent, int id) override;
    // A rounded box in the fill set's state colour with the state's icon: not enabled,
    // selected, mouse over, default. The caption is not drawn.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseLeave(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Without the select switch any release clears the selection; a release strictly
    // inside an enabled button toggles it (with the switch) and clicks.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Enter clicks an enabled button and leaves the selection as it is.
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // The setters repaint when the window exists.
    virtual int isSelect() { return selected; }
    virtual void isSelect(int v);
    virtual int isMouseOver() { return mouseOver; }
    virtual void isMouseOver(int v);
    // On: a click toggles the selection; off: every release clears it.
    void SetSelectSwitch(int v) { selectSwitch = v; }
    void SetCornerRadius(int r) { cornerRadius = r; }

private:
    void Repaint();

    int selected = 0;
    int mouseOver = 0;
    int selectSwitch = 0;
    int cornerRadius = 6;
};
