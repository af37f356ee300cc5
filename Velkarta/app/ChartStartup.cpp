/*
 * Moves settings, reference data and graph data between the application object and the program's
 * databases, CSV files and data server at start-up and exit. ReadSettings must run first: it
 * stores the server accounts that ApplyStartSettings and ServerSyncStep use, and fills the start
 * values that ApplyStartSettings copies over. The sync then fetches the CSV files which the later
 * steps load into tables and lists. A step whose database does not open leaves its data as it was.
 * The update check alone runs on a thread of its own, with its handle and stop flag in the
 * application object.
 */
#include "ChartStartup.h"

#include <shlobj.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "Shared/DataServerSync.h"
#include "Shared/UpdaterStart.h"
#include "ZDateText.h"
#include "ZFileFolder.h"
#include "ZFileListX.h"
#include "ZProtectedText.h"
#include "ZSjisText.h"
#include "ZSqlApliRect.h"
#include "ZSqlElement.h"
#include "ZUpdateCheck.h"
#include "model/BunsekiList.h"
#include "model/ChartApliElement.h"
#include "model/ChartDocument.h"
#include "model/ChartFiles.h"
#include "model/CodeList.h"
#include "model/GraphDataStore.h"
#include "model/StepDatabase.h"
#include "ui/StatusBar.h"
#include "view/HomePanel.h"

namespace {

// The program files the update check compares with the server's, in this order.
const char* const kProgramFiles[] = {"ZSetting.dll", "ZFC.dll", "sqlite3.dll", "ZWebView.dll",
                                     "WebView2Loader.dll", "Velkarta.exe"};

const char kCreateKoumokutb[] = "CREATE TABLE 'koumokutb' (koumoku TEXT primary key,value TEXT,sonota1 TEXT);";

}  // namespace

std::string ApplicationFolder(const char* title)
{
    char appData[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    return std::string(appData) + "\\" + (title ? title : "");
}

bool ReadSettings(ChartApliElement* a, ChartStartSettings& start)
{
    ZSqlElement* settei = a->GetSetteiSqlElm();
    KoumokuRows rows;
    bool opened = SQL_Open(a->GetSetteiDbFilePath(), settei->GetDb()) == SQLITE_OK;
    if (opened) {
        sqlite3* db = *settei->GetDb();
        SqlInitApriRect(settei, a->GetApliWRC());
        // A false result is taken as a missing table, which is then created so that later writes
        // find it.
        if (!ReadKoumokutb(db, rows)) sqlite3_exec(db, kCreateKoumokutb, nullptr, nullptr, nullptr);
        a->GetServerAccounts() = ZReadServerAccounts(db);
        std::string password;
        ZReadProtectedSetting(db, "kabupluspw", password);
        // The password goes only through the protected reader. Its row is removed so that
        // ReadStartSettings never gets it among the ordinary values, and the local copy is wiped
        // once handed over.
        rows.erase("kabupluspw");
        a->SetKabuPlusPw(password.c_str());
        SecureZeroMemory(password.data(), password.size());
    }
    // SQLite can leave a handle behind even when opening fails, so the handle decides about
    // closing, not the result of the open.
    if (*settei->GetDb()) SQL_Close(settei);
    // Runs without the database as well, then on empty rows.
    ReadStartSettings(rows, a->ChartBackCr, a->ChartHidukeSenCr, a->ChartNedanSenCr, start);
    return opened;
}

void ApplyStartSettings(ChartApliElement* a, const ChartStartSettings& start)
{
    if (!start.CreateDataPath.empty()) a->SetDataFolderPath(start.CreateDataPath.c_str());
    a->StartStyle = start.style;
    a->SetSenStyleX(start.style.x_sen_cb.c_str());
    a->SetSenStyleY(start.style.y_sen_cb.c_str());
    for (int p = 0; p < 4; ++p) a->CurrentScale[p] = start.style.scale[p];
    a->CodeAutoCh = start.CodeAutoCh;
    a->SisuuAutoCh = start.SisuuAutoCh;
    a->BuckupCreateCh = start.BuckupCreateCh;
    a->SetKabuPlusId(start.KabuPlusId.c_str());
    if (!start.CodeListCsvPath.empty()) a->SetCodeListCsvPath(start.CodeListCsvPath.c_str());
    // Must follow the saved path, because the server's list wins. With CodeAutoCh 1 and a saved
    // path of the user's own, the saved path is set first and replaced here; with 0 it stays. An
    // empty saved path leaves the one already set.
    if (a->CodeAutoCh != 0) a->SetCodeListCsvPath(a->GetServerCodeListCsvPath());
    a->SyncKorvankaDb = start.SyncKorvankaDb;
    a->UseKorvankaDayData = start.UseKorvankaDayData;
    a->AdPanelViewType = start.AdPanelViewType;
    a->ColorThema = start.ColorThema;
    ZApplyUpdateAccount(a->GetServerAccounts(), a);
}

const ChartStyleSettings& StartStyle(ChartApliElement* a) { return a->StartStyle; }

namespace {

// The sync's log lines go to the program's log, its status texts to the status bar.
class ChartSyncReporter : public DataSyncReporter {
public:
    explicit ChartSyncReporter(ChartApliElement* apli) : apli(apli) {}
    void Log(const char* line) override { apli->UpdLog(line); }
    void Status(const char* text) override
    {
        // The bar is looked up for each text, because MainPanel takes its pointer out of the
        // application object when it is destroyed; texts that come without a bar are dropped.
        if (StatusBar* bar = apli->GetStatusBar()) bar->ShowStatus(text);
    }

private:
    ChartApliElement* apli;
};

}  // namespace

void ServerSyncStep(ChartApliElement* a)
{
    // The session is given a plain pointer to the reporter, so the reporter is made first and kept
    // in the application object beside it.
    a->SyncReporter = std::make_unique<ChartSyncReporter>(a);
    const ZServerAccounts& accounts = a->GetServerAccounts();
    DataServerLogin login{accounts.host, accounts.port, accounts.dataUser, accounts.dataPassword, accounts.pinSha256};
    a->DataSession = std::make_unique<DataServerSession>(login, a->SyncReporter.get());
    // Wipes this function's own copy of the password once the session has been built from it.
    SecureZeroMemory(login.password.data(), login.password.size());
    std::vector<DataSyncItem> items = {
        {true, "/marketday", "", a->GetMarketdayFolderPath()},
        {false, "/others", "bunkatsudata.csv", a->GetOthersFolderPath()},
        {false, "/others", "bunseki.csv", a->GetOthersFolderPath()},
    };
    // At 0 the user's own file stays in use, so the server's list is not fetched.
    if (a->CodeAutoCh == 1) items.push_back({false, "/others", "code_info.csv", a->GetOthersFolderPath()});
    SyncServerData(*a->DataSession, items);
}

void EndServerSession(ChartApliElement* a)
{
    if (!a->DataSession) return;
    a->DataSession->CloseAtExit();
    // Dropping the session makes a second call do nothing.
    a->DataSession.reset();
}

void StartUpdateCheck(ChartApliElement* a)
{
    // The text and the stop flag are reset before the thread exists, since afterwards both threads
    // could touch them.
    a->NeedUpdateFileStr[0] = '\0';
    a->StopRequested = 0;
    for (const char* name : kProgramFiles) a->UpdateCheckFileList->CreateElm()->SetFileName(name);
    // The cast matters: the thread gets an untyped pointer, and the ZUpdateCheckData part may lie
    // at another address than the whole object.
    a->UpdateThreadHandle =
        CreateThread(nullptr, 0, SSL_CreateNeedUpdateThread, static_cast<ZUpdateCheckData*>(a), 0, nullptr);
}

bool EndUpdateCheck(ChartApliElement* a, bool stop, DWORD waitMs)
{
    // With no thread started, or after an earlier call, there is nothing to wait for and the
    // answer is true. The first result therefore has to be kept by a caller that needs it.
    HANDLE& thread = a->UpdateThreadHandle;
    if (!thread) return true;
    if (stop) a->StopRequested = 1;
    const bool ended = WaitForSingleObject(thread, waitMs) == WAIT_OBJECT_0;
    // Closing the handle does not end the thread. A thread that outlasts the wait runs on, and so
    // the stop flag below is cleared only when it has really ended.
    CloseHandle(thread);
    thread = nullptr;
    if (ended) a->StopRequested = 0;
    return ended;
}

void RefreshBunsekiTb(ChartApliElement* a)
{
    StepDatabase bunseki(a->GetBunsekiDbPath());
    if (!bunseki) return;
    const std::string log = RefreshBunsekiFromFile(bunseki.db(), a->GetBunsekiCsvPath());
    if (!log.empty()) a->UpdLog(log.c_str());
    // Runs whatever the refresh reported, so the rows already in the table are still loaded.
    LoadBunsekiTb(a->GetBunsekiList(), bunseki.get());
}

void ReadRecentFiles(ChartApliElement* a)
{
    StepDatabase history(a->GetFileOpenHisDbPath());
    if (!history) return;
    // Made before the read, so a first run finds an empty table instead of none.
    CreateFileOpenTable(history.db());
    a->GetRecentFileList() = RecentFiles(history.db());
}

void CreateSearchHistory(ChartApliElement* a)
{
    StepDatabase history(a->GetSearchHisDbPath());
    if (history) CreateSearchHistoryTable(history.db());
}

void RecordUsedFile(ChartApliElement* a, const char* path)
{
    StepDatabase history(a->GetFileOpenHisDbPath());
    if (history) a->GetRecentFileList() = RecordRecentFile(history.db(), path, ZGetNow());
}

void ReadMasterCodeList(ChartApliElement* a)
{
    const char* path = a->GetCodeListCsvPath();
    // A missing file leaves the list as it is and is not logged.
    if (!isliveFile(path)) return;
    const std::string refused = CodeListRefusal(path, ReadCodeInfoCsv(a->GetMasterCodeList(), path));
    if (!refused.empty()) a->UpdLog(refused.c_str());
}

void ReloadCodeLists(ChartApliElement* a)
{
    // The favourites are collected first, because the copy below replaces the list that holds
    // them. Split ratios and favourite marks go on after the copy, as both belong to the working
    // list. The ratios are read again from their file, and the step is left out when that file is
    // missing.
    const std::vector<std::string> favourites = FavouriteCodes(a->GetCodeList());
    a->GetMasterCodeList()->Release();
    ReadMasterCodeList(a);
    CopyCodeList(a->GetCodeList(), a->GetMasterCodeList());
    if (isliveFile(a->GetBunkatsuCsvPath())) ReadBunkatsuCsv(a->GetCodeList(), a->GetBunkatsuCsvPath(), "UTF-8", ',');
    ApplyFavouriteCodes(a->GetCodeList(), favourites);
}

void SaveSettingsAtExit(ChartApliElement* a, const ChartStyleSettings& daily)
{
    ZSqlElement* settei = a->GetSetteiSqlElm();
    if (SQL_Open(a->GetSetteiDbFilePath(), settei->GetDb()) == SQLITE_OK) {
        // Saves the rectangle held in the application object, without asking the window.
        SqlUpdateApriRect(settei, a->GetApliWRC());
        if (!WriteKoumokutb(*settei->GetDb(), ExitSettingRows(daily, daily.scale, a->BuckupCreateCh)))
            a->UpdLog("終了時の設定を保存できませんでした");
    }
    if (*settei->GetDb()) SQL_Close(settei);
}

void SaveGraphDataAtExit(ChartApliElement* a)
{
    if (!*a->GetGraphDataMemSqlElm()->GetDb()) return;
    // After a partial load the memory database lacks rows that the file still has, and saving it
    // would lose them.
    if (!a->GraphDataWhole) {
        a->UpdLog("graphdata.vkd を読み込めなかったため、保存しませんでした");
        return;
    }
    // Has to come before the save, so that the scales now shown are in what is written.
    SaveShownScales(a);
    if (!SaveGraphDataFromMemory(a->GetGraphDataMemSqlElm(), a->GetGraphDataPath()))
        a->UpdLog("graphdata.vkd を保存できませんでした");
}

void StartRequestedUpdater(ChartApliElement* a)
{
    std::string why;
    if (!StartUpdater("Velkarta", *a, a->UpdaterFiles, why))
        a->UpdLog(("更新プログラムを起動しませんでした: " + why).c_str());
}
