// The search box a program puts in its title bar: `ZSearchEdit`, a rounded frame holding
// `ZSearchInEdit` (a "RichEdit20A" field subclassed by the framework) and a "検索" icon
// button, with a history list (a rounded menu that ignores the focus) hanging below it
// as a top-level pop-up of the owner window.
//
// The box keeps no history: its owner fills, places and draws the list while the user
// types (each change is a ZEDIT_TEXT_CHANGED notice). Up and Down typed in the field
// move the list's highlight. Enter, a choice in the list or a click on the button end
// in one search notice to the parent, WM_COMMAND (ZSEARCH_REQUESTED, the box object),
// after which the owner reads GetCaption(). Enter and a choice take the highlighted row
// of the open list as the search text and collapse the list to 0 x 0; with nothing
// highlighted Enter searches the typed text.
//
// Notices to the parent (WM_COMMAND, sent):
// - ZSEARCH_REQUESTED, the box object: search (Enter, a choice, the button);
// - ZEDIT_TEXT_CHANGED, the box object: the field's text changed or the field got the
//   focus;
// - MAKEWPARAM(box id, 0), the box's window: any other notification of the field
//   (EN_KILLFOCUS and the like).
#pragma once

#include <windows.h>

#include <memory>

#include "ZControl.h"
#include "ZEdit.h"
#include "ZLabelButtonX.h"
#include "ZfcExport.h"

class ZMenuRoundRectNonFocusPopup;
class ZSearchEdit;

// The search notice to the parent, and the search button's id.
constexpr int ZSEARCH_REQUESTED = 7061;
// The field's id inside the box.
constexpr int ZSEARCH_FIELD_ID = 456;
// What the field tells the box when Enter is pressed: WM_COMMAND (13, the field object).
constexpr int ZSEARCH_FIELD_ENTER = 13;

// The rich edit of the box: Enter goes to the box as a command, Up and Down to the
// history list, Tab and Enter never type; its pointer moves and leaves are passed to the
// box with the field's window as lParam.
class ZFC_API ZSearchInEdit : public ZEdit, public HoverTrackingMixin {
public:
    ZSearchInEdit(char* caption, int left, int top, int width, int height);

    // A "RichEdit20A" window with an empty text that reports its changes (ENM_CHANGE),
    // bound and subclassed; a failed creation shows "CreateWindow:error".
    void Show(HWND parent, int id) override;
    // The box that owns the field (not owned).
    void SetListener(ZSearchEdit* searchBox) { box = searchBox; }
    // Where Up and Down go (not owned).
    void SetPopUp(ZMenuRoundRectNonFocusPopup* list) { popUp = list; }
    // The colour of the whole text.
    void UpdateTextColor(COLORREF colour);
    // The text starts 6 pixels from the left and 3 from the top; the argument is unused.
    void UpdateLeftMargins(int unused);

    // Focus and pointer messages reach their handler and then the rich edit; keys and
    // characters reach the rich edit only when their handler returns nonzero.
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseLeave(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData) override;
    LRESULT OnChar(HWND hwnd, WPARAM ch, LPARAM lParam) override;
    // Writes the box's text into the field again and lets the box repaint.
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Gives the whole text to the box, which collapses the list and repaints.
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    ZSearchEdit* box = nullptr;
    ZMenuRoundRectNonFocusPopup* popUp = nullptr;
};

class ZFC_API ZSearchEdit : public ZControl {
public:
    // The field, the button and the history list are made here; the list's window is
    // made in `owner` when the box's window is.
    ZSearchEdit(char* caption, int left, int top, int width, int height, HWND owner);
    // Destroys and deletes the button, the field and the list, in this order.
    ~ZSearchEdit() override;

    ZSearchInEdit* GetEdit() const { return edit.get(); }
    ZIconButtonX2* GetSearchBt() const { return searchBt.get(); }
    ZMenuRoundRectNonFocusPopup* GetPopUp() const { return popUp.get(); }
    // Painted around the rounded frame.
    void SetParentCr(COLORREF colour) { parentCr = colour; }
    COLORREF GetParentCr() const { return parentCr; }
    // The pointer is over the field or the button; the setter only stores.
    virtual int isMouseOver() { return mouseOver; }
    virtual void isMouseOver(int v) { mouseOver = v; }

    // The field's current text, whole, valid until the next call.
    using ZControl::GetCaption;
    char* GetCaption() override;
    // The box's caption, and the field's text.
    void SetCaption(char* caption) override;
    void SetInitCaption(char* caption) override;
    // A child window of class "ZSearchEdit".
    void Show(HWND parent, int id) override;
    // The parent colour around a rounded frame in the state's pen and fill.
    void Draw(HDC hdc, RECT* rect) override;
    using ZControl::isEnable;
    // Also enables or disables the field.
    void isEnable(int enable) override;

    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Gives the field the background of the box's state, then draws.
    LRESULT OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Field at (1, 1), button at the right end, list collapsed.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Enter from the field, a choice in the list, the button, the field's notifications.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Moves and leaves passed on by the field (lParam its window) or the button.
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseLeave(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Collapses the list.
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    bool FromChild(LPARAM lParam) const;
    bool ListOpen() const;
    // The list to 0 x 0 where it stands.
    void CollapseList();
    // The highlighted row of the list as the caption; a list with nothing highlighted
    // leaves the typed text.
    void TakeHighlighted();
    void Notify(HWND hwnd, WPARAM wParam);

    std::unique_ptr<ZSearchInEdit> edit;
    std::unique_ptr<ZIconButtonX2> searchBt;
    std::unique_ptr<ZMenuRoundRectNonFocusPopup> popUp;
    COLORREF parentCr = 0xFFFFFF;
    int mouseOver = 0;
    HWND owner;  // the list's owner window
};
