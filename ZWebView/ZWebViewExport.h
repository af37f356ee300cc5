// Export macro of the browser-panel library: classes and functions marked ZWEBVIEW_API
// are exported from ZWebView.dll and imported by the programs.
#pragma once

#ifdef ZWEBVIEW_BUILDING
#define ZWEBVIEW_API __declspec(dllexport)
#else
#define ZWEBVIEW_API __declspec(dllimport)
#endif
