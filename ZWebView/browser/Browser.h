// Inside the library: the process's one runtime controller and web view, the text
// conversions between the panels' Shift-JIS and the runtime's UTF-16, and which
// addresses may load.
#pragma once

#include <windows.h>

#include <string>

#include "browser/CoreWebView2.h"

namespace browser {

// Null until a controller was created.
ICoreWebView2Controller* Controller();
ICoreWebView2* WebView();
// Keeps `controller` and its web view in place of the previous ones, which are released.
void Replace(ICoreWebView2Controller* controller);

// The single-threaded apartment the runtime needs on the thread that creates a browser:
// joined (S_OK, counted for Shutdown) or already there; RPC_E_CHANGED_MODE when the
// thread is in a multithreaded apartment, where no browser can be made.
HRESULT EnterApartment();
// The loader's CreateCoreWebView2EnvironmentWithOptions, with no browser folder and no
// options. The loader, WebView2Loader.dll, is found when first asked for, by the search
// the programs' own DLLs get; where it is missing (no runtime installed with it) the
// result is the failure of its load, and the program runs on without a browser.
HRESULT CreateEnvironment(const wchar_t* userDataFolder,
                          ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler);

// Closes the browser, releases the controller and the web view, and leaves the
// apartment as often as EnterApartment joined it on this thread.
void Shutdown();

// Shift-JIS (the ANSI code page) to UTF-16, at most 259 characters.
std::wstring Widen(const char* text);
// UTF-16 to Shift-JIS, whole.
std::string Narrow(const wchar_t* text);

// True only for an address whose scheme is https, in any letter case.
bool IsHttpsAddress(const wchar_t* uri);

// The script that gives every new document the colour-scheme style of data-theme, and
// the one that switches the page's theme now.
const wchar_t* ThemeHookScript();
std::wstring ThemeScript(bool dark);

}  // namespace browser
