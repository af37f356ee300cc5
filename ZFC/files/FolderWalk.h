// The walk over one folder that the file helpers share, and the texts and numbers they
// take from a found entry.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace folderwalk {

// folder\name into `out` (260 bytes); false, with `out` empty, when it does not fit.
bool Join(char* out, const char* folder, const char* name);

// "%02d/%02d/%02d %02d:%02d" of the local time of a UTC file time.
void KousinbiText(const FILETIME& utc, char* out, size_t size);
// The local time of a UTC file time as whole seconds since 1970-01-01.
long long ModifyTime(const FILETIME& utc);
inline unsigned long long SizeOf(const WIN32_FIND_DATAA& f)
{
    return (static_cast<unsigned long long>(f.nFileSizeHigh) << 32) | f.nFileSizeLow;
}
inline bool IsFolder(const WIN32_FIND_DATAA& f)
{
    return (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Calls fn(entry) for every entry of folder\*.* but "." and "..", in the order the
// system returns them; false when the folder cannot be listed.
template <class Fn>
bool ForEach(const char* folder, Fn fn)
{
    if (!folder || !*folder) return false;
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((std::string(folder) + "\\*.*").c_str(), &f);
    if (h == INVALID_HANDLE_VALUE) return false;
    do {
        if (lstrcmpA(f.cFileName, ".") == 0 || lstrcmpA(f.cFileName, "..") == 0) continue;
        fn(static_cast<const WIN32_FIND_DATAA&>(f));
    } while (FindNextFileA(h, &f));
    FindClose(h);
    return true;
}

}  // namespace folderwalk
