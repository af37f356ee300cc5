// The maker's server accounts as settings: a missing row gives the built-in value, a row
// replaces it, passwords are kept protected, and the update account reaches the record
// the update check reads.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "ZProtectedText.h"
#include "ZServerAccount.h"
#include "ZUpdateCheck.h"

TEST(ZServerAccount, MissingRowsGiveTheBuiltInValues)
{
    const ZServerAccounts a = ZReadServerAccounts(nullptr);
    const ZServerAccounts b = ZBuiltInServerAccounts();
    EXPECT_EQ(a.port, "60000");
    EXPECT_EQ(a.dataUser, "vuruzezezedo");
    EXPECT_EQ(a.updateUser, "mb.djrumfvq");
    EXPECT_EQ(a.updatePassword, b.updatePassword);
    EXPECT_EQ(a.pinSha256, "");
    EXPECT_FALSE(a.host.empty());
}

// The settings database holds UTF-8; the accounts are Shift-JIS like every text of the
// program, and a value that is no UTF-8 is no value.
TEST(ZServerAccount, TextsAreReadBackInTheProgramsCodePage)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_exec(db,
                 "CREATE TABLE koumokutb (koumoku TEXT primary key,value TEXT,sonota1 TEXT);"
                 "INSERT INTO koumokutb VALUES ('data_ftp_user','\xE5\xB1\xB1\xE7\x94\xB0',NULL),"
                 "('update_ftp_user',CAST(X'FF41' AS TEXT),NULL);",
                 nullptr, nullptr, nullptr);
    const ZServerAccounts a = ZReadServerAccounts(db);
    EXPECT_EQ(a.dataUser, "山田");
    EXPECT_EQ(a.updateUser, ZBuiltInServerAccounts().updateUser);
    sqlite3_close(db);
}

TEST(ZServerAccount, RowsReplaceTheBuiltInValues)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_exec(db,
                 "CREATE TABLE koumokutb (koumoku TEXT primary key,value TEXT,sonota1 TEXT);"
                 "INSERT INTO koumokutb VALUES ('dataserver_host','localhost',NULL),('dataserver_port','2121',NULL),"
                 "('data_ftp_user','data',NULL),('update_ftp_password','clearpass',NULL),"
                 "('dataserver_pin_sha256','ab12',NULL),('website_host','example.test',NULL);",
                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(ZWriteProtectedSetting(db, ZSETTING_DATA_FTP_PASSWORD, "p@ss"));
    const ZServerAccounts a = ZReadServerAccounts(db);
    EXPECT_EQ(a.host, "localhost");
    EXPECT_EQ(a.port, "2121");
    EXPECT_EQ(a.dataUser, "data");
    EXPECT_EQ(a.dataPassword, "p@ss");
    EXPECT_EQ(a.updatePassword, "clearpass");
    EXPECT_EQ(a.updateUser, "mb.djrumfvq");
    EXPECT_EQ(ZWebsiteAddress(a, "/docs/"), "https://example.test/docs/");

    ZUpdateCheckData data;
    ZApplyUpdateAccount(a, &data);
    EXPECT_STREQ(data.FtpServerName, "localhost");
    EXPECT_STREQ(data.FtpPortStr, "2121");
    EXPECT_STREQ(data.FtpUserName, "mb.djrumfvq");
    EXPECT_STREQ(data.FtpPassword, "clearpass");
    EXPECT_STREQ(data.FtpServerPinSha256, "ab12");
    // The clear password was stored protected on the way.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM koumokutb WHERE koumoku='update_ftp_password'", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).rfind(ZPROTECTED_MARKER, 0), 0u);
    sqlite3_finalize(st);
    sqlite3_close(db);
}
