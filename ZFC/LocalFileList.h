// The older list of local files: name, write time text and size text per file.
#pragma once

#include "ZfcExport.h"

class ZFC_API LocalFileElement {
public:
    LocalFileElement();
    virtual ~LocalFileElement();
    virtual void SetNextFileElm(LocalFileElement* e);
    virtual LocalFileElement* GetNextFileElm();
    virtual void SetPrevFileElm(LocalFileElement* e);
    virtual LocalFileElement* GetPrevFileElm();
    // Clears every field and the links.
    virtual void initialize();

    char* GetName() { return name; }
    void SetName(const char* text);
    char* GetWriteTime() { return writeTime; }
    void SetWriteTime(const char* text);
    char* GetSize() { return size; }
    void SetSize(const char* text);

    LocalFileElement(const LocalFileElement&) = delete;
    LocalFileElement& operator=(const LocalFileElement&) = delete;

private:
    char name[260];
    char writeTime[64];
    char size[32];
    LocalFileElement* next;
    LocalFileElement* prev;
};

class ZFC_API LocalFileList {
public:
    LocalFileList();
    virtual ~LocalFileList();
    // Deletes every element and leaves the list empty.
    virtual void Release();
    virtual void initialize();

    LocalFileElement* GetDummyFileElm() const { return dummy; }
    LocalFileElement* GetFirstFileElm() const;
    LocalFileElement* GetLastFileElm() const { return last; }
    void SetLastFileElm(LocalFileElement* e) { last = e; }
    LocalFileElement* CreateFileElm();

    LocalFileList(const LocalFileList&) = delete;
    LocalFileList& operator=(const LocalFileList&) = delete;

private:
    LocalFileElement* dummy;
    LocalFileElement* last;
};
