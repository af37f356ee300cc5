// The search fields of a canvas panel, both typed into through the canvas's shared edit
// window and both offering their owner's choices in the canvas's shared list pop-up:
//
// - ZPanelSearchEditElement: a flat field with a 16-pixel search icon at its right end.
//   A press on the text part starts editing and rolls the pop-up down under the field
//   (above it with the up-slide flag) while the owner refills it; a press on the icon part,
//   or a row chosen, asks the owner to search (ZSEARCHEDIT_SEARCH). A chosen row gives the
//   field its text up to the first blank, so rows "key name" give the key.
// - ZPanelSearchEditRectElement: a rounded field with a 24-pixel icon; a press on the icon
//   part or Enter opens the pop-up as a drop-down, and a chosen row becomes the text.
//
// Neither filters the rows: the pop-up shows the item list, or the reference list the
// owner sets. The owner hears every change of the typed text from the shared edit
// (ZEDIT_TEXT_CHANGED to the parent of the host window), may replace the reference list
// and calls RenewPopup so that the pop-up shows it from its first row.
//
// Notices (WM_COMMAND, lParam the element): ZSEARCHEDIT_SEARCH and 32915 to the parent of
// the host window; 32916 to the listener control when an edit or a choice changed the text.
#pragma once

#include <windows.h>

#include <memory>

#include "Colorable.h"
#include "ZPanelControlElement.h"
#include "ZfcExport.h"

class ZComboPopup;
class ZEditInCanpus;
class ZStringList;

// The flat field's request to search.
constexpr int ZSEARCHEDIT_SEARCH = 532;
// The flat field's context menu: ZSEARCHEDIT_CLEAR "削除" is answered by the canvas area.
constexpr int ZSEARCHEDIT_MENU = 259;
constexpr int ZSEARCHEDIT_CLEAR = 256;

// What both fields share: the borrowed pop-up and edit, the lists and the opening steps.
class ZFC_API ZPanelSearchEditBase : public ZPanelControlElement {
public:
    ZPanelSearchEditBase();
    ~ZPanelSearchEditBase() override;

    void SetPopUp(ZComboPopup* popup) { popUp = popup; }
    ZComboPopup* GetPopUp() const { return popUp; }
    unsigned int GetComboTime() const { return comboTime; }
    // 0: the field's width, kept from the next opening on.
    void SetComboPopWidth(int w) { popWidth = w; }
    int GetComboPopWidth() const { return popWidth; }
    void SetComboPopHeight(int h) { popHeight = h; }
    int GetComboPopHeight() const { return popHeight; }
    // The height the last opening rolled to.
    int GetComboPopMaxHeight() const { return popMaxHeight; }
    // Also the pop-up's row height when one is set.
    void SetComboPopRowHeight(int h);
    int GetComboPopRowHeight() const { return rowHeight; }
    // The field's own rows, "デフォルト1" .. "デフォルト6" at first.
    ZStringList* GetStringList() const { return items.get(); }
    // Rows the owner keeps (not owned); shown instead of the field's own while set.
    void SetSansyoStringList(ZStringList* list) { sansyoList = list; }
    void SetZEdit(ZEditInCanpus* edit) { zEdit = edit; }
    ZEditInCanpus* GetZEdit() const { return zEdit; }
    // The right part of the field that acts as its button.
    void SetEditRight(int w) { editRight = w; }
    int GetEditRight() const { return editRight; }
    // The anchor of the last opening, on the screen.
    POINT GetComboPoint() const { return anchor; }
    // A replaced list shows from its first row.
    void RenewPopup();

    using ZPanelControlElement::isFocus;
    // 1 starts editing (nothing without a shared edit); 0 ends it.
    void isFocus(int value) override;
    LRESULT OnSetFocus(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Enter opens the drop-down while the field has the focus and is enabled.
    LRESULT OnKeyDown(HWND host, WPARAM key, LPARAM keyData) override;
    // A press strictly inside: the text part starts editing, the icon part is the button.
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;

protected:
    // The press on the icon part.
    virtual void PressIcon() = 0;
    // The caption a chosen row gives.
    virtual void TakeChoice(const char* row) = 0;
    // The flat field rolls its pop-up down while editing.
    virtual bool PopsWhileEditing() const { return false; }
    virtual int UpSlide() const { return 0; }
    // Opens the pop-up without focus (editing) or as a drop-down holding the focus.
    void OpenPopup(bool dropDown);
    // Shrinks the pop-up to height 0 while this field is its listener.
    void CollapsePopup();
    // 32916 to the listener when the caption moved away from the previous caption.
    void ReportChange();
    // The field's rectangle on the host window.
    RECT ClientRect() const;
    // The pointer lies strictly inside the field, and on its icon part.
    bool PointerInside(HWND host, bool* onIcon) const;

private:
    void BeginEdit();
    void EndEdit();

    ZComboPopup* popUp = nullptr;   // the canvas's, borrowed
    ZEditInCanpus* zEdit = nullptr; // the canvas's, borrowed
    unsigned int comboTime = 20;
    int popWidth = 150;
    int popHeight = 100;
    int popMaxHeight = 100;
    int rowHeight = 20;
    std::unique_ptr<ZStringList> items;
    ZStringList* sansyoList = nullptr;
    int editRight = 30;
    POINT anchor{0, 0};
    POINT editOrigin{0, 0};
    bool ending = false;  // the edit's focus loss calls back into the ending
};

class ZFC_API ZPanelSearchEditElement : public ZPanelSearchEditBase {
public:
    ZPanelSearchEditElement();
    void Show(HWND host, int id) override;

    // Kept for the owner; the field draws without them.
    Colorable* GetPolpenC() { return polpenC.get(); }
    Colorable* GetPolbuckC() { return polbuckC.get(); }
    void SetUeSlideBl(int v) { ueSlide = v; }
    void SetRSakujyoBl(int v) { deleteAllowed = v; }
    int GetRSakujyoBl() const { return deleteAllowed; }
    void SetRMenu(int id) { rMenu = id; }
    int GetRMenu() const { return rMenu; }
    HICON GetCurrentIcon() const { return icon; }

    using ZPanelControlElement::isMouseOver;
    // Swaps the icon for its lit form while the pointer is on the icon part.
    void isMouseOver(int value) override;
    void Draw(HDC dc) override;
    // The menu: "削除" greyed unless deleting is allowed and the field is enabled.
    LRESULT OnRButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;

protected:
    void PressIcon() override;
    void TakeChoice(const char* row) override;
    bool PopsWhileEditing() const override { return true; }
    int UpSlide() const override { return ueSlide; }

private:
    std::unique_ptr<Colorable> polpenC;
    std::unique_ptr<Colorable> polbuckC;
    int ueSlide = 0;
    int deleteAllowed = 0;
    int rMenu = ZSEARCHEDIT_MENU;
    HICON icon;  // the library's, never destroyed
};

class ZFC_API ZPanelSearchEditRectElement : public ZPanelSearchEditBase {
public:
    ZPanelSearchEditRectElement();
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;

protected:
    void PressIcon() override;
    void TakeChoice(const char* row) override;
};

// The caption a flat field takes from a chosen row: the text before its first blank, its
// whole characters within 255 bytes (and within size - 1); empty when the row has no
// blank.
ZFC_API void SearchEditKeyOf(const char* row, char* out, int size);
