// The chart program's application object: the one object every panel of Velkarta reaches
// through its application-object pointer. On top of the framework's ZApliElement (theme
// colours, paths, the update account and update-check result, the shared pop-ups, the
// log) it holds the program's databases and their paths, its code lists and settings, the
// data-server connection, the chart document's databases, its loading pop-ups and menu
// icons, the light and dark palette (ChartPalette), and the links to the windows that the
// workers report through.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ChartPalette.h"
#include "ChartSettings.h"
#include "ZApliElement.h"
#include "ZServerAccount.h"
#include "ZUpdateCheck.h"

class BunsekiList;
class CodeElm;
class CodeList;
class DataServerSession;
class DataSyncReporter;
class StatusBar;
class ZSpinner;
class ZSqlElement;
class ZYomikomiPopupX2;
struct ZSSL;
struct ZSSL_CTX;

// Drawing tools (DrawTool): 0 none, then in the order of the drawing-tool menu.
enum ChartDrawTool {
    DRAWTOOL_NONE = 0,
    DRAWTOOL_JYUJI = 1,        // 十字線
    DRAWTOOL_NEHABA_TIME = 2,  // 値幅時間
    DRAWTOOL_TAKAYASU = 3,     // 高安値表示
    DRAWTOOL_NISSUU = 4,       // 日数計算
    DRAWTOOL_NEHABA = 5,       // 値幅計算
    DRAWTOOL_LINE = 6,         // 直線
    DRAWTOOL_TEXT = 7,         // テキスト
    DRAWTOOL_MEMO = 8,         // メモ
    DRAWTOOL_SELECT = 9,       // 選択ツール
};

// The menu icons of the program's resources, in ChartApliElement::MenuIcon order.
enum ChartMenuIcon { MENUICON_110, MENUICON_111, MENUICON_112, MENUICON_114, MENUICON_115, MENUICON_144,
                     MENUICON_146, MENUICON_COUNT };

#define CHART_PATH(name)                               \
    char* Get##name() { return name; }                 \
    void Set##name(const char* text) { CopyPath(name, sizeof name, text); }

class ChartApliElement : public ZApliElement, public ChartPalette {
public:
    // `program` is the module whose icons the menus show (null: this process's program).
    explicit ChartApliElement(HINSTANCE program = nullptr);
    // Frees the loading pop-ups, closes the open databases and deletes the lists. The
    // data-server connection and the TLS context are closed by shutdown before.
    ~ChartApliElement() override;

    ZSqlElement* GetSetteiSqlElm() const { return SetteiSqlElm; }
    CodeList* GetCodeList() const { return CodeListPtr; }
    CodeList* GetMasterCodeList() const { return MasterCodeList; }
    BunsekiList* GetBunsekiList() const { return BunsekiListPtr; }
    CodeElm* GetCurrentCode() const { return CurrentCode; }
    void SetCurrentCode(CodeElm* code) { CurrentCode = code; }

    CHART_PATH(DataFolderPath)
    CHART_PATH(CodeFolderPath)
    CHART_PATH(MarketdayFolderPath)
    CHART_PATH(CtrlFolderPath)
    CHART_PATH(OthersFolderPath)
    CHART_PATH(CodeListCsvPath)
    CHART_PATH(ServerCodeListCsvPath)
    CHART_PATH(BunkatsuCsvPath)
    CHART_PATH(BunsekiCsvPath)
    CHART_PATH(BunsekiDbPath)
    CHART_PATH(FileOpenHisDbPath)
    CHART_PATH(SearchHisDbPath)
    CHART_PATH(ChartDocPath)
    CHART_PATH(GraphDataPath)
    CHART_PATH(KabukaFolderPath)
    CHART_PATH(KabuPlusId)
    CHART_PATH(KabuPlusPw)
    CHART_PATH(SenStyleX)
    CHART_PATH(SenStyleY)

    const char* GetYearStr() const { return YearStr; }
    const char* GetTodayDate() const { return TodayDate; }
    const char* GetKabuPlusFromDate() const { return KabuPlusFromDateText; }
    const char* GetGraphDataFileName() const { return GraphDataFileName; }

    ZYomikomiPopupX2* GetYomikomiPopup(int i) const { return YomikomiPopups[i]; }
    ZSqlElement* GetChartDocSqlElm() const { return ChartDocSqlElm; }
    ZSqlElement* GetChartDocMemSqlElm() const { return ChartDocMemSqlElm; }
    ZSqlElement* GetGraphDataSqlElm() const { return GraphDataSqlElm; }
    ZSqlElement* GetGraphDataMemSqlElm() const { return GraphDataMemSqlElm; }
    ZSqlElement* GetKabukaSqlElm() const { return KabukaSqlElm; }
    HICON GetMenuIcon(ChartMenuIcon which) const { return MenuIcons[which]; }

    // The recently used chart documents, newest first (at most five).
    std::vector<std::string>& GetRecentFileList() { return RecentFileList; }

    // The maker's servers (settings with built-in values).
    ZServerAccounts& GetServerAccounts() { return Accounts; }

    // Windows the workers report through: the main panel's status bar and the title
    // bar's spinner (ZSPINNER_START and ZSPINNER_STOP are posted to it).
    ::StatusBar* GetStatusBar() const { return StatusBarPtr; }
    void SetStatusBar(::StatusBar* bar) { StatusBarPtr = bar; }
    ZSpinner* GetTitleSpinner() const { return TitleSpinner; }
    // The web site's host (setting "website_host").
    const char* GetWebsiteHost() { return Accounts.websiteHost.c_str(); }
    void SetTitleSpinner(ZSpinner* spinner) { TitleSpinner = spinner; }

    // The notice the version page shows under the title.
    const char* GetNoticeText() const { return NoticeText; }

    // Program state that the panels share.
    int CodeAutoCh = 1;
    int SisuuAutoCh = 1;
    int BuckupCreateCh = 1;
    int SyncKorvankaDb = 1;
    int UseKorvankaDayData = 1;
    int AdPanelViewType = 1;  // side browser: 0 hidden, 1 shown, 2 wide
    int DrawTool = DRAWTOOL_NONE;
    int OkiniMode = 0;        // 1 while navigation walks the favourites
    int ColorThema = CHART_THEMA_LIGHT;
    int UpdateRequested = 0;  // the user chose the software update: shutdown starts the updater
    // What arrived of the updater's files when the update was chosen.
    std::vector<ZUpdaterFileRecord> UpdaterFiles;
    HANDLE ChartDocThread = nullptr;
    // graphdata.vkd was read whole into memory at start-up: only then does the exit write
    // the memory copy back over the file (a load cut short holds only this run's codes).
    bool GraphDataWhole = false;

    // The chart styles the settings gave at start-up (ChartHome::ApplyStyleSettings).
    ChartStyleSettings StartStyle;

    // Per period (daily, weekly, monthly, yearly): the chart's bar width and price scale
    // step, which the home panel points here, and the price step the chart remembers
    // (0: none).
    int* XHabaRef[4] = {nullptr, nullptr, nullptr, nullptr};
    int* YIchimemoriRef[4] = {nullptr, nullptr, nullptr, nullptr};
    int RememberedStep[4] = {0, 0, 0, 0};

    // Bar width and price scale step of the current code's four charts, and the four
    // extra values of its graphdata_tb row (sonota1 to sonota4).
    ChartScale CurrentScale[4];
    int CurrentSonota[4] = {0, 0, 0, 0};
    // The code whose graphdata_tb row those were read from ("" before the first load is
    // shown): they are saved under it, whatever code is current meanwhile.
    std::string ScaleCode;

    // The data server's session that the start-up sync leaves open (its control
    // connection), closed at exit; the program's TLS client context.
    std::unique_ptr<DataServerSession> DataSession;
    std::unique_ptr<DataSyncReporter> SyncReporter;
    ZSSL_CTX* SslCtx = nullptr;

    ChartApliElement(const ChartApliElement&) = delete;
    ChartApliElement& operator=(const ChartApliElement&) = delete;

private:
    static void CopyPath(char* dst, size_t size, const char* text);
    void LoadMenuIcons(HINSTANCE program);

    ZSqlElement* SetteiSqlElm;
    char YearStr[8] = {};
    char TodayDate[32] = {};
    char KabuPlusFromDateText[32] = {};
    CodeElm* CurrentCode = nullptr;
    CodeList* CodeListPtr;
    CodeList* MasterCodeList;
    BunsekiList* BunsekiListPtr;
    char DataFolderPath[520] = {};
    char CodeFolderPath[260] = {};
    char MarketdayFolderPath[260] = {};
    char CtrlFolderPath[260] = {};
    char OthersFolderPath[260] = {};
    char CodeListCsvPath[260] = {};
    char ServerCodeListCsvPath[260] = {};
    char BunkatsuCsvPath[260] = {};
    char BunsekiCsvPath[260] = {};
    char BunsekiDbPath[260] = {};
    char FileOpenHisDbPath[260] = {};
    char SearchHisDbPath[260] = {};
    ZYomikomiPopupX2* YomikomiPopups[4] = {};
    std::vector<std::string> RecentFileList;
    ZServerAccounts Accounts;
    char ChartDocPath[260] = {};
    ZSqlElement* ChartDocSqlElm;
    ZSqlElement* ChartDocMemSqlElm;
    char SenStyleX[260] = {};
    char SenStyleY[260] = {};
    char GraphDataFileName[260] = {};
    char GraphDataPath[260] = {};
    ZSqlElement* GraphDataSqlElm;
    ZSqlElement* GraphDataMemSqlElm;
    char KabukaFolderPath[520] = {};
    ZSqlElement* KabukaSqlElm;
    char KabuPlusId[260] = {};
    char KabuPlusPw[260] = {};
    HICON MenuIcons[MENUICON_COUNT] = {};
    ZSpinner* TitleSpinner = nullptr;
    ::StatusBar* StatusBarPtr = nullptr;
    char NoticeText[4096] = {};
};

#undef CHART_PATH
