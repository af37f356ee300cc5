// The plain container window: hosts controls, moves the focus among them with Tab, Up
// and Down, tells whether any of them was edited, and passes every command and wheel
// message of its children to its own parent, so commands rise to the owner of the logic.
#pragma once

#include <windows.h>

#include "ZControl.h"
#include "ZControlList.h"
#include "ZfcExport.h"

class ZFC_API ZPanelX : public ZControl {
public:
    ZPanelX(char* caption, int left, int top, int width, int height);
    ~ZPanelX() override;

    int IsUpdate() override;
    void Show(HWND parent, int id) override;
    // A one-pixel frame in the pen's default colour.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Tab and Down move the focus to the next enabled control of the focus list, Up to
    // the previous one; lParam is the control that sent the key. No wrap-around.
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Panels reload their content here (nothing in the base).
    virtual void InitPanel();

    // Both lists point at controls the owner keeps and deletes.
    ZControlList* GetFocusList() const { return focusList; }
    ZControlList* GetUpdateList() const { return updateList; }
    void SetListenerCtrl(ZControl* listener) { listenerCtrl = listener; }
    ZControl* GetListenerCtrl() const { return listenerCtrl; }

private:
    ZControlList* focusList;
    ZControlList* updateList;
    ZControl* listenerCtrl;
};

// A ZPanelX drawn as a rounded box (corner ellipse 15 x 15) filled with its inner colour.
class ZFC_API ZRoundPanelX : public ZPanelX {
public:
    ZRoundPanelX(char* caption, int left, int top, int width, int height);
    ~ZRoundPanelX() override;

    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;

    COLORREF GetInCr() const { return inCr; }
    void SetInCr(COLORREF c) { inCr = c; }

private:
    COLORREF inCr;
};
