/*
 * Keeps texts in a doubly linked chain behind a dummy head, each text copied into a fixed buffer
 * inside its element. The list owns the elements; `last` is the dummy when the list is empty, so
 * an append works the same either way. Positions count from 1.
 */
#include "ZBigStringList.h"

#include "ListChain.h"
#include "ZSjisText.h"

namespace {
struct BLinks {
    static ZBigStringElement* Next(ZBigStringElement* e) { return e->GetNextStringElm(); }
    static ZBigStringElement* Prev(ZBigStringElement* e) { return e->GetPrevStringElm(); }
    static void SetNext(ZBigStringElement* e, ZBigStringElement* n) { e->SetNextStringElm(n); }
    static void SetPrev(ZBigStringElement* e, ZBigStringElement* p) { e->SetPrevStringElm(p); }
};
}  // namespace

ZBigStringElement::ZBigStringElement() : next(nullptr), prev(nullptr) { str[0] = '\0'; }
ZBigStringElement::~ZBigStringElement() = default;
void ZBigStringElement::SetNextStringElm(ZBigStringElement* e) { next = e; }
ZBigStringElement* ZBigStringElement::GetNextStringElm() { return next; }
void ZBigStringElement::SetPrevStringElm(ZBigStringElement* e) { prev = e; }
ZBigStringElement* ZBigStringElement::GetPrevStringElm() { return prev; }
void ZBigStringElement::initialize()
{
    str[0] = '\0';
    next = nullptr;
    prev = nullptr;
}
void ZBigStringElement::SetStr(const char* text) { sjis::Copy(str, sizeof str, text); }

ZBigStringList::ZBigStringList() : dummy(new ZBigStringElement), last(dummy) {}

ZBigStringList::~ZBigStringList()
{
    zchain::DeleteAll<BLinks>(dummy);
    delete dummy;
}

void ZBigStringList::Release()
{
    zchain::DeleteAll<BLinks>(dummy);
    // Without these two resets the head and `last` would still point at deleted elements.
    dummy->SetNextStringElm(nullptr);
    last = dummy;
}

void ZBigStringList::CreateStringElm(const char* text)
{
    auto* e = new ZBigStringElement;
    e->SetStr(text);
    zchain::Append<BLinks, ZBigStringElement>(last, e);
}

// Drops the links without deleting elements, so a filled list needs Release() first.
void ZBigStringList::initialize()
{
    dummy->initialize();
    last = dummy;
}

ZBigStringElement* ZBigStringList::GetFirstStringElm() const { return dummy->GetNextStringElm(); }

// Gives null for n below 1 or past the end; it walks from the head, so a loop over indexes costs
// far more than following the links.
ZBigStringElement* ZBigStringList::GetIndexStringElm(int n) const
{
    return zchain::At<BLinks>(dummy, n);
}

int ZBigStringList::GetIndexElm(ZBigStringElement* e) const
{
    return zchain::IndexOf<BLinks>(dummy, e);
}

int ZBigStringList::GetAllStrCount() const
{
    // Multiplies the element count by the dummy's own GetStrCount(); the real elements' texts are
    // not looked at.
    return zchain::Length<BLinks>(dummy) * dummy->GetStrCount();
}
