/*
 * Holds a list of records, each with its own copies of four texts beside plain number fields.
 * CopyFrom rebuilds one list as an independent copy of another by creating an element per source
 * element and filling it with CopyFields.
 */
#include "BunsekiList.h"

#include "SjisCopy.h"

BunsekiElement::BunsekiElement() { Clear(); }

void BunsekiElement::Clear()
{
    name[0] = siki[0] = paramText[0] = sonotaText[0] = '\0';
    view = 1;
    color = 0;
    width = 1;
    lineStyle = 0;
    kind = 0;
    darkColor = 0;
}

void BunsekiElement::initialize()
{
    ZListXElement::initialize();
    Clear();
}

// Leaves the base class part alone, so an element already linked into a list can be filled.
void BunsekiElement::CopyFields(const BunsekiElement& f)
{
    SetName(f.name);
    view = f.view;
    color = f.color;
    SetSiki(f.siki);
    width = f.width;
    lineStyle = f.lineStyle;
    kind = f.kind;
    SetParamText(f.paramText);
    SetSonotaText(f.sonotaText);
    darkColor = f.darkColor;
}

void BunsekiElement::SetName(const char* t) { SjisCopy(name, sizeof name, t); }
void BunsekiElement::SetSiki(const char* t) { SjisCopy(siki, sizeof siki, t); }
void BunsekiElement::SetParamText(const char* t) { SjisCopy(paramText, sizeof paramText, t); }
void BunsekiElement::SetSonotaText(const char* t) { SjisCopy(sonotaText, sizeof sonotaText, t); }

// ---------------------------------------------------------------------------

BunsekiList::BunsekiList() = default;
BunsekiList::~BunsekiList() = default;

BunsekiElement* BunsekiList::CreateBunsekiElement()
{
    auto* e = new BunsekiElement;
    Append(e);
    return e;
}

void BunsekiList::CopyFrom(const BunsekiList& from)
{
    // This list is released before the source is read, so `from` must be a different list.
    Release();
    for (ZListXElement* e = from.GetFirstElement(); e; e = e->GetNextElement())
        CreateBunsekiElement()->CopyFields(*static_cast<BunsekiElement*>(e));
}
