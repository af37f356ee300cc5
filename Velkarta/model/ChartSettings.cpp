/*
 * Carries the chart program's settings between the koumokutb table and typed structures. At
 * start-up ReadKoumokutb turns the table into a key-to-text map in Shift-JIS, and
 * ReadStartSettings lays those texts over start values that are already in place. At shutdown
 * ExitSettingRows turns the live styles back into texts, and WriteKoumokutb stores them as UTF-8
 * in one transaction. The key tables tie each style key to a member of ChartStyleSettings;
 * kToolKeys serves both directions, so its order matters for reading as well as for writing.
 */
#include "ChartSettings.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ZCodeConv.h"
#include "ZNumberText.h"
#include "ZSqlStatement.h"

namespace {

using Style = ChartStyleSettings;

// One key of the style part: where its value goes and how it is read and written.
struct StyleKey {
    const char* key;
    // In each table row exactly one of the three member pointers is set, and it decides the
    // conversion: colour as "r,g,b", text as it stands, number in decimal. A row with two set
    // would make WriteStyleKey emit the same key twice.
    COLORREF Style::*colour = nullptr;
    std::string Style::*text = nullptr;
    int Style::*number = nullptr;
};

// The settings table's order: chart colours, grid lines, then the crosshair and tools.
const StyleKey kReadKeys[] = {
    {"grbuckcr", &Style::grbuckcr},
    {"hiduke_sencr", &Style::hiduke_sencr},
    {"nedan_sencr", &Style::nedan_sencr},
    {"title_cr", &Style::title_cr},
    {"yousen_buckcr", &Style::yousen_buckcr},
    {"yousen_sencr", &Style::yousen_sencr},
    {"insen_buckcr", &Style::insen_buckcr},
    {"insen_sencr", &Style::insen_sencr},
    {"dekidaka_buckcr", &Style::dekidaka_buckcr},
    {"dekidaka_sencr", &Style::dekidaka_sencr},
    {"x_sen_cb", nullptr, &Style::x_sen_cb},
    {"y_sen_cb", nullptr, &Style::y_sen_cb},
};

// The tool styles, in the order shutdown writes them.
const StyleKey kToolKeys[] = {
    {"jyuji_sencr", &Style::jyuji_sencr},
    {"jyuji_fontcr", &Style::jyuji_fontcr},
    {"jyuji_sensyu", nullptr, &Style::jyuji_sensyu},
    {"jyuji_font", nullptr, &Style::jyuji_font},
    {"jyuji_fontsize", nullptr, &Style::jyuji_fontsize},
    {"timenehaba_sencr", &Style::timenehaba_sencr},
    {"timenehaba_fontcr", &Style::timenehaba_fontcr},
    {"timenehaba_sensyu", nullptr, &Style::timenehaba_sensyu},
    {"timenehaba_font", nullptr, &Style::timenehaba_font},
    {"timenehaba_fontsize", nullptr, &Style::timenehaba_fontsize},
    {"takayasu_cr", &Style::takayasu_cr},
    {"takayasu_font", nullptr, &Style::takayasu_font},
    {"takayasu_fontsize", nullptr, &Style::takayasu_fontsize},
    {"rangetimesen_cr", &Style::rangetimesen_cr},
    {"rangetimefont_cr", &Style::rangetimefont_cr},
    {"rangetime_font", nullptr, &Style::rangetime_font},
    {"rangetime_fontsize", nullptr, &Style::rangetime_fontsize},
    {"rangetime_sensyu", nullptr, &Style::rangetime_sensyu},
    {"rangenedansen_cr", &Style::rangenedansen_cr},
    {"rangenedanfont_cr", &Style::rangenedanfont_cr},
    {"rangenedan_font", nullptr, &Style::rangenedan_font},
    {"rangenedan_fontsize", nullptr, &Style::rangenedan_fontsize},
    {"rangenedan_sensyu", nullptr, &Style::rangenedan_sensyu},
    {"rangenedan_yoko", nullptr, nullptr, &Style::rangenedan_yoko},
    {"linesen_cr", &Style::linesen_cr},
    {"linefont_cr", &Style::linefont_cr},
    {"line_sensyu", nullptr, &Style::line_sensyu},
    {"text_cr", &Style::text_cr},
    {"text_font", nullptr, &Style::text_font},
    {"text_fontsize", nullptr, &Style::text_fontsize},
    {"memo_cr", &Style::memo_cr},
    {"memo_font", nullptr, &Style::memo_font},
    {"memo_fontsize", nullptr, &Style::memo_fontsize},
};

// The index is also the index into the scale arrays: 1 is weekly, so "w" with "_x_haba_p" belongs
// to scale[1].
const char* const kPeriodLetters[4] = {"d", "w", "m", "y"};

// Null means the key is missing, while an empty value gives an empty string, which does replace a
// start value. The pointer belongs to the map entry and lasts only while that entry is unchanged.
const char* Find(const KoumokuRows& rows, const std::string& key)
{
    auto it = rows.find(key);
    return it == rows.end() ? nullptr : it->second.c_str();
}

void ReadStyleKey(const KoumokuRows& rows, const StyleKey& k, Style& style)
{
    const char* v = Find(rows, k.key);
    if (!v) return;
    if (k.colour) style.*k.colour = ConvertTCHARtoCR(v);
    if (k.text) style.*k.text = v;
    if (k.number) style.*k.number = std::atoi(v);
}

void WriteStyleKey(const StyleKey& k, const Style& style, KoumokuList& out)
{
    if (k.colour) out.emplace_back(k.key, ColourText(style.*k.colour));
    if (k.text) out.emplace_back(k.key, style.*k.text);
    if (k.number) out.emplace_back(k.key, std::to_string(style.*k.number));
}

// A present value that does not begin with a number reads as 0, not as the start value; only a
// missing key keeps that.
void ReadNumber(const KoumokuRows& rows, const char* key, int& out)
{
    if (const char* v = Find(rows, key)) out = std::atoi(v);
}

void ReadText(const KoumokuRows& rows, const char* key, std::string& out)
{
    if (const char* v = Find(rows, key)) out = v;
}

// 1 exactly when the value is "1"; a missing key leaves the start value.
void ReadFlag(const KoumokuRows& rows, const char* key, int& out)
{
    if (const char* v = Find(rows, key)) out = std::strcmp(v, "1") == 0 ? 1 : 0;
}

std::string Utf8(const std::string& sjis)
{
    // One Shift-JIS byte can grow to three UTF-8 bytes (half-width katakana), so 4 bytes need up
    // to 12 and one for the terminator. The resize afterwards cuts the string at the terminator,
    // so that no padding is stored with it.
    std::string out(sjis.size() * 3 + 1, '\0');
    if (!ConvSJIStoUTF(sjis.c_str(), out.data(), out.size())) return {};
    out.resize(std::strlen(out.c_str()));
    return out;
}

// Takes SQLite's column text, which is null for a NULL column and then gives an empty string.
// Shift-JIS text is never longer than its UTF-8 form, so the source length plus the terminator is
// room enough.
std::string Sjis(const unsigned char* utf8)
{
    if (!utf8) return {};
    const char* text = reinterpret_cast<const char*>(utf8);
    std::string out(std::strlen(text) + 1, '\0');
    if (!ConvUTFtoSJIS(text, out.data(), out.size())) return {};
    out.resize(std::strlen(out.c_str()));
    return out;
}

}  // namespace

// Compares whole texts byte for byte, so the name must be in the same encoding as the kSen
// constants, with their full-width blanks.
int SenStyleCode(const char* name)
{
    if (!name) return 0;
    if (std::strcmp(name, kSenSolid) == 0) return 1;
    if (std::strcmp(name, kSenDotted) == 0) return 2;
    if (std::strcmp(name, kSenDashed) == 0) return 3;
    return 0;
}

std::string ColourText(COLORREF colour)
{
    char text[32];
    // COLORREF keeps red in its lowest byte: 0xB76800 gives "0,104,183", not "183,104,0".
    std::snprintf(text, sizeof text, "%d,%d,%d", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

void ReadStartSettings(const KoumokuRows& rows, COLORREF chartBack, COLORREF hidukeSen, COLORREF nedanSen,
                       ChartStartSettings& out)
{
    Style& style = out.style;
    // The palette colours go in before the table is walked, so that a stored row overrides the
    // theme and a missing one leaves the theme's colour.
    style.grbuckcr = chartBack;
    style.hiduke_sencr = hidukeSen;
    style.nedan_sencr = nedanSen;
    ReadText(rows, "CreateDataPath", out.CreateDataPath);
    for (const StyleKey& k : kReadKeys) ReadStyleKey(rows, k, style);
    // The two copies below need the line colour to be final, so kToolKeys must list jyuji_sencr
    // before jyuji_fontcr and linesen_cr before linefont_cr. With "255,0,0" stored for jyuji_sencr
    // and no row for jyuji_fontcr, both end up red; a row for the label then still wins. The other
    // tools' label colours keep their own start values.
    for (const StyleKey& k : kToolKeys) {
        // A label colour without a row of its own follows its line colour.
        if (k.colour == &Style::jyuji_fontcr) style.jyuji_fontcr = style.jyuji_sencr;
        if (k.colour == &Style::linefont_cr) style.linefont_cr = style.linesen_cr;
        ReadStyleKey(rows, k, style);
    }
    for (int p = 0; p < 4; ++p) {
        ReadNumber(rows, (std::string(kPeriodLetters[p]) + "_x_haba_p").c_str(), style.scale[p].x_haba_p);
        ReadNumber(rows, (std::string(kPeriodLetters[p]) + "_y_ichimemori").c_str(), style.scale[p].y_ichimemori);
    }
    ReadNumber(rows, "codeauto_ch", out.CodeAutoCh);
    ReadNumber(rows, "sisuuauto_ch", out.SisuuAutoCh);
    ReadNumber(rows, "buckupcreate_ch", out.BuckupCreateCh);
    ReadText(rows, "kabuplusid", out.KabuPlusId);
    ReadText(rows, "kabupluspw", out.KabuPlusPwStored);
    ReadText(rows, "codelistcsvpath", out.CodeListCsvPath);
    ReadFlag(rows, "sync_korvanka_db", out.SyncKorvankaDb);
    ReadFlag(rows, "use_korvanka_day_data", out.UseKorvankaDayData);
    if (const char* v = Find(rows, "adpanel_view_type")) out.AdPanelViewType = AdPanelViewTypeFromText(v);
    // The match is exact and case-sensitive; "dark" or any other text leaves the theme that was
    // set before.
    if (const char* v = Find(rows, "colorThema")) {
        if (std::strcmp(v, "Light") == 0) out.ColorThema = 0;
        if (std::strcmp(v, "Dark") == 0) out.ColorThema = 1;
    }
}

int AdPanelViewTypeFromText(const char* text)
{
    if (!text) return 1;
    if (std::strcmp(text, "ADPANEL_WIDTH_TYPE_NOT_VIEW") == 0) return 0;
    if (std::strcmp(text, "ADPANEL_WIDTH_TYPE_LARGE_VIEW") == 0) return 2;
    return 1;
}

const char* AdPanelViewTypeText(int type)
{
    if (type == 0) return "ADPANEL_WIDTH_TYPE_NOT_VIEW";
    if (type == 2) return "ADPANEL_WIDTH_TYPE_LARGE_VIEW";
    return "ADPANEL_WIDTH_TYPE_VIEW";
}

// The rows of kReadKeys (chart colours and grid lines) are not among those written. The bar widths
// and price steps come from the `scale` argument, in the order of kPeriodLetters; daily.scale is
// not looked at.
KoumokuList ExitSettingRows(const ChartStyleSettings& daily, const ChartScale scale[4], int buckupCreateCh)
{
    KoumokuList rows;
    for (const StyleKey& k : kToolKeys) WriteStyleKey(k, daily, rows);
    for (int p = 0; p < 4; ++p) {
        rows.emplace_back(std::string(kPeriodLetters[p]) + "_x_haba_p", std::to_string(scale[p].x_haba_p));
        rows.emplace_back(std::string(kPeriodLetters[p]) + "_y_ichimemori", std::to_string(scale[p].y_ichimemori));
    }
    rows.emplace_back("buckupcreate_ch", std::to_string(buckupCreateCh));
    return rows;
}

std::string KabuPlusFromDate(int year, int month, int day)
{
    struct tm t {};
    // The fields may go out of range here, because _mktime64 normalises them in place: 2024-02-29
    // becomes day 30 of February 2023, which is 2023-03-02, and 2024-12-31 becomes day 32 of
    // December 2023, which is 2024-01-01.
    t.tm_year = year - 1 - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day + 1;
    t.tm_hour = 12;  // away from midnight, so no clock change moves the day
    t.tm_isdst = -1;
    _mktime64(&t);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

// Adds to `rows` without clearing it: a key already there is overwritten, and the last of several
// rows with one key wins. When stepping fails midway the result is false, but the rows read until
// then stay in the map.
bool ReadKoumokutb(sqlite3* db, KoumokuRows& rows)
{
    ZSqlStatement st(db, "select * from koumokutb;");
    if (!st) return false;
    const int columns = sqlite3_column_count(st.get());
    // The columns are found by name, so their order in the table and further columns do not
    // matter; without both names nothing is read.
    int key = -1, value = -1;
    for (int c = 0; c < columns; ++c) {
        const char* name = sqlite3_column_name(st.get(), c);
        if (std::strcmp(name, "koumoku") == 0) key = c;
        if (std::strcmp(name, "value") == 0) value = c;
    }
    if (key < 0 || value < 0) return false;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        // A NULL value must not enter the map: it would become an empty text and replace the start
        // value.
        if (sqlite3_column_type(st.get(), value) == SQLITE_NULL) continue;
        rows[Sjis(sqlite3_column_text(st.get(), key))] = Sjis(sqlite3_column_text(st.get(), value));
    }
    return rc == SQLITE_DONE;
}

bool WriteKoumokutb(sqlite3* db, const KoumokuList& rows)
{
    // BEGIN IMMEDIATE takes the write lock at once, so a database locked by another writer fails
    // here, before any row is touched.
    if (!db || sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    bool ok = true;
    {
        // The inner block destroys the statement before the transaction is ended. REPLACE
        // overwrites an old row only through a unique or primary key on koumoku; without one it
        // would add a second row.
        ZSqlStatement st(db, "REPLACE INTO 'koumokutb' (koumoku,value) values (?,?)");
        ok = static_cast<bool>(st);
        for (const auto& [key, value] : rows) {
            if (!ok) break;
            const std::string k = Utf8(key), v = Utf8(value);
            // SQLite refuses to bind to a statement that has been stepped and not reset, so the
            // reset comes first in each round; on the first it does nothing.
            sqlite3_reset(st.get());
            sqlite3_bind_text(st.get(), 1, k.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st.get(), 2, v.c_str(), -1, SQLITE_TRANSIENT);
            ok = sqlite3_step(st.get()) == SQLITE_DONE;
        }
    }
    // The first failed row ends the loop, and the rollback then also undoes the rows written
    // before it.
    sqlite3_exec(db, ok ? "COMMIT;" : "ROLLBACK;", nullptr, nullptr, nullptr);
    return ok;
}
