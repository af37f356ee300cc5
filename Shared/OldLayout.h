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
// placed. The start goes on and may make files of those names (an empty database); the
// next move does not take them for the user's own: it moves them aside into a folder of
// the data folder's "buckup" and places the old ones.
#pragma once

#include <string>
#include <vector>

// The mark in the name of a folder that took what was made after an unfinished move:
// "<local time> 移行前 <tree>". Backup rotation never counts nor deletes such a folder.
constexpr const char* kOldLayoutAsideMark = "移行前";

// A tree of the old folder and the folder it moves into: <targetParent>\<name>.
struct OldLayoutTree {
    std::string name;
    std::string targetParent;
};

struct OldLayoutMove {
    bool unnamed = false;       // the program's folder could not be named whole: nothing was looked at
    bool found = false;         // the old folder held a tree to move
    bool copyFailed = false;    // a unit could not be copied or placed (it stays in the old folder)
    bool kept = false;          // a unit was not placed: the per-user folder holds its own (it stays)
    bool deleteFailed = false;  // a moved file could not be deleted from the old folder
    bool stays = false;         // the old folder is still there
    std::string oldFolder;      // <program folder>\tmp
    // The folders of buckup that took what was made after a move that did not finish.
    std::vector<std::string> setAside;
};

// Moves the trees of <programFolder>\tmp that exist ("" programFolder: nothing); what was
// made after an unfinished move goes into a new folder of `asideFolder` (the data folder's
// "buckup"). Says what happened.
OldLayoutMove MoveOldLayout(const std::string& programFolder, const std::vector<OldLayoutTree>& trees,
                            const std::string& asideFolder);
// The log line of a move ("" when there was nothing to move or all of it went).
std::string OldLayoutLogText(const OldLayoutMove& move);
