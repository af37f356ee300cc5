/*
 * Lends one pop-up to several controls in turn: an opener takes it over, fills it, places it and
 * starts the roll-down on ZPOPUP_ROLL_TIMER. Taking over and collapsing stop that same timer.
 * Showing, hiding and timing are skipped while the pop-up has no window.
 */
#include "controls/ComboOpening.h"

#include "ZComboPopup.h"
#include "ZScrollControl.h"

namespace combo {

// A roll-down started for the last opener would go on moving the pop-up under the new one.
void Retarget(ZPopupControl& pop, ZControl* opener)
{
    // Reported while the old listener is still set; after SetListener the loss would go to the new
    // opener.
    pop.OnKillFocus(pop.GetHWND(), 0, 0);
    if (pop.GetHWND()) KillTimer(pop.GetHWND(), ZPOPUP_ROLL_TIMER);
    pop.SetListener(opener);
}

void FillRows(ZComboPopup& pop, ZStringList* items, int rowHeight)
{
    pop.SetRowHeight(rowHeight);
    pop.SetStringList(items);
    pop.SetStartRow(0);
    pop.SetMovingRow(0);
}

void Place(ZPopupControl& pop, const Placement& p)
{
    pop.SetComboPopHeight(p.popHeight);
    pop.SetMaxHeight(p.maxHeight);
    pop.SetUeSlideBl(p.upwards ? 1 : 0);
    pop.SetComboPopWidth(p.width);
    pop.SetComboPoint(p.anchor);
}

void RollDown(ZPopupControl& pop, int interval, bool focus)
{
    HWND hwnd = pop.GetHWND();
    if (!hwnd) return;
    ShowWindow(hwnd, SW_SHOW);
    // A timer with the same id on the same window is replaced, so a second call restarts the
    // interval.
    SetTimer(hwnd, ZPOPUP_ROLL_TIMER, static_cast<UINT>(interval), nullptr);
    if (focus) SetFocus(hwnd);
}

// A roll-down still under way would grow the pop-up again after the collapse.
void Collapse(ZPopupControl& pop, POINT at, int width, bool hide)
{
    HWND hwnd = pop.GetHWND();
    if (!hwnd) return;
    KillTimer(hwnd, ZPOPUP_ROLL_TIMER);
    if (hide) ShowWindow(hwnd, SW_HIDE);
    pop.Move(at.x, at.y, width, 0, TRUE);
}

void CollapseList(ZComboPopup& pop, POINT at, int width, bool hide)
{
    Collapse(pop, at, width, hide);
    ZVerticalScroll* bar = pop.GetVertScroll();
    if (!bar->GetHWND()) return;
    if (hide) ShowWindow(bar->GetHWND(), SW_HIDE);
    // With a width of 150 and a bar 17 wide, the bar starts at x 133.
    bar->Move(width - bar->GetWidth(), 0, bar->GetWidth(), 0, TRUE);
}

void Renew(ZComboPopup& pop)
{
    pop.GetVertScroll()->SetSriderPosition(1);  // kept within the bar's range
    pop.SetMovingRow(0);
    pop.SetStartRow(0);
}

void ClearItems(ZComboPopup& pop, ZStringList* items)
{
    ZStringList* shown = pop.GetStringList();
    pop.SetStringList(items);
    // Works on the list the pop-up holds, hence the swap around it.
    pop.InitStringList();
    pop.SetStringList(shown);
    if (shown != items) return;
    pop.Draw();
    if (pop.GetHWND()) InvalidateRect(pop.GetHWND(), nullptr, TRUE);
}

}  // namespace combo
