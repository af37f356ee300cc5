/*
 * Shows the Windows open, save and folder dialogs, and adds helpers for testing an extension and
 * for waiting without freezing the windows. The dialogs run through ZRunModal, which is given the
 * kind, the owner, a request structure and the function that shows the real dialog. A file request
 * travels as an OPENFILENAMEA whose lCustData points to a DialogRequest holding the caller's
 * arguments. The chosen path comes back as ANSI text in the caller's buffer; a cancelled file
 * dialog empties that buffer, a cancelled folder dialog leaves it as it was.
 */
#include "ZFileDialog.h"

#include <commdlg.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "ZCodeConv.h"
#include "ZModalHook.h"

namespace {

// The shell's folder chooser, or the hook's answer: the chosen folder's item list.
INT_PTR ShowBrowser(void* data)
{
    return reinterpret_cast<INT_PTR>(SHBrowseForFolderA(static_cast<BROWSEINFOA*>(data)));
}

// Runs the chooser and writes the chosen folder's path into `path` (size bytes) when it
// fits.
void Browse(BROWSEINFOA& info, HWND owner, char* path, size_t size)
{
    // The shell allocates the item list, so its own allocator has to free it. Fetching that first
    // means no dialog is shown when it is not to be had.
    IMalloc* alloc = nullptr;
    if (FAILED(SHGetMalloc(&alloc)) || !alloc) return;
    // The chooser writes the display name here, not into the caller's shorter buffer.
    char displayName[MAX_PATH] = "";
    info.pszDisplayName = displayName;
    auto chosen =
        reinterpret_cast<LPITEMIDLIST>(ZRunModal(ZMODAL_BROWSEFOLDER, owner, &info, ShowBrowser));
    if (chosen) {
        // SHGetPathFromIDListA takes no size, so it gets a MAX_PATH buffer of its own. `path`
        // changes only if the text and its closing zero fit: a size of 256 admits 255 bytes.
        char full[MAX_PATH] = "";
        if (SHGetPathFromIDListA(chosen, full)) {
            if (std::strlen(full) < size) std::memcpy(path, full, std::strlen(full) + 1);
            else
                ZMessageBoxA(owner, "選択したフォルダのパスが長すぎます。", "フォルダの選択",
                             MB_OK | MB_ICONWARNING);
        }
        alloc->Free(chosen);
    }
    alloc->Release();
}
// Borrows the caller's pointers and lives on the stack of ShowFileDialog, so it must not be kept
// beyond the ZRunModal call.
struct DialogRequest {
    bool save;
    const char* title;
    const char* initialFolder;
    const FileFilterT* filters;
    unsigned filterCount;
    unsigned filterIndex;  // 1-based, already checked
    const char* defaultExtension;
    unsigned long options;
};

struct WideText {
    // w stays null for a null text, so users test it before passing it on.
    explicit WideText(const char* text) : w(text ? AnsiToWideDup(text) : nullptr) {}
    ~WideText() { delete[] w; }
    WideText(const WideText&) = delete;
    WideText& operator=(const WideText&) = delete;
    wchar_t* w;
};

// The chosen path in the ANSI code page, whole: false when it does not fit, or when a
// character has no ANSI twin (the converted path would name another file, café.csv
// becoming cafe.csv, or none).
bool AnsiPathOf(const wchar_t* path, char* out, size_t size)
{
    if (!WideToAnsiCopy(path, out, size)) return false;
    // Converting back exposes a substitute: an é that became e comes back as e and differs from
    // the original.
    WideText back(out);
    if (back.w && std::wcscmp(back.w, path) == 0) return true;
    out[0] = '\0';
    return false;
}

// Runs the common item dialog the request describes; the chosen path goes into the
// OPENFILENAMEA's file buffer.
INT_PTR ShowItemDialog(void* data)
{
    auto* ofn = static_cast<OPENFILENAMEA*>(data);
    auto* req = reinterpret_cast<const DialogRequest*>(ofn->lCustData);
    HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // S_FALSE means COM was already running on this thread, and that call too must be balanced by
    // CoUninitialize. A failed call must not be; the dialog is still tried then, as COM may be
    // running in another mode.
    bool uninit = init == S_OK || init == S_FALSE;
    IFileDialog* dlg = nullptr;
    HRESULT hr = CoCreateInstance(req->save ? CLSID_FileSaveDialog : CLSID_FileOpenDialog, nullptr,
                                  CLSCTX_INPROC_SERVER,
                                  req->save ? IID_IFileSaveDialog : IID_IFileOpenDialog,
                                  reinterpret_cast<void**>(&dlg));
    if (FAILED(hr) || !dlg) {
        if (uninit) CoUninitialize();
        return FALSE;
    }
    FILEOPENDIALOGOPTIONS current = 0;
    dlg->GetOptions(&current);
    // Adds to the dialog's own options instead of replacing them. FOS_FORCEFILESYSTEM limits the
    // choice to items with a file system path, which is what gets read below.
    dlg->SetOptions(current | FOS_FORCEFILESYSTEM | req->options);
    WideText title(req->title), ext(req->defaultExtension), folder(req->initialFolder);
    if (title.w) dlg->SetTitle(title.w);
    if (ext.w) dlg->SetDefaultExtension(ext.w);
    IShellItem* folderItem = nullptr;
    // A folder that cannot be resolved is passed over and the dialog opens without it.
    if (folder.w && SUCCEEDED(SHCreateItemFromParsingName(folder.w, nullptr, IID_IShellItem,
                                                          reinterpret_cast<void**>(&folderItem)))) {
        dlg->SetDefaultFolder(folderItem);
        folderItem->Release();
    }
    std::vector<std::wstring> texts;
    std::vector<COMDLG_FILTERSPEC> specs;
    if (req->filters && req->filterCount) {
        texts.reserve(req->filterCount * 2);
        for (unsigned i = 0; i < req->filterCount; ++i) {
            WideText n(req->filters[i].name ? req->filters[i].name : "");
            WideText p(req->filters[i].pattern ? req->filters[i].pattern : "*.*");
            texts.push_back(n.w ? n.w : L"");
            texts.push_back(p.w ? p.w : L"*.*");
        }
        // A second loop, because the specs point into the strings: they may be taken only once
        // `texts` has stopped growing. Both vectors must live until the dialog has closed.
        for (unsigned i = 0; i < req->filterCount; ++i)
            specs.push_back({texts[i * 2].c_str(), texts[i * 2 + 1].c_str()});
        dlg->SetFileTypes(req->filterCount, specs.data());
        dlg->SetFileTypeIndex(req->filterIndex);
    }
    INT_PTR result = FALSE;
    // Cancelling also makes Show fail, so the result stays FALSE.
    if (SUCCEEDED(dlg->Show(ofn->hwndOwner))) {
        IShellItem* item = nullptr;
        if (SUCCEEDED(dlg->GetResult(&item)) && item) {
            PWSTR path = nullptr;
            if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) && path) {
                // A path that is too long or has no exact ANSI form counts as no choice.
                result = AnsiPathOf(path, ofn->lpstrFile, ofn->nMaxFile) ? TRUE : FALSE;
                CoTaskMemFree(path);
            }
            item->Release();
        }
    }
    // The dialog is released before COM is shut down, since it may not be touched afterwards.
    dlg->Release();
    if (uninit) CoUninitialize();
    return result;
}

// The filter list of an OPENFILENAMEA: name, pattern, ..., ended by two zeros. An
// empty name would end the list early there, so it shows its pattern instead.
std::string FilterList(const FileFilterT* filters, unsigned count)
{
    std::string s;
    for (unsigned i = 0; filters && i < count; ++i) {
        const char* pattern = filters[i].pattern ? filters[i].pattern : "*.*";
        const char* name = filters[i].name && *filters[i].name ? filters[i].name : pattern;
        s += name;
        // The zeros are appended as characters and so become part of the string. A filter named
        // CSV for *.csv gives CSV, zero, *.csv, zero; the zero after the loop ends the list.
        s += '\0';
        s += pattern;
        s += '\0';
    }
    s += '\0';
    return s;
}

bool ShowFileDialog(bool save, HWND owner, const char* title, const char* initialFolder,
                    const FileFilterT* filters, unsigned filterCount, unsigned defaultFilter,
                    const char* defaultExtension, unsigned long options, char* outPath,
                    size_t outSize)
{
    if (!outPath || outSize == 0) return false;
    outPath[0] = '\0';
    // A filter index of 0 or past the end falls back to the first: with 3 filters, 4 becomes 1.
    DialogRequest req{save,        title,
                      initialFolder, filters,
                      filterCount, defaultFilter == 0 || defaultFilter > filterCount ? 1 : defaultFilter,
                      defaultExtension, options};
    std::string filterList = FilterList(filters, filterCount);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    // Uses the window at the top of the owner chain, so the dialog blocks that one even if the
    // caller passed a child window.
    ofn.hwndOwner = owner ? GetAncestor(owner, GA_ROOTOWNER) : nullptr;
    // Only the pointer is stored, so filterList has to outlive the ZRunModal call.
    ofn.lpstrFilter = filters && filterCount ? filterList.c_str() : nullptr;
    ofn.nFilterIndex = req.filterIndex;
    ofn.lpstrFile = outPath;
    // nMaxFile has 32 bits, so a larger size is capped instead of losing its upper bits.
    ofn.nMaxFile = outSize > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<DWORD>(outSize);
    ofn.lpstrInitialDir = initialFolder;
    ofn.lpstrTitle = title;
    ofn.lpstrDefExt = defaultExtension;
    ofn.Flags = static_cast<DWORD>(options);
    ofn.lCustData = reinterpret_cast<LPARAM>(&req);
    INT_PTR shown = ZRunModal(save ? ZMODAL_SAVEFILE : ZMODAL_OPENFILE, owner, &ofn, ShowItemDialog);
    outPath[outSize - 1] = '\0';  // whoever answered, the text ends inside the buffer
    // Success without a path is treated like a cancel.
    bool result = shown != 0 && outPath[0] != '\0';
    if (!result) outPath[0] = '\0';
    if (!save || !result || !defaultExtension || !*defaultExtension) return result;

    size_t len = std::strlen(outPath);
    const char* slash = std::strrchr(outPath, '\\');
    const char* fwd = std::strrchr(outPath, '/');
    const char* name = slash > fwd ? slash : fwd;
    name = name ? name + 1 : outPath;
    // Searching from the name onward keeps a dot in a folder from counting: C:\v1.2\report has no
    // extension, so the default one is added.
    const char* dot = std::strrchr(name, '.');
    if (dot && dot[1] != '\0') return true;  // it has an extension
    size_t ext = std::strlen(defaultExtension);
    // The 2 stands for the dot and the closing zero: report with csv needs 6 + 3 + 2 = 11 bytes.
    if (len + ext + 2 > outSize) return false;
    outPath[len] = '.';
    std::memcpy(outPath + len + 1, defaultExtension, ext + 1);
    return true;
}
}  // namespace

bool ShowOpenFileDialog_T(HWND owner, const char* title, const char* initialFolder,
                          const FileFilterT* filters, unsigned filterCount, unsigned defaultFilter,
                          const char* defaultExtension, unsigned long options, char* outPath,
                          size_t outSize)
{
    return ShowFileDialog(false, owner, title, initialFolder, filters, filterCount, defaultFilter,
                          defaultExtension, options, outPath, outSize);
}

bool ShowSaveFileDialog_T(HWND owner, const char* title, const char* initialFolder,
                          const FileFilterT* filters, unsigned filterCount, unsigned defaultFilter,
                          const char* defaultExtension, unsigned long options, char* outPath,
                          size_t outSize)
{
    return ShowFileDialog(true, owner, title, initialFolder, filters, filterCount, defaultFilter,
                          defaultExtension, options, outPath, outSize);
}

// `ext` comes without its dot and case is ignored, so Data.CSV matches csv. Only the text after
// the last dot is compared: a.tar.gz matches gz but not tar.gz.
bool EndsWithExtA(const char* name, const char* ext)
{
    if (!name || !ext) return false;
    const char* dot = std::strrchr(name, '.');
    return dot && _stricmp(dot + 1, ext) == 0;
}

// Keeps dispatching messages while it waits, so windows go on painting and reacting. Handlers can
// run in the meantime, and the caller must expect state they touch to change.
void UiDelayMs(unsigned long ms)
{
    if (ms == 0) return;
    const ULONGLONG deadline = GetTickCount64() + ms;
    for (ULONGLONG now = GetTickCount64(); now < deadline; now = GetTickCount64()) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // PeekMessageA has removed the quit message, which the outer message loop still
                // needs, so it is posted again with its exit code and the wait ends early.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        ULONGLONG left = deadline - GetTickCount64();
        // `left` is unsigned and would wrap to a huge number if the deadline passed after the loop
        // test; this break comes before it is used.
        if (GetTickCount64() >= deadline) break;
        DWORD wait = left < 50 ? static_cast<DWORD>(left) : 50;
        // Wakes early for new messages. MWMO_INPUTAVAILABLE makes it return also for input that
        // was already waiting in the queue.
        MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

void FolderDlg(const char* title, char* path)
{
    if (!path) return;
    BROWSEINFOA info{};
    info.lpszTitle = title;
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    // `path` must have room for 256 bytes here, while FolderDlg2 needs MAX_PATH.
    Browse(info, nullptr, path, 256);
}

// Opens with the folder already in `path` selected, so `path` must hold a terminated text on
// entry, an empty one included.
void FolderDlg2(HWND owner, const char* title, char* path)
{
    if (!path) return;
    LPITEMIDLIST desktop = nullptr;
    // On failure the root stays null, which the shell takes as the desktop as well.
    if (FAILED(SHGetSpecialFolderLocation(owner, CSIDL_DESKTOP, &desktop))) desktop = nullptr;
    BROWSEINFOA info{};
    info.hwndOwner = owner;
    info.pidlRoot = desktop;
    info.lpszTitle = title;
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    info.lpfn = BrowseCallbackProc;
    info.lParam = reinterpret_cast<LPARAM>(path);
    Browse(info, owner, path, MAX_PATH);
    // Freed after Browse, because info.pidlRoot points to it while the dialog is open.
    if (desktop) CoTaskMemFree(desktop);
}

int CALLBACK BrowseCallbackProc(HWND hwnd, UINT message, LPARAM, LPARAM data)
{
    // The selection can be set once the dialog exists, hence the wait for BFFM_INITIALIZED. `data`
    // is the lParam that FolderDlg2 filled in, and TRUE says that it is a path and not an item
    // list.
    if (message == BFFM_INITIALIZED) SendMessageA(hwnd, BFFM_SETSELECTIONA, TRUE, data);
    return 0;
}
