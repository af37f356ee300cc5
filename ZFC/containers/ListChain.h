// The chain operations that every list of the framework shares, whatever the names of
// its element's link accessors: a chain starts at a dummy head, ends in null at the last
// element, and the list keeps a pointer to that last element (the head when empty).
// Links is a type with static Next, Prev, SetNext and SetPrev for the element type.
#pragma once

#include <algorithm>
#include <vector>

namespace zchain {

template <class Links, class E>
E* At(E* head, int n)
{
    if (n < 1) return nullptr;
    E* e = Links::Next(head);
    for (int i = 1; e && i < n; ++i) e = Links::Next(e);
    return e;
}

// 1-based position of e; 0 when e is not in the chain.
template <class Links, class E>
int IndexOf(E* head, const E* e)
{
    int i = 1;
    for (E* p = Links::Next(head); p; p = Links::Next(p), ++i)
        if (p == e) return i;
    return 0;
}

template <class Links, class E>
int Length(E* head)
{
    int n = 0;
    for (E* p = Links::Next(head); p; p = Links::Next(p)) ++n;
    return n;
}

// Whichever stands later; an element not in the chain counts as standing at the end.
template <class Links, class E>
E* Later(E* head, E* a, E* b)
{
    int n = Length<Links>(head);
    int pa = IndexOf<Links>(head, a);
    int pb = IndexOf<Links>(head, b);
    if (pa == 0) pa = n;
    if (pb == 0) pb = n;
    return pa < pb ? b : a;
}

template <class Links, class E>
E* Append(E*& last, E* e)
{
    Links::SetNext(last, e);
    Links::SetPrev(e, last);
    Links::SetNext(e, nullptr);
    last = e;
    return e;
}

// Links e directly before `before`, which is a real element of the chain.
template <class Links, class E>
void LinkBefore(E* e, E* before)
{
    E* p = Links::Prev(before);
    Links::SetNext(p, e);
    Links::SetPrev(e, p);
    Links::SetNext(e, before);
    Links::SetPrev(before, e);
}

template <class Links, class E>
void Unlink(E*& last, E* e)
{
    E* p = Links::Prev(e);
    if (e == last) {
        Links::SetNext(p, nullptr);
        last = p;
        return;
    }
    E* n = Links::Next(e);
    Links::SetNext(p, n);
    if (n) Links::SetPrev(n, p);
}

// Swaps the places of a and b.
template <class Links, class E>
void Swap(E*& last, E* a, E* b)
{
    if (a == b) return;
    E* aP = Links::Prev(a);
    E* aN = Links::Next(a);
    E* bP = Links::Prev(b);
    E* bN = Links::Next(b);
    const bool aWasLast = a == last;
    const bool bWasLast = b == last;
    if (aN == b) {  // aP, a, b, bN -> aP, b, a, bN
        Links::SetNext(aP, b);
        Links::SetPrev(b, aP);
        Links::SetNext(b, a);
        Links::SetPrev(a, b);
        Links::SetNext(a, bN);
        if (bN) Links::SetPrev(bN, a);
    } else if (aP == b) {  // bP, b, a, aN -> bP, a, b, aN
        Links::SetNext(bP, a);
        Links::SetPrev(a, bP);
        Links::SetNext(a, b);
        Links::SetPrev(b, a);
        Links::SetNext(b, aN);
        if (aN) Links::SetPrev(aN, b);
    } else {
        Links::SetPrev(a, bP);
        Links::SetNext(bP, a);
        Links::SetNext(a, bN);
        if (bN) Links::SetPrev(bN, a);
        Links::SetPrev(b, aP);
        Links::SetNext(aP, b);
        Links::SetNext(b, aN);
        if (aN) Links::SetPrev(aN, b);
    }
    if (bWasLast)
        last = a;
    else if (aWasLast)
        last = b;
}

// Moves a to the place of b (drag to reorder): a element that stood before b goes
// directly after it, one that stood after b goes directly before it.
template <class Links, class E>
void Move(E* head, E*& last, E* a, E* b)
{
    if (a == b) return;
    E* aP = Links::Prev(a);
    E* aN = Links::Next(a);
    bool aBeforeB;
    if (aN == b)
        aBeforeB = true;
    else if (aP == b)
        aBeforeB = false;
    else if (a == last)
        aBeforeB = false;
    else if (b == last)
        aBeforeB = true;
    else
        aBeforeB = Later<Links>(head, a, b) != a;

    // Join a's old neighbours.
    Links::SetNext(aP, aN);
    if (aN) Links::SetPrev(aN, aP);
    if (a == last) last = aP;

    if (aBeforeB) {
        E* bN = Links::Next(b);
        Links::SetPrev(a, b);
        Links::SetNext(a, bN);
        if (bN) Links::SetPrev(bN, a);
        Links::SetNext(b, a);
        if (b == last) last = a;
    } else {
        LinkBefore<Links>(a, b);
    }
}

// Relinks the chain in the order given (every real element exactly once).
template <class Links, class E>
void Relink(E* head, E*& last, const std::vector<E*>& order)
{
    E* prev = head;
    for (E* e : order) {
        Links::SetNext(prev, e);
        Links::SetPrev(e, prev);
        prev = e;
    }
    Links::SetNext(prev, nullptr);
    last = prev;
}

template <class Links, class E>
std::vector<E*> Elements(E* head)
{
    std::vector<E*> v;
    for (E* p = Links::Next(head); p; p = Links::Next(p)) v.push_back(p);
    return v;
}

// Stable sort by a key: the same order an insertion sort gives, without its walks.
// less(x, y) is true when x must stand before y.
template <class Links, class E, class Less>
void StableSort(E* head, E*& last, Less less)
{
    std::vector<E*> v = Elements<Links>(head);
    if (v.size() < 2) return;
    std::stable_sort(v.begin(), v.end(), less);
    Relink<Links>(head, last, v);
}

// Deletes every element of the chain, reading each next link before the delete.
template <class Links, class E>
void DeleteAll(E* head)
{
    E* e = Links::Next(head);
    while (e) {
        E* n = Links::Next(e);
        delete e;
        e = n;
    }
}

}  // namespace zchain
