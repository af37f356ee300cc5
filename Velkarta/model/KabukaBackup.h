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

// What a check of a database found: it opens, holds kabukadb and passes PRAGMA
// quick_check (Sound); SQLite found it no database, corrupt or without the table, or
// there is no kabuka.db (Damaged); or the check could not finish (Unsure: busy past the
// wait, a lock held, a read or a rollback that failed).
enum class KabukaCheck { Sound, Damaged, Unsure };
// The check of the folder's kabuka.db, opened read-write (a journal left hot by a write
// cut short is rolled back first) and waiting for the other program's locks as every
// connection does; the pass of the same check, and the check of an open connection.
KabukaCheck CheckKabukaFolder(const std::string& kabukaFolder);
bool KabukaFolderPasses(const std::string& kabukaFolder);
KabukaCheck KabukaConnectionCheck(sqlite3* db);
bool KabukaConnectionPasses(sqlite3* db);

constexpr int kKeptBackups = 8;

// The backups, newest first (names in descending order).
std::vector<std::string> ListBackups(const std::string& buckupFolder);

// Copies the live folder into buckup\<name> (a name already taken gets " (2)", " (3)" ...).
// On success returns the folder's name and deletes the oldest backup when more than
// kKeptBackups are there (one at most, never the new one, never a folder set aside); on
// failure deletes what it copied and returns "".
std::string CopyKabukaBackup(const KabukaFolders& folders, const std::string& name, CopyTrouble* trouble = nullptr);
// What a start moved into buckup after a restore cut short (see RecoverKabukaFolders):
// "<time> 復元後" or "<time> 復元前"; and what the move of an older installation set aside
// (kOldLayoutAsideMark, kOldLayoutCopyMark). Such a folder is listed with the backups and
// never rotated out.
constexpr const char* kSetAsideAfterRestore = "復元後";
constexpr const char* kSetAsideBeforeRestore = "復元前";
bool IsSetAsideBackup(const std::string& name);

// Deletes the oldest backup when there are more than `kept`, but never `keep`; true when
// one was deleted. Folders set aside by a start are neither counted nor deleted.
bool RotateBackups(const std::string& buckupFolder, const std::string& keep, int kept = kKeptBackups);

// Replaces the live folder by a copy of buckup\<name>; false (the live folder as it was)
// when the name is no backup (a staging folder neither), any step failed or the copied
// database does not pass. What an earlier restore left is settled first (a live folder
// moved aside comes back, a replaced one goes once the live database passes); false
// when it has to stay. A swap whose second rename fails and whose live folder then
// cannot come back leaves both folders aside and no live one, for the next start. The
// copied files are on the disk before the swap. The replaced folder is kept beside it
// until DeleteReplacedKabukaLater (or the next restore) deletes it, so the database can be
// opened again without waiting for the delete of the old files. That delete first renames
// the folder to kabukadb.sakujochu: one cut short never leaves a half-deleted kabukadb.old
// that a start would put back as the data.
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

// Mends what a process that died during a backup or a restore left, for the program's
// start before the database is opened; says what it found. Backups cut short are deleted,
// and so are the copy of a restore cut short (its backup stays) and what a delete of a
// replaced folder cut short left (kabukadb.sakujochu). Beside the folder a
// restore replaced (kabukadb.old), nothing that may hold the newest prices is deleted:
// - no live folder (cut between the swap's renames): the replaced one comes back; when
//   its rename fails, both stay and the start must make no new database (replacedHeld);
// - a live database that passes the check (opened read-write, a hot journal rolled back,
//   locks waited for): the restore had finished, the replaced folder goes on the thread
//   of DeleteReplacedKabukaLater;
// - a live database found damaged: it moves into buckup as "<time> 復元後" and the
//   replaced folder comes back (when that fails the live one returns to its place);
// - a live database in doubt (busy past the wait, unreadable): it stays in use and the
//   replaced folder moves into buckup as "<time> 復元前" (or stays, when it cannot move).
struct KabukaRecovery {
    bool restoreUndone = false;     // the database is the one from before the restore
    bool restoreKept = false;       // the restore had finished; its database passed
    bool restoreUnchecked = false;  // the live database could not be checked and stays
    bool replacedHeld = false;      // the replaced folder could not come back: no database
    bool backupCut = false;         // a backup cut short was deleted
    std::string setAside;           // the backup the set-aside folder became ("" none)
};
KabukaRecovery RecoverKabukaFolders(const KabukaFolders& folders);
// What the start tells the user of it ("" when nothing happened).
std::string KabukaRecoveryText(const KabukaRecovery& what);
