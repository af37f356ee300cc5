/*
 * Exercises a list of file entries: its sorts, entry copies, text limits and searches, then the
 * work it does with Windows, namely the clipboard, drag and drop and file deletion. Fill builds a
 * list and Names reads its order back, while TempDir and MakeFile supply real files for the drag
 * and delete tests. ClosingOwner and DropWindow play the other party to a clipboard write or a
 * drag and record what reached them. The clipboard and the mouse pointer are shared by the whole
 * desktop, so these tests can be disturbed by other programs that use them at the same time.
 */
#include <windows.h>
#include <shellapi.h>
#include <ole2.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "FtpFileList.h"
#include "ModalRecorder.h"
#include "TestWindows.h"
#include "ZFileListX.h"

namespace {
std::string Names(ZFileListX& list)
{
    std::string s;
    for (ZListXElement* e = list.GetFirstElement(); e; e = e->GetNextElement()) {
        if (!s.empty()) s += ',';
        s += static_cast<ZFileListXElement*>(e)->GetFileName();
    }
    return s;
}

// Appends one entry per pair. The name also serves as the date text, so a sort by date must give
// the same order as a sort by name.
void Fill(ZFileListX& list, std::vector<std::pair<const char*, const char*>> entries)
{
    for (auto& [name, size] : entries) {
        ZFileListXElement* e = list.CreateElm();
        e->SetFileName(name);
        e->SetFileSize(size);
        e->SetKousinbi(name);
    }
}

std::string TempDir()
{
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    // GetTempPathA ends its result with a backslash, so none is added here. The process id keeps
    // parallel runs apart, but tests within one process share the directory, and creating it again
    // merely fails.
    std::string dir = std::string(base) + "zfc_filelists_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

std::string MakeFile(const std::string& dir, const std::string& name)
{
    std::string path = dir + "\\" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("x", f);
    std::fclose(f);
    return path;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The paths of the file drop list on the clipboard, read from its bytes (the shell's
// own reader counts one empty name in an empty list).
bool ClipboardFiles(HWND owner, std::vector<std::string>* out)
{
    // Once this open succeeds, the function must reach CloseClipboard, or other windows could not
    // open the clipboard. The handle read below stays the clipboard's property, so it is locked
    // and unlocked but not freed.
    if (!OpenClipboard(owner)) return false;
    HANDLE h = GetClipboardData(CF_HDROP);
    bool ok = h != nullptr;
    if (ok) {
        auto* base = static_cast<const char*>(GlobalLock(h));
        auto* drop = reinterpret_cast<const DROPFILES*>(base);
        EXPECT_EQ(drop->pFiles, sizeof(DROPFILES));
        EXPECT_FALSE(drop->fWide);
        const char* end = base + GlobalSize(h);
        // The paths follow the header as null-terminated strings, and an empty string ends the
        // list. "C:\data\a.csv" has 13 characters, so p moves on 14 bytes. An empty list stops at
        // once on its first null, and the test against end stops a block that lacks the final
        // null.
        for (const char* p = base + drop->pFiles; p < end && *p; p += std::strlen(p) + 1)
            out->push_back(p);
        GlobalUnlock(h);
    }
    CloseClipboard();
    return ok;
}

// A clipboard owner that shuts the clipboard when it loses it (on WM_DESTROYCLIPBOARD,
// which the next owner's EmptyClipboard sends it): the data then set finds the clipboard
// closed and is refused.
class ClosingOwner {
public:
    ClosingOwner()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ztestclosingowner";
        RegisterClassA(&wc);
        hwnd_ = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                wc.hInstance, nullptr);
        // Messages sent while the window is being created arrive before this pointer is set, which
        // is why Proc checks it for null.
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ClosingOwner() { DestroyWindow(hwnd_); }
    // Puts a text on the clipboard, which makes this window its owner.
    bool TakeClipboard()
    {
        if (!OpenClipboard(hwnd_)) return false;
        // EmptyClipboard makes the window that opened the clipboard its owner, so it has to come
        // before SetClipboardData.
        EmptyClipboard();
        // Four bytes hold "old" and its terminating null. After a successful SetClipboardData the
        // system owns this memory, so it is not freed here.
        HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 4);
        std::memcpy(GlobalLock(text), "old", 4);
        GlobalUnlock(text);
        bool set = SetClipboardData(CF_TEXT, text) != nullptr;
        CloseClipboard();
        return set;
    }
    bool shuts = true;  // closes the clipboard when it loses it
    // Set by Proc when the clipboard is emptied, whether or not shuts is on, so a test can tell
    // that the next owner got as far as emptying it.
    bool lost = false;

private:
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM w, LPARAM l)
    {
        if (msg == WM_DESTROYCLIPBOARD) {
            auto* self = reinterpret_cast<ClosingOwner*>(GetWindowLongPtrA(h, GWLP_USERDATA));
            if (self) {
                self->lost = true;
                // The message arrives while the next owner is still inside EmptyClipboard, so this
                // close takes effect before that owner can set its data.
                if (self->shuts) CloseClipboard();
            }
            return 0;
        }
        return DefWindowProcA(h, msg, w, l);
    }
    HWND hwnd_ = nullptr;
};

// A window that accepts dropped files (copy only) and records each drop: the files of
// the data object as the drop target reads them, and the effect it was offered.
class DropWindow : public IDropTarget {
public:
    // Topmost, away from the other test windows, with the mouse pointer put over it.
    DropWindow()
    {
        // RegisterDragDrop fails unless OLE is initialized on this thread, so this comes first.
        // The destructor undoes the steps in reverse order.
        OleInitialize(nullptr);
        // SS_NOTIFY: a plain static lets hit tests, and so the drop, through.
        hwnd_ = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "drop here",
                                WS_POPUP | WS_VISIBLE | SS_NOTIFY, 1100, 850, 120, 120, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
        registered_ = SUCCEEDED(RegisterDragDrop(hwnd_, this));
        // The middle of the window: 1100 + 120 / 2 = 1160 and 850 + 120 / 2 = 910. Ready tests the
        // same point, so the numbers must change together.
        SetCursorPos(1160, 910);
        PumpMessages();
    }
    ~DropWindow()
    {
        if (registered_) RevokeDragDrop(hwnd_);
        DestroyWindow(hwnd_);
        OleUninitialize();
    }
    // False when registration failed or another window covers the point. Ask before dragging,
    // since the drop would otherwise go elsewhere.
    bool Ready() const { return registered_ && WindowFromPoint(POINT{1160, 910}) == hwnd_; }

    int drops = 0;
    DWORD offered = DROPEFFECT_NONE;
    std::vector<std::string> files;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (riid == IID_IUnknown || riid == IID_IDropTarget) {
            *out = static_cast<IDropTarget*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The window outlives every drag of a test, so the count is not needed.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // On entry effect holds what the source allows, and the mask leaves copy or nothing. Copy and
    // move together, 1 | 2 = 3, become 1; move alone becomes 0, which refuses the drop.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override
    {
        *effect &= DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override
    {
        *effect &= DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        ++drops;
        // Saved before the mask below, so a test sees everything the source allowed, including a
        // move.
        offered = *effect;
        FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (SUCCEEDED(data->GetData(&format, &medium))) {
            auto drop = static_cast<HDROP>(medium.hGlobal);
            // The index 0xFFFFFFFF asks for the number of files instead of a name.
            UINT n = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
            for (UINT i = 0; i < n; ++i) {
                char path[MAX_PATH] = {};
                DragQueryFileA(drop, i, path, MAX_PATH);
                files.push_back(path);
            }
            // GetData hands the medium to the caller, who must release it. The paths have been
            // copied into files by then.
            ReleaseStgMedium(&medium);
        }
        *effect &= DROPEFFECT_COPY;
        return S_OK;
    }

    DropWindow(const DropWindow&) = delete;
    DropWindow& operator=(const DropWindow&) = delete;

private:
    HWND hwnd_ = nullptr;
    bool registered_ = false;
};
}  // namespace

TEST(ZFileListX, SortsAreStableInBothDirections)
{
    struct Case {
        const char* what;
        int ascending;
        const char* want;
    } cases[] = {
        {"name", 1, "A,B,B2,C"}, {"name", 0, "C,B2,B,A"},
        {"date", 1, "A,B,B2,C"}, {"date", 0, "C,B2,B,A"},
    };
    for (const Case& c : cases) {
        ZFileListX list;
        Fill(list, {{"A", "1"}, {"C", "2"}, {"B", "3"}, {"B2", "4"}});
        std::string what = c.what;
        if (what == "name") list.InsertableSortFileName(c.ascending);
        if (what == "date") list.InsertableSortFileKousinbi(c.ascending);
        EXPECT_EQ(Names(list), c.want) << c.what << " " << c.ascending;
        // The last pointer has to follow the sort: the entry it names must end the chain.
        EXPECT_EQ(list.GetLastElement()->GetNextElement(), nullptr);
    }

    // Equal names keep their order whichever way the list is sorted.
    ZFileListX list;
    // The sizes tell the two X entries apart. Sorting down gives X1, X2, A, and sorting up again
    // gives A, X1, X2. A descending sort that simply reversed the ascending one would put X2
    // first.
    Fill(list, {{"X", "1"}, {"X", "2"}, {"A", "3"}});
    list.InsertableSortFileName(0);
    EXPECT_STREQ(static_cast<ZFileListXElement*>(list.GetIndexElement(1))->GetFileSize(), "1");
    list.InsertableSortFileName(1);
    EXPECT_STREQ(static_cast<ZFileListXElement*>(list.GetIndexElement(2))->GetFileSize(), "1");
    EXPECT_STREQ(static_cast<ZFileListXElement*>(list.GetIndexElement(3))->GetFileSize(), "2");
}

// As text, "10" and "200" would both come before "9". The expected order compares values, and an
// empty size ranks below 9, as zero would.
TEST(ZFileListX, SizeSortComparesNumbers)
{
    ZFileListX list;
    Fill(list, {{"ten", "10"}, {"nine", "9"}, {"big", "200"}, {"zero", ""}});
    list.InsertableSortFileSize(1);
    EXPECT_EQ(Names(list), "zero,nine,ten,big");
    list.InsertableSortFileSize(0);
    EXPECT_EQ(Names(list), "big,ten,nine,zero");
    EXPECT_EQ(list.GetLastElement(), list.GetIndexElement(4));
}

TEST(ZFileListX, SortingEmptyOrSingleListsChangesNothing)
{
    ZFileListX empty;
    empty.InsertableSortFileName(1);
    // With no entries, the last element is the dummy head, not null.
    EXPECT_EQ(empty.GetLastElement(), empty.GetDummyElement());
    ZFileListX one;
    Fill(one, {{"only", "1"}});
    one.InsertableSortFileSize(0);
    EXPECT_EQ(Names(one), "only");
    EXPECT_EQ(one.GetLastElement(), one.GetFirstElement());
}

TEST(ZFileListX, CopyCreationMakesAPlainEntryWithTheBaseFields)
{
    ZFileListX list;
    ZCopyFileListXElement* src = list.CreateCopyElm();
    src->SetFileName("a.csv");
    src->SetFilePath("C:\\d\\a.csv");
    src->SetParentFolder("C:\\d");
    src->SetFileSize("123");
    src->SetKousinbi("24/01/05 10:00");
    src->isFolder(1);
    src->SetModifiTime(1700000000);
    // An arbitrary value that is only compared, never drawn as an icon.
    src->SetIcon(reinterpret_cast<HICON>(0x1234));
    src->SetFileSizeInt64(123);
    src->SetCopyFilePath("/server/a.csv");
    src->isNeedUpdate(1);

    // Appends a new entry to the same list, which is why the count below is 2 and both entries
    // carry the same name and path.
    ZFileListXElement* copy = list.CreateElm(src);
    EXPECT_EQ(dynamic_cast<ZCopyFileListXElement*>(copy), nullptr);
    EXPECT_STREQ(copy->GetFileName(), "a.csv");
    EXPECT_STREQ(copy->GetFilePath(), "C:\\d\\a.csv");
    EXPECT_STREQ(copy->GetParentFolder(), "C:\\d");
    EXPECT_STREQ(copy->GetFileSize(), "123");
    EXPECT_STREQ(copy->GetKousinbi(), "24/01/05 10:00");
    EXPECT_EQ(copy->isFolder(), 1);
    EXPECT_EQ(copy->GetModifiTime(), 1700000000);
    EXPECT_EQ(copy->GetIcon(), reinterpret_cast<HICON>(0x1234));
    EXPECT_EQ(copy->GetFileSizeInt64(), 123u);
    EXPECT_EQ(list.GetCount(), 2);

    // Both entries match, and the search returns the earlier one. Names are compared with regard
    // to case, so "A.csv" finds nothing.
    EXPECT_EQ(list.SearchFilePath("C:\\d\\a.csv"), src);
    EXPECT_EQ(list.SearchFileElm("a.csv"), src);
    EXPECT_EQ(list.SearchFileElm("A.csv"), nullptr);

    // Clears the fields of the base entry as well as those the copy entry adds.
    src->initialize();
    EXPECT_STREQ(src->GetCopyFilePath(), "");
    EXPECT_EQ(src->isNeedUpdate(), 0);
    EXPECT_STREQ(src->GetFileName(), "");
}

TEST(ZFileListX, LongTextsAreCutOnACharacterBoundary)
{
    // 200 double-byte characters (400 bytes): a 260-byte field keeps 129 of them.
    std::string longText;
    for (int i = 0; i < 200; ++i) longText += "表";
    ZFileListX list;
    ZFileListXElement* e = list.CreateElm();
    e->SetFileName(longText.c_str());
    // Of 260 bytes one is for the null. The 259 left hold 129 whole characters, 258 bytes; the odd
    // byte must not take half of the next character.
    EXPECT_EQ(std::string(e->GetFileName()), longText.substr(0, 258));

    FtpFileList ftp;
    FtpFileElement* f = ftp.CreateFileElm();
    f->SetPermition("-rw-r--r--+extra-long");
    // 15 of the 21 characters stay, and below 7 of the 9 digits.
    EXPECT_STREQ(f->GetPermition(), "-rw-r--r--+extr");
    f->SetDircount("123456789");
    EXPECT_STREQ(f->GetDircount(), "1234567");
}

TEST(ZFileListX, ClipboardGetsTheFileDropList)
{
    TestHost host;
    ZFileListX empty;
    // An empty list is still written and reported as success, leaving a drop list without paths on
    // the clipboard.
    ASSERT_EQ(empty.WriteClipFile(host.hwnd()), 0);
    std::vector<std::string> files;
    ASSERT_TRUE(ClipboardFiles(host.hwnd(), &files));
    EXPECT_TRUE(files.empty());

    ZFileListX list;
    list.CreateElm()->SetFilePath("C:\\data\\a.csv");
    // In Shift-JIS the second byte of both Japanese characters equals a backslash, so handling
    // that goes byte by byte could mangle this path.
    list.CreateElm()->SetFilePath("C:\\data\\表ソ.csv");
    ASSERT_EQ(list.WriteClipFile(host.hwnd()), 0);
    files.clear();
    ASSERT_TRUE(ClipboardFiles(host.hwnd(), &files));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], "C:\\data\\a.csv");
    EXPECT_EQ(files[1], "C:\\data\\表ソ.csv");
    EXPECT_TRUE(ModalRecorder::Calls().empty());
}

TEST(ZFileListX, ABusyClipboardIsReported)
{
    TestHost holder;
    TestHost host;
    ZFileListX list;
    list.CreateElm()->SetFilePath("C:\\data\\a.csv");
    ASSERT_TRUE(OpenClipboard(holder.hwnd()));
    int r = list.WriteClipFile(host.hwnd());
    // Closed before any check, because a failing ASSERT leaves the test at once and would keep the
    // clipboard open.
    CloseClipboard();
    EXPECT_EQ(r, -1);
    auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Clipbord Open Error");
    EXPECT_EQ(calls[0].caption, "Copy & Paste");
}

TEST(ZFileListX, AListTheClipboardRefusesIsReported)
{
    ClosingOwner previous;
    // The other window must own the clipboard first, since only an owner is told when the
    // clipboard is emptied.
    ASSERT_TRUE(previous.TakeClipboard());
    TestHost host;
    ZFileListX list;
    list.CreateElm()->SetFilePath("C:\\data\\a.csv");
    EXPECT_EQ(list.WriteClipFile(host.hwnd()), -1);
    EXPECT_TRUE(previous.lost) << "the clipboard changed hands";
    // The old content was emptied and the new list refused, so no file list is left.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_HDROP));
    auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Clipboard Set Error");
    EXPECT_EQ(calls[0].caption, "Copy & Paste");
    EXPECT_EQ(calls[0].owner, host.hwnd());

    // The clipboard takes the list once nobody shuts it.
    previous.shuts = false;
    ZFileListX again;
    again.CreateElm()->SetFilePath("C:\\data\\b.csv");
    EXPECT_EQ(again.WriteClipFile(host.hwnd()), 0);
    std::vector<std::string> files;
    ASSERT_TRUE(ClipboardFiles(host.hwnd(), &files));
    EXPECT_EQ(files, std::vector<std::string>{"C:\\data\\b.csv"});
}

TEST(ZFileListX, DragOutDropsTheFirstFileOnTheWindowUnderThePointer)
{
    std::string dir = TempDir();
    std::string path = MakeFile(dir, "drag.csv");
    // The second file shows the difference between the two channels: the drag carries the first
    // path, the clipboard both.
    std::string second = MakeFile(dir, "second.csv");
    TestHost host;
    DropWindow target;
    ASSERT_TRUE(target.Ready()) << "the drop window is registered and under the pointer";
    ZFileListX list;
    list.CreateElm()->SetFilePath(path.c_str());
    list.CreateElm()->SetFilePath(second.c_str());
    // No mouse button is held, so the drag drops at once where the pointer is.
    EXPECT_EQ(list.WriteClipFileDrop(host.hwnd()), 0);
    EXPECT_EQ(target.drops, 1);
    EXPECT_EQ(target.offered, static_cast<DWORD>(DROPEFFECT_COPY)) << "a drag copies, it never moves";
    ASSERT_EQ(target.files.size(), 1u) << "the drag carries the first entry's file";
    // Compared without regard to case, whereas the clipboard paths below must match exactly.
    EXPECT_EQ(lstrcmpiA(target.files[0].c_str(), path.c_str()), 0) << target.files[0];
    EXPECT_TRUE(Exists(path));

    // The clipboard holds all the paths as well.
    std::vector<std::string> files;
    ASSERT_TRUE(ClipboardFiles(host.hwnd(), &files));
    EXPECT_EQ(files, (std::vector<std::string>{path, second}));

    ZFileListX empty;
    EXPECT_EQ(empty.WriteClipFileDrop(host.hwnd()), 0);
    EXPECT_EQ(target.drops, 1) << "nothing to drag";
    // RemoveDirectoryA removes only an empty directory, so the files go first.
    DeleteFileA(second.c_str());
    DeleteFileA(path.c_str());
    RemoveDirectoryA(dir.c_str());
}

TEST(ZFileListX, RemoveFileTakesTheFilesAwayAndKeepsTheEntries)
{
    std::string dir = TempDir();
    std::string a = MakeFile(dir, "one.txt");
    std::string b = MakeFile(dir, "二.txt");
    ZFileListX list;
    list.CreateElm()->SetFilePath(a.c_str());
    list.CreateElm();  // an entry without a path is passed over
    list.CreateElm()->SetFilePath(b.c_str());
    list.RemoveFile();
    EXPECT_FALSE(Exists(a));
    EXPECT_FALSE(Exists(b));
    // Only the files on disk are gone. The entries stay, including the one without a path.
    EXPECT_EQ(list.GetCount(), 3);
    RemoveDirectoryA(dir.c_str());
}
