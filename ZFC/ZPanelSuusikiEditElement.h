// A panel element whose caption may be a formula over the other cells of its grid. The
// cell knows its place through its row and column header labels, and the grid through
// the table edit list (one reference list per column, cells from top to bottom). These
// are the formula operations of the cell: display value, lookups in the grid, the
// references of its formula and their rewriting for copies and inserted or deleted
// rows and columns. The edit behaviour and drawing come with the canvas elements.
#pragma once

#include <string>

#include "SuusikiElm.h"
#include "ZPanelEditElement.h"
#include "ZfcExport.h"

class ZEdit;
class ZPanelControlWrapListList;
class ZSuusikiRowColElement;
class ZSuusikiRowColList;

// Where a formula cell finds the cells its formula names, when its grid is only a view of
// a larger sheet (the spreadsheet editor): in place of the cells of its own grid.
class ZFC_API SuusikiSource {
public:
    virtual SuusikiElm* FindSuusikiElm(SuusikiElm* asker, const char* row, const char* column) = 0;
    // The cells of `area` that may hold anything, as SuusikiElm::ListSuusikiCells; the
    // source that cannot tell answers false.
    virtual bool ListSuusikiCells(SuusikiElm*, const SuusikiArea&, std::vector<std::pair<int, int>>*)
    {
        return false;
    }
    // The value of the formula of `cell` when the source keeps the values of its cells
    // (into `value`, true); false when the cell computes it itself.
    virtual bool ValueOf(SuusikiElm*, const char*, std::string*) { return false; }

protected:
    SuusikiSource() = default;
    SuusikiSource(const SuusikiSource&) = default;
    SuusikiSource& operator=(const SuusikiSource&) = default;
    ~SuusikiSource() = default;
};

class ZFC_API ZPanelSuusikiEditElement : public ZPanelEditElement, public SuusikiElm {
public:
    ZPanelSuusikiEditElement();
    ~ZPanelSuusikiEditElement() override;
    // Empties the caption and the references, resets the formats, the look (white box,
    // black text in the default face, left and single-line) and the rectangle.
    void initialize() override;
    void Show(HWND host, int id) override;

    // The display text: the formula's value or the caption, rounded to KanmaIchi
    // places, in the value format, with separators or as currency.
    char* GetElementStrValue() override;
    // The value of a formula caption of this cell ("error" when it fails), from its
    // source when that keeps values.
    std::string FormulaValue(const std::string& formula);

    const char* GetRowS() override;
    const char* GetColumnS() override;
    void ConvertCopyMotoCaption() override;
    SuusikiElm* GetSuusikiElementRowColumn(const char* row, const char* column) override;
    const char* GetSuusikiCaption() override;
    // Through the cell's sheet when it has one; a grid of its own lists nothing.
    bool ListSuusikiCells(const SuusikiArea& area, std::vector<std::pair<int, int>>* places) override;

    // The header labels whose captions are this cell's row number and column letters
    // (not owned).
    void SetRowS(ZPanelControlElement* label) { rowLb = label; }
    ZPanelControlElement* GetRowLb() const { return rowLb; }
    void SetColumnS(ZPanelControlElement* label) { columnLb = label; }
    ZPanelControlElement* GetColumnLb() const { return columnLb; }
    void SetTableEditList(ZPanelControlWrapListList* list) { tableEditList = list; }
    ZPanelControlWrapListList* GetTableEditList() const { return tableEditList; }
    ZPanelControlWrapListList* GetEditListList() const { return tableEditList; }
    int GetYenBl() const { return yenBl; }
    void SetYenBl(int v) { yenBl = v; }
    int GetKanmaIchi() const { return kanmaIchi; }
    // Kept within -1 (as written) .. 8.
    void SetKanmaIchi(int v);
    void IsSuusikiBl(int v) { suusikiBl = v; }
    int IsSuusikiBl() const { return suusikiBl; }
    int GetId() const { return id; }
    void SetId(int v) { id = v; }
    // The width of the right strip that opens a list (table cells).
    void SetEditRight(int v) { editRight = v; }
    int GetEditRight() const { return editRight; }
    ZSuusikiRowColList* GetSuusikiRowColList() { return rowColList; }
    // The sheet the formula's references are looked up in (not owned); null: the grid.
    void SetSuusikiSource(SuusikiSource* source) { suusikiSource = source; }
    SuusikiSource* GetSuusikiSource() const { return suusikiSource; }

    // Grid lookups through the table edit list.
    ZPanelSuusikiEditElement* GetZPanelTableEditElementRowColumn(const char* row, const char* column);
    ZPanelSuusikiEditElement* GetZPanelTableEditElementRowColumn(int row, int column);
    ZPanelSuusikiEditElement* GetZPanelTableEditElementId(int id);
    int GetZPanelTableEditElementColumnIndex(const char* column);
    int GetZPanelTableEditElementRowIndex(const char* row);

    // Rebuilds the reference list from the caption (nothing when it is no formula).
    void SubstringSuusikiRowColList();
    // The offsets of `ref` from this cell ('$' ignored).
    void ConvertSuusikiRowColToSuusiki(const char* ref, ZSuusikiRowColElement* e);
    // The reference at the given offsets from this cell; '$' parts stay as in `ref`.
    void ConvertSuusikiRowColToSuusiki(const char* ref, char* out, int colOffset, int rowOffset);
    // `ref` rewritten for a formula copied from (fromCol, fromRow) to (toCol, toRow).
    void ConvertSansyoCellToSuusiki(const char* ref, char* out, int fromCol, int fromRow, int toCol,
                                    int toRow);
    void ConvertSansyoCellToSuusiki(const char* ref, char* out, ZPanelSuusikiEditElement* from,
                                    int toCol, int toRow);
    void ConvertSansyoCellToSuusiki(const char* ref, char* out, ZPanelSuusikiEditElement* from);
    // An unanchored column (row) part moved by `shift`.
    void ConvertSansyoCellToSuusikiColumn(const char* ref, char* out, int shift);
    void ConvertSansyoCellToSuusikiRow(const char* ref, char* out, int shift);

private:
    // This cell's column and row numbers from its labels (0 when unset).
    int ColumnNumber();
    int RowNumber();

    ZPanelControlElement* rowLb;
    ZPanelControlElement* columnLb;
    int yenBl;
    ZPanelControlWrapListList* tableEditList;
    int kanmaIchi;
    int suusikiBl;
    int id;
    int editRight = 14;
    ZSuusikiRowColList* rowColList;
    SuusikiSource* suusikiSource = nullptr;
};
