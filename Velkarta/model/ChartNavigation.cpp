/*
 * Steps through the code list by its element links, using the list's dummy element as the mark for
 * both ends. The favourites moves share one walk that stops at that mark and does not wrap round;
 * the plain moves compare with the first or last element instead. Nothing is selected here, the
 * caller gets the element.
 */
#include "ChartNavigation.h"

#include "CodeList.h"

namespace {

CodeElm* Code(ZListXElement* e) { return static_cast<CodeElm*>(e); }

// Walks from `from` (inclusive) towards the end or the head; the first favourite met.
CodeElm* FavouriteFrom(CodeList* list, ZListXElement* from, bool forwards)
{
    // The null test and the dummy test both end the walk, so a start beyond either end gives null.
    for (ZListXElement* e = from; e && e != list->GetDummyElement(); e = forwards ? e->GetNextElement() : e->GetPrevElement())
        if (Code(e)->isFavorite()) return Code(e);
    return nullptr;
}

bool IsFirst(CodeList* list, CodeElm* e) { return e->GetPrevElement() == list->GetDummyElement(); }

}  // namespace

CodeElm* FirstFavourite(CodeList* list) { return list ? FavouriteFrom(list, list->GetFirstElement(), true) : nullptr; }

CodeElm* MoveFirst(CodeList* list, CodeElm* current, bool favourites)
{
    if (!list) return nullptr;
    if (favourites) return FirstFavourite(list);
    if (!current || IsFirst(list, current)) return nullptr;
    return Code(list->GetFirstElement());
}

CodeElm* MovePrev(CodeList* list, CodeElm* current, bool favourites)
{
    if (!list || !current) return nullptr;
    // Starts beside the current code so that it is not found again: with favourites at places 2
    // and 5 and the current code at 3, previous gives 2 and next gives 5.
    if (favourites) return FavouriteFrom(list, current->GetPrevElement(), false);
    return IsFirst(list, current) ? nullptr : Code(current->GetPrevElement());
}

CodeElm* MoveNext(CodeList* list, CodeElm* current, bool favourites)
{
    if (!list) return nullptr;
    if (favourites) return FavouriteFrom(list, current ? current->GetNextElement() : list->GetFirstElement(), true);
    if (!current) return Code(list->GetFirstElement());
    return current == list->GetLastElement() ? nullptr : Code(current->GetNextElement());
}

CodeElm* MoveLast(CodeList* list, CodeElm* /*current*/, bool favourites)
{
    if (!list || list->GetCount() == 0) return nullptr;
    if (favourites) return FavouriteFrom(list, list->GetLastElement(), false);
    return Code(list->GetLastElement());
}
