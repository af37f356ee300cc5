// The status line along the bottom of the main panel: the active drawing tool, the chart
// document's file and the last status message (right-aligned), each cut with an ellipsis.
#pragma once

#include <windows.h>

#include "ZControl.h"

// Posted to the bar's window by any thread: lParam is a status text made with new[]
// (char), which the bar takes over, shows in its status field and deletes.
constexpr UINT STATUSBAR_POST_TEXT = WM_APP + 0x51;

class StatusBar : public ZControl {
public:
    StatusBar(char* caption, int left, int top, int width, int height);

    // A child window of class "StatusBar".
    void Show(HWND parent, int id) override;
    // A one-pixel line in the pen colour along the top, then the three texts.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Tool 10..90, file 95..595, status 600..right - 10, each the bar's height.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // Setters copy (cut to 255 bytes on a character boundary); the UI thread only.
    void SetStatusText(const char* text);
    void SetToolText(const char* text);
    void SetFileText(const char* text);
    const char* GetStatusText() const { return StatusText; }
    const char* GetToolText() const { return ToolText; }
    const char* GetFileText() const { return FileText; }
    RECT GetTextRect() const { return StatusRect; }
    RECT GetToolRect() const { return ToolRect; }
    RECT GetFileRect() const { return FileRect; }
    // The status text and a repaint of its field only.
    void ShowStatus(const char* text);
    // From any thread: the text is posted to the bar (nothing without a window).
    static void PostStatus(HWND bar, const char* text);

private:
    char StatusText[256] = {};
    RECT StatusRect{};
    char ToolText[256] = {};
    RECT ToolRect{};
    char FileText[256] = {};
    RECT FileRect{};
};
