/*
 * Builds the defaults that the combo-like controls start with and runs their context menu. The two
 * factories hand ownership to the caller, while the menu lives only for the duration of its call.
 */
#include "controls/ComboShared.h"

#include "ZComboBoxX.h"
#include "ZSharedObjects.h"
#include "ZStringList.h"
#include "core/ZLibraryState.h"

namespace combo {

std::unique_ptr<Colorable> TriangleColours()
{
    auto c = std::make_unique<Colorable>();
    c->SetDefCr(0xB2B2B2);
    c->SetOverCr(0x8A8A8A);
    c->SetSelectCr(0x6F6F6F);
    // The focus fills are light grey too: the arrow takes the chosen grey on them.
    c->SetFocusCr(0x6F6F6F);
    return c;
}

std::unique_ptr<ZStringList> DefaultItems()
{
    auto list = std::make_unique<ZStringList>();
    for (const char* text :
         {"デフォルト1", "デフォルト2", "デフォルト3", "デフォルト4", "デフォルト5", "デフォルト6"})
        list->CreateStringElm(text);
    return list;
}

void DisabledGreys(ZControl& control)
{
    control.GetBackGroundC()->SetDisableCr(GetGray3Cr());
    control.GetPenC()->SetDisableCr(GetGray2Cr());
    control.GetFontable()->GetFontC()->SetDisableCr(GetGray1Cr());
}

void ShowClearMenu(HWND owner, bool clearAllowed, int menuId)
{
    HMENU menu = LoadMenuA(ZfcModule(), MAKEINTRESOURCEA(menuId));
    if (!menu) return;
    // The loaded menu is a bar; what can be tracked is its first submenu.
    HMENU items = GetSubMenu(menu, 0);
    if (!clearAllowed) EnableMenuItem(items, ZCOMBO_CLEAR, MF_BYCOMMAND | MF_GRAYED);
    POINT at{};
    GetCursorPos(&at);
    // Without TPM_RETURNCMD the choice reaches `owner` as a WM_COMMAND message.
    TrackPopupMenu(items, TPM_LEFTBUTTON, at.x + 10, at.y + 10, 0, owner, nullptr);
    // Belongs to no window, so it must be destroyed here; its submenus go with it.
    DestroyMenu(menu);
}

}  // namespace combo
