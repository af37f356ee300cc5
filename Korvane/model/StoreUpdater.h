// The software update of the store program: the background update check at start-up
// and the updater started at exit when its files are still what arrived (the main panel
// fetches them, Shared/UpdaterFetch.h, when the user chooses the update).
#pragma once

#include <windows.h>

class StoreApliElement;

// The program files the check compares with the server's copies.
extern const char* const kStoreProgramFiles[6];

// Starts the check on a record of its own, with the program's update account.
void StartUpdateCheck(StoreApliElement* app);
// True once the check has ended (its result, the files to update, is then the program's
// NeedUpdateFileStr); false while it runs.
bool UpdateCheckEnded(StoreApliElement* app);
// Waits up to `waitMs` for the check to end, asking it to stop first when `stop`; true
// when it ended (or never ran). A check that does not end keeps its record to the end of
// the process.
bool EndUpdateCheck(StoreApliElement* app, bool stop, DWORD waitMs);

// Starts the fetched updater when its folder still holds exactly what arrived; else logs
// why not.
void StartRequestedUpdater(StoreApliElement* app);
