// Inside the library only: what the elements hand to the shell and to context menus, both through the modal seam (ZModalHook.h), so that a test answers them
// and nothing waits for a user or starts another program.
#pragma once

#include <windows.h>

#include <vector>

namespace elementseam {

// Opens `path` with the shell's "open" verb, `owner` as the owner window. Nothing for an
// empty path.
void OpenWithShell(HWND owner, const char* path);

// Loads menu `menuId` of the framework library, greys every id of `grey` in its first
// submenu, tracks that at the cursor + (10, 10) with `owner` as owner, and sends the chosen
// command to `owner` as WM_COMMAND (lParam 0). Nothing when the menu is missing.
void TrackMenu(HWND owner, int menuId, const std::vector<int>& grey);
// The same with one item greyed, or none for 0.
void TrackMenu(HWND owner, int menuId, int grey);

}  // namespace elementseam
