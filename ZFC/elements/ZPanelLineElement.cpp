/*
 * Paints lines, table rulings, boxes, a paper outline and divider bars with GDI, and turns mouse
 * presses on some of them into state. The Draw methods store the device context, shift the
 * element's box by the scroll offset and paint from the current state. The press handlers only
 * change flags and send notices; the flags show when Draw next picks its colours. The divider with
 * a caption paints the plain bar first and then fits its text over it.
 */
#include "ZPanelLineElement.h"

#include "ZPainter.h"
#include "core/GdiScopes.h"

namespace {
// The element's box after scrolling. Left 120, scroll 100 and width 50 give 20 to 70, where 70 is
// the first column past the element.
RECT DrawRect(const ZPanelControlElement& e)
{
    int l = e.GetLeft() - e.GetDrawLeft();
    int t = e.GetTop() - e.GetDrawTop();
    return {l, t, l + e.GetWidth(), t + e.GetHeight()};
}

// LineTo leaves out its end point: with a one-pixel pen, a line from x 0 to x 10 colours columns 0
// to 9. The callers' choice between an edge and an edge minus one rests on this.
void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// The screen's pixels per inch, read once when the library is first used for a caption.
int ScreenDpi()
{
    // The static is set on the first call and kept for the life of the process, so a later change
    // of the screen's resolution is not seen. If the device gives no usable value, 96 stands in.
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        int v = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return v > 0 ? v : 96;
    }();
    return dpi;
}

struct StateColours {
    COLORREF back, pen, text;
};

// The slot is a pointer to one of Colorable's getters. Applying the same one to background, pen
// and font keeps the three colours in the same state.
StateColours Pick(ZPanelControlElement& e, COLORREF (Colorable::*slot)() const)
{
    return {(e.GetBackGroundC()->*slot)(), (e.GetPenC()->*slot)(),
            (e.GetFontable()->GetFontC()->*slot)()};
}

// Pressed, focus, pointer over, normal: the first that holds.
StateColours BarColours(ZPanelControlElement& e)
{
    if (e.isOnLbtDown()) return Pick(e, &Colorable::GetSelectCr);
    if (e.isFocus()) return Pick(e, &Colorable::GetFocusCr);
    if (e.isMouseOver()) return Pick(e, &Colorable::GetOverCr);
    return Pick(e, &Colorable::GetDefCr);
}

// Rectangle fills with the selected brush and outlines with the selected pen in one call. It
// leaves out the right and bottom coordinates, which matches the boxes DrawRect makes.
void FillFramed(HDC dc, const RECT& r, COLORREF back, COLORREF pen)
{
    gdi::SelectNew<HPEN> p(dc, gdi::SolidPen(pen));
    gdi::SelectNew<HBRUSH> b(dc, gdi::SolidBrush(back));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

// Scales the size by the ratio of the target's resolution to the screen's, so a caption keeps its
// proportions on a finer device. Size 12 gives -12 on a 96 dpi target with a 96 dpi screen, and
// -75 on a 600 dpi target. The negative sign asks GDI for character height rather than cell
// height.
HFONT ScreenPixelFont(const Fontable& f, HDC dc, int size)
{
    int height = -MulDiv(size, GetDeviceCaps(dc, LOGPIXELSY), ScreenDpi());
    return CreateFontA(height, f.GetFontWSize(), f.GetnEscapement(), f.GetnOrientation(),
                       f.GetFontWeight(), f.GetfdwItalic(), f.GetfdwUnderline(),
                       f.GetfdwStrikeOut(), f.GetfdwCharSet(), f.GetfdwOutputPrecision(),
                       f.GetfdwClipPrecision(), f.GetfdwQuality(), f.GetfdwPitchAndFamily(),
                       f.GetFontMenu());
}
}  // namespace

// ---- plain line ----

void ZPanelLineElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelLineElement");
}

// The line runs along the left edge of the box when vertical and along the top edge otherwise. The
// table line and the ruled-line sample use it too, before their own painting.
void ZPanelLineElement::DrawPlainLine(HDC dc)
{
    RECT r = DrawRect(*this);
    gdi::SelectNew<HPEN> pen(dc, gdi::Pen(CreatePen(penStyle, penWidth, GetPenC()->GetDefCr())));
    if (vertical)
        Line(dc, r.left, r.top, r.left, r.top + GetHeight() - 1);
    else
        Line(dc, r.left, r.top, r.left + GetWidth(), r.top);
    // Puts the context's current position back at the start of the line, since LineTo left it at
    // the end.
    MoveToEx(dc, r.left, r.top, nullptr);
}

void ZPanelLineElement::Draw(HDC dc)
{
    SetMemHDC(dc);
    if (isHidden()) return;
    DrawPlainLine(dc);
}

// ---- table line ----

void ZPanelTableLineElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelTableLineElement");
}

void ZPanelTableLineElement::Draw(HDC dc)
{
    SetMemHDC(dc);
    if (isHidden()) return;
    DrawPlainLine(dc);
    gdi::SelectNew<HPEN> pen(dc,
                             gdi::Pen(CreatePen(GetPenStyle(), GetPenWidth(), GetPenC()->GetDefCr())));
    // control1 is preferred; control2 counts only when there is no control1. The choice also
    // decides which edge the ruling follows.
    ZPanelControlElement* other = control1 ? control1 : control2;
    if (!other) {
        Line(dc, 0, 0, 0, 0);  // nothing to follow: the line degenerates to the origin
        return;
    }
    RECT o = DrawRect(*other);
    // The ruling sits on the far edge of control1 or on the near edge of control2. For a vertical
    // line, control1 at 10 with width 40 gives x 50, and so does a control2 that starts at 50, so
    // the border between two neighbours is the same from either side.
    bool first = control1 != nullptr;
    if (GetVertical()) {
        int x = first ? o.right : o.left;
        Line(dc, x, o.top, x, o.bottom - 1);
    } else {
        int y = first ? o.bottom : o.top;
        Line(dc, o.left, y, o.right, y);
    }
}

// ---- ruled-line sample ----

void ZPanelKeisenLineElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelKeisenLineElement");
}

void ZPanelKeisenLineElement::Draw(HDC dc)
{
    SetMemHDC(dc);
    if (!isHidden()) DrawPlainLine(dc);
    RECT r = DrawRect(*this);
    // Disabled comes before pointer over, so a disabled sample does not react to hovering.
    auto slot = !isEnable() ? &Colorable::GetDisableCr
                            : (isMouseOver() ? &Colorable::GetOverCr : &Colorable::GetDefCr);
    FillFramed(dc, r, (GetBackGroundC()->*slot)(), (GetPenC()->*slot)());
    // The frame is painted in either case; the sample line in the middle appears only while the
    // element is enabled and selected.
    if (!isEnable() || !isSelect()) return;
    // A geometric pen takes its colour from a brush, not from a plain colour argument.
    LOGBRUSH brush{BS_SOLID, GetMyPenCr(), 0};
    // Only the user style takes a dash array (GDI refuses one with any other style); a
    // user style without dashes is drawn solid.
    bool user = GetPenStyle() == PS_USERSTYLE && GetCStyle() > 0;
    // Flat end caps keep a thick sample line from sticking out past the ends of its box.
    DWORD style = PS_GEOMETRIC | PS_ENDCAP_FLAT |
                  static_cast<DWORD>(GetPenStyle() == PS_USERSTYLE && !user ? 0 : GetPenStyle());
    // The dash count and array go together: for a style other than the user one, GDI requires a
    // count of 0 and a null array.
    HPEN made = ExtCreatePen(style, static_cast<DWORD>(GetPenWidth()), &brush,
                             user ? static_cast<DWORD>(GetCStyle()) : 0,
                             user ? GetPStyle() : nullptr);
    gdi::SelectNew<HPEN> pen(dc, gdi::Pen(made));
    if (GetVertical()) {
        // Halfway across the box: left 10 and width 30 give x 25.
        int x = r.left + GetWidth() / 2;
        Line(dc, x, r.top, x, r.bottom);
    } else {
        int y = r.top + GetHeight() / 2;
        Line(dc, r.left, y, r.right, y);
    }
}

// Each press on an enabled sample flips its selection. The flags change before the notices go out,
// so the window and the listener already find the new state when they ask for it.
LRESULT ZPanelKeisenLineElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    isOnLbtDown(1);
    isSelect(isSelect() ? 0 : 1);
    // Without a host window the command goes to the element's own window. SendMessage waits for
    // the handler, so the window has dealt with the change before the listener hears of it.
    HWND to = host ? host : GetHWND();
    if (to)
        SendMessageA(to, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetId()), 0),
                     reinterpret_cast<LPARAM>(this));
    TellListener(ZELEMENT_VALUE_CHANGED);
    return 0;
}

LRESULT ZPanelKeisenLineElement::OnLButtonUp(HWND, WPARAM, LPARAM)
{
    if (isEnable()) isOnLbtDown(0);
    return 0;
}

// ---- rectangles and paper ----

void ZPanelRectElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelRectElement");
}

void ZPanelRectElement::Draw(HDC dc)
{
    SetMemHDC(dc);
    if (isHidden()) return;
    RECT r = DrawRect(*this);
    DrawZRect(dc, &r, GetPenC(), GetBackGroundC());
}

void ZPanelMouseOnRectElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelMouseOnRectElement");
}

void ZPanelRoundRectElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelRoundRectElement");
}

void ZPanelRoundRectElement::Draw(HDC dc)
{
    SetMemHDC(dc);
    if (isHidden()) return;
    RECT r = DrawRect(*this);
    DrawZRoundRect(dc, &r, GetPenC(), GetBackGroundC(), cornerWidth, cornerHeight);
}

void ZPanelPaperElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelPaperElement");
}

void ZPanelPaperElement::Draw(HDC dc)
{
    SetMemHDC(dc);
    RECT r = DrawRect(*this);
    // The last column and row inside the element: left 0 and width 100 give 99, so the outline
    // stays within the box.
    int right = r.left + GetWidth() - 1, bottom = r.top + GetHeight() - 1;
    // Five points for four corners, because Polyline does not close the figure by itself. It does
    // not fill it either, so what lies under the paper stays visible.
    POINT outline[] = {{r.left, r.top}, {r.left, bottom}, {right, bottom}, {right, r.top},
                       {r.left, r.top}};
    gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(GetPenC()->GetDefCr()));
    Polyline(dc, outline, 5);
}

// ---- dividers ----

ZPanelDividerElement::ZPanelDividerElement() { SetMyClassName("ZPanelDividerElement"); }

void ZPanelDividerElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelDividerElement");
}

// Returns the text colour of the state it painted, so that the caption drawn over the bar matches
// it without choosing the state again.
COLORREF ZPanelDividerElement::DrawBar(HDC dc)
{
    StateColours c = BarColours(*this);
    FillFramed(dc, DrawRect(*this), c.back, c.pen);
    return c.text;
}

void ZPanelDividerElement::Draw(HDC dc)
{
    SetMemHDC(dc);
    if (isHidden()) return;
    DrawBar(dc);
}

// Only the flag is set; BarColours tests it before focus and hover, so a held divider shows its
// pressed colours.
LRESULT ZPanelDividerElement::OnLButtonDown(HWND, WPARAM, LPARAM)
{
    isOnLbtDown(1);
    return 0;
}

LRESULT ZPanelDividerElement::OnLButtonUp(HWND, WPARAM, LPARAM)
{
    isOnLbtDown(0);
    return 0;
}

ZPanelCaptionDividerElement::ZPanelCaptionDividerElement()
{
    SetMyClassName("ZPanelCaptionDividerElement");
}

void ZPanelCaptionDividerElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelCaptionDividerElement");
}

void ZPanelCaptionDividerElement::Draw(HDC dc)
{
    SetMemHDC(dc);
    if (isHidden()) return;
    COLORREF text = DrawBar(dc);
    const Fontable& f = *GetFontable();
    RECT d = DrawRect(*this);
    // The left indent is taken off both sides, the top indent only from the top.
    RECT box{d.left + f.GetLeftIndent(), d.top + f.GetTopIndent(), d.right - f.GetLeftIndent(),
             d.bottom};
    const char* caption = PeekCaption();
    int size = f.GetFontSize();
    gdi::Font font(ScreenPixelFont(f, dc, size));
    // The former font is kept so that it can be selected again at the end; GDI will not delete a
    // font that is still selected into a context.
    HGDIOBJ old = SelectObject(dc, font.get());
    // Shrink while the measured caption reaches the box's right or bottom edge; 6 is the
    // smallest size tried.
    while (GetCaptionSizeFitBl() && size > 6) {
        // A fresh copy for each size, because DT_CALCRECT writes the measured extent into the
        // rectangle instead of drawing.
        RECT m = box;
        DrawTextA(dc, caption, -1, &m, DT_CALCRECT | f.GetFormat());
        if (m.right < box.right && m.bottom < box.bottom) break;
        // Starting from 8, the caption is measured at 8 and 7; on reaching 6 the loop ends and
        // that size is used without being measured.
        --size;
        gdi::Font smaller(ScreenPixelFont(f, dc, size));
        // The smaller font is selected before the move, so the one that `font` gives up is no
        // longer in use by the context.
        SelectObject(dc, smaller.get());
        font = std::move(smaller);
    }
    SetBkMode(dc, f.GetMojiBKMode());
    SetTextColor(dc, text);
    DrawTextA(dc, caption, -1, &box, f.GetFormat());
    // Must come before `font` leaves scope, or the font would be deleted while still selected.
    SelectObject(dc, old);
}
