// The lists behind the grid control (ZTableControlX.h): the column definitions, the
// row-header entries (plain and two-level), the rows of cells and the list of rows, the
// selected cell positions, and the row records of the master-maintenance table.
//
// Every list owns its elements and counts positions from 1. The grid relies on one
// invariant: every row holds exactly one cell per column, in column order, and the `Top`
// of each row and of each row-header entry is the sum of the heights before it.
//
// The row list and the row-header list keep an index of their elements by position, so
// that the grid finds the first row it paints, and any row or entry by its position,
// without walking from the head (a grid may hold a hundred thousand rows). The index
// follows the lists' own operations (creating, deleting, Irekae, Insert, sorting); a
// caller that relinks elements through a plain ZBaseListX pointer calls ReIndex after.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ZListX.h"
#include "ZTableXDataElement.h"
#include "ZfcExport.h"

class ZControl;

// ---- an owning list with an index by position -----------------------------------------

class ZFC_API ZIndexedListX : public ZListX {
public:
    void Release() override;
    void initialize() override;
    void Delete(int n) override;
    void DeleteElm(ZListXElement* e) override;
    // The list base's moves, keeping the index.
    void Irekae(ZListXElement* a, ZListXElement* b);
    void Insert(ZListXElement* a, ZListXElement* b);
    // The element at a 1-based position; null when out of range.
    ZListXElement* At(int n);
    // The first position whose element `past(e)` holds, for a predicate that is false up
    // to some position and true from there on; the count + 1 when none.
    template <class Past>
    int FirstWhere(Past past);
    // Puts the elements in this order (each element of the list exactly once).
    void Reorder(const std::vector<ZListXElement*>& order);
    // The elements in list order.
    const std::vector<ZListXElement*>& Elements();
    // Rebuilds the index from the links.
    void ReIndex();

protected:
    // Appends as the list base does and keeps the index.
    ZListXElement* AppendIndexed(ZListXElement* e);

private:
    std::vector<ZListXElement*> index;  // the elements by position, while `indexed`
    bool indexed = false;
};

template <class Past>
int ZIndexedListX::FirstWhere(Past past)
{
    const std::vector<ZListXElement*>& v = Elements();
    auto it = std::partition_point(v.begin(), v.end(), [&](ZListXElement* e) { return !past(e); });
    return static_cast<int>(it - v.begin()) + 1;
}

// ---- column definitions ---------------------------------------------------------------

class ZFC_API ColumnHeaderElement : public ZListXElement {
public:
    ColumnHeaderElement();
    // Width 0 and an empty caption; the links stay.
    void initialize() override;
    int GetWidth() const { return width; }
    void SetWidth(int w) { width = w; }
    char* GetStr() { return str.data(); }
    // At most 255 bytes, whole characters.
    void SetStr(const char* text);

private:
    int width = 0;
    std::string str;
};

class ZFC_API ColumnHeaderList : public ZListX {
public:
    ColumnHeaderElement* CreateColumnHeaderElm(int width, const char* caption);
    // The sum of the widths before `column`; 0 for the first and for one not in the list.
    int GetLeft(ColumnHeaderElement* column);
    // 1-based position of the first column of this caption; 0 when none.
    int SearchColumnHeaderElm(const char* caption);
};

// ---- row-header entries ---------------------------------------------------------------

class RowHeaderList;

class ZFC_API RowHeaderElement : public ZListXElement {
public:
    RowHeaderElement();
    ~RowHeaderElement() override;
    // Height 25, top 0, links cleared, caption empty, colour 0, no parent entry.
    void initialize() override;
    // The entry over the background the row header painted: its right edge in `edge`,
    // its bottom and left edges in `frame`, the caption from the left indent with
    // `format`, shrunk to fit.
    virtual void DrawElm(HDC dc, RECT* rect, HPEN edge, HPEN frame, int indent, UINT format);

    int GetTop() const { return top; }
    void SetTop(int v) { top = v; }
    int GetHeight() const { return height; }
    void SetHeight(int v) { height = v; }
    char* GetStr() { return str.data(); }
    // At most 255 bytes, whole characters.
    void SetStr(const char* text);
    COLORREF GetDefFColor() const { return defFColor; }
    void SetDefFColor(COLORREF c) { defFColor = c; }
    RowHeaderElement* GetParentNext() const { return parentNext; }
    void SetParentNext(RowHeaderElement* e) { parentNext = e; }

protected:
    // The caption in (left, top, right, bottom), shrunk to the width.
    void DrawCaption(HDC dc, const RECT& r, UINT format);

private:
    int top = 0;
    int height = 25;
    std::string str;
    COLORREF defFColor = 0;
    RowHeaderElement* parentNext = nullptr;  // not owned; nothing in the grid reads it
};

class ZFC_API RowHeaderList : public ZIndexedListX {
public:
    // An entry of this caption below the last one (top = its top + height), 25 high.
    RowHeaderElement* CreateRowHeaderElm(const char* caption);
    // The same, two-level.
    RowHeaderElement* CreateRowHeaderElmDouble(const char* caption);

private:
    RowHeaderElement* Place(RowHeaderElement* e, const char* caption);
};

// A two-level entry: its own caption in its first column (Width1Retsu wide) and a column
// of second-level entries to the right.
class ZFC_API RowHeaderElementDouble : public RowHeaderElement {
public:
    RowHeaderElementDouble();
    // Deletes the second-level entries.
    ~RowHeaderElementDouble() override;
    void DrawElm(HDC dc, RECT* rect, HPEN edge, HPEN frame, int indent, UINT format) override;
    RowHeaderList* GetHeaderList() { return &headerList; }
    int GetWidth1Retsu() const { return width1Retsu; }
    void SetWidth1Retsu(int w) { width1Retsu = w; }

private:
    RowHeaderList headerList;
    int width1Retsu = 25;
};

// ---- rows of cells --------------------------------------------------------------------

// A row is a list element that is itself a list of cells, headed by a dummy cell. The
// row keeps no count; its factories append a cell with the row's listener control.
class ZFC_API ZTableXDataRow : public ZListXElement {
public:
    ZTableXDataRow();
    // Deletes every cell, then the dummy.
    ~ZTableXDataRow() override;
    // Forgets the cells without deleting them: links cleared, last = dummy.
    void initialize() override;
    // Deletes every cell and leaves the row empty.
    virtual void Release();
    // Deletes the n-th cell; nothing when out of range.
    virtual void Delete(int n);
    // Unlinks `cell` (one of this row's) and deletes it.
    virtual void DeleteElm(ZListXElement* cell);

    ZTableXDataElement* GetDummyElement() const { return dummy; }
    ZTableXDataElement* GetFirstElement() const;
    ZTableXDataElement* GetLastElement() const { return last; }
    void SetLastElement(ZTableXDataElement* cell) { last = cell; }
    // The n-th cell; null when out of range.
    ZTableXDataElement* GetIndexElement(int n) const;
    // 1 when `cell` belongs to the row.
    int SearchElement(ZTableXDataElement* cell) const;
    void AllSelectFalse();

    ZTableXDataPointerElement* CreatePointerElm(ZTableXDataElement* cell);
    ZTableXDataStrElement* CreateStrElm(int editOk, const char* text, UINT format, int numberOnly);
    ZTableXDataComboElement* CreateComboElm(const char* text, UINT format);
    ZTableXDataComboEditElement* CreateComboEditElm(const char* text, UINT format);
    ZTableXDataCarenderElement* CreateCarenderElm(const char* text, UINT format);
    // The initial values of these three are their values too: a cell made by them counts
    // as unchanged.
    ZTableXDataIconStrElement* CreateIconStrElm(int editOk, HICON icon, const char* text,
                                                UINT format);
    ZTableXDataCheckElement* CreateCheckElm(int checked);
    ZTableXDataCheckStrElement* CreateCheckStrElm(int checked, const char* text);
    ZTableXDataPasswordElement* CreatePasswordElm(int editOk, const char* text);
    ZTableXDataBitmapElement* CreateBitmapElm();

    int GetTop() const { return top; }
    void SetTop(int v) { top = v; }
    int GetHeight() const { return height; }
    void SetHeight(int v) { height = v; }
    int IsGrayRow() const { return grayRow; }
    void IsGrayRow(int v) { grayRow = v; }
    int IsKyotyoRow() const { return kyotyoRow; }
    void IsKyotyoRow(int v) { kyotyoRow = v; }
    COLORREF GetKyotyoCr() const { return kyotyoCr; }
    void SetKyotyoCr(COLORREF c) { kyotyoCr = c; }
    ZControl* GetListenerControl() const { return listenerControl; }
    void SetListenerControl(ZControl* c) { listenerControl = c; }

    ZTableXDataRow(const ZTableXDataRow&) = delete;
    ZTableXDataRow& operator=(const ZTableXDataRow&) = delete;

private:
    template <class Cell>
    Cell* Append(Cell* cell);

    ZTableXDataElement* dummy;  // owned
    ZTableXDataElement* last;
    int top = 0;
    int height = 25;
    int grayRow = 0;
    int kyotyoRow = 0;
    COLORREF kyotyoCr = 0x8A8A8A;
    ZControl* listenerControl = nullptr;  // not owned: the cell area
};

class ZFC_API ZTableXDataList : public ZIndexedListX {
public:
    // An empty row below the last one (top = its top + height), 25 high, with the
    // list's listener control.
    ZTableXDataRow* CreateRowElm();
    void AllSelectFalse();
    // 1-based position of the row that holds `cell`; 0 when none.
    int SearchElementToRowNumber(ZTableXDataElement* cell);
    // 1 when some row's cell in `column` has exactly this text.
    int SearchStrIndex(int column, const char* text);
    void SetListenerControl(ZControl* c) { listenerControl = c; }
    ZControl* GetListenerControl() const { return listenerControl; }
    // The row at a 1-based position; null when out of range.
    ZTableXDataRow* GetRow(int n) { return static_cast<ZTableXDataRow*>(At(n)); }

private:
    ZControl* listenerControl = nullptr;  // not owned: the cell area
};

// ---- selected positions -----------------------------------------------------------------

class ZFC_API ZTableSelectNumberElement {
public:
    ZTableSelectNumberElement();
    virtual ~ZTableSelectNumberElement();
    virtual void SetNextElm(ZTableSelectNumberElement* e) { next = e; }
    virtual ZTableSelectNumberElement* GetNextElm() { return next; }
    virtual void SetPrevElm(ZTableSelectNumberElement* e) { prev = e; }
    virtual ZTableSelectNumberElement* GetPrevElm() { return prev; }
    // Row, column and links 0.
    virtual void initialize();
    int GetRowNum() const { return rowNum; }
    void SetRowNum(int v) { rowNum = v; }
    int GetColumnNum() const { return columnNum; }
    void SetColumnNum(int v) { columnNum = v; }

    ZTableSelectNumberElement(const ZTableSelectNumberElement&) = delete;
    ZTableSelectNumberElement& operator=(const ZTableSelectNumberElement&) = delete;

private:
    int rowNum = 0;
    int columnNum = 0;
    ZTableSelectNumberElement* next = nullptr;
    ZTableSelectNumberElement* prev = nullptr;
};

class ZFC_API ZTableSelectNumberList {
public:
    ZTableSelectNumberList();
    // Deletes every position, then the dummy.
    virtual ~ZTableSelectNumberList();
    // Deletes every position and leaves the list empty.
    virtual void Release();
    // Forgets the positions without deleting them.
    virtual void initialize();

    ZTableSelectNumberElement* CreateElm(int row, int column);
    // The n-th position; null when out of range.
    ZTableSelectNumberElement* GetIndexElm(int n);
    // The largest column number in the list; 0 when empty.
    int GetLastColumnNumber();
    ZTableSelectNumberElement* GetDummyElm() const { return dummy; }
    ZTableSelectNumberElement* GetFirstElm() const { return dummy->GetNextElm(); }
    ZTableSelectNumberElement* GetLastElm() const { return last; }
    void SetLastElm(ZTableSelectNumberElement* e) { last = e; }

    ZTableSelectNumberList(const ZTableSelectNumberList&) = delete;
    ZTableSelectNumberList& operator=(const ZTableSelectNumberList&) = delete;

private:
    ZTableSelectNumberElement* dummy;  // owned
    ZTableSelectNumberElement* last;
};

// ---- row records of the master-maintenance table --------------------------------------

class ZFC_API MMRowElm {
public:
    MMRowElm();
    virtual ~MMRowElm();
    virtual void SetNextElement(MMRowElm* e) { next = e; }
    virtual MMRowElm* GetNextElement() { return next; }
    virtual void SetPrevElement(MMRowElm* e) { prev = e; }
    virtual MMRowElm* GetPrevElement() { return prev; }
    // Links, flags and both texts cleared.
    virtual void initialize();

    char* GetStr() { return str.data(); }
    // Each keeps at most 255 bytes, whole characters.
    void SetStr(const char* text);
    char* GetUpdateStr() { return updateStr.data(); }
    void SetUpdateStr(const char* text);
    // Only written records get the row menu.
    int GetWrited() const { return writed; }
    void SetWrited(int v) { writed = v; }
    int GetUpdate() const { return update; }
    void SetUpdate(int v) { update = v; }
    int GetDeleted() const { return deleted; }
    void SetDeleted(int v) { deleted = v; }

    MMRowElm(const MMRowElm&) = delete;
    MMRowElm& operator=(const MMRowElm&) = delete;

private:
    MMRowElm* next = nullptr;
    MMRowElm* prev = nullptr;
    std::string str;
    std::string updateStr;
    int writed = 0;
    int update = 0;
    int deleted = 0;
};

class ZFC_API MMRowList {
public:
    MMRowList();
    virtual ~MMRowList();
    // Deletes every record and leaves the list empty.
    virtual void Release();
    virtual void initialize();

    // A record of this key text and written flag, the other flags 0.
    MMRowElm* CreateRowElm(const char* text, int writed);
    MMRowElm* GetFirstElement() const { return dummy->GetNextElement(); }
    MMRowElm* GetLastElement() const { return last; }
    void SetLastElement(MMRowElm* e) { last = e; }
    // The n-th record; null when out of range.
    MMRowElm* GetIndexElement(int n);

    MMRowList(const MMRowList&) = delete;
    MMRowList& operator=(const MMRowList&) = delete;

private:
    MMRowElm* dummy;  // owned
    MMRowElm* last;
};
