// Windowed labels that show a caption and take no input. ZLabelX draws its caption in
// a framed box with its own colours and font; ZYomikomiLabelX, the comment line of the
// loading pop-up, keeps its text in a buffer of its own.
#pragma once

#include <windows.h>

#include "ZControl.h"
#include "ZfcExport.h"

class ZFC_API ZLabelX : public ZControl {
public:
    // Black text indented by 2 at 9 points, framed and filled in white.
    ZLabelX(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    // The frame and fill, then the caption inside the indent on both sides.
    void Draw(HDC hdc, RECT* rect) override;
    // Draw paints every pixel.
    LRESULT OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    // Show with another window class and window text.
    void ShowAs(const char* className, const char* text, HWND parent, int id);
};

class ZFC_API ZYomikomiLabelX : public ZLabelX {
public:
    static constexpr size_t kTextSize = 4096;

    // Shows nothing until SetCaption: the caption given here is not its text.
    ZYomikomiLabelX(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    // The label's own text.
    char* GetCaption() override;
    // Copies at most 4095 bytes, cut on a character boundary; with a window, also the
    // window text, and repaints.
    void SetCaption(char* text) override;

private:
    char text[kTextSize] = {};
};
