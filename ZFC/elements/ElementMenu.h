// The context menus of the canvas elements: a menu of the framework library, tracked at
// the cursor for the element's host window, whose commands the canvas area handles.
#pragma once

#include <windows.h>

namespace elementmenu {

// Loads menu `menuId`, greys item `grey` (none for 0) of its first submenu, and tracks that
// with the left button at the cursor + (10, 10), owned by `owner`. Nothing when the menu
// is missing.
void Track(HWND owner, int menuId, int grey);

}  // namespace elementmenu
