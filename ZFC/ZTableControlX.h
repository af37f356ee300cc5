// The framework's window-based grid: a table of typed cells (ZTableXDataElement.h) with a
// column header, a row header and a corner (ZTableXHeader.h), a cell area (ZTableXData.h)
// and two scroll bars as child windows.
//
// `ZTableControlX` lays its children out, scrolls by whole rows and columns (a bar's
// position is the first row or column shown), resizes columns, sorts rows stably, swaps
// or moves rows dragged on the row header, deletes rows and columns, and tells its host
// whether any cell differs from the value it was created with. It reports to its parent
// with WM_COMMAND: 32901 (lParam its window) after a row drag, and every other command
// of its children unchanged.
//
// The host fills the column, row-header and row lists (one cell per column in every row),
// then calls UpdateRowsTop and UpdateControl.
//
// `MasterMenteTable` adds a row menu (254) for marking stored records to be modified or
// deleted; `MasterMenteTableControl` is a plain window that owns one such table, which the
// host shows and places. `IsDifferTable` compares two grids.
#pragma once

#include <windows.h>

#include <memory>

#include "ZBitMapControl.h"
#include "ZControl.h"
#include "ZTableXData.h"
#include "ZTableXDataList.h"
#include "ZTableXHeader.h"
#include "ZfcExport.h"

class ZHorizonScroll;
class ZVerticalScroll;

// The ids of the grid's scroll bars, which report their positions with them.
constexpr int ZTABLEX_VSCROLL = 32783;
constexpr int ZTABLEX_HSCROLL = 32784;
// The master-maintenance table's row menu and its commands.
constexpr int MASTERMENTE_MENU = 254;
constexpr int MASTERMENTE_MODIFY = 255;  // "修正"
constexpr int MASTERMENTE_DELETE = 256;  // "削除"

class ZFC_API ZTableControlX : public ZControl {
public:
    // Ten rows of five text cells by default.
    ZTableControlX(char* caption, int left, int top, int width, int height);
    // Destroys every child's window and deletes it.
    ~ZTableControlX() override;

    // The first cell that differs from its initial value; else 1 when rows were dragged
    // or a row insert or delete was asked for; else 0.
    int IsUpdate() override;
    void Show(HWND parent, int id) override;
    // A frame in the shared grey 2 pen round `rect`.
    void Draw(HDC dc, RECT* rect) override;
    LRESULT OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Also the cell area's listener.
    virtual void SetListener(HWND hwnd);

    ZTableXColumnHeader* GetColumnHeader() const { return columnHeader.get(); }
    ZTableXRowHeader* GetRowHeader() const { return rowHeader.get(); }
    ZTableXCorner* GetCorner() const { return corner.get(); }
    ZTableXData* GetData() const { return data.get(); }
    ZVerticalScroll* GetVerticalScroll() const { return verticalScroll.get(); }
    ZHorizonScroll* GetHorizonScroll() const { return horizonScroll.get(); }
    ColumnHeaderList* GetColumnHeaderList() const;
    RowHeaderList* GetRowHeaderList() const;
    ZTableXDataList* GetDataList() const;
    int GetRowHeight() const;
    HWND GetListener() const { return listener; }

    // Shows or hides the bar and lays the children out again.
    void SetViewVertScroll(int on);
    void SetViewHoriScroll(int on);
    int GetViewVertScroll() const { return viewVertScroll; }
    int GetViewHoriScroll() const { return viewHoriScroll; }
    // A control that gets the mouse wheel instead of this grid (not owned).
    void SetOtherScroll(ZControl* control) { otherScroll = control; }

    // Repaints the column header and the cell area (a column is being resized).
    void ResizeColumn();
    // Every entry and row gets this height, and the tops follow. No repaint.
    void SetRowHeight(int h);
    int GetColumnMaxRight() const;
    int GetDataRight() const;
    int GetRowMaxBottom() const;
    int GetDataBottom() const;
    // After the host changed columns, rows or cells: the bars' ranges, the headers, a
    // cleared selection, the cell area.
    void UpdateControl();
    // Row-header entry n and data row n; column n and every row's n-th cell. Neither
    // repaints nor fixes the tops.
    void DeleteRow(int n);
    void DeleteColumn(int n);
    // Each row's and entry's top becomes the sum of the heights before it.
    void UpdateRowsTop();
    // A stable sort of the rows by their cells' texts in `column`; the entries follow.
    void InsertableSort(int column, int ascending);
    // Clears the cells' IsUpdated marks and the dragged flag.
    void DataUpdateFalse();
    // This grid's columns, entries and rows become copies of the source's, one cell per
    // column of the same kind and value, each counting as unchanged.
    void CopyZTableControlX(ZTableControlX* source);

protected:
    // The children where LayOutGrid puts them.
    void LayOut();
    // Swaps or moves the rows of the row header's last drag; tells the parent.
    void RowsDragged(HWND hwnd);

private:
    std::unique_ptr<ZTableXColumnHeader> columnHeader;
    std::unique_ptr<ZTableXRowHeader> rowHeader;
    std::unique_ptr<ZTableXCorner> corner;
    std::unique_ptr<ZTableXData> data;
    std::unique_ptr<ZVerticalScroll> verticalScroll;
    std::unique_ptr<ZHorizonScroll> horizonScroll;
    int viewVertScroll = 1;
    int viewHoriScroll = 1;
    ZControl* otherScroll = nullptr;
    HWND listener = nullptr;
};

// Non-zero when the grids differ in their columns' captions, their entries' captions,
// their row counts or any cell's value; 0 when they are alike.
ZFC_API int IsDifferTable(ZTableControlX* a, ZTableControlX* b);

class ZFC_API MasterMenteTable : public ZTableControlX {
public:
    // A grid without row dragging and with an empty record list.
    MasterMenteTable(char* caption, int left, int top, int width, int height);
    ~MasterMenteTable() override;
    void Show(HWND parent, int id) override;
    // The grid's own handling, then "修正" and "削除" on the row of the record chosen.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Menu 254 for a written record under the row header's pointer row.
    LRESULT OnRButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    MMRowList* GetMMRowList() { return &mmRowList; }
    MMRowElm* GetSelectRow() const { return selectRow; }

private:
    // The row's caption gets the record's key and `mark`; the caption and the row's
    // cells the colour; the cells the lock.
    void MarkRow(const char* mark, COLORREF colour, int locked);

    MMRowList mmRowList;
    MMRowElm* selectRow = nullptr;  // the record chosen with the right button, not owned
};

class ZFC_API MasterMenteTableControl : public ZBitMapControl {
public:
    MasterMenteTableControl(char* caption, int left, int top, int width, int height);
    // Destroys the table's window and deletes it.
    ~MasterMenteTableControl() override;
    void Show(HWND parent, int id) override;
    MasterMenteTable* GetTable() const { return table.get(); }

private:
    std::unique_ptr<MasterMenteTable> table;
};
