/*
 * Label and icon buttons that follow hover through leave messages instead of capture and report
 * clicks to the parent by WM_COMMAND. A move marks hover and asks for a leave message, and the
 * leave clears both marks. A press takes capture and focus, and a release strictly inside an
 * enabled button is the click. The draggable label also reports a drag, once per press, when the
 * mouse has moved far enough with the button held.
 */
#include "ZLabelButtonX.h"

#include <cstdlib>
#include <cstring>

#include "ZPainter.h"
#include "controls/StateRules.h"
#include "core/ControlWindow.h"

namespace {
POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// Strictly inside the window's client area.
bool ReleasedInside(HWND hwnd, LPARAM lParam)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    return state::ReleaseInside(PointOf(lParam), client.right, client.bottom);
}

void Click(HWND hwnd, UINT_PTR id)
{
    // The id is cut to 16 bits, so 0x10005 arrives as 5. The high word is 0 for a click, while the
    // draggable label puts ZLABELBUTTON_DRAG there.
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0),
                 reinterpret_cast<LPARAM>(hwnd));
}
}  // namespace

void HoverTrackingMixin::HandleMouseMoveTrackLeave(HWND hwnd, WPARAM, LPARAM)
{
    // One request brings one WM_MOUSELEAVE and is then used up. The flag avoids asking again on
    // each move, and clearing it on leave lets the next entry ask anew.
    if (trackingLeave) return;
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
    TrackMouseEvent(&track);
    trackingLeave = true;
}

void HoverTrackingMixin::HandleMouseLeaveTrack(HWND) { trackingLeave = false; }

ZLabelButtonX::ZLabelButtonX(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
}

void ZLabelButtonX::ShowAs(const char* className, HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, className, WS_CHILD | WS_VISIBLE, parent, id));
}

void ZLabelButtonX::Show(HWND parent, int id) { ShowAs("ZLabelButtonX", parent, id); }

void ZLabelButtonX::Draw(HDC hdc, RECT* rect)
{
    RECT face{0, 0, rect->right, rect->bottom};
    DrawZRoundLabelButtonX(hdc, &face, GetPenC(), GetBackGroundC(), GetFontable(), GetCaption(),
                           isSelect(), isMouseOver(), isEnable(), cornerRadius);
}

LRESULT ZLabelButtonX::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Repaints on the first move after entering, not on each one.
    if (!isMouseOver()) {
        isMouseOver(1);
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    HandleMouseMoveTrackLeave(hwnd, wParam, lParam);
    return 0;
}

LRESULT ZLabelButtonX::OnMouseLeave(HWND hwnd, WPARAM, LPARAM)
{
    isMouseOver(0);
    InvalidateRect(hwnd, nullptr, FALSE);
    HandleMouseLeaveTrack(hwnd);
    return 0;
}

LRESULT ZLabelButtonX::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    SetCapture(hwnd);
    SetFocus(hwnd);
    return 0;
}

LRESULT ZLabelButtonX::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (GetCapture() == hwnd) ReleaseCapture();
    if (ReleasedInside(hwnd, lParam) && isEnable()) {
        // Calls the base setter directly, because this class's own isSelect would also repaint,
        // and the repaint comes after the click. The new state is in place before the parent hears
        // of it.
        Statable::isSelect(selectSwitch ? !isSelect() : 0);
        Click(hwnd, GetId());
    }
    // The parent may have destroyed this button while it handled the click.
    if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// May be called before the window exists: the value is kept and there is nothing to repaint yet.
void ZLabelButtonX::isSelect(int v)
{
    Statable::isSelect(v);
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, TRUE);
}

ZDraqLabelButtonX::ZDraqLabelButtonX(char* caption, int left, int top, int width, int height)
    : ZLabelButtonX(caption, left, top, width, height)
{
}

void ZDraqLabelButtonX::Show(HWND parent, int id) { ShowAs("ZDraqLabelButtonX", parent, id); }

LRESULT ZDraqLabelButtonX::OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The press point is what OnMouseMove measures from. The base handler then takes the capture
    // that OnMouseMove also checks.
    pressAt = PointOf(lParam);
    pressed = true;
    dragReported = false;
    return ZLabelButtonX::OnLButtonDown(hwnd, wParam, lParam);
}

// The drag distances are read on every move: the user may change them at any time.
LRESULT ZDraqLabelButtonX::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZLabelButtonX::OnMouseMove(hwnd, wParam, lParam);
    // The button bit and the capture are tested as well as pressed, since another window may have
    // taken the capture and with it the button-up.
    if (!pressed || dragReported || !(wParam & MK_LBUTTON) || GetCapture() != hwnd) return 0;
    const POINT at = PointOf(lParam);
    // Movement along one axis is enough. With both limits at 4, a move of 5 across and 0 down is a
    // drag, while 3 across and 3 down is not.
    if (std::abs(at.x - pressAt.x) < GetSystemMetrics(SM_CXDRAG) &&
        std::abs(at.y - pressAt.y) < GetSystemMetrics(SM_CYDRAG))
        return 0;
    // Set before the send, because the parent may run its own message loop while handling the
    // drag, and further moves would then come in here.
    dragReported = true;
    SendMessageA(GetParent(hwnd), WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(GetId()), ZLABELBUTTON_DRAG),
                 reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

LRESULT ZDraqLabelButtonX::OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The press is ended before the base handler runs, as its click may lead the parent to destroy
    // this button.
    pressed = false;
    dragReported = false;
    return ZLabelButtonX::OnLButtonUp(hwnd, wParam, lParam);
}

ZIconButtonX2::ZIconButtonX2(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
    DefIconLeft = 4;
    DefIconTop = 0;
    DefIconWidth = 24;
    DefIconHeight = 24;
}

void ZIconButtonX2::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZIconButtonX2", WS_CHILD | WS_VISIBLE, parent, id));
    // A tooltip needs the window, so text stored before Show is applied now. An empty text needs
    // no tooltip.
    if (!GetHWND() || !ToolTipText[0]) return;
    char text[sizeof ToolTipText];
    // Copied out first, so that SetToolTipText is not handed the member buffer that it may itself
    // write to.
    std::memcpy(text, ToolTipText, sizeof text);
    SetToolTipText(text);
}

void ZIconButtonX2::Draw(HDC hdc, RECT* rect)
{
    RECT face{0, 0, rect->right, rect->bottom};
    DrawZIconButtonX2(hdc, &face, GetBackGroundC(), EnableIcon, SelectIcon, OverIcon, DefIcon,
                      selected, mouseOver, isEnable(), DefIconLeft, DefIconTop, DefIconWidth,
                      DefIconHeight, cornerRadius);
}

void ZIconButtonX2::Repaint()
{
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, FALSE);
}

void ZIconButtonX2::isSelect(int v)
{
    selected = v;
    Repaint();
}

void ZIconButtonX2::isMouseOver(int v)
{
    mouseOver = v;
    Repaint();
}

LRESULT ZIconButtonX2::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The setter repaints, so it is called on entry and not on each move.
    if (!mouseOver) isMouseOver(1);
    HandleMouseMoveTrackLeave(hwnd, wParam, lParam);
    return 0;
}

LRESULT ZIconButtonX2::OnMouseLeave(HWND hwnd, WPARAM, LPARAM)
{
    isMouseOver(0);
    HandleMouseLeaveTrack(hwnd);
    return 0;
}

LRESULT ZIconButtonX2::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    SetCapture(hwnd);
    SetFocus(hwnd);
    return 0;
}

LRESULT ZIconButtonX2::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (GetCapture() == hwnd) ReleaseCapture();
    // Without selectSwitch a release clears the selection wherever it falls; with it, the
    // selection flips only on a click. The field is written directly because one repaint follows
    // at the end.
    if (!selectSwitch) selected = 0;
    if (ReleasedInside(hwnd, lParam) && isEnable()) {
        if (selectSwitch) selected = !selected;
        Click(hwnd, GetId());
    }
    if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT ZIconButtonX2::OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (wParam != VK_RETURN) return ZControl::OnKeyDown(hwnd, wParam, lParam);
    // Return sends the same message as a mouse click but leaves the selection as it is.
    if (isEnable()) Click(hwnd, GetId());
    return 0;
}

// Gaining or losing focus repaints the whole button without erasing it first; neither handler
// calls the base class.
LRESULT ZIconButtonX2::OnSetFocus(HWND hwnd, WPARAM, LPARAM)
{
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT ZIconButtonX2::OnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}
