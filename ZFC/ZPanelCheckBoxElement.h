// The on/off elements of a canvas panel: the check box and the radio button. Their value
// is the selected flag, exchanged with settings and database fields as "1" (on) or "0"
// (off). A check box toggles on every click or Enter and shows its title; a radio button
// only switches on, clears the other members of its group, and shows its caption.
//
// Notices (WM_COMMAND, lParam the element):
// - check box click: its id to the host window (the canvas area passes it on to the
//   panel), 32916 to the listener; Enter: 32915 to the canvas panel, 32916 to the listener;
// - radio button switched on: 427 to the canvas area (which clears the rest of the
//   element's group in its radio group lists), 32916 to the listener.
#pragma once

#include <windows.h>

#include "Colorable.h"
#include "ZPanelControlElement.h"
#include "ZPanelControlWrapList.h"
#include "ZfcExport.h"

// A radio button's notice that it switched on.
constexpr int ZRADIO_SELECTED = 427;

class ZFC_API ZPanelCheckBoxElement : public ZPanelControlElement {
public:
    ZPanelCheckBoxElement();
    ~ZPanelCheckBoxElement() override;

    void Show(HWND host, int id) override;
    // The value, not a text: ticks the box when `text` is exactly "1", else unticks it.
    void SetCaption(const char* text) override;
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // The context menu of the menu id (none for 0); "以下同値" greyed while disabled.
    LRESULT OnRButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    // 1 while the tick differs from the initial selection.
    int IsUpdate() override;
    // "1" or "0".
    char* GetKoumokuValue() override;
    void SetKoumokuValue(const char* text) override;
    // Unticks.
    void InitControl() override;
    // Cut to 255 bytes.
    virtual void SetCheckBoxTitle(const char* text);
    const char* GetCheckBoxTitle() const { return title; }

    Colorable* GetNakaC() { return &nakaC; }
    Colorable* GetCheckC() { return &checkC; }
    void SetRMenu(int id) { rMenu = id; }
    int GetRMenu() const { return rMenu; }
    void SetCheckBoxLeft(int v) { boxLeft = v; }
    int GetCheckBoxLeft() const { return boxLeft; }
    void SetCheckBoxTop(int v) { boxTop = v; }
    int GetCheckBoxTop() const { return boxTop; }

private:
    void Toggle();
    Colorable nakaC;
    Colorable checkC;
    int rMenu = 0;
    int boxLeft = 2;
    int boxTop = 2;
    char title[256] = {};
};

class ZFC_API ZPanelRadioButtonElement : public ZPanelControlElement {
public:
    ZPanelRadioButtonElement();
    ~ZPanelRadioButtonElement() override;

    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    int IsUpdate() override;
    char* GetKoumokuValue() override;
    void SetKoumokuValue(const char* text) override;

    Colorable* GetNakaC() { return &nakaC; }
    Colorable* GetCheckC() { return &checkC; }
    // The width that shows the whole caption beside the circle in the element's font, or
    // `atLeast` when that is wider: pages lay their radio buttons out with it, so that no
    // caption ends in an ellipsis.
    int GetFitWidth(int atLeast);
    // The other buttons of this button's group (references; the owner fills it).
    ZPanelControlWrapList* GetOtherRadioWrapList() { return &group; }

private:
    // Switches on and clears the rest of the group.
    void SelectInGroup();
    Colorable nakaC;
    Colorable checkC;
    RECT dot{6, 7, 15, 16};
    RECT circle{2, 3, 19, 20};
    ZPanelControlWrapList group;
};
