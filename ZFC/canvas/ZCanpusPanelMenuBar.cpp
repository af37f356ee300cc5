/*
 * Runs a child-window bar with rounded corners. A window region does not follow a resize, so each
 * WM_SIZE cuts a new one from the current client size. The object owns a solid brush from
 * construction to destruction.
 */
#include "ZCanpusPanelMenuBar.h"

#include "core/ControlWindow.h"

namespace {
// Width and height of the corner ellipse, so the corners have a radius of 10 pixels.
constexpr int kCorner = 20;
}

ZCanpusPanelMenuBar::ZCanpusPanelMenuBar(char* caption, int left, int top, int width, int height,
                                         ZApliState* apli)
    : ZControl(caption, left, top, width, height), apli(apli), brush(CreateSolidBrush(0))
{
    GetBackGroundC()->SetDefCr(colour);
}

ZCanpusPanelMenuBar::~ZCanpusPanelMenuBar() { DeleteObject(brush); }

void ZCanpusPanelMenuBar::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZCanpusPanelMenuBar", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZCanpusPanelMenuBar::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    return 0;
}

LRESULT ZCanpusPanelMenuBar::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    RECT r;
    GetClientRect(hwnd, &r);
    // The window takes the region over; it is not deleted here.
    HRGN region = CreateRoundRectRgn(0, 0, r.right, r.bottom, kCorner, kCorner);
    if (region && !SetWindowRgn(hwnd, region, TRUE)) DeleteObject(region);
    return 0;
}
