// The owner-drawn combo boxes: a box that shows the chosen text and a small triangle, and
// opens a list of texts below itself (or above) from which the user picks one.
//
// The list is not part of the box: every combo box borrows a ZComboPopup (normally the
// application object's shared one, or its check-mark twin ZComboCheckPopup), fills it
// with its own items, row height, size and position each time it opens it, and takes
// the list's choice back as its caption. Opening first tells the list's last listener
// that it lost the list. The open state is the selected flag: a press inside, or the
// keyboard focus, opens the list (and hands the focus on to it); a press on the open box
// or the list's focus loss closes it. A disabled box neither opens nor takes a choice.
//
// Notices to the parent, WM_COMMAND with lParam the box's window:
// - a choice from the list, or the value cleared through the context menu (menu
//   ZCOMBO_MENU, command ZCOMBO_CLEAR "削除"): MAKEWPARAM(id, ZCOMBO_CHOSEN);
// - a click of ZComboboxTypeButton: its id alone, also to its listener control.
// The parent reads the new value with GetCaption (the editable variants: GetEdit()).
//
// The family:
// - `ZComboBoxX`: the combo box;
// - `ZComboBoxXNullable`: its "削除" is never greyed;
// - `ZComboBoxXEditParent`: a child edit in place of the drawn caption, base of
//   `ZComboBoxXEdit` (a plain ZEdit) and `ZComboBoxXHankakuEdit` (half-width input);
// - `ZComboBoxXPopup`: unfolds an explanation pop-up while the pointer rests on it;
// - `ZComboboxTypeButton`: a push button drawn like a combo box that opens nothing, and
//   `ZComboboxTypeButtonNullable` with the context menu and the clear command;
// - `ComboPopupable`: the list settings of a combo box for controls of other kinds that
//   open the shared list.
#pragma once

#include <windows.h>

#include <memory>

#include "Colorable.h"
#include "Popupable.h"
#include "ZStateControl.h"
#include "ZfcExport.h"

class ZComboPopup;
class ZEdit;
class ZStringList;

// High word of the notice of a choice or a clearing.
constexpr WORD ZCOMBO_CHOSEN = 0x111;
// The context menu of the combo boxes and its one command.
constexpr int ZCOMBO_MENU = 259;
constexpr int ZCOMBO_CLEAR = 256;
// The id of an editable combo box's child edit.
constexpr int ZCOMBO_EDIT_ID = 1;

class ZFC_API ZComboBoxX : public ZStateControl {
public:
    // Six items "デフォルト1" .. "デフォルト6"; the disabled colours grey 3, 2 and 1; the
    // caption on one line, vertically centred, left, ending in an ellipsis.
    ZComboBoxX(char* caption, int left, int top, int width, int height);
    // Deletes the triangle's colours and the own item list; the borrowed list, the
    // reference list and the pop-up stay.
    ~ZComboBoxX() override;

    // The triangle's outline and fill, by state.
    Colorable* GetPolpenC() const { return polpenC.get(); }
    Colorable* GetPolbuckC() const { return polbuckC.get(); }
    // The list pop-up this box opens (borrowed).
    void SetPopUp(ZComboPopup* popup) { popUp = popup; }
    ZComboPopup* GetPopUp() const { return popUp; }
    // Also the pop-up's row height when one is attached.
    void SetComboPopRowHeight(int height);
    // The attached list back at its first row and scroll position (after a refill).
    void RenewPopup();
    // The box's own items (owned); a program clears and refills them.
    ZStringList* GetStringList() const { return stringList.get(); }
    // Items shown in place of the own ones when set (borrowed).
    void SetSansyoStringList(ZStringList* list) { sansyoList = list; }
    ZStringList* GetSansyoStringList() const { return sansyoList; }
    // The largest height of the opened list.
    void SetComboPopHeight(int height) { popHeight = height; }
    // The width of the opened list; 0 stands for the box's own width from the next
    // opening on.
    void SetComboPopWidth(int width) { popWidth = width; }
    int GetComboPopWidth() const { return popWidth; }
    // The height the list got when it was last opened.
    int GetOpenedHeight() const { return openedHeight; }
    // 1: "削除" of the context menu is enabled.
    int GetRSakujyoBl() const { return rSakujyoBl; }
    void SetRSakujyoBl(int v) { rSakujyoBl = v; }
    // 1: the list opens above the box and grows upwards.
    void SetUeSlideBl(int v) { ueSlideBl = v; }
    int GetUeSlideBl() const { return ueSlideBl; }

    void Show(HWND parent, int id) override;
    // Frame, fill, caption and triangle in the colours of the first state that holds: not
    // enabled, pressed, focused, hovered, else the default. Being open changes nothing.
    void Draw(HDC hdc, RECT* rect) override;
    // A press strictly inside an enabled box opens or closes the list.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // A choice the list reports (lParam its window); the box's own release does nothing.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The focus opens the list of an enabled box and passes on to it.
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The list's focus loss (lParam its window) closes it; the box's own is ignored.
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Up and Down move the list's highlight within the items; other keys do nothing.
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The context menu at the pointer.
    LRESULT OnRButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // ZCOMBO_CLEAR empties the caption and reports it; other commands are ignored.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    void ShowAs(const char* className, HWND parent, int id);
    // True when lParam names the attached list's window.
    bool FromPopup(LPARAM lParam) const;
    // The items the list opens with.
    ZStringList* ShownItems() const;
    // Opens the list (the open flag set after the list's last listener was told).
    void Open(HWND hwnd);
    // The list and its scroll bar to height 0 under (or over) the box, hidden when `hide`.
    void CollapseList(bool hide);
    // Puts the list's choice into the box; true when the choice was taken.
    virtual bool TakeChoice(HWND hwnd);
    // Whether "削除" is enabled in the context menu.
    virtual bool ClearAllowed() const { return rSakujyoBl != 0; }
    // WM_COMMAND MAKEWPARAM(id, ZCOMBO_CHOSEN) to the parent.
    void ReportChoice(HWND hwnd);

private:
    std::unique_ptr<Colorable> polpenC;   // the triangle's outline
    std::unique_ptr<Colorable> polbuckC;  // the triangle's fill
    ZComboPopup* popUp = nullptr;         // borrowed
    int rollInterval = 20;
    POINT popPoint{0, 0};  // screen: where the list hangs from
    int rowHeight = 20;
    std::unique_ptr<ZStringList> stringList;
    int popHeight = 100;
    int openedHeight = 100;
    int popWidth = 150;
    int rSakujyoBl = 1;
    int ueSlideBl = 0;
    ZStringList* sansyoList = nullptr;  // borrowed
};

class ZFC_API ZComboBoxXNullable : public ZComboBoxX {
public:
    ZComboBoxXNullable(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;

protected:
    bool ClearAllowed() const override { return true; }
};

class ZFC_API ZComboBoxXEditParent : public ZComboBoxX {
public:
    // A plain ZEdit with an empty caption as the child edit.
    ZComboBoxXEditParent(char* caption, int left, int top, int width, int height);
    // Destroys the child edit's window and deletes it.
    ~ZComboBoxXEditParent() override;

    // The child edit (owned).
    ZEdit* GetEdit() const { return edit.get(); }

    // The base of the editable boxes makes no window.
    void Show(HWND parent, int id) override;
    // Shows the child edit with id ZCOMBO_EDIT_ID.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The child edit at (1, 2), leaving the triangle's strip uncovered.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    // The variants choose their child edit.
    ZComboBoxXEditParent(char* caption, int left, int top, int width, int height,
                         std::unique_ptr<ZEdit> child);
    // The choice goes into the child edit's text, the caption stays; the list is hidden.
    bool TakeChoice(HWND hwnd) override;

private:
    std::unique_ptr<ZEdit> edit;
};

class ZFC_API ZComboBoxXEdit : public ZComboBoxXEditParent {
public:
    ZComboBoxXEdit(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
};

class ZFC_API ZComboBoxXHankakuEdit : public ZComboBoxXEditParent {
public:
    // A borderless half-width edit as the child edit.
    ZComboBoxXHankakuEdit(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
};

class ZFC_API ZComboBoxXPopup : public ZComboBoxX, public Popupable {
public:
    ZComboBoxXPopup(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;

    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The hover look, and the explanation after the hover delay, until the pointer leaves.
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

class ZFC_API ZComboboxTypeButton : public ZStateControl {
public:
    ZComboboxTypeButton(char* caption, int left, int top, int width, int height);

    // The triangle's pen and brush (borrowed; the library's grey 0x8A8A8A by default).
    void SetTrianglePen(HPEN pen) { trianglePen = pen; }
    void SetTriangleBrush(HBRUSH brush) { triangleBrush = brush; }

    void Show(HWND parent, int id) override;
    // The combo face: the pressed colours while pressed, else the hover colours while
    // hovered, else the default ones; the caption always in its default colour.
    void Draw(HDC hdc, RECT* rect) override;
    // Press and release of a push button: a release strictly inside an enabled button
    // reports a click to the parent and the listener.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    void ShowAs(const char* className, HWND parent, int id);

private:
    HPEN trianglePen;
    HBRUSH triangleBrush;
};

class ZFC_API ZComboboxTypeButtonNullable : public ZComboboxTypeButton {
public:
    ZComboboxTypeButtonNullable(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    // The context menu with "削除" always enabled.
    LRESULT OnRButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // ZCOMBO_CLEAR empties the caption, without a notice.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

// The list settings of a combo box, for a control of another kind that opens the shared
// list pop-up itself.
class ZFC_API ComboPopupable {
public:
    // Six items "デフォルト1" .. "デフォルト6".
    ComboPopupable();
    // Deletes the item list; the borrowed pop-up stays.
    virtual ~ComboPopupable();

    void SetPopUp(ZComboPopup* popup) { popUp = popup; }
    ZComboPopup* GetPopUp() const { return popUp; }
    ZStringList* GetStringList() const { return stringList.get(); }
    // Also the pop-up's row height when one is attached.
    void SetComboPopRowHeight(int height);
    int GetComboPopRowHeight() const { return rowHeight; }
    void SetComboPopHeight(int height) { popHeight = height; }
    int GetComboPopHeight() const { return popHeight; }
    void SetComboPopWidth(int width) { popWidth = width; }
    int GetComboPopWidth() const { return popWidth; }
    // The attached list back at its first row and scroll position.
    void RenewPopup();

    ComboPopupable(const ComboPopupable&) = delete;
    ComboPopupable& operator=(const ComboPopupable&) = delete;

protected:
    ZComboPopup* popUp = nullptr;  // borrowed
    int rollInterval = 20;
    POINT popPoint{0, 0};
    int rowHeight = 20;
    std::unique_ptr<ZStringList> stringList;
    int popHeight = 100;
    int openedHeight = 100;
    int popWidth = 150;
};
