// A tab control whose tabs are small windows (ZTab), each owning a page window
// (a ZTabInControl) shown in a page area below the strip while its tab is chosen. Two
// arrow buttons at the right end scroll a strip wider than the control by 10 pixels.
//
// A tab chosen by the user is reported to the parent with WM_COMMAND (ZTAB_ID, tab
// window); every other command reaching the control (from its pages, say) goes to the
// parent unchanged and the parent's answer comes back. A tab paints its face at every
// WM_PAINT. A tab list owns its tabs (not their pages): Release and its destruction
// destroy the tabs' windows and delete them. The control deletes the list it made
// itself; a list given with SetList stays the giver's.
#pragma once

#include <windows.h>

#include <memory>

#include "ZControl.h"
#include "ZList.h"
#include "ZStateControl.h"
#include "ZfcExport.h"

class ZScrollablePanel;
class ZScrollButton;

constexpr int ZTAB_ID = 32788;        // id of every tab window; a tab was chosen
constexpr int ZTAB_SCROLL_STEP = 10;  // pixels the strip moves per arrow press

// The base of a tab page; the page's owner keeps its first and last control.
class ZFC_API ZTabInControl : public ZControl {
public:
    using ZControl::ZControl;
    ZControl* GetFirstControl() const { return firstControl; }
    void SetFirstControl(ZControl* c) { firstControl = c; }
    ZControl* GetLastControl() const { return lastControl; }
    void SetLastControl(ZControl* c) { lastControl = c; }

private:
    ZControl* firstControl = nullptr;  // not owned
    ZControl* lastControl = nullptr;   // not owned
};

class ZFC_API ZTab : public ZStateControl, public ZListElement {
public:
    ZTab(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    // Whatever the pointer is over, a release tells the control.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void Draw(HDC hdc, RECT* rect) override;
    // Paints the face now, through the window's own DC.
    virtual void Draw();

    const char* GetStr() const { return str; }
    // Up to 31 bytes, cut on a character boundary.
    void SetStr(const char* text);
    int GetDefLeft() const { return defLeft; }
    void SetDefLeft(int v) { defLeft = v; }
    int GetDefTop() const { return defTop; }
    void SetDefTop(int v) { defTop = v; }
    int GetDefWidth() const { return defWidth; }
    void SetDefWidth(int v) { defWidth = v; }
    int GetDefHeight() const { return defHeight; }
    void SetDefHeight(int v) { defHeight = v; }
    ZTabInControl* GetHaveControl() const { return page; }
    void SetHaveControl(ZTabInControl* p) { page = p; }

private:
    char str[32] = "";
    int defLeft = 0;
    int defTop = 0;
    int defWidth = 0;
    int defHeight = 0;
    ZTabInControl* page = nullptr;  // not owned
};

class ZFC_API ZTabList : public ZList {
public:
    ZTabList() = default;
    // Destroys the tabs' windows and deletes the tabs.
    ~ZTabList() override;
    // A tab 7 pixels per caption byte + 10 wide, 18 high at top 2, right after the last.
    ZTab* CreateTab(char* caption, ZTabInControl* page);
    // 1-based; null out of range.
    ZTab* GetIndexTab(int n);
    ZTab* GetTab(HWND hwnd);
    int GetHeaderCount() const { return count; }
    void Release() override;
    void ClearSelect();

private:
    int count = 0;
};

class ZFC_API ZTabControl : public ZControl {
public:
    ZTabControl(char* caption, int left, int top, int width, int height);
    ~ZTabControl() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The background and the frame of the page area.
    void Draw(HDC hdc, RECT* rect) override;
    virtual void Draw();

    ZTabList* GetList() const { return list; }
    // Before Show: the list held so far is deleted; the new one stays the caller's.
    void SetList(ZTabList* l);
    ZTab* GetSelectTab() const { return selected; }
    void SetSelectTab(ZTab* t) { selected = t; }
    // Chooses the n-th tab (1-based) as a click on it would.
    void SelectTab(int n);
    void SetTabStartLeft(int v) { tabStartLeft = v; }
    int GetTabStartLeft() const { return tabStartLeft; }
    ZScrollButton* GetLeftButton() const { return leftButton.get(); }
    ZScrollButton* GetRightButton() const { return rightButton.get(); }
    ZScrollablePanel* GetPageArea() const { return pageArea.get(); }

private:
    void Layout();
    void PlaceTab(ZTab* tab, bool first);
    void Choose(ZTab* tab);

    ZTabList* list;  // owned unless listGiven
    int listGiven = 0;
    ZTab* selected = nullptr;  // points into the list
    std::unique_ptr<ZScrollablePanel> pageArea;
    std::unique_ptr<ZScrollButton> leftButton;
    std::unique_ptr<ZScrollButton> rightButton;
    int tabStartLeft = 0;
};
