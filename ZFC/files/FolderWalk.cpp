/*
 * Turns a found folder entry into what callers store: a joined path, a local time text, and a
 * count of seconds. Each function stands alone and keeps no state.
 */
#include "files/FolderWalk.h"

#include <cstdio>
#include <cstring>

namespace folderwalk {

bool Join(char* out, const char* folder, const char* name)
{
    const size_t a = std::strlen(folder);
    const size_t b = std::strlen(name);
    // The separator and the closing null need room too: 250 + 1 + 8 = 259 passes, while a name of
    // 9 gives 260 and is refused.
    if (a + 1 + b >= MAX_PATH) {
        out[0] = '\0';
        return false;
    }
    std::memcpy(out, folder, a);
    out[a] = '\\';
    std::memcpy(out + a + 1, name, b + 1);
    return true;
}

void KousinbiText(const FILETIME& utc, char* out, size_t size)
{
    FILETIME local;
    SYSTEMTIME t{};
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &t)) {
        if (size) out[0] = '\0';
        return;
    }
    std::snprintf(out, size, "%02d/%02d/%02d %02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour,
                  t.wMinute);
}

long long ModifyTime(const FILETIME& utc)
{
    FILETIME local;
    if (!FileTimeToLocalFileTime(&utc, &local)) local = utc;
    const long long v = static_cast<long long>(
        (static_cast<unsigned long long>(local.dwHighDateTime) << 32) | local.dwLowDateTime);
    // File times count 100 ns steps from 1601, so the steps up to 1970 come off first and the rest
    // is divided down to seconds.
    return (v - 116444736000000000LL) / 10000000LL;
}

}  // namespace folderwalk
