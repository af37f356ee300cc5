// A two-level grid of integers: ZIntListTATE is a list of rows, each row (ZIntListYOKO)
// a list of values. Positions count from 1; the lists own what they hold.
#pragma once

#include "ZfcExport.h"

class ZFC_API ZIntElement {
public:
    ZIntElement();
    virtual ~ZIntElement();
    virtual void SetNextElm(ZIntElement* e);
    virtual ZIntElement* GetNextElm();
    virtual void SetPrevElm(ZIntElement* e);
    virtual ZIntElement* GetPrevElm();
    // Clears the value and the links.
    virtual void initialize();

    int GetNum() const { return num; }
    void SetNum(int v) { num = v; }

    ZIntElement(const ZIntElement&) = delete;
    ZIntElement& operator=(const ZIntElement&) = delete;

private:
    int num;
    ZIntElement* next;
    ZIntElement* prev;
};

class ZFC_API ZIntListYOKO {
public:
    ZIntListYOKO();
    // Deletes the values and the dummy head.
    virtual ~ZIntListYOKO();
    // Deletes every value; the row is left empty. The row links stay.
    virtual void Release();
    virtual void SetNextElm(ZIntListYOKO* e);
    virtual ZIntListYOKO* GetNextElm();
    virtual void SetPrevElm(ZIntListYOKO* e);
    virtual ZIntListYOKO* GetPrevElm();
    // Forgets the values; the row links stay.
    virtual void initialize();

    ZIntElement* GetDummyElm() const { return dummy; }
    ZIntElement* GetFirstElm() const;
    ZIntElement* GetLastElm() const { return last; }
    void SetLastElm(ZIntElement* e) { last = e; }
    ZIntElement* CreateElm(int v);
    ZIntElement* GetIndexElm(int n) const;

    ZIntListYOKO(const ZIntListYOKO&) = delete;
    ZIntListYOKO& operator=(const ZIntListYOKO&) = delete;

private:
    ZIntElement* dummy;
    ZIntElement* last;
    ZIntListYOKO* next;
    ZIntListYOKO* prev;
};

class ZFC_API ZIntListTATE {
public:
    ZIntListTATE();
    // Deletes every row, then the dummy row.
    virtual ~ZIntListTATE();
    // Deletes every row and leaves the grid empty.
    virtual void Release();
    // Empties the grid without deleting rows: the dummy row's values and its link to a
    // first row are cleared.
    virtual void initialize();

    ZIntListYOKO* GetDummyElm() const { return dummy; }
    ZIntListYOKO* GetFirstElm() const;
    ZIntListYOKO* GetLastElm() const { return last; }
    void SetLastElm(ZIntListYOKO* e) { last = e; }
    ZIntListYOKO* CreateElm();
    ZIntListYOKO* GetIndexElm(int n) const;

    ZIntListTATE(const ZIntListTATE&) = delete;
    ZIntListTATE& operator=(const ZIntListTATE&) = delete;

private:
    ZIntListYOKO* dummy;
    ZIntListYOKO* last;
};
