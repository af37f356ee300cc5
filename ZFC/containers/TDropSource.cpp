/*
 * Serves as the source side of an OLE drag: it tells OLE whether to go on, drop or cancel, and
 * leaves the cursors to the system. It counts its references and deletes itself at zero.
 */
#include "TDropSource.h"

// The count starts at 0, so the creator must call AddRef() before a Release().
TDropSource::TDropSource() : refCount(0) {}

TDropSource::~TDropSource() = default;

STDMETHODIMP TDropSource::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropSource)) {
        *ppv = static_cast<IDropSource*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) TDropSource::AddRef() { return InterlockedIncrement(&refCount); }

STDMETHODIMP_(ULONG) TDropSource::Release()
{
    // The count is kept in a local because the member is gone after the delete.
    LONG n = InterlockedDecrement(&refCount);
    if (n == 0) delete this;
    return n;
}

STDMETHODIMP TDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    // Pressing the second mouse button during a drag cancels it, as Escape does.
    if (escapePressed || ((keyState & MK_LBUTTON) && (keyState & MK_RBUTTON)))
        return DRAGDROP_S_CANCEL;
    if (!(keyState & (MK_LBUTTON | MK_RBUTTON))) return DRAGDROP_S_DROP;
    return S_OK;
}

STDMETHODIMP TDropSource::GiveFeedback(DWORD) { return DRAGDROP_S_USEDEFAULTCURSORS; }
