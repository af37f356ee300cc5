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
// At library unload.
void ReleaseAll();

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
