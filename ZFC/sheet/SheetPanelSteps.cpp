/*
 * Shared steps behind the sheet's table panels: testing a cell's kind, tying cells to the formula
 * bar, gathering cells and painting status texts. The lookups walk lists that the caller passes in
 * and return the pointers found there. Runtime type checks pick the cells each step can work with,
 * and a null cell or list gives an empty answer or no action. StatusText alone keeps state between
 * calls.
 */
#include "sheet/SheetPanelSteps.h"

#include <cstring>

#include "ZApliElement.h"
#include "ZEditInCanpus.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZPanelTableCheckElement.h"
#include "ZPanelTableEditElement.h"
#include "ZStatusBar.h"
#include "canvas/CanvasRefs.h"

namespace sheetpanel {

bool IsEditKind(const ZPanelControlElement* e)
{
    static const char* const kinds[] = {"ZPanelEditElement", "ZPanelMultiLineEditElement", "ZPanelSuusikiEditElement",
                                        "ZPanelSuusikiComboEditElement", "ZPanelTableEditElement"};
    for (const char* k : kinds)
        if (e && std::strcmp(e->GetMyClassName(), k) == 0) return true;
    return false;
}

void LinkFormulaBar(ZPanelControlElement* cell, ZPanelTableSansyoEditElement* field)
{
    if (!cell || !field) return;
    if (auto* table = dynamic_cast<ZPanelTableEditElement*>(cell)) {
        field->SetSansyoEdit(table);
        if (ZRichEditPanel* rich = table->GetRichZEdit()) {
            rich->GetEdit()->SetSansyoElm(field);
            rich->GetEdit()->SetListenerElm(cell);
        }
    } else if (auto* formula = dynamic_cast<ZPanelSuusikiEditElement*>(cell)) {
        if (auto* edit = dynamic_cast<ZSuusikiEdit*>(formula->GetZEdit())) {
            edit->SetSansyoElm(field);
            edit->SetListenerElm(cell);
        }
    }
    // Done whatever kind the cell is, so the field's editor follows the cell even when neither
    // branch above matched.
    if (auto* own = dynamic_cast<ZSansyoEditInCanpus*>(field->GetZEdit())) own->SetSansyoElm(cell);
}

ZPanelSuusikiEditElement* CellAt(const ZPanelControlWrapListList* columns, const char* row, const char* column)
{
    if (!columns || !row || !column) return nullptr;
    for (ZListXElement* l = columns->GetFirstElement(); l; l = l->GetNextElement()) {
        auto* list = static_cast<ZPanelControlWrapList*>(l);
        ZPanelControlWrapElement* first = static_cast<ZPanelControlWrapElement*>(list->GetFirstElement());
        auto* top = first ? dynamic_cast<ZPanelSuusikiEditElement*>(first->GetZPanelControlElement()) : nullptr;
        // The first cell speaks for its whole list: an empty list, or one headed by another kind
        // of element, is passed over.
        if (!top || std::strcmp(top->GetColumnS(), column) != 0) continue;
        for (ZPanelControlElement* e : canvas::Refs(list)) {
            auto* cell = dynamic_cast<ZPanelSuusikiEditElement*>(e);
            if (cell && std::strcmp(cell->GetRowS(), row) == 0) return cell;
        }
        // The first column that matches settles the search; a later list with the same column text
        // is not tried.
        return nullptr;
    }
    return nullptr;
}

}  // namespace sheetpanel

namespace sheetpanel {

StatusText::StatusText(ZApliElement* apli) : bar(apli ? apli->GetZStatusBar() : nullptr) {}

void StatusText::Show(const char* text)
{
    // A text that comes too early is dropped, not queued: after one at tick 1000, tick 1099 is
    // refused and 1100 accepted. The unsigned difference stays right when the tick count wraps to
    // zero.
    if (shown && GetTickCount() - last < 100) return;
    Now(text);
}

void StatusText::Now(const char* text)
{
    if (!bar) return;
    shown = true;
    last = GetTickCount();
    bar->SetCaption(const_cast<char*>(text));
    if (bar->GetHWND()) bar->OnPaint(bar->GetHWND(), 0, 0);
}

}  // namespace sheetpanel

std::vector<ZPanelTableEditElement*> sheetpanel::RangeCells(ZPanelControlWrapListList* range)
{
    std::vector<ZPanelTableEditElement*> cells;
    if (!range) return cells;
    for (ZListXElement* l = range->GetFirstElement(); l; l = l->GetNextElement())
        for (ZPanelControlElement* e : canvas::Refs(static_cast<ZPanelControlWrapList*>(l)))
            if (auto* cell = dynamic_cast<ZPanelTableEditElement*>(e)) {
                cells.push_back(cell);
                // Hidden cells of one merge each add the same key, so the result can hold
                // duplicates.
                if (cell->GetLeftTopElement()) cells.push_back(cell->GetLeftTopElement());
            }
    return cells;
}
