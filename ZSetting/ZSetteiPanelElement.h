// The settings library's page protocol and its container.
//
// `ZSetteiPanelElement` is the base of every settings page: a canvas panel that knows the
// application object, owns a database element for saving, may report to a listener
// control, and offers three operations of its own: write its description into a label
// the host gives, save its values (`Update`), and enable or disable its controls. Its
// caption is the page's name: the container matches tree rows to pages by it.
//
// `ZSetteiPanel` is the container: a tree of page names on the left and a
// `ZSetteiRightPanel` on the right, with a draggable divider between them. The right panel
// shows the current page, a Save button under it and a description label at the bottom.
// Selecting a tree row switches pages, asking first when the current page has unsaved
// edits; the Save button makes the current page save itself and tells its listener.
//
// Notices (WM_COMMAND, lParam always the page): 204 to the page's listener each time the
// base InitPanel runs; 203 to the current page's listener after the Save button made the
// page save. Every command that reaches a page's host chain (page, right panel,
// container) goes on unchanged to the container's parent, the Save button's 201 and the
// tree's 32798 included.
//
// A host: constructs the container and shows it; constructs the pages with distinct
// captions, shows them as children of the right panel's window, puts them into a
// ZControlList handed to GetSetteiRightPanel()->SetZControlList; fills the tree with one
// row per page whose text is the page's caption; calls the container's InitPanel once.
#pragma once

#include <windows.h>

#include "ZCanpusPanelX.h"
#include "ZPanelX.h"
#include "ZSettingExport.h"

class ZApliElement;
class ZControlList;
class ZPanelButtonElement;
class ZPanelControlElement;
class ZPanelLabelElement;
class ZSqlElement;
class ZStatusBar;
class ZTreeControlX;
class ZVerticalDivider;

// Commands of the settings protocol.
constexpr int ZSETTEI_SAVE = 201;         // the Save button
constexpr int ZSETTEI_PAGE_SAVED = 203;   // to the page's listener after its Update
constexpr int ZSETTEI_PAGE_INITED = 204;  // to the page's listener from the base InitPanel
constexpr int ZSETTEI_BROWSE = 275;       // the browse buttons of the ready-made pages

class ZSETTING_API ZSetteiPanelElement : public ZCanpusPanelX {
public:
    // The area's ground and frame take the application's white; the database element is
    // made here, the listener is null and the Save button flag is 1.
    ZSetteiPanelElement(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    // Deletes the database element.
    ~ZSetteiPanelElement() override;

    // Sends 204 to the listener when one is set, then runs EnableControlCheck.
    void InitPanel() override;
    // Writes the page's description into the container's label.
    virtual void DrawSetsumeiLb(ZPanelLabelElement* label) = 0;
    // Saves the page's values.
    virtual void Update() = 0;
    // Enables or disables the page's controls by its values; nothing in the base.
    virtual void EnableControlCheck();

    ZControl* GetListener() const { return listener; }
    void SetListener(ZControl* control) { listener = control; }
    // 1: the container shows its Save button under the page.
    int IsHozonBl() const { return hozonBl; }
    // The page's own database element (owned): pages open and close their databases
    // through it, and it keeps the last result code.
    ZSqlElement* GetZSqlElement() const { return sqlElement; }

    ZSetteiPanelElement(const ZSetteiPanelElement&) = delete;
    ZSetteiPanelElement& operator=(const ZSetteiPanelElement&) = delete;

protected:
    // Sends WM_COMMAND (command, this page) to the listener's window, when there is one.
    void TellListener(int command);
    // The canvas's own WM_CREATE; gives the area's window, where the page's elements show.
    HWND CreateCanvas(HWND hwnd, WPARAM wParam, LPARAM lParam);
    // The canvas's own WM_SIZE; gives the page's client rectangle.
    RECT SizeCanvas(HWND hwnd, WPARAM wParam, LPARAM lParam);
    // The view reaches `widest`'s right and `lowest`'s bottom with a 10-pixel margin; the
    // bars follow it and the canvas is drawn again.
    void FitView(const ZPanelControlElement* widest, const ZPanelControlElement* lowest);
    // The canvas handles the command, then it goes on unchanged to the parent window.
    // Returns 0.
    LRESULT PassToParent(HWND hwnd, WPARAM wParam, LPARAM lParam);
    int hozonBl = 1;

private:
    ZSqlElement* sqlElement;
    ZControl* listener = nullptr;
};

class ZSETTING_API ZSetteiRightPanel : public ZCanpusPanelX {
public:
    ZSetteiRightPanel(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~ZSetteiRightPanel() override;

    // A visible child of class "zsetteirightpanel".
    void Show(HWND parent, int id) override;
    // The canvas, then the description label (id 1) and the Save button (id 201).
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The current page above the Save button (or taller, without one), the label at the
    // bottom.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The canvas's own commands are handled, and every command goes on unchanged to the
    // parent window.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZPanelLabelElement* GetSetsumeiLb() const { return setsumeiLb; }
    ZPanelButtonElement* GetJikkouBt() const { return jikkouBt; }
    // Kept for the host; the panel does not use it.
    void SetZStatusBar(ZStatusBar* bar) { statusBar = bar; }
    ZStatusBar* GetZStatusBar() const { return statusBar; }
    // The pages in the host's order (not owned).
    void SetZControlList(ZControlList* list) { controlList = list; }
    ZControlList* GetControlList() const { return controlList; }
    ZSetteiPanelElement* GetZSetteiPanelElement() const { return current; }
    // Makes the page current and lays the panel out again.
    void SetZSetteiPanelElement(ZSetteiPanelElement* page);

private:
    ZPanelLabelElement* setsumeiLb;  // owned by the canvas's element list
    ZPanelButtonElement* jikkouBt;   // owned by the canvas's element list
    ZStatusBar* statusBar = nullptr;
    ZControlList* controlList = nullptr;
    ZSetteiPanelElement* current = nullptr;
};

class ZSETTING_API ZSetteiPanel : public ZPanelX {
public:
    // Makes the divider (bar at x = 270), the tree and the right panel, all owned.
    ZSetteiPanel(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    // Destroys and deletes the right panel, then the tree, then the divider.
    ~ZSetteiPanel() override;

    // A visible child of class "zsetteipanel".
    void Show(HWND parent, int id) override;
    // The divider in the container's window, the tree and the right panel in the
    // divider's.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The divider fills the client area less a 10-pixel margin.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 201 saves the current page, 32798 switches pages; every command then goes on to
    // the parent unchanged.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // InitPanel of every control of the right panel's list, in list order.
    void InitPanel() override;

    ZVerticalDivider* GetVertDivider() const { return divider; }
    void SetZStatusBar(ZStatusBar* bar) { statusBar = bar; }
    ZStatusBar* GetZStatusBar() const { return statusBar; }
    ZTreeControlX* GetTreeControl() const { return tree; }
    ZSetteiRightPanel* GetSetteiRightPanel() const { return rightPanel; }

    ZSetteiPanel(const ZSetteiPanel&) = delete;
    ZSetteiPanel& operator=(const ZSetteiPanel&) = delete;

private:
    void Save();
    void SelectPage(HWND hwnd);
    // Asks before the current page's unsaved edits are left; true to go on.
    bool MayLeave(HWND hwnd, ZSetteiPanelElement* page);
    void SwitchTo(const char* name);

    ZApliElement* apli;
    ZVerticalDivider* divider;
    ZStatusBar* statusBar = nullptr;
    ZTreeControlX* tree;
    ZSetteiRightPanel* rightPanel;
};
