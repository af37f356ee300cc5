/*
 * Gives a control an off-screen bitmap and answers WM_PAINT by copying from it. WM_CREATE builds
 * the memory DC and bitmap at the control's size, WM_SIZE rebuilds them when the client size has
 * changed, and WM_DESTROY frees them. Draw is empty here and is called after a caption change or a
 * resize, so a derived class can paint into memHDC at those points. The handles and the recorded
 * size are shared by these steps, and the size has to be taken over before the buffer is rebuilt.
 */
#include "ZBitMapControl.h"

#include <cstdio>

#include "ZModalHook.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

ZBitMapControl::ZBitMapControl(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height), rect{}, memHDC(nullptr), memHBIT(nullptr),
      bitWidth(0), bitHeight(0)
{
}

void ZBitMapControl::Draw() {}

void ZBitMapControl::SetCaption(char* caption)
{
    // The base would invalidate with erase; the back buffer needs no erase.
    HWND hwnd = GetHWND();
    // The handle goes back right after the base call and before the early return, so no path
    // leaves the control without its window.
    SetHWND(nullptr);
    ZControl::SetCaption(caption);
    SetHWND(hwnd);
    if (!hwnd) return;
    SetWindowTextA(hwnd, GetCaption());
    // Draws before invalidating, so that the WM_PAINT that follows copies the new caption.
    Draw();
    InvalidateRect(hwnd, nullptr, FALSE);
}

void ZBitMapControl::Move(int x, int y, int w, int h, int repaint)
{
    // Read before the base call, so it tells whether there was a window on entry.
    bool had = GetHWND() != nullptr;
    ZControl::Move(x, y, w, h, repaint);
    if (!had) return;
    rect.right = w;
    rect.bottom = h;
}

LRESULT ZBitMapControl::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    ZCountBitMapControl();
    CreateControlBitMap(hwnd);
    return 0;
}

LRESULT ZBitMapControl::OnPaint(HWND hwnd, WPARAM, LPARAM)
{
    gdi::PaintScope paint(hwnd);
    const RECT& r = paint.area();
    // The buffer starts at the client origin, so source and target use the same coordinates and
    // just the update area is copied.
    BitBlt(paint, r.left, r.top, r.right - r.left, r.bottom - r.top, memHDC, r.left, r.top,
           SRCCOPY);
    return 0;
}

LRESULT ZBitMapControl::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    // The resize goes first: a rebuilt bitmap holds nothing but the background fill, and Draw then
    // paints the content over it.
    ReSizeBitMap(hwnd);
    Draw();
    return 0;
}

LRESULT ZBitMapControl::OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZControl::OnDestroy(hwnd, wParam, lParam);
    FreeBackBuffer();
    return 0;
}

void ZBitMapControl::MakeBackBuffer(HWND hwnd) { MakeBackBuffer(hwnd, GetWidth(), GetHeight()); }

void ZBitMapControl::MakeBackBuffer(HWND hwnd, int width, int height)
{
    // Frees the previous pair first, so a repeated call does not leak a DC and a bitmap.
    FreeBackBuffer();
    gdi::ClientDC screen(hwnd);
    memHDC = CreateCompatibleDC(screen);
    // Made from the window's DC, not memHDC: a new memory DC holds a monochrome bitmap, and one
    // compatible with it would be monochrome too.
    memHBIT = CreateCompatibleBitmap(screen, width, height);
    bitWidth = width;
    bitHeight = height;
    SelectObject(memHDC, memHBIT);  // stays selected until FreeBackBuffer
}

void ZBitMapControl::FreeBackBuffer()
{
    // Deleting the DC first releases the bitmap it holds selected.
    if (memHDC) DeleteDC(memHDC);
    if (memHBIT) DeleteObject(memHBIT);
    memHDC = nullptr;
    memHBIT = nullptr;
}

void ZBitMapControl::FillBackBuffer()
{
    if (!memHDC) return;
    gdi::Fill(memHDC, RECT{0, 0, GetWidth(), GetHeight()}, GetBackGroundC()->GetDefCr());
}

// Copies the client size in rect to the control, one dimension at a time: 300x200 over a recorded
// 300x150 sets just the height. MakeBackBuffer(hwnd) reads GetWidth and GetHeight, so this must
// run before it.
void ZBitMapControl::TakeClientSize()
{
    if (rect.right != bitWidth) {
        bitWidth = rect.right;
        SetWidth(rect.right);
    }
    if (rect.bottom != bitHeight) {
        bitHeight = rect.bottom;
        SetHeight(rect.bottom);
    }
}

void ZBitMapControl::CreateControlBitMap(HWND hwnd)
{
    MakeBackBuffer(hwnd);
    FillBackBuffer();
}

void ZBitMapControl::ReSizeBitMap(HWND hwnd)
{
    GetClientRect(hwnd, &rect);
    // An unchanged size keeps the present bitmap and what is drawn on it.
    if (rect.right == bitWidth && rect.bottom == bitHeight) return;
    TakeClientSize();
    MakeBackBuffer(hwnd);
    FillBackBuffer();
}

void ZBitMapControl::ReNewBitMap(HWND hwnd)
{
    GetClientRect(hwnd, &rect);
    TakeClientSize();
    // Records a dimension only; the bitmap keeps its pixel size.
    if (SetBitmapDimensionEx(memHBIT, GetWidth(), GetHeight(), nullptr)) {
        SelectObject(memHDC, memHBIT);
        FillBackBuffer();
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(GetLastError()));
    ZMessageBoxA(nullptr, text, "Moveメソッドエラー", MB_OK);
}
