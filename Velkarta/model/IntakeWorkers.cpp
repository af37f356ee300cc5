#include "IntakeWorkers.h"

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "KabukaDb.h"
#include "ZSjisText.h"
#include "ZSqlElement.h"

namespace {

unsigned long long SystemClock() { return GetTickCount64(); }

std::atomic<IntakeClock> g_clock{SystemClock};

// Closes the shared connection under its lock, without a box: the UI thread may be
// waiting for the lock, so a connection that stays open (a statement left running) is
// told once the lock is released. SQLite's code, 0 when closed or not open.
int CloseShared(ZSqlElement* db) { return *db->GetDb() ? SQL_TryClose(db) : SQLITE_OK; }

void TellCloseFailed(int closeError, IntakeReport& report)
{
    if (closeError != SQLITE_OK)
        report.Log("データベースを閉じられなかったため中止しました（dberror=" + std::to_string(closeError) + "）");
}

// Closes the shared connection, runs `copy` on the closed database and opens it again,
// the lock held throughout. A connection that does not close is left open and nothing is
// copied (`closeError` gets SQLite's code): the result is then the empty one.
template <class Copy>
auto WithDatabaseClosed(ZSqlElement* db, const KabukaFolders& folders, int& closeError, Copy copy) -> decltype(copy())
{
    std::lock_guard<std::recursive_mutex> guard(KabukaDbLock());
    closeError = CloseShared(db);
    if (closeError != SQLITE_OK) return {};
    auto result = copy();
    OpenKabukaDb(db, folders.kabuka.c_str());
    return result;
}

// The copy's trouble told to the user: the file that failed, on the UI thread.
void TellCopyTrouble(const CopyTrouble& trouble, IntakeReport& report)
{
    if (!trouble.failedPath.empty()) {
        report.Log("コピー失敗: " + trouble.failedPath);
        report.CopyFailed(trouble.failedPath);
    }
}

std::string MakeBackup(ZSqlElement* db, const KabukaFolders& folders, const std::string& name, IntakeReport& report)
{
    report.Status(kBackupRunning);
    CopyTrouble trouble;
    trouble.cancel = report.Cancel();
    int closeError = SQLITE_OK;
    const std::string made =
        WithDatabaseClosed(db, folders, closeError, [&] { return CopyKabukaBackup(folders, name, &trouble); });
    report.Log(made.empty() ? std::string(kBackupFailed) : "バックアップ作成_" + made);
    // Told once the lock is released: the UI thread may be waiting for it.
    TellCloseFailed(closeError, report);
    TellCopyTrouble(trouble, report);
    return made;
}

// The restore under the lock: the swap, the database opened again and checked; a
// database that does not pass goes and the replaced one comes back.
bool RestoreAndReopen(ZSqlElement* db, const KabukaFolders& folders, const std::string& name, CopyTrouble& trouble,
                      int& closeError)
{
    std::lock_guard<std::recursive_mutex> guard(KabukaDbLock());
    closeError = CloseShared(db);
    if (closeError != SQLITE_OK) return false;
    const bool swapped = RestoreKabukaBackup(folders, name, &trouble);
    const bool opened = OpenKabukaDb(db, folders.kabuka.c_str()) == SQLITE_OK && *db->GetDb();
    if (!swapped || (opened && KabukaConnectionPasses(*db->GetDb()))) return swapped;
    trouble.unsound = true;
    closeError = CloseShared(db);
    UndoKabukaRestore(folders);
    OpenKabukaDb(db, folders.kabuka.c_str());
    return false;
}

}  // namespace

void SetIntakeClock(IntakeClock clock) { g_clock = clock ? clock : SystemClock; }

std::string RestoreResultText(const std::string& name, bool restored)
{
    return name + (restored ? " のデータに復元が成功しました" : " のデータに復元が失敗しました");
}

bool RunBackup(ZSqlElement* db, const KabukaFolders& folders, const std::string& name, IntakeReport& report)
{
    const bool made = !MakeBackup(db, folders, name, report).empty();
    report.Status("");
    report.Notice(made ? kBackupMade : kBackupFailed);
    return made;
}

bool RunRestore(ZSqlElement* db, const KabukaFolders& folders, const std::string& name, IntakeReport& report)
{
    CopyTrouble trouble;
    trouble.cancel = report.Cancel();
    int closeError = SQLITE_OK;
    const bool restored = RestoreAndReopen(db, folders, name, trouble, closeError);
    std::string text = RestoreResultText(name, restored);
    if (trouble.unsound) text += kRestoreUnsound;
    report.Log(text);
    report.Status(text);
    TellCloseFailed(closeError, report);
    TellCopyTrouble(trouble, report);
    // The restored database is open and passed its check, its files were on the disk before
    // the swap (the copy flushes each), and the result is shown: the replaced files go
    // meanwhile.
    if (restored) DeleteReplacedKabukaLater(folders);
    return restored;
}

RegistrationOutcome RunRegistration(ZSqlElement* db, const KabukaFolders& folders, const RegistrationJob& job,
                                    IntakeReport& report)
{
    RegistrationOutcome outcome;
    if (job.backupFirst && MakeBackup(db, folders, job.backupName, report).empty()) {
        outcome.backupFailed = true;
        report.Status(kRegistrationNoBackup);
        return outcome;
    }
    std::vector<std::string> troubles;  // "name: why" of each file in trouble
    for (const std::string& file : job.files) {
        ProgressThrottle throttle;
        int lastLine = 0, lastLines = 0;
        const RegistrationCount count =
            RegisterIntakeFile(db, job.layout, file.c_str(), [&](int line, int lines) {
                lastLine = line;
                lastLines = lines;
                if (throttle.Due(g_clock.load()(), false)) report.Status(RegistrationProgressText(line, lines));
            });
        if (lastLines && throttle.Due(g_clock.load()(), true)) report.Status(RegistrationProgressText(lastLine, lastLines));
        const std::string trouble = IntakeFileTroubleText(count);
        if (!trouble.empty()) {
            report.Log(file + ": " + trouble);
            troubles.push_back(std::string(sjis::NamePart(file.c_str())) + ": " + trouble);
        }
        if (count.busy) report.Log("データベースが使用中のため登録できませんでした: " + file);
        if (count.writeFailed) report.Log("データベースへの書き込みに失敗したため登録できませんでした（" + count.error + "）: " + file);
        outcome.written += count.written;
        outcome.skipped += count.skipped;
        outcome.busyFiles += count.busy ? 1 : 0;
        outcome.failedFiles += count.writeFailed ? 1 : 0;
    }
    std::string done = RegistrationDoneText(outcome.written, outcome.skipped, outcome.busyFiles, outcome.failedFiles);
    std::string notice;
    for (const std::string& trouble : troubles) {
        done += "　" + trouble;
        notice += (notice.empty() ? "" : "\r\n") + trouble;
    }
    report.Status(done);
    if (!notice.empty()) report.Notice(notice);
    return outcome;
}

std::string IntakeFileTroubleText(const RegistrationCount& count)
{
    static const struct {
        CsvTrouble why;
        const char* text;
    } kReasons[] = {
        {CsvTrouble::Open, "ファイルを開けません"},
        {CsvTrouble::Empty, "ファイルが空です"},
        {CsvTrouble::Encoding, "文字コードの設定が正しくありません"},
        {CsvTrouble::Memory, "メモリが足りません"},
        {CsvTrouble::LongField, "259 バイトを超える項目があります"},
        {CsvTrouble::Nul, "項目に NUL 文字があります"},
        {CsvTrouble::LongRow, "長すぎる行があります"},
    };
    if (!count.readable) {
        const char* reason = "読み込み中にエラーが発生しました";
        for (const auto& r : kReasons)
            if (r.why == count.failed) reason = r.text;
        return std::string("読み込めないファイルです（") + reason + "）";
    }
    if (count.looseLineEnds) return "行末が CR LF ではないため行に分けられません";
    return "";
}

KabuPlusRun RunDownload(ZSqlElement* db, const KabuPlusJob& job, IntakeReport& report,
                        const std::function<bool()>& cancelled, const std::function<void(int)>& pause)
{
    KabuPlusHooks hooks;
    hooks.status = [&report](const std::string& text) { report.Status(text); };
    hooks.cancelled = cancelled;
    hooks.pause = pause;
    return RunKabuPlusDownload(db, job, hooks);
}
