// The chart print's windows in the program's theme: a canvas panel (the header, the
// settings form) with its elements, and the page's scroll area.
#pragma once

#include <windows.h>

#include "model/ChartPalette.h"

class ZCanpusPanelX;
class ZScrollablePanelX;

// The text of the labels and of the enabled choices, boxes and fields: the theme's
// darkest text, that of its menus (0x28231F light, 0xCCCCCC dark). The page texts'
// grey-blue (ThemaMojiCr) comes out at about half its strength on the one-pixel strokes
// of these small faces, about 2:1 on the fields, and reads as disabled; a disabled field
// keeps its own paler colour.
COLORREF PrintFormText(const ChartPalette& p);
// The panel and its area on `back`; labels, choices, boxes and fields in PrintFormText,
// the choices, boxes, fields and buttons on their element colours, the buttons with the
// theme's text colour.
void ThemePrintCanvas(ZCanpusPanelX* panel, const ChartPalette& p, COLORREF back);
// The scroll area and its bars on `back`.
void ThemePrintScroller(ZScrollablePanelX* scroller, const ChartPalette& p, COLORREF back);
