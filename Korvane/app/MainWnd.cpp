#include "MainWnd.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ShadowPanel.h"
#include "ZApliWindow.h"
#include "ZControl.h"
#include "ZDateText.h"
#include "ZFileFolder.h"
#include "ZFtpSocket.h"
#include "ZModalHook.h"
#include "ZNetLog.h"
#include "ZProgressBar.h"
#include "ZSizeBar.h"
#include "ZSqlApliRect.h"
#include "ZSqlElement.h"
#include "ZStatusBar.h"
#include "Shared/OldLayout.h"
#include "ZServerAccount.h"
#include "model/PipeServer.h"
#include "model/StoreApliElement.h"
#include "model/StoreDb.h"
#include "model/StoreSettings.h"
#include "model/StoreSync.h"
#include "model/StoreUiRules.h"
#include "model/StoreUpdater.h"
#include "ui/MainPanel.h"
#include "ui/StorePages.h"
#include "ui/StorePalette.h"
#include "ui/StoreTitleBar.h"

namespace {

char* Text(const char* text) { return const_cast<char*>(text); }

constexpr int kLogKeepDays = 365;
// A year of daily full updates is some 150,000 rows (two for each batch of 20 codes):
// the bound keeps that year and stops a flood.
constexpr int kLogMaxRows = 200000;
const char kLastRunCutShort[] =
    "前回はデータベースへの書き込みの途中で終了しました。書きかけの分は取り消し、取得できなかった分は次の更新で取得します。";

UINT TaskbarCreatedMessage()
{
    static const UINT message = RegisterWindowMessageA("TaskbarCreated");
    return message;
}

MainWndRecord* RecordOf(HWND hwnd) { return reinterpret_cast<MainWndRecord*>(GetWindowLongPtrA(hwnd, 0)); }

std::string Join(const std::string& folder, const char* name) { return folder + "\\" + name; }

void CopyPath(char* field, size_t size, const std::string& path) { snprintf(field, size, "%s", path.c_str()); }

// Writes the line into the log and, when a step failed, says which.
void LogStep(StoreApliElement* app, const char* step, bool ok)
{
    if (!ok) app->UpdLog((std::string("起動処理に失敗しました: ") + step).c_str());
}

void WriteNetLog(void* context, const char* line) { static_cast<StoreApliElement*>(context)->UpdLog(line); }

// ---------------------------------------------------------------------------
// The start-up, in the steps of its order.

void SetPalette(StoreApliElement* app, HWND hwnd)
{
    app->SetVersion("Ver1.2.2");
    ApplyStorePalette(app);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE));
    app->SetHInst(inst);
    HICON icon = LoadIconA(inst, MAKEINTRESOURCEA(107));
    app->SetApliIcon(icon ? icon : LoadIconA(nullptr, IDI_APPLICATION));
    if (app->GetShadowPanel()) app->GetShadowPanel()->SetCrKey(0);
    ZDoEvents();
    app->SetApliHWND(hwnd);
}

void MakeChrome(MainWndRecord* r, HWND hwnd)
{
    StoreApliElement* app = r->app;
    r->titleBar = new TitleBar(Text(""), 0, 0, 1000, 38, app);
    r->titleBar->Show(hwnd, 1);
    r->leftBar = new ZLeftSizeBar(Text(""), 0, 0, 3, 0);
    r->rightBar = new ZRightSizeBar(Text(""), 0, 0, 3, 0);
    r->topBar = new ZTopSizeBar(Text(""), 0, 0, 0, 3);
    r->bottomBar = new ZBottomSizeBar(Text(""), 0, 0, 0, 3);
    for (ZSizeBar* bar : std::initializer_list<ZSizeBar*>{r->leftBar, r->rightBar, r->topBar, r->bottomBar}) {
        bar->GetBackGroundC()->SetDefCr(app->GetSizeBarCr());
        bar->isFuchiLine(1);
        bar->GetPenC()->SetDefCr(0x9C9C9C);
        bar->Show(hwnd, 1);
    }
    r->statusBar = new ZOperateStatusBar(Text(""), 0, 0, 0, 22);
    app->SetZStatusBar(r->statusBar);
}

// The folder tree, with the marker that tells the chart program not to read the store's
// database while the start-up writes it. True when the marker was there already: the
// last run ended while it wrote the database (an update or a start-up cut short).
bool MakeFolders(StoreApliElement* app)
{
    char appData[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    const std::string root = Join(appData, GetApliTitle());
    const std::string data = Join(root, "data");
    const std::string kabuka = Join(data, "kabukadb");
    for (const std::string& folder : {root, data, kabuka}) CreateZDirectory(folder.c_str());
    app->SetApliFolderPath(root.c_str());
    CopyPath(app->DataFolderPath, sizeof app->DataFolderPath, data);
    CopyPath(app->KabukaDbFolderPath, sizeof app->KabukaDbFolderPath, kabuka);
    CopyPath(app->UpdatingMarkerPath, sizeof app->UpdatingMarkerPath, Join(kabuka, "updating.txt"));
    const bool leftOver = isliveFile(app->UpdatingMarkerPath);
    DeleteFileA(app->UpdatingMarkerPath);
    CreateZFile(app->UpdatingMarkerPath);
    return leftOver;
}

// An older installation kept its data in "tmp" beside the executable: it moves into the
// per-user folder once (Shared/OldLayout.h), what a start made after an unfinished move
// going into data\buckup. Nothing moves when the program's own folder is not known whole.
std::vector<OldLayoutTree> OldLayoutTrees(StoreApliElement* app)
{
    return {{"kabukadb", app->DataFolderPath}, {"marketday", app->GetApliFolderPath()}};
}

OldLayoutMove MigrateOldLayout(StoreApliElement* app)
{
    return MoveOldLayout(app->GetApliDir(), OldLayoutTrees(app), Join(app->DataFolderPath, "buckup"));
}

void MoreFolders(StoreApliElement* app)
{
    const std::string root = app->GetApliFolderPath();
    CopyPath(app->OthersFolderPath, sizeof app->OthersFolderPath, Join(root, "others"));
    CopyPath(app->DefaultCodeListCsvPath, sizeof app->DefaultCodeListCsvPath, Join(app->OthersFolderPath, "code_info.csv"));
    CopyPath(app->CodeListCsvPath, sizeof app->CodeListCsvPath, app->DefaultCodeListCsvPath);
    CopyPath(app->MarketDayFolderPath, sizeof app->MarketDayFolderPath, Join(root, "marketday"));
    app->SetLogFolder(Join(root, "log").c_str());
    app->SetLogFile(Join(app->GetLogFolder(), "log.zfc").c_str());
    app->SetLogFileTxt(Join(app->GetLogFolder(), "log.txt").c_str());
    for (const char* folder : {app->OthersFolderPath, app->MarketDayFolderPath, app->GetLogFolder()})
        CreateZDirectory(folder);
}

// The log loses its rows of 365 days ago and older and those past its bound, and the
// run's start is written.
void OpenLog(StoreApliElement* app)
{
    if (SQL_Open(app->GetLogFile(), app->GetLogSqlElm()->GetDb()) != SQLITE_OK) return;
    app->CreateLogDb();
    struct tm cut {};
    GetDayOfDifferDay(getTodayDate().c_str(), &cut, -kLogKeepDays);
    _mktime64(&cut);
    char date[32];
    snprintf(date, sizeof date, "%04d-%02d-%02d", cut.tm_year + 1900, cut.tm_mon + 1, cut.tm_mday);
    app->PruneLog(date, kLogMaxRows);
    app->UpdLog((std::string("****** ") + GetApliTitle() + "_start ******").c_str());
    ZSetNetLogWriter(WriteNetLog, app);
}

// The program puts nothing of its own in its temporary folder: when that is an older
// installation's folder (the program installed in the per-user folder) its reset deletes
// nothing.
const std::vector<std::string> kOwnTempNames;

void MakeTempFolders(StoreApliElement* app)
{
    const std::string tmp = Join(app->GetApliFolderPath(), "tmp");
    ResetTempFolder(tmp, app->GetApliDir(), OldLayoutTrees(app), kOwnTempNames, true);
    app->SetTempFolder(tmp.c_str());
    const std::string uploader = Join(app->GetApliFolderPath(), "uploader");
    CreateZDirectory(uploader.c_str());
    CopyPath(app->UpdaterFolderPath, sizeof app->UpdaterFolderPath, uploader);
}

void ReadSettings(StoreApliElement* app)
{
    app->SetSetteiDbFilePath(Join(app->GetApliFolderPath(), "settei.db").c_str());
    ZSqlElement settei;
    if (SQL_Open(app->GetSetteiDbFilePath(), settei.GetDb()) != SQLITE_OK) return;
    SqlInitApriRect(&settei, app->GetApliWRC());
    StoreSettings s;
    ReadStoreSettings(*settei.GetDb(), app->DefaultCodeListCsvPath, s);
    app->ApplySettings(s);
    app->ApplyAccounts(ZReadServerAccounts(*settei.GetDb()));
    SQL_Close(&settei);
}

void ImportReferenceFiles(StoreApliElement* app)
{
    std::lock_guard<std::recursive_mutex> guard(StoreDbLock());
    sqlite3* db = *app->GetKabukaSqlElm()->GetDb();
    const std::string jpn = Join(app->MarketDayFolderPath, "marketday_jpn.csv");
    const std::string usa = Join(app->MarketDayFolderPath, "marketday_usa.csv");
    const std::string splits = Join(app->OthersFolderPath, "bunkatsudata.csv");
    std::string refused[3];
    if (isliveFile(jpn.c_str())) ImportMarketDayCsv(db, "marketday_jpn", jpn.c_str(), &refused[0]);
    if (isliveFile(usa.c_str())) ImportMarketDayCsv(db, "marketday_usa", usa.c_str(), &refused[1]);
    if (isliveFile(splits.c_str())) ImportBunkatsuCsv(db, splits.c_str(), &refused[2]);
    // What each file refused is told in one log line, never a row per line.
    for (const std::string& line : refused)
        if (!line.empty()) app->UpdLog(line.c_str());
}

void MakeMainPanel(MainWndRecord* r, HWND hwnd)
{
    r->mainPanel = new MainPanel(r->app);
    r->mainPanel->SetStatusBar(r->statusBar);
    r->mainPanel->SetStopButton(r->titleBar->GetStopButton());
    r->mainPanel->SetTitleBar(r->titleBar);
    r->titleBar->SetListener(r->mainPanel);
    if (r->statusBar->GetProgressBar()) {
        r->statusBar->GetProgressBar()->SetBackCR(0xE9E9E9);
        r->statusBar->GetProgressBar()->SetProgCR(0xE4CBB2);
    }
    r->mainPanel->Show(hwnd, 1);
    r->mainPanel->InitPanel();
    ZSetHandleCount(GetAllHandleCount());
    Sleep(100);
}

void FillTrayRecord(NOTIFYICONDATAA& d, HWND hwnd, HICON icon, const char* tip)
{
    d = NOTIFYICONDATAA{};
    d.cbSize = sizeof d;
    d.hWnd = hwnd;
    d.uID = kTrayIconId;
    d.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    d.uCallbackMessage = kTrayCallback;
    d.hIcon = icon;
    snprintf(d.szTip, sizeof d.szTip, "%s", tip);
}

void AddTrayIcons(StoreApliElement* app, HWND hwnd)
{
    auto inst = app->GetHInst();
    HICON normal = static_cast<HICON>(LoadImageA(inst, MAKEINTRESOURCEA(107), IMAGE_ICON, 16, 16, 0));
    HICON busy = static_cast<HICON>(LoadImageA(inst, MAKEINTRESOURCEA(113), IMAGE_ICON, 16, 16, 0));
    FillTrayRecord(app->TrayIconData, hwnd, normal ? normal : app->GetApliIcon(), GetApliTitle());
    FillTrayRecord(app->BusyTrayIconData, hwnd, busy ? busy : app->GetApliIcon(), "更新中..");
    Shell_NotifyIconA(NIM_ADD, &app->TrayIconData);
}

void StartPipeServer(StoreApliElement* app)
{
    PipeServerOptions o;
    o.dbPath = Join(app->KabukaDbFolderPath, "kabuka.db");
    o.todayTimeoutSec = app->TodayTimeoutSec;
    o.log = [app](const std::string& line) { app->UpdLog(line.c_str()); };
    app->Pipe = std::make_unique<PipeServer>(o);
    app->Pipe->Start();
}

}  // namespace

LRESULT OnMainWndCreate(HWND hwnd)
{
    auto* r = new MainWndRecord;
    r->app = new StoreApliElement;
    StoreApliElement* app = r->app;
    app->SetApliTitle(GetApliTitle());
    SetPalette(app, hwnd);
    MakeChrome(r, hwnd);
    const bool cutShort = MakeFolders(app);
    const OldLayoutMove move = MigrateOldLayout(app);
    // SQLite rolls back what a cut-short write left in its journal when the file opens.
    const int opened = OpenKabukaDb(app->GetKabukaSqlElm(), app->KabukaDbFolderPath);
    MoreFolders(app);
    OpenLog(app);
    const std::string oldLayout = OldLayoutLogText(move);
    if (!oldLayout.empty()) app->UpdLog(oldLayout.c_str());
    LogStep(app, "OpenKabukaDb", opened == SQLITE_OK);
    if (cutShort) app->UpdLog(kLastRunCutShort);
    MakeTempFolders(app);
    ReadSettings(app);
    if (ZWSAStartup(app->WsaData) != 0) ZMessageBoxA(hwnd, "Winsockの初期化に失敗しました。", "失敗", MB_OK);
    StartUpdateCheck(app);
    SyncServerData(app);
    ImportReferenceFiles(app);
    MakeMainPanel(r, hwnd);
    StoreCodeListSaved(app);
    // The start's own writes are done: what it made after an unfinished move is recorded,
    // and what the move put out of use is told.
    RecordOldLayoutStart(move);
    const std::string moved = OldLayoutNoticeText(move);
    if (!moved.empty()) r->mainPanel->ShowNotice(moved.c_str());
    r->firstSize = 1;
    AddTrayIcons(app, hwnd);
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(r));
    StartPipeServer(app);
    DeleteFileA(app->UpdatingMarkerPath);
    SetTimer(hwnd, kUpdateCheckWatch, 1000, nullptr);
    return 1;
}

namespace {

void DestroyOwned(ZControl* c)
{
    if (!c) return;
    if (c->GetHWND() && IsWindow(c->GetHWND())) DestroyWindow(c->GetHWND());
    delete c;
}

}  // namespace

LRESULT OnMainWndDestroy(MainWndRecord* r)
{
    if (!r) {
        PostQuitMessage(0);
        return 1;
    }
    StoreApliElement* app = r->app;
    HWND hwnd = app->GetApliHWND();
    KillTimer(hwnd, kUpdateCheckWatch);
    SetWindowLongPtrA(hwnd, 0, 0);
    // The work that uses the panels and the application object ends first: the update
    // (its downloader ended, its thread waited for), then the pipe server (its listener
    // woken, its clients ended and waited for). The tray icons go after the update: an
    // ending update puts the normal icon back, which would outlive the program.
    if (r->mainPanel) r->mainPanel->StopWork();
    if (app->Pipe) app->Pipe->Stop();
    Shell_NotifyIconA(NIM_DELETE, &app->TrayIconData);
    Shell_NotifyIconA(NIM_DELETE, &app->BusyTrayIconData);
    app->UpdLog((std::string("****** ") + GetApliTitle() + "_end ******").c_str());
    CleanMyCreateTmpFile(app);
    DeleteFileA(app->UpdatingMarkerPath);
    ZSqlElement settei;
    if (SQL_Open(app->GetSetteiDbFilePath(), settei.GetDb()) == SQLITE_OK) {
        SqlUpdateApriRect(&settei, app->GetApliWRC());
        SQL_Close(&settei);
    }
    // The update check is asked to stop and ends within its bounded waits.
    EndUpdateCheck(app, true, 3000);
    ZSetNetLogWriter(nullptr, nullptr);
    DestroyOwned(r->titleBar);
    for (ZControl* bar : std::initializer_list<ZControl*>{r->leftBar, r->rightBar, r->topBar, r->bottomBar})
        DestroyOwned(bar);
    DestroyOwned(r->mainPanel);
    delete r->statusBar;
    ResetTempFolder(Join(app->GetApliFolderPath(), "tmp"), app->GetApliDir(), OldLayoutTrees(app), kOwnTempNames, false);
    if (app->UpdateRequested == 1) StartRequestedUpdater(app);
    ZWSACleanup();
    delete app;
    delete r;
    PostQuitMessage(0);
    return 1;
}

LRESULT OnMainWndSize(MainWndRecord* r, HWND hwnd)
{
    if (!r) return 1;
    if (r->firstSize == 1) {
        RECT* rc = r->app->GetApliWRC();
        r->firstSize = 0;
        MoveWindow(hwnd, rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, TRUE);
        if (r->app->NeedUpdateFileStr[0] && !r->updateNoticeArmed) {
            r->updateNoticeArmed = true;
            SetTimer(r->mainPanel->GetHWND(), kTimerNotice, 500, nullptr);
        }
    }
    GetWindowRect(hwnd, r->app->GetApliWRC());
    RECT c{};
    GetClientRect(hwnd, &c);
    const StoreWindowLayout l = LayoutStoreWindow(c.right, c.bottom);
    auto place = [](ZControl* ctl, const RECT& b) { if (ctl) ctl->Move(b.left, b.top, b.right, b.bottom, 1); };
    place(r->leftBar, l.left);
    place(r->rightBar, l.right);
    place(r->topBar, l.top);
    place(r->bottomBar, l.bottom);
    place(r->titleBar, l.titleBar);
    place(r->mainPanel, l.mainPanel);
    return 1;
}

namespace {

// When the update check has ended, its result is the program's; newer files found are
// announced (also when the check ends after the first size message).
void WatchUpdateCheck(MainWndRecord* r, HWND hwnd)
{
    if (!UpdateCheckEnded(r->app)) return;
    KillTimer(hwnd, kUpdateCheckWatch);
    if (r->app->NeedUpdateFileStr[0] && !r->updateNoticeArmed && r->firstSize == 0) {
        r->updateNoticeArmed = true;
        SetTimer(r->mainPanel->GetHWND(), kTimerNotice, 500, nullptr);
    }
}

// A click on the icon brings the window in front wherever it is: hidden in the notification
// area, minimised, or covered by other windows (the chart program's opens over it). A shown
// window is shown anew: a window manager on an X display can have minimised it by its own
// means without the window knowing (it has no minimise box), and only a new showing brings
// it back there.
void ShowInFront(HWND hwnd)
{
    if (IsIconic(hwnd)) {
        ShowWindow(hwnd, SW_RESTORE);
    } else {
        if (IsWindowVisible(hwnd)) ShowWindow(hwnd, SW_HIDE);
        ShowWindow(hwnd, SW_SHOW);
    }
    RaiseOnScreen(hwnd);
    SetForegroundWindow(hwnd);
}

bool UpdateRunningIcon(MainWndRecord* r) { return r->mainPanel && r->mainPanel->UpdateRunning(); }

LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    MainWndRecord* r = RecordOf(hwnd);
    const WPARAM command = wParam & 0xFFF0;
    if (command == SC_MINIMIZE && r && lParam == reinterpret_cast<LPARAM>(r->titleBar)) {
        ShowWindow(hwnd, SW_HIDE);
        return 0;
    }
    if (command == SC_CLOSE && (!r || r->app->UpdateRequested == 0)) {
        char text[300];
        snprintf(text, sizeof text, "%sを終了してもよろしいですか？", GetApliTitle());
        if (ZMessageBoxA(hwnd, text, "確認", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) return 0;
    }
    return DefWindowProcA(hwnd, WM_SYSCOMMAND, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    MainWndRecord* r = RecordOf(hwnd);
    switch (msg) {
    case WM_CREATE:
        OnMainWndCreate(hwnd);
        return 0;
    case WM_DESTROY:
        OnMainWndDestroy(r);
        return 0;
    case WM_MOVE:
        if (r) GetWindowRect(hwnd, r->app->GetApliWRC());
        return 0;
    case WM_SIZE:
        OnMainWndSize(r, hwnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SYSCOMMAND:
        return OnSysCommand(hwnd, wParam, lParam);
    case WM_TIMER:
        if (wParam == kUpdateCheckWatch && r) WatchUpdateCheck(r, hwnd);
        return 0;
    case kTrayCallback:
        if (wParam == kTrayIconId && lParam == WM_LBUTTONDOWN) ShowInFront(hwnd);
        return 0;
    default:
        if (msg == TaskbarCreatedMessage() && r) {
            // A restarted taskbar has forgotten the icon: without it the hidden program
            // could not be reached.
            Shell_NotifyIconA(NIM_ADD, UpdateRunningIcon(r) ? &r->app->BusyTrayIconData : &r->app->TrayIconData);
            return 0;
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}
