/*
 * Runs a button that drops down a popup list and may hold an inner control that mirrors its hover
 * and selected state. A press tells the parent ZSELECT_OPENING and then takes the focus, and
 * gaining the focus is what opens the list. The selected state doubles as the mark that the list
 * is open, so a second press closes it. The popup reports back with mouse-up and focus-loss
 * messages that carry its own window handle in lParam; the button turns these into notices to its
 * parent.
 */
#include "ZSelectButton.h"

#include "ZPainter.h"
#include "ZPopupControl.h"
#include "controls/ComboOpening.h"
#include "controls/ComboRules.h"
#include "controls/ComboShared.h"
#include "controls/StateRules.h"
#include "core/ControlWindow.h"

namespace {
POINT PointOf(LPARAM lParam)
{
    // Coordinates are signed words: 0xFFFB must read as -5 for a point left of or above the
    // button.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}
}  // namespace

ZSelectButton::ZSelectButton(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height), polpenC(combo::TriangleColours()),
      polbuckC(combo::TriangleColours())
{
    ZControl::isEnable(1);
    combo::DisabledGreys(*this);
    GetFontable()->SetFormat(DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    GetFontable()->SetVIchi(4);
}

ZSelectButton::~ZSelectButton() = default;

void ZSelectButton::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZSelectButton", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZSelectButton::isSelect(int value)
{
    Statable::isSelect(value);
    if (inCtrl) inCtrl->isSelect(value);
}

void ZSelectButton::isMouseOver(int value)
{
    Statable::isMouseOver(value);
    if (inCtrl) inCtrl->isMouseOver(value);
}

// The date box painter in its disabled, hovered or default look, with no text.
void ZSelectButton::Draw(HDC hdc, RECT* rect)
{
    RECT face{0, 0, rect->right, rect->bottom};
    DrawZCarenderBox(hdc, &face, GetPenC(), GetBackGroundC(), polpenC.get(), polbuckC.get(),
                     GetFontable(), "", 0, isMouseOver(), isEnable(), 0, 0, nullptr, 0);
}

// Reports the background as erased, so Windows does not clear it before Draw and cause flicker.
LRESULT ZSelectButton::OnEraseBkgnd(HWND, WPARAM, LPARAM) { return 1; }

LRESULT ZSelectButton::OnSize(HWND, WPARAM, LPARAM)
{
    if (inCtrl && inCtrl->GetHWND())
        inCtrl->Move(inCtrl->GetLeft(), inCtrl->GetTop(), inCtrl->GetWidth(), inCtrl->GetHeight(),
                     TRUE);
    return 0;
}

LRESULT ZSelectButton::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
}

// Ordinary mouse and focus messages fail this test; the handle check keeps an lParam of 0 from
// matching a popup without a window.
bool ZSelectButton::FromPopup(LPARAM lParam) const
{
    return popUp && popUp->GetHWND() && lParam == reinterpret_cast<LPARAM>(popUp->GetHWND());
}

void ZSelectButton::Open(HWND hwnd)
{
    // The anchor is computed in client coordinates and converted to screen coordinates for placing
    // the popup. It stays in popPoint because Collapse needs the same point.
    popPoint = combo::AnchorInClient(GetHeight(), ueSlideBl != 0);
    ClientToScreen(hwnd, &popPoint);
    if (popUp) combo::Retarget(*popUp, this);
    // Set even when there is no popup, so the next press still counts as a closing one.
    isSelect(1);
    if (!popUp) return;
    combo::Place(*popUp, combo::Placement{popHeight, maxHeight, popWidth, ueSlideBl != 0, popPoint});
    combo::RollDown(*popUp, rollInterval, true);
}

void ZSelectButton::Collapse(bool hide)
{
    if (popUp) combo::Collapse(*popUp, popPoint, popWidth, hide);
}

// The press's own point decides, whatever the pointer did since.
LRESULT ZSelectButton::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (!isEnable()) return 0;
    const POINT at = PointOf(lParam);
    ReleaseCapture();
    if (state::ReleaseInside(at, GetWidth(), GetHeight())) {
        // The press is shifted into the inner control's coordinates: with that control at 100,4 a
        // press at 110,10 becomes 10,6.
        if (inCtrl && state::ReleaseInside(POINT{at.x - inCtrl->GetLeft(), at.y - inCtrl->GetTop()},
                                           inCtrl->GetWidth(), inCtrl->GetHeight()))
            return 0;  // the inner control's click
        if (isSelect()) {
            isSelect(0);
            Collapse(false);
        } else {
            // The parent handles this before the call returns, so sizes it sets in response are
            // picked up by the lines below.
            SendMessageA(GetParent(hwnd), WM_COMMAND, ZSELECT_OPENING, reinterpret_cast<LPARAM>(hwnd));
            maxHeight = popHeight;
            // A width of 0 stands for the button's own width; the result is stored and used again
            // at later openings.
            if (popWidth == 0) popWidth = GetWidth();
            // Taking the focus opens the list; a button that has it already opens it here.
            if (GetFocus() == hwnd) Open(hwnd);
            else SetFocus(hwnd);
        }
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// Opens the list however the focus arrives, not just after a press.
LRESULT ZSelectButton::OnSetFocus(HWND hwnd, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    Open(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// Handles the popup's report of a choice: the list is collapsed before the parent is told, with
// the button's id in the low word and ZCOMBO_CHOSEN in the high one.
LRESULT ZSelectButton::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (!FromPopup(lParam) || !isEnable()) return 0;
    Collapse(false);
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetId()), ZCOMBO_CHOSEN),
                 reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

LRESULT ZSelectButton::OnKillFocus(HWND hwnd, WPARAM, LPARAM lParam)
{
    // The button's own WM_KILLFOCUS has 0 in lParam and ends here; the popup's report is what
    // closes the list.
    if (!FromPopup(lParam)) return 0;
    isSelect(0);
    InvalidateRect(hwnd, nullptr, TRUE);
    // A list that is already hidden is not closed again, so the parent gets no second
    // ZSELECT_CLOSED.
    if (!IsWindowVisible(popUp->GetHWND())) return 0;
    Collapse(true);
    InvalidateRect(popUp->GetHWND(), nullptr, FALSE);
    SendMessageA(GetParent(hwnd), WM_COMMAND, ZSELECT_CLOSED, reinterpret_cast<LPARAM>(hwnd));
    return 0;
}
