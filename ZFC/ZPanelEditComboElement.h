// The combo kinds of a canvas panel beside the plain drop-down (ZPanelComboBoxElement.h):
//
// - ZPanelEditComboElement: a text field with a list. A press left of its arrow zone (the
//   rightmost 50 pixels) types into the canvas's shared edit window as an edit field does;
//   a press in the arrow zone, or Enter, rolls out the canvas's shared list pop-up, and the
//   chosen row's text becomes the caption. The number edit combo is the same kind lent the
//   canvas's number edit instead of its plain one.
// - ZPanelFontComboBoxElement: a drop-down that draws, instead of its caption, a line in
//   the pen of the pen item last chosen in its pop-up, when there is one.
//
// Notices (WM_COMMAND, lParam the element): 32915 to the canvas panel when the focus
// moves or a row is chosen; 32916 to the listener when an edit or a choice changed the
// caption it started from.
#pragma once

#include <windows.h>

#include "Colorable.h"
#include "ZComboDropList.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelControlElement.h"
#include "ZfcExport.h"

class ZComboPopup;
class ZEditInCanpus;
class ZStringList;
class ZStringListX;

class ZFC_API ZPanelEditComboElement : public ZPanelControlElement {
public:
    ZPanelEditComboElement();
    ~ZPanelEditComboElement() override;

    void Show(HWND host, int id) override;
    using ZPanelControlElement::isFocus;
    // 1 lends the shared edit to the field; 0 takes the text back and hides it.
    void isFocus(int f) override;
    // The combo box's look: box, caption (or the initial label) and arrow.
    void Draw(HDC dc) override;
    // Left of the arrow zone: editing; in it: the list opens.
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // A choice from the pop-up when lParam is its window.
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSetFocus(HWND host, WPARAM wParam, LPARAM lParam) override;
    // The pop-up's focus loss closes the list; the edit's ends the edit.
    LRESULT OnKillFocus(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Enter opens the list.
    LRESULT OnKeyDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // The context menu (259 unless set), "削除" greyed unless allowed.
    LRESULT OnRButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    // The base background, then the arrow.
    void DrawElementBack() override;
    // The arrow at the scrolled right edge, in the arrow colours of the state.
    virtual void DrawPoligon();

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
    ZStringList* GetSansyoStringList() const { return drop.sansyo; }
    // Kept only.
    void SetSansyoStringList(ZStringListX* list) { sansyoX = list; }
    // The shared edit (not owned): the plain one or the number one.
    void SetZEdit(ZEditInCanpus* edit) { zEdit = edit; }
    ZEditInCanpus* GetZEdit() const { return zEdit; }
    void SetRSakujyoBl(int v) { rSakujyo = v; }
    int GetRSakujyoBl() const { return rSakujyo; }
    void SetRMenu(int id) { rMenu = id; }
    int GetRMenu() const { return rMenu; }
    // The width of the arrow zone at the right.
    void SetEditRight(int w) { editRight = w; }
    int GetEditRight() const { return editRight; }

private:
    void OpenList();
    bool Editing() const;
    void TellChange();

    ZComboDropList drop;
    ZStringListX* sansyoX = nullptr;
    ZEditInCanpus* zEdit = nullptr;
    int editX = 0;
    int editY = 0;
    int rSakujyo = 0;
    int rMenu = 259;
    int editRight = 50;
};

class ZFC_API ZPanelFontComboBoxElement : public ZPanelComboBoxElement {
public:
    ZPanelFontComboBoxElement();
    ~ZPanelFontComboBoxElement() override;

    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
};
