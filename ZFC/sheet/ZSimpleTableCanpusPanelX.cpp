/*
 * Runs a table panel whose cells, row and column headers and formulas sit in lists that the panel
 * creates and its drawing area only borrows. The constructor makes the lists first, then the area,
 * and binds the two. Commands from the area come in through OnCommand, which either shows a newly
 * edited cell in the tool header's formula bar or has the formula marks redrawn after a change of
 * focus. SelectionRect and ShowEditedCell both rebuild the area's list of selected cells, and the
 * selection flags of the elements have to be kept in step with it.
 */
#include "ZSimpleTableCanpusPanelX.h"

#include <cstring>

#include "ZApliElement.h"
#include "ZEditInCanpus.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelElementList.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTableCheckElement.h"
#include "ZPanelTableEditElement.h"
#include "ZSimpleTableCPXArea.h"
#include "canvas/CanvasRefs.h"
#include "core/ControlWindow.h"
#include "sheet/SheetPanelSteps.h"

HeaderListable::HeaderListable()
    : rowHeaders(std::make_unique<ZPanelControlWrapList>()), columnHeaders(std::make_unique<ZPanelControlWrapList>())
{
}

HeaderListable::~HeaderListable() = default;

ZSimpleTableCanpusPanelX::ZSimpleTableCanpusPanelX(char* caption, int left, int top, int width, int height,
                                                   ZApliElement* apli)
    : ZCanpusPanelX(caption, left, top, width, height, apli),
      editListList(std::make_unique<ZPanelControlWrapListList>()),
      suusikiList(std::make_unique<ZPanelControlWrapList>()),
      secondNames(std::make_unique<SecondNameList>())
{
    // Called in the body, when the lists exist, since BindTableArea hands out their raw pointers.
    ZSimpleTableCanpusPanelX::CreateZSimpleTableCPXArea();
}

ZSimpleTableCanpusPanelX::~ZSimpleTableCanpusPanelX() = default;

void ZSimpleTableCanpusPanelX::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZSimpleTableCanpusPanelX", WS_CHILD | WS_VISIBLE, parent, id));
}

// Passes plain pointers without ownership, so the list objects must stay the same as long as the
// area uses them. An area of another type is left unbound.
void ZSimpleTableCanpusPanelX::BindTableArea()
{
    auto* area = dynamic_cast<ZSimpleTableCPXArea*>(GetCanpusPanelArea());
    if (!area) return;
    area->SetSikiList(suusikiList.get());
    area->SetRowHeaderList(GetRowHeaderWrapList());
    area->SetColumnHeaderList(GetColumnHeaderWrapList());
    area->SetEditListList(editListList.get());
}

// The base call has to come first: it provides the area that is bound and configured afterwards,
// and the area is used without a test for null.
void ZSimpleTableCanpusPanelX::CreateZSimpleTableCPXArea()
{
    ZCanpusPanelX::CreateZSimpleTableCPXArea();
    BindTableArea();
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    area->IsEditMultiCreateBl(1);
    area->IsEditCreateBl(1);
    area->IsEditHankakuCreateBl(1);
    area->IsEditNumberCreateBl(1);
    area->IsCarenderPopCreateBl(1);
    area->IsComboCreateBl(1);
    area->IsRcCreateBl(1);
    area->IsDragAreaCreateBl(1);
    area->IsRichEditCreateBl(1);
    area->IsSuusikiEditCreateBl(1);
}

void ZSimpleTableCanpusPanelX::InitControl()
{
    ZCanpusPanelX::InitControl();
    // Each list is emptied in place and not replaced, because the area holds pointers to these
    // very objects.
    for (ZPanelControlWrapList* l : {GetRowHeaderWrapList(), GetColumnHeaderWrapList(), suusikiList.get()}) {
        l->Release();
        l->initialize();
    }
    editListList->Release();
    editListList->initialize();
    secondNames->Release();
    secondNames->initialize();
}

// Makes the cell the sole entry of the selection, then mirrors it in the formula bar if there is a
// tool header. The other elements are unflagged and redrawn before the list is emptied, as
// afterwards they could no longer be reached through it.
void ZSimpleTableCanpusPanelX::ShowEditedCell(ZPanelControlElement* cell)
{
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    ZPanelControlWrapList* selection = area->GetSelectionTrueList();
    for (ZPanelControlElement* e : canvas::Refs(selection)) {
        if (!e || e == cell) continue;
        e->isSelection(0);
        area->RedrawElm(e);
    }
    selection->Release();
    selection->initialize();
    selection->AddZPanelControlWrapElement(cell);
    if (!toolHeader) return;
    // Null for a cell of another class; row and column are then shown empty.
    auto* formula = dynamic_cast<ZPanelSuusikiEditElement*>(cell);
    ZPanelTableSansyoEditElement* field = toolHeader->GetCellEd();
    field->SetCaption(cell->GetCaption());
    toolHeader->SetRowS(formula ? formula->GetRowS() : "");
    toolHeader->SetColumnS(formula ? formula->GetColumnS() : "");
    sheetpanel::LinkFormulaBar(cell, field);
    if (toolHeader->GetHWND()) toolHeader->OnSize(toolHeader->GetHWND(), 1, 1);
}

LRESULT ZSimpleTableCanpusPanelX::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    // Only a pointer for notifications that carry an element, so it is not touched outside the two
    // cases below.
    auto* e = reinterpret_cast<ZPanelControlElement*>(lParam);
    auto* area = dynamic_cast<ZSimpleTableCPXArea*>(GetCanpusPanelArea());
    switch (LOWORD(wParam)) {
    case ZELEMENT_EDIT_BEGINS:
        if (e && (std::strcmp(e->GetMyClassName(), "ZPanelSuusikiEditElement") == 0 ||
                  std::strcmp(e->GetMyClassName(), "ZPanelSuusikiComboEditElement") == 0))
            ShowEditedCell(e);
        break;
    case ZCANPUS_FOCUS_CHANGED:
        if (!area) break;
        if (e) {
            area->RedrawElm(e);
            if (auto* f = dynamic_cast<ZPanelSuusikiEditElement*>(e)) area->PrepareSuusikiList(f);
        }
        // Runs even without an element, so the marks are also brought up to date when no cell has
        // the focus.
        area->DrawSiki();
        if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
        break;
    default:
        break;
    }
    return 0;
}

// Selects the elements that lie wholly inside the rectangle, borders included: with r.right = 100
// an element ending at 100 is taken, one ending at 101 is not.
void ZSimpleTableCanpusPanelX::SelectionRect(RECT r)
{
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    ZPanelControlWrapList* selection = area->GetSelectionTrueList();
    selection->Release();
    selection->initialize();
    // Emptying the list does not touch the elements, so their flags are cleared one by one before
    // the new choice is made.
    for (ZPanelControlElement* e : canvas::Refs(area->GetSelectionList()))
        if (e) e->isSelection(0);
    area->GetEditElmList()->Release();
    area->GetEditElmList()->initialize();
    for (ZPanelControlElement* e : canvas::Refs(area->GetSelectionList())) {
        if (!e || e->GetLeft() < r.left || e->GetTop() < r.top || e->GetRight() > r.right || e->GetBottom() > r.bottom)
            continue;
        e->isSelection(1);
        selection->AddZPanelControlWrapElement(e);
        if (sheetpanel::IsEditKind(e)) area->GetEditElmList()->AddZPanelControlWrapElement(e);
    }
}

// Links the formula bar to the cell found by row and column text, leaving the selection alone; if
// no such cell exists, the present link stays.
void ZSimpleTableCanpusPanelX::RecyncToolCell(ZPanelTableSansyoEditElement* edit, const char* row, const char* column)
{
    ZPanelSuusikiEditElement* cell = sheetpanel::CellAt(editListList.get(), row, column);
    if (!cell || !edit) return;
    sheetpanel::LinkFormulaBar(cell, edit);
}
