// The browser runtime's interfaces as the stand-in serves them: the published interface
// ids and every method in its published vtable order, written here on their own, apart
// from the library's declarations (ZWebView/browser/CoreWebView2.h), so that a slot or an
// id that either side gets wrong shows as a wrong or unexpected call in the tests.
//
// A method the stand-in does not serve keeps the body given here: it records
// "unexpected <name>" and answers E_NOTIMPL, as no caller of the runtime should meet.
// Parameter types the stand-in never reads are void*.
#pragma once

#include <windows.h>
#include <objbase.h>

namespace standin {

// Records "unexpected <name>" and gives E_NOTIMPL.
HRESULT Unexpected(const wchar_t* name);

}  // namespace standin

// Builds one constant per interface by pasting `name` onto `IID_`. The arguments follow the fields
// of a GUID: one 32-bit part, two of 16 bits, then eight single bytes. The first use below
// therefore defines IID_ICoreWebView2Environment as b96d755e-0319-4e92-a296-23436f46a1fc. `inline
// constexpr` lets several source files include this header and still share one definition of each
// id. The semicolon is part of the macro, so its uses carry none.
#define ZWV2_RT_IID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
    inline constexpr IID IID_##name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}};

// An id is compared as a whole in QueryInterface, so one wrong digit makes the two sides miss each
// other although the methods agree. Of the ICoreWebView2 chain only the first and the thirteenth
// interface get an id here. The steps _2 to _12 and the handler interfaces have none, so code that
// is to answer for one of them needs a new line in this table.
ZWV2_RT_IID(ICoreWebView2Environment, 0xb96d755e, 0x0319, 0x4e92, 0xa2, 0x96, 0x23, 0x43, 0x6f, 0x46, 0xa1, 0xfc)
ZWV2_RT_IID(ICoreWebView2Controller, 0x4d00c0d1, 0x9434, 0x4eb6, 0x80, 0x78, 0x86, 0x97, 0xa5, 0x60, 0x33, 0x4f)
ZWV2_RT_IID(ICoreWebView2, 0x76eceacb, 0x0462, 0x4d94, 0xac, 0x83, 0x42, 0x3a, 0x67, 0x93, 0x77, 0x5e)
ZWV2_RT_IID(ICoreWebView2_13, 0xf75f09a8, 0x667e, 0x4983, 0x88, 0xd6, 0xc8, 0x77, 0x3f, 0x31, 0x5e, 0x84)
ZWV2_RT_IID(ICoreWebView2Settings, 0xe562e4f0, 0xd7fa, 0x43ac, 0x8d, 0x71, 0xc0, 0x51, 0x50, 0x49, 0x9f, 0x00)
ZWV2_RT_IID(ICoreWebView2Profile, 0x79110ad3, 0xcd5d, 0x4373, 0x8b, 0xc3, 0xc6, 0x06, 0x58, 0xf1, 0x7a, 0x5f)
ZWV2_RT_IID(ICoreWebView2NavigationStartingEventArgs, 0x5b495469, 0xe119, 0x438a, 0x9b, 0x18, 0x76, 0x04, 0xf2, 0x5f, 0x2e, 0x49)
ZWV2_RT_IID(ICoreWebView2SourceChangedEventArgs, 0x31e0e545, 0x1dba, 0x4266, 0x89, 0x14, 0xf6, 0x38, 0x48, 0xa1, 0xf7, 0xd7)
ZWV2_RT_IID(ICoreWebView2WebMessageReceivedEventArgs, 0x0f99a40c, 0xe962, 0x4207, 0x9e, 0x92, 0xe3, 0xd5, 0x42, 0xef, 0xf8, 0x49)

#undef ZWV2_RT_IID

#define ZWV2_RT_WIDE2(text) L##text
#define ZWV2_RT_WIDE(text) ZWV2_RT_WIDE2(text)
#define ZWV2_UNEXPECTED(name) \
    { return ::standin::Unexpected(ZWV2_RT_WIDE(#name)); }

struct EventRegistrationToken {
    // The token travels by value into the remove_ methods, so its width is part of their
    // signature. On 32-bit x86 it takes eight bytes of the stack, which the called stdcall method
    // pops itself. A narrower field would leave the stack unbalanced after the call.
    INT64 value;
};

// The handlers below take pointers to these six interfaces before their bodies are given, and a
// pointer needs no more than the declared name. ICoreWebView2Settings and ICoreWebView2Profile are
// missing from the list because both are defined ahead of their first use.
struct ICoreWebView2;
struct ICoreWebView2Controller;
struct ICoreWebView2Environment;
struct ICoreWebView2NavigationStartingEventArgs;
struct ICoreWebView2SourceChangedEventArgs;
struct ICoreWebView2WebMessageReceivedEventArgs;

// The handlers the library hands in: the stand-in only calls Invoke.
struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler : IUnknown {
    // Pure, unlike the methods of the runtime's own interfaces, because the caller of the runtime
    // implements it. It sits in slot 3, right after the three of IUnknown. The loader's entry
    // calls it from a posted task, with a null `result` when `errorCode` is a failure. On success
    // it releases its own reference to the environment straight after the call, so a handler that
    // wants to keep the environment must AddRef it before returning.
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode, ICoreWebView2Environment* result) = 0;
};
struct ICoreWebView2CreateCoreWebView2ControllerCompletedHandler : IUnknown {
    // Takes the outcome of CreateCoreWebView2Controller, whose second argument is this handler.
    // The HRESULT comes before the pointer, as in the environment's handler, and a handler has to
    // look at it before it uses `result`.
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode, ICoreWebView2Controller* result) = 0;
};
struct ICoreWebView2NavigationStartingEventHandler : IUnknown {
    // An event rather than a completion: it has no error code, gets the browser that raised it as
    // `sender`, and can run many times between add_NavigationStarting and
    // remove_NavigationStarting. The handler answers through `args`, where put_Cancel(TRUE) stops
    // the navigation, so the runtime can read the decision only after Invoke has returned.
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2NavigationStartingEventArgs* args) = 0;
};
struct ICoreWebView2SourceChangedEventHandler : IUnknown {
    // Registered with add_SourceChanged. The arguments do not carry the new address; a handler
    // that needs it asks `sender` through get_Source.
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2SourceChangedEventArgs* args) = 0;
};
struct ICoreWebView2WebMessageReceivedEventHandler : IUnknown {
    // Registered with add_WebMessageReceived. The message is not a parameter but is fetched from
    // `args`, as JSON or as a plain string, so the handler chooses the form and must be ready for
    // the string form to fail.
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2WebMessageReceivedEventArgs* args) = 0;
};
struct ICoreWebView2ExecuteScriptCompletedHandler : IUnknown {
    // The script's value arrives as JSON text, not as the bare value: a script that yields the
    // string abc gives "abc" with its quotes, and one that yields undefined gives null as four
    // letters. The text is only lent for the length of the call, so a handler copies what it wants
    // to keep.
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode, LPCWSTR resultObjectAsJson) = 0;
};
struct ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler : IUnknown {
    // `id` names the script just added and is what RemoveScriptToExecuteOnDocumentCreated takes
    // later. It is lent for the call like any LPCWSTR argument, so a caller that means to remove
    // the script has to copy it here.
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode, LPCWSTR id) = 0;
};

// The root object, which a client receives from the loader's entry and asks for controllers. The
// order of the declarations is the contract: each method takes the next vtable slot after
// IUnknown's three, here 3 to 7, and a client built from other declarations calls by slot, not by
// name. Moving, dropping or inserting a method shifts those after it. No interface here uses a
// method name twice either, since MSVC groups overloads together in the vtable and so would break
// the written order.
struct ICoreWebView2Environment : IUnknown {
    // The macro supplies the whole body, so this becomes { return
    // ::standin::Unexpected(L"CreateCoreWebView2Controller"); }. A derived class replaces it by
    // overriding with the same signature; `override` there is worth having, as a parameter type
    // that differs would otherwise add a new slot and leave this body in place. Only the method's
    // name is passed, not its interface, so get_Source of the browser and get_Source of a web
    // message give the same text.
    virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
        HWND, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler*)
        ZWV2_UNEXPECTED(CreateCoreWebView2Controller)
    virtual HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(void*, int, LPCWSTR, LPCWSTR, void**)
        ZWV2_UNEXPECTED(CreateWebResourceResponse)
    virtual HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR*) ZWV2_UNEXPECTED(get_BrowserVersionString)
    virtual HRESULT STDMETHODCALLTYPE add_NewBrowserVersionAvailable(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_NewBrowserVersionAvailable)
    virtual HRESULT STDMETHODCALLTYPE remove_NewBrowserVersionAvailable(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_NewBrowserVersionAvailable)
};

// Ties a browser to its parent window: place, visibility, zoom, focus and closing. The methods
// fill slots 3 to 25, with Close at 24 and get_CoreWebView2, the way from here to the browser
// itself, at 25. The void* parameters stand for handler interfaces and the int of MoveFocus for an
// enumeration; they have the same size as the real types, so the calls still match.
struct ICoreWebView2Controller : IUnknown {
    // BOOL is a four-byte integer and not C++ bool. An override must write the full BOOL through
    // the pointer, and a declaration with bool* would leave three bytes of the caller's variable
    // unset. The same holds for the other BOOL* getters in these interfaces.
    virtual HRESULT STDMETHODCALLTYPE get_IsVisible(BOOL*) ZWV2_UNEXPECTED(get_IsVisible)
    virtual HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL) ZWV2_UNEXPECTED(put_IsVisible)
    virtual HRESULT STDMETHODCALLTYPE get_Bounds(RECT*) ZWV2_UNEXPECTED(get_Bounds)
    virtual HRESULT STDMETHODCALLTYPE put_Bounds(RECT) ZWV2_UNEXPECTED(put_Bounds)
    virtual HRESULT STDMETHODCALLTYPE get_ZoomFactor(double*) ZWV2_UNEXPECTED(get_ZoomFactor)
    virtual HRESULT STDMETHODCALLTYPE put_ZoomFactor(double) ZWV2_UNEXPECTED(put_ZoomFactor)
    virtual HRESULT STDMETHODCALLTYPE add_ZoomFactorChanged(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_ZoomFactorChanged)
    virtual HRESULT STDMETHODCALLTYPE remove_ZoomFactorChanged(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_ZoomFactorChanged)
    virtual HRESULT STDMETHODCALLTYPE SetBoundsAndZoomFactor(RECT, double) ZWV2_UNEXPECTED(SetBoundsAndZoomFactor)
    virtual HRESULT STDMETHODCALLTYPE MoveFocus(int) ZWV2_UNEXPECTED(MoveFocus)
    virtual HRESULT STDMETHODCALLTYPE add_MoveFocusRequested(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_MoveFocusRequested)
    virtual HRESULT STDMETHODCALLTYPE remove_MoveFocusRequested(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_MoveFocusRequested)
    virtual HRESULT STDMETHODCALLTYPE add_GotFocus(void*, EventRegistrationToken*) ZWV2_UNEXPECTED(add_GotFocus)
    virtual HRESULT STDMETHODCALLTYPE remove_GotFocus(EventRegistrationToken) ZWV2_UNEXPECTED(remove_GotFocus)
    virtual HRESULT STDMETHODCALLTYPE add_LostFocus(void*, EventRegistrationToken*) ZWV2_UNEXPECTED(add_LostFocus)
    virtual HRESULT STDMETHODCALLTYPE remove_LostFocus(EventRegistrationToken) ZWV2_UNEXPECTED(remove_LostFocus)
    virtual HRESULT STDMETHODCALLTYPE add_AcceleratorKeyPressed(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_AcceleratorKeyPressed)
    virtual HRESULT STDMETHODCALLTYPE remove_AcceleratorKeyPressed(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_AcceleratorKeyPressed)
    virtual HRESULT STDMETHODCALLTYPE get_ParentWindow(HWND*) ZWV2_UNEXPECTED(get_ParentWindow)
    virtual HRESULT STDMETHODCALLTYPE put_ParentWindow(HWND) ZWV2_UNEXPECTED(put_ParentWindow)
    virtual HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged()
        ZWV2_UNEXPECTED(NotifyParentWindowPositionChanged)
    virtual HRESULT STDMETHODCALLTYPE Close() ZWV2_UNEXPECTED(Close)
    virtual HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2**) ZWV2_UNEXPECTED(get_CoreWebView2)
};

struct ICoreWebView2Settings : IUnknown {
    // The getter always comes before its setter, so pair n, counted from 0, has slots 3 + 2n and 4
    // + 2n: AreDevToolsEnabled is pair 4 and has 11 and 12. Swapping the two of a pair would be
    // worse than a wrong answer, because the getter would then take the setter's 0 or 1 for an
    // address to write to.
    virtual HRESULT STDMETHODCALLTYPE get_IsScriptEnabled(BOOL*) ZWV2_UNEXPECTED(get_IsScriptEnabled)
    virtual HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL) ZWV2_UNEXPECTED(put_IsScriptEnabled)
    virtual HRESULT STDMETHODCALLTYPE get_IsWebMessageEnabled(BOOL*) ZWV2_UNEXPECTED(get_IsWebMessageEnabled)
    virtual HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL) ZWV2_UNEXPECTED(put_IsWebMessageEnabled)
    virtual HRESULT STDMETHODCALLTYPE get_AreDefaultScriptDialogsEnabled(BOOL*)
        ZWV2_UNEXPECTED(get_AreDefaultScriptDialogsEnabled)
    virtual HRESULT STDMETHODCALLTYPE put_AreDefaultScriptDialogsEnabled(BOOL)
        ZWV2_UNEXPECTED(put_AreDefaultScriptDialogsEnabled)
    virtual HRESULT STDMETHODCALLTYPE get_IsStatusBarEnabled(BOOL*) ZWV2_UNEXPECTED(get_IsStatusBarEnabled)
    virtual HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL) ZWV2_UNEXPECTED(put_IsStatusBarEnabled)
    virtual HRESULT STDMETHODCALLTYPE get_AreDevToolsEnabled(BOOL*) ZWV2_UNEXPECTED(get_AreDevToolsEnabled)
    virtual HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL) ZWV2_UNEXPECTED(put_AreDevToolsEnabled)
    virtual HRESULT STDMETHODCALLTYPE get_AreDefaultContextMenusEnabled(BOOL*)
        ZWV2_UNEXPECTED(get_AreDefaultContextMenusEnabled)
    virtual HRESULT STDMETHODCALLTYPE put_AreDefaultContextMenusEnabled(BOOL)
        ZWV2_UNEXPECTED(put_AreDefaultContextMenusEnabled)
    virtual HRESULT STDMETHODCALLTYPE get_AreHostObjectsAllowed(BOOL*) ZWV2_UNEXPECTED(get_AreHostObjectsAllowed)
    virtual HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL) ZWV2_UNEXPECTED(put_AreHostObjectsAllowed)
    virtual HRESULT STDMETHODCALLTYPE get_IsZoomControlEnabled(BOOL*) ZWV2_UNEXPECTED(get_IsZoomControlEnabled)
    virtual HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL) ZWV2_UNEXPECTED(put_IsZoomControlEnabled)
    virtual HRESULT STDMETHODCALLTYPE get_IsBuiltInErrorPageEnabled(BOOL*)
        ZWV2_UNEXPECTED(get_IsBuiltInErrorPageEnabled)
    virtual HRESULT STDMETHODCALLTYPE put_IsBuiltInErrorPageEnabled(BOOL)
        ZWV2_UNEXPECTED(put_IsBuiltInErrorPageEnabled)
};

// The values come from the order alone: AUTO is 0, LIGHT 1 and DARK 2. They cross the interface as
// plain numbers, so a new name may only go at the end. The -1 that ZWv2Standin_ColorScheme gives
// when there is no browser lies outside them.
enum COREWEBVIEW2_PREFERRED_COLOR_SCHEME {
    COREWEBVIEW2_PREFERRED_COLOR_SCHEME_AUTO,
    COREWEBVIEW2_PREFERRED_COLOR_SCHEME_LIGHT,
    COREWEBVIEW2_PREFERRED_COLOR_SCHEME_DARK,
};

// Reached only through get_Profile of ICoreWebView2_13, so a client first has to get that
// interface from the browser. The methods fill slots 3 to 9, with the colour scheme's getter at 8
// and its setter at 9.
struct ICoreWebView2Profile : IUnknown {
    // Strings handed out through LPWSTR* belong to the caller, which frees them with
    // CoTaskMemFree. An override must therefore allocate a fresh copy with CoTaskMemAlloc and
    // never give out a pointer into its own string. LPCWSTR parameters go the other way and are
    // only lent for the call.
    virtual HRESULT STDMETHODCALLTYPE get_ProfileName(LPWSTR*) ZWV2_UNEXPECTED(get_ProfileName)
    virtual HRESULT STDMETHODCALLTYPE get_IsInPrivateModeEnabled(BOOL*) ZWV2_UNEXPECTED(get_IsInPrivateModeEnabled)
    virtual HRESULT STDMETHODCALLTYPE get_ProfilePath(LPWSTR*) ZWV2_UNEXPECTED(get_ProfilePath)
    virtual HRESULT STDMETHODCALLTYPE get_DefaultDownloadFolderPath(LPWSTR*)
        ZWV2_UNEXPECTED(get_DefaultDownloadFolderPath)
    virtual HRESULT STDMETHODCALLTYPE put_DefaultDownloadFolderPath(LPCWSTR)
        ZWV2_UNEXPECTED(put_DefaultDownloadFolderPath)
    virtual HRESULT STDMETHODCALLTYPE get_PreferredColorScheme(COREWEBVIEW2_PREFERRED_COLOR_SCHEME*)
        ZWV2_UNEXPECTED(get_PreferredColorScheme)
    virtual HRESULT STDMETHODCALLTYPE put_PreferredColorScheme(COREWEBVIEW2_PREFERRED_COLOR_SCHEME)
        ZWV2_UNEXPECTED(put_PreferredColorScheme)
};

// Describes one navigation about to start and carries the handler's decision back. put_Cancel in
// slot 8 is the one method that changes anything; the others, in slots 3 to 9, only report.
struct ICoreWebView2NavigationStartingEventArgs : IUnknown {
    // Follows the same string rule as the profile's getters: each call has to give a new
    // CoTaskMemAlloc copy, as a handler frees the one it got and may ask again.
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR*) ZWV2_UNEXPECTED(get_Uri)
    virtual HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL*) ZWV2_UNEXPECTED(get_IsUserInitiated)
    virtual HRESULT STDMETHODCALLTYPE get_IsRedirected(BOOL*) ZWV2_UNEXPECTED(get_IsRedirected)
    virtual HRESULT STDMETHODCALLTYPE get_RequestHeaders(void**) ZWV2_UNEXPECTED(get_RequestHeaders)
    virtual HRESULT STDMETHODCALLTYPE get_Cancel(BOOL*) ZWV2_UNEXPECTED(get_Cancel)
    virtual HRESULT STDMETHODCALLTYPE put_Cancel(BOOL) ZWV2_UNEXPECTED(put_Cancel)
    virtual HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64*) ZWV2_UNEXPECTED(get_NavigationId)
};

// Holds a single method, in slot 3, and leaves the address itself to ICoreWebView2::get_Source.
struct ICoreWebView2SourceChangedEventArgs : IUnknown {
    // FALSE when only the address changed within the same document, as when a link goes to #part
    // of the page already shown; TRUE when another document takes its place.
    virtual HRESULT STDMETHODCALLTYPE get_IsNewDocument(BOOL*) ZWV2_UNEXPECTED(get_IsNewDocument)
};

// Gives one message in two forms. ZWv2Standin_FireWebMessage has an `asString` flag for the same
// distinction, so a test can raise either kind.
struct ICoreWebView2WebMessageReceivedEventArgs : IUnknown {
    // The address of the page that posted the message, which lets a handler turn away messages
    // from pages it does not expect. get_WebMessageAsJson in slot 4 works for every message and
    // gives a posted string with its quotes. TryGetWebMessageAsString in slot 5 gives it without
    // them, but fails when the page posted something other than a string, such as an object.
    virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR*) ZWV2_UNEXPECTED(get_Source)
    virtual HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR*) ZWV2_UNEXPECTED(get_WebMessageAsJson)
    virtual HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR*) ZWV2_UNEXPECTED(TryGetWebMessageAsString)
};

// The browser itself. Its methods fill slots 3 to 60, and the whole chain up to _13 builds on that
// count, so a slip here would move every later interface too. Events come as an add_ that gives
// out a token and a remove_ that takes it back. Only the handlers of NavigationStarting,
// SourceChanged and WebMessageReceived are typed; the other events take void*, which is passed
// just like an interface pointer. To serve another event, its parameter can be given a real type
// without moving a slot.
struct ICoreWebView2 : IUnknown {
    // Slot 3. Interface pointers handed out through a parameter follow the COM rule: the callee
    // adds a reference and the caller releases it. An override that skips the AddRef would have
    // its object destroyed under it by a correct caller. get_Profile and get_CoreWebView2 are
    // bound by the same rule.
    virtual HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings**) ZWV2_UNEXPECTED(get_Settings)
    virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR*) ZWV2_UNEXPECTED(get_Source)
    virtual HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR) ZWV2_UNEXPECTED(Navigate)
    virtual HRESULT STDMETHODCALLTYPE NavigateToString(LPCWSTR) ZWV2_UNEXPECTED(NavigateToString)
    virtual HRESULT STDMETHODCALLTYPE add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler*,
                                                             EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_NavigationStarting)
    virtual HRESULT STDMETHODCALLTYPE remove_NavigationStarting(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_NavigationStarting)
    virtual HRESULT STDMETHODCALLTYPE add_ContentLoading(void*, EventRegistrationToken*) ZWV2_UNEXPECTED(add_ContentLoading)
    virtual HRESULT STDMETHODCALLTYPE remove_ContentLoading(EventRegistrationToken) ZWV2_UNEXPECTED(remove_ContentLoading)
    virtual HRESULT STDMETHODCALLTYPE add_SourceChanged(ICoreWebView2SourceChangedEventHandler*,
                                                        EventRegistrationToken*) ZWV2_UNEXPECTED(add_SourceChanged)
    virtual HRESULT STDMETHODCALLTYPE remove_SourceChanged(EventRegistrationToken) ZWV2_UNEXPECTED(remove_SourceChanged)
    virtual HRESULT STDMETHODCALLTYPE add_HistoryChanged(void*, EventRegistrationToken*) ZWV2_UNEXPECTED(add_HistoryChanged)
    virtual HRESULT STDMETHODCALLTYPE remove_HistoryChanged(EventRegistrationToken) ZWV2_UNEXPECTED(remove_HistoryChanged)
    virtual HRESULT STDMETHODCALLTYPE add_NavigationCompleted(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_NavigationCompleted)
    virtual HRESULT STDMETHODCALLTYPE remove_NavigationCompleted(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_NavigationCompleted)
    virtual HRESULT STDMETHODCALLTYPE add_FrameNavigationStarting(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_FrameNavigationStarting)
    virtual HRESULT STDMETHODCALLTYPE remove_FrameNavigationStarting(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_FrameNavigationStarting)
    virtual HRESULT STDMETHODCALLTYPE add_FrameNavigationCompleted(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_FrameNavigationCompleted)
    virtual HRESULT STDMETHODCALLTYPE remove_FrameNavigationCompleted(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_FrameNavigationCompleted)
    virtual HRESULT STDMETHODCALLTYPE add_ScriptDialogOpening(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_ScriptDialogOpening)
    virtual HRESULT STDMETHODCALLTYPE remove_ScriptDialogOpening(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_ScriptDialogOpening)
    virtual HRESULT STDMETHODCALLTYPE add_PermissionRequested(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_PermissionRequested)
    virtual HRESULT STDMETHODCALLTYPE remove_PermissionRequested(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_PermissionRequested)
    virtual HRESULT STDMETHODCALLTYPE add_ProcessFailed(void*, EventRegistrationToken*) ZWV2_UNEXPECTED(add_ProcessFailed)
    virtual HRESULT STDMETHODCALLTYPE remove_ProcessFailed(EventRegistrationToken) ZWV2_UNEXPECTED(remove_ProcessFailed)
    virtual HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
        LPCWSTR, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler*)
        ZWV2_UNEXPECTED(AddScriptToExecuteOnDocumentCreated)
    virtual HRESULT STDMETHODCALLTYPE RemoveScriptToExecuteOnDocumentCreated(LPCWSTR)
        ZWV2_UNEXPECTED(RemoveScriptToExecuteOnDocumentCreated)
    virtual HRESULT STDMETHODCALLTYPE ExecuteScript(LPCWSTR, ICoreWebView2ExecuteScriptCompletedHandler*)
        ZWV2_UNEXPECTED(ExecuteScript)
    virtual HRESULT STDMETHODCALLTYPE CapturePreview(int, IStream*, void*) ZWV2_UNEXPECTED(CapturePreview)
    virtual HRESULT STDMETHODCALLTYPE Reload() ZWV2_UNEXPECTED(Reload)
    virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR) ZWV2_UNEXPECTED(PostWebMessageAsJson)
    virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR) ZWV2_UNEXPECTED(PostWebMessageAsString)
    virtual HRESULT STDMETHODCALLTYPE add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler*,
                                                             EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_WebMessageReceived)
    virtual HRESULT STDMETHODCALLTYPE remove_WebMessageReceived(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_WebMessageReceived)
    virtual HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethod(LPCWSTR, LPCWSTR, void*)
        ZWV2_UNEXPECTED(CallDevToolsProtocolMethod)
    virtual HRESULT STDMETHODCALLTYPE get_BrowserProcessId(UINT32*) ZWV2_UNEXPECTED(get_BrowserProcessId)
    virtual HRESULT STDMETHODCALLTYPE get_CanGoBack(BOOL*) ZWV2_UNEXPECTED(get_CanGoBack)
    virtual HRESULT STDMETHODCALLTYPE get_CanGoForward(BOOL*) ZWV2_UNEXPECTED(get_CanGoForward)
    virtual HRESULT STDMETHODCALLTYPE GoBack() ZWV2_UNEXPECTED(GoBack)
    virtual HRESULT STDMETHODCALLTYPE GoForward() ZWV2_UNEXPECTED(GoForward)
    virtual HRESULT STDMETHODCALLTYPE GetDevToolsProtocolEventReceiver(LPCWSTR, void**)
        ZWV2_UNEXPECTED(GetDevToolsProtocolEventReceiver)
    virtual HRESULT STDMETHODCALLTYPE Stop() ZWV2_UNEXPECTED(Stop)
    virtual HRESULT STDMETHODCALLTYPE add_NewWindowRequested(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_NewWindowRequested)
    virtual HRESULT STDMETHODCALLTYPE remove_NewWindowRequested(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_NewWindowRequested)
    virtual HRESULT STDMETHODCALLTYPE add_DocumentTitleChanged(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_DocumentTitleChanged)
    virtual HRESULT STDMETHODCALLTYPE remove_DocumentTitleChanged(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_DocumentTitleChanged)
    virtual HRESULT STDMETHODCALLTYPE get_DocumentTitle(LPWSTR*) ZWV2_UNEXPECTED(get_DocumentTitle)
    virtual HRESULT STDMETHODCALLTYPE AddHostObjectToScript(LPCWSTR, VARIANT*) ZWV2_UNEXPECTED(AddHostObjectToScript)
    virtual HRESULT STDMETHODCALLTYPE RemoveHostObjectFromScript(LPCWSTR) ZWV2_UNEXPECTED(RemoveHostObjectFromScript)
    virtual HRESULT STDMETHODCALLTYPE OpenDevToolsWindow() ZWV2_UNEXPECTED(OpenDevToolsWindow)
    virtual HRESULT STDMETHODCALLTYPE add_ContainsFullScreenElementChanged(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_ContainsFullScreenElementChanged)
    virtual HRESULT STDMETHODCALLTYPE remove_ContainsFullScreenElementChanged(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_ContainsFullScreenElementChanged)
    virtual HRESULT STDMETHODCALLTYPE get_ContainsFullScreenElement(BOOL*)
        ZWV2_UNEXPECTED(get_ContainsFullScreenElement)
    virtual HRESULT STDMETHODCALLTYPE add_WebResourceRequested(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_WebResourceRequested)
    virtual HRESULT STDMETHODCALLTYPE remove_WebResourceRequested(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_WebResourceRequested)
    virtual HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(LPCWSTR, int)
        ZWV2_UNEXPECTED(AddWebResourceRequestedFilter)
    virtual HRESULT STDMETHODCALLTYPE RemoveWebResourceRequestedFilter(LPCWSTR, int)
        ZWV2_UNEXPECTED(RemoveWebResourceRequestedFilter)
    virtual HRESULT STDMETHODCALLTYPE add_WindowCloseRequested(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_WindowCloseRequested)
    virtual HRESULT STDMETHODCALLTYPE remove_WindowCloseRequested(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_WindowCloseRequested)
};

// ICoreWebView2_2 to _13, each adding its methods to the one before.
struct ICoreWebView2_2 : ICoreWebView2 {
    // Slot 61, the first after the 58 methods of ICoreWebView2 and the three of IUnknown. With
    // single inheritance a derived interface only appends, so one object and one pointer can serve
    // as ICoreWebView2 and as any later step.
    virtual HRESULT STDMETHODCALLTYPE add_WebResourceResponseReceived(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_WebResourceResponseReceived)
    virtual HRESULT STDMETHODCALLTYPE remove_WebResourceResponseReceived(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_WebResourceResponseReceived)
    virtual HRESULT STDMETHODCALLTYPE NavigateWithWebResourceRequest(void*)
        ZWV2_UNEXPECTED(NavigateWithWebResourceRequest)
    virtual HRESULT STDMETHODCALLTYPE add_DOMContentLoaded(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_DOMContentLoaded)
    virtual HRESULT STDMETHODCALLTYPE remove_DOMContentLoaded(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_DOMContentLoaded)
    virtual HRESULT STDMETHODCALLTYPE get_CookieManager(void**) ZWV2_UNEXPECTED(get_CookieManager)
    virtual HRESULT STDMETHODCALLTYPE get_Environment(ICoreWebView2Environment**) ZWV2_UNEXPECTED(get_Environment)
};
// Adds slots 68 to 72, after the seven methods of _2. The two folder mapping methods, which let a
// page be loaded from a local folder under a host name, are the last of them.
struct ICoreWebView2_3 : ICoreWebView2_2 {
    virtual HRESULT STDMETHODCALLTYPE TrySuspend(void*) ZWV2_UNEXPECTED(TrySuspend)
    virtual HRESULT STDMETHODCALLTYPE Resume() ZWV2_UNEXPECTED(Resume)
    virtual HRESULT STDMETHODCALLTYPE get_IsSuspended(BOOL*) ZWV2_UNEXPECTED(get_IsSuspended)
    virtual HRESULT STDMETHODCALLTYPE SetVirtualHostNameToFolderMapping(LPCWSTR, LPCWSTR, int)
        ZWV2_UNEXPECTED(SetVirtualHostNameToFolderMapping)
    virtual HRESULT STDMETHODCALLTYPE ClearVirtualHostNameToFolderMapping(LPCWSTR)
        ZWV2_UNEXPECTED(ClearVirtualHostNameToFolderMapping)
};
// Adds slots 73 to 76, two events of two methods each.
struct ICoreWebView2_4 : ICoreWebView2_3 {
    virtual HRESULT STDMETHODCALLTYPE add_FrameCreated(void*, EventRegistrationToken*) ZWV2_UNEXPECTED(add_FrameCreated)
    virtual HRESULT STDMETHODCALLTYPE remove_FrameCreated(EventRegistrationToken) ZWV2_UNEXPECTED(remove_FrameCreated)
    virtual HRESULT STDMETHODCALLTYPE add_DownloadStarting(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_DownloadStarting)
    virtual HRESULT STDMETHODCALLTYPE remove_DownloadStarting(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_DownloadStarting)
};
// Adds slots 77 and 78.
struct ICoreWebView2_5 : ICoreWebView2_4 {
    virtual HRESULT STDMETHODCALLTYPE add_ClientCertificateRequested(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_ClientCertificateRequested)
    virtual HRESULT STDMETHODCALLTYPE remove_ClientCertificateRequested(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_ClientCertificateRequested)
};
// A single method, in slot 79. Even a step this small has to stay in the chain, or all that
// follows would move up.
struct ICoreWebView2_6 : ICoreWebView2_5 {
    virtual HRESULT STDMETHODCALLTYPE OpenTaskManagerWindow() ZWV2_UNEXPECTED(OpenTaskManagerWindow)
};
// A single method, in slot 80. Its settings and its completion handler are both void*, as no body
// here reads them.
struct ICoreWebView2_7 : ICoreWebView2_6 {
    virtual HRESULT STDMETHODCALLTYPE PrintToPdf(LPCWSTR, void*, void*) ZWV2_UNEXPECTED(PrintToPdf)
};
// Adds slots 81 to 87: the muted state with its event, getter and setter, then the playing of
// audio, which has an event and a getter but no setter.
struct ICoreWebView2_8 : ICoreWebView2_7 {
    virtual HRESULT STDMETHODCALLTYPE add_IsMutedChanged(void*, EventRegistrationToken*) ZWV2_UNEXPECTED(add_IsMutedChanged)
    virtual HRESULT STDMETHODCALLTYPE remove_IsMutedChanged(EventRegistrationToken) ZWV2_UNEXPECTED(remove_IsMutedChanged)
    virtual HRESULT STDMETHODCALLTYPE get_IsMuted(BOOL*) ZWV2_UNEXPECTED(get_IsMuted)
    virtual HRESULT STDMETHODCALLTYPE put_IsMuted(BOOL) ZWV2_UNEXPECTED(put_IsMuted)
    virtual HRESULT STDMETHODCALLTYPE add_IsDocumentPlayingAudioChanged(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_IsDocumentPlayingAudioChanged)
    virtual HRESULT STDMETHODCALLTYPE remove_IsDocumentPlayingAudioChanged(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_IsDocumentPlayingAudioChanged)
    virtual HRESULT STDMETHODCALLTYPE get_IsDocumentPlayingAudio(BOOL*) ZWV2_UNEXPECTED(get_IsDocumentPlayingAudio)
};
// Adds slots 88 to 96. The margin is a POINT, set by value and read through a pointer, so its
// eight bytes are part of the setter's signature; the corner is an enumeration passed as int.
struct ICoreWebView2_9 : ICoreWebView2_8 {
    virtual HRESULT STDMETHODCALLTYPE add_IsDefaultDownloadDialogOpenChanged(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_IsDefaultDownloadDialogOpenChanged)
    virtual HRESULT STDMETHODCALLTYPE remove_IsDefaultDownloadDialogOpenChanged(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_IsDefaultDownloadDialogOpenChanged)
    virtual HRESULT STDMETHODCALLTYPE get_IsDefaultDownloadDialogOpen(BOOL*)
        ZWV2_UNEXPECTED(get_IsDefaultDownloadDialogOpen)
    virtual HRESULT STDMETHODCALLTYPE OpenDefaultDownloadDialog() ZWV2_UNEXPECTED(OpenDefaultDownloadDialog)
    virtual HRESULT STDMETHODCALLTYPE CloseDefaultDownloadDialog() ZWV2_UNEXPECTED(CloseDefaultDownloadDialog)
    virtual HRESULT STDMETHODCALLTYPE get_DefaultDownloadDialogCornerAlignment(int*)
        ZWV2_UNEXPECTED(get_DefaultDownloadDialogCornerAlignment)
    virtual HRESULT STDMETHODCALLTYPE put_DefaultDownloadDialogCornerAlignment(int)
        ZWV2_UNEXPECTED(put_DefaultDownloadDialogCornerAlignment)
    virtual HRESULT STDMETHODCALLTYPE get_DefaultDownloadDialogMargin(POINT*)
        ZWV2_UNEXPECTED(get_DefaultDownloadDialogMargin)
    virtual HRESULT STDMETHODCALLTYPE put_DefaultDownloadDialogMargin(POINT)
        ZWV2_UNEXPECTED(put_DefaultDownloadDialogMargin)
};
// Adds slots 97 and 98.
struct ICoreWebView2_10 : ICoreWebView2_9 {
    virtual HRESULT STDMETHODCALLTYPE add_BasicAuthenticationRequested(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_BasicAuthenticationRequested)
    virtual HRESULT STDMETHODCALLTYPE remove_BasicAuthenticationRequested(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_BasicAuthenticationRequested)
};
// Adds slots 99 to 101. The ForSession method has a name of its own rather than being an overload
// of CallDevToolsProtocolMethod, and takes one string more.
struct ICoreWebView2_11 : ICoreWebView2_10 {
    virtual HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethodForSession(LPCWSTR, LPCWSTR, LPCWSTR, void*)
        ZWV2_UNEXPECTED(CallDevToolsProtocolMethodForSession)
    virtual HRESULT STDMETHODCALLTYPE add_ContextMenuRequested(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_ContextMenuRequested)
    virtual HRESULT STDMETHODCALLTYPE remove_ContextMenuRequested(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_ContextMenuRequested)
};
// Adds slots 102 to 104, the last ones before get_Profile.
struct ICoreWebView2_12 : ICoreWebView2_11 {
    virtual HRESULT STDMETHODCALLTYPE add_StatusBarTextChanged(void*, EventRegistrationToken*)
        ZWV2_UNEXPECTED(add_StatusBarTextChanged)
    virtual HRESULT STDMETHODCALLTYPE remove_StatusBarTextChanged(EventRegistrationToken)
        ZWV2_UNEXPECTED(remove_StatusBarTextChanged)
    virtual HRESULT STDMETHODCALLTYPE get_StatusBarText(LPWSTR*) ZWV2_UNEXPECTED(get_StatusBarText)
};
// The end of the chain and the only later step with an id above. A class that derives from it
// inherits a body for each method of the chain and has to write just IUnknown's three and those it
// serves.
struct ICoreWebView2_13 : ICoreWebView2_12 {
    // Slot 105: three of IUnknown, 58 of ICoreWebView2 and 44 from _2 to _12 come before it. A
    // method missing or doubled anywhere in the chain therefore shows here, as a client's call for
    // the profile would land on a neighbour or past the end of the table.
    virtual HRESULT STDMETHODCALLTYPE get_Profile(ICoreWebView2Profile**) ZWV2_UNEXPECTED(get_Profile)
};

#undef ZWV2_UNEXPECTED
#undef ZWV2_RT_WIDE
#undef ZWV2_RT_WIDE2
