// Files from outside with what lies beside them: a journal that names a file elsewhere
// or on a share is rolled back without that file being asked for or deleted, leftovers
// that cannot be settled stay and are told, and a file whose records share pages is
// refused before it is read.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <windows.h>

#include <string>

#include "CraftedDb.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZForeignDb.h"
#include "ZSqlStatement.h"

namespace {

// Three rows saved; the save that follows replaces them with 3,000 longer ones.
const char kSaved[] = "CREATE TABLE t (x TEXT); INSERT INTO t VALUES ('a'), ('b'), ('c');";
const char kCutSave[] =
    "DELETE FROM t; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
    "INSERT INTO t SELECT printf('%.200c', 'z') FROM n;";

std::string Rows(const std::string& path)
{
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(SjisToUtf8(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        ZSqlStatement st(db, "SELECT group_concat(x) FROM t;");
        if (st && sqlite3_step(st.get()) == SQLITE_ROW && sqlite3_column_text(st.get(), 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    }
    sqlite3_close(db);
    return out;
}

bool MakeSaved(const std::string& path)
{
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(SjisToUtf8(path).c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, kSaved, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace

TEST(ZForeignDb, AJournalThatNamesAnotherFileIsRolledBackWithoutAskingForIt)
{
    TempDir dir("foreign"), elsewhere("elsewhere");
    const std::string note = elsewhere.File("note.txt");
    NetworkShare share(elsewhere.Path());
    ASSERT_FALSE(share.Path().empty());
    const std::string local = SjisToUtf8(note), remote = SjisToUtf8(share.Path() + "\\note.txt");
    const std::string saved = dir.File("saved.db");
    ASSERT_TRUE(MakeSaved(saved));
    const struct {
        const char* what;
        std::vector<std::string> names;  // appended in turn: the last one ends the journal
    } cases[] = {
        {"a file in another folder", {local}},
        {"a file on a share", {remote}},
        {"a name under another name", {remote, local}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteWholeFile(note, "memo to keep"));  // 12 bytes: read as a list of journals, none exists
        const std::string file = dir.File("切れた" + std::to_string(++n) + ".db");
        ASSERT_TRUE(CopyInTheMiddleOfAWrite(saved, kCutSave, file));
        for (const std::string& name : c.names) ASSERT_TRUE(AppendSuperJournalName(file + "-journal", name));
        NameRecorder asked;
        std::string why;
        EXPECT_EQ(SettleForeignLeftovers(file.c_str(), ZFOREIGN_MOST_BYTES, &why), ZLeftovers::Settled) << why;
        EXPECT_FALSE(asked.Asked("note.txt"));
        EXPECT_FALSE(asked.Asked("\\\\localhost"));
        EXPECT_FALSE(asked.Asked(SjisToUtf8(dir.Path())));  // only the private copy was opened
        EXPECT_EQ(ReadWholeFile(note), "memo to keep");
        EXPECT_EQ(Rows(file), "a,b,c") << "the file as its last whole save left it";
        EXPECT_FALSE(FileExists(file + "-journal"));
        EXPECT_FALSE(FileExists(file + ".settling"));
    }
}

TEST(ZForeignDb, AWalAndAFileWithNothingBesideIt)
{
    TempDir dir("foreign");
    const std::string plain = dir.File("plain.db"), wal = dir.File("wal.db");
    ASSERT_TRUE(MakeSaved(plain));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(SjisToUtf8(wal).c_str(), &db), SQLITE_OK);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, kSaved, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ASSERT_TRUE(FileExists(wal + "-wal"));
    const std::string before = Sha256Hex(ReadWholeFile(plain));
    EXPECT_EQ(SettleForeignLeftovers(plain.c_str(), ZFOREIGN_MOST_BYTES, nullptr), ZLeftovers::None);
    EXPECT_EQ(Sha256Hex(ReadWholeFile(plain)), before);
    EXPECT_EQ(SettleForeignLeftovers(wal.c_str(), ZFOREIGN_MOST_BYTES, nullptr), ZLeftovers::Settled);
    EXPECT_FALSE(FileExists(wal + "-wal"));
    EXPECT_FALSE(FileExists(wal + "-shm"));
    EXPECT_EQ(Rows(wal), "a,b,c") << "the WAL's pages folded in";
}

TEST(ZForeignDb, LeftoversThatCannotBeSettledStayAndAreTold)
{
    TempDir dir("foreign");
    const std::string saved = dir.File("saved.db");
    ASSERT_TRUE(MakeSaved(saved));
    const struct {
        const char* what;
        long long most;
        bool hold;      // another program holds the file open without share-delete
        bool readOnly;  // the file is marked read-only
        bool noDb;      // the file is no database, its journal empty
        const char* told;
    } cases[] = {
        {"held open", ZFOREIGN_MOST_BYTES, true, false, false, "片付けられません"},
        {"marked read-only", ZFOREIGN_MOST_BYTES, false, true, false, "片付けられません"},
        {"larger than allowed", 4096, false, false, false, "大きすぎます"},
        {"no database", ZFOREIGN_MOST_BYTES, false, false, true, "適用できません"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = dir.File("torn" + std::to_string(++n) + ".db");
        ASSERT_TRUE(CopyInTheMiddleOfAWrite(saved, kCutSave, file));
        if (c.noDb) {
            ASSERT_TRUE(WriteWholeFile(file, std::string(8192, 'n')));
            ASSERT_TRUE(WriteWholeFile(file + "-journal", std::string(512, '\0')));
        }
        const std::string bytes = Sha256Hex(ReadWholeFile(file)), journal = Sha256Hex(ReadWholeFile(file + "-journal"));
        if (c.readOnly) {
            ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        HANDLE held = c.hold ? CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr)
                             : INVALID_HANDLE_VALUE;
        std::string why;
        EXPECT_EQ(SettleForeignLeftovers(file.c_str(), c.most, &why), ZLeftovers::Refused);
        EXPECT_NE(why.find(c.told), std::string::npos) << why;
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(Sha256Hex(ReadWholeFile(file)), bytes);
        EXPECT_EQ(Sha256Hex(ReadWholeFile(file + "-journal")), journal);
        EXPECT_FALSE(FileExists(file + ".settling"));
    }
}

// A journal of a few hundred bytes can state that the file becomes gigabytes: SQLite's
// rollback makes the file as long as the journal's first header says it was. That is
// refused as a leftover too large, before anything is made that long or copied over the
// file; a journal that states a size within the limit is still rolled back.
TEST(ZForeignDb, AJournalStatingALargerFileThanAllowedIsRefusedBeforeItIsMade)
{
    TempDir dir("foreign"), temp("foreigntemp");
    const TempFolderAt privateCopies(temp.Path());
    const std::string saved = dir.File("saved.db");
    ASSERT_TRUE(MakeSaved(saved));
    constexpr long long kMost = 1 << 20;
    const struct {
        const char* what;
        uint32_t pages, pageSize;
        bool refused;
    } cases[] = {
        {"16,384 pages of 4,096 bytes", 16384, 4096, true},
        {"16,384 pages of the file's own size (none given)", 16384, 0, true},
        {"200 pages of 4,096 bytes", 200, 4096, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = dir.File("stated" + std::to_string(++n) + ".db");
        ASSERT_TRUE(WriteWholeFile(file, ReadWholeFile(saved)));
        ASSERT_TRUE(WriteWholeFile(file + "-journal", JournalStating(c.pages, c.pageSize)));
        const std::string bytes = Sha256Hex(ReadWholeFile(file)), journal = Sha256Hex(ReadWholeFile(file + "-journal"));
        std::string why;
        ZLeftovers settled = ZLeftovers::None;
        const long long largest =
            LargestFileWhile(temp.Path(), [&] { settled = SettleForeignLeftovers(file.c_str(), kMost, &why); });
        if (c.refused) {
            EXPECT_EQ(settled, ZLeftovers::Refused);
            EXPECT_EQ(why, "ファイルの横に残っている保存途中の記録が大きすぎます。");
            EXPECT_LT(largest, kMost) << "no copy was made as long as stated";
            EXPECT_EQ(Sha256Hex(ReadWholeFile(file)), bytes) << "the file keeps its bytes";
            EXPECT_EQ(Sha256Hex(ReadWholeFile(file + "-journal")), journal) << "the journal stays";
        } else {
            EXPECT_EQ(settled, ZLeftovers::Settled) << why;
            EXPECT_EQ(ReadWholeFile(file).size(), 200u * 4096u) << "as long as the journal said";
            EXPECT_FALSE(FileExists(file + "-journal"));
        }
        EXPECT_FALSE(FileExists(file + ".settling"));
    }
}

TEST(ZForeignDb, AFileWhoseRecordsShareAPageChainIsRefusedUnread)
{
    TempDir dir("foreign");
    const std::string file = dir.File("shared.db");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(SjisToUtf8(file).c_str(), &db), SQLITE_OK);
        // A first row whose text is 254 pages (less 4 bytes each) longer than the others'.
        ASSERT_EQ(sqlite3_exec(db,
                               ("PRAGMA page_size = 4096; CREATE TABLE t (k TEXT, pad TEXT, v TEXT);"
                                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                                "INSERT INTO t SELECT printf('%04d', i), " + std::string(kChainPad) + ", " + kChainText +
                                " FROM n;")
                                   .c_str(),
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_TRUE(ShareOverflowChain(file, "t"));
    sqlite3* memory = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &memory), SQLITE_OK);
    const std::string attach = "ATTACH '" + SjisToUtf8(file) + "' AS filedb;";
    ASSERT_EQ(sqlite3_exec(memory, attach.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    {
        // Read plainly, every row gives the first row's whole value.
        ZSqlStatement st(memory, "SELECT sum(length(v)) FROM filedb.t;");
        ASSERT_EQ(sqlite3_step(st.get()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int64(st.get(), 0), 51LL * 1048000);
    }
    bool read = false;
    EXPECT_EQ(ReadForeignDb(memory, "filedb", 20000, [&] { return read = true; }), ZForeignRead::Corrupt);
    EXPECT_FALSE(read);
    EXPECT_EQ(std::string(ForeignReadText(ZForeignRead::Corrupt)), "ファイルが壊れています。");
    sqlite3_close(memory);
}
