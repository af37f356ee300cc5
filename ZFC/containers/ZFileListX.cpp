/*
 * Keeps rows describing files in a chained list and hands them to the Windows shell. The Create
 * methods append a row, which is then filled through setters that pass sjis::Copy the size of the
 * fixed field. The sorts share one helper that reorders the chain and reports its new tail. The
 * clipboard, drag and delete methods walk the chain and use just the stored path, so it has to be
 * set before they run.
 */
#include "ZFileListX.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "GetFilePathDataObject.h"
#include "ListLinks.h"
#include "ZSjisText.h"
#include "TDropSource.h"
#include "ZModalHook.h"

ZFileListXElement::ZFileListXElement() { Clear(); }

void ZFileListXElement::Clear()
{
    fileName[0] = filePath[0] = parentFolder[0] = fileSize[0] = kousinbi[0] = '\0';
    folder = 0;
    modifiTime = 0;
    icon = nullptr;
    fileSizeInt64 = 0;
}

// The base step resets the links, so calling this on an element still in a chain would cut off
// those after it.
void ZFileListXElement::initialize()
{
    ZListXElement::initialize();
    Clear();
}

void ZFileListXElement::SetFileName(const char* t) { sjis::Copy(fileName, sizeof fileName, t); }
void ZFileListXElement::SetFilePath(const char* t) { sjis::Copy(filePath, sizeof filePath, t); }
void ZFileListXElement::SetParentFolder(const char* t)
{
    sjis::Copy(parentFolder, sizeof parentFolder, t);
}
void ZFileListXElement::SetFileSize(const char* t) { sjis::Copy(fileSize, sizeof fileSize, t); }
void ZFileListXElement::SetKousinbi(const char* t) { sjis::Copy(kousinbi, sizeof kousinbi, t); }

ZTmpFileListXElement::ZTmpFileListXElement() : del(0) {}

void ZTmpFileListXElement::initialize()
{
    ZFileListXElement::initialize();
    del = 0;
}

ZCopyFileListXElement::ZCopyFileListXElement() { Clear(); }

void ZCopyFileListXElement::Clear()
{
    copyFilePath[0] = '\0';
    needUpdate = 0;
    copyModifiTime = 0;
    copyFileSizeInt64 = 0;
    copyParentFolder[0] = '\0';
}

void ZCopyFileListXElement::initialize()
{
    ZFileListXElement::initialize();
    Clear();
}

void ZCopyFileListXElement::SetCopyFilePath(const char* t)
{
    sjis::Copy(copyFilePath, sizeof copyFilePath, t);
}

void ZCopyFileListXElement::SetCopyParentFolder(const char* t)
{
    sjis::Copy(copyParentFolder, sizeof copyParentFolder, t);
}

// ---------------------------------------------------------------------------

namespace {
// The cast is unchecked; it holds because the Create methods append this class or one derived from
// it.
ZFileListXElement* Entry(ZListXElement* e) { return static_cast<ZFileListXElement*>(e); }

// The size text as a number: its digits, thousands separators passed over.
unsigned long long SizeValue(const char* text)
{
    unsigned long long v = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == ',') continue;
        // The first character that is neither digit nor comma ends the number: "1,024 KB" gives
        // 1024, and an empty text gives 0.
        if (*p < '0' || *p > '9') break;
        v = v * 10 + static_cast<unsigned>(*p - '0');
    }
    return v;
}

// key returns a negative, zero or positive number, like a string compare. last comes in as the old
// tail and goes out as the new one, which the caller must store back, or a later Append would link
// onto the wrong element.
template <class Key>
void SortBy(ZListXElement* head, ZListXElement*& last, int ascending, Key key)
{
    zchain::StableSort<XLinks>(head, last, [&](ZListXElement* x, ZListXElement* y) {
        int c = key(Entry(x), Entry(y));
        return ascending ? c < 0 : c > 0;
    });
}
}  // namespace

ZFileListX::ZFileListX() = default;
ZFileListX::~ZFileListX() = default;

ZFileListXElement* ZFileListX::CreateElm()
{
    auto* e = new ZFileListXElement;
    Append(e);
    return e;
}

// Makes a plain row even when from is of a derived class, so del and the copy fields are not
// carried over; a null from still appends an empty row.
ZFileListXElement* ZFileListX::CreateElm(ZFileListXElement* from)
{
    ZFileListXElement* e = CreateElm();
    if (!from) return e;
    e->SetFileName(from->GetFileName());
    e->SetFilePath(from->GetFilePath());
    e->SetParentFolder(from->GetParentFolder());
    e->SetFileSize(from->GetFileSize());
    e->SetKousinbi(from->GetKousinbi());
    e->isFolder(from->isFolder());
    e->SetModifiTime(from->GetModifiTime());
    e->SetIcon(from->GetIcon());
    e->SetFileSizeInt64(from->GetFileSizeInt64());
    return e;
}

ZTmpFileListXElement* ZFileListX::CreateTmpElm()
{
    auto* e = new ZTmpFileListXElement;
    Append(e);
    return e;
}

ZCopyFileListXElement* ZFileListX::CreateCopyElm()
{
    auto* e = new ZCopyFileListXElement;
    Append(e);
    return e;
}

ZFileListXElement* ZFileListX::SearchFilePath(const char* path)
{
    if (!path) return nullptr;
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement())
        if (lstrcmpA(Entry(e)->GetFilePath(), path) == 0) return Entry(e);
    return nullptr;
}

ZFileListXElement* ZFileListX::SearchFileElm(const char* name)
{
    if (!name) return nullptr;
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement())
        if (lstrcmpA(Entry(e)->GetFileName(), name) == 0) return Entry(e);
    return nullptr;
}

void ZFileListX::InsertableSortFileName(int ascending)
{
    ZListXElement* last = GetLastElement();
    SortBy(GetDummyElement(), last, ascending, [](ZFileListXElement* a, ZFileListXElement* b) {
        return lstrcmpA(a->GetFileName(), b->GetFileName());
    });
    SetLastElement(last);
}

void ZFileListX::InsertableSortFileKousinbi(int ascending)
{
    ZListXElement* last = GetLastElement();
    SortBy(GetDummyElement(), last, ascending, [](ZFileListXElement* a, ZFileListXElement* b) {
        return lstrcmpA(a->GetKousinbi(), b->GetKousinbi());
    });
    SetLastElement(last);
}

// Compares sizes as numbers: as text 1,024 would come before 900, while SizeValue makes them 1024
// and 900.
void ZFileListX::InsertableSortFileSize(int ascending)
{
    ZListXElement* last = GetLastElement();
    SortBy(GetDummyElement(), last, ascending, [](ZFileListXElement* a, ZFileListXElement* b) {
        unsigned long long x = SizeValue(a->GetFileSize());
        unsigned long long y = SizeValue(b->GetFileSize());
        return x < y ? -1 : (x > y ? 1 : 0);
    });
    SetLastElement(last);
}

// Walks the rows twice, first to measure and then to copy. Paths of 4 and 5 characters need 5 + 6
// = 11 bytes, to which the header and 2 more bytes are added. Returns 0, or -1 after a message
// box.
int ZFileListX::WriteClipFile(HWND hwnd)
{
    size_t total = 0;
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement())
        total += std::strlen(Entry(e)->GetFilePath()) + 1;

    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, total + sizeof(DROPFILES) + 2);
    char* base = mem ? static_cast<char*>(GlobalLock(mem)) : nullptr;
    if (!base) {
        if (mem) GlobalFree(mem);
        ZMessageBoxA(hwnd, "GlobalAlloc Error", "WriteClipFile", MB_OK);
        return -1;
    }
    auto* drop = reinterpret_cast<DROPFILES*>(base);
    // An offset from the start of the block, telling whoever reads the data where the paths begin.
    drop->pFiles = sizeof(DROPFILES);
    drop->pt.x = 0;
    drop->pt.y = 0;
    drop->fNC = FALSE;
    drop->fWide = FALSE;
    char* p = base + sizeof(DROPFILES);
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        size_t n = std::strlen(Entry(e)->GetFilePath()) + 1;
        std::memcpy(p, Entry(e)->GetFilePath(), n);
        p += n;
    }
    *p = '\0';  // the list ends with one more zero (the memory is zero-filled anyway)
    GlobalUnlock(mem);

    if (!OpenClipboard(hwnd)) {
        GlobalFree(mem);
        ZMessageBoxA(hwnd, "Clipbord Open Error", "Copy & Paste", MB_OK);
        return -1;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_HDROP, mem)) {
        // The clipboard did not take the memory, so it is still ours to free.
        GlobalFree(mem);
        CloseClipboard();
        ZMessageBoxA(hwnd, "Clipboard Set Error", "Copy & Paste", MB_OK);
        return -1;
    }
    // From here on the system owns the memory, so it must not be freed.
    CloseClipboard();
    return 0;
}

// The clipboard gets the path of every row, while the drag that follows carries just the first
// row's.
int ZFileListX::WriteClipFileDrop(HWND hwnd)
{
    WriteClipFile(hwnd);
    ZListXElement* first = GetFirstElement();
    if (!first) return 0;  // nothing to drag

    // Dragging needs OLE on this thread; keep it balanced when we started it.
    HRESULT ole = OleInitialize(nullptr);
    IDataObject* data = GetFilePathDataObject(Entry(first)->GetFilePath());
    auto* source = new TDropSource;
    source->AddRef();
    if (data) {
        DWORD effect = DROPEFFECT_NONE;
        // Returns once the drag has ended, so both objects can be released right after it.
        DoDragDrop(data, source, DROPEFFECT_COPY, &effect);
        data->Release();
    }
    source->Release();
    // S_FALSE, meaning OLE was already initialised on this thread, also counts as success and
    // needs its own OleUninitialize.
    if (SUCCEEDED(ole)) OleUninitialize();
    return 0;
}

void ZFileListX::RemoveFile()
{
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        const char* path = Entry(e)->GetFilePath();
        if (!*path) continue;
        // The shell wants a list of paths ended by two zero bytes.
        std::string from(path);
        from.push_back('\0');
        SHFILEOPSTRUCTA op{};
        op.hwnd = nullptr;
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        // Deletes to the recycle bin where possible, without asking, showing progress or reporting
        // errors.
        op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
        SHFileOperationA(&op);
    }
}
