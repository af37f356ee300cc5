// The settings dialog's version page: the program's title and version in the theme
// colour, and under it the notice (rights, data source, disclaimer, use).
#pragma once

#include "ZPanelX.h"

class ZApliElement;

class VersionP : public ZPanelX {
public:
    // `notice` is copied (at most 2047 bytes).
    VersionP(char* caption, int left, int top, int width, int height, ZApliElement* apli, const char* notice);

    // A child window of class "VersionP".
    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    // The page asks for a view of 580 x 300.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Colours: the page background and text of the current palette (set by the owner).
    void SetThemaColours(COLORREF back, COLORREF text);

    const char* GetNoticeText() const { return NoticeText; }

private:
    ZApliElement* apli;
    char NoticeText[2048] = {};
    int NoticeHeight = 400;
};
