// The editable combo box: a framed edit box with a drop strip at its right edge that
// opens a list of texts. The user types a value into the child edit, or presses the
// strip and picks a text from the list. The list is not part of the box: the box borrows
// a ZComboPopup (normally the application object's shared one), fills it with its own
// items when it opens it and rolls it down itself (timer 32894).
//
// A pick sets the caption (and the child's text) and sends WM_COMMAND
// MAKEWPARAM(id, ZEDITCOMBO_CHOSEN) with the box's window; a typed text is only taken
// into the caption when the child is left, without a notice: the parent reads it with
// GetCaption. The open state is the selected flag: a press on the strip opens or
// closes the list, and the list's focus loss closes it.
#pragma once

#include <windows.h>

#include <memory>

#include "ZColorEditBox.h"
#include "ZfcExport.h"

class ZComboPopup;
class ZStringList;

// High word of the WM_COMMAND of a pick from the list.
constexpr WORD ZEDITCOMBO_CHOSEN = 0x111;

class ZFC_API ZEditComboBox : public ZColorEditBox {
public:
    ZEditComboBox(char* caption, int left, int top, int width, int height);
    // Deletes the item list and the triangle's colours; the borrowed list pop-up stays.
    ~ZEditComboBox() override;

    void Show(HWND parent, int id) override;
    // Also the list pop-up's row height when one is attached.
    void SetComboPopRowHeight(int height);
    // Puts the attached list back at its first row (after the items were refilled).
    void RenewPopup();
    // The largest height of the opened list.
    void SetComboPopHeight(int height) { popHeight = height; }
    // The width of the opened list; 0 stands for the box's width.
    void SetComboPopWidth(int width) { popWidth = width; }
    void SetPopUp(ZComboPopup* popup) { popUp = popup; }
    ZComboPopup* GetPopUp() const { return popUp; }
    // The texts offered (owned).
    ZStringList* GetStringList() const { return stringList.get(); }
    Colorable* GetPolpenC() const { return polpenC.get(); }
    Colorable* GetPolbuckC() const { return polbuckC.get(); }

    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // A pick reported by the list pop-up (lParam its window).
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The child edit (lParam its window) or the list pop-up lost the focus.
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    bool OnDropStrip(HWND hwnd, POINT at) const;
    void Open(HWND hwnd);
    void Close();
    // Hides the list and its scroll bar at height 0.
    void Collapse();
    void ScrollBarAtFullHeight();

    std::unique_ptr<Colorable> polpenC;   // the triangle's outline
    std::unique_ptr<Colorable> polbuckC;  // the triangle's fill
    ZComboPopup* popUp = nullptr;         // borrowed
    int rollInterval = 20;
    POINT popPoint{0, 0};
    int rowHeight = 20;
    std::unique_ptr<ZStringList> stringList;
    int popHeight = 100;
    int animatedHeight = 0;
    int targetHeight = 100;
    int popWidth = 150;
};
