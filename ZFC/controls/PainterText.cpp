/*
 * Turns a Fontable and a point size into GDI fonts and uses them to fit, draw and measure text.
 * FittedSize, DrawFontText and MeasureText take their fonts from MakeFont, so a size found by
 * fitting draws at the same scale when the same denominator is passed. ThyouseiSize works without
 * a Fontable: it starts from CurrentPointSize and builds its trial fonts from the face selected in
 * the DC. Both fitting functions hand FitSize a test that measures with a real font.
 */
#include "controls/PainterText.h"

#include "controls/PainterRules.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace painter {

HFONT MakeFont(HDC dc, const Fontable& f, int size, int denominator, int weight)
{
    if (denominator <= 0) denominator = 72;
    // The negative height makes GDI match the character height, not the cell height: 9 points at
    // 96 dpi with denominator 72 gives -12.
    const int height = MulDiv(size, -GetDeviceCaps(dc, LOGPIXELSY), denominator);
    return CreateFontA(height, f.GetFontWSize(), f.GetnEscapement(), f.GetnOrientation(),
                       weight < 0 ? f.GetFontWeight() : weight, f.GetfdwItalic(),
                       f.GetfdwUnderline(), f.GetfdwStrikeOut(), f.GetfdwCharSet(),
                       f.GetfdwOutputPrecision(), f.GetfdwClipPrecision(),
                       FontQuality(f.GetfdwQuality(), height),
                       f.GetfdwPitchAndFamily(), f.GetFontMenu());
}

int FittedSize(HDC dc, const Fontable& f, const char* text, const RECT& box, bool both,
               int denominator)
{
    return FitSize(f.GetFontSize(), [&](int size) {
        gdi::SelectNew<HFONT> font(dc, gdi::Font(MakeFont(dc, f, size, denominator)));
        // DT_CALCRECT overwrites the rectangle, so a try starts from a fresh copy of the box, not
        // from the extent of the larger size before it.
        RECT measured = box;
        DrawTextA(dc, text ? text : "", -1, &measured, DT_CALCRECT | DT_SINGLELINE);
        // Strictly less: text that ends exactly on the box's edge counts as too large.
        return measured.right < box.right && (!both || measured.bottom < box.bottom);
    });
}

void DrawFontText(HDC dc, const Fontable& f, const char* text, RECT rect, COLORREF colour,
                  int size, int denominator, int weight)
{
    gdi::Font font(MakeFont(dc, f, size, denominator, weight));
    gdi::Text(dc, text, rect, f.GetFormat(), font.get(), colour, f.GetMojiBKMode());
}

// A font made from a point size has a negative (character) height; a positive height is
// the cell height, whose internal leading is not part of the point size.
int CurrentPointSize(HDC dc)
{
    LOGFONTA lf{};
    GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof lf, &lf);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    // Inverts MakeFont at denominator 72: -12 at 96 dpi gives 9 points.
    if (lf.lfHeight < 0) return MulDiv(-lf.lfHeight, 72, dpi);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    return MulDiv(tm.tmHeight - tm.tmInternalLeading, 72, dpi);
}

void MeasureText(HDC dc, RECT* rect, const Fontable* font, const char* text, int size)
{
    // Without a rectangle or a Fontable nothing is measured and the rectangle keeps its values.
    if (!rect || !font) return;
    gdi::SelectNew<HFONT> selected(dc, gdi::Font(MakeFont(dc, *font, size)));
    // An ellipsis would cut the very extent being measured.
    const UINT cut = DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS | DT_MODIFYSTRING;
    // The incoming rectangle matters: with DT_WORDBREAK in the format its width sets where lines
    // wrap and the height grows.
    DrawTextA(dc, text ? text : "", -1, rect, (font->GetFormat() & ~cut) | DT_CALCRECT);
}

int ThyouseiSize(HDC dc, const char* text, int width)
{
    const int current = CurrentPointSize(dc);
    if (width < 50) return current;
    if (!text) text = "";
    LOGFONTA face{};
    GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof face, &face);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    return FitSize(current, [&](int size) {
        gdi::Font made;
        // The starting size makes no font, so the first try measures with the one the DC already
        // holds; smaller tries share its face name but have normal weight.
        if (size != current)
            made.reset(CreateFontA(MulDiv(size, -dpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                                   SHIFTJIS_CHARSET, 0, 0, 0, 0, face.lfFaceName));
        gdi::SelectScope selected(dc, made.get());
        SIZE extent{};
        GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
        return extent.cx < width;
    });
}

}  // namespace painter
