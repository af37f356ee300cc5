/*
 * Works out which folder path to keep when the user picks one: a path on a network drive becomes
 * its UNC form, other paths stay as chosen. The root of the path is cut out first, because the
 * drive type is asked for the root. Both system queries go through a replaceable pair of function
 * pointers.
 */
#include "ZSetteiNetPath.h"

#include <winnetwk.h>

#include <cstring>
#include <string>

#include "ZSjisText.h"

namespace {
UINT SystemDriveType(const char* root) { return GetDriveTypeA(root); }

DWORD SystemUniversalName(const char* path, char* out, DWORD size)
{
    // The lookup writes a UNIVERSAL_NAME_INFOA followed by the text it points at.
    alignas(UNIVERSAL_NAME_INFOA) char buffer[1024];
    // In: the buffer size; the call may write the needed size back.
    DWORD length = sizeof buffer;
    DWORD rc = WNetGetUniversalNameA(path, UNIVERSAL_NAME_INFO_LEVEL, buffer, &length);
    if (rc != NO_ERROR) return rc;
    const auto* info = reinterpret_cast<const UNIVERSAL_NAME_INFOA*>(buffer);
    if (!info->lpUniversalName) return ERROR_BAD_NET_NAME;
    // The text lies inside the local buffer, so it must be copied before returning.
    sjis::Copy(out, size, info->lpUniversalName);
    return NO_ERROR;
}

ZSetteiNetApi current{SystemDriveType, SystemUniversalName};
}  // namespace

// A null member selects the system function, so "current" never holds a null pointer. The returned
// value lets the caller restore the earlier pair.
ZSetteiNetApi ZSetteiSetNetApi(const ZSetteiNetApi& api)
{
    ZSetteiNetApi previous = current;
    current.driveType = api.driveType ? api.driveType : SystemDriveType;
    current.universalName = api.universalName ? api.universalName : SystemUniversalName;
    return previous;
}

// "C:\data" gives "C:\", and "\\srv\share\a" gives "\\srv\share\". Other forms, and a null path,
// give an empty string.
void ZSetteiPathRoot(const char* path, char* out, size_t size)
{
    if (!out || size == 0) return;
    out[0] = '\0';
    if (!path) return;
    size_t n = std::strlen(path);
    size_t end = 0;
    if (n >= 2 && path[1] == ':') {
        end = 2;
    } else if (n >= 2 && path[0] == '\\' && path[1] == '\\') {
        // Server and share, up to the fourth backslash, walked by character: a Shift-JIS
        // trail byte may be a backslash.
        int seen = 2;
        const char* p = path + 2;
        while (*p) {
            if (*p == '\\' && ++seen == 4) break;
            p = sjis::Next(p);
        }
        end = static_cast<size_t>(p - path);
    } else {
        return;
    }
    std::string root(path, end);
    root += '\\';
    sjis::Copy(out, size, root.c_str());
}

void ZSetteiResolveFolder(const char* chosen, char* out, size_t size)
{
    // The chosen path is the fallback, replaced only after a successful, non-empty lookup.
    sjis::Copy(out, size, chosen ? chosen : "");
    char root[MAX_PATH];
    ZSetteiPathRoot(chosen, root, sizeof root);
    if (!root[0] || current.driveType(root) != DRIVE_REMOTE) return;
    char unc[1024] = {};
    if (current.universalName(chosen, unc, sizeof unc) == NO_ERROR && unc[0]) sjis::Copy(out, size, unc);
}
