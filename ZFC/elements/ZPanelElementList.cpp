#include "ZPanelElementList.h"

#include <cstring>

#include "ZPanelColorChoseElement.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZPanelSearchEditElement.h"

namespace {
ZPanelControlElement* Next(ZPanelControlElement* e)
{
    return static_cast<ZPanelControlElement*>(e->GetNextElement());
}
}  // namespace

ZPanelElementList::ZPanelElementList() = default;
ZPanelElementList::~ZPanelElementList() = default;

ZPanelSuusikiEditElement* ZPanelElementList::CreateZPanelSuusikiEditElement(char* caption, int left,
                                                                            int top, int width,
                                                                            int height)
{
    return Make<ZPanelSuusikiEditElement>(caption, left, top, width, height);
}

ZPanelColorChoseElement* ZPanelElementList::CreateZPanelColorChoseElement(char* caption, int left,
                                                                          int top, int width,
                                                                          int height)
{
    return Make<ZPanelColorChoseElement>(caption, left, top, width, height);
}

ZPanelControlElement* ZPanelElementList::GetZPanelControlElementKoumokuName(const char* name) const
{
    if (!name) return nullptr;
    for (ZPanelControlElement* e = GetFirstPanelElm(); e; e = Next(e))
        if (std::strcmp(e->GetKoumokuName(), name) == 0) return e;
    return nullptr;
}

ZPanelControlElement* ZPanelElementList::GetPointElement(POINT p) const
{
    for (ZPanelControlElement* e = GetFirstPanelElm(); e; e = Next(e)) {
        int x = e->GetLeft() - e->GetDrawLeft();
        int y = e->GetTop() - e->GetDrawTop();
        if (y <= p.y && p.y <= y + e->GetHeight() && x <= p.x && p.x <= x + e->GetWidth()) return e;
    }
    return nullptr;
}

// Search fields (flat and framed).
ZPanelSearchEditElement* ZPanelElementList::CreateZPanelSearchEditElement(char* caption, int left,
                                                                          int top, int width,
                                                                          int height)
{
    return Make<ZPanelSearchEditElement>(caption, left, top, width, height);
}

ZPanelSearchEditRectElement* ZPanelElementList::CreateZPanelSearchEditRectElement(char* caption,
                                                                                  int left, int top,
                                                                                  int width,
                                                                                  int height)
{
    return Make<ZPanelSearchEditRectElement>(caption, left, top, width, height);
}
