// The file and folder helpers on real files in a temporary folder: creation, deletion,
// emptying and copying of trees with their failures (locked and read-only files, missing
// folders), stamps, the folder chooser through the modal hook, searches, scans, copy
// jobs and the folder follow-up walk.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "DiskCalls.h"
#include "LocalFileList.h"
#include "ModalRecorder.h"
#include "TestFiles.h"
#include "ZComboBoxX.h"
#include "ZControl.h"
#include "ZDataSet.h"
#include "ZDataSetFile.h"
#include "ZFileDialog.h"
#include "ZFileFolder.h"
#include "ZFileListX.h"
#include "ZStringList.h"
#include "ZStringListX.h"

namespace {
// A tree of files ("a/b.txt") and folders ("a/sub/") under a root.
void MakeTree(const std::string& root, const std::vector<std::string>& entries)
{
    // Entries are made in the order given and CreateDirectoryA makes one level at a time, so a
    // folder must be listed before what lies in it. The root is joined as it stands, so it must
    // end in a backslash. A folder that exists already is no error, which lets a later call add to
    // an earlier tree.
    for (const std::string& e : entries) {
        std::string path = root;
        for (char c : e)
            path += c == '/' ? '\\' : c;
        // A trailing slash in the entry is what marks a folder. The file text uses the entry as
        // written, so "src/a.txt" holds "content of src/a.txt" with the forward slash, and the
        // tests compare against exactly that.
        if (path.back() == '\\') {
            path.pop_back();
            CreateDirectoryA(path.c_str(), nullptr);
        } else {
            WriteWholeFile(path, "content of " + e);
        }
    }
}

// Every entry below the folder as "name" or "sub/name", sorted.
void Collect(const std::string& folder, const std::string& prefix, std::vector<std::string>& out)
{
    WIN32_FIND_DATAA f;
    // A folder that cannot be listed adds nothing, so Tree gives the same empty result for a
    // missing folder as for an empty one. Tests that need to tell them apart also ask isliveDir or
    // FileExists.
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &f);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = f.cFileName;
        // In a do-while loop, continue still evaluates the condition, so FindNextFileA moves on.
        // Without this skip the recursion would enter "." and ".." again and again.
        if (name == "." || name == "..") continue;
        if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            out.push_back(prefix + name + "/");
            // The prefix grows with the depth while the folder path stays absolute: "sub" holding
            // "b.txt" gives "sub/" and then "sub/b.txt".
            Collect(folder + "\\" + name, prefix + name + "/", out);
        } else {
            out.push_back(prefix + name);
        }
    } while (FindNextFileA(h, &f));
    FindClose(h);
}
std::vector<std::string> Tree(const std::string& folder)
{
    std::vector<std::string> out;
    Collect(folder, "", out);
    // The order of an enumeration belongs to the file system, so the result is sorted, and the
    // expected lists in the tests have to be written in byte order.
    std::sort(out.begin(), out.end());
    return out;
}

// Holds a file open with share mode 0, so any other attempt to open or delete it fails until the
// object goes out of scope. OPEN_ALWAYS creates the file, empty, when it is not there, but its
// folder must exist. The constructor reports nothing, so callers check h themselves.
struct LockedFile {
    explicit LockedFile(const std::string& path)
        : h(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0,
                        nullptr))
    {
    }
    ~LockedFile() { CloseHandle(h); }
    HANDLE h;
};

std::vector<RecordedModal> Boxes() { return ModalRecorder::Calls(); }

// Joins the names sorted and separated by commas, so a whole list can be compared with one string
// such as "one.txt,sub,sub2,two.txt" whatever order the scan produced. The cast needs a list that
// holds only ZFileListXElement entries or types derived from it.
std::string Names(ZFileListX& list)
{
    std::vector<std::string> names;
    for (ZListXElement* e = list.GetFirstElement(); e; e = e->GetNextElement())
        names.push_back(static_cast<ZFileListXElement*>(e)->GetFileName());
    std::sort(names.begin(), names.end());
    std::string s;
    for (const auto& n : names)
        s += (s.empty() ? "" : ",") + n;
    return s;
}

ZFileListXElement* Entry(ZFileListX& list, const char* name) { return list.SearchFileElm(name); }

// The update date text of a UTC moment, through the time zone the system reports.
std::string LocalText(int y, int mo, int d, int h, int mi)
{
    // Fields not set here stay zero, and the null zone below means the one currently active on the
    // machine. In a zone nine hours ahead, 2024-05-01 09:05 UTC becomes "2024/05/01 18:05". The
    // expected text therefore follows the machine instead of being fixed.
    SYSTEMTIME utc{};
    utc.wYear = static_cast<WORD>(y);
    utc.wMonth = static_cast<WORD>(mo);
    utc.wDay = static_cast<WORD>(d);
    utc.wHour = static_cast<WORD>(h);
    utc.wMinute = static_cast<WORD>(mi);
    SYSTEMTIME local{};
    SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    char text[64];
    snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d", local.wYear, local.wMonth, local.wDay,
             local.wHour, local.wMinute);
    return text;
}

// A label for HanteiCopyNeedUpdate whose Show does nothing, so the test can read the caption back
// without that call putting anything on the screen.
class CaptionControl : public ZControl {
public:
    CaptionControl() : ZControl(const_cast<char*>(""), 0, 0, 10, 10) {}
    void Show(HWND, int) override {}
};
}  // namespace

TEST(ZFileFolder, ExistenceAndCreation)
{
    TempDir dir("zff");
    MakeTree(dir.Path() + "\\", {"file.txt", "folder/"});
    // isliveFile answers 1 for a folder and for a pattern that matches as well, so 1 means only
    // that something is found under the name. isliveDir is the one that tells a folder from a
    // file.
    EXPECT_EQ(isliveFile(dir.File("file.txt").c_str()), 1);
    EXPECT_EQ(isliveFile(dir.File("folder").c_str()), 1);
    EXPECT_EQ(isliveFile(dir.File("fi*.txt").c_str()), 1);
    EXPECT_EQ(isliveFile(dir.File("none").c_str()), 0);
    EXPECT_EQ(isliveFile(""), 0);
    EXPECT_EQ(isliveDir(dir.File("folder").c_str()), 1);
    EXPECT_EQ(isliveDir(dir.File("file.txt").c_str()), 0);
    EXPECT_EQ(isliveDir(dir.File("none").c_str()), 0);

    struct Case {
        std::string path;
        bool created;
    };
    // A nonzero result means that this very call made the folder. A folder that was there before
    // counts as not created, so callers cannot read 0 as "there is no such folder".
    const Case cases[] = {
        {dir.File("new"), true},
        {dir.File("folder"), false},          // there already
        {dir.File("file.txt"), false},        // a file is in the way
        {dir.File("missing\\child"), false},  // no parents are made
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CreateZDirectory(c.path.c_str()) != 0, c.created) << c.path;
    }
    EXPECT_EQ(isliveDir(dir.File("new").c_str()), 1);
    EXPECT_FALSE(FileExists(dir.File("missing")));
}

TEST(ZFileFolder, CreateFiles)
{
    TempDir dir("zff");
    const std::string path = dir.File("f.txt");
    ASSERT_TRUE(WriteWholeFile(path, "old content"));
    // Without a filler the call empties an existing file and returns 0. A missing parent folder
    // gives -1, and the folder is not made.
    EXPECT_EQ(CreateZFile(path.c_str()), 0);
    EXPECT_EQ(ReadWholeFile(path), "");
    EXPECT_EQ(CreateZFile(dir.File("missing\\f.txt").c_str()), -1);

    const std::string set = dir.File("set.dat");
    // The filler fills the data set behind the file object it is given, and CreateZFile does the
    // saving. The reader below has a data set of its own, so the value it finds can only have come
    // from the disk.
    auto filler = [](ZDataSetFile* file) {
        file->GetDataSet()->GetColumnList()->CreateColumn(1, 50, "名前");
        file->GetDataSet()->GetRowList()->CreateRow()->SetCell(1, "値");
    };
    EXPECT_EQ(CreateZFile(set.c_str(), filler), 0);
    ZDataSet back;
    ZDataSetFile reader(&back);
    ASSERT_EQ(reader.open(set.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0),
              ZFILE_OK);
    EXPECT_STREQ(back.GetRowList()->GetIndexRow(1)->GetIndexCell(1)->GetStr(), "値");

    ASSERT_TRUE(WriteWholeFile(path, "keep"));
    // With a filler an existing file is kept, yet the result is 0 just as for a new file. The
    // result alone does not tell whether anything was written.
    EXPECT_EQ(CreateZFile(path.c_str(), filler), 0);
    EXPECT_EQ(ReadWholeFile(path), "keep") << "an existing file is left alone";
}

TEST(ZFileFolder, AFileReplacesAnotherOnlyOnceItIsOnTheDisk)
{
    TempDir dir("zff");
    const std::string from = dir.File("new.db"), to = dir.File("old.db");
    DiskCalls calls;
    ASSERT_TRUE(calls.ok());
    ASSERT_TRUE(WriteWholeFile(from, "new") && WriteWholeFile(to, "old"));
    EXPECT_TRUE(ReplaceZFileFlushed(from.c_str(), to.c_str()));
    // The order is the point of the check: the new file's data is flushed before the move gives it
    // the old name. The other way round, a power loss in between could leave the old name on a
    // file whose contents never reached the disk.
    EXPECT_EQ(DiskCalls::Calls(), (std::vector<std::string>{"flush new.db", "move new.db old.db"}));
    EXPECT_EQ(ReadWholeFile(to), "new");
    EXPECT_FALSE(FileExists(from));

    // Whatever fails, both files stay as they were.
    const struct {
        const char* what;
        bool source;              // false: no file to move
        const std::string* held;  // held open by another program (null: none)
        // The sharing decides which step fails. A source shared for reading and deleting could
        // still be moved, but it cannot be opened for writing, which FlushFileBuffers needs. A
        // target shared without FILE_SHARE_DELETE cannot be replaced, though its source flushes
        // normally.
        DWORD sharing;            // what that program shares
    } cases[] = {
        {"nothing to move", false, nullptr, 0},
        {"a source that cannot be written to the disk", true, &from, FILE_SHARE_READ | FILE_SHARE_DELETE},
        {"a target held open without share-delete", true, &to, FILE_SHARE_READ | FILE_SHARE_WRITE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A failed replace leaves the source in place, so each round starts by removing it. When
        // there is none, DeleteFileA just fails and the result is not needed.
        DeleteFileA(from.c_str());
        ASSERT_TRUE(WriteWholeFile(to, "old"));
        if (c.source) {
            ASSERT_TRUE(WriteWholeFile(from, "new"));
        }
        HANDLE held = c.held ? CreateFileA(c.held->c_str(), GENERIC_READ, c.sharing, nullptr, OPEN_EXISTING, 0, nullptr)
                             : INVALID_HANDLE_VALUE;
        EXPECT_FALSE(ReplaceZFileFlushed(from.c_str(), to.c_str()));
        // Closed before the contents are checked, so the hold cannot affect the reads, and the
        // next round can delete and rewrite both files with no handle left open.
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        EXPECT_EQ(ReadWholeFile(to), "old");
        // The source must still be there if it was made, and must not have appeared if it was not.
        EXPECT_EQ(FileExists(from), c.source);
    }
    EXPECT_FALSE(ReplaceZFileFlushed("", to.c_str()));
    EXPECT_FALSE(ReplaceZFileFlushed(to.c_str(), ""));
}

TEST(ZFileFolder, DeleteTrees)
{
    TempDir dir("zff");
    EXPECT_EQ(DeleteZDirectory(""), 0);

    const std::string tree = dir.File("tree");
    MakeTree(dir.Path() + "\\", {"tree/", "tree/a.txt", "tree/sub/", "tree/sub/b.txt",
                                 "tree/sub/deep/", "tree/sub/deep/c.txt", "tree/empty/"});
    EXPECT_NE(DeleteZDirectory(tree.c_str()), 0);
    EXPECT_FALSE(FileExists(tree));

    // A file held open by another program stays with its folders; the rest goes.
    MakeTree(dir.Path() + "\\", {"tree/", "tree/a.txt", "tree/sub/", "tree/sub/held.txt",
                                 "tree/other/", "tree/other/x.txt"});
    {
        // The scope matters: the hold has to end before the second delete below, which is expected
        // to finish what this one could not.
        LockedFile hold(tree + "\\sub\\held.txt");
        ASSERT_NE(hold.h, INVALID_HANDLE_VALUE);
        // A result of 0 does not mean that nothing was deleted. The walk goes on after a failure:
        // a.txt and the whole of "other" are gone, and only the held file and the folders above it
        // remain.
        EXPECT_EQ(DeleteZDirectory(tree.c_str()), 0);
        EXPECT_EQ(Tree(tree), (std::vector<std::string>{"sub/", "sub/held.txt"}));
    }
    EXPECT_NE(DeleteZDirectory(tree.c_str()), 0);
    EXPECT_EQ(DeleteZDirectory(tree.c_str()), 0) << "a missing folder is not deleted now";
}

TEST(ZFileFolder, DeleteTreeWithReadOnlyFile)
{
    TempDir dir("zff");
    const std::string tree = dir.File("tree");
    MakeTree(dir.Path() + "\\", {"tree/", "tree/ro.txt", "tree/rw.txt"});
    ASSERT_TRUE(SetFileAttributesA((tree + "\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    int result = DeleteZDirectory(tree.c_str());
    EXPECT_FALSE(FileExists(tree + "\\rw.txt"));
    // The system refuses to delete a read-only file, so the folder stays with it.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Tree(tree), (std::vector<std::string>{"ro.txt"}));
    // Windows refuses to delete a file while it is read-only, so the attribute is taken off again
    // to let the temporary folder be removed.
    SetFileAttributesA((tree + "\\ro.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(ZFileFolder, CleanKeepsTheFolder)
{
    TempDir dir("zff");
    MakeTree(dir.Path() + "\\",
             {"keep/", "keep/a.txt", "keep/sub/", "keep/sub/b.txt", "marker.txt"});
    EXPECT_EQ(CleanZDirectory(dir.File("keep").c_str()), 1);
    EXPECT_EQ(isliveDir(dir.File("keep").c_str()), 1);
    EXPECT_TRUE(Tree(dir.File("keep")).empty());
    // A missing folder counts as success here, unlike in DeleteZDirectory, which returns 0 for
    // one.
    EXPECT_EQ(CleanZDirectory(dir.File("missing").c_str()), 1);

    // An empty path could be taken for the current folder, so the temporary folder is made current
    // and marker.txt shows whether anything in it was deleted. The old folder is restored
    // afterwards because Windows does not remove a folder that is a process's current one.
    char old[MAX_PATH];
    GetCurrentDirectoryA(sizeof old, old);
    SetCurrentDirectoryA(dir.Path().c_str());
    EXPECT_EQ(CleanZDirectory(""), 0);
    SetCurrentDirectoryA(old);
    EXPECT_TRUE(FileExists(dir.File("marker.txt")));
}

TEST(ZFileFolder, CopyTrees)
{
    TempDir dir("zff");
    MakeTree(dir.Path() + "\\", {"src/", "src/a.txt", "src/b.txt", "src/sub/", "src/sub/c.txt",
                                 "src/sub/deep/", "dst/", "dst/copy/", "dst/copy/a.txt"});
    WriteWholeFile(dir.File("dst\\copy\\a.txt"), "older");
    // The arguments are the source folder, the name of the copy and the folder that receives it,
    // so the target is dst\copy. It exists already: the copy merges into it and overwrites a.txt.
    EXPECT_NE(CopyZDirectory(dir.File("src").c_str(), "copy", dir.File("dst").c_str()), 0);
    EXPECT_EQ(Tree(dir.File("dst\\copy")), Tree(dir.File("src")));
    EXPECT_EQ(ReadWholeFile(dir.File("dst\\copy\\a.txt")), "content of src/a.txt") << "overwritten";
    EXPECT_TRUE(Boxes().empty());

    MakeTree(dir.Path() + "\\", {"empty/"});
    EXPECT_NE(CopyZDirectory(dir.File("empty").c_str(), "e", dir.File("dst").c_str()), 0);
    EXPECT_EQ(isliveDir(dir.File("dst\\e").c_str()), 1);

    // A missing source fails without a box, while a target folder that cannot be made shows one
    // box with its path. The empty check in between makes sure that the single box counted
    // afterwards comes from the second call.
    EXPECT_EQ(CopyZDirectory(dir.File("missing").c_str(), "m", dir.File("dst").c_str()), 0);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(CopyZDirectory(dir.File("src").c_str(), "x", dir.File("nowhere\\deeper").c_str()), 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "コピー失敗");
    EXPECT_EQ(Boxes()[0].text, dir.File("nowhere\\deeper\\x"));
}

TEST(ZFileFolder, AQuietCopyShowsNothingStopsAtTheFirstFailureAndCanBeCancelled)
{
    TempDir dir("zff");
    MakeTree(dir.Path() + "\\", {"src/", "src/a.txt", "src/b.txt", "src/sub/", "src/sub/c.txt", "dst/", "dst/copy/"});
    ModalRecorder::Clear();
    // The old text shows that a successful copy clears the string, so a caller may use the same
    // one for several copies.
    std::string failed = "stale";
    EXPECT_NE(CopyZDirectoryQuiet(dir.File("src").c_str(), "copy", dir.File("dst").c_str(), &failed), 0);
    EXPECT_EQ(failed, "");
    EXPECT_EQ(Tree(dir.File("dst\\copy")), Tree(dir.File("src")));

    const std::string target = dir.File("dst\\copy\\b.txt");
    {
        // The first copy made this file, so the hold makes overwriting it fail. The path reported
        // is that of the target file, not the source.
        LockedFile hold(target);
        ASSERT_NE(hold.h, INVALID_HANDLE_VALUE);
        EXPECT_EQ(CopyZDirectoryQuiet(dir.File("src").c_str(), "copy", dir.File("dst").c_str(), &failed), 0);
    }
    EXPECT_EQ(failed, target);
    EXPECT_TRUE(Boxes().empty()) << "a worker's copy shows no box";

    // The flag is set before the call, so the copy stops before a.txt is written. A cancel returns
    // 0 just as a failure does. The caller tells them apart by the failed path, which is empty
    // after a cancel.
    volatile LONG cancel = 1;
    EXPECT_EQ(CopyZDirectoryQuiet(dir.File("src").c_str(), "again", dir.File("dst").c_str(), &failed, &cancel), 0);
    EXPECT_EQ(failed, "") << "a cancel is no failure";
    EXPECT_FALSE(FileExists(dir.File("dst\\again\\a.txt")));
    EXPECT_TRUE(Boxes().empty());
}

TEST(ZFileFolder, CopyFailsWhenAnyFileFails)
{
    // Which target file is held by another program; the copy must fail whichever it is,
    // and copy everything else.
    const char* held[] = {"a.txt", "b.txt", "sub\\c.txt"};
    for (const char* name : held) {
        // The recorder keeps its calls from one round to the next, and each round expects exactly
        // one box.
        ModalRecorder::Clear();
        TempDir dir("zff");
        MakeTree(dir.Path() + "\\", {"src/", "src/a.txt", "src/b.txt", "src/sub/", "src/sub/c.txt",
                                     "dst/", "dst/copy/", "dst/copy/sub/"});
        const std::string target = dir.File("dst\\copy\\") + name;
        // This also creates the target file, empty. For "sub\c.txt" that works only because
        // MakeTree has made dst/copy/sub already.
        LockedFile hold(target);
        ASSERT_NE(hold.h, INVALID_HANDLE_VALUE);
        EXPECT_EQ(CopyZDirectory(dir.File("src").c_str(), "copy", dir.File("dst").c_str()), 0)
            << name;
        ASSERT_EQ(Boxes().size(), 1u) << name;
        EXPECT_EQ(Boxes()[0].caption, "コピー失敗");
        EXPECT_EQ(Boxes()[0].text, target);
        for (const char* other : held) {
            // Comparing pointers is enough here, as both loops walk the same array. The held file
            // is skipped because it cannot be opened for reading while the hold lasts.
            if (other == name) continue;
            EXPECT_EQ(ReadWholeFile(dir.File("dst\\copy\\") + other).substr(0, 10), "content of")
                << other;
        }
    }
}

TEST(ZFileFolder, WriteStamps)
{
    TempDir dir("zff");
    MakeTree(dir.Path() + "\\", {"a.txt", "b.txt", "c.txt", "folder/"});
    ASSERT_TRUE(SetFileTimeUtc(dir.File("a.txt"), 2024, 5, 1, 9, 5));
    ASSERT_TRUE(SetFileTimeUtc(dir.File("b.txt"), 2024, 5, 1, 9, 5));
    ASSERT_TRUE(SetFileTimeUtc(dir.File("c.txt"), 2023, 1, 2, 3, 4));
    unsigned long long stamp = 1;
    ASSERT_EQ(GetLastWriteStamp64(dir.File("a.txt").c_str(), &stamp), 1);
    SYSTEMTIME t{};
    // The stamp is a FILETIME packed into 64 bits, with the low half in the lower 32 bits. The
    // first cast drops the upper half and the shift brings it down.
    FILETIME ft{static_cast<DWORD>(stamp), static_cast<DWORD>(stamp >> 32)};
    FileTimeToSystemTime(&ft, &t);
    EXPECT_EQ(t.wYear, 2024);
    EXPECT_EQ(t.wHour, 9) << "UTC";
    // The stamp is set to a nonzero value first, so the zero checked below must have been written
    // by the failing call.
    stamp = 1;
    EXPECT_EQ(GetLastWriteStamp64(dir.File("folder").c_str(), &stamp), 0);
    EXPECT_EQ(stamp, 0u);
    EXPECT_EQ(GetLastWriteStamp64(dir.File("none").c_str(), &stamp), 0);
    EXPECT_EQ(GetLastWriteStamp64(dir.File("a.txt").c_str(), nullptr), 0);

    struct Case {
        const char* a;
        const char* b;
        int updated;
    };
    // Equal write times give 0 and different ones 1: a.txt and b.txt are both from 2024-05-01,
    // c.txt is from 2023. When a stamp cannot be read the answer is also 1, so even a folder
    // compared with itself counts as updated.
    for (Case c : {Case{"a.txt", "b.txt", 0}, Case{"a.txt", "c.txt", 1}, Case{"a.txt", "none", 1},
                   Case{"folder", "folder", 1}})
        EXPECT_EQ(IsUpdatedFile(dir.File(c.a).c_str(), dir.File(c.b).c_str()), c.updated)
            << c.a << " " << c.b;
}

TEST(ZFileFolder, FolderChooserThroughTheModalHook)
{
    TempDir dir("zff");
    // These are static because a lambda without captures can reach only static or global data.
    static std::string chosen;
    static BROWSEINFOA seen;
    static std::string seenTitle;
    chosen = dir.Path();
    ModalRecorder::Handler([](ZModalCall* call) -> INT_PTR {
        if (call->kind != ZMODAL_BROWSEFOLDER) return IDOK;
        // The structure is copied because the caller's is needed only during the call. The copy
        // still holds just a pointer to the title, so the text is saved separately.
        seen = *static_cast<BROWSEINFOA*>(call->data);
        seenTitle = seen.lpszTitle ? seen.lpszTitle : "";
        // SHBrowseForFolder returns an item list that its caller has to free, so the handler makes
        // a new one for each call and keeps no pointer to it.
        return reinterpret_cast<INT_PTR>(ILCreateFromPathA(chosen.c_str()));
    });
    char path[256] = "unchanged";
    FolderDlg("フォルダを選択", path);
    EXPECT_EQ(std::string(path), dir.Path());
    EXPECT_EQ(seenTitle, "フォルダを選択");
    EXPECT_EQ(seen.hwndOwner, nullptr);
    EXPECT_EQ(seen.pidlRoot, nullptr);
    EXPECT_EQ(seen.lpfn, nullptr);
    EXPECT_TRUE(seen.ulFlags & BIF_RETURNONLYFSDIRS);

    HWND owner =
        CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The buffer serves both ways: it goes in with the folder to start from and comes back with
    // the one chosen. Its address is passed as lParam, which is how BrowseCallbackProc gets at the
    // starting folder.
    char path2[MAX_PATH] = "C:\\windows";
    FolderDlg2(owner, "選択", path2);
    EXPECT_EQ(std::string(path2), dir.Path());
    EXPECT_EQ(seen.hwndOwner, owner);
    EXPECT_NE(seen.pidlRoot, nullptr) << "rooted at the desktop";
    EXPECT_EQ(seen.lpfn, &BrowseCallbackProc);
    EXPECT_EQ(seen.lParam, reinterpret_cast<LPARAM>(path2));
    DestroyWindow(owner);

    // A null item list is how the folder dialog reports a cancel. Both functions must then leave
    // the buffer as it was, so callers can keep using the old path.
    ModalRecorder::Handler([](ZModalCall*) -> INT_PTR { return 0; });  // cancelled
    char kept[MAX_PATH] = "C:\\kept";
    FolderDlg2(nullptr, "選択", kept);
    EXPECT_STREQ(kept, "C:\\kept");
    FolderDlg("選択", kept);
    EXPECT_STREQ(kept, "C:\\kept");
    // The handler would otherwise stay set for whichever test runs next.
    ModalRecorder::Handler(nullptr);
}

namespace {
// Globals, because a window procedure has no other link to the test here. They start at zero, so a
// zero g_message means that no selection message has come yet.
UINT g_message;
WPARAM g_wParam;
LPARAM g_lParam;
LRESULT CALLBACK Recorder(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == BFFM_SETSELECTIONA) {
        g_message = msg;
        g_wParam = wParam;
        g_lParam = lParam;
        return 0;
    }
    // The other messages need the default handling: answering 0 to WM_NCCREATE, for one, would
    // make CreateWindowA fail.
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}
}  // namespace

TEST(ZFileFolder, ChooserCallbackOpensOnTheFolderInTheBuffer)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = Recorder;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "zff_browse_recorder";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowA(wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              wc.hInstance, nullptr);
    char path[MAX_PATH] = "C:\\data";
    // This call has to come first: it shows that another notification sends nothing, which can be
    // seen only while g_message is still zero.
    EXPECT_EQ(BrowseCallbackProc(hwnd, BFFM_SELCHANGED, 0, reinterpret_cast<LPARAM>(path)), 0);
    EXPECT_EQ(g_message, 0u);
    EXPECT_EQ(BrowseCallbackProc(hwnd, BFFM_INITIALIZED, 0, reinterpret_cast<LPARAM>(path)), 0);
    // BFFM_SETSELECTIONA is WM_USER + 102, that is 1024 + 102 = 1126. A wParam of 1 says that
    // lParam points to a path and not to an item list.
    EXPECT_EQ(g_message, 1126u);
    EXPECT_EQ(g_wParam, 1u);
    EXPECT_EQ(g_lParam, reinterpret_cast<LPARAM>(path));
    DestroyWindow(hwnd);
}

TEST(ZFileFolder, FileSearches)
{
    TempDir dir("zff");
    // On a volume that ignores case, "ABC.txt" opens the file made just before as "abc.txt", which
    // keeps its first name, so the lists below hold it once. "abc/plain.txt" lies in a matching
    // folder but does not match itself, as only the name is compared and not the path. In code
    // page 932 the second byte of 表 is 0x5C, the same value as a backslash.
    MakeTree(dir.Path() + "\\", {"abc/", "abc/plain.txt", "one/", "one/two/", "one/two/xabcx.txt",
                                 "abc.txt", "ABC.txt", "表abc.txt"});
    ZStringListX found;
    // The type of the list picks the overload. With a ZStringListX the first argument is the plain
    // folder, with a ZStringList it is a pattern ending in a wildcard. Both search the subfolders
    // and number their elements from 1.
    ZFindFileCreateList(dir.Path().c_str(), "abc", &found);
    std::vector<std::string> paths;
    for (int i = 1; i <= found.GetCount(); ++i)
        paths.push_back(found.GetIndexElement(i)->GetStr());
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{dir.File("abc.txt"), dir.File("one\\two\\xabcx.txt"),
                                               dir.File("表abc.txt")}))
        << "folders are never listed; the search is case-sensitive";

    ZStringList older;
    ZFindFileCreateList((dir.Path() + "\\*").c_str(), "abc", &older);
    std::vector<std::string> olderPaths;
    for (int i = 1; i <= older.GetElmCount(); ++i)
        olderPaths.push_back(older.GetIndexStringElm(i)->GetStr());
    std::sort(olderPaths.begin(), olderPaths.end());
    EXPECT_EQ(olderPaths,
              (std::vector<std::string>{dir.File("abc"), dir.File("abc.txt"),
                                        dir.File("one\\two\\xabcx.txt"), dir.File("表abc.txt")}))
        << "the older form lists matching folders too";

    ZStringList none;
    ZFindFileCreateList((dir.Path() + "\\nothing*").c_str(), "abc", &none);
    // An overlong pattern is turned down like an empty one: nothing is added to the list.
    ZFindFileCreateList((std::string(257, 'x')).c_str(), "abc", &none);
    ZFindFileCreateList("", "abc", &none);
    EXPECT_EQ(none.GetElmCount(), 0);

    char out[MAX_PATH] = "before";
    MakeTree(dir.Path() + "\\", {"2019/", "2020/", "x20.txt"});
    // The match may be anywhere in the name but has to be a folder, so x20.txt is passed over.
    // Only the name is written to the buffer, without the path.
    SetSearchDirectory(dir.Path().c_str(), "20", out);
    EXPECT_TRUE(std::string(out) == "2019" || std::string(out) == "2020") << out;
    WIN32_FIND_DATAA f;
    // Which of the two folders comes first is up to the file system, so the test runs the same
    // enumeration itself instead of assuming an order.
    HANDLE h = FindFirstFileA((dir.Path() + "\\*.*").c_str(), &f);
    std::string first;
    do {
        if (std::strstr(f.cFileName, "20") && (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            first = f.cFileName;
            break;
        }
    } while (FindNextFileA(h, &f));
    FindClose(h);
    EXPECT_EQ(std::string(out), first) << "the one the enumeration returns first";
    char untouched[MAX_PATH] = "before";
    SetSearchDirectory(dir.Path().c_str(), "zz", untouched);
    EXPECT_STREQ(untouched, "before");
}

TEST(ZFileFolder, CopyNeedUpdate)
{
    TempDir dir("zff");
    MakeTree(dir.Path() + "\\", {"same.txt", "older.txt", "newer.txt", "folder/"});
    ASSERT_TRUE(SetFileTimeUtc(dir.File("same.txt"), 2024, 5, 1, 9, 5));
    ASSERT_TRUE(SetFileTimeUtc(dir.File("older.txt"), 2024, 4, 1, 9, 5));
    ASSERT_TRUE(SetFileTimeUtc(dir.File("newer.txt"), 2024, 6, 1, 9, 5));
    // The job's own file: written 2024-05-01 09:05 UTC, 999 bytes.
    ZFileListX probe;
    // The scan turns the write times into the number form that the jobs use, so the expected
    // values need no conversion of their own.
    SetCurrentZFileListX(&probe, dir.Path().c_str());
    const long long jobTime = Entry(probe, "same.txt")->GetModifiTime();
    const long long olderTime = Entry(probe, "older.txt")->GetModifiTime();
    const long long newerTime = Entry(probe, "newer.txt")->GetModifiTime();

    struct Case {
        const char* target;
        int need;
        long long copyTime;
        unsigned long long copySize;
    };
    // "content of same.txt" has 19 characters. "newer.txt" is one letter longer than "same.txt",
    // hence onDisk + 1, or 20, in its row.
    const unsigned long long onDisk = std::string("content of same.txt").size();
    const Case cases[] = {
        {"missing.txt", 1, jobTime, 999},
        {"same.txt", 0, jobTime, onDisk},
        {"newer.txt", 0, newerTime, onDisk + 1},
        {"older.txt", 1, olderTime, 999},  // keeps the target's older time, takes the job's size
        {"folder", 0, 0, 0},
    };
    // Only the time decides. The job's 999 bytes differ from the 19 on the disk in same.txt, yet
    // with equal times no update is needed. An older or missing target needs one and takes the
    // job's size, and a missing one takes the job's time too. A target that is not older reports
    // its own time and size. A folder in the target's place gives no update and zeros.
    for (const Case& c : cases) {
        ZFileListX list;
        ZCopyFileListXElement* job = list.CreateCopyElm();
        job->SetModifiTime(jobTime);
        job->SetFileSizeInt64(999);
        job->SetCopyFilePath(dir.File(c.target).c_str());
        CaptionControl label;
        HanteiCopyNeedUpdate(job, &label);
        EXPECT_EQ(job->isNeedUpdate(), c.need) << c.target;
        EXPECT_EQ(job->GetCopyModifiTime(), c.copyTime) << c.target;
        EXPECT_EQ(job->GetCopyFileSizeInt64(), c.copySize) << c.target;
        EXPECT_EQ(std::string(label.GetCaption()), dir.File(c.target))
            << "the file under test is shown";
    }
}

TEST(ZFileFolder, CopyJobsMirrorATree)
{
    TempDir dir("zff");
    MakeTree(dir.Path() + "\\", {"src/", "src/a.txt", "src/sub/", "src/sub/b.txt", "src/sub/deep/",
                                 "src/sub/deep/c.txt", "dst/"});
    ZFileListX list;
    // The third argument is the path below the target root, empty at the top of the tree. The list
    // comes out flat: folders and files of all depths stand side by side, and each carries its
    // full source and target path.
    CreateZFileListXCurrent(&list, dir.File("src").c_str(), "", dir.File("dst").c_str());
    EXPECT_EQ(Names(list), "a.txt,b.txt,c.txt,deep,sub");
    struct Expect {
        const char* name;
        const char* from;
        const char* to;
        int folder;
    };
    for (Expect e :
         {Expect{"a.txt", "src\\a.txt", "dst\\a.txt", 0}, Expect{"sub", "src\\sub", "dst\\sub", 1},
          Expect{"c.txt", "src\\sub\\deep\\c.txt", "dst\\sub\\deep\\c.txt", 0}}) {
        auto* job = dynamic_cast<ZCopyFileListXElement*>(Entry(list, e.name));
        ASSERT_NE(job, nullptr) << e.name;
        EXPECT_EQ(std::string(job->GetFilePath()), dir.File(e.from));
        EXPECT_EQ(std::string(job->GetCopyFilePath()), dir.File(e.to));
        EXPECT_EQ(job->isFolder(), e.folder);
    }
    EXPECT_EQ(Entry(list, "b.txt")->GetFileSizeInt64(),
              std::string("content of src/sub/b.txt").size());
    EXPECT_EQ(Tree(dir.File("dst")), (std::vector<std::string>{"sub/", "sub/deep/"}))
        << "the target folders are made, the files are not copied";

    ZFileListX relative;
    // Starting in the middle of the tree, the relative path "sub" goes between the target root and
    // what is found below: dst, then sub, then deep\c.txt. This gives the same target as the walk
    // from the top.
    CreateZFileListXCurrent(&relative, dir.File("src\\sub").c_str(), "sub",
                            dir.File("dst").c_str());
    EXPECT_EQ(
        std::string(
            dynamic_cast<ZCopyFileListXElement*>(Entry(relative, "c.txt"))->GetCopyFilePath()),
        dir.File("dst\\sub\\deep\\c.txt"));
}

TEST(ZFileFolder, FolderScans)
{
    TempDir dir("zff");
    MakeTree(dir.Path() + "\\", {"one.txt", "two.txt", "sub/", "sub2/"});
    WriteWholeFile(dir.File("one.txt"), std::string(1234, 'x'));
    ASSERT_TRUE(SetFileTimeUtc(dir.File("one.txt"), 2024, 5, 1, 9, 5));

    ZFileListX list;
    // An entry from before the scan, to show that the scan empties the list first instead of
    // adding to it.
    list.CreateElm()->SetFileName("stale");
    SetZFileListXDirectory(&list, dir.Path().c_str());
    EXPECT_EQ(Names(list), "sub,sub2");
    EXPECT_EQ(Entry(list, "sub")->isFolder(), 1);
    EXPECT_EQ(std::string(Entry(list, "sub")->GetFilePath()), dir.File("sub"));

    SetZFileListXFile(&list, dir.Path().c_str());
    EXPECT_EQ(Names(list), "one.txt,two.txt");
    EXPECT_EQ(std::string(Entry(list, "one.txt")->GetKousinbi()), LocalText(2024, 5, 1, 9, 5));
    EXPECT_EQ(Entry(list, "one.txt")->GetFileSizeInt64(), 0u) << "this scan leaves the size empty";

    SetZFileListXDirectory(&list, dir.File("missing").c_str());
    EXPECT_EQ(list.GetCount(), 0) << "emptied even when the folder cannot be listed";

    ZFileListX current;
    SetCurrentZFileListX(&current, dir.Path().c_str());
    EXPECT_EQ(Names(current), "one.txt,sub,sub2,two.txt");
    auto* file = dynamic_cast<ZCopyFileListXElement*>(Entry(current, "one.txt"));
    ASSERT_NE(file, nullptr) << "a file is a copy job";
    EXPECT_STREQ(file->GetFileSize(), "1234");
    EXPECT_EQ(file->GetFileSizeInt64(), 1234u);
    EXPECT_EQ(std::string(file->GetKousinbi()), LocalText(2024, 5, 1, 9, 5));
    EXPECT_EQ(dynamic_cast<ZCopyFileListXElement*>(Entry(current, "sub")), nullptr)
        << "a folder is a plain entry";
    EXPECT_EQ(Entry(current, "sub")->isFolder(), 1);
    EXPECT_EQ(Entry(current, "sub")->GetModifiTime(), 0);
    EXPECT_NE(Entry(current, "sub")->GetIcon(), nullptr);
    EXPECT_NE(file->GetIcon(), nullptr);

    // Scanning again gives the same icons, not new handles.
    ZFileListX again;
    SetCurrentZFileListX(&again, dir.Path().c_str());
    EXPECT_EQ(Entry(again, "one.txt")->GetIcon(), file->GetIcon());
    // Two different folders share one icon, so an icon belongs to a kind of entry and not to the
    // entry itself.
    EXPECT_EQ(Entry(again, "sub2")->GetIcon(), Entry(current, "sub")->GetIcon());

    LocalFileList older;
    SetLocalFileList(&older, dir.Path().c_str());
    std::vector<std::string> sizes;
    // The sizes are collected so that the count below proves one.txt turned up exactly once.
    // Without it the loop would also pass if the file were never found. This list writes the size
    // with a thousands separator, "1,234", where the other one gives "1234".
    for (LocalFileElement* e = older.GetFirstFileElm(); e; e = e->GetNextFileElm())
        if (std::string(e->GetName()) == "one.txt") {
            EXPECT_STREQ(e->GetSize(), "1,234");
            EXPECT_EQ(std::string(e->GetWriteTime()), LocalText(2024, 5, 1, 9, 5));
            sizes.push_back(e->GetSize());
        }
    EXPECT_EQ(sizes.size(), 1u);
}

TEST(ZFileFolder, RecyncFollowsTheSecondFolder)
{
    TempDir dir("zff");
    MakeTree(dir.Path() + "\\", {"first/", "first/a.txt", "first/b.txt", "first/c.txt", "first/x/",
                                 "first/x/in.txt", "first/y/", "first/z/", "second/",
                                 "second/a.txt", "second/b.txt/", "second/x/", "second/z.txt"});
    // The first folder is trimmed to match the second, and nothing is copied. b.txt stays although
    // the second folder has a folder of that name. c.txt and y have no counterpart and go, and so
    // does z, as z.txt is another name. x stays with in.txt although second/x is empty, so the
    // walk does not look inside a folder it keeps.
    EXPECT_EQ(RecyncFile(dir.File("first").c_str(), dir.File("second").c_str()), 1);
    EXPECT_EQ(Tree(dir.File("first")),
              (std::vector<std::string>{"a.txt", "b.txt", "x/", "x/in.txt"}))
        << "a file stays when anything is there; a folder only when a folder is";

    // The folder y now has a file in it, so this run also shows that a folder is removed together
    // with its contents. An empty second folder is a valid answer and clears the first, unlike a
    // missing one.
    MakeTree(dir.Path() + "\\", {"empty/", "first/c.txt", "first/y/", "first/y/deep.txt"});
    EXPECT_EQ(RecyncFile(dir.File("first").c_str(), dir.File("empty").c_str()), 1);
    EXPECT_TRUE(Tree(dir.File("first")).empty()) << "an empty second folder keeps nothing";
    EXPECT_EQ(isliveDir(dir.File("first").c_str()), 1);
}

// A second folder that is not there (a backup drive unplugged, a share gone) says
// nothing about what the first folder should hold: nothing is deleted.
TEST(ZFileFolder, RecyncDeletesNothingWithoutTheSecondFolder)
{
    TempDir dir("zff");
    MakeTree(dir.Path() + "\\", {"first/", "first/a.txt", "first/y/", "first/y/deep.txt", "plain.txt"});
    const std::vector<std::string> before = Tree(dir.File("first"));
    const struct {
        const char* what;
        std::string second;
    } cases[] = {
        {"missing folder", dir.File("missing")},
        {"missing parent", dir.File("gone\\missing")},
        {"a file, not a folder", dir.File("plain.txt")},
        {"empty path", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecyncFile(dir.File("first").c_str(), c.second.c_str()), 0) << c.what;
        EXPECT_EQ(Tree(dir.File("first")), before) << c.what;
    }
    // A null path stands outside the table because a std::string cannot hold one.
    EXPECT_EQ(RecyncFile(dir.File("first").c_str(), nullptr), 0);
    EXPECT_EQ(Tree(dir.File("first")), before);
    EXPECT_EQ(RecyncFile(dir.File("nofirst").c_str(), dir.File("first").c_str()), 0)
        << "a first folder that cannot be listed is not followed";
}

TEST(ZFileFolder, ComboFolderListHoldsTheSubFoldersOnly)
{
    TempDir dir("zff");
    MakeTree(dir.Path() + "\\", {"株価/", "bin/", "bin/deeper/", "notes.txt", "表.csv"});
    ZComboBoxX combo(const_cast<char*>(""), 0, 0, 120, 24);
    // An item from before the first call, to show that the old entries are removed. Later rounds
    // start with what the round before left.
    combo.GetStringList()->CreateStringElm("前の項目");

    struct Case {
        std::string folder;
        std::vector<std::string> items;
    } cases[] = {
        {dir.Path(), {"bin", "株価"}}, {dir.File("bin"), {"deeper"}}, {dir.File("bin\\deeper"), {}},
        {dir.File("missing"), {}},     {dir.File("notes.txt"), {}},
    };
    for (const Case& c : cases) {
        // The list is emptied even if the folder is missing or is a file, so a combo never goes on
        // showing the subfolders of an earlier path. Only direct subfolders are listed: "deeper"
        // does not appear for the top folder.
        SetComboxFolderList(&combo, c.folder.c_str());
        std::vector<std::string> got;
        ZStringList* items = combo.GetStringList();
        for (int i = 1; i <= items->GetElmCount(); ++i)
            got.push_back(items->GetIndexStringElm(i)->GetStr());
        // std::string compares bytes as unsigned values, so names in ASCII such as "bin" come
        // before the Japanese ones.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.items) << c.folder << ": what was there before is gone";
    }
    SetComboxFolderList(nullptr, dir.Path().c_str());  // no combo: nothing happens
}
