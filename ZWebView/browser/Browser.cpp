/*
 * Holds the one controller and web view of the process and does the work around them: loading the
 * runtime's loader, joining the COM apartment, converting text, and testing addresses. The two
 * pointers own a reference each and are exchanged together by Replace, so the view belongs to the
 * controller beside it. EnterApartment and Shutdown have to run on the same thread, since the join
 * count is kept per thread.
 */
#include "browser/Browser.h"

#include <cwchar>

namespace browser {
namespace {

ICoreWebView2Controller* g_controller = nullptr;
ICoreWebView2* g_webView = nullptr;
// How often the panels joined this thread's apartment.
thread_local int t_comJoins = 0;

constexpr int kMaxChars = 259;

}  // namespace

HRESULT CreateEnvironment(const wchar_t* userDataFolder,
                          ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler)
{
    // Kept loaded for the rest of the process: the runtime's objects live in it.
    static HMODULE loader = LoadLibraryA("WebView2Loader.dll");
    // The load is tried once; a failure is remembered in the static, and later calls return the
    // same error.
    if (!loader) return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
    auto create = reinterpret_cast<CreateCoreWebView2EnvironmentWithOptionsFunction>(
        reinterpret_cast<void*>(GetProcAddress(loader, "CreateCoreWebView2EnvironmentWithOptions")));
    if (!create) return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
    return create(nullptr, userDataFolder, nullptr, handler);
}

ICoreWebView2Controller* Controller() { return g_controller; }
ICoreWebView2* WebView() { return g_webView; }

void Replace(ICoreWebView2Controller* controller)
{
    // The new reference is taken before the old one is released, so passing the controller already
    // held does not destroy it.
    controller->AddRef();
    if (g_controller) g_controller->Release();
    g_controller = controller;
    if (g_webView) g_webView->Release();
    g_webView = nullptr;
    if (FAILED(controller->get_CoreWebView2(&g_webView))) g_webView = nullptr;
}

HRESULT EnterApartment()
{
    // S_FALSE, for a thread already in such an apartment, also counts as success and needs its own
    // CoUninitialize.
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(result)) return result;
    // Balanced by Shutdown on this thread (S_FALSE joins count as well).
    ++t_comJoins;
    return S_OK;
}

void Shutdown()
{
    // Close ends the browser while its pointers are still valid. The apartment is left last,
    // because the releases before it still call into COM objects.
    if (g_controller) g_controller->Close();
    if (g_webView) g_webView->Release();
    g_webView = nullptr;
    if (g_controller) g_controller->Release();
    g_controller = nullptr;
    for (; t_comJoins > 0; --t_comJoins) CoUninitialize();
}

std::wstring Widen(const char* text)
{
    if (!text || !*text) return std::wstring();
    // With length -1 the count includes the terminator: "abc" gives 4, and the resize below brings
    // the string back to 3.
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
    wide.resize(n - 1);
    if (wide.size() > kMaxChars) wide.resize(kMaxChars);
    return wide;
}

std::string Narrow(const wchar_t* text)
{
    if (!text || !*text) return std::string();
    int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string narrow(n, '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), n, nullptr, nullptr);
    narrow.resize(n - 1);
    return narrow;
}

// The scheme is everything before the first colon; "https-x:" or "httpsfoo:" is
// another scheme, not https.
bool IsHttpsAddress(const wchar_t* uri)
{
    if (!uri) return false;
    const wchar_t* colon = std::wcschr(uri, L':');
    // For "https:" the colon is at index 5; for "httpsfoo:" it is at 8, so the address is refused
    // before the letters are compared.
    return colon && colon - uri == 5 && _wcsnicmp(uri, L"https", 5) == 0;
}

const wchar_t* ThemeHookScript()
{
    return L"(function(){try{"
           L"var s=document.createElement('style');"
           L"s.setAttribute('data-host-theme-hook','1');"
           L"s.textContent=':root{color-scheme:light dark;}"
           L"html[data-theme=\"dark\"]{color-scheme:dark;}"
           L"html[data-theme=\"light\"]{color-scheme:light;}';"
           L"document.documentElement.appendChild(s);"
           L"}catch(e){}})();";
}

std::wstring ThemeScript(bool dark)
{
    // The storage writes have their own try blocks, so a page that denies storage still gets its
    // attribute and switch changed. For dark the text ends in "})(true);", which calls the
    // function at once.
    return std::wstring(
               L"(function(dark){try{"
               L"var v=JSON.stringify({nightShift:!!dark,autoToggleAt:0});"
               L"try{localStorage.setItem('theme',v);}catch(e){}"
               L"try{sessionStorage.setItem('theme',v);}catch(e){}"
               L"document.documentElement.setAttribute('data-theme',dark?'dark':'light');"
               L"var t=document.getElementById('theme-switch');"
               L"if(t){t.checked=!!dark;t.dispatchEvent(new Event('change'));}"
               L"}catch(e){}})(") +
           (dark ? L"true" : L"false") + L");";
}

}  // namespace browser
