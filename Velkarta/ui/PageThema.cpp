/*
 * Gives a settings page its palette colours: page, canvas area and title share one ground, while
 * the section labels get a second ground framed in the page's colour.
 */
#include "PageThema.h"

#include "Fontable.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelLabelElement.h"
#include "ZPropertyPanelCanpusBase.h"

void ThemeSettingsPage(ZPropertyPanelCanpusBase* page, const ChartPalette& p,
                       std::initializer_list<ZPanelLabelElement*> sections)
{
    const COLORREF back = p.ThemaPageBackCr;
    page->GetBackGroundC()->SetDefCr(back);
    if (ZCanpusPanelXArea* area = page->GetCanpusPanelArea()) {
        area->GetBackGroundC()->SetDefCr(back);
        area->GetPenC()->SetDefCr(back);
    }
    ZPanelLabelElement* title = page->GetDaimeiLb();
    title->GetBackGroundC()->SetDefCr(back);
    title->GetPenC()->SetDefCr(back);
    title->GetFontable()->GetFontC()->SetDefCr(p.ThemaLabelMojiCr);
    // Each section must be a label that exists; a page without sections passes an empty list.
    for (ZPanelLabelElement* l : sections) {
        l->GetBackGroundC()->SetDefCr(p.ThemaPageBack2Cr);
        l->GetPenC()->SetDefCr(back);
        l->GetFontable()->GetFontC()->SetDefCr(p.ThemaLabelMojiCr);
    }
}
