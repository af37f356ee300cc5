// The store program's main window: its record, its window procedure, and the creation
// and destruction messages that build and take apart the program in their named steps.
#pragma once

#include <windows.h>

#include <memory>

class MainPanel;
class StoreApliElement;
class TitleBar;
class ZBottomSizeBar;
class ZFileListX;
class ZLeftSizeBar;
class ZOperateStatusBar;
class ZRightSizeBar;
class ZTopSizeBar;
struct ZUpdateCheckData;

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
    // The update check runs on a record of its own, which outlives the program's objects
    // when the check is still running at exit (it is then left to the end of the process).
    ZUpdateCheckData* updateCheck = nullptr;
    HANDLE updateThread = nullptr;
    bool updateNoticeArmed = false;
    std::unique_ptr<ZFileListX> updateFiles;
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
