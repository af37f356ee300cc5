#include "KabukaBackup.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>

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

// Where a restore copies the backup first, and where it moves the folder it replaces.
std::string StagingFolder(const KabukaFolders& folders) { return folders.kabuka + ".fukugen"; }
std::string ReplacedFolder(const KabukaFolders& folders) { return folders.kabuka + ".old"; }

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

// The thread that deletes the folders a restore left; the process waits for it at its end.
class FolderDeleter {
public:
    ~FolderDeleter() { Wait(); }

    void Start(std::vector<std::string> folders)
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (worker_.joinable()) worker_.join();
        try {
            worker_ = std::thread([folders] {
                for (const std::string& folder : folders) DeleteFolder(folder);
            });
        } catch (const std::system_error&) {
            for (const std::string& folder : folders) DeleteFolder(folder);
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
// back; true when it did.
bool PutBackReplaced(const KabukaFolders& folders)
{
    const std::string old = ReplacedFolder(folders);
    return !isliveDir(folders.kabuka.c_str()) && isliveDir(old.c_str()) &&
           MoveFileExA(old.c_str(), folders.kabuka.c_str(), 0);
}

// The restored folder goes aside (to be deleted) and the one it replaced comes back.
bool SwapBack(const KabukaFolders& folders)
{
    const std::string staging = StagingFolder(folders);
    DeleteFolder(staging);
    if (isliveDir(folders.kabuka.c_str()) && !MoveFileExA(folders.kabuka.c_str(), staging.c_str(), 0)) return false;
    return PutBackReplaced(folders);
}

std::string DbFile(const std::string& folder) { return Join(folder, "kabuka.db"); }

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

bool RotateBackups(const std::string& buckupFolder, const std::string& keep, int kept)
{
    std::vector<std::string> names = SubfolderNames(buckupFolder);
    if (static_cast<int>(names.size()) <= kept) return false;
    std::sort(names.begin(), names.end());
    const std::string& oldest = names.front() != keep ? names.front() : names[1];
    return DeleteZDirectory(Join(buckupFolder, oldest).c_str()) != 0;
}

bool KabukaConnectionPasses(sqlite3* db)
{
    ZSqlStatement check(db, "PRAGMA quick_check;");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return false;
    const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    return answer && std::string(answer) == "ok" && sqlite3_step(check.get()) == SQLITE_DONE;
}

bool KabukaFolderPasses(const std::string& folder)
{
    const std::string path = DbFile(folder);
    if (!isliveFile(path.c_str())) return false;
    sqlite3* db = nullptr;
    bool ok = SQL_Open_ReadOnly(path.c_str(), &db) == SQLITE_OK;
    if (ok) {
        ZSqlStatement table(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'kabukadb';");
        ok = table && sqlite3_step(table.get()) == SQLITE_ROW && sqlite3_column_int(table.get(), 0) == 1;
        table = ZSqlStatement();
        ok = ok && KabukaConnectionPasses(db);
    }
    sqlite3_close(db);
    return ok;
}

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
    PutBackReplaced(folders);
    const std::string staging = StagingFolder(folders);
    const std::string old = ReplacedFolder(folders);
    DeleteFolder(staging);
    DeleteFolder(old);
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
        MoveFileExA(old.c_str(), folders.kabuka.c_str(), 0);
        DeleteFolder(staging);
        return false;
    }
    return true;
}

bool UndoKabukaRestore(const KabukaFolders& folders)
{
    const bool back = SwapBack(folders);
    Deleter().Start({StagingFolder(folders)});
    return back;
}

void DeleteReplacedKabukaLater(const KabukaFolders& folders) { Deleter().Start({ReplacedFolder(folders)}); }

void WaitReplacedKabukaDelete() { Deleter().Wait(); }

KabukaRecovery RecoverKabukaFolders(const KabukaFolders& folders)
{
    WaitReplacedKabukaDelete();
    KabukaRecovery what;
    what.backupCut = !SubfolderNames(folders.buckup, true).empty();
    SweepStagedBackups(folders.buckup);
    const std::string staging = StagingFolder(folders);
    const std::string old = ReplacedFolder(folders);
    if (PutBackReplaced(folders)) {
        what.restoreUndone = true;
    } else if (isliveDir(old.c_str())) {
        // The restore had swapped its copy in; it stays only when its database passes.
        if (KabukaFolderPasses(folders.kabuka)) what.restoreKept = true;
        else what.restoreUndone = SwapBack(folders);
    } else if (isliveDir(staging.c_str())) {
        what.restoreUndone = true;
    }
    if (isliveDir(staging.c_str()) || isliveDir(old.c_str())) Deleter().Start({staging, old});
    return what;
}

std::string KabukaRecoveryText(const KabukaRecovery& what)
{
    std::string text;
    if (what.restoreUndone) text = "前回の復元は途中で終了したため、株価データを復元前の状態に戻しました。";
    if (what.restoreKept) text = "前回の復元は完了していました。";
    if (what.backupCut) text += std::string(text.empty() ? "" : " ") + "途中で終了したバックアップを削除しました。";
    return text;
}
