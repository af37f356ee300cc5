/*
 * Plays a browser in memory: an environment creates a controller, the controller creates a web
 * view, and the view owns its settings and an optional profile. Calls leave lines in the shared
 * log, so a test can check what its client asked for and in what order. Navigations, creation
 * results and script completions are queued with Post, so they happen only once the calling thread
 * runs its message loop. Objects with work in the queue hold a reference to themselves until it
 * has run. Closing does not free a view; its methods then mostly answer kClosed.
 */
#include "StandinObjects.h"

#include <cwctype>

namespace standin {
namespace {

const HRESULT kClosed = HRESULT_FROM_WIN32(ERROR_INVALID_STATE);

// Writes any nonzero BOOL as 1, so put_Cancel with 5 is logged as "put_Cancel(1)" and tests can
// compare whole lines.
std::wstring Flag(const wchar_t* name, BOOL v)
{
    return std::wstring(name) + (v ? L"(1)" : L"(0)");
}

// The runtime refuses an address without a scheme ("letters:") as an invalid argument.
bool HasScheme(const std::wstring& uri)
{
    size_t colon = uri.find(L':');
    // A missing colon has to be ruled out first: npos as the loop's bound would run past the end
    // of the text.
    if (colon == 0 || colon == std::wstring::npos || !std::iswalpha(uri[0])) return false;
    // For "example.com/a:b" the colon is at 13; the dot passes, but the slash at 11 ends the check
    // with false. "localhost:80" passes, with "localhost" taken as the scheme.
    for (size_t i = 1; i < colon; ++i)
        if (!std::iswalnum(uri[i]) && uri[i] != L'+' && uri[i] != L'-' && uri[i] != L'.')
            return false;
    return true;
}

// One instance is shared by all handlers of a navigation, so the last put_Cancel decides: a later
// handler can undo an earlier one's cancel.
class NavigationArgs final : public Unknown<ICoreWebView2NavigationStartingEventArgs> {
public:
    explicit NavigationArgs(std::wstring uri) : uri_(std::move(uri)) {}
    bool cancel = false;

    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override
    {
        ZWV2_OWN_THREAD(L"get_Uri");
        if (!uri) return E_POINTER;
        *uri = TaskString(uri_);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_Cancel(BOOL v) override
    {
        ZWV2_OWN_THREAD(L"put_Cancel");
        Record(Flag(L"put_Cancel", v));
        cancel = v != FALSE;
        return S_OK;
    }

protected:
    bool Answers(REFIID iid) override { return iid == IID_ICoreWebView2NavigationStartingEventArgs; }

private:
    std::wstring uri_;
};

// Carries no address. A handler asks the view's get_Source, which already gives the new one when
// the event is raised.
class SourceArgs final : public Unknown<ICoreWebView2SourceChangedEventArgs> {
protected:
    bool Answers(REFIID iid) override { return iid == IID_ICoreWebView2SourceChangedEventArgs; }
};

class MessageArgs final : public Unknown<ICoreWebView2WebMessageReceivedEventArgs> {
public:
    MessageArgs(std::wstring message, bool asString) : message_(std::move(message)), asString_(asString) {}
    // A message posted as JSON is no string: the runtime answers E_INVALIDARG.
    HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* text) override
    {
        ZWV2_OWN_THREAD(L"TryGetWebMessageAsString");
        if (!text) return E_POINTER;
        *text = asString_ ? TaskString(message_) : nullptr;
        return asString_ ? S_OK : E_INVALIDARG;
    }

protected:
    bool Answers(REFIID iid) override { return iid == IID_ICoreWebView2WebMessageReceivedEventArgs; }

private:
    std::wstring message_;
    bool asString_;
};

// Plain pointers without a reference, so they keep nothing alive; the destructors clear them. When
// the newest object goes, the pointer becomes null and does not fall back to an older one that
// still lives.
WebView* g_newestWebView = nullptr;
Controller* g_newestController = nullptr;
int g_liveControllers = 0;

}  // namespace

HRESULT Settings::put_IsScriptEnabled(BOOL v)
{
    ZWV2_OWN_THREAD(L"put_IsScriptEnabled");
    Record(Flag(L"put_IsScriptEnabled", v));
    scripts = v;
    return S_OK;
}

HRESULT Settings::put_IsWebMessageEnabled(BOOL v)
{
    ZWV2_OWN_THREAD(L"put_IsWebMessageEnabled");
    Record(Flag(L"put_IsWebMessageEnabled", v));
    webMessages = v;
    return S_OK;
}

HRESULT Settings::put_AreDefaultScriptDialogsEnabled(BOOL v)
{
    ZWV2_OWN_THREAD(L"put_AreDefaultScriptDialogsEnabled");
    Record(Flag(L"put_AreDefaultScriptDialogsEnabled", v));
    dialogs = v;
    return S_OK;
}

// A value outside the enum's range is logged before it is refused, and the scheme set earlier
// stays.
HRESULT Profile::put_PreferredColorScheme(COREWEBVIEW2_PREFERRED_COLOR_SCHEME value)
{
    ZWV2_OWN_THREAD(L"put_PreferredColorScheme");
    Record(L"put_PreferredColorScheme(" + std::to_wstring(value) + L")");
    if (value < COREWEBVIEW2_PREFERRED_COLOR_SCHEME_AUTO || value > COREWEBVIEW2_PREFERRED_COLOR_SCHEME_DARK)
        return E_INVALIDARG;
    scheme = value;
    return S_OK;
}

// The choices are read once, here, so changing them later affects only views created afterwards. A
// profile needs both offers; with offer13 alone the view answers the newer interface, but
// get_Profile returns E_NOINTERFACE.
WebView::WebView() : offer13_(Choices().offer13), settings_(new Settings)
{
    if (offer13_ && Choices().offerProfile) profile_ = new Profile;
    g_newestWebView = this;
}

WebView::~WebView()
{
    settings_->Release();
    if (profile_) profile_->Release();
    if (g_newestWebView == this) g_newestWebView = nullptr;
}

WebView* WebView::Newest() { return g_newestWebView; }

bool WebView::Answers(REFIID iid)
{
    return iid == IID_ICoreWebView2 || (offer13_ && iid == IID_ICoreWebView2_13);
}

HRESULT WebView::get_Settings(ICoreWebView2Settings** settings)
{
    ZWV2_OWN_THREAD(L"get_Settings");
    Record(L"get_Settings");
    if (!settings) return E_POINTER;
    if (closed_) return kClosed;
    // The caller gets its own reference and must release it; the settings object can therefore
    // outlive the view.
    settings_->AddRef();
    *settings = settings_;
    return S_OK;
}

HRESULT WebView::get_Source(LPWSTR* uri)
{
    ZWV2_OWN_THREAD(L"get_Source");
    Record(L"get_Source");
    if (!uri) return E_POINTER;
    if (closed_) return kClosed;
    *uri = TaskString(source_);
    return S_OK;
}

// Shared path of Navigate, Reload, GoBack and GoForward. S_OK means only that the navigation was
// queued; whether it was cancelled shows up later in the log.
HRESULT WebView::Queue(const wchar_t* name, const std::wstring& uri, int historyStep)
{
    Record(std::wstring(name) + L"(" + uri + L")");
    if (closed_) return kClosed;
    // Keeps the view alive until the task has run, even if the client lets go of it meanwhile.
    AddRef();
    Post([this, uri, historyStep] {
        // Checked again because the view may have been closed between the call and this task.
        if (!closed_) StartNavigation(uri, historyStep);
        Release();
    });
    return S_OK;
}

HRESULT WebView::Navigate(LPCWSTR uri)
{
    ZWV2_OWN_THREAD(L"Navigate");
    if (!uri) return E_INVALIDARG;
    if (!HasScheme(uri)) {
        // Logged here because a refused address never reaches Queue, which logs the accepted ones.
        Record(std::wstring(L"Navigate(") + uri + L")");
        return E_INVALIDARG;
    }
    return Queue(L"Navigate", uri, kNewEntry);
}

// Asks the starting handlers first and changes history and source only if none of them left the
// navigation cancelled. Returns false when cancelled, true when it went ahead.
bool WebView::StartNavigation(const std::wstring& uri, int historyStep)
{
    auto* args = new NavigationArgs(uri);
    for (auto* h : starting_.Snapshot()) {
        h->Invoke(this, args);
        h->Release();
    }
    // Read before the Release, which may delete the args.
    bool cancelled = args->cancel;
    args->Release();
    Record(L"NavigationStarting(" + uri + (cancelled ? L") cancelled" : L") went ahead"));
    if (cancelled) return false;
    if (historyStep == kNewEntry) {
        // Drops the entries ahead of the current one, as a new navigation after going back does.
        // With a, b, c and at_ 1, going to d leaves a, b, d and at_ 2.
        history_.resize(at_ + 1);
        history_.push_back(uri);
        ++at_;
    } else if (historyStep != kSameEntry) {
        // The position moves only here, so a cancelled GoBack or GoForward leaves it where it was.
        at_ += historyStep;
    }
    // An unchanged address, as in a plain reload, raises no SourceChanged but still counts as gone
    // ahead.
    if (uri == source_) return true;
    source_ = uri;
    auto* sargs = new SourceArgs;
    for (auto* h : sourceChanged_.Snapshot()) {
        h->Invoke(this, sargs);
        h->Release();
    }
    sargs->Release();
    return true;
}

// Plays the page's side: calls the message handlers at once, without the queue, and returns how
// many were called. The result is 0 when the view is closed or web messages are switched off.
int WebView::DeliverMessage(const std::wstring& message, bool asString)
{
    if (closed_ || !settings_->webMessages) return 0;
    auto* args = new MessageArgs(message, asString);
    int heard = 0;
    for (auto* h : messages_.Snapshot()) {
        h->Invoke(this, args);
        h->Release();
        ++heard;
    }
    args->Release();
    return heard;
}

HRESULT WebView::add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler* handler,
                                        EventRegistrationToken* token)
{
    ZWV2_OWN_THREAD(L"add_NavigationStarting");
    Record(L"add_NavigationStarting");
    return closed_ ? kClosed : starting_.Add(handler, token, nextToken_);
}

HRESULT WebView::add_SourceChanged(ICoreWebView2SourceChangedEventHandler* handler,
                                   EventRegistrationToken* token)
{
    ZWV2_OWN_THREAD(L"add_SourceChanged");
    Record(L"add_SourceChanged");
    return closed_ ? kClosed : sourceChanged_.Add(handler, token, nextToken_);
}

HRESULT WebView::add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* handler,
                                        EventRegistrationToken* token)
{
    ZWV2_OWN_THREAD(L"add_WebMessageReceived");
    Record(L"add_WebMessageReceived");
    return closed_ ? kClosed : messages_.Add(handler, token, nextToken_);
}

// The script is only logged, never run. The completion gets the next counter value as its id: with
// nextToken_ at 4, the id is "5".
HRESULT WebView::AddScriptToExecuteOnDocumentCreated(
    LPCWSTR javaScript, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler)
{
    ZWV2_OWN_THREAD(L"AddScriptToExecuteOnDocumentCreated");
    if (!javaScript) return E_INVALIDARG;
    Record(std::wstring(L"AddScriptToExecuteOnDocumentCreated(") + javaScript + L")");
    if (closed_) return kClosed;
    if (handler) {
        handler->AddRef();
        std::wstring id = std::to_wstring(++nextToken_);
        Post([handler, id] {
            handler->Invoke(S_OK, id.c_str());
            handler->Release();
        });
    }
    return S_OK;
}

HRESULT WebView::ExecuteScript(LPCWSTR javaScript, ICoreWebView2ExecuteScriptCompletedHandler* handler)
{
    ZWV2_OWN_THREAD(L"ExecuteScript");
    if (!javaScript) return E_INVALIDARG;
    Record(std::wstring(L"ExecuteScript(") + javaScript + L")");
    if (closed_) return kClosed;
    if (handler) {
        handler->AddRef();
        // What a page answers for its address; any other script here yields null.
        std::wstring result = std::wstring(javaScript) == L"window.document.URL;"
                                  ? L"\"" + source_ + L"\"" : L"null";
        // The result is captured by value at the call, so a navigation that runs before the
        // completion does not change it. For about:blank the handler receives the address inside
        // double quotes, as JSON.
        Post([handler, result] {
            handler->Invoke(S_OK, result.c_str());
            handler->Release();
        });
    }
    return S_OK;
}

HRESULT WebView::Reload()
{
    ZWV2_OWN_THREAD(L"Reload");
    return Queue(L"Reload", source_, kSameEntry);
}

// The log line is the only effect; nothing is delivered to the message handlers, which hear the
// page's messages through DeliverMessage.
HRESULT WebView::PostWebMessageAsString(LPCWSTR message)
{
    ZWV2_OWN_THREAD(L"PostWebMessageAsString");
    if (!message) return E_INVALIDARG;
    Record(std::wstring(L"PostWebMessageAsString(") + message + L")");
    return closed_ ? kClosed : S_OK;
}

HRESULT WebView::get_CanGoBack(BOOL* canGoBack)
{
    ZWV2_OWN_THREAD(L"get_CanGoBack");
    Record(L"get_CanGoBack");
    if (!canGoBack) return E_POINTER;
    *canGoBack = !closed_ && at_ > 0;
    return closed_ ? kClosed : S_OK;
}

// With three entries and at_ 2, 3 < 3 is false, so there is nothing ahead. A closed view writes
// FALSE as well as returning kClosed.
HRESULT WebView::get_CanGoForward(BOOL* canGoForward)
{
    ZWV2_OWN_THREAD(L"get_CanGoForward");
    Record(L"get_CanGoForward");
    if (!canGoForward) return E_POINTER;
    *canGoForward = !closed_ && at_ + 1 < static_cast<int>(history_.size());
    return closed_ ? kClosed : S_OK;
}

// With nowhere to go the runtime does nothing and still says S_OK.
HRESULT WebView::GoBack()
{
    ZWV2_OWN_THREAD(L"GoBack");
    if (at_ <= 0) {
        Record(L"GoBack()");
        return closed_ ? kClosed : S_OK;
    }
    return Queue(L"GoBack", history_[at_ - 1], -1);
}

HRESULT WebView::GoForward()
{
    ZWV2_OWN_THREAD(L"GoForward");
    if (at_ + 1 >= static_cast<int>(history_.size())) {
        Record(L"GoForward()");
        return closed_ ? kClosed : S_OK;
    }
    return Queue(L"GoForward", history_[at_ + 1], 1);
}

HRESULT WebView::get_Profile(ICoreWebView2Profile** profile)
{
    ZWV2_OWN_THREAD(L"get_Profile");
    Record(L"get_Profile");
    if (!profile) return E_POINTER;
    *profile = profile_;
    if (closed_) return kClosed;
    if (!profile_) return E_NOINTERFACE;
    profile_->AddRef();
    return S_OK;
}

Controller::Controller(HWND parent) : parent_(parent), webView_(new WebView)
{
    ++g_liveControllers;
    g_newestController = this;
}

// Releasing the last reference closes the browser, as Close would.
Controller::~Controller()
{
    Record(L"Controller released");
    // Closed before the release because a client may still hold the view from get_CoreWebView2.
    // After an explicit Close this is a second call, so the view's Close has to tolerate being
    // repeated.
    webView_->Close();
    webView_->Release();
    --g_liveControllers;
    if (g_newestController == this) g_newestController = nullptr;
}

int Controller::Live() { return g_liveControllers; }
Controller* Controller::Newest() { return g_newestController; }

HRESULT Controller::put_Bounds(RECT r)
{
    ZWV2_OWN_THREAD(L"put_Bounds");
    // Unlike most calls here, one made after closing is refused without a log line.
    if (closed_) return kClosed;
    Record(L"put_Bounds(" + std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," +
           std::to_wstring(r.right) + L"," + std::to_wstring(r.bottom) + L")");
    bounds_ = r;
    return S_OK;
}

HRESULT Controller::Close()
{
    ZWV2_OWN_THREAD(L"Close");
    Record(L"Close");
    closed_ = true;
    webView_->Close();
    return S_OK;
}

HRESULT Controller::get_CoreWebView2(ICoreWebView2** coreWebView2)
{
    ZWV2_OWN_THREAD(L"get_CoreWebView2");
    Record(L"get_CoreWebView2");
    if (!coreWebView2) return E_POINTER;
    webView_->AddRef();
    *coreWebView2 = webView_;
    return S_OK;
}

HRESULT Environment::CreateCoreWebView2Controller(
    HWND parent, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler)
{
    ZWV2_OWN_THREAD(L"CreateCoreWebView2Controller");
    Record(L"CreateCoreWebView2Controller");
    if (!handler) return E_INVALIDARG;
    handler->AddRef();
    AddRef();
    // Taken at the call, so a test that changes the choice afterwards does not affect a creation
    // already queued. A chosen failure reaches the client through the handler, while this method
    // still returns S_OK.
    HRESULT result = Choices().controller;
    Post([this, parent, handler, result] {
        if (FAILED(result)) {
            handler->Invoke(result, nullptr);
        } else if (!IsWindow(parent)) {
            // The window is checked when the task runs, since it may have been destroyed after the
            // call.
            handler->Invoke(HRESULT_FROM_WIN32(ERROR_INVALID_WINDOW_HANDLE), nullptr);
        } else {
            auto* controller = new Controller(parent);
            handler->Invoke(S_OK, controller);
            // Drops the creating reference. A handler that did not AddRef the controller loses it
            // here, and the destructor closes the browser.
            controller->Release();
        }
        handler->Release();
        Release();
    });
    return S_OK;
}

}  // namespace standin
