// The chart print's windows in the program's theme: a canvas panel (the header, the
// settings form) with its elements, and the page's scroll area.
#pragma once

#include <windows.h>

#include "model/ChartPalette.h"

class ZCanpusPanelX;
class ZScrollablePanelX;

// The panel and its area on `back`; labels in the label text colour; choices, boxes,
// fields and buttons in their element colours with the theme's text colour.
void ThemePrintCanvas(ZCanpusPanelX* panel, const ChartPalette& p, COLORREF back);
// The scroll area and its bars on `back`.
void ThemePrintScroller(ZScrollablePanelX* scroller, const ChartPalette& p, COLORREF back);
