// The input-method calls of the edits, behind one small interface. The edits never call
// imm32 themselves: they call ZImmApi(), which is the system's input method manager
// unless a test has installed a stand-in that answers as a scripted input method would
// (Wine offers no Japanese input method to drive).
#pragma once

#include <windows.h>
#include <imm.h>

#include "ZfcExport.h"

class ZFC_API ZImm {
public:
    ZImm() = default;
    ZImm(const ZImm&) = delete;
    ZImm& operator=(const ZImm&) = delete;
    virtual ~ZImm();

    // Each forwards to the Imm function of the same name.
    virtual HIMC AssociateContext(HWND hwnd, HIMC imc);
    virtual HIMC GetContext(HWND hwnd);
    virtual BOOL ReleaseContext(HWND hwnd, HIMC imc);
    virtual BOOL SetOpenStatus(HIMC imc, BOOL open);
    virtual BOOL GetConversionStatus(HIMC imc, DWORD* conversion, DWORD* sentence);
    virtual BOOL SetConversionStatus(HIMC imc, DWORD conversion, DWORD sentence);
    virtual LONG GetCompositionStringA(HIMC imc, DWORD index, void* buffer, DWORD bytes);
    virtual BOOL GetOpenStatus(HIMC imc);
};

// The input method the edits use now.
ZFC_API ZImm& ZImmApi();
// Installs `imm` (not owned; null puts the system's back) and returns the one before.
ZFC_API ZImm* ZSetImm(ZImm* imm);
