/*
 * Puts the WebView2 browser into a panel window and paints a notice in its place when none can be
 * made. Creation is a chain of asynchronous steps: OnCreate calls StartBrowser, whose completion
 * reaches OnEnvironmentCreated, then OnControllerCreated, then SubscribeAndOpen; a creation step
 * that fails ends in GiveUpBrowser. The controller and the web view are held by the browser
 * namespace for the whole process, so the navigation methods act on whichever view is current and
 * do nothing while there is none. The callbacks carry a PanelRef instead of a bare pointer, so a
 * completion that arrives after the window has gone does not reach the panel.
 */
#include "AdPanel.h"

#include <shlobj.h>

#include <mbstring.h>

#include <cstdio>
#include <cstring>

#include "ZApliElement.h"
#include "ZPainter.h"
#include "ZSjisText.h"
#include "browser/Browser.h"
#include "browser/ComCallback.h"
#include "browser/PanelWindow.h"

using browser::Com;

namespace {

// Capacity in bytes of the address buffers. The terminator counts, so an address keeps at most 259
// bytes.
constexpr size_t kText = 260;
// The edge of a panel without a browser: the grey of the head bar's lines.
constexpr COLORREF kNoBrowserEdgeCr = 0xE0E0E0;

// The client rectangle starts at 0,0, which makes it usable directly as bounds within the parent
// window. Sizes that arrive before the controller exists are dropped here, so SubscribeAndOpen
// calls this again once there is one.
void FitBounds(HWND hwnd)
{
    ICoreWebView2Controller* controller = browser::Controller();
    if (!controller) return;
    RECT client;
    GetClientRect(hwnd, &client);
    controller->put_Bounds(client);
}

}  // namespace

AdPanel::AdPanel(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZPanelX(caption, left, top, width, height), apli(apli), currentPage{}, currentUrl{},
      themeHooksInstalled(0)
{
    noBrowserEdge.SetDefCr(kNoBrowserEdgeCr);
    // Without apli the panel keeps the colours it got from ZPanelX.
    if (apli) {
        GetBackGroundC()->SetDefCr(apli->GetWhiteCr());
        GetPenC()->SetDefCr(apli->GetWhiteCr());
    }
}

AdPanel::~AdPanel() = default;

void AdPanel::Show(HWND parent, int id) { browser::ShowPanelWindow(this, "AdPanel", parent, id); }

// Only stores the address; it is loaded by SubscribeAndOpen or a later goHome. Null is stored as
// the empty string.
void AdPanel::SetCurrentPage(const char* text) { sjis::Copy(currentPage, kText, text ? text : ""); }

// Returns 0 even when the browser cannot be started, because -1 from WM_CREATE would destroy the
// window that has to show the notice.
LRESULT AdPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPanelX::OnCreate(hwnd, wParam, lParam);
    StartBrowser(hwnd);
    return 0;
}

// Logs the step and its code, for example 0x80004003 for E_POINTER, and sets the flag that
// switches Draw to the notice. The parent then gets a WM_COMMAND whose lParam is the panel's
// window, which tells it which panel has no browser.
void AdPanel::GiveUpBrowser(HWND hwnd, const char* step, HRESULT result)
{
    char line[160];
    std::snprintf(line, sizeof line, "ブラウザを表示できません: %s (0x%08lX)", step,
                  static_cast<unsigned long>(result));
    OutputDebugStringA(line);
    if (apli) apli->UpdLog(line);
    noBrowser = true;
    // The window may already be gone when a late completion fails. The log and the flag are done
    // by then; just the repaint and the message need a window.
    if (!hwnd || !IsWindow(hwnd)) return;
    InvalidateRect(hwnd, nullptr, TRUE);
    // Posted: the parent may still be making its own window when the loader says no at once.
    if (HWND parent = GetParent(hwnd))
        PostMessageA(parent, WM_COMMAND, ADPANEL_NO_BROWSER, reinterpret_cast<LPARAM>(hwnd));
}

void AdPanel::Draw(HDC hdc, RECT* rect)
{
    if (!noBrowser) {
        ZPanelX::Draw(hdc, rect);
        return;
    }
    RECT face{0, 0, rect->right, rect->bottom};
    DrawZLabelX(hdc, &face, &noBrowserEdge, GetBackGroundC(), GetFontable(), ADPANEL_NO_BROWSER_TEXT, 0, 1);
}

// The order matters: COM must be ready before the runtime is asked for anything, and the folder
// must be known before the environment is requested. On success this returns before any browser
// exists.
void AdPanel::StartBrowser(HWND hwnd)
{
    HRESULT result = browser::EnterApartment();
    if (FAILED(result)) {
        GiveUpBrowser(hwnd, result == RPC_E_CHANGED_MODE
                         ? "このスレッドはCOMのマルチスレッドアパートメントです（シングルスレッドアパートメントが必要です）"
                         : "COMを初期化できません",
                     result);
        return;
    }
    wchar_t appData[MAX_PATH] = {};
    result = SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    if (FAILED(result)) {
        GiveUpBrowser(hwnd, "アプリケーションデータのフォルダがありません", result);
        return;
    }
    std::wstring folder = std::wstring(appData) + L"\\ZWebView\\WebView2";
    // MAX_PATH is 260 and includes the terminator, so a folder name of 259 characters passes and
    // one of 260 is refused.
    if (folder.size() >= MAX_PATH) {
        GiveUpBrowser(hwnd, "ユーザーデータのフォルダ名が長すぎます", E_INVALIDARG);
        return;
    }
    browser::PanelRef ref(this, hwnd);
    // The handler is born with one reference, which this holder gives back at scope end. The
    // runtime keeps its own reference until the completion has run, so the handler outlives this
    // function, and for that reason ref is captured by value.
    Com<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler> done(new browser::EnvironmentCreated(
        [ref](HRESULT r, ICoreWebView2Environment* environment) {
            if (AdPanel* panel = ref.Get()) panel->OnEnvironmentCreated(r, environment);
            return S_OK;
        }));
    result = browser::CreateEnvironment(folder.c_str(), done.get());
    if (FAILED(result)) GiveUpBrowser(hwnd, "WebView2ランタイムがありません", result);
}

HRESULT AdPanel::OnEnvironmentCreated(HRESULT result, ICoreWebView2Environment* environment)
{
    // A success code with a null pointer is reported as E_POINTER, since logging the success code
    // would hide the failure.
    if (FAILED(result) || !environment) {
        GiveUpBrowser(GetHWND(), "WebView2の環境を作成できません", FAILED(result) ? result : E_POINTER);
        return S_OK;
    }
    HWND hwnd = GetHWND();
    browser::PanelRef ref(this, hwnd);
    Com<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler> done(new browser::ControllerCreated(
        [ref](HRESULT r, ICoreWebView2Controller* controller) {
            if (AdPanel* panel = ref.Get()) panel->OnControllerCreated(r, controller);
            return S_OK;
        }));
    result = environment->CreateCoreWebView2Controller(hwnd, done.get());
    if (FAILED(result)) GiveUpBrowser(GetHWND(), "WebView2のコントローラを作成できません", result);
    return S_OK;
}

HRESULT AdPanel::OnControllerCreated(HRESULT result, ICoreWebView2Controller* controller)
{
    if (FAILED(result) || !controller) {
        GiveUpBrowser(GetHWND(), "WebView2のコントローラを作成できません", FAILED(result) ? result : E_POINTER);
        return S_OK;
    }
    // The controller is lent for this call, so Replace must take its own reference before the
    // callback returns. WebView() then shows whether the view could be fetched as well.
    browser::Replace(controller);
    if (!browser::WebView()) {
        GiveUpBrowser(GetHWND(), "WebView2のビューがありません", E_POINTER);
        return S_OK;
    }
    SubscribeAndOpen(GetHWND());
    return S_OK;
}

// Registration tokens are not kept: the subscriptions live as long as the web view.
void AdPanel::SubscribeAndOpen(HWND hwnd)
{
    ICoreWebView2* view = browser::WebView();
    browser::PanelRef ref(this, hwnd);
    // One token serves all the subscriptions below, each overwriting the value of the one before.
    ZWv2EventToken token{};

    // Subscribed before Navigate so that the first change of address is already recorded in
    // currentUrl.
    Com<ICoreWebView2SourceChangedEventHandler> sourceChanged(new browser::SourceChanged(
        [ref](ICoreWebView2* sender, ICoreWebView2SourceChangedEventArgs* args) {
            if (AdPanel* panel = ref.Get()) panel->OnSourceChanged(sender, args);
            return S_OK;
        }));
    view->add_SourceChanged(sourceChanged.get(), &token);

    Com<ICoreWebView2Settings> settings;
    if (SUCCEEDED(view->get_Settings(settings.Put())) && settings) {
        settings->put_IsScriptEnabled(TRUE);
        settings->put_AreDefaultScriptDialogsEnabled(TRUE);
        settings->put_IsWebMessageEnabled(TRUE);
    }
    // A script added this way runs only in documents created afterwards, so the hook has to be in
    // place before the first page is requested.
    InstallThemeHooksOnce();
    FitBounds(hwnd);
    view->Navigate(browser::Widen(currentPage).c_str());

    Com<ICoreWebView2NavigationStartingEventHandler> starting(new browser::NavigationStarting(
        [ref](ICoreWebView2* sender, ICoreWebView2NavigationStartingEventArgs* args) {
            if (AdPanel* panel = ref.Get()) return panel->OnNavigationStarting(sender, args);
            // A panel that is gone still keeps its browser to https.
            LPWSTR uri = nullptr;
            if (args && SUCCEEDED(args->get_Uri(&uri)) && !browser::IsHttpsAddress(uri))
                args->put_Cancel(TRUE);
            CoTaskMemFree(uri);
            return S_OK;
        }));
    view->add_NavigationStarting(starting.get(), &token);
    // Freezing the Object constructor keeps page scripts from replacing its static functions, such
    // as Object.keys. Its prototype is a separate object and stays changeable.
    view->AddScriptToExecuteOnDocumentCreated(L"Object.freeze(Object);", nullptr);

    Com<ICoreWebView2ExecuteScriptCompletedHandler> executed(new browser::ScriptExecuted(
        [ref](HRESULT r, LPCWSTR json) {
            if (AdPanel* panel = ref.Get()) panel->OnExecuteScriptCompleted(r, json);
            return S_OK;
        }));
    view->ExecuteScript(L"window.document.URL;", executed.get());

    Com<ICoreWebView2WebMessageReceivedEventHandler> message(new browser::WebMessageReceived(
        [ref](ICoreWebView2* sender, ICoreWebView2WebMessageReceivedEventArgs* args) {
            if (AdPanel* panel = ref.Get()) panel->OnWebMessageReceived(sender, args);
            return S_OK;
        }));
    view->add_WebMessageReceived(message.get(), &token);
}

HRESULT AdPanel::OnNavigationStarting(ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args)
{
    if (!args) return S_OK;
    LPWSTR uri = nullptr;
    HRESULT result = args->get_Uri(&uri);
    // An address that cannot be read is treated like a foreign scheme and cancelled. The free
    // below runs on both paths, as CoTaskMemFree accepts null.
    if (FAILED(result) || !browser::IsHttpsAddress(uri)) args->put_Cancel(TRUE);
    CoTaskMemFree(uri);
    return S_OK;
}

// Fills the copy that GetCurrentUrl prefers. When the source cannot be read, the former address
// stays.
HRESULT AdPanel::OnSourceChanged(ICoreWebView2* sender, ICoreWebView2SourceChangedEventArgs*)
{
    if (!sender) return S_OK;
    LPWSTR uri = nullptr;
    if (SUCCEEDED(sender->get_Source(&uri)) && uri)
        sjis::Copy(currentUrl, kText, browser::Narrow(uri).c_str());
    CoTaskMemFree(uri);
    return S_OK;
}

// Only a message sent as a string is echoed; one sent as JSON has no string form.
HRESULT AdPanel::OnWebMessageReceived(ICoreWebView2* sender,
                                      ICoreWebView2WebMessageReceivedEventArgs* args)
{
    if (!sender || !args) return S_OK;
    LPWSTR text = nullptr;
    if (SUCCEEDED(args->TryGetWebMessageAsString(&text)) && text) sender->PostWebMessageAsString(text);
    CoTaskMemFree(text);
    return S_OK;
}

HRESULT AdPanel::OnExecuteScriptCompleted(HRESULT, const wchar_t*) { return S_OK; }

LRESULT AdPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPanelX::OnSize(hwnd, wParam, lParam);
    FitBounds(hwnd);
    return 0;
}

// Passes commands on to the parent unchanged and waits for it, but drops its answer.
LRESULT AdPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 0;
}

// Unlike NavigateTo this does not compare addresses, so it loads the page again even when it is
// already showing.
void AdPanel::goHome()
{
    if (ICoreWebView2* view = browser::WebView()) view->Navigate(browser::Widen(currentPage).c_str());
}

void AdPanel::goBack()
{
    ICoreWebView2* view = browser::WebView();
    BOOL can = FALSE;
    // can stays FALSE when the query fails, so no move is made without a confirmed history entry.
    if (view && SUCCEEDED(view->get_CanGoBack(&can)) && can) view->GoBack();
}

void AdPanel::goFoward()
{
    ICoreWebView2* view = browser::WebView();
    BOOL can = FALSE;
    if (view && SUCCEEDED(view->get_CanGoForward(&can)) && can) view->GoForward();
}

void AdPanel::reload()
{
    if (ICoreWebView2* view = browser::WebView()) view->Reload();
}

// Asking for the page already shown does nothing. The comparison ignores letter case, so paths
// ending in /News and /news count as the same page, and it works on multibyte characters, so a
// trail byte is not mistaken for a letter.
void AdPanel::NavigateTo(const char* url)
{
    ICoreWebView2* view = browser::WebView();
    if (!view || !url) return;
    char shown[kText];
    // A failed GetCurrentUrl may leave a cut address in the buffer; clearing it avoids a match
    // against half an address.
    if (!GetCurrentUrl(shown, sizeof shown)) shown[0] = '\0';
    if (_mbsicmp(reinterpret_cast<const unsigned char*>(shown),
                 reinterpret_cast<const unsigned char*>(url)) == 0)
        return;
    view->Navigate(browser::Widen(url).c_str());
}

// True means the whole address fitted: 20 bytes need a size of 21. On failure the buffer differs
// by path: the recorded address is still copied as far as it fits, while one read from the view
// leaves the buffer untouched.
bool AdPanel::GetCurrentUrl(char* buffer, size_t size)
{
    if (!buffer || size == 0) return false;
    if (currentUrl[0]) {
        sjis::Copy(buffer, size, currentUrl);
        return std::strlen(currentUrl) < size;
    }
    ICoreWebView2* view = browser::WebView();
    if (!view) return false;
    LPWSTR uri = nullptr;
    if (FAILED(view->get_Source(&uri)) || !uri) return false;
    std::string text = browser::Narrow(uri);
    CoTaskMemFree(uri);
    if (text.size() + 1 > size) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

std::string AdPanel::GetCurrentUrlString()
{
    char text[kText];
    return GetCurrentUrl(text, sizeof text) ? std::string(text) : std::string();
}

void AdPanel::ApplyPreferredColorScheme(bool dark)
{
    ICoreWebView2* view = browser::WebView();
    if (!view) return;
    Com<ICoreWebView2_13> view13;
    // A runtime too old for this interface refuses the query, and the colour scheme is then left
    // as it is.
    if (FAILED(view->QueryInterface(IID_ICoreWebView2_13, reinterpret_cast<void**>(view13.Put()))) || !view13)
        return;
    Com<ICoreWebView2Profile> profile;
    if (FAILED(view13->get_Profile(profile.Put())) || !profile) return;
    profile->put_PreferredColorScheme(dark ? COREWEBVIEW2_PREFERRED_COLOR_SCHEME_DARK
                                           : COREWEBVIEW2_PREFERRED_COLOR_SCHEME_LIGHT);
}

void AdPanel::InstallThemeHooksOnce()
{
    ICoreWebView2* view = browser::WebView();
    if (!view || themeHooksInstalled) return;
    // Set before the call, because each further registration would add one more style element to
    // every new document.
    themeHooksInstalled = 1;
    view->AddScriptToExecuteOnDocumentCreated(browser::ThemeHookScript(), nullptr);
}

// Works on two levels: the profile's scheme answers the page's colour-scheme media queries, and
// the script switches a theme the page manages itself.
void AdPanel::SetDarkTheme(bool dark)
{
    ICoreWebView2* view = browser::WebView();
    if (!view) return;
    ApplyPreferredColorScheme(dark);
    view->ExecuteScript(browser::ThemeScript(dark).c_str(), nullptr);
}

void ShutdownWebView() { browser::Shutdown(); }
