// Inside the library only: what the canvas area's source files share: the view and the
// frozen bands as the window-free decisions take them, and the small chores of the area.
#pragma once

#include <windows.h>

#include "ZCanpusPanelXArea.h"
#include "canvas/CanvasRefs.h"
#include "canvas/CanvasRules.h"
#include "containers/FormulaBudget.h"

namespace canvasarea {

inline canvas::View ViewOf(const ZCanpusPanelXArea& a)
{
    return canvas::View{a.GetDrawLeft(), a.GetDrawTop(), a.ClientWidth(), a.ClientHeight()};
}

inline canvas::Frozen FrozenOf(const ZCanpusPanelXArea& a)
{
    return canvas::Frozen{a.GetFixTop(), a.GetFixLeft(), a.GetFixRight(), a.GetFixBottom()};
}

// The client point of a mouse message's lParam.
inline POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// The window's top-left corner on the screen.
inline POINT ScreenCorner(HWND hwnd)
{
    POINT p{0, 0};
    ClientToScreen(hwnd, &p);
    return p;
}

// Empties a reference list (its wrap elements go; the elements stay).
inline void Empty(ZPanelControlWrapList* list)
{
    if (list) list->Release();
}

// A new area of kind Area over a panel's element list and bars, without a window yet.
template <class Area>
Area* NewArea(ZPanelElementList* list, ZScrollControl2* v, ZScrollControl2* h, ZApliState* apli)
{
    return new Area(const_cast<char*>(""), 0, 0, 0, 0, list, v, h, apli);
}

// Redraws e into the area's back buffer: a draw of its own, whose budget a formula cell
// takes its value within.
inline void Redraw(const ZCanpusPanelXArea& a, ZPanelControlElement* e)
{
    formulabudget::Draw draw;
    if (e && a.GetMemHDC()) e->Draw(a.GetMemHDC());
}

}  // namespace canvasarea
