// A non-owning list of window objects, in the order they were added (focus order,
// update checks). The list owns its elements, never the controls.
#pragma once

#include "ZfcExport.h"

class ZControl;

class ZFC_API ZControlListElement {
public:
    ZControlListElement();
    virtual ~ZControlListElement();
    virtual ZControlListElement* GetNextElement() { return next; }
    virtual void SetNextElement(ZControlListElement* e) { next = e; }
    virtual ZControlListElement* GetPrevElement() { return prev; }
    virtual void SetPrevElement(ZControlListElement* e) { prev = e; }
    virtual void initialize();

    ZControl* GetControl() const { return control; }
    void SetControl(ZControl* c) { control = c; }

private:
    ZControl* control;
    ZControlListElement* next;
    ZControlListElement* prev;
};

class ZFC_API ZControlList {
public:
    ZControlList();
    virtual ~ZControlList();
    virtual ZControlListElement* AddControl(ZControl* control);
    virtual void initialize();
    // Deletes every element and leaves the list empty (head, last and count reset too).
    virtual void Release();

    ZControlListElement* GetFirstControlElm() const { return head->GetNextElement(); }
    ZControlListElement* GetLastControlElm() const { return last; }
    void SetLastControlElm(ZControlListElement* e) { last = e; }
    ZControlListElement* GetControlElement(ZControl* control) const;
    // 1-based; null below 1 or beyond the end.
    ZControlListElement* GetIndexElement(int n) const;
    int GetCount() const { return count; }

    ZControlList(const ZControlList&) = delete;
    ZControlList& operator=(const ZControlList&) = delete;

private:
    ZControlListElement* head;
    ZControlListElement* last;
    int count;
};
