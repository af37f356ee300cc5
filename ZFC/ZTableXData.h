// The cell area of the grid control (ZTableControlX.h): a double-buffered child window
// that paints the rows of typed cells (ZTableXDataElement.h), keeps the current cell and
// the selection, and runs every in-place editor:
//
// - `ZTableXEdit`, a borderless edit over the current text cell: the user types and
//   corrects in it; Enter, Up, Down, and Left and Right at the ends of the text go to the
//   area, which commits the text and moves on;
// - the list pop-up (ZComboPopup) of a drop-down cell and the month pop-up
//   (ZCarenderPopup) of a date cell, both its own and reporting to it.
//
// Keys move the current cell, Delete clears the selected cells, Ctrl+C copies the
// selection as tab-separated text (a password cell gives an empty text), Ctrl+V pastes
// text from the current cell on or a bitmap into it; locked cells keep their value.
// Typing or starting Japanese input on a text cell opens the editor afresh. A context
// menu (277) fills a column up or down from the cell under the pointer or asks the
// listener to insert or delete a row, and dropped files are written down a column.
//
// Coordinates: rows are drawn from the top of the row header's first shown entry
// (its MinusHeight) and columns from the column header's first shown column (its
// MinusWidth); a row's or a column's place in the area is its top or left less those.
// Pointer tracking holds the mouse capture and runs through the ordinary handlers.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "ZBitMapControl.h"
#include "ZEdit.h"
#include "ZTableXDataList.h"
#include "ZfcExport.h"

class DragArea;
class ZCarenderPopup;
class ZComboPopup;
class ZScrollControl;
class ZStringList;
class ZTableXColumnHeader;
class ZTableXRowHeader;

// Reports of the cell area (WM_COMMAND low words, lParam the area's window).
constexpr int ZTABLEX_CELL_DOUBLE_CLICKED = 269;  // to the parent
constexpr int ZTABLEX_RELAYED = 328;              // received and passed on to the listener
// The context menu and its commands.
constexpr int ZTABLEX_MENU = 277;
constexpr int ZTABLEX_SAME_BELOW = 278;   // "以下同値"
constexpr int ZTABLEX_SAME_ABOVE = 343;   // "以上同値"
constexpr int ZTABLEX_INSERT_ROW = 344;   // "行挿入", to the listener
constexpr int ZTABLEX_DELETE_ROW = 345;   // "行削除", to the listener
// The low word of an editor's focus-loss notice that makes the cell under the pointer
// the current cell.
constexpr int ZTABLEX_EDIT_END_AT_POINTER = 32900;

class ZTableXData;

class ZFC_API ZTableXEdit : public ZEdit {
public:
    using ZEdit::ZEdit;
    ~ZTableXEdit() override;
    // A borderless native edit, as ZNoBorderEdit makes it.
    void Show(HWND parent, int id) override;
    // Enter, Up and Down, Right after the last and Left before the first character go
    // to the area; every other key reaches the edit.
    LRESULT OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData) override;
    // Characters reach the edit, except the Enter and Tab that the area acted on.
    LRESULT OnChar(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The input method as the cell wants it: none for a cell without Japanese or a
    // number-only cell.
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The text goes into the cell (when editable, cut to its limit); then the area hears
    // WM_KILLFOCUS(0, the editor).
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZTableXDataStrElement* GetEditElm() const { return editElm; }
    void SetEditElm(ZTableXDataStrElement* cell) { editElm = cell; }

private:
    ZTableXDataStrElement* editElm = nullptr;  // the cell being edited, not owned
};

class ZFC_API ZTableXData : public ZBitMapControl {
public:
    // Ten rows of five editable empty text cells; the editor, the drag window and both
    // pop-ups without windows.
    ZTableXData(char* caption, int left, int top, int width, int height, ZTableXColumnHeader* columnHeader,
                ZTableXRowHeader* rowHeader, ZScrollControl* vertScroll, ZScrollControl* horizonScroll);
    // Destroys the month pop-up, the positions, the rows, the drag window, the editor and
    // the list pop-up.
    ~ZTableXData() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnRButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnChar(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLbuttonDclick(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnIMEStartComposition(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    using ZBitMapControl::Draw;
    void Draw() override;
    // The window that hears row requests, the relayed 328 and dropped files.
    virtual void SetListener(HWND hwnd) { listener = hwnd; }
    HWND GetListener() const { return listener; }

    // Every row gets this height, and the tops follow.
    void SetRowHeight(int h);
    // The current cell becomes the cell under the pointer.
    void MoveSelectCell();
    // Current cell and anchor 1, 1; no cell under the pointer, no highlighted row.
    void InitMouse();
    // The editor's input method to alphanumeric with single conversion when it is in
    // another conversion mode.
    void SetHankakuNyuuryokuEdit();
    // Pastes tab-separated lines from the current cell on.
    void SetClipDataToDataList(char* text);
    // Gives the current cell a copy of the bitmap (when it takes one).
    void SetClipDataToDataList(HBITMAP bitmap);
    // The pieces of the copy text of the selection, one per selected position.
    void CreateClipDataListToDataList(ZStringList* out);
    // The current cell's rectangle in area coordinates.
    RECT GetSelectRect();
    // Paints the bitmap and shows it.
    void Refresh();
    // Closes the text editor without writing its text and forgets the cells the editors
    // were opened on: the rows or columns are about to change under them.
    void ForgetEditing();

    ZTableXDataList* GetDataList() { return &dataList; }
    ZTableSelectNumberList* GetSelectNumberList() { return &selectNumberList; }
    int GetOnMouseRow() const { return onMouseRow; }
    int GetOnMouseColumn() const { return onMouseColumn; }
    int GetSelectColumn() const { return selectColumn; }
    void SetSelectColumn(int c) { selectColumn = c; }
    int GetSelectRow() const { return selectRow; }
    void SetSelectRow(int r) { selectRow = r; }
    ZTableXEdit* GetEdit() const { return edit.get(); }
    void SetEdit(ZTableXEdit* e);
    DragArea* GetDragArea() const { return dragArea.get(); }
    int GetFocusRow() const { return focusRow; }
    void SetFocusRow(int r) { focusRow = r; }
    void SetEditLine(int v) { editLine = v; }
    HBRUSH GetDragBrush() const { return dragBrush; }
    void SetDragBrush(HBRUSH b) { dragBrush = b; }
    void SetRightSusumu(int v) { rightSusumu = v; }
    void SetEnterStartColumn(int c) { enterStartColumn = c; }
    COLORREF GetNoEditCr() const { return noEditCr; }
    void SetNoEditCr(COLORREF c) { noEditCr = c; }
    void SetDragFileOk(int v) { dragFileOk = v; }
    void SetDragFileStrColumn(int c) { dragFileStrColumn = c; }
    void SetDouchiOk(int v) { douchiOk = v; }
    void SetSakujyoOk(int v) { sakujyoOk = v; }
    void SetDouchiIjyoOk(int v) { douchiIjyoOk = v; }
    void SetSounyuOk(int v) { sounyuOk = v; }
    int GetChanged() const { return changed; }
    void SetChanged(int v) { changed = v; }
    ZComboPopup* GetComboBox() const { return comboBox.get(); }
    ZCarenderPopup* GetCarenderPop() const { return carenderPop.get(); }

protected:
    // The cell at a 1-based row and column; null outside the grid.
    ZTableXDataElement* CellAt(int row, int column);
    ZTableXDataElement* CurrentCell() { return CellAt(selectRow, selectColumn); }
    // The cell under an area point (OnMouseRow, OnMouseColumn): rows from the row
    // header's first shown entry, a point below the last row on the last row; columns
    // likewise.
    void SetOnMouseRowColumn(POINT p);
    // Every selected cell loses its mark and the positions are forgotten.
    void ClearSelection();
    // Marks the cells of the rectangle between two cells, row by row.
    void SelectRange(int row1, int column1, int row2, int column2);
    void Select(int row, int column);
    // The current cell follows the pointer's cell, and the headers their selection.
    void FollowPointer();
    void RepaintAll();

private:
    void OpenEditor(ZTableXDataStrElement* cell);
    void StartFreshEditor(ZTableXDataStrElement* cell);
    void OpenList(ZTableXDataComboElement* cell);
    void OpenMonth(ZTableXDataCarenderElement* cell);
    void ClosePopup(HWND popup);
    void ChooseFromList();
    void ChooseFromMonth();
    void MoveByKey(WPARAM key);
    void ScrollToEditor();
    void DeleteSelected();
    void PasteFromClipboard(HWND hwnd);
    void CopyToClipboard(HWND hwnd);
    void FillColumn(bool below);
    void ReportToListener(int command);
    void DropIntoColumn(HDROP drop);
    void DragTo(HWND hwnd, POINT p, WPARAM keys);
    void PaintRows(HDC dc, int width, int height);

    ZTableXColumnHeader* columnHeader;  // not owned
    ZTableXRowHeader* rowHeader;        // not owned
    ZTableXDataList dataList;
    int onMouseColumn = 0;
    int onMouseRow = 0;
    int selectColumn = 1;
    int selectRow = 1;
    int dragStartColumn = 1;
    int dragStartRow = 1;
    RECT selectRect{0, 0, 0, 0};
    std::unique_ptr<ZTableXEdit> edit;
    std::unique_ptr<DragArea> dragArea;
    ZScrollControl* vertScroll;     // not owned
    ZScrollControl* horizonScroll;  // not owned
    int focusRow = 0;
    int editLine = 1;
    HBRUSH dragBrush;  // shared (not owned): the menu brush or the focus-static brush
    POINT dragStartPoint{0, 0};
    ZTableSelectNumberList selectNumberList;
    int rightSusumu = 0;
    int enterStartColumn = 1;
    COLORREF noEditCr = 0xFFFFFF;
    int dragFileOk = 0;
    int dragFileStrColumn = 1;
    int douchiOk = 0;
    int sakujyoOk = 0;
    int douchiIjyoOk = 0;
    int sounyuOk = 0;
    HWND listener = nullptr;
    int changed = 0;
    // A typed lead byte that waits for its trail byte (0: none): the next character
    // completes it and is no key of its own.
    unsigned char leadByte = 0;
    std::unique_ptr<ZComboPopup> comboBox;
    ZTableXDataComboElement* openComboElm = nullptr;
    std::unique_ptr<ZCarenderPopup> carenderPop;
    ZTableXDataCarenderElement* openCarenderElm = nullptr;
    bool dragging = false;  // the left button went down on the area and is still held
};

// The same area for a master-maintenance screen: a right press goes to the parent.
class ZFC_API ZTableXMasterData : public ZTableXData {
public:
    using ZTableXData::ZTableXData;
    ~ZTableXMasterData() override;
    void Show(HWND parent, int id) override;
    LRESULT OnRButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};
