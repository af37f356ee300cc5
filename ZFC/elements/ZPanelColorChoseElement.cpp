#include "ZPanelColorChoseElement.h"

#include "ZControl.h"
#include "ZSjisText.h"
#include "controls/ColourSteps.h"
#include "core/Draw.h"

ZPanelColorChoseElement::ZPanelColorChoseElement()
{
    penC.SetDefCr(0xE9E9E9);
    penC.SetOverCr(0x008CFF);
}

void ZPanelColorChoseElement::Show(HWND host, int value)
{
    SetHWND(host);
    id = static_cast<UINT_PTR>(value);
}

void ZPanelColorChoseElement::SetMyCR(COLORREF c)
{
    colour = c & 0xFFFFFF;
    sjis::Copy(rgbs, sizeof rgbs, colour::RGBText(colour).c_str());
}

void ZPanelColorChoseElement::SetMyCR(int red, int green, int blue)
{
    SetMyCR(RGB(red & 0xFF, green & 0xFF, blue & 0xFF));
}

void ZPanelColorChoseElement::SetRGBs(const char* text)
{
    SetMyCR(colour::ToColour(colour::ParseRGBs(text)));
}

void ZPanelColorChoseElement::isMouseOver(int value)
{
    mouseOver = value;
    if (value && listener && listener->GetHWND())
        SendMessageA(listener->GetHWND(), WM_COMMAND, id, reinterpret_cast<LPARAM>(this));
}

// The swatch painter's picture: the frame of the state (pressed, else hovered, else
// normal) around the colour. Moves to the shared painter DrawZColorChoser.
void ZPanelColorChoseElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    const int left = GetLeft() - GetDrawLeft();
    const int top = GetTop() - GetDrawTop();
    RECT r{left, top, left + GetWidth(), top + GetHeight()};
    COLORREF frame = select ? penC.GetSelectCr() : mouseOver ? penC.GetOverCr() : penC.GetDefCr();
    gdi::Box(dc, r, frame, colour);
}

LRESULT ZPanelColorChoseElement::OnLButtonDown(HWND, WPARAM, LPARAM)
{
    if (enable) select = 1;
    return 0;
}

LRESULT ZPanelColorChoseElement::OnLButtonUp(HWND host, WPARAM, LPARAM)
{
    if (!enable) return 0;
    select = 0;
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    // Read before the first notice, whose handler may delete this element.
    HWND heard = listener ? listener->GetHWND() : nullptr;
    const WPARAM picked = MAKEWPARAM(static_cast<WORD>(id), ZSWATCH_PICKED);
    SendMessageA(GetParent(host), WM_COMMAND, id, self);
    if (heard) SendMessageA(heard, WM_COMMAND, picked, self);
    return 0;
}
