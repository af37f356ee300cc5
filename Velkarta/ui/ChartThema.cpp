/*
 * Copies colours from a ChartPalette into the Colorable sets of scroll bars, pop-ups and the
 * search box. The local helpers write a fixed group of states, and the public functions pick the
 * palette entry for each part. ThemeSearchBox passes its list on to ThemeMenuPopup, which in turn
 * colours the list's scroll bar. Values are copied, not linked, so the functions have to run again
 * after the palette changes. Those that take a control pointer do nothing on null.
 */
#include "ChartThema.h"

#include "ZComboPopup.h"
#include "ZScrollControl.h"
#include "ZScrollControl2.h"
#include "ZSearchEdit.h"

namespace {

void ThreeStates(Colorable* set, COLORREF c)
{
    set->SetDefCr(c);
    set->SetOverCr(c);
    set->SetSelectCr(c);
}

// Pressed, focus, disabled and selection colours stay as they were.
void ThreeStatesFrom(Colorable* set, const Colorable& from)
{
    set->SetDefCr(from.GetDefCr());
    set->SetOverCr(from.GetOverCr());
    set->SetSelectCr(from.GetSelectCr());
}

void AllStates(Colorable* set, COLORREF c)
{
    ThreeStates(set, c);
    set->SetOnLbtDownCr(c);
    set->SetDisableCr(c);
    set->SetFocusCr(c);
    set->SetSelectionCr(c);
}

}  // namespace

// Track, frame and end buttons merge into one ground, so only the slider stands out, in its own
// three states.
void UpdateScrollThemaColor(ZScrollControl* bar, COLORREF back, const Colorable& slider)
{
    if (!bar) return;
    ThreeStates(bar->GetBackGroundC(), back);
    ThreeStates(bar->GetPenC(), back);
    if (ZScrollSrider* thumb = bar->GetSrider()) {
        ThreeStates(thumb->GetBackGroundC(), back);
        ThreeStates(thumb->GetPenC(), back);
        ThreeStatesFrom(thumb->GetSriderPenC(), slider);
        ThreeStatesFrom(thumb->GetSriderBuckC(), slider);
    }
    for (ZScrollButton* button : {bar->GetSmallBt(), bar->GetLargeBt()}) {
        if (!button) continue;
        ThreeStates(button->GetBackGroundC(), back);
        ThreeStates(button->GetPenC(), back);
    }
}

void UpdateScroll2ThemaColor(ZScrollControl2* bar, COLORREF back, const Colorable& slider)
{
    if (!bar) return;
    ThreeStates(bar->GetBackGroundC(), back);
    ThreeStates(bar->GetPenC(), back);
    // Here the thumb's own ground and pen are the slider, whereas the other kind of bar keeps
    // separate slider sets inside its thumb.
    if (ZScrollThumbPiece* thumb = bar->GetZPanelScrollSliderElement()) {
        ThreeStatesFrom(thumb->GetBackGroundC(), slider);
        ThreeStatesFrom(thumb->GetPenC(), slider);
    }
    for (ZScrollArrowPiece* arrow : {bar->GetSmallBt(), bar->GetLargeBt()}) {
        if (!arrow) continue;
        // The arrow takes the bar's colour in the seven states AllStates writes, so it does not
        // stand out when pressed or disabled either.
        for (Colorable* set : {arrow->GetBackGroundC(), arrow->GetPenC(), arrow->GetPolpenC(), arrow->GetPolbuckC()})
            AllStates(set, back);
    }
}

void ThemeMenuPopup(ZMenuRoundRectPopup* menu, const ChartPalette& p)
{
    if (!menu) return;
    // Ground and frame change in three states only, while the font set below is replaced whole and
    // so brings its disabled colour along.
    ThreeStatesFrom(menu->GetBackGroundC(), p.ThemaPopupColors);
    ThreeStatesFrom(menu->GetPenC(), p.ThemaPopupFrameColors);
    *menu->GetFontable()->GetFontC() = p.ThemaMenuMojiColors;
    UpdateScrollThemaColor(menu->GetVertScroll(), p.ThemaPopupColors.GetDefCr(), p.ThemaScrollColors);
}

void ThemeComboPopup(ZComboPopup* combo, const ChartPalette& p)
{
    if (!combo) return;
    *combo->GetBackGroundC() = p.ThemaPopupColors;
    *combo->GetPenC() = p.ThemaPopupFrameColors;
    combo->GetFontable()->GetFontC()->SetDefCr(p.ThemaPageMojiCr);
    UpdateScrollThemaColor(combo->GetVertScroll(), p.ThemaPopupColors.GetDefCr(), p.ThemaScrollColors);
}

void ThemeSearchBox(ZSearchEdit* box, const ChartPalette& p)
{
    if (!box) return;
    // The inner edit gets the same ground as the box, so the two look like one field.
    for (Colorable* set : {box->GetBackGroundC(), box->GetEdit()->GetBackGroundC()}) {
        set->SetDefCr(p.ThemaSearchColors.GetDefCr());
        set->SetOverCr(p.ThemaSearchColors.GetOverCr());
        set->SetFocusCr(p.ThemaSearchColors.GetFocusCr());
        set->SetDisableCr(p.ThemaSearchColors.GetDisableCr());
    }
    // The magnifier's button lies inside the box: it takes the box's ground.
    Colorable* button = box->GetSearchBt()->GetBackGroundC();
    button->SetDefCr(p.ThemaSearchColors.GetDefCr());
    button->SetOverCr(p.ThemaSearchColors.GetOverCr());
    button->SetSelectCr(p.ThemaSearchColors.GetOverCr());
    if (box->GetSearchBt()->GetHWND())
        InvalidateRect(box->GetSearchBt()->GetHWND(), nullptr, FALSE);
    *box->GetPenC() = p.ThemaEditFrameColors;
    ThemeMenuPopup(box->GetPopUp(), p);
    box->GetFontable()->GetFontC()->SetDefCr(p.ThemaEditMojiCr);
    if (box->GetEdit()->GetHWND()) box->GetEdit()->UpdateTextColor(p.ThemaEditMojiCr);
    if (ZMenuRoundRectNonFocusPopup* list = box->GetPopUp()) {
        // The list is given zero size at its present screen position, or at 0, 0 while it has no
        // window.
        RECT r{};
        if (list->GetHWND()) GetWindowRect(list->GetHWND(), &r);
        list->Move(r.left, r.top, 0, 0, 1);
    }
}

// The item holds plain colour values, so one filled earlier keeps its old colours until it passes
// through here again.
void ThemeMenuItem(MenuData& item, const ChartPalette& p)
{
    item.textCr = p.ThemaMenuMojiColors.GetDefCr();
    item.disableTextCr = p.ThemaMenuMojiColors.GetDisableCr();
    item.selectTextCr = p.ThemaMenuMojiColors.GetSelectCr();
    item.overTextCr = p.ThemaMenuMojiColors.GetOverCr();
}
