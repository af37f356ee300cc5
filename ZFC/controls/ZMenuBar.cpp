#include "ZMenuBar.h"

#include "core/ControlWindow.h"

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
    HPEN pen = CreatePen(PS_SOLID, 1, lineCr);
    HGDIOBJ old = SelectObject(hdc, pen);
    if (topBl) {
        MoveToEx(hdc, 0, r->bottom - 1, nullptr);
        LineTo(hdc, r->right, r->bottom - 1);
    } else {
        MoveToEx(hdc, 0, 0, nullptr);
        LineTo(hdc, GetWidth(), 0);
    }
    SelectObject(hdc, old);
    DeleteObject(pen);
}

LRESULT ZMenuBar::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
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
