// The small typed lists: integers, points, fonts, grid selections, control elements.
#include "FontList.h"
#include "ZControlListXElement.h"
#include "ZIntListX.h"
#include "ZPointListX.h"
#include "ZTableRowColList.h"

void ZIntXElement::initialize()
{
    ZListXElement::initialize();
    num = 0;
}

ZIntXElement* ZIntListX::CreateElm() { return CreateElm(0); }

// The value is set before the element is linked, so the list does not hold it with another number.
ZIntXElement* ZIntListX::CreateElm(int v)
{
    auto* e = new ZIntXElement;
    e->SetNum(v);
    Append(e);
    return e;
}

void ZPointListXElement::initialize()
{
    ZListXElement::initialize();
    pt = POINT{0, 0};
}

ZPointListXElement* ZPointListX::CreateElm()
{
    auto* e = new ZPointListXElement;
    Append(e);
    return e;
}

FontablElement::FontablElement() : fontable(new Fontable) {}
// Each element owns the Fontable made in its constructor, so a pointer to it ends with the
// element.
FontablElement::~FontablElement() { delete fontable; }

FontablElement* FontList::CreateFontablElement()
{
    auto* e = new FontablElement;
    Append(e);
    return e;
}

ZTableRowNumElementList::ZTableRowNumElementList() = default;
ZTableRowNumElementList::~ZTableRowNumElementList() = default;

// Runs the reset of the list base by name; a row is also an element of another list.
void ZTableRowNumElementList::initialize() { ZIdListX::initialize(); }

ZTableColNumElement* ZTableRowNumElementList::CreateZTableColNumElement()
{
    auto* e = new ZTableColNumElement;
    Append(e);
    return e;
}

ZTableRowNumElementList* ZTableRowColList::CreateZTableRowNumElementList()
{
    auto* row = new ZTableRowNumElementList;
    // The row is a list of columns and at the same time an element here; the cast picks the
    // element base for Append to link.
    Append(static_cast<ZIdListXElement*>(row));
    return row;
}

ZControlListXElement::ZControlListXElement(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
}

// Resets the list element part while the object is still whole, before the base destructors run.
ZControlListXElement::~ZControlListXElement() { ZListXElement::initialize(); }

void ZControlListXElement::Show(HWND, int) {}
