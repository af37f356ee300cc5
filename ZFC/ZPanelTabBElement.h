// Four small interactive elements of a canvas panel, and a panel that can sit in a list:
// - ZPanelTabBElement, a sheet tab showing "Sheet<n>" or a name. A left release on it
//   sends ZCANPUS_TAB_CLICKED, a right release ZCANPUS_TAB_RIGHT_CLICKED (517 and 522,
//   ZCanpusPanelXArea.h), to its host window, and the right button offers the sheet menu
//   (delete, rename, move or copy, colour, search);
// - ZPanelUpDownBtElement, one arrow of a spin pair: raises or lowers the whole number
//   another element shows, within 1 .. 99, repeating while held (timer 1 on the host);
// - ZPanelHorizonSwitchElement, a box with a left or right triangle that reports a click
//   (its owner flips it);
// - ZPanelSelectButtonElement, a face with a down triangle that opens any framework
//   pop-up under itself (the chart program's colour swatch);
// - ZPanelListXElement, a plain panel that can also be linked into a ZListX list.
// Notices, lParam the element unless said: the up-down arrow sends its id, and 32915
// with the number element when that changed, to the canvas panel; the switch 32915 to the
// canvas panel and 32916 to its listener; the select button 371 (about to open) and 32916
// (a choice; with 399 in the high word: closed by focus loss) to its listener and 32915
// to the canvas panel.
#pragma once

#include <windows.h>

#include <memory>

#include "Colorable.h"
#include "ZListX.h"
#include "ZPanelControlElement.h"
#include "ZPainter.h"  // ZUPDOWN_UP and ZUPDOWN_DOWN, the directions of a spin arrow
#include "ZPanelX.h"
#include "ZfcExport.h"

class ZPopupControl;
namespace elementrepeat {
class Repeater;
}

// The sheet menu and its items, sent to the host window with lParam 0.
constexpr int ZSHEETTAB_MENU = 501;
constexpr int ZSHEETTAB_DELETE = 502;
constexpr int ZSHEETTAB_RENAME = 503;
constexpr int ZSHEETTAB_MOVE_COPY = 504;
constexpr int ZSHEETTAB_COLOUR = 505;
constexpr int ZSHEETTAB_SEARCH = 527;
// The select button tells its listener it is about to open its pop-up.
constexpr int ZSELECTBUTTON_OPENING = 371;
// High word of the listener's notice when the pop-up closed by losing the focus.
constexpr int ZSELECTBUTTON_CLOSED = 399;

class ZFC_API ZPanelTabBElement : public ZPanelControlElement {
public:
    ZPanelTabBElement();
    void Show(HWND host, int id) override;
    // A heap copy; the width becomes the larger of 50 and 7 x bytes + 40.
    void SetCaption(const char* text) override;
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnRButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    // The sheet's number; the caption becomes "Sheet<n>".
    void SetId(int n);
    int GetId() const { return sheetId; }
    // The tab's entry in the tab strip's reference list (not owned).
    void SetTabWrapElm(ZPanelControlWrapElement* w) { tabWrap = w; }
    ZPanelControlWrapElement* GetTabWrapElm() const { return tabWrap; }

private:
    int sheetId = 0;
    ZPanelControlWrapElement* tabWrap = nullptr;
    COLORREF plainCr;  // the ground before any sheet colour
};

class ZFC_API ZPanelUpDownBtElement : public ZPanelControlElement {
public:
    ZPanelUpDownBtElement();
    ~ZPanelUpDownBtElement() override;
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Clears the pressed look and ends the repeat.
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Steps again while the button is held over the arrow; the first tick that finds it
    // up or the pointer elsewhere ends the repeat.
    LRESULT OnTimer(HWND host, WPARAM wParam, LPARAM lParam) override;
    // One step of the number element's value in this arrow's direction, kept in 1 .. 99.
    void NumCtrlZougen();
    Colorable* GetPolpenC() { return &polpenC; }
    Colorable* GetPolbuckC() { return &polbuckC; }
    void SetPoint(int direction) { point = direction; }
    int GetPoint() const { return point; }
    // The element whose caption is the number (not owned).
    void SetNumZPanelControlElement(ZPanelControlElement* e) { numElm = e; }
    // The current repeat interval in milliseconds.
    int GetRepeatInterval() const;

private:
    POINT triangle[3] = {};
    Colorable polpenC;
    Colorable polbuckC;
    int point = ZUPDOWN_UP;
    std::unique_ptr<elementrepeat::Repeater> repeat;
    ZPanelControlElement* numElm = nullptr;
};

class ZFC_API ZPanelHorizonSwitchElement : public ZPanelControlElement {
public:
    ZPanelHorizonSwitchElement();
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
    // Reports the click; returns 1.
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    Colorable* GetPolpenC() { return &polpenC; }
    Colorable* GetPolbuckC() { return &polbuckC; }
    // 1: the triangle points left; 0: right.
    void isLeft(int v) { left = v; }
    int isLeft() const { return left; }

private:
    POINT triangle[3] = {};
    Colorable polpenC;
    Colorable polbuckC;
    int left = 1;
};

class ZFC_API ZPanelSelectButtonElement : public ZPanelControlElement {
public:
    ZPanelSelectButtonElement();
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // A choice in the pop-up (lParam its window) closes it.
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    // The pop-up (lParam its window) lost the focus: it closes.
    LRESULT OnKillFocus(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Opens the pop-up, or closes it when it is open (the selected flag).
    void PrepareBox();
    void RenewPopup() {}
    Colorable* GetPolpenC() { return &polpenC; }
    Colorable* GetPolbuckC() { return &polbuckC; }
    // Any framework pop-up (not owned).
    void SetPopUp(ZPopupControl* p) { popUp = p; }
    ZPopupControl* GetPopUp() const { return popUp; }
    void SetComboPopHeight(int h) { popHeight = h; }
    // 0: as wide as the button, taken at the next opening.
    void SetComboPopWidth(int w) { popWidth = w; }
    void SetComboMinusLeft(int v) { minusLeft = v; }
    // 1: the pop-up opens upwards from the button's top edge.
    void SetUeSlideBl(int v) { ueSlideBl = v; }

private:
    // Moves the pop-up to height 0 at its anchor, as wide as it opened.
    void Shrink(bool hide);
    bool FromPopup(LPARAM lParam) const;

    POINT triangle[3] = {};
    Colorable polpenC;
    Colorable polbuckC;
    ZPopupControl* popUp = nullptr;
    int rollInterval = 20;
    POINT anchor{0, 0};
    int popHeight = 100;
    int shownHeight = 100;
    int popWidth = 150;
    int minusLeft = 0;
    int ueSlideBl = 0;
};

// A panel that creates no window of its own: its owner gives it one (ZPanelX::Show of
// the base) when it needs it.
class ZFC_API ZPanelListXElement : public ZPanelX, public ZListXElement {
public:
    ZPanelListXElement(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
};
