#include "KabukaBackup.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>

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

// A live folder moved aside by a restore that never put its replacement in place comes back.
void PutBackReplaced(const KabukaFolders& folders)
{
    const std::string old = ReplacedFolder(folders);
    if (!isliveDir(folders.kabuka.c_str()) && isliveDir(old.c_str())) MoveFileExA(old.c_str(), folders.kabuka.c_str(), 0);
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

std::string CopyKabukaBackup(const KabukaFolders& folders, const std::string& name)
{
    WaitReplacedKabukaDelete();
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
    WaitReplacedKabukaDelete();
    PutBackReplaced(folders);
    const std::string staging = StagingFolder(folders);
    const std::string old = ReplacedFolder(folders);
    DeleteFolder(staging);
    DeleteFolder(old);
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

void DeleteReplacedKabukaLater(const KabukaFolders& folders) { Deleter().Start({ReplacedFolder(folders)}); }

void WaitReplacedKabukaDelete() { Deleter().Wait(); }

void RecoverKabukaFolders(const KabukaFolders& folders)
{
    WaitReplacedKabukaDelete();
    PutBackReplaced(folders);
    const std::string staging = StagingFolder(folders);
    const std::string old = ReplacedFolder(folders);
    if (isliveDir(staging.c_str()) || isliveDir(old.c_str())) Deleter().Start({staging, old});
}
