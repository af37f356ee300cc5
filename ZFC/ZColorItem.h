// The colour swatch controls. Colours are COLORREF values; their text is "r,g,b" in
// decimal. The palette and its pop-up, which carry a chooser, are ZColorPopup.h.
//
// - `ZColorItem`: a swatch control showing one colour, with its text as caption and
//   tooltip; a click is the state control's (WM_COMMAND to the parent and listener).
// - `ZColorItemChooser`: a swatch whose click opens the system colour dialog (through
//   the modal hook, ZModalHook.h) and takes the colour chosen there, with the same
//   notice; a cancel changes and sends nothing.
// - `ZColorItemChooserPopup`: the chooser with an explanation pop-up (Popupable).
// - `ZColorItemICon`: an icon above a thin bar of the colour; a click toggles it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "IconWriter.h"
#include "Popupable.h"
#include "ZStateControl.h"
#include "ZfcExport.h"

// The ids of the palette's parts.
constexpr int ZCOLOR_MORE = 370;
constexpr int ZCOLOR_SWATCH = 372;

class ZFC_API ZColorItem : public ZStateControl {
public:
    // Black, on a white background, with the caption "0,0,0".
    ZColorItem(char* caption, int left, int top, int width, int height);

    // A child window of class "zcoloritem", then its tooltip showing the colour's text.
    void Show(HWND parent, int id) override;
    // The frame and background of the state (selected, else hovered, else normal), and
    // the colour 2 pixels inside.
    void Draw(HDC hdc, RECT* rect) override;

    COLORREF GetMyCR() const { return colour; }
    // Each also renews the caption and the tooltip.
    void SetMyCR(COLORREF c);
    void SetMyCR(int red, int green, int blue);  // each component's low 8 bits
    // Splits the text at commas: red before the first, green between the first and the
    // second, blue after the last; a missing part is 0; a part reads as a decimal
    // integer (its first 63 bytes), beyond the 32-bit range as that range's end, and
    // keeps its low 8 bits. "10,20" is red 10, blue 20; "300,0,0" is red 44.
    void SetRGBs(const char* text);
    // SetRGBs, and the colour's text becomes the initial caption (IsUpdate tells later
    // changes).
    void SetInitRGBs(const char* text);
    // The colour's text ("%d,%d,%d"), the item's own buffer.
    char* GetRGBs() { return rgbs; }
    int GetRmyColor() const { return GetRValue(colour); }
    int GetGmyColor() const { return GetGValue(colour); }
    int GetBmyColor() const { return GetBValue(colour); }
    // Writes the colour's text and gives it to the caption and the tooltip.
    void RenewToolInfo();
    TOOLINFOA* GetToolInfo() { return &toolInfo; }
    HWND GetHTool() const { return hTool; }

protected:
    // Show with another window class.
    void ShowItem(const char* className, HWND parent, int id);

private:
    COLORREF colour = 0;
    TOOLINFOA toolInfo{};
    HWND hTool = nullptr;  // owned by the item's window, which destroys it
    char rgbs[64] = "0,0,0";
};

class ZFC_API ZColorItemChooser : public ZColorItem {
public:
    ZColorItemChooser(char* caption, int left, int top, int width, int height);
    // Class "zcoloritemchooser".
    void Show(HWND parent, int id) override;
    // A release strictly inside toggles the selection and opens the colour dialog
    // (fully open, starting from black); a colour chosen there is taken and notified.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

class ZFC_API ZColorItemChooserPopup : public ZColorItemChooser, public Popupable {
public:
    ZColorItemChooserPopup(char* caption, int left, int top, int width, int height);
    // Class "zcoloritemchooserpopup".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Hover loop: the explanation unfolds after the hover delay, and folds when the
    // pointer leaves.
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

class ZFC_API ZColorItemICon : public ZColorItem, public IconWriter {
public:
    // No icon, placed at (3, 2), 16 x 16.
    ZColorItemICon(char* caption, int left, int top, int width, int height);
    // Class "ZColorItemICon".
    void Show(HWND parent, int id) override;
    // The background (hover or normal), the icon, and a bar of the colour at the bottom.
    void Draw(HDC hdc, RECT* rect) override;
};
