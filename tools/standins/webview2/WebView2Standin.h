// What tests ask of the browser runtime's stand-in loader (WebView2Loader.dll built from
// tools/standins/webview2): every call the library makes is recorded as one line,
// "Name(arguments)"; tests choose how creation goes and fire what a page would do.
// Everything runs on the thread that created the browser; completions and navigations
// arrive later through that thread's message loop, as the runtime delivers them.
#pragma once

#include <windows.h>

#ifdef ZWV2_STANDIN_BUILDING
#define ZWV2_STANDIN_API extern "C" __declspec(dllexport)
#else
#define ZWV2_STANDIN_API extern "C" __declspec(dllimport)
#endif

// Forgets the recorded calls and restores the default creation: everything succeeds,
// the web view offers ICoreWebView2_13 and a profile.
ZWV2_STANDIN_API void ZWv2Standin_Reset();
// loader: the loader's own result (a failure returns at once and never calls the
// handler, as when no runtime is installed); environment, controller: the result code
// the completion handlers get (a failure delivers no object).
ZWV2_STANDIN_API void ZWv2Standin_SetCreation(HRESULT loader, HRESULT environment,
                                              HRESULT controller);
// Whether new web views answer ICoreWebView2_13, and whether it gives a profile.
ZWV2_STANDIN_API void ZWv2Standin_SetProfileSupport(int offer13, int offerProfile);

ZWV2_STANDIN_API int ZWv2Standin_CallCount();
// The i-th recorded call, valid until the next call is recorded or the log is reset.
ZWV2_STANDIN_API const wchar_t* ZWv2Standin_Call(int i);

// The newest web view still alive (null-safe: each call says -1 without one).
ZWV2_STANDIN_API int ZWv2Standin_HasWebView();
// The page goes to `uri` by itself (a link): NavigationStarting is raised now; 1 when
// the navigation went ahead (the source changed), 0 when a handler cancelled it.
ZWV2_STANDIN_API int ZWv2Standin_FireNavigation(const wchar_t* uri);
// The page posts a message: as a string (asString 1) or as JSON (0), which
// TryGetWebMessageAsString refuses. Delivered only while web messages are enabled;
// returns the number of handlers that heard it.
ZWV2_STANDIN_API int ZWv2Standin_FireWebMessage(const wchar_t* message, int asString);
// The web view's address, bounds, colour scheme and live controllers.
ZWV2_STANDIN_API int ZWv2Standin_Source(wchar_t* buffer, int size);
ZWV2_STANDIN_API int ZWv2Standin_Bounds(RECT* bounds);
ZWV2_STANDIN_API int ZWv2Standin_ColorScheme();
ZWV2_STANDIN_API int ZWv2Standin_LiveControllers();
