// The store program's application object: its folders and files, the data server's
// accounts, the settings (code list, timer schedule, downloaders' time limit), the one
// read-write connection to kabuka.db, the code list, the tray-icon records, the pipe
// server, the update flags and the run-button colours of its pages.
#pragma once

#include <winsock2.h>
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <vector>

#include "StoreSettings.h"
#include "ZApliElement.h"
#include "ZServerAccount.h"
#include "ZUpdateCheck.h"

class CodeList;
class Colorable;
class PipeServer;
class ZControlList;
class ZFileListX;
class ZSpinner;
class ZSqlElement;

// The window's place on a first start (left, top, right, bottom): down and right of where
// the chart program's window first opens (100, 100), so that neither covers the other
// exactly when both run.
constexpr RECT kStoreFirstPlace{180, 160, 1080, 860};

class StoreApliElement : public ZApliElement {
public:
    // Fills the base's update account with the built-in values and the fields with
    // their defaults.
    StoreApliElement();
    // Closes kabuka.db when open, then frees what it owns.
    ~StoreApliElement();

    char CodeListCsvPath[260] = {};
    char OthersFolderPath[260] = {};
    char DefaultCodeListCsvPath[260] = {};
    char MarketDayFolderPath[260] = {};
    char DataFolderPath[260] = {};
    CodeList* GetCodeList() const { return codeList_.get(); }
    int CodeAutoFlag = 1;
    int UpdateRequested = 0;
    WSADATA WsaData{};
    NOTIFYICONDATAA TrayIconData{};
    NOTIFYICONDATAA BusyTrayIconData{};
    ZSqlElement* GetKabukaSqlElm() const { return kabukaSqlElm_.get(); }
    char KabukaDbFolderPath[260] = {};
    char UpdatingMarkerPath[260] = {};
    // The data server and its accounts (data account: the start-up sync).
    ZServerAccounts Accounts;
    ZControlList* GetUpdateControlList() const { return updateControlList_.get(); }
    char TimerSettings[kTimerKeyCount][260] = {};
    unsigned int ScheduleInterval = 60000;
    unsigned int StartupUpdateDelay = 180000;
    int FetchTimeoutSec = kDefaultFetchTimeoutSec;
    int TodayTimeoutSec = kDefaultTodayTimeoutSec;
    std::unique_ptr<PipeServer> Pipe;
    char IndexFallbackFlag[260] = "1";
    char ChartSyncFlag[260] = "1";
    ZSpinner* BusySpinner = nullptr;  // the title bar's, not owned
    char VersionText[65536] = {};
    int StartupUpdateFlag = 0;
    // The update check's run (StoreUpdater.h): its thread and its record of its own, and
    // the updater's files fetched when the user chose the update.
    HANDLE UpdateCheckThread = nullptr;
    ZUpdateCheckData* UpdateCheck = nullptr;
    std::unique_ptr<ZFileListX> UpdateCheckFiles;
    std::vector<ZUpdaterFileRecord> UpdaterFiles;
    Colorable* GetExecButtonBkCr() const { return execButtonBkCr_.get(); }
    Colorable* GetExecButtonPenCr() const { return execButtonPenCr_.get(); }
    Colorable* GetExecButtonFontCr() const { return execButtonFontCr_.get(); }

    // Copies the settings read at start-up into the fields.
    void ApplySettings(const StoreSettings& settings);
    // The accounts into the fields, and the update account into the update check's
    // record.
    void ApplyAccounts(const ZServerAccounts& accounts);

    StoreApliElement(const StoreApliElement&) = delete;
    StoreApliElement& operator=(const StoreApliElement&) = delete;

private:
    std::unique_ptr<CodeList> codeList_;
    std::unique_ptr<ZSqlElement> kabukaSqlElm_;
    std::unique_ptr<ZControlList> updateControlList_;
    std::unique_ptr<Colorable> execButtonBkCr_, execButtonPenCr_, execButtonFontCr_;
};
