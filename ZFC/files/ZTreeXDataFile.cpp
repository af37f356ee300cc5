// The file rows of the owner-drawn tree: folder listing, opening, deleting, and the
// area's copy, paste and drop of files.
#include "ZTreeControlX.h"

#include <cstdio>
#include <string>

#include "ZFileFolder.h"
#include "ZFileListX.h"
#include "ZModalHook.h"
#include "ZSharedIcons.h"
#include "ZSjisText.h"
#include "core/ZLibraryState.h"
#include "files/Confirm.h"
#include "files/DroppedNames.h"
#include "files/FolderWalk.h"

namespace {
// Backs the tree's rows with files and folders on disk, and carries out the area's delete, copy,
// paste and drop commands. Opening a folder row reads that one level from disk into a scratch
// list, sorts it and turns it into child rows. Commands change the disk first and then rebuild the
// affected folder's rows through Relist. Since rebuilding destroys rows, the area's hover and
// selection pointers are dropped beforehand.
ZTreeXDataElement* Next(ZTreeXDataElement* e) { return e->GetNextTree(); }

// Each target must have room for 260 bytes; a null source gives an empty string.
void CopyText(char* to, const char* from) { sjis::Copy(to, 260, from ? from : ""); }

// True when `path` is `folder` itself or lies inside it (case-insensitive).
bool Within(const std::string& path, const std::string& folder)
{
    if (path.size() < folder.size()) return false;
    if (lstrcmpiA(path.substr(0, folder.size()).c_str(), folder.c_str()) != 0) return false;
    // The character after the prefix decides: C:\ab starts with C:\a, but the next character is b
    // and not a backslash, so it lies outside.
    return path.size() == folder.size() || path[folder.size()] == '\\';
}

// Copies one dropped path into the folder. A folder is never copied into itself or its
// own sub-folders, and nothing that exists is replaced unless the user says so.
void CopyOne(HWND owner, const char* dropped, const char* folder)
{
    char full[MAX_PATH];
    char* name = nullptr;
    DWORD n = GetFullPathNameA(dropped, MAX_PATH, full, &name);
    // Leaves out paths that fail to resolve, do not fit the buffer or have no last component, such
    // as one ending in a backslash.
    if (n == 0 || n >= MAX_PATH || !name || !*name) return;
    char target[MAX_PATH];
    if (!folderwalk::Join(target, folder, name)) return;
    const bool isFolder = isliveDir(full) != 0;
    // Dropping C:\a on C:\a\b gives the target C:\a\b\a, which lies inside the source and would
    // make the copy feed itself. For a file only the identical path is refused.
    if (isFolder ? Within(target, full) : lstrcmpiA(target, full) == 0) return;
    if (isliveFile(target) && !files::AskYesNo(owner, files::kOverwrite, name)) return;
    if (isFolder) CopyZDirectory(full, name, folder);
    else CopyFileA(full, target, FALSE);
}
}  // namespace

// ---- the file row ----

ZTreeXDataFileElement::ZTreeXDataFileElement() : scratch(std::make_unique<ZFileListX>()) {}

// Defined here, where ZFileListX is a complete type, as the unique_ptr member needs to delete it.
ZTreeXDataFileElement::~ZTreeXDataFileElement() = default;

void ZTreeXDataFileElement::initialize()
{
    ZTreeXDataElement::initialize();
    filePath[0] = parentFolder[0] = fileSize[0] = kousinbi[0] = '\0';
    folder = 0;
}

void ZTreeXDataFileElement::SetFilePath(const char* v) { CopyText(filePath, v); }
void ZTreeXDataFileElement::SetParentFolder(const char* v) { CopyText(parentFolder, v); }
void ZTreeXDataFileElement::SetFileSize(const char* v) { CopyText(fileSize, v); }
void ZTreeXDataFileElement::SetKousinbi(const char* v) { CopyText(kousinbi, v); }

// Sets the icons only; whether the row counts as a folder is set separately through isFolder. Zero
// removes both icons.
void ZTreeXDataFileElement::TakeFolderIcons(int v)
{
    SetIcon(v ? GetCloseFolderIcon() : nullptr);
    SetOpenIcon(v ? GetOpenFolderIcon() : nullptr);
}

// For a folder, both opening and closing destroy the child rows, so no pointer to a row below may
// be kept across this call. Other rows only store the state.
void ZTreeXDataFileElement::isOpen(int v)
{
    ZTreeXDataElement::isOpen(v);
    if (!folder) return;
    // Opening lists the folder afresh, so a row opened twice never shows its files twice.
    DeleteChildren();
    if (v) ListFolder();
}

// Reads one level: subfolders get a row of their own but are not listed until they are opened.
void ZTreeXDataFileElement::ListFolder()
{
    scratch->Release();
    folderwalk::ForEach(filePath, [&](const WIN32_FIND_DATAA& f) {
        char path[MAX_PATH];
        // An entry whose full path cannot be built is left out of the list.
        if (!folderwalk::Join(path, filePath, f.cFileName)) return;
        char when[64];
        folderwalk::KousinbiText(f.ftLastWriteTime, when, sizeof when);
        ZFileListXElement* e = scratch->CreateElm();
        e->SetFileName(f.cFileName);
        e->SetFilePath(path);
        e->isFolder(folderwalk::IsFolder(f) ? 1 : 0);
        e->SetKousinbi(when);
    });
    // Sorting happens in the scratch list, so the child rows can simply be created in their final
    // order.
    scratch->InsertableSortFileName(1);
    for (auto* e = static_cast<ZFileListXElement*>(scratch->GetFirstElement()); e;
         e = static_cast<ZFileListXElement*>(e->GetNextElement())) {
        ZTreeXDataFileElement* child = CreateChildFileElm(e->GetFileName());
        child->SetParentFolder(GetStr());
        child->SetFilePath(e->GetFilePath());
        child->SetKousinbi(e->GetKousinbi());
        child->isView(1);
        child->isFolder(e->isFolder());
        child->TakeFolderIcons(e->isFolder());
    }
    // The rows hold their own copies of path and time, so the entries are no longer needed.
    scratch->Release();
}

void ZTreeXDataFileElement::OnLbuttonDclick(HWND)
{
    // Double-clicking a folder does nothing here; opening it is the work of the single press.
    if (folder || !filePath[0]) return;
    ShellExecuteA(nullptr, "open", filePath, "", "", SW_SHOWNORMAL);
}

void ZTreeXDataFileElement::OnRButtonDown(HWND area)
{
    HMENU menu = LoadMenuA(ZfcModule(), MAKEINTRESOURCEA(ZTREEX_MENU));
    if (!menu) return;
    POINT at{};
    // TrackPopupMenu expects screen coordinates, which GetCursorPos delivers directly.
    GetCursorPos(&at);
    // With the area as owner, the chosen item arrives as WM_COMMAND in ZTreeXDataArea::OnCommand.
    // The menu opens 10 pixels right of and below the pointer.
    TrackPopupMenu(GetSubMenu(menu, 0), TPM_LEFTALIGN, at.x + 10, at.y + 10, 0, area, nullptr);
    DestroyMenu(menu);
}

// Deletes on disk only and leaves the row to the caller. The flag is needed beside the result
// because null is returned both for a failure and for a deleted root row.
ZTreeXDataElement* ZTreeXDataFileElement::DeleteFileTree(HWND owner, bool* deleted)
{
    if (deleted) *deleted = false;
    if (!filePath[0]) return nullptr;
    if (!files::AskYesNo(owner, "「%s」を削除します。よろしいですか？", GetStr())) return nullptr;
    if (isliveDir(filePath)) DeleteZDirectory(filePath);
    else DeleteFileA(filePath);
    // What stayed (a read-only or open file) keeps its row.
    if (isliveFile(filePath)) return nullptr;
    if (deleted) *deleted = true;
    return GetParentTree();
}

// ---- the area's file commands ----

void ZTreeXDataArea::CreateSelectFileList(ZTreeXDataElement* first, ZFileListX* list)
{
    if (!list) return;
    for (ZTreeXDataElement* e = first; e; e = Next(e)) {
        auto* file = dynamic_cast<ZTreeXDataFileElement*>(e);
        if (e->isSelect() && file) list->CreateElm()->SetFilePath(file->GetFilePath());
        CreateSelectFileList(e->GetFirstChild(), list);
    }
}

LRESULT ZTreeXDataArea::OnCommand(HWND hwnd, WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam)) {
    case ZTREEX_DELETE: DeleteSelected(hwnd); break;
    case ZTREEX_COPY: CopySelected(hwnd); break;
    case ZTREEX_PASTE: PasteClipboard(hwnd); break;
    default: break;
    }
    return 0;
}

// Works on selectElement alone, even when several rows carry the selection flag; CopySelected goes
// by the flags instead.
void ZTreeXDataArea::DeleteSelected(HWND hwnd)
{
    auto* row = dynamic_cast<ZTreeXDataFileElement*>(selectElement);
    if (!row) return;
    bool deleted = false;
    ZTreeXDataElement* parent = row->DeleteFileTree(hwnd, &deleted);
    if (!deleted) return;
    // Must come before the row is destroyed, because it still writes to the hovered row.
    ForgetPointers();
    auto* folder = dynamic_cast<ZTreeXDataFileElement*>(parent);
    if (folder && folder->isFolder()) {
        // Listing the folder again drops the deleted row along with its siblings, so row must not
        // be used afterwards.
        Relist(folder);
        return;
    }
    // A root, or a row under a parent that does not list a folder: the row goes alone.
    if (parent) parent->GetChildList()->DeleteElm(row);
    else dataList->DeleteRootTree(row);
    Refresh();
}

void ZTreeXDataArea::CopySelected(HWND hwnd)
{
    ZFileListX list;
    CreateSelectFileList(dataList->GetFirstElement(), &list);
    list.WriteClipFile(hwnd);
}

void ZTreeXDataArea::PasteClipboard(HWND hwnd)
{
    if (!IsClipboardFormatAvailable(CF_HDROP) || !OpenClipboard(hwnd)) return;
    // The handle belongs to the clipboard, so it is not released with DragFinish as a dropped one
    // is. The clipboard stays open until the copying is over.
    if (auto drop = static_cast<HDROP>(GetClipboardData(CF_HDROP))) CopyInto(hwnd, drop);
    CloseClipboard();
}

LRESULT ZTreeXDataArea::OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM)
{
    auto drop = reinterpret_cast<HDROP>(wParam);
    POINT at{};
    DragQueryPoint(drop, &at);
    // Updates the hovered row from the drop point, since TargetFolder goes by the hover.
    SetOnMouseRow(dataList->GetFirstElement(), at);
    CopyInto(hwnd, drop);
    DragFinish(drop);
    return 0;
}

// A folder row is its own target; for any other row it is the parent, if that is a folder. The
// hovered row decides, not the selected one, for paste as well as for drop.
ZTreeXDataFileElement* ZTreeXDataArea::TargetFolder() const
{
    auto* row = dynamic_cast<ZTreeXDataFileElement*>(mouseOnElement);
    if (row && row->isFolder()) return row;
    if (!mouseOnElement) return nullptr;
    auto* parent = dynamic_cast<ZTreeXDataFileElement*>(mouseOnElement->GetParentTree());
    return parent && parent->isFolder() ? parent : nullptr;
}

void ZTreeXDataArea::CopyInto(HWND hwnd, HDROP drop)
{
    ZTreeXDataFileElement* target = TargetFolder();
    if (!target) return;
    // A path longer than the system's path limit is left out (and logged) whole: cut, it
    // would name another file or folder.
    for (const std::string& path : files::NamesOf(drop, MAX_PATH).names)
        CopyOne(hwnd, path.c_str(), target->GetFilePath());
    // Runs once after all paths, whether or not each was copied. The target row itself survives,
    // as only its children are replaced.
    Relist(target);
}

void ZTreeXDataArea::Relist(ZTreeXDataElement* folder)
{
    ForgetPointers();
    folder->DeleteChildren();
    // Setting the state to its own value looks idle, but for an open folder it triggers a new
    // listing. A closed folder stays closed and empty until it is next opened.
    folder->isOpen(folder->isOpen());
    Refresh();
}

// Call this while the hovered row still exists, because its flag is reset first. Selection flags
// on the rows are left as they are.
void ZTreeXDataArea::ForgetPointers()
{
    if (mouseOnElement) mouseOnElement->isMouseOn(0);
    mouseOnElement = selectElement = nullptr;
}
