/*
 * Makes fonts and pens, and measures and draws text and lines on a device context. Fonts come from
 * a base Fontable with size, weight and face replaced, either new on each call (PlotFont) or kept
 * between calls (KeptPlotFont). PlotText and the two measuring functions select the font they are
 * given, whereas PlotLabel uses the font, colour and background mode already set in the context.
 */
#include "PlotPaint.h"

#include <cstring>

#include "Fontable.h"
#include "GraphStyle.h"
#include "PriceText.h"

namespace {

Fontable PlotFontable(const Fontable& base, int points, int weight, const char* face)
{
    Fontable f(base);
    f.SetFontSize(points);
    f.SetFontWeight(weight);
    // Without a face the base's own stays; `f` is a copy, so `base` is not changed.
    if (face && *face) f.SetFontMenu(face);
    return f;
}

}  // namespace

gdi::Font PlotFont(HDC dc, const Fontable& base, int points, int weight, const char* face)
{
    return gdi::Font(PlotFontable(base, points, weight, face).CreateFontFor(dc));
}

HFONT KeptPlotFont::Get(HDC dc, const Fontable& base, int points, int weight, const char* face)
{
    const Fontable f = PlotFontable(base, points, weight, face);
    std::string now = f.FontKey(dc);
    // The handle belongs to this object and is replaced when the key changes, so a caller must not
    // delete it or keep it past the next Get.
    if (!font || now != key) {
        font = gdi::Font(f.CreateFontFor(dc));
        key = std::move(now);
    }
    return font.get();
}

gdi::Pen StylePen(int style, COLORREF colour)
{
    LOGBRUSH brush{BS_SOLID, colour, 0};
    static const DWORD dots[] = {2, 2};
    // Lengths drawn and skipped in turn: 6 on, 3 off, then twice 3 on, 3 off.
    static const DWORD dashes[] = {6, 3, 3, 3, 3, 3};
    const DWORD kind = PS_GEOMETRIC | PS_ENDCAP_FLAT;
    if (style == 2) return gdi::Pen(ExtCreatePen(kind | PS_USERSTYLE, 1, &brush, 2, dots));
    if (style == 3) return gdi::Pen(ExtCreatePen(kind | PS_USERSTYLE, 1, &brush, 6, dashes));
    return gdi::Pen(ExtCreatePen(kind | PS_SOLID, 1, &brush, 0, nullptr));
}

gdi::Pen StylePen(const char* name, COLORREF colour) { return StylePen(SenStyleOf(name), colour); }

void PlotText(HDC dc, const char* text, RECT box, UINT format, HFONT font, COLORREF colour)
{
    if (!text || !*text) return;
    gdi::SelectScope select(dc, font);
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF old = SetTextColor(dc, colour);
    DrawTextA(dc, text, -1, &box, format | DT_NOPREFIX);
    SetTextColor(dc, old);
    SetBkMode(dc, mode);
}

void PlotLabel(HDC dc, const char* text, const RECT& box, UINT align, int height)
{
    if (!text || !*text) return;
    const int n = static_cast<int>(strlen(text));
    SIZE size{};
    GetTextExtentPoint32A(dc, text, n, &size);
    const int width = box.right - box.left;
    if (size.cx > width) {
        RECT r = box;
        DrawTextA(dc, text, n, &r, align | kPlotLabel);
        return;
    }
    // In a box 100 wide a text of 40 starts 30 from the left when centred and 60 when
    // right-aligned; a box 20 high with a `height` of 12 puts it 4 below the top.
    int x = box.left;
    if (align & DT_CENTER) x += (width - size.cx) / 2;
    else if (align & DT_RIGHT) x = box.right - size.cx;
    const int y = box.top + (box.bottom - box.top - height) / 2;
    ExtTextOutA(dc, x, y, ETO_CLIPPED, &box, text, static_cast<UINT>(n), nullptr);
}

SIZE PlotTextSize(HDC dc, const char* text, HFONT font)
{
    gdi::SelectScope select(dc, font);
    RECT r{0, 0, 0, 0};
    // An empty text is measured as one blank, so the height is still that of a line.
    DrawTextA(dc, text && *text ? text : " ", -1, &r, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

int PlotTextHeight(HDC dc, const char* text, int width, UINT format, HFONT font)
{
    gdi::SelectScope select(dc, font);
    RECT r{0, 0, width, 0};
    DrawTextA(dc, text, -1, &r, format | DT_CALCRECT | DT_NOPREFIX);
    return r.bottom - r.top;
}

void PlotLine(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

std::string PriceText2(double value)
{
    char text[64];
    FormatPrice2(value, text, sizeof text);
    return text;
}
