#include "ZPanelSuusikiComboEditElement.h"

#include <algorithm>
#include <cstring>

#include "ZComboPopup.h"
#include "ZEdit.h"
#include "ZStringList.h"
#include "controls/ComboOpening.h"
#include "controls/ComboShared.h"
#include "controls/PainterRules.h"
#include "core/GdiScopes.h"
#include "elements/ElementMenu.h"

namespace {
constexpr int kMenuClear = 256;  // "削除"

// The pointer in the host's client coordinates.
POINT Pointer(HWND host)
{
    POINT p{};
    GetCursorPos(&p);
    if (host) ScreenToClient(host, &p);
    return p;
}
}  // namespace

ZPanelSuusikiComboEditElement::ZPanelSuusikiComboEditElement()
    : polpenC(combo::TriangleColours()), polbuckC(combo::TriangleColours()),
      items(combo::DefaultItems())
{
    SetMyClassName("ZPanelSuusikiComboEditElement");
}

ZPanelSuusikiComboEditElement::~ZPanelSuusikiComboEditElement()
{
    // The shared pop-up must not report to a deleted element.
    if (popup && popup->GetListenerElm() == this) popup->InitElm();
}

void ZPanelSuusikiComboEditElement::Show(HWND host, int id)
{
    ZPanelSuusikiEditElement::Show(host, id);
    SetMyClassName("ZPanelSuusikiComboEditElement");
}

RECT ZPanelSuusikiComboEditElement::ScrolledRect() const
{
    const int left = GetLeft() - GetDrawLeft();
    const int top = GetTop() - GetDrawTop();
    return RECT{left, top, left + GetWidth(), top + GetHeight()};
}

bool ZPanelSuusikiComboEditElement::FromPopup(LPARAM l) const
{
    return popup && popup->GetHWND() && reinterpret_cast<HWND>(l) == popup->GetHWND();
}

void ZPanelSuusikiComboEditElement::TellChange()
{
    const char* prev = GetPrevCaption();
    if (!GetListener() || !prev || std::strcmp(prev, PeekCaption()) == 0) return;
    TellListener(ZELEMENT_VALUE_CHANGED);
    PreparePrevCaption();
}

void ZPanelSuusikiComboEditElement::SetComboPopRowHeight(int h)
{
    rowHeight = h;
    if (popup) popup->SetRowHeight(h);
}

void ZPanelSuusikiComboEditElement::RenewPopup()
{
    if (popup) combo::Renew(*popup);
}

void ZPanelSuusikiComboEditElement::CollapseList()
{
    if (!popup) return;
    const POINT at{anchor.x, anchor.y + (ueSlide ? 0 : GetHeight())};
    combo::CollapseList(*popup, at, popWidth, false);
}

void ZPanelSuusikiComboEditElement::OpenList()
{
    const RECT r = ScrolledRect();
    anchor = POINT{r.left, ueSlide ? r.top : r.bottom};
    if (GetHWND()) ClientToScreen(GetHWND(), &anchor);
    if (!popup) return;
    // The previous listener hears of its loss first (its list closes), then this one.
    popup->OnKillFocus(popup->GetHWND(), 0, 0);
    popup->SetListener(static_cast<ZPanelControlElement*>(this));
    popup->SetComboPopHeight(popHeight);
    popup->SetRowHeight(rowHeight);
    ZStringList* shown = sansyo ? sansyo : items.get();
    popup->SetStringList(shown);
    popup->SetStartRow(0);
    popup->SetMovingRow(0);
    if (popWidth == 0) popWidth = GetWidth();
    curPopHeight = std::min(shown->GetElmCount() * rowHeight, popHeight);
    PreparePrevCaption();
    combo::Place(*popup, combo::Placement{popHeight, curPopHeight, popWidth, ueSlide != 0, anchor});
    combo::RollDown(*popup, rollPeriod, true);
}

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

void ZPanelSuusikiComboEditElement::DrawPoligon()
{
    HDC dc = GetMemHDC();
    if (!dc) return;
    const int right = GetRight() - GetDrawLeft();
    const int middle = GetTop() + GetHeight() / 2 - GetDrawTop();
    POINT arrow[3] = {{right - 7, middle + 1}, {right - 10, middle - 2}, {right - 4, middle - 2}};
    const paint::State s = !isEnable()     ? paint::State::Disabled
                           : isOnLbtDown() ? paint::State::Selected
                           : isSelection() ? paint::State::Default
                           : isFocus()     ? paint::State::Focus
                           : isMouseOver() ? paint::State::Over
                                           : paint::State::Default;
    gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(painter::Colour(polpenC.get(), s)));
    gdi::SelectNew<HBRUSH> brush(dc, gdi::SolidBrush(painter::Colour(polbuckC.get(), s)));
    Polygon(dc, arrow, 3);
}

LRESULT ZPanelSuusikiComboEditElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    const POINT p = Pointer(host);
    ReleaseCapture();
    const RECT r = ScrolledRect();
    if (!(r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom)) return 0;
    if (p.x < r.right - stripWidth) isFocus(1);
    else OpenList();
    return 0;
}

LRESULT ZPanelSuusikiComboEditElement::OnKeyDown(HWND, WPARAM key, LPARAM)
{
    if (key == VK_RETURN && isFocus() && isEnable()) OpenList();
    return 0;
}

LRESULT ZPanelSuusikiComboEditElement::OnLButtonUp(HWND host, WPARAM, LPARAM l)
{
    if (!isEnable() || !FromPopup(l)) return 0;
    SetCaption(popup->GetSelectStr());
    if (host) InvalidateRect(host, nullptr, FALSE);
    CollapseList();
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    TellChange();
    return 0;
}

LRESULT ZPanelSuusikiComboEditElement::OnKillFocus(HWND, WPARAM, LPARAM l)
{
    ZPanelControlElement::isFocus(0);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    if (FromPopup(l)) {
        isSelect(0);
        CollapseList();
        TellCanvas(ZELEMENT_FOCUS_MOVED);
        TellChange();
    } else if (GetZEdit() && GetZEdit()->GetHWND() && reinterpret_cast<HWND>(l) == GetZEdit()->GetHWND()) {
        isFocus(0);
    }
    return 0;
}

LRESULT ZPanelSuusikiComboEditElement::OnRButtonUp(HWND host, WPARAM, LPARAM)
{
    elementmenu::Track(host, rMenu, rSakujyo && isEnable() ? 0 : kMenuClear);
    return 0;
}
