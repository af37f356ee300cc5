/*
 * Provides a colour swatch and an icon with a colour bar under it, both reporting clicks by
 * WM_COMMAND. The swatch's colour setters all end in SetMyCR(COLORREF), which keeps the colour,
 * its text, the pen and the brush in step. On release each element updates its flag, then tells
 * the host's parent and after that the listener's window. The swatch also tells the listener when
 * the pointer comes over it.
 */
#include "ZPanelColorChoseElement.h"

#include "ZCanpusElmRoles.h"
#include "ZControl.h"
#include "ZPainter.h"
#include "ZSjisText.h"
#include "controls/ColourSteps.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
RECT ScrolledRect(const ZPanelControlElement& e)
{
    const int x = e.GetLeft() - e.GetDrawLeft();
    const int y = e.GetTop() - e.GetDrawTop();
    return RECT{x, y, x + e.GetWidth(), y + e.GetHeight()};
}

// Keeps the low word only, so the high word of wParam stays free for a notice code: id 0x12345
// becomes 0x2345.
WPARAM LowId(const ZPanelControlElement& e) { return static_cast<WORD>(e.GetId() & 0xFFFF); }

// The pointer, in the host window's client coordinates, lies strictly inside the element.
bool PointerStrictlyInside(HWND host, const ZPanelControlElement& e)
{
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(host, &p);
    const RECT r = ScrolledRect(e);
    return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}
}  // namespace

// ---- swatch -------------------------------------------------------------------------------

ZPanelColorChoseElement::ZPanelColorChoseElement()
{
    GetPenC()->SetDefCr(0xE9E9E9);
    GetPenC()->SetOverCr(0x008CFF);
    // Starts as black, which also creates the first pen and brush and fills in the colour text.
    SetMyCR(RGB(0, 0, 0));
}

ZPanelColorChoseElement::~ZPanelColorChoseElement()
{
    // The element owns both GDI objects and must delete them itself.
    if (pen) DeleteObject(pen);
    if (brush) DeleteObject(brush);
}

void ZPanelColorChoseElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelColorChoseElement");
}

void ZPanelColorChoseElement::SetMyCR(COLORREF c)
{
    // A COLORREF holds blue, green and red in its low three bytes; the top byte is dropped, so
    // 0x020000FF is stored as 0x0000FF, plain red.
    colour = c & 0xFFFFFF;
    sjis::Copy(rgbs, sizeof rgbs, colour::RGBText(colour).c_str());
    // The old objects go before new ones are made; otherwise each colour change would leak a pen
    // and a brush.
    if (pen) DeleteObject(pen);
    if (brush) DeleteObject(brush);
    pen = CreatePen(PS_SOLID, 1, colour);
    brush = CreateSolidBrush(colour);
}

void ZPanelColorChoseElement::SetMyCR(int red, int green, int blue)
{
    // Values outside 0 to 255 wrap and are not clamped: 300 becomes 44 and 256 becomes 0.
    SetMyCR(RGB(red & 0xFF, green & 0xFF, blue & 0xFF));
}

void ZPanelColorChoseElement::SetRGBs(const char* text)
{
    // The text is parsed and then written anew by SetMyCR, so the stored text may differ in form
    // from the one given.
    SetMyCR(colour::ToColour(colour::ParseRGBs(text)));
}

void ZPanelColorChoseElement::isMouseOver(int value)
{
    ZPanelControlElement::isMouseOver(value);
    // Leaving the swatch drops its pressed look. Coming over it sends the listener the bare id,
    // without a notice code.
    if (!value) isSelect(0);
    if (value) TellListener(static_cast<int>(LowId(*this)));
}

void ZPanelColorChoseElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    RECT r = ScrolledRect(*this);
    DrawZColorChoser(dc, &r, GetPenC(), GetBackGroundC(), colour, isSelect(), isMouseOver(),
                     isEnable());
}

LRESULT ZPanelColorChoseElement::OnLButtonDown(HWND, WPARAM, LPARAM)
{
    if (isEnable()) isSelect(1);
    return 0;
}

namespace {
// The canvas area `host` belongs to, or null for any other host (the palette hands a
// release only to the swatch under the pointer).
const ZCanpusPointerArea* CanvasAreaOf(HWND host)
{
    // The window procedure is compared first because only a window run by this one is known to
    // keep a ZControl pointer in its user data; casting another window's data would be undefined.
    if (!host || GetWindowLongPtrA(host, GWLP_WNDPROC) !=
                     reinterpret_cast<LONG_PTR>(&ZControl::DispatchZControlWndProc))
        return nullptr;
    auto* control = reinterpret_cast<ZControl*>(GetWindowLongPtrA(host, GWLP_USERDATA));
    // Gives null for a control that is not a canvas pointer area, and for a null pointer too.
    return dynamic_cast<const ZCanpusPointerArea*>(control);
}
}  // namespace

LRESULT ZPanelColorChoseElement::OnLButtonUp(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    isSelect(0);
    // A canvas area hands the release to the element the press began on, wherever the
    // release fell: only one over the swatch picks it.
    if (const ZCanpusPointerArea* area = CanvasAreaOf(host)) {
        // Uses the point the area last recorded and compares it in client coordinates, with the
        // edges counting as outside. For other hosts this test is skipped.
        const POINT p = area->GetLastClient();
        const int left = GetLeft() - GetDrawLeft(), top = GetTop() - GetDrawTop();
        if (!(left < p.x && p.x < left + GetWidth() && top < p.y && p.y < top + GetHeight())) return 0;
    }
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    // Read before the first notice, whose handler may delete this element.
    ZControl* listener = GetListener();
    HWND heard = listener ? listener->GetHWND() : nullptr;
    const WPARAM id = LowId(*this);
    // The notice code in the high word lets the listener tell a pick from the bare id it gets on
    // hovering.
    const WPARAM picked = MAKEWPARAM(static_cast<WORD>(id), ZSWATCH_PICKED);
    if (host) SendMessageA(GetParent(host), WM_COMMAND, id, self);
    if (heard) SendMessageA(heard, WM_COMMAND, picked, self);
    return 0;
}

// ---- colour icon --------------------------------------------------------------------------

ZPanelColorIConElement::ZPanelColorIConElement()
{
    SetDefIconLeft(3);
    SetDefIconTop(2);
    SetDefIconWidth(16);
    SetDefIconHeight(16);
}

ZPanelColorIConElement::~ZPanelColorIConElement() = default;

void ZPanelColorIConElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelColorIConElement");
}

// Drawn into the DC given, which is not kept.
void ZPanelColorIConElement::Draw(HDC dc)
{
    const RECT r = ScrolledRect(*this);
    const bool over = isMouseOver() != 0;
    const Colorable* p = GetPenC();
    const Colorable* b = GetBackGroundC();
    // The whole element is painted here without the base Draw; only the over state changes the
    // frame and ground colours, not isSelect or isEnable.
    gdi::Box(dc, r, over ? p->GetOverCr() : p->GetDefCr(), over ? b->GetOverCr() : b->GetDefCr());
    if (HICON icon = GetDefIcon())
        DrawIconEx(dc, r.left + GetDefIconLeft(), r.top + GetDefIconTop(), icon, GetDefIconWidth(),
                   GetDefIconHeight(), 0, nullptr, DI_NORMAL);
    gdi::SelectScope usePen(dc, GetColourPen());
    gdi::SelectScope useBrush(dc, GetColourBrush());
    // Rectangle leaves out its right and bottom edges, so the bar is three pixels high: in an
    // element 24 high it covers rows 19 to 21.
    Rectangle(dc, r.left + 2, r.bottom - 5, r.right - 2, r.bottom - 2);
}

LRESULT ZPanelColorIConElement::OnLButtonUp(HWND host, WPARAM, LPARAM)
{
    // Done before the tests below, so a disabled icon or a release outside still frees the mouse.
    // Capture held by another window is left alone.
    if (GetCapture() == host) ReleaseCapture();
    if (!isEnable() || !PointerStrictlyInside(host, *this)) return 0;
    // Each click inside flips the icon between selected and not selected, before anyone is told.
    isSelect(isSelect() ? 0 : 1);
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    ZControl* listener = GetListener();
    HWND heard = listener ? listener->GetHWND() : nullptr;
    if (host) SendMessageA(GetParent(host), WM_COMMAND, LowId(*this), self);
    if (heard) SendMessageA(heard, WM_COMMAND, LowId(*this), self);
    return 0;
}
