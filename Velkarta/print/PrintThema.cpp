/*
 * Recolours controls that already exist by writing palette colours into their colour objects;
 * neither function asks for a repaint itself. ThemePrintCanvas does the panel, its area and its
 * scroll bars first, then walks the element list and picks a colour set from each element's
 * run-time type. ThemePrintScroller does the ground and bars alone. Both leave at once when given
 * a null panel.
 */
#include "print/PrintThema.h"

#include "Fontable.h"
#include "ZCanpusPanelX.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelElementList.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZScrollablePanelX.h"
#include "ui/ChartThema.h"

namespace {

// Ground and frame are copied whole, so the palette set's colours for the other states come along.
// For the text only the default colour is replaced; its disabled colour stays the element's own.
void Paint(ZPanelControlElement* e, const Colorable& ground, const Colorable& frame, COLORREF text)
{
    *e->GetBackGroundC() = ground;
    *e->GetPenC() = frame;
    e->GetFontable()->GetFontC()->SetDefCr(text);
}

}  // namespace

COLORREF PrintFormText(const ChartPalette& p) { return p.ThemaMenuMojiColors.GetDefCr(); }

void ThemePrintCanvas(ZCanpusPanelX* panel, const ChartPalette& p, COLORREF back)
{
    if (!panel) return;
    panel->GetBackGroundC()->SetDefCr(back);
    panel->GetPenC()->SetDefCr(back);
    if (ZCanpusPanelXArea* area = panel->GetCanpusPanelArea()) {
        area->GetBackGroundC()->SetDefCr(back);
        area->GetPenC()->SetDefCr(back);
    }
    UpdateScroll2ThemaColor(panel->GetVerticalScroll(), back, p.ThemaScrollColors);
    UpdateScroll2ThemaColor(panel->GetHorizonScroll(), back, p.ThemaScrollColors);
    // Labels get the panel's own ground for both fill and frame, so neither stands out from it.
    Colorable plain;
    plain.SetDefCr(back);
    const COLORREF text = PrintFormText(p);
    for (ZListXElement* item = panel->GetPanelElmList()->GetFirstElement(); item; item = item->GetNextElement()) {
        // The cast is unchecked, so the panel's list must hold nothing but ZPanelControlElement
        // objects. The first matching type below wins, and whatever matches none is painted as a
        // button.
        auto* e = static_cast<ZPanelControlElement*>(item);
        if (dynamic_cast<ZPanelComboBoxElement*>(e))
            Paint(e, p.ThemaComboColors, p.ThemaComboFrameColors, text);
        else if (dynamic_cast<ZPanelCheckBoxElement*>(e))
            Paint(e, p.ThemaBoxColors, p.ThemaBoxFrameColors, text);
        else if (dynamic_cast<ZPanelEditElement*>(e))
            Paint(e, p.ThemaEditColors, p.ThemaEditFrameColors, text);
        else if (dynamic_cast<ZPanelLabelElement*>(e))
            Paint(e, plain, plain, text);
        else
            Paint(e, p.ThemaButtonColors, p.ThemaButtonFrameColors, p.ThemaMojiCr);
    }
}

void ThemePrintScroller(ZScrollablePanelX* scroller, const ChartPalette& p, COLORREF back)
{
    if (!scroller) return;
    scroller->GetBackGroundC()->SetDefCr(back);
    UpdateScrollThemaColor(scroller->GetVertScroll(), back, p.ThemaScrollColors);
    UpdateScrollThemaColor(scroller->GetHorizonScroll(), back, p.ThemaScrollColors);
}
