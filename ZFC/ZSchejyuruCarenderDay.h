// The schedule calendar: `ZSchejyuruCarenderDay` is a month grid whose day cells
// (`DayCarenderSchejyuruElement`) list the day's schedule entries, and
// `ZSchejyuruPopup` the pop-up that the grid lays over the cell under the pointer,
// widened and lengthened to show all of that day's entries in full lines. A click on a
// line of the pop-up reports the entry to the pop-up's listener. Neither class reads
// or writes any data: the owner fills the cells' dates, entry lists and names.
//
// The owner, before creating the grid's window, sets the header (SetZCarenderColumn),
// the marked day (SetTodayDaysData) and the pop-up's listener; it fills the grid with
// SetDayRowListYearMonth and each cell's entries (GetKeySl of the cell) and name.
//
// The pop-up opens on the second pointer move inside a cell: the first move into a cell
// repaints the grid and records the cell, the next move within it places the pop-up.
// Moving to another cell or leaving the grid only empties the pop-up (it keeps its
// title line); it hides when it loses the focus.
#pragma once

#include <windows.h>

#include <memory>

#include "ZBitMapControl.h"
#include "ZCarenderPopup.h"
#include "ZfcExport.h"

class DayCarenderSchejyuruElement;
class DayElement;
class SchejyuruElement;
class SchejyuruList;

// The pop-up's commands to its listener's window (lParam: the pop-up's window).
constexpr int ZSCHEJYURU_ENTRY_CHOSEN = 382;
constexpr int ZSCHEJYURU_NONE_CHOSEN = 383;

// One day's entries: a title line "day name", then one line per entry. The line under
// the pointer is outlined and filled in the over colours.
class ZFC_API ZSchejyuruPopup : public ZBitMapControl {
public:
    ZSchejyuruPopup(char* caption, int left, int top, int width, int height);
    ~ZSchejyuruPopup() override;

    // Hears 382/383 and the wheel (not owned).
    ZControl* GetListener() const { return listener; }
    void SetListener(ZControl* c) { listener = c; }
    // The entries shown (not owned); null shows the title line only.
    SchejyuruList* GetKeySl() const { return keySl; }
    void SetKeySl(SchejyuruList* list) { keySl = list; }
    // The entry line under the pointer, from 0; -1 is the title line.
    int GetMovingRow() const { return movingRow; }
    void SetMovingRow(int row) { movingRow = row; }
    // Text and key of the entry on the moving row at the last paint; empty for none.
    const char* GetSelStr() const { return selStr; }
    const char* GetSelKey() const { return selKey; }
    int GetRowHeight() const { return rowHeight; }
    void SetRowHeight(int h) { rowHeight = h; }
    // Kept for the owner; the pop-up does not use them.
    void SetTabWidth(int w) { tabWidth = w; }
    int GetTabWidth() const { return tabWidth; }
    int IsOverHeight() const { return overHeight; }
    // The day whose entries are shown (not owned).
    void SetOnElm(DayElement* day) { onElm = day; }
    DayElement* GetOnElm() const { return onElm; }
    // The entry chosen by the last click; null when it chose none (not owned).
    SchejyuruElement* GetSelectElm() const { return selectElm; }

    // A pop-up window of class "ZSchejyuruPopup" owned by `owner`, always with id 0.
    void Show(HWND owner, int id) override;
    void Draw() override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    void DrawTitle(HDC dc, const RECT& title);
    void DrawEntries(HDC dc, const RECT& client, const RECT& title);

    // Ends with the object: the pointer step watches it.
    std::shared_ptr<int> life;
    ZControl* listener = nullptr;
    SchejyuruList* keySl = nullptr;
    int movingRow = 0;
    char selStr[260] = {};
    char selKey[260] = {};
    int rowHeight = 20;
    int tabWidth = 0;
    int overHeight = 0;
    DayElement* onElm = nullptr;
    SchejyuruElement* selectElm = nullptr;
};

class ZFC_API ZSchejyuruCarenderDay : public ZCarenderDay {
public:
    ZSchejyuruCarenderDay(char* caption, int left, int top, int width, int height);
    ~ZSchejyuruCarenderDay() override;

    // The pop-up (owned).
    ZSchejyuruPopup* GetZSchejyuruPopup() const { return popup.get(); }
    // Kept for the owner; the grid does not use it.
    int GetOnRowRow() const { return onRowRow; }
    void SetOnRowRow(int v) { onRowRow = v; }
    // The cell under the pointer at the last paint and its rectangle; they stay when
    // the pointer is over no cell.
    DayCarenderSchejyuruElement* GetOnCell() const { return onCell; }
    RECT GetOnCellRect() const { return onCellRect; }
    // Lays the pop-up over the hovered cell, sized to its entries, and shows it.
    void PreparePopup();

    // A visible child window of class "ZSchejyuruCarenderDay".
    void Show(HWND parent, int id) override;
    void Draw() override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    void JudgePointer(HWND hwnd, POINT at);
    void EmptyPopup();

    int onRowRow = 0;
    POINT pointer{};  // every cell's MPoint points here
    DayCarenderSchejyuruElement* onCell = nullptr;
    RECT onCellRect{};
    std::unique_ptr<ZSchejyuruPopup> popup;
};
