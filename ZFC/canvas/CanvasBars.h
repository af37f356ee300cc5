// Inside the library only: what a canvas panel and its area do with the panel's two
// scroll bars and with the area's divider shadow, in one place.
#pragma once

#include <windows.h>

#include "canvas/CanvasRules.h"

class ShadowDivider;
class ZScrollControl2;

namespace canvasbars {

// The panel's bars, without windows: "verticalscroll" and "horizonscroll".
ZScrollControl2* NewVertical();
ZScrollControl2* NewHorizontal();
// Destroys the bar's window when it has one, then deletes the bar.
void Delete(ZScrollControl2* bar);

HWND WindowOf(const ZScrollControl2* bar);
// A bar is shown while it has a window and a size.
bool Shown(const ZScrollControl2* bar);
// The thickness the panel lays its bars out with (17, or 0 without arrows).
int Thickness(const ZScrollControl2* bar);
void Show(ZScrollControl2* bar, HWND parent, int id);
// Moves the bar's window (with a repaint) to a placement in its parent.
void Place(ZScrollControl2* bar, const canvas::Placement& at);
// Back to position 1, laid out again when it has a window.
void Reset(ZScrollControl2* bar);
// One command to the bar as its window receives it: 32778..32781 with an amount.
void Step(ZScrollControl2* bar, int command, int amount);
// One tick of the bar's small (or large) arrow, as if it were held: a rubber band that
// leaves the area scrolls the canvas this way.
void ArrowTick(ZScrollControl2* bar, bool large);
int Position(const ZScrollControl2* bar);
// Maximum and position as ZScrollControl2::SetMaxRimit sets them, and the thumb placed.
void SetMaximum(ZScrollControl2* bar, int maximum);

// The shadow of a divider being dragged in a canvas area.
ShadowDivider* NewShadow();
void DeleteShadow(ShadowDivider* shadow);
void ShowShadow(ShadowDivider* shadow, HWND owner);
HWND ShadowWindow(const ShadowDivider* shadow);
void PlaceShadow(ShadowDivider* shadow, const canvas::Placement& at);

}  // namespace canvasbars
