// The copy of a folder tree that CopyZDirectory and CopyZDirectoryQuiet share, over the
// file operations it is given (the system's in the library, recording ones in tests).
// Every file is copied and then flushed to the disk before the copy goes on: a copy
// reported whole is on the disk, so a caller may rename it into the place of what it
// copies (a backup, a restore, a migration) without a power cut in the system's lazy
// writing leaving a file of zeros as the only copy.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace treecopy {

struct FileOps {
    // Copies one file over any file of the target's name; false when it failed.
    std::function<bool(const char* from, const char* to)> copy;
    // Writes what the system still holds of the file to the disk; false when it failed.
    std::function<bool(const char* path)> flush;
};

// `failed` is told each target that could not be made, written or flushed; the copy goes
// on past a failure only when `goOn`. `cancel` (may be null) stops it between files.
struct Options {
    const volatile LONG* cancel = nullptr;
    bool goOn = true;
    std::function<void(const std::string&)> failed;
};

// Copies the tree of `source` into targetParent\name (made when missing). True only when
// every file and folder was copied and flushed, the source listed and nothing cancelled.
bool CopyTree(const FileOps& ops, const Options& options, const char* source, const char* name,
              const char* targetParent);

// The system's flush of a file: opened for writing, FlushFileBuffers, closed.
bool FlushFile(const char* path);

}  // namespace treecopy
