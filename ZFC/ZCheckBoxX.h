// The owner-drawn check boxes and radio buttons as windows: `ZCheckBoxX` (the box alone),
// `ZCheckBoxXStr` (the box and its caption), `ZCheckBoxXStrPopup` (a captioned box that
// unfolds an explanation pop-up while the pointer rests on it), `ZRadioButtonX` (a round
// mark and its caption) and `ZRadioButtonPanel` (a panel that keeps one of its radio
// buttons selected).
//
// The checked state is the selected flag; SetInitSelect sets the value the box was loaded
// with, and IsUpdate tells whether the user changed it since. A check box toggles on the
// press, not on the release; Enter only checks or selects, never clears. Every change the
// user makes is reported with WM_COMMAND (id, window) to the parent and then to the
// listener control; setting the value from code reports nothing.
//
// The faces are the painters DrawZCheckBoxXStr and DrawZRadioButtonX of ZPainter.h; the
// ground behind them is the state-coloured erase of ZStateControl.
#pragma once

#include <windows.h>

#include <memory>

#include "Colorable.h"
#include "Popupable.h"
#include "ZControlList.h"
#include "ZPanelX.h"
#include "ZStateControl.h"
#include "ZfcExport.h"

class ZFC_API ZCheckBoxX : public ZStateControl {
public:
    ZCheckBoxX(char* caption, int left, int top, int width, int height);
    ~ZCheckBoxX() override;

    // The box's frame, fill and tick colours, by state.
    Colorable* GetFuchiC() const { return fuchiC.get(); }
    Colorable* GetNakaC() const { return nakaC.get(); }
    Colorable* GetCheckC() const { return checkC.get(); }
    // Where the box stands in the client area.
    RECT* GetBoxRect() { return &boxRect; }

    using ZControl::Draw;
    // A hook a subclass may use before each hover repaint (nothing here).
    virtual void Draw() {}

    // 1 while the checked state differs from the initial one.
    int IsUpdate() override;
    void Show(HWND parent, int id) override;
    // The box alone: frame and fill by not enabled, button down, mouse over, default; the
    // tick in the tick set's select colour (its disabled colour when not enabled).
    void Draw(HDC hdc, RECT* rect) override;
    // Toggles an enabled box when the press lies strictly inside it; a disabled box
    // ignores the press.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Ends the press; the state does not change.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Enter checks an enabled unchecked box and reports it; other keys rise to the parent.
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    void ShowAs(const char* className, HWND parent, int id);
    // Checks or selects from Enter: only an enabled control that is not yet selected.
    void SelectFromKey(HWND hwnd);
    // The face with or without the caption.
    void DrawBox(HDC hdc, RECT* rect, const char* caption);

    RECT boxRect{2, 2, 16, 16};

private:
    std::unique_ptr<Colorable> fuchiC;
    std::unique_ptr<Colorable> nakaC;
    std::unique_ptr<Colorable> checkC;
};

class ZFC_API ZCheckBoxXStr : public ZCheckBoxX {
public:
    ZCheckBoxXStr(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    // The box, then the caption from the box's right edge + 2 + the left indent, in the
    // font's default colour (disabled colour when not enabled).
    void Draw(HDC hdc, RECT* rect) override;
    using ZCheckBoxX::Draw;
};

class ZFC_API ZCheckBoxXStrPopup : public ZCheckBoxXStr, public Popupable {
public:
    ZCheckBoxXStrPopup(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Tracks the pointer with the mouse captured until it leaves (the press and the
    // release pass through); the explanation unfolds after the hover delay and folds when
    // the pointer leaves.
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

class ZFC_API ZRadioButtonX : public ZCheckBoxX {
public:
    ZRadioButtonX(char* caption, int left, int top, int width, int height);

    // Where the dot of a selected button stands in the client area.
    RECT* GetDotRect() { return &dotRect; }

    void Show(HWND parent, int id) override;
    // A circle over the box rectangle (frame and fill by not enabled, button down, mouse
    // over, default), the dot when selected, the caption in the font's default colour.
    void Draw(HDC hdc, RECT* rect) override;
    using ZCheckBoxX::Draw;
    // Selects an enabled, unselected button when the press lies strictly inside it; the
    // pressed look shows in every case.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    RECT dotRect{6, 7, 13, 14};
};

// Keeps at most one of its listed radio buttons selected. The buttons are the caller's,
// shown as children of the panel so that their notices pass through it; the list only
// names them.
class ZFC_API ZRadioButtonPanel : public ZPanelX {
public:
    ZRadioButtonPanel(char* caption, int left, int top, int width, int height);
    ~ZRadioButtonPanel() override;

    ZControlList* GetControlList() const { return radioList.get(); }

    void Show(HWND parent, int id) override;
    // A listed radio button that reports itself clears the other listed buttons; every
    // command, that one included, goes on unchanged to the parent. Commands of other
    // children leave the selection alone.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Selects a listed button, clears the others and reports the selected one to the
    // parent as WM_COMMAND (its id, its window); returns 0. A button not in the list
    // changes nothing, reports nothing and returns -1.
    virtual int SelectBt(ZRadioButtonX* button);
    // Enables or disables every listed button.
    virtual void Enable(int value);

private:
    // Clears every listed button but `keep`.
    void ClearOthers(ZControl* keep);
    bool Lists(ZControl* control) const;

    std::unique_ptr<ZControlList> radioList;
};
