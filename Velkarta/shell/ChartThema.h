// Recolouring the framework's controls from the chart program's palette: the two kinds of
// scroll bar, the shared rounded menu and combo list, the title bar's search box, and the
// text colours of a menu item.
#pragma once

#include <windows.h>

#include "ZMenuPopup.h"
#include "model/ChartPalette.h"

class ZComboPopup;
class ZScrollControl;
class ZScrollControl2;
class ZSearchEdit;

// The bar's background and frame become `back`; the default, over and select colours of
// its slider's two colour sets come from `slider`; everything else of it becomes `back`.
void UpdateScrollThemaColor(ZScrollControl* bar, COLORREF back, const Colorable& slider);
// The same for a canvas scroll bar: the thumb's two sets from `slider`, the arrows all
// `back`.
void UpdateScroll2ThemaColor(ZScrollControl2* bar, COLORREF back, const Colorable& slider);

// The shared rounded menu: ground, frame and texts from the pop-up sets, its scroll bar.
void ThemeMenuPopup(ZMenuRoundRectPopup* menu, const ChartPalette& p);
// The shared combo list: every state of its ground and frame, its text, its scroll bar.
void ThemeComboPopup(ZComboPopup* combo, const ChartPalette& p);
// The search box and its history list.
void ThemeSearchBox(ZSearchEdit* box, const ChartPalette& p);
// Normal, disabled, ticked and hover text of a menu item from ThemaMenuMojiColors.
void ThemeMenuItem(MenuData& item, const ChartPalette& p);
