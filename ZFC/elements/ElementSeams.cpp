/*
 * Opens files with the shell and shows context menus, each through ZRunModal, which is given a
 * callback and a pointer to its data. ShellOpen and Track are those callbacks and unpack the
 * pointer again.
 */
#include "elements/ElementSeams.h"

#include <shellapi.h>

#include "ZModalHook.h"
#include "core/ZLibraryState.h"

namespace elementseam {

namespace {
INT_PTR ShellOpen(void* data)
{
    const char* path = static_cast<const char*>(data);
    return reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", path, "", "", SW_SHOWNORMAL));
}

INT_PTR Track(void* data)
{
    auto* call = static_cast<ZPopupMenuCall*>(data);
    // TPM_RETURNCMD makes the choice come back as the result instead of being sent to the owner,
    // so TrackMenu can send it itself.
    return TrackPopupMenu(call->menu, TPM_LEFTBUTTON | TPM_RETURNCMD, call->at.x, call->at.y, 0,
                          call->owner, nullptr);
}
}  // namespace

void OpenWithShell(HWND owner, const char* path)
{
    if (!path || !*path) return;
    ZRunModal(ZMODAL_SHELLOPEN, owner, const_cast<char*>(path), ShellOpen);
}

void TrackMenu(HWND owner, int menuId, const std::vector<int>& grey)
{
    HMENU menu = LoadMenuA(ZfcModule(), MAKEINTRESOURCEA(menuId));
    if (!menu) return;
    HMENU items = GetSubMenu(menu, 0);
    for (int id : grey) EnableMenuItem(items, static_cast<UINT>(id), MF_BYCOMMAND | MF_GRAYED);
    POINT at{};
    GetCursorPos(&at);
    ZPopupMenuCall call{items, POINT{at.x + 10, at.y + 10}, owner};
    INT_PTR chosen = ZRunModal(ZMODAL_POPUPMENU, owner, &call, Track);
    DestroyMenu(menu);
    // The command goes out after the menu is destroyed, so its handler runs with no menu left
    // open. A result of 0 means nothing was chosen.
    if (chosen > 0 && owner) SendMessageA(owner, WM_COMMAND, static_cast<WPARAM>(chosen), 0);
}

void TrackMenu(HWND owner, int menuId, int grey)
{
    TrackMenu(owner, menuId, grey ? std::vector<int>{grey} : std::vector<int>{});
}

}  // namespace elementseam
