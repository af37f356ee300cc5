// File and folder helpers of every deliverable: existence tests; creating, deleting,
// emptying and copying folder trees; last-write stamps; the shell's folder chooser
// (through the modal hook, so tests can answer it); scans of one folder into the file
// lists; a recursive file search; the copy jobs that mirror a folder tree; and a walk
// that makes one folder follow another.
//
// Paths are Shift-JIS texts of at most 259 bytes. A folder and a name are joined with
// one backslash; an entry whose joined path would not fit is passed over by the scans
// and counted as a failure by the copy. The walks list folder + "\*.*" in the order the
// system returns the entries and pass over "." and "..".
//
// Texts of the scans: the update date "%02d/%02d/%02d %02d:%02d" (year, month, day,
// hour, minute of the local last-write time; the year keeps all its digits), and the
// modify time, the local last-write time as whole seconds since 1970-01-01 (local time:
// two machines in different time zones give different numbers for one file).
#pragma once

#include <windows.h>

#include <string>

#include "ZFileExists.h"
#include "ZfcExport.h"

class LocalFileList;
class ZControl;
class ZCopyFileListXElement;
class ZDataSetFile;
class ZFileListX;
class ZComboBoxX;
class ZStringList;
class ZStringListX;

// The folder of the running program (no trailing backslash) into `out` (`size` bytes),
// only when the ANSI calls can name the program whole: its whole path, read with the wide
// call, converts into the code page without a replaced character and fits MAX_PATH bytes.
// Otherwise false and "": GetModuleFileNameA then gives a path cut short (under Wine cut
// at a character boundary and reported whole, so its folder is a parent's), or one with
// "?" in it.
ZFC_API bool ProgramFolderWhole(char* out, size_t size);

// Creates one folder (not its parents). Non-zero only when it was created now: 0 when it
// was there already or could not be made (test with isliveDir when it must exist).
ZFC_API int CreateZDirectory(const char* path);
// Creates or empties the file: 0, or -1 when it cannot be opened.
ZFC_API int CreateZFile(const char* path);
// When nothing is at the path: an empty data set is filled by `filler` through its
// sectioned file, which is saved at the path. Returns 0; a failed save shows its box.
ZFC_API int CreateZFile(const char* path, void (*filler)(ZDataSetFile* file));

// Deletes the folder with everything in it; non-zero when the folder is gone. A file
// that cannot be deleted (read-only, held open) stays with its folders and makes the
// result 0. "" gives 0.
ZFC_API int DeleteZDirectory(const char* path);
// Deletes everything inside the folder and keeps the folder; 1 ("" deletes nothing, 0).
ZFC_API int CleanZDirectory(const char* path);
// Copies the tree of `source` into targetParent\name, creating that folder when missing
// and overwriting files there; each file is flushed to the disk once copied, so a copy
// reported whole may be renamed into the place of what it copies. A file that fails is shown in a box "コピー失敗" with its
// target path and the copy goes on. Non-zero only when every file and sub-folder was
// copied (an empty source included); 0 when anything failed, when the source cannot be
// listed or the target folder cannot be made.
ZFC_API int CopyZDirectory(const char* source, const char* name, const char* targetParent);
// CopyZDirectory for a worker thread, which must not show a box: nothing is shown, the
// copy stops at the first file that fails and its target path goes into *failed (when
// given; "" when nothing failed or the copy was cancelled). The copy also stops, with 0,
// once *cancel (when given) is non-zero, checked between files and while a file copies.
ZFC_API int CopyZDirectoryQuiet(const char* source, const char* name, const char* targetParent, std::string* failed,
                                const volatile LONG* cancel = nullptr);

// `from` written to the disk (FlushFileBuffers), then renamed over `to` (replacing it)
// with a rename that returns once it is on the disk. A copy made with CopyFileA may sit
// in the system's cache for seconds after the copy returns: renamed unflushed into the
// place of the only other copy, a power cut can leave a file of zeros there. False when
// the flush or the rename fails; both files are then as they were.
ZFC_API bool ReplaceZFileFlushed(const char* from, const char* to);

// 1 and the last-write time (UTC FILETIME units) of the file in *out; 0 when out is null
// or the time cannot be read (*out is 0 then). A folder gives 0.
ZFC_API int GetLastWriteStamp64(const char* path, unsigned long long* out);
// 1 when either time cannot be read or the two differ, 0 when they are equal.
ZFC_API int IsUpdatedFile(const char* pathA, const char* pathB);

// Appends folder\name of every file below the folder (depth first, in enumeration order)
// whose name contains the text (case-sensitive, by character). Folders are not appended.
ZFC_API void ZFindFileCreateList(const char* folder, const char* text, ZStringListX* list);
// The older form: `pattern` is a folder with a trailing wildcard ("C:\data\*", 1 to 256
// characters); every entry below it, file or folder, whose name contains the text is
// appended as its path, a folder's own matches first.
ZFC_API void ZFindFileCreateList(const char* pattern, const char* text, ZStringList* list);

// Whether a copy job must run. The job's copy path is shown in the control when one is
// given. A missing target: need-update, with the job's own time and size as the copy's.
// A target file: the copy's time and size are read; when it is older than the job's file
// the copy size becomes the job's and need-update is set. A folder changes nothing.
ZFC_API void HanteiCopyNeedUpdate(ZCopyFileListXElement* job, ZControl* control);
// Appends a copy job per entry of the source tree with the target root\relative\name,
// creating the target folders of the sub-folders (root\relative itself is not created).
ZFC_API void CreateZFileListXCurrent(ZFileListX* list, const char* source, const char* relative,
                                     const char* root);
// The list emptied, then one entry (name, path, folder flag) per sub-folder.
ZFC_API void SetZFileListXDirectory(ZFileListX* list, const char* folder);
// The list emptied, then one entry (name, path, update date) per file.
ZFC_API void SetZFileListXFile(ZFileListX* list, const char* folder);
// Appends the folder's files as copy jobs (size, times and the small shell icon) and its
// sub-folders as plain entries with the folder icon. The icons are shared by all scans
// and live as long as the process: callers never destroy them.
ZFC_API void SetCurrentZFileListX(ZFileListX* list, const char* folder);
// The name of the first sub-folder whose name contains the text, into `out` (260 bytes);
// `out` is left alone when none does.
ZFC_API void SetSearchDirectory(const char* folder, const char* text, char* out);
// Makes the first folder keep only what the second has too, one level deep: a sub-folder
// stays when second\name is a folder, a file when anything is at second\name; the rest
// is deleted; a deletion that fails is passed over. 1 when the walk ran through. When the
// second folder is missing, not a folder or cannot be listed (at the start or before any
// deletion) nothing more is deleted and the result is 0, as it is when the first folder
// cannot be listed.
ZFC_API int RecyncFile(const char* first, const char* second);
// Appends one element per file: name, update date and the size with thousands commas.
ZFC_API void SetLocalFileList(LocalFileList* list, const char* folder);
// The combo's items become the names of the folder's sub-folders, in the order the system
// lists them; files are skipped. A folder that cannot be listed leaves the combo empty.
ZFC_API void SetComboxFolderList(ZComboBoxX* combo, const char* folder);
