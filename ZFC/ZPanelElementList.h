// The owning list of a canvas panel's windowless elements: one factory per element kind,
// each of which makes the element, sets its rectangle and initial caption (so IsUpdate()
// starts at 0) and appends it. List order is drawing order and hit-test order: where two
// elements overlap, the older one wins the hit test and the newer one is drawn on top.
// The list deletes its elements. It neither shows them nor sets their scroll offsets:
// the canvas panel's factories of the same names do that (ZCanpusPanelX.h).
#pragma once

#include <windows.h>

#include "ZListX.h"
#include "ZPanelControlElement.h"
#include "ZfcExport.h"

class ZPanelColorChoseElement;
class ZPanelSuusikiEditElement;
class ZPanelSearchEditElement;
class ZPanelSearchEditRectElement;

class ZFC_API ZPanelElementList : public ZListX {
public:
    ZPanelElementList();
    ~ZPanelElementList() override;

    ZPanelSuusikiEditElement* CreateZPanelSuusikiEditElement(char* caption, int left, int top,
                                                             int width, int height);
    ZPanelColorChoseElement* CreateZPanelColorChoseElement(char* caption, int left, int top,
                                                           int width, int height);

    // The first element, in list order, whose field name is exactly `name`; null if none.
    ZPanelControlElement* GetZPanelControlElementKoumokuName(const char* name) const;
    // The first element, in list order, whose rectangle less its own offsets holds p
    // (all four edges inside). Hidden and disabled elements are not skipped.
    ZPanelControlElement* GetPointElement(POINT p) const;

    // Takes an element of a kind made elsewhere (a derived panel's own kind) as the
    // factories take theirs: appended, owned, deleted with the list.
    template <class Kind>
    Kind* Adopt(Kind* e)
    {
        Append(e);
        return e;
    }

    ZPanelControlElement* GetFirstPanelElm() const
    {
        return static_cast<ZPanelControlElement*>(GetFirstElement());
    }

    // Search fields (flat and framed).
    ZPanelSearchEditElement* CreateZPanelSearchEditElement(char* caption, int left, int top,
                                                           int width, int height);
    ZPanelSearchEditRectElement* CreateZPanelSearchEditRectElement(char* caption, int left, int top,
                                                                   int width, int height);

protected:
    // The factory step every kind shares: rectangle, initial caption, append.
    template <class Kind>
    Kind* Make(char* caption, int left, int top, int width, int height)
    {
        Kind* e = new Kind;
        e->SetLeft(left);
        e->SetTop(top);
        e->SetWidth(width);
        e->SetHeight(height);
        e->SetInitCaption(caption ? caption : "");
        Append(e);
        return e;
    }
};
