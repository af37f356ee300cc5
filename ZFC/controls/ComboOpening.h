// Inside the library only: how a control borrows a shared list pop-up (ZPopupControl,
// ZComboPopup) and gives it back, in the order every opener keeps:
//
//     combo::Retarget(*pop, this);           // the last listener hears of its loss first
//     isSelect(1);                           // so that this opener's own flag survives it
//     combo::FillRows(*pop, items, rowHeight);
//     combo::Place(*pop, placement);
//     combo::RollDown(*pop, interval, true);  // or the opener rolls it on its own timer
//
// Closing is the opener's: Collapse (or CollapseList with the scroll bar) to height 0 at
// the anchor, hidden when the pop-up lost the focus.
#pragma once

#include <windows.h>

class ZComboPopup;
class ZControl;
class ZPopupControl;
class ZStringList;

namespace combo {

// Where the opened pop-up hangs and how far it rolls.
struct Placement {
    int popHeight = 100;  // the opener's pop-up height setting
    int maxHeight = 100;  // the height it rolls to
    int width = 150;
    bool upwards = false;
    POINT anchor{0, 0};  // screen coordinates: the top edge, or the bottom edge upwards
};

// The pop-up's last listener hears that it lost it (the pop-up's OnKillFocus with its own
// window) and a roll-down under way stops; then `opener` becomes its only listener.
void Retarget(ZPopupControl& pop, ZControl* opener);
// The rows of `items` at `rowHeight`, the first one visible and highlighted.
void FillRows(ZComboPopup& pop, ZStringList* items, int rowHeight);
// Height setting, roll target, width, direction and anchor.
void Place(ZPopupControl& pop, const Placement& p);
// Shows the pop-up and starts its own roll-down timer; with `focus` it takes the keyboard
// focus.
void RollDown(ZPopupControl& pop, int interval, bool focus);
// Stops a roll-down under way and moves the pop-up to height 0 at `at` in `width`, hidden
// when `hide`.
void Collapse(ZPopupControl& pop, POINT at, int width, bool hide);
// The same, and the list's scroll bar to height 0 at the pop-up's right edge.
void CollapseList(ZComboPopup& pop, POINT at, int width, bool hide);
// The scroll bar back at its first position, the first row visible and highlighted.
void Renew(ZComboPopup& pop);
// Resets the items' own state (the ticks of a check list) of `items` only, and redraws
// the pop-up when it shows them: the shared pop-up may show another control's items now.
void ClearItems(ZComboPopup& pop, ZStringList* items);

}  // namespace combo
