// A function that a module imports, replaced for a test: the test sees the calls the
// module makes (and answers them) without a seam in the module itself.
#pragma once

#include <windows.h>

// Puts `replacement` in place of one function that `module` imports from `dll`, for the
// life of the object.
class ImportPatch {
public:
    ImportPatch(HMODULE module, const char* dll, const char* name, void* replacement)
    {
        auto* base = reinterpret_cast<BYTE*>(module);
        auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
        auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        auto* desc = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
        for (; dir.VirtualAddress && desc->Name; ++desc) {
            if (lstrcmpiA(reinterpret_cast<char*>(base + desc->Name), dll) != 0) continue;
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->OriginalFirstThunk);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->FirstThunk);
            for (; names->u1.AddressOfData; ++names, ++slots) {
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
                auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (lstrcmpA(reinterpret_cast<char*>(byName->Name), name) != 0) continue;
                slot_ = reinterpret_cast<void**>(&slots->u1.Function);
                original_ = Swap(replacement);
                return;
            }
        }
    }
    ~ImportPatch()
    {
        if (slot_) Swap(original_);
    }
    bool ok() const { return slot_ != nullptr; }

private:
    void* Swap(void* value)
    {
        DWORD old = 0;
        VirtualProtect(slot_, sizeof(void*), PAGE_READWRITE, &old);
        void* previous = *slot_;
        *slot_ = value;
        VirtualProtect(slot_, sizeof(void*), old, &old);
        return previous;
    }
    void** slot_ = nullptr;
    void* original_ = nullptr;
};
