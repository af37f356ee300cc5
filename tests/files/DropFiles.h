// A file drop list as the shell hands it to WM_DROPFILES (the receiver frees it), and
// paths of an exact length for drops of names longer than a receiver's buffer.
#pragma once

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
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

// The path of `name` in folders nested under `base`, exactly `bytes` long: the folders'
// names are Japanese (表 and ソ end in the byte of a backslash) and they are made on the
// disk; the file is not.
inline std::string PathOfLength(const std::string& base, const std::string& name, size_t bytes)
{
    std::string folder = base;
    // What the folders below `base` take, each with the backslash before it.
    size_t rest = bytes - base.size() - 1 - name.size();
    while (rest > 0) {
        size_t length = std::min<size_t>(rest - 1, 100);
        if (rest - (length + 1) == 1) --length;  // one byte alone cannot be a folder
        std::string part(length % 2, 'a');
        for (size_t k = 0; part.size() < length; ++k) part += k % 2 ? "ソ" : "表";
        folder += "\\" + part;
        CreateDirectoryA(folder.c_str(), nullptr);
        rest -= length + 1;
    }
    return folder + "\\" + name;
}
