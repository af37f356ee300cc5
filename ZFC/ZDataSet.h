// The framework's in-memory table of texts: a list of columns (id, left edge, width,
// name, alignment) and a list of rows whose cells are texts keyed by the id of the
// column they belong to. The data-set files read and write it, the ruled-table printer
// prints it and the radio-state files keep their entries in it.
//
// Both lists are of the older id-carrying family (ZList): a head element that is never
// an entry, a last element, ids and positions counting from 1. Every list owns and
// deletes its elements, a row owns its cells, and a data set owns both lists unless they
// were handed to it with SetColumnList or SetRowList. Texts are Shift-JIS; a cell holds at
// most 255 bytes and a column name 63, cut at a character boundary.
//
// Key values: the number at the start of a cell's text (blanks, a sign, digits; 0 when
// the text does not start with one). A row without the key's cell counts as one whose
// key text is "". Texts are equal when lstrcmpA says so; a text contains another when the
// Shift-JIS-aware search finds it.
#pragma once

#include <windows.h>

#include "ZList.h"
#include "ZfcExport.h"

class ZFC_API ZCell : public ZListElement {
public:
    ZCell();
    ~ZCell() override;
    char* GetStr() { return str; }
    void SetStr(const char* text);
    int isHit() const { return hit; }
    void isHit(int v) { hit = v; }

private:
    char str[256];
    int hit;
};

// One row: a list of cells in ascending id, at most one per id, and an element of the
// row list whose id is its position.
class ZFC_API ZRow : public ZList, public ZListElement {
public:
    ZRow();
    // Deletes every cell.
    ~ZRow() override;
    // Deletes every cell; the row is left without cells.
    void Release() override;
    // Clears the four flags (the cells and the row's place stay).
    void initialize() override;

    // A cell with a copy of the text in id order; a cell of the same id is replaced.
    ZCell* SetCell(int id, const char* text);
    int GetCellCount() const;
    ZCell* GetIndexCell(int id) const;
    ZCell* GetLastCell() const;
    // 0 for a row without cells.
    int GetLastCellNumber() const;
    ZCell* SearchCell(const char* part) const;
    // The cell of that id when its text equals `text`.
    ZCell* SearchIndexCell(int id, const char* text) const;
    // Unlinks and deletes the cell (which must be this row's); returns 1.
    int DeleteCell(ZCell* cell);
    // SetCell on `dst` for every cell of this row; other cells of `dst` stay.
    void Copy(ZRow* dst) const;
    // Every cell's text becomes "".
    void ClearRow();
    // This row's texts become "", then it takes every cell of `src`.
    void SetRow(ZRow* src);
    // Numbers the cells 1 to n in list order.
    void UpdataCellID();

    // 1 for a row made by CreateRow or InsertRow(pos), 0 for one read from a file.
    int isNew() const { return newFlag; }
    void isNew(int v) { newFlag = v; }
    // Set by the user of the data set: the sectioned writer drops such rows.
    int isDelete() const { return deleteFlag; }
    void isDelete(int v) { deleteFlag = v; }
    int isChange() const { return changeFlag; }
    void isChange(int v) { changeFlag = v; }
    int isHit() const { return hitFlag; }
    void isHit(int v) { hitFlag = v; }

private:
    friend class ZRowList;
    int newFlag = 0;
    int deleteFlag = 0;
    int changeFlag = 0;
    int hitFlag = 0;
};

class ZFC_API ZRowList : public ZList {
public:
    ZRowList();
    // Deletes every row.
    ~ZRowList() override;
    // Deletes every row and leaves the list empty.
    void Release() override;
    // Forgets the rows: count 0, last element and cursor at the head.
    void initialize() override;

    // Appends an empty new row numbered one above the last.
    ZRow* CreateRow();
    // Inserts an empty new row before row `pos`: 1, or 0 when there is no such row.
    int InsertRow(int pos);
    // Moves `row` (a row of this list, normally the last one just made and filled) in
    // front of the first row whose key text is not empty and whose key value is greater
    // than its own; it stays where it is when no row qualifies.
    void InsertRow(int key, ZRow* row);
    // 0 for a missing row; else the row is deleted, the rows renumbered, 1.
    int DeleteRow(int pos);
    // The row at `pos`, found from the row found last; null outside 1 to n.
    ZRow* GetIndexRow(int pos);
    ZRow* SearchRow(int key, const char* text);
    // The first row at or after `pos` with a cell containing `part`.
    ZRow* SearchRowToRow(int pos, const char* part);
    // The greatest key value, 0 when none is above 0.
    int GetMax(int key);
    int GetRowCount() const { return rowCount; }
    void CleanHit();
    void AllRowCleanHit();
    void AllRowHit();
    // Ascending by key value, stable; the rows move with their cells and flags. 1.
    int Sort(int key);
    // Ascending by key value, stable; the contents move, rows and flags stay in place.
    void MergeSort(int key);
    // Keeps the first row of each group of equal key texts.
    void DeleteLap(int key);
    // Deletes the rows whose key cell is missing or empty.
    void DeleteNULL(int key);
    // Removes the cell of that id from every row (the other cells keep their ids). 1.
    int DeleteColumn(int id);
    // Empties `dst`, then appends a new row there for each row of this list.
    void Copy(ZRowList* dst);
    // SetCell on row `pos`; null when there is no such row.
    ZCell* SetCell(int pos, int id, const char* text);
    // Numbers the rows 1 to n in list order.
    void UpdataRowID();

private:
    static ZRow* Row(ZListElement* e);
    ZRow* FirstRow() const;
    void Unlink(ZRow* row);

    int rowCount = 0;
    // The row found last by position; the head element when none.
    ZListElement* cursor;
};

class ZFC_API ZColumn : public ZListElement {
public:
    ZColumn();
    ~ZColumn() override;
    int GetLeft() const { return left; }
    void SetLeft(int v) { left = v; }
    int GetWidth() const { return width; }
    void SetWidth(int v) { width = v; }
    char* GetStr() { return name; }
    void SetStr(const char* text);
    // A DrawText alignment: DT_LEFT, DT_CENTER or DT_RIGHT.
    UINT GetHorizon() const { return horizon; }
    void SetHorizon(UINT v) { horizon = v; }

private:
    int left = 0;
    int width = 0;
    char name[64] = {};
    UINT horizon = 0;
};

class ZFC_API ZColumnList : public ZList {
public:
    ZColumnList();
    // Deletes every column.
    ~ZColumnList() override;
    // Deletes every column and leaves the list empty.
    void Release() override;
    void initialize() override;

    // Appends a column whose left edge follows the last column's.
    ZColumn* CreateColumn(int id, int width, const char* name);
    ZColumn* GetIndexColumn(int id) const;
    // The n-th column in list order.
    ZColumn* GetCountColumn(int n) const;
    ZColumn* GetStrColumn(const char* name) const;
    int GetColumnCount() const;
    // Numbers the columns 1 to n in list order.
    void UpdateColumnID();
    // Sorts by ascending id (stable); left edges stay. 1.
    int SortOfID();
    // Each left edge becomes the sum of the widths before it.
    void UpdateColumnLeft();
    // Empties `dst` and appends a copy (id, width, name) of every column.
    void Copy(ZColumnList* dst) const;
    // 0 for a missing column; else it is deleted, the ids renumbered and the left edges
    // recomputed, 1.
    int DeleteColumn(int id);

private:
    static ZColumn* Column(ZListElement* e) { return static_cast<ZColumn*>(e); }
};

class ZFC_API ZDataSet {
public:
    // Empty lists, both owned.
    ZDataSet();
    // Deletes the lists it owns.
    ~ZDataSet();

    ZColumnList* GetColumnList() const { return columnList; }
    ZRowList* GetRowList() const { return rowList; }
    // Deletes the list held now when it is owned and keeps the caller's list, which stays
    // the caller's to delete.
    void SetColumnList(ZColumnList* list);
    void SetRowList(ZRowList* list);
    // Copies columns and rows into `dst`'s lists; `dst` keeps its own lists and ownership.
    void Copy(ZDataSet* dst) const;
    // The number of cells of equal position and id whose texts differ.
    int Differ(ZDataSet* other) const;
    // Deletes the column and its cells; the columns are renumbered 1 to n and every cell
    // takes its column's new id. 1.
    int DeleteColumn(int id);

    ZDataSet(const ZDataSet&) = delete;
    ZDataSet& operator=(const ZDataSet&) = delete;

private:
    ZColumnList* columnList;
    ZRowList* rowList;
    int columnListBorrowed = 0;
    int rowListBorrowed = 0;
};
