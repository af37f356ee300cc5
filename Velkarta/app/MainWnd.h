// The chart program's main window: its record, and what happens at its creation (the
// whole start-up), its first size, its timers, the end of the session and its
// destruction (the whole shutdown).
#pragma once

#include <windows.h>

class ChartApliElement;
class MainPanel;
class TitleBar;
class ZBottomSizeBar;
class ZLeftSizeBar;
class ZRightSizeBar;
class ZSplashWindow2;
class ZTopSizeBar;

// Stored in the main window's extra bytes (index 0) as the last act of its creation.
struct MainWndState {
    ChartApliElement* apli;
    HBITMAP splashBitmap;
    ZSplashWindow2* splash;
    TitleBar* titleBar;
    ZLeftSizeBar* leftBar;
    ZRightSizeBar* rightBar;
    ZTopSizeBar* topBar;
    ZBottomSizeBar* bottomBar;
    MainPanel* mainPanel;
    int firstSizePending;  // 1 from the end of start-up until the first WM_SIZE
    HWND hwnd;
    HANDLE splashThread;
    // The update check still ran when the exit stopped waiting for it: the application
    // object it reads stays until the process ends.
    bool updateCheckLeft;
    // The question about the document's changes is on the screen (a close meanwhile
    // waits for its answer).
    bool closeAsked;
    // The end of the session was let go on after the question (its changes saved or
    // dropped): the close that follows does not ask again unless the end is called off.
    bool sessionEndAnswered;
};

// Timer of the main window: the update check found files (the notice is shown).
constexpr UINT_PTR MAINWND_UPDATE_NOTICE = 536;
// Posted to the main window when the keyboard focus moved into it: the pop-ups over it come
// over it on the screen again.
constexpr UINT MAINWND_RESTACK = WM_APP + 0x56;
// The theme page's back button, and the side-view toggle that lays the title bar out.
constexpr int MAINWND_THEMA_COMMAND = 302;
constexpr int MAINWND_TITLE_LAYOUT = 7102;

// The start-up's splash over the main window `main`: the program's picture `picture`, the
// version at its top right, caption and progress bar in near-white over the picture's
// dark band, above every window. The progress thread is not started here.
ZSplashWindow2* ShowStartSplash(HWND main, HBITMAP picture, const char* version);

// The whole start-up, in its named steps; 0 to go on.
LRESULT OnMainWndCreate(HWND hwnd);
// Lays the window out; the first time after start-up also moves it to its saved place,
// loads the first code and hides the splash.
LRESULT OnMainWndSize(MainWndState* state, HWND hwnd);
LRESULT OnMainWndTimer(MainWndState* state, HWND hwnd, UINT_PTR id);
LRESULT OnMainWndCommand(MainWndState* state, HWND hwnd, WPARAM wParam, LPARAM lParam);
// The main window moved: its rectangle is kept and the charts are told.
LRESULT OnMainWndMove(MainWndState* state, HWND hwnd);
// The main window is activated or deactivated; activated, the floating strips and the
// other pop-ups over it come over it on the screen again.
LRESULT OnMainWndActivate(MainWndState* state, HWND hwnd, WPARAM wParam, LPARAM lParam);
// A close (the title bar's ×, Alt+F4, the system's WM_CLOSE): a chart document with
// changes not saved asks first (MainPanel::ConfirmDocumentClose); the window is
// destroyed when the close goes on, and stays when the user keeps it.
LRESULT OnMainWndClose(MainWndState* state, HWND hwnd);
// The session is about to end: the same question; FALSE keeps the session (and the
// program) going.
LRESULT OnMainWndQueryEndSession(MainWndState* state);
// From the end of start-up to the destruction: every move of the keyboard focus into the
// main window (a click on the chart, the title bar or the search box, a maximise) asks
// for MAINWND_RESTACK. On an X display without a window manager Wine stacks the window
// over its pop-ups, the navigator and the period switcher among them, at each such move.
void WatchMainWndFocus(HWND hwnd);
void StopWatchingMainWndFocus();
// MAINWND_RESTACK: while the main window is active, the pop-ups that lie over it in the
// window order come over it on the screen again.
LRESULT OnMainWndRestack(HWND hwnd);
// The session ends (TRUE): the end is logged and what exit keeps is saved, since no
// WM_DESTROY follows. FALSE: the end was called off; nothing else.
LRESULT OnMainWndEndSession(MainWndState* state, BOOL ending);
// Saves what the program keeps, closes its connections, starts the updater when asked,
// frees everything and ends the message loop.
LRESULT OnMainWndDestroy(MainWndState* state);

// The palette of the current theme into the application object, then every window takes
// it over; switching the theme from the theme page stores the choice ("colorThema").
void ApplyColorThema(MainWndState* state);
LRESULT ToggleColorThema(MainWndState* state);
