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

#include <memory>

#include "Colorable.h"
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

    Colorable* GetPolpenC() { return polpenC.get(); }
    Colorable* GetPolbuckC() { return polbuckC.get(); }
    void SetPopUp(ZComboPopup* p) { popup = p; }
    ZComboPopup* GetPopUp() const { return popup; }
    void SetUeSlideBl(int v) { ueSlide = v; }
    // 0: the element's width, stored at the next opening.
    void SetComboPopWidth(int w) { popWidth = w; }
    int GetComboPopWidth() const { return popWidth; }
    void SetComboPopHeight(int h) { popHeight = h; }
    int GetComboPopHeight() const { return popHeight; }
    // The height the list rolled to at the last opening.
    int GetCurrentPopHeight() const { return curPopHeight; }
    // Also the pop-up's row height when one is attached.
    void SetComboPopRowHeight(int h);
    ZStringList* GetStringList() { return items.get(); }
    // Shown instead of the own items when set (not owned).
    void SetSansyoStringList(ZStringList* list) { sansyo = list; }
    void SetRSakujyoBl(int v) { rSakujyo = v; }
    int GetRSakujyoBl() const { return rSakujyo; }
    void SetRMenu(int id) { rMenu = id; }
    int GetRMenu() const { return rMenu; }
    // The width of the strip at the right that opens the list.
    void SetEditRight(int w) { stripWidth = w; }
    int GetEditRight() const { return stripWidth; }

private:
    RECT ScrolledRect() const;
    void OpenList();
    void CollapseList();
    bool FromPopup(LPARAM l) const;
    void TellChange();

    std::unique_ptr<Colorable> polpenC;
    std::unique_ptr<Colorable> polbuckC;
    ZComboPopup* popup = nullptr;
    int rollPeriod = 20;
    int ueSlide = 0;
    int popWidth = 150;
    POINT anchor{0, 0};
    int popHeight = 100;
    int curPopHeight = 100;
    int rowHeight = 20;
    std::unique_ptr<ZStringList> items;
    ZStringList* sansyo = nullptr;
    int rSakujyo = 0;
    int rMenu = 259;
    int stripWidth = 50;
};
