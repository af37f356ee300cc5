// The store program's settings in its settei.db (table koumokutb): the schedule of the
// update timer, the code-list source, the downloaders' time limit, and the data
// server's accounts. A key without a row keeps its default.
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

struct StoreSettings {
    int codeAuto = 1;              // codeauto_ch
    std::string codeListCsvPath;   // codelistcsvpath; the default list when codeAuto is not 0
    std::string timer[kTimerKeyCount];
    int fetchTimeoutSec = kDefaultFetchTimeoutSec;
    StoreSettings();
};

// Reads the rows of koumokutb over the defaults. When the table cannot be read it is
// created empty and the defaults stay; false then.
bool ReadStoreSettings(sqlite3* settei, const std::string& defaultCodeList, StoreSettings& out);

// The data server and its two accounts. A missing row means the built-in value.
struct StoreServerAccounts {
    std::string host;
    std::string port;
    std::string dataUser;
    std::string dataPassword;
    std::string updateUser;
    std::string updatePassword;
    std::string pinSha256;
    std::string websiteHost;
};
StoreServerAccounts BuiltInServerAccounts();
// The accounts as the settings give them (null: the built-in values). The host, port,
// user names, pin and web-site host are read from their rows; the passwords are the
// built-in ones until the protected settings are read here.
StoreServerAccounts ReadServerAccounts(sqlite3* settei);
