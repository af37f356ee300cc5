// The month pop-up's day grid: drawing the six weeks and following the pointer.
#include "CarenderColumnElement.h"
#include "DayElement.h"
#include "ZCarenderPopup.h"
#include "ZDaysX.h"
#include "calendar/MonthGrid.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/MouseLoop.h"

ZCarenderDay::ZCarenderDay(char* caption, int left, int top, int width, int height)
    : ZBitMapControl(caption, left, top, width, height), life(loop::NewLife()),
      dayRowList(std::make_unique<DayRowList>())
{
    // The cells are made once and stay for the grid's life; a change of month only rewrites their
    // dates.
    for (int r = 0; r < calendar::kWeekRows; ++r) {
        DayElementList* row = dayRowList->CreateElm();
        for (int c = 0; c < calendar::kWeekDays; ++c) {
            DayElement* cell = row->CreateDayElement();
            // A cell's weekday is its column, counted from 0, and is fixed here.
            cell->SetYoubi(c);
            // Days outside the month are drawn on white like the others.
            cell->GetBackGroundC()->SetDisableCr(cell->GetBackGroundC()->GetDefCr());
            cell->GetPenC()->SetDisableCr(cell->GetPenC()->GetDefCr());
        }
    }
}

ZCarenderDay::~ZCarenderDay() = default;

void ZCarenderDay::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zcalenderday", WS_CHILD | WS_VISIBLE, parent, id));
}

int ZCarenderDay::ColumnCount() const
{
    // Without a header the grid falls back to the seven days of a week.
    return header ? header->GetColumnList()->GetCount() : calendar::kWeekDays;
}

void ZCarenderDay::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc || !GetHWND()) return;
    RECT client{};
    GetClientRect(GetHWND(), &client);
    gdi::Fill(dc, client, GetBackGroundC()->GetDefCr());
    // Drawing also decides the choice: selectDay is cleared here and set again only if the loop
    // meets the hovered cell. The date box reads it when the button is released, so it is as
    // current as the last Draw.
    selectDay = nullptr;
    const int columns = ColumnCount();
    const int rows = dayRowList->GetCount();
    // Guards the divisions below against zero.
    if (columns <= 0 || rows <= 0) return;
    columnWidth = client.right / columns;
    rowHeight = client.bottom / calendar::kWeekRows;
    for (int r = 1; r <= rows; ++r) {
        DayElementList* row = dayRowList->GetRow(r);
        for (int c = 1; c <= row->GetCount(); ++c) {
            DayElement* cell = row->GetDayElement(c);
            // Weekdays count from 0 and header columns from 1, so weekday 0 takes its colour from
            // column 1.
            CarenderColumnElement* weekday =
                header ? header->GetColumnList()->GetColumn(cell->GetYoubi() + 1) : nullptr;
            // The test for another month comes first, so such a day never takes its weekday's
            // colour.
            COLORREF text = cell->GetMonthValue() != 1 ? calendar::kOtherMonthTextColour
                            : weekday                  ? weekday->GetDefFColor()
                                                       : calendar::kDayTextColour;
            cell->GetFontable()->GetFontC()->SetDefCr(text);
            cell->isSelect(marked && cell->GetYear() == marked->GetYear() &&
                                   cell->GetMonth() == marked->GetMonth() &&
                                   cell->GetDay() == marked->GetDay()
                               ? 1
                               : 0);
            // Rows and columns count from 1, so onRow or onColumn at 0 means that nothing is
            // hovered.
            const bool hovered = r == onRow && c == onColumn;
            cell->isMouseOver(hovered ? 1 : 0);
            if (hovered) selectDay = cell;
            RECT box = calendar::CellRect(r, c, client.right, client.bottom, rows, columns);
            cell->DrawElm(dc, &box);
        }
    }
}

// The move that reaches the handler is judged like every later one; the loop then takes
// the thread's messages until the pointer leaves the grid or the button is released.
LRESULT ZCarenderDay::OnMouseMove(HWND hwnd, WPARAM, LPARAM lParam)
{
    // The lambda uses this object's members through captured references, so it must not outlive
    // this call.
    auto follow = [&](POINT at) {
        RECT client{};
        GetClientRect(hwnd, &client);
        calendar::CellPos cell = calendar::CellAt(at, client.right, client.bottom,
                                                  dayRowList->GetCount(), ColumnCount());
        // Row 0 stands for a point outside the grid. The hovered cell is left as it was.
        if (cell.row == 0) return loop::Step::Stop;
        // Redrawing only when the cell changes spares a full repaint for each move within one
        // cell.
        if (cell.row != onRow || cell.column != onColumn) {
            onRow = cell.row;
            onColumn = cell.column;
            // Draw has to run here, not just the invalidation, because it also moves selectDay to
            // the new cell.
            Draw();
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return loop::Step::Consumed;
    };
    // The loop dispatches other messages, and their handlers may delete this object; no member is
    // used after it returns.
    loop::FollowPointer(hwnd, this, life, lParam, follow);
    return 0;
}

LRESULT ZCarenderDay::OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    std::weak_ptr<int> alive = life;
    // The pop-up passes a release on only while this flag is set, which it asks through
    // IsHandingOff. SendMessage runs the parent's handler before returning, so the flag covers
    // exactly that call.
    handingOff = true;
    SendMessageA(GetParent(hwnd), WM_LBUTTONUP, wParam, lParam);
    // The choice may lead to a handler that deletes the grid; the weak pointer tells, and the flag
    // is then left alone.
    if (!alive.expired()) handingOff = false;
    return 0;
}
