// The browser runtime's COM interfaces that the library speaks, declared here in the
// runtime's published order so that the vtables match the runtime's objects slot for
// slot, with the runtime's interface identifiers. Slots the library never calls are
// declared with plain parameter types through the ZWV2_*_SLOTS lists, which the
// runtime's stand-in also expands, so both sides keep one order.
//
// Strings handed out by the runtime (get_Source, get_Uri, TryGetWebMessageAsString)
// are CoTaskMemAlloc'd and freed by the caller with CoTaskMemFree.
#pragma once

#include <windows.h>
#include <objbase.h>

// The runtime's IIDs, and IidOf<I>() to reach them from templates.
template <class I>
constexpr const IID& IidOf();

// Each use does three things for one interface: it declares the struct, so that signatures can
// name it before its definition, defines its IID constant, and specialises IidOf to return that
// constant. The constant is inline, so all sources that include the header share one object. IidOf
// has no general definition, so a template that needs the IID of an interface not listed here does
// not build.
#define ZWV2_INTERFACE(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8)            \
    struct name;                                                                   \
    inline constexpr IID IID_##name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}; \
    template <>                                                                    \
    constexpr const IID& IidOf<name>() { return IID_##name; }

// An identifier is compared as a whole 16-byte value, so one wrong digit is enough for a query to
// end in E_NOINTERFACE. ApplyPreferredColorScheme hands the one of ICoreWebView2_13 to the
// runtime, while a handler's own is what Callback::QueryInterface accepts besides IUnknown.
ZWV2_INTERFACE(ICoreWebView2Environment, 0xb96d755e, 0x0319, 0x4e92, 0xa2, 0x96, 0x23, 0x43, 0x6f, 0x46, 0xa1, 0xfc)
ZWV2_INTERFACE(ICoreWebView2Controller, 0x4d00c0d1, 0x9434, 0x4eb6, 0x80, 0x78, 0x86, 0x97, 0xa5, 0x60, 0x33, 0x4f)
ZWV2_INTERFACE(ICoreWebView2, 0x76eceacb, 0x0462, 0x4d94, 0xac, 0x83, 0x42, 0x3a, 0x67, 0x93, 0x77, 0x5e)
ZWV2_INTERFACE(ICoreWebView2_13, 0xf75f09a8, 0x667e, 0x4983, 0x88, 0xd6, 0xc8, 0x77, 0x3f, 0x31, 0x5e, 0x84)
ZWV2_INTERFACE(ICoreWebView2Settings, 0xe562e4f0, 0xd7fa, 0x43ac, 0x8d, 0x71, 0xc0, 0x51, 0x50, 0x49, 0x9f, 0x00)
ZWV2_INTERFACE(ICoreWebView2Profile, 0x79110ad3, 0xcd5d, 0x4373, 0x8b, 0xc3, 0xc6, 0x06, 0x58, 0xf1, 0x7a, 0x5f)
ZWV2_INTERFACE(ICoreWebView2NavigationStartingEventArgs, 0x5b495469, 0xe119, 0x438a, 0x9b, 0x18, 0x76, 0x04, 0xf2, 0x5f, 0x2e, 0x49)
ZWV2_INTERFACE(ICoreWebView2SourceChangedEventArgs, 0x31e0e545, 0x1dba, 0x4266, 0x89, 0x14, 0xf6, 0x38, 0x48, 0xa1, 0xf7, 0xd7)
ZWV2_INTERFACE(ICoreWebView2WebMessageReceivedEventArgs, 0x0f99a40c, 0xe962, 0x4207, 0x9e, 0x92, 0xe3, 0xd5, 0x42, 0xef, 0xf8, 0x49)
ZWV2_INTERFACE(ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, 0x4e8a3389, 0xc9d8, 0x4bd2, 0xb6, 0xb5, 0x12, 0x4f, 0xee, 0x6c, 0xc1, 0x4d)
ZWV2_INTERFACE(ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, 0x6c4819f3, 0xc9b7, 0x4260, 0x81, 0x27, 0xc9, 0xf5, 0xbd, 0xe7, 0xf6, 0x8c)
ZWV2_INTERFACE(ICoreWebView2NavigationStartingEventHandler, 0x9adbe429, 0xf36d, 0x432b, 0x9d, 0xdc, 0xf8, 0x88, 0x1f, 0xbd, 0x76, 0xe3)
ZWV2_INTERFACE(ICoreWebView2SourceChangedEventHandler, 0x3c067f9f, 0x5388, 0x4772, 0x8b, 0x48, 0x79, 0xf7, 0xef, 0x1a, 0xb3, 0x7c)
ZWV2_INTERFACE(ICoreWebView2WebMessageReceivedEventHandler, 0x57213f19, 0x00e6, 0x49fa, 0x8e, 0x07, 0x89, 0x8e, 0xa0, 0x1e, 0xcb, 0xd2)
ZWV2_INTERFACE(ICoreWebView2ExecuteScriptCompletedHandler, 0x49511172, 0xcc67, 0x4bca, 0x99, 0x23, 0x13, 0x71, 0x12, 0xf4, 0xc4, 0xcc)
ZWV2_INTERFACE(ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler, 0xb99369f3, 0x9b11, 0x47b5, 0xbc, 0x6f, 0x8e, 0x78, 0x95, 0xfc, 0xea, 0x17)
struct ICoreWebView2EnvironmentOptions;  // never passed: the library gives none

#undef ZWV2_INTERFACE

// The runtime's event registration token.
struct ZWv2EventToken {
    // Eight bytes, written by an add_ slot and passed by value to the matching remove_ slot, so
    // the size is part of the argument layout of that call.
    INT64 value;
};

// The values cross the COM boundary as plain integers, so the numbers must stay as they are.
enum COREWEBVIEW2_PREFERRED_COLOR_SCHEME {
    // Leaves the choice to the system's setting. ApplyPreferredColorScheme passes one of the other
    // two, so its call ends this state.
    COREWEBVIEW2_PREFERRED_COLOR_SCHEME_AUTO = 0,
    COREWEBVIEW2_PREFERRED_COLOR_SCHEME_LIGHT = 1,
    COREWEBVIEW2_PREFERRED_COLOR_SCHEME_DARK = 2,
};

// Slot declarations: ZWV2_PURE in the interfaces below, a stub in the stand-in.
#define ZWV2_PURE(name, params) virtual HRESULT STDMETHODCALLTYPE name params = 0;

// Handlers: Invoke(result code, result) for completions, Invoke(sender, args) for events.
struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler : IUnknown {
    // Slot 3 of the vtable, counted from 0, after IUnknown's QueryInterface, AddRef and Release.
    // The parameters must agree with those listed in browser::EnvironmentCreated, or the override
    // in Callback does not compile.
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode, ICoreWebView2Environment* env) = 0;
};
struct ICoreWebView2CreateCoreWebView2ControllerCompletedHandler : IUnknown {
    // ctl is lent for the length of the call; whoever keeps it needs a reference of its own, as
    // browser::Replace takes.
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode, ICoreWebView2Controller* ctl) = 0;
};
struct ICoreWebView2NavigationStartingEventHandler : IUnknown {
    // Runs before the navigation goes on, so a put_Cancel made inside Invoke still stops it.
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2NavigationStartingEventArgs* args) = 0;
};
struct ICoreWebView2SourceChangedEventHandler : IUnknown {
    // sender is the view whose address changed. The new address has to be read from it with
    // get_Source, since args carries just a flag.
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2SourceChangedEventArgs* args) = 0;
};
struct ICoreWebView2WebMessageReceivedEventHandler : IUnknown {
    // The message is read from args and an answer goes out through sender, so a handler needs no
    // view pointer of its own.
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2WebMessageReceivedEventArgs* args) = 0;
};
struct ICoreWebView2ExecuteScriptCompletedHandler : IUnknown {
    // The value arrives as JSON text, so a string keeps its quotes: a script whose result is ab
    // delivers four characters.
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode, LPCWSTR resultObjectAsJson) = 0;
};
struct ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler : IUnknown {
    // id is what RemoveScriptToExecuteOnDocumentCreated needs to take the script out again.
    // AdPanel passes null for this handler, so its scripts stay as long as the view.
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode, LPCWSTR id) = 0;
};

// X is applied to each entry in turn. The parameter list stands in its own parentheses so that its
// commas do not split the macro's arguments; with ZWV2_PURE the second entry becomes a pure
// virtual get_BrowserVersionString taking LPWSTR*. The entries fill slots 4 to 7.
#define ZWV2_ENVIRONMENT_SLOTS(X)                          \
    X(CreateWebResourceResponse, (void*, int, LPCWSTR, LPCWSTR, void**)) \
    X(get_BrowserVersionString, (LPWSTR*))                  \
    X(add_NewBrowserVersionAvailable, (void*, ZWv2EventToken*)) \
    X(remove_NewBrowserVersionAvailable, (ZWv2EventToken))

// The list must follow the called method. With the list first, CreateCoreWebView2Controller would
// move from slot 3 to slot 7, and the call would reach the runtime's
// remove_NewBrowserVersionAvailable.
struct ICoreWebView2Environment : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
        HWND parentWindow, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) = 0;
    ZWV2_ENVIRONMENT_SLOTS(ZWV2_PURE)
};

// Slots 3 to 5, which bring put_Bounds to slot 6.
#define ZWV2_CONTROLLER_SLOTS_A(X)                  \
    X(get_IsVisible, (BOOL*))                       \
    X(put_IsVisible, (BOOL))                        \
    X(get_Bounds, (RECT*))
// Eighteen entries, slots 7 to 24. Close, the last, is called by browser::Shutdown through this
// declaration. RECT and ZWv2EventToken go by value and need their true size, because on 32-bit
// Windows the called function removes the arguments from the stack; object pointers can be void*,
// as pointers share one width.
#define ZWV2_CONTROLLER_SLOTS_B(X)                  \
    X(get_ZoomFactor, (double*))                    \
    X(put_ZoomFactor, (double))                     \
    X(add_ZoomFactorChanged, (void*, ZWv2EventToken*)) \
    X(remove_ZoomFactorChanged, (ZWv2EventToken))   \
    X(SetBoundsAndZoomFactor, (RECT, double))       \
    X(MoveFocus, (int))                             \
    X(add_MoveFocusRequested, (void*, ZWv2EventToken*)) \
    X(remove_MoveFocusRequested, (ZWv2EventToken))  \
    X(add_GotFocus, (void*, ZWv2EventToken*))       \
    X(remove_GotFocus, (ZWv2EventToken))            \
    X(add_LostFocus, (void*, ZWv2EventToken*))      \
    X(remove_LostFocus, (ZWv2EventToken))           \
    X(add_AcceleratorKeyPressed, (void*, ZWv2EventToken*)) \
    X(remove_AcceleratorKeyPressed, (ZWv2EventToken)) \
    X(get_ParentWindow, (HWND*))                    \
    X(put_ParentWindow, (HWND))                     \
    X(NotifyParentWindowPositionChanged, ())        \
    X(Close, ())

// The order of the lines is the layout itself: after 3 slots of IUnknown, 3 of run A, put_Bounds
// and 18 of run B, get_CoreWebView2 lands in slot 25.
struct ICoreWebView2Controller : IUnknown {
    ZWV2_CONTROLLER_SLOTS_A(ZWV2_PURE)
    virtual HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) = 0;
    ZWV2_CONTROLLER_SLOTS_B(ZWV2_PURE)
    virtual HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** coreWebView2) = 0;
};

// Slot 3, with its setter following in slot 4.
#define ZWV2_SETTINGS_SLOTS_A(X) X(get_IsScriptEnabled, (BOOL*))
// Slot 5, between the setter for scripts and the one for web messages.
#define ZWV2_SETTINGS_SLOTS_B(X) X(get_IsWebMessageEnabled, (BOOL*))
// Slot 7, just ahead of put_AreDefaultScriptDialogsEnabled in slot 8.
#define ZWV2_SETTINGS_SLOTS_C(X) X(get_AreDefaultScriptDialogsEnabled, (BOOL*))
// Six getter and setter pairs in slots 9 to 20. They lie behind the last setter that AdPanel
// calls, so they do not shift a called slot.
#define ZWV2_SETTINGS_SLOTS_D(X)                        \
    X(get_IsStatusBarEnabled, (BOOL*))                  \
    X(put_IsStatusBarEnabled, (BOOL))                   \
    X(get_AreDevToolsEnabled, (BOOL*))                  \
    X(put_AreDevToolsEnabled, (BOOL))                   \
    X(get_AreDefaultContextMenusEnabled, (BOOL*))       \
    X(put_AreDefaultContextMenusEnabled, (BOOL))        \
    X(get_AreHostObjectsAllowed, (BOOL*))               \
    X(put_AreHostObjectsAllowed, (BOOL))                \
    X(get_IsZoomControlEnabled, (BOOL*))                \
    X(put_IsZoomControlEnabled, (BOOL))                 \
    X(get_IsBuiltInErrorPageEnabled, (BOOL*))           \
    X(put_IsBuiltInErrorPageEnabled, (BOOL))

// Each getter comes before its setter. With a pair exchanged, a put_ call would pass a BOOL where
// the runtime expects a pointer to write through.
struct ICoreWebView2Settings : IUnknown {
    ZWV2_SETTINGS_SLOTS_A(ZWV2_PURE)
    virtual HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL enabled) = 0;
    ZWV2_SETTINGS_SLOTS_B(ZWV2_PURE)
    virtual HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL enabled) = 0;
    ZWV2_SETTINGS_SLOTS_C(ZWV2_PURE)
    virtual HRESULT STDMETHODCALLTYPE put_AreDefaultScriptDialogsEnabled(BOOL enabled) = 0;
    ZWV2_SETTINGS_SLOTS_D(ZWV2_PURE)
};

// Slots 3 to 8. The getter of the colour scheme closes the run, so its setter follows directly in
// slot 9.
#define ZWV2_PROFILE_SLOTS(X)                           \
    X(get_ProfileName, (LPWSTR*))                       \
    X(get_IsInPrivateModeEnabled, (BOOL*))              \
    X(get_ProfilePath, (LPWSTR*))                       \
    X(get_DefaultDownloadFolderPath, (LPWSTR*))         \
    X(put_DefaultDownloadFolderPath, (LPCWSTR))         \
    X(get_PreferredColorScheme, (COREWEBVIEW2_PREFERRED_COLOR_SCHEME*))

// The scheme sits on the profile and not on a document, so it also holds for pages loaded later,
// whereas the script of SetDarkTheme acts on the page of the moment.
struct ICoreWebView2Profile : IUnknown {
    ZWV2_PROFILE_SLOTS(ZWV2_PURE)
    virtual HRESULT STDMETHODCALLTYPE put_PreferredColorScheme(
        COREWEBVIEW2_PREFERRED_COLOR_SCHEME value) = 0;
};

// Slots 4 to 7, between get_Uri and put_Cancel. The headers object has no type declared here,
// hence void**.
#define ZWV2_NAVARGS_SLOTS_A(X)                         \
    X(get_IsUserInitiated, (BOOL*))                     \
    X(get_IsRedirected, (BOOL*))                        \
    X(get_RequestHeaders, (void**))                     \
    X(get_Cancel, (BOOL*))
// Slot 9, behind put_Cancel in slot 8.
#define ZWV2_NAVARGS_SLOTS_B(X) X(get_NavigationId, (UINT64*))

struct ICoreWebView2NavigationStartingEventArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
    ZWV2_NAVARGS_SLOTS_A(ZWV2_PURE)
    virtual HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) = 0;
    ZWV2_NAVARGS_SLOTS_B(ZWV2_PURE)
};

// Slot 3. The flag is FALSE for a move within the same document, such as a change of the fragment.
#define ZWV2_SOURCEARGS_SLOTS(X) X(get_IsNewDocument, (BOOL*))

struct ICoreWebView2SourceChangedEventArgs : IUnknown {
    ZWV2_SOURCEARGS_SLOTS(ZWV2_PURE)
};

// get_Source here is the address of the document that sent the message, unlike the method of the
// same name on the view. The two entries take slots 3 and 4, so TryGetWebMessageAsString is slot
// 5.
#define ZWV2_MESSAGEARGS_SLOTS(X)                       \
    X(get_Source, (LPWSTR*))                            \
    X(get_WebMessageAsJson, (LPWSTR*))

// The JSON form exists for a message of either kind. TryGetWebMessageAsString fails when the page
// sent something other than a string, so its result has to be tested before the text is used.
struct ICoreWebView2WebMessageReceivedEventArgs : IUnknown {
    ZWV2_MESSAGEARGS_SLOTS(ZWV2_PURE)
    virtual HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* webMessageAsString) = 0;
};

// ICoreWebView2, in runs between the slots the library calls.
#define ZWV2_WEBVIEW_SLOTS_A(X) X(NavigateToString, (LPCWSTR))
// Slots 8 to 10, between add_NavigationStarting in 7 and add_SourceChanged in 11. Handlers are
// void* here, so the compiler would accept one of the wrong interface; a slot that is to be called
// needs its real handler type first.
#define ZWV2_WEBVIEW_SLOTS_B(X)                             \
    X(remove_NavigationStarting, (ZWv2EventToken))          \
    X(add_ContentLoading, (void*, ZWv2EventToken*))         \
    X(remove_ContentLoading, (ZWv2EventToken))
// Fifteen entries, slots 12 to 26: the partner of the add_SourceChanged just before the run, then
// seven add_ and remove_ pairs.
#define ZWV2_WEBVIEW_SLOTS_C(X)                             \
    X(remove_SourceChanged, (ZWv2EventToken))               \
    X(add_HistoryChanged, (void*, ZWv2EventToken*))         \
    X(remove_HistoryChanged, (ZWv2EventToken))              \
    X(add_NavigationCompleted, (void*, ZWv2EventToken*))    \
    X(remove_NavigationCompleted, (ZWv2EventToken))         \
    X(add_FrameNavigationStarting, (void*, ZWv2EventToken*)) \
    X(remove_FrameNavigationStarting, (ZWv2EventToken))     \
    X(add_FrameNavigationCompleted, (void*, ZWv2EventToken*)) \
    X(remove_FrameNavigationCompleted, (ZWv2EventToken))    \
    X(add_ScriptDialogOpening, (void*, ZWv2EventToken*))    \
    X(remove_ScriptDialogOpening, (ZWv2EventToken))         \
    X(add_PermissionRequested, (void*, ZWv2EventToken*))    \
    X(remove_PermissionRequested, (ZWv2EventToken))         \
    X(add_ProcessFailed, (void*, ZWv2EventToken*))          \
    X(remove_ProcessFailed, (ZWv2EventToken))
// Slot 28, directly after the call that adds a script; the argument is the id delivered to that
// call's handler.
#define ZWV2_WEBVIEW_SLOTS_D(X) X(RemoveScriptToExecuteOnDocumentCreated, (LPCWSTR))
// Slot 30, between ExecuteScript and Reload. The image format is an int, which has the width of
// the runtime's enum.
#define ZWV2_WEBVIEW_SLOTS_E(X)                             \
    X(CapturePreview, (int, IStream*, void*))
// Slot 32; the string form used for the echo follows in slot 33.
#define ZWV2_WEBVIEW_SLOTS_F(X) X(PostWebMessageAsJson, (LPCWSTR))
// Slots 35 to 37, which bring get_CanGoBack to slot 38.
#define ZWV2_WEBVIEW_SLOTS_G(X)                             \
    X(remove_WebMessageReceived, (ZWv2EventToken))          \
    X(CallDevToolsProtocolMethod, (LPCWSTR, LPCWSTR, void*)) \
    X(get_BrowserProcessId, (UINT32*))
// Nineteen entries, slots 42 to 60, the end of the base interface. The base methods that are
// called all lie before them, but ICoreWebView2_2 goes on at slot 61, so an entry lost here would
// shift get_Profile in ICoreWebView2_13.
#define ZWV2_WEBVIEW_SLOTS_H(X)                             \
    X(GetDevToolsProtocolEventReceiver, (LPCWSTR, void**))  \
    X(Stop, ())                                             \
    X(add_NewWindowRequested, (void*, ZWv2EventToken*))     \
    X(remove_NewWindowRequested, (ZWv2EventToken))          \
    X(add_DocumentTitleChanged, (void*, ZWv2EventToken*))   \
    X(remove_DocumentTitleChanged, (ZWv2EventToken))        \
    X(get_DocumentTitle, (LPWSTR*))                         \
    X(AddHostObjectToScript, (LPCWSTR, VARIANT*))           \
    X(RemoveHostObjectFromScript, (LPCWSTR))                \
    X(OpenDevToolsWindow, ())                               \
    X(add_ContainsFullScreenElementChanged, (void*, ZWv2EventToken*)) \
    X(remove_ContainsFullScreenElementChanged, (ZWv2EventToken)) \
    X(get_ContainsFullScreenElement, (BOOL*))               \
    X(add_WebResourceRequested, (void*, ZWv2EventToken*))   \
    X(remove_WebResourceRequested, (ZWv2EventToken))        \
    X(AddWebResourceRequestedFilter, (LPCWSTR, int))        \
    X(RemoveWebResourceRequestedFilter, (LPCWSTR, int))     \
    X(add_WindowCloseRequested, (void*, ZWv2EventToken*))   \
    X(remove_WindowCloseRequested, (ZWv2EventToken))

// The called methods and the runs A to H together fill 58 slots, 3 to 60. To call one more method,
// take it out of its run and split the run at that place, so that its slot number and those after
// it stay the same.
struct ICoreWebView2 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** settings) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* uri) = 0;
    // Returns once the navigation has been requested; what becomes of the page shows later through
    // the events.
    virtual HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) = 0;
    ZWV2_WEBVIEW_SLOTS_A(ZWV2_PURE)
    virtual HRESULT STDMETHODCALLTYPE add_NavigationStarting(
        ICoreWebView2NavigationStartingEventHandler* handler, ZWv2EventToken* token) = 0;
    ZWV2_WEBVIEW_SLOTS_B(ZWV2_PURE)
    virtual HRESULT STDMETHODCALLTYPE add_SourceChanged(
        ICoreWebView2SourceChangedEventHandler* handler, ZWv2EventToken* token) = 0;
    ZWV2_WEBVIEW_SLOTS_C(ZWV2_PURE)
    virtual HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
        LPCWSTR javaScript,
        ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) = 0;
    ZWV2_WEBVIEW_SLOTS_D(ZWV2_PURE)
    virtual HRESULT STDMETHODCALLTYPE ExecuteScript(
        LPCWSTR javaScript, ICoreWebView2ExecuteScriptCompletedHandler* handler) = 0;
    ZWV2_WEBVIEW_SLOTS_E(ZWV2_PURE)
    virtual HRESULT STDMETHODCALLTYPE Reload() = 0;
    ZWV2_WEBVIEW_SLOTS_F(ZWV2_PURE)
    virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR webMessageAsString) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_WebMessageReceived(
        ICoreWebView2WebMessageReceivedEventHandler* handler, ZWv2EventToken* token) = 0;
    ZWV2_WEBVIEW_SLOTS_G(ZWV2_PURE)
    virtual HRESULT STDMETHODCALLTYPE get_CanGoBack(BOOL* canGoBack) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CanGoForward(BOOL* canGoForward) = 0;
    // GoBack and GoForward take slots 40 and 41, behind their two queries in 38 and 39.
    virtual HRESULT STDMETHODCALLTYPE GoBack() = 0;
    virtual HRESULT STDMETHODCALLTYPE GoForward() = 0;
    ZWV2_WEBVIEW_SLOTS_H(ZWV2_PURE)
};

// The later versions, each adding its slots to the one before; the library calls only
// _13's get_Profile and asks for no version in between, so only _13 carries its IID.
#define ZWV2_WEBVIEW2_SLOTS(X)                                    \
    X(add_WebResourceResponseReceived, (void*, ZWv2EventToken*))  \
    X(remove_WebResourceResponseReceived, (ZWv2EventToken))       \
    X(NavigateWithWebResourceRequest, (void*))                    \
    X(add_DOMContentLoaded, (void*, ZWv2EventToken*))             \
    X(remove_DOMContentLoaded, (ZWv2EventToken))                  \
    X(get_CookieManager, (void**))                                \
    X(get_Environment, (ICoreWebView2Environment**))
// Slots 68 to 72, after the seven that ICoreWebView2_2 adds.
#define ZWV2_WEBVIEW3_SLOTS(X)                                    \
    X(TrySuspend, (void*))                                        \
    X(Resume, ())                                                 \
    X(get_IsSuspended, (BOOL*))                                   \
    X(SetVirtualHostNameToFolderMapping, (LPCWSTR, LPCWSTR, int)) \
    X(ClearVirtualHostNameToFolderMapping, (LPCWSTR))
// Slots 73 to 76, two event pairs.
#define ZWV2_WEBVIEW4_SLOTS(X)                                    \
    X(add_FrameCreated, (void*, ZWv2EventToken*))                 \
    X(remove_FrameCreated, (ZWv2EventToken))                      \
    X(add_DownloadStarting, (void*, ZWv2EventToken*))             \
    X(remove_DownloadStarting, (ZWv2EventToken))
// Slots 77 and 78.
#define ZWV2_WEBVIEW5_SLOTS(X)                                    \
    X(add_ClientCertificateRequested, (void*, ZWv2EventToken*))   \
    X(remove_ClientCertificateRequested, (ZWv2EventToken))
// Slot 79. Even a version with a single method needs its place in the chain, since the later ones
// are counted from it.
#define ZWV2_WEBVIEW6_SLOTS(X) X(OpenTaskManagerWindow, ())
// Slot 80. The print settings and the completion handler are both objects without a type here.
#define ZWV2_WEBVIEW7_SLOTS(X) X(PrintToPdf, (LPCWSTR, void*, void*))
// Seven entries, slots 81 to 87: the mute flag has a getter and a setter, the audio flag a getter
// alone.
#define ZWV2_WEBVIEW8_SLOTS(X)                                    \
    X(add_IsMutedChanged, (void*, ZWv2EventToken*))               \
    X(remove_IsMutedChanged, (ZWv2EventToken))                    \
    X(get_IsMuted, (BOOL*))                                       \
    X(put_IsMuted, (BOOL))                                        \
    X(add_IsDocumentPlayingAudioChanged, (void*, ZWv2EventToken*)) \
    X(remove_IsDocumentPlayingAudioChanged, (ZWv2EventToken))     \
    X(get_IsDocumentPlayingAudio, (BOOL*))
// Nine entries, slots 88 to 96. The alignment is an int in place of an enum, while the margin's
// setter takes POINT by value and so needs the real eight-byte type.
#define ZWV2_WEBVIEW9_SLOTS(X)                                    \
    X(add_IsDefaultDownloadDialogOpenChanged, (void*, ZWv2EventToken*)) \
    X(remove_IsDefaultDownloadDialogOpenChanged, (ZWv2EventToken)) \
    X(get_IsDefaultDownloadDialogOpen, (BOOL*))                   \
    X(OpenDefaultDownloadDialog, ())                              \
    X(CloseDefaultDownloadDialog, ())                             \
    X(get_DefaultDownloadDialogCornerAlignment, (int*))           \
    X(put_DefaultDownloadDialogCornerAlignment, (int))            \
    X(get_DefaultDownloadDialogMargin, (POINT*))                  \
    X(put_DefaultDownloadDialogMargin, (POINT))
// Slots 97 and 98.
#define ZWV2_WEBVIEW10_SLOTS(X)                                   \
    X(add_BasicAuthenticationRequested, (void*, ZWv2EventToken*)) \
    X(remove_BasicAuthenticationRequested, (ZWv2EventToken))
// Slots 99 to 101.
#define ZWV2_WEBVIEW11_SLOTS(X)                                   \
    X(CallDevToolsProtocolMethodForSession, (LPCWSTR, LPCWSTR, LPCWSTR, void*)) \
    X(add_ContextMenuRequested, (void*, ZWv2EventToken*))         \
    X(remove_ContextMenuRequested, (ZWv2EventToken))
// Slots 102 to 104, the last run before get_Profile.
#define ZWV2_WEBVIEW12_SLOTS(X)                                   \
    X(add_StatusBarTextChanged, (void*, ZWv2EventToken*))         \
    X(remove_StatusBarTextChanged, (ZWv2EventToken))              \
    X(get_StatusBarText, (LPWSTR*))

// Single inheritance appends each version's slots to the vtable of the one before, so no link of
// the chain may be left out, even where none of its methods is called.
struct ICoreWebView2_2 : ICoreWebView2 { ZWV2_WEBVIEW2_SLOTS(ZWV2_PURE) };
struct ICoreWebView2_3 : ICoreWebView2_2 { ZWV2_WEBVIEW3_SLOTS(ZWV2_PURE) };
struct ICoreWebView2_4 : ICoreWebView2_3 { ZWV2_WEBVIEW4_SLOTS(ZWV2_PURE) };
struct ICoreWebView2_5 : ICoreWebView2_4 { ZWV2_WEBVIEW5_SLOTS(ZWV2_PURE) };
struct ICoreWebView2_6 : ICoreWebView2_5 { ZWV2_WEBVIEW6_SLOTS(ZWV2_PURE) };
struct ICoreWebView2_7 : ICoreWebView2_6 { ZWV2_WEBVIEW7_SLOTS(ZWV2_PURE) };
struct ICoreWebView2_8 : ICoreWebView2_7 { ZWV2_WEBVIEW8_SLOTS(ZWV2_PURE) };
struct ICoreWebView2_9 : ICoreWebView2_8 { ZWV2_WEBVIEW9_SLOTS(ZWV2_PURE) };
struct ICoreWebView2_10 : ICoreWebView2_9 { ZWV2_WEBVIEW10_SLOTS(ZWV2_PURE) };
struct ICoreWebView2_11 : ICoreWebView2_10 { ZWV2_WEBVIEW11_SLOTS(ZWV2_PURE) };
struct ICoreWebView2_12 : ICoreWebView2_11 { ZWV2_WEBVIEW12_SLOTS(ZWV2_PURE) };
// get_Profile comes out at slot 105: 61 slots of ICoreWebView2, IUnknown's three included, and 7 +
// 5 + 4 + 2 + 1 + 1 + 7 + 9 + 2 + 3 + 3 = 44 from _2 to _12. A pointer of this type must come from
// a QueryInterface for its IID; a plain cast of the base view would call past the table of an
// older runtime.
struct ICoreWebView2_13 : ICoreWebView2_12 {
    virtual HRESULT STDMETHODCALLTYPE get_Profile(ICoreWebView2Profile** profile) = 0;
};

// The loader's one entry, looked up by name in WebView2Loader.dll: browser folder (null:
// the installed runtime), user data folder, options (may be null). The completion
// arrives later through the message loop.
using CreateCoreWebView2EnvironmentWithOptionsFunction = HRESULT(STDMETHODCALLTYPE*)(
    PCWSTR browserExecutableFolder, PCWSTR userDataFolder,
    ICoreWebView2EnvironmentOptions* environmentOptions,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* environmentCreatedHandler);
