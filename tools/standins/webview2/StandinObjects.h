// The stand-in's environment, controller, web view and what the web view hands out.
// The web view keeps a history of committed addresses; a navigation raises
// NavigationStarting, and unless a handler cancels it, commits and raises SourceChanged
// when the address changed. A web view whose controller is closed or released refuses
// every call with the runtime's invalid-state error. Every object belongs to the thread
// that created the environment.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "StandinCore.h"

namespace standin {

class Settings final : public Unknown<ICoreWebView2Settings> {
public:
    BOOL scripts = TRUE, webMessages = TRUE, dialogs = TRUE;

    HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL v) override;
    HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL v) override;
    HRESULT STDMETHODCALLTYPE put_AreDefaultScriptDialogsEnabled(BOOL v) override;

protected:
    bool Answers(REFIID iid) override { return iid == IID_ICoreWebView2Settings; }
};

class Profile final : public Unknown<ICoreWebView2Profile> {
public:
    COREWEBVIEW2_PREFERRED_COLOR_SCHEME scheme = COREWEBVIEW2_PREFERRED_COLOR_SCHEME_AUTO;

    HRESULT STDMETHODCALLTYPE put_PreferredColorScheme(
        COREWEBVIEW2_PREFERRED_COLOR_SCHEME value) override;

protected:
    bool Answers(REFIID iid) override { return iid == IID_ICoreWebView2Profile; }
};

// Handlers of one event, each held with a reference until its web view goes.
template <class H>
class Handlers {
public:
    ~Handlers()
    {
        for (auto& h : list_) h.second->Release();
    }
    HRESULT Add(H* handler, EventRegistrationToken* token, INT64& next)
    {
        if (!handler) return E_INVALIDARG;
        handler->AddRef();
        list_.emplace_back(++next, handler);
        if (token) token->value = next;
        return S_OK;
    }
    // A copy, each held: a handler may add or remove handlers while it runs.
    std::vector<H*> Snapshot() const
    {
        std::vector<H*> copy;
        for (auto& h : list_) {
            h.second->AddRef();
            copy.push_back(h.second);
        }
        return copy;
    }

private:
    std::vector<std::pair<INT64, H*>> list_;
};

class WebView final : public Unknown<ICoreWebView2_13> {
public:
    WebView();
    ~WebView() override;

    // The newest web view still alive, or null.
    static WebView* Newest();
    void Close() { closed_ = true; }
    // How a navigation moves through the history: a new entry after the current one,
    // one back (-1) or forward (+1), or the same entry (a reload).
    static constexpr int kNewEntry = 0;
    static constexpr int kSameEntry = 2;
    // NavigationStarting now; true when the navigation went ahead.
    bool StartNavigation(const std::wstring& uri, int historyStep);
    int DeliverMessage(const std::wstring& message, bool asString);
    const std::wstring& Source() const { return source_; }
    COREWEBVIEW2_PREFERRED_COLOR_SCHEME Scheme() const
    {
        return profile_ ? profile_->scheme : COREWEBVIEW2_PREFERRED_COLOR_SCHEME_AUTO;
    }

    HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** settings) override;
    HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* uri) override;
    HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) override;
    HRESULT STDMETHODCALLTYPE add_NavigationStarting(
        ICoreWebView2NavigationStartingEventHandler* handler, EventRegistrationToken* token) override;
    HRESULT STDMETHODCALLTYPE add_SourceChanged(ICoreWebView2SourceChangedEventHandler* handler,
                                                EventRegistrationToken* token) override;
    HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
        LPCWSTR javaScript,
        ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) override;
    HRESULT STDMETHODCALLTYPE ExecuteScript(
        LPCWSTR javaScript, ICoreWebView2ExecuteScriptCompletedHandler* handler) override;
    HRESULT STDMETHODCALLTYPE Reload() override;
    HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR message) override;
    HRESULT STDMETHODCALLTYPE add_WebMessageReceived(
        ICoreWebView2WebMessageReceivedEventHandler* handler, EventRegistrationToken* token) override;
    HRESULT STDMETHODCALLTYPE get_CanGoBack(BOOL* canGoBack) override;
    HRESULT STDMETHODCALLTYPE get_CanGoForward(BOOL* canGoForward) override;
    HRESULT STDMETHODCALLTYPE GoBack() override;
    HRESULT STDMETHODCALLTYPE GoForward() override;
    HRESULT STDMETHODCALLTYPE get_Profile(ICoreWebView2Profile** profile) override;

protected:
    bool Answers(REFIID iid) override;

private:
    // Later, through the message loop, as Navigate, GoBack, GoForward and Reload do.
    HRESULT Queue(const wchar_t* name, const std::wstring& uri, int historyStep);

    bool closed_ = false;
    bool offer13_;
    Settings* settings_;
    Profile* profile_ = nullptr;
    std::wstring source_ = L"about:blank";
    std::vector<std::wstring> history_;
    int at_ = -1;
    INT64 nextToken_ = 0;
    Handlers<ICoreWebView2NavigationStartingEventHandler> starting_;
    Handlers<ICoreWebView2SourceChangedEventHandler> sourceChanged_;
    Handlers<ICoreWebView2WebMessageReceivedEventHandler> messages_;
};

class Controller final : public Unknown<ICoreWebView2Controller> {
public:
    explicit Controller(HWND parent);
    ~Controller() override;
    static int Live();
    static Controller* Newest();
    const RECT& Bounds() const { return bounds_; }

    HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) override;
    HRESULT STDMETHODCALLTYPE Close() override;
    HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** coreWebView2) override;

protected:
    bool Answers(REFIID iid) override { return iid == IID_ICoreWebView2Controller; }

private:
    HWND parent_;
    RECT bounds_{};
    WebView* webView_;
    bool closed_ = false;
};

class Environment final : public Unknown<ICoreWebView2Environment> {
public:
    HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
        HWND parentWindow, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) override;

protected:
    bool Answers(REFIID iid) override { return iid == IID_ICoreWebView2Environment; }
};

}  // namespace standin
