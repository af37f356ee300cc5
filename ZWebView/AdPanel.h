// The browser panel: a plain panel whose window hosts the browser runtime's web view.
// It opens its start page once the runtime is ready, lets only https addresses load,
// freezes the page's Object constructor, echoes the page's string messages, remembers
// the address shown, and switches the page between a light and a dark theme.
//
// The runtime's controller and web view are one per process: the panel whose window was
// created last takes them over, and every panel's operations reach the same browser.
// Until the runtime's two asynchronous completions have run (through the message loop)
// there is no browser, and every operation that needs one does nothing. When the
// runtime (or its loader, WebView2Loader.dll) is missing or delivers no browser, the
// panel writes the reason once to the application's log, says in one line inside its
// edge that the browser cannot be shown here, and tells its parent (ADPANEL_NO_BROWSER),
// which may give the room to something else.
//
// Threads: the runtime serves a single-threaded COM apartment and calls back on the
// thread that created the browser, through its message loop. The panel joins that
// apartment on the thread that creates its window (the programs' UI thread); a thread
// that chose the multithreaded apartment gets no browser, and the log says why. Every
// operation is for that thread only. Before the library is unloaded (at the end of a
// program's shutdown) the program calls ShutdownWebView on the same thread.
#pragma once

#include <windows.h>

#include <string>

#include "Colorable.h"
#include "ZPanelX.h"
#include "ZWebViewExport.h"

// The command a panel posts to its parent once it knows that no browser can show in it
// (lParam: the panel's window). The container passes it on to its own parent.
constexpr int ADPANEL_NO_BROWSER = 541;
// What the panel says in place of the page.
#define ADPANEL_NO_BROWSER_TEXT "ここではブラウザを表示できません"

class ZApliElement;
struct ICoreWebView2;
struct ICoreWebView2Controller;
struct ICoreWebView2Environment;
struct ICoreWebView2NavigationStartingEventArgs;
struct ICoreWebView2SourceChangedEventArgs;
struct ICoreWebView2WebMessageReceivedEventArgs;

class ZWEBVIEW_API AdPanel : public ZPanelX {
public:
    AdPanel(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    // Destroys the panel only: the process's browser stays.
    ~AdPanel() override;

    void Show(HWND parent, int id) override;
    // Starts the runtime for this window: user data in %APPDATA%\ZWebView\WebView2.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Fits the browser to the client rectangle.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Sends every command unchanged to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The panel's ground; where no browser can show, the line saying so inside the edge.
    void Draw(HDC hdc, RECT* rect) override;

    // True once the panel knows that no browser will show in it: the runtime or its
    // loader is missing, or it refused the environment or the controller.
    bool HasNoBrowser() const { return noBrowser; }
    // The edge drawn round the panel while it has no browser (its default colour); the
    // line takes the font's colour and the ground the background's.
    Colorable* GetNoBrowserEdgeC() { return &noBrowserEdge; }

    // The start page (Shift-JIS, at most 259 bytes kept), opened when the browser is
    // ready and by goHome.
    char* GetCurrentPage() { return currentPage; }
    void SetCurrentPage(const char* text);

    void goHome();
    // Each only when the browser says it can.
    void goBack();
    void goFoward();
    void reload();
    // Navigates unless the browser already shows `url` (letter case aside).
    void NavigateTo(const char* url);
    // The address shown, as Shift-JIS: false when it did not fit whole (a stored
    // address is then left cut and terminated in the buffer) or is not known.
    bool GetCurrentUrl(char* buffer, size_t size);
    std::string GetCurrentUrlString();
    // The profile's preferred colour scheme, dark or light; nothing where the runtime
    // has no profile.
    void ApplyPreferredColorScheme(bool dark);
    // Registers the colour-scheme style for every new document, once per panel.
    void InstallThemeHooksOnce();
    // The preferred colour scheme, then the page's own theme switch and stored choice.
    void SetDarkTheme(bool dark);

    // The runtime's completions and events; each answers S_OK.
    HRESULT OnEnvironmentCreated(HRESULT result, ICoreWebView2Environment* environment);
    HRESULT OnControllerCreated(HRESULT result, ICoreWebView2Controller* controller);
    HRESULT OnNavigationStarting(ICoreWebView2* sender,
                                 ICoreWebView2NavigationStartingEventArgs* args);
    HRESULT OnSourceChanged(ICoreWebView2* sender, ICoreWebView2SourceChangedEventArgs* args);
    HRESULT OnWebMessageReceived(ICoreWebView2* sender,
                                 ICoreWebView2WebMessageReceivedEventArgs* args);
    HRESULT OnExecuteScriptCompleted(HRESULT result, const wchar_t* resultAsJson);

private:
    void StartBrowser(HWND hwnd);
    void SubscribeAndOpen(HWND hwnd);
    // One log line of why the panel has no browser; then the panel says so and tells
    // its parent.
    void GiveUpBrowser(HWND hwnd, const char* step, HRESULT result);

    ZApliElement* apli;  // not owned
    char currentPage[260];
    char currentUrl[260];
    unsigned char themeHooksInstalled;
    bool noBrowser = false;
    Colorable noBrowserEdge;
};

// Closes the process's browser, releases the runtime's objects and leaves the COM
// apartment the panels joined. Called on the UI thread before ZWebView.dll is unloaded;
// a panel created afterwards starts a new browser.
ZWEBVIEW_API void ShutdownWebView();
