// Cell lists: cells or rectangular ranges with their text or formula and a few formats,
// which CreateExcelDataCellList writes into the worksheet a ZExcel has selected, one
// range after the other. Rows and columns count from 1; a single cell has equal corners.
// Texts are kept in fixed buffers of 260 bytes (longer ones are cut at a whole
// character). The colours are kept for the caller; they are not written to Excel.
#pragma once

#include <windows.h>

#include "ZListX.h"
#include "ZPanelControlWrapList.h"
#include "ZfcExport.h"

class ZExcel;

constexpr int ZCELL_TEXT = 260;

class ZFC_API ZCellElement : public ZListXElement {
public:
    ZCellElement();
    // Unlinks the cell (its own links only) and puts every field back to its first value.
    void initialize() override;

    int GetColLeft() const { return colLeft; }
    void SetColLeft(int v) { colLeft = v; }
    int GetRowTop() const { return rowTop; }
    void SetRowTop(int v) { rowTop = v; }
    int GetColRight() const { return colRight; }
    void SetColRight(int v) { colRight = v; }
    int GetRowBottom() const { return rowBottom; }
    void SetRowBottom(int v) { rowBottom = v; }
    const char* GetValueS() const { return value; }
    void SetValueS(const char* text);
    int IsMerge() const { return merge; }
    void IsMerge(int v) { merge = v; }
    int IsBold() const { return bold; }
    void IsBold(int v) { bold = v; }
    int IsSizeFit() const { return sizeFit; }
    void IsSizeFit(int v) { sizeFit = v; }
    int GetFontSize() const { return fontSize; }
    void SetFontSize(int v) { fontSize = v; }
    const char* GetFontMenu() const { return fontMenu; }
    void SetFontMenu(const char* name);
    // Excel's own alignment values (-4108 centre, -4131 left ...), passed on as they are.
    double GetVIchi() const { return vIchi; }
    void SetVIchi(double v) { vIchi = v; }
    double GetHIchi() const { return hIchi; }
    void SetHIchi(double v) { hIchi = v; }
    COLORREF GetFontCr() const { return fontCr; }
    void SetFontCr(COLORREF c) { fontCr = c; }
    COLORREF GetBuckCr() const { return buckCr; }
    void SetBuckCr(COLORREF c) { buckCr = c; }
    const char* GetNumberFormatA() const { return numberFormat; }
    void SetNumberFormat(const char* format);
    const char* GetFomuraS() const { return fomura; }
    void SetFomuraS(const char* text);

private:
    void Reset();

    int colLeft, rowTop, colRight, rowBottom;
    char value[ZCELL_TEXT];
    int merge, bold, sizeFit, fontSize;
    char fontMenu[ZCELL_TEXT];
    double vIchi, hIchi;
    COLORREF fontCr, buckCr;
    char numberFormat[ZCELL_TEXT];
    char fomura[ZCELL_TEXT];
};

// An owning list of cells with a dummy head (a cell of first values, never written); a
// list is itself a list element, so lists can be listed.
class ZFC_API ZCellList : public ZWrapListBase {
public:
    ZCellList();
    // A new cell of first values with these corners, after the last one.
    ZCellElement* CreateCellElm(int colLeft, int rowTop, int colRight, int rowBottom);
    // The n-th cell from 1; null for 0, negative or beyond the last.
    ZCellElement* GetIndexElement(int n) const;
    // Deletes the n-th cell; nothing when out of range.
    virtual void Delete(int n);
    // Unlinks and deletes one cell of this list.
    virtual void DeleteElm(ZListXElement* cell);
};

// An owning list of cell lists.
class ZFC_API ZCellListList : public ZListX {
public:
    ZCellListList();
    ~ZCellListList() override;
    ZCellList* CreateZCellList();
};

// Writes every cell of the list into the worksheet `excel` has selected: the range, its
// merge, bold and shrink-to-fit flags, the formula (else the value), font and size, both
// alignments and the number format. A value that Excel would read as a formula is written
// as text. A failing call has been reported by the automation wrapper; the next follows.
ZFC_API void CreateExcelDataCellList(ZCellList* list, ZExcel* excel);
