/*
 * Implements the chained list in layers: ZBaseListX keeps the dummy head, the tail and the count,
 * ZListX adds ownership by deleting elements, and ZIdListX adds lookup by id. Operations that can
 * change the tail pass last to the zchain helpers, because Append links onto it. ZIdListX also
 * remembers its last hit, which must be dropped before that element is deleted.
 */
#include "ZListX.h"

#include "ListLinks.h"

ZListXElement::ZListXElement() : next(nullptr), prev(nullptr) {}

ZListXElement::~ZListXElement()
{
    next = nullptr;
    prev = nullptr;
}

ZListXElement* ZListXElement::GetNextElement() { return next; }
void ZListXElement::SetNextElement(ZListXElement* e) { next = e; }
ZListXElement* ZListXElement::GetPrevElement() { return prev; }
void ZListXElement::SetPrevElement(ZListXElement* e) { prev = e; }

void ZListXElement::initialize()
{
    next = nullptr;
    prev = nullptr;
}

ZIdListXElement::ZIdListXElement() : id(0) {}

void ZIdListXElement::initialize()
{
    ZListXElement::initialize();
    id = 0;
}

// ---------------------------------------------------------------------------

ZBaseListX::ZBaseListX() : dummy(new ZListXElement), last(dummy), count(0) {}

ZBaseListX::~ZBaseListX() { delete dummy; }

// Forgets the elements without deleting them; DeleteAllElements() is the one that frees them.
void ZBaseListX::initialize()
{
    dummy->initialize();
    last = dummy;
    count = 0;
}

// Tells whether e is in this list. The dummy is ruled out first, as it is in the chain but is no
// entry.
int ZBaseListX::GetSearchElement(ZListXElement* e)
{
    return e && e != dummy && zchain::IndexOf<XLinks>(dummy, e) > 0 ? 1 : 0;
}

ZListXElement* ZBaseListX::GetFirstElement() const { return dummy->GetNextElement(); }

ZListXElement* ZBaseListX::GetIndexElement(int n) const { return zchain::At<XLinks>(dummy, n); }

int ZBaseListX::GetIndexElementId(ZListXElement* e) const
{
    return zchain::IndexOf<XLinks>(dummy, e);
}

ZListXElement* ZBaseListX::GetRateElement(ZListXElement* a, ZListXElement* b) const
{
    return zchain::Later<XLinks>(dummy, a, b);
}

void ZBaseListX::Irekae(ZListXElement* a, ZListXElement* b) { zchain::Swap<XLinks>(last, a, b); }

void ZBaseListX::Insert(ZListXElement* a, ZListXElement* b)
{
    zchain::Move<XLinks>(dummy, last, a, b);
}

// Takes no care of duplicates: e must not be in a list already, or its links would be overwritten.
ZListXElement* ZBaseListX::Append(ZListXElement* e)
{
    ++count;
    return zchain::Append<XLinks>(last, e);
}

void ZBaseListX::DeleteAllElements()
{
    zchain::DeleteAll<XLinks>(dummy);
    // Only the list's own bookkeeping: a derived initialize() may clear more (a row
    // that is itself an element must keep its own links).
    dummy->SetNextElement(nullptr);
    last = dummy;
    count = 0;
}

// ---------------------------------------------------------------------------

ZListX::ZListX() = default;

// Runs before the base destructor, while the dummy that heads the chain still exists.
ZListX::~ZListX() { DeleteAllElements(); }

void ZListX::Release() { DeleteAllElements(); }

void ZListX::Delete(int n)
{
    if (ZListXElement* e = GetIndexElement(n)) DeleteElm(e);
}

// Unlinks before deleting, since the neighbours are reached through e. It must belong to this
// list, because the count drops without a check; null is ignored.
void ZListX::DeleteElm(ZListXElement* e)
{
    if (!e) return;
    ZListXElement* l = GetLastElement();
    zchain::Unlink<XLinks>(l, e);
    SetLastElement(l);
    delete e;
    SetCount(GetCount() - 1);
}

// ---------------------------------------------------------------------------

ZIdListX::ZIdListX() : lastHit(nullptr) {}

ZIdListX::~ZIdListX() = default;

ZIdListXElement* ZIdListX::CreateElm()
{
    auto* e = new ZIdListXElement;
    Append(e);
    return e;
}

void ZIdListX::initialize()
{
    ZListX::initialize();
    lastHit = nullptr;
}

void ZIdListX::Release()
{
    ZListX::Release();
    lastHit = nullptr;
}

// Searches onward from the last hit and then from the front up to it, which makes lookups in
// rising order short. With ids 1 to 5 and the last hit at 3, id 4 is found on the second step,
// while id 2 is tried against 3, 4, 5, 1 and 2. A miss returns null and keeps the old hit.
ZIdListXElement* ZIdListX::GetIndexElementTemp(int id)
{
    const unsigned want = static_cast<unsigned>(id);
    auto match = [want](ZListXElement* e) {
        return static_cast<ZIdListXElement*>(e)->GetId() == want;
    };
    ZListXElement* first = GetFirstElement();
    if (!lastHit) {
        for (ZListXElement* e = first; e; e = e->GetNextElement())
            if (match(e)) return lastHit = static_cast<ZIdListXElement*>(e);
        return nullptr;
    }
    for (ZListXElement* e = lastHit; e; e = e->GetNextElement())
        if (match(e)) return lastHit = static_cast<ZIdListXElement*>(e);
    for (ZListXElement* e = first; e && e != lastHit; e = e->GetNextElement())
        if (match(e)) return lastHit = static_cast<ZIdListXElement*>(e);
    return nullptr;
}

void ZIdListX::DeleteElm(ZListXElement* e)
{
    // Must come before the delete, or the next lookup would start from freed memory.
    if (e == lastHit) lastHit = nullptr;
    ZListX::DeleteElm(e);
}

void ZIdListX::Irekae(ZListXElement* a, ZListXElement* b)
{
    if (a == lastHit) lastHit = nullptr;
    ZBaseListX::Irekae(a, b);
}

void ZIdListX::Insert(ZListXElement* a, ZListXElement* b)
{
    if (a == lastHit) lastHit = nullptr;
    ZBaseListX::Insert(a, b);
}

// Renumbers from 1 in chain order. The last hit may stay, because lookups compare the current id
// again.
void ZIdListX::UpdateIdStruct()
{
    unsigned id = 1;
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement())
        static_cast<ZIdListXElement*>(e)->SetId(id++);
}
