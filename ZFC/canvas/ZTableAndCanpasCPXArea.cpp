// The two table areas that copy and paste their selection themselves: the wrapping walk,
// Enter moving down or right, Ctrl+C and Ctrl+V on the area's own clipboard text.
#include "ZTableCPXArea.h"
#include "core/ControlWindow.h"

ZTableAndCanpasCPXArea::~ZTableAndCanpasCPXArea() = default;

void ZTableAndCanpasCPXArea::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZTableAndCanpasCPXArea", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZTableAndCanpasCPXArea::OnKeyDown(HWND hwnd, WPARAM key, LPARAM lParam)
{
    return TableKey(hwnd, key, lParam, KeyRules::Wrapping);
}

ZTableAndCanpasCPEnterRightXArea::~ZTableAndCanpasCPEnterRightXArea() = default;

void ZTableAndCanpasCPEnterRightXArea::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZTableAndCanpasCPEnterRightXArea", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZTableAndCanpasCPEnterRightXArea::OnKeyDown(HWND hwnd, WPARAM key, LPARAM lParam)
{
    return TableKey(hwnd, key, lParam, KeyRules::WrappingEnterRight);
}
