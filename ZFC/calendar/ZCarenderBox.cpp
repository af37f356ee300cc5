/*
 * A date box that shows its date as caption text and lets the user pick another from a month
 * pop-up. Opening reads the caption into a date, hands it to the pop-up and starts the pop-up's
 * roll-down; the pop-up then reports back through this box's own OnLButtonUp and OnKillFocus, with
 * its window handle in lParam. A chosen day becomes the caption, fills the optional weekday label
 * and is reported to the parent window. popPoint, set on opening, is needed again to collapse the
 * pop-up.
 */
#include "ZCarenderBox.h"

#include <cctype>
#include <cstring>
#include <ctime>
#include <string>

#include "DayElement.h"
#include "ZCarenderPopup.h"
#include "ZComboBoxX.h"
#include "ZDateText.h"
#include "ZDaysX.h"
#include "ZLabelX.h"
#include "ZPainter.h"
#include "ZSjisText.h"
#include "controls/ComboShared.h"
#include "controls/StateRules.h"
#include "core/ControlWindow.h"

namespace {
POINT PointOf(LPARAM lParam)
{
    // The casts to short keep the sign: a point left of or above the window arrives as, say,
    // 0xFFFE and must read as -2, not 65534.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

struct Date {
    int year, month, day;
};

// The caption with the box's separator written as "-", walked by character: a Shift-JIS
// separator or caption may hold bytes that look like ASCII.
std::string WithDashes(const char* caption, const std::string& separator)
{
    std::string out;
    const char* p = caption;
    while (*p) {
        // An empty separator would match everywhere and move p by zero bytes, so the loop would
        // never end; hence the first test.
        if (!separator.empty() && std::strncmp(p, separator.c_str(), separator.size()) == 0) {
            out += '-';
            p += separator.size();
            continue;
        }
        const char* next = sjis::Next(p);
        out.append(p, next);
        p = next;
    }
    return out;
}

bool EightDigits(const char* text)
{
    // The length is tested first because DateOf cuts the text at fixed places. The cast below is
    // needed since isdigit must not get a negative value, which a Shift-JIS byte held in a plain
    // char can be.
    if (std::strlen(text) != 8) return false;
    for (const char* p = text; *p; ++p)
        if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    return true;
}

// Today by the framework's clock, in local time.
Date Today()
{
    __time64_t now = ZGetNow();
    struct tm local {};
    if (_localtime64_s(&local, &now) != 0) return Date{1970, 1, 1};
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// The box's date: its caption read with its own separator or "-" (eight digits with no
// separator), else today.
Date DateOf(const char* caption, const std::string& separator)
{
    if (!caption || !*caption) return Today();
    std::string text = WithDashes(caption, separator);
    // With no separator there is nothing to replace, so the dashes are put in by position:
    // "20240315" becomes "2024-03-15".
    if (separator.empty() && EightDigits(caption))
        text = std::string(caption, 4) + "-" + std::string(caption + 4, 2) + "-" + (caption + 6);
    Date d{};
    // A caption that does not parse opens the calendar on today instead of failing.
    if (!ParseDateText(text.c_str(), '-', &d.year, &d.month, &d.day)) return Today();
    return d;
}
}  // namespace

ZCarenderBox::ZCarenderBox(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height), polpenC(combo::TriangleColours()),
      polbuckC(combo::TriangleColours())
{
    ZControl::isEnable(1);
    combo::DisabledGreys(*this);
    GetFontable()->SetFormat(DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    GetFontable()->SetVIchi(4);
}

ZCarenderBox::~ZCarenderBox() = default;

void ZCarenderBox::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zcarenderbox", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZCarenderBox::Draw(HDC hdc, RECT* rect)
{
    RECT face{0, 0, rect->right, rect->bottom};
    DrawZCarenderBox(hdc, &face, GetPenC(), GetBackGroundC(), polpenC.get(), polbuckC.get(),
                     GetFontable(), GetCaption(), isSelect(), isMouseOver(), isEnable(), 0, 0,
                     nullptr, 0);
}

bool ZCarenderBox::FromPopup(LPARAM lParam) const
{
    // Tells the pop-up's messages from the box's own: in the former lParam carries the pop-up's
    // window handle.
    return popUp && popUp->GetHWND() && lParam == reinterpret_cast<LPARAM>(popUp->GetHWND());
}

void ZCarenderBox::Open(HWND hwnd, bool focus)
{
    // The box's lower left corner, turned into screen coordinates because the pop-up is placed on
    // the screen.
    popPoint = POINT{0, GetHeight()};
    ClientToScreen(hwnd, &popPoint);
    const Date date = DateOf(GetCaption(), separator);
    // The pop-up's last listener hears of its loss first: when that was this box, its
    // closing must not undo the opening that follows.
    if (popUp) {
        popUp->OnKillFocus(popUp->GetHWND(), 0, 0);
        popUp->SetListener(static_cast<ZControl*>(this));
    }
    // This must come after the pop-up's OnKillFocus call, whose handler in this class clears the
    // same flag.
    Statable::isSelect(1);
    if (!popUp || !popUp->GetHWND()) return;
    // The pop-up's "today" object serves as the marked date: it is overwritten with the box's
    // date, which the grid then draws as selected.
    ZDaysX* marked = popUp->GetTodayDays();
    marked->SetYear(date.year);
    marked->SetMonth(date.month);
    marked->SetDay(date.day);
    popUp->SetYearMonth(date.year, date.month);
    // Row and column 0 match no cell, so a pointer position left from the last opening cannot
    // count as a choice.
    popUp->GetCarenderDay()->SetOnRow(0);
    popUp->GetCarenderDay()->SetOnColumn(0);
    popUp->SetPopPoint(popPoint);
    HWND pop = popUp->GetHWND();
    ShowWindow(pop, SW_SHOW);
    SetTimer(pop, ZPOPUP_ROLL_TIMER, static_cast<UINT>(rollInterval), nullptr);
    if (focus) SetFocus(pop);
}

// A roll-down still under way would grow the pop-up again after the collapse.
void ZCarenderBox::Collapse()
{
    if (!popUp || !popUp->GetHWND()) return;
    KillTimer(popUp->GetHWND(), ZPOPUP_ROLL_TIMER);
    // The pop-up is shrunk to height 0 at its place, not hidden or destroyed, and the next opening
    // uses the same window.
    popUp->Move(popPoint.x, popPoint.y, popWidth, 0, TRUE);
}

// The press's own point decides, whatever the pointer did since.
LRESULT ZCarenderBox::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (!isEnable()) return 0;
    ReleaseCapture();
    if (!state::ReleaseInside(PointOf(lParam), GetWidth(), GetHeight())) return 0;
    // The selected flag doubles as the open state, so a second press closes what the first one
    // opened.
    if (isSelect()) {
        Statable::isSelect(0);
        Collapse();
    } else {
        Open(hwnd, true);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT ZCarenderBox::OnSetFocus(HWND hwnd, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    // The pop-up opens without taking the focus, which has only just reached the box; a press
    // passes true instead.
    Open(hwnd, false);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT ZCarenderBox::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (!FromPopup(lParam) || !isEnable()) return 0;
    // The grid has no selected day when no cell was under the pointer; then the caption stays as
    // it is and the pop-up just collapses.
    if (DayElement* day = popUp->GetCarenderDay()->GetSelectDay()) {
        char text[32];
        day->ConvertDayStr(text, separator.c_str());
        SetCaption(text);
        InvalidateRect(hwnd, nullptr, TRUE);
        if (youbiLb) {
            char youbi[8] = {};
            day->SetYoubiStr(youbi);
            youbiLb->SetCaption(youbi);
            if (youbiLb->GetHWND()) InvalidateRect(youbiLb->GetHWND(), nullptr, TRUE);
        }
        // Sent after the caption and the label are set, so a parent that reads them in its handler
        // finds the new values.
        ReportChange(hwnd);
    }
    Collapse();
    return 0;
}

LRESULT ZCarenderBox::OnKillFocus(HWND hwnd, WPARAM, LPARAM lParam)
{
    // The box losing the focus itself does not close anything; only the pop-up's loss does. The
    // test also ensures that popUp is not null further down.
    if (!FromPopup(lParam)) return 0;
    Statable::isSelect(0);
    InvalidateRect(hwnd, nullptr, TRUE);
    Collapse();
    InvalidateRect(popUp->GetHWND(), nullptr, TRUE);
    return 0;
}

LRESULT ZCarenderBox::OnRButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    combo::ShowClearMenu(hwnd, true);
    return 0;
}

LRESULT ZCarenderBox::OnCommand(HWND hwnd, WPARAM wParam, LPARAM)
{
    // Clearing empties the weekday label too, so it cannot show the weekday of a date that is
    // gone, and is reported like a choice.
    if (LOWORD(wParam) != ZCOMBO_CLEAR) return 0;
    SetCaption(const_cast<char*>(""));
    InvalidateRect(hwnd, nullptr, TRUE);
    if (youbiLb) {
        youbiLb->SetCaption(const_cast<char*>(""));
        if (youbiLb->GetHWND()) InvalidateRect(youbiLb->GetHWND(), nullptr, TRUE);
    }
    ReportChange(hwnd);
    return 0;
}

LRESULT ZCarenderBox::OnTimer(HWND, WPARAM, LPARAM) { return 0; }

void ZCarenderBox::ReportChange(HWND hwnd)
{
    // Laid out like a standard control's notification: the id in the low word, the code in the
    // high word, the window in lParam. SendMessage returns only once the parent has handled it.
    SendMessageA(GetParent(hwnd), WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(GetId()), ZCARENDERBOX_CHANGED),
                 reinterpret_cast<LPARAM>(hwnd));
}
