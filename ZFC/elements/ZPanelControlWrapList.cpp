/*
 * Keeps ordered lists of references to panel elements, and lists of such lists that serve as rows.
 * Each list is a chain behind a dummy head, with the tail, a count and a change counter kept
 * beside it. Lookups walk the chain by element, position or edge. GetPointElement, the hit test,
 * can answer from an index in long lists, and trusts it only while the list's state and the shared
 * geometry counter match those it was built from. Code that reorders a chain or moves an element
 * must therefore make one of these change.
 */
#include "ZPanelControlWrapList.h"

#include <atomic>
#include <vector>

#include "ZPanelControlElement.h"
#include "containers/ListLinks.h"
#include "elements/HitIndex.h"

namespace {
// These casts are unchecked: a list may hold only the type its own add methods create.
ZPanelControlWrapElement* Wrap(ZListXElement* e) { return static_cast<ZPanelControlWrapElement*>(e); }
ZPanelControlWrapList* Row(ZListXElement* e) { return static_cast<ZPanelControlWrapList*>(e); }

// Edges count as inside, and draw offsets are left out: both sides are compared in panel
// positions, unlike in GetPointElement.
bool Holds(const ZPanelControlElement* q, int x, int y)
{
    return q->GetLeft() <= x && x <= q->GetRight() && q->GetTop() <= y && y <= q->GetBottom();
}

// From this many references on, GetPointElement answers from an index.
constexpr int kIndexedFrom = 64;

// One counter serves all lists, so moving any element makes every index out of date. Relaxed order
// is enough because the number is only compared and guards no other data.
std::atomic<unsigned> geometryEpoch{0};
}  // namespace

namespace hit {
unsigned GeometryEpoch() { return geometryEpoch.load(std::memory_order_relaxed); }
void TouchGeometry() { geometryEpoch.fetch_add(1, std::memory_order_relaxed); }
}  // namespace hit

ZWrapListElement::ZWrapListElement() : ref(nullptr) {}
void ZWrapListElement::initialize()
{
    ZListXElement::initialize();
    ref = nullptr;
}

ZPanelControlWrapElement::ZPanelControlWrapElement() : ref(nullptr) {}
void ZPanelControlWrapElement::SetZPanelControlElement(ZPanelControlElement* e)
{
    ref = e;
    // Pointing a wrapper at another element alters neither the count nor the chain, so the
    // geometry counter has to show the change.
    hit::TouchGeometry();
}
void ZPanelControlWrapElement::initialize()
{
    ZListXElement::initialize();
    ref = nullptr;
}

// ---------------------------------------------------------------------------

ZWrapListBase::ZWrapListBase(ZListXElement* head) : dummy(head), last(head), count(0) {}

// The list owns the head passed to its constructor. DeleteAll frees only what follows it, so the
// head is deleted separately.
ZWrapListBase::~ZWrapListBase()
{
    zchain::DeleteAll<XLinks>(dummy);
    delete dummy;
}

// Forgets the chain without deleting anything; a list that still holds elements needs Release
// first.
void ZWrapListBase::initialize()
{
    dummy->initialize();
    last = dummy;
    count = 0;
    ++changes;
}

// Deletes the elements but keeps the head for reuse. The head's link and the tail must be reset,
// or the next Append would attach to freed memory.
void ZWrapListBase::Release()
{
    zchain::DeleteAll<XLinks>(dummy);
    dummy->SetNextElement(nullptr);
    last = dummy;
    count = 0;
    ++changes;
}

// In an empty list the tail is the head itself, so the first element needs no special case.
ZListXElement* ZWrapListBase::Append(ZListXElement* e)
{
    ++count;
    ++changes;
    return zchain::Append<XLinks>(last, e);
}

ZWrapList::ZWrapList() : ZWrapListBase(new ZWrapListElement) {}

// The list owns the new wrapper; the returned pointer is valid until the wrapper is deleted.
ZWrapListElement* ZWrapList::AddZWrapListElement(ZListXElement* e)
{
    auto* w = new ZWrapListElement;
    w->SetZListXElement(e);
    Append(w);
    return w;
}

ZWrapListElement* ZWrapList::GetIndexElement(int n) const
{
    return static_cast<ZWrapListElement*>(zchain::At<XLinks>(GetDummyElement(), n));
}

// ---------------------------------------------------------------------------

// What an index of GetPointElement was built from: the list's own state and the
// elements' geometry.
namespace {
// The count starts at -1, which no real list has, so a fresh stamp never equals a current one and
// an index that was not built is never used.
struct HitStamp {
    int count = -1;
    unsigned changes = 0;
    unsigned geometry = 0;
    const ZListXElement* first = nullptr;
    const ZListXElement* last = nullptr;
    bool operator==(const HitStamp&) const = default;
};
}  // namespace

// The index of GetPointElement, the state it was built from, and the state the last walk
// saw: the index is built when a second question finds nothing changed since the first,
// so a list whose elements move between every question (a drag) is walked as before.
struct ZPanelControlWrapList::HitCache {
    hit::Index<ZPanelControlElement> index;
    HitStamp built;
    HitStamp walked;
};

ZPanelControlWrapList::ZPanelControlWrapList() : ZWrapListBase(new ZPanelControlWrapElement) {}
// Defined here because destroying hitCache needs the complete HitCache type.
ZPanelControlWrapList::~ZPanelControlWrapList() = default;

// The wrapper must belong to this list, as the count drops without a check. It is unlinked before
// it is deleted, with the tail passed along because the wrapper may be the last one.
void ZPanelControlWrapList::DeleteElm(ZPanelControlWrapElement* w)
{
    if (!w) return;
    zchain::Unlink<XLinks>(LastRef(), static_cast<ZListXElement*>(w));
    delete w;
    SetCount(GetCount() - 1);
}

ZPanelControlWrapElement* ZPanelControlWrapList::GetIndexElement(int n) const
{
    return Wrap(zchain::At<XLinks>(GetDummyElement(), n));
}

ZPanelControlWrapElement* ZPanelControlWrapList::AddZPanelControlWrapElement(ZPanelControlElement* e)
{
    auto* w = new ZPanelControlWrapElement;
    w->SetZPanelControlElement(e);
    Append(w);
    return w;
}

// The position given must be a wrapper of this list. The tail is not passed on, since something
// inserted before an existing wrapper never becomes the last.
ZPanelControlWrapElement* ZPanelControlWrapList::InsertAddZPanelControlWrapElement(
    ZPanelControlElement* e, ZPanelControlWrapElement* before)
{
    auto* w = new ZPanelControlWrapElement;
    w->SetZPanelControlElement(e);
    zchain::LinkBefore<XLinks, ZListXElement>(w, before);
    SetCount(GetCount() + 1);
    return w;
}

// Returns the first match if an element is listed twice. A null argument finds the first wrapper
// without an element.
ZPanelControlWrapElement* ZPanelControlWrapList::GetControlWrapElement(ZPanelControlElement* e) const
{
    for (ZListXElement* w = GetFirstElement(); w; w = w->GetNextElement())
        if (Wrap(w)->GetZPanelControlElement() == e) return Wrap(w);
    return nullptr;
}

// Positions count from 1, so 0 is free to mean that the element is not in the list.
int ZPanelControlWrapList::GetControlWrapElementIndex(ZPanelControlElement* e) const
{
    int i = 1;
    for (ZListXElement* w = GetFirstElement(); w; w = w->GetNextElement(), ++i)
        if (Wrap(w)->GetZPanelControlElement() == e) return i;
    return 0;
}

// Returns the first element in list order that contains the point, so earlier entries win where
// elements overlap. With 100 unchanged elements, the first question walks the list and notes its
// state, the second builds the index and answers from it, and later ones use it directly. A move
// in between changes the stamp and leads back to a walk.
ZPanelControlElement* ZPanelControlWrapList::GetPointElement(POINT p) const
{
    if (GetCount() >= kIndexedFrom) {
        if (!hitCache) hitCache = std::make_unique<HitCache>();
        HitCache& c = *hitCache;
        const HitStamp now{GetCount(), GetChanges(), hit::GeometryEpoch(), GetFirstElement(),
                           GetLastElement()};
        if (c.built != now && c.walked == now) {
            // Wrappers without an element are passed on as null, so Build receives one entry per
            // wrapper in list order.
            std::vector<ZPanelControlElement*> refs;
            refs.reserve(static_cast<size_t>(GetCount()));
            for (ZListXElement* w = GetFirstElement(); w; w = w->GetNextElement())
                refs.push_back(Wrap(w)->GetZPanelControlElement());
            c.index.Build(refs);
            c.built = now;
        }
        if (c.built == now) return c.index.First(p);
        // Noted before the walk, so that the next question can tell whether anything has changed
        // since.
        c.walked = now;
    }
    for (ZListXElement* w = GetFirstElement(); w; w = w->GetNextElement()) {
        ZPanelControlElement* r = Wrap(w)->GetZPanelControlElement();
        if (!r) continue;
        int dl = r->GetDrawLeft();
        int dt = r->GetDrawTop();
        // The point is in host window coordinates, so the draw offsets come off: an element with
        // top 500 and offset 480 is hit from y = 20. Both edges count, so two elements that meet
        // at x = 50 both contain it and the earlier one is returned.
        if (r->GetTop() - dt <= p.y && p.y <= r->GetBottom() - dt && r->GetLeft() - dl <= p.x &&
            p.x <= r->GetRight() - dl)
            return r;
    }
    return nullptr;
}

// Adds to out each element that contains at least one corner of e, so e itself is included if it
// is in this list. Earlier entries in out stay. It must be a different list: added to itself, the
// walk would go on into the wrappers it had just appended.
void ZPanelControlWrapList::GetPointControlElementList(ZPanelControlElement* e,
                                                       ZPanelControlWrapList* out) const
{
    if (!e || !out) return;
    const POINT corners[] = {{e->GetLeft(), e->GetTop()},
                             {e->GetRight(), e->GetBottom()},
                             {e->GetLeft(), e->GetBottom()},
                             {e->GetRight(), e->GetTop()}};
    for (ZListXElement* w = GetFirstElement(); w; w = w->GetNextElement()) {
        ZPanelControlElement* q = Wrap(w)->GetZPanelControlElement();
        if (!q) continue;
        for (const POINT& c : corners) {
            if (Holds(q, c.x, c.y)) {
                out->AddZPanelControlWrapElement(q);
                // One corner is enough; without the break an element holding several corners would
                // be added several times.
                break;
            }
        }
    }
}

// On a tie the first wrapper stays: lefts of 30, 10 and 10 give the second. Empty wrappers are
// passed over, so best can be read without a null check; a list without elements gives null.
ZPanelControlWrapElement* ZPanelControlWrapList::GetControlWrapElementMostLeft() const
{
    ZPanelControlWrapElement* best = nullptr;
    for (ZListXElement* w = GetFirstElement(); w; w = w->GetNextElement()) {
        ZPanelControlElement* r = Wrap(w)->GetZPanelControlElement();
        if (r && (!best || r->GetLeft() < best->GetZPanelControlElement()->GetLeft()))
            best = Wrap(w);
    }
    return best;
}

ZPanelControlWrapElement* ZPanelControlWrapList::GetControlWrapElementMostTop() const
{
    ZPanelControlWrapElement* best = nullptr;
    for (ZListXElement* w = GetFirstElement(); w; w = w->GetNextElement()) {
        ZPanelControlElement* r = Wrap(w)->GetZPanelControlElement();
        if (r && (!best || r->GetTop() < best->GetZPanelControlElement()->GetTop()))
            best = Wrap(w);
    }
    return best;
}

ZListXElement* ZPanelControlWrapList::GetRateElement(ZListXElement* a, ZListXElement* b) const
{
    return zchain::Later<XLinks>(GetDummyElement(), a, b);
}

// A move inside the chain can leave count, first and last as they were, so Changed is needed to
// make the index out of date; otherwise it would answer in the old order.
void ZPanelControlWrapList::Insert(ZListXElement* a, ZListXElement* b)
{
    zchain::Move<XLinks>(GetDummyElement(), LastRef(), a, b);
    Changed();
}

// ---------------------------------------------------------------------------

ZPanelControlWrapListList::ZPanelControlWrapListList() = default;
ZPanelControlWrapListList::~ZPanelControlWrapListList() = default;

// The new row belongs to this list and is deleted with it.
ZPanelControlWrapList* ZPanelControlWrapListList::CreateZPanelControlWrapList()
{
    auto* row = new ZPanelControlWrapList;
    Append(row);
    return row;
}

ZPanelControlWrapList* ZPanelControlWrapListList::InsertCreateZPanelControlWrapList(
    ZPanelControlWrapList* before)
{
    auto* row = new ZPanelControlWrapList;
    zchain::LinkBefore<XLinks, ZListXElement>(row, before);
    SetCount(GetCount() + 1);
    return row;
}

// Gives the number of the row that holds the element, from 1, not its place within the row; 0
// means no row has it.
int ZPanelControlWrapListList::GetControlWrapElementIndex(ZPanelControlElement* e) const
{
    int i = 1;
    for (ZListXElement* r = GetFirstElement(); r; r = r->GetNextElement(), ++i)
        if (Row(r)->GetControlWrapElement(e)) return i;
    return 0;
}

// Returns the row itself, which is needed to remove the wrapper, since DeleteElm has to be called
// on the list that holds it.
ZPanelControlWrapList* ZPanelControlWrapListList::GetControlWrapElementList(ZPanelControlElement* e) const
{
    for (ZListXElement* r = GetFirstElement(); r; r = r->GetNextElement())
        if (Row(r)->GetControlWrapElement(e)) return Row(r);
    return nullptr;
}

ZPanelControlWrapElement* ZPanelControlWrapListList::GetControlWrapElement(ZPanelControlElement* e) const
{
    for (ZListXElement* r = GetFirstElement(); r; r = r->GetNextElement())
        if (ZPanelControlWrapElement* w = Row(r)->GetControlWrapElement(e)) return w;
    return nullptr;
}

// A row matches as soon as any of its elements has exactly the same top; there is no tolerance.
ZPanelControlWrapList* ZPanelControlWrapListList::GetControlWrapElementListEqualTop(
    ZPanelControlElement* e) const
{
    if (!e) return nullptr;
    for (ZListXElement* r = GetFirstElement(); r; r = r->GetNextElement())
        for (ZListXElement* w = Row(r)->GetFirstElement(); w; w = w->GetNextElement()) {
            ZPanelControlElement* q = Wrap(w)->GetZPanelControlElement();
            if (q && q->GetTop() == e->GetTop()) return Row(r);
        }
    return nullptr;
}

// Only the first non-zero bottom in each row is compared. If row 1 has bottoms 0 and 40 and row 2
// starts with 60, a bottom of 60 skips the 0, fails on 40 and returns 2. An element whose own
// bottom is 0 never matches.
int ZPanelControlWrapListList::GetControlWrapElementListEqualBottom(ZPanelControlElement* e) const
{
    if (!e) return 0;
    int i = 1;
    for (ZListXElement* r = GetFirstElement(); r; r = r->GetNextElement(), ++i)
        for (ZListXElement* w = Row(r)->GetFirstElement(); w; w = w->GetNextElement()) {
            ZPanelControlElement* q = Wrap(w)->GetZPanelControlElement();
            if (!q || q->GetBottom() == 0) continue;
            if (q->GetBottom() == e->GetBottom()) return i;
            break;  // this row's first non-zero bottom differs
        }
    return 0;
}

// Returns a place within a row, not a row number, taken from the first row with a match. Every
// wrapper counts, even one that is empty or has a right edge of 0: an empty wrapper followed by
// rights of 50 and 120 gives 3 for 120.
int ZPanelControlWrapListList::GetControlWrapElementListEqualRight(ZPanelControlElement* e) const
{
    if (!e) return 0;
    for (ZListXElement* r = GetFirstElement(); r; r = r->GetNextElement()) {
        int col = 1;
        for (ZListXElement* w = Row(r)->GetFirstElement(); w; w = w->GetNextElement(), ++col) {
            ZPanelControlElement* q = Wrap(w)->GetZPanelControlElement();
            if (q && q->GetRight() != 0 && q->GetRight() == e->GetRight()) return col;
        }
    }
    return 0;
}
