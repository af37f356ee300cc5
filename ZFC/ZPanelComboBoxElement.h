// The drop-down list field of a canvas panel: a box with its value and a small triangle.
// A click (or Enter) opens the list pop-up the canvas area lends to all its combo
// elements; the chosen row's text becomes the caption, which is the element's value.
// The element uses isSelect as its open flag and isOnLbtDown as its pressed flag.
//
// Notices (WM_COMMAND, lParam the element): 32915 to the canvas panel when the focus
// moves or a row is chosen; 32916 to the listener when the chosen text differs from the
// caption the list opened with.
#pragma once

#include <windows.h>

#include <memory>

#include "Colorable.h"
#include "ZPanelControlElement.h"
#include "ZfcExport.h"

class ZComboPopup;
class ZStringList;
class ZStringListX;

class ZFC_API ZPanelComboBoxElement : public ZPanelControlElement {
public:
    ZPanelComboBoxElement();
    ~ZPanelComboBoxElement() override;

    void Show(HWND host, int id) override;
    // With 0, a visible pop-up is collapsed (when rolled out) and hidden.
    void isFocus(int f) override;
    using ZPanelControlElement::isFocus;
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // A choice from the pop-up when lParam is its window.
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSetFocus(HWND host, WPARAM wParam, LPARAM lParam) override;
    // The pop-up's focus loss when lParam is its window: the list closes.
    LRESULT OnKillFocus(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // The context menu of the menu id (none for 0), "削除" greyed unless allowed.
    LRESULT OnRButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;

    // Closes an open list, opens a closed one.
    void PreparePopup();
    // The own item list becomes the names in `folder` ("." and ".." left out).
    void SetComboxFolderList(const char* folder);
    // The pop-up's scroll bar and rows back at the start, after the items changed.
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
    void SetComboPopRowHeight(int h);
    ZStringList* GetStringList() { return items.get(); }
    // Shown instead of the own items when set (not owned).
    void SetSansyoStringList(ZStringList* list) { sansyo = list; }
    ZStringList* GetSansyoStringList() const { return sansyo; }
    // Kept only.
    void SetSansyoStringList(ZStringListX* list) { sansyoX = list; }
    void SetRSakujyoBl(int v) { rSakujyo = v; }
    int GetRSakujyoBl() const { return rSakujyo; }
    void SetRMenu(int id) { rMenu = id; }
    int GetRMenu() const { return rMenu; }
    void SetMovingRow(int r) { movingRow = r; }
    int GetMovingRow() const { return movingRow; }
    void SetStartRow(int r) { startRow = r; }
    int GetStartRow() const { return startRow; }

protected:
    // Opens the list under (or over) the element, on the side of it where the screen's
    // work area holds the list (cut to the rows it holds when neither side does), with
    // the row of the current value highlighted and in view.
    void OpenList();
    // Moves the pop-up to height 0 at the anchor.
    void CollapseList();
    // Keeps the pop-up's highlighted and first rows for the next time.
    void KeepRows();
    bool FromPopup(LPARAM l) const;
    // 32916 to the listener when the caption differs from the one the list opened with.
    void TellChange();

private:
    std::unique_ptr<Colorable> polpenC;
    std::unique_ptr<Colorable> polbuckC;
    ZComboPopup* popup = nullptr;
    int rollPeriod = 20;
    int ueSlide = 0;
    bool openedUp = false;  // the list last opened above the element
    int popWidth = 150;
    POINT anchor{0, 0};
    int popHeight = 100;
    int curPopHeight = 100;
    int rowHeight = 20;
    std::unique_ptr<ZStringList> items;
    ZStringList* sansyo = nullptr;
    ZStringListX* sansyoX = nullptr;
    int rSakujyo = 0;
    int rMenu = 0;
    int movingRow = 0;
    int startRow = 0;
};
