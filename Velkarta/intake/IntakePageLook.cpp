#include "IntakePageLook.h"

#include "ZCanpusPanelX.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelControlElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"

namespace {

void Ground(ZPanelControlElement* e, COLORREF back, COLORREF line, COLORREF text)
{
    e->GetBackGroundC()->SetDefCr(back);
    e->GetPenC()->SetDefCr(line);
    e->GetFontable()->GetFontC()->SetDefCr(text);
}

}  // namespace

void LookPage(ZCanpusPanelX* page, const ChartPalette& p)
{
    page->GetBackGroundC()->SetDefCr(p.ThemaPageBackCr);
    if (ZCanpusPanelXArea* area = page->GetCanpusPanelArea()) {
        area->GetBackGroundC()->SetDefCr(p.ThemaPageBackCr);
        area->GetPenC()->SetDefCr(p.ThemaPageBackCr);
    }
}

void LookFrame(ZSetteiPageFrame& frame, const ChartPalette& p)
{
    if (frame.icon) Ground(frame.icon, p.ThemaPageBackCr, p.ThemaPageBackCr, p.ThemaLabelMojiCr);
    Ground(frame.title, p.ThemaPageBackCr, p.ThemaPageBackCr, p.ThemaLabelMojiCr);
    for (ZPanelLabelElement* s : frame.sections) LookHeading(s, p);
}

void LookLabel(ZPanelControlElement* label, const ChartPalette& p)
{
    Ground(label, p.ThemaPageBackCr, p.ThemaPageBackCr, p.ThemaPageMojiCr);
}

void LookHeading(ZPanelControlElement* heading, const ChartPalette& p)
{
    Ground(heading, p.ThemaPageBack2Cr, p.ThemaPageBack2Cr, p.ThemaLabelMojiCr);
}

void LookEdit(ZPanelControlElement* field, const ChartPalette& p)
{
    *field->GetBackGroundC() = p.ThemaEditColors;
    *field->GetPenC() = p.ThemaEditFrameColors;
    field->GetFontable()->GetFontC()->SetDefCr(p.ThemaEditMojiCr);
}

void LookButton(ZPanelControlElement* button, const ChartPalette& p)
{
    *button->GetBackGroundC() = p.ThemaButtonColors;
    *button->GetPenC() = p.ThemaButtonFrameColors;
    *button->GetFontable()->GetFontC() = p.ThemaButtonMojiColors;
}

void LookCheck(ZPanelCheckBoxElement* box, const ChartPalette& p)
{
    Ground(box, p.ThemaPageBackCr, p.ThemaPageBackCr, p.ThemaPageMojiCr);
    *box->GetPenC() = p.ThemaItemColors1;
    *box->GetNakaC() = p.ThemaItemColors2;
    *box->GetCheckC() = p.ThemaItemColors3;
}
