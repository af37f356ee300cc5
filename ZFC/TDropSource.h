// The drop source of a file dragged out of a framework list: the drag continues while
// a mouse button is held, drops when all are released and is cancelled by Escape or by
// pressing both buttons.
#pragma once

#include <ole2.h>

#include "ZfcExport.h"

class ZFC_API TDropSource : public IDropSource {
public:
    // Starts with no reference; the creator takes the first with AddRef.
    TDropSource();
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    // Deletes the object when the last reference goes.
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    STDMETHODIMP GiveFeedback(DWORD effect) override;

    TDropSource(const TDropSource&) = delete;
    TDropSource& operator=(const TDropSource&) = delete;

private:
    virtual ~TDropSource();
    LONG refCount;
};
