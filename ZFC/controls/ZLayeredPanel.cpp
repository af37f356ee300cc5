/*
 * Shows a pop-up window filled with one colour and blended over what lies behind it with one
 * alpha. SetCrKey stores both values and may come before or after Show, because both methods apply
 * them when there is a window. Draw puts the colour into the memory DC, and commands and wheel
 * turns go on to the parent.
 */
#include "ZLayeredPanel.h"

#include "core/ControlWindow.h"
#include "core/Draw.h"

ZLayeredPanel::ZLayeredPanel(char* caption, int left, int top, int width, int height)
    : ZBitMapControl(caption, left, top, width, height)
{
    GetBackGroundC()->SetDefCr(0);
}

void ZLayeredPanel::Show(HWND owner, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindowEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, "ZLayeredPanel", GetCaption(),
                                   WS_POPUP | WS_VISIBLE, GetLeft(), GetTop(), GetWidth(),
                                   GetHeight(), owner, 0, inst, nullptr,
                                   CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    // LWA_ALPHA alone makes the alpha count for the whole window, while the colour shows through
    // the fill in Draw. The cast keeps the low byte, so alpha belongs in 0 to 255: 256 would
    // become 0, fully transparent.
    if (GetHWND())
        SetLayeredWindowAttributes(GetHWND(), crKey, static_cast<BYTE>(alpha), LWA_ALPHA);
}

void ZLayeredPanel::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc) return;
    gdi::Fill(dc, RECT{0, 0, GetWidth(), GetHeight()}, GetBackGroundC()->GetDefCr());
}

LRESULT ZLayeredPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
}

LRESULT ZLayeredPanel::OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, WM_MOUSEWHEEL, wParam, lParam);
}

void ZLayeredPanel::SetCrKey(COLORREF colour, int a)
{
    crKey = colour;
    alpha = a;
    GetBackGroundC()->SetDefCr(colour);
    if (GetHWND())
        SetLayeredWindowAttributes(GetHWND(), crKey, static_cast<BYTE>(alpha), LWA_ALPHA);
}
