#include "ZThemeInit.h"

#include "ZApliElement.h"
#include "ZBitmap.h"
#include "ZButtonX.h"
#include "ZCarenderBox.h"
#include "ZCheckBoxX.h"
#include "ZColorEditBox.h"
#include "ZColorPopup.h"
#include "ZComboBoxX.h"
#include "ZComboPopup.h"
#include "ZEditComboBox.h"
#include "ZIconButtonX.h"
#include "ZLabelX.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCarenderElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditComboElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTabBElement.h"
#include "ZPanelTableEditElement.h"
#include "ZSharedObjects.h"
#include "ZStringList.h"
#include "ZTabControlX.h"
#include "ZUpDownBt.h"

namespace {
// DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER, with DT_RIGHT for the right-aligned form.
constexpr UINT kLeftLine = 0x8024;
constexpr UINT kRightLine = 0x8026;

COLORREF T1() { return ZApliElement::GetApliThema1Cr(); }
COLORREF T2() { return ZApliElement::GetApliThema2Cr(); }

// The states a table row names, each given one colour.
struct States {
    bool def = false, over = false, select = false, down = false, disable = false, focus = false;
};

void Paint(Colorable* c, States s, COLORREF colour)
{
    if (s.def) c->SetDefCr(colour);
    if (s.over) c->SetOverCr(colour);
    if (s.select) c->SetSelectCr(colour);
    if (s.down) c->SetOnLbtDownCr(colour);
    if (s.disable) c->SetDisableCr(colour);
    if (s.focus) c->SetFocusCr(colour);
}

void Place(Fontable* f, UINT format, int vertical, int horizontal)
{
    f->SetFormat(format);
    f->SetVIchi(vertical);
    f->SetHIchi(horizontal);
}

// The frame pen of the framed edits: grey at rest, T1 under the pointer and in focus.
void EditPen(ZControl* target)
{
    Paint(target->GetPenC(), {.def = true}, GetGray2Cr());
    Paint(target->GetPenC(), {.over = true, .focus = true}, T1());
}

// Check boxes and radio buttons: the panel colour, T1 marks, a T2 centre while pressed.
template <class Box>
void CheckMarks(Box* target)
{
    Paint(target->GetFuchiC(), {.over = true, .down = true}, T1());
    Paint(target->GetCheckC(), {.over = true, .select = true}, T1());
    Paint(target->GetNakaC(), {.down = true}, T2());
}

constexpr const char* kSamples[] = {"テスト1", "テスト2", "テスト3", "テスト4", "テスト5", "テスト6"};

// The six sample items in place of what the list held, plain or as unticked check items.
void Samples(ZStringList* items, bool checks)
{
    items->Release();
    items->initialize();
    for (const char* text : kSamples) {
        if (checks) items->CreateCheckElm(text, 0);
        else items->CreateStringElm(text);
    }
}

// The drop-down fields: white at rest and under the pointer, T2 open; a grey frame that
// turns T1; T1 arrows; 10 points from an indent of 5.
template <class Field>
void DropDownField(ZApliElement* apli, Field* target)
{
    Paint(target->GetBackGroundC(), {.def = true, .over = true}, apli->GetWhiteCr());
    target->GetBackGroundC()->SetSelectCr(T2());
    target->GetPenC()->SetDefCr(GetGray2Cr());
    Paint(target->GetPenC(), {.over = true, .select = true}, T1());
    Paint(target->GetPolpenC(), {.over = true, .select = true}, T1());
    Paint(target->GetPolbuckC(), {.over = true, .select = true}, T1());
    target->GetFontable()->SetFontSize(10);
    target->GetFontable()->SetLeftIndent(5);
}

void MenuColours(ZApliElement* apli, ZControl* target)
{
    for (Colorable* c : {target->GetBackGroundC(), target->GetPenC()}) {
        c->SetDefCr(apli->GetMenuCr());
        c->SetOverCr(apli->GetMenuOverCr());
        c->SetSelectCr(apli->GetMenuSelCr());
    }
}
}  // namespace

void InitRadioButton(ZApliElement* apli, ZRadioButtonX* target)
{
    if (!apli || !target) return;
    const COLORREF panel = apli->GetPanelCr();
    Paint(target->GetBackGroundC(),
          {.def = true, .over = true, .select = true, .down = true, .disable = true}, panel);
    Paint(target->GetPenC(), {.def = true, .over = true, .select = true, .down = true}, panel);
    target->GetFontable()->SetFontSize(9);
    CheckMarks(target);
}

void InitLabelPanel(ZApliElement* apli, ZLabelX* target)
{
    if (!apli || !target) return;
    Place(target->GetFontable(), kRightLine, 4, 2);
    target->GetBackGroundC()->SetDefCr(apli->GetPanelCr());
    target->GetPenC()->SetDefCr(apli->GetPanelCr());
    target->GetFontable()->SetFontSize(9);
}

void InitButtonPanel(ZApliElement* apli, ZButtonX* target)
{
    if (!apli || !target) return;
    target->GetBackGroundC()->SetDefCr(apli->GetPanelCr());
    target->GetFuchiC()->SetFocusCr(T1());
}

void InitColorEditBox(ZApliElement* apli, ZColorEditBox* target)
{
    if (!apli || !target) return;
    EditPen(target);
    target->GetBackGroundC()->SetDisableCr(apli->GetPanelCr());
}

void InitCheckBox(ZApliElement* apli, ZCheckBoxX* target)
{
    if (!apli || !target) return;
    const COLORREF panel = apli->GetPanelCr();
    const States four{.def = true, .over = true, .select = true, .down = true};
    Paint(target->GetBackGroundC(), four, panel);
    Paint(target->GetPenC(), four, panel);
    target->isSelect(0);
    target->GetFontable()->SetLeftIndent(2);
    CheckMarks(target);
}

void InitZIconButtonStrMenuBar(ZApliElement* apli, ZIconButtonXStr* target)
{
    if (!apli || !target) return;
    MenuColours(apli, target);
    target->GetFontable()->GetFontC()->SetDefCr(apli->GetIconBtMenuMojiCr());
}

void InitZIconButtonMenuBar(ZApliElement* apli, ZIconButtonX* target)
{
    if (!apli || !target) return;
    MenuColours(apli, target);
}

void InitZEditComboBox(ZApliElement* apli, ZEditComboBox* target)
{
    if (!apli || !target) return;
    EditPen(target);
    target->GetFontable()->SetFontSize(10);
    target->SetComboPopWidth(target->GetWidth());
    target->SetComboPopHeight(260);
    Samples(target->GetStringList(), false);
    Paint(target->GetPolpenC(), {.over = true, .select = true}, T1());
    Paint(target->GetPolbuckC(), {.over = true, .select = true}, T1());
    target->SetPopUp(apli->GetComboPop());
}

void InitZBitmap(ZApliElement* apli, ZBitmap* target)
{
    if (!apli || !target) return;
    Colorable* bg = target->GetBackGroundC();
    Paint(bg, {.def = true, .over = true, .select = true}, apli->GetWhiteCr());
    bg->SetFocusCr(T2());
    bg->SetDisableCr(apli->GetPanelCr());
    Colorable* pen = target->GetPenC();
    EditPen(target);
    pen->SetSelectCr(T2());
    pen->SetDisableCr(apli->GetGray2Cr());
}

void InitEditBoxSen(ZApliElement* apli, ZEditBoxSen* target)
{
    if (!apli || !target) return;
    EditPen(target);
    Place(target->GetFontable(), kLeftLine, 4, 0);
}

void InitZColorItem(ZApliElement* apli, ZColorItem* target)
{
    if (!apli || !target) return;
    Paint(target->GetBackGroundC(), {.def = true, .over = true, .select = true},
          apli->GetPanelCr());
    Colorable* pen = target->GetPenC();
    pen->SetDefCr(GetGray2Cr());
    pen->SetOverCr(T1());
    pen->SetSelectCr(T2());
}

void InitUpDownButton(ZApliElement* apli, ZUpDownBt* target)
{
    if (!apli || !target) return;
    for (ZUpDownBtElement* button : {target->GetSmallButton(), target->GetLargeButton()}) {
        Paint(button->GetPenC(), {.over = true, .select = true}, T1());
        button->GetBackGroundC()->SetOverCr(apli->GetWhiteCr());
        button->GetBackGroundC()->SetSelectCr(T2());
        Paint(button->GetPolpenC(), {.over = true, .select = true}, T1());
        Paint(button->GetPolbuckC(), {.over = true, .select = true}, T1());
    }
}

void InitComboBox(ZApliElement* apli, ZComboBoxX* target)
{
    if (!apli || !target) return;
    DropDownField(apli, target);
    target->SetComboPopWidth(target->GetWidth());
    target->SetComboPopHeight(360);
    Samples(target->GetStringList(), false);
    target->SetPopUp(apli->GetComboPop());
}

void InitComboCheckBox(ZApliElement* apli, ZComboBoxX* target)
{
    if (!apli || !target) return;
    DropDownField(apli, target);
    target->SetComboPopWidth(target->GetWidth());
    target->SetComboPopHeight(260);
    Samples(target->GetStringList(), true);
    target->SetPopUp(apli->GetComboCheckPop());
}

void InitCarender(ZApliElement* apli, ZCarenderBox* target)
{
    if (!apli || !target) return;
    DropDownField(apli, target);
    target->SetCarenderPop(apli->GetCarenderPop());
}

void InitZTabX(ZApliElement* apli, ZTabX* target)
{
    if (!apli || !target) return;
    Colorable* bg = target->GetBackGroundC();
    bg->SetDefCr(apli->GetTabDefCr());
    bg->SetOverCr(apli->GetTabOverCr());
    Paint(bg, {.select = true, .down = true}, apli->GetTabSelectCr());
    Colorable* text = target->GetFontable()->GetFontC();
    text->SetDefCr(apli->GetTabFontDefCr());
    text->SetOverCr(apli->GetTabFontOverCr());
    text->SetSelectCr(apli->GetTabFontSelectCr());
}

void InitZTabB(ZApliElement* apli, ZTabB* target)
{
    if (!apli || !target) return;
    Colorable* bg = target->GetBackGroundC();
    bg->SetDefCr(apli->GetBTabDefCr());
    bg->SetOverCr(apli->GetBTabOverCr());
    bg->SetSelectCr(apli->GetBTabSelectCr());
    target->GetPenC()->SetDefCr(apli->GetBTabPenDefCr());
    target->GetPenC()->SetSelectCr(apli->GetBTabPenSelectCr());
    Colorable* text = target->GetFontable()->GetFontC();
    text->SetDefCr(apli->GetBTabFontDefCr());
    text->SetOverCr(apli->GetBTabFontOverCr());
    text->SetSelectCr(apli->GetBTabFontSelectCr());
}

// ---- label and multi-line edit elements ----

void InitLabelElmPanel(ZApliElement* apli, ZPanelLabelElement* target)
{
    if (!apli || !target) return;
    Place(target->GetFontable(), kRightLine, 4, 2);
    target->GetBackGroundC()->SetDefCr(apli->GetPanelCr());
    target->GetPenC()->SetDefCr(GetGray4Cr());
    target->GetFontable()->SetFontSize(9);
}

void InitMultiLineEditElm(ZApliElement* apli, ZPanelMultiLineEditElement* target)
{
    if (!apli || !target) return;
    Paint(target->GetPenC(), {.def = true}, GetGray2Cr());
    Paint(target->GetPenC(), {.over = true, .focus = true}, T1());
    target->GetBackGroundC()->SetFocusCr(T2());
    target->GetFontable()->SetFormat(DT_EDITCONTROL | DT_WORDBREAK);
    target->GetFontable()->SetLeftIndent(2);
}

void InitEditElm(ZApliElement* apli, ZPanelEditElement* target)
{
    if (!apli || !target) return;
    Paint(target->GetPenC(), {.def = true}, GetGray2Cr());
    Paint(target->GetPenC(), {.over = true, .focus = true}, T1());
    Place(target->GetFontable(), kLeftLine, 4, 0);
    target->GetFontable()->SetLeftIndent(2);
}

// ---- check boxes, radio buttons, combos and date fields of a canvas panel ----

namespace {
template <class Box>
void CheckElement(ZApliElement* apli, Box* target)
{
    const States four{.def = true, .over = true, .select = true, .down = true};
    Paint(target->GetBackGroundC(), four, apli->GetPanelCr());
    Paint(target->GetPenC(), four, apli->GetPanelCr());
    target->GetFontable()->SetLeftIndent(2);
    Paint(target->GetFuchiC(), {.over = true, .down = true, .focus = true}, T1());
    Paint(target->GetCheckC(), {.over = true, .select = true, .focus = true}, T1());
    Paint(target->GetNakaC(), {.down = true, .focus = true}, T2());
    Place(target->GetFontable(), kLeftLine, 4, 0);
}
}  // namespace

void InitCheckBoxElm(ZApliElement* apli, ZPanelCheckBoxElement* target)
{
    if (!apli || !target) return;
    CheckElement(apli, target);
}

void InitRadioButtonElm(ZApliElement* apli, ZPanelRadioButtonElement* target)
{
    if (!apli || !target) return;
    CheckElement(apli, target);
    target->isSelect(0);
}

// The face every drop-down element shares: a white box with a grey frame, theme colour 2
// when chosen or focused, frame and arrow in theme colour 1 when lit.
template <class Element>
void ComboFace(ZApliElement* apli, Element* target)
{
    Paint(target->GetBackGroundC(), {.def = true, .over = true}, apli->GetWhiteCr());
    Paint(target->GetBackGroundC(), {.select = true, .focus = true}, T2());
    target->GetPenC()->SetDefCr(GetGray2Cr());
    const States lit{.over = true, .select = true, .focus = true};
    Paint(target->GetPenC(), lit, T1());
    Paint(target->GetPolpenC(), lit, T1());
    Paint(target->GetPolbuckC(), lit, T1());
}

void InitComboBoxElm(ZApliElement* apli, ZPanelComboBoxElement* target)
{
    if (!apli || !target) return;
    ComboFace(apli, target);
    target->GetFontable()->SetFontSize(10);
    target->GetFontable()->SetLeftIndent(0);
    target->SetComboPopWidth(target->GetWidth());
    target->SetComboPopHeight(360);
    Samples(target->GetStringList(), false);
}

// ---- date fields and the combo kinds beside the plain combo ----

void InitCarenderElm(ZApliElement* apli, ZPanelCarenderElement* target)
{
    if (!apli || !target) return;
    ComboFace(apli, target);
    target->GetFontable()->SetFontSize(10);
    target->GetFontable()->SetLeftIndent(5);
    Place(target->GetFontable(), kLeftLine, 4, 0);
    target->SetSeparator("-");
}

void InitEditComboElm(ZApliElement* apli, ZPanelEditComboElement* target)
{
    if (!apli || !target) return;
    ComboFace(apli, target);
    target->GetPenC()->SetSelectionCr(GetGray2Cr());
    target->GetFontable()->SetFontSize(10);
    target->GetFontable()->SetLeftIndent(5);
    target->SetComboPopWidth(target->GetWidth());
    target->SetComboPopHeight(360);
    Samples(target->GetStringList(), false);
}

// ---- button and up-down elements ----

void InitButtonElmPanel(ZApliElement* apli, ZPanelButtonElement* target)
{
    if (!apli || !target) return;
    target->GetBackGroundC()->SetDefCr(apli->GetPanelCr());
    Paint(target->GetFuchiC(), {.focus = true}, T1());
    Paint(target->GetFuchiC(), {.disable = true}, GetGray2Cr());
    target->GetFontable()->GetFontC()->SetDefCr(0x383838);
}

void InitUpDownButtonElm(ZApliElement* apli, ZPanelUpDownBtElement* target)
{
    if (!apli || !target) return;
    Paint(target->GetPenC(), {.def = true}, GetGray2Cr());
    Paint(target->GetPenC(), {.over = true, .select = true}, T1());
    target->GetBackGroundC()->SetOverCr(apli->GetWhiteCr());
    target->GetBackGroundC()->SetSelectCr(T2());
    Paint(target->GetPolpenC(), {.over = true, .select = true}, T1());
    Paint(target->GetPolbuckC(), {.over = true, .select = true}, T1());
}

// ---- table cells of a canvas spreadsheet ----

void InitTableEditElm(ZApliElement* apli, ZPanelTableEditElement* target)
{
    if (!apli || !target) return;
    target->GetPenC()->SetDefCr(GetGray2Cr());
    target->GetPenC()->SetOverCr(T2());
    target->GetPenC()->SetFocusCr(T1());
    Place(target->GetFontable(), kLeftLine, 4, 0);
    target->GetFontable()->SetLeftIndent(2);
}
