// Lists of local file entries: the file explorer's rows, the program files the update
// check compares, copy jobs and temporary files. Texts are Shift-JIS in 260-byte
// buffers; the setters cut longer texts at a character boundary.
#pragma once

#include <windows.h>

#include "ZListX.h"
#include "ZfcExport.h"

class ZFC_API ZFileListXElement : public ZListXElement {
public:
    ZFileListXElement();
    void initialize() override;

    char* GetFileName() { return fileName; }
    void SetFileName(const char* text);
    char* GetFilePath() { return filePath; }
    void SetFilePath(const char* text);
    char* GetParentFolder() { return parentFolder; }
    void SetParentFolder(const char* text);
    // Decimal digits as the filler writes them.
    char* GetFileSize() { return fileSize; }
    void SetFileSize(const char* text);
    // "%02d/%02d/%02d %02d:%02d" as the folder readers write it.
    char* GetKousinbi() { return kousinbi; }
    void SetKousinbi(const char* text);
    int isFolder() const { return folder; }
    void isFolder(int v) { folder = v; }
    long long GetModifiTime() const { return modifiTime; }
    void SetModifiTime(long long t) { modifiTime = t; }
    // Not owned.
    HICON GetIcon() const { return icon; }
    void SetIcon(HICON h) { icon = h; }
    unsigned long long GetFileSizeInt64() const { return fileSizeInt64; }
    void SetFileSizeInt64(unsigned long long v) { fileSizeInt64 = v; }

private:
    void Clear();

    char fileName[260];
    char filePath[260];
    char parentFolder[260];
    char fileSize[260];
    char kousinbi[260];
    int folder;
    long long modifiTime;
    HICON icon;
    unsigned long long fileSizeInt64;
};

class ZFC_API ZTmpFileListXElement : public ZFileListXElement {
public:
    ZTmpFileListXElement();
    void initialize() override;
    int isDel() const { return del; }
    void isDel(int v) { del = v; }

private:
    int del;
};

class ZFC_API ZCopyFileListXElement : public ZFileListXElement {
public:
    ZCopyFileListXElement();
    void initialize() override;

    char* GetCopyFilePath() { return copyFilePath; }
    void SetCopyFilePath(const char* text);
    int isNeedUpdate() const { return needUpdate; }
    void isNeedUpdate(int v) { needUpdate = v; }
    long long GetCopyModifiTime() const { return copyModifiTime; }
    void SetCopyModifiTime(long long t) { copyModifiTime = t; }
    unsigned long long GetCopyFileSizeInt64() const { return copyFileSizeInt64; }
    void SetCopyFileSizeInt64(unsigned long long v) { copyFileSizeInt64 = v; }
    char* GetCopyParentFolder() { return copyParentFolder; }
    void SetCopyParentFolder(const char* text);

private:
    void Clear();

    char copyFilePath[260];
    int needUpdate;
    long long copyModifiTime;
    unsigned long long copyFileSizeInt64;
    char copyParentFolder[260];
};

class ZFC_API ZFileListX : public ZListX {
public:
    ZFileListX();
    ~ZFileListX() override;

    ZFileListXElement* CreateElm();
    // A plain entry with the nine base fields of `from` (the icon handle is shared).
    ZFileListXElement* CreateElm(ZFileListXElement* from);
    ZTmpFileListXElement* CreateTmpElm();
    ZCopyFileListXElement* CreateCopyElm();

    ZFileListXElement* SearchFilePath(const char* path);
    ZFileListXElement* SearchFileElm(const char* name);

    // Stable sorts; a non-zero argument sorts ascending, 0 descending.
    void InsertableSortFileName(int ascending);
    void InsertableSortFileKousinbi(int ascending);
    // Compares the sizes as numbers, so 9 comes before 10.
    void InsertableSortFileSize(int ascending);

    // Puts the paths of all entries on the clipboard as a file drop list: 0, or -1 (told
    // in a message box) when the memory, the clipboard or the setting of the data fails.
    int WriteClipFile(HWND hwnd);
    // WriteClipFile, then drags the first entry's file out (copy only). Returns 0.
    int WriteClipFileDrop(HWND hwnd);
    // Sends every entry's file to the recycle bin; the entries stay in the list.
    void RemoveFile();
};
