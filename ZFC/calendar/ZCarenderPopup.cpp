// The month pop-up, its weekday header and its month buttons.
#include "ZCarenderPopup.h"

#include <algorithm>
#include <ctime>

#include "CarenderColumnElement.h"
#include "DayElement.h"
#include "ZDateText.h"
#include "ZDaysX.h"
#include "ZSharedObjects.h"
#include "calendar/MonthGrid.h"
#include "calendar/Today.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
// The control constructors take a non-const char*, which a literal does not convert to.
char* Empty() { return const_cast<char*>(""); }

constexpr COLORREF kArrowColour = 0xB2B2B2;
constexpr int kButtonSize = 25;
constexpr int kHeaderTop = 28;  // below the buttons: their top 1, height 25, a gap of 2
constexpr int kHeaderHeight = 20;
}  // namespace

// ---- ZCarenderScrollButton ----

ZCarenderScrollButton::ZCarenderScrollButton(char* caption, int left, int top, int width,
                                             int height)
    : ZStateControl(caption, left, top, width, height)
{
    // The face darkens in steps from normal to hovered to pressed.
    GetBackGroundC()->SetDefCr(0xFFFFFF);
    GetBackGroundC()->SetOverCr(0xF4F4F4);
    GetBackGroundC()->SetSelectCr(0xEEEEEE);
    GetPenC()->SetDefCr(0xFFFFFF);
    GetPenC()->SetOverCr(0xFFFFFF);
    GetPenC()->SetSelectCr(0xFFFFFF);
}

ZCarenderScrollButton::~ZCarenderScrollButton() = default;

void ZCarenderScrollButton::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zcarenderscrollbutton", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZCarenderScrollButton::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The arrow is chosen when the window is created, not in the constructor, because the owner
    // calls SetPoint only after construction. Each triangle has its tip first: at x 5 with the
    // base at x 15 for the previous month, mirrored to 19 and 9 for the next.
    if (point == ZCARENDER_PREV_MONTH) {
        arrow[0] = POINT{5, 12};
        arrow[1] = POINT{15, 2};
        arrow[2] = POINT{15, 22};
    } else if (point == ZCARENDER_NEXT_MONTH) {
        arrow[0] = POINT{19, 12};
        arrow[1] = POINT{9, 2};
        arrow[2] = POINT{9, 22};
    }
    return ZStateControl::OnCreate(hwnd, wParam, lParam);
}

void ZCarenderScrollButton::Draw(HDC hdc, RECT*)
{
    // With the null pen the polygon is filled without an outline.
    gdi::SelectScope pen(hdc, GetStockObject(NULL_PEN));
    gdi::SelectNew<HBRUSH> brush(hdc, gdi::SolidBrush(kArrowColour));
    Polygon(hdc, arrow, 3);
}

// The press neither takes the focus (the pop-up would hear it lose the focus and its
// opener close it) nor counts as a click; it shows the button pressed.
LRESULT ZCarenderScrollButton::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    // The capture brings the release to this button even when the pointer has left it, so the
    // pressed state always gets its end.
    SetCapture(hwnd);
    isSelect(1);
    return 0;
}

LRESULT ZCarenderScrollButton::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    // The test keeps the button from releasing a capture that another window has taken since the
    // press.
    if (GetCapture() == hwnd) ReleaseCapture();
    isSelect(0);
    // The id names the direction, as the pop-up shows each button with its command as the id. No
    // member is touched after the call.
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetId()), 0),
                 reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

LRESULT ZCarenderScrollButton::OnTimer(HWND hwnd, WPARAM id, LPARAM)
{
    if (id != ZCARENDER_REPEAT_TIMER) return 0;
    // The timer is stopped first and set again at the end, so a slow month change cannot be
    // overtaken by further ticks.
    KillTimer(hwnd, ZCARENDER_REPEAT_TIMER);
    if (!isSelect()) {
        // The button has been let go: the repeat stops and the next one starts at the slow pace
        // again.
        interval = 150;
        return 0;
    }
    // The parent's handler may delete the button; then neither the interval nor the timer may be
    // touched.
    std::weak_ptr<int> alive = life;
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetId()), 0),
                 reinterpret_cast<LPARAM>(hwnd));
    if (alive.expired()) return 0;
    // Each repeat comes 10 ms sooner, down to 10 ms: from 150 it goes 140, 130 and so on, reaching
    // the floor after fourteen repeats.
    interval = std::max(interval - 10, 10);
    SetTimer(hwnd, ZCARENDER_REPEAT_TIMER, static_cast<UINT>(interval), nullptr);
    return 0;
}

// ---- ZCarenderColumn ----

ZCarenderColumn::ZCarenderColumn(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height),
      columnList(std::make_unique<CarenderColumnList>())
{
    // A COLORREF holds blue, green, red from the high byte down, so the first entry, Sunday, is a
    // light red and the last, Saturday, a light blue. The day grid takes its text colours from
    // these cells too.
    const COLORREF colours[calendar::kWeekDays] = {0x7F7FFF, 0x202020, 0x202020, 0x202020,
                                                   0x202020, 0x202020, 0xFF7F7F};
    for (int youbi = 0; youbi < calendar::kWeekDays; ++youbi) {
        CarenderColumnElement* cell = columnList->CreateElm();
        cell->SetStr(calendar::YoubiText(youbi));
        cell->SetDefFColor(colours[youbi]);
    }
}

ZCarenderColumn::~ZCarenderColumn() = default;

void ZCarenderColumn::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zcalendercolumn", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZCarenderColumn::Draw(HDC hdc, RECT* rect)
{
    const int count = columnList->GetCount();
    if (!hdc || !rect || count <= 0) return;
    // Brush, pen and font are made once here and shared by all the cells.
    gdi::Brush brush = gdi::SolidBrush(GetBackGroundC()->GetDefCr());
    gdi::Pen pen = gdi::SolidPen(GetPenC()->GetDefCr());
    gdi::Font font(GetFontable()->CreateFontFor(hdc));
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    for (int n = 1; n <= count; ++n) {
        // The header is laid out as a grid of one row, with the same function as the days below,
        // so its columns line up with theirs at equal width. The result counts from 0, 0 and is
        // then moved to where rect starts.
        RECT box = calendar::CellRect(1, n, width, height, 1, count);
        OffsetRect(&box, rect->left, rect->top);
        CarenderColumnElement* cell = columnList->GetColumn(n);
        cell->SetLeft(box.left);
        cell->SetTop(box.top);
        cell->SetWidth(box.right - box.left);
        cell->SetHeight(box.bottom - box.top);
        cell->DrawElm(hdc, &box, pen.get(), brush.get(), font.get(), 0, DT_VCENTER, DT_CENTER);
    }
}

// ---- ZCarenderPopup ----

ZCarenderPopup::ZCarenderPopup(char* caption, int left, int top, int width, int height)
    : ZPopupControl(caption, left, top, width, height), days(std::make_unique<ZDaysX>()),
      prevButton(std::make_unique<ZCarenderScrollButton>(Empty(), 0, 0, 0, 0)),
      nextButton(std::make_unique<ZCarenderScrollButton>(Empty(), 0, 0, 0, 0)),
      column(std::make_unique<ZCarenderColumn>(Empty(), 0, 0, 0, 0)),
      carenderDay(std::make_unique<ZCarenderDay>(Empty(), 0, 0, 0, 0)),
      todayDays(std::make_unique<ZDaysX>())
{
    SetMaxHeight(popHeight);
    SetComboPopWidth(popWidth);
    SetComboPopHeight(popHeight);
    // Today is only the starting value; an opener may write its own date into this object, and the
    // grid marks whatever it holds.
    calendar::SetToday(todayDays.get());
    GetBackGroundC()->SetDefCr(0xFFFFFF);
    GetPenC()->SetDefCr(GetGray1Cr());
    GetFontable()->SetFontSize(12);
    GetFontable()->GetFontC()->SetDefCr(0xFF0000);
    nextButton->SetPoint(ZCARENDER_NEXT_MONTH);
    column->GetPenC()->SetDefCr(0xFFFFFF);
    carenderDay->GetBackGroundC()->SetDefCr(0xFFFFFF);
    // The grid gets plain pointers to objects that this pop-up owns, so neither may be replaced
    // without telling the grid.
    carenderDay->SetZCarenderColumn(column.get());
    carenderDay->SetTodayDaysData(todayDays.get());
}

ZCarenderPopup::~ZCarenderPopup()
{
    // The children's windows are destroyed while the objects behind them still exist, since the
    // members go only after this body.
    InitElm();
    DestroyOwnedWindow(carenderDay.get());
    DestroyOwnedWindow(column.get());
    DestroyOwnedWindow(nextButton.get());
    DestroyOwnedWindow(prevButton.get());
}

void ZCarenderPopup::Show(HWND owner, int id) { ShowPopup("zcarenderpopup", owner, id); }

LRESULT ZCarenderPopup::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPopupControl::OnCreate(hwnd, wParam, lParam);
    // The buttons' ids are the very commands that OnCommand tests for. The header and the grid can
    // share id 1 because neither reports by WM_COMMAND.
    prevButton->Show(hwnd, ZCARENDER_PREV_MONTH);
    nextButton->Show(hwnd, ZCARENDER_NEXT_MONTH);
    column->Show(hwnd, 1);
    carenderDay->Show(hwnd, 1);
    return 0;
}

LRESULT ZCarenderPopup::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPopupControl::OnSize(hwnd, wParam, lParam);
    RECT client{};
    GetClientRect(hwnd, &client);
    const int w = client.right;
    const int h = client.bottom;
    // The grid begins at 28 + 20 + 1 = 49, one pixel below the header.
    const int gridTop = kHeaderTop + kHeaderHeight + 1;
    prevButton->Move(1, 1, kButtonSize, kButtonSize, TRUE);
    nextButton->Move(w - kButtonSize - 1, 1, kButtonSize, kButtonSize, TRUE);
    column->Move(1, kHeaderTop, std::max(w - 2, 0), kHeaderHeight, TRUE);
    // The pop-up can be rolled up to height 0, where h - gridTop - 1 would be -50; the lower bound
    // keeps the size from going negative. Width and height leave a pixel on each side for the
    // frame.
    carenderDay->Move(1, gridTop, std::max(w - 2, 0), std::max(h - gridTop - 1, 0), TRUE);
    return 0;
}

void ZCarenderPopup::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc || !GetHWND()) return;
    RECT client{};
    GetClientRect(GetHWND(), &client);
    gdi::Fill(dc, client, GetBackGroundC()->GetDefCr());
    gdi::Frame(dc, client, GetPenC()->GetDefCr());
    // The title's box is 100 wide and centred, between the two buttons.
    RECT title{client.right / 2 - 50, client.top + 5, client.right / 2 + 50, client.top + 25};
    std::string text = calendar::MonthTitle(days->GetYear(), days->GetMonth());
    GetFontable()->PaintText(dc, text.c_str(), title, GetFontable()->GetFontC()->GetDefCr());
}

void ZCarenderPopup::ShowMonth(int year, int month)
{
    // Changes only the data: the month held here and the dates in the grid's cells. Painting is
    // left to the caller, and both parts must be redrawn or the title and the days would disagree.
    days->SetYear(year);
    days->SetMonth(month);
    SetDayRowListYearMonth(year, month, carenderDay->GetDayRowList());
}

void ZCarenderPopup::SetYearMonth(int year, int month) { ShowMonth(year, month); }

void ZCarenderPopup::UpdateControl()
{
    // Each part is drawn into its memory DC before its window is invalidated, so the paint that
    // follows finds the new picture.
    carenderDay->Draw();
    if (carenderDay->GetHWND()) InvalidateRect(carenderDay->GetHWND(), nullptr, FALSE);
    Draw();
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, TRUE);
}

LRESULT ZCarenderPopup::OnCommand(HWND hwnd, WPARAM wParam, LPARAM)
{
    const int command = LOWORD(wParam);
    if (command != ZCARENDER_PREV_MONTH && command != ZCARENDER_NEXT_MONTH) return 0;
    // The hover is dropped before the grid is redrawn; otherwise the cell at the old position
    // would become the selected day of the new month.
    carenderDay->SetOnColumn(0);
    carenderDay->SetOnRow(0);
    // The year is taken from the result as well, since a step back from January or on from
    // December changes it.
    calendar::Date to = command == ZCARENDER_PREV_MONTH
                            ? calendar::PreviousMonth(days->GetYear(), days->GetMonth())
                            : calendar::NextMonth(days->GetYear(), days->GetMonth());
    ShowMonth(to.year, to.month);
    Draw();
    InvalidateRect(hwnd, nullptr, TRUE);
    carenderDay->Draw();
    if (carenderDay->GetHWND()) InvalidateRect(carenderDay->GetHWND(), nullptr, TRUE);
    return 0;
}

LRESULT ZCarenderPopup::OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Only a release that the day grid is passing on counts as a choice. One on the title or the
    // frame reaches this handler directly, finds the flag unset and goes no further.
    if (!carenderDay->IsHandingOff()) return 0;
    return ZPopupControl::OnLButtonUp(hwnd, wParam, lParam);
}
