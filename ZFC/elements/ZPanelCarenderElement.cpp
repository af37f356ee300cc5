/*
 * Shows a date box whose value is picked from a calendar pop-up that may be shared with other
 * elements. A press or the Return key leads to OpenPopup, which makes this element the pop-up's
 * listener, marks the start date and starts the roll-down timer. The pop-up answers through
 * OnLButtonUp and OnKillFocus with its window handle in lParam, which FromPopup checks. A picked
 * day is written to the caption, and TellChange informs the listener only if the text differs from
 * the one saved on opening.
 */
#include "ZPanelCarenderElement.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "DayElement.h"
#include "ZCarenderPopup.h"
#include "ZDateText.h"
#include "ZDaysX.h"
#include "ZPainter.h"
#include "ZPanelLabelElement.h"
#include "ZSjisText.h"
#include "controls/ComboShared.h"
#include "elements/ElementSeams.h"

namespace {
constexpr int kMenuClear = 256;  // "削除"

struct Date {
    int year, month, day;
};

RECT ScrolledRect(const ZPanelControlElement& e)
{
    const int left = e.GetLeft() - e.GetDrawLeft();
    const int top = e.GetTop() - e.GetDrawTop();
    return RECT{left, top, left + e.GetWidth(), top + e.GetHeight()};
}

bool CursorInside(HWND host, const RECT& r)
{
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(host, &p);
    return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}

// Today by the framework's clock, in local time.
struct tm TodayTm()
{
    __time64_t now = ZGetNow();
    struct tm local {};
    if (_localtime64_s(&local, &now) != 0) {
        local.tm_year = 70;
        local.tm_mday = 1;
    }
    return local;
}

// A "-"-separated date text; today for an empty text or one that is no date.
Date DateOf(const char* text)
{
    struct tm at = TodayTm();
    if (text && *text) GetDayOfDifferDay(text, &at, 0);
    // struct tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 2 become 2024
    // and 3.
    return Date{at.tm_year + 1900, at.tm_mon + 1, at.tm_mday};
}
}  // namespace

ZPanelCarenderElement::ZPanelCarenderElement()
    : polpenC(combo::TriangleColours()), polbuckC(combo::TriangleColours()),
      selectDay(std::make_unique<DayElement>())
{
    SetMyClassName("ZPanelCarenderElement");
}

ZPanelCarenderElement::~ZPanelCarenderElement()
{
    // The shared pop-up must not report to a deleted element.
    if (popup && popup->GetListenerElm() == this) popup->InitElm();
}

void ZPanelCarenderElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelCarenderElement");
}

void ZPanelCarenderElement::SetSeparator(const char* text)
{
    // A null text gives an empty separator, and a picked date is then written without breaks, as
    // in 20240305.
    sjis::Copy(separator, sizeof separator, text ? text : "");
}

bool ZPanelCarenderElement::FromPopup(LPARAM l) const
{
    // Tells the pop-up's messages from the element's own. The test for a window matters: without
    // it an lParam of 0 would match a pop-up that has no window.
    return popup && popup->GetHWND() && reinterpret_cast<HWND>(l) == popup->GetHWND();
}

void ZPanelCarenderElement::TellChange()
{
    // Without a listener or a saved caption there is nothing to report. After a report the saved
    // caption is renewed, so the pick and the later loss of focus do not both announce the same
    // change.
    const char* prev = GetPrevCaption();
    if (!GetListener() || !prev || std::strcmp(prev, PeekCaption()) == 0) return;
    TellListener(ZELEMENT_VALUE_CHANGED);
    PreparePrevCaption();
}

// A roll-down still under way would grow the pop-up again after the collapse, so its
// timer stops too.
void ZPanelCarenderElement::CollapsePopup()
{
    HWND pop = popup ? popup->GetHWND() : nullptr;
    if (!pop) return;
    KillTimer(pop, ZPOPUP_ROLL_TIMER);
    // The pop-up is closed by shrinking it to height 0 at its last anchor; it is not hidden or
    // destroyed.
    popup->Move(anchor.x, anchor.y, popWidth, 0, TRUE);
}

void ZPanelCarenderElement::OpenPopup(int year, int month, int day)
{
    // The pop-up hangs from the element's bottom left corner. The point is first in client
    // coordinates, then turned into screen coordinates for placing the pop-up.
    anchor = POINT{GetLeft() - GetDrawLeft(), GetBottom() - GetDrawTop()};
    ClientToScreen(GetHWND(), &anchor);
    if (!popup) return;
    // The previous listener hears of its loss first (its pop-up closes), then this one.
    popup->OnKillFocus(popup->GetHWND(), 0, 0);
    popup->SetListener(static_cast<ZPanelControlElement*>(this));
    ZDaysX* marked = popup->GetTodayDays();
    marked->SetYear(year);
    marked->SetMonth(month);
    marked->SetDay(day);
    popup->SetYearMonth(year, month);
    popup->GetCarenderDay()->SetOnRow(0);
    popup->GetCarenderDay()->SetOnColumn(0);
    popup->SetPopPoint(anchor);
    // Saves the caption as it was before the pick, which TellChange later compares against.
    PreparePrevCaption();
    curPopHeight = popHeight;
    popup->SetMaxHeight(curPopHeight);
    popup->SetComboPopWidth(popWidth);
    popup->SetUeSlideBl(0);
    HWND pop = popup->GetHWND();
    if (!pop) return;
    popup->UpdateControl();
    ShowWindow(pop, SW_SHOW);
    // Setting a timer with the same window and id replaces the running one, so reopening during a
    // roll-down does not leave two.
    SetTimer(pop, ZPOPUP_ROLL_TIMER, static_cast<UINT>(rollPeriod), nullptr);
    SetFocus(pop);
}

void ZPanelCarenderElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    RECT r = ScrolledRect(*this);
    DrawZCarenderBox(dc, &r, GetPenC(), GetBackGroundC(), polpenC.get(), polbuckC.get(),
                     GetFontable(), PeekCaption(), isSelect(), isMouseOver(), isEnable(),
                     isFocus(), isSelection(), GetInitLabel(), GetInitLabelCr());
}

LRESULT ZPanelCarenderElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    const bool inside = CursorInside(host, ScrolledRect(*this));
    // Capture is released even when the press turns out to lie outside the element.
    ReleaseCapture();
    if (!inside) return 0;
    isOnLbtDown(1);
    // isSelect doubles as the open flag, so a second press closes the pop-up.
    if (isSelect()) {
        isSelect(0);
        CollapsePopup();
        return 0;
    }
    isSelect(1);
    // Opens at the last picked day, not at the caption. Year 0 means none was picked yet; the text
    // then stays empty and DateOf gives today. The text is joined with "-" whatever the display
    // separator is, because DateOf reads that form.
    char picked[32] = "";
    if (selectDay->GetYear() != 0)
        std::snprintf(picked, sizeof picked, "%04d-%02d-%02d", selectDay->GetYear(),
                      selectDay->GetMonth(), selectDay->GetDay());
    const Date start = DateOf(picked);
    OpenPopup(start.year, start.month, start.day);
    return 0;
}

LRESULT ZPanelCarenderElement::OnKeyDown(HWND, WPARAM key, LPARAM)
{
    if (key != VK_RETURN || !isFocus() || !isEnable()) return 0;
    // Unlike a press, Return does not close an open pop-up; it opens it again at the date in the
    // caption.
    if (!isSelect()) isSelect(1);
    const Date start = DateOf(PeekCaption());
    OpenPopup(start.year, start.month, start.day);
    return 0;
}

void ZPanelCarenderElement::TakePickedDay(DayElement& day)
{
    selectDay->SetYear(day.GetYear());
    selectDay->SetMonth(day.GetMonth());
    selectDay->SetDay(day.GetDay());
    char text[64];
    // Month and day are padded to two digits: with "/" the fifth of March 2024 becomes 2024/03/05.
    std::snprintf(text, sizeof text, "%d%s%02d%s%02d", day.GetYear(), separator, day.GetMonth(),
                  separator, day.GetDay());
    SetCaption(text);
    // The linked label is optional; when set, it gets the text the day supplies and the host's
    // parent is told about that label.
    if (!youbiLb) return;
    char youbi[8] = {};
    day.SetYoubiStr(youbi);
    youbiLb->SetCaption(youbi);
    SendMessageA(GetParent(GetHWND()), WM_COMMAND, ZELEMENT_FOCUS_MOVED,
                 reinterpret_cast<LPARAM>(youbiLb));
}

LRESULT ZPanelCarenderElement::OnLButtonUp(HWND, WPARAM, LPARAM l)
{
    if (!isEnable()) return 0;
    isOnLbtDown(0);
    if (!FromPopup(l)) return 0;
    // With no day selected the caption stays as it is, but the pop-up still collapses.
    if (DayElement* day = popup->GetCarenderDay()->GetSelectDay()) {
        TakePickedDay(*day);
        TellCanvas(ZELEMENT_FOCUS_MOVED);
        TellChange();
    }
    CollapsePopup();
    return 0;
}

LRESULT ZPanelCarenderElement::OnKillFocus(HWND, WPARAM, LPARAM l)
{
    ZPanelControlElement::isFocus(0);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    // The focus flag is cleared for any loss of focus; the pop-up is closed only when the message
    // came from its own window.
    if (!FromPopup(l)) return 0;
    isSelect(0);
    CollapsePopup();
    InvalidateRect(popup->GetHWND(), nullptr, TRUE);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    TellChange();
    return 0;
}

LRESULT ZPanelCarenderElement::OnRButtonUp(HWND host, WPARAM, LPARAM)
{
    // Passes 0 when the clear command is allowed, which needs both rSakujyo and an enabled
    // element; otherwise it passes that command's id.
    elementseam::TrackMenu(host, rMenu, rSakujyo && isEnable() ? 0 : kMenuClear);
    return 0;
}
