// Reference lists: lists of small wrap elements, each pointing to an element it does
// not own. ZPanelControlWrapList answers the layout questions of a canvas (which element
// holds a point, which is leftmost or topmost); ZPanelControlWrapListList is an owning
// list of such lists, the rows of a table layout. Positions count from 1.
#pragma once

#include <windows.h>

#include <memory>

#include "ZListX.h"
#include "ZfcExport.h"

class ZPanelControlElement;

class ZFC_API ZWrapListElement : public ZListXElement {
public:
    ZWrapListElement();
    void initialize() override;
    ZListXElement* GetZListXElement() const { return ref; }
    void SetZListXElement(ZListXElement* e) { ref = e; }

private:
    ZListXElement* ref;
};

class ZFC_API ZPanelControlWrapElement : public ZListXElement {
public:
    ZPanelControlWrapElement();
    void initialize() override;
    ZPanelControlElement* GetZPanelControlElement() const { return ref; }
    // Also tells the reference lists' hit indexes to build again.
    void SetZPanelControlElement(ZPanelControlElement* e);

private:
    ZPanelControlElement* ref;
};

// The list part both reference lists share; it is itself a list element.
class ZFC_API ZWrapListBase : public ZListXElement {
public:
    // Deletes the wrap elements and the dummy head, then clears the own links.
    ~ZWrapListBase() override;
    // Forgets the wrap elements without deleting them; the own links stay.
    void initialize() override;
    // Deletes every wrap element (never the referenced elements); the list is left empty.
    virtual void Release();

    ZListXElement* GetDummyElement() const { return dummy; }
    ZListXElement* GetFirstElement() const { return dummy->GetNextElement(); }
    ZListXElement* GetLastElement() const { return last; }
    void SetLastElement(ZListXElement* e)
    {
        last = e;
        ++changes;
    }
    int GetCount() const { return count; }
    void SetCount(int n)
    {
        count = n;
        ++changes;
    }
    // Counts the list's own changes (adding, removing, reordering, emptying), so a cache
    // over its elements knows when to build again.
    unsigned GetChanges() const { return changes; }

    ZWrapListBase(const ZWrapListBase&) = delete;
    ZWrapListBase& operator=(const ZWrapListBase&) = delete;

protected:
    explicit ZWrapListBase(ZListXElement* head);
    ZListXElement* Append(ZListXElement* e);
    ZListXElement*& LastRef() { return last; }

    void Changed() { ++changes; }

private:
    ZListXElement* dummy;
    ZListXElement* last;
    int count;
    unsigned changes = 0;
};

class ZFC_API ZWrapList : public ZWrapListBase {
public:
    ZWrapList();
    ZWrapListElement* AddZWrapListElement(ZListXElement* e);
    ZWrapListElement* GetIndexElement(int n) const;
};

class ZFC_API ZPanelControlWrapList : public ZWrapListBase {
public:
    ZPanelControlWrapList();
    ~ZPanelControlWrapList() override;
    // Unlinks and deletes one wrap element (the referenced element stays).
    virtual void DeleteElm(ZPanelControlWrapElement* w);

    ZPanelControlWrapElement* GetIndexElement(int n) const;
    // The same element may be added more than once.
    ZPanelControlWrapElement* AddZPanelControlWrapElement(ZPanelControlElement* e);
    // Links a new reference directly before `before`, a real wrap element of this list.
    ZPanelControlWrapElement* InsertAddZPanelControlWrapElement(ZPanelControlElement* e,
                                                                ZPanelControlWrapElement* before);
    ZPanelControlWrapElement* GetControlWrapElement(ZPanelControlElement* e) const;
    int GetControlWrapElementIndex(ZPanelControlElement* e) const;
    // The first element, in list order, whose scrolled rectangle holds p (edges included).
    // A long list answers from an index of its elements by canvas rows, built when a
    // second question finds the list and the elements' rectangles as the first did.
    ZPanelControlElement* GetPointElement(POINT p) const;
    // Appends to `out` every element of this list that holds a corner of e.
    void GetPointControlElementList(ZPanelControlElement* e, ZPanelControlWrapList* out) const;
    ZPanelControlWrapElement* GetControlWrapElementMostLeft() const;
    ZPanelControlWrapElement* GetControlWrapElementMostTop() const;
    ZListXElement* GetRateElement(ZListXElement* a, ZListXElement* b) const;
    void Insert(ZListXElement* a, ZListXElement* b);

private:
    struct HitCache;
    mutable std::unique_ptr<HitCache> hitCache;  // owned; made by GetPointElement
};

class ZFC_API ZPanelControlWrapListList : public ZListX {
public:
    ZPanelControlWrapListList();
    ~ZPanelControlWrapListList() override;
    ZPanelControlWrapList* CreateZPanelControlWrapList();
    ZPanelControlWrapList* InsertCreateZPanelControlWrapList(ZPanelControlWrapList* before);
    // 1-based number of the first row that refers to e; 0 when none.
    int GetControlWrapElementIndex(ZPanelControlElement* e) const;
    ZPanelControlWrapList* GetControlWrapElementList(ZPanelControlElement* e) const;
    ZPanelControlWrapElement* GetControlWrapElement(ZPanelControlElement* e) const;
    ZPanelControlWrapList* GetControlWrapElementListEqualTop(ZPanelControlElement* e) const;
    // Row number of the first row whose first non-zero bottom equals e's bottom; 0: none.
    int GetControlWrapElementListEqualBottom(ZPanelControlElement* e) const;
    // Column number (position in its row) of the first element with a non-zero right
    // edge equal to e's; 0 when none.
    int GetControlWrapElementListEqualRight(ZPanelControlElement* e) const;
};
