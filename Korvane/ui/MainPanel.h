// The store program's main panel: it fills the main window under the title bar, holds
// the home panel with the log view, the status bar, the update notice and the settings
// dialog with its seven pages, receives every command of the program (title-bar menus,
// menu choices, pages, the update engine's reports) and owns the timers: the schedule
// check (640), the update after start-up (644) and the update notice (536, 516).
//
// The update engine reports from its thread through UpdateReporter: each report is
// queued as a copy and announced by posting its command (532 to 537); the UI thread
// takes the queue in order, so every text and number arrives whole and in order.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Shared/UpdaterFetch.h"
#include "ZPanelX.h"
#include "model/UpdateEngine.h"

struct DataResult;
class DeleteDbPP;
class DownloadDayUpdatePP;
class ExportCsvPP;
class HomePanel;
class LogPP;
class StoreApliElement;
class UploadTimerPP;
class VersionP;
class ZApliPopup;
class ZIconButtonX2;
class ZOperateStatusBar;
class ZPanelX;
class ZPropertyPanelCanpusBase;
class ZSetteiCodePanel;
class ZSetteiDialog;

// Commands of the main panel (low word of WM_COMMAND).
enum MainPanelCommand {
    kCmdAppendLog = 532,
    kCmdShowStatus = 533,
    kCmdShowProgress = 534,
    kCmdIdle = 535,
    kCmdUpdating = 536,
    kCmdClearLog = 537,
    kCmdCancelUpdate = 556,
    kCmdDataDone = 557,      // a data operation's worker has ended
    kCmdUpdaterFetched = 558,  // the updater's fetch has ended
};

// Timers of the main panel.
enum MainPanelTimer {
    kTimerSchedule = 640,
    kTimerStartupUpdate = 644,
    kTimerNotice = 536,
    kTimerNoticeSlide = 516,
};

// The settings dialog of the store program, with its seven pages.
class SetteiDialog;
class StorePage;

class MainPanel : public ZPanelX {
public:
    explicit MainPanel(StoreApliElement* app);
    // Stops the update (StopWork) and frees the dialog, the notice and the home panel.
    ~MainPanel() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void InitPanel() override;

    virtual void OnMenuSelect();
    virtual void StartFullUpdate();
    // The update after start-up (timer 644): the batches already current are skipped.
    virtual void StartStartupUpdate();
    virtual void CancelUpdate();
    virtual void SetIdleState();
    virtual void SetUpdatingState();
    virtual void StartDayUpdate();
    virtual void ExportLog();
    virtual void CloseSetteiDialog();
    virtual void ExportCsv();
    virtual void DeleteData();
    virtual void RearmScheduleTimer();
    void ViewHelpMenu();
    void ViewFileMenu();
    void ViewKinouMenu();
    void ViewSetteiMenu();
    void ShowPropertyPage(const char* title, ZPanelX* page);
    void ViewShadowPanel(int on);
    // The schedule check of one tick of timer 640.
    void CheckSchedule();
    // A notice slid in at the bottom right of the screen (timer 516 for each step), which
    // stays until the user closes it. The update's (timer 536) comes again six hours after
    // it showed; while another notice is open it waits.
    void ShowNotice(const char* text);
    void ShowUpdateNotice();
    void SlideNotice();

    // Before the panel or the application object goes: the running update is cancelled
    // (its downloader ended) and its thread waited for, and so are a running export or
    // deletion and the updater's fetch.
    void StopWork();
    // Whether an export or deletion runs (on a thread of its own, so that the window
    // answers while an update holds the database for a batch).
    bool DataOperationRunning() const { return dataWorker.joinable(); }

    // Set by the start-up before the panel is shown.
    void SetStatusBar(ZOperateStatusBar* bar) { statusBar = bar; }
    void SetStopButton(ZIconButtonX2* button) { stopButton = button; }
    // The title bar whose labels the menus open under.
    void SetTitleBar(class TitleBar* bar) { titleBar = bar; }
    ZOperateStatusBar* GetStatusBar() const { return statusBar; }
    HomePanel* GetHomePanel() const { return homePanel.get(); }
    ZSetteiDialog* GetSetteiDialog() const;
    ZApliPopup* GetNoticePopup() const { return notice.get(); }
    UploadTimerPP* GetTimerPage() const { return timerPage; }
    DeleteDbPP* GetDeletePage() const { return deletePage; }
    ExportCsvPP* GetExportPage() const { return exportPage; }
    LogPP* GetLogPage() const { return logPage; }
    DownloadDayUpdatePP* GetDayUpdatePage() const { return dayPage; }
    VersionP* GetVersionPage() const { return versionPage; }
    ZSetteiCodePanel* GetCodeListPage() const { return codeListPage; }
    // The engine's settings; a test may change them before the first update starts.
    UpdateEngineConfig& EngineConfig() { return engineConfig; }
    UpdateEngine* Engine() const { return engine.get(); }
    bool UpdateRunning() const { return engine && engine->IsRunning(); }
    const std::string& StatusText() const { return statusText; }
    int ProgressPercent() const { return progressPercent; }
    // The moment of the last schedule check (seconds since 1970).
    void SetLastScheduleCheck(long long t) { lastScheduleCheck = t; }

    // What the engine reports (called on the update thread).
    UpdateReporter* Reporter() const;
    // Queues a report for the UI thread and posts its command.
    void Queue(int command, const std::string& text = "", int number = 0);

private:
    class EngineReporter;
    struct Report {
        int command;
        std::string text;
        int number;
    };
    void DressNotice(StoreApliElement* app);
    void DrainReports();
    void OpenMenu(int labelCommand);
    void OpenWebPage(const char* path);
    void AskSoftwareUpdate();
    void UpdaterFetched();
    std::vector<UpdateCode> CodesToUpdate() const;
    bool EnsureEngine();
    // Asks in the system's save dialog where `page` writes its file, the page's window
    // (the settings dialog) its owner; false when the user cancels.
    bool SaveText(class StorePage* page, const std::string& defaultName, bool csv, std::string& path);
    // Runs `work` on the data worker; its result reaches `page` on the UI thread (an
    // export then asks where to write). False when one runs already (the page says so).
    bool RunDataOperation(StorePage* page, std::function<DataResult()> work);
    void FinishDataOperation();
    void ExportInto(class StorePage* page, const struct ExportText& exported, const std::string& defaultName, bool csv);
    void ArmTimersFromSettings(HWND hwnd);

    StoreApliElement* app;
    std::unique_ptr<ZApliPopup> notice;
    bool updateNotice = false;  // the notice shows the update's
    ZOperateStatusBar* statusBar = nullptr;
    std::unique_ptr<HomePanel> homePanel;
    RECT workArea{};
    std::unique_ptr<SetteiDialog> dialog;
    VersionP* versionPage = nullptr;
    ZSetteiCodePanel* codeListPage = nullptr;
    ExportCsvPP* exportPage = nullptr;
    UploadTimerPP* timerPage = nullptr;
    DownloadDayUpdatePP* dayPage = nullptr;
    LogPP* logPage = nullptr;
    DeleteDbPP* deletePage = nullptr;
    ZIconButtonX2* stopButton = nullptr;
    class TitleBar* titleBar = nullptr;
    UpdateEngineConfig engineConfig;
    std::unique_ptr<UpdateEngine> engine;
    std::string statusText;
    int progressPercent = 0;
    std::mutex reportLock;
    std::deque<Report> reports;
    long long lastScheduleCheck = 0;
    std::map<int, std::function<void()>> commands;
    std::unique_ptr<EngineReporter> reporter;
    std::thread dataWorker;
    std::mutex dataLock;
    std::unique_ptr<DataResult> dataResult;  // under dataLock
    StorePage* dataPage = nullptr;
    UpdaterFetch updaterFetch;
};
