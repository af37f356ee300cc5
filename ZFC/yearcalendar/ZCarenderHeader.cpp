// The year and month chooser that drives a single-month panel.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZCarenderYearPanel.h"
#include "ZDateText.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZSharedIcons.h"
#include "ZStringList.h"
#include "ZThemeInit.h"
#include "calendar/MonthGrid.h"
#include "core/ControlWindow.h"

namespace {
// The Create calls take a plain char*. The cast only fits the type: a literal passed this way must
// not be written to.
char* Text(const char* s) { return const_cast<char*>(s); }
constexpr UINT kLabelFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_LEFT;
constexpr int kIcon = 16;

// The list is released and initialised again after InitComboBoxElm, so it holds just the items the
// constructor adds next. With the header as listener, a new choice arrives in its OnCommand as
// ZELEMENT_VALUE_CHANGED. The zero position and size are filled in by OnSize.
ZPanelComboBoxElement* MakeCombo(ZCanpusPanelX* header, ZApliElement* apli, const char* caption)
{
    ZPanelComboBoxElement* e = header->CreateZPanelComboBoxElement(Text(""), 0, 0, 0, 0);
    InitComboBoxElm(apli, e);
    ZStringList* list = e->GetStringList();
    list->Release();
    list->initialize();
    e->SetInitCaption(caption);
    e->SetListener(header);
    return e;
}

// All five colour states of ground and line get the same colour, so the label shows no box and
// does not change under the pointer.
ZPanelLabelElement* MakeLabel(ZCanpusPanelX* header, const char* caption, COLORREF back)
{
    ZPanelLabelElement* e = header->CreateZPanelLabelElement(Text(caption), 0, 0, 0, 0);
    e->SetInitCaption(caption);
    e->GetFontable()->SetFormat(kLabelFormat);
    for (Colorable* c : {e->GetBackGroundC(), e->GetPenC()}) {
        c->SetDefCr(back);
        c->SetOverCr(back);
        c->SetSelectCr(back);
        c->SetDisableCr(back);
        c->SetFocusCr(back);
    }
    return e;
}

ZPanelIconButtonElement* MakeButton(ZCanpusPanelX* header, HICON icon, HICON over, COLORREF back)
{
    ZPanelIconButtonElement* e =
        header->CreateZPanelIconButtonElement(Text(""), 0, 0, kIcon, kIcon);
    e->SetDefIcon(icon);
    e->SetOverIcon(over);
    e->SetDefIconWidth(kIcon);
    e->SetDefIconHeight(kIcon);
    for (Colorable* c : {e->GetBackGroundC(), e->GetPenC()}) {
        c->SetDefCr(back);
        c->SetOverCr(back);
        c->SetSelectCr(back);
        c->SetOnLbtDownCr(back);
        c->SetDisableCr(back);
        c->SetFocusCr(back);
    }
    return e;
}
}  // namespace

ZCarenderHeader::ZCarenderHeader(char* caption, int left, int top, int width, int height,
                                 ZApliElement* apli)
    : ZCanpusPanelX(caption, left, top, width, height, apli)
{
    // The ground the header shows is its drawing area's, not the panel's grey under it.
    const COLORREF back = GetCanpusPanelArea()->GetBackGroundC()->GetDefCr();
    const int year = std::atoi(GetNowNen());
    // The list runs from two years back to three years ahead, six entries in all: for 2024 these
    // are 2022 to 2027. The caption starts on the current year.
    nenCb = MakeCombo(this, apli, std::to_string(year).c_str());
    for (int y = year - 2; y <= year + 3; ++y)
        nenCb->GetStringList()->CreateStringElm(std::to_string(y).c_str());
    nenLb = MakeLabel(this, "年", back);
    tsukiCb = MakeCombo(this, apli, GetNowTsuki());
    for (int m = 1; m <= 12; ++m) {
        char item[8];
        // The months are listed with two digits, 01 to 12. The readers use atoi, which works in
        // base ten, so "08" and "8" both give 8.
        std::snprintf(item, sizeof item, "%02d", m);
        tsukiCb->GetStringList()->CreateStringElm(item);
    }
    tsukiLb = MakeLabel(this, "月から", back);
    prevBt = MakeButton(this, GetTemaeIcon(), GetTemaeOnIcon(), back);
    nextBt = MakeButton(this, GetTsugiheIcon(), GetTsugiheOnIcon(), back);
}

ZCarenderHeader::~ZCarenderHeader() = default;

void ZCarenderHeader::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZCarenderHeader", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZCarenderHeader::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base call comes first because the elements are shown inside the drawing area's window,
    // whose handle is read right after it. The two arrows get command ids of their own, by which
    // OnCommand tells them apart.
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    for (ZPanelControlElement* e :
         std::initializer_list<ZPanelControlElement*>{nenCb, nenLb, tsukiCb, tsukiLb})
        e->Show(area, 1);
    prevBt->Show(area, ZCARENDERHEADER_PREV);
    nextBt->Show(area, ZCARENDERHEADER_NEXT);
    return 0;
}

LRESULT ZCarenderHeader::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnSize(hwnd, wParam, lParam);
    // Each element is placed from the right edge of the one before, so the order of these calls
    // matters. The year box spans 10 to 110, its label 115 to 145, the month box 150 to 210, its
    // label 215 to 255, and the arrows start at 260 and 286.
    nenCb->Move(10, 3, 100, 25, 0);
    nenLb->Move(nenCb->GetRight() + 5, 3, 30, 25, 0);
    tsukiCb->Move(nenLb->GetRight() + 5, 3, 60, 25, 0);
    tsukiLb->Move(tsukiCb->GetRight() + 5, 3, 40, 25, 0);
    prevBt->Move(tsukiLb->GetRight() + 5, 8, kIcon, kIcon, 0);
    nextBt->Move(prevBt->GetRight() + 10, 8, kIcon, kIcon, 0);
    Repaint();
    return 0;
}

// Carries the two captions over to the month panel and redraws its grid. The grid's column and row
// marks are cleared first, as they belong to the month shown before. Without a month panel only
// the header is repainted.
void ZCarenderHeader::ShowChosenMonth()
{
    if (monthPanel) {
        ZCarenderDay* grid = monthPanel->GetZCarenderDay();
        grid->SetOnColumn(0);
        grid->SetOnRow(0);
        monthPanel->SetYearMonth(std::atoi(nenCb->PeekCaption()),
                                 std::atoi(tsukiCb->PeekCaption()));
        grid->Draw();
        if (grid->GetHWND()) InvalidateRect(grid->GetHWND(), nullptr, FALSE);
    }
    Repaint();
}

LRESULT ZCarenderHeader::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    const int command = LOWORD(wParam);
    // This pointer is only compared, never followed, so commands whose lParam is something else do
    // no harm.
    const auto* from = reinterpret_cast<ZPanelControlElement*>(lParam);
    if (command == ZELEMENT_VALUE_CHANGED && (from == nenCb || from == tsukiCb) && monthPanel) {
        ShowChosenMonth();
    } else if (command == ZCARENDERHEADER_PREV || command == ZCARENDERHEADER_NEXT) {
        const int year = std::atoi(nenCb->PeekCaption());
        const int month = std::atoi(tsukiCb->PeekCaption());
        // The step works on year and month together because it can cross a year: back from January
        // 2024 is December 2023. Both captions are therefore written before the new month is
        // shown.
        const calendar::Date next = command == ZCARENDERHEADER_PREV
                                        ? calendar::PreviousMonth(year, month)
                                        : calendar::NextMonth(year, month);
        nenCb->SetCaption(std::to_string(next.year).c_str());
        tsukiCb->SetCaption(std::to_string(next.month).c_str());
        ShowChosenMonth();
    }
    // The parent gets each command unchanged, and only after the captions and the month panel have
    // been updated, so what it reads from them is already the new month.
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 0;
}
