/*
 * Keeps a sliding window of bars and the entry of its extreme bar. Add appends, unlinks the oldest
 * entry when the window is overfull, and then compares the new entry with the extreme or, when the
 * extreme itself left, rescans. Takes, supplied by the subclasses, decides what counts as extreme.
 */
#include "KeisenWrapList.h"

#include "KeisenElm.h"

KeisenWrapList::KeisenWrapList(int windowSize) : windowSize(windowSize), extreme(nullptr), spare(nullptr) {}

KeisenWrapList::~KeisenWrapList() { delete spare; }

void KeisenWrapList::Add(KeisenElm* bar)
{
    KeisenWrapElement* entry = spare ? spare : new KeisenWrapElement(bar);
    spare = nullptr;
    entry->SetKeisenElm(bar);
    Append(entry);
    if (GetCount() < windowSize) return;

    auto* oldest = static_cast<KeisenWrapElement*>(GetFirstElement());
    bool lostExtreme = false;
    if (GetCount() > windowSize) {
        lostExtreme = oldest == extreme;
        if (lostExtreme) extreme = nullptr;
        // Unlinked, not deleted: it takes the next bar.
        ZListXElement* head = GetDummyElement();
        ZListXElement* after = oldest->GetNextElement();
        head->SetNextElement(after);
        if (after)
            after->SetPrevElement(head);
        else
            SetLastElement(head);
        SetCount(GetCount() - 1);
        spare = oldest;
    }
    // With a window of 3 and the highs 5, 9, 7 the first scan picks 9; 8 changes nothing, and when
    // 6 follows, the 9 leaves and the scan finds 8.
    if (lostExtreme || !extreme) {
        Rescan();
    } else if (entry != oldest && Takes(entry, extreme)) {
        extreme = entry;
    }
}

void KeisenWrapList::Rescan()
{
    extreme = nullptr;
    // Runs from the oldest entry, and Takes compares strictly, so the oldest of equal bars stays.
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        auto* entry = static_cast<KeisenWrapElement*>(e);
        if (Takes(entry, extreme)) extreme = entry;
    }
}

namespace {
double Or0(const KeisenPrice& p) { return p ? *p : 0.0; }
}  // namespace

bool KeisenWrapListMaxValue::Takes(KeisenWrapElement* entry, KeisenWrapElement* candidate) const
{
    if (!candidate) return true;
    return Or0(entry->GetKeisenElm()->GetHigh()) > Or0(candidate->GetKeisenElm()->GetHigh());
}

bool KeisenWrapListMinValue::Takes(KeisenWrapElement* entry, KeisenWrapElement* candidate) const
{
    const KeisenPrice& low = entry->GetKeisenElm()->GetLow();
    if (!low || *low == 0) return false;
    // A candidate has itself passed the test above, so its low is read without a check.
    return !candidate || *low < *candidate->GetKeisenElm()->GetLow();
}
