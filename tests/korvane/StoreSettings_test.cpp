#include "model/StoreSettings.h"

#include <gtest/gtest.h>

#include "model/StoreDb.h"

namespace {

// A settei.db in memory with the given koumokutb rows (Shift-JIS keys and values,
// stored as UTF-8 as every writer of the table stores them).
sqlite3* SetteiWith(std::initializer_list<std::pair<const char*, std::string>> rows)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE koumokutb (koumoku TEXT primary key,value TEXT,sonota1 TEXT);", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO koumokutb (koumoku,value) VALUES (?,?);", -1, &st, nullptr);
    for (const auto& [key, value] : rows) {
        const std::string utf8 = Utf8Of(value);
        sqlite3_bind_text(st, 1, key, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, utf8.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return db;
}

}  // namespace

TEST(StoreSettings, TextsComeBackInShiftJisAJapaneseCodeListPathAmongThem)
{
    // 表 and ソ end in the byte of a backslash in Shift-JIS.
    const std::string path = "C:\\users\\山田\\AppData\\Roaming\\表ソ\\銘柄.csv";
    sqlite3* db = SetteiWith({{"codeauto_ch", "0"}, {"codelistcsvpath", path}, {"ji_cb", "18"}});
    StoreSettings s;
    ASSERT_TRUE(ReadStoreSettings(db, "C:\\default.csv", s));
    EXPECT_EQ(s.codeAuto, 0);
    EXPECT_EQ(s.codeListCsvPath, path);
    EXPECT_EQ(s.timer[kJiCb], "18");
    sqlite3_close(db);
}
