/*
 * Turns a file path into the shell's data object for that file, as drag and drop uses it. The path
 * is split into folder and name; the desktop folder parses and binds the folder, which then parses
 * the name and supplies the object. The caller owns the reference returned; a failure gives null.
 */
#include "GetFilePathDataObject.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <string>

namespace {
std::wstring Wide(const char* text)
{
    // With length -1 the count includes the terminator, which the resize below takes off: "abc"
    // gives n = 4 and a string of 3.
    int n = MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, w.data(), n);
    w.resize(static_cast<size_t>(n - 1));
    return w;
}
}  // namespace

IDataObject* GetFilePathDataObject(const char* path)
{
    if (!path || std::char_traits<char>::length(path) >= MAX_PATH) return nullptr;
    char folder[MAX_PATH];
    char name[MAX_PATH];
    lstrcpynA(folder, path, MAX_PATH);
    PathRemoveFileSpecA(folder);
    lstrcpynA(name, path, MAX_PATH);
    PathStripPathA(name);
    std::wstring wFolder = Wide(folder);
    std::wstring wName = Wide(name);

    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop))) return nullptr;
    IDataObject* result = nullptr;
    PIDLIST_RELATIVE folderIdl = nullptr;
    IShellFolder* parent = nullptr;
    PIDLIST_RELATIVE fileIdl = nullptr;
    // Each step needs the result of the one before. The pointers start null, so the cleanup frees
    // just what was reached.
    if (SUCCEEDED(desktop->ParseDisplayName(nullptr, nullptr, wFolder.data(), nullptr, &folderIdl,
                                            nullptr)) &&
        SUCCEEDED(desktop->BindToObject(folderIdl, nullptr, IID_IShellFolder,
                                        reinterpret_cast<void**>(&parent))) &&
        SUCCEEDED(parent->ParseDisplayName(nullptr, nullptr, wName.data(), nullptr, &fileIdl,
                                           nullptr))) {
        PCUITEMID_CHILD child = reinterpret_cast<PCUITEMID_CHILD>(fileIdl);
        if (FAILED(parent->GetUIObjectOf(nullptr, 1, &child, IID_IDataObject, nullptr,
                                         reinterpret_cast<void**>(&result))))
            result = nullptr;
    }
    if (fileIdl) CoTaskMemFree(fileIdl);
    if (parent) parent->Release();
    if (folderIdl) CoTaskMemFree(folderIdl);
    desktop->Release();
    return result;
}
