// The chart program's settings: start values, what start-up reads from koumokutb, what
// exit writes back, and the download's earliest date.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "model/ChartSettings.h"

namespace {

// Reads the rows into a fresh settings object, so nothing carries over between calls. The three
// fallback colours differ from each other, which lets a test tell which argument reached a field:
// 0x111111 ends in grbuckcr and 0x222222 in hiduke_sencr.
ChartStartSettings Read(const KoumokuRows& rows)
{
    ChartStartSettings s;
    ReadStartSettings(rows, 0x111111, 0x222222, 0x333333, s);
    return s;
}

}  // namespace

TEST(ChartSettings, MissingKeysLeaveEveryStartValue)
{
    // An empty map stands for a first start: each value checked below comes from the fallback
    // colours or from the settings' own start values.
    const ChartStartSettings s = Read({});
    EXPECT_EQ(s.style.grbuckcr, 0x111111u);
    EXPECT_EQ(s.style.hiduke_sencr, 0x222222u);
    EXPECT_EQ(s.style.title_cr, 0x383838u);
    EXPECT_EQ(s.style.jyuji_sencr, 0xB76800u);
    EXPECT_EQ(s.style.jyuji_fontcr, 0xB76800u);
    EXPECT_EQ(s.style.memo_cr, 0x8A8A8Au);
    EXPECT_EQ(s.style.text_font, "メイリオ");
    EXPECT_EQ(s.style.x_sen_cb, "―　実線");
    EXPECT_EQ(s.style.rangenedan_yoko, 1);
    for (const ChartScale& scale : s.style.scale) {
        EXPECT_EQ(scale.x_haba_p, 5);
        EXPECT_EQ(scale.y_ichimemori, 2);
    }
    EXPECT_EQ(s.CodeAutoCh, 1);
    EXPECT_EQ(s.SyncKorvankaDb, 1);
    EXPECT_EQ(s.UseKorvankaDayData, 1);
    EXPECT_EQ(s.AdPanelViewType, 1);
    EXPECT_EQ(s.ColorThema, 0);
    EXPECT_TRUE(s.CreateDataPath.empty());
}

TEST(ChartSettings, ReadsEachKindOfValue)
{
    // The keys of the scales carry a prefix that picks the element: w_ goes to scale[1] and y_ to
    // scale[3], so y_y_ichimemori is the y_ichimemori of the last scale. Colours are stored as
    // decimal red,green,blue text.
    const ChartStartSettings s = Read({{"grbuckcr", "1,2,3"},
                                       {"jyuji_sencr", "255,0,0"},
                                       {"linesen_cr", "0,0,255"},
                                       {"memo_fontsize", "12"},
                                       {"w_x_haba_p", "8"},
                                       {"y_y_ichimemori", "100"},
                                       {"rangenedan_yoko", "0"},
                                       {"codeauto_ch", "0"},
                                       {"CreateDataPath", "D:\\data"}});
    EXPECT_EQ(s.style.grbuckcr, RGB(1, 2, 3));
    // A label colour without its own row follows its line.
    EXPECT_EQ(s.style.jyuji_fontcr, RGB(255, 0, 0));
    // linefont_cr had no row either and takes the blue of linesen_cr, the same rule as for the
    // jyuji pair above.
    EXPECT_EQ(s.style.linefont_cr, RGB(0, 0, 255));
    EXPECT_EQ(s.style.memo_fontsize, "12");
    EXPECT_EQ(s.style.scale[1].x_haba_p, 8);
    EXPECT_EQ(s.style.scale[3].y_ichimemori, 100);
    EXPECT_EQ(s.style.rangenedan_yoko, 0);
    EXPECT_EQ(s.CodeAutoCh, 0);
    EXPECT_EQ(s.CreateDataPath, "D:\\data");
    // With both rows present the label's own colour wins over that of its line.
    EXPECT_EQ(Read({{"jyuji_sencr", "255,0,0"}, {"jyuji_fontcr", "0,255,0"}}).style.jyuji_fontcr, RGB(0, 255, 0));
}

TEST(ChartSettings, ChoiceTextsAndFlags)
{
    // The pointer to member lets one table check different int fields; each row is read alone, as
    // a map with a single key.
    struct Case {
        const char* key;
        const char* value;
        int ChartStartSettings::*field;
        int expected;
    };
    // Texts are matched exactly, so "dark" in lower case does not select the dark theme. An
    // unknown panel width falls back to 1, its start value. The two flags behave differently: a
    // missing row leaves them at 1, but a present text such as "yes" or "2" turns them off.
    const Case cases[] = {
        {"colorThema", "Dark", &ChartStartSettings::ColorThema, 1},
        {"colorThema", "Light", &ChartStartSettings::ColorThema, 0},
        {"colorThema", "dark", &ChartStartSettings::ColorThema, 0},
        {"adpanel_view_type", "ADPANEL_WIDTH_TYPE_LARGE_VIEW", &ChartStartSettings::AdPanelViewType, 2},
        {"adpanel_view_type", "ADPANEL_WIDTH_TYPE_NOT_VIEW", &ChartStartSettings::AdPanelViewType, 0},
        {"adpanel_view_type", "ADPANEL_WIDTH_TYPE_VIEW", &ChartStartSettings::AdPanelViewType, 1},
        {"adpanel_view_type", "wide", &ChartStartSettings::AdPanelViewType, 1},
        {"sync_korvanka_db", "0", &ChartStartSettings::SyncKorvankaDb, 0},
        {"sync_korvanka_db", "yes", &ChartStartSettings::SyncKorvankaDb, 0},
        {"use_korvanka_day_data", "1", &ChartStartSettings::UseKorvankaDayData, 1},
        {"use_korvanka_day_data", "2", &ChartStartSettings::UseKorvankaDayData, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Read({{c.key, c.value}}).*c.field, c.expected) << c.key << "=" << c.value;
}

TEST(ChartSettings, ExitWritesTheDailyToolStylesThenTheScalesThenTheBackupFlag)
{
    // Three values are moved off their start values so that the rows checked below can be traced
    // to the field they came from.
    ChartStyleSettings daily;
    daily.jyuji_sencr = RGB(1, 2, 3);
    daily.line_sensyu = "…　点線";
    daily.scale[2].x_haba_p = 9;
    const KoumokuList rows = ExitSettingRows(daily, daily.scale, 0);
    // The 42 rows are 33 style rows (0 to 32), 8 scale rows (33 to 40, two for each of four
    // scales) and the backup flag at 41.
    ASSERT_EQ(rows.size(), 42u);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"jyuji_sencr", "1,2,3"}));
    EXPECT_EQ(rows[4].first, "jyuji_fontsize");
    EXPECT_EQ(rows[23], (std::pair<std::string, std::string>{"rangenedan_yoko", "1"}));
    EXPECT_EQ(rows[26], (std::pair<std::string, std::string>{"line_sensyu", "…　点線"}));
    EXPECT_EQ(rows[32].first, "memo_fontsize");
    EXPECT_EQ(rows[33], (std::pair<std::string, std::string>{"d_x_haba_p", "5"}));
    // The scale rows start at 33 with two rows each, so scale[2] begins at 33 + 2 * 2 = 37 and
    // carries the 9 set above.
    EXPECT_EQ(rows[37], (std::pair<std::string, std::string>{"m_x_haba_p", "9"}));
    EXPECT_EQ(rows[40], (std::pair<std::string, std::string>{"y_y_ichimemori", "2"}));
    EXPECT_EQ(rows[41], (std::pair<std::string, std::string>{"buckupcreate_ch", "0"}));
}

TEST(ChartSettings, KabuPlusFromDateIsAYearBeforeAndADayAfter)
{
    // The year is taken off first and the day added after: 2025-03-10 becomes 2024-03-10, then
    // 2024-03-11.
    EXPECT_EQ(KabuPlusFromDate(2025, 3, 10), "2024-03-11");
    // 2023 has no 29 February, so the date rolls over to 1 March before the extra day is added,
    // which gives 2 March.
    EXPECT_EQ(KabuPlusFromDate(2024, 2, 29), "2023-03-02");
    // The added day may cross the year's end: 2024-12-31 plus one day is 2025-01-01.
    EXPECT_EQ(KabuPlusFromDate(2025, 12, 31), "2025-01-01");
}

TEST(ChartSettings, LineStyleCodes)
{
    // The whole combo text is the key, including the line drawn in front of the name. The bare
    // word in the last case therefore has no code and gives 0.
    EXPECT_EQ(SenStyleCode("―　実線"), 1);
    EXPECT_EQ(SenStyleCode("…　点線"), 2);
    EXPECT_EQ(SenStyleCode("－－破線"), 3);
    EXPECT_EQ(SenStyleCode("実線"), 0);
}

TEST(ChartSettings, KoumokutbRoundTripsInOneTransaction)
{
    // The database lives in memory and disappears with the connection, so the test leaves no file
    // behind.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    KoumokuRows rows;
    // A missing table is reported as a failure, which a caller can tell apart from a table that is
    // there but empty.
    EXPECT_FALSE(ReadKoumokutb(db, rows)) << "no table yet";
    sqlite3_exec(db, "CREATE TABLE 'koumokutb' (koumoku TEXT primary key,value TEXT,sonota1 TEXT);", nullptr,
                 nullptr, nullptr);
    // This row has NULL as its value. It stays in the table, yet the size expected below is 2 and
    // not 3.
    sqlite3_exec(db, "INSERT INTO koumokutb (koumoku) VALUES ('novalue');", nullptr, nullptr, nullptr);
    // colorThema comes twice in one batch although koumoku is the primary key. The write must
    // replace instead of insert blindly, and the later value, Light, is the one that stays.
    ASSERT_TRUE(WriteKoumokutb(db, {{"colorThema", "Dark"}, {"x_sen_cb", "…　点線"}, {"colorThema", "Light"}}));
    ASSERT_TRUE(ReadKoumokutb(db, rows));
    EXPECT_EQ(rows.size(), 2u) << "a row without a value is not read";
    EXPECT_EQ(rows["colorThema"], "Light");
    EXPECT_EQ(rows["x_sen_cb"], "…　点線");

    // A failing row leaves none of the batch written.
    sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON koumokutb WHEN NEW.koumoku = 'bad' "
                     "BEGIN SELECT RAISE(ABORT, 'no'); END;",
                 nullptr, nullptr, nullptr);
    // The good row comes before the failing one on purpose. RAISE(ABORT) undoes just the statement
    // that failed, so Dark would remain unless the whole transaction is rolled back.
    EXPECT_FALSE(WriteKoumokutb(db, {{"colorThema", "Dark"}, {"bad", "1"}}));
    // The map still holds Light from the earlier read. It is emptied so that the value checked
    // next must come from the table.
    rows.clear();
    ReadKoumokutb(db, rows);
    EXPECT_EQ(rows["colorThema"], "Light");
    sqlite3_close(db);
}
