/*
 * Reads the store's settings from the key and value rows of koumokutb. A StoreSettings starts with
 * its defaults, and ReadStoreSettings writes over a field only when ReadText finds a value, so
 * missing rows need no handling of their own.
 */
#include "StoreSettings.h"

#include <cstdlib>
#include <cstring>

#include "ZCodeConv.h"
#include "ZSqlStatement.h"

// The position of a key is its TimerKey value and also the index into kTimerDefaults and
// StoreSettings::timer, so all of them must change together. Positions 11 and 12 hold "17" and
// "00", a start at 17:00.
const char* const kTimerKeys[kTimerKeyCount] = {"active_ch", "init_active_ch", "day_radio", "youbi_radio",
                                                "sun_ch",    "mon_ch",         "tyu_ch",    "wed_ch",
                                                "thu_ch",    "fri_ch",         "sat_ch",    "ji_cb",
                                                "pun_cb"};
const char* const kTimerDefaults[kTimerKeyCount] = {"1", "1", "1", "0", "0", "0", "0",
                                                    "0", "0", "0", "0", "17", "00"};

StoreSettings::StoreSettings()
{
    for (int i = 0; i < kTimerKeyCount; ++i) timer[i] = kTimerDefaults[i];
}

namespace {

// On a missing row, a NULL or a failed conversion, value is left untouched; the timer loop below
// relies on this to keep its defaults.
bool ReadText(sqlite3* db, const char* key, std::string& value)
{
    ZSqlStatement st(db, "SELECT value FROM koumokutb WHERE koumoku = ?;");
    if (!st) return false;
    sqlite3_bind_text(st.get(), 1, key, -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st.get()) != SQLITE_ROW || sqlite3_column_type(st.get(), 0) == SQLITE_NULL) return false;
    // settei.db holds UTF-8; the settings are Shift-JIS from here on (paths among them).
    const char* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    std::string sjis(std::strlen(utf8) + 1, '\0');
    if (!ConvUTFtoSJIS(utf8, sjis.data(), sjis.size())) return false;
    sjis.resize(std::strlen(sjis.c_str()));
    value = sjis;
    return true;
}

}  // namespace

bool ReadStoreSettings(sqlite3* settei, const std::string& defaultCodeList, StoreSettings& out)
{
    out.codeListCsvPath = defaultCodeList;
    ZSqlStatement probe(settei, "SELECT koumoku, value FROM koumokutb;");
    if (!probe) {
        sqlite3_exec(settei, "CREATE TABLE 'koumokutb' (koumoku TEXT primary key,value TEXT,sonota1 TEXT);", nullptr,
                     nullptr, nullptr);
        return false;
    }
    std::string text;
    if (ReadText(settei, "codeauto_ch", text)) out.codeAuto = atoi(text.c_str());
    if (ReadText(settei, "codelistcsvpath", text)) out.codeListCsvPath = text;
    // This has to follow both reads: a codeAuto other than 0 overrides a stored path.
    if (out.codeAuto != 0) out.codeListCsvPath = defaultCodeList;
    for (int i = 0; i < kTimerKeyCount; ++i) ReadText(settei, kTimerKeys[i], out.timer[i]);
    // atoi gives 0 for text that is not a number, so the test turns that away together with zero
    // and negative limits: "45" sets 45, while "abc" leaves the 600 default.
    if (ReadText(settei, STORE_SETTING_FETCH_TIMEOUT, text) && atoi(text.c_str()) > 0)
        out.fetchTimeoutSec = atoi(text.c_str());
    if (ReadText(settei, STORE_SETTING_TODAY_TIMEOUT, text) && atoi(text.c_str()) > 0)
        out.todayTimeoutSec = atoi(text.c_str());
    return true;
}
