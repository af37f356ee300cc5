// How the folder pages name a chosen folder: one on a network drive by its universal
// (UNC) name, any other as chosen. The drive type and the universal-name lookup go
// through a seam, so tests can stand in for a mapped network drive (Wine has none).
#pragma once

#include <windows.h>

#include <cstddef>

#include "ZSettingExport.h"

struct ZSetteiNetApi {
    // GetDriveTypeA of a root ("X:\" or "\\server\share\").
    UINT (*driveType)(const char* root);
    // WNetGetUniversalNameA at the universal-name level: NO_ERROR with the name in `out`
    // (at most `size` bytes), or the error code.
    DWORD (*universalName)(const char* path, char* out, DWORD size);
};

// Installs the functions (null members: the system's) and returns the previous ones.
ZSETTING_API ZSetteiNetApi ZSetteiSetNetApi(const ZSetteiNetApi& api);

// The root of a path: "X:\" for a drive path, "\\server\share\" for a UNC one, "" else.
ZSETTING_API void ZSetteiPathRoot(const char* path, char* out, size_t size);
// The name a chosen folder is stored by: its universal name when its root is a remote
// drive and the lookup succeeds, else the path as chosen.
ZSETTING_API void ZSetteiResolveFolder(const char* chosen, char* out, size_t size);
