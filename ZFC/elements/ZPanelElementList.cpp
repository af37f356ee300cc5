#include "ZPanelElementList.h"

#include <cstring>

#include "ZPanelColorChoseElement.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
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

// ---- label and edit elements ----
#include "ZPanelEditElement.h"
#include "ZPanelLabelElement.h"

ZPanelLabelElement* ZPanelElementList::CreateZPanelLabelElement(char* caption, int left, int top, int width,
                                           int height)
{
    return Make<ZPanelLabelElement>(caption, left, top, width, height);
}

ZPanelMouseMoveLabelElement* ZPanelElementList::CreateZPanelMouseMoveLabelElement(char* caption, int left, int top, int width,
                                           int height)
{
    return Make<ZPanelMouseMoveLabelElement>(caption, left, top, width, height);
}

ZPanelHeaderLabelElement* ZPanelElementList::CreateZPanelHeaderLabelElement(char* caption, int left, int top, int width,
                                           int height)
{
    return Make<ZPanelHeaderLabelElement>(caption, left, top, width, height);
}

ZPanelColumnHeaderLabelElement* ZPanelElementList::CreateZPanelColumnHeaderLabelElement(char* caption, int left, int top, int width,
                                           int height)
{
    return Make<ZPanelColumnHeaderLabelElement>(caption, left, top, width, height);
}

ZPanelRowHeaderLabelElement* ZPanelElementList::CreateZPanelRowHeaderLabelElement(char* caption, int left, int top, int width,
                                           int height)
{
    return Make<ZPanelRowHeaderLabelElement>(caption, left, top, width, height);
}

ZPanelRowHeaderSecondNameLabelElement* ZPanelElementList::CreateZPanelRowHeaderSecondNameLabelElement(char* caption, int left, int top, int width,
                                           int height)
{
    return Make<ZPanelRowHeaderSecondNameLabelElement>(caption, left, top, width, height);
}

ZPanelEditElement* ZPanelElementList::CreateZPanelEditElement(char* caption, int left, int top, int width,
                                           int height)
{
    return Make<ZPanelEditElement>(caption, left, top, width, height);
}

ZPanelEditElement* ZPanelElementList::CreateZPanelHankakuEditElement(char* caption, int left, int top, int width,
                                           int height)
{
    return Make<ZPanelEditElement>(caption, left, top, width, height);
}

ZPanelEditElement* ZPanelElementList::CreateZPanelHankakuNumberEditElement(char* caption, int left, int top, int width,
                                           int height)
{
    return Make<ZPanelEditElement>(caption, left, top, width, height);
}

ZPanelPassEditElement* ZPanelElementList::CreateZPanelPassEditElement(char* caption, int left, int top, int width,
                                           int height)
{
    return Make<ZPanelPassEditElement>(caption, left, top, width, height);
}

ZPanelMultiLineEditElement* ZPanelElementList::CreateZPanelMultiLineEditElement(char* caption, int left, int top, int width,
                                           int height)
{
    return Make<ZPanelMultiLineEditElement>(caption, left, top, width, height);
}


// ---- lines, shapes, dividers and message rows ----
#include "ZPanelLineElement.h"
#include "ZPanelMessageRowElement.h"

ZPanelPaperElement* ZPanelElementList::CreateZPanelPaperElement(char* caption, int left, int top, int width,
    int height)
{
    return Make<ZPanelPaperElement>(caption, left, top, width, height);
}

ZPanelRectElement* ZPanelElementList::CreateZPanelRectElement(char* caption, int left, int top, int width,
    int height)
{
    return Make<ZPanelRectElement>(caption, left, top, width, height);
}

ZPanelRoundRectElement* ZPanelElementList::CreateZPanelRoundRectElement(char* caption, int left, int top, int width,
    int height)
{
    return Make<ZPanelRoundRectElement>(caption, left, top, width, height);
}

ZPanelMouseOnRectElement* ZPanelElementList::CreateZPanelMouseMoveRectElement(char* caption, int left, int top, int width,
    int height)
{
    return Make<ZPanelMouseOnRectElement>(caption, left, top, width, height);
}

ZPanelLineElement* ZPanelElementList::CreateZPanelLineElement(char* caption, int left, int top, int width,
    int height)
{
    return Make<ZPanelLineElement>(caption, left, top, width, height);
}

ZPanelTableLineElement* ZPanelElementList::CreateZPanelTableLineElement(char* caption, int left, int top, int width,
    int height)
{
    return Make<ZPanelTableLineElement>(caption, left, top, width, height);
}

ZPanelKeisenLineElement* ZPanelElementList::CreateZPanelKeisenLineElement(char* caption, int left, int top, int width,
    int height)
{
    return Make<ZPanelKeisenLineElement>(caption, left, top, width, height);
}

ZPanelDividerElement* ZPanelElementList::CreateZPanelDividerElement(char* caption, int left, int top, int width,
    int height)
{
    return Make<ZPanelDividerElement>(caption, left, top, width, height);
}

ZPanelCaptionDividerElement* ZPanelElementList::CreateZPanelCaptionDividerElement(char* caption, int left, int top, int width,
    int height)
{
    return Make<ZPanelCaptionDividerElement>(caption, left, top, width, height);
}

ZPanelMessageRowElement* ZPanelElementList::CreateZPanelMessageRowElement(char* caption, int left, int top, int width,
    int height)
{
    return Make<ZPanelMessageRowElement>(caption, left, top, width, height);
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

// Table cells: the grid cell, the check cell and the formula bar's reference field.
#include "ZPanelTableCheckElement.h"
#include "ZPanelTableEditElement.h"

ZPanelTableEditElement* ZPanelElementList::CreateZPanelTableEditElement(char* caption, int left, int top, int width,
                                                                        int height)
{
    return Make<ZPanelTableEditElement>(caption, left, top, width, height);
}

ZPanelTableCheckElement* ZPanelElementList::CreateZPanelTableCheckElement(char* caption, int left, int top, int width,
                                                                          int height)
{
    return Make<ZPanelTableCheckElement>(caption, left, top, width, height);
}

ZPanelTableSansyoEditElement* ZPanelElementList::CreateZPanelTableSansyoEditElement(char* caption, int left, int top,
                                                                                    int width, int height)
{
    return Make<ZPanelTableSansyoEditElement>(caption, left, top, width, height);
}
