// Controls that unfold a small explanation while the pointer rests on them: after the
// hover delay (2000 ms) a grey box with the wrapped explanation (SetPopupStr) grows open
// above and to the right of the control, and it folds away 200 ms after the pointer
// leaves or the control loses the focus.
//
// - `ZItemPopup`: the base, a state control with the Popupable mixin and the hover loop
//   that arms the explanation; a held button does not end the loop.
// - `ZIconOverButtonX`: an icon button (the over icon while hovered, else the default
//   icon); a press folds the explanation at once, and a release strictly inside an
//   enabled button reports WM_COMMAND (id, window) to the parent and the listener.
// - `ZIconOverButtonXStr`: the same with the caption under the icon.
// - `ZLabelXPopup`: a label (ZLabelX's face) that keeps the state control's click.
#pragma once

#include <windows.h>

#include "IconWriter.h"
#include "Popupable.h"
#include "ZStateControl.h"
#include "ZfcExport.h"

class ZFC_API ZItemPopup : public ZStateControl, public Popupable {
public:
    ZItemPopup(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override = 0;
    using ZControl::Draw;
    void Draw(HDC, RECT*) override {}
    // The explanation gets its window with the control's.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The folded explanation moves with the control.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The unfold and fold timers of the explanation.
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The explanation folds.
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The hover look, and the explanation after the hover delay, until the pointer leaves.
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    void ShowAs(const char* className, HWND parent, int id);
};

class ZFC_API ZIconOverButtonX : public ZItemPopup, public IconOverWriter {
public:
    // No icons; the icon at (5, 5) in 32 x 32.
    ZIconOverButtonX(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    // Capture, focus and the pressed look (the selected flag); the explanation folds.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

class ZFC_API ZIconOverButtonXStr : public ZIconOverButtonX {
public:
    // The text rectangle under the icon rectangle of this moment; 9 pt, wrapped, centred.
    ZIconOverButtonXStr(char* caption, int left, int top, int width, int height);

    // The caption's rectangle (the owner may change it).
    RECT* GetMojiRect() { return &mojiRect; }

    void Show(HWND parent, int id) override;
    // The icon, then the caption in its default colour, moved right by the left indent.
    void Draw(HDC hdc, RECT* rect) override;

private:
    RECT mojiRect{};
};

class ZFC_API ZLabelXPopup : public ZItemPopup {
public:
    // Black 8 pt text, indent 2, one line, vertically centred, left, ending in an ellipsis.
    ZLabelXPopup(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    // ZLabelX's frame, fill and caption; hover and selection change nothing.
    void Draw(HDC hdc, RECT* rect) override;
};
