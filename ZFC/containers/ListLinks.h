// Link accessors of the newer element family for the shared chain operations.
#pragma once

#include "ListChain.h"
#include "ZListX.h"

struct XLinks {
    static ZListXElement* Next(ZListXElement* e) { return e->GetNextElement(); }
    static ZListXElement* Prev(ZListXElement* e) { return e->GetPrevElement(); }
    static void SetNext(ZListXElement* e, ZListXElement* n) { e->SetNextElement(n); }
    static void SetPrev(ZListXElement* e, ZListXElement* p) { e->SetPrevElement(p); }
};
