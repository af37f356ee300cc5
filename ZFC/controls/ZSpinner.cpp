/*
 * Shows a ring of fading arcs that turns while a timer runs. The start message resets the angle,
 * sets the timer and shows the window; each tick advances the angle and asks for a repaint, and
 * the stop message ends the timer and hides the window. The angle is the state shared by the timer
 * and the drawing.
 */
#include "ZSpinner.h"

#include "core/BusySteps.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "imaging/GdiPlus.h"

namespace {
void DrawArcs(HDC dc, int width, int height, int angle, COLORREF ground, COLORREF arc)
{
    Gdiplus::Graphics g(dc);
    if (g.GetLastStatus() != Gdiplus::Ok) return;  // GDI+ not started: the ground alone
    g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    g.Clear(gdi::PlusColour(ground));
    busy::SpinnerGeometry geo = busy::SpinnerLayout(width, height);
    const auto left = static_cast<Gdiplus::REAL>(geo.left);
    const auto top = static_cast<Gdiplus::REAL>(geo.top);
    const auto size = static_cast<Gdiplus::REAL>(geo.diameter);
    for (int i = 0; i < busy::kSpinnerArcs; ++i) {
        Gdiplus::Pen pen(gdi::PlusColour(arc, static_cast<BYTE>(busy::SpinnerArcAlpha(i))),
                         geo.penWidth);
        pen.SetStartCap(Gdiplus::LineCapRound);
        pen.SetEndCap(Gdiplus::LineCapRound);
        // Each arc starts at its index times the step plus the common angle, so the ring turns as
        // a whole while every arc keeps its own alpha.
        const auto start = static_cast<Gdiplus::REAL>(i * busy::kSpinnerArcStep + angle);
        g.DrawArc(&pen, left, top, size, size, start,
                  static_cast<Gdiplus::REAL>(busy::kSpinnerArcSweep));
    }
}
}  // namespace

ZSpinner::ZSpinner(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
}

ZSpinner::~ZSpinner()
{
    if (!HasWindow()) return;
    KillTimer(GetHWND(), timerId);
    ShowWindow(GetHWND(), SW_HIDE);
}

// Windows can reuse a handle value, so the handle counts only if it names a live window whose user
// data is still this object. Otherwise the timer and show calls could hit a stranger's window.
bool ZSpinner::HasWindow() const
{
    HWND h = GetHWND();
    return h && IsWindow(h) &&
           GetWindowLongPtrA(h, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this);
}

void ZSpinner::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZSpinner", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZSpinner::Draw(HDC hdc, RECT* rect)
{
    const int w = rect->right - rect->left;
    const int h = rect->bottom - rect->top;
    if (w <= 0 || h <= 0) return;
    gdi::BackBuffer buffer(hdc, w, h);
    if (!buffer) return;
    const COLORREF ground = GetBackGroundC()->GetDefCr();
    gdi::Fill(buffer, RECT{0, 0, w, h}, ground);
    DrawArcs(buffer, w, h, angle, ground, GetPenC()->GetDefCr());
    // The frame reaches the screen in one copy, so the cleared ground is not seen between two
    // frames.
    buffer.BlitTo(hdc, rect->left, rect->top);
}

LRESULT ZSpinner::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == ZSPINNER_START) {
        StartSpinner();
        return 0;
    }
    if (msg == ZSPINNER_STOP) {
        StopSpinner();
        return 0;
    }
    return ZControl::ZControlWndProc(hwnd, msg, wParam, lParam);
}

LRESULT ZSpinner::OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (wParam != timerId) return ZControl::OnTimer(hwnd, wParam, lParam);
    angle = busy::SpinnerNextAngle(angle, plusAngle);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// Nothing is erased, because Draw covers its whole rectangle; erasing first would make each tick
// flicker.
LRESULT ZSpinner::OnEraseBkgnd(HWND, WPARAM, LPARAM) { return 0; }

void ZSpinner::StartSpinner()
{
    angle = 0;
    if (!HasWindow()) return;
    // fps goes in as the interval in milliseconds, so a larger value turns the ring more slowly.
    // Starting twice replaces the timer with the same id and does not add a second one.
    SetTimer(GetHWND(), timerId, fps, nullptr);
    ShowWindow(GetHWND(), SW_SHOW);
    InvalidateRect(GetHWND(), nullptr, FALSE);
}

void ZSpinner::StopSpinner()
{
    if (!HasWindow()) return;
    KillTimer(GetHWND(), timerId);
    ShowWindow(GetHWND(), SW_HIDE);
}
