// The edit combo (typing in the shared edit, choosing from the shared list) and the font
// combo (a pen sample instead of the caption).
#include "ZPanelEditComboElement.h"

#include <cstring>

#include "ZComboPopup.h"
#include "ZEditInCanpus.h"
#include "ZPainter.h"
#include "ZStringList.h"
#include "core/GdiScopes.h"
#include "elements/ElementSeams.h"

namespace {
constexpr int kMenuClear = 256;  // "削除"

int HeightOf(HWND hwnd)
{
    RECT r{};
    if (!hwnd || !GetWindowRect(hwnd, &r)) return 0;
    return r.bottom - r.top;
}

}  // namespace

// ---- the edit combo ----

ZPanelEditComboElement::ZPanelEditComboElement()
{
    SetMyClassName("ZPanelEditComboElement");
}

ZPanelEditComboElement::~ZPanelEditComboElement()
{
    // The shared pop-up and edit must not report to a deleted element.
    if (drop.popup && drop.popup->GetListenerElm() == this) drop.popup->InitElm();
    if (zEdit && zEdit->GetListenerElm() == this) zEdit->SetListenerElm(nullptr);
}

void ZPanelEditComboElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelEditComboElement");
}

// The shared edit is open for this field (another field may hold it).
bool ZPanelEditComboElement::Editing() const
{
    return zEdit && zEdit->GetListenerElm() == this && HeightOf(zEdit->GetHWND()) > 0;
}

void ZPanelEditComboElement::TellChange()
{
    const char* prev = GetPrevCaption();
    if (!GetListener() || !prev || std::strcmp(prev, PeekCaption()) == 0) return;
    TellListener(ZELEMENT_VALUE_CHANGED);
    PreparePrevCaption();
}

void ZPanelEditComboElement::OpenList()
{
    // An edit under way would take the focus back from the list and close it.
    if (drop.popup && Editing()) isFocus(0);
    drop.Open(*this);
}

void ZPanelEditComboElement::isFocus(int f)
{
    if (f) {
        ZPanelControlElement::isFocus(1);
        if (!zEdit) return;
        const RECT r = ZComboDropList::ScrolledRect(*this);
        editX = r.left + 1;
        editY = r.top + 1;
        zEdit->SetListenerElm(this);
        zEdit->Move(editX, editY, GetWidth() - 2, GetHeight() - 2, TRUE);
        Fontable* its = zEdit->GetFontable();
        its->SetFontSize(GetFontable()->GetFontSize());
        its->SetFontWeight(GetFontable()->GetFontWeight());
        its->SetFontMenu(GetFontable()->GetFontMenu());
        PreparePrevCaption();
        if (zEdit->GetHWND()) SetFocus(zEdit->GetHWND());
        zEdit->Fontinitialize();
        return;
    }
    ZPanelControlElement::isFocus(0);
    if (!Editing()) {
        TellCanvas(ZELEMENT_FOCUS_MOVED);
        TellChange();
        return;
    }
    // The edit writes its text into this field as it loses the focus.
    if (GetHWND()) SetFocus(GetHWND());
    TellChange();
    zEdit->Move(editX, editY, GetWidth() - 2, 0, TRUE);
    zEdit->SetListenerElm(nullptr);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
}

void ZPanelEditComboElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    RECT r = ZComboDropList::ScrolledRect(*this);
    DrawZComboBoxX(dc, &r, GetPenC(), GetBackGroundC(), GetPolpenC(), GetPolbuckC(),
                   GetFontable(), PeekCaption(), isOnLbtDown(), isMouseOver(), isEnable(),
                   isFocus(), isSelection(), GetCaptionSizeFitBl(), GetInitLabel(),
                   GetInitLabelCr());
}

void ZPanelEditComboElement::DrawElementBack()
{
    ZPanelControlElement::DrawElementBack();
    DrawPoligon();
}

void ZPanelEditComboElement::DrawPoligon() { drop.DrawArrow(*this); }

LRESULT ZPanelEditComboElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    const ZComboDropList::Zone zone = ZComboDropList::PointerZone(*this, host, editRight);
    ReleaseCapture();
    if (zone == ZComboDropList::Zone::Edit) isFocus(1);
    else if (zone == ZComboDropList::Zone::List) OpenList();
    return 0;
}

LRESULT ZPanelEditComboElement::OnKeyDown(HWND, WPARAM key, LPARAM)
{
    if (key == VK_RETURN && isFocus() && isEnable()) OpenList();
    return 0;
}

LRESULT ZPanelEditComboElement::OnLButtonUp(HWND host, WPARAM, LPARAM l)
{
    if (!isEnable() || !drop.FromPopup(l)) return 0;
    SetCaption(drop.popup->GetSelectStr());
    if (host) InvalidateRect(host, nullptr, FALSE);
    drop.Collapse(*this);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    TellChange();
    return 0;
}

LRESULT ZPanelEditComboElement::OnSetFocus(HWND, WPARAM, LPARAM)
{
    isFocus(1);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    return 0;
}

LRESULT ZPanelEditComboElement::OnKillFocus(HWND, WPARAM, LPARAM l)
{
    // Only the flag: ending an edit is for the edit's own report below.
    ZPanelControlElement::isFocus(0);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    if (drop.FromPopup(l)) {
        isSelect(0);
        drop.Collapse(*this);
        TellCanvas(ZELEMENT_FOCUS_MOVED);
        TellChange();
    } else if (zEdit && zEdit->GetHWND() && reinterpret_cast<HWND>(l) == zEdit->GetHWND()) {
        isFocus(0);
    }
    return 0;
}

LRESULT ZPanelEditComboElement::OnRButtonUp(HWND host, WPARAM, LPARAM)
{
    elementseam::TrackMenu(host, rMenu, rSakujyo && isEnable() ? 0 : kMenuClear);
    return 0;
}

// ---- the font combo ----

ZPanelFontComboBoxElement::ZPanelFontComboBoxElement()
{
    SetMyClassName("ZPanelFontComboBoxElement");
}

ZPanelFontComboBoxElement::~ZPanelFontComboBoxElement() = default;

void ZPanelFontComboBoxElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelFontComboBoxElement");
}

// The date box's painter draws the combo's colours with the text indented on the left
// only and the arrow at the unmoved right edge, which is this field's layout.
void ZPanelFontComboBoxElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    const int left = GetLeft() - GetDrawLeft();
    const int top = GetTop() - GetDrawTop();
    const RECT whole{left, top, left + GetWidth(), top + GetHeight()};
    ZComboPopup* pop = GetPopUp();
    ZStringPenElement* pen = pop ? pop->GetSelPenElm() : nullptr;
    RECT face = whole;
    DrawZCarenderBox(dc, &face, GetPenC(), GetBackGroundC(), GetPolpenC(), GetPolbuckC(),
                     GetFontable(), pen ? "" : PeekCaption(), isOnLbtDown(), isMouseOver(),
                     isEnable(), isFocus(), isSelection(), nullptr, 0);
    if (!pen) return;
    const int middle = whole.top + (whole.bottom - whole.top) / 2;
    gdi::SelectNew<HPEN> line(
        dc, gdi::Pen(CreatePen(pen->GetPenStyle(), pen->GetPenWidth(), pen->GetPenCr())));
    MoveToEx(dc, whole.left + 5, middle + 1, nullptr);
    LineTo(dc, whole.right - 15, middle + 1);
}
