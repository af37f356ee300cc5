// The move of an older installation's "tmp" folder into the per-user folder: once, never
// over a file the per-user folder holds (nor beside a journal of the live database), the
// old folder deleted only when nothing of it failed, and said when it stays.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "Shared/OldLayout.h"
#include "TestFiles.h"

namespace {

// An old installation's folder beside a program, and a per-user folder.
struct Layout {
    TempDir program{"oldlayout-prog"};
    TempDir user{"oldlayout-user"};
    std::string Old() const { return program.File("tmp"); }
    std::string Data() const { return user.File("data"); }
    std::string Live(const std::string& name) const { return Data() + "\\kabukadb\\" + name; }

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
        return MoveOldLayout(Old(), {{"kabukadb", Data()}, {"marketday", user.Path()}});
    }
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
    EXPECT_EQ(OldLayoutLogText(move), "");
    EXPECT_FALSE(MoveOldLayout(l.Old(), {{"kabukadb", l.Data()}}).found);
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
        EXPECT_TRUE(move.stays);
        EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), "old prices");
        EXPECT_EQ(GetFileAttributesA(l.Live("kabuka.db").c_str()) & FILE_ATTRIBUTE_READONLY, 0u)
            << "the per-user copy is written to";
        EXPECT_EQ(OldLayoutLogText(move), "以前のtmpフォルダを削除できなかったため、残しました");
        // Written between two starts, and at the next start the old folder is still there.
        for (int start = 0; start < 2; ++start) {
            WriteWholeFile(l.Live("kabuka.db"), "newer prices " + std::to_string(start));
            WriteWholeFile(l.user.File("marketday\\marketday_jpn.csv"), "newer days");
            move = l.Move();
            EXPECT_TRUE(move.stays && move.kept && !move.copyFailed);
            EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), "newer prices " + std::to_string(start));
            EXPECT_EQ(ReadWholeFile(l.user.File("marketday\\marketday_jpn.csv")), "newer days");
            EXPECT_EQ(OldLayoutLogText(move),
                      "以前のtmpフォルダを削除できなかったため、残しました（同じ名前のファイルがあるものは取り込んでいません）");
        }
        if (hold != INVALID_HANDLE_VALUE) CloseHandle(hold);
        SetFileAttributesA(stuck.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST(OldLayout, NoDatabaseGoesBesideAJournalNorIsTakenFromACopyCutShort)
{
    Layout l;
    // The live database went, its journal stayed: an old file put beside it would have the
    // journal rolled back onto it. It is not placed, and the old folder stays.
    WriteWholeFile(l.Live("kabuka.db-journal"), "journal");
    // A copy of an earlier start cut short.
    CreateDirectoryA((l.Data() + "\\kabukadb.ikou").c_str(), nullptr);
    WriteWholeFile(l.Data() + "\\kabukadb.ikou\\kabuka.db", "old pr");
    OldLayoutMove move = l.Move();
    EXPECT_TRUE(move.copyFailed && move.stays);
    EXPECT_FALSE(FileExists(l.Live("kabuka.db")));
    EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db-journal")), "journal");
    EXPECT_EQ(ReadWholeFile(l.Old() + "\\kabukadb\\kabuka.db"), "old prices");
    EXPECT_FALSE(FileExists(l.Data() + "\\kabukadb.ikou"));

    // Nor does an old journal go beside the live database.
    WriteWholeFile(l.Old() + "\\kabukadb\\kabuka.db-journal", "old journal");
    WriteWholeFile(l.Live("kabuka.db"), "newer prices");
    DeleteFileA(l.Live("kabuka.db-journal").c_str());
    move = l.Move();
    EXPECT_TRUE(move.kept && !move.stays);
    EXPECT_FALSE(FileExists(l.Live("kabuka.db-journal")));
    EXPECT_EQ(ReadWholeFile(l.Live("kabuka.db")), "newer prices");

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
    const OldLayoutMove move = l.Move();
    EXPECT_TRUE(move.copyFailed && move.stays);
    EXPECT_EQ(ReadWholeFile(l.Old() + "\\kabukadb\\kabuka.db"), "old prices");
    EXPECT_EQ(OldLayoutLogText(move), "以前のtmpフォルダのコピーに失敗したため、残しました");
}
