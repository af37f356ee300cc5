/*
 * Keeps controls in a doubly linked list behind a permanent head element that holds no control, so
 * appending needs no empty-list case. The list owns its elements but not the controls they point
 * to.
 */
#include "ZControlList.h"

ZControlListElement::ZControlListElement() : control(nullptr), next(nullptr), prev(nullptr) {}

ZControlListElement::~ZControlListElement() = default;

void ZControlListElement::initialize()
{
    control = nullptr;
    next = nullptr;
    prev = nullptr;
}

ZControlList::ZControlList() : head(new ZControlListElement), last(head), count(0) {}

ZControlList::~ZControlList()
{
    Release();
    delete head;
}

ZControlListElement* ZControlList::AddControl(ZControl* control)
{
    auto* e = new ZControlListElement;
    e->SetControl(control);
    e->SetPrevElement(last);
    last->SetNextElement(e);
    last = e;
    ++count;
    return e;
}

// Only resets the links and frees nothing, so elements still in the list must be deleted first, as
// Release does.
void ZControlList::initialize()
{
    head->SetNextElement(nullptr);
    head->SetPrevElement(nullptr);
    last = head;
    count = 0;
}

void ZControlList::Release()
{
    ZControlListElement* e = head->GetNextElement();
    while (e) {
        // Read before the delete, since the element is gone afterwards.
        ZControlListElement* next = e->GetNextElement();
        delete e;
        e = next;
    }
    // Reset here too so the list never names a deleted element.
    initialize();
}

ZControlListElement* ZControlList::GetControlElement(ZControl* control) const
{
    for (ZControlListElement* e = head->GetNextElement(); e; e = e->GetNextElement())
        if (e->GetControl() == control) return e;
    return nullptr;
}

// Counts from 1: n = 1 gives the first control's element, and n below 1 or past the end gives
// null.
ZControlListElement* ZControlList::GetIndexElement(int n) const
{
    if (n < 1) return nullptr;
    ZControlListElement* e = head->GetNextElement();
    for (int i = 1; e && i < n; ++i) e = e->GetNextElement();
    return e;
}
