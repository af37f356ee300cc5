// The chart program's content window under the title bar, and its command hub: it holds
// the home screen (through ChartHome), the status bar, the notice pop-up that slides in
// at the bottom right of the work area, and the dialogs; every command of the program
// reaches its OnCommand, which acts through one table from command id to handler and then
// hands the command on to the main window.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "model/ChartMenus.h"
#include "Shared/UpdaterFetch.h"
#include "ZPanelX.h"

class ChartApliElement;
class CodeElm;
class ChartHome;
class DataPrintDialog;
class SetteiDialog;
class StatusBar;
class TitleBar;
class TodayBarRequest;
class ZApliPopup;

// Timers of the notice pop-up on the main panel's window.
constexpr UINT_PTR MAINPANEL_NOTICE_IN = 596;
constexpr UINT_PTR MAINPANEL_NOTICE_OUT = 597;
// Posted to the main panel by any thread: lParam a notice text made with new[] (char),
// which the panel takes over and shows; wParam 1 when it stays until the user closes it.
constexpr UINT MAINPANEL_POST_NOTICE = WM_APP + 0x52;
// Posted once the main window has painted its charts: the panel builds its dialogs then.
constexpr UINT MAINPANEL_BUILD_DIALOGS = WM_APP + 0x53;
// Posted by a worker whose copy failed: lParam the failed target's path made with new[]
// (char); the panel takes it over and shows it in the "コピー失敗" box.
constexpr UINT MAINPANEL_POST_COPY_FAILED = WM_APP + 0x54;
// How long the exit lets a running worker finish, and then how long a cancelled one may
// take to stop, before the program ends without it (its copies are staged, its writes
// one transaction, so what it leaves is the state before it).
constexpr DWORD kWorkerFinishMs = 30000;
constexpr DWORD kWorkerCancelMs = 15000;
// Posted by the updater's fetch when it has ended.
constexpr UINT MAINPANEL_UPDATER_FETCHED = WM_APP + 0x55;

class MainPanel : public ZPanelX {
public:
    MainPanel(char* caption, int left, int top, int width, int height, ChartApliElement* apli);
    ~MainPanel() override;

    // A child window of class "maintpanel".
    void Show(HWND parent, int id) override;
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Acts on the command by the table, then passes it to the main window unchanged.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // SC_CLOSE of the notice pop-up or a dialog (lParam the object); others: default.
    LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;

    ChartHome* GetHomePanel() const { return Home; }
    StatusBar* GetStatusBar() const { return Status.get(); }
    ZApliPopup* GetNoticePopup() const { return NoticePopup.get(); }
    void SetTitleBar(TitleBar* bar) { Title = bar; }
    TitleBar* GetTitleBar() const { return Title; }
    ChartApliElement* GetApli() const { return Apli; }

    // The notice protocol (UI thread): white text, the comment, accord width 500, last
    // size 300 x 200, no "開く" button, then the slide-in timer. PostNotice does the same
    // from any thread by posting a copy of the text. A notice slides away 5 s after it
    // came to rest; a `lasting` one (old data out of use) stays until the user closes it,
    // and a notice that comes meanwhile waits behind it until then.
    void ShowNotice(const char* text, bool lasting = false);
    static void PostNotice(HWND panel, const char* text, bool lasting = false);
    // A worker's failed copy, shown in the "コピー失敗" box on the UI thread.
    static void PostCopyFailed(HWND panel, const char* path);

    // The application's shadow over the main window (dimmed to 50, swallowing the mouse),
    // on or off; the second form also runs its spinner.
    void ViewShadowPanel(int show);
    void ViewShadowWithSpinner(int show);

    // Opens a chart document (the command line, the recent files), once the document
    // shown has been let go (ConfirmDocumentClose).
    void OpenChartFile(const char* path);

    // The theme page of the settings dialog as the lParam it sends with command 302
    // (0 while there is none), and the theme chosen on it (-1: none).
    LPARAM ThemaPageParam() const;
    int ChosenThema() const;

    // The download's cancel request (set by command 557, read by the download thread).
    std::atomic<int> CancelDownload{0};

    // The price-data workers (backup, restore, CSV import, outside-service download): one
    // at a time, the UI thread keeping their handles. A worker routine gets the main panel
    // and ends by itself, or early when StopRequested() turns true.
    enum Worker { WORKER_BACKUP, WORKER_RESTORE, WORKER_IMPORT, WORKER_DOWNLOAD, WORKER_COUNT };
    using WorkerRoutine = DWORD(WINAPI*)(LPVOID mainPanel);
    // The routines started for each kind (tests replace them).
    static WorkerRoutine WorkerRoutines[WORKER_COUNT];
    // The exit's bounds (kWorkerFinishMs, kWorkerCancelMs; tests shorten them).
    static DWORD WorkerFinishMs, WorkerCancelMs;
    // Starts the routine unless a worker still runs: true when started.
    bool StartWorker(Worker kind);
    bool AnyWorkerRunning();
    // Asks the running worker to stop (its cancel flag) and waits for it, a bounded time:
    // kWorkerFinishMs to finish, then kWorkerCancelMs after its copy is cancelled. False
    // when it still runs then.
    bool StopWorkers();
    bool StopRequested() const { return WorkersStopping.load() != 0; }
    // The flag a worker's copy watches: non-zero cancels it.
    const volatile LONG* CopyCancel() const { return &WorkersCancel; }

    // Code navigation: each makes the chosen code current and loads it (nothing when the
    // rules choose none).
    void MoveFirstCode();
    void MovePrevCode();
    void MoveNextCode();
    void MoveLastCode();
    void ReloadCode();
    // Makes the code current (its scales kept first) and starts loading it.
    void SelectCode(CodeElm* code);

    // The search box: its pop-up of matches and history, and the confirmed search.
    void ViewSearchPopup(HWND hwnd, LPARAM lParam);
    void SearchAndSelectCode(HWND hwnd, LPARAM lParam);
    // The search history, newest first, at most 17; `exclude` left out.
    std::vector<std::string> ViewSearchHistory(const char* exclude);

    // The menus: built afresh from the current state and shown under their anchor.
    void ShowMenu(ChartMenu menu, HWND anchor);
    ChartMenuState MenuState();
    // The item chosen in the shared menu (command 381).
    void OnMenuSelect(HWND hwnd, WPARAM wParam, LPARAM lParam);

    // The settings dialog's pages, in the dialog's order of creation.
    enum SettingsPage {
        PAGE_VERSION, PAGE_CODE, PAGE_KABUKADATA, PAGE_KORVANE, PAGE_DOWNLOAD, PAGE_TORIKOMI, PAGE_BUNSEKI,
        PAGE_CTRLPROP, PAGE_MEMO, PAGE_CSVTOUROKU, PAGE_FUKUGEN, PAGE_IMPORTEXPORT, PAGE_THEMA, PAGE_COUNT
    };
    // Shows the page in the settings dialog ("設定", "メモ" or "ソフトウエア情報" as its title).
    void ShowSettingsPage(SettingsPage page);
    // Hides the settings dialog and lifts the shadows.
    void CloseSetteiDialog();
    // The settings and print dialogs are made after the first paint (the start-up posts
    // MAINPANEL_BUILD_DIALOGS then), or when first asked for.
    SetteiDialog* GetSetteiDialog();
    // The restore page has a backup time chosen.
    bool RestoreChoiceMade();
    // The software update chosen: the updater's files are fetched, then the program
    // closes and starts the updater at exit; a failed fetch says so and the program stays.
    // Yes to the software update: the updater's files are fetched on a thread of their
    // own behind the shadow; UpdaterFetched closes the program once they arrived.
    void RequestUpdate();
    void UpdaterFetched();

    // The chart document commands of the file menu (0 new, 1 print, 2 open, 3 save, 4 save as).
    void RunFileCommand(int command);
    void NewChartDocument();
    void OpenChartFileDialog();
    // Overwrite save (save as for an untitled document) and save as; false when no save
    // was started (the save dialog cancelled, or no current code, which is said).
    bool SaveChartFile();
    bool SaveChartFileAs();
    // Before the document leaves the window (the program's close, an open, a recent file,
    // a new document): a document holding changes since it was opened, saved or made new
    // (a memo or style page on screen applied first) asks whether to save them. Yes saves
    // (save as for an untitled document) and waits for the save, No drops them; true when
    // the close may go on, false to stay (Cancel, the save dialog cancelled, no code on
    // screen to save with, or a save that failed; the last two are said). Nothing
    // changed: true without a word. An open still reading is waited for and applied
    // first: the question is about the document it leaves on screen.
    bool ConfirmDocumentClose();
    // The opened document's name becomes the title, its path the document and save path.
    void TakeOpenedFile(const char* path);
    // The chart print dialog over the dimmed main window; closed by its SC_CLOSE.
    void ViewPrintDialog();
    void ClosePrintDialog();
    DataPrintDialog* GetPrintDialog();

private:
    // The file is there; otherwise the user is told and false.
    bool ChartFileThere(const char* path);
    // Starts reading the file as the document; it replaces the shown one once read.
    void StartChartFileOpen(const char* path);
    // While an open reads, the shade with its spinner over the main window and the
    // detached charts, the keys taken from the charts; off once the read is applied.
    void ShadeWhileOpening(int on);
    // A code on screen, which a save needs; without one the user is told why and false.
    bool CodeToSaveWith();
    // Applies a memo or style page shown in the settings dialog (the dialog closes as the
    // user closes it), then whether the document holds changes.
    bool DocumentHoldsChanges();
    // The one step that makes the home screen (MainPanelHome.cpp); the rest of the panel
    // reaches it through ChartHome only.
    ChartHome* CreateHomePanel();
    // The print dialog over the home panel's four charts (MainPanelPrint.cpp), and its
    // hidden window with the main panel as listener.
    DataPrintDialog* CreatePrintDialog();
    void ShowPrintDialogHidden(HWND panel);
    // The settings dialog with its pages and the print dialog, with their hidden windows
    // once the panel has its own: made on MAINPANEL_BUILD_DIALOGS, or earlier when
    // something asks for either.
    void BuildDialogs();
    // A dialog shown over the shadow is owned by the shadow, so that it always lies over
    // it, a window manager's stacking included; hidden, it is owned by the main window
    // again, so that the shadow owns nothing when it is next raised over the main window
    // (Wine raises an owner on an X display only when no pop-up of its own comes first).
    void OwnDialog(HWND dialog, bool byShadow);
    void OnNoticeTimer(HWND hwnd, UINT_PTR id);
    void CloseSettingsWithRules();

    // The command table: the handler of a command id, null for none.
    using Handler = void (MainPanel::*)(HWND hwnd, WPARAM wParam, LPARAM lParam);
    static Handler FindHandler(int id);
    void OnUndo(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnRedo(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnCancelDownload(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnMinimiseWhileBusy(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnToggleAdPanel(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnTitleMenu(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnStripMenu(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnMenuChoice(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnNavigate(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnFavourite(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnFavouriteMode(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnSearch(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnSearchText(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnReloadCodeLists(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnOldInstaller(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnWorkerCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnPageCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnPeriodCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnPrintCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);
    // The price intake's commands (Velkarta/app/IntakeCommands.cpp).
    void OnIntakeCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);

    // Opens a page of the product's web site through the shell (the modal seam); false
    // when the shell could not.
    bool OpenWebPage(HWND owner, const char* path);
    ZControl* MenuAnchor(ChartMenu menu);
    void FinishWorkers();
    // The overlay a worker of that kind runs behind, on or off.
    void ViewWorkerShadow(Worker kind, int on);
    // A worker's end (its command 1124): its handle closed and its overlay lifted.
    void WorkerEnded();

    HANDLE Workers[WORKER_COUNT] = {};
    Worker ShadowedWorker = WORKER_COUNT;  // the worker whose overlay shows, WORKER_COUNT none
    std::atomic<int> WorkersStopping{0};
    volatile LONG WorkersCancel = 0;

    ChartApliElement* Apli;
    std::unique_ptr<ZApliPopup> NoticePopup;
    bool NoticeLasting = false;  // the notice shown stays until the user closes it
    struct WaitingNotice {
        std::string text;
        bool lasting;
    };
    std::vector<WaitingNotice> NoticesWaiting;  // behind a lasting notice, oldest first
    RECT WorkArea{};
    ChartHome* Home = nullptr;  // owned; deleted with its window at the end
    // The request for today's bar that the home screen makes after each load; it outlives
    // the home screen, which stops it when it goes.
    std::unique_ptr<TodayBarRequest> TodayRequest;
    std::unique_ptr<StatusBar> Status;
    std::unique_ptr<SetteiDialog> Settei;
    std::unique_ptr<DataPrintDialog> PrintDialog;
    TitleBar* Title = nullptr;
    bool Themed = false;  // UpdateThemaColor has run: dialogs built later take the theme too
    // The updater's fetch after Yes to the software update; it ends before the panel goes.
    UpdaterFetch Fetch;
};
