// A stand-in input method for the edit tests: Wine has no Japanese input method to
// drive, so the edits' input-method seam (ZImm) is answered from a script. Each window
// starts with a context of its own; a context has an open flag, conversion and sentence
// modes and the composition strings a test puts there. Installed for the object's life.
#pragma once

#include <windows.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ZImm.h"

class ScriptedIme : public ZImm {
public:
    struct Context {
        BOOL open = FALSE;
        DWORD conversion = 0;
        DWORD sentence = 0;
        std::map<DWORD, std::string> strings;  // GCS_* index → Shift-JIS text
    };

    ScriptedIme() { before_ = ZSetImm(this); }
    ~ScriptedIme() override { ZSetImm(before_); }

    // The context associated with the window now (null: detached).
    HIMC ContextOf(HWND hwnd)
    {
        auto it = associated_.find(hwnd);
        if (it == associated_.end()) return associated_[hwnd] = NewContext();
        return it->second;
    }
    Context& State(HIMC imc) { return contexts_[imc]; }
    Context& StateOf(HWND hwnd) { return contexts_[ContextOf(hwnd)]; }
    // Contexts taken with GetContext and not released yet.
    int Outstanding() const { return outstanding_; }
    // Makes every ReleaseContext report failure.
    void FailReleases(bool fail) { failReleases_ = fail; }

    HIMC AssociateContext(HWND hwnd, HIMC imc) override
    {
        HIMC before = ContextOf(hwnd);
        associated_[hwnd] = imc;
        return before;
    }
    HIMC GetContext(HWND hwnd) override
    {
        HIMC imc = ContextOf(hwnd);
        if (imc) ++outstanding_;
        return imc;
    }
    BOOL ReleaseContext(HWND, HIMC) override
    {
        --outstanding_;
        return failReleases_ ? FALSE : TRUE;
    }
    BOOL SetOpenStatus(HIMC imc, BOOL open) override
    {
        if (!Known(imc)) return FALSE;
        contexts_[imc].open = open;
        return TRUE;
    }
    BOOL GetOpenStatus(HIMC imc) override { return Known(imc) ? contexts_[imc].open : FALSE; }
    BOOL GetConversionStatus(HIMC imc, DWORD* conversion, DWORD* sentence) override
    {
        if (!Known(imc)) return FALSE;
        *conversion = contexts_[imc].conversion;
        *sentence = contexts_[imc].sentence;
        return TRUE;
    }
    BOOL SetConversionStatus(HIMC imc, DWORD conversion, DWORD sentence) override
    {
        if (!Known(imc)) return FALSE;
        contexts_[imc].conversion = conversion;
        contexts_[imc].sentence = sentence;
        return TRUE;
    }
    // As the system does: the byte count when asked with no buffer, else the bytes
    // copied, at most `bytes`, without a terminator.
    LONG GetCompositionStringA(HIMC imc, DWORD index, void* buffer, DWORD bytes) override
    {
        if (!Known(imc)) return IMM_ERROR_GENERAL;
        const std::string& text = contexts_[imc].strings[index];
        if (!buffer || bytes == 0) return static_cast<LONG>(text.size());
        DWORD n = text.size() < bytes ? static_cast<DWORD>(text.size()) : bytes;
        std::memcpy(buffer, text.data(), n);
        return static_cast<LONG>(n);
    }

private:
    HIMC NewContext()
    {
        HIMC imc = reinterpret_cast<HIMC>(static_cast<INT_PTR>(0x1000 + contexts_.size() * 16));
        contexts_[imc];
        return imc;
    }
    bool Known(HIMC imc) const { return imc && contexts_.count(imc) != 0; }

    ZImm* before_ = nullptr;
    std::map<HWND, HIMC> associated_;
    std::map<HIMC, Context> contexts_;
    int outstanding_ = 0;
    bool failReleases_ = false;
};
