// The flushes and renames ZFC.dll asks of the system, recorded in order while an object of
// DiskCalls lives: "flush <name>" and "move <from name> <to name>", by file name only.
// The calls still go through, so what the library does is unchanged.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ImportPatch.h"

class DiskCalls {
public:
    DiskCalls()
        : flush(GetModuleHandleA("ZFC.dll"), "kernel32.dll", "FlushFileBuffers", reinterpret_cast<void*>(&Flush)),
          move(GetModuleHandleA("ZFC.dll"), "kernel32.dll", "MoveFileExA", reinterpret_cast<void*>(&Move))
    {
        Calls().clear();
    }
    // Both functions are imported by the library and replaced.
    bool ok() const { return flush.ok() && move.ok(); }
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }

private:
    // The name after the last backslash (the folder's Shift-JIS bytes may hold 0x5C, its
    // file names here do not).
    static std::string NameOf(const char* path)
    {
        const std::string p = path ? path : "";
        return p.substr(p.find_last_of('\\') + 1);
    }
    static BOOL WINAPI Flush(HANDLE file)
    {
        char path[2 * MAX_PATH] = "";
        GetFinalPathNameByHandleA(file, path, sizeof path, 0);
        Calls().push_back("flush " + NameOf(path));
        return FlushFileBuffers(file);
    }
    static BOOL WINAPI Move(LPCSTR from, LPCSTR to, DWORD flags)
    {
        Calls().push_back("move " + NameOf(from) + " " + NameOf(to));
        return MoveFileExA(from, to, flags);
    }
    ImportPatch flush;
    ImportPatch move;
};
