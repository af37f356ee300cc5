// The theme initialisers of the panel elements, on the steps the controls' initialisers
// use (controls/ThemeSteps.h).
#include "ZThemeInit.h"

#include "ZApliState.h"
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
#include "controls/ThemeSteps.h"

using namespace theme;

// ---- label and multi-line edit elements ----

void InitLabelElmPanel(ZApliState* apli, ZPanelLabelElement* target)
{
    // Either pointer may be null; the element then keeps the colours and font it has.
    if (!apli || !target) return;
    Place(target->GetFontable(), kRightLine, 4, 2);
    // The fill is the panel's own colour, so the label shows no box of its own against it.
    target->GetBackGroundC()->SetDefCr(apli->GetPanelCr());
    target->GetPenC()->SetDefCr(GetGray4Cr());
    target->GetFontable()->SetFontSize(9);
}

void InitMultiLineEditElm(ZApliState* apli, ZPanelMultiLineEditElement* target)
{
    if (!apli || !target) return;
    Paint(target->GetPenC(), {.def = true}, GetGray2Cr());
    // Hover and focus share one pen colour, so the frame does not change when a hovered field
    // takes the focus; the fill set next tells the two apart.
    Paint(target->GetPenC(), {.over = true, .focus = true}, T1());
    target->GetBackGroundC()->SetFocusCr(T2());
    // DT_WORDBREAK wraps lines between words, and DT_EDITCONTROL lays the text out as a multi-line
    // edit control does, leaving out a last line that is only partly visible.
    target->GetFontable()->SetFormat(DT_EDITCONTROL | DT_WORDBREAK);
    target->GetFontable()->SetLeftIndent(2);
}

void InitEditElm(ZApliState* apli, ZPanelEditElement* target)
{
    if (!apli || !target) return;
    Paint(target->GetPenC(), {.def = true}, GetGray2Cr());
    // As in the multi-line field, the frame lights up for hover and focus alike, but here the fill
    // is not touched.
    Paint(target->GetPenC(), {.over = true, .focus = true}, T1());
    Place(target->GetFontable(), kLeftLine, 4, 0);
    target->GetFontable()->SetLeftIndent(2);
}

// ---- check boxes, radio buttons, combos and date fields of a canvas panel ----

namespace {
// Shared by check box and radio button, which only need the same getters. It tests no pointers, so
// the callers do that first.
template <class Box>
void CheckElement(ZApliState* apli, Box* target)
{
    const States four{.def = true, .over = true, .select = true, .down = true};
    // Fill and pen get the same panel colour in these four states, so the element's outline
    // disappears into the panel and only the mark's own parts stand out. Focus is not among the
    // four.
    Paint(target->GetBackGroundC(), four, apli->GetPanelCr());
    Paint(target->GetPenC(), four, apli->GetPanelCr());
    target->GetFontable()->SetLeftIndent(2);
    Paint(target->GetFuchiC(), {.over = true, .down = true, .focus = true}, T1());
    Paint(target->GetCheckC(), {.over = true, .select = true, .focus = true}, T1());
    Paint(target->GetNakaC(), {.down = true, .focus = true}, T2());
    Place(target->GetFontable(), kLeftLine, 4, 0);
}
}  // namespace

void InitCheckBoxElm(ZApliState* apli, ZPanelCheckBoxElement* target)
{
    if (!apli || !target) return;
    CheckElement(apli, target);
}

void InitRadioButtonElm(ZApliState* apli, ZPanelRadioButtonElement* target)
{
    if (!apli || !target) return;
    CheckElement(apli, target);
    // Beyond the shared colours, a radio button is also set to unselected; InitCheckBoxElm leaves
    // the selection as it is. Calling this again on a chosen button therefore clears the choice.
    target->isSelect(0);
}

// The face every drop-down element shares: a white box with a grey frame, theme colour 2
// when chosen or focused, frame and arrow in theme colour 1 when lit.
template <class Element>
void ComboFace(ZApliState* apli, Element* target)
{
    // No null test here either; each caller has made it before the call.
    Paint(target->GetBackGroundC(), {.def = true, .over = true}, apli->GetWhiteCr());
    Paint(target->GetBackGroundC(), {.select = true, .focus = true}, T2());
    target->GetPenC()->SetDefCr(GetGray2Cr());
    // One set of states serves the frame and both arrow colours, so they light up together. A
    // state added here reaches all three.
    const States lit{.over = true, .select = true, .focus = true};
    Paint(target->GetPenC(), lit, T1());
    Paint(target->GetPolpenC(), lit, T1());
    Paint(target->GetPolbuckC(), lit, T1());
}

void InitComboBoxElm(ZApliState* apli, ZPanelComboBoxElement* target)
{
    if (!apli || !target) return;
    ComboFace(apli, target);
    target->GetFontable()->SetFontSize(10);
    target->GetFontable()->SetLeftIndent(0);
    // Taken from the element's width at this moment; a later change of width is not followed, so
    // the element needs its final width before this call.
    target->SetComboPopWidth(target->GetWidth());
    target->SetComboPopHeight(360);
    Samples(target->GetStringList(), false);
}

// ---- date fields and the combo kinds beside the plain combo ----

void InitCarenderElm(ZApliState* apli, ZPanelCarenderElement* target)
{
    if (!apli || !target) return;
    // Only the face is shared with the combos: no drop-down size and no list entries are set for a
    // date field.
    ComboFace(apli, target);
    target->GetFontable()->SetFontSize(10);
    target->GetFontable()->SetLeftIndent(5);
    Place(target->GetFontable(), kLeftLine, 4, 0);
    target->SetSeparator("-");
}

void InitEditComboElm(ZApliState* apli, ZPanelEditComboElement* target)
{
    if (!apli || !target) return;
    ComboFace(apli, target);
    // SetSelectionCr is another setter than the SetSelectCr used for the up-down element, so it
    // stands beside the select state that ComboFace has painted.
    target->GetPenC()->SetSelectionCr(GetGray2Cr());
    target->GetFontable()->SetFontSize(10);
    target->GetFontable()->SetLeftIndent(5);
    // As for the plain combo, the element's width must be final by now.
    target->SetComboPopWidth(target->GetWidth());
    target->SetComboPopHeight(360);
    Samples(target->GetStringList(), false);
}

// ---- button and up-down elements ----

void InitButtonElmPanel(ZApliState* apli, ZPanelButtonElement* target)
{
    if (!apli || !target) return;
    // Only the resting fill is set, to the panel's colour; the edge shows the state, theme colour
    // 1 for focus and grey for disabled.
    target->GetBackGroundC()->SetDefCr(apli->GetPanelCr());
    Paint(target->GetFuchiC(), {.focus = true}, T1());
    Paint(target->GetFuchiC(), {.disable = true}, GetGray2Cr());
    // A dark grey, 56 in each of red, green and blue, so the byte order of COLORREF makes no
    // difference.
    target->GetFontable()->GetFontC()->SetDefCr(0x383838);
}

void InitUpDownButtonElm(ZApliState* apli, ZPanelUpDownBtElement* target)
{
    if (!apli || !target) return;
    Paint(target->GetPenC(), {.def = true}, GetGray2Cr());
    Paint(target->GetPenC(), {.over = true, .select = true}, T1());
    // Only the hover and chosen fills are set; the resting fill keeps the value it had.
    target->GetBackGroundC()->SetOverCr(apli->GetWhiteCr());
    target->GetBackGroundC()->SetSelectCr(T2());
    Paint(target->GetPolpenC(), {.over = true, .select = true}, T1());
    Paint(target->GetPolbuckC(), {.over = true, .select = true}, T1());
}

// ---- table cells of a canvas spreadsheet ----

void InitTableEditElm(ZApliState* apli, ZPanelTableEditElement* target)
{
    if (!apli || !target) return;
    target->GetPenC()->SetDefCr(GetGray2Cr());
    // Hover and focus differ here, unlike in the edit fields, so the cell being edited stands out
    // from the one under the mouse.
    target->GetPenC()->SetOverCr(T2());
    target->GetPenC()->SetFocusCr(T1());
    Place(target->GetFontable(), kLeftLine, 4, 0);
    target->GetFontable()->SetLeftIndent(2);
}
