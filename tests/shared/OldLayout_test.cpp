// The move of an older installation's "tmp" folder into the per-user folder: once, never
// over a file the per-user folder holds (nor beside a journal of the live database), only
// what moved deleted from the old folder and the folder only once empty, what a start made
// after a move that did not finish set aside while still as made and never taken for the
// user's own, a list that never names a unit placed nor forgets one going into buckup,
// one that cannot be read left alone, and said where whatever stays lies. And the reset
// of a temporary folder that is the old folder itself, by whichever name, which never
// deletes an old tree's folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ImportPatch.h"
#include "Shared/OldLayout.h"
#include "TestFiles.h"
#include "ZFileFolder.h"
#include "ZSjisText.h"

namespace {

// An old installation's folder beside a program, and a per-user folder.
struct Layout {
    TempDir program{"oldlayout-prog"};
    TempDir user{"oldlayout-user"};
    std::string Old() const { return program.File("tmp"); }
    std::string Data() const { return user.File("data"); }
    std::string Buckup() const { return Data() + "\\buckup"; }
    std::string Live(const std::string& name) const { return Data() + "\\kabukadb\\" + name; }
    std::string List() const { return Data() + "\\kabukadb.ikouchu"; }

    Layout()
    {
        for (const char* sub : {"", "\\kabukadb", "\\marketday"}) CreateDirectoryA((Old() + sub).c_str(), nullptr);
        WriteWholeFile(Old() + "\\kabukadb\\kabuka.db", "old prices");
        WriteWholeFile(Old() + "\\marketday\\marketday_jpn.csv", "old days");
        CreateDirectoryA(Data().c_str(), nullptr);
        CreateDirectoryA((Data() + "\\kabukadb").c_str(), nullptr);
    }
    std::vector<OldLayoutTree> Trees() const { return {{"kabukadb", Data()}, {"marketday", user.Path()}}; }
    OldLayoutMove Move() const { return MoveOldLayout(program.Path(), Trees(), Buckup()); }
    std::string Where() const { return "。場所: " + Old(); }
};

}  // namespace

TEST(OldLayout, AFirstStartMovesEverythingAndDeletesTheOldFolder)
{
    Layout l;
    WriteWholeFile(l.Live("updating.txt"), "");  // the store's marker: not a database
    const OldLayoutMove move = l.Move();
    EXPECT_TRUE(move.found);
    EXPECT_FALSE(move.stays);
    EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), "old prices");
    EXPECT_EQ(ReadWholeFile(l.user.File("marketday\\marketday_jpn.csv")), "old days");
    EXPECT_FALSE(FileExists(l.Old()));
    EXPECT_FALSE(FileExists(l.Data() + "\\kabukadb.ikou")) << "the staged copy goes";
    EXPECT_FALSE(FileExists(l.List())) << "nothing is left to place";
    EXPECT_FALSE(FileExists(l.Buckup())) << "nothing was set aside";
    EXPECT_EQ(OldLayoutLogText(move), "");
    EXPECT_FALSE(l.Move().found);
}

TEST(OldLayout, AnOldFolderThatCannotGoNeverOverwritesWhatWasWrittenSince)
{
    struct Case {
        const char* what;
        bool readOnly;  // else held open by another program
    };
    for (const Case& c : {Case{"a held file", false}, Case{"a read-only file", true}}) {
        SCOPED_TRACE(c.what);
        Layout l;
        const std::string stuck = l.Old() + "\\kabukadb\\kabuka.db";
        HANDLE hold = INVALID_HANDLE_VALUE;
        if (c.readOnly) SetFileAttributesA(stuck.c_str(), FILE_ATTRIBUTE_READONLY);
        else hold = CreateFileA(stuck.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        OldLayoutMove move = l.Move();
        EXPECT_TRUE(move.stays && move.deleteFailed && !move.copyFailed && !move.kept);
        EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), "old prices");
        EXPECT_EQ(GetFileAttributesA(l.Live("kabuka.db").c_str()) & FILE_ATTRIBUTE_READONLY, 0u)
            << "the per-user copy is written to";
        EXPECT_FALSE(FileExists(l.Old() + "\\marketday")) << "what moved and could go went";
        EXPECT_EQ(OldLayoutLogText(move), "以前のtmpフォルダを削除できなかったため、残しました" + l.Where());
        EXPECT_EQ(OldLayoutNoticeText(move), "") << "the old copy of a placed file is not out of use";
        // Written between two starts, and at the next start the old folder is still there.
        for (int start = 0; start < 2; ++start) {
            WriteWholeFile(l.Live("kabuka.db"), "newer prices " + std::to_string(start));
            WriteWholeFile(l.user.File("marketday\\marketday_jpn.csv"), "newer days");
            move = l.Move();
            EXPECT_TRUE(move.stays && move.kept && !move.copyFailed && move.setAside.empty());
            EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), "newer prices " + std::to_string(start));
            EXPECT_EQ(ReadWholeFile(l.user.File("marketday\\marketday_jpn.csv")), "newer days");
            EXPECT_EQ(ReadWholeFile(stuck), "old prices");
            EXPECT_EQ(OldLayoutLogText(move),
                      "以前のtmpフォルダを残しました（同じ名前のファイルがあるものは取り込んでいません）" + l.Where());
            EXPECT_EQ(OldLayoutNoticeText(move), OldLayoutLogText(move)) << "told on screen too";
        }
        if (hold != INVALID_HANDLE_VALUE) CloseHandle(hold);
        SetFileAttributesA(stuck.c_str(), FILE_ATTRIBUTE_NORMAL);
        // Released, the kept file still stays: the per-user folder holds the user's own.
        move = l.Move();
        EXPECT_TRUE(move.stays && move.kept);
        EXPECT_EQ(ReadWholeFile(stuck), "old prices");
    }
}

// What a start makes after a move that could not place the old database (an empty
// database of its own, rows it fetched) is not the user's own: the next move sets it aside
// whole, where the log says, and places the old database.
TEST(OldLayout, ADatabaseMadeAfterAnUnfinishedMoveIsSetAsideAndTheOldOnePlaced)
{
    struct Case {
        const char* what;
        bool held;         // the old database held without sharing during the first move
        bool loneJournal;  // the per-user folder holds a journal without its database
    };
    for (const Case& c : {Case{"a copy that fails", true, false}, Case{"a journal left alone", false, true}}) {
        SCOPED_TRACE(c.what);
        Layout l;
        WriteWholeFile(l.Old() + "\\kabukadb\\kabuka.db-journal", "old journal");
        if (c.loneJournal) WriteWholeFile(l.Live("kabuka.db-journal"), "lone journal");
        HANDLE hold = c.held ? CreateFileA((l.Old() + "\\kabukadb\\kabuka.db").c_str(), GENERIC_READ, 0, nullptr,
                                           OPEN_EXISTING, 0, nullptr)
                             : INVALID_HANDLE_VALUE;
        ASSERT_EQ(hold != INVALID_HANDLE_VALUE, c.held);
        OldLayoutMove move = l.Move();
        EXPECT_TRUE(move.copyFailed && move.stays);
        EXPECT_FALSE(FileExists(l.Live("kabuka.db")));
        EXPECT_EQ(ReadWholeFile(l.user.File("marketday\\marketday_jpn.csv")), "old days") << "the other tree went";
        EXPECT_EQ(OldLayoutLogText(move), "以前のtmpフォルダのコピーに失敗したため、残しました" + l.Where());
        EXPECT_EQ(OldLayoutNoticeText(move), OldLayoutLogText(move)) << "told on screen too";
        if (hold != INVALID_HANDLE_VALUE) CloseHandle(hold);
        EXPECT_EQ(ReadWholeFile(l.Old() + "\\kabukadb\\kabuka.db"), "old prices") << "nothing of it deleted";
        EXPECT_EQ(ReadWholeFile(l.Old() + "\\kabukadb\\kabuka.db-journal"), "old journal");

        // The start goes on, makes its database (with a journal of its own) and records it.
        WriteWholeFile(l.Live("kabuka.db"), "made since");
        if (!c.loneJournal) WriteWholeFile(l.Live("kabuka.db-journal"), "its journal");
        RecordOldLayoutStart(move);
        move = l.Move();
        EXPECT_FALSE(move.stays);
        EXPECT_FALSE(move.copyFailed || move.kept);
        EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), "old prices");
        EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db-journal")), "old journal") << "the old database with its own journal";
        ASSERT_EQ(move.setAside.size(), 1u);
        const std::vector<std::string> aside = Subfolders(l.Buckup());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(move.setAside.front(), l.Buckup() + "\\" + aside.front());
        EXPECT_NE(aside.front().find(" 移行前 kabukadb"), std::string::npos) << aside.front();
        EXPECT_EQ(ReadWholeFile(move.setAside.front() + "\\kabuka.db"), "made since");
        EXPECT_EQ(ReadWholeFile(move.setAside.front() + "\\kabuka.db-journal"),
                  c.loneJournal ? "lone journal" : "its journal")
            << "a journal goes with the database it lies beside";
        EXPECT_EQ(OldLayoutLogText(move), "以前のtmpフォルダの移行が前回終わらなかったため、その後に作られたファイルを「" +
                                              move.setAside.front() + "」に移しました。");
        EXPECT_EQ(OldLayoutNoticeText(move), OldLayoutLogText(move)) << "the user is told too";
        EXPECT_FALSE(FileExists(l.Old()));
        EXPECT_FALSE(FileExists(l.List()));
        // Once placed, the database is the user's own.
        EXPECT_FALSE(l.Move().found);
    }
}

TEST(OldLayout, TheUsersOwnDatabaseKeepsAnOldJournalOutAndTheOldFolderStays)
{
    // A database the per-user folder held before any move (no list of an unfinished one)
    // is the user's: the old database and its journal stay out, and stay where they are.
    Layout l;
    WriteWholeFile(l.Old() + "\\kabukadb\\kabuka.db-journal", "old journal");
    WriteWholeFile(l.Live("kabuka.db"), "newer prices");
    const OldLayoutMove move = l.Move();
    EXPECT_TRUE(move.kept && move.stays && !move.copyFailed);
    EXPECT_FALSE(FileExists(l.Live("kabuka.db-journal")));
    EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), "newer prices");
    EXPECT_EQ(ReadWholeFile(l.Old() + "\\kabukadb\\kabuka.db"), "old prices");
    EXPECT_EQ(ReadWholeFile(l.Old() + "\\kabukadb\\kabuka.db-journal"), "old journal");
    EXPECT_FALSE(FileExists(l.Old() + "\\marketday")) << "the tree that moved went";
    EXPECT_FALSE(FileExists(l.Buckup()));
    EXPECT_EQ(OldLayoutLogText(move),
              "以前のtmpフォルダを残しました（同じ名前のファイルがあるものは取り込んでいません）" + l.Where());
    EXPECT_EQ(OldLayoutNoticeText(move), OldLayoutLogText(move)) << "told on screen too";
}

TEST(OldLayout, NoDatabaseIsTakenFromACopyCutShort)
{
    Layout l;
    // A copy of an earlier start cut short, and a journal beside which nothing may go.
    WriteWholeFile(l.Live("kabuka.db-journal"), "journal");
    CreateDirectoryA((l.Data() + "\\kabukadb.ikou").c_str(), nullptr);
    WriteWholeFile(l.Data() + "\\kabukadb.ikou\\kabuka.db", "old pr");
    OldLayoutMove move = l.Move();
    EXPECT_TRUE(move.copyFailed && move.stays);
    EXPECT_FALSE(FileExists(l.Live("kabuka.db")));
    EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db-journal")), "journal");
    EXPECT_EQ(ReadWholeFile(l.Old() + "\\kabukadb\\kabuka.db"), "old prices");
    EXPECT_FALSE(FileExists(l.Data() + "\\kabukadb.ikou"));

    // Without the journal the next start places the whole file.
    Layout again;
    CreateDirectoryA((again.Data() + "\\kabukadb.ikou").c_str(), nullptr);
    WriteWholeFile(again.Data() + "\\kabukadb.ikou\\kabuka.db", "old pr");
    move = again.Move();
    EXPECT_FALSE(move.stays);
    EXPECT_EQ(ReadWholeFile(again.Live("kabuka.db")), "old prices");
}

TEST(OldLayout, AFileThatCannotBePlacedKeepsTheOldFolder)
{
    Layout l;
    RemoveTree(l.Data() + "\\kabukadb");
    WriteWholeFile(l.Data() + "\\kabukadb", "a file where the folder goes");
    OldLayoutMove move = l.Move();
    EXPECT_TRUE(move.copyFailed && move.stays);
    EXPECT_EQ(ReadWholeFile(l.Old() + "\\kabukadb\\kabuka.db"), "old prices");
    EXPECT_EQ(OldLayoutLogText(move), "以前のtmpフォルダのコピーに失敗したため、残しました" + l.Where());
    EXPECT_EQ(OldLayoutNoticeText(move), OldLayoutLogText(move)) << "told on screen too";
    // Once the way is free it is placed: nothing had been made in its place.
    DeleteFileA((l.Data() + "\\kabukadb").c_str());
    move = l.Move();
    EXPECT_FALSE(move.stays);
    EXPECT_TRUE(move.setAside.empty());
    EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), "old prices");
}

// A "tmp" beside the program may be the user's own: only the trees move, and the folder
// goes only when nothing else is in it.
TEST(OldLayout, WhatIsNotMovedStaysInTheFolderBesideTheProgram)
{
    struct Case {
        const char* what;
        bool trees;  // else the folder holds only the user's file
    };
    for (const Case& c : {Case{"only a user's file", false}, Case{"the trees and a user's file", true}}) {
        SCOPED_TRACE(c.what);
        Layout l;
        if (!c.trees) {
            RemoveTree(l.Old() + "\\kabukadb");
            RemoveTree(l.Old() + "\\marketday");
        }
        WriteWholeFile(l.Old() + "\\note.txt", "the user's note");
        const OldLayoutMove move = l.Move();
        EXPECT_EQ(move.found, c.trees);
        EXPECT_TRUE(move.stays);
        EXPECT_EQ(ReadWholeFile(l.Old() + "\\note.txt"), "the user's note");
        EXPECT_FALSE(FileExists(l.Old() + "\\kabukadb"));
        EXPECT_FALSE(FileExists(l.Old() + "\\marketday"));
        EXPECT_EQ(FileExists(l.Live("kabuka.db")), c.trees);
        EXPECT_EQ(OldLayoutLogText(move),
                  c.trees ? "以前のtmpフォルダには移行しないファイルがあるため、残しました" + l.Where() : "");
        EXPECT_EQ(OldLayoutNoticeText(move), "") << "nothing of the old data is out of use";
    }
}

namespace {

// The old database held without sharing, so that the move cannot copy it, while it lives.
struct HeldOldDatabase {
    explicit HeldOldDatabase(const Layout& l)
        : handle(CreateFileA((l.Old() + "\\kabukadb\\kabuka.db").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                             nullptr))
    {
    }
    ~HeldOldDatabase() { Release(); }
    void Release()
    {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
    }
    HANDLE handle;
};

// Whether the list of the kabukadb tree names the unit.
bool Lists(const Layout& l, const std::string& key)
{
    const std::string text = "\n" + ReadWholeFile(l.List());
    return text.find("\n" + key + "\r\n") != std::string::npos || text.find("\n" + key + "\t") != std::string::npos;
}

}  // namespace

// Start 1 cannot copy the old database and makes an empty one. Whether start 2 may set it
// aside depends on what happened to it since: untouched since that start recorded it, it
// is what the start made and goes aside; written since, or never recorded (the start cut
// short, or its record never written), it is the user's and stays in use, the old
// database going into buckup as a folder of its own, both places told on screen.
TEST(OldLayout, ADatabaseWrittenSinceAnUnfinishedMoveStaysInUseAndTheOldOneIsKeptBesideIt)
{
    struct Case {
        const char* what;
        bool recorded;     // the start recorded what it made
        bool writtenSince; // the user stored rows afterwards
        bool heldAgain;    // a start in between could not place the old database either
        bool placed;       // the old database is the live one afterwards
    };
    const Case cases[] = {
        {"nothing written since", true, false, false, true},
        {"rows written since", true, true, false, false},
        {"never recorded", false, false, false, false},
        {"never recorded, and the next start held out too", false, false, true, false},
        {"rows written since, and the next start held out too", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout l;
        HeldOldDatabase held(l);
        ASSERT_NE(held.handle, INVALID_HANDLE_VALUE);
        OldLayoutMove move = l.Move();
        ASSERT_TRUE(move.copyFailed);
        EXPECT_TRUE(Lists(l, "kabuka.db"));
        // The start makes its database and, its own writes done, records it.
        WriteWholeFile(l.Live("kabuka.db"), "made by the start");
        if (c.recorded) RecordOldLayoutStart(move);
        if (c.writtenSince) WriteWholeFile(l.Live("kabuka.db"), "made by the start, and the user's rows");
        const std::string users = ReadWholeFile(l.Live("kabuka.db"));
        if (c.heldAgain) {
            move = l.Move();
            EXPECT_TRUE(move.copyFailed && move.setAside.empty() && move.copied.empty());
            EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), users);
            RecordOldLayoutStart(move);  // names nothing this start made
        }
        held.Release();
        move = l.Move();
        EXPECT_FALSE(move.stays || move.copyFailed || move.kept);
        EXPECT_FALSE(FileExists(l.Old()));
        EXPECT_FALSE(FileExists(l.List()));
        const std::vector<std::string> aside = Subfolders(l.Buckup());
        ASSERT_EQ(aside.size(), 1u) << "one folder of buckup, whichever went aside";
        const std::string folder = l.Buckup() + "\\" + aside.front();
        if (c.placed) {
            EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), "old prices");
            EXPECT_EQ(ReadWholeFile(folder + "\\kabuka.db"), users);
            EXPECT_NE(aside.front().find(" 移行前 kabukadb"), std::string::npos) << aside.front();
            EXPECT_TRUE(move.copied.empty());
            continue;
        }
        EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), users) << "the user's database stays in use";
        EXPECT_EQ(ReadWholeFile(folder + "\\kabuka.db"), "old prices") << "the old one is kept whole";
        EXPECT_NE(aside.front().find(" 移行元 kabukadb"), std::string::npos) << aside.front();
        EXPECT_TRUE(move.setAside.empty());
        ASSERT_EQ(move.copied.size(), 1u);
        EXPECT_EQ(move.copied.front().folder, folder);
        const std::string told = "以前のtmpフォルダの移行が前回終わらず、その後に書き込まれた「" + l.Data() + "\\kabukadb" +
                                 "」をそのまま使います。以前のtmpフォルダのデータは「" +
                                 folder + "」に残しました。";
        EXPECT_EQ(OldLayoutNoticeText(move), told) << "both places on screen";
        EXPECT_EQ(OldLayoutLogText(move), told);
        // Once kept, the database is the user's own.
        EXPECT_FALSE(l.Move().found);
        EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), users);
    }
}

namespace {

// The calls the move makes from this test program, patched to act as a process that ends
// part way (every later rename, delete and list write fails) or as a list that cannot be
// written. The patched calls reach the system through the functions themselves, not
// through this program's imports.
struct CutShort {
    enum Mode {
        AfterPlacing,      // the process ends right after the rename that places the live database
        ListWrittenOnce,   // every list write (a rewrite or its delete) after the first fails
        AfterCalls,        // the process ends right after `calls` renames, deletes and list writes
        CopyAsideRefused,  // a rename into a folder of buckup fails, and every list write after it
    };
    template <typename F>
    static F Original(const char* dll, const char* name)
    {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(dll), name)));
    }
    static inline Mode mode = AfterPlacing;
    static inline bool cut = false;
    static inline bool listsRefused = false;
    static inline int listWrites = 0;  // the list writes still allowed (ListWrittenOnce)
    static inline int calls = 0;       // the calls still allowed (AfterCalls)
    static bool EndsWith(const char* path, const std::string& tail)
    {
        const std::string p = path ? path : "";
        return p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0;
    }
    // One more call made: the process ends once the calls allowed are spent.
    static void Counted()
    {
        if (mode == AfterCalls && --calls <= 0) cut = true;
    }
    static bool ListWriteRefused()
    {
        if (cut || listsRefused) return true;
        if (mode != ListWrittenOnce) return false;
        if (listWrites == 0) return true;
        --listWrites;
        return false;
    }
    static BOOL WINAPI Move(LPCSTR from, LPCSTR to, DWORD flags)
    {
        if (cut) return SetLastError(ERROR_ACCESS_DENIED), FALSE;
        if (mode == CopyAsideRefused && std::string(to ? to : "").find(kOldLayoutCopyMark) != std::string::npos) {
            listsRefused = true;
            return SetLastError(ERROR_ACCESS_DENIED), FALSE;
        }
        static const auto move = Original<BOOL(WINAPI*)(LPCSTR, LPCSTR, DWORD)>("kernel32.dll", "MoveFileExA");
        const BOOL moved = move(from, to, flags);
        if (moved && mode == AfterPlacing && EndsWith(to, "\\kabukadb\\kabuka.db")) cut = true;
        Counted();
        return moved;
    }
    static BOOL WINAPI Delete(LPCSTR path)
    {
        if (cut || (EndsWith(path, ".ikouchu") && ListWriteRefused())) return SetLastError(ERROR_ACCESS_DENIED), FALSE;
        static const auto remove = Original<BOOL(WINAPI*)(LPCSTR)>("kernel32.dll", "DeleteFileA");
        const BOOL removed = remove(path);
        Counted();
        return removed;
    }
    static bool Replace(const char* from, const char* to)
    {
        if (cut || (EndsWith(to, ".ikouchu") && ListWriteRefused())) return false;
        static const auto replace = Original<bool (*)(const char*, const char*)>("ZFC.dll", kReplaceName);
        const bool replaced = replace(from, to);
        Counted();
        return replaced;
    }
    static constexpr const char* kReplaceName = "_Z19ReplaceZFileFlushedPKcS0_";
    explicit CutShort(Mode m, int allowed = 0)
    {
        mode = m;
        cut = listsRefused = false;
        listWrites = 1;
        calls = allowed;
    }
    ~CutShort()
    {
        mode = AfterPlacing;
        cut = listsRefused = false;
    }
    bool ok() const { return move.ok() && remove.ok() && replace.ok(); }
    ImportPatch move{GetModuleHandleA(nullptr), "kernel32.dll", "MoveFileExA", reinterpret_cast<void*>(&Move)};
    ImportPatch remove{GetModuleHandleA(nullptr), "kernel32.dll", "DeleteFileA", reinterpret_cast<void*>(&Delete)};
    ImportPatch replace{GetModuleHandleA(nullptr), "ZFC.dll", kReplaceName, reinterpret_cast<void*>(&Replace)};
};

}  // namespace

// An old database that cannot be deleted once placed (held by another program), and the
// process ends right after the rename that placed it, before the list is written again:
// the list names it no more, so the next start keeps what the user wrote since instead of
// setting it aside and placing the old copy again. A list that cannot be written before
// the rename keeps the unit out of place, still listed.
TEST(OldLayout, AListNeverNamesAUnitAlreadyPlaced)
{
    struct Case {
        const char* what;
        bool cutAfterPlacing;  // else the list cannot be written after its first write
    };
    for (const Case& c : {Case{"the process ends after the rename", true},
                          Case{"the list cannot be written after its first write", false}}) {
        SCOPED_TRACE(c.what);
        Layout l;
        const std::string stuck = l.Old() + "\\kabukadb\\kabuka.db";
        HANDLE hold = CreateFileA(stuck.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(hold, INVALID_HANDLE_VALUE);
        OldLayoutMove first;
        {
            CutShort cut(c.cutAfterPlacing ? CutShort::AfterPlacing : CutShort::ListWrittenOnce);
            ASSERT_TRUE(cut.ok());
            first = l.Move();
        }
        EXPECT_EQ(FileExists(l.Live("kabuka.db")), c.cutAfterPlacing);
        EXPECT_FALSE(FileExists(l.Live("kabuka.db")) && Lists(l, "kabuka.db")) << "a list names a placed database";
        EXPECT_EQ(ReadWholeFile(stuck), "old prices");
        CloseHandle(hold);
        if (c.cutAfterPlacing) {
            // The user's rows since.
            WriteWholeFile(l.Live("kabuka.db"), "newer prices");
            const OldLayoutMove next = l.Move();
            EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), "newer prices") << "never set aside for the old copy";
            EXPECT_TRUE(next.setAside.empty());
            EXPECT_FALSE(FileExists(l.Buckup()));
            continue;
        }
        EXPECT_TRUE(Lists(l, "kabuka.db"));
        // The start makes its database; the next start places the old one.
        WriteWholeFile(l.Live("kabuka.db"), "made by the start");
        RecordOldLayoutStart(first);
        const OldLayoutMove next = l.Move();
        EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), "old prices");
        ASSERT_EQ(next.setAside.size(), 1u);
        EXPECT_EQ(ReadWholeFile(next.setAside.front() + "\\kabuka.db"), "made by the start");
    }
}

namespace {

// The old databases that folders of buckup named for an old unit kept out of use hold.
std::vector<std::string> CopiesInBuckup(const Layout& l)
{
    std::vector<std::string> copies;
    for (const std::string& folder : Subfolders(l.Buckup()))
        if (folder.find(kOldLayoutCopyMark) != std::string::npos)
            copies.push_back(ReadWholeFile(l.Buckup() + "\\" + folder + "\\kabuka.db"));
    return copies;
}

// Start 1 cannot copy the old database and makes one of its own, which it records; the
// user's rows go into it afterwards: the next move keeps it in use and puts the old
// database into buckup.
void PrepareACopyIntoBuckup(const Layout& l)
{
    HeldOldDatabase held(l);
    ASSERT_NE(held.handle, INVALID_HANDLE_VALUE);
    const OldLayoutMove first = l.Move();
    ASSERT_TRUE(first.copyFailed);
    WriteWholeFile(l.Live("kabuka.db"), "made by the start");
    RecordOldLayoutStart(first);
    WriteWholeFile(l.Live("kabuka.db"), "the user's rows");
}

}  // namespace

// The old database that goes into buckup (the per-user folder's own was written since an
// unfinished move) stays listed until it lies there. A process that ends at any point of
// that move, or a rename into buckup that fails while the list cannot be written either,
// leaves it listed or in buckup: the next start never leaves it unmoved and unlisted,
// where it would only be kept out at every start. A second copy in buckup is the most a
// stale entry costs.
TEST(OldLayout, AnOldUnitGoingIntoBuckupStaysListedUntilItLiesThere)
{
    for (int calls = 1;; ++calls) {
        SCOPED_TRACE("the process ends after call " + std::to_string(calls));
        Layout l;
        ASSERT_NO_FATAL_FAILURE(PrepareACopyIntoBuckup(l));
        bool ended;
        {
            CutShort cut(CutShort::AfterCalls, calls);
            ASSERT_TRUE(cut.ok());
            l.Move();
            ended = CutShort::cut;
        }
        l.Move();  // the next start
        EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), "the user's rows");
        const std::vector<std::string> copies = CopiesInBuckup(l);
        EXPECT_NE(std::find(copies.begin(), copies.end(), "old prices"), copies.end()) << "the old database is in buckup";
        EXPECT_LE(copies.size(), 2u);
        if (!ended) break;  // the move ran whole before that call
        ASSERT_LT(calls, 20);
    }
    Layout l;
    ASSERT_NO_FATAL_FAILURE(PrepareACopyIntoBuckup(l));
    {
        CutShort cut(CutShort::CopyAsideRefused);
        ASSERT_TRUE(cut.ok());
        const OldLayoutMove move = l.Move();
        EXPECT_TRUE(move.copyFailed && move.copied.empty());
    }
    EXPECT_TRUE(Lists(l, "kabuka.db")) << "still listed";
    EXPECT_EQ(ReadWholeFile(l.Old() + "\\kabukadb\\kabuka.db"), "old prices");
    const OldLayoutMove next = l.Move();
    ASSERT_EQ(next.copied.size(), 1u);
    EXPECT_EQ(ReadWholeFile(next.copied.front().folder + "\\kabuka.db"), "old prices");
    EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), "the user's rows");
    EXPECT_FALSE(FileExists(l.Old()));
}

// A list that is there but cannot be read (held by another program, or larger than any
// list a move writes) may name what a start made after a move that did not finish: the
// start leaves that tree and the list as they are, and a later start reads it again.
TEST(OldLayout, AListThatCannotBeReadLeavesItsTreeAlone)
{
    struct Case {
        const char* what;
        bool held;  // else too large
    };
    for (const Case& c : {Case{"held by another program", true}, Case{"too large", false}}) {
        SCOPED_TRACE(c.what);
        Layout l;
        HeldOldDatabase held(l);
        const OldLayoutMove first = l.Move();
        // The start makes its database and records it.
        WriteWholeFile(l.Live("kabuka.db"), "made since");
        RecordOldLayoutStart(first);
        held.Release();
        ASSERT_TRUE(Lists(l, "kabuka.db"));
        const std::string list = ReadWholeFile(l.List());
        HANDLE hold = INVALID_HANDLE_VALUE;
        if (c.held) {
            // Shared for writes and deletes, not for reads: a write or a delete would go through.
            hold = CreateFileA(l.List().c_str(), GENERIC_WRITE, FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(hold, INVALID_HANDLE_VALUE);
        } else {
            WriteWholeFile(l.List(), list + std::string((1 << 20) + 1, '#'));
        }
        const std::string before = c.held ? list : ReadWholeFile(l.List());
        const OldLayoutMove move = l.Move();
        EXPECT_TRUE(move.listUnreadable && move.stays);
        EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), "made since") << "neither set aside nor taken for the user's";
        EXPECT_EQ(ReadWholeFile(l.Old() + "\\kabukadb\\kabuka.db"), "old prices");
        EXPECT_EQ(ReadWholeFile(l.user.File("marketday\\marketday_jpn.csv")), "old days") << "the other tree moved";
        EXPECT_EQ(OldLayoutLogText(move), "以前のtmpフォルダの移行の一覧を読み取れないため、今回は移行せずに残しました" + l.Where());
        EXPECT_EQ(OldLayoutNoticeText(move), OldLayoutLogText(move)) << "told on screen too";
        if (hold != INVALID_HANDLE_VALUE) CloseHandle(hold);
        EXPECT_EQ(ReadWholeFile(l.List()), before) << "the list is left as it was";
        if (!c.held) continue;
        // Readable again, it says what the start made: that goes aside, the old is placed.
        const OldLayoutMove next = l.Move();
        EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), "old prices");
        ASSERT_EQ(next.setAside.size(), 1u);
        EXPECT_EQ(ReadWholeFile(next.setAside.front() + "\\kabuka.db"), "made since");
    }
}

TEST(OldLayout, ATemporaryFolderIsTheOldFolderWhenItIsTheSameFolderByAnyName)
{
    TempDir program("oldlayout-same");
    const std::string tmp = program.File("tmp");
    CreateDirectoryA(tmp.c_str(), nullptr);
    CreateDirectoryA(program.File("tmp2").c_str(), nullptr);
    // Its letters in capitals; the bytes of a two-byte character stay as they are.
    std::string upper = tmp;
    for (size_t i = 0; i < upper.size(); i += sjis::CharLen(&upper[i]))
        upper[i] = static_cast<char>(toupper(static_cast<unsigned char>(upper[i])));
    // Other names of the program's folder, as a user's machine may give it.
    const DriveAlias drive(program.Path());
    const LinkedFolder link(program.Path());
    const NetworkShare share(program.Path());
    ASSERT_FALSE(drive.Path().empty() || link.Path().empty() || share.Path().empty());
    struct Case {
        std::string programFolder, folder;
        bool same;
    };
    const Case cases[] = {
        {program.Path(), tmp, true},
        {program.Path(), upper, true},
        {program.Path(), tmp + "\\", true},
        {program.Path(), program.Path() + "\\.\\tmp", true},
        {program.Path(), program.File("tmp2"), false},
        {program.Path(), program.Path(), false},
        {program.Path(), program.File("tmp\\kabukadb"), false},
        // The program started through another name, its temporary folder by the first.
        {drive.Path(), tmp, true},
        {link.Path(), tmp, true},
        {share.Path(), tmp, true},
        {program.Path(), drive.Path() + "\\tmp", true},
        {drive.Path(), program.File("tmp2"), false},
        {link.Path(), drive.Path() + "\\tmp2", false},
        // A folder that cannot be opened is compared by its path.
        {program.Path(), program.File("gone"), false},
        {program.File("gone"), program.File("gone\\tmp"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programFolder + " / " + c.folder);
        EXPECT_EQ(IsOldLayoutFolder(c.programFolder, c.folder), c.same);
    }
    EXPECT_FALSE(IsOldLayoutFolder("", tmp)) << "a program folder not named whole";
}

// A program installed in its per-user folder: its temporary folder is the old folder, by
// whichever name of the folder the program was started. The reset at the start and at the
// exit deletes only what the program puts there, never an old tree the move left (held,
// kept out).
TEST(OldLayout, TheResetOfATemporaryFolderThatIsTheOldFolderDeletesOnlyTheProgramsOwn)
{
    const std::vector<std::string> own{"createcsv", "無題.vkrt"};
    for (const bool remake : {true, false}) {
        for (const auto kind : {FolderByName::OwnPath, FolderByName::DriveLetter, FolderByName::Linked}) {
            SCOPED_TRACE(std::string(remake ? "the start, " : "the exit, ") + FolderByName::What(kind));
            Layout l;
            const FolderByName program(l.program.Path(), kind);
            ASSERT_FALSE(program.Path().empty());
            for (const char* folder : {"createcsv", "other"}) CreateDirectoryA((l.Old() + "\\" + folder).c_str(), nullptr);
            for (const char* file : {"createcsv\\day.csv", "無題.vkrt", "~無題.vkrt", "~無題.vkrt-journal", "memo.txt"})
                WriteWholeFile(l.Old() + "\\" + file, "the program's");
            ResetTempFolder(l.Old(), program.Path(), l.Trees(), own, remake);
            EXPECT_EQ(ReadWholeFile(l.Old() + "\\kabukadb\\kabuka.db"), "old prices");
            EXPECT_EQ(ReadWholeFile(l.Old() + "\\marketday\\marketday_jpn.csv"), "old days");
            EXPECT_TRUE(FileExists(l.Old() + "\\other")) << "not the program's";
            EXPECT_TRUE(FileExists(l.Old() + "\\memo.txt")) << "not named as the program's";
            for (const char* gone : {"createcsv", "無題.vkrt", "~無題.vkrt", "~無題.vkrt-journal"})
                EXPECT_FALSE(FileExists(l.Old() + "\\" + gone)) << gone;
        }
    }
    // Emptied of the program's own, the old folder goes at the exit.
    Layout l;
    RemoveTree(l.Old());
    CreateDirectoryA(l.Old().c_str(), nullptr);
    WriteWholeFile(l.Old() + "\\無題.vkrt", "the program's");
    ResetTempFolder(l.Old(), l.program.Path(), l.Trees(), own, false);
    EXPECT_FALSE(FileExists(l.Old()));
}

// A temporary folder the reset cannot tell for the old folder (another name of it that
// cannot be opened, say) is emptied of all but a folder of an old tree's name; and while
// the move's list names units it has still to place, or cannot be read, only the
// program's own entries go.
TEST(OldLayout, NoResetDeletesAnOldTreesFolderNorMoreThanItsOwnWhileAMoveIsUnfinished)
{
    const std::vector<std::string> own{"createcsv", "無題.vkrt"};
    enum List { None, Naming, Unreadable };
    struct Case {
        const char* what;
        List list;
    };
    for (const Case& c : {Case{"no move under way", None}, Case{"a list naming a unit", Naming},
                          Case{"a list that cannot be read", Unreadable}}) {
        for (const bool remake : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (remake ? ", the start" : ", the exit"));
            Layout l;
            TempDir elsewhere("oldlayout-temp");
            const std::string temp = elsewhere.File("tmp");
            for (const char* folder : {"", "\\kabukadb", "\\MarketDay", "\\createcsv", "\\other"})
                CreateDirectoryA((temp + folder).c_str(), nullptr);
            for (const char* file : {"kabukadb\\kabuka.db", "MarketDay\\marketday_jpn.csv", "createcsv\\day.csv",
                                     "other\\note.txt", "無題.vkrt", "kabukadb.txt"})
                WriteWholeFile(temp + "\\" + file, "there");
            HANDLE hold = INVALID_HANDLE_VALUE;
            if (c.list != None) WriteWholeFile(l.List(), "kabuka.db\r\n");
            if (c.list == Unreadable) {
                hold = CreateFileA(l.List().c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
                ASSERT_NE(hold, INVALID_HANDLE_VALUE);
            }
            ResetTempFolder(temp, l.program.Path(), l.Trees(), own, remake);
            if (hold != INVALID_HANDLE_VALUE) CloseHandle(hold);
            EXPECT_EQ(ReadWholeFile(temp + "\\kabukadb\\kabuka.db"), "there") << "an old tree's folder stays";
            EXPECT_EQ(ReadWholeFile(temp + "\\MarketDay\\marketday_jpn.csv"), "there");
            EXPECT_FALSE(FileExists(temp + "\\createcsv"));
            EXPECT_FALSE(FileExists(temp + "\\無題.vkrt"));
            EXPECT_EQ(FileExists(temp + "\\other\\note.txt"), c.list != None);
            EXPECT_EQ(FileExists(temp + "\\kabukadb.txt"), c.list != None) << "a file of a tree's name is no tree";
            if (c.list != None) {
                EXPECT_EQ(ReadWholeFile(l.List()), "kabuka.db\r\n") << "the list is left alone";
            }
        }
    }
}
