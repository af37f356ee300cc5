// The intrusive list family used for almost every collection of the framework: each
// element carries its own links, each list has a dummy head, a last pointer and a count.
// Positions count from 1. ZListX and ZIdListX own their elements and delete them.
#pragma once

#include "ZfcExport.h"

class ZFC_API ZListXElement {
public:
    ZListXElement();
    ZListXElement(const ZListXElement&) = default;
    ZListXElement& operator=(const ZListXElement&) = default;
    // Clears the links; does not unlink the element from its neighbours.
    virtual ~ZListXElement();
    virtual ZListXElement* GetNextElement();
    virtual void SetNextElement(ZListXElement* e);
    virtual ZListXElement* GetPrevElement();
    virtual void SetPrevElement(ZListXElement* e);
    virtual void initialize();

private:
    ZListXElement* next;
    ZListXElement* prev;
};

class ZFC_API ZIdListXElement : public ZListXElement {
public:
    ZIdListXElement();
    void initialize() override;
    unsigned GetId() const { return id; }
    void SetId(unsigned v) { id = v; }

private:
    unsigned id;
};

class ZFC_API ZBaseListX {
public:
    ZBaseListX();
    // Deletes the dummy head only.
    virtual ~ZBaseListX();
    virtual void Release() = 0;
    // Forgets the elements without deleting them: last = head, count 0.
    virtual void initialize();
    virtual void Delete(int n) = 0;
    virtual void DeleteElm(ZListXElement* e) = 0;
    // 1 when e is one of the real elements, else 0.
    virtual int GetSearchElement(ZListXElement* e);

    ZListXElement* GetDummyElement() const { return dummy; }
    ZListXElement* GetFirstElement() const;
    // The dummy head when the list is empty.
    ZListXElement* GetLastElement() const { return last; }
    void SetLastElement(ZListXElement* e) { last = e; }
    int GetCount() const { return count; }
    void SetCount(int n) { count = n; }

    // 1-based; null for 0, negative or beyond the last element.
    ZListXElement* GetIndexElement(int n) const;
    // 1-based position of e; 0 when e is not in the list.
    int GetIndexElementId(ZListXElement* e) const;
    // Whichever of the two stands later (a when both stand at the same place).
    ZListXElement* GetRateElement(ZListXElement* a, ZListXElement* b) const;
    // Swaps the places of a and b.
    void Irekae(ZListXElement* a, ZListXElement* b);
    // Moves a to the place of b; b shifts one step towards a's old place.
    void Insert(ZListXElement* a, ZListXElement* b);

    ZBaseListX(const ZBaseListX&) = delete;
    ZBaseListX& operator=(const ZBaseListX&) = delete;

protected:
    // The append step of every creation operation: links e after the last element.
    ZListXElement* Append(ZListXElement* e);
    // Deletes every element and leaves the list empty and usable.
    void DeleteAllElements();

private:
    ZListXElement* dummy;
    ZListXElement* last;
    int count;
};

class ZFC_API ZListX : public ZBaseListX {
public:
    ZListX();
    // Deletes every element, then the dummy head.
    ~ZListX() override;
    // Deletes every element. The list is left empty (last = head, count 0), so a list
    // that is destroyed or reused after Release never touches a deleted element.
    void Release() override;
    void Delete(int n) override;
    // Unlinks e, deletes it and lowers the count. e must belong to this list.
    void DeleteElm(ZListXElement* e) override;
};

class ZFC_API ZIdListX : public ZListX {
public:
    ZIdListX();
    ~ZIdListX() override;
    ZIdListXElement* CreateElm();
    void initialize() override;
    void Release() override;
    // The element with this id, searched from the last hit onwards and then from the
    // start; null when none (the last hit is kept).
    ZIdListXElement* GetIndexElementTemp(int id);
    void DeleteElm(ZListXElement* e) override;
    void Irekae(ZListXElement* a, ZListXElement* b);
    void Insert(ZListXElement* a, ZListXElement* b);
    // Numbers the elements 1, 2, 3 ... in list order.
    void UpdateIdStruct();

private:
    ZIdListXElement* lastHit;
};
