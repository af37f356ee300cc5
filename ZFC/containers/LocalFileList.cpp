/*
 * Keeps file entries in a doubly linked chain that starts at a dummy head, so that appending to an
 * empty list needs no special case. The list owns the entries: it creates them and deletes them in
 * Release() or the destructor, using the shared zchain operations through FLinks.
 */
#include "LocalFileList.h"

#include "ListChain.h"
#include "ZSjisText.h"

namespace {
struct FLinks {
    static LocalFileElement* Next(LocalFileElement* e) { return e->GetNextFileElm(); }
    static LocalFileElement* Prev(LocalFileElement* e) { return e->GetPrevFileElm(); }
    static void SetNext(LocalFileElement* e, LocalFileElement* n) { e->SetNextFileElm(n); }
    static void SetPrev(LocalFileElement* e, LocalFileElement* p) { e->SetPrevFileElm(p); }
};
}  // namespace

LocalFileElement::LocalFileElement() : name{}, writeTime{}, size{}, next(nullptr), prev(nullptr) {}
LocalFileElement::~LocalFileElement() = default;
void LocalFileElement::SetNextFileElm(LocalFileElement* e) { next = e; }
LocalFileElement* LocalFileElement::GetNextFileElm() { return next; }
void LocalFileElement::SetPrevFileElm(LocalFileElement* e) { prev = e; }
LocalFileElement* LocalFileElement::GetPrevFileElm() { return prev; }
void LocalFileElement::initialize()
{
    name[0] = writeTime[0] = size[0] = '\0';
    next = nullptr;
    prev = nullptr;
}
void LocalFileElement::SetName(const char* t) { sjis::Copy(name, sizeof name, t); }
void LocalFileElement::SetWriteTime(const char* t) { sjis::Copy(writeTime, sizeof writeTime, t); }
void LocalFileElement::SetSize(const char* t) { sjis::Copy(size, sizeof size, t); }

// `last` is set from `dummy`, so the class must declare `dummy` first.
LocalFileList::LocalFileList() : dummy(new LocalFileElement), last(dummy) {}

LocalFileList::~LocalFileList()
{
    zchain::DeleteAll<FLinks>(dummy);
    delete dummy;
}

void LocalFileList::Release()
{
    zchain::DeleteAll<FLinks>(dummy);
    // The elements are gone, so both the head's link and `last` must stop pointing at them before
    // the next append.
    dummy->SetNextFileElm(nullptr);
    last = dummy;
}

// Forgets the chain without deleting its elements; Release() must come first when the list holds
// some.
void LocalFileList::initialize()
{
    dummy->initialize();
    last = dummy;
}

LocalFileElement* LocalFileList::GetFirstFileElm() const { return dummy->GetNextFileElm(); }

LocalFileElement* LocalFileList::CreateFileElm()
{
    return zchain::Append<FLinks, LocalFileElement>(last, new LocalFileElement);
}
