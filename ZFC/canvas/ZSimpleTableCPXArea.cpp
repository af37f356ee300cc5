// The simplest table area: reference picking into the formula edit, the formula cells'
// list and their redraw.
#include "ZSimpleTableCPXArea.h"

#include <cstring>
#include <vector>

#include "ZEdit.h"
#include "ZEditInCanpus.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZPanelTableCheckElement.h"
#include "canvas/CanvasArea.h"
#include "core/ControlWindow.h"
#include "canvas/CellReference.h"
#include "containers/FormulaBudget.h"

namespace {
// Goes by the exact class name, not the C++ type, so an element that reports another name is not
// pickable even if it derives from one of these two. Null is not pickable.
bool IsPickable(const ZPanelControlElement* e)
{
    if (!e) return false;
    const char* kind = e->GetMyClassName();
    return std::strcmp(kind, "ZPanelTableEditElement") == 0 ||
           std::strcmp(kind, "ZPanelSuusikiEditElement") == 0;
}

bool IsFormula(const char* caption) { return caption && caption[0] == '='; }

// An element of another type, or a null one, gives an empty string. PickedReference can therefore
// hand over the whole selection unfiltered.
const char* ColumnOf(ZPanelControlElement* e)
{
    auto* f = dynamic_cast<ZPanelSuusikiEditElement*>(e);
    return f ? f->GetColumnS() : "";
}

const char* RowOf(ZPanelControlElement* e)
{
    auto* f = dynamic_cast<ZPanelSuusikiEditElement*>(e);
    return f ? f->GetRowS() : "";
}
}  // namespace

ZSimpleTableCPXArea::ZSimpleTableCPXArea(char* caption, int left, int top, int width, int height,
                                         ZPanelElementList* panelList, ZScrollControl2* vertical,
                                         ZScrollControl2* horizontal, ZApliState* apli)
    : ZCanpusPanelXArea(caption, left, top, width, height, panelList, vertical, horizontal, apli)
{
}

ZSimpleTableCPXArea::~ZSimpleTableCPXArea() = default;

void ZSimpleTableCPXArea::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZSimpleTableCPXArea", WS_CHILD | WS_VISIBLE, parent, id));
}

// ---- formula cells -------------------------------------------------------------------------

void ZSimpleTableCPXArea::PrepareSuusikiList(ZPanelSuusikiEditElement* cell)
{
    if (!sikiList || !cell) return;
    // The list follows the caption and may be synced repeatedly: "=A1" without an entry adds one,
    // "=A1" with an entry changes nothing, and "12" with an entry removes it.
    ZPanelControlWrapElement* entry = sikiList->GetControlWrapElement(cell);
    if (IsFormula(cell->PeekCaption())) {
        if (!entry) sikiList->AddZPanelControlWrapElement(cell);
    } else if (entry) {
        sikiList->DeleteElm(entry);
    }
}

void ZSimpleTableCPXArea::DrawSiki()
{
    if (!sikiList || !GetMemHDC()) return;
    const canvas::View v = canvasarea::ViewOf(*this);
    formulabudget::Draw draw;  // one budget for the values of all of them
    for (ZListXElement* l = sikiList->GetFirstElement(); l; l = l->GetNextElement()) {
        ZPanelControlElement* e = static_cast<ZPanelControlWrapElement*>(l)->GetZPanelControlElement();
        if (!e) continue;
        // Element coordinates less the scrolled offset give the place in the view. With left 100,
        // draw left 200 and width 80, x is -100 and the right edge -20, so the cell is skipped. At
        // width 100 the edge is 0 and the cell is still drawn, since the tests are strict.
        const int x = e->GetLeft() - e->GetDrawLeft();
        const int y = e->GetTop() - e->GetDrawTop();
        if (x + e->GetWidth() < 0 || y + e->GetHeight() < 0 || x > v.width || y > v.height) continue;
        e->Draw(GetMemHDC());
    }
}

LRESULT ZSimpleTableCPXArea::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = ZCanpusPanelXArea::OnCommand(hwnd, wParam, lParam);
    // The base handles the focus change first. Only then are the formula cells drawn into the
    // memory DC, so they come out on top of whatever the base drew there.
    if (LOWORD(wParam) == ZELEMENT_FOCUS_MOVED) {
        DrawSiki();
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return r;
}

void ZSimpleTableCPXArea::SetFocusWrapElement(ZPanelControlElement* e)
{
    // Translates an element to its wrapper in the key-down list. An element that is not in that
    // list leaves the focus where it was.
    if (ZPanelControlWrapElement* w = GetKeyDownListList()->GetControlWrapElement(e))
        ZCanpusPanelXArea::SetFocusWrapElement(w);
}

// ---- reference picking ---------------------------------------------------------------------

bool ZSimpleTableCPXArea::FormulaMode()
{
    ZSuusikiEdit* edit = GetZSuusikiEdit();
    return edit && edit->GetHWND() && edit->IsSuusikimodeBl();
}

std::string ZSimpleTableCPXArea::PickedReference()
{
    // Reads the true selection, so OnLButtonUp has to renew that selection before it calls this.
    std::vector<ZPanelControlElement*> picked;
    ZPanelControlWrapList* selection = GetSelectionTrueList();
    for (ZListXElement* l = selection->GetFirstElement(); l; l = l->GetNextElement())
        picked.push_back(static_cast<ZPanelControlWrapElement*>(l)->GetZPanelControlElement());
    return table::PickedReference(picked, ColumnOf, RowOf);
}

void ZSimpleTableCPXArea::ReplaceSelection(HWND edit, const std::string& text)
{
    // The start is read before the replacement, which destroys the old selection. With 3 to 5
    // selected and "B2" inserted, the caret goes to 3 + 2 = 5, right behind the new text. Setting
    // both ends equal leaves nothing selected, so the next pick adds to the text instead of
    // overwriting it.
    DWORD start = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    const LPARAM caret = static_cast<LPARAM>(start + text.size());
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(caret), caret);
}

void ZSimpleTableCPXArea::InsertReference(const std::string& reference)
{
    ZSuusikiEdit* formula = GetZSuusikiEdit();
    HWND focus = GetFocus();
    // The keyboard focus decides the receiver: the formula edit while in formula mode, otherwise
    // the reference field. If neither has the focus the reference is dropped.
    if (formula && formula->GetHWND() && focus == formula->GetHWND() && formula->IsSuusikimodeBl()) {
        ReplaceSelection(formula->GetHWND(), reference);
        return;
    }
    ZEdit* field = sansyoField ? sansyoField->GetZEdit() : nullptr;
    if (field && field->GetHWND() && focus == field->GetHWND()) ReplaceSelection(field->GetHWND(), reference);
}

void ZSimpleTableCPXArea::ForgetElement(const ZPanelControlElement* e)
{
    ZCanpusPanelXArea::ForgetElement(e);
    // sansyoStart is a plain pointer that owns nothing. Clearing it here keeps a later button
    // release from counting an element that is gone as the start of a pick.
    if (e && sansyoStart == e) sansyoStart = nullptr;
}

LRESULT ZSimpleTableCPXArea::OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // An armed column or row resize swallows the press before capture is taken or a drag is
    // prepared.
    if (IsResizeColumnArmed() || IsResizeRowArmed()) return 0;
    lastClient = canvasarea::PointOf(lParam);
    columnHeaderPressed = 0;
    rowHeaderPressed = 0;
    // With the capture held, the release reaches this window even when the pointer has left it.
    SetCapture(hwnd);
    PrepareDragStart(hwnd, wParam, lParam);
    if (FormulaMode()) {
        // The formula keeps the focus: the press only marks where the pick starts.
        if (IsPickable(GetMouseOnElement())) sansyoStart = GetMouseOnElement();
        return 0;
    }
    PrepareMouseOnElmLbt(hwnd, wParam, lParam);
    return 0;
}

LRESULT ZSimpleTableCPXArea::OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    lastClient = canvasarea::PointOf(lParam);
    if (GetCapture() == hwnd) ReleaseCapture();
    if (RenewResizeFixLb(hwnd, wParam, lParam)) return 0;
    InitGazouLbtOnElement();
    InitDividerLbtOnElement();
    // Must come before PickedReference, which builds its text from the selection renewed here.
    DragAndRenewSelectionList(hwnd);
    if (!FormulaMode()) {
        DragAndRenewFocus(hwnd);
        return 0;
    }
    // The press began on something not pickable, or outside formula mode, so the drag only changed
    // the selection.
    if (!sansyoStart) return 0;
    const std::string reference = PickedReference();
    if (!reference.empty()) InsertReference(reference);
    Draw();
    InvalidateRect(hwnd, nullptr, FALSE);
    // Ends the pick. Left set, it would make the next release insert a reference even without a
    // pickable press.
    sansyoStart = nullptr;
    return 0;
}
