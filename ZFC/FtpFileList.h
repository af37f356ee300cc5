// Entries of a data-server directory listing, and remote paths each with its listing.
// Texts are Shift-JIS in fixed buffers; the setters cut longer texts at a character
// boundary.
#pragma once

#include "ZListX.h"
#include "ZfcExport.h"

class ZFC_API FtpFileElement : public ZListXElement {
public:
    FtpFileElement();
    void initialize() override;

    int GetDirectoryBL() const { return directoryBL; }
    void SetDirectoryBL(int v) { directoryBL = v; }
    char* GetPermition() { return permition; }
    void SetPermition(const char* text);
    char* GetDircount() { return dircount; }
    void SetDircount(const char* text);
    char* GetOwner() { return owner; }
    void SetOwner(const char* text);
    char* GetOwnerGroup() { return ownerGroup; }
    void SetOwnerGroup(const char* text);
    char* GetSize() { return size; }
    void SetSize(const char* text);
    char* GetWriteTime() { return writeTime; }
    void SetWriteTime(const char* text);
    char* GetName() { return name; }
    void SetName(const char* text);
    char* GetPath() { return path; }
    void SetPath(const char* text);
    int IsNeedUpdate() const { return needUpdate; }
    void IsNeedUpdate(int v) { needUpdate = v; }
    long long GetModifiTime() const { return modifiTime; }
    void SetModifiTime(long long t) { modifiTime = t; }

    // Copies every field of `from` except the links.
    void CopyFields(const FtpFileElement& from);

private:
    void Clear();

    int directoryBL;
    char permition[16];
    char dircount[8];
    char owner[16];
    char ownerGroup[16];
    char size[32];
    char writeTime[64];
    char name[260];
    char path[260];
    int needUpdate;
    long long modifiTime;
};

class ZFC_API FtpFileList : public ZListX {
public:
    FtpFileList();
    ~FtpFileList() override;
    FtpFileElement* CreateFileElm();
    FtpFileElement* CreateFileElm(FtpFileElement* from);
    // Exact, case-sensitive name equality.
    FtpFileElement* SearchFileElm(const char* name);
};

class ZFC_API ZFTPPathFileElement : public ZListXElement {
public:
    ZFTPPathFileElement();
    ~ZFTPPathFileElement() override;
    // Clears the links and the path and empties the listing.
    void initialize() override;

    char* GetFilePath() { return filePath; }
    void SetFilePath(const char* text);
    FtpFileList* GetFtpFileList() { return list; }

    ZFTPPathFileElement(const ZFTPPathFileElement&) = delete;
    ZFTPPathFileElement& operator=(const ZFTPPathFileElement&) = delete;

private:
    char filePath[260];
    FtpFileList* list;
};

class ZFC_API FtpPathFileList : public ZListX {
public:
    FtpPathFileList();
    ~FtpPathFileList() override;
    ZFTPPathFileElement* CreateZFTPPathFileElement();
    ZFTPPathFileElement* SearchZFTPPathFileElement(const char* path);
};
