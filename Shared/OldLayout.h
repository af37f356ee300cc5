// The move of an older installation's data into the per-user folder, as both programs'
// start makes it. That installation kept its data in a folder "tmp" beside the program;
// its trees (the price database's "kabukadb", the market days' "marketday") move into
// the per-user folder. Only what moved is deleted from the old folder, and the folder
// itself only once it is empty: a "tmp" beside a program run from the Desktop may be the
// user's own. Nothing is looked at when the program's own folder cannot be named whole.
//
// Files move as units: a file with the files SQLite keeps beside a database ("-journal",
// "-wal", "-shm"), which never part. A unit is placed only where the per-user folder holds
// nothing of it, so what the programs wrote since is never overwritten and a journal is
// never rolled back onto a database not its own; a unit kept out so stays in the old
// folder. A tree is copied whole beside its target first (flushed) and its files renamed
// in, so a copy cut short is never taken for a placed file.
//
// A move that cannot place a unit (a file held, a full disk) leaves beside the target the
// list of the units it has not placed yet ("<name>.ikouchu"), written before anything is
// placed. A unit leaves the list (flushed) before it is renamed into place, so a list
// never names a unit already placed; a unit that goes into "buckup" (below) leaves it
// only after that rename, so a list never forgets one not there yet. The start goes on
// and may make files of those names (an empty database); once its own writes are done it
// records in the list what it made (each file's size and write time). The next move does
// not take those files for the user's own: while they are still as recorded it moves
// them aside into a folder of the data folder's "buckup" and places the old ones; once
// written since (the user's rows), or never recorded, they stay in use and the old unit
// goes into "buckup" as a folder of its own. A list that exists but cannot be read leaves
// its tree alone for that start. What a move puts out of use is told on screen, and so is
// old data it leaves out of use in the old folder (a copy that failed, a unit kept out, a
// tree left for its list).
//
// A program installed in its per-user folder has its temporary folder there too: that
// "tmp" is the old folder itself, also when the program was started through another name
// of the folder, and its reset deletes only what the program puts there.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The mark in the name of a folder that took what was made after an unfinished move:
// "<local time> 移行前 <tree>". Backup rotation never counts nor deletes such a folder.
constexpr const char* kOldLayoutAsideMark = "移行前";
// The mark in the name of a folder that took an old unit kept out of use because the
// per-user folder's own was written since an unfinished move: "<local time> 移行元 <tree>".
// Never rotated either.
constexpr const char* kOldLayoutCopyMark = "移行元";

// A tree of the old folder and the folder it moves into: <targetParent>\<name>.
struct OldLayoutTree {
    std::string name;
    std::string targetParent;
};

// A folder of buckup that took an old tree's units, and the per-user folder whose own
// files, written since an unfinished move, stay in use.
struct OldLayoutCopy {
    std::string target;
    std::string folder;
};

struct OldLayoutMove {
    bool unnamed = false;         // the program's folder could not be named whole: nothing was looked at
    bool found = false;           // the old folder held a tree to move
    bool copyFailed = false;      // a unit could not be copied or placed (it stays in the old folder)
    bool kept = false;            // a unit was not placed: the per-user folder holds its own (it stays)
    bool deleteFailed = false;    // a moved file could not be deleted from the old folder
    bool listUnreadable = false;  // a tree's list could not be read: that tree was left alone
    bool stays = false;           // the old folder is still there
    std::string oldFolder;        // <program folder>\tmp
    // The folders of buckup that took what was made after a move that did not finish.
    std::vector<std::string> setAside;
    // The folders of buckup that took old units the per-user folder's own kept out.
    std::vector<OldLayoutCopy> copied;
    // The trees (<old folder>\<name>, target) whose list names units this move could not
    // place and whose files the start is still to record.
    std::vector<std::pair<std::string, std::string>> toRecord;
};

// Moves the trees of <programFolder>\tmp that exist ("" programFolder: nothing); what was
// made after an unfinished move goes into a new folder of `asideFolder` (the data folder's
// "buckup"). Says what happened.
OldLayoutMove MoveOldLayout(const std::string& programFolder, const std::vector<OldLayoutTree>& trees,
                            const std::string& asideFolder);
// Records, in the lists the move left, what the start made of the units it could not
// place; called once the start's own writes are done.
void RecordOldLayoutStart(const OldLayoutMove& move);
// The log line of a move ("" when there was nothing to move or all of it went).
std::string OldLayoutLogText(const OldLayoutMove& move);
// What the user is told on screen of a move: what it put out of use and where it lies,
// and the old data it left out of use in the old folder and why, as the log says it (""
// nothing).
std::string OldLayoutNoticeText(const OldLayoutMove& move);

// Whether `folder` is the old folder beside the program ("tmp" there): both folders are
// one when the system gives both one identity (volume and file index), so that another
// name of it (a drive letter made with subst, a mapped drive, a linked folder) is the
// same folder; where either cannot be opened, when their paths, made whole, are one
// without regard to case ("" programFolder: never).
bool IsOldLayoutFolder(const std::string& programFolder, const std::string& folder);
// Empties a program's temporary folder `temp` and, when `remake`, makes it anew empty;
// else it goes. When it is the old folder beside the program, or while the list of the
// program's move (`trees`) names units it has still to place, only the entries the
// program itself puts there go (`own`: a name, with its working copy "~<name>" and the
// files SQLite keeps beside either), and the folder only once it is empty. No reset
// deletes a folder named as an old installation's trees ("kabukadb", "marketday").
void ResetTempFolder(const std::string& temp, const std::string& programFolder, const std::vector<OldLayoutTree>& trees,
                     const std::vector<std::string>& own, bool remake);
