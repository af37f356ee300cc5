// Passwords kept in settings: protected on write, read back, an old clear value taken once
// and stored protected, a damaged one read as empty.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "ZProtectedText.h"

namespace {

// Takes passwords through protection and back, first as plain strings and then through the
// koumokutb settings table of an in-memory database. Stored() reads the raw column and bypasses
// the unprotecting read, so a test can see what the table really holds while ZReadProtectedSetting
// shows what a caller gets. The Settings fixture gives a test its own empty table.
std::string Stored(sqlite3* db, const char* key)
{
    sqlite3_stmt* st = nullptr;
    std::string v;
    sqlite3_prepare_v2(db, "SELECT value FROM koumokutb WHERE koumoku=?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    // A missing row and a NULL value both leave the result empty.
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return v;
}

class Settings : public testing::Test {
protected:
    void SetUp() override
    {
        // An in-memory database belongs to its one connection, so no rows carry over from another
        // test.
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE koumokutb (koumoku TEXT primary key,value TEXT,sonota1 TEXT);", nullptr,
                     nullptr, nullptr);
    }
    void TearDown() override { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

}  // namespace

TEST(ZProtectedText, ProtectsAndUnprotects)
{
    std::string stored, plain;
    ASSERT_TRUE(ZProtectText("Pw7dTm2L", stored));
    EXPECT_EQ(stored.rfind(ZPROTECTED_MARKER, 0), 0u);
    // The marker alone would not prove protection: the marker followed by the clear password would
    // pass the check above.
    EXPECT_EQ(stored.find("Pw7dTm2L"), std::string::npos);
    EXPECT_EQ(ZUnprotectText(stored.c_str(), plain), ZPROTECTED_OK);
    EXPECT_EQ(plain, "Pw7dTm2L");
}

TEST(ZProtectedText, UnmarkedTextIsClearAndDamagedTextReadsEmpty)
{
    std::string plain;
    EXPECT_EQ(ZUnprotectText("oldpass", plain), ZPROTECTED_CLEAR);
    EXPECT_EQ(plain, "oldpass");
    // All of these carry the marker, so they count as damaged and not as old clear text. plain
    // still holds "oldpass" on entry, so an empty result shows that a failure overwrites it.
    for (const char* damaged : {"zprot1:", "zprot1:!!!!", "zprot1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"}) {
        EXPECT_EQ(ZUnprotectText(damaged, plain), ZPROTECTED_FAILED) << damaged;
        EXPECT_EQ(plain, "") << damaged;
    }
}

TEST_F(Settings, AClearOldValueIsReadOnceAndStoredProtected)
{
    // Plain SQL puts the value in without the marker, which is what makes the read treat it as
    // clear.
    sqlite3_exec(db, "INSERT INTO koumokutb VALUES ('kabupluspw','secret1',NULL);", nullptr, nullptr, nullptr);
    std::string plain;
    ASSERT_TRUE(ZReadProtectedSetting(db, "kabupluspw", plain));
    EXPECT_EQ(plain, "secret1");
    const std::string stored = Stored(db, "kabupluspw");
    EXPECT_EQ(stored.rfind(ZPROTECTED_MARKER, 0), 0u);
    EXPECT_EQ(stored.find("secret1"), std::string::npos);
    ASSERT_TRUE(ZReadProtectedSetting(db, "kabupluspw", plain));
    EXPECT_EQ(plain, "secret1");
    EXPECT_EQ(Stored(db, "kabupluspw"), stored) << "a protected value is not written again";
}

TEST_F(Settings, WriteReadAndMissingRows)
{
    // The variable starts filled to show that a missing row also empties it.
    std::string plain = "left";
    EXPECT_FALSE(ZReadProtectedSetting(db, "data_ftp_password", plain));
    EXPECT_EQ(plain, "");
    ASSERT_TRUE(ZWriteProtectedSetting(db, "data_ftp_password", "Hs5eKq9R"));
    EXPECT_EQ(Stored(db, "data_ftp_password").find("Hs5eKq9R"), std::string::npos);
    ASSERT_TRUE(ZReadProtectedSetting(db, "data_ftp_password", plain));
    EXPECT_EQ(plain, "Hs5eKq9R");
    // An empty password is still a stored row: reading it succeeds with "", whereas the missing
    // row above returned false.
    ASSERT_TRUE(ZWriteProtectedSetting(db, "data_ftp_password", ""));
    ASSERT_TRUE(ZReadProtectedSetting(db, "data_ftp_password", plain));
    EXPECT_EQ(plain, "");
}
