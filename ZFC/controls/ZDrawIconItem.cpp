/*
 * Implements the small title bar buttons that minimise, maximise, restore and close a window. The
 * shared base draws a mark and turns a press and a release inside the button into a click; three
 * of the buttons add only their window class name and mark. The close button tracks the pointer in
 * a message loop of its own, where pressedInLoop links a press taken by the loop with the later
 * release. That release clears the state before the command goes to the parent.
 */
#include "ZDrawIconItem.h"

#include "controls/StateRules.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/MouseLoop.h"

namespace {
constexpr COLORREF kMarkGrey = 0x8A8A8A;

POINT PointOf(LPARAM lParam)
{
    // The casts keep the sign. Under capture the pointer can be left of or above the button, where
    // 0xFFFB means -5.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}
}  // namespace

ZDrawIconItem::ZDrawIconItem(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height)
{
    // Both colours start equal, so hovering changes the mark only after one of them has been set
    // differently.
    GetPenC()->SetDefCr(kMarkGrey);
    GetPenC()->SetOverCr(kMarkGrey);
}

void ZDrawIconItem::ShowAs(const char* className, HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, className, WS_CHILD | WS_VISIBLE, parent, id));
}

void ZDrawIconItem::DrawMark(HDC hdc, RECT* rect, int item)
{
    const COLORREF pen = isMouseOver() ? GetPenC()->GetOverCr() : GetPenC()->GetDefCr();
    RECT face{0, 0, rect->right, rect->bottom};
    DrawZWindowItemMark(hdc, &face, item, pen);
}

// A release counts as a click only if the button is enabled and the point lies within its width
// and height, so dragging off the button cancels the press.
bool ZDrawIconItem::Clicks(LPARAM lParam)
{
    return isEnable() && state::ReleaseInside(PointOf(lParam), GetWidth(), GetHeight());
}

LRESULT ZDrawIconItem::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    // Capture brings the release here even when the pointer has left the button; without it
    // OnLButtonUp could be missed.
    SetCapture(hwnd);
    SetFocus(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT ZDrawIconItem::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    // Checked first so that a capture held by another window is not taken away.
    if (GetCapture() == hwnd) ReleaseCapture();
    if (Clicks(lParam) && !SendClick(hwnd)) return 0;  // a handler deleted this button
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

ZMinimumWindowItem::ZMinimumWindowItem(char* caption, int left, int top, int width, int height)
    : ZDrawIconItem(caption, left, top, width, height)
{
}

void ZMinimumWindowItem::Show(HWND parent, int id) { ShowAs("zminimumwindow", parent, id); }

void ZMinimumWindowItem::Draw(HDC hdc, RECT* rect) { DrawMark(hdc, rect, ZWINDOWITEM_MINIMUM); }

ZMaximumWindowItem::ZMaximumWindowItem(char* caption, int left, int top, int width, int height)
    : ZDrawIconItem(caption, left, top, width, height)
{
}

void ZMaximumWindowItem::Show(HWND parent, int id) { ShowAs("zmaximumwindow", parent, id); }

void ZMaximumWindowItem::Draw(HDC hdc, RECT* rect) { DrawMark(hdc, rect, ZWINDOWITEM_MAXIMUM); }

ZRestoreWindowItem::ZRestoreWindowItem(char* caption, int left, int top, int width, int height)
    : ZDrawIconItem(caption, left, top, width, height)
{
}

void ZRestoreWindowItem::Show(HWND parent, int id) { ShowAs("zrestorewindow", parent, id); }

void ZRestoreWindowItem::Draw(HDC hdc, RECT* rect) { DrawMark(hdc, rect, ZWINDOWITEM_RESTORE); }

ZCloseWindowItem::ZCloseWindowItem(char* caption, int left, int top, int width, int height)
    : ZDrawIconItem(caption, left, top, width, height)
{
}

void ZCloseWindowItem::Show(HWND parent, int id) { ShowAs("zclosewindow", parent, id); }

void ZCloseWindowItem::Draw(HDC hdc, RECT* rect) { DrawMark(hdc, rect, ZWINDOWITEM_CLOSE); }

LRESULT ZCloseWindowItem::OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // While a press taken by the loop is waiting for its release, the background stays in the
    // highlight colour, though isMouseOver has already been set to 0.
    if (!pressedInLoop) return ZDrawIconItem::OnEraseBkgnd(hwnd, wParam, lParam);
    RECT client;
    GetClientRect(hwnd, &client);
    gdi::Fill(reinterpret_cast<HDC>(wParam), client, GetBackGroundC()->GetOverCr());
    // Tells Windows that the background is done, so it is not erased again.
    return 1;
}

// The move that reaches the handler is judged like every later one. The loop ends three
// ways of its own: a press on the button (taken here, capture and highlight kept until
// the release), a move with the button held (capture kept), or the pointer leaving.
LRESULT ZCloseWindowItem::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // From a press in the loop until its release, moves are ignored and no second loop can start.
    if (pressedInLoop || GetHeight() < 0) return 0;
    bool keepCapture = false;
    auto hover = [&](int value) {
        const int was = isMouseOver();
        Statable::isMouseOver(value);
        // Repaints only when the state changes, which avoids flicker on every small move.
        if (was != value) InvalidateRect(hwnd, nullptr, TRUE);
    };
    auto judge = [&](const MSG& m) {
        if (m.message == WM_LBUTTONDOWN && m.hwnd == hwnd) {
            pressedInLoop = 1;
            Statable::isMouseOver(0);  // not repainted: the highlight stays until the release
            keepCapture = true;
            return loop::Step::Stop;
        }
        // Messages other than a press on this button or a move go on to their normal handling, so
        // painting and timers continue during the hover.
        if (m.message != WM_MOUSEMOVE) return loop::Step::Dispatch;
        if (m.wParam & MK_LBUTTON) {
            Statable::isMouseOver(0);
            keepCapture = true;
            return loop::Step::Stop;
        }
        const bool inside = state::HoverInside(loop::PointIn(hwnd, m), GetWidth(), GetHeight());
        hover(inside ? 1 : 0);
        return inside ? loop::Step::Consumed : loop::Step::Stop;
    };
    MSG first{hwnd, WM_MOUSEMOVE, wParam, lParam, 0, {}};
    if (wParam & MK_LBUTTON) return 0;  // a drag from elsewhere: not this button's
    // If the first move is already outside, no capture has been taken and there is nothing to
    // undo.
    if (judge(first) == loop::Step::Stop) return 0;
    SetCapture(hwnd);
    const loop::End end = loop::Run(hwnd, this, life, judge);
    // Must come before anything that uses the object or its window, since a message handled in the
    // loop may have removed either one.
    if (end == loop::End::ObjectGone || end == loop::End::WindowGone) return 0;
    if (keepCapture) return 0;
    // Reached when the loop ended without a press or a held button: the highlight goes off and the
    // capture is given back.
    hover(0);
    if (GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

LRESULT ZCloseWindowItem::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    // Handles a press that did not go through the hover loop. Unlike the base class, it does not
    // move the focus to the button.
    SetCapture(hwnd);
    return 0;
}

LRESULT ZCloseWindowItem::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (GetCapture() == hwnd) ReleaseCapture();
    // Cleared for every release, inside or outside, so that hovering works again and the
    // background returns to its normal handling.
    pressedInLoop = 0;
    Statable::isMouseOver(0);
    InvalidateRect(hwnd, nullptr, TRUE);
    // The command is sent last because the parent may destroy this button while answering; no
    // member is used afterwards. The low word carries the button's id and lParam its window.
    if (Clicks(lParam))
        SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetId()), 0),
                     reinterpret_cast<LPARAM>(hwnd));
    return 0;
}
