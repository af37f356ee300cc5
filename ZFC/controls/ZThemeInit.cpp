// The theme initialisers of the controls (those of the elements are in
// elements/ZThemeInitElements.cpp, the date box's in calendar/ZThemeInitCalendar.cpp).
#include "ZThemeInit.h"

#include "ZApliState.h"
#include "ZBitmap.h"
#include "ZButtonX.h"
#include "ZCheckBoxX.h"
#include "ZColorEditBox.h"
#include "ZColorItem.h"
#include "ZComboBoxX.h"
#include "ZComboPopup.h"
#include "ZEditComboBox.h"
#include "ZIconButtonX.h"
#include "ZLabelX.h"
#include "ZSharedObjects.h"
#include "ZStringList.h"
#include "ZTabControlX.h"
#include "ZUpDownBt.h"
#include "controls/ThemeSteps.h"

using namespace theme;

namespace {
// The frame pen of the framed edits: grey at rest, T1 under the pointer and in focus.
void EditPen(ZControl* target)
{
    // Select, down and disable are not named in these two steps; a caller that needs them sets
    // them itself afterwards, as InitZBitmap does.
    Paint(target->GetPenC(), {.def = true}, GetGray2Cr());
    Paint(target->GetPenC(), {.over = true, .focus = true}, T1());
}

// Check boxes and radio buttons: the panel colour, T1 marks, a T2 centre while pressed.
template <class Box>
void CheckMarks(Box* target)
{
    // A template because the radio button and the check box are reached through their own types;
    // any type with these three getters will do.
    Paint(target->GetFuchiC(), {.over = true, .down = true}, T1());
    Paint(target->GetCheckC(), {.over = true, .select = true}, T1());
    Paint(target->GetNakaC(), {.down = true}, T2());
}

// Fill and frame get the same colour in each of the three states, so no border stands out from a
// menu item.
void MenuColours(ZApliState* apli, ZControl* target)
{
    for (Colorable* c : {target->GetBackGroundC(), target->GetPenC()}) {
        c->SetDefCr(apli->GetMenuCr());
        c->SetOverCr(apli->GetMenuOverCr());
        c->SetSelectCr(apli->GetMenuSelCr());
    }
}
}  // namespace

void InitRadioButton(ZApliState* apli, ZRadioButtonX* target)
{
    // A null state or target turns the call into nothing. The same guard opens each initialiser
    // below.
    if (!apli || !target) return;
    const COLORREF panel = apli->GetPanelCr();
    Paint(target->GetBackGroundC(),
          {.def = true, .over = true, .select = true, .down = true, .disable = true}, panel);
    // The frame takes the panel colour as the background does, which leaves just the marks
    // visible. Unlike the background, its disabled colour is not set.
    Paint(target->GetPenC(), {.def = true, .over = true, .select = true, .down = true}, panel);
    target->GetFontable()->SetFontSize(9);
    CheckMarks(target);
}

void InitLabelPanel(ZApliState* apli, ZLabelX* target)
{
    if (!apli || !target) return;
    Place(target->GetFontable(), kRightLine, 4, 2);
    target->GetBackGroundC()->SetDefCr(apli->GetPanelCr());
    // Frame and fill share the panel colour, so the label shows as bare text on its panel.
    target->GetPenC()->SetDefCr(apli->GetPanelCr());
    target->GetFontable()->SetFontSize(9);
}

// Sets just the resting background and the focus colour; the button's hover and pressed colours
// stay as they were.
void InitButtonPanel(ZApliState* apli, ZButtonX* target)
{
    if (!apli || !target) return;
    target->GetBackGroundC()->SetDefCr(apli->GetPanelCr());
    target->GetFuchiC()->SetFocusCr(T1());
}

void InitColorEditBox(ZApliState* apli, ZColorEditBox* target)
{
    if (!apli || !target) return;
    EditPen(target);
    // A disabled box takes the panel's colour and so sinks into the panel around it.
    target->GetBackGroundC()->SetDisableCr(apli->GetPanelCr());
}

void InitCheckBox(ZApliState* apli, ZCheckBoxX* target)
{
    if (!apli || !target) return;
    const COLORREF panel = apli->GetPanelCr();
    // Disable is left out here, whereas InitRadioButton includes it for the background.
    const States four{.def = true, .over = true, .select = true, .down = true};
    Paint(target->GetBackGroundC(), four, panel);
    Paint(target->GetPenC(), four, panel);
    // Clears the tick, so run this before loading the box's value: a box ticked earlier comes out
    // unticked.
    target->isSelect(0);
    target->GetFontable()->SetLeftIndent(2);
    CheckMarks(target);
}

void InitZIconButtonStrMenuBar(ZApliState* apli, ZIconButtonXStr* target)
{
    if (!apli || !target) return;
    MenuColours(apli, target);
    // Only the resting text colour is set; the text under the pointer or selected keeps the colour
    // it had.
    target->GetFontable()->GetFontC()->SetDefCr(apli->GetIconBtMenuMojiCr());
}

void InitZIconButtonMenuBar(ZApliState* apli, ZIconButtonX* target)
{
    if (!apli || !target) return;
    MenuColours(apli, target);
}

void InitZEditComboBox(ZApliState* apli, ZEditComboBox* target)
{
    if (!apli || !target) return;
    EditPen(target);
    target->GetFontable()->SetFontSize(10);
    // The width is read once, at this call, so the control needs its final width beforehand. A
    // field 120 wide gets a list 120 wide, and resizing it later does not change that.
    target->SetComboPopWidth(target->GetWidth());
    target->SetComboPopHeight(260);
    Samples(target->GetStringList(), false);
    Paint(target->GetPolpenC(), {.over = true, .select = true}, T1());
    Paint(target->GetPolbuckC(), {.over = true, .select = true}, T1());
    // Takes the pop-up from GetComboPop(), as InitComboBox does; the check box variant uses
    // GetComboCheckPop() instead.
    target->SetPopUp(apli->GetComboPop());
}

void InitZBitmap(ZApliState* apli, ZBitmap* target)
{
    if (!apli || !target) return;
    Colorable* bg = target->GetBackGroundC();
    Paint(bg, {.def = true, .over = true, .select = true}, apli->GetWhiteCr());
    bg->SetFocusCr(T2());
    bg->SetDisableCr(apli->GetPanelCr());
    Colorable* pen = target->GetPenC();
    // EditPen covers rest, hover and focus; the two lines after it add the selected and disabled
    // colours it leaves out.
    EditPen(target);
    pen->SetSelectCr(T2());
    pen->SetDisableCr(apli->GetGray2Cr());
}

// `apli` supplies no colour here but is still tested, so a null state skips this control like the
// others.
void InitEditBoxSen(ZApliState* apli, ZEditBoxSen* target)
{
    if (!apli || !target) return;
    EditPen(target);
    Place(target->GetFontable(), kLeftLine, 4, 0);
}

void InitZColorItem(ZApliState* apli, ZColorItem* target)
{
    if (!apli || !target) return;
    // The fill stays the same in these three states, which leaves the frame to show hover and
    // selection.
    Paint(target->GetBackGroundC(), {.def = true, .over = true, .select = true},
          apli->GetPanelCr());
    Colorable* pen = target->GetPenC();
    pen->SetDefCr(GetGray2Cr());
    pen->SetOverCr(T1());
    pen->SetSelectCr(T2());
}

void InitUpDownButton(ZApliState* apli, ZUpDownBt* target)
{
    if (!apli || !target) return;
    // Both buttons are treated alike and are used without a test, so the control must already have
    // them. Their resting colours are not touched.
    for (ZUpDownBtElement* button : {target->GetSmallButton(), target->GetLargeButton()}) {
        Paint(button->GetPenC(), {.over = true, .select = true}, T1());
        button->GetBackGroundC()->SetOverCr(apli->GetWhiteCr());
        button->GetBackGroundC()->SetSelectCr(T2());
        Paint(button->GetPolpenC(), {.over = true, .select = true}, T1());
        Paint(button->GetPolbuckC(), {.over = true, .select = true}, T1());
    }
}

void InitComboBox(ZApliState* apli, ZComboBoxX* target)
{
    if (!apli || !target) return;
    DropDownField(apli, target);
    target->SetComboPopWidth(target->GetWidth());
    // The list may be 360 high here; the check box variant below stops at 260.
    target->SetComboPopHeight(360);
    Samples(target->GetStringList(), false);
    target->SetPopUp(apli->GetComboPop());
}

void InitComboCheckBox(ZApliState* apli, ZComboBoxX* target)
{
    if (!apli || !target) return;
    DropDownField(apli, target);
    target->SetComboPopWidth(target->GetWidth());
    target->SetComboPopHeight(260);
    // The flag is true for the check box variant and false for the two plain drop-downs; the rest
    // of the set-up mirrors InitComboBox.
    Samples(target->GetStringList(), true);
    target->SetPopUp(apli->GetComboCheckPop());
}

void InitZTabX(ZApliState* apli, ZTabX* target)
{
    if (!apli || !target) return;
    Colorable* bg = target->GetBackGroundC();
    bg->SetDefCr(apli->GetTabDefCr());
    bg->SetOverCr(apli->GetTabOverCr());
    // Pressed and selected share one colour, so a tab looks chosen from the press on, before the
    // click has moved the selection.
    Paint(bg, {.select = true, .down = true}, apli->GetTabSelectCr());
    Colorable* text = target->GetFontable()->GetFontC();
    // These replace the black text the ZTabX constructor sets. The frame pen is not touched and
    // keeps the grey given there.
    text->SetDefCr(apli->GetTabFontDefCr());
    text->SetOverCr(apli->GetTabFontOverCr());
    text->SetSelectCr(apli->GetTabFontSelectCr());
}

void InitZTabB(ZApliState* apli, ZTabB* target)
{
    if (!apli || !target) return;
    Colorable* bg = target->GetBackGroundC();
    bg->SetDefCr(apli->GetBTabDefCr());
    bg->SetOverCr(apli->GetBTabOverCr());
    bg->SetSelectCr(apli->GetBTabSelectCr());
    // ZTabB::Draw uses the default pen for the right edge and the top row, and the selected pen
    // for the line under the chosen tab, so both are needed.
    target->GetPenC()->SetDefCr(apli->GetBTabPenDefCr());
    target->GetPenC()->SetSelectCr(apli->GetBTabPenSelectCr());
    Colorable* text = target->GetFontable()->GetFontC();
    text->SetDefCr(apli->GetBTabFontDefCr());
    text->SetOverCr(apli->GetBTabFontOverCr());
    // No disabled text colour is set, and none is needed: ZTabB::Draw never asks for it.
    text->SetSelectCr(apli->GetBTabFontSelectCr());
}
