// The horizontal menu bar at the top (or bottom) of a window: holds the controls an
// owner places on it, draws one separator line along its inner edge, and passes
// commands, button releases and check notices of its controls to its parent. Its
// vertical separator `ZMenuLine` stands between groups of controls on the bar.
#pragma once

#include <windows.h>

#include "ZControl.h"
#include "ZControlList.h"
#include "ZfcExport.h"

class ZFC_API ZMenuBar : public ZControl {
public:
    ZMenuBar(char* caption, int left, int top, int width, int height);
    ~ZMenuBar() override;

    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // References to the controls placed on the bar (not owned).
    ZControlList* GetControlList() const { return controlList; }
    void SetCtrlLeft(int left) { ctrlLeft = left; }
    int GetCtrlLeft() const { return ctrlLeft; }
    // 1: the bar sits at the top, its line runs along its bottom edge; 0: along its top.
    void SetTopBl(int top) { topBl = top; }
    int GetTopBl() const { return topBl; }
    void SetLineBl(int line) { lineBl = line; }
    void SetLineCr(COLORREF c) { lineCr = c; }

private:
    ZControlList* controlList;
    int ctrlLeft;
    int topBl;
    int lineBl;
    COLORREF lineCr;
};

// A vertical separator: its background with a line of the pen's colour down the middle.
class ZFC_API ZMenuLine : public ZControl {
public:
    ZMenuLine(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
};
