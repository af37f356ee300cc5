/*
 * Implements a drop-down list whose rows have check boxes, so that several can be ticked while it
 * stays open. Painting a highlighted row leaves its text in selectStr, and the click and menu
 * handlers find the row again through SelectedItem. A handler that changes ticks then follows one
 * order: set the ticks, Refresh, and TellListener with the joined text of the ticked rows.
 */
#include <string>
#include <vector>

#include "ZComboPopup.h"
#include "ZPainter.h"
#include "ZSjisText.h"
#include "ZStringList.h"
#include "controls/PopupSteps.h"
#include "core/ZLibraryState.h"

namespace {
// The check box square of a row, in the check-box colours: frame 0xE0E0E0, fill white,
// tick 0xB2B2B2.
void DrawTick(HDC dc, int left, int top, bool ticked)
{
    RECT box{left, top, left + 14, top + 14};
    DrawCheckBox(dc, &box, 0xE0E0E0, 0xFFFFFF, 0xB2B2B2, ticked ? 1 : 0);
}

// Gives null for a null element as well as for another kind of element, so the result of
// SelectedItem can be passed in unchecked.
ZStringCheckElement* AsCheck(ZStringElement* e) { return dynamic_cast<ZStringCheckElement*>(e); }
}  // namespace

ZComboCheckPopup::ZComboCheckPopup(char* caption, int left, int top, int width, int height)
    : ZComboPopup(caption, left, top, width, height)
{
}

void ZComboCheckPopup::Show(HWND owner, int id) { ShowPopup("ZComboCheckPopup", owner, id); }

void ZComboCheckPopup::DrawRow(HDC dc, ZStringElement* item, RECT row, bool highlighted)
{
    ZStringCheckElement* check = AsCheck(item);
    // A row that is not a check element still gets a box, drawn unticked.
    DrawTick(dc, row.left + 2, row.top + 2, check && check->GetChecked());
    RECT text = row;
    // 18 is the 2 pixel margin, the 14 pixel box and a 2 pixel gap.
    text.left += 18;
    DrawTextA(dc, item->GetStr(), -1, &text, GetFontable()->GetFormat());
    if (highlighted) sjis::Copy(selectStr, sizeof selectStr, item->GetStr());
}

// The caller's buffer must hold at least 260 bytes, the limit given to the copy. Without a list
// the joined text is built from no rows.
void ZComboCheckPopup::GetSelectStr(char* out)
{
    std::vector<std::string> ticked;
    if (ZStringList* list = GetStringList())
        for (ZStringElement* e = list->GetFirstStringElm(); e; e = e->GetNextStringElm())
            if (ZStringCheckElement* check = AsCheck(e); check && check->GetChecked())
                ticked.push_back(e->GetStr());
    sjis::Copy(out, 260, popup::JoinTicked(ticked).c_str());
}

// Only clears the ticks: a pop-up already on screen needs a Refresh, and the listener is not told.
void ZComboCheckPopup::InitStringList()
{
    if (ZStringList* list = GetStringList())
        for (ZStringElement* e = list->GetFirstStringElm(); e; e = e->GetNextStringElm())
            if (ZStringCheckElement* check = AsCheck(e)) check->SetChecked(0);
}

void ZComboCheckPopup::TellListener()
{
    char joined[260] = {};
    GetSelectStr(joined);
    // A listening control comes first; the listener element gets the text only when there is no
    // control.
    if (ZControl* control = GetListenerCtrl()) {
        control->SetCaption(joined);
    } else if (ZPopupListenerElm* element = GetListenerElm()) {
        element->ShowPopupText(joined);
    }
}

// A click ticks or unticks the row and the pop-up stays open.
LRESULT ZComboCheckPopup::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    ZStringCheckElement* check = AsCheck(SelectedItem());
    if (!check) return 0;
    check->SetChecked(!check->GetChecked());
    Refresh(hwnd);
    TellListener();
    return 0;
}

LRESULT ZComboCheckPopup::OnRButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    // The menu is loaded for this one click and destroyed after tracking ends. TrackPopupMenu
    // needs a drop-down menu, hence submenu 0, and the choice comes back to this window as
    // WM_COMMAND.
    HMENU menu = LoadMenuA(ZfcModule(), MAKEINTRESOURCEA(rMenu));
    if (!menu) return 0;
    POINT at{};
    GetCursorPos(&at);
    TrackPopupMenu(GetSubMenu(menu, 0), TPM_LEFTBUTTON, at.x + 10, at.y + 10, 0, hwnd, nullptr);
    DestroyMenu(menu);
    return 0;
}

// Gives the other rows on one side the selected row's tick state. With rows A, B, C, D and C
// selected, "after" changes D, running to the end of the list, while the other way changes A and B
// and stops at C.
void ZComboCheckPopup::CopyTick(bool after)
{
    ZStringCheckElement* from = AsCheck(SelectedItem());
    if (!from) return;
    ZStringElement* e = after ? from->GetNextStringElm() : GetStringList()->GetFirstStringElm();
    for (; e && e != from; e = e->GetNextStringElm())
        if (ZStringCheckElement* check = AsCheck(e)) check->SetChecked(from->GetChecked());
}

LRESULT ZComboCheckPopup::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ZCOMBOPOPUP_SCROLL: return ZComboPopup::OnCommand(hwnd, wParam, lParam);
    case ZCOMBOCHECK_SAME_BELOW:
    case ZCOMBOCHECK_SAME_ABOVE:
        if (!SelectedItem()) return 0;
        CopyTick(LOWORD(wParam) == ZCOMBOCHECK_SAME_BELOW);
        Refresh(hwnd);
        TellListener();
        return 0;
    // This choice is not handled here but handed on unchanged, and the answer of commandCtrl's
    // window becomes the result.
    case ZCOMBOCHECK_SAME_BY_NUMBER:
        if (commandCtrl && commandCtrl->GetHWND())
            return SendMessageA(commandCtrl->GetHWND(), WM_COMMAND, wParam, lParam);
        return 0;
    default: return 0;
    }
}
