// Inside the stand-in: the call log, the queue of work the message loop runs later, the
// creation choices the tests made, and a COM base for the stand-in's objects.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "browser/CoreWebView2.h"

namespace standin {

struct Creation {
    HRESULT loader = S_OK;
    HRESULT environment = S_OK;
    HRESULT controller = S_OK;
    bool offer13 = true;
    bool offerProfile = true;
};
Creation& Choices();

void Record(const std::wstring& line);
// Runs `task` later on this thread, from its message loop, as the runtime posts its
// completions and events.
void Post(std::function<void()> task);

// A CoTaskMemAlloc'd copy, as the runtime hands out strings.
LPWSTR TaskString(const std::wstring& text);

// Reference counting and QueryInterface for one interface chain ending in I.
template <class I>
class Unknown : public I {
public:
    virtual ~Unknown() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out) return E_POINTER;
        *out = Answers(iid) ? static_cast<I*>(this) : nullptr;
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

protected:
    virtual bool Answers(REFIID iid) { return iid == IID_IUnknown || iid == IidOf<I>(); }

private:
    ULONG refs_ = 1;
};

// A slot the library never calls: recorded and refused.
#define ZWV2_STUB(name, params)                               \
    HRESULT STDMETHODCALLTYPE name params override            \
    {                                                         \
        ::standin::Record(L"" #name);                         \
        return E_NOTIMPL;                                     \
    }

}  // namespace standin
