// The settings dialog's version page, one class for both programs: the program's title
// and version in the theme colour, and under it the notice (the chart program's rights,
// data source, disclaimer and use; the store program's rights line). The two programs
// differ only in the sizes and the notice's colour (VersionPLayout).
#pragma once

#include "ZPanelX.h"

class ZApliElement;

struct VersionPLayout {
    int viewWidth;
    int viewHeight;
    int noticeHeight;         // the notice's box under the title
    COLORREF noticeColour;    // CLR_INVALID: the font description's colour
};
// The chart program's page follows its theme (SetThemaColours); the store program's
// keeps a white page with the notice in a fixed dark grey.
inline constexpr VersionPLayout kChartVersionLayout{580, 300, 400, CLR_INVALID};
inline constexpr VersionPLayout kStoreVersionLayout{500, 200, 50, 0x242424};

class VersionP : public ZPanelX {
public:
    // `notice` is copied (at most 2047 bytes).
    VersionP(char* caption, int left, int top, int width, int height, ZApliElement* apli, const char* notice,
             const VersionPLayout& layout = kChartVersionLayout);

    // A child window of class "VersionP".
    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    // The page asks for the layout's view (580 x 300 in the chart program).
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Colours: the page background and text of the current palette (set by the owner).
    void SetThemaColours(COLORREF back, COLORREF text);

    const char* GetNoticeText() const { return NoticeText; }

private:
    ZApliElement* apli;
    VersionPLayout layout;
    char NoticeText[2048] = {};
};
