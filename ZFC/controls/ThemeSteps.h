// Inside the library only: the steps the theme initialisers of controls, elements and
// the date box share: the two theme colours, a colour given to chosen states, text
// placement, the sample items and the drop-down field's face.
#pragma once

#include <windows.h>

#include "Colorable.h"
#include "Fontable.h"
#include "ZApliState.h"
#include "ZSharedObjects.h"
#include "ZStringList.h"

namespace theme {

// DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER, with DT_RIGHT for the right-aligned form.
constexpr UINT kLeftLine = 0x8024;
constexpr UINT kRightLine = 0x8026;

inline COLORREF T1() { return ZApliState::GetApliThema1Cr(); }
inline COLORREF T2() { return ZApliState::GetApliThema2Cr(); }

// The states a table row names, each given one colour.
struct States {
    bool def = false, over = false, select = false, down = false, disable = false, focus = false;
};

inline void Paint(Colorable* c, States s, COLORREF colour)
{
    if (s.def) c->SetDefCr(colour);
    if (s.over) c->SetOverCr(colour);
    if (s.select) c->SetSelectCr(colour);
    if (s.down) c->SetOnLbtDownCr(colour);
    if (s.disable) c->SetDisableCr(colour);
    if (s.focus) c->SetFocusCr(colour);
}

inline void Place(Fontable* f, UINT format, int vertical, int horizontal)
{
    f->SetFormat(format);
    f->SetVIchi(vertical);
    f->SetHIchi(horizontal);
}

inline constexpr const char* kSamples[] = {"テスト1", "テスト2", "テスト3",
                                           "テスト4", "テスト5", "テスト6"};

// The six sample items in place of what the list held, plain or as unticked check items.
inline void Samples(ZStringList* items, bool checks)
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
void DropDownField(ZApliState* apli, Field* target)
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

}  // namespace theme
