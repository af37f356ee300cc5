// The year calendar's scrollable container and the single-month panel.
#include "DayElement.h"
#include "ZCarenderYearPanel.h"
#include "ZDaysX.h"
#include "ZScrollablePanelX.h"
#include "ZSharedObjects.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"

namespace {
// The control constructors take a non-const char*, so the literal is cast; nothing may write
// through the result.
char* Empty() { return const_cast<char*>(""); }
constexpr COLORREF kHeaderBackground = 0xF4F4F4;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kHeaderHeight = 20;
}  // namespace

// ---- ZCarenderYearPanel ----

ZCarenderYearPanel::ZCarenderYearPanel(char* caption, int left, int top, int width, int height,
                                       ZApliElement* apli)
    : ZPanelX(caption, left, top, width, height), apli(apli),
      scrollable(std::make_unique<ZScrollablePanelX>(Empty(), 0, 0, width, height)),
      area(std::make_unique<ZCarenderYearPanelArea>(Empty(), 0, 0, 0, 0, apli))
{
    // The view is handed over here while neither side has a window yet; OnCreate hands it over
    // again once both do.
    scrollable->GetScrollablecontaner()->SetViewPanel(area.get());
    const COLORREF back = area->GetBackGroundC()->GetDefCr();
    // The scroller, its container and the container's pen all take the view's background, so space
    // the view does not cover and any line drawn there share its colour.
    scrollable->GetBackGroundC()->SetDefCr(back);
    scrollable->GetScrollablecontaner()->GetBackGroundC()->SetDefCr(back);
    scrollable->GetScrollablecontaner()->GetPenC()->SetDefCr(back);
}

// The view goes first because its window is a child of the scroller's container: destroying the
// scroller's window first would take the view's window with it.
ZCarenderYearPanel::~ZCarenderYearPanel()
{
    DestroyOwnedWindow(area.get());
    area.reset();
    DestroyOwnedWindow(scrollable.get());
    scrollable.reset();
}

void ZCarenderYearPanel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZCarenderYearPanel", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZCarenderYearPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    // WM_CREATE arrives before the create call in Show returns, so the handle is recorded here,
    // ahead of the children that need it.
    SetHWND(hwnd);
    scrollable->Show(hwnd, 1);
    // The container is the view's parent window, so the scroller has to be shown first; otherwise
    // there would be no parent handle to pass.
    area->Show(scrollable->GetScrollablecontaner()->GetHWND(), 1);
    // Now that the view has a window, the scrollable panel places it at its extent.
    scrollable->GetScrollablecontaner()->SetViewPanel(area.get());
    return 0;
}

LRESULT ZCarenderYearPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    RECT client{};
    GetClientRect(hwnd, &client);
    // Only the scroller follows the client area. The view keeps the extent its own layout
    // computes, which is what makes scrolling necessary.
    scrollable->Move(0, 0, client.right, client.bottom, TRUE);
    return 0;
}

// ---- ZCarenderMonthPanel ----

ZCarenderMonthPanel::ZCarenderMonthPanel(char* caption, int left, int top, int width, int height)
    : ZPanelX(caption, left, top, width, height),
      column(std::make_unique<ZCarenderColumn>(Empty(), 0, 0, 0, 0)),
      today(std::make_unique<ZDaysX>()),
      day(std::make_unique<ZCarenderDay>(Empty(), 0, 0, 0, 0))
{
    const COLORREF panel = GetBackGroundC()->GetDefCr();
    column->GetBackGroundC()->SetDefCr(kHeaderBackground);
    column->GetPenC()->SetDefCr(panel);
    // In the over and select states the pen gets the same colour as the background, so lines merge
    // with the fill; in the default state the lines take the panel's own background.
    Colorable* back = day->GetBackGroundC();
    back->SetDefCr(kWhite);
    back->SetOverCr(kWhite);
    back->SetSelectCr(GetGray2Cr());
    Colorable* lines = day->GetPenC();
    lines->SetDefCr(panel);
    lines->SetOverCr(kWhite);
    lines->SetSelectCr(GetGray2Cr());
    // The day grid receives plain pointers while this panel keeps ownership of both objects, so
    // neither may be replaced without setting it here again.
    day->SetZCarenderColumn(column.get());
    day->SetTodayDaysData(today.get());
}

ZCarenderMonthPanel::~ZCarenderMonthPanel()
{
    // Only the windows are destroyed here; the control objects are freed afterwards by their
    // unique_ptr members.
    DestroyOwnedWindow(column.get());
    DestroyOwnedWindow(day.get());
}

void ZCarenderMonthPanel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZCarenderMonthPanel", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZCarenderMonthPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    SetHWND(hwnd);
    column->Show(hwnd, 1);
    day->Show(hwnd, 2);
    return 0;
}

LRESULT ZCarenderMonthPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    RECT client{};
    GetClientRect(hwnd, &client);
    // One pixel is kept free at the left and top for the lines Draw paints. With a client area of
    // 201 by 221, the header lies at (1, 1) with size 200 by 20, and the grid starts at y 21 with
    // height 200.
    const int width = client.right - 1;
    column->Move(1, 1, width, kHeaderHeight, TRUE);
    const int gridTop = 1 + kHeaderHeight;
    day->Move(1, gridTop, width, client.bottom - gridTop, TRUE);
    return 0;
}

// Paints just the top and left edges, the one-pixel strip that OnSize leaves uncovered by the two
// children. A null device context or rectangle draws nothing.
void ZCarenderMonthPanel::Draw(HDC hdc, RECT* rect)
{
    if (!hdc || !rect) return;
    const COLORREF line = GetPenC()->GetDefCr();
    gdi::Line(hdc, POINT{rect->right - 1, rect->top}, POINT{rect->left, rect->top}, line);
    gdi::Line(hdc, POINT{rect->left, rect->top}, POINT{rect->left, rect->bottom - 1}, line);
}

void ZCarenderMonthPanel::SetYearMonth(int year, int month)
{
    // The reset precedes the fill so that the new month does not start from the previous month's
    // cells.
    day->GetDayRowList()->InitSet();
    SetDayRowListYearMonth(year, month, day->GetDayRowList());
}

// Rows and cells are numbered from 1. The result is the first cell of the first row that has
// cells, chosen by position without looking at its date, or null when no row has any.
DayElement* ZCarenderMonthPanel::GetStartDay()
{
    DayRowList* rows = day->GetDayRowList();
    for (int r = 1; r <= rows->GetCount(); ++r)
        if (rows->GetRow(r)->GetCount() > 0) return rows->GetDayElement(r, 1);
    return nullptr;
}

DayElement* ZCarenderMonthPanel::GetLastDay()
{
    DayRowList* rows = day->GetDayRowList();
    // Searches backwards, so empty rows at the end are passed over and the last cell of the last
    // filled row is returned.
    for (int r = rows->GetCount(); r >= 1; --r) {
        const int n = rows->GetRow(r)->GetCount();
        if (n > 0) return rows->GetDayElement(r, n);
    }
    return nullptr;
}

LRESULT ZCarenderMonthPanel::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    // The cell comes from the grid's current selection, not from the click position; without a
    // selection the click does nothing.
    DayElement* picked = day->GetSelectDay();
    if (!picked) return 0;
    // The cast to short keeps the sign, so a coordinate left of or above the window stays negative
    // instead of becoming a large positive number.
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    picked->ClickElm(at);
    day->Draw();
    if (day->GetHWND()) InvalidateRect(day->GetHWND(), nullptr, FALSE);
    (void)hwnd;
    return 0;
}

// A vertical wheel stays vertical: the parent scrolls as it would for any other child.
LRESULT ZCarenderMonthPanel::OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Wheel messages carry screen coordinates, so lParam can be passed to the parent without
    // conversion.
    SendMessageA(GetParent(hwnd), WM_MOUSEWHEEL, wParam, lParam);
    return 0;
}
