// A plain pop-up that paints itself as one rectangle, framed in its pen's normal colour
// and filled with its background's, as the base of a side menu. It never erases its
// background: each paint fills the whole client area itself.
#pragma once

#include <windows.h>

#include "ZControl.h"
#include "ZfcExport.h"

class ZFC_API ZSideMenuPopup : public ZControl {
public:
    ZSideMenuPopup(char* caption, int left, int top, int width, int height);
    ~ZSideMenuPopup() override;

    // A visible pop-up of class "ZSideMenuPopup" owned by `owner`; the id is stored.
    void Show(HWND owner, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 1, without erasing.
    LRESULT OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // Only stored: the width the menu asks for.
    virtual void SetAccordWidth(int width) { accordWidth = width; }
    int GetAccordWidth() const { return accordWidth; }

private:
    int accordWidth = 1;
};
