// The edit combo (typing in the shared edit, choosing from the shared list) and the font
// combo (a pen sample instead of the caption).
#include "ZPanelEditComboElement.h"

#include <algorithm>
#include <cstring>

#include "ZComboPopup.h"
#include "ZEditInCanpus.h"
#include "ZPainter.h"
#include "ZStringList.h"
#include "controls/ComboOpening.h"
#include "controls/ComboShared.h"
#include "controls/PainterRules.h"
#include "core/GdiScopes.h"
#include "elements/ElementMenu.h"

namespace {
constexpr int kMenuClear = 256;  // "削除"

int HeightOf(HWND hwnd)
{
    RECT r{};
    if (!hwnd || !GetWindowRect(hwnd, &r)) return 0;
    return r.bottom - r.top;
}

// The pointer in the host's client coordinates.
POINT Pointer(HWND host)
{
    POINT p{};
    GetCursorPos(&p);
    if (host) ScreenToClient(host, &p);
    return p;
}
}  // namespace

// ---- the edit combo ----

ZPanelEditComboElement::ZPanelEditComboElement()
    : polpenC(combo::TriangleColours()), polbuckC(combo::TriangleColours()),
      items(combo::DefaultItems())
{
    SetMyClassName("ZPanelEditComboElement");
}

ZPanelEditComboElement::~ZPanelEditComboElement()
{
    // The shared pop-up and edit must not report to a deleted element.
    if (popup && popup->GetListenerElm() == this) popup->InitElm();
    if (zEdit && zEdit->GetListenerElm() == this) zEdit->SetListenerElm(nullptr);
}

void ZPanelEditComboElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelEditComboElement");
}

RECT ZPanelEditComboElement::ScrolledRect() const
{
    const int left = GetLeft() - GetDrawLeft();
    const int top = GetTop() - GetDrawTop();
    return RECT{left, top, left + GetWidth(), top + GetHeight()};
}

bool ZPanelEditComboElement::FromPopup(LPARAM l) const
{
    return popup && popup->GetHWND() && reinterpret_cast<HWND>(l) == popup->GetHWND();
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

void ZPanelEditComboElement::SetComboPopRowHeight(int h)
{
    rowHeight = h;
    if (popup) popup->SetRowHeight(h);
}

void ZPanelEditComboElement::CollapseList()
{
    if (!popup) return;
    const POINT at{anchor.x, anchor.y + (ueSlide ? 0 : GetHeight())};
    combo::CollapseList(*popup, at, popWidth, false);
}

void ZPanelEditComboElement::OpenList()
{
    const RECT r = ScrolledRect();
    anchor = POINT{r.left, ueSlide ? r.top : r.bottom};
    if (GetHWND()) ClientToScreen(GetHWND(), &anchor);
    if (!popup) return;
    // An edit under way would take the focus back from the list and close it.
    if (Editing()) isFocus(0);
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

void ZPanelEditComboElement::isFocus(int f)
{
    if (f) {
        ZPanelControlElement::isFocus(1);
        if (!zEdit) return;
        const RECT r = ScrolledRect();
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
    RECT r = ScrolledRect();
    DrawZComboBoxX(dc, &r, GetPenC(), GetBackGroundC(), polpenC.get(), polbuckC.get(),
                   GetFontable(), PeekCaption(), isOnLbtDown(), isMouseOver(), isEnable(),
                   isFocus(), isSelection(), GetCaptionSizeFitBl(), GetInitLabel(),
                   GetInitLabelCr());
}

void ZPanelEditComboElement::DrawElementBack()
{
    ZPanelControlElement::DrawElementBack();
    DrawPoligon();
}

void ZPanelEditComboElement::DrawPoligon()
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

LRESULT ZPanelEditComboElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    const POINT p = Pointer(host);
    ReleaseCapture();
    const RECT r = ScrolledRect();
    if (!(r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom)) return 0;
    if (p.x < r.right - editRight) isFocus(1);
    else OpenList();
    return 0;
}

LRESULT ZPanelEditComboElement::OnKeyDown(HWND, WPARAM key, LPARAM)
{
    if (key == VK_RETURN && isFocus() && isEnable()) OpenList();
    return 0;
}

LRESULT ZPanelEditComboElement::OnLButtonUp(HWND host, WPARAM, LPARAM l)
{
    if (!isEnable() || !FromPopup(l)) return 0;
    SetCaption(popup->GetSelectStr());
    if (host) InvalidateRect(host, nullptr, FALSE);
    CollapseList();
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
    if (FromPopup(l)) {
        isSelect(0);
        CollapseList();
        TellCanvas(ZELEMENT_FOCUS_MOVED);
        TellChange();
    } else if (zEdit && zEdit->GetHWND() && reinterpret_cast<HWND>(l) == zEdit->GetHWND()) {
        isFocus(0);
    }
    return 0;
}

LRESULT ZPanelEditComboElement::OnRButtonUp(HWND host, WPARAM, LPARAM)
{
    elementmenu::Track(host, rMenu, rSakujyo && isEnable() ? 0 : kMenuClear);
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
