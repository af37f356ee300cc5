/*
 * Provides a doubly linked list with a dummy head, and two lists built on it that hold instance
 * handles, one with a text beside each. The base list links elements but does not own them: its
 * Release() does nothing and its destructor deletes just the dummy. The two derived lists do own
 * theirs and call DeleteAll() from both places.
 */
#include "ZList.h"

#include "ListChain.h"
#include "ZSjisText.h"

namespace {
struct LLinks {
    static ZListElement* Next(ZListElement* e) { return e->GetNextElement(); }
    static ZListElement* Prev(ZListElement* e) { return e->GetPrevElement(); }
    static void SetNext(ZListElement* e, ZListElement* n) { e->SetNextElement(n); }
    static void SetPrev(ZListElement* e, ZListElement* p) { e->SetPrevElement(p); }
};
}  // namespace

ZListElement::ZListElement() : id(0), next(nullptr), prev(nullptr) {}
ZListElement::~ZListElement()
{
    next = nullptr;
    prev = nullptr;
}
void ZListElement::SetID(int v) { id = v; }
int ZListElement::GetID() { return id; }
void ZListElement::SetNextElement(ZListElement* e) { next = e; }
ZListElement* ZListElement::GetNextElement() { return next; }
void ZListElement::SetPrevElement(ZListElement* e) { prev = e; }
ZListElement* ZListElement::GetPrevElement() { return prev; }
void ZListElement::initialize()
{
    id = 0;
    next = nullptr;
    prev = nullptr;
}

ZList::ZList() : dummy(new ZListElement), last(dummy) {}
ZList::~ZList() { delete dummy; }
void ZList::Release() {}
void ZList::AddElement(ZListElement* e) { zchain::Append<LLinks, ZListElement>(last, e); }
// Drops the links without deleting; an owning list has to call DeleteAll() first if it holds
// elements.
void ZList::initialize()
{
    dummy->initialize();
    last = dummy;
}
ZListElement* ZList::GetFirstElement() const { return dummy->GetNextElement(); }

void ZList::DeleteAll()
{
    zchain::DeleteAll<LLinks>(dummy);
    // Back to the empty state, so that the list can be filled again after its elements are gone.
    dummy->SetNextElement(nullptr);
    last = dummy;
}

ZhInstanceElement::ZhInstanceElement() : hInst(nullptr) {}
// Resets just the handle; id and links stay, so this can be called on an element within a list.
void ZhInstanceElement::initialize() { hInst = nullptr; }

ZhInstTextElement::ZhInstTextElement() : hInst(nullptr), text{} {}
void ZhInstTextElement::initialize()
{
    hInst = nullptr;
    text[0] = '\0';
}
void ZhInstTextElement::SetText(const char* t) { sjis::Copy(text, sizeof text, t); }

// Has to happen here: the base destructor runs afterwards and deletes the dummy from which
// DeleteAll() starts.
ZhInstanceList::~ZhInstanceList() { DeleteAll(); }
void ZhInstanceList::Release() { DeleteAll(); }
ZhInstanceElement* ZhInstanceList::CreateHInst()
{
    auto* e = new ZhInstanceElement;
    AddElement(e);
    return e;
}

ZhInstTextList::~ZhInstTextList() { DeleteAll(); }
void ZhInstTextList::Release() { DeleteAll(); }
ZhInstTextElement* ZhInstTextList::CreateHInstText()
{
    auto* e = new ZhInstTextElement;
    AddElement(e);
    return e;
}
// Returns the first element whose text is equal, case included, or null.
ZhInstTextElement* ZhInstTextList::SeachElm(const char* text)
{
    if (!text) return nullptr;
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        auto* t = static_cast<ZhInstTextElement*>(e);
        if (lstrcmpA(t->GetText(), text) == 0) return t;
    }
    return nullptr;
}
