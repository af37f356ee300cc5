// Inside the library only: what the combo box family, the editable combo box, the
// select button and the calendar box share besides the borrowed pop-up: the triangle's
// default colours, the default items, the disabled greys and the clearing context menu.
#pragma once

#include <windows.h>

#include <memory>

#include "Colorable.h"

class ZControl;
class ZStringList;

namespace combo {

// The triangle's colours: default 0xB2B2B2, mouse over 0x8A8A8A, selected and focused
// 0x6F6F6F.
std::unique_ptr<Colorable> TriangleColours();
// "デフォルト1" .. "デフォルト6".
std::unique_ptr<ZStringList> DefaultItems();
// Disabled ground grey 3, frame grey 2 and text grey 1 of the library.
void DisabledGreys(ZControl& control);
// The library's menu `menu` (ZCOMBO_MENU unless another is named) at the pointer +
// (10, 10), owned by `owner`, its item "削除" greyed unless `clearAllowed`; returns when the
// menu closes.
void ShowClearMenu(HWND owner, bool clearAllowed, int menu = 259);

}  // namespace combo
