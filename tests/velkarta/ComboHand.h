// A user's hand on a combo of a page: a click on the field opens its list, the rows the
// list then shows, and a row chosen with the pointer.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "../support/Input.h"
#include "TestWindows.h"
#include "ZCanpusPanelX.h"
#include "ZCanpusPanelXArea.h"
#include "ZComboPopup.h"
#include "ZPanelComboBoxElement.h"
#include "ZStringList.h"

namespace combo_hand {

inline int ListHeight(HWND list)
{
    RECT r{};
    GetClientRect(list, &r);
    return r.bottom;
}

// Clicks the combo's button at the right end of the field and waits for the list to roll
// out; the rows it shows, top first (none when it did not open).
inline std::vector<std::string> Open(ZCanpusPanelX* page, ZPanelComboBoxElement* combo)
{
    HWND area = page->GetCanpusPanelArea()->GetHWND();
    ZComboPopup* list = page->GetCanpusPanelArea()->GetComboPop();
    const int x = combo->GetLeft() - page->GetDrawLeft() + combo->GetWidth() - 8;
    const int y = combo->GetTop() - page->GetDrawTop() + combo->GetHeight() / 2;
    input::MovePointer(area, x, y);
    input::Hover(area, x, y);
    input::Click(area, x, y);
    std::vector<std::string> rows;
    const bool opened = PumpUntil([&] {
        return IsWindowVisible(list->GetHWND()) && list->GetListenerElm() == combo &&
               ListHeight(list->GetHWND()) >= combo->GetCurrentPopHeight() && combo->GetCurrentPopHeight() > 0;
    });
    if (!opened) return rows;
    for (ZStringElement* e = list->GetStringList()->GetFirstStringElm(); e; e = e->GetNextStringElm())
        rows.push_back(e->GetStr());
    return rows;
}

// The pointer comes over the open list's row (counted from its top) and clicks it; the
// list follows the pointer in its own loop until the release, so the move, press and
// release are queued together, as a hand delivers them. True once the list has closed.
inline bool Choose(ZCanpusPanelX* page, int row)
{
    ZComboPopup* list = page->GetCanpusPanelArea()->GetComboPop();
    const int x = 10, y = row * list->GetRowHeight() + list->GetRowHeight() / 2;
    PostMessageA(list->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    input::Click(list->GetHWND(), x, y);
    return PumpUntil([&] { return ListHeight(list->GetHWND()) == 0 || !IsWindowVisible(list->GetHWND()); });
}

}  // namespace combo_hand
