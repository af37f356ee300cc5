/*
 * Copies a folder tree depth first, flushing each file right after its copy, and supplies the
 * system's flush. One result flag gathers failures from the whole tree, while the failed callback
 * names the targets; that callback must be set, since it is called without a test.
 */
#include "files/TreeCopy.h"

#include "files/FolderWalk.h"

namespace treecopy {

namespace {

bool IsDir(const char* path)
{
    const DWORD a = GetFileAttributesA(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Cancelled(const Options& o) { return o.cancel && *o.cancel != 0; }

}  // namespace

bool CopyTree(const FileOps& ops, const Options& o, const char* source, const char* name, const char* targetParent)
{
    if (!source || !*source || !name || !targetParent || !*targetParent || !IsDir(source)) return false;
    char target[MAX_PATH];
    if (!folderwalk::Join(target, targetParent, name)) {
        o.failed(std::string(targetParent) + "\\" + name);
        return false;
    }
    if (!IsDir(target)) CreateDirectoryA(target, nullptr);
    // Asking again covers both cases: a folder that was already there is accepted, while a failed
    // creation or a file of that name is reported.
    if (!IsDir(target)) {
        o.failed(target);
        return false;
    }
    bool all = true;
    const bool listed = folderwalk::ForEach(source, [&](const WIN32_FIND_DATAA& f) {
        // The walk cannot be stopped from inside, so after a stop the remaining entries are still
        // visited and passed over here.
        if ((!all && !o.goOn) || Cancelled(o)) {
            all = false;
            return;
        }
        char from[MAX_PATH];
        char to[MAX_PATH];
        if (!folderwalk::Join(from, source, f.cFileName) || !folderwalk::Join(to, target, f.cFileName)) {
            o.failed(std::string(target) + "\\" + f.cFileName);
            all = false;
        } else if (folderwalk::IsFolder(f)) {
            // The recursive call stands first in the && so that it still runs after an earlier
            // failure.
            all = CopyTree(ops, o, from, f.cFileName, target) && all;
        } else if (!ops.copy(from, to) || !ops.flush(to)) {
            // A copy broken off by a cancel counts as incomplete but is not reported as a failed
            // target.
            if (!Cancelled(o)) o.failed(to);
            all = false;
        }
    });
    return listed && all && !Cancelled(o);
}

bool FlushFile(const char* path)
{
    // A read-only file (its source's attribute came with the copy) opens for writing only
    // once the attribute is off; it is put back afterwards.
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    const bool readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (readOnly) SetFileAttributesA(path, attributes & ~FILE_ATTRIBUTE_READONLY);
    HANDLE h = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool flushed = h != INVALID_HANDLE_VALUE && FlushFileBuffers(h) != 0;
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    // Runs after a failed open or flush too, so the file keeps its attribute either way.
    if (readOnly) SetFileAttributesA(path, attributes);
    return flushed;
}

}  // namespace treecopy
