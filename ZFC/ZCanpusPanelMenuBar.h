// A plain child strip with rounded ends (corner ellipses of 20 x 20) for a menu row on a
// canvas panel, in one colour.
#pragma once

#include <windows.h>

#include "ZControl.h"
#include "ZfcExport.h"

class ZApliState;

class ZFC_API ZCanpusPanelMenuBar : public ZControl {
public:
    ZCanpusPanelMenuBar(char* caption, int left, int top, int width, int height, ZApliState* apli);
    ~ZCanpusPanelMenuBar() override;

    // A child window of class "ZCanpusPanelMenuBar" with the given id.
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The window region follows the size: a rounded rectangle over the client area.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZApliState* GetApliState() const { return apli; }
    COLORREF GetColor() const { return colour; }

private:
    ZApliState* apli;
    COLORREF colour = 0;
    HBRUSH brush;  // owned: a solid brush of the colour, deleted by the destructor
};
