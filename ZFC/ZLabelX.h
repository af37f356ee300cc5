// Windowed labels that show a caption (or an icon) and take no input, for the library's
// own boxes, pop-ups and panels:
//
// - `ZLabelX` draws its caption in a framed box with its own colours and font, through
//   the window-label painter (DrawZLabelX);
// - `ZYomikomiLabelX`, the comment line of the loading pop-up, keeps its text in a buffer
//   of its own (up to 4095 bytes);
// - `ZMultiLineLabelX` wraps its caption at word boundaries from the top-left corner;
// - `ZLabelXKaigyo` breaks lines only where the caption has line breaks and cuts a long
//   line at the right edge;
// - `ZIconLabel` shows one icon stretched over its client area;
// - `ZLabel` is the older label: a 260-byte text in the shared menu font on white.
//
// None of them changes its look with the pointer, the focus or the enabled flag.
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

// Wrapped at word boundaries, left and top aligned.
class ZFC_API ZMultiLineLabelX : public ZLabelX {
public:
    ZMultiLineLabelX(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
};

// One line per line of the caption, left and top aligned, no ellipsis.
class ZFC_API ZLabelXKaigyo : public ZLabelX {
public:
    ZLabelXKaigyo(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
};

class ZFC_API ZIconLabel : public ZControl {
public:
    ZIconLabel(char* caption, int left, int top, int width, int height);

    // Not owned; shown from the next paint on.
    void SetMyIcon(HICON icon) { myIcon = icon; }
    HICON GetMyIcon() const { return myIcon; }

    void Show(HWND parent, int id) override;
    // The icon stretched over the client area, on the background colour's erase; nothing
    // more without one.
    void Draw(HDC hdc, RECT* rect) override;

private:
    HICON myIcon = nullptr;
};

class ZFC_API ZLabel : public ZControl {
public:
    static constexpr size_t kTextSize = 260;

    // The caption becomes the text.
    ZLabel(char* caption, int left, int top, int width, int height);

    // The text (259 bytes at most, cut on a character boundary); shown from the next
    // paint on.
    char* GetStr() { return str; }
    void SetStr(const char* text);

    void Show(HWND parent, int id) override;
    // White over the whole client area, then the text left aligned on one line in the
    // shared menu font, ending in an ellipsis when it does not fit.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    char str[kTextSize] = {};
};
