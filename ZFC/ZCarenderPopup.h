// The month calendar that rolls down under a date field: `ZCarenderPopup` is a borderless
// pop-up with two month buttons (`ZCarenderScrollButton`), a weekday header
// (`ZCarenderColumn`) and a day grid (`ZCarenderDay`) of six weeks of day cells, Sunday
// first. The user pages through months with the buttons, the grid follows the pointer,
// and a click on a day is reported to whoever opened the pop-up last.
//
// The pop-up is shared, not owned, by the fields that open it. An opener tells the
// previous listener to let go (OnKillFocus of the pop-up), sets itself as the listener
// (a control or an element), writes its date into GetTodayDays() and the month with
// SetYearMonth, clears the grid's hover with SetOnColumn(0) and SetOnRow(0), sets the
// pop point under itself and starts the roll-down timer (ZPOPUP_ROLL_TIMER). The pop-up
// then reports as ZPopupControl does: WM_LBUTTONUP for a click on a day (the listener
// reads GetCarenderDay()->GetSelectDay(), which is null when no day was under the
// pointer) and WM_KILLFOCUS when it loses the focus, lParam its window either way. A
// click elsewhere on the pop-up (title, margins) picks nothing and is not reported.
// Closing is the opener's job: it collapses the pop-up to height 0 at the pop point.
//
// Layout of the open pop-up (200 x 173): the buttons at (1, 1) and (w - 26, 1), 25 x 25;
// the title "2024 - 3" centred above the header; the header at (1, 28), 20 high; the
// grid below it at (1, 49) down to 1 pixel above the bottom.
#pragma once

#include <windows.h>

#include <memory>

#include "ZBitMapControl.h"
#include "ZPopupControl.h"
#include "ZStateControl.h"
#include "ZfcExport.h"

class CarenderColumnList;
class DayElement;
class DayRowList;
class ZDaysX;

// The month buttons' commands to the pop-up (lParam: the button's window).
constexpr int ZCARENDER_PREV_MONTH = 32778;
constexpr int ZCARENDER_NEXT_MONTH = 32779;
// The timer of a held month button's repeat (nothing starts it: one click, one month).
constexpr UINT_PTR ZCARENDER_REPEAT_TIMER = 1;

// A month button: a grey triangle pointing left (ZCARENDER_PREV_MONTH) or right
// (ZCARENDER_NEXT_MONTH) over the state control's state background. Pressed it shows
// the selected colour; on release it sends WM_COMMAND (its id, its window) to its
// parent. It does not take the focus, which stays with the pop-up.
class ZFC_API ZCarenderScrollButton : public ZStateControl {
public:
    ZCarenderScrollButton(char* caption, int left, int top, int width, int height);
    ~ZCarenderScrollButton() override;

    // The direction: ZCARENDER_PREV_MONTH (the default) or ZCARENDER_NEXT_MONTH; read
    // when the window is created.
    int GetPoint() const { return point; }
    void SetPoint(int command) { point = command; }
    // The repeat timer's interval in milliseconds (150 at rest).
    int GetInterval() const { return interval; }

    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The repeat: while pressed each tick sends the command again and re-arms the timer
    // 10 ms shorter (not below 10 ms); once released it stops and the interval is 150 ms.
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    int point = ZCARENDER_PREV_MONTH;
    int interval = 150;
    POINT arrow[3] = {};  // set when the window is created
};

// The weekday header: seven cells "日" (0x7F7FFF) "月" "火" "水" "木" "金" (0x202020)
// "土" (0xFF7F7F) side by side, drawn in the background and line colours and the font of
// the control. The grid reads the column count and the weekday colours from it.
class ZFC_API ZCarenderColumn : public ZControl {
public:
    ZCarenderColumn(char* caption, int left, int top, int width, int height);
    ~ZCarenderColumn() override;

    // The header cells (owned).
    CarenderColumnList* GetColumnList() const { return columnList.get(); }

    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;

private:
    std::unique_ptr<CarenderColumnList> columnList;
};

// The day grid: six rows of seven day cells drawn into its back buffer, each cell in its
// own colours with the day number in its weekday's header colour (grey 0xC6C6C6 for the
// neighbour months' days), the marked day selected and the cell under the pointer
// hovered. The pointer is followed with the mouse captured in a nested loop; a click
// hands WM_LBUTTONUP on to the parent.
class ZFC_API ZCarenderDay : public ZBitMapControl {
public:
    ZCarenderDay(char* caption, int left, int top, int width, int height);
    ~ZCarenderDay() override;

    // The six week rows (owned).
    DayRowList* GetDayRowList() const { return dayRowList.get(); }
    // The header that gives the column count and colours (not owned).
    ZCarenderColumn* GetZCarenderColumn() const { return header; }
    void SetZCarenderColumn(ZCarenderColumn* column) { header = column; }
    // The day drawn as selected (not owned).
    void SetTodayDaysData(ZDaysX* days) { marked = days; }
    // The cell under the pointer, from 1; 0 for none.
    int GetOnColumn() const { return onColumn; }
    void SetOnColumn(int v) { onColumn = v; }
    int GetOnRow() const { return onRow; }
    void SetOnRow(int v) { onRow = v; }
    // The cell that was under the pointer when the grid was last drawn; null when none
    // was. This is the day a click picks.
    DayElement* GetSelectDay() const { return selectDay; }
    int GetRowHeight() const { return rowHeight; }
    int GetColumnWidth() const { return columnWidth; }
    // True while the grid hands a click on to its parent, so the parent can tell a click
    // on a day from a click on itself.
    bool IsHandingOff() const { return handingOff; }

    void Show(HWND parent, int id) override;
    void Draw() override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    // The number of header cells; 7 without a header.
    int ColumnCount() const;
    // Ends with the object: the nested hover loop watches it (see core/MouseLoop.h).
    std::shared_ptr<int> life;

private:
    std::unique_ptr<DayRowList> dayRowList;
    int rowHeight = 20;
    int columnWidth = 0;
    ZCarenderColumn* header = nullptr;
    int onColumn = 0;
    int onRow = 0;
    ZDaysX* marked = nullptr;
    DayElement* selectDay = nullptr;
    bool handingOff = false;
};

class ZFC_API ZCarenderPopup : public ZPopupControl {
public:
    // Creators pass an empty caption and a zero rectangle; the marked day is today.
    ZCarenderPopup(char* caption, int left, int top, int width, int height);
    ~ZCarenderPopup() override;

    // Shows the month and fills the grid with it (a month outside 1..12 or year 0 is
    // stored but leaves the grid's dates as they were); it does not redraw.
    void SetYearMonth(int year, int month);
    // Redraws the grid and the title.
    void UpdateControl();
    // The screen point of the pop-up's top-left corner while it rolls down.
    void SetPopPoint(POINT p) { SetComboPoint(p); }
    // The open size.
    int GetPopWidth() const { return popWidth; }
    int GetPopHeight() const { return popHeight; }
    // The month shown (year and month; owned).
    ZDaysX* GetDays() const { return days.get(); }
    // The day drawn as selected (owned); openers write their date into it.
    ZDaysX* GetTodayDays() const { return todayDays.get(); }
    ZCarenderDay* GetCarenderDay() const { return carenderDay.get(); }
    ZCarenderColumn* GetCarenderColumn() const { return column.get(); }
    ZCarenderScrollButton* GetPrevButton() const { return prevButton.get(); }
    ZCarenderScrollButton* GetNextButton() const { return nextButton.get(); }

    // A visible pop-up window of class "zcarenderpopup" owned by `owner`.
    void Show(HWND owner, int id) override;
    // The frame in the line colour and the title of the shown month.
    void Draw() override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // ZCARENDER_PREV_MONTH and ZCARENDER_NEXT_MONTH page the month.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Reports a click the grid hands on; a click on the pop-up itself picks nothing.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowMonth(int year, int month);

    std::unique_ptr<ZDaysX> days;
    std::unique_ptr<ZCarenderScrollButton> prevButton;
    std::unique_ptr<ZCarenderScrollButton> nextButton;
    std::unique_ptr<ZCarenderColumn> column;
    std::unique_ptr<ZCarenderDay> carenderDay;
    std::unique_ptr<ZDaysX> todayDays;
    int popHeight = 173;
    int popWidth = 200;
};
