/*
 * Creates, deletes, copies and compares files and folders, and fills list objects from what a
 * folder holds. Most walks hand a callback to folderwalk::ForEach, build each child path with Join
 * in a MAX_PATH buffer, and recurse from inside the callback. Tree copies are passed to
 * treecopy::CopyTree, which gets the system calls through SystemFileOps and reports failed targets
 * through a callback. For a list-driven copy, CreateZFileListXCurrent makes the jobs and the
 * target folders, and HanteiCopyNeedUpdate compares one job with its target. Result codes are not
 * uniform: the one-argument CreateZFile gives 0 for success, while the directory functions give
 * nonzero. The icon cache in SmallIcon is shared between threads under its own lock.
 */
#include "ZFileFolder.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "LocalFileList.h"
#include "ZComboBoxX.h"
#include "ZControl.h"
#include "ZDataSet.h"
#include "ZDataSetFile.h"
#include "ZFileListX.h"
#include "ZModalHook.h"
#include "ZNumberText.h"
#include "ZSjisText.h"
#include "ZStringList.h"
#include "ZStringListX.h"
#include "files/FolderWalk.h"
#include "files/TreeCopy.h"

using folderwalk::IsFolder;
using folderwalk::Join;

namespace {
const char kCopyFailed[] = "コピー失敗";

bool Empty(const char* path) { return !path || !*path; }

// Deletes what is inside the folder: files, and folders with their content. False when
// anything stayed.
bool DeleteInside(const char* folder)
{
    bool all = true;
    folderwalk::ForEach(folder, [&](const WIN32_FIND_DATAA& f) {
        char path[MAX_PATH];
        if (!Join(path, folder, f.cFileName)) {
            all = false;
        } else if (IsFolder(f)) {
            // The deletion stands left of && so that it still runs after an earlier entry failed;
            // with `all` first, one failure would leave the rest of the folder in place.
            // DeleteZDirectory calls back into DeleteInside, which makes the recursion.
            all = DeleteZDirectory(path) != 0 && all;
        } else {
            all = DeleteFileA(path) != 0 && all;
        }
    });
    return all;
}

void CopyFailed(const std::string& target)
{
    ZMessageBoxA(nullptr, target.c_str(), kCopyFailed, MB_OK);
}

// The small shell icon of a file, or the generic folder icon, taken from the system
// image list once per icon and kept for the life of the process, so repeated scans do
// not make new icon handles.
HICON SmallIcon(const char* path, bool folder)
{
    static std::mutex lock;
    static std::map<int, HICON> icons;
    SHFILEINFOA info{};
    UINT flags = SHGFI_SYSICONINDEX | SHGFI_SMALLICON;
    // With this flag the shell goes by the given attributes and does not look at the path, so any
    // text will do as the folder's name and all folders share one icon.
    if (folder) flags |= SHGFI_USEFILEATTRIBUTES;
    auto list = reinterpret_cast<HIMAGELIST>(SHGetFileInfoA(folder ? "Doesn't matter" : path,
                                                            folder ? FILE_ATTRIBUTE_DIRECTORY : 0,
                                                            &info, sizeof info, flags));
    if (!list) return nullptr;
    // Taken after the shell query, so a slow lookup does not hold up other threads; the lock
    // covers the search and the insertion together, so two threads cannot both create a handle for
    // one index.
    std::lock_guard<std::mutex> guard(lock);
    auto found = icons.find(info.iIcon);
    if (found != icons.end()) return found->second;
    HICON icon = ImageList_GetIcon(list, info.iIcon, ILD_NORMAL);
    icons.emplace(info.iIcon, icon);
    return icon;
}

// Sets the fields that files and folders share. The size and the numeric time come from FillSize,
// which callers add for files where they need them.
void FillFound(ZFileListXElement* e, const WIN32_FIND_DATAA& f, const char* path)
{
    char kousinbi[64];
    folderwalk::KousinbiText(f.ftLastWriteTime, kousinbi, sizeof kousinbi);
    e->SetFileName(f.cFileName);
    e->SetFilePath(path);
    e->SetKousinbi(kousinbi);
    e->isFolder(IsFolder(f) ? 1 : 0);
}

void FillSize(ZFileListXElement* e, const WIN32_FIND_DATAA& f)
{
    // Room enough for an unsigned 64-bit number, which has at most 20 digits.
    char size[32];
    std::snprintf(size, sizeof size, "%llu", folderwalk::SizeOf(f));
    e->SetFileSize(size);
    e->SetFileSizeInt64(folderwalk::SizeOf(f));
    e->SetModifiTime(folderwalk::ModifyTime(f.ftLastWriteTime));
}


// Walks depth first and adds the full paths of files whose name contains the text. Folder names
// are not matched, and a path too long for MAX_PATH is passed over together with what lies below
// it.
void FindFiles(const char* folder, const char* text, ZStringListX* list)
{
    folderwalk::ForEach(folder, [&](const WIN32_FIND_DATAA& f) {
        char path[MAX_PATH];
        if (!Join(path, folder, f.cFileName)) return;
        if (IsFolder(f)) FindFiles(path, text, list);
        else if (sjis::Find(f.cFileName, text)) list->CreateElm(path);
    });
}
}  // namespace

// ---------------------------------------------------------------------------

bool ProgramFolderWhole(char* out, size_t size)
{
    // `out` is emptied before anything can fail, so a caller that ignores the result still reads a
    // terminated string.
    if (!out || size == 0) return false;
    out[0] = '\0';
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return false;
        // On a buffer that is too small the call returns the buffer's size, so a smaller value
        // means the whole path fitted. The buffer grows 260, 520, 1040 and so on to 33280, where
        // the check below gives up.
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        if (path.size() >= 32768) return false;
        path.resize(path.size() * 2);
    }
    char whole[MAX_PATH];
    BOOL replaced = FALSE;
    // The full path, program name included, must convert without loss and fit MAX_PATH bytes.
    // Best-fit mapping is off so that a character missing from the ANSI code page sets `replaced`
    // instead of quietly turning into a similar one that names another path.
    const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.c_str(), -1, whole, sizeof whole,
                                          nullptr, &replaced);
    if (bytes == 0 || replaced) return false;
    // The folder ends at the last separator of the wide path: a Shift-JIS trail byte may
    // be 0x5C.
    const size_t slash = path.find_last_of(L'\\');
    if (slash == std::wstring::npos) return false;
    // The separator is left out: C:\app\x.exe gives C:\app.
    const std::wstring folder = path.substr(0, slash);
    const int folderBytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, folder.c_str(), -1, out,
                                                static_cast<int>(size), nullptr, &replaced);
    if (folderBytes == 0 || replaced) {
        // A failed or lossy conversion may have written part of the folder, so it is wiped.
        out[0] = '\0';
        return false;
    }
    return true;
}

// Nonzero means that this very call made the folder; one that was there already gives 0.
// PrivateFolder relies on this to move on to another name. The parent must exist, since one level
// is made.
int CreateZDirectory(const char* path)
{
    if (Empty(path) || isliveDir(path)) return 0;
    return CreateDirectoryA(path, nullptr);
}

// Leaves an empty file, cutting an existing one to zero bytes. Returns 0 for success and -1 for
// failure.
int CreateZFile(const char* path)
{
    HANDLE h = Empty(path) ? INVALID_HANDLE_VALUE
                           : CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    CloseHandle(h);
    return 0;
}

// Unlike the overload above, this leaves an existing file alone. `filler` puts the content into
// the data set before it is saved; without one the set is saved as it was constructed. Each path
// returns 0.
int CreateZFile(const char* path, void (*filler)(ZDataSetFile* file))
{
    if (Empty(path) || isliveFile(path)) return 0;
    // Declared before `file`, which holds its address, so that it is destroyed after it.
    ZDataSet set;
    ZDataSetFile file(&set);
    if (filler) filler(&file);
    file.save(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
              CREATE_ALWAYS, 0);
    return 0;
}

int DeleteZDirectory(const char* path)
{
    if (Empty(path)) return 0;
    // The result can be ignored: RemoveDirectoryA fails on a folder that is not empty, so anything
    // left inside shows up in the return value.
    DeleteInside(path);
    return RemoveDirectoryA(path);
}

int CleanZDirectory(const char* path)
{
    // An empty path would name the current drive's root.
    if (Empty(path)) return 0;
    // Entries that could not be deleted are not reported; 1 means that the cleaning was attempted.
    DeleteInside(path);
    return 1;
}

namespace {

// CopyFileExA calls this repeatedly during a copy. PROGRESS_CANCEL makes the copy fail and removes
// the partly written target. The flag is read through volatile because another thread may set it
// meanwhile.
DWORD CALLBACK StopWhenCancelled(LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER, DWORD, DWORD, HANDLE,
                                 HANDLE, LPVOID cancel)
{
    return *static_cast<const volatile LONG*>(cancel) != 0 ? PROGRESS_CANCEL : PROGRESS_CONTINUE;
}

// The system's file operations for the tree copy; `cancel` (may be null) also stops a
// file's copy under way.
treecopy::FileOps SystemFileOps(const volatile LONG* cancel)
{
    treecopy::FileOps ops;
    // The lambda keeps the pointer, not the value, so the flag must outlive the returned
    // operations. Both branches overwrite an existing target.
    ops.copy = [cancel](const char* from, const char* to) {
        if (!cancel) return CopyFileA(from, to, FALSE) != 0;
        BOOL stop = FALSE;
        return CopyFileExA(from, to, StopWhenCancelled, const_cast<LONG*>(cancel), &stop, 0) != 0;
    };
    ops.flush = treecopy::FlushFile;
    return ops;
}

}  // namespace

// Reports each failed target in a message box, so it suits callers with a user present;
// CopyZDirectoryQuiet hands the path back instead.
int CopyZDirectory(const char* source, const char* name, const char* targetParent)
{
    treecopy::Options options;
    options.failed = [](const std::string& target) { CopyFailed(target); };
    return treecopy::CopyTree(SystemFileOps(nullptr), options, source, name, targetParent) ? 1 : 0;
}

// Returns 1 for success and 0 otherwise. `failed` may be null; it is cleared first, so text in it
// afterwards belongs to this call.
int CopyZDirectoryQuiet(const char* source, const char* name, const char* targetParent, std::string* failed,
                        const volatile LONG* cancel)
{
    if (failed) failed->clear();
    treecopy::Options options;
    options.cancel = cancel;
    options.goOn = false;
    options.failed = [failed](const std::string& target) {
        // Keeps the first target reported; later ones do not overwrite it.
        if (failed && failed->empty()) *failed = target;
    };
    return treecopy::CopyTree(SystemFileOps(cancel), options, source, name, targetParent) ? 1 : 0;
}

// The new content is flushed to disk before the rename, so that after a power loss `to` does not
// name a file whose data was never written. If the flush fails, `to` is untouched. Both paths must
// be on one volume, as the move is not allowed to fall back to copying.
bool ReplaceZFileFlushed(const char* from, const char* to)
{
    return !Empty(from) && !Empty(to) && treecopy::FlushFile(from) &&
           MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

int GetLastWriteStamp64(const char* path, unsigned long long* out)
{
    if (!out) return 0;
    *out = 0;
    if (Empty(path)) return 0;
    // Asking for attributes alone, with full sharing, lets this work on a file that others have
    // open for writing. Without FILE_FLAG_BACKUP_SEMANTICS a folder cannot be opened, so it gives
    // 0.
    HANDLE h = CreateFileA(path, FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    FILETIME written;
    const bool ok = GetFileTime(h, nullptr, nullptr, &written) != 0;
    CloseHandle(h);
    if (!ok) return 0;
    *out = (static_cast<unsigned long long>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
    return 1;
}

// Any difference counts, an older time as much as a newer one. A stamp that cannot be read also
// gives 1, so a missing file is treated as changed.
int IsUpdatedFile(const char* pathA, const char* pathB)
{
    unsigned long long a = 0;
    unsigned long long b = 0;
    if (!GetLastWriteStamp64(pathA, &a) || !GetLastWriteStamp64(pathB, &b)) return 1;
    return a != b ? 1 : 0;
}

void ZFindFileCreateList(const char* folder, const char* text, ZStringListX* list)
{
    if (Empty(folder) || !text || !list) return;
    FindFiles(folder, text, list);
}

// The pattern must end in a single "*", because its last character is dropped to get the prefix:
// C:\d\* gives C:\d\, to which each found name is added.
void ZFindFileCreateList(const char* pattern, const char* text, ZStringList* list)
{
    if (!pattern || !text || !list) return;
    const size_t n = std::strlen(pattern);
    if (n < 1 || n > 256) return;
    const std::string prefix(pattern, n - 1);
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA(pattern, &f);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (lstrcmpA(f.cFileName, ".") == 0 || lstrcmpA(f.cFileName, "..") == 0) continue;
        const std::string path = prefix + f.cFileName;
        if (path.size() >= MAX_PATH) continue;
        // Keeps the nested pattern within the 256 characters accepted above: a path of 254 plus
        // the two of "\*" still goes in, one of 255 is not entered.
        if (IsFolder(f) && path.size() + 2 <= 256)
            ZFindFileCreateList((path + "\\*").c_str(), text, list);
        // There is no else here: a folder whose own name matches is listed too, after its content.
        // The ZStringListX overload lists files alone.
        if (sjis::Find(f.cFileName, text)) list->CreateStringElm(path.c_str());
    } while (FindNextFileA(h, &f));
    FindClose(h);
}

// Marks the job when its target is missing or older than the source; an equal or newer target is
// left alone. The flag is never cleared here, so it must be unset beforehand. `control`, if given,
// shows the target path being examined.
void HanteiCopyNeedUpdate(ZCopyFileListXElement* job, ZControl* control)
{
    if (!job) return;
    char target[MAX_PATH];
    sjis::Copy(target, sizeof target, job->GetCopyFilePath());
    if (control) control->SetCaption(target);
    WIN32_FIND_DATAA f;
    HANDLE h = *target ? FindFirstFileA(target, &f) : INVALID_HANDLE_VALUE;
    if (h == INVALID_HANDLE_VALUE) {
        // With no target to compare, the copy's time and size are taken from the source.
        job->SetCopyModifiTime(job->GetModifiTime());
        job->SetCopyFileSizeInt64(job->GetFileSizeInt64());
        job->isNeedUpdate(1);
        return;
    }
    FindClose(h);
    // A folder already in place needs no copying, whatever its time.
    if (IsFolder(f)) return;
    job->SetCopyModifiTime(folderwalk::ModifyTime(f.ftLastWriteTime));
    job->SetCopyFileSizeInt64(folderwalk::SizeOf(f));
    if (job->GetCopyModifiTime() >= job->GetModifiTime()) return;
    // Replaces the old target's size with the source's, so a marked job carries the size to be
    // copied.
    job->SetCopyFileSizeInt64(job->GetFileSizeInt64());
    job->isNeedUpdate(1);
}

// Appends one job per entry, a folder ahead of its content, without emptying the list first.
// `source` moves down with the recursion while `root` stays fixed and `relative` records the way
// between: root D:\b, relative sub and file x.txt give the target D:\b\sub\x.txt.
void CreateZFileListXCurrent(ZFileListX* list, const char* source, const char* relative,
                             const char* root)
{
    if (!list || Empty(source) || Empty(root)) return;
    const char* rel = relative ? relative : "";
    // root\relative, or the root itself for the top of the tree.
    char targetFolder[MAX_PATH];
    // A copied length that differs from the root's own means it was cut short, and jobs would then
    // point into a wrong folder.
    const bool fits =
        *rel ? Join(targetFolder, root, rel)
             : sjis::Copy(targetFolder, sizeof targetFolder, root) == std::strlen(root);
    if (!fits) return;
    folderwalk::ForEach(source, [&](const WIN32_FIND_DATAA& f) {
        char path[MAX_PATH];
        char target[MAX_PATH];
        if (!Join(path, source, f.cFileName) || !Join(target, targetFolder, f.cFileName)) return;
        ZCopyFileListXElement* job = list->CreateCopyElm();
        FillFound(job, f, path);
        job->SetCopyFilePath(target);
        if (!IsFolder(f)) {
            FillSize(job, f);
            return;
        }
        // Made during the listing, so the folder exists before any job below it is carried out,
        // even if no file is copied.
        if (!isliveDir(target)) CreateDirectoryA(target, nullptr);
        char subRelative[MAX_PATH];
        // At the top there is no relative part to join to, so the name alone starts it.
        if (!*rel) sjis::Copy(subRelative, sizeof subRelative, f.cFileName);
        else if (!Join(subRelative, rel, f.cFileName)) return;
        CreateZFileListXCurrent(list, path, subRelative, root);
    });
}

void SetZFileListXDirectory(ZFileListX* list, const char* folder)
{
    if (!list) return;
    // Done before the walk, so old entries go even when the folder cannot be listed.
    // SetCurrentZFileListX does not do this and adds to what is there.
    list->Release();
    folderwalk::ForEach(folder, [&](const WIN32_FIND_DATAA& f) {
        char path[MAX_PATH];
        if (!IsFolder(f) || !Join(path, folder, f.cFileName)) return;
        ZFileListXElement* e = list->CreateElm();
        e->SetFileName(f.cFileName);
        e->SetFilePath(path);
        e->isFolder(1);
    });
}

void SetZFileListXFile(ZFileListX* list, const char* folder)
{
    if (!list) return;
    list->Release();
    folderwalk::ForEach(folder, [&](const WIN32_FIND_DATAA& f) {
        char path[MAX_PATH];
        if (IsFolder(f) || !Join(path, folder, f.cFileName)) return;
        FillFound(list->CreateElm(), f, path);
    });
}

void SetCurrentZFileListX(ZFileListX* list, const char* folder)
{
    if (!list) return;
    folderwalk::ForEach(folder, [&](const WIN32_FIND_DATAA& f) {
        char path[MAX_PATH];
        if (!Join(path, folder, f.cFileName)) return;
        if (IsFolder(f)) {
            ZFileListXElement* e = list->CreateElm();
            FillFound(e, f, path);
            // The handle belongs to SmallIcon's cache and is shared by other elements, so whoever
            // holds the element must not destroy it.
            e->SetIcon(SmallIcon(path, true));
        } else {
            ZCopyFileListXElement* e = list->CreateCopyElm();
            FillFound(e, f, path);
            FillSize(e, f);
            e->SetIcon(SmallIcon(path, false));
        }
    });
}

// Gives the bare name of the first subfolder whose name contains the text, not its path. `out`
// must hold MAX_PATH bytes and stays as it was when nothing matches, so the caller should set it
// beforehand.
void SetSearchDirectory(const char* folder, const char* text, char* out)
{
    if (!text || !out) return;
    bool found = false;
    folderwalk::ForEach(folder, [&](const WIN32_FIND_DATAA& f) {
        // The callback cannot end the walk, so once a match is stored the remaining entries are
        // passed over.
        if (found || !IsFolder(f) || !sjis::Find(f.cFileName, text)) return;
        sjis::Copy(out, MAX_PATH, f.cFileName);
        found = true;
    });
}

namespace {
// The folder can be listed now: it exists, is a folder and answers a listing (an empty
// drive root, which lists nothing at all, included).
bool Reachable(const char* folder)
{
    if (Empty(folder) || !isliveDir(folder)) return false;
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((std::string(folder) + "\\*.*").c_str(), &f);
    // An ordinary folder lists at least "." and so does not end up here; other errors, such as a
    // lost network connection, count as unreachable.
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    FindClose(h);
    return true;
}
}  // namespace

// Deletes from `first` what `second` lacks: with a.txt and b.txt in `first` and a.txt in `second`,
// b.txt goes. Nothing is copied. Returns 0 when either folder could not be listed or `second`
// vanished on the way; a single deletion that fails does not change the result.
int RecyncFile(const char* first, const char* second)
{
    if (Empty(first) || !Reachable(second)) return 0;
    bool reachable = true;
    const bool listed = folderwalk::ForEach(first, [&](const WIN32_FIND_DATAA& f) {
        if (!reachable) return;
        char mine[MAX_PATH];
        char theirs[MAX_PATH];
        if (!Join(mine, first, f.cFileName)) return;
        const bool known = Join(theirs, second, f.cFileName);
        // The kind must match as well: a file in `first` is not kept for a folder of the same name
        // in `second`.
        const bool keep = IsFolder(f) ? known && isliveDir(theirs) : known && isliveFile(theirs);
        if (keep) return;
        // A share that drops during the walk looks like a folder with nothing in it:
        // make sure the second folder is still there before each deletion.
        if (!isliveDir(second)) {
            // Makes the callback skip all remaining entries, so nothing more is deleted, and turns
            // the result to 0.
            reachable = false;
            return;
        }
        if (IsFolder(f)) DeleteZDirectory(mine);
        else DeleteFileA(mine);
    });
    return listed && reachable ? 1 : 0;
}

// Adds files to the list without emptying it; subfolders are left out.
void SetLocalFileList(LocalFileList* list, const char* folder)
{
    if (!list) return;
    folderwalk::ForEach(folder, [&](const WIN32_FIND_DATAA& f) {
        if (IsFolder(f)) return;
        char kousinbi[64];
        char digits[32];
        char size[256];
        folderwalk::KousinbiText(f.ftLastWriteTime, kousinbi, sizeof kousinbi);
        std::snprintf(digits, sizeof digits, "%llu", folderwalk::SizeOf(f));
        SetCanma(digits, size);
        LocalFileElement* e = list->CreateFileElm();
        e->SetName(f.cFileName);
        e->SetWriteTime(kousinbi);
        e->SetSize(size);
    });
}

void SetComboxFolderList(ZComboBoxX* combo, const char* folder)
{
    if (!combo) return;
    // The list stays the combo's own; it is refilled in place with bare folder names.
    ZStringList* items = combo->GetStringList();
    items->Release();
    items->initialize();
    folderwalk::ForEach(folder, [&](const WIN32_FIND_DATAA& f) {
        if (IsFolder(f)) items->CreateStringElm(f.cFileName);
    });
}
