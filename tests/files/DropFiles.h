// A file drop list as the shell hands it to WM_DROPFILES; the receiver frees it.
#pragma once

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

inline HDROP DropOf(const std::vector<std::string>& paths, POINT at = {0, 0})
{
    size_t chars = 1;
    for (const auto& p : paths) chars += p.size() + 1;
    HGLOBAL mem = GlobalAlloc(GHND, sizeof(DROPFILES) + chars);
    auto* head = static_cast<DROPFILES*>(GlobalLock(mem));
    head->pFiles = sizeof(DROPFILES);
    head->pt = at;
    char* out = reinterpret_cast<char*>(head + 1);
    for (const auto& p : paths) {
        std::memcpy(out, p.c_str(), p.size() + 1);
        out += p.size() + 1;
    }
    GlobalUnlock(mem);
    return static_cast<HDROP>(mem);
}

inline void Drop(HWND hwnd, const std::vector<std::string>& paths, POINT at = {0, 0})
{
    SendMessageA(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(paths, at)), 0);
}
