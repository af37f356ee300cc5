// The formula edit field with a drop-down: a press left of its right strip (50 pixels)
// types into the canvas's shared formula edit as the formula field does; a press in the
// strip, or Enter while focused, rolls out the canvas's shared list pop-up, and the chosen
// row's text becomes the caption.
//
// Notices (WM_COMMAND, lParam the element): 32915 to the canvas panel at a choice and at
// every focus loss (once more when the list closes); 32916 to the listener when a choice
// or the list's closing changed the caption it started from.
#pragma once

#include <windows.h>

#include "Colorable.h"
#include "ZComboDropList.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZfcExport.h"

class ZComboPopup;
class ZStringList;

class ZFC_API ZPanelSuusikiComboEditElement : public ZPanelSuusikiEditElement {
public:
    ZPanelSuusikiComboEditElement();
    ~ZPanelSuusikiComboEditElement() override;

    void Show(HWND host, int id) override;
    // The formula field's face, then the arrow.
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // A choice from the pop-up when lParam is its window.
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Enter opens the list.
    LRESULT OnKeyDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // The context menu (259 unless set), "削除" greyed unless allowed.
    LRESULT OnRButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    void DrawElementBack() override;
    virtual void DrawPoligon();
    // The pop-up's scroll bar back to the top and its rows to the first.
    void RenewPopup();

    Colorable* GetPolpenC() { return drop.polpenC.get(); }
    Colorable* GetPolbuckC() { return drop.polbuckC.get(); }
    void SetPopUp(ZComboPopup* p) { drop.popup = p; }
    ZComboPopup* GetPopUp() const { return drop.popup; }
    void SetUeSlideBl(int v) { drop.ueSlide = v; }
    // 0: the element's width, stored at the next opening.
    void SetComboPopWidth(int w) { drop.popWidth = w; }
    int GetComboPopWidth() const { return drop.popWidth; }
    void SetComboPopHeight(int h) { drop.popHeight = h; }
    int GetComboPopHeight() const { return drop.popHeight; }
    // The height the list rolled to at the last opening.
    int GetCurrentPopHeight() const { return drop.curPopHeight; }
    // Also the pop-up's row height when one is attached.
    void SetComboPopRowHeight(int h) { drop.SetRowHeight(h); }
    ZStringList* GetStringList() { return drop.items.get(); }
    // Shown instead of the own items when set (not owned).
    void SetSansyoStringList(ZStringList* list) { drop.sansyo = list; }
    void SetRSakujyoBl(int v) { rSakujyo = v; }
    int GetRSakujyoBl() const { return rSakujyo; }
    void SetRMenu(int id) { rMenu = id; }
    int GetRMenu() const { return rMenu; }
    // The width of the strip at the right that opens the list.
    void SetEditRight(int w) { stripWidth = w; }
    int GetEditRight() const { return stripWidth; }

private:
    void OpenList();
    void TellChange();

    ZComboDropList drop;
    int rSakujyo = 0;
    int rMenu = 259;
    int stripWidth = 50;
};
