#include "ZTableCanpusPanelX2.h"

#include <algorithm>

#include "DragArea.h"
#include "ZApliElement.h"
#include "ZPanelControlElement.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelElementList.h"
#include "ZPanelLabelElement.h"
#include "ZScrollControl2.h"
#include "core/ControlWindow.h"
#include "controls/LoadingRun.h"

namespace {

char* NoCaption() { return const_cast<char*>(""); }

ZPanelControlElement* ElementOf(ZListXElement* w)
{
    return w ? static_cast<ZPanelControlWrapElement*>(w)->GetZPanelControlElement() : nullptr;
}

ZPanelRowHeaderLabelElement* TitleOf(ZListXElement* w)
{
    return static_cast<ZPanelRowHeaderLabelElement*>(ElementOf(w));
}

bool Holds(ZTableRowNumElementList* row, int column)
{
    for (ZListXElement* e = row ? row->GetFirstElement() : nullptr; e; e = e->GetNextElement())
        if (static_cast<int>(static_cast<ZTableColNumElement*>(e)->GetId()) == column) return true;
    return false;
}

}  // namespace

// ---- the selection -----------------------------------------------------------------------

SelectionIdListHave::SelectionIdListHave(ZApliElement* apli_)
    : apli(apli_), selectionIdList(std::make_unique<ZTableRowColList>())
{
}

SelectionIdListHave::~SelectionIdListHave() = default;

ZYomikomiPopupX2* SelectionIdListHave::GetLoadingPopup() { return apli ? apli->GetZYomikomiPopupX2() : nullptr; }

ZTableRowNumElementList* SelectionIdListHave::FindRow(int row)
{
    // The index follows the operations; a list changed behind them is read again.
    if (static_cast<int>(rowsByNumber.size()) > selectionIdList->GetCount() || rowsByNumber.empty()) {
        rowsByNumber.clear();
        for (ZListXElement* e = selectionIdList->GetFirstElement(); e; e = e->GetNextElement()) {
            auto* r = static_cast<ZTableRowNumElementList*>(static_cast<ZIdListXElement*>(e));
            rowsByNumber.emplace(static_cast<int>(r->GetId()), r);
        }
    }
    auto it = rowsByNumber.find(row);
    return it == rowsByNumber.end() ? nullptr : it->second;
}

ZTableRowNumElementList* SelectionIdListHave::NewRow(int row)
{
    ZTableRowNumElementList* r = selectionIdList->CreateZTableRowNumElementList();
    r->SetId(static_cast<unsigned>(row));
    rowsByNumber.emplace(row, r);
    return r;
}

ZTableRowNumElementList* SelectionIdListHave::Row(int row)
{
    ZTableRowNumElementList* r = FindRow(row);
    return r ? r : NewRow(row);
}

void SelectionIdListHave::Add(ZTableRowNumElementList* row, int column)
{
    if (Holds(row, column)) return;
    row->CreateZTableColNumElement()->SetId(static_cast<unsigned>(column));
}

void SelectionIdListHave::SelectionClear()
{
    selectionIdList->Release();
    rowsByNumber.clear();
}

void SelectionIdListHave::SelectionData(int minRow_, int maxRow_, int minCol_, int maxCol_)
{
    minRow = minRow_;
    maxRow = maxRow_;
    minCol = minCol_;
    maxCol = maxCol_;
    for (int r = minRow_; r <= maxRow_; ++r) {
        ZTableRowNumElementList* row = Row(r);
        for (int c = minCol_; c <= maxCol_; ++c) Add(row, c);
    }
}

void SelectionIdListHave::SelectionRow(int row)
{
    ZTableRowNumElementList* r = Row(row);
    Add(r, 0);
    minRow = maxRow = row;
    const int columns = GetDataColumnCount();
    for (int c = 1; c <= columns; ++c) Add(r, c);
    minCol = columns > 0 ? 1 : 0;
    maxCol = std::max(columns, 0);
}

void SelectionIdListHave::SelectionColumn(int column)
{
    const int rows = GetDataRowCount();
    busy::LoadingRun loading(rows > SELECTIONLIST_ROWS_WITHOUT_POPUP ? GetLoadingPopup() : nullptr);
    Add(Row(0), column);
    minCol = maxCol = column;
    for (int r = 1; r <= rows; ++r) Add(Row(r), column);
    minRow = rows > 0 ? 1 : 0;
    maxRow = std::max(rows, 0);
}

void SelectionIdListHave::SelectionAllRowColumn()
{
    const int columns = GetDataColumnCount();
    auto whole = [&](int r) {
        ZTableRowNumElementList* row = NewRow(r);
        for (int c = 0; c <= columns; ++c) row->CreateZTableColNumElement()->SetId(static_cast<unsigned>(c));
    };
    whole(0);
    const int rows = GetDataRowCount();
    busy::LoadingRun loading(rows > SELECTIONLIST_ROWS_WITHOUT_POPUP ? GetLoadingPopup() : nullptr);
    for (int r = 1; r <= rows; ++r) whole(r);
    minRow = rows > 0 ? 1 : 0;
    maxRow = std::max(rows, 0);
    minCol = columns > 0 ? 1 : 0;
    maxCol = std::max(columns, 0);
}

// ---- the area ------------------------------------------------------------------------------

ZTableX2CPXArea::ZTableX2CPXArea(char* caption, int left, int top, int width, int height,
                                 ZPanelElementList* panelList, ZScrollControl2* vertical,
                                 ZScrollControl2* horizontal, ZApliElement* apli)
    : ZCanpusPanelXArea(caption, left, top, width, height, panelList, vertical, horizontal, apli)
{
}

ZTableX2CPXArea::~ZTableX2CPXArea() = default;

void ZTableX2CPXArea::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZTableX2CPXArea", WS_CHILD | WS_VISIBLE, parent, id));
}

ZPanelControlWrapElement* ZTableX2CPXArea::GetRowColControl(int row, int column)
{
    if (!dataListList) return nullptr;
    for (ZListXElement* l = dataListList->GetFirstElement(); l; l = l->GetNextElement()) {
        auto* cells = static_cast<ZPanelControlWrapList*>(l);
        ZPanelControlElement* first = ElementOf(cells->GetFirstElement());
        if (!first || first->GetRowNum() != row) continue;
        for (ZListXElement* w = cells->GetFirstElement(); w; w = w->GetNextElement())
            if (ElementOf(w) && ElementOf(w)->GetColNum() == column) return static_cast<ZPanelControlWrapElement*>(w);
    }
    return nullptr;
}

void ZTableX2CPXArea::CeheckSelectionMouseonElm()
{
    if (!selectionOwner) return;
    if (!CtrlHeld()) {
        selectionOwner->SelectionClear();
        selectionOwner->UpdateSelectionIdList();
        Draw();
        if (GetHWND()) InvalidateRect(GetHWND(), nullptr, FALSE);
    }
    if (ZPanelControlElement* e = GetMouseOnElement())
        selectionOwner->SelectionData(e->GetRowNum(), e->GetRowNum(), e->GetColNum(), e->GetColNum());
}

void ZTableX2CPXArea::PrepareMouseOnElmLbt(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelXArea::PrepareMouseOnElmLbt(hwnd, wParam, lParam);
    pending = 1;
    if (ZPanelControlElement* e = GetMouseOnElement()) {
        anchorRow = e->GetRowNum();
        anchorColumn = e->GetColNum();
        if (selectionOwner) selectionOwner->StartSelect();
    }
}

void ZTableX2CPXArea::DragAndRenewSelectionList(HWND hwnd)
{
    if (selectionOwner && pending) {
        if (!CtrlHeld()) selectionOwner->SelectionClear();
        ZPanelControlElement* e = GetMouseCheckList()->GetPointElement(GetLastClient());
        if (!e) {
            pending = 0;
            // The list may have lost what the elements still show.
            selectionOwner->UpdateSelectionIdList();
        } else {
            const int minRow = std::min(anchorRow, e->GetRowNum());
            const int maxRow = std::max(anchorRow, e->GetRowNum());
            const int minCol = std::min(anchorColumn, e->GetColNum());
            const int maxCol = std::max(anchorColumn, e->GetColNum());
            if (minRow == 0) {
                if (maxRow == 0 && minCol == 0 && maxCol == 0)
                    selectionOwner->SelectionAllRowColumn();
                else
                    for (int c = minCol; c <= maxCol; ++c) selectionOwner->SelectionColumn(c);
            } else if (minCol == 0) {
                for (int r = minRow; r <= maxRow; ++r) selectionOwner->SelectionRow(r);
            } else {
                selectionOwner->SelectionData(minRow, maxRow, minCol, maxCol);
            }
            selectionOwner->UpdateSelectionIdList();
            anchorRow = anchorColumn = 0;
            pending = 0;
        }
    }
    Hide(GetDragArea());
    if (ZPanelControlElement* on = GetMouseOnElement()) on->OnLButtonUp(hwnd, 0, 0);
}

void ZTableX2CPXArea::DragAndRenewFocus(HWND hwnd)
{
    if (selectionOwner && selectionOwner->GetSelectionIdList()->GetCount() > 0) SetFocus(hwnd);
    Draw();
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT ZTableX2CPXArea::OnKeyDown(HWND hwnd, WPARAM key, LPARAM lParam)
{
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if (key == VK_DELETE) {
        if (selectionOwner) selectionOwner->SelectionDelete();
        return 0;
    }
    if (ctrl && key == 'C') {
        if (selectionOwner) selectionOwner->SelectionCopy();
        return 0;
    }
    if (ctrl && key == 'V') {
        SetFocus(hwnd);
        InitFocusWrapElement();
        if (selectionOwner) selectionOwner->SelectionPaste();
        return 0;
    }
    ZPanelControlElement* focus = GetFocusElement();
    int dRow = 0, dCol = 0;
    switch (key) {
    case VK_TAB:
    case VK_RIGHT: dCol = 1; break;
    case VK_RETURN:
    case VK_DOWN: dRow = 1; break;
    case VK_LEFT: dCol = -1; break;
    case VK_UP: dRow = -1; break;
    default:
        if (focus) focus->OnKeyDown(hwnd, key, lParam);
        return 0;
    }
    if (!focus || focus->GetRowNum() < 0 || focus->GetColNum() < 0) return 0;
    ZPanelControlWrapElement* w = GetRowColControl(focus->GetRowNum() + dRow, focus->GetColNum() + dCol);
    ZPanelControlElement* target = w ? w->GetZPanelControlElement() : nullptr;
    if (!target) return 0;
    const int h = GetDrawLeft();
    const int v = GetDrawTop();
    const int rightLimit = GetFixRight() > 0 ? GetFixRight() : GetLeft() + GetWidth();
    bool inView = false;
    if (dCol > 0) inView = target->GetLeft() - h + target->GetWidth() <= rightLimit;
    else if (dRow > 0) inView = target->GetTop() - v + 1 + target->GetHeight() <= ClientHeight();
    else if (dCol < 0) inView = h <= 1 || target->GetLeft() - h + 1 >= GetFixLeft();
    else inView = target->GetTop() - v + 1 >= GetFixTop();
    if (inView) {
        focus->isFocus(0);
        RedrawElm(focus);
        target->OnSetFocus(hwnd, 0, 0);
        if (ZPanelControlWrapElement* mark = GetFocusElmList()->GetControlWrapElement(target)) SetFocusWrapElement(mark);
        Draw();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    // Out of view: scroll by the target's size first; the next key moves.
    ZScrollControl2* bar = dCol != 0 ? GetHorizonScroll() : GetVerticalScroll();
    const int command = dCol > 0 ? 32779 : dRow > 0 ? 32781 : dCol < 0 ? 32778 : 32780;
    const int amount = dCol != 0 ? target->GetWidth() : target->GetHeight();
    if (bar && bar->GetHWND() && bar->GetWidth() > 0 && bar->GetHeight() > 0)
        SendMessageA(bar->GetHWND(), WM_COMMAND, static_cast<WPARAM>(command), amount);
    focus->OnSetFocus(hwnd, 0, 0);
    return 0;
}

// ---- the panel -----------------------------------------------------------------------------

ZTableCanpusPanelX2::ZTableCanpusPanelX2(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZCanpusPanelX(caption, left, top, width, height, apli),
      SelectionIdListHave(apli),
      headerRowList(std::make_unique<ZPanelControlWrapList>()),
      headerColumnList(std::make_unique<ZPanelControlWrapList>()),
      dataListList(std::make_unique<ZPanelControlWrapListList>()),
      vertScrollElmList(std::make_unique<ZPanelControlWrapList>())
{
    auto* area = new ZTableX2CPXArea(NoCaption(), 0, 0, 0, 0, GetPanelElmList(), GetVerticalScroll(),
                                     GetHorizonScroll(), apli);
    ReplaceArea(area);
    GetVerticalScroll()->SetSridMovePower(25);
    area->SetSelectionIdListHave(this);
    area->SetDataListList(dataListList.get());
}

ZTableCanpusPanelX2::~ZTableCanpusPanelX2() = default;

ZTableX2CPXArea* ZTableCanpusPanelX2::GetTableArea() const
{
    return static_cast<ZTableX2CPXArea*>(GetCanpusPanelArea());
}

void ZTableCanpusPanelX2::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZTableCanpusPanelX2", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZTableCanpusPanelX2::EmptyLists()
{
    for (ZPanelControlWrapList* l : {headerRowList.get(), headerColumnList.get(), vertScrollElmList.get()}) {
        l->Release();
        l->initialize();
    }
    dataListList->Release();
    dataListList->initialize();
}

void ZTableCanpusPanelX2::InitControl()
{
    ZCanpusPanelX::InitControl();
    EmptyLists();
    SelectionClear();
}

void ZTableCanpusPanelX2::ClearControl() { InitControl(); }

void ZTableCanpusPanelX2::PrepareShow()
{
    HWND areaWindow = GetCanpusPanelArea()->GetHWND();
    for (ZListXElement* e = GetPanelElmList()->GetFirstElement(); e; e = e->GetNextElement())
        static_cast<ZPanelControlElement*>(e)->Show(areaWindow, 1);
}

void ZTableCanpusPanelX2::PrepareRowSet()
{
    for (ZListXElement* w = vertScrollElmList->GetFirstElement(); w; w = w->GetNextElement())
        SetUpdateRowCaption(TitleOf(w));
}

void ZTableCanpusPanelX2::SetUpdateRowCaption(ZPanelRowHeaderLabelElement*) {}

void ZTableCanpusPanelX2::SetUpdateRowSelection(ZPanelRowHeaderLabelElement* title)
{
    if (!title) return;
    title->isSelection(0);
    ZPanelControlWrapList* cells = title->GetTopBaseList();
    for (ZListXElement* w = cells->GetFirstElement(); w; w = w->GetNextElement())
        if (ElementOf(w)) ElementOf(w)->isSelection(0);
    ZTableRowNumElementList* row = FindRow(title->GetIndexId());
    for (ZListXElement* e = row ? row->GetFirstElement() : nullptr; e; e = e->GetNextElement()) {
        const int column = static_cast<int>(static_cast<ZTableColNumElement*>(e)->GetId());
        if (column == 0)
            title->isSelection(1);
        else if (ZPanelControlElement* cell = ElementOf(cells->GetIndexElement(column)))
            cell->isSelection(1);
    }
}

void ZTableCanpusPanelX2::UpdateSelectionIdList()
{
    for (ZListXElement* w = vertScrollElmList->GetFirstElement(); w; w = w->GetNextElement())
        SetUpdateRowSelection(TitleOf(w));
    if (corner) corner->isSelection(0);
    for (ZListXElement* w = headerRowList->GetFirstElement(); w; w = w->GetNextElement())
        if (ElementOf(w)) ElementOf(w)->isSelection(0);
    ZTableRowNumElementList* header = FindRow(corner ? corner->GetRowNum() : 0);
    if (!header) return;
    if (corner && Holds(header, corner->GetColNum())) corner->isSelection(1);
    for (ZListXElement* w = headerRowList->GetFirstElement(); w; w = w->GetNextElement())
        if (ZPanelControlElement* title = ElementOf(w))
            if (Holds(header, title->GetColNum())) title->isSelection(1);
}

LRESULT ZTableCanpusPanelX2::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnSize(hwnd, wParam, lParam);
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    if (headerRowList->GetCount() > 0 && corner) {
        area->SetDrawSukimaTop(0);
        area->SetDrawSukimaLeft(0);
        corner->Move(0, 0, 50, 25, 0);
        area->SetFixCornerElm(corner);
        area->SetFixLeft(corner->GetRight());
        area->SetFixTop(corner->GetBottom());
        int right = corner->GetRight();
        for (ZListXElement* w = headerRowList->GetFirstElement(); w; w = w->GetNextElement()) {
            ZPanelControlElement* title = ElementOf(w);
            title->Move(right - 1, corner->GetTop(), title->GetWidth(), 25, 0);
            right = title->GetRight();
        }
        for (ZListXElement* w = vertScrollElmList->GetFirstElement(); w; w = w->GetNextElement()) {
            ZPanelControlElement* title = ElementOf(w);
            title->Move(corner->GetLeft(), title->GetTop(), corner->GetWidth(), corner->GetHeight(), 0);
        }
        for (ZListXElement* l = dataListList->GetFirstElement(); l; l = l->GetNextElement())
            for (ZListXElement* w = static_cast<ZPanelControlWrapList*>(l)->GetFirstElement(); w; w = w->GetNextElement()) {
                ZPanelControlElement* cell = ElementOf(w);
                ZPanelControlElement* x = cell ? cell->GetLeftKijyunElm() : nullptr;
                ZPanelControlElement* y = cell ? cell->GetTopKijyunElm() : nullptr;
                if (x && y) cell->Move(x->GetLeft(), y->GetTop(), x->GetWidth(), y->GetHeight(), 0);
            }
    }
    UpdateVertScroll();
    area->Draw();
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
    return 0;
}

int ZTableCanpusPanelX2::RowsBottom(int rows) const
{
    // Neighbouring titles share a line, so the rows stand one pixel less than a title's
    // height apart; the last row ends where its title would stand.
    ZPanelRowHeaderLabelElement* first = TitleOf(vertScrollElmList->GetFirstElement());
    if (!first || first->GetHeight() <= 1) return rows * 25;
    const int pitch = first->GetHeight() - 1;
    return first->GetTop() + (rows - first->GetIndexId()) * pitch + first->GetHeight();
}

void ZTableCanpusPanelX2::UpdateVertScroll()
{
    ZPanelControlElement* rightMost = nullptr;
    ZPanelControlElement* bottomMost = nullptr;
    for (ZListXElement* e = GetPanelElmList()->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* el = static_cast<ZPanelControlElement*>(e);
        if (!rightMost || el->GetRight() > rightMost->GetRight()) rightMost = el;
        if (!bottomMost || el->GetBottom() > bottomMost->GetBottom()) bottomMost = el;
    }
    if (!rightMost) return;
    const int bottom = RowsBottom(GetDataRowCount());
    SetViewWidth(GetCanpusPanelArea()->GetDrawSukimaLeft() + rightMost->GetRight());
    SetViewHeight(bottom);
    // The bars and the area first: the vertical range ends where the last row's bottom
    // meets the area's bottom edge, so the thumb at the end shows the last rows.
    AdjustControl();
    ZScrollControl2* vertical = GetVerticalScroll();
    vertical->SetMaxRimit(bottom - GetCanpusPanelArea()->ClientHeight());
    vertical->SriderPositionUpdate();
    GetHorizonScroll()->SetMaxRimit(rightMost->GetRight());
    GetHorizonScroll()->SriderPositionUpdate();
    // A range that shrank below the view's place took the thumb with it: the view follows.
    if (GetHWND() && vertical->GetSriderPosition() != GetDrawTop())
        OnCommand(GetHWND(), ZCANPUS_VSCROLL_ID, vertical->GetSriderPosition());
}

void ZTableCanpusPanelX2::Recycle(ZPanelRowHeaderLabelElement* title, int top, int row)
{
    title->Move(title->GetLeft(), top, title->GetWidth(), title->GetHeight(), 0);
    title->SetIndexId(row);
    SetUpdateRowCaption(title);
    SetUpdateRowSelection(title);
    ZPanelControlWrapList* cells = title->GetTopBaseList();
    for (ZListXElement* w = cells->GetFirstElement(); w; w = w->GetNextElement())
        if (ZPanelControlElement* cell = ElementOf(w)) {
            cell->Move(cell->GetLeft(), top, cell->GetWidth(), cell->GetHeight(), 0);
            cell->SetRowNum(row);
        }
}

void ZTableCanpusPanelX2::ScrollDown(int position)
{
    ZPanelControlWrapList* titles = vertScrollElmList.get();
    const int rows = GetDataRowCount();
    for (int n = titles->GetCount(); n > 0; --n) {
        ZListXElement* first = titles->GetFirstElement();
        ZListXElement* last = titles->GetLastElement();
        ZPanelRowHeaderLabelElement* t = TitleOf(first);
        ZPanelRowHeaderLabelElement* end = TitleOf(last);
        if (!t || !end || first == last || t->GetBottom() >= position) break;
        if (end->GetIndexId() >= rows) break;  // no row after the last one
        Recycle(t, end->GetTop() + end->GetHeight() - 1, end->GetIndexId() + 1);
        titles->Insert(first, last);
    }
}

void ZTableCanpusPanelX2::ScrollUp(int position)
{
    ZPanelControlWrapList* titles = vertScrollElmList.get();
    const int bottom = position + GetCanpusPanelArea()->ClientHeight();
    for (int n = titles->GetCount(); n > 0; --n) {
        ZListXElement* first = titles->GetFirstElement();
        ZListXElement* last = titles->GetLastElement();
        ZPanelRowHeaderLabelElement* t = TitleOf(last);
        ZPanelRowHeaderLabelElement* start = TitleOf(first);
        if (!t || !start || first == last || t->GetTop() <= bottom) break;
        if (start->GetIndexId() <= 1) break;  // no row before the first one
        Recycle(t, start->GetTop() - t->GetHeight() + 1, start->GetIndexId() - 1);
        titles->Insert(last, first);
    }
}

void ZTableCanpusPanelX2::JumpTitles(int position)
{
    ZPanelControlWrapList* titles = vertScrollElmList.get();
    ZPanelRowHeaderLabelElement* first = TitleOf(titles->GetFirstElement());
    ZPanelRowHeaderLabelElement* last = TitleOf(titles->GetLastElement());
    if (!first || !last) return;
    const int bottom = position + GetCanpusPanelArea()->ClientHeight();
    const int rows = GetDataRowCount();
    // The walks stop after one pass over the titles: they left the titles where the view
    // is only when the down walk reached the view's top (or the last row) and the up walk
    // its bottom (or the first row). A jump of more rows than the titles are falls short.
    const bool topReached = first->GetBottom() >= position || last->GetIndexId() >= rows;
    const bool bottomReached = last->GetTop() <= bottom || first->GetIndexId() <= 1;
    if (topReached && bottomReached) return;
    const int pitch = first->GetHeight() - 1;  // neighbouring titles share a line
    if (pitch <= 0) return;
    // The first row whose bottom is at or below the position, as the titles are placed.
    const int distance = position - first->GetBottom();
    const int steps = distance >= 0 ? (distance + pitch - 1) / pitch : -(-distance / pitch);
    const int lastFirst = std::max(1, rows - titles->GetCount() + 1);
    const int row = std::clamp(first->GetIndexId() + steps, 1, lastFirst);
    if (row == first->GetIndexId()) return;  // the titles stand there already
    const int top = first->GetTop() + (row - first->GetIndexId()) * pitch;
    int k = 0;
    for (ZListXElement* w = titles->GetFirstElement(); w; w = w->GetNextElement(), ++k)
        if (ZPanelRowHeaderLabelElement* t = TitleOf(w)) Recycle(t, top + k * pitch, row + k);
}

LRESULT ZTableCanpusPanelX2::OnCommand(HWND, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    switch (LOWORD(wParam)) {
    case ZCANPUS_VSCROLL_ID: {
        const int position = static_cast<int>(lParam);
        const int before = GetDrawTop();
        SetDrawTop(position);
        if (position > before)
            ScrollDown(position);
        else if (position < before)
            ScrollUp(position);
        JumpTitles(position);
        area->Draw();
        break;
    }
    case ZCANPUS_HSCROLL_ID:
        SetDrawLeft(static_cast<int>(lParam));
        area->Draw();
        break;
    case ZCANPUS_FOCUS_CHANGED:
        if (lParam) area->RedrawElm(reinterpret_cast<ZPanelControlElement*>(lParam));
        return 0;
    default: return 0;
    }
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
    return 0;
}
