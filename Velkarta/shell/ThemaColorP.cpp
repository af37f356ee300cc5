/*
 * Offers the choice between the light and the dark theme as two linked radio options under a
 * heading. The constructor makes the elements, OnCreate shows them once the canvas area has a
 * window, and OnSize places them. InitPanel ticks the option that matches ColorThema, and
 * ChosenThema turns the ticks back into that number. The page itself never writes ColorThema, so
 * applying the choice is left to whoever calls ChosenThema.
 */
#include "ThemaColorP.h"

#include "ZCanpusPanelXArea.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelElementList.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "model/ChartApliElement.h"

namespace {

// Static storage keeps these captions valid for as long as the elements may point to them.
char kLight[] = "ライトモード";
char kDark[] = "ダークモード";
char kHeading[] = "配色のテーマ";

void ColourOption(ZPanelRadioButtonElement* option, const ChartPalette& p)
{
    option->GetBackGroundC()->SetDefCr(p.ThemaPageBackCr);
    option->GetPenC()->SetDefCr(p.ThemaPageBackCr);
    // The choices are labels the user reads, not page text: the label colour.
    option->GetFontable()->GetFontC()->SetDefCr(p.ThemaLabelMojiCr);
    // Each pair holds the option's colour object to fill and the palette set it is filled from.
    const std::pair<Colorable*, const Colorable*> sets[] = {{option->GetFuchiC(), &p.ThemaItemColors1},
                                                            {option->GetNakaC(), &p.ThemaItemColors2},
                                                            {option->GetCheckC(), &p.ThemaItemColors3}};
    // The five states are copied one by one, so the option keeps its own colour objects and just
    // these values change.
    for (const auto& [to, from] : sets) {
        to->SetDefCr(from->GetDefCr());
        to->SetOverCr(from->GetOverCr());
        to->SetSelectCr(from->GetSelectCr());
        to->SetOnLbtDownCr(from->GetOnLbtDownCr());
        to->SetDisableCr(from->GetDisableCr());
    }
}

}  // namespace

ThemaColorP::ThemaColorP(char* caption, int left, int top, int width, int height, ChartApliElement* apliElement)
    : ZPropertyPanelCanpusBase(caption, left, top, width, height, apliElement), apli(apliElement)
{
    GetDaimeiLb()->SetCaption(const_cast<char*>("カラーテーマ"));
    // Made through the page, so that the canvas finds the options under the pointer.
    heading = CreateZPanelLabelElement(kHeading, 0, 0, 0, 0);
    // This ground holds only until UpdateThemaColor replaces it with ThemaPageBack2Cr.
    heading->GetBackGroundC()->SetDefCr(apli->GetGray2Cr());
    heading->GetFontable()->SetFormat(DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    heading->GetFontable()->SetFontWeight(600);
    heading->GetFontable()->SetLeftIndent(6);
    light = CreateZPanelRadioButtonElement(kLight, 0, 0, 0, 0);
    dark = CreateZPanelRadioButtonElement(kDark, 0, 0, 0, 0);
    for (ZPanelRadioButtonElement* option : {light, dark}) {
        option->GetFontable()->SetFontSize(8);
        option->SetListener(this);
    }
    // Each option lists the other, so that choosing one can clear the other. A third option would
    // have to join both lists and have both in its own.
    light->GetOtherRadioWrapList()->AddZPanelControlWrapElement(dark);
    dark->GetOtherRadioWrapList()->AddZPanelControlWrapElement(light);
}

void ThemaColorP::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindow("ThemaColorP", "", WS_CHILD | WS_VISIBLE, GetLeft(), GetTop(), GetWidth(),
                                 GetHeight(), parent, id, inst, nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

LRESULT ThemaColorP::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCreate(hwnd, wParam, lParam);
    // The elements belong to the canvas area, not to the page window, and the area's handle is
    // there only after the base's OnCreate.
    HWND area = GetCanpusPanelArea()->GetHWND();
    heading->Show(area, 1);
    light->Show(area, 1);
    dark->Show(area, 1);
    return 0;
}

LRESULT ThemaColorP::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    // The base has just laid out its own controls; the two that this page does not use are shrunk
    // to nothing, so this must come after that call.
    GetModuruBt()->Move(0, 0, 0, 0, 0);
    GetSetsumeiLb()->Move(0, 0, 0, 0, 0);
    GetDaimeiLb()->Move(c.left + 10, c.top + 10, 350, 25, 0);
    // Each position is taken from the element placed before it, so the order of the moves counts.
    // With a client width of 600 and the icon label at 10, the heading runs from 10 to 580, the
    // light option from 360 to 460 and the dark one from 470 to 570.
    heading->Move(GetIConLb()->GetLeft(), GetDaimeiLb()->GetBottom() + 10, c.right - 30, 25, 0);
    light->Move(heading->GetRight() - 220, heading->GetBottom() + 10, 100, 25, 0);
    dark->Move(light->GetRight() + 10, light->GetTop(), 100, 25, 0);
    // The view size is fixed, not worked out from the rows. With the client top at 0 the options
    // end at 105, so there is room below, but elements placed beyond 400 would need a larger
    // value.
    SetViewHeight(400);
    SetViewWidth(500);
    Repaint();
    return 0;
}

LRESULT ThemaColorP::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCommand(hwnd, wParam, lParam);
    // The page's pointer travels as a bare number, so it is cast to ZControl first; the receiver
    // must cast it back to that same type.
    if (LOWORD(wParam) == ZPROPERTY_BACK)
        SendMessageA(GetParent(hwnd), WM_COMMAND, ZPROPERTY_BACK, reinterpret_cast<LPARAM>(static_cast<ZControl*>(this)));
    return 0;
}

void ThemaColorP::InitPanel()
{
    ZPropertyPanelCanpusBase::InitPanel();
    // With an argument isSelect sets the tick, without one it reads it. A ColorThema other than 0
    // or 1 leaves both ticks as they are.
    if (apli->ColorThema == 0 || apli->ColorThema == 1) {
        light->isSelect(apli->ColorThema == 0);
        dark->isSelect(apli->ColorThema == 1);
    }
    // Called by hand to place the elements again without a real size message. This class takes its
    // measures from the client area, so the two ones matter at most to the base.
    if (GetHWND()) OnSize(GetHWND(), 1, 1);
}

// With neither option ticked the result is -1, which callers must not take for a theme number.
int ThemaColorP::ChosenThema() const
{
    if (light->isSelect()) return 0;
    if (dark->isSelect()) return 1;
    return -1;
}

void ThemaColorP::UpdateThemaColor()
{
    const ChartPalette& p = *apli;
    GetBackGroundC()->SetDefCr(p.ThemaPageBackCr);
    if (ZCanpusPanelXArea* area = GetCanpusPanelArea()) {
        area->GetBackGroundC()->SetDefCr(p.ThemaPageBackCr);
        area->GetPenC()->SetDefCr(p.ThemaPageBackCr);
    }
    GetDaimeiLb()->GetBackGroundC()->SetDefCr(p.ThemaPageBackCr);
    GetDaimeiLb()->GetPenC()->SetDefCr(p.ThemaPageBackCr);
    GetDaimeiLb()->GetFontable()->GetFontC()->SetDefCr(p.ThemaLabelMojiCr);
    heading->GetBackGroundC()->SetDefCr(p.ThemaPageBack2Cr);
    // The frame takes the page's ground, so no line shows around the heading's strip.
    heading->GetPenC()->SetDefCr(p.ThemaPageBackCr);
    heading->GetFontable()->GetFontC()->SetDefCr(p.ThemaLabelMojiCr);
    ColourOption(light, p);
    ColourOption(dark, p);
    // The colours may be set before the page has a window; the repaint is then left out.
    if (GetHWND()) Repaint();
}
