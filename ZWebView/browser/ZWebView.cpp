#include "ZWebView.h"

#include <windows.h>

#include "browser/Browser.h"

int nZWebView = 0;

int fnZWebView() { return 42; }

CZWebView::CZWebView() = default;

// The browser is released when the library is unloaded by FreeLibrary; at process exit
// the runtime's own module may already be gone, so nothing of it is touched then.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* reserved)
{
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) browser::ReleaseAll();
    return TRUE;
}
