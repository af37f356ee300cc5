// The platform the suite runs on: code page 932, Shift-JIS literals, Japanese fonts,
// and SQLite taking UTF-8 at its boundary.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "TestWindows.h"

TEST(Environment, ProcessCodePageIsShiftJis)
{
    EXPECT_EQ(GetACP(), 932u);
}

TEST(Environment, NarrowLiteralsAreShiftJis)
{
    // 表 and ソ end in 0x5C, the byte that looks like a backslash.
    const std::string text = "表ソ";
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(text[0]), 0x95);
    EXPECT_EQ(static_cast<unsigned char>(text[1]), 0x5C);
    EXPECT_EQ(static_cast<unsigned char>(text[2]), 0x83);
    EXPECT_EQ(static_cast<unsigned char>(text[3]), 0x5C);
}

TEST(Environment, JapaneseFaceNamesResolveToAJapaneseFont)
{
    HDC dc = CreateCompatibleDC(nullptr);
    for (const char* face : {"メイリオ", "ＭＳ Ｐゴシック"}) {
        HFONT font = CreateFontA(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, face);
        HGDIOBJ old = SelectObject(dc, font);
        char got[LF_FACESIZE] = {};
        GetTextFaceA(dc, sizeof got, got);
        EXPECT_STREQ(got, face);
        EXPECT_EQ(GetTextCharset(dc), SHIFTJIS_CHARSET) << face;
        // A Japanese font draws 株 as one full-width glyph, not a fallback box pair.
        SIZE wide{}, narrow{};
        GetTextExtentPoint32A(dc, "株", 2, &wide);
        GetTextExtentPoint32A(dc, "a", 1, &narrow);
        EXPECT_GT(wide.cx, narrow.cx) << face;
        SelectObject(dc, old);
        DeleteObject(font);
    }
    DeleteDC(dc);
}

TEST(Environment, SqliteStoresJapaneseTextAsUtf8)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + "zsuite_sqlite_smoke.db";
    DeleteFileA(path.c_str());

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(SjisToUtf8(path).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t (name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);

    const std::string name = "株価チャート表ソ";  // Shift-JIS in the program
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?)", -1, &st, nullptr), SQLITE_OK);
    std::string utf8 = SjisToUtf8(name);
    sqlite3_bind_text(st, 1, utf8.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);

    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name, length(name) FROM t", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    std::string back = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    EXPECT_EQ(sqlite3_column_int(st, 1), 8);  // characters, so the text is real UTF-8
    EXPECT_EQ(Utf8ToSjis(back), name);
    sqlite3_finalize(st);
    sqlite3_close(db);
    DeleteFileA(path.c_str());
}
