/*
 * Shows a library menu beside the cursor; TrackPopupMenu itself sends the chosen command to the
 * owner window.
 */
#include "elements/ElementMenu.h"

#include "core/ZLibraryState.h"

namespace elementmenu {

void Track(HWND owner, int menuId, int grey)
{
    HMENU menu = LoadMenuA(ZfcModule(), MAKEINTRESOURCEA(menuId));
    if (!menu) return;
    HMENU items = GetSubMenu(menu, 0);
    if (grey) EnableMenuItem(items, static_cast<UINT>(grey), MF_BYCOMMAND | MF_GRAYED);
    POINT at{};
    GetCursorPos(&at);
    TrackPopupMenu(items, TPM_LEFTBUTTON, at.x + 10, at.y + 10, 0, owner, nullptr);
    // Destroying the loaded menu also frees its submenu `items`.
    DestroyMenu(menu);
}

}  // namespace elementmenu
