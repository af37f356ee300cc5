// The work of the main panel's price-data workers, without their windows: the backup,
// the restore, the registration of the intake files and the daily all-stock download.
// Each runs on its worker thread with everything it needs copied into its job on the UI
// thread (the layout, the file list, the backup's name), and reports through an
// IntakeReport, which the program turns into posted status texts and notices.
//
// The backup, the restore and a registration that backs up first close the shared
// kabuka.db connection, copy, and open it again, all under KabukaDbLock(), so no other
// user of the connection runs in between.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "IntakeLayout.h"
#include "IntakeRegistration.h"
#include "KabuPlus.h"
#include "KabukaBackup.h"

class ZSqlElement;

class IntakeReport {
public:
    virtual ~IntakeReport() = default;
    // The main panel's status bar text ("" clears it).
    virtual void Status(const std::string& text) = 0;
    // The main panel's notice pop-up.
    virtual void Notice(const std::string&) {}
    // A log line.
    virtual void Log(const std::string&) {}
    // A file a copy could not write, told with the framework's "コピー失敗" box on the UI
    // thread (the worker shows nothing itself).
    virtual void CopyFailed(const std::string&) {}
    // The flag that cancels a copy under way (null: never).
    virtual const volatile LONG* Cancel() { return nullptr; }
};

// Texts of the workers.
constexpr const char* kBackupRunning = "バックアップ作成中";
constexpr const char* kBackupMade = "バックアップを作成しました";
constexpr const char* kBackupFailed = "バックアップを作成できませんでした";
constexpr const char* kRegistrationNoBackup = "バックアップを作成できなかったため、データを登録しませんでした";
constexpr const char* kRestoreUnsound = "（バックアップのデータベースが壊れています）";
std::string RestoreResultText(const std::string& name, bool restored);

// The backup (with its notice): close, copy into buckup\<name>, rotate, open again.
// True when the copy succeeded. A connection that does not close stops the backup (and
// the restore below) before anything is copied; the log says why, and no box is shown
// from the worker.
bool RunBackup(ZSqlElement* db, const KabukaFolders& folders, const std::string& name, IntakeReport& report);

// The restore of buckup\<name>: close, copy beside the live folder, check it and swap,
// open again and check once more (a database that fails goes, the replaced one comes
// back), the outcome in the status bar, then the replaced folder's delete started on its
// own thread (WaitReplacedKabukaDelete). True when restored.
bool RunRestore(ZSqlElement* db, const KabukaFolders& folders, const std::string& name, IntakeReport& report);

struct RegistrationJob {
    TorikomiLayout layout;
    std::vector<std::string> files;  // in the order the intake list shows them
    bool backupFirst = true;
    std::string backupName;
};
struct RegistrationOutcome {
    bool backupFailed = false;  // nothing was written
    long long written = 0;
    long long skipped = 0;
    int busyFiles = 0;    // files left unwritten: the database stayed held by another program
    int failedFiles = 0;  // files left unwritten: a write failed
};
// Registers every file (a backup first when asked: when it fails, nothing is written),
// with "%d / %d" at most ten times a second and the last always, and the closing
// "%d 件登録　%d 件スキップ", which names the files left unwritten (RegistrationDoneText).
// A file that could not be read, or whose lines do not end in CR LF, is named with why
// after the closing text and in a notice, and logged with its whole path.
RegistrationOutcome RunRegistration(ZSqlElement* db, const KabukaFolders& folders, const RegistrationJob& job,
                                    IntakeReport& report);

// What the user is told of a file's trouble: why it could not be read, or that its lines
// do not end in CR LF; "" for a file without either.
std::string IntakeFileTroubleText(const RegistrationCount& count);

// The download, its texts in the status bar.
KabuPlusRun RunDownload(ZSqlElement* db, const KabuPlusJob& job, IntakeReport& report,
                        const std::function<bool()>& cancelled, const std::function<void(int)>& pause);

// The monotonic clock the progress texts are throttled by (tests replace it).
using IntakeClock = unsigned long long (*)();
void SetIntakeClock(IntakeClock clock);
