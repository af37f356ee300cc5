// Inside the library: the COM objects the runtime calls back (completion and event
// handlers) made from a function, a holder that releases a runtime object at scope end,
// and the panel a callback serves, reached only while its window still lives.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

#include "browser/CoreWebView2.h"

class AdPanel;

namespace browser {

// A reference to a runtime object, released at scope end.
template <class T>
class Com {
public:
    Com() = default;
    explicit Com(T* p) : p_(p) {}
    ~Com() { Reset(); }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For an out parameter: what was held is released first.
    T** Put()
    {
        Reset();
        return &p_;
    }
    void Reset()
    {
        if (p_) p_->Release();
        p_ = nullptr;
    }

private:
    T* p_ = nullptr;
};

// A handler of interface I whose Invoke(Args...) calls a function.
template <class I, class... Args>
class Callback final : public I {
public:
    using Fn = std::function<HRESULT(Args...)>;
    explicit Callback(Fn fn) : fn_(std::move(fn)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out) return E_POINTER;
        *out = (iid == IID_IUnknown || iid == IidOf<I>()) ? static_cast<I*>(this) : nullptr;
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG left = InterlockedDecrement(&refs_);
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return fn_(args...); }

private:
    Fn fn_;
    LONG refs_ = 1;
};

using EnvironmentCreated = Callback<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
                                    HRESULT, ICoreWebView2Environment*>;
using ControllerCreated = Callback<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                                   HRESULT, ICoreWebView2Controller*>;
using NavigationStarting = Callback<ICoreWebView2NavigationStartingEventHandler, ICoreWebView2*,
                                    ICoreWebView2NavigationStartingEventArgs*>;
using SourceChanged = Callback<ICoreWebView2SourceChangedEventHandler, ICoreWebView2*,
                               ICoreWebView2SourceChangedEventArgs*>;
using WebMessageReceived = Callback<ICoreWebView2WebMessageReceivedEventHandler, ICoreWebView2*,
                                    ICoreWebView2WebMessageReceivedEventArgs*>;
using ScriptExecuted = Callback<ICoreWebView2ExecuteScriptCompletedHandler, HRESULT, LPCWSTR>;

// The panel a callback serves and its window. The runtime calls back long after the
// call that registered it, and the web view outlives the panels, so the panel is reached
// only while its window exists and is still bound to it.
class PanelRef {
public:
    PanelRef(AdPanel* panel, HWND hwnd) : panel_(panel), hwnd_(hwnd) {}
    AdPanel* Get() const
    {
        if (!hwnd_ || !IsWindow(hwnd_)) return nullptr;
        if (GetWindowLongPtrA(hwnd_, GWLP_USERDATA) != reinterpret_cast<LONG_PTR>(panel_))
            return nullptr;
        return panel_;
    }

private:
    AdPanel* panel_;
    HWND hwnd_;
};

}  // namespace browser
