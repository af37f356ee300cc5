// The day cells under every month grid of the framework and the lists that hold them: a
// `DayElement` is one day of a grid, with its date, its column's weekday, its state
// flags, colours and font, and draws itself into whatever DC its owner gives it (it has
// no window); `DayCheckElement` adds a tick, `DayCarenderHensyuElement` (year calendar)
// and `DayCarenderSchejyuruElement` (schedule calendar) a holiday flag and a day name,
// the schedule cell also its entries. A `DayElementList` is one week row and a
// `DayRowList` the weeks of one grid; each list owns what it holds.
//
// `SetDayRowListYearMonth` fills a grid with a month, Sunday first; `SetDayElementStr`
// and `DayElement::ConvertDayStr` write a cell's date as text ("2024-03-07").
//
// A cell's state picks its colours by one rule: not enabled first, then selected, then
// mouse over, else the default.
#pragma once

#include <windows.h>

#include <memory>

#include "Colorable.h"
#include "Fontable.h"
#include "ZListX.h"
#include "ZfcExport.h"

class SchejyuruList;

class ZFC_API DayElement : public ZListXElement {
public:
    DayElement();
    ~DayElement() override;

    // Back to a fresh cell: links, texts, dates and weekday cleared; format, month
    // value, rectangle and flags to their defaults. Colours and font stay.
    void initialize() override;
    // Fills `rect` in the state's colour, draws its bottom and right edges in the
    // state's line colour, and the day number (when Day is not 0) in the font.
    virtual void DrawElm(HDC hdc, RECT* rect);
    // A click on the cell: 1, nothing changes.
    virtual int ClickElm(POINT p);
    // The reset between two loads: the date and the loaded date cleared, the number's
    // colour back to 0x202020. Weekday, month value, flags and colours stay.
    virtual void InitSet();
    virtual void SetMonthValue(int value) { monthValue = value; }
    virtual int isEnable() { return enable; }
    virtual void isEnable(int value) { enable = value; }
    // 1 when the date differs from the date as loaded.
    virtual int IsUpdate();
    int GetMonthValue() const { return monthValue; }

    // The date written as text: year, separator, two-digit month, separator, two-digit
    // day (2024-03-07). `out` holds at least 32 bytes; a longer text is cut to 31 bytes
    // on a character boundary.
    void ConvertDayStr(char* out, const char* separator);
    // The weekday kanji of Youbi ("日" .. "土") into `out` (3 bytes at least); nothing
    // for a weekday outside 0..6.
    void SetYoubiStr(char* out);

    // The text the day number was last drawn from.
    const char* GetDayStr() const { return dayStr; }
    int GetYear() const { return year; }
    void SetYear(int v) { year = v; }
    int GetMonth() const { return month; }
    void SetMonth(int v) { month = v; }
    int GetDay() const { return day; }
    void SetDay(int v) { day = v; }
    int GetInitYear() const { return initYear; }
    void SetInitYear(int v) { initYear = v; }
    int GetInitMonth() const { return initMonth; }
    void SetInitMonth(int v) { initMonth = v; }
    int GetInitDay() const { return initDay; }
    void SetInitDay(int v) { initDay = v; }
    // The weekday of the cell's column, 0 Sunday .. 6 Saturday; the grid's owner sets it.
    int GetYoubi() const { return youbi; }
    void SetYoubi(int v) { youbi = v; }
    unsigned GetUFormat() const { return uFormat; }
    void SetUFormat(unsigned v) { uFormat = v; }
    int GetLeft() const { return left; }
    void SetLeft(int v) { left = v; }
    int GetTop() const { return top; }
    void SetTop(int v) { top = v; }
    int GetWidth() const { return width; }
    void SetWidth(int v) { width = v; }
    int GetHeight() const { return height; }
    void SetHeight(int v) { height = v; }
    int GetRight() const { return left + width; }
    int GetBottom() const { return top + height; }
    // Owned by the cell.
    Colorable* GetBackGroundC() const { return backGroundC.get(); }
    Colorable* GetPenC() const { return penC.get(); }
    Fontable* GetFontable() const { return fontable.get(); }
    int isSelect() const { return select; }
    void isSelect(int v) { select = v; }
    int isMouseOver() const { return mouseOver; }
    void isMouseOver(int v) { mouseOver = v; }

    DayElement(const DayElement&) = delete;
    DayElement& operator=(const DayElement&) = delete;

protected:
    // The cell's drawing with the given fill and line colours.
    void PaintCell(HDC hdc, const RECT& rect, COLORREF fill, COLORREF line);
    // Writes `text` into the day text, cut to its 32 bytes on a character boundary.
    void SetDayStr(const char* text);
    // The reset of initialize() with the day number's format of the kind.
    void Reset(unsigned format);

private:
    char dayStr[32] = {};
    int year = 0;
    int month = 0;
    int day = 0;
    int initYear = 0;
    int initMonth = 0;
    int initDay = 0;
    int youbi = 0;
    unsigned uFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    int monthValue = 1;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::unique_ptr<Colorable> backGroundC;
    std::unique_ptr<Colorable> penC;
    std::unique_ptr<Fontable> fontable;
    int select = 0;
    int mouseOver = 0;
    int enable = 1;
};

// A day cell with a tick, its number at the top left; a click toggles the tick.
class ZFC_API DayCheckElement : public DayElement {
public:
    DayCheckElement();
    ~DayCheckElement() override;
    void initialize() override;
    // The cell, then the tick in CheckCr inside a 16 x 16 square at its centre when
    // checked.
    void DrawElm(HDC hdc, RECT* rect) override;
    // Toggles the tick; the new value.
    int ClickElm(POINT p) override;
    // Also clears the tick.
    void InitSet() override;

    int GetChecked() const { return checked; }
    void SetChecked(int v) { checked = v; }
    COLORREF GetCheckCr() const { return checkCr; }
    void SetCheckCr(COLORREF c) { checkCr = c; }

private:
    int checked = 0;
    COLORREF checkCr = 0xB2B2B2;
};

// The holiday flag and the name of a day, as they are now and as they were loaded, for
// the year-calendar and schedule cells. Names are Shift-JIS, cut to 255 bytes on a
// character boundary.
class ZFC_API DayMarks {
public:
    int isHoriday() const { return horiday; }
    void isHoriday(int v) { horiday = v; }
    int isInitHoriday() const { return initHoriday; }
    // Sets the flag as loaded and as it is now.
    void isInitHoriday(int v) { horiday = initHoriday = v; }
    const char* GetDayName() const { return dayName; }
    void SetDayName(const char* name);
    const char* GetInitDayName() const { return initDayName; }
    // Sets the name as loaded and as it is now.
    void SetInitDayName(const char* name);
    COLORREF GetHoridayCr() const { return horidayCr; }
    void SetHoridayCr(COLORREF c) { horidayCr = c; }
    COLORREF GetDayNameCr() const { return dayNameCr; }
    void SetDayNameCr(COLORREF c) { dayNameCr = c; }

protected:
    ~DayMarks() = default;
    // 1 when the flag or the name differs from what was loaded.
    int MarksChanged() const;
    // Flags and names cleared; colours stay.
    void ClearMarks();
    // Flags, names and colours back to their defaults.
    void ResetMarks();

private:
    int horiday = 0;
    int initHoriday = 0;
    COLORREF horidayCr = 0xF2EFFD;
    char dayName[256] = {};
    char initDayName[256] = {};
    COLORREF dayNameCr = 0xE0FFFF;
};

// A day of the year calendar and its rule editor: holidays and named days have
// backgrounds of their own; the name itself is not drawn.
class ZFC_API DayCarenderHensyuElement : public DayElement, public DayMarks {
public:
    DayCarenderHensyuElement();
    ~DayCarenderHensyuElement() override;
    void initialize() override;
    void DrawElm(HDC hdc, RECT* rect) override;
    // Also clears the flags and the names.
    void InitSet() override;
    // 1 when the holiday flag or the name changed since loading; the date is not compared.
    int IsUpdate() override;
};

// A day of the schedule calendar: its title line "day name", then one line per entry
// of its list, and a grey mark at the bottom right when the entries do not fit.
class ZFC_API DayCarenderSchejyuruElement : public DayElement, public DayMarks {
public:
    DayCarenderSchejyuruElement();
    ~DayCarenderSchejyuruElement() override;
    void initialize() override;
    void DrawElm(HDC hdc, RECT* rect) override;
    // Also clears the flags, the names, the entries, the rectangle and PopWidth.
    void InitSet() override;
    int IsUpdate() override;

    // The day's entries in display order (owned).
    SchejyuruList* GetKeySl() const { return keySl.get(); }
    // The owner's pointer position (not owned).
    void SetMPoint(POINT* p) { mPoint = p; }
    POINT* GetMPoint() const { return mPoint; }
    int GetRowHeight() const { return rowHeight; }
    void SetRowHeight(int v) { rowHeight = v; }
    // The background chosen at the last draw.
    COLORREF GetNowCr() const { return nowCr; }
    // The widest entry text in pixels measured at the last draw.
    int GetPopWidth() const { return popWidth; }
    void SetPopWidth(int v) { popWidth = v; }

private:
    void DrawEntries(HDC hdc, const RECT& rect);

    std::unique_ptr<SchejyuruList> keySl;
    POINT* mPoint = nullptr;
    int rowHeight = 20;
    COLORREF nowCr = 0xFFFFFF;
    int popWidth = 0;
};

// One week row of a grid: owns its day cells, and is itself a row of a DayRowList.
class ZFC_API DayElementList : public ZListX, public ZListXElement {
public:
    DayElementList();
    ~DayElementList() override;
    // Forgets the cells without deleting them; the row's own links stay.
    void initialize() override;

    // Each appends a new cell of its kind with its defaults and returns it.
    DayElement* CreateDayElement();
    DayCheckElement* CreateDayCheckElement();
    DayCarenderHensyuElement* CreateDayCarenderHensyuElement();
    DayCarenderSchejyuruElement* CreateDayCarenderSchejyuruElement();
    // The n-th cell (from 1), or null.
    DayElement* GetDayElement(int n) const;
};

// The week rows of one month grid; owns them.
class ZFC_API DayRowList : public ZListX {
public:
    DayRowList();
    ~DayRowList() override;
    // Appends a new empty row and returns it.
    DayElementList* CreateElm();
    // Calls every cell's InitSet, row by row.
    void InitSet();
    // The n-th row (from 1), or null.
    DayElementList* GetRow(int n) const;
    // The cell at (row, column), both from 1, or null.
    DayElement* GetDayElement(int row, int column) const;
};

// Fills every cell of the grid, row by row and left to right, with consecutive days from
// the Sunday on or before the 1st of the month. Cells of the month become enabled with
// month value 1 and the number colour of their weekday (Sunday 0x7F7FFF, Saturday
// 0xFF7F7F, others 0x202020); the others disabled with month value 0 and colour
// 0xF4F4F4. Nothing changes for year 0 or a month outside 1..12, or a null grid.
ZFC_API void SetDayRowListYearMonth(int year, int month, DayRowList* rows);

// The cell's date as ConvertDayStr writes it; nothing for a null cell.
ZFC_API void SetDayElementStr(DayElement* cell, char* out, const char* separator);
