/*
 * Routes input method calls through a replaceable object. The ZImm methods forward their arguments
 * unchanged to the matching Imm functions of Windows, and callers reach the current object through
 * ZImmApi.
 */
#include "ZImm.h"

namespace {
ZImm g_system;
ZImm* g_current = &g_system;
}  // namespace

ZImm::~ZImm() = default;

HIMC ZImm::AssociateContext(HWND hwnd, HIMC imc) { return ImmAssociateContext(hwnd, imc); }
HIMC ZImm::GetContext(HWND hwnd) { return ImmGetContext(hwnd); }
BOOL ZImm::ReleaseContext(HWND hwnd, HIMC imc) { return ImmReleaseContext(hwnd, imc); }
BOOL ZImm::SetOpenStatus(HIMC imc, BOOL open) { return ImmSetOpenStatus(imc, open); }

BOOL ZImm::GetConversionStatus(HIMC imc, DWORD* conversion, DWORD* sentence)
{
    return ImmGetConversionStatus(imc, conversion, sentence);
}

BOOL ZImm::SetConversionStatus(HIMC imc, DWORD conversion, DWORD sentence)
{
    return ImmSetConversionStatus(imc, conversion, sentence);
}

LONG ZImm::GetCompositionStringA(HIMC imc, DWORD index, void* buffer, DWORD bytes)
{
    return ImmGetCompositionStringA(imc, index, buffer, bytes);
}

BOOL ZImm::GetOpenStatus(HIMC imc) { return ImmGetOpenStatus(imc); }

ZImm& ZImmApi() { return *g_current; }

// Returns the previous object so that the caller can put it back; null selects the built-in one.
// Nothing here deletes the object, so whoever installs it must keep it alive while it is current.
ZImm* ZSetImm(ZImm* imm)
{
    ZImm* before = g_current;
    g_current = imm ? imm : &g_system;
    return before;
}
