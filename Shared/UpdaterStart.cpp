/*
 * Fetches the updater's files, checks them again later and starts the updater elevated.
 * FetchUpdaterFiles fills the records that StartUpdater hands to UpdaterFilesIntact, and the start
 * goes ahead only if that check returns true. File names are compared without regard to case, as
 * Windows does.
 */
#include "UpdaterStart.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

const char kUpdater[] = "ZUpdater.exe";

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool IsProgramFile(const std::string& name)
{
    const std::string lower = Lower(name);
    // The length test leaves out a file named just ".exe" or ".dll".
    return lower.size() > 4 && (lower.ends_with(".dll") || lower.ends_with(".exe"));
}

// The result points into `records`, so it holds only while that vector is unchanged.
const ZUpdaterFileRecord* Recorded(const std::vector<ZUpdaterFileRecord>& records, const std::string& name)
{
    for (const ZUpdaterFileRecord& r : records)
        if (Lower(r.name) == Lower(name)) return &r;
    return nullptr;
}

}  // namespace

std::string UpdaterParameters(const char* program, const ZUpdateCheckData& a)
{
    return std::string(program) + " " + a.FtpUserName + " " + a.FtpPassword + " " + a.FtpServerName + " " +
           a.FtpPortStr + " " + a.NeedUpdateFileStr;
}

bool FetchUpdaterFiles(ZUpdateCheckData* account, std::vector<ZUpdaterFileRecord>& records)
{
    records.clear();
    ZUpdaterFileRecord fetched[5] = {};
    const int count = ZFetchUpdaterFiles(account, account->UpdaterFolderPath, fetched);
    if (count <= 0) return false;
    records.assign(fetched, fetched + count);
    return Recorded(records, kUpdater) != nullptr;
}

bool UpdaterFilesIntact(const char* folder, const std::vector<ZUpdaterFileRecord>& records, std::string& why)
{
    // Without this test an empty record list would get through the loop below, which would have
    // nothing to compare.
    if (!Recorded(records, kUpdater)) {
        why = "ZUpdater.exe が取得されていません";
        return false;
    }
    for (const ZUpdaterFileRecord& r : records) {
        char hex[65] = {};
        long long size = -1;
        const std::string path = std::string(folder) + "\\" + r.name;
        // The size and the hash are compared only once ZFileSha256 has returned true.
        if (!ZFileSha256(path.c_str(), hex, &size) || size != r.size || std::strcmp(hex, r.sha256) != 0) {
            why = std::string(r.name) + " が取得したときと異なります";
            return false;
        }
    }
    WIN32_FIND_DATAA found;
    HANDLE walk = FindFirstFileA((std::string(folder) + "\\*").c_str(), &found);
    if (walk == INVALID_HANDLE_VALUE) return true;
    bool clean = true;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        // Listed files were already compared above, so only unlisted names count here, and the
        // first one found ends the walk.
        if (IsProgramFile(found.cFileName) && !Recorded(records, found.cFileName)) {
            why = std::string(found.cFileName) + " が更新プログラムのフォルダにあります";
            clean = false;
        }
    } while (clean && FindNextFileA(walk, &found));
    FindClose(walk);
    return clean;
}

bool StartUpdater(const char* program, const ZUpdateCheckData& account, const std::vector<ZUpdaterFileRecord>& records,
                  std::string& why)
{
    if (!UpdaterFilesIntact(account.UpdaterFolderPath, records, why)) return false;
    const std::string updater = std::string(account.UpdaterFolderPath) + "\\" + kUpdater;
    std::string parameters = UpdaterParameters(program, account);
    ShellExecuteA(nullptr, "runas", updater.c_str(), parameters.c_str(), nullptr, SW_SHOWNORMAL);
    // The text holds the account's password, so this copy is overwritten before its memory is
    // released.
    SecureZeroMemory(parameters.data(), parameters.size());
    return true;
}
