// Whether a path names something on disk, and how large a file is: the tests every floor from the elements up asks
// before it opens, copies or makes a file or folder. The file and folder operations are
// ZFileFolder.h.
#pragma once

#include "ZfcExport.h"

// 1 when FindFirstFile finds the path (a file or a folder; wildcards match).
ZFC_API int isliveFile(const char* path);
// 1 when the path is a folder.
ZFC_API int isliveDir(const char* path);
// The size in bytes of the file at `path`; -1 when it is no file (a folder, nothing) or
// cannot be looked at.
ZFC_API long long ZFileBytes(const char* path);
