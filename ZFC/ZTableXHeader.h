// The three header windows of the grid control (ZTableControlX.h), each double-buffered:
//
// - `ZTableXColumnHeader` shows the column captions, highlights the hovered and the
//   selected column, resizes a column by its right edge (never below 2 pixels) and
//   scrolls sideways by whole columns (DrawStart);
// - `ZTableXRowHeader` shows the row captions, highlights the hovered and the selected
//   row, scrolls by whole rows, and lets the user drag a row onto another one: it tells
//   its parent 32901, and the grid swaps or moves the rows;
// - `ZTableXCorner` only paints itself.
//
// Pointer tracking holds the mouse capture and runs through the ordinary handlers: a
// header keeps the capture while the pointer is over it or a drag is under way, and lets
// it go when the pointer leaves with the button up.
#pragma once

#include <windows.h>

#include <memory>

#include "ZBitMapControl.h"
#include "ZTableXDataList.h"
#include "ZfcExport.h"

class ShadowHeader;
class ZScrollControl;
class ZTableControlX;
class ZTableXData;

// To the row header's parent when a row drag ended on an entry (lParam 0).
constexpr int ZTABLEX_ROWS_DRAGGED = 32901;

class ZFC_API ZTableXColumnHeader : public ZBitMapControl {
public:
    // Five columns 100 wide captioned "1" to "5".
    ZTableXColumnHeader(char* caption, int left, int top, int width, int height, ZTableControlX* owner);
    ~ZTableXColumnHeader() override;

    void Show(HWND parent, int id) override;
    // Hover, the resize cursor, and the resize itself while the button is held.
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    using ZBitMapControl::Draw;
    void Draw() override;

    ColumnHeaderList* GetHeaderList() { return &headerList; }
    int GetOnMouseColumn() const { return onMouseColumn; }
    int GetResizeTarget() const { return resizeTarget; }
    int GetDrawStart() const { return drawStart; }
    // The first column shown; MinusWidth becomes the widths before it.
    void SetDrawStart(int n);
    int GetMinusWidth() const { return minusWidth; }
    int GetSelectData() const { return selectData; }
    void SetSelectData(int column) { selectData = column; }
    int GetResizeOk() const { return resizeOk; }
    void SetResizeOk(int v) { resizeOk = v; }
    // The sum of all column widths.
    int GetColumnRight();
    // Repaints the bitmap and the window.
    void Refresh();

private:
    void Track(HWND hwnd, POINT p);

    HCURSOR arrowCursor;
    HCURSOR sizeCursor;
    ColumnHeaderList headerList;
    int onMouseColumn = 0;
    int resizeTarget = 0;
    ZTableControlX* tableControl;  // the owner
    int drawStart = 1;
    int minusWidth = 0;
    int selectData = 1;
    int resizeOk = 1;
};

class ZFC_API ZTableXRowHeader : public ZBitMapControl {
public:
    // Ten entries "1" to "10".
    ZTableXRowHeader(char* caption, int left, int top, int width, int height);
    // Destroys the shadow's window and deletes it.
    ~ZTableXRowHeader() override;

    void Show(HWND parent, int id) override;
    // The bitmap, and the shadow window made hidden.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // A row drag (when swapping or moving is on): the shadow over the pressed row,
    // 32901 to the parent when released on an entry.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Passed to the parent unchanged.
    LRESULT OnRButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    using ZBitMapControl::Draw;
    void Draw() override;

    RowHeaderList* GetHeaderList() { return &headerList; }
    ShadowHeader* GetShadow() const { return shadow.get(); }
    int GetOnMouseRow() const { return onMouseRow; }
    int GetRowHeight() const { return rowHeight; }
    // Every entry gets this height, and the tops follow.
    void SetRowHeight(int h);
    int GetDrawStart() const { return drawStart; }
    // The first entry shown; MinusHeight becomes its top.
    void SetDrawStart(int n);
    int GetMinusHeight() const { return minusHeight; }
    int GetSelectData() const { return selectData; }
    // The entry that holds the top of data row `dataRow` (1-based); the entry count when
    // none does; nothing when there is no such row.
    void SetSelectData(int dataRow);
    int GetLbOn() const { return lbOn; }
    int GetLbOff() const { return lbOff; }
    int GetSoatable() const { return soatable; }
    // On: drags swap rows (and no longer move them).
    void SetSoatable(int on);
    int GetInsertable() const { return insertable; }
    // On: drags move rows (and no longer swap them).
    void SetInsertable(int on);
    int GetSoated() const { return soated; }
    void SetSoated(int v) { soated = v; }
    void SetDataList(ZTableXDataList* rows) { dataList = rows; }
    void SetVertScroll(ZScrollControl* bar) { vertScroll = bar; }
    void SetData(ZTableXData* cells) { data = cells; }
    // Captions "1", "2", ... in the entries' order; repaints.
    void UpdateHeaderNumber();
    void Refresh();

private:
    // The entry under header y (OnMouseRow, OnMouseTop); 0 below the last one.
    void HitRow(int y);
    void ScrollWhileDragging(HWND hwnd, POINT screen);

    RowHeaderList headerList;
    std::unique_ptr<ShadowHeader> shadow;
    int onMouseRow = 0;
    int rowHeight = 25;
    int drawStart = 1;
    int minusHeight = 0;
    int selectData = 1;
    int onMouseTop = 0;
    int lbOn = 0;
    int lbOff = 0;
    int soatable = 1;
    int insertable = 0;
    ZTableXDataList* dataList = nullptr;  // the cell area's rows, not owned
    ZScrollControl* vertScroll = nullptr;  // not owned
    ZTableXData* data = nullptr;           // the cell area, not owned
    int soated = 0;
};

class ZFC_API ZTableXCorner : public ZBitMapControl {
public:
    ZTableXCorner(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    using ZBitMapControl::Draw;
    // Its background, a one-pixel frame and, when not empty, its caption.
    void Draw() override;
};
