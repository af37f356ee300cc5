// Strips along the bottom of a window: a right-aligned message under a thin separator
// line. ZOperateStatusBar adds a small progress bar at the left and a progress comment.
#pragma once

#include <windows.h>

#include "ZControl.h"
#include "ZControlList.h"
#include "ZfcExport.h"

class ZProgressBarX;

// Low word of the WM_COMMAND that makes a ZOperateStatusBar repaint itself.
constexpr int ZSTATUSBAR_REPAINT = 612;

class ZFC_API ZStatusBar : public ZControl {
public:
    ZStatusBar(char* caption, int left, int top, int width, int height);
    ~ZStatusBar() override;

    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    // Every command goes unchanged to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // Controls an owner places in the bar; the bar itself never reads the list.
    ZControlList* GetControlList() const { return controlList; }
    void SetCtrlLeft(int left) { ctrlLeft = left; }
    int GetCtrlLeft() const { return ctrlLeft; }
    COLORREF GetLineCr() const { return lineCr; }

protected:
    // Caption right-aligned in `textRect`, an optional comment left-aligned in the same
    // rectangle, then the separator line along the top.
    void Paint(HDC hdc, RECT textRect, const char* comment);

private:
    ZControlList* controlList;
    int ctrlLeft;
    COLORREF lineCr;
};

class ZFC_API ZOperateStatusBar : public ZStatusBar {
public:
    ZOperateStatusBar(char* caption, int left, int top, int width, int height);
    ~ZOperateStatusBar() override;

    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 612 repaints the bar; every other command goes unchanged to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // The comment area: right of the progress bar, inside the client area.
    void SetProgCommentRect(RECT* r);

    // A message kept for owners (not drawn), 64 bytes.
    char* GetMessageA() { return message; }
    ZProgressBarX* GetProgressBar() const { return progressBar; }
    void SetProgressBar(ZProgressBarX* bar) { progressBar = bar; }
    // Keeps at most 255 bytes.
    void SetProgComment(const char* comment);
    char* GetProgComment() { return progComment; }

private:
    char message[64];
    ZProgressBarX* progressBar;
    char progComment[256];
};
