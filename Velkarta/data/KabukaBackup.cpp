#include "KabukaBackup.h"

#include <windows.h>

#include <algorithm>

#include "ZFileFolder.h"
#include "ZFileListX.h"
#include "ZSjisText.h"

namespace {

std::string Join(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

std::vector<std::string> SubfolderNames(const std::string& folder)
{
    ZFileListX list;
    SetZFileListXDirectory(&list, folder.c_str());
    std::vector<std::string> names;
    for (ZListXElement* e = list.GetFirstElement(); e; e = e->GetNextElement())
        names.emplace_back(static_cast<ZFileListXElement*>(e)->GetFileName());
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
    for (int n = 2; isliveFile(Join(buckup, candidate).c_str()); ++n)
        candidate = name + " (" + std::to_string(n) + ")";
    return candidate;
}

// Where a restore moves the folder it replaces.
std::string ReplacedFolder(const KabukaFolders& folders) { return folders.kabuka + ".old"; }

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

std::string CopyKabukaBackup(const KabukaFolders& folders, const std::string& name)
{
    CreateZDirectory(folders.buckup.c_str());
    const std::string made = FreeName(folders.buckup, name);
    if (!CopyZDirectory(folders.kabuka.c_str(), made.c_str(), folders.buckup.c_str())) {
        DeleteZDirectory(Join(folders.buckup, made).c_str());
        return {};
    }
    RotateBackups(folders.buckup, made);
    return made;
}

bool RestoreKabukaBackup(const KabukaFolders& folders, const std::string& name)
{
    const std::string source = Join(folders.buckup, name);
    if (!IsPlainName(name) || !isliveDir(source.c_str())) return false;
    const std::string staging = folders.kabuka + ".fukugen";
    const std::string old = ReplacedFolder(folders);
    DeleteZDirectory(staging.c_str());
    DeleteZDirectory(old.c_str());
    const size_t cut = staging.find_last_of('\\');
    const std::string stagingName = staging.substr(cut + 1);
    if (!CopyZDirectory(source.c_str(), stagingName.c_str(), folders.data.c_str())) {
        DeleteZDirectory(staging.c_str());
        return false;
    }
    if (isliveDir(folders.kabuka.c_str()) && !MoveFileExA(folders.kabuka.c_str(), old.c_str(), 0)) {
        DeleteZDirectory(staging.c_str());
        return false;
    }
    if (!MoveFileExA(staging.c_str(), folders.kabuka.c_str(), 0)) {
        MoveFileExA(old.c_str(), folders.kabuka.c_str(), 0);
        DeleteZDirectory(staging.c_str());
        return false;
    }
    return true;
}

void DeleteReplacedKabuka(const KabukaFolders& folders) { DeleteZDirectory(ReplacedFolder(folders).c_str()); }
