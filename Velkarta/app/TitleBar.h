// The title bar along the top of the chart program's borderless main window: the program
// icon, five menu tabs (or one menu button when the window is narrow), back and forward,
// the code search box, a busy spinner, the side-view toggle and the window buttons. It
// moves the main window while dragged, handles the window buttons itself and passes every
// other command to the main panel, which opens the menus and runs the commands.
#pragma once

#include <windows.h>

#include <memory>

#include "IconWriter.h"
#include "ZControl.h"

class ChartApliElement;
class ZCloseWindowItem;
class ZIconButtonX2;
class ZLabelButtonX;
class ZMaximumWindowItem;
class ZMinimumWindowItem;
class ZRestoreWindowItem;
class ZSearchEdit;
class ZSpinner;

// Command ids of the title bar's children.
enum TitleBarId {
    TITLE_TAB_HELP = 168,
    TITLE_TAB_FILE = 169,
    TITLE_TAB_DRAW = 170,
    TITLE_TAB_SETTEI = 171,
    TITLE_TAB_VIEW = 178,
    TITLE_SEARCH = 1,
    TITLE_BACK = 446,
    TITLE_FORWARD = 448,
    TITLE_SIDE_VIEW = 7102,
    TITLE_MENU = 7403,
    TITLE_SPINNER = 1,
};

constexpr int TITLEBAR_HEIGHT = 38;

// Where each part of the title bar goes for a client rectangle (left, top, width, height
// each); window-free.
struct TitleBarLayout {
    RECT menu;             // 0 x 0 unless the window is narrow
    RECT tabs[5];          // ファイル, 描画, 表示, 設定, ヘルプ; all 0 x 0 when narrow
    RECT back, forward, search, spinner, sideView;
    RECT minimise, maximise, restore, close;
    bool narrow;
};
TitleBarLayout LayoutTitleBar(const RECT& client);

class TitleBar : public ZControl, public IconWriter {
public:
    TitleBar(char* caption, int left, int top, int width, int height, ChartApliElement* apli);
    ~TitleBar() override;

    // A child window of class "TitleBar".
    void Show(HWND parent, int id) override;
    // A one-pixel line in the frame colour along the bottom, and the program icon.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The drag: the press takes the capture and remembers the grab point; each move with
    // the button held keeps the grab point under the pointer; the release (or a move
    // without the button) ends it.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;

    // The main panel, which hears the tabs, buttons and the search box (not owned).
    void SetMainPanel(ZControl* panel) { mainPanel = panel; }
    ZControl* GetMainPanel() const { return mainPanel; }

    ZLabelButtonX* GetTab(int index) const { return tabs[index].get(); }
    ZIconButtonX2* GetMenuButton() const { return menuButton.get(); }
    ZIconButtonX2* GetSideViewButton() const { return sideViewButton.get(); }
    ZSearchEdit* GetSearchBox() const { return searchBox.get(); }
    ZSpinner* GetSpinner() const { return spinner.get(); }
    ZMaximumWindowItem* GetMaximiseButton() const { return maximiseButton.get(); }
    ZRestoreWindowItem* GetRestoreButton() const { return restoreButton.get(); }
    RECT GetSavedWindowRect() const { return savedRect; }

private:
    HWND MainWindow() const;
    void SendToMainPanel(WPARAM wParam, LPARAM lParam);
    void ClearHover(ZControl* button);
    void ApplySideViewIcon();

    ChartApliElement* apli;
    RECT savedRect{};
    std::unique_ptr<ZMinimumWindowItem> minimiseButton;
    std::unique_ptr<ZMaximumWindowItem> maximiseButton;
    std::unique_ptr<ZCloseWindowItem> closeButton;
    std::unique_ptr<ZRestoreWindowItem> restoreButton;
    POINT grab{0, 0};  // where the press was, from the main window's top left
    bool dragging = false;
    std::unique_ptr<ZLabelButtonX> tabs[5];  // ファイル, 描画, 表示, 設定, ヘルプ
    std::unique_ptr<ZIconButtonX2> menuButton;
    ZControl* mainPanel = nullptr;
    std::unique_ptr<ZSearchEdit> searchBox;
    std::unique_ptr<ZIconButtonX2> backButton;
    std::unique_ptr<ZIconButtonX2> forwardButton;
    std::unique_ptr<ZIconButtonX2> sideViewButton;
    std::unique_ptr<ZSpinner> spinner;
};
