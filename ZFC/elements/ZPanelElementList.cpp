#include "ZPanelElementList.h"

#include <cstring>

#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelSuusikiEditElement.h"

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

// ---- check boxes, radio buttons, combos, date fields and colour elements ----

ZPanelCheckBoxElement* ZPanelElementList::CreateZPanelCheckBoxElement(char* caption, int left,
                                                                      int top, int width,
                                                                      int height)
{
    return Make<ZPanelCheckBoxElement>(caption, left, top, width, height);
}

ZPanelRadioButtonElement* ZPanelElementList::CreateZPanelRadioButtonElement(char* caption,
                                                                            int left, int top,
                                                                            int width, int height)
{
    return Make<ZPanelRadioButtonElement>(caption, left, top, width, height);
}

ZPanelComboBoxElement* ZPanelElementList::CreateZPanelComboBoxElement(char* caption, int left,
                                                                      int top, int width,
                                                                      int height)
{
    return Make<ZPanelComboBoxElement>(caption, left, top, width, height);
}
