/*
 * Keeps text items in a linked chain that starts at a permanent dummy node, so an empty list and a
 * filled one are handled alike. The create methods go through Add, which sets the text, counts the
 * element and appends it at `last`; typed ones then fill in their own payload. Lookups walk from
 * the element after the dummy. `last` and `count` describe the chain and must stay in step with it
 * whenever it is emptied, grown or reordered.
 */
#include "ZStringList.h"

#include <cstdlib>
#include <cstring>

#include "ListChain.h"
#include "ZSjisText.h"

namespace {
// Gives the zchain templates static access to the links, so the chain algorithms need not know
// ZStringElement's method names.
struct SLinks {
    static ZStringElement* Next(ZStringElement* e) { return e->GetNextStringElm(); }
    static ZStringElement* Prev(ZStringElement* e) { return e->GetPrevStringElm(); }
    static void SetNext(ZStringElement* e, ZStringElement* n) { e->SetNextStringElm(n); }
    static void SetPrev(ZStringElement* e, ZStringElement* p) { e->SetPrevStringElm(p); }
};
}  // namespace

ZStringElement::ZStringElement() : str{}, next(nullptr), prev(nullptr) {}

ZStringElement::~ZStringElement()
{
    next = nullptr;
    prev = nullptr;
}

void ZStringElement::SetNextStringElm(ZStringElement* e) { next = e; }
ZStringElement* ZStringElement::GetNextStringElm() { return next; }
void ZStringElement::SetPrevStringElm(ZStringElement* e) { prev = e; }
ZStringElement* ZStringElement::GetPrevStringElm() { return prev; }

void ZStringElement::initialize()
{
    str[0] = '\0';
    next = nullptr;
    prev = nullptr;
}

// `sizeof str` is the capacity because str is an array member; if it became a pointer, this would
// yield the pointer's size instead.
void ZStringElement::SetStr(const char* text) { sjis::Copy(str, sizeof str, text); }

ZStringKeyElement::ZStringKeyElement() : keyStr{} {}
void ZStringKeyElement::initialize()
{
    ZStringElement::initialize();
    keyStr[0] = '\0';
}
void ZStringKeyElement::SetKeyStr(const char* key) { sjis::Copy(keyStr, sizeof keyStr, key); }

ZStringCheckElement::ZStringCheckElement() : checked(0) {}
void ZStringCheckElement::initialize()
{
    ZStringElement::initialize();
    checked = 0;
}

ZStringIconElement::ZStringIconElement() : defIcon(nullptr) {}
void ZStringIconElement::initialize()
{
    ZStringElement::initialize();
    defIcon = nullptr;
}

ZStringPenElement::ZStringPenElement() : penStyle(0), penWidth(1), penCr(0), pStyle{}, cStyle(0) {}
void ZStringPenElement::initialize()
{
    ZStringElement::initialize();
    penStyle = 0;
    penWidth = 1;
    penCr = 0;
    std::memset(pStyle, 0, sizeof pStyle);
    cStyle = 0;
}
void ZStringPenElement::SetPenStyle(int v) { penStyle = v; }
void ZStringPenElement::SetPenWidth(int v) { penWidth = v; }
void ZStringPenElement::SetPenCr(COLORREF cr) { penCr = cr; }

ZStringFontElement::ZStringFontElement() : fontable(new Fontable) {}
ZStringFontElement::~ZStringFontElement() { delete fontable; }
// Replaces the Fontable rather than resetting it, so a pointer to the old one is dead after this
// call.
void ZStringFontElement::initialize()
{
    ZStringElement::initialize();
    delete fontable;
    fontable = new Fontable;
}

ZStringColorElement::ZStringColorElement() : colorable(new Colorable) {}
ZStringColorElement::~ZStringColorElement() { delete colorable; }
void ZStringColorElement::initialize()
{
    ZStringElement::initialize();
    delete colorable;
    colorable = new Colorable;
}

// ---------------------------------------------------------------------------

ZStringList::ZStringList() : dummy(new ZStringElement), last(dummy), count(0) {}

// The dummy goes last, because DeleteAll starts from it to reach the elements.
ZStringList::~ZStringList()
{
    zchain::DeleteAll<SLinks>(dummy);
    delete dummy;
}

// Deletes the elements but keeps the dummy, so the list can be filled again. A `last` left
// pointing at a freed element would make the next Add append to dead memory.
void ZStringList::Release()
{
    zchain::DeleteAll<SLinks>(dummy);
    dummy->SetNextStringElm(nullptr);
    last = dummy;
    count = 0;
}

// Detaches the elements without deleting them, unlike Release; whoever still needs them or must
// free them has to hold them already.
void ZStringList::initialize()
{
    dummy->initialize();
    last = dummy;
    count = 0;
}

ZStringElement* ZStringList::GetFirstStringElm() const { return dummy->GetNextStringElm(); }

// Returns the concrete type, so callers can set its payload without a cast. The template is
// defined in this .cpp, so create methods for further element types belong here as well.
template <class E>
E* ZStringList::Add(E* e, const char* text)
{
    e->SetStr(text);
    ++count;
    zchain::Append<SLinks, ZStringElement>(last, e);
    return e;
}

ZStringElement* ZStringList::CreateStringElm(const char* text)
{
    return Add(new ZStringElement, text);
}

ZStringCheckElement* ZStringList::CreateCheckElm(const char* text, int checked)
{
    ZStringCheckElement* e = Add(new ZStringCheckElement, text);
    e->SetChecked(checked);
    return e;
}

ZStringIconElement* ZStringList::CreateIconStringElm(const char* text, HICON icon)
{
    ZStringIconElement* e = Add(new ZStringIconElement, text);
    e->SetDefIcon(icon);
    return e;
}

ZStringPenElement* ZStringList::CreatePenStringElm(const char* text, int style, int width,
                                                   COLORREF cr)
{
    ZStringPenElement* e = Add(new ZStringPenElement, text);
    e->SetPenStyle(style);
    e->SetPenWidth(width);
    e->SetPenCr(cr);
    return e;
}

ZStringFontElement* ZStringList::CreateFontStringElm(const char* text)
{
    return Add(new ZStringFontElement, text);
}

ZStringColorElement* ZStringList::CreateColorStringElm(const char* text, COLORREF cr)
{
    ZStringColorElement* e = Add(new ZStringColorElement, text);
    e->GetColorable()->SetDefCr(cr);
    return e;
}

ZStringElement* ZStringList::GetIndexStringElm(int n) const
{
    return zchain::At<SLinks>(dummy, n);
}

int ZStringList::GetIndexElm(ZStringElement* e) const { return zchain::IndexOf<SLinks>(dummy, e); }

// Compares whole texts with lstrcmpA, so case matters. With duplicates the element nearest the
// front is returned.
ZStringElement* ZStringList::SeachStringElm(const char* text) const
{
    if (!text) return nullptr;
    for (ZStringElement* e = GetFirstStringElm(); e; e = e->GetNextStringElm())
        if (lstrcmpA(e->GetStr(), text) == 0) return e;
    return nullptr;
}

// Looks the other way round from SeachStringElm: the element's text must occur inside `text`. An
// element "txt" matches the argument "a.txt.bak"; an element with an empty text matches every
// argument.
ZStringElement* ZStringList::SeachStringElmAble(const char* text) const
{
    if (!text) return nullptr;
    for (ZStringElement* e = GetFirstStringElm(); e; e = e->GetNextStringElm())
        if (std::strstr(text, e->GetStr())) return e;
    return nullptr;
}

// Reads the texts with atoi, so "7", "12abc" and "x" count as 7, 12 and 0 and the result is 12.
// Starting from 0 means that an empty list or one of negative numbers gives 0.
int ZStringList::SeachMaximumStringElmAble() const
{
    int best = 0;
    for (ZStringElement* e = GetFirstStringElm(); e; e = e->GetNextStringElm()) {
        int v = std::atoi(e->GetStr());
        if (v > best) best = v;
    }
    return best;
}

// The limit itself is excluded: for 3, 10 and 25 with limit 25 the result is 10. If nothing
// positive lies below the limit, it is 0.
int ZStringList::SeachMaximumStringElmAble(int limit) const
{
    int best = 0;
    for (ZStringElement* e = GetFirstStringElm(); e; e = e->GetNextStringElm()) {
        int v = std::atoi(e->GetStr());
        if (v < limit && v > best) best = v;
    }
    return best;
}

// Adds up bytes, not characters, and leaves out the terminators.
int ZStringList::GetAllStringCount() const
{
    int n = 0;
    for (ZStringElement* e = GetFirstStringElm(); e; e = e->GetNextStringElm())
        n += static_cast<int>(std::strlen(e->GetStr()));
    return n;
}

ZStringElement* ZStringList::GetRateElement(ZStringElement* a, ZStringElement* b) const
{
    return zchain::Later<SLinks>(dummy, a, b);
}

void ZStringList::Insert(ZStringElement* a, ZStringElement* b)
{
    zchain::Move<SLinks>(dummy, last, a, b);
}

void ZStringList::InsertableSort(int ascending)
{
    // Both directions compare strictly, so equal texts answer false either way; a stable sort
    // relies on that to leave them in their present order.
    zchain::StableSort<SLinks>(dummy, last, [ascending](ZStringElement* x, ZStringElement* y) {
        int c = lstrcmpA(x->GetStr(), y->GetStr());
        return ascending ? c < 0 : c > 0;
    });
}

ZStringKeyElement* ZStringKeyList::CreateStringElm(const char* text, const char* key)
{
    ZStringKeyElement* e = Add(new ZStringKeyElement, text);
    e->SetKeyStr(key);
    return e;
}
