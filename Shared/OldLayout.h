// The move of an older installation's data into the per-user folder, as both programs'
// start makes it. That installation kept its data in a folder "tmp" beside the program;
// its trees (the price database's "kabukadb", the market days' "marketday") move into
// the per-user folder, and then the old folder is deleted.
//
// The old folder may not go (under Program Files a standard user cannot delete it, a file
// of it may be held), and then it is found again at every start. So a file of it is
// placed only where the per-user folder holds no file of its name yet (a database's "-journal"): what the programs wrote since is never
// overwritten, and a journal left hot beside the live database is never rolled back onto
// an old installation's file. A tree is copied whole beside its target first (flushed)
// and its files renamed in, so a copy cut short is never taken for a placed file.
#pragma once

#include <string>
#include <vector>

// A tree of the old folder and the folder it moves into: <targetParent>\<name>.
struct OldLayoutTree {
    std::string name;
    std::string targetParent;
};

struct OldLayoutMove {
    bool found = false;       // the old folder was there
    bool copyFailed = false;  // a file could not be copied or placed (the old folder stays)
    bool kept = false;        // a file was not placed: the per-user folder holds its own
    bool stays = false;       // the old folder is still there
};

// Moves the trees of `oldFolder` that exist; says what happened.
OldLayoutMove MoveOldLayout(const std::string& oldFolder, const std::vector<OldLayoutTree>& trees);
// The log line of a move ("" when there was nothing to move or all went).
std::string OldLayoutLogText(const OldLayoutMove& move);
