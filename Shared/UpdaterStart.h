// Starting the updater ZUpdater at exit, after the user chose the software update: its
// files were fetched over the update check's verified connection and recorded (name, size,
// SHA-256); at exit it starts only when each is still what arrived and no other program
// file lies beside it, by its full path with the verb "runas".
#pragma once

#include <string>
#include <vector>

#include "ZUpdateCheck.h"

// The parameter text of the updater's command line, its interface: the program's name,
// then the update account's user, password, host and port, each followed by one blank,
// then the quoted paths of the program files to replace.
std::string UpdaterParameters(const char* program, const ZUpdateCheckData& account);

// Fetches the updater's files into the account's updater folder; true (records filled)
// when ZUpdater.exe and every other listed file arrived.
bool FetchUpdaterFiles(ZUpdateCheckData* account, std::vector<ZUpdaterFileRecord>& records);

// Whether the updater folder still holds exactly what arrived: each recorded file with its
// size and SHA-256, and no other .dll or .exe. `why` says what is wrong.
bool UpdaterFilesIntact(const char* folder, const std::vector<ZUpdaterFileRecord>& records, std::string& why);

// Checks the folder and starts <folder>\ZUpdater.exe with "runas"; false (with `why`)
// when it refused to. The shell's answer is not looked at.
bool StartUpdater(const char* program, const ZUpdateCheckData& account,
                  const std::vector<ZUpdaterFileRecord>& records, std::string& why);
