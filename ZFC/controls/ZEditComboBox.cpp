/*
 * Draws a framed box with a child edit and a triangle strip at its right that opens a pop-up list.
 * Open fills and places the list, then a timer on the box's window unrolls it step by step in
 * OnTimer, which sets up the scroll bar at the end. The list reports back through the box's own
 * handlers, identified by its window handle in lParam: a button release means a choice, a loss of
 * focus means it should close. isSelect holds the open state. The list can pass from one opener to
 * another, so Open claims it before using it.
 */
#include "ZEditComboBox.h"

#include <algorithm>

#include "ZComboPopup.h"
#include "ZScrollControl.h"
#include "ZStringList.h"
#include "controls/ComboOpening.h"
#include "controls/ComboShared.h"
#include "controls/EditText.h"
#include "controls/PopupSteps.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

ZEditComboBox::ZEditComboBox(char* caption, int left, int top, int width, int height)
    : ZColorEditBox(caption, left, top, width, height), polpenC(combo::TriangleColours()),
      polbuckC(combo::TriangleColours()), stringList(combo::DefaultItems())
{
}

ZEditComboBox::~ZEditComboBox() = default;

void ZEditComboBox::Show(HWND parent, int id) { ShowBox(parent, id, "ZEditComboBox"); }

// Kept for the next Open, which passes it on with the rows, and applied at once to a list that is
// already attached.
void ZEditComboBox::SetComboPopRowHeight(int height)
{
    rowHeight = height;
    if (popUp) popUp->SetRowHeight(height);
}

void ZEditComboBox::RenewPopup()
{
    if (popUp) combo::Renew(*popUp);
}

// Fits the child inside the frame. A client area of 100 by 24 gives a child at (2, 2), 88 wide and
// 20 high, so it ends at x 90.
LRESULT ZEditComboBox::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZColorEditBox::OnSize(hwnd, wParam, lParam);
    RECT rc{};
    GetClientRect(hwnd, &rc);
    // A 10-pixel strip at the right for the triangle.
    if (edit->GetHWND()) edit->Move(rc.left + 2, rc.top + 2, rc.right - 12, rc.bottom - 4, 1);
    return 0;
}

// The edges are excluded: with a box 100 wide and a child ending at 90, x from 91 to 99 hits the
// strip.
bool ZEditComboBox::OnDropStrip(HWND, POINT at) const
{
    int childRight = edit->GetLeft() + edit->GetWidth();
    return at.y > 0 && at.y < GetHeight() && at.x > childRight && at.x < GetWidth();
}

// A press on the strip toggles the list; a press elsewhere focuses the box and marks it pressed
// until OnLButtonUp.
LRESULT ZEditComboBox::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (!isEnable()) return 0;
    // The press's own point: the pointer where the press happened.
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ReleaseCapture();
    if (!OnDropStrip(hwnd, at)) {
        SetFocus(hwnd);  // passed on to the child edit
        isOnLbtDown(1);
    } else if (isSelect()) {
        Close();
    } else {
        Open(hwnd);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

void ZEditComboBox::Open(HWND hwnd)
{
    // The list's last opener hears that it lost it first: when that was this box, its
    // closing must not undo the opening that follows.
    if (popUp) combo::Retarget(*popUp, this);
    isSelect(1);
    // The box's top left corner in screen coordinates. It is kept because the roll steps and the
    // collapse place the list from it later.
    popPoint = POINT{0, 0};
    ClientToScreen(hwnd, &popPoint);
    if (!popUp) return;
    combo::FillRows(*popUp, stringList.get(), rowHeight);
    // Zero means the box's own width. It is stored at the first opening, so a later resize of the
    // box does not change it.
    if (popWidth == 0) popWidth = GetWidth();
    // As tall as the rows need, up to popHeight. With a limit of 160 and rows of 20, 5 items give
    // 100 and 12 items give 160.
    targetHeight = std::min(stringList->GetElmCount() * rowHeight, popHeight);
    // The list's own geometry, for its keys, wheel and scroll bar.
    combo::Place(*popUp, combo::Placement{popHeight, targetHeight, popWidth, false,
                                          POINT{popPoint.x, popPoint.y + GetHeight()}});
    animatedHeight = 0;
    ShowWindow(popUp->GetHWND(), SW_SHOW);
    SetTimer(hwnd, ZPOPUP_ROLL_TIMER, static_cast<UINT>(rollInterval), nullptr);
}

void ZEditComboBox::Close()
{
    isSelect(0);
    if (popUp) Collapse();
}

// Needs a list: callers check popUp first. It leaves isSelect alone, which is what Close adds.
void ZEditComboBox::Collapse()
{
    combo::CollapseList(*popUp, POINT{popPoint.x, popPoint.y + GetHeight()}, popWidth, true);
}

LRESULT ZEditComboBox::OnTimer(HWND hwnd, WPARAM id, LPARAM)
{
    if (id != ZPOPUP_ROLL_TIMER || !popUp || !popUp->GetHWND()) return 0;
    RECT now{};
    GetWindowRect(popUp->GetHWND(), &now);
    // Computes the next step from the list's actual height, the height rolled so far and the
    // target, with the box's bottom edge as the anchor.
    popup::Roll step = popup::RollStep(now.bottom - now.top, animatedHeight, targetHeight,
                                       popPoint.y + GetHeight(), false);
    animatedHeight = step.rolled;
    popUp->Move(popPoint.x, step.top, popWidth, step.height, TRUE);
    if (!step.done) {
        // Setting the same timer id again replaces the running timer, so a changed interval takes
        // effect at the next step.
        SetTimer(hwnd, ZPOPUP_ROLL_TIMER, static_cast<UINT>(rollInterval), nullptr);
        return 0;
    }
    ScrollBarAtFullHeight();
    KillTimer(hwnd, ZPOPUP_ROLL_TIMER);
    // The next opening rolls at 20 ms unless the interval is set again.
    rollInterval = 20;
    return 0;
}

// Shows the bar along the list's right edge when there is something to scroll, otherwise hides it
// at height 0. A list 120 wide with a bar of 16 puts it at x 104.
void ZEditComboBox::ScrollBarAtFullHeight()
{
    ZVerticalScroll* bar = popUp->GetVertScroll();
    if (!bar->GetHWND()) return;
    int width = bar->GetWidth();
    int maximum = popup::ScrollMaximum(stringList->GetElmCount(), rowHeight, targetHeight);
    if (maximum > 0) {
        bar->SetMaxRimit(maximum);  // lowers the position to it
        bar->Move(popWidth - width, 0, width, targetHeight, TRUE);
        ShowWindow(bar->GetHWND(), SW_SHOW);
        bar->SriderPositionUpdate();
    } else {
        bar->Move(popWidth - width, 0, width, 0, TRUE);
        ShowWindow(bar->GetHWND(), SW_HIDE);
    }
}

LRESULT ZEditComboBox::OnLButtonUp(HWND hwnd, WPARAM, LPARAM from)
{
    // A release sent by the list carries its window handle in lParam, where a mouse message has
    // the pointer position.
    bool fromList = popUp && popUp->GetHWND() && from == reinterpret_cast<LPARAM>(popUp->GetHWND());
    if (!fromList) {
        // A release on the box itself ends its press; clicks are not reported.
        if (isOnLbtDown()) isOnLbtDown(0);
        return 0;
    }
    if (!isEnable()) return 0;
    SetCaption(popUp->GetSelectStr());
    InvalidateRect(hwnd, nullptr, FALSE);
    Collapse();
    // Sent last and synchronously: by the time the parent handles it, the caption holds the chosen
    // text and the collapse has been requested.
    SendMessageA(GetParent(hwnd), WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(GetId()), ZEDITCOMBO_CHOSEN),
                 reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

// The window in lParam tells who lost the focus. From the child, the typed text becomes the
// caption through ZControl's own version; from the list, the list is closed.
LRESULT ZEditComboBox::OnKillFocus(HWND hwnd, WPARAM, LPARAM from)
{
    if (edit->GetHWND() && from == reinterpret_cast<LPARAM>(edit->GetHWND())) {
        // The whole typed text (it was once cut to 260 bytes); no notice.
        ZControl::SetCaption(const_cast<char*>(edit::WindowTextOf(edit->GetHWND()).c_str()));
    } else if (popUp && popUp->GetHWND() && from == reinterpret_cast<LPARAM>(popUp->GetHWND())) {
        isSelect(0);
        Collapse();
        InvalidateRect(popUp->GetHWND(), nullptr, TRUE);
    }
    if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

void ZEditComboBox::Draw(HDC hdc, RECT* r)
{
    // Open wins over hovered, and hovered over the default colour. The focus colour below applies
    // to the frame only when neither holds.
    auto column = [&](const Colorable& c) {
        if (isSelect()) return c.GetSelectCr();
        if (isMouseOver()) return c.GetOverCr();
        return c.GetDefCr();
    };
    COLORREF frame = column(*GetPenC());
    if (!isSelect() && !isMouseOver() && edit->GetHWND() && GetFocus() == edit->GetHWND())
        frame = GetPenC()->GetFocusCr();
    gdi::Frame(hdc, *r, frame);

    // Points down, inside the 10-pixel strip: right 100 and bottom 24 give (93, 13), (90, 10) and
    // (96, 10).
    POINT triangle[3] = {{r->right - 7, r->bottom / 2 + 1},
                         {r->right - 10, r->bottom / 2 - 2},
                         {r->right - 4, r->bottom / 2 - 2}};
    gdi::SelectNew<HPEN> pen(hdc, gdi::SolidPen(column(*polpenC)));
    gdi::SelectNew<HBRUSH> brush(hdc, gdi::SolidBrush(column(*polbuckC)));
    Polygon(hdc, triangle, 3);
}
