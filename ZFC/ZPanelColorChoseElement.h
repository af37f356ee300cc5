// The colour swatch element of a canvas: a rectangle filled with its colour and framed
// in a colour that shows hover and press. Its value is the colour, kept as a COLORREF
// and as the text "r,g,b" of its red, green and blue in decimal. The palette of the
// colour choosers is made of 70 of them.
//
// Notices (lParam the element, whose colour the receiver reads with GetMyCR):
// - the pointer over it: WM_COMMAND (id) to the listener control, on every move;
// - a release on it: WM_COMMAND (id) to the parent of its host window, then
//   WM_COMMAND MAKEWPARAM(id, ZSWATCH_PICKED) to the listener control.
#pragma once

#include <windows.h>

#include "Colorable.h"
#include "ZPanelControlElement.h"
#include "ZfcExport.h"

class ZControl;

// High word of a swatch's release notice to its listener.
constexpr int ZSWATCH_PICKED = 455;

class ZFC_API ZPanelColorChoseElement : public ZPanelControlElement {
public:
    // Black; frame colours 0xE9E9E9, 0x008CFF (orange) under the pointer, 0xEEEEEE pressed.
    ZPanelColorChoseElement();

    // Binds the element to the window it is drawn on and keeps the id; creates nothing.
    virtual void Show(HWND host, int id);

    COLORREF GetMyCR() const { return colour; }
    void SetMyCR(COLORREF c);
    // Each component's low 8 bits.
    void SetMyCR(int red, int green, int blue);
    // Reads a colour text ("r,g,b"; see the colour choosers' ZColorItem::SetRGBs).
    void SetRGBs(const char* text);
    const char* GetRGBs() const { return rgbs; }

    // Setting the hover flag tells the listener which swatch the pointer is over.
    int isMouseOver() const { return mouseOver; }
    virtual void isMouseOver(int value);
    // The pressed flag: set by the press, cleared by the release.
    int isSelect() const { return select; }
    void isSelect(int value) { select = value; }
    int isEnable() const { return enable; }
    void isEnable(int value) { enable = value; }
    // Hears the hover and release notices (not owned).
    void SetListener(ZControl* control) { listener = control; }
    ZControl* GetListener() const { return listener; }
    UINT_PTR GetId() const { return id; }
    void SetId(UINT_PTR value) { id = value; }
    // The frame colours.
    Colorable* GetPenC() { return &penC; }

    // The swatch at its rectangle less the canvas offsets.
    void Draw(HDC dc) override;
    // Pressed, when enabled.
    virtual LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam);
    // When enabled: no longer pressed, and the release notices.
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;

private:
    COLORREF colour = 0;
    char rgbs[64] = "0,0,0";
    int mouseOver = 0;
    int select = 0;
    int enable = 1;
    ZControl* listener = nullptr;
    UINT_PTR id = 0;
    Colorable penC;
};
