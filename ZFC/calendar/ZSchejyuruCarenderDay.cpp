// The schedule calendar's month grid: schedule day cells, the pointer step and the
// placing of the pop-up over the hovered cell.
#include "DayElement.h"
#include "SchejyuruElement.h"
#include "ZSchejyuruCarenderDay.h"
#include "calendar/MonthGrid.h"
#include "calendar/OneMessageStep.h"
#include "core/ControlWindow.h"
#include "ZSharedObjects.h"

namespace {
constexpr COLORREF kDisabledBackground = 0xF4F4F4;
}  // namespace

ZSchejyuruCarenderDay::ZSchejyuruCarenderDay(char* caption, int left, int top, int width,
                                             int height)
    : ZCarenderDay(caption, left, top, width, height),
      popup(std::make_unique<ZSchejyuruPopup>(const_cast<char*>(""), 0, 0, 0, 0))
{
    // The plain cells of the day grid give way to schedule cells.
    DayRowList* rows = GetDayRowList();
    rows->Release();
    for (int r = 0; r < calendar::kWeekRows; ++r) {
        DayElementList* row = rows->CreateElm();
        for (int c = 0; c < calendar::kWeekDays; ++c) {
            DayCarenderSchejyuruElement* cell = row->CreateDayCarenderSchejyuruElement();
            cell->SetYoubi(c);
            Colorable* pen = cell->GetPenC();
            // One grey for all four states keeps a cell's lines the same whether it is hovered,
            // selected or disabled.
            const COLORREF grey3 = GetGray3Cr();
            pen->SetDefCr(grey3);
            pen->SetOverCr(grey3);
            pen->SetSelectCr(grey3);
            pen->SetDisableCr(grey3);
            cell->GetBackGroundC()->SetDisableCr(kDisabledBackground);
            cell->SetMPoint(&pointer);
        }
    }
}

ZSchejyuruCarenderDay::~ZSchejyuruCarenderDay()
{
    DestroyOwnedWindow(popup.get());
    popup.reset();
}

void ZSchejyuruCarenderDay::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZSchejyuruCarenderDay", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZSchejyuruCarenderDay::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCarenderDay::OnCreate(hwnd, wParam, lParam);
    // The pop-up's window is created visible, with this window as its owner, so it is hidden at
    // once until a cell needs it.
    popup->Show(hwnd, 1);
    ShowWindow(popup->GetHWND(), SW_HIDE);
    return 0;
}

// The day grid's paint, then the hovered cell and its rectangle are kept for the pop-up;
// a paint with no cell under the pointer leaves them as they were.
void ZSchejyuruCarenderDay::Draw()
{
    ZCarenderDay::Draw();
    auto* hovered = dynamic_cast<DayCarenderSchejyuruElement*>(GetSelectDay());
    if (!hovered) return;
    onCell = hovered;
    onCellRect = RECT{hovered->GetLeft(), hovered->GetTop(), hovered->GetRight(),
                      hovered->GetBottom()};
}

// Takes the entries away and repaints; the window is neither hidden nor moved here.
void ZSchejyuruCarenderDay::EmptyPopup()
{
    popup->SetKeySl(nullptr);
    popup->Draw();
    if (popup->GetHWND()) InvalidateRect(popup->GetHWND(), nullptr, FALSE);
}

// Showing takes two moves: the first one into a cell stores row and column and redraws, which lets
// Draw renew onCell; a later move inside the same cell then calls PreparePopup. Leaving the client
// area gives up the capture and empties the pop-up.
void ZSchejyuruCarenderDay::JudgePointer(HWND hwnd, POINT at)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    if (at.y < 0 || at.y > client.bottom || at.x < 0 || at.x > client.right) {
        ReleaseCapture();
        EmptyPopup();
        return;
    }
    const int rowHeight = client.bottom / calendar::kWeekRows;
    const int columnWidth = client.right / ColumnCount();
    // A client area smaller than the grid gives a cell size of 0, which must not reach the
    // divisions below.
    if (rowHeight <= 0 || columnWidth <= 0) return;
    const int row = at.y / rowHeight + 1;
    // Rows and columns count from 1: with a columnWidth of 100, x = 250 gives 250 / 100 + 1 = 3.
    const int column = at.x / columnWidth + 1;
    const bool cellChanged = row != GetOnRow() || column != GetOnColumn();
    SetOnRow(row);
    SetOnColumn(column);
    // Compared before pointer takes the new position, so a repeated message at the same point does
    // nothing.
    if ((at.x != pointer.x || at.y != pointer.y) && !cellChanged && onCell) PreparePopup();
    pointer = at;
    if (cellChanged) {
        EmptyPopup();
        Draw();
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

LRESULT ZSchejyuruCarenderDay::OnMouseMove(HWND hwnd, WPARAM, LPARAM lParam)
{
    calendar::TakeOneMessage(hwnd, this, life, lParam, calendar::OtherMessage::ReleaseCapture,
                             [&](POINT at) { JudgePointer(hwnd, at); });
    return 0;
}

void ZSchejyuruCarenderDay::PreparePopup()
{
    if (!onCell) return;
    popup->SetOnElm(onCell);
    popup->SetKeySl(onCell->GetKeySl());
    popup->GetBackGroundC()->SetDefCr(onCell->GetNowCr());
    const int cellWidth = onCellRect.right - onCellRect.left;
    const int cellHeight = onCellRect.bottom - onCellRect.top;
    const int width = onCell->GetPopWidth() > cellWidth ? onCell->GetPopWidth() + 20 : cellWidth;
    const int entries = onCell->GetKeySl()->GetCount();
    const int h = onCell->GetRowHeight();
    // With h = 16 and cellHeight = 80, 3 entries need 64 with the title line and the cell's height
    // is kept; 5 entries need 96, so the height becomes 16 * 7 = 112, one line to spare.
    const int height = cellHeight >= h * (entries + 1) ? cellHeight : h * (entries + 2);
    popup->Draw();
    HWND pop = popup->GetHWND();
    if (!pop || !GetHWND()) return;
    InvalidateRect(pop, nullptr, FALSE);
    // The pop-up is a top-level window, so the cell's client rectangle is shifted to screen
    // coordinates before the move.
    POINT origin{0, 0};
    ClientToScreen(GetHWND(), &origin);
    popup->Move(origin.x + onCellRect.left, origin.y + onCellRect.top, width, height, FALSE);
    ShowWindow(pop, SW_SHOW);
}

LRESULT ZSchejyuruCarenderDay::OnMouseWheel(HWND, WPARAM wParam, LPARAM lParam)
{
    // The wheel goes on to the pop-up's listener, and is dropped when there is none with a window.
    ZControl* listener = popup->GetListener();
    if (listener && listener->GetHWND())
        SendMessageA(listener->GetHWND(), WM_MOUSEWHEEL, wParam, lParam);
    return 0;
}
