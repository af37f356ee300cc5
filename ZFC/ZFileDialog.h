// Open and save dialogs (the system's common item dialogs) and the shell's folder chooser
// with ANSI texts, an extension test and a wait that keeps the UI thread's messages flowing.
#pragma once

#include <windows.h>

#include <cstddef>

#include "ZfcExport.h"

// One file type of a dialog: a display name and a pattern ("*.csv"), both owned by the
// caller; a null name shows as empty, a null pattern as "*.*".
struct FileFilterT {
    const char* name;
    const char* pattern;
};

// Shows the file-open dialog. True when a file was chosen and its full path fits in
// outPath (outSize bytes) in the ANSI code page; a path that does not fit, or that
// holds a character the code page lacks, is no answer (false, outPath empty).
// defaultFilter counts from 1; 0 or too large picks the first. `options` are added to
// the dialog's options. The dialog goes through the
// framework's modal hook as ZMODAL_OPENFILE with an OPENFILENAMEA describing it (the
// hook writes the chosen path into lpstrFile).
ZFC_API bool ShowOpenFileDialog_T(HWND owner, const char* title, const char* initialFolder,
                                  const FileFilterT* filters, unsigned filterCount,
                                  unsigned defaultFilter, const char* defaultExtension,
                                  unsigned long options, char* outPath, size_t outSize);
// The same for saving (ZMODAL_SAVEFILE); a chosen name without an extension gets
// `defaultExtension` (false when it does not fit).
ZFC_API bool ShowSaveFileDialog_T(HWND owner, const char* title, const char* initialFolder,
                                  const FileFilterT* filters, unsigned filterCount,
                                  unsigned defaultFilter, const char* defaultExtension,
                                  unsigned long options, char* outPath, size_t outSize);

// The shell's folder chooser for file-system folders with the title above the tree. On a
// choice the folder's full path goes into `path`; on cancel `path` is left as it was.
// FolderDlg has no owner and a buffer of 256 bytes (a longer path is refused with a
// box); FolderDlg2 is owned by `owner`, rooted at the desktop, opens on the folder
// already in `path` and takes a buffer of 260 bytes.
ZFC_API void FolderDlg(const char* title, char* path);
ZFC_API void FolderDlg2(HWND owner, const char* title, char* path);
// The chooser callback of FolderDlg2: when the chooser is ready, selects the folder
// whose path is `data`. Returns 0.
ZFC_API int CALLBACK BrowseCallbackProc(HWND hwnd, UINT message, LPARAM param, LPARAM data);

// True when `name` has a dot and the text after its last dot equals `ext` in any case.
ZFC_API bool EndsWithExtA(const char* name, const char* ext);

// Waits about `ms` milliseconds while dispatching this thread's messages; a quit
// message ends the wait and is posted again for the caller's loop.
ZFC_API void UiDelayMs(unsigned long ms);

class ZEdit;

// Reads, tests and clears the texts of a group of edit controls through their windows
// (256 bytes at most each, as the window-text message is given).
class ZFC_API EditChecker {
public:
    virtual ~EditChecker();
    // The 0-based index of the first edit whose text is empty; -1 when none is (or
    // count is 0 or less).
    int CheckEditNull(ZEdit** edits, int count);
    // Copies each edit's text into the next 256-byte slot of `texts`.
    void SetEditStr(ZEdit** edits, char (*texts)[256], int count);
    // Empties the text of each edit.
    void InitEditStr(ZEdit** edits, int count);
};
