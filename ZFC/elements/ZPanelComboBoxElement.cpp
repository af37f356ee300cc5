/*
 * Drives a combo box drawn inside a panel: its caption is the current value, and the list appears
 * in a pop-up window shared with other elements. A click, Enter or gained focus leads to OpenList,
 * which makes this element the pop-up's listener and hands it the strings, sizes and place. The
 * pop-up answers through OnLButtonUp and OnKillFocus with its own window handle in the LPARAM.
 * Both then collapse the list, keep its row positions and report the caption if it differs from
 * the copy taken at opening.
 */
#include "ZPanelComboBoxElement.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ZComboPopup.h"
#include "ZControl.h"
#include "ZPainter.h"
#include "ZScrollControl.h"
#include "ZStringList.h"
#include "ZSjisText.h"
#include "controls/ComboShared.h"
#include "controls/PopupSteps.h"
#include "elements/ElementSeams.h"

namespace {
constexpr int kMenuClear = 256;  // "削除"

// Taking the draw offset off the element's position gives its place in the host window: left 120
// with a draw offset of 100 becomes 20.
RECT ScrolledRect(const ZPanelControlElement& e)
{
    const int left = e.GetLeft() - e.GetDrawLeft();
    const int top = e.GetTop() - e.GetDrawTop();
    return RECT{left, top, left + e.GetWidth(), top + e.GetHeight()};
}

// Uses the cursor position at the time of the call, not the one in the mouse message. The border
// counts as outside: between 20 and 80, x = 20 fails and x = 21 passes.
bool CursorInside(HWND host, const RECT& r)
{
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(host, &p);
    return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}
}  // namespace

ZPanelComboBoxElement::ZPanelComboBoxElement()
    : polpenC(combo::TriangleColours()), polbuckC(combo::TriangleColours()), items(std::make_unique<ZStringList>())
{
    for (const char* text :
         {"デフォルト1", "デフォルト2", "デフォルト3", "デフォルト4", "デフォルト5", "デフォルト6"})
        items->CreateStringElm(text);
    SetMyClassName("ZPanelComboBoxElement");
}

ZPanelComboBoxElement::~ZPanelComboBoxElement()
{
    // The shared pop-up must not report to a deleted element.
    if (popup && popup->GetListenerElm() == this) popup->InitElm();
}

void ZPanelComboBoxElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelComboBoxElement");
}

// Mouse and focus handlers also run for ordinary messages, whose LPARAM is no window handle, so
// the value is compared with the pop-up's. Without the check for a missing window, an LPARAM of 0
// would match a pop-up that has none.
bool ZPanelComboBoxElement::FromPopup(LPARAM l) const
{
    return popup && popup->GetHWND() && reinterpret_cast<HWND>(l) == popup->GetHWND();
}

// Compares the caption with the copy OpenList took. With no copy there is nothing to compare, so
// nothing is sent. The copy is renewed after the message, so the same change is not reported
// twice.
void ZPanelComboBoxElement::TellChange()
{
    const char* prev = GetPrevCaption();
    if (!GetListener() || !prev || std::strcmp(prev, PeekCaption()) == 0) return;
    TellListener(ZELEMENT_VALUE_CHANGED);
    PreparePrevCaption();
}

// Needs a pop-up: the callers have checked for one before they come here.
void ZPanelComboBoxElement::KeepRows()
{
    movingRow = popup->GetMovingRow();
    startRow = popup->GetStartRow();
}

// Shrinks the pop-up and its scroll bar to height 0 but does not hide the window; isFocus(0) does
// that.
void ZPanelComboBoxElement::CollapseList()
{
    HWND pop = popup ? popup->GetHWND() : nullptr;
    if (!pop) return;
    const int y = anchor.y + (openedUp ? 0 : GetHeight());
    popup->Move(anchor.x, y, popWidth, 0, TRUE);
    ZVerticalScroll* bar = popup->GetVertScroll();
    if (bar && bar->GetHWND()) bar->Move(popWidth - bar->GetWidth(), 0, bar->GetWidth(), 0, TRUE);
}

void ZPanelComboBoxElement::OpenList()
{
    POINT top{GetLeft() - GetDrawLeft(), GetTop() - GetDrawTop()};
    ClientToScreen(GetHWND(), &top);
    if (!popup) return;
    // The previous listener hears of its loss first (its list closes), then this one.
    popup->OnKillFocus(popup->GetHWND(), 0, 0);
    popup->SetListener(static_cast<ZPanelControlElement*>(this));
    popup->SetComboPopHeight(popHeight);
    popup->SetRowHeight(rowHeight);
    ZStringList* shown = sansyo ? sansyo : items.get();
    popup->SetStringList(shown);
    if (popWidth == 0) popWidth = GetWidth();
    // The list stays on the screen that holds the element: above it when there is no
    // room below, shorter (scrolling) when neither side holds it.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // GetMonitorInfoA fails unless cbSize is set first; the primary screen's full size then stays
    // in use.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromPoint(top, MONITOR_DEFAULTTONEAREST), &monitor)) work = monitor.rcWork;
    // The wanted height is that of all rows, capped at popHeight: with rows of 20 and a cap of
    // 200, three rows ask for 60 and twenty rows for 200.
    const popup::ListPlace place =
        popup::PlaceList(std::min(shown->GetElmCount() * rowHeight, popHeight), rowHeight, top.y,
                         top.y + GetHeight(), work.top, work.bottom, ueSlide != 0);
    curPopHeight = place.height;
    openedUp = place.upwards;
    anchor = POINT{top.x, openedUp ? top.y : top.y + GetHeight()};
    // The current value's row is highlighted, scrolled into view when it lies further down.
    int current = 0;
    for (ZStringElement* e = shown->GetFirstStringElm(); e; e = e->GetNextStringElm(), ++current)
        if (std::strcmp(e->GetStr(), PeekCaption()) == 0) break;
    // Without a match the loop ends with current equal to the row count; -1 marks that no row
    // holds the caption.
    if (current >= shown->GetElmCount()) current = -1;
    const int start = popup::StartRowShowing(current, shown->GetElmCount(), rowHeight > 0 ? curPopHeight / rowHeight : 0);
    popup->SetStartRow(start);
    // The highlighted row counts from the first visible row, not from the top of the list: row 7
    // with a start row of 5 is stored as 2.
    popup->SetMovingRow(current >= 0 ? current - start : 0);
    PreparePrevCaption();
    popup->SetMaxHeight(curPopHeight);
    popup->SetUeSlideBl(openedUp ? 1 : 0);
    popup->SetComboPopWidth(popWidth);
    popup->SetComboPoint(anchor);
    HWND pop = popup->GetHWND();
    if (!pop) return;
    ShowWindow(pop, SW_SHOW);
    // This timer runs on the pop-up's window until isFocus(0) stops it.
    SetTimer(pop, ZPOPUP_ROLL_TIMER, static_cast<UINT>(rollPeriod), nullptr);
    SetFocus(pop);
}

// Works as a toggle on the select flag: set means the list is taken as open, so the next call
// closes it.
void ZPanelComboBoxElement::PreparePopup()
{
    if (isSelect()) {
        isSelect(0);
        CollapseList();
        return;
    }
    isSelect(1);
    OpenList();
}

// Losing focus also puts the pop-up away. A list still open is collapsed and its rows kept first;
// one already at height 0 only needs its timer stopped and its window hidden.
void ZPanelComboBoxElement::isFocus(int f)
{
    ZPanelControlElement::isFocus(f);
    HWND pop = popup ? popup->GetHWND() : nullptr;
    if (f || !pop || !IsWindowVisible(pop)) return;
    RECT r{};
    GetWindowRect(pop, &r);
    if (r.bottom != r.top) {
        CollapseList();
        KeepRows();
    }
    KillTimer(pop, ZPOPUP_ROLL_TIMER);
    ShowWindow(pop, SW_HIDE);
}

void ZPanelComboBoxElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    RECT r = ScrolledRect(*this);
    DrawZComboBoxX(dc, &r, GetPenC(), GetBackGroundC(), polpenC.get(), polbuckC.get(),
                   GetFontable(), PeekCaption(), isOnLbtDown(), isMouseOver(), isEnable(),
                   isFocus(), isSelection(), GetCaptionSizeFitBl(), GetInitLabel(),
                   GetInitLabelCr());
}

LRESULT ZPanelComboBoxElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    const bool inside = CursorInside(host, ScrolledRect(*this));
    // Capture is given up for a press outside the element too, before the result of the test is
    // used.
    ReleaseCapture();
    if (inside) {
        isOnLbtDown(1);
        PreparePopup();
    }
    return 1;
}

LRESULT ZPanelComboBoxElement::OnSetFocus(HWND host, WPARAM, LPARAM)
{
    isFocus(1);
    // The host gets the focus before PreparePopup, because OpenList passes it on to the pop-up; in
    // the other order the host would take it back from the open list.
    SetFocus(host);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    PreparePopup();
    return 1;
}

// Enter opens the list and, unlike a click, never closes it: the select flag is only ever set
// here.
LRESULT ZPanelComboBoxElement::OnKeyDown(HWND, WPARAM key, LPARAM)
{
    if (key != VK_RETURN || !isFocus()) return 1;
    if (!isEnable()) return 0;
    if (!isSelect()) isSelect(1);
    OpenList();
    return 1;
}

// Runs for a real button release and for a row chosen in the pop-up; only the second gets past
// FromPopup and changes the caption. TellChange comes last, so the listener finds the new caption
// in place.
LRESULT ZPanelComboBoxElement::OnLButtonUp(HWND host, WPARAM, LPARAM l)
{
    if (!isEnable()) return 0;
    isOnLbtDown(0);
    if (!FromPopup(l)) return 1;
    SetCaption(popup->GetSelectStr());
    InvalidateRect(host, nullptr, FALSE);
    CollapseList();
    KeepRows();
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    TellChange();
    return 1;
}

// The focus flag is cleared for any loss of focus, but the select flag only when the pop-up itself
// reports it.
LRESULT ZPanelComboBoxElement::OnKillFocus(HWND, WPARAM, LPARAM l)
{
    isFocus(0);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    if (!FromPopup(l)) return 1;
    isSelect(0);
    CollapseList();
    KeepRows();
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    TellChange();
    return 1;
}

LRESULT ZPanelComboBoxElement::OnRButtonUp(HWND host, WPARAM, LPARAM)
{
    if (!rMenu) return 0;
    elementseam::TrackMenu(host, rMenu, rSakujyo && isEnable() ? 0 : kMenuClear);
    return 1;
}

// Replaces the element's own strings with the names in the folder, subfolders included, in the
// order the system returns them. OpenList shows these only while sansyo is null.
void ZPanelComboBoxElement::SetComboxFolderList(const char* folder)
{
    items->Release();
    // 255 characters plus the four of the search pattern and the terminator make 260, which is
    // MAX_PATH.
    items->initialize();
    // A longer folder would not fit the search pattern: the list stays empty.
    if (!folder || std::strlen(folder) > 255) return;
    const std::string pattern = std::string(folder) + "\\*.*";
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (std::strcmp(found.cFileName, ".") != 0 && std::strcmp(found.cFileName, "..") != 0)
            items->CreateStringElm(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

void ZPanelComboBoxElement::SetComboPopRowHeight(int h)
{
    rowHeight = h;
    if (popup) popup->SetRowHeight(h);
}

// Resets the pop-up's own scroll state; the rows kept in this element are left alone.
void ZPanelComboBoxElement::RenewPopup()
{
    if (!popup) return;
    popup->GetVertScroll()->SetSriderPosition(1);
    popup->SetMovingRow(0);
    popup->SetStartRow(0);
}
