/*
 * Runs the content area of the store program's main window: the home panel, status bar, sliding
 * notice, menus and settings dialog. Window messages arrive in OnCommand, which looks the command
 * up in a table of handlers, in OnTimer and in OnSysCommand. Price updates run in an engine whose
 * reports pass through a locked queue and a posted command, so that the log, caption and progress
 * are changed on the UI thread. Exports and deletions by day or code use one worker thread at a
 * time, which hands its result back the same way. The panel must exist before its window, since
 * the constructor builds the pages and engine settings that OnCreate and the handlers use;
 * StopWork has to end the threads before the panel goes.
 */
#include "MainPanel.h"

#include <commdlg.h>
#include <shlobj.h>

#include <cstdio>

#include "ShadowPanel.h"
#include "StorePages.h"
#include "StoreTitleBar.h"
#include "UiSteps.h"
#include "VersionP.h"
#include "ZControlList.h"
#include "ZDateText.h"
#include "ZDrawIconItem.h"
#include "ZFileFolder.h"
#include "ZLabelButtonX.h"
#include "ZLogEdit.h"
#include "ZMenuPopup.h"
#include "ZMessageBox.h"
#include "ZModalHook.h"
#include "ZProgressBar.h"
#include "ZSetteiCodePanel.h"
#include "ZSetteiDialog.h"
#include "ZSpinner.h"
#include "ZSqlElement.h"
#include "ZStatusBar.h"
#include "ZTitleBar.h"
#include "ZToumeiPopup.h"
#include "model/DataOperations.h"
#include "model/Schedule.h"
#include "model/StoreApliElement.h"
#include "model/StoreCodeList.h"
#include "model/StoreUiRules.h"
#include "model/StoreUpdater.h"

namespace {

// The controls take char* where the callers here have literals or c_str() results. The cast only
// satisfies the signature: whoever receives the pointer must not write through it, because a
// literal may lie in read-only memory.
char* Text(const char* text) { return const_cast<char*>(text); }

constexpr int kNoticeWidth = 300;
constexpr int kNoticeHeight = 200;
// Counted from the moment the update notice has finished sliding in, 6 * 60 * 60 * 1000 ms, and
// not from when the user closes it.
constexpr UINT kNoticeAgainMs = 21600000;  // six hours
// The delay before ShowUpdateNotice tries again when another notice is still open.
constexpr UINT kNoticeWaitMs = 60000;

}  // namespace

// What a data operation's worker hands back: an export's text and file name, or a
// deletion's message.
struct DataResult {
    // Decides which of the other fields count: when true, exported and defaultName are used and
    // message is ignored; when false, only message is read.
    bool isExport = false;
    ExportText exported;
    std::string defaultName;
    std::string message;
};

// The settings dialog of the store program: its window class, and the seven pages made
// with it (the dialog owns them).
class SetteiDialog : public ZSetteiDialog {
public:
    explicit SetteiDialog(StoreApliElement* app) : ZSetteiDialog(Text(""), 0, 0, 520, 750, app) {}
    void Show(HWND owner, int id) override
    {
        SetId(id);
        // The window is made under the owner's module instance, so the owner must be a live window
        // at this point.
        auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
        SetHWND(CreateZControlWindow("SetteiDialog", GetCaption(), WS_POPUP | WS_VISIBLE, GetLeft(), GetTop(),
                                     GetWidth(), GetHeight(), owner, 0, inst, nullptr,
                                     CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    }
};

// Hands the engine's reports to the UI thread.
class MainPanel::EngineReporter : public UpdateReporter {
public:
    explicit EngineReporter(MainPanel* panel) : panel(panel) {}
    // The overrides that touch the log, caption, progress or enabled state only put a report in
    // the panel's queue, which keeps their order relative to each other. Those below that post
    // straight to a control's window, or change the tray icon, do not take part in that order.
    void ClearLog() override { panel->Queue(kCmdClearLog); }
    void AppendLog(const std::string& text) override { panel->Queue(kCmdAppendLog, text); }
    void SetUpdatingState() override { panel->Queue(kCmdUpdating); }
    void ShowStatus(const std::string& text) override { panel->Queue(kCmdShowStatus, text); }
    void ShowProgress(int percent) override { panel->Queue(kCmdShowProgress, "", percent); }
    void SetIdleState() override { panel->Queue(kCmdIdle); }
    void Spinner(bool on) override
    {
        // Posted rather than called, so the engine does not wait for the UI thread. Without a
        // spinner window the request is dropped.
        ZSpinner* spinner = panel->app->BusySpinner;
        if (spinner && spinner->GetHWND()) PostMessageA(spinner->GetHWND(), on ? ZSPINNER_START : ZSPINNER_STOP, 0, 0);
    }
    void TrayBusy(bool busy) override
    {
        StoreApliElement* app = panel->app;
        // An empty window handle means there is no tray icon to exchange.
        if (!app->TrayIconData.hWnd) return;
        // The two states are two separate icons, so a change is a removal and an addition. With
        // busy true the normal icon goes and the busy one comes; with busy false the reverse.
        // Calls should therefore alternate, or the removal names an icon that is not shown.
        Shell_NotifyIconA(NIM_DELETE, busy ? &app->TrayIconData : &app->BusyTrayIconData);
        Shell_NotifyIconA(NIM_ADD, busy ? &app->BusyTrayIconData : &app->TrayIconData);
    }
    void RepaintStatusBar() override
    {
        if (panel->statusBar && panel->statusBar->GetHWND())
            PostMessageA(panel->statusBar->GetHWND(), WM_COMMAND, ZSTATUSBAR_REPAINT, 0);
    }

private:
    MainPanel* panel;
};

MainPanel::MainPanel(StoreApliElement* app)
    : ZPanelX(Text(""), 0, 0, 0, 0),
      app(app),
      notice(std::make_unique<ZApliPopup>(Text(""), 0, 0, 0, 0)),
      homePanel(std::make_unique<HomePanel>(Text(""), 0, 0, 0, 0, app)),
      dialog(std::make_unique<SetteiDialog>(app)),
      reporter(std::make_unique<EngineReporter>(this))
{
    // Both menus belong to the application and may be absent. The destructor takes the listener
    // off again, so that they do not keep a pointer to a destroyed panel.
    if (app->GetMenuRoundPop()) app->GetMenuRoundPop()->SetListener(this);
    if (app->GetMenuPop()) app->GetMenuPop()->SetListener(this);
    notice->SetListenerCtrl(this);
    notice->SetDefIconLeft(5);
    notice->SetDefIconTop(2);
    notice->SetDefIconWidth(24);
    notice->SetDefIconHeight(24);
    notice->SetDefIcon(app->GetApliIcon());
    DressNotice(app);
    versionPage = new VersionP(Text(""), 0, 0, 0, 0, app, app->VersionText, kStoreVersionLayout);
    codeListPage = CreateStoreCodeListPage(app);
    exportPage = new ExportCsvPP(app);
    timerPage = new UploadTimerPP(app);
    dayPage = new DownloadDayUpdatePP(app);
    logPage = new LogPP(app);
    deletePage = new DeleteDbPP(app);
    // After this the dialog owns the pages and the members are plain pointers to them. They stay
    // usable as long as the dialog object lives, so nothing here may delete them.
    for (ZControl* page : std::initializer_list<ZControl*>{versionPage, codeListPage, exportPage, timerPage, dayPage,
                                                           logPage, deletePage})
        dialog->AddControl(page);

    // The handle itself is copied, not the place where it is kept, so the database has to be open
    // before the panel is constructed.
    engineConfig.db = *app->GetKabukaSqlElm()->GetDb();
    engineConfig.markerPath = app->UpdatingMarkerPath;
    // Zeroed so that the string built from it below is terminated even when the folder lookup
    // writes nothing.
    char appData[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    engineConfig.chartDbPath = std::string(appData) + "\\Velkarta\\data\\kabukadb\\kabuka.db";
    engineConfig.fetchTimeoutSec = app->FetchTimeoutSec;
    // The flags are compared as text: exactly "1" switches the feature on, and any other value, an
    // empty one included, leaves it off.
    engineConfig.indexFallback = std::string(app->IndexFallbackFlag) == "1";
    engineConfig.chartSync = std::string(app->ChartSyncFlag) == "1";
    engineConfig.log = [app](const std::string& row) { app->UpdLog(row.c_str()); };

    // Command ids to handlers. All six report commands lead to DrainReports, because the message
    // only says that something is waiting; what to do is in the queued report. A new command needs
    // a row here, otherwise OnCommand ignores it.
    commands = {
        {kMenuHelp, [this] { ViewHelpMenu(); }},
        {kMenuFile, [this] { ViewFileMenu(); }},
        {kMenuKinou, [this] { ViewKinouMenu(); }},
        {kMenuSettei, [this] { ViewSetteiMenu(); }},
        {ZMENU_CHOICE, [this] { OnMenuSelect(); }},
        {kCmdAppendLog, [this] { DrainReports(); }},
        {kCmdShowStatus, [this] { DrainReports(); }},
        {kCmdShowProgress, [this] { DrainReports(); }},
        {kCmdIdle, [this] { DrainReports(); }},
        {kCmdUpdating, [this] { DrainReports(); }},
        {kCmdClearLog, [this] { DrainReports(); }},
        {kCmdExportCsv, [this] { ExportCsv(); }},
        {kCmdCancelUpdate, [this] { CancelUpdate(); }},
        {kCmdTimerSaved, [this] { RearmScheduleTimer(); }},
        {kCmdDayUpdate, [this] { StartDayUpdate(); }},
        {kCmdExportLog, [this] { ExportLog(); }},
        {kCmdDeleteData, [this] { DeleteData(); }},
        {kCmdDataDone, [this] { FinishDataOperation(); }},
        {kCmdUpdaterFetched, [this] { UpdaterFetched(); }},
    };
}

UpdateReporter* MainPanel::Reporter() const { return reporter.get(); }

// The notice in the program's colours: its title in theme colour 2 (theme colour 1, the
// accent of the light windows, vanished on the notice's dark grey); the close item keeps
// the notice's own mark at rest (the dialog item colour is for the light dialogs and
// vanished on the notice's dark grey) and lights up in the dialog's close-hover colours;
// "開く" in theme colours 3, 1 and 2 on a face of its own, light (theme colour 4) at rest
// and under the pointer, dark (theme colour 3) when selected, so that the text reads on it.
void MainPanel::DressNotice(StoreApliElement* app)
{
    notice->GetFontable()->GetFontC()->SetSelectCr(ZApliElement::GetApliThema2Cr());
    ZCloseWindowItem* close = notice->GetCloseButton();
    close->GetBackGroundC()->SetOverCr(app->GetDlgCloseOverCr());
    close->GetPenC()->SetOverCr(app->GetDlgItemOverCr());
    ZLabelButtonX* label = notice->GetOpenLb();
    Colorable* open = label->GetFontable()->GetFontC();
    open->SetDefCr(ZApliElement::GetApliThema3Cr());
    open->SetOverCr(ZApliElement::GetApliThema1Cr());
    open->SetSelectCr(ZApliElement::GetApliThema2Cr());
    open->SetFocusCr(ZApliElement::GetApliThema2Cr());
    for (Colorable* face : {label->GetBackGroundC(), label->GetPenC()}) {
        face->SetDefCr(ZApliElement::GetApliThema4Cr());
        face->SetOverCr(ZApliElement::GetApliThema4Cr());
        face->SetSelectCr(ZApliElement::GetApliThema3Cr());
        face->SetFocusCr(ZApliElement::GetApliThema3Cr());
    }
}

MainPanel::~MainPanel()
{
    // First of all, because the engine reports through this panel and the data worker writes into
    // its members. Destroying windows or members while either still ran would leave them working
    // on freed memory.
    StopWork();
    if (dialog->GetHWND() && IsWindow(dialog->GetHWND())) DestroyWindow(dialog->GetHWND());
    if (notice->GetHWND() && IsWindow(notice->GetHWND())) DestroyWindow(notice->GetHWND());
    if (homePanel->GetHWND() && IsWindow(homePanel->GetHWND())) DestroyWindow(homePanel->GetHWND());
    // Cleared only while this panel is still the listener; another object that has taken the menu
    // over in the meantime keeps its place.
    if (app->GetMenuRoundPop() && app->GetMenuRoundPop()->GetListener() == this) app->GetMenuRoundPop()->SetListener(nullptr);
    if (app->GetMenuPop() && app->GetMenuPop()->GetListener() == this) app->GetMenuPop()->SetListener(nullptr);
}

void MainPanel::StopWork()
{
    // The engine is created on the first update, so it may not exist. Cancel comes before Wait so
    // that the wait lasts until the engine notices the request and not until the whole update is
    // done.
    if (engine) {
        engine->Cancel();
        engine->Wait();
    }
    // An export or deletion waits for the database at most until the update let go of it.
    if (dataWorker.joinable()) dataWorker.join();
    // The updater's fetch may wait for the update check: both are asked to end.
    if (updaterFetch.Running() && app->UpdateCheck) app->UpdateCheck->StopRequested = 1;
    updaterFetch.Stop();
}

ZSetteiDialog* MainPanel::GetSetteiDialog() const { return dialog.get(); }

void MainPanel::Show(HWND parent, int id) { ShowWindowOf(this, "mainpanel", WS_CHILD | WS_VISIBLE, parent, id); }

LRESULT MainPanel::OnCreate(HWND hwnd, WPARAM, LPARAM)
{
    if (statusBar) statusBar->Show(hwnd, 1);
    homePanel->Show(hwnd, 2);
    // Kept for SlideNotice, which measures the notice's position from the right and bottom edges
    // of this area.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    // Made at an empty size, it waits for a notice to slide in without ever being activated:
    // activated (made at its full size), a window manager on X listed it as an unnamed entry
    // for as long as the program ran.
    notice->Show(GetAncestor(hwnd, GA_ROOT), 0);
    SetWindowPos(notice->GetHWND(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Set before the timer is armed, so that the first CheckSchedule looks at the time since the
    // window was created and not at an undefined start.
    lastScheduleCheck = ZGetNow();
    ArmTimersFromSettings(hwnd);
    dialog->Show(GetAncestor(hwnd, GA_ROOT), 0);
    SetWindowPos(dialog->GetHWND(), hwnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Show creates the dialog with WS_VISIBLE, so it is hidden at once and waits for
    // ShowPropertyPage. Its window has to exist from now on, since that method moves and stacks it
    // without checking.
    dialog->HideDialog();
    dialog->SetListener(hwnd);
    return 0;
}

void MainPanel::ArmTimersFromSettings(HWND hwnd)
{
    // Two independent settings: one for the repeating schedule check, one for a single update some
    // time after the start. Only the text "1" arms the respective timer.
    if (std::string(app->TimerSettings[kActiveCh]) == "1") SetTimer(hwnd, kTimerSchedule, app->ScheduleInterval, nullptr);
    if (std::string(app->TimerSettings[kInitActiveCh]) == "1")
        SetTimer(hwnd, kTimerStartupUpdate, app->StartupUpdateDelay, nullptr);
}

LRESULT MainPanel::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    const RECT c = ClientOf(hwnd);
    // The lowest 22 pixels belong to the status bar and the home panel gets the rest. In a client
    // area 600 high the home panel is 578 high and the bar starts at 578. The two numbers have to
    // change together.
    if (statusBar) statusBar->Move(0, c.bottom - 22, c.right, 22, 1);
    homePanel->Move(0, 0, c.right, c.bottom - 22, 1);
    return 0;
}

void MainPanel::InitPanel() {}

LRESULT MainPanel::OnCommand(HWND, WPARAM wParam, LPARAM)
{
    // Only the low word is the command id; for control notifications the high word carries a code.
    // Unknown ids are ignored and still reported as handled.
    auto handler = commands.find(LOWORD(wParam));
    if (handler != commands.end()) handler->second();
    return 1;
}

LRESULT MainPanel::OnTimer(HWND hwnd, WPARAM wParam, LPARAM)
{
    switch (wParam) {
    case kTimerSchedule:
        CheckSchedule();
        break;
    case kTimerStartupUpdate:
        // A Windows timer repeats until it is killed, so this one is removed on its first tick to
        // make the startup update happen once.
        KillTimer(hwnd, kTimerStartupUpdate);
        StartStartupUpdate();
        break;
    case kTimerNotice:
        ShowUpdateNotice();
        break;
    case kTimerNoticeSlide:
        SlideNotice();
        break;
    default:
        break;
    }
    return 1;
}

LRESULT MainPanel::OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The system uses the low four bits of wParam itself, so they are masked off before the
    // comparison. Everything but a close goes on to the default handling.
    if ((wParam & 0xFFF0) != SC_CLOSE) return DefWindowProcA(hwnd, WM_SYSCOMMAND, wParam, lParam);
    // The popups close by sending SC_CLOSE with their own object address in lParam, which tells
    // the notice and the dialog apart. The notice is not destroyed or hidden but shrunk to an
    // empty size, the state in which it waited after OnCreate, so ShowNotice can slide it in
    // again.
    if (lParam == reinterpret_cast<LPARAM>(notice.get())) {
        notice->SetAccordWidth(1);
        if (notice->GetHWND()) MoveWindow(notice->GetHWND(), 0, 0, 0, 0, FALSE);
        return 0;
    }
    if (lParam == reinterpret_cast<LPARAM>(dialog.get())) {
        // The code list page gets its Update call while the dialog is still open, and only if it
        // is the page being shown; closing the dialog on another page leaves it alone.
        if (dialog->GetPropertyPanel() == codeListPage) codeListPage->Update();
        CloseSetteiDialog();
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The engine's reports.

void MainPanel::Queue(int command, const std::string& text, int number)
{
    {
        // The lock covers only the push. It is released before the message is posted, so the UI
        // thread does not wake up just to wait for it.
        std::lock_guard<std::mutex> guard(reportLock);
        reports.push_back(Report{command, text, number});
    }
    // Posting is essential: StopWork blocks the UI thread until the engine has ended, and a
    // SendMessage from the engine at that moment would wait for the UI thread for ever. Before the
    // window exists the report simply stays in the queue until a later command drains it.
    if (GetHWND()) PostMessageA(GetHWND(), WM_COMMAND, static_cast<WPARAM>(command), 0);
}

void MainPanel::DrainReports()
{
    // Empties the whole queue for one message. If three reports are waiting, the first command
    // handles all three in order and the next two commands find nothing and return at once.
    for (;;) {
        Report r;
        {
            // Held only while one report is taken out. The handling below runs unlocked, so the
            // engine can go on queueing, and a handler that called Queue would not lock the same
            // mutex twice.
            std::lock_guard<std::mutex> guard(reportLock);
            if (reports.empty()) return;
            r = std::move(reports.front());
            reports.pop_front();
        }
        ZLogEdit* log = homePanel->GetLogPanel()->GetLogEdit();
        switch (r.command) {
        case kCmdClearLog:
            log->ClearText();
            break;
        case kCmdAppendLog:
            log->AppendText(r.text.c_str());
            break;
        case kCmdUpdating:
            SetUpdatingState();
            break;
        case kCmdIdle:
            SetIdleState();
            break;
        case kCmdShowStatus:
            // Copied to a member first because the caption is set from its buffer: the local
            // report is gone after this round, while statusText lives until the next status
            // replaces it.
            statusText = r.text;
            if (statusBar) {
                statusBar->SetCaption(Text(statusText.c_str()));
                InvalidateRect(statusBar->GetHWND(), nullptr, TRUE);
            }
            break;
        case kCmdShowProgress:
            progressPercent = r.number;
            if (statusBar && statusBar->GetProgressBar()) {
                statusBar->GetProgressBar()->SetPosition(progressPercent);
                if (statusBar->GetProgressBar()->GetHWND())
                    PostMessageA(statusBar->GetProgressBar()->GetHWND(), WM_COMMAND, ZPROGRESSBAR_REDRAW, 0);
            }
            break;
        default:
            break;
        }
    }
}

void MainPanel::SetIdleState()
{
    // The counterpart of SetUpdatingState and walks the same list, so a control that must be
    // blocked during an update only has to be in the application's update control list.
    for (ZControlListElement* e = app->GetUpdateControlList()->GetFirstControlElm(); e; e = e->GetNextElement())
        e->GetControl()->isEnable(1);
    if (stopButton && stopButton->GetHWND()) ShowWindow(stopButton->GetHWND(), SW_HIDE);
    if (app->BusySpinner) app->BusySpinner->StopSpinner();
}

void MainPanel::SetUpdatingState()
{
    for (ZControlListElement* e = app->GetUpdateControlList()->GetFirstControlElm(); e; e = e->GetNextElement())
        e->GetControl()->isEnable(0);
    if (stopButton && stopButton->GetHWND()) ShowWindow(stopButton->GetHWND(), SW_SHOW);
    // The stop button never stands alone: the spinner beside it says that work runs.
    if (app->BusySpinner) app->BusySpinner->StartSpinner();
}

// ---------------------------------------------------------------------------
// Updates.

std::vector<UpdateCode> MainPanel::CodesToUpdate() const
{
    std::vector<UpdateCode> codes;
    for (ZListXElement* x = app->GetCodeList()->GetFirstElement(); x; x = x->GetNextElement()) {
        // The cast is unchecked: the code list may hold nothing but CodeElm entries.
        auto* e = static_cast<CodeElm*>(x);
        codes.push_back(UpdateCode{e->GetCode(), e->GetMarket(), e->GetSymbol()});
    }
    return codes;
}

bool MainPanel::EnsureEngine()
{
    // One engine is kept and reused for later updates. It gets a raw pointer to the reporter,
    // which therefore has to outlive the engine's work. The result is false while an update is
    // running, and the callers then give up without queueing a second one.
    if (!engine) engine = std::make_unique<UpdateEngine>(engineConfig, reporter.get());
    return !engine->IsRunning();
}

void MainPanel::StartFullUpdate()
{
    if (!EnsureEngine()) return;
    // Set only after EnsureEngine has agreed, so that a refused start does not change the flag
    // under an update that is already running.
    app->StartupUpdateFlag = 0;
    engine->StartFullUpdate(CodesToUpdate(), false);
}

void MainPanel::StartStartupUpdate()
{
    if (!EnsureEngine()) return;
    app->StartupUpdateFlag = 1;
    engine->StartFullUpdate(CodesToUpdate(), true);
}

void MainPanel::StartDayUpdate()
{
    // The dialog closes first, and does so even when a running update makes the next line refuse
    // the new one.
    CloseSetteiDialog();
    if (!EnsureEngine()) return;
    engine->StartDayUpdate(CodesToUpdate(), dayPage->Day());
}

void MainPanel::CancelUpdate()
{
    if (engine) engine->Cancel();
    // Goes through the queue like the engine's own reports, so it appears after those already
    // waiting and is not overwritten by an older status.
    Queue(kCmdShowStatus, "キャンセル中");
}

void MainPanel::RearmScheduleTimer()
{
    KillTimer(GetHWND(), kTimerSchedule);
    // Restarts the interval that CheckSchedule examines, so that the newly saved times are
    // compared only with what comes after the saving.
    lastScheduleCheck = ZGetNow();
    if (std::string(app->TimerSettings[kActiveCh]) == "1") SetTimer(GetHWND(), kTimerSchedule, app->ScheduleInterval, nullptr);
}

void MainPanel::CheckSchedule()
{
    const long long now = ZGetNow();
    // There are 13 slots, so kTimerKeyCount must not grow beyond 13 without enlarging the array.
    std::string timer[13];
    for (int i = 0; i < kTimerKeyCount; ++i) timer[i] = app->TimerSettings[i];
    const bool due = ScheduleDue(lastScheduleCheck, now, ScheduleFromTimerSettings(timer));
    // Moved on whether or not an update is due, and before it is started, so that successive
    // checks cover adjoining intervals and the same stretch of time is not examined twice.
    lastScheduleCheck = now;
    if (due) StartFullUpdate();
}

// ---------------------------------------------------------------------------
// The notice.

void MainPanel::ShowNotice(const char* text)
{
    // Each notice starts as an ordinary one; ShowUpdateNotice sets the flag again after its call.
    // The flag decides whether SlideNotice arms the six-hour repeat.
    updateNotice = false;
    notice->GetFontable()->GetFontC()->SetDefCr(0xFFFFFF);
    notice->SetComment(text);
    notice->SetAccordWidth(kNoticeWidth);
    notice->OpenLbHidden(true);
    SetTimer(GetHWND(), kTimerNoticeSlide, 10, nullptr);
}

void MainPanel::ShowUpdateNotice()
{
    KillTimer(GetHWND(), kTimerNotice);
    RECT shown{};
    // Visibility alone is not enough, because a closed notice is only shrunk to nothing and may
    // still count as visible. Hence the width has to be more than one pixel.
    const bool open = notice->GetHWND() && IsWindowVisible(notice->GetHWND()) &&
                      GetWindowRect(notice->GetHWND(), &shown) && shown.right - shown.left > 1;
    if (open && !updateNotice) {
        // What the start told the user is not covered before it was closed.
        SetTimer(GetHWND(), kTimerNotice, kNoticeWaitMs, nullptr);
        return;
    }
    ShowNotice("更新プログラムがみつかりました。ヘルプタブよりソフトウエアアップロードを実行してください。");
    // Has to follow ShowNotice, which clears the flag; set earlier, the reminder would not come
    // back.
    updateNotice = true;
}

void MainPanel::SlideNotice()
{
    RECT r{};
    GetWindowRect(notice->GetHWND(), &r);
    const int width = r.right - r.left;
    const int target = notice->GetAccordWidth();
    // The last step. With a target of 300 the slide ends once the width exceeds 298, and the
    // notice jumps to its resting place 20 pixels from the right edge and 50 above the bottom. In
    // a work area of 1920 by 1040 it then covers 1600 to 1900 across and 790 to 990 down.
    if (width > target - 2) {
        SetWindowPos(notice->GetHWND(), HWND_TOPMOST, workArea.right - 320, workArea.bottom - 250, kNoticeWidth,
                     kNoticeHeight, SWP_SHOWWINDOW | SWP_NOACTIVATE);
        KillTimer(GetHWND(), kTimerNoticeSlide);
        if (updateNotice) SetTimer(GetHWND(), kTimerNotice, kNoticeAgainMs, nullptr);
        return;
    }
    const int next = NextNoticeWidth(width, target);
    // While sliding, the left edge is set back by exactly the new width, so the right edge stays
    // on the border of the work area and the notice appears to grow out of it.
    SetWindowPos(notice->GetHWND(), HWND_TOPMOST, workArea.right - next, workArea.bottom - 250, next, kNoticeHeight,
                 SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// ---------------------------------------------------------------------------
// Menus.

void MainPanel::OpenMenu(int labelCommand)
{
    ZMenuRoundRectPopup* menu = app->GetMenuRoundPop();
    if (!menu) return;
    MenuGroup group;
    for (const std::string& item : StoreMenuItems(labelCommand)) {
        MenuData d;
        d.text = item;
        group.push_back(d);
    }
    // The round menu is shared through the application, so the panel makes itself the listener
    // again at each opening.
    menu->SetListener(this);
    menu->SetMenuGroups({group});
    POINT at{0, 0};
    // The position of the label under which the menu opens: file 0, kinou 1, settei 2, and
    // anything else, which here means help, 3. It has to follow the order of the title bar's
    // labels. Without a title bar or label window the menu opens at 0, 0.
    const int index = labelCommand == kMenuFile ? 0 : labelCommand == kMenuKinou ? 1 : labelCommand == kMenuSettei ? 2 : 3;
    if (titleBar && titleBar->GetLabel(index)->GetHWND()) {
        RECT r{};
        GetWindowRect(titleBar->GetLabel(index)->GetHWND(), &r);
        at = POINT{r.left, r.bottom};
    }
    menu->InitPanel();
    menu->Open(at.x, at.y, 270);
}

void MainPanel::ViewHelpMenu() { OpenMenu(kMenuHelp); }
void MainPanel::ViewFileMenu() { OpenMenu(kMenuFile); }
void MainPanel::ViewKinouMenu() { OpenMenu(kMenuKinou); }
void MainPanel::ViewSetteiMenu() { OpenMenu(kMenuSettei); }

void MainPanel::OnMenuSelect()
{
    ZMenuRoundRectPopup* menu = app->GetMenuRoundPop();
    // The choice is known only by its caption, so StoreMenuActionOf must recognise the texts that
    // StoreMenuItems supplies. An action without a page or case below does nothing.
    const std::string caption = menu ? menu->GetSelStr() : "";
    if (menu && menu->GetHWND()) ShowWindow(menu->GetHWND(), SW_HIDE);
    const StoreMenuAction action = StoreMenuActionOf(caption);
    const std::pair<StoreMenuAction, ZPanelX*> pages[] = {
        {StoreMenuAction::CodeListPage, codeListPage}, {StoreMenuAction::TimerPage, timerPage},
        {StoreMenuAction::DayUpdatePage, dayPage},     {StoreMenuAction::DeletePage, deletePage},
        {StoreMenuAction::ExportPage, exportPage},     {StoreMenuAction::LogPage, logPage},
    };
    for (const auto& [pageAction, page] : pages)
        if (action == pageAction) return ShowPropertyPage("設定", page);
    switch (action) {
    case StoreMenuAction::OpenManual:
        OpenWebPage(kManualPath);
        break;
    case StoreMenuAction::OpenReleaseNotes:
        OpenWebPage(kReleaseNotesPath);
        break;
    case StoreMenuAction::SoftwareUpdate:
        AskSoftwareUpdate();
        break;
    case StoreMenuAction::VersionPage:
        ShowPropertyPage("ソフトウエア情報", versionPage);
        break;
    case StoreMenuAction::FullUpdate:
        SetFocus(GetAncestor(GetHWND(), GA_ROOT));
        StartFullUpdate();
        break;
    default:
        break;
    }
}

namespace {

INT_PTR ShellOpen(void* url)
{
    return reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "open", static_cast<const char*>(url), nullptr, nullptr, SW_SHOWNORMAL));
}

}  // namespace

void MainPanel::OpenWebPage(const char* path)
{
    const std::string url = ZWebsiteAddress(app->Accounts, path);
    // ShellExecute reports success with a value above 32, and errors with 32 or less. The url
    // string has to stay alive during the call, since only its pointer is passed on.
    if (ZRunModal(ZMODAL_SHELLOPEN, GetHWND(), const_cast<char*>(url.c_str()), ShellOpen) <= 32)
        ZMessageBoxA(GetHWND(), "ブラウザ起動処理ができません", "バージョン履歴", MB_OK);
}

void MainPanel::AskSoftwareUpdate()
{
    const int answer = ZMessageBoxA(GetHWND(),
                                    "アップロードボタンが押されました。ソフトウエアを閉じてソフトウエアの更新作業を実行して"
                                    "もよろしいですか?（更新作業はソフトウエアの終了後に行われます）",
                                    "ソフトウエア更新", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    // The button chosen by default is "no", so a stray Enter does not start anything. The second
    // test stops another fetch from being started while one is under way.
    if (answer != IDYES || updaterFetch.Running()) return;
    // The fetch runs on its own thread; the window answers until kCmdUpdaterFetched.
    ViewShadowPanel(1);
    updaterFetch.Start(GetHWND(), WM_COMMAND, kCmdUpdaterFetched, app->UpdateCheckThread, app);
}

void MainPanel::UpdaterFetched()
{
    const bool fetched = updaterFetch.Finish(app->UpdaterFiles);
    // Takes away the shadow that AskSoftwareUpdate put up, on failure as well as success, and
    // before the message box appears.
    ViewShadowPanel(0);
    if (!fetched) {
        app->UpdLog("更新プログラムを取得できませんでした");
        ZMessageBoxA(GetHWND(), "更新プログラムを取得できませんでした。", "ソフトウエア更新", MB_OK | MB_ICONWARNING);
        return;
    }
    // Set before the close is posted, so the flag is already there when the main window handles
    // it. Posting lets this handler return before the window begins to close.
    app->UpdateRequested = 1;
    PostMessageA(GetAncestor(GetHWND(), GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 1);
}

// ---------------------------------------------------------------------------
// The settings dialog.

void MainPanel::ViewShadowPanel(int on)
{
    ShadowPanel* shadow = app->GetShadowPanel();
    if (!shadow || !shadow->GetHWND()) return;
    if (on) {
        shadow->SetMaxAlpha(50);
        // The rectangle belongs to the application and is filled in place, so this call also
        // refreshes the main window position stored there.
        RECT* rc = app->GetApliWRC();
        GetWindowRect(GetAncestor(GetHWND(), GA_ROOT), rc);
        shadow->Move(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, 1);
        ShowWindow(shadow->GetHWND(), SW_SHOWNOACTIVATE);
        EnableWindow(shadow->GetHWND(), FALSE);
        SetTimer(shadow->GetHWND(), ZSHADOW_FADE_IN, shadow->GetTime(), nullptr);
    } else {
        SetTimer(shadow->GetHWND(), ZSHADOW_FADE_OUT, shadow->GetTime(), nullptr);
        ShowWindow(shadow->GetHWND(), SW_HIDE);
    }
}

void MainPanel::ShowPropertyPage(const char* title, ZPanelX* page)
{
    ViewShadowPanel(1);
    // Puts the shadow directly below the dialog in the stacking order; otherwise it could cover
    // the dialog it is meant to set off.
    if (app->GetShadowPanel() && app->GetShadowPanel()->GetHWND())
        SetWindowPos(app->GetShadowPanel()->GetHWND(), dialog->GetHWND(), 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (dialog->GetTitleBar()) dialog->GetTitleBar()->SetCaption(Text(title));
    dialog->SetPropertyPanel(page);
    page->InitPanel();
    const RECT pc = ClientOf(page->GetHWND());
    // A page whose size has not changed gets no WM_SIZE from the system, so one is sent by hand to
    // make it lay itself out again after InitPanel. The dialog gets the same treatment at the end.
    SendMessageA(page->GetHWND(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(pc.right, pc.bottom));
    InvalidateRect(page->GetHWND(), nullptr, TRUE);
    dialog->ViewDialog();
    RECT main{};
    GetWindowRect(GetAncestor(GetHWND(), GA_ROOT), &main);
    const int w = page->GetViewWidth(), h = page->GetViewHeight();
    // The centre is worked out from the page's size, and the dialog's extra 20 by 50 pixels are
    // added to the right and bottom. With the main window from 100 to 1100 and a page 400 wide,
    // left is 400 and the dialog is 420 wide.
    const int left = (main.left + main.right) / 2 - w / 2, top = (main.top + main.bottom) / 2 - h / 2;
    MoveWindow(dialog->GetHWND(), left, top, w + 20, h + 50, TRUE);
    const RECT dc = ClientOf(dialog->GetHWND());
    SendMessageA(dialog->GetHWND(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(dc.right, dc.bottom));
}

void MainPanel::CloseSetteiDialog()
{
    dialog->HideDialog();
    ViewShadowPanel(0);
}

// ---------------------------------------------------------------------------
// Data operations.

namespace {

struct SaveDialog {
    // Refers to path through lpstrFile once SaveText has filled it in, so the structure must not
    // be copied or moved while the dialog is open.
    OPENFILENAMEA ofn{};
    char path[260] = {};
};

INT_PTR ShowSave(void* data) { return GetSaveFileNameA(static_cast<OPENFILENAMEA*>(data)); }

}  // namespace

// The save dialog belongs to the page's window: when it closes, the system gives the
// activation back to the settings dialog, not to the main window.
bool MainPanel::SaveText(StorePage* page, const std::string& defaultName, bool csv, std::string& path)
{
    HWND owner = page->GetHWND() ? GetAncestor(page->GetHWND(), GA_ROOT) : GetHWND();
    SaveDialog d;
    snprintf(d.path, sizeof d.path, "%s", defaultName.c_str());
    // Pairs of label and pattern, each ended by a zero character. The literal's own terminator
    // adds the second zero that marks the end of the list, so the explicit one after the last
    // pattern must stay.
    static const char csvFilter[] = "CSVファイル (*.csv)\0*.csv\0すべてのファイル (*.*)\0*.*\0";
    static const char textFilter[] = "テキストファイル (*.txt)\0*.txt\0すべてのファイル (*.*)\0*.*\0";
    d.ofn.lStructSize = sizeof d.ofn;
    d.ofn.hwndOwner = owner;
    d.ofn.lpstrFilter = csv ? csvFilter : textFilter;
    d.ofn.lpstrFile = d.path;
    d.ofn.nMaxFile = sizeof d.path;
    d.ofn.lpstrTitle = csv ? "CSVファイルに保存します。" : "テキストファイルに保存します。";
    d.ofn.lpstrDefExt = csv ? "csv" : "txt";
    d.ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    // Zero means that the user cancelled or that the dialog failed; both leave path untouched.
    if (!ZRunModal(ZMODAL_SAVEFILE, owner, &d.ofn, ShowSave)) return false;
    path = d.path;
    return true;
}

void MainPanel::ExportInto(StorePage* page, const ExportText& exported, const std::string& defaultName, bool csv)
{
    // An export that failed shows its reason on the page and does not ask for a file name.
    if (!exported.ok) {
        page->SetMessage(exported.message);
        return;
    }
    std::string path;
    if (!SaveText(page, defaultName, csv, path)) return;
    if (WriteExportFile(path, exported.text))
        page->SetMessage(std::string(csv ? "CSVファイルに出力しました: \r\n" : "テキストファイルに出力しました: \r\n") + path);
    else
        page->SetMessage(csv ? "CSVファイルの作成に失敗しました" : "テキストファイルの作成に失敗しました");
}

bool MainPanel::RunDataOperation(StorePage* page, std::function<DataResult()> work)
{
    // A joinable thread doubles as the busy mark: it stays so after the work is done, until
    // FinishDataOperation joins it. This also protects the assignment below, since assigning to a
    // joinable std::thread ends the program.
    if (dataWorker.joinable()) {
        page->SetMessage("処理中です。終わるまでお待ちください。");
        return false;
    }
    dataPage = page;
    page->SetMessage("処理中...");
    // Read here on the UI thread, so the worker needs only the copied handle for its message.
    HWND panel = GetHWND();
    dataWorker = std::thread([this, panel, work = std::move(work)] {
        auto result = std::make_unique<DataResult>(work());
        {
            std::lock_guard<std::mutex> guard(dataLock);
            dataResult = std::move(result);
        }
        // Posted after the result is in place and the lock released, so FinishDataOperation finds
        // it when the command arrives.
        PostMessageA(panel, WM_COMMAND, kCmdDataDone, 0);
    });
    return true;
}

void MainPanel::FinishDataOperation()
{
    std::unique_ptr<DataResult> result;
    {
        std::lock_guard<std::mutex> guard(dataLock);
        result = std::move(dataResult);
    }
    // A command without a stored result is ignored, so dataPage below is set whenever the method
    // goes on.
    if (!result) return;
    // The worker has nothing left but to post its message, so this wait is short. It comes before
    // the save dialog, so that the finished thread does not count as busy while the user chooses a
    // file.
    if (dataWorker.joinable()) dataWorker.join();
    StorePage* page = dataPage;
    dataPage = nullptr;
    page->SetMessage("");
    if (result->isExport) ExportInto(page, result->exported, result->defaultName, true);
    else page->SetMessage(result->message);
}

void MainPanel::ExportCsv()
{
    sqlite3* db = *app->GetKabukaSqlElm()->GetDb();
    // Everything the work needs is read from the page here and captured by value, because the
    // worker must not touch controls.
    const std::string title = app->GetApliTitle();
    const bool byDay = exportPage->ByDay();
    const std::string key = byDay ? exportPage->Day() : exportPage->CodeText();
    RunDataOperation(exportPage, [db, title, byDay, key] {
        DataResult r;
        r.isExport = true;
        r.exported = byDay ? DayExport(db, key) : CodeExport(db, key);
        // With the title "Store" and the key "1234" the suggested name is "Store_export_1234.csv".
        r.defaultName = title + "_export_" + key + ".csv";
        return r;
    });
}

void MainPanel::DeleteData()
{
    sqlite3* db = *app->GetKabukaSqlElm()->GetDb();
    const bool byDay = deletePage->ByDay();
    const std::string key = byDay ? deletePage->Day() : deletePage->CodeText();
    RunDataOperation(deletePage, [db, byDay, key] {
        DataResult r;
        r.message = byDay ? DeleteByDay(db, key) : DeleteByCode(db, key);
        return r;
    });
}

void MainPanel::ExportLog()
{
    const std::string first = logPage->FirstDay(), last = logPage->LastDay();
    // Unlike the CSV export this runs directly on the UI thread, so it neither checks nor sets the
    // busy mark of RunDataOperation. Only the first day goes into the suggested file name.
    ExportInto(logPage, LogExport(*app->GetLogSqlElm()->GetDb(), first, last),
               std::string(app->GetApliTitle()) + "_log_" + first + ".txt", false);
}
