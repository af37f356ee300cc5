// The parts the spreadsheet's option pages share.
#include "PageParts.h"

#include "Fontable.h"
#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelButtonElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPropertyPanelCanpusBase.h"
#include "ZSharedObjects.h"
#include "ZStringList.h"
#include "ZThemeInit.h"

namespace pageparts {

namespace {
constexpr UINT kHeadingFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
}

COLORREF PageCr(ZCanpusPanelX* page) { return page->GetBackGroundC()->GetDefCr(); }

// Created with width 0: the heading gets its place and width later, from Layout for the first one
// and from Below for the others.
ZPanelLabelElement* Heading(ZCanpusPanelX* page, const char* text)
{
    ZPanelLabelElement* e = page->CreateZPanelLabelElement(Text(text), 0, 0, 0, kRow);
    e->GetBackGroundC()->SetDefCr(GetGray2Cr());
    Fontable* f = e->GetFontable();
    f->SetFormat(kHeadingFormat);
    f->SetFontWeight(600);
    f->SetLeftIndent(6);
    return e;
}

ZPanelButtonElement* Button(ZCanpusPanelX* page, const char* caption)
{
    ZPanelButtonElement* e = page->CreateZPanelButtonElement(Text(caption), 0, 0, 100, kRow);
    e->SetInitCaption(caption);
    // Uses the page's ground colour as it is at this moment, so set the page's colour before
    // creating buttons.
    e->GetBackGroundC()->SetDefCr(PageCr(page));
    // On the page's ground, but framed: without its frame the button reads as a bare word.
    e->GetPenC()->SetDefCr(GetGray1Cr());
    return e;
}

ZPanelComboBoxElement* Combo(ZCanpusPanelX* page, ZApliElement* apli, const char* caption, int width)
{
    ZPanelComboBoxElement* e = page->CreateZPanelComboBoxElement(Text(caption), 0, 0, width, kRow);
    InitComboBoxElm(apli, e);
    e->SetCaption(caption);
    // The list is released and then initialised again, in that order, so the caller fills it from
    // a fresh start.
    e->GetStringList()->Release();
    e->GetStringList()->initialize();
    e->SetListener(page);
    return e;
}

ZPanelEditElement* Edit(ZCanpusPanelX* page, ZApliElement* apli, const char* caption)
{
    ZPanelEditElement* e = page->CreateZPanelEditElement(Text(caption), 0, 0, 250, kRow);
    InitEditElm(apli, e);
    Colorable* pen = e->GetPenC();
    // Set after InitEditElm, so these frame colours for the default, hover and focus states are
    // the ones that stay.
    pen->SetDefCr(GetGray2Cr());
    pen->SetOverCr(ZApliElement::GetApliThema2Cr());
    pen->SetFocusCr(ZApliElement::GetApliThema1Cr());
    Fontable* f = e->GetFontable();
    f->SetFormat(DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    f->SetLeftIndent(2);
    return e;
}

// Stacks description, execute button and first heading, each top taken from the bottom of the one
// above, so the order of the moves matters. With a client 500 wide and the icon at 20, the button
// starts at 390 and the heading is 470 wide. The client's right edge goes back through right,
// which must not be null.
void Layout(ZPropertyPanelCanpusBase* page, HWND hwnd, ZPanelButtonElement* execute, ZPanelLabelElement* first,
            int* right)
{
    RECT c;
    GetClientRect(hwnd, &c);
    *right = c.right;
    ZPanelLabelElement* description = page->GetSetsumeiLb();
    description->Move(description->GetLeft(), description->GetTop(), 0, 0, 0);
    execute->Move(c.right - 110, description->GetBottom() + 10, 100, kRow, 0);
    const int left = page->GetIConLb()->GetLeft();
    first->Move(left, execute->GetBottom() + 10, c.right - left - 10, kRow, 0);
}

// Copies left, width and height from the first heading, so Layout has to run before it.
void Below(ZPanelLabelElement* heading, ZPanelLabelElement* first, int top)
{
    heading->Move(first->GetLeft(), top, first->GetWidth(), first->GetHeight(), 0);
}

// Call it once the elements are placed: it sets a fixed view of 500 by 700, whatever the client's
// size, and then redraws.
void Finish(ZPropertyPanelCanpusBase* page)
{
    page->SetViewHeight(700);
    page->SetViewWidth(500);
    RedrawPage(page);
}

void RedrawPage(ZCanpusPanelX* page)
{
    ZCanpusPanelXArea* area = page->GetCanpusPanelArea();
    area->Draw();
    // Skipped without a window, because a null handle would invalidate the whole desktop.
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
}

void ToParent(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // A null hwnd or a window without a parent drops the command silently.
    if (hwnd && GetParent(hwnd)) SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
}

}  // namespace pageparts
