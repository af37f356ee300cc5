// The store program's main window: its record, its window procedure, and the creation
// and destruction messages that build and take apart the program in their named steps.
#pragma once

#include <windows.h>

#include <memory>

class MainPanel;
class StoreApliElement;
class TitleBar;
class ZBottomSizeBar;
class ZLeftSizeBar;
class ZOperateStatusBar;
class ZRightSizeBar;
class ZTopSizeBar;

// Kept in the main window's extra bytes from the end of the start-up on.
struct MainWndRecord {
    StoreApliElement* app = nullptr;  // owned
    ZOperateStatusBar* statusBar = nullptr;
    TitleBar* titleBar = nullptr;
    ZLeftSizeBar* leftBar = nullptr;
    ZRightSizeBar* rightBar = nullptr;
    ZTopSizeBar* topBar = nullptr;
    ZBottomSizeBar* bottomBar = nullptr;
    MainPanel* mainPanel = nullptr;
    int firstSize = 0;
    bool updateNoticeArmed = false;
};

constexpr char kStoreClassName[] = "korvane";
constexpr UINT kTrayIconId = 712;
constexpr UINT kTrayCallback = WM_USER;
// The main window's timer that watches the update check until it ends.
constexpr UINT_PTR kUpdateCheckWatch = 1;

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT OnMainWndCreate(HWND hwnd);
LRESULT OnMainWndDestroy(MainWndRecord* record);
LRESULT OnMainWndSize(MainWndRecord* record, HWND hwnd);
