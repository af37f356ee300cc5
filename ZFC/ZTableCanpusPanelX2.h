// A canvas panel for a large grid that keeps its selection as numbers, not as marks on
// elements.
//
// `SelectionIdListHave` holds the selection: a `ZTableRowColList` whose rows (id: the row
// number) hold the selected column numbers. Column 0 in a row means the whole row, a
// column c in row 0 the whole column c; row 0 is the header row and column 0 the header
// column, data rows and columns count from 1. It selects cells, rectangles, whole rows,
// whole columns and the whole grid; a whole column or grid of more than 100 rows shows
// the application's loading pop-up while the list fills. A deriving class says how many
// data rows and columns there are.
//
// `ZTableCanpusPanelX2` is the base of a concrete grid panel: the deriving class makes the
// corner, the column titles, the row titles (ZPanelRowHeaderLabelElement, each with its
// row number in SetIndexId and its row's cells in GetTopBaseList) and the cells (each with
// its row and column numbers and its left and top base elements), and fills the panel's
// lists. Only the rows that fit into the view exist: when the view scrolls, the row
// titles that leave it move to the other end with their cells and take new row numbers
// (SetUpdateRowCaption writes their captions), and the selection is shown again on them.
// Its drawing area `ZTableX2CPXArea` turns presses, drags and keys into selection
// operations.
//
// Coordinates: elements lie on the canvas as every canvas panel's do; the corner is the
// area's frozen corner, the column titles scroll sideways only and the row titles
// (frozen left) only up and down.
#pragma once

#include <windows.h>

#include <map>
#include <memory>

#include "ZCanpusPanelX.h"
#include "ZCanpusPanelXArea.h"
#include "ZTableRowColList.h"
#include "ZfcExport.h"

class ZApliElement;
class ZPanelControlElement;
class ZPanelControlWrapList;
class ZPanelControlWrapListList;
class ZPanelRowHeaderLabelElement;
class ZYomikomiPopupX2;

// Above this many data rows a whole-column or whole-grid selection shows the loading
// pop-up.
constexpr int SELECTIONLIST_ROWS_WITHOUT_POPUP = 100;

class ZFC_API SelectionIdListHave {
public:
    explicit SelectionIdListHave(ZApliElement* apli);
    virtual ~SelectionIdListHave();

    // Shows the selection on the elements.
    virtual void UpdateSelectionIdList() = 0;
    // Every row, 0 included, with 0 and every column. Existing rows are not looked for:
    // empty the selection first.
    virtual void SelectionAllRowColumn();
    // Row 0 with c, every data row with c.
    virtual void SelectionColumn(int column);
    // The row with 0 and every column.
    virtual void SelectionRow(int row);
    // Empties the selection; the bounds stay.
    virtual void SelectionClear();
    // Hooks of the keys Delete, Ctrl+C and Ctrl+V and of a press: empty here.
    virtual void SelectionDelete() {}
    virtual void SelectionCopy() {}
    virtual void SelectionPaste() {}
    virtual void StartSelect() {}
    // Stores the bounds, then adds every column of minCol..maxCol to every row of
    // minRow..maxRow.
    virtual void SelectionData(int minRow, int maxRow, int minCol, int maxCol);
    virtual int GetDataRowCount() = 0;
    virtual int GetDataColumnCount() = 0;

    ZTableRowColList* GetSelectionIdList() const { return selectionIdList.get(); }
    int GetSelectionMinRow() const { return minRow; }
    int GetSelectionMaxRow() const { return maxRow; }
    int GetSelectionMinCol() const { return minCol; }
    int GetSelectionMaxCol() const { return maxCol; }
    // The selection row of this number; null when there is none.
    ZTableRowNumElementList* FindRow(int row);

    SelectionIdListHave(const SelectionIdListHave&) = delete;
    SelectionIdListHave& operator=(const SelectionIdListHave&) = delete;

protected:
    // The loading pop-up a large selection shows: the application object's.
    virtual ZYomikomiPopupX2* GetLoadingPopup();
    ZApliElement* GetSelectionApli() const { return apli; }

private:
    // The selection row of this number, made when missing.
    ZTableRowNumElementList* Row(int row);
    // A new selection row, even when one of this number exists.
    ZTableRowNumElementList* NewRow(int row);
    // Appends the column unless the row holds it.
    static void Add(ZTableRowNumElementList* row, int column);

    ZApliElement* apli;
    std::unique_ptr<ZTableRowColList> selectionIdList;
    std::map<int, ZTableRowNumElementList*> rowsByNumber;  // the first row of each number
    int minRow = 0;
    int maxRow = 0;
    int minCol = 0;
    int maxCol = 0;
};

class ZFC_API ZTableX2CPXArea : public ZCanpusPanelXArea {
public:
    ZTableX2CPXArea(char* caption, int left, int top, int width, int height, ZPanelElementList* panelList,
                    ZScrollControl2* vertical, ZScrollControl2* horizontal, ZApliElement* apli);
    ~ZTableX2CPXArea() override;

    void Show(HWND parent, int id) override;
    // The focus walks the cells by row and column numbers, scrolling first where the
    // next cell lies out of view; Delete, Ctrl+C and Ctrl+V go to the selection's hooks.
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The press: the base press, then the anchor of a drag.
    void PrepareMouseOnElmLbt(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The release: the selection from the anchor to the cell under the pointer.
    void DragAndRenewSelectionList(HWND hwnd) override;
    void DragAndRenewFocus(HWND hwnd) override;
    void CeheckSelectionMouseonElm() override;

    void SetSelectionIdListHave(SelectionIdListHave* owner) { selectionOwner = owner; }
    void SetDataListList(ZPanelControlWrapListList* rows) { dataListList = rows; }
    // The reference of the cell with these row and column numbers, or null.
    ZPanelControlWrapElement* GetRowColControl(int row, int column);

private:
    SelectionIdListHave* selectionOwner = nullptr;  // the panel, not owned
    int anchorRow = 0;
    int anchorColumn = 0;
    ZPanelControlWrapListList* dataListList = nullptr;  // the panel's, not owned
    int pending = 0;
};

class ZFC_API ZTableCanpusPanelX2 : public ZCanpusPanelX, public SelectionIdListHave {
public:
    ZTableCanpusPanelX2(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    // Deletes the four lists and the selection, then the canvas panel.
    ~ZTableCanpusPanelX2() override;

    void Show(HWND parent, int id) override;
    // Lays the corner, titles and cells out, then the scroll ranges.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 32783 scrolls down or up, recycling the row titles that leave the view; 32784
    // scrolls sideways; 32915 redraws the cell. Nothing goes to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The canvas panel's, and the four lists and the selection emptied.
    void InitControl() override;
    void UpdateSelectionIdList() override;
    // The same as InitControl.
    virtual void ClearControl();
    // Writes the captions of a row title that got a new row number: empty here.
    virtual void SetUpdateRowCaption(ZPanelRowHeaderLabelElement* title);
    // The selection marks of a row title and its cells.
    virtual void SetUpdateRowSelection(ZPanelRowHeaderLabelElement* title);
    // The view size and the bars' ranges from the elements and the row count: the view
    // reaches the last row's bottom, and the vertical range ends with that row at the
    // area's bottom edge.
    virtual void UpdateVertScroll();

    // Shows every element of the panel in the area (id 1).
    void PrepareShow();
    // SetUpdateRowCaption for every row title.
    void PrepareRowSet();
    void PrepareCreateControl() {}

    ZPanelControlElement* GetCornerElm() const { return corner; }
    void SetCornerElm(ZPanelControlElement* e) { corner = e; }
    ZPanelControlWrapList* GetHeaderRowList() const { return headerRowList.get(); }
    ZPanelControlWrapList* GetHeaderColumnList() const { return headerColumnList.get(); }
    ZPanelControlWrapListList* GetDataListList() const { return dataListList.get(); }
    ZPanelControlWrapList* GetVertScrollElmList() const { return vertScrollElmList.get(); }
    ZTableX2CPXArea* GetTableArea() const;

private:
    void EmptyLists();
    // The bottom edge of data row `rows`, the rows standing as the titles are placed
    // (rows x 25 without titles).
    int RowsBottom(int rows) const;
    // Moves a row title and its cells to `top`, gives it the row number, and shows it.
    void Recycle(ZPanelRowHeaderLabelElement* title, int top, int row);
    void ScrollDown(int position);
    void ScrollUp(int position);
    // After a jump longer than the titles reach: every title takes the row at its place in
    // the view from the position on.
    void JumpTitles(int position);

    ZPanelControlElement* corner = nullptr;  // not owned
    std::unique_ptr<ZPanelControlWrapList> headerRowList;
    std::unique_ptr<ZPanelControlWrapList> headerColumnList;
    std::unique_ptr<ZPanelControlWrapListList> dataListList;
    std::unique_ptr<ZPanelControlWrapList> vertScrollElmList;
};
