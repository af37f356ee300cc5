// Backups of the price database: the folder <data>\kabukadb copied whole into a
// folder of <data>\buckup named after the local time ("%04d年%02d月%02d日 %02d時%02d分%02d秒",
// so names sort by time), at most eight kept, and the restore of one of them.
//
// A backup is copied under a staging name (kBackupStagingSuffix) and renamed only when
// whole, and only then is anything rotated out: a partial copy, also one cut short by the
// end of the process, is never offered for restore and never pushes a good one out. A
// restore copies the backup beside the live folder first and swaps the two only after
// the whole copy succeeded and its kabuka.db opened and passed SQLite's quick check, so a
// failed or unsound copy leaves the database as it was; the replaced folder is kept
// until the reopened database has passed too.
//
// Nothing here shows a box: a file that failed is handed back for the UI thread to tell.
// The callers close the shared connection and hold KabukaDbLock() around these.
#pragma once

#include <windows.h>

#include <sqlite3.h>

#include <string>
#include <vector>

// The three folders the backup works on.
struct KabukaFolders {
    std::string data;    // <root>\data
    std::string kabuka;  // <data>\kabukadb
    std::string buckup;  // <data>\buckup
};
KabukaFolders KabukaFoldersOf(const std::string& dataFolder);

// The name a backup is copied under until it is whole.
constexpr const char* kBackupStagingSuffix = ".sakuseichu";

// What a copy met: the first file that failed ("" none), whether the restored database
// failed its check, and the flag that cancels the copy (may be null).
struct CopyTrouble {
    std::string failedPath;
    bool unsound = false;
    const volatile LONG* cancel = nullptr;
};

// True when the folder's kabuka.db opens, holds kabukadb and passes PRAGMA quick_check;
// the second form checks an open connection.
bool KabukaFolderPasses(const std::string& kabukaFolder);
bool KabukaConnectionPasses(sqlite3* db);

constexpr int kKeptBackups = 8;

// The backups, newest first (names in descending order).
std::vector<std::string> ListBackups(const std::string& buckupFolder);

// Copies the live folder into buckup\<name> (a name already taken gets " (2)", " (3)" ...).
// On success returns the folder's name and deletes the oldest backup when more than
// kKeptBackups are there (one at most, never the new one); on failure deletes what it
// copied and returns "".
std::string CopyKabukaBackup(const KabukaFolders& folders, const std::string& name, CopyTrouble* trouble = nullptr);
// Deletes the oldest backup when there are more than `kept`, but never `keep`; true when
// one was deleted.
bool RotateBackups(const std::string& buckupFolder, const std::string& keep, int kept = kKeptBackups);

// Replaces the live folder by a copy of buckup\<name>; false (the live folder as it was)
// when the name is no backup (a staging folder neither), any step failed or the copied
// database does not pass. The replaced folder is kept beside it
// until DeleteReplacedKabukaLater (or the next restore) deletes it, so the database can be
// opened again without waiting for the delete of the old files.
bool RestoreKabukaBackup(const KabukaFolders& folders, const std::string& name, CopyTrouble* trouble = nullptr);
// Puts the replaced folder back after a restore whose reopened database failed; the
// restored copy is deleted on the delete thread. True when the old folder is live again.
bool UndoKabukaRestore(const KabukaFolders& folders);

// Deletes the folder the last restore replaced, if it is there, on a thread of its own,
// so the restored database is in use meanwhile. Its files are held open by that thread as
// they are deleted: Wine deletes a file inside its server, which otherwise answers no other
// call of any thread until the file's blocks are freed (a third of a second for 600 MB).
void DeleteReplacedKabukaLater(const KabukaFolders& folders);
// Waits until that delete is done. The backup and the restore wait first; the program
// waits as it exits (and a delete still running when the process ends is waited for).
void WaitReplacedKabukaDelete();

// Mends what a process that died during a backup or a restore left: backups cut short
// are deleted; a live folder moved aside whose replacement never came is put back, a
// swapped-in copy whose database does not pass is swapped back, and the leftovers (the
// replaced folder, a partial copy) are deleted on the thread of DeleteReplacedKabukaLater.
// For the program's start, before the database is opened; says what it found.
struct KabukaRecovery {
    bool restoreUndone = false;  // the database is the one from before the restore
    bool restoreKept = false;    // the restore had finished; its database passed
    bool backupCut = false;      // a backup cut short was deleted
};
KabukaRecovery RecoverKabukaFolders(const KabukaFolders& folders);
// What the start tells the user of it ("" when nothing happened).
std::string KabukaRecoveryText(const KabukaRecovery& what);
