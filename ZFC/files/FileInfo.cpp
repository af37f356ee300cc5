/*
 * Holds lists of file and folder records and creates on disk what they name. Both lists share one
 * walk, which picks the create call by each record's actual type. The folder list also makes three
 * records of its own at construction; after Release its path getters fall back to the list's own
 * path.
 */
#include "FileInfo.h"

#include <windows.h>

#include "ZFileFolder.h"
#include "ZSjisText.h"

namespace {
// Both record kinds make their thing through the list's one walk.
void CreateEach(ZList* list)
{
    for (ZListElement* e = list->GetFirstElement(); e; e = e->GetNextElement()) {
        if (auto* file = dynamic_cast<FileInfo*>(e)) file->Create_zFile();
        else if (auto* dir = dynamic_cast<DirectoryInfo*>(e)) dir->Create_zDir();
    }
}
}  // namespace

FileInfo::FileInfo() = default;
FileInfo::~FileInfo() = default;
void FileInfo::SetPath(const char* text) { sjis::Copy(path, sizeof path, text ? text : ""); }
int FileInfo::isFile(const char* p) { return isliveFile(p); }

DirectoryInfo::DirectoryInfo() = default;
DirectoryInfo::~DirectoryInfo() = default;
void DirectoryInfo::SetPath(const char* text) { sjis::Copy(path, sizeof path, text ? text : ""); }
int DirectoryInfo::isDir(const char* p) { return isliveDir(p); }

int DirectoryInfo::Create_zDir()
{
    // CreateDirectoryA makes only the last level of a path, so a parent folder's record must come
    // before its children's in the list.
    if (*path && !isDir(path)) CreateDirectoryA(path, nullptr);
    return 0;
}

void FileInfoList::Create_zFile() { CreateEach(this); }

// The base list is already built when these initializers run, so each record can be added to it.
DirectoryInfoList::DirectoryInfoList()
    : mainDir(CreateDirectoryInfo()), dataDir(CreateDirectoryInfo()), mstDir(CreateDirectoryInfo())
{
}

DirectoryInfoList::~DirectoryInfoList() { DeleteAll(); }

void DirectoryInfoList::Release()
{
    DeleteAll();
    // These pointers refer to records the list held, so they are cleared with it and the getters'
    // null tests stay valid.
    mainDir = dataDir = mstDir = nullptr;
}

void DirectoryInfoList::Create_zDir() { CreateEach(this); }

DirectoryInfo* DirectoryInfoList::CreateDirectoryInfo()
{
    auto* d = new DirectoryInfo;
    AddElement(d);
    return d;
}

char* DirectoryInfoList::GetMainDirPath() { return mainDir ? mainDir->GetPath() : path; }
char* DirectoryInfoList::GetDataDirPath() { return dataDir ? dataDir->GetPath() : path; }
char* DirectoryInfoList::GetMstDirPath() { return mstDir ? mstDir->GetPath() : path; }
