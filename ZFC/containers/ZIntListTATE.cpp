/*
 * Holds a table of integers as a chain of rows, each row being a chain of numbers. A ZIntListYOKO
 * is therefore both a list and an element: its own next and prev link it to other rows, while its
 * dummy heads its numbers. Both levels keep a dummy before the first element and a last pointer
 * that equals the dummy when empty, so appending needs no special case. The two link structs let
 * the same zchain templates work on either level.
 */
#include "ZIntListTATE.h"

#include "ListChain.h"

namespace {
struct ILinks {
    static ZIntElement* Next(ZIntElement* e) { return e->GetNextElm(); }
    static ZIntElement* Prev(ZIntElement* e) { return e->GetPrevElm(); }
    static void SetNext(ZIntElement* e, ZIntElement* n) { e->SetNextElm(n); }
    static void SetPrev(ZIntElement* e, ZIntElement* p) { e->SetPrevElm(p); }
};
struct RLinks {
    static ZIntListYOKO* Next(ZIntListYOKO* e) { return e->GetNextElm(); }
    static ZIntListYOKO* Prev(ZIntListYOKO* e) { return e->GetPrevElm(); }
    static void SetNext(ZIntListYOKO* e, ZIntListYOKO* n) { e->SetNextElm(n); }
    static void SetPrev(ZIntListYOKO* e, ZIntListYOKO* p) { e->SetPrevElm(p); }
};
}  // namespace

ZIntElement::ZIntElement() : num(0), next(nullptr), prev(nullptr) {}
ZIntElement::~ZIntElement() = default;
void ZIntElement::SetNextElm(ZIntElement* e) { next = e; }
ZIntElement* ZIntElement::GetNextElm() { return next; }
void ZIntElement::SetPrevElm(ZIntElement* e) { prev = e; }
ZIntElement* ZIntElement::GetPrevElm() { return prev; }
void ZIntElement::initialize()
{
    num = 0;
    next = nullptr;
    prev = nullptr;
}

// last is set from dummy, so dummy has to stay declared before it in the class.
ZIntListYOKO::ZIntListYOKO() : dummy(new ZIntElement), last(dummy), next(nullptr), prev(nullptr) {}

ZIntListYOKO::~ZIntListYOKO()
{
    zchain::DeleteAll<ILinks>(dummy);
    delete dummy;
}

void ZIntListYOKO::Release()
{
    zchain::DeleteAll<ILinks>(dummy);
    // The dummy still points at a deleted element here; without these two resets the next
    // CreateElm would append to freed memory.
    dummy->SetNextElm(nullptr);
    last = dummy;
}

void ZIntListYOKO::SetNextElm(ZIntListYOKO* e) { next = e; }
ZIntListYOKO* ZIntListYOKO::GetNextElm() { return next; }
void ZIntListYOKO::SetPrevElm(ZIntListYOKO* e) { prev = e; }
ZIntListYOKO* ZIntListYOKO::GetPrevElm() { return prev; }

// Forgets the numbers without deleting them, so use Release() on a filled row. The row's own links
// are left alone.
void ZIntListYOKO::initialize()
{
    dummy->initialize();
    last = dummy;
}

ZIntElement* ZIntListYOKO::GetFirstElm() const { return dummy->GetNextElm(); }

ZIntElement* ZIntListYOKO::CreateElm(int v)
{
    auto* e = new ZIntElement;
    e->SetNum(v);
    return zchain::Append<ILinks, ZIntElement>(last, e);
}

ZIntElement* ZIntListYOKO::GetIndexElm(int n) const { return zchain::At<ILinks>(dummy, n); }

ZIntListTATE::ZIntListTATE() : dummy(new ZIntListYOKO), last(dummy) {}

ZIntListTATE::~ZIntListTATE()
{
    zchain::DeleteAll<RLinks>(dummy);
    delete dummy;
}

void ZIntListTATE::Release()
{
    zchain::DeleteAll<RLinks>(dummy);
    dummy->SetNextElm(nullptr);
    last = dummy;
}

void ZIntListTATE::initialize()
{
    dummy->initialize();
    // The row's initialize() keeps its links, so the dummy's has to be cleared separately.
    dummy->SetNextElm(nullptr);
    last = dummy;
}

ZIntListYOKO* ZIntListTATE::GetFirstElm() const { return dummy->GetNextElm(); }

ZIntListYOKO* ZIntListTATE::CreateElm()
{
    return zchain::Append<RLinks, ZIntListYOKO>(last, new ZIntListYOKO);
}

ZIntListYOKO* ZIntListTATE::GetIndexElm(int n) const { return zchain::At<RLinks>(dummy, n); }
