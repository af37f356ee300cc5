/*
 * Draws button-like panel elements and turns mouse input on them into WM_COMMAND messages. The
 * mouse handlers set state flags such as isSelect and isOnLbtDown, and the Draw methods read them
 * back to choose colours. The push button reports on release, to the host's parent; the drawn
 * buttons report on press, to the host itself. The arrow kinds also start a Repeater on press, so
 * OnTimer can report again until the release stops it. The scroll thumb only records where it was
 * grabbed and reports once on release.
 */
#include "ZPanelButtonElement.h"

#include <algorithm>

#include "ZPainter.h"
#include "ZSharedObjects.h"
#include "core/Draw.h"
#include "elements/ElementRepeat.h"

namespace {

// Turns the element's canvas position into host client coordinates by taking off the scroll
// offsets. With left 120, draw left 100 and width 30 the result spans 20 to 50. Drawing and hit
// testing both use it, so they agree on where the element is.
RECT Scrolled(const ZPanelControlElement& e)
{
    const int l = e.GetLeft() - e.GetDrawLeft();
    const int t = e.GetTop() - e.GetDrawTop();
    return RECT{l, t, l + e.GetWidth(), t + e.GetHeight()};
}

// Strictly inside: a pointer on the edge is outside.
bool Inside(const ZPanelControlElement& e, HWND window)
{
    // Uses the live cursor position, not the coordinates in the mouse message, so the same test
    // also works from OnTimer, whose message carries no point.
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(window, &p);
    const RECT r = Scrolled(e);
    return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}

// The colour of the drawn kinds' state: disabled, pressed, selection, focus, over, normal.
COLORREF DrawnStateColour(ZPanelControlElement& e, const Colorable& c)
{
    // The first match wins, so an element with both the focus and the pointer shows the focus
    // colour.
    if (!e.isEnable()) return c.GetDisableCr();
    if (e.isOnLbtDown()) return c.GetSelectCr();
    if (e.isSelection()) return c.GetSelectionCr();
    if (e.isFocus()) return c.GetFocusCr();
    if (e.isMouseOver()) return c.GetOverCr();
    return c.GetDefCr();
}

POINT Centre(const ZPanelControlElement& e)
{
    // Odd sizes round right for x and up for y: a 15 by 15 element has its centre 8 from the left
    // and 7 from the top.
    return POINT{e.GetLeft() + e.GetWidth() - e.GetWidth() / 2 - e.GetDrawLeft(),
                 e.GetTop() + e.GetHeight() / 2 - e.GetDrawTop()};
}

void SetThree(Colorable& c, COLORREF normal, COLORREF over, COLORREF select)
{
    // The disabled, focus and other state colours keep the values they already had.
    c.SetDefCr(normal);
    c.SetOverCr(over);
    c.SetSelectCr(select);
}
}  // namespace

// ---- push button ----

ZPanelButtonElement::ZPanelButtonElement()
{
    topC.SetDefCr(0xFAFAFA);
    topC.SetOverCr(0xEEEEEE);
    topC.SetSelectCr(0xEEEEEE);
    topC.SetFocusCr(0xFFFFFF);
    bottomC.SetDefCr(0xEEEEEE);
    bottomC.SetOverCr(0xE0E0E0);
    bottomC.SetSelectCr(0xEEEEEE);
    bottomC.SetFocusCr(0xFFFFFF);
}

ZPanelButtonElement::~ZPanelButtonElement() = default;

void ZPanelButtonElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelButtonElement");
}

void ZPanelButtonElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    RECT r = Scrolled(*this);
    DrawZButtonX2(dc, &r, GetPenC(), GetBackGroundC(), GetFontable(), PeekCaption(), isSelect(),
                  isMouseOver(), isEnable(), isFocus());
}

LRESULT ZPanelButtonElement::OnLButtonDown(HWND, WPARAM, LPARAM)
{
    // There is no position test here; the release decides whether the press counts as a click.
    if (isEnable()) isSelect(1);
    return 0;
}

LRESULT ZPanelButtonElement::OnLButtonUp(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    isSelect(0);
    // Releasing outside cancels the click. The command carries the id in wParam and this element
    // in lParam, and SendMessageA returns only after the parent has handled it.
    if (Inside(*this, host))
        SendMessageA(GetParent(host), WM_COMMAND, static_cast<WPARAM>(GetId()),
                     reinterpret_cast<LPARAM>(this));
    return 0;
}

// ---- state area ----

ZPanelLbtButtonElement::~ZPanelLbtButtonElement() = default;

void ZPanelLbtButtonElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    // A hidden area still goes through the base Draw but gets no fill.
    if (isHidden()) return;
    gdi::Fill(dc, Scrolled(*this), DrawnStateColour(*this, *GetBackGroundC()));
}

LRESULT ZPanelLbtButtonElement::OnLButtonDown(HWND, WPARAM, LPARAM)
{
    // Set even when the element is disabled; DrawnStateColour tests for disabled first, so the
    // pressed colour does not show then. No command is sent for this kind.
    isOnLbtDown(1);
    return 0;
}

LRESULT ZPanelLbtButtonElement::OnLButtonUp(HWND, WPARAM, LPARAM)
{
    isOnLbtDown(0);
    return 0;
}

// ---- drawn buttons ----

ZPanelDrawButtonElement::ZPanelDrawButtonElement()
{
    // Fill and pen get the same colours, so a shape's outline merges with its inside in these
    // three states.
    for (Colorable* c : {GetBackGroundC(), GetPenC()}) {
        c->SetDefCr(0xB2B2B2);
        c->SetOverCr(0x9E9E9E);
        c->SetDisableCr(0xE4E4E4);
    }
}

ZPanelDrawButtonElement::~ZPanelDrawButtonElement() = default;

bool ZPanelDrawButtonElement::PointerInside(HWND window) const { return Inside(*this, window); }

void ZPanelDrawButtonElement::Report(HWND window)
{
    // Goes to the window passed in, not to its parent as the push button's command does.
    SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(GetId()), reinterpret_cast<LPARAM>(this));
}

LRESULT ZPanelDrawButtonElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    // The command goes out on the press, so the release has nothing left to do.
    if (isEnable() && PointerInside(host)) Report(host);
    return 0;
}

LRESULT ZPanelDrawButtonElement::OnLButtonUp(HWND, WPARAM, LPARAM) { return 0; }

// ---- sheet-tab arrows ----

ZPanelLeftRightButtonElement::ZPanelLeftRightButtonElement()
    : repeat(std::make_unique<elementrepeat::Repeater>())
{
}

ZPanelLeftRightButtonElement::~ZPanelLeftRightButtonElement() = default;

int ZPanelLeftRightButtonElement::GetTime() const { return repeat->Period(); }

void ZPanelLeftRightButtonElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelLeftRightButtonElement");
}

void ZPanelLeftRightButtonElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    const COLORREF pen = DrawnStateColour(*this, *GetPenC());
    const COLORREF fill = DrawnStateColour(*this, *GetBackGroundC());
    const POINT c = Centre(*this);
    // Values 0 and 3 add a bar beyond the triangle's tip, on the left and on the right; 1 and 2
    // are plain triangles.
    if (ichi == 0) gdi::Line(dc, {c.x - 5, c.y - 4}, {c.x - 5, c.y + 4}, pen, 2);
    if (ichi == 3) gdi::Line(dc, {c.x + 6, c.y - 4}, {c.x + 6, c.y + 4}, pen, 2);
    // Values up to 1 point left, higher ones right. With the centre at x 50, 1 puts the tip at 46
    // and 2 puts it at 54.
    const int tip = ichi <= 1 ? -4 : 4;
    const POINT triangle[3] = {{c.x, c.y - 4}, {c.x + tip, c.y}, {c.x, c.y + 4}};
    if (ichi >= 0 && ichi <= 3) gdi::Shape(dc, triangle, 3, pen, fill);
}

LRESULT ZPanelLeftRightButtonElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable() || !PointerInside(host)) return 0;
    // The first step is reported at once, and repeating starts only after the handler has
    // returned.
    Report(host);
    repeat->Start(host);
    return 0;
}

LRESULT ZPanelLeftRightButtonElement::OnLButtonUp(HWND, WPARAM, LPARAM)
{
    // Stops without testing isEnable, so a button disabled while held down does not go on
    // repeating.
    repeat->Stop();
    return 0;
}

LRESULT ZPanelLeftRightButtonElement::OnTimer(HWND host, WPARAM wParam, LPARAM)
{
    // The Repeater decides from the timer id and the pointer position whether this tick counts as
    // another step.
    if (repeat->Tick(host, wParam, PointerInside(host))) Report(host);
    return 0;
}

// ---- plus ----

void ZPanelPlusButtonElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelPlusButtonElement");
}

void ZPanelPlusButtonElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    // The plus is two strokes, so only the pen colour is looked up.
    const COLORREF pen = DrawnStateColour(*this, *GetPenC());
    const POINT c = Centre(*this);
    gdi::Line(dc, {c.x - 5, c.y}, {c.x + 4, c.y}, pen, 2);
    gdi::Line(dc, {c.x, c.y - 5}, {c.x, c.y + 4}, pen, 2);
}

// ---- scroll arrows ----

ZPanelScrollButtonElement::ZPanelScrollButtonElement()
    : repeat(std::make_unique<elementrepeat::Repeater>())
{
    SetThree(*GetBackGroundC(), GetGray2Cr(), 0xF4F4F4, 0xEEEEEE);
    SetThree(*GetPenC(), GetGray2Cr(), GetGray2Cr(), GetGray2Cr());
    SetThree(polpenC, 0xB2B2B2, 0x8A8A8A, 0x6F6F6F);
    SetThree(polbuckC, 0xB2B2B2, 0x8A8A8A, 0x6F6F6F);
}

ZPanelScrollButtonElement::~ZPanelScrollButtonElement() = default;

int ZPanelScrollButtonElement::GetTime() const { return repeat->Period(); }

void ZPanelScrollButtonElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelScrollButtonElement");
}

void ZPanelScrollButtonElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    // The window bar's painter: both generations of scroll arrows look alike.
    RECT r = Scrolled(*this);
    DrawZScrollButton(dc, &r, GetPenC(), GetBackGroundC(), &polpenC, &polbuckC, arrow, isSelect(),
                      isMouseOver());
}

LRESULT ZPanelScrollButtonElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable() || !PointerInside(host)) return 0;
    // The focus moves before the command goes out, so the handler already runs with the host
    // focused.
    if (focusable) SetFocus(host);
    isSelect(1);
    Report(host);
    repeat->Start(host);
    return 0;
}

LRESULT ZPanelScrollButtonElement::OnLButtonUp(HWND, WPARAM, LPARAM)
{
    if (isEnable()) isSelect(0);
    // Outside the isEnable test, so the repeat ends even if the button was disabled during the
    // press.
    repeat->Stop();
    return 0;
}

LRESULT ZPanelScrollButtonElement::OnTimer(HWND host, WPARAM wParam, LPARAM)
{
    if (repeat->Tick(host, wParam, PointerInside(host))) Report(host);
    return 0;
}

// ---- scroll thumb ----

ZPanelScrollSliderElement::ZPanelScrollSliderElement()
{
    SetThree(*GetBackGroundC(), 0xFFFFFF, 0xD3D3D3, 0xB2B2B2);
    SetThree(*GetPenC(), GetGray2Cr(), GetGray2Cr(), GetGray2Cr());
}

void ZPanelScrollSliderElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelScrollSliderElement");
}

void ZPanelScrollSliderElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    RECT r = Scrolled(*this);
    DrawZScrollSrider(dc, &r, GetPenC(), GetBackGroundC(), cornerRadius, isSelect(), isMouseOver());
}

LRESULT ZPanelScrollSliderElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable() || !PointerInside(host)) return 0;
    if (focusable) SetFocus(host);
    isSelect(1);
    // For example, a thumb at canvas top 340 with a scroll offset of 300 and the pointer at client
    // y 52 is grabbed at 52 + 300 - 340 = 12 below its top.
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(host, &p);
    // The client point plus the offsets is the canvas point; the grab is relative to the
    // thumb's canvas corner, so scrolling does not change it.
    clickPoint = POINT{p.x + GetDrawLeft() - GetLeft(), p.y + GetDrawTop() - GetTop()};
    return 0;
}

LRESULT ZPanelScrollSliderElement::OnLButtonUp(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    isSelect(0);
    // Sent wherever the pointer is, since a drag may end off the thumb. Here lParam is 0, so a
    // handler cannot take the element from it as it can with the buttons' commands.
    SendMessageA(host, WM_COMMAND, static_cast<WPARAM>(GetId()), 0);
    return 0;
}
