// The colour elements of a canvas. The swatch is a rectangle filled with its colour and
// framed in a colour that shows hover and press. Its value is the colour, kept as a
// COLORREF and as the text "r,g,b" of its red, green and blue in decimal, which is what
// GetKoumokuValue and SetKoumokuValue exchange with settings. The palette of the colour
// choosers is made of 70 of them. The colour icon is the spreadsheet tool header's small
// button: an icon with a bar of its colour under it (font and background colour).
//
// Notices (lParam the element, whose colour the receiver reads with GetMyCR):
// - the pointer over a swatch: WM_COMMAND (id) to the listener control, on every move;
// - a release on a swatch while enabled: WM_COMMAND (id) to the parent of its host
//   window, then WM_COMMAND MAKEWPARAM(id, ZSWATCH_PICKED) to the listener control. The
//   swatch does not test where the release fell: its host hands it the releases that
//   count (the palette only the one over the swatch);
// - a release inside the colour icon while enabled: WM_COMMAND (id) to the parent of its
//   host window and to the listener control.
#pragma once

#include <windows.h>

#include "IconWriter.h"
#include "ZPanelControlElement.h"
#include "ZfcExport.h"

// High word of a swatch's release notice to its listener.
constexpr int ZSWATCH_PICKED = 455;

class ZFC_API ZPanelColorChoseElement : public ZPanelControlElement {
public:
    // Black; frame colours 0xE9E9E9, 0x008CFF (orange) under the pointer, 0xEEEEEE pressed.
    ZPanelColorChoseElement();
    // Deletes the pen and brush of the colour.
    ~ZPanelColorChoseElement() override;

    void Show(HWND host, int id) override;

    COLORREF GetMyCR() const { return colour; }
    // The colour, its text, and a pen and brush of it made anew.
    void SetMyCR(COLORREF c);
    // Each component's low 8 bits.
    void SetMyCR(int red, int green, int blue);
    // Reads a colour text ("r,g,b"; a text without commas is blue alone, with one comma
    // red and blue; each part's low 8 bits).
    void SetRGBs(const char* text);
    const char* GetRGBs() const { return rgbs; }
    // The colour text, and the colour from a text.
    char* GetKoumokuValue() override { return rgbs; }
    void SetKoumokuValue(const char* text) override { SetRGBs(text); }

    using ZPanelControlElement::isMouseOver;
    // Coming over tells the listener which swatch the pointer is over; leaving shows a
    // pressed swatch unpressed again.
    void isMouseOver(int value) override;

    // The swatch at its rectangle less the canvas offsets.
    void Draw(HDC dc) override;
    // Pressed, when enabled.
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // When enabled: no longer pressed, and the release notices.
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;

    ZPanelColorChoseElement(const ZPanelColorChoseElement&) = delete;
    ZPanelColorChoseElement& operator=(const ZPanelColorChoseElement&) = delete;

protected:
    // A 1-pixel pen and a brush of the colour (owned).
    HPEN GetColourPen() const { return pen; }
    HBRUSH GetColourBrush() const { return brush; }

private:
    COLORREF colour = 0;
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    char rgbs[64] = "0,0,0";
};

class ZFC_API ZPanelColorIConElement : public ZPanelColorChoseElement, public IconWriter {
public:
    // No icon yet, placed at (3, 2) in 16 x 16.
    ZPanelColorIConElement();
    ~ZPanelColorIConElement() override;

    void Show(HWND host, int id) override;
    // The box (over colours while hovered), the icon, and the colour bar along the bottom.
    void Draw(HDC dc) override;
    // A release strictly inside while enabled toggles the pressed flag and tells the
    // parent of the host window and the listener.
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
};
