// The framework's owner-drawn pop-up menus, used where a program wants the framework's
// look instead of the system's menus:
//
// - `ZMenuPopup`: a plain rectangle of texts from a string list, one text per row;
// - `ZMenuRoundRectPopup`: rounded corners, items in groups (`MenuGroup` of `MenuData`)
//   with icons, colours and selected, disabled and separator marks; it follows the
//   arrow keys and the wheel, scrolls with a child scroll bar (command 32783) that its
//   user places, and tells the height that shows every item (GetRecomendHeight);
// - `ZMenuRoundRectNonFocusPopup`: the rounded menu that neither shows nor hides itself
//   with the keyboard focus (the search box's history list).
//
// A program fills a menu and opens it at its place (the rounded menu's Open: placed and
// drawn before it is shown and given the focus). The row under the pointer follows it in a hover loop with the mouse captured;
// a release over a choosable row sends WM_COMMAND (ZMENU_CHOICE, the menu's window) to
// the menu's one listener, which reads GetSelStr (or GetSelData) and hides the menu or
// lets the focus loss hide it. Borrowers re-target a shared menu with SetListener.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ZBitMapControl.h"
#include "ZfcExport.h"

class ZStringList;
class ZVerticalScroll;

// wParam of the choice notice (no control id), lParam the menu's window.
constexpr int ZMENU_CHOICE = 381;
// The command of the rounded menus' scroll bar.
constexpr int ZMENU_SCROLL = 32783;

// One item of a rounded menu, a value the programs build and copy. The icons belong to
// whoever made them. A text colour of 0 stands for the menu's own colour of that state.
struct MenuData {
    HICON icon = nullptr;             // 16 x 16 at the row's left
    HICON selectIcon = nullptr;       // instead of `icon` while isSelect
    HICON disableIcon = nullptr;      // instead of `icon` while isDisable
    HICON overIcon = nullptr;         // instead of `icon` while hovered
    HICON selectRightIcon = nullptr;  // 24 x 24 at the right end while isSelect
    std::string text;
    COLORREF textCr = 0x28231F;
    COLORREF disableTextCr = 0xB0B0B0;
    COLORREF selectTextCr = 0x9B6300;
    COLORREF selectBackCr = 0xEED4AA;  // kept for the programs; the menu's colour is drawn
    COLORREF overTextCr = 0x28231F;
    int isDisable = 0;    // shown disabled, never chosen
    int isSelect = 0;     // shown as the current item
    int isSeparator = 0;  // a line below the item, and one more row padding
};
using MenuGroup = std::vector<MenuData>;

class ZFC_API ZMenuPopup : public ZBitMapControl {
public:
    ZMenuPopup(char* caption, int left, int top, int width, int height);
    ~ZMenuPopup() override;

    // Hears the choice (not owned).
    void SetListener(ZControl* control) { listener = control; }
    ZControl* GetListener() const { return listener; }
    // The items of the plain menu (owned).
    ZStringList* GetMenuSl() const { return menuSl.get(); }
    // The hovered row, counted from the first row drawn.
    void SetMovingRow(int row) { movingRow = row; }
    int GetMovingRow() const { return movingRow; }
    // The text of the hovered choosable row as of the last Draw; empty when none.
    char* GetSelStr() { return selStr; }
    int GetRowHeight() const { return rowHeight; }
    void SetRowHeight(int h) { rowHeight = h; }
    // The top frame line stops this many pixels short of the left edge.
    void SetTabWidth(int w) { tabWidth = w; }
    int GetTabWidth() const { return tabWidth; }

    // A visible WS_POPUP window of class "ZMenuPopup" owned by `owner`; the id is kept,
    // the window gets none.
    void Show(HWND owner, int id) override;
    void Draw() override;

    // Shows the menu when it takes the focus, hides it when it loses it.
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Sends the choice to the listener when a row is chosen.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    // Creates the window of `className` with the given styles at the stored rectangle.
    void ShowMenu(const char* className, HWND owner, int id, DWORD style, DWORD exStyle);
    // The distance from one row's top to the next one's.
    virtual int RowPitch() const { return rowHeight; }
    // The width the hover loop counts as the menu (less a scroll bar strip).
    virtual int HoverWidth(const RECT& client) const { return client.right; }
    // Draws and repaints the window without erasing.
    virtual void Refresh(HWND hwnd);
    // Ends with the object: the hover loop and the notice watch it.
    std::shared_ptr<int> life;
    char selStr[260] = {};

private:
    ZControl* listener = nullptr;
    std::unique_ptr<ZStringList> menuSl;
    int movingRow = 0;
    int rowHeight = 25;
    int tabWidth = 0;
};

class ZFC_API ZMenuRoundRectPopup : public ZMenuPopup {
public:
    ZMenuRoundRectPopup(char* caption, int left, int top, int width, int height);
    // Destroys the scroll bar's window and deletes it.
    ~ZMenuRoundRectPopup() override;

    // Replaces the items by a copy, highlights the first row and forgets the selected
    // text (the selected data keeps the last choice).
    void SetMenuGroups(const std::vector<MenuGroup>& groups);
    const std::vector<MenuGroup>& GetMenuGroups() const { return menuGroups; }
    // Before each opening: the menu starts at its first item again (start row 0, the
    // scroll bar at its top, the first row highlighted).
    void InitPanel();
    // The height that shows every item: the top padding, every row with its padding,
    // and one more padding under each separator.
    int GetRecomendHeight() const;
    int GetTotalMenuCount() const;
    // A copy of the item hovered at the last Draw that could be chosen.
    MenuData GetSelData() const { return selData; }

    void SetLeftPadding(int v) { leftPadding = v; }
    int GetLeftPadding() const { return leftPadding; }
    void SetRowPadding(int v) { rowPadding = v; }
    int GetRowPadding() const { return rowPadding; }
    int GetTopPadding() const { return topPadding; }
    // 0: no limit; else the recommended height from which the scroll bar shows.
    void SetMaxHeight(int h) { maxHeight = h; }
    int GetMaxHeight() const { return maxHeight; }
    // Leading items skipped in each group when drawing.
    void SetStartRow(int r) { startRow = r; }
    int GetStartRow() const { return startRow; }
    // The position, within its group, of the last item drawn.
    int GetLastRow() const { return lastRow; }
    // The scroll bar: the menu shows and hides it, its user places it and sets its range.
    ZVerticalScroll* GetVertScroll() const { return vertScroll.get(); }
    bool ScrollBarShown() const;

    // A WS_POPUP tool window of class "ZMenuRoundRectPopup", topmost, owned by `owner`,
    // hidden until the menu opens.
    void Show(HWND owner, int id) override;
    // Opens the menu with its top-left corner at (x, y) on the screen, `width` wide and
    // as high as its items ask (GetRecomendHeight): placed, drawn, and only then shown and
    // given the focus.
    void Open(int x, int y, int width);
    // Nothing before the window and its back buffer exist.
    void Draw() override;

    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // An open menu taken from the place it opened at is put back there (KeepPlace).
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Hidden, the menu forgets the place it was opened at.
    LRESULT OnShowWindow(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Up and Down move the hovered row and scroll at its ends; other keys do nothing.
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The scroll bar's position: the rows drawn start after position - 1 items.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    int RowPitch() const override { return GetRowHeight() + rowPadding; }
    int HoverWidth(const RECT& client) const override { return client.right - scrollWidth; }
    void Refresh(HWND hwnd) override;
    void ScrollBy(int command);

private:
    void DrawRow(HDC dc, const MenuData& item, const RECT& row, bool hovered);
    void DrawRowIcons(HDC dc, const MenuData& item, const RECT& row, bool hovered);
    COLORREF TextColour(const MenuData& item, bool hovered);
    void KeepPlace(HWND hwnd);

    int leftPadding = 20;
    std::vector<MenuGroup> menuGroups;
    int rowPadding = 4;
    int topPadding = 4;
    MenuData selData;
    int maxHeight = 0;
    int startRow = 0;
    int lastRow = 0;
    int drawnRows = 0;  // rows drawn at the last Draw, over all groups
    std::unique_ptr<ZVerticalScroll> vertScroll;
    int scrollWidth = 9;
    RECT openedAt{};      // where the shown menu was opened, on the screen
    int placeKeeps = 0;   // how often it was put back there since it opened
};

class ZFC_API ZMenuRoundRectNonFocusPopup : public ZMenuRoundRectPopup {
public:
    ZMenuRoundRectNonFocusPopup(char* caption, int left, int top, int width, int height);
    // Class "ZMenuRoundRectNonFocusPopup".
    void Show(HWND owner, int id) override;
    // The focus neither shows nor hides this menu.
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};
