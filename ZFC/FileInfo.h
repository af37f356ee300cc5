// Folder and file records of the older list family, exported for applications that keep
// the folders they need as a list and create them in one call. Paths hold 255 bytes.
#pragma once

#include "ZList.h"
#include "ZfcExport.h"

class ZFC_API FileInfo : public ZListElement {
public:
    FileInfo();
    ~FileInfo() override;
    // What the record makes at its path; the application's record says.
    virtual int Create_zFile() = 0;
    virtual void SetPath(const char* text);
    char* GetPath() { return path; }
    // 1 when FindFirstFile finds the path (the record's own path plays no part).
    int isFile(const char* path);

private:
    char path[256] = {};
};

class ZFC_API DirectoryInfo : public ZListElement {
public:
    DirectoryInfo();
    ~DirectoryInfo() override;
    // Creates the folder of its path when that is not a folder yet; 0.
    virtual int Create_zDir();
    virtual void SetPath(const char* text);
    char* GetPath() { return path; }
    // 1 when the path is a folder (the record's own path plays no part).
    int isDir(const char* path);

private:
    char path[256] = {};
};

// Runs Create_zFile of every FileInfo and Create_zDir of every DirectoryInfo in the
// list, first to last. The list does not own its records.
class ZFC_API FileInfoList : public ZList {
public:
    virtual void Create_zFile();
};

// A list that owns its folder records; it starts with three (main, data and master
// folder) with empty paths.
class ZFC_API DirectoryInfoList : public ZList {
public:
    DirectoryInfoList();
    // Deletes every record.
    ~DirectoryInfoList() override;
    void Release() override;
    virtual void Create_zDir();
    DirectoryInfo* CreateDirectoryInfo();
    char* GetPath() { return path; }
    // The paths of the three records it starts with.
    char* GetMainDirPath();
    char* GetDataDirPath();
    char* GetMstDirPath();

private:
    char path[256] = {};
    DirectoryInfo* mainDir;
    DirectoryInfo* dataDir;
    DirectoryInfo* mstDir;
};
