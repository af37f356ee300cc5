// The store program's settings in its settei.db (table koumokutb): the schedule of the
// update timer, the code-list source and the downloaders' time limit. A key without a
// row keeps its default. (The data server's accounts are read by ZServerAccount.h.)
#pragma once

#include <sqlite3.h>

#include <string>

// The thirteen timer keys in their order, and their defaults.
constexpr int kTimerKeyCount = 13;
extern const char* const kTimerKeys[kTimerKeyCount];
extern const char* const kTimerDefaults[kTimerKeyCount];
enum TimerKey {
    kActiveCh, kInitActiveCh, kDayRadio, kYoubiRadio,
    kSunCh, kMonCh, kTyuCh, kWedCh, kThuCh, kFriCh, kSatCh,
    kJiCb, kPunCb,
};

// The downloaders' time limit in seconds (a run past it is ended).
#define STORE_SETTING_FETCH_TIMEOUT "fetch_timeout_sec"
constexpr int kDefaultFetchTimeoutSec = 600;
// The time limit in seconds of the downloader run that answers a today's-bar request:
// the chart waits for it.
#define STORE_SETTING_TODAY_TIMEOUT "today_timeout_sec"
constexpr int kDefaultTodayTimeoutSec = 30;

struct StoreSettings {
    int codeAuto = 1;              // codeauto_ch
    std::string codeListCsvPath;   // codelistcsvpath; the default list when codeAuto is not 0
    std::string timer[kTimerKeyCount];
    int fetchTimeoutSec = kDefaultFetchTimeoutSec;
    int todayTimeoutSec = kDefaultTodayTimeoutSec;
    StoreSettings();
};

// Reads the rows of koumokutb over the defaults. When the table cannot be read it is
// created empty and the defaults stay; false then.
bool ReadStoreSettings(sqlite3* settei, const std::string& defaultCodeList, StoreSettings& out);
