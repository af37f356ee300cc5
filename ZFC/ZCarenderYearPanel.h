// The year calendar: `ZCarenderYearPanelArea` shows twelve consecutive months as small
// month blocks, four in a row and three rows, each with a title (month and year), a
// weekday header and six weeks of year-calendar day cells (`DayCarenderHensyuElement`)
// that carry a holiday flag and a day name. Hovering highlights a day. The view keeps the
// marks only in its cells (and, for the dates it no longer shows, in memory of its own):
// a program that keeps a calendar reads the cells through GetDayRowList and seeds them
// through the cells' initial values. `ZCarenderYearPanel` shows the view in a scrollable
// panel.
//
// A click on a day of a shown month fills the rule editor (`ZCarenderHensyuDialog`, which
// the view owns) with that day and brings it up over the main window, which stays disabled
// while the editor shows. The editor's OK (350) marks the days of its rule in the twelve
// grids; OK and Cancel (351) put the editor away.
//
// `ZCarenderMonthPanel` is the single-month piece of the family: a weekday header over a
// day grid, refilled for each month it is set to. `ZCarenderHeader` chooses its year and
// month with two combos and steps it with previous (311) and next (309) buttons.
//
// Coordinates: everything the view lays out is in its client coordinates. With the
// default sizes each block is 210 wide and 225 high (title 25, header 20, six rows of
// 30); blocks stand 220 apart across and 235 down, the first at x = 1, and the view
// announces an extent of 881 x 705 to its scrollable panel.
#pragma once

#include <windows.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ZBitMapControl.h"
#include "ZCanpusPanelX.h"
#include "ZCarenderPopup.h"
#include "ZPanelX.h"
#include "ZfcExport.h"

class CarenderColumnList;
class DayElement;
class DayRowList;
class ZApliElement;
class ZCarenderHensyuDialog;
class ZDaysX;
class ZPanelComboBoxElement;
class ZPanelIconButtonElement;
class ZPanelLabelElement;
class ZScrollablePanelX;

// The header's previous and next buttons.
constexpr int ZCARENDERHEADER_PREV = 311;
constexpr int ZCARENDERHEADER_NEXT = 309;

class ZFC_API ZCarenderYearPanelArea : public ZBitMapControl {
public:
    static constexpr int kMonths = 12;

    ZCarenderYearPanelArea(char* caption, int left, int top, int width, int height,
                           ZApliElement* apli);
    ~ZCarenderYearPanelArea() override;

    // Shows the twelve months from (year, month); a month past 12 rolls into the next
    // year. Marks belong to dates: a cell refilled with another date takes that date's
    // marks (none when it has none), and the marks of dates that leave the view come
    // back when they are shown again.
    void SetYearMonth(int year, int month);
    // The cell at a client point (edges inclusive; a shared edge belongs to the upper or
    // left cell), out-of-month cells included; null when none.
    DayElement* GetPointElement(POINT p);
    // The first in-month cell of block 0 and the last of block 11; null before the
    // first SetYearMonth.
    DayElement* GetStartDayElm();
    DayElement* GetEndDayElm();
    // Resets every cell (dates, holiday flags and names) and forgets the marks of the
    // dates not shown.
    void AllDayRowInitSet();
    // 1 when a cell's holiday flag or name differs from its initial value.
    int IsUpdate() override;

    int GetMonthWidth() const { return monthWidth; }
    // Takes effect at the next size message.
    void SetMonthWidth(int width) { monthWidth = width; }
    // The hovered cell; null when the pointer is over no cell.
    DayElement* GetSelectDay() const { return selectDay; }
    // The grid of block 0..11 (owned; no range check).
    DayRowList* GetDayRowList(int index) const { return grids[index].get(); }
    // The weekday header of block 0..11 (owned).
    CarenderColumnList* GetColumnList(int index) const { return headers[index].get(); }
    const char* GetYearText(int index) const { return yearTexts[index]; }
    const char* GetMonthText(int index) const { return monthTexts[index]; }
    RECT GetTitleRect(int index) const { return titleRects[index]; }
    RECT GetGridRect(int index) const { return gridRects[index]; }
    ZDaysX* GetToday() const { return today.get(); }
    // The rule editor (owned).
    ZCarenderHensyuDialog* GetZCarenderHensyuDialog() const { return dialog.get(); }
    void SetSyuHaikeiC(COLORREF c) { syuHaikeiC = c; }
    void SetSyuPenC(COLORREF c) { syuPenC = c; }

    // A visible child window of class "ZCarenderYearPanelArea".
    void Show(HWND parent, int id) override;
    void Draw() override;
    // The back buffer, and the rule editor's window, hidden, listening to this view.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 350 from a rule page marks the days of its rule and repaints; 350 and 351 put the
    // editor away.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // A day of a shown month: the rule editor is filled with it and brought up.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // SC_CLOSE is swallowed; other system commands go to the default procedure.
    LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    struct Marks {
        int holiday = 0;
        int initHoliday = 0;
        std::string name;
        std::string initName;
    };
    void Layout();
    void DrawBlock(HDC dc, int block, HPEN pen, HBRUSH brush, HFONT headerFont, HFONT yearFont,
                   HFONT monthFont);
    void RedrawCell(DayElement* cell);
    void KeepMarks();
    void RestoreMarks();
    // The main window: the application's, else this view's top-level window.
    HWND MainWindow() const;
    // The rule editor placed over the main window and filled with the day.
    void PrepareEditor(DayElement* day);
    void ShowEditor();
    void HideEditor();
    // Marks the days of the rule on `page`; false when the page is none of the editor's
    // or its rule marks nothing for an empty field.
    bool ApplyRule(LPARAM page);
    void MarkDates(const std::vector<int>& dates, int holiday, const char* name);

    ZApliElement* apli;  // borrowed
    std::array<std::unique_ptr<CarenderColumnList>, kMonths> headers;
    std::unique_ptr<ZDaysX> today;
    int monthWidth = 210;
    int gridHeight = 180;
    int headerHeight = 20;
    COLORREF syuHaikeiC = 0xF4F4F4;
    COLORREF syuPenC;
    int headerFontSize = 9;
    int gap = 10;
    int titleHeight = 25;
    RECT titleRects[kMonths] = {};
    char monthTexts[kMonths][256] = {};
    char yearTexts[kMonths][256] = {};
    std::array<std::unique_ptr<DayRowList>, kMonths> grids;
    RECT gridRects[kMonths] = {};
    DayElement* selectDay = nullptr;
    DayElement* prevDay = nullptr;
    // The marks of dates (yyyymmdd) that are not shown now.
    std::map<int, Marks> hiddenMarks;
    std::unique_ptr<ZCarenderHensyuDialog> dialog;
    // The window the editor disabled while it shows, enabled again when it goes.
    HWND disabledMain = nullptr;
};

// The view in a scrollable panel that fills the container.
class ZFC_API ZCarenderYearPanel : public ZPanelX {
public:
    ZCarenderYearPanel(char* caption, int left, int top, int width, int height,
                       ZApliElement* apli);
    ~ZCarenderYearPanel() override;
    ZCarenderYearPanelArea* GetZCarenderYearPanelArea() const { return area.get(); }
    ZScrollablePanelX* GetScrollablePanel() const { return scrollable.get(); }

    // A visible child window of class "ZCarenderYearPanel".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    ZApliElement* apli;  // borrowed
    std::unique_ptr<ZScrollablePanelX> scrollable;
    std::unique_ptr<ZCarenderYearPanelArea> area;
};

// One month: the weekday header at the top, the day grid below it.
class ZFC_API ZCarenderMonthPanel : public ZPanelX {
public:
    ZCarenderMonthPanel(char* caption, int left, int top, int width, int height);
    ~ZCarenderMonthPanel() override;

    // Resets every cell, then fills the grid with the month.
    void SetYearMonth(int year, int month);
    // The top-left cell of the first week and the bottom-right cell of the last.
    DayElement* GetStartDay();
    DayElement* GetLastDay();
    ZCarenderDay* GetZCarenderDay() const { return day.get(); }
    ZCarenderColumn* GetZCarenderColumn() const { return column.get(); }

    // A visible child window of class "ZCarenderMonthPanel".
    void Show(HWND parent, int id) override;
    // The top and left border in the line colour.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The grid hands a click on a day up here: the day's click operation, then a repaint.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Passed on to the parent as the same vertical wheel.
    LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<ZCarenderColumn> column;
    std::unique_ptr<ZDaysX> today;
    std::unique_ptr<ZCarenderDay> day;
};

// The year and month chooser of a month panel: year and month combos, their labels, and
// previous and next buttons. Every command it hears goes on to its parent after it acted.
class ZFC_API ZCarenderHeader : public ZCanpusPanelX {
public:
    // The year combo at the current year with items from two years before to three after,
    // the month combo at the current month with items "01" .. "12".
    ZCarenderHeader(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~ZCarenderHeader() override;

    // A visible child window of class "ZCarenderHeader".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // A combo change sets the linked month panel to the chosen month; 311 and 309 step
    // the month back and forward across the year's end.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // The month panel the header drives (not owned; none at first).
    void SetZCarenderMonthPanel(ZCarenderMonthPanel* panel) { monthPanel = panel; }
    ZCarenderMonthPanel* GetZCarenderMonthPanel() const { return monthPanel; }
    ZPanelComboBoxElement* GetNenCb() const { return nenCb; }
    ZPanelLabelElement* GetNenLb() const { return nenLb; }
    ZPanelComboBoxElement* GetTsukiCb() const { return tsukiCb; }
    ZPanelLabelElement* GetTsukiLb() const { return tsukiLb; }
    ZPanelIconButtonElement* GetPrevBt() const { return prevBt; }
    ZPanelIconButtonElement* GetNextBt() const { return nextBt; }

private:
    // The month panel set to the combos' month, its grid and the header repainted.
    void ShowChosenMonth();

    // The elements belong to the canvas's element list.
    ZPanelComboBoxElement* nenCb = nullptr;
    ZPanelLabelElement* nenLb = nullptr;
    ZPanelComboBoxElement* tsukiCb = nullptr;
    ZPanelLabelElement* tsukiLb = nullptr;
    ZPanelIconButtonElement* prevBt = nullptr;
    ZPanelIconButtonElement* nextBt = nullptr;
    ZCarenderMonthPanel* monthPanel = nullptr;
};
