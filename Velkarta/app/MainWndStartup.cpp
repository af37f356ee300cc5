// The chart program's start-up, inside the main window's WM_CREATE: an ordered list of
// named steps, each written to the log once the log is open.
#include <winsock2.h>
#include <windows.h>
#include <shlobj.h>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "ChartStartup.h"
#include "IconBank.h"
#include "MainPanel.h"
#include "MainWnd.h"
#include "ShadowPanel.h"
#include "TitleBar.h"
#include "ZApliWindow.h"
#include "ZCarenderPopup.h"
#include "ZComboPopup.h"
#include "ZControl.h"
#include "ZDateText.h"
#include "ZFileFolder.h"
#include "ZFileListX.h"
#include "ZFtpSocket.h"
#include "ZModalHook.h"
#include "ZNetLog.h"
#include "ZProtectedText.h"
#include "ZSizeBar.h"
#include "ZSjisText.h"
#include "ZSplashWindow.h"
#include "ZSqlApliRect.h"
#include "ZSqlElement.h"
#include "ZUpdateCheck.h"
#include "ZYomikomiPopup.h"
#include "model/ChartApliElement.h"
#include "model/ChartFiles.h"
#include "model/ChartSettings.h"
#include "model/CodeList.h"
#include "model/DataLog.h"
#include "model/KabukaBackup.h"
#include "model/KabukaDb.h"
#include "view/ChartHome.h"
#include "zssl.h"

namespace {

// Age limit for log lines: OpenLog turns it into a cut-off date for PruneLog, so with 3 a start in
// June gives a cut-off in March.
constexpr int kLogMonths = 3;
// What the start found of a backup or restore cut short, for the log and the user, and
// what the move of an older installation's folder did, for the log and (what it put out
// of use) the user; the move's lists get what the start made once the start is done.
std::string g_recovery;
// Set by Folders while the log is still closed and written out by OpenLog. It stays empty, and no
// line is written, when Folders skips the move.
std::string g_oldLayout;
// Lives from Folders to Finish, which records and reports it and then resets it.
OldLayoutMove g_move;
constexpr int kSplashWindowTotal = 611;
// An array rather than a literal, because it converts to a plain char* without the cast a literal
// would need.
char g_empty[] = "";

std::string Join(const char* folder, const char* name) { return std::string(folder) + "\\" + name; }

// Does nothing until the Splash step has made the window. InvalidateRect only marks the window for
// repainting, so a new caption shows once its WM_PAINT is handled. Every caller in this file
// passes a literal, which keeps the pointer valid for as long as the program runs.
void SetSplash(MainWndState& s, const char* caption)
{
    if (!s.splash) return;
    s.splash->SetCaption(const_cast<char*>(caption));
    if (s.splash->GetHWND()) InvalidateRect(s.splash->GetHWND(), nullptr, FALSE);
}

// ---- steps ----

void ApplicationObject(MainWndState& s)
{
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(s.hwnd, GWLP_HINSTANCE));
    s.apli = new ChartApliElement(inst);
    ChartApliElement* a = s.apli;
    a->SetApliTitle(GetApliTitle());
    a->SetVersion("Ver1.9.5");
    // A COLORREF is 0x00BBGGRR, blue first: the accent 0xB76800 has blue B7, green 68 and red 00,
    // so it is a strong blue and not a brown.
    const COLORREF panel = a->ExtCr2, text = 0x777777, accent = 0xB76800;
    a->SetDlgCr(panel);
    a->SetSizeBarCr(panel);
    a->SetTabDefCr(panel);
    a->SetDlgFontCr(text);
    a->SetDlgItemCr(text);
    a->SetTabFontDefCr(text);
    a->SetHInst(inst);
    a->SetTabOverCr(0xE4E4E4);
    a->SetTabFontOverCr(accent);
    a->SetTabFontSelectCr(accent);
    a->SetPlogressCr(accent);
    a->SetMenuCr(0xFAFAFA);
    ZApliElement::SetApliThema1Cr(accent);
    ZApliElement::SetApliThema2Cr(0xF1E2BB);
    ZApliElement::SetApliThema3Cr(0x780604);
    ZApliElement::SetApliThema4Cr(0xFFF8F0);
    ZApliElement::SetApliThema5Cr(0xFFF8F8);
    ZApliElement::SetApliThema6Cr(0xFFFFF0);
    ZApliElement::SetApliThema7Cr(0xDEC4B0);
    // Reads back the first theme colour, so it has to stay after the SetApliThema1Cr call above.
    a->SetBTabPenSelectCr(ZApliElement::GetApliThema1Cr());
    a->SetApliIcon(LoadIconA(inst, MAKEINTRESOURCEA(107)));
    a->GetShadowPanel()->SetCrKey(0);
    // The lambdas capture nothing, which lets them convert to plain function pointers; the object
    // travels as the context argument instead. It must therefore outlive the writers:
    // OnMainWndDestroy takes the net log's writer away before it deletes the object.
    SetDataLogWriter([](void* apli, const char* line) { static_cast<ChartApliElement*>(apli)->UpdLog(line); }, a);
    // The framework's own lines (a server name skipped, a dropped file's path too long) go
    // to the same log.
    ZSetNetLogWriter([](void* apli, const char* line) { static_cast<ChartApliElement*>(apli)->UpdLog(line); }, a);
}

void Splash(MainWndState& s)
{
    // The state keeps the handle because the splash and the exit both need it: the exit step
    // Windows deletes the bitmap.
    s.splashBitmap = LoadBitmapA(s.apli->GetHInst(), "IDB_SPRMP");
    s.splash = ShowStartSplash(s.hwnd, s.splashBitmap, s.apli->GetVersion());
    SetAllHWNDCount(kSplashWindowTotal);
    // Raised before the thread starts. At exit StopWorkers lowers it to 0 and then waits without a
    // limit for the thread to end, so the thread has to keep heeding this flag. That wait also
    // comes before the splash object, the thread's argument, is deleted.
    s.splash->IsThFlag(1);
    s.splashThread = CreateThread(nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(&CreateSplashHandleThread),
                                  s.splash, 0, nullptr);
    SetSplash(s, "データの取得");
}

void LoadingPopups(MainWndState& s)
{
    // The shared pop-ups get their windows in this call; SharedPopups later hides those windows.
    s.apli->SetApliHWND(s.hwnd);
    for (int i = 0; i < 4; ++i) {
        s.apli->GetYomikomiPopup(i)->Show(s.hwnd, 1);
        s.apli->GetYomikomiPopup(i)->Move(0, 0, 0, 0, 1);
    }
}

void MakeTitleBar(MainWndState& s)
{
    ChartApliElement* a = s.apli;
    // Made with its height only; the width of 0 lasts until the window is laid out. The colours
    // below are read from the application object, so ApplicationObject must have set them already.
    s.titleBar = new TitleBar(g_empty, 0, 0, 0, TITLEBAR_HEIGHT, a);
    s.titleBar->SetDefIcon(IconBank::Instance().Load_Icon(a->GetHInst(), MAKEINTRESOURCEA(107), 24, 24));
    s.titleBar->GetBackGroundC()->SetDefCr(a->GetDlgCr());
    s.titleBar->GetPenC()->SetDefCr(a->ExtCr5);
    s.titleBar->GetFontable()->GetFontC()->SetDefCr(a->GetDlgFontCr());
    s.titleBar->Show(s.hwnd, 1);
}

void SizeBars(MainWndState& s)
{
    s.leftBar = new ZLeftSizeBar(g_empty, 0, 0, 0, 0);
    s.rightBar = new ZRightSizeBar(g_empty, 0, 0, 0, 0);
    s.topBar = new ZTopSizeBar(g_empty, 0, 0, 0, 0);
    s.bottomBar = new ZBottomSizeBar(g_empty, 0, 0, 0, 0);
    // The casts give the four bars one common type, which the braced list needs before the loop
    // can deduce it.
    for (ZSizeBar* bar : {static_cast<ZSizeBar*>(s.leftBar), static_cast<ZSizeBar*>(s.rightBar),
                          static_cast<ZSizeBar*>(s.topBar), static_cast<ZSizeBar*>(s.bottomBar)}) {
        bar->GetBackGroundC()->SetDefCr(s.apli->GetSizeBarCr());
        bar->isFuchiLine(1);
        bar->GetFuchiC()->SetDefCr(0x9C9C9C);
        bar->Show(s.hwnd, 1);
    }
}

void Folders(MainWndState& s)
{
    ChartApliElement* a = s.apli;
    const std::string root = ApplicationFolder(GetApliTitle());
    CreateZDirectory(root.c_str());
    a->SetApliFolderPath(root.c_str());
    const std::string data = Join(root.c_str(), "data");
    CreateZDirectory(data.c_str());
    a->SetDataFolderPath(data.c_str());
    // Only the path is built here, for example root\data\kabukadb. The folder is created further
    // down, after the recovery has dealt with what an interrupted backup or restore left.
    const std::string kabuka = Join(data.c_str(), "kabukadb");
    // A backup or restore cut short by the end of the process left its copies behind.
    const KabukaRecovery recovery = RecoverKabukaFolders(KabukaFoldersOf(data));
    g_recovery = KabukaRecoveryText(recovery);
    a->SetKabukaFolderPath(kabuka.c_str());
    // While the folder a restore moved aside cannot come back, no other database takes its
    // place: the next start puts it back.
    if (!recovery.replacedHeld) {
        // The order matters: the folder exists before the move, and the move is over before the
        // database is opened. When replacedHeld is set all of this is skipped, so g_move and
        // g_oldLayout keep their initial state and this step leaves the price database unopened.
        CreateZDirectory(kabuka.c_str());
        g_move = MigrateProgramTmp(a->GetApliDir(), data.c_str());
        g_oldLayout = OldLayoutLogText(g_move);
        OpenKabukaDb(a->GetKabukaSqlElm(), a->GetKabukaFolderPath());
    }
    CreateZDirectory(Join(data.c_str(), "buckup").c_str());
    const std::string tmp = Join(root.c_str(), "tmp");
    // A program installed in the per-user folder has the older installation's folder here.
    ResetTempFolder(tmp, a->GetApliDir(), ChartTempNames(), true);
    a->SetTempFolder(tmp.c_str());
    const std::string log = Join(root.c_str(), "log");
    CreateZDirectory(log.c_str());
    a->SetLogFolder(log.c_str());
    // In spite of its extension this is an SQLite database: OpenLog hands this path to SQL_Open.
    a->SetLogFile(Join(log.c_str(), "log.zfc").c_str());
    // Lies inside the temporary folder, so it can only be made after ResetTempFolder has run.
    CreateZDirectory(Join(tmp.c_str(), kIntakeTempFolder).c_str());
    a->SetLogFileTxt(Join(log.c_str(), "log.txt").c_str());
}

void OpenLog(MainWndState& s)
{
    ChartApliElement* a = s.apli;
    // A log that cannot be opened does not stop the start. The recovery text is then missing from
    // the log, but Finish still shows it to the user.
    if (SQL_Open(a->GetLogFile(), a->GetLogSqlElm()->GetDb()) != SQLITE_OK) return;
    a->CreateLogDb();
    // Comes after CreateLogDb, so that the log's table is there to prune, and before the first
    // line of this run is written.
    PruneLog(*a->GetLogSqlElm()->GetDb(), MonthsBefore(ZGetNow(), kLogMonths));
    a->UpdLog("****** velkarta_start ******");
    // Folders ran before the log was open, so its two reports waited in the globals until here.
    if (!g_recovery.empty()) a->UpdLog(g_recovery.c_str());
    if (!g_oldLayout.empty()) a->UpdLog(g_oldLayout.c_str());
    a->WriteLogTxt();
}

void DocumentAndPaths(MainWndState& s)
{
    ChartApliElement* a = s.apli;
    const char* root = a->GetApliFolderPath();
    a->SetTempFile(kUntitledDocument);
    a->SetChartDocPath(Join(a->GetTempFolder(), a->GetTempFile()).c_str());
    // Receives only the application object, so the temporary file name and the document path must
    // be set before this call.
    NewChartDocumentStep(a);
    char path[260];
    a->SetMasterFolderPath(CreateVkmasterFolder(root, path));
    a->SetMarketdayFolderPath(CreateMarketdayFolder(root, path));
    a->SetCodeFolderPath(CreateCodeFolder(a->GetDataFolderPath(), path));
    const std::string ctrl = Join(root, "ctrl"), others = Join(root, "others");
    CreateZDirectory(ctrl.c_str());
    CreateZDirectory(others.c_str());
    a->SetCtrlFolderPath(ctrl.c_str());
    a->SetOthersFolderPath(others.c_str());
    a->SetBunkatsuCsvPath(Join(others.c_str(), "bunkatsudata.csv").c_str());
    a->SetServerCodeListCsvPath(Join(others.c_str(), "code_info.csv").c_str());
    // The code list in use starts out as the server's own file: both paths name
    // others\code_info.csv.
    a->SetCodeListCsvPath(a->GetServerCodeListCsvPath());
    a->SetBunsekiCsvPath(Join(others.c_str(), "bunseki.csv").c_str());
    a->SetBunsekiDbPath(Join(root, "bunseki.db").c_str());
    a->SetFileOpenHisDbPath(Join(root, "fileopenhis.db").c_str());
    a->SetSearchHisDbPath(Join(root, "searchhis.db").c_str());
    const std::string uploader = Join(root, "uploader");
    CreateZDirectory(uploader.c_str());
    // The size comes from sizeof, which is right only while UpdaterFolderPath is an array inside
    // the object; turned into a pointer, it would give the pointer's size.
    sjis::Copy(a->UpdaterFolderPath, sizeof a->UpdaterFolderPath, uploader.c_str());
}

void GraphData(MainWndState& s)
{
    ChartApliElement* a = s.apli;
    a->SetGraphDataPath(Join(a->GetApliFolderPath(), a->GetGraphDataFileName()).c_str());
    // The outcome is kept in the object as well as logged, and the start goes on after a failed
    // load.
    a->GraphDataWhole = LoadGraphDataIntoMemory(a->GetGraphDataPath(), a->GetGraphDataMemSqlElm());
    if (!a->GraphDataWhole) a->UpdLog("graphdata.vkd を読み込めませんでした");
    ZDoEvents();
}

void Settings(MainWndState& s)
{
    ChartApliElement* a = s.apli;
    a->SetSetteiDbFilePath(Join(a->GetApliFolderPath(), "settei.db").c_str());
    ChartStartSettings start;
    if (!ReadSettings(a, start)) a->UpdLog("settei.db を開けないため、設定は初期値で起動しました");
    // Runs after a failed read too, so that the program starts with the initial values the log
    // line speaks of.
    ApplyStartSettings(a, start);
}

void StoreMerge(MainWndState& s)
{
    if (s.apli->SyncKorvankaDb != 1) return;
    SetSplash(s, "korvaneとデータ同期中");
    // The text returned decides between three outcomes. Empty: nothing is reported. "同期成功": logged
    // as it is. Anything else is taken as the reason of a failure: a result X becomes "同期失敗: X" on
    // stderr and in the log, and the splash says the sync was cancelled.
    const std::string result = StoreMergeStep(s.apli);
    if (result.empty()) return;
    if (result == "同期成功") {
        s.apli->UpdLog(result.c_str());
        return;
    }
    const std::string line = "同期失敗: " + result;
    std::fprintf(stderr, "%s\n", line.c_str());
    SetSplash(s, "korvaneとデータ同期キャンセル");
    s.apli->UpdLog(line.c_str());
}

void SharedPopups(MainWndState& s)
{
    // SetApliHWND gave them windows; they start hidden.
    ChartApliElement* a = s.apli;
    for (ZControl* popup : {static_cast<ZControl*>(a->GetShadowPanel()), static_cast<ZControl*>(a->GetComboPop()),
                            static_cast<ZControl*>(a->GetComboCheckPop()),
                            static_cast<ZControl*>(a->GetCarenderPop())})
        if (popup && popup->GetHWND()) ShowWindow(popup->GetHWND(), SW_HIDE);
}

void MakeMainPanel(MainWndState& s)
{
    // From here the panel exists as an object, but it is shown only in ShowMainPanel. ChartStyles
    // and Splits work on its home panel in between, so that panel must be usable before Show.
    s.mainPanel = new MainPanel(g_empty, 0, 0, 0, 0, s.apli);
    s.titleBar->SetMainPanel(s.mainPanel);
    s.mainPanel->SetTitleBar(s.titleBar);
}

void ChartStyles(MainWndState& s)
{
    RECT desktop;
    // The desktop window's rectangle is that of the primary monitor, also when several are
    // attached.
    GetWindowRect(GetDesktopWindow(), &desktop);
    s.mainPanel->GetHomePanel()->ApplyStyleSettings(StartStyle(s.apli), desktop);
    ZDoEvents();
}

void Winsock(MainWndState& s)
{
    WSADATA data{};
    // A failure is shown to the user and the start goes on. This step stands before UpdateCheck
    // and ServerSync, which need the network; the exit step Network undoes it, freeing the TLS
    // context before the sockets are cleaned up.
    if (ZWSAStartup(data) != 0)
        ZMessageBoxA(s.hwnd, "Winsockの初期化に失敗しました。", "失敗", MB_OK);
    s.apli->SslCtx = ZSSL_CTX_new();
}

void UpdateCheck(MainWndState& s)
{
    SetSplash(s, "更新プログラムの確認");
    // Only starts the check, which may still be running when the window is in use or is closed.
    // That is why the exit calls EndUpdateCheck with a time limit and leaves the application
    // object alive if the limit passes.
    StartUpdateCheck(s.apli);
}

void ServerSync(MainWndState& s)
{
    SetSplash(s, "サーバーと通信");
    ServerSyncStep(s.apli);
}

void CodeLists(MainWndState& s) { ReadMasterCodeList(s.apli); }

void AnalysisLines(MainWndState& s)
{
    SetSplash(s, "データベース作成'bunsekitb'");
    RefreshBunsekiTb(s.apli);
    // Fills the working list from the master list that CodeLists has just read. Splits takes its
    // first code from the working list, so these three steps must keep their order.
    CopyCodeList(s.apli->GetCodeList(), s.apli->GetMasterCodeList());
}

void Histories(MainWndState& s)
{
    SetSplash(s, "データベース作成'fileopentb'");
    ReadRecentFiles(s.apli);
    SetSplash(s, "データベース作成'searchhistb'");
    CreateSearchHistory(s.apli);
}

void Splits(MainWndState& s)
{
    ChartApliElement* a = s.apli;
    SetSplash(s, "分割情報");
    ZListXElement* first = a->GetCodeList()->GetFirstElement();
    s.mainPanel->GetHomePanel()->SaveGraphData(static_cast<CodeElm*>(first));
    // A missing file is no error: the step ends without split data and without a message.
    if (isliveFile(a->GetBunkatsuCsvPath())) {
        ZDoEvents();
        ReadBunkatsuCsv(a->GetCodeList(), a->GetBunkatsuCsvPath(), "UTF-8", ',');
    }
}

void ShowMainPanel(MainWndState& s)
{
    SetSplash(s, "日足グラフの初期化中");
    SetSplash(s, "描画中");
    ZDoEvents();
    s.mainPanel->Show(s.hwnd, 1);
}

void Finish(MainWndState& s)
{
    // Waits until the other steps have made their files, and must come before g_move is reset
    // below.
    RecordOldLayoutStart(g_move);
    const std::string moved = OldLayoutNoticeText(g_move);
    // The space goes in only between two texts: "A" and "B" give "A B", "A" alone stays "A", and
    // two empty texts give an empty notice, which is not posted.
    const std::string notice = g_recovery + (g_recovery.empty() || moved.empty() ? "" : " ") + moved;
    // Needs the panel's window, so it cannot move ahead of ShowMainPanel.
    if (!notice.empty()) MainPanel::PostNotice(s.mainPanel->GetHWND(), notice.c_str());
    g_recovery.clear();
    g_move = OldLayoutMove();
    ZDoEvents();
    // Tells the next WM_SIZE that it is the first after start-up, the one that moves the window to
    // its saved place and loads the first code.
    s.firstSizePending = 1;
    ZSetHandleCount(GetAllHandleCount());
    // The state is passed directly because the window's extra bytes do not hold it yet.
    ApplyColorThema(&s);
}

struct Step {
    const char* name;
    void (*run)(MainWndState&);
};

// Each step relies on what earlier ones left in the state. Folders sets the root that later paths
// are joined to, MakeTitleBar comes before MakeMainPanel, which links the two, and OpenLog comes
// after Folders, which names the log file. A new step belongs after everything it reads.
const Step kSteps[] = {
    {"アプリケーションオブジェクト", ApplicationObject},
    {"スプラッシュ", Splash},
    {"読込みポップアップ", LoadingPopups},
    {"タイトルバー", MakeTitleBar},
    {"サイズバー", SizeBars},
    {"フォルダ", Folders},
    {"ログ", OpenLog},
    {"チャート文書とパス", DocumentAndPaths},
    {"graphdata", GraphData},
    {"設定", Settings},
    {"korvaneとデータ同期", StoreMerge},
    {"共有ポップアップ", SharedPopups},
    {"メインパネル", MakeMainPanel},
    {"チャートのスタイル", ChartStyles},
    {"Winsock", Winsock},
    {"更新プログラムの確認", UpdateCheck},
    {"サーバーと通信", ServerSync},
    {"銘柄リスト", CodeLists},
    {"分析グラフ", AnalysisLines},
    {"履歴", Histories},
    {"分割情報", Splits},
    {"メインパネルの表示", ShowMainPanel},
    {"配色", Finish},
};

}  // namespace

ZSplashWindow2* ShowStartSplash(HWND main, HBITMAP picture, const char* version)
{
    auto* splash = new ZSplashWindow2(g_empty, 0, 0, 0, 0);
    splash->SetVersion(version);
    splash->SetBitMap(picture);
    splash->SetSprBitMap(picture);
    splash->SetBackCR(0xFFFFFF);
    // Blue first again: F8, F4 and F2 are blue, green and red, a white with a slight blue tint.
    splash->GetFontable()->GetFontC()->SetDefCr(0xF8F4F2);
    splash->SetProgCR(0xF8F4F2);
    splash->Show(main, 1);
    // For a main window without parent or owner GetParent gives null, and SetParent then makes the
    // desktop the parent, so the splash can be seen while the main window is still hidden. It
    // needs the handle that Show creates.
    SetParent(splash->GetHWND(), GetParent(main));
    *splash->GetLabelRc() = RECT{200, 250, 480, 270};
    // With SWP_NOMOVE and SWP_NOSIZE the four zeros are ignored; only the stacking order changes.
    SetWindowPos(splash->GetHWND(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return splash;
}

// Runs whole inside WM_CREATE, so the call that creates the window returns only after the last
// step. Steps return nothing and cannot stop the start: the result is 0 in every case.
LRESULT OnMainWndCreate(HWND hwnd)
{
    // Zeroed memory makes every pointer null, which tests such as the one in SetSplash rely on
    // before their step has run. OnMainWndDestroy releases it with std::free, so the record must
    // not gain members that need a constructor or destructor.
    auto* state = static_cast<MainWndState*>(std::calloc(1, sizeof(MainWndState)));
    state->hwnd = hwnd;
    for (const Step& step : kSteps) {
        // Tested before the step runs: on the first pass there is no application object, and
        // OpenLog itself starts with the log closed. The first step named in the log is therefore
        // the one after it, "起動: チャート文書とパス".
        if (state->apli && state->apli->GetLogSqlElm() && *state->apli->GetLogSqlElm()->GetDb())
            state->apli->UpdLog((std::string("起動: ") + step.name).c_str());
        step.run(*state);
    }
    // Until here the extra bytes hold the 0 Windows gave them, so a message handled during
    // start-up finds no state. OnMainWndDestroy sets them back to 0 before it frees anything.
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
    WatchMainWndFocus(hwnd);
    return 0;
}
