// The older id-carrying list: ZList links elements but does not own them; its derived
// lists decide. The module-handle lists own theirs.
#pragma once

#include <windows.h>

#include "ZfcExport.h"

class ZFC_API ZListElement {
public:
    ZListElement();
    // Clears the links.
    virtual ~ZListElement();
    virtual void SetID(int v);
    virtual int GetID();
    virtual void SetNextElement(ZListElement* e);
    virtual ZListElement* GetNextElement();
    virtual void SetPrevElement(ZListElement* e);
    virtual ZListElement* GetPrevElement();
    // Clears the id and the links.
    virtual void initialize();

    ZListElement(const ZListElement&) = delete;
    ZListElement& operator=(const ZListElement&) = delete;

private:
    int id;
    ZListElement* next;
    ZListElement* prev;
};

class ZFC_API ZList {
public:
    ZList();
    // Deletes the dummy head only: the elements are not the list's.
    virtual ~ZList();
    // Nothing in the base list.
    virtual void Release();
    virtual void AddElement(ZListElement* e);
    virtual void initialize();

    ZListElement* GetDummyElement() const { return dummy; }
    ZListElement* GetFirstElement() const;
    ZListElement* GetLastElement() const { return last; }
    void SetLastElement(ZListElement* e) { last = e; }

    ZList(const ZList&) = delete;
    ZList& operator=(const ZList&) = delete;

protected:
    // Deletes every element and leaves the list empty (for the owning derived lists).
    void DeleteAll();

private:
    ZListElement* dummy;
    ZListElement* last;
};

class ZFC_API ZhInstanceElement : public ZListElement {
public:
    ZhInstanceElement();
    void initialize() override;
    HINSTANCE GetHInst() const { return hInst; }
    void SetHInst(HINSTANCE h) { hInst = h; }

private:
    HINSTANCE hInst;
};

class ZFC_API ZhInstTextElement : public ZListElement {
public:
    ZhInstTextElement();
    void initialize() override;
    HINSTANCE GetHInst() const { return hInst; }
    void SetHInst(HINSTANCE h) { hInst = h; }
    char* GetText() { return text; }
    void SetText(const char* t);

private:
    HINSTANCE hInst;
    char text[64];
};

class ZFC_API ZhInstanceList : public ZList {
public:
    ~ZhInstanceList() override;
    void Release() override;
    ZhInstanceElement* CreateHInst();
};

class ZFC_API ZhInstTextList : public ZList {
public:
    ~ZhInstTextList() override;
    void Release() override;
    ZhInstTextElement* CreateHInstText();
    ZhInstTextElement* SeachElm(const char* text);
};
