// Two small layered pop-ups that show a text: `ZSetsumeiPopup`, the explanation pop-up
// (a grey, slightly see-through box with word-wrapped yellow text, alpha 200) that the
// hover-explanation mixin Popupable unfolds next to a control, and `ZPopupLabel`, a
// floating text whose background colour 0x01FFFF is keyed out so only the text shows.
#pragma once

#include <windows.h>

#include "ZControl.h"
#include "ZPopupControl.h"
#include "ZfcExport.h"

class ZFC_API ZSetsumeiPopup : public ZPopupControl {
public:
    ZSetsumeiPopup(char* caption, int left, int top, int width, int height);
    ~ZSetsumeiPopup() override;

    // A layered WS_POPUP window of class "zSetsumeipopup" owned by `owner`, alpha 200.
    void Show(HWND owner, int id) override;
    // Fills and frames the box and word-wraps the caption inside the indent.
    void Draw() override;

private:
    HPEN pen;      // owned: 0xA0A0A0
    HBRUSH brush;  // owned: 0xA0A0A0
};

// The key colour of floating labels: pixels of it are not shown.
constexpr COLORREF ZPOPUPLABEL_KEY = 0x01FFFF;

class ZFC_API ZPopupLabel : public ZControl {
public:
    ZPopupLabel(char* caption, int left, int top, int width, int height);
    ~ZPopupLabel() override;

    // A layered WS_POPUP window of class "popuplabel" owned by `owner`, keyed on
    // ZPOPUPLABEL_KEY.
    void Show(HWND owner, int id) override;
    // The caption, word-wrapped into `rect` (no indent).
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    HBRUSH keyBrush;  // owned: the key colour the background is erased with
};
