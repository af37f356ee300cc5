/*
 * Prepares and runs the background jobs on the price database: backup, restore, CSV registration
 * and download. PrepareIntakeWorker gathers on the UI thread whatever a job needs and leaves it in
 * g_job; the thread functions then go through RunWorker, which copies that job, does the work and
 * posts the end command. The worker therefore never reads the pages. A restore also needs
 * ChooseRestoreBackup called beforehand. One mutex guards both the waiting job and the restore
 * choice.
 */
#include "IntakeSteps.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>

#include "DataTorikomi.h"
#include "ZDateText.h"
#include "ZFileFolder.h"
#include "ZFileListX.h"
#include "ZModalHook.h"
#include "ZSqlElement.h"
#include "model/ChartApliElement.h"
#include "model/ChartSettings.h"
#include "model/IntakeWorkers.h"
#include "model/KabuPlus.h"
#include "model/KabukaDb.h"
#include "model/StoreMerge.h"
#include "shell/ChartStartup.h"
#include "shell/SetteiDialog.h"
#include "shell/StatusBar.h"

namespace {

// What the next worker works on, copied on the UI thread. Only one worker runs at a time
// (MainPanel::StartWorker), and it takes its copy before anything can prepare another.
struct WorkerJob {
    // Set for each kind of worker; the members below are filled only for the kind that uses them
    // and otherwise keep their defaults.
    KabukaFolders folders;
    std::string backupName;
    std::string restoreName;
    RegistrationJob registration;
    KabuPlusJob download;
};

// Guards g_job and g_restoreChoice. It is held for the copying alone, never while a job runs.
std::mutex g_jobLock;
WorkerJob g_job;
// Stays set after a restore is prepared, until the next ChooseRestoreBackup replaces it.
std::string g_restoreChoice;

// Returns a copy made under the lock, so the worker can read it without locking and a later job
// cannot change it midway.
WorkerJob TakeJob()
{
    std::lock_guard<std::mutex> guard(g_jobLock);
    return g_job;
}

std::string Join(const std::string& folder, const char* name) { return folder + "\\" + name; }

// The worker's reports, all posted.
class PostedReport : public IntakeReport {
public:
    // The panel is borrowed and must outlive the worker that reports through it.
    explicit PostedReport(MainPanel* panel) : panel(panel) {}
    void Status(const std::string& text) override
    {
        ::StatusBar* bar = panel->GetStatusBar();
        StatusBar::PostStatus(bar ? bar->GetHWND() : nullptr, text.c_str());
    }
    void Notice(const std::string& text) override { MainPanel::PostNotice(panel->GetHWND(), text.c_str()); }
    // Here UpdLog itself is called on the worker's thread.
    void Log(const std::string& text) override { panel->GetApli()->UpdLog(text.c_str()); }
    void CopyFailed(const std::string& path) override { MainPanel::PostCopyFailed(panel->GetHWND(), path.c_str()); }
    // Gives the flag's address, not its value, so that running work can notice a cancellation made
    // after it began.
    const volatile LONG* Cancel() override { return panel->CopyCancel(); }

private:
    MainPanel* panel;
};

// Posted so that the worker never waits for the UI thread; a sent message could block both if that
// thread were waiting for the worker.
void Ended(MainPanel* panel) { PostMessageA(panel->GetHWND(), WM_COMMAND, INTAKE_WORKER_ENDED, 0); }

std::string NewBackupName() { return GetNowTimeNenGaPpiByou(); }

std::string Lower(std::string text)
{
    // The unsigned char matters: bytes above 127, as in Japanese file names, would reach tolower
    // as negative numbers, which is undefined.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The length test comes first because size() - 4 would wrap round on a shorter name. "a.CSV"
// passes, "csv" does not.
bool EndsWithCsv(const std::string& name) { return name.size() >= 4 && Lower(name.substr(name.size() - 4)) == ".csv"; }

}  // namespace

std::string StoreKabukaFolder() { return ApplicationFolder("korvane") + "\\data\\kabukadb"; }

KabukaFolders ChartKabukaFolders(ChartApliElement* apli)
{
    // The folders of the database the program has open: the data folder setting may name
    // another root, but kabuka.db stays where the start opened it.
    const std::string kabuka = apli->GetKabukaFolderPath();
    const size_t cut = kabuka.find_last_of('\\');
    // Cuts the last path part to get the root: "D:\root\kabukadb" gives "D:\root". A trailing
    // backslash would make the cut remove nothing but itself, and a path without any backslash
    // gives an empty root.
    return KabukaFoldersOf(cut == std::string::npos ? std::string() : kabuka.substr(0, cut));
}

std::string IntakeFolder(ChartApliElement* apli) { return Join(apli->GetTempFolder(), "createcsv"); }

std::vector<std::string> IntakeFiles(const std::string& folder)
{
    ZFileListX list;
    SetZFileListXFile(&list, folder.c_str());
    std::vector<std::string> files;
    for (ZListXElement* e = list.GetFirstElement(); e; e = e->GetNextElement()) {
        // The cast is unchecked and relies on SetZFileListXFile having filled the list with file
        // elements.
        auto* file = static_cast<ZFileListXElement*>(e);
        if (EndsWithCsv(file->GetFileName())) files.push_back(file->GetFilePath());
    }
    // As the intake list shows them: by name, whatever the letter case.
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
    return files;
}

TorikomiLayout StoredTorikomiLayout(ChartApliElement* apli)
{
    // Stored rows are laid over the initial layout, so a database that cannot be opened or read
    // leaves the initial values in force.
    TorikomiLayout layout = InitialTorikomiLayout();
    sqlite3* db = nullptr;
    if (SQL_Open_ReadOnly(apli->GetSetteiDbFilePath(), &db) == SQLITE_OK) {
        KoumokuRows rows;
        if (ReadKoumokutb(db, rows)) ApplyTorikomiLayoutRows(rows, layout);
    }
    // Also needed when the open failed, since SQLite may hand out a handle even then; closing a
    // null handle does nothing.
    sqlite3_close(db);
    return layout;
}

void ChooseRestoreBackup(const std::string& name)
{
    std::lock_guard<std::mutex> guard(g_jobLock);
    g_restoreChoice = name;
}

// Call on the UI thread before the worker starts, as the worker takes whatever g_job holds. False
// comes back only for a download without id or password, and g_job is then left as it was.
bool PrepareIntakeWorker(MainPanel* panel, MainPanel::Worker kind)
{
    ChartApliElement* a = panel->GetApli();
    WorkerJob job;
    job.folders = ChartKabukaFolders(a);
    if (kind == MainPanel::WORKER_DOWNLOAD) {
        if (!*a->GetKabuPlusId() || !*a->GetKabuPlusPw()) {
            ZMessageBoxA(panel->GetHWND(), "kabu+のid,パスワードが設定されていません。", "", MB_OK);
            return false;
        }
        KabuPlusJob& d = job.download;
        std::string address = kKabuPlusDefaultAddress;
        sqlite3* db = nullptr;
        if (SQL_Open_ReadOnly(a->GetSetteiDbFilePath(), &db) == SQLITE_OK) {
            KoumokuRows rows;
            // The count test keeps the default address when no row is stored; operator[] alone
            // would insert an empty string and use that.
            if (ReadKoumokutb(db, rows) && rows.count(kKabuPlusAddressKey)) address = rows[kKabuPlusAddressKey];
        }
        sqlite3_close(db);
        // A stored address that does not parse gives way to the default one.
        if (!ParseKabuPlusAddress(address, d.address)) ParseKabuPlusAddress(kKabuPlusDefaultAddress, d.address);
        d.id = a->GetKabuPlusId();
        d.password = a->GetKabuPlusPw();
        d.folder = IntakeFolder(a);
        d.marketDayFile = Join(a->GetMarketdayFolderPath(), "marketday_jpn.csv");
        d.earlyLimit = a->GetKabuPlusFromDate();
        d.startDate = a->GetTodayDate();
    }
    if (kind == MainPanel::WORKER_IMPORT) {
        // As the intake page shows them; the stored layout and the folder without the page.
        SetteiDialog* dialog = panel->GetSetteiDialog();
        auto* intake = dialog ? dynamic_cast<DataTorikomi*>(dialog->PageOf(MainPanel::PAGE_TORIKOMI)) : nullptr;
        // The page object can exist before it has been shown, when its elements and file list are
        // not yet filled; hence Loaded as well as the null test.
        if (intake && intake->Loaded()) {
            job.registration.layout = intake->GetLayoutPanel()->Layout();
            job.registration.files = intake->GetFilePanel()->Files();
        } else {
            job.registration.layout = StoredTorikomiLayout(a);
            job.registration.files = IntakeFiles(IntakeFolder(a));
        }
        job.registration.backupFirst = a->BuckupCreateCh != 0;
        // The name is made whether or not a backup is wanted; backupFirst decides that.
        job.registration.backupName = NewBackupName();
    }
    if (kind == MainPanel::WORKER_BACKUP) job.backupName = NewBackupName();
    {
        // The choice is read and the job stored under one lock. The mutex is not recursive, so
        // nothing called in this block may lock it again, as ChooseRestoreBackup and TakeJob do.
        std::lock_guard<std::mutex> guard(g_jobLock);
        if (kind == MainPanel::WORKER_RESTORE) job.restoreName = g_restoreChoice;
        g_job = std::move(job);
    }
    return true;
}

namespace {

// A worker's frame: its job taken, its reports posted, 1124 at its end.
template <class Work>
DWORD RunWorker(LPVOID p, Work work)
{
    auto* panel = static_cast<MainPanel*>(p);
    const WorkerJob job = TakeJob();
    PostedReport report(panel);
    // Memory running out on outside data ends the job, not the program.
    try {
        work(panel, job, report);
    } catch (const std::exception& e) {
        report.Log(std::string("データ処理を中止しました: ") + e.what());
        report.Status("エラーが発生しました。処理を中止しました。");
    }
    // Reached after normal work and after a caught exception alike. The main panel calls
    // WorkerEnded and rereads the intake list on this message, so no path above may return early.
    Ended(panel);
    return 0;
}

// The element the application itself holds, not a connection opened for the worker.
ZSqlElement* Db(MainPanel* panel) { return panel->GetApli()->GetKabukaSqlElm(); }

}  // namespace

DWORD WINAPI BackupKabukaThread(LPVOID p)
{
    return RunWorker(p, [](MainPanel* panel, const WorkerJob& job, PostedReport& report) {
        RunBackup(Db(panel), job.folders, job.backupName, report);
    });
}

DWORD WINAPI RestoreKabukaThread(LPVOID p)
{
    return RunWorker(p, [](MainPanel* panel, const WorkerJob& job, PostedReport& report) {
        RunRestore(Db(panel), job.folders, job.restoreName, report);
    });
}

DWORD WINAPI ImportCsvFilesThread(LPVOID p)
{
    return RunWorker(p, [](MainPanel* panel, const WorkerJob& job, PostedReport& report) {
        RunRegistration(Db(panel), job.folders, job.registration, report);
    });
}

DWORD WINAPI DownloadKabuPlusThread(LPVOID p)
{
    return RunWorker(p, [](MainPanel* panel, const WorkerJob& job, PostedReport& report) {
        // Either the download's own cancel flag or a stop of the panel ends the run. The pauses
        // are given the same test, so a wait can be cut short too.
        const auto cancelled = [panel] { return panel->CancelDownload.load() != 0 || panel->StopRequested(); };
        RunDownload(Db(panel), job.download, report, cancelled, [&cancelled](int ms) { KabuPlusPause(ms, cancelled); });
        // Cleared after the run, which tests it throughout; the flag belongs to the panel and
        // would otherwise still be set for the next download.
        panel->CancelDownload = 0;
    });
}
