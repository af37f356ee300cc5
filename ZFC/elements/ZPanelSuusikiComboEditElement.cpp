/*
 * Adds a drop-down list to the formula cell: an arrow is drawn over the cell, and a press goes to
 * the edit or to the list by the zone the pointer is in. The list answers through OnLButtonUp or
 * OnKillFocus, where drop.FromPopup tells its messages from others by the LPARAM. Both collapse
 * the list and tell the canvas before TellChange compares the caption with the previous one and
 * tells the listener.
 */
#include "ZPanelSuusikiComboEditElement.h"

#include <cstring>

#include "ZComboPopup.h"
#include "ZEdit.h"
#include "controls/ComboOpening.h"
#include "elements/ElementSeams.h"

namespace {
constexpr int kMenuClear = 256;  // "削除"
}  // namespace

ZPanelSuusikiComboEditElement::ZPanelSuusikiComboEditElement()
{
    SetMyClassName("ZPanelSuusikiComboEditElement");
}

ZPanelSuusikiComboEditElement::~ZPanelSuusikiComboEditElement()
{
    // The shared pop-up must not report to a deleted element.
    if (drop.popup && drop.popup->GetListenerElm() == this) drop.popup->InitElm();
}

void ZPanelSuusikiComboEditElement::Show(HWND host, int id)
{
    // The base Show sets its own class name, so this class must set its name afterwards.
    ZPanelSuusikiEditElement::Show(host, id);
    SetMyClassName("ZPanelSuusikiComboEditElement");
}

void ZPanelSuusikiComboEditElement::TellChange()
{
    const char* prev = GetPrevCaption();
    if (!GetListener() || !prev || std::strcmp(prev, PeekCaption()) == 0) return;
    TellListener(ZELEMENT_VALUE_CHANGED);
    PreparePrevCaption();
}

void ZPanelSuusikiComboEditElement::RenewPopup()
{
    if (drop.popup) combo::Renew(*drop.popup);
}

void ZPanelSuusikiComboEditElement::OpenList() { drop.Open(*this); }

void ZPanelSuusikiComboEditElement::Draw(HDC dc)
{
    ZPanelSuusikiEditElement::Draw(dc);
    DrawPoligon();
}

void ZPanelSuusikiComboEditElement::DrawElementBack()
{
    ZPanelSuusikiEditElement::DrawElementBack();
    DrawPoligon();
}

void ZPanelSuusikiComboEditElement::DrawPoligon() { drop.DrawArrow(*this); }

LRESULT ZPanelSuusikiComboEditElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    const ZComboDropList::Zone zone = ZComboDropList::PointerZone(*this, host, stripWidth);
    ReleaseCapture();
    if (zone == ZComboDropList::Zone::Edit) isFocus(1);
    else if (zone == ZComboDropList::Zone::List) OpenList();
    return 0;
}

LRESULT ZPanelSuusikiComboEditElement::OnKeyDown(HWND, WPARAM key, LPARAM)
{
    if (key == VK_RETURN && isFocus() && isEnable()) OpenList();
    return 0;
}

LRESULT ZPanelSuusikiComboEditElement::OnLButtonUp(HWND host, WPARAM, LPARAM l)
{
    if (!isEnable() || !drop.FromPopup(l)) return 0;
    // The caption must be set before TellChange, which finds a change by comparing it with the
    // previous one.
    SetCaption(drop.popup->GetSelectStr());
    if (host) InvalidateRect(host, nullptr, FALSE);
    drop.Collapse(*this);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    TellChange();
    return 0;
}

LRESULT ZPanelSuusikiComboEditElement::OnKillFocus(HWND, WPARAM, LPARAM l)
{
    // The qualified call takes the base version even where isFocus is overridden; the ordinary
    // isFocus(0) below runs when the focus goes to the cell's own edit window.
    ZPanelControlElement::isFocus(0);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    if (drop.FromPopup(l)) {
        isSelect(0);
        drop.Collapse(*this);
        TellCanvas(ZELEMENT_FOCUS_MOVED);
        TellChange();
    } else if (GetZEdit() && GetZEdit()->GetHWND() && reinterpret_cast<HWND>(l) == GetZEdit()->GetHWND()) {
        isFocus(0);
    }
    return 0;
}

LRESULT ZPanelSuusikiComboEditElement::OnRButtonUp(HWND host, WPARAM, LPARAM)
{
    // kMenuClear is passed when rSakujyo is off or the element is disabled, otherwise 0.
    elementseam::TrackMenu(host, rMenu, rSakujyo && isEnable() ? 0 : kMenuClear);
    return 0;
}
