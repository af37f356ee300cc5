// Inside the stand-in: the call log, the queue of work each thread's message loop runs
// later, the creation choices the tests made, and a COM base for the stand-in's objects
// that holds them to the thread that made them, as the runtime does.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "RuntimeInterfaces.h"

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
// completions and events; never inside the call that posts it.
void Post(std::function<void()> task);

// A CoTaskMemAlloc'd copy, as the runtime hands out strings.
LPWSTR TaskString(const std::wstring& text);

// What the runtime asks of the thread that creates a browser: a single-threaded
// apartment. CO_E_NOTINITIALIZED without COM (or only in the process's implicit
// multithreaded apartment), RPC_E_CHANGED_MODE in a multithreaded one, else S_OK.
HRESULT ApartmentOfThisThread();

// Reference counting and QueryInterface for one interface chain ending in I, and the
// thread the object belongs to: every call from another thread is recorded as
// "wrong thread <call>" and refused with RPC_E_WRONG_THREAD.
template <class I>
class Unknown : public I {
public:
    virtual ~Unknown() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out) return E_POINTER;
        *out = (iid == IID_IUnknown || Answers(iid)) ? static_cast<I*>(this) : nullptr;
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

protected:
    // The IIDs the object answers besides IUnknown's.
    virtual bool Answers(REFIID iid) = 0;
    bool OnOwnThread(const wchar_t* call) const
    {
        if (GetCurrentThreadId() == owner_) return true;
        Record(std::wstring(L"wrong thread ") + call);
        return false;
    }

private:
    LONG refs_ = 1;
    DWORD owner_ = GetCurrentThreadId();
};

// The first line of every served method: refused from another thread.
#define ZWV2_OWN_THREAD(call) \
    if (!OnOwnThread(call)) return RPC_E_WRONG_THREAD

}  // namespace standin
