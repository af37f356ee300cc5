// The chart painters' small drawing steps: fonts in a face and point size, the grid and
// tool pens by line style, and text in a rectangle. Drawing objects are made per call and
// deleted by their scopes before the painter returns.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ZGdiScopes.h"

class Fontable;

// DrawText format of the chart's single-line labels: vertically centred, end ellipsis.
constexpr UINT kPlotLabel = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

// A font of `base`'s parameters in another size, weight and (when given) face.
gdi::Font PlotFont(HDC dc, const Fontable& base, int points, int weight, const char* face = nullptr);
// One such font kept by a painter that draws at every pointer move: made again only when
// its parameters change.
class KeptPlotFont {
public:
    // The font of PlotFont's parameters, owned by this object.
    HFONT Get(HDC dc, const Fontable& base, int points, int weight, const char* face = nullptr);

private:
    std::string key;
    gdi::Font font;
};
// A one-pixel pen for a style code: 1 solid, 2 the dots {2, 2}, 3 the dashes
// {6, 3, 3, 3, 3, 3}; any other code is solid. Geometric with flat ends.
gdi::Pen StylePen(int style, COLORREF colour);
// The same for a style name ("―　実線", "…　点線", "－－破線"; any other name is solid).
gdi::Pen StylePen(const char* name, COLORREF colour);
// `text` in `box` in the font and colour, the background left as it is.
void PlotText(HDC dc, const char* text, RECT box, UINT format, HFONT font, COLORREF colour);
// The same over a see-through patch of `ground` (the chart's background) that covers the
// text's own extent and a 2-pixel margin, so that a figure drawn over candles and lines
// reads. The patch is cut to `box` widened by the margin; it is returned (empty when
// there is no text) for the overlay to restore.
RECT PlotTextOnGround(HDC dc, const char* text, RECT box, UINT format, HFONT font, COLORREF colour,
                      COLORREF ground);
// The see-through patch alone.
void PlotGround(HDC dc, const RECT& patch, COLORREF ground);
// Several patches at once (a block of lines under the pointer: one fill for all of them).
void PlotGrounds(HDC dc, const std::vector<RECT>& patches, COLORREF ground);
// The patch PlotTextOnGround lays under `text` (empty when there is no text), unpainted.
RECT PlotGroundPatch(HDC dc, const char* text, const RECT& box, UINT format, HFONT font);
// A single-line label in `box`, vertically centred, left-aligned, centred or right-aligned
// (DT_LEFT, DT_CENTER, DT_RIGHT), ending in an ellipsis when it does not fit; the font is
// the one selected in `dc` and `height` its text height. Labels that fit (nearly all) are
// written at their place at once, without DrawText's measuring.
void PlotLabel(HDC dc, const char* text, const RECT& box, UINT align, int height);
// The size the text takes on one line in the font.
SIZE PlotTextSize(HDC dc, const char* text, HFONT font);
// The height the text takes in the font when DrawText lays it out `width` pixels wide in
// the format (DT_WORDBREAK: broken into lines).
int PlotTextHeight(HDC dc, const char* text, int width, UINT format, HFONT font);
// A line from (x1, y1) to (x2, y2) in the pen selected.
void PlotLine(HDC dc, int x1, int y1, int x2, int y2);
// "%.2f" of a value.
std::string PriceText2(double value);
