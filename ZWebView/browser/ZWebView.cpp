#include "ZWebView.h"

#include <windows.h>

int nZWebView = 0;

int fnZWebView() { return 42; }

CZWebView::CZWebView() = default;

// Nothing of the browser is touched here: releasing COM objects under the loader lock
// can wait on the runtime's own threads. Programs call ShutdownWebView (AdPanel.h)
// before the library goes.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) { return TRUE; }
