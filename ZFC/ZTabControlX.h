// Drawn tab strips without pages: the owner shows whatever it likes when the strip
// reports a selection. Each tab is an owner-drawn state control window that is also an
// element of the strip's tab list.
//
// ZTabControlX lays its tabs out left to right or top to bottom, skips hidden tabs, and
// tells its parent (and a second listener) of a tab the user chose with WM_COMMAND
// (ZTAB_CLICKED, tab window). Tabs draw a caption or an icon; side tabs write their
// caption turned by 270 degrees; draggable tabs report each move outside themselves
// while the button is held with WM_COMMAND (ZTAB_DRAGGED_OUT, tab window). Every other
// command reaching the strip goes on to its parent unchanged.
//
// ZTabControlB is the smaller form: captions only, horizontal only, no second listener.
//
// A tab list owns its tabs: Release, and the list's destruction, destroy their windows
// and delete them. The strip deletes the list it made itself; a list given to it with
// SetList stays the giver's.
#pragma once

#include <windows.h>

#include "IconWriter.h"
#include "ZListX.h"
#include "ZStateControlListXElement.h"
#include "ZfcExport.h"

constexpr int ZTAB_CLICKED = 32788;       // id of every tab window; a tab was chosen
constexpr int ZTAB_DRAGGED_OUT = 32913;   // a draggable tab was dragged out of itself

class ZFC_API ZTabX : public ZStateControlListXElement, public IconWriter {
public:
    ZTabX(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    int isHidden() const { return hidden; }
    void isHidden(int v) { hidden = v; }

protected:
    // The pen colour and text colour of the current state, and the lines of the face.
    void DrawLines(HDC hdc, const RECT& rc, bool canBeDisabled, COLORREF* text);
    int hidden = 0;
};

// Draws its caption turned by 270 degrees, for a vertical strip; no disabled look.
class ZFC_API ZSideTab : public ZTabX {
public:
    using ZTabX::ZTabX;
    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
};

// A tab that reports being dragged out of itself: while the button is held, the drag
// cursor shows inside it and each move outside sends ZTAB_DRAGGED_OUT to the parent.
class ZFC_API ZTabMoveX : public ZTabX {
public:
    using ZTabX::ZTabX;
    void Show(HWND parent, int id) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

// A draggable tab that draws only its icon.
class ZFC_API ZMoveIcon : public ZTabMoveX {
public:
    using ZTabMoveX::ZTabMoveX;
    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
};

class ZFC_API ZTabXList : public ZBaseListX {
public:
    ZTabXList() = default;
    // Destroys the tabs' windows and deletes the tabs, then the list.
    ~ZTabXList() override;
    // New tabs with a zero rectangle and no window; the owner places them.
    ZTabX* CreateTab(char* caption);
    ZTabMoveX* CreateMoveTab(char* caption);
    ZSideTab* CreateSideTab(char* caption);
    ZMoveIcon* CreateMoveIcon(char* caption);
    ZTabX* GetIndexTabName(char* caption);
    ZTabX* GetTab(HWND hwnd);
    ZTabX* GetIndexTab(int n) { return static_cast<ZTabX*>(GetIndexElement(n)); }
    // Destroys the tabs' windows and deletes the tabs; the list is left empty.
    void Release() override;
    // Tabs leave a list only all together (Release).
    void Delete(int) override {}
    void DeleteElm(ZListXElement*) override {}
    void ClearSelect();
};

class ZFC_API ZTabControlX : public ZControl {
public:
    ZTabControlX(char* caption, int left, int top, int width, int height);
    ~ZTabControlX() override;

    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZTabXList* GetList() const { return list; }
    // Before the window is made: the list held so far is deleted, the new one is the
    // caller's to delete.
    void SetList(ZTabXList* l);
    ZTabX* GetSelectTab() const { return selected; }
    // Selects a tab by program: no notice.
    void SetSelectTab(ZTabX* tab);
    ZTabX* GetPrevSelectTab() const { return previous; }
    ZTabX* GetFirstShowTab();
    void SetTabStartValue(int v) { startValue = v; }
    void SetListener(ZControl* l) { listener = l; }
    void SetTabSelectListener(ZControl* l) { tabSelectListener = l; }
    void SetVertical(int v) { vertical = v; }
    // Lays the tabs out again (after a tab was hidden or shown).
    void Layout();

private:
    ZTabXList* list;               // owned unless listGiven
    int listGiven = 0;
    ZTabX* selected = nullptr;     // points into the list
    ZTabX* previous = nullptr;     // points into the list
    int startValue = 0;
    ZControl* listener = nullptr;           // not owned
    ZControl* tabSelectListener = nullptr;  // not owned
    int vertical = 0;
};

class ZFC_API ZTabB : public ZStateControlListXElement {
public:
    ZTabB(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    int isHidden() const { return hidden; }
    void isHidden(int v) { hidden = v; }

protected:
    int hidden = 0;
};

class ZFC_API ZTabMoveB : public ZTabB {
public:
    using ZTabB::ZTabB;
    void Show(HWND parent, int id) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

class ZFC_API ZTabBList : public ZBaseListX {
public:
    ZTabBList() = default;
    ~ZTabBList() override;
    ZTabB* CreateTab(char* caption);
    ZTabMoveB* CreateMoveTab(char* caption);
    ZTabB* GetIndexTab(char* caption);
    ZTabB* GetTab(HWND hwnd);
    void Release() override;
    void Delete(int) override {}
    void DeleteElm(ZListXElement*) override {}
    void ClearSelect();
};

class ZFC_API ZTabControlB : public ZControl {
public:
    ZTabControlB(char* caption, int left, int top, int width, int height);
    ~ZTabControlB() override;

    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZTabBList* GetList() const { return list; }
    void SetList(ZTabBList* l);
    ZTabB* GetSelectTab() const { return selected; }
    void SetSelectTab(ZTabB* tab);
    ZTabB* GetPrevSelectTab() const { return previous; }
    // The nearest earlier tab that is not hidden, or null.
    ZTabB* GetPrevViewTab(ZTabB* tab);
    void SetTabStartLeft(int v) { startLeft = v; }
    void SetListener(ZControl* l) { listener = l; }
    void Layout();

private:
    ZTabBList* list;  // owned unless listGiven
    int listGiven = 0;
    ZTabB* selected = nullptr;
    ZTabB* previous = nullptr;
    int startLeft = 5;
    ZControl* listener = nullptr;  // not owned
};
