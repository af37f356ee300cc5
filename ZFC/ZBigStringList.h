// A list of long texts (32 KB each), for texts joined from many pieces.
#pragma once

#include "ZfcExport.h"

class ZFC_API ZBigStringElement {
public:
    ZBigStringElement();
    virtual ~ZBigStringElement();
    virtual void SetNextStringElm(ZBigStringElement* e);
    virtual ZBigStringElement* GetNextStringElm();
    virtual void SetPrevStringElm(ZBigStringElement* e);
    virtual ZBigStringElement* GetPrevStringElm();
    virtual void initialize();

    char* GetStr() { return str; }
    // Cut at a character boundary to fit the buffer.
    void SetStr(const char* text);
    // The buffer size, 32768.
    int GetStrCount() const { return static_cast<int>(sizeof str); }

    ZBigStringElement(const ZBigStringElement&) = delete;
    ZBigStringElement& operator=(const ZBigStringElement&) = delete;

private:
    char str[32768];
    ZBigStringElement* next;
    ZBigStringElement* prev;
};

class ZFC_API ZBigStringList {
public:
    ZBigStringList();
    virtual ~ZBigStringList();
    // Deletes every element and leaves the list empty and usable.
    virtual void Release();
    virtual void CreateStringElm(const char* text);
    virtual void initialize();

    ZBigStringElement* GetDummyStringElm() const { return dummy; }
    ZBigStringElement* GetFirstStringElm() const;
    ZBigStringElement* GetLastStringElm() const { return last; }
    ZBigStringElement* GetIndexStringElm(int n) const;
    int GetIndexElm(ZBigStringElement* e) const;
    // The number of elements times 32768: a buffer that holds all texts joined.
    int GetAllStrCount() const;

    ZBigStringList(const ZBigStringList&) = delete;
    ZBigStringList& operator=(const ZBigStringList&) = delete;

private:
    ZBigStringElement* dummy;
    ZBigStringElement* last;
};
