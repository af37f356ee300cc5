// Cell lists and their writing into a worksheet.
#include "ZCellList.h"

#include <cmath>
#include <string>

#include "ExcelMaps.h"
#include "ZExcel.h"
#include "ZSjisText.h"
#include "containers/ListChain.h"

namespace {

// Lets the zchain templates walk and relink elements through the accessors of ZListXElement.
struct CellLinks {
    static ZListXElement* Next(ZListXElement* e) { return e->GetNextElement(); }
    static ZListXElement* Prev(ZListXElement* e) { return e->GetPrevElement(); }
    static void SetNext(ZListXElement* e, ZListXElement* n) { e->SetNextElement(n); }
    static void SetPrev(ZListXElement* e, ZListXElement* p) { e->SetPrevElement(p); }
};

}  // namespace

// ---- ZCellElement ----

ZCellElement::ZCellElement() { Reset(); }

void ZCellElement::initialize()
{
    ZListXElement::initialize();
    Reset();
}

void ZCellElement::Reset()
{
    colLeft = rowTop = colRight = rowBottom = 0;
    value[0] = '\0';
    merge = 0;
    bold = 0;
    sizeFit = 1;
    fontSize = 11;
    sjis::Copy(fontMenu, sizeof fontMenu, "メイリオ");
    // Excel's xlCenter and xlLeft, handed on as the alignments when the cell is written.
    vIchi = -4108;
    hIchi = -4131;
    fontCr = 0;
    buckCr = 0xFFFFFF;
    numberFormat[0] = '\0';
    fomura[0] = '\0';
}

void ZCellElement::SetValueS(const char* text) { sjis::Copy(value, sizeof value, text ? text : ""); }
void ZCellElement::SetFontMenu(const char* name) { sjis::Copy(fontMenu, sizeof fontMenu, name ? name : ""); }
void ZCellElement::SetNumberFormat(const char* format)
{
    sjis::Copy(numberFormat, sizeof numberFormat, format ? format : "");
}
void ZCellElement::SetFomuraS(const char* text) { sjis::Copy(fomura, sizeof fomura, text ? text : ""); }

// ---- ZCellList ----

ZCellList::ZCellList() : ZWrapListBase(new ZCellElement) {}

// The list owns the new cell and frees it in DeleteElm; the returned pointer is for filling the
// cell in and must not be deleted by the caller.
ZCellElement* ZCellList::CreateCellElm(int colLeft, int rowTop, int colRight, int rowBottom)
{
    auto* cell = new ZCellElement;
    cell->SetColLeft(colLeft);
    cell->SetRowTop(rowTop);
    cell->SetColRight(colRight);
    cell->SetRowBottom(rowBottom);
    Append(cell);
    return cell;
}

// Positions count from 1. One past the count gives null, which Delete relies on to ignore it.
ZCellElement* ZCellList::GetIndexElement(int n) const
{
    if (n > GetCount()) return nullptr;
    return static_cast<ZCellElement*>(zchain::At<CellLinks>(GetDummyElement(), n));
}

void ZCellList::Delete(int n)
{
    if (ZCellElement* cell = GetIndexElement(n)) DeleteElm(cell);
}

void ZCellList::DeleteElm(ZListXElement* cell)
{
    // The dummy element anchors the chain and must stay. The cell is unlinked before it is deleted
    // because its neighbours are reached through its own links.
    if (!cell || cell == GetDummyElement()) return;
    zchain::Unlink<CellLinks>(LastRef(), cell);
    delete cell;
    SetCount(GetCount() - 1);
}

// ---- ZCellListList ----

ZCellListList::ZCellListList() = default;
ZCellListList::~ZCellListList() = default;

ZCellList* ZCellListList::CreateZCellList()
{
    auto* list = new ZCellList;
    Append(list);
    return list;
}

// ---- writing ----

void CreateExcelDataCellList(ZCellList* list, ZExcel* excel)
{
    if (!list || !excel) return;
    for (int i = 1; i <= list->GetCount(); ++i) {
        ZCellElement* c = list->GetIndexElement(i);
        excel->SelectCell(c->GetColLeft(), c->GetRowTop(), c->GetColRight(), c->GetRowBottom());
        // The selection above is what the setters below act on. Once the server is gone the
        // writing stops here, with the earlier cells already handled.
        if (excel->IsServerGone()) return;
        // These three are switched on but not off: a cell without the flag keeps what the sheet
        // has.
        if (c->IsMerge()) excel->MergeCells(1);
        if (c->IsBold()) excel->SetFontBold(1);
        if (c->IsSizeFit()) excel->SetShrinkToFit();
        // A formula wins over the value; both go in through the Formula property.
        if (*c->GetFomuraS())
            excel->SetFormula(c->GetFomuraS());
        else
            excel->SetFormula(excelmap::TextForExcel(c->GetValueS(), false).c_str());
        excel->SetFontMenu(c->GetFontMenu());
        excel->SetFontSize(c->GetFontSize());
        excel->SetVerticalAlignment(static_cast<int>(c->GetVIchi()));
        excel->SetHorizontalAlignment(static_cast<int>(c->GetHIchi()));
        // Put in after the content, so Excel has already read the text under the cell's former
        // format. An empty format skips this step.
        if (*c->GetNumberFormatA()) excel->SetNumberFormat(c->GetNumberFormatA());
    }
}
