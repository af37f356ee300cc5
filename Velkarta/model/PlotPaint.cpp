/*
 * Draws text, its see-through ground, pens and fonts on a GDI device context for the chart
 * painters. Text over a chart goes through PlotTextOnGround: PlotGroundPatch measures the patch,
 * PlotGround blends it in, then PlotText writes on top, all from the same box, format and font so
 * that patch and text line up. PlotText puts the text colour and background mode back afterwards,
 * while PlotLabel and PlotLine work with whatever the caller has selected in the device context.
 */
#include "PlotPaint.h"

#include <algorithm>
#include <cstring>

#include "Fontable.h"
#include "GraphStyle.h"
#include "PriceText.h"
#include "ZSharedObjects.h"

namespace {

// Works on a copy, so the caller's base settings stay as they are; a null or empty face keeps the
// face of the base.
Fontable PlotFontable(const Fontable& base, int points, int weight, const char* face)
{
    Fontable f(base);
    f.SetFontSize(points);
    f.SetFontWeight(weight);
    if (face && *face) f.SetFontMenu(face);
    return f;
}

}  // namespace

gdi::Font PlotFont(HDC dc, const Fontable& base, int points, int weight, const char* face)
{
    return gdi::Font(PlotFontable(base, points, weight, face).CreateFontFor(dc));
}

// The key is worked out on each call, and the font is made again when the key differs or no font
// is held. A handle from an earlier call is gone once a call with other parameters replaces the
// font, so callers should not store it.
HFONT KeptPlotFont::Get(HDC dc, const Fontable& base, int points, int weight, const char* face)
{
    const Fontable f = PlotFontable(base, points, weight, face);
    std::string now = f.FontKey(dc);
    if (!font || now != key) {
        font = gdi::Font(f.CreateFontFor(dc));
        key = std::move(now);
    }
    return font.get();
}

// Flat ends matter for the broken styles: round or square caps would lengthen each dash and eat
// into gaps only 2 or 3 pixels long.
gdi::Pen StylePen(int style, COLORREF colour)
{
    LOGBRUSH brush{BS_SOLID, colour, 0};
    static const DWORD dots[] = {2, 2};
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

namespace {
// How much of the ground shows through a patch: enough that the figure reads, little
// enough that the chart under it is still seen.
constexpr BYTE kGroundAlpha = 210;
// PlaceMeasureDates in PlotRules.cpp counts this margin twice in its kApart, so the two must
// change together.
constexpr int kGroundMargin = 2;
}  // namespace

void PlotGround(HDC dc, const RECT& patch, COLORREF ground)
{
    if (patch.right > patch.left && patch.bottom > patch.top)
        AlphaFillRect(dc, patch, ground, kGroundAlpha);
}

void PlotGrounds(HDC dc, const std::vector<RECT>& patches, COLORREF ground)
{
    AlphaFillRects(dc, patches.data(), patches.size(), ground, kGroundAlpha);
}

RECT PlotGroundPatch(HDC dc, const char* text, const RECT& box, UINT format, HFONT font)
{
    if (!text || !*text) return RECT{};
    // The width is set beforehand because DrawText breaks lines at the width of the rectangle it
    // measures in; the height is filled in by the measuring.
    RECT extent{0, 0, box.right - box.left, 0};
    {
        gdi::SelectScope select(dc, font);
        SIZE one{};
        // One line is measured by its glyphs alone; DrawText's measuring costs several times more.
        if ((format & DT_SINGLELINE) &&
            GetTextExtentPoint32A(dc, text, static_cast<int>(strlen(text)), &one))
            extent = RECT{0, 0, one.cx, one.cy};
        else
            DrawTextA(dc, text, -1, &extent,
                      (format & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT | DT_NOPREFIX);
    }
    // Text wider than the box is cut or ended with an ellipsis when drawn, so the patch stops at
    // the box too. For a box from x 100 to 200 and centred text 40 wide, left becomes 130 and the
    // patch runs from 128 to 172.
    const int w = std::min<int>(extent.right - extent.left, box.right - box.left);
    const int h = std::min<int>(extent.bottom - extent.top, box.bottom - box.top);
    int left = box.left;
    if (format & DT_CENTER) left = box.left + (box.right - box.left - w) / 2;
    else if (format & DT_RIGHT) left = box.right - w;
    int top = box.top;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        top = box.top + (box.bottom - box.top - h) / 2;
    return RECT{left - kGroundMargin, top - kGroundMargin, left + w + kGroundMargin, top + h + kGroundMargin};
}

RECT PlotTextOnGround(HDC dc, const char* text, RECT box, UINT format, HFONT font, COLORREF colour,
                      COLORREF ground)
{
    if (!text || !*text) return RECT{};
    const RECT patch = PlotGroundPatch(dc, text, box, format, font);
    PlotGround(dc, patch, ground);
    PlotText(dc, text, box, format, font, colour);
    return patch;
}

void PlotLabel(HDC dc, const char* text, const RECT& box, UINT align, int height)
{
    if (!text || !*text) return;
    const int n = static_cast<int>(strlen(text));
    SIZE size{};
    GetTextExtentPoint32A(dc, text, n, &size);
    const int width = box.right - box.left;
    // Only DrawText can shorten a label with an ellipsis, so a label too wide for its box takes
    // this slower way.
    if (size.cx > width) {
        RECT r = box;
        DrawTextA(dc, text, n, &r, align | kPlotLabel);
        return;
    }
    int x = box.left;
    if (align & DT_CENTER) x += (width - size.cx) / 2;
    else if (align & DT_RIGHT) x = box.right - size.cx;
    // ExtTextOut reads x and y as the top left corner of the text only under the default text
    // alignment, so the device context must still have it.
    const int y = box.top + (box.bottom - box.top - height) / 2;
    ExtTextOutA(dc, x, y, ETO_CLIPPED, &box, text, static_cast<UINT>(n), nullptr);
}

SIZE PlotTextSize(HDC dc, const char* text, HFONT font)
{
    gdi::SelectScope select(dc, font);
    RECT r{0, 0, 0, 0};
    // Empty or null text is measured as one space, which still gives the height of a line.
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
    // Very large values print with hundreds of digits; the text is then cut to 63 characters.
    char text[64];
    FormatPrice2(value, text, sizeof text);
    return text;
}
