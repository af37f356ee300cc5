// The move of an older installation's "tmp" folder into the per-user folder: once, never
// over a file the per-user folder holds (nor beside a journal of the live database), only
// what moved deleted from the old folder and the folder only once empty, what a start made
// after a move that did not finish set aside and never taken for the user's own, and said
// where whatever stays lies.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Shared/OldLayout.h"
#include "TestFiles.h"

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
    OldLayoutMove Move() const
    {
        return MoveOldLayout(program.Path(), {{"kabukadb", Data()}, {"marketday", user.Path()}}, Buckup());
    }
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
        if (hold != INVALID_HANDLE_VALUE) CloseHandle(hold);
        EXPECT_EQ(ReadWholeFile(l.Old() + "\\kabukadb\\kabuka.db"), "old prices") << "nothing of it deleted";
        EXPECT_EQ(ReadWholeFile(l.Old() + "\\kabukadb\\kabuka.db-journal"), "old journal");

        // The start goes on and makes its database (with a journal of its own).
        WriteWholeFile(l.Live("kabuka.db"), "made since");
        if (!c.loneJournal) WriteWholeFile(l.Live("kabuka.db-journal"), "its journal");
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
    }
}
