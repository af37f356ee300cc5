/*
 * Provides a menu bar with a line along one edge, and a separator that draws a vertical line. The
 * bar sits between its child controls and the window that acts on them, so it passes commands,
 * button releases and check messages on to its parent.
 */
#include "ZMenuBar.h"

#include "core/ControlWindow.h"
#include "core/Draw.h"

ZMenuBar::ZMenuBar(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height), controlList(new ZControlList), ctrlLeft(10),
      topBl(1), lineBl(1), lineCr(0xE0E0E0)
{
    GetBackGroundC()->SetDefCr(0xEEEEEE);
}

ZMenuBar::~ZMenuBar() { delete controlList; }

void ZMenuBar::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zmenubar", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZMenuBar::Draw(HDC hdc, RECT* r)
{
    if (!lineBl) return;
    // A set topBl puts the line along the bottom edge, a clear one along the top. The last visible
    // pixel row is bottom - 1: a bar 30 high gets its line at y = 29.
    if (topBl)
        gdi::Line(hdc, POINT{0, r->bottom - 1}, POINT{r->right, r->bottom - 1}, lineCr);
    else
        gdi::Line(hdc, POINT{0, 0}, POINT{GetWidth(), 0}, lineCr);
}

LRESULT ZMenuBar::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    // The result of the default handling is dropped: 0 lets the creation go on.
    return 0;
}

LRESULT ZMenuBar::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    return 0;
}

LRESULT ZMenuBar::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
}

LRESULT ZMenuBar::OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, WM_LBUTTONUP, wParam, lParam);
}

LRESULT ZMenuBar::OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, BM_SETCHECK, wParam, lParam);
}

ZMenuLine::ZMenuLine(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
}

void ZMenuLine::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zmenuline", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZMenuLine::Draw(HDC hdc, RECT* r)
{
    gdi::Fill(hdc, *r, GetBackGroundC()->GetDefCr());
    // The middle is taken from the right edge alone, which fits a rectangle starting at 0: a width
    // of 10 gives x = 5.
    gdi::Line(hdc, POINT{r->right / 2, r->top}, POINT{r->right / 2, r->bottom},
              GetPenC()->GetDefCr());
}
