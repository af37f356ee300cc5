#include "KabukaBackup.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

#include "Shared/OldLayout.h"
#include "ZDateText.h"
#include "ZFileFolder.h"
#include "ZFileListX.h"
#include "ZSjisText.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"

namespace {

std::string Join(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

bool IsStaging(const std::string& name)
{
    const size_t n = std::char_traits<char>::length(kBackupStagingSuffix);
    return name.size() > n && name.compare(name.size() - n, n, kBackupStagingSuffix) == 0;
}

// The subfolders, those of a backup still being copied (or cut short) left out unless asked.
std::vector<std::string> SubfolderNames(const std::string& folder, bool staging = false)
{
    ZFileListX list;
    SetZFileListXDirectory(&list, folder.c_str());
    std::vector<std::string> names;
    for (ZListXElement* e = list.GetFirstElement(); e; e = e->GetNextElement()) {
        std::string name = static_cast<ZFileListXElement*>(e)->GetFileName();
        if (IsStaging(name) == staging) names.push_back(std::move(name));
    }
    return names;
}

// A backup's name is one folder name: no separators, not "." or "..".
bool IsPlainName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") return false;
    for (const char* p = name.c_str(); *p; p = sjis::Next(p))
        if (*p == '\\' || *p == '/' || *p == ':') return false;
    return true;
}

std::string FreeName(const std::string& buckup, const std::string& name)
{
    std::string candidate = name;
    for (int n = 2; isliveFile(Join(buckup, candidate).c_str()) ||
                    isliveFile(Join(buckup, candidate + kBackupStagingSuffix).c_str());
         ++n)
        candidate = name + " (" + std::to_string(n) + ")";
    return candidate;
}

// Where a restore copies the backup first, where it moves the folder it replaces, and
// the name that folder takes before its files are deleted.
std::string StagingFolder(const KabukaFolders& folders) { return folders.kabuka + ".fukugen"; }
std::string ReplacedFolder(const KabukaFolders& folders) { return folders.kabuka + ".old"; }
std::string RetiredFolder(const KabukaFolders& folders) { return folders.kabuka + ".sakujochu"; }

// Deletes the file as this thread closes it. Under Wine a file is deleted inside its
// server at the last close, and freeing the blocks of a big file there holds up every
// call of every thread for as long (a third of a second for 600 MB). With the file open
// in this process too (the read gives this process a descriptor of its own), the server
// only takes the name away, and the blocks are freed as this thread closes its handle.
void DeleteHeld(const char* path)
{
    HANDLE h = CreateFileA(path, GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    char byte = 0;
    DWORD read = 0;
    ReadFile(h, &byte, 1, &read, nullptr);
    CloseHandle(h);
}

// Deletes the folder, its files as DeleteHeld does (what stays goes the plain way).
void DeleteFolder(const std::string& folder)
{
    if (!isliveDir(folder.c_str())) return;
    ZFileListX files;
    SetZFileListXFile(&files, folder.c_str());
    for (ZListXElement* e = files.GetFirstElement(); e; e = e->GetNextElement())
        DeleteHeld(static_cast<ZFileListXElement*>(e)->GetFilePath());
    DeleteZDirectory(folder.c_str());
}

// The replaced folder is renamed before any of its files goes, so a delete cut short
// leaves a folder under a name that is only ever deleted, never a half-deleted one under
// the name a start puts back as the data. A rename that fails (the folder held) keeps it
// whole; false then, true when no kabukadb.old is left.
bool DeleteReplaced(const KabukaFolders& folders)
{
    const std::string old = ReplacedFolder(folders), retired = RetiredFolder(folders);
    if (isliveDir(old.c_str())) {
        DeleteFolder(retired);
        if (!MoveFileExA(old.c_str(), retired.c_str(), 0)) return false;
    }
    DeleteFolder(retired);
    return true;
}

// The thread that deletes what a restore left; the process waits for it at its end.
class FolderDeleter {
public:
    ~FolderDeleter() { Wait(); }

    void Start(std::function<void()> job)
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (worker_.joinable()) worker_.join();
        try {
            worker_ = std::thread(job);
        } catch (const std::system_error&) {
            job();
        }
    }

    void Wait()
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (worker_.joinable()) worker_.join();
    }

private:
    std::mutex lock_;
    std::thread worker_;
};

FolderDeleter& Deleter()
{
    static FolderDeleter deleter;
    return deleter;
}

// A live folder moved aside by a restore that never put its replacement in place comes
// back; true when it did. A rename that fails (a handle on the folder) leaves it aside.
bool PutBackReplaced(const KabukaFolders& folders)
{
    const std::string old = ReplacedFolder(folders);
    return !isliveDir(folders.kabuka.c_str()) && isliveDir(old.c_str()) &&
           MoveFileExA(old.c_str(), folders.kabuka.c_str(), 0);
}

// The restored folder goes aside (to be deleted) and the one it replaced comes back.
// The restored folder is a copy of a backup that stays in buckup.
bool SwapBack(const KabukaFolders& folders)
{
    const std::string staging = StagingFolder(folders);
    DeleteFolder(staging);
    if (isliveDir(folders.kabuka.c_str()) && !MoveFileExA(folders.kabuka.c_str(), staging.c_str(), 0)) return false;
    return PutBackReplaced(folders);
}

std::string DbFile(const std::string& folder) { return Join(folder, "kabuka.db"); }

// What a check that could not finish says of the database: damage when SQLite found the
// file to be no database or corrupt; anything else (busy past the wait, a lock held, a
// failed read or rollback, a read-only file) leaves it in doubt.
KabukaCheck FailedCheck(sqlite3* db)
{
    const int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? KabukaCheck::Damaged : KabukaCheck::Unsure;
}

// Moves the folder into buckup, where the restore page lists it, under the local time and
// `what`; the name it got, or "" when the rename failed and the folder stayed.
std::string SetAside(const KabukaFolders& folders, const std::string& folder, const char* what)
{
    CreateZDirectory(folders.buckup.c_str());
    const std::string name = FreeName(folders.buckup, std::string(GetNowTimeNenGaPpiByou()) + " " + what);
    return MoveFileExA(folder.c_str(), Join(folders.buckup, name).c_str(), 0) ? name : std::string();
}

// What an earlier restore left is settled before the next one: a live folder moved aside
// comes back, and the folder a finished restore replaced goes once the live database
// passes. False when the replaced folder has to stay.
bool ClearReplaced(const KabukaFolders& folders)
{
    const std::string old = ReplacedFolder(folders);
    if (!isliveDir(old.c_str())) return true;
    if (!isliveDir(folders.kabuka.c_str())) return PutBackReplaced(folders);
    if (CheckKabukaFolder(folders.kabuka) != KabukaCheck::Sound) return false;
    return DeleteReplaced(folders);
}

// The start beside a folder a restore replaced. Cut between the swap's renames (no live
// folder), the replaced one comes back, or stays aside when its rename fails. Beside a
// live folder whose database passes, the restore had finished. One in doubt stays in use
// and the replaced folder is kept as a backup; a damaged one is kept as a backup and the
// replaced folder comes back. Nothing is deleted here.
void SettleReplaced(const KabukaFolders& folders, KabukaRecovery& what)
{
    if (!isliveDir(folders.kabuka.c_str())) {
        what.restoreUndone = PutBackReplaced(folders);
        what.replacedHeld = !what.restoreUndone;
        return;
    }
    const KabukaCheck live = CheckKabukaFolder(folders.kabuka);
    if (live == KabukaCheck::Sound) {
        what.restoreKept = true;
        return;
    }
    if (live == KabukaCheck::Damaged) {
        what.setAside = SetAside(folders, folders.kabuka, kSetAsideAfterRestore);
        if (!what.setAside.empty() && PutBackReplaced(folders)) {
            what.restoreUndone = true;
            return;
        }
        // The replaced folder could not come back: the set-aside one returns to its place.
        if (!what.setAside.empty() &&
            !MoveFileExA(Join(folders.buckup, what.setAside).c_str(), folders.kabuka.c_str(), 0)) {
            what.replacedHeld = true;
            return;
        }
    }
    what.restoreUnchecked = true;
    what.setAside = SetAside(folders, ReplacedFolder(folders), kSetAsideBeforeRestore);
}

// The stale copies of backups cut short, deleted.
void SweepStagedBackups(const std::string& buckup)
{
    for (const std::string& name : SubfolderNames(buckup, true)) DeleteFolder(Join(buckup, name));
}

}  // namespace

KabukaFolders KabukaFoldersOf(const std::string& dataFolder)
{
    return {dataFolder, Join(dataFolder, "kabukadb"), Join(dataFolder, "buckup")};
}

std::vector<std::string> ListBackups(const std::string& buckupFolder)
{
    std::vector<std::string> names = SubfolderNames(buckupFolder);
    std::sort(names.rbegin(), names.rend());
    return names;
}

bool IsSetAsideBackup(const std::string& name)
{
    // A blank is never the second byte of a Shift-JIS character: a match starts at a character.
    for (const char* what : {kSetAsideAfterRestore, kSetAsideBeforeRestore, kOldLayoutAsideMark, kOldLayoutCopyMark})
        if (name.find(std::string(" ") + what) != std::string::npos) return true;
    return false;
}

bool RotateBackups(const std::string& buckupFolder, const std::string& keep, int kept)
{
    std::vector<std::string> names = SubfolderNames(buckupFolder);
    // What a start set aside is the user's data, not one of the backups taken in turn.
    names.erase(std::remove_if(names.begin(), names.end(), IsSetAsideBackup), names.end());
    if (static_cast<int>(names.size()) <= kept) return false;
    std::sort(names.begin(), names.end());
    const std::string& oldest = names.front() != keep ? names.front() : names[1];
    return DeleteZDirectory(Join(buckupFolder, oldest).c_str()) != 0;
}

KabukaCheck KabukaConnectionCheck(sqlite3* db)
{
    ZSqlStatement table(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'kabukadb';");
    if (!table || sqlite3_step(table.get()) != SQLITE_ROW) return FailedCheck(db);
    if (sqlite3_column_int(table.get(), 0) != 1) return KabukaCheck::Damaged;
    table = ZSqlStatement();
    ZSqlStatement check(db, "PRAGMA quick_check;");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return FailedCheck(db);
    const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!answer || std::string(answer) != "ok") return KabukaCheck::Damaged;
    return sqlite3_step(check.get()) == SQLITE_DONE ? KabukaCheck::Sound : FailedCheck(db);
}

bool KabukaConnectionPasses(sqlite3* db) { return KabukaConnectionCheck(db) == KabukaCheck::Sound; }

KabukaCheck CheckKabukaFolder(const std::string& folder)
{
    const std::string path = DbFile(folder);
    if (!isliveFile(path.c_str())) return KabukaCheck::Damaged;
    sqlite3* db = nullptr;
    // Read-write, as the program opens it: a journal that a write cut short left hot is
    // rolled back, which a read-only connection refuses. A lock of the other program is
    // waited for as long as every connection waits.
    if (SQL_Open(path.c_str(), &db, SQLITE_OPEN_READWRITE) != SQLITE_OK) return KabukaCheck::Unsure;
    sqlite3_busy_timeout(db, ZSQL_BUSY_WAIT_MS);
    const KabukaCheck found = KabukaConnectionCheck(db);
    sqlite3_close(db);
    return found;
}

bool KabukaFolderPasses(const std::string& folder) { return CheckKabukaFolder(folder) == KabukaCheck::Sound; }

std::string CopyKabukaBackup(const KabukaFolders& folders, const std::string& name, CopyTrouble* trouble)
{
    WaitReplacedKabukaDelete();
    CreateZDirectory(folders.buckup.c_str());
    const std::string made = FreeName(folders.buckup, name);
    // Copied under a name no list shows and renamed only when whole: a copy cut short by
    // the end of the process is never offered for restore nor counted among those kept.
    const std::string staging = made + kBackupStagingSuffix;
    std::string failed;
    const bool copied = CopyZDirectoryQuiet(folders.kabuka.c_str(), staging.c_str(), folders.buckup.c_str(), &failed,
                                            trouble ? trouble->cancel : nullptr);
    if (trouble) trouble->failedPath = failed;
    if (!copied || !MoveFileExA(Join(folders.buckup, staging).c_str(), Join(folders.buckup, made).c_str(), 0)) {
        DeleteFolder(Join(folders.buckup, staging));
        return {};
    }
    RotateBackups(folders.buckup, made);
    return made;
}

bool RestoreKabukaBackup(const KabukaFolders& folders, const std::string& name, CopyTrouble* trouble)
{
    const std::string source = Join(folders.buckup, name);
    if (!IsPlainName(name) || IsStaging(name) || !isliveDir(source.c_str())) return false;
    WaitReplacedKabukaDelete();
    if (!ClearReplaced(folders)) return false;
    const std::string staging = StagingFolder(folders);
    const std::string old = ReplacedFolder(folders);
    DeleteFolder(staging);
    const size_t cut = staging.find_last_of('\\');
    const std::string stagingName = staging.substr(cut + 1);
    std::string failed;
    const bool copied = CopyZDirectoryQuiet(source.c_str(), stagingName.c_str(), folders.data.c_str(), &failed,
                                            trouble ? trouble->cancel : nullptr);
    if (trouble) trouble->failedPath = failed;
    // Only a copy whose database opens and passes SQLite's check replaces the live one.
    if (!copied || !KabukaFolderPasses(staging)) {
        if (trouble && copied) trouble->unsound = true;
        DeleteFolder(staging);
        return false;
    }
    if (isliveDir(folders.kabuka.c_str()) && !MoveFileExA(folders.kabuka.c_str(), old.c_str(), 0)) {
        DeleteFolder(staging);
        return false;
    }
    if (!MoveFileExA(staging.c_str(), folders.kabuka.c_str(), 0)) {
        // The live folder comes back; when even that rename fails, both stay for the next
        // start to put back (no database is opened meanwhile: its folder is missing).
        if (PutBackReplaced(folders)) DeleteFolder(staging);
        return false;
    }
    return true;
}

bool UndoKabukaRestore(const KabukaFolders& folders)
{
    const bool back = SwapBack(folders);
    const std::string staging = StagingFolder(folders);
    Deleter().Start([staging] { DeleteFolder(staging); });
    return back;
}

void DeleteReplacedKabukaLater(const KabukaFolders& folders)
{
    Deleter().Start([folders] { DeleteReplaced(folders); });
}

void WaitReplacedKabukaDelete() { Deleter().Wait(); }

KabukaRecovery RecoverKabukaFolders(const KabukaFolders& folders)
{
    WaitReplacedKabukaDelete();
    KabukaRecovery what;
    what.backupCut = !SubfolderNames(folders.buckup, true).empty();
    SweepStagedBackups(folders.buckup);
    const std::string staging = StagingFolder(folders);
    const std::string old = ReplacedFolder(folders);
    if (isliveDir(old.c_str())) SettleReplaced(folders, what);
    else if (isliveDir(staging.c_str())) what.restoreUndone = true;
    // The restore's copy may always go: its backup stays in buckup; so may what a delete
    // of a replaced folder cut short left under its delete name. The replaced folder goes
    // only once the live database passed.
    const bool oldGoes = what.restoreKept && isliveDir(old.c_str());
    if (isliveDir(staging.c_str()) || isliveDir(RetiredFolder(folders).c_str()) || oldGoes)
        Deleter().Start([folders, staging, oldGoes] {
            DeleteFolder(staging);
            if (oldGoes) DeleteReplaced(folders);
            else DeleteFolder(RetiredFolder(folders));
        });
    return what;
}

std::string KabukaRecoveryText(const KabukaRecovery& what)
{
    std::string text;
    if (what.restoreUndone) text = "前回の復元は途中で終了したため、株価データを復元前の状態に戻しました。";
    if (what.restoreUndone && !what.setAside.empty())
        text += "確認できなかった株価データはバックアップ「" + what.setAside + "」として残しました。";
    if (what.restoreKept) text = "前回の復元は完了していました。";
    if (what.restoreUnchecked) {
        text = "前回の復元の結果を確認できなかったため、株価データはそのまま使います。";
        text += what.setAside.empty() ? std::string("復元前の株価データは kabukadb.old に残しています。")
                                      : "復元前の株価データはバックアップ「" + what.setAside + "」として残しました。";
    }
    if (what.replacedHeld)
        text = "前回の復元は途中で終了しました。復元前の株価データ（kabukadb.old）を元に戻せなかったため、"
               "株価データを開いていません。ほかのプログラムを終了してから起動し直してください。";
    if (what.backupCut) text += std::string(text.empty() ? "" : " ") + "途中で終了したバックアップを削除しました。";
    return text;
}
