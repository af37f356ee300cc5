// The spreadsheet editor's grid twins of the line operations: whole columns or rows of
// header labels and cells inserted into or deleted from the pool on screen, threaded into
// every list, neighbours and merges kept, the labels numbered on from the view's first
// line and the formula texts of the pool's cells following the lines they point at. The
// lines in view are found again after each, and nothing of the view (its first and last
// headers, the hovered or focused element, the formula bar's cell) is left on an element
// they delete. They write nothing to the document; the editor's own commands use the
// document's operations.
#include <cstdlib>

#include "ZEditInCanpus.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelElementList.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTableCheckElement.h"
#include "ZPanelTableEditElement.h"
#include "ZTableCPXArea.h"
#include "ZTableCanpusPanelX.h"
#include "canvas/CanvasRefs.h"
#include "sheet/FormulaShift.h"

namespace {
// Adds or removes n lines at the place of a header label, one line per pass. Each operation takes
// the label's position and the first line number before it changes a list, then works on the
// labels, the column lists of GetEditListList and the row lists of GetKeyDownListList, whose
// positions have to agree with one another. Inserting threads each new cell in beside an existing
// one; deleting clears pointers and list entries first and destroys the element after that. Once
// the passes are done, Renumber, FindView and FollowLines run in that order.
char* Empty() { return const_cast<char*>(""); }

ZPanelControlWrapElement* EntryOf(ZPanelControlWrapList* list, ZPanelControlElement* e)
{
    return list ? list->GetControlWrapElement(e) : nullptr;
}

void Forget(ZPanelControlWrapList* list, ZPanelControlElement* e)
{
    // An element that is not listed is left alone, so callers can run through a fixed set of lists
    // without asking which of them hold it.
    if (ZPanelControlWrapElement* w = EntryOf(list, e)) list->DeleteElm(w);
}

void CopyLook(ZPanelControlElement* to, ZPanelControlElement* from)
{
    to->GetBackGroundC()->SetDefCr(from->GetBackGroundC()->GetDefCr());
    to->GetPenC()->SetDefCr(from->GetPenC()->GetDefCr());
    Fontable* t = to->GetFontable();
    Fontable* f = from->GetFontable();
    t->GetFontC()->SetDefCr(f->GetFontC()->GetDefCr());
    t->SetFormat(f->GetFormat());
    t->SetLeftIndent(f->GetLeftIndent());
    t->SetFontMenu(f->GetFontMenu());
    t->SetFontSize(f->GetFontSize());
    t->SetFontWeight(f->GetFontWeight());
}

void CopyCellLook(ZPanelTableEditElement* to, ZPanelTableEditElement* from)
{
    // The pen is copied for its three states, together with the font's format, indent and menu.
    // The caption is not, so an inserted cell starts out empty.
    Colorable* t = to->GetPenC();
    Colorable* f = from->GetPenC();
    t->SetDefCr(f->GetDefCr());
    t->SetOverCr(f->GetOverCr());
    t->SetFocusCr(f->GetFocusCr());
    to->GetFontable()->SetFormat(from->GetFontable()->GetFormat());
    to->GetFontable()->SetLeftIndent(from->GetFontable()->GetLeftIndent());
    to->GetFontable()->SetFontMenu(from->GetFontable()->GetFontMenu());
}

// A label whose first cell (the one its line's cells are reached from) goes or moves
// down the line takes `next` in its place.
void HandOn(ZPanelControlElement* label, ZPanelTableEditElement* was, ZPanelTableEditElement* next)
{
    // A null label or one of another type fails the cast and nothing happens, and a label that
    // links to some other cell keeps its link. With a null next, as when the last cell of a line
    // goes, the label ends up linked to nothing.
    auto* h = dynamic_cast<ZPanelHeaderLabelElement*>(label);
    if (h && h->GetLinkedElm() == was) h->SetLinkedElm(next);
}

ZPanelTableEditElement* CellIn(ZPanelControlWrapList* list, int k)
{
    // k is a position counted from 1, and a null list or a missing entry gives null. The
    // static_cast relies on these lists holding nothing but table cells.
    ZPanelControlWrapElement* w = list ? list->GetIndexElement(k) : nullptr;
    return w ? static_cast<ZPanelTableEditElement*>(w->GetZPanelControlElement()) : nullptr;
}
}  // namespace

namespace sheetgrid {
// Lays out the labels of `labels` from position `from` on: each follows the one before,
// overlapping it by a pixel.
void LayLabels(ZPanelControlWrapList* labels, ZPanelControlElement* corner, int from, bool columns)
{
    // With the corner at 0 and 50 wide, the first column label starts at 50; if that one is 80
    // wide, the second starts at 50 + 80 - 1 = 129.
    ZPanelControlElement* before = nullptr;
    int k = 1;
    for (ZPanelControlElement* h : canvas::Refs(labels)) {
        // Labels ahead of from are not moved, but they still pass through before, since the first
        // one laid needs the right or bottom edge of its predecessor.
        if (k++ >= from) {
            if (columns) {
                const int x = before ? before->GetLeft() + before->GetWidth() - 1 : corner->GetLeft() + corner->GetWidth();
                h->Move(x, h->GetTop(), h->GetWidth(), h->GetHeight(), 1);
            } else {
                const int y = before ? before->GetTop() + before->GetHeight() - 1 : corner->GetTop() + corner->GetHeight();
                h->Move(h->GetLeft(), y, h->GetWidth(), h->GetHeight(), 1);
            }
        }
        before = h;
    }
}
}  // namespace sheetgrid

namespace {
// The line numbers the labels show, on from the first: letters of columns, row numbers.
void Renumber(ZPanelControlWrapList* labels, bool columns, int first)
{
    // Captions depend on position alone, so what a label said before does not matter: first = 5
    // over three row labels gives 5, 6 and 7.
    int n = first;
    for (ZPanelControlElement* h : canvas::Refs(labels)) {
        const std::string text = columns ? sheet::ColumnLetters(n) : std::to_string(n);
        h->SetCaption(text.c_str());
        ++n;
    }
}

int FirstNumber(ZPanelControlWrapList* labels, bool columns)
{
    // Has to be asked before a label is inserted, since a new one has an empty caption and may
    // become the first. Columns give their number directly, rows have it read from the caption; an
    // empty list, or a caption that atoi reads as 0, counts as 1.
    ZPanelControlWrapElement* w = static_cast<ZPanelControlWrapElement*>(labels->GetFirstElement());
    ZPanelControlElement* h = w ? w->GetZPanelControlElement() : nullptr;
    if (!h) return 1;
    if (columns) return std::max(1, static_cast<ZPanelRowHeaderLabelElement*>(h)->GetHeadNum());
    return std::max(1, std::atoi(h->PeekCaption()));
}
}  // namespace

// Every formula of the pool follows the inserted or deleted lines.
static void FollowLines(ZTableCanpusPanelX* panel, sheet::Axis axis, int at, int n)
{
    // n is positive for inserted lines and negative for deleted ones. Elements that are not table
    // cells and cells without a formula are passed over, so plain text that looks like a reference
    // stays as it is.
    for (ZListXElement* l = panel->GetEditListList()->GetFirstElement(); l; l = l->GetNextElement())
        for (ZPanelControlElement* e : canvas::Refs(static_cast<ZPanelControlWrapList*>(l))) {
            auto* cell = dynamic_cast<ZPanelTableEditElement*>(e);
            if (!cell || !cell->IsSuusikiBl()) continue;
            const std::string moved = sheet::ShiftForLines(cell->PeekCaption(), axis, at, n);
            char buffer[1024];
            std::snprintf(buffer, sizeof buffer, "%s", moved.c_str());
            cell->SetCaption(buffer);
        }
}

void ZTableCanpusPanelX::LetGo(const ZPanelControlElement* e)
{
    // Has to run before the label or cell is destroyed. Each pointer is cleared only if it holds
    // this very element, so the other ends of the view stay as they are.
    if (firstColumn == e) firstColumn = nullptr;
    if (lastColumn == e) lastColumn = nullptr;
    if (firstRow == e) firstRow = nullptr;
    if (lastRow == e) lastRow = nullptr;
    // A label made later at the same address must still count as another line in view.
    if (seenFirstColumn == e) seenFirstColumn = nullptr;
    if (seenLastColumn == e) seenLastColumn = nullptr;
    if (seenFirstRow == e) seenFirstRow = nullptr;
    if (seenLastRow == e) seenLastRow = nullptr;
    if (ZTableCPXArea* area = GetTableArea()) area->ForgetElement(e);
    ZPanelTableSansyoEditElement* field = GetToolHeader() ? GetToolHeader()->GetCellEd() : nullptr;
    if (!field) return;
    // The formula bar can hold the cell twice: in the field itself and in its inner edit, when
    // that is a ZSansyoEditInCanpus. Both pointers have to be cleared.
    if (field->GetSansyoEdit() == e) field->SetSansyoEdit(nullptr);
    auto* own = dynamic_cast<ZSansyoEditInCanpus*>(field->GetZEdit());
    if (own && own->GetSansyoElm() == e) own->SetSansyoElm(nullptr);
}

void ZTableCanpusPanelX::InsertColumn(ZPanelHeaderLabelElement* header, int n)
{
    ZTableCPXArea* area = GetTableArea();
    if (!area || !header || n < 1) return;
    const int p = area->GetFixRowElmList()->GetControlWrapElementIndex(header);
    if (p == 0) return;
    const int first = FirstNumber(GetRowHeaderWrapList(), true);
    const int at = first + p - 1;
    HWND window = area->GetHWND();
    for (int t = 0; t < n; ++t) {
        // The label is made at left 0; LayLabels gives it its place once it is in the lists.
        ZPanelRowHeaderLabelElement* label =
            CreateZPanelRowHeaderLabelElement(Empty(), 0, header->GetTop(), header->GetWidth(), header->GetHeight());
        CopyLook(label, header);
        label->Show(window, 1);
        label->SetDrawTop(area->GetFixDrawTop());
        // Each list is entered at its own entry for header. Later passes insert before header
        // again, so for p = 2 and n = 3 the new labels take positions 2, 3 and 4.
        for (ZPanelControlWrapList* list : {area->GetFixRowElmList(), area->GetResizeColumnList(), GetRowHeaderWrapList()})
            list->InsertAddZPanelControlWrapElement(label, EntryOf(list, header));
        const int i = area->GetFixRowElmList()->GetControlWrapElementIndex(label);
        sheetgrid::LayLabels(GetRowHeaderWrapList(), area->GetFixCornerElm(), i, true);
        // The column lists do not have the new column yet, so position i still finds header's own
        // column and i - 1 the one to its left. Both have to be fetched before fresh is put in
        // front of old.
        auto* old = static_cast<ZPanelControlWrapList*>(GetEditListList()->GetIndexElement(i));
        auto* leftList = i > 1 ? static_cast<ZPanelControlWrapList*>(GetEditListList()->GetIndexElement(i - 1)) : nullptr;
        ZPanelControlWrapList* fresh = GetEditListList()->InsertCreateZPanelControlWrapList(old);
        ZPanelTableEditElement* above = nullptr;
        int k = 1;
        // k goes up in the loop header, so it keeps step with r even when a row without a cell
        // here is skipped.
        for (ZListXElement* r = area->GetKeyDownListList()->GetFirstElement(); r; r = r->GetNextElement(), ++k) {
            auto* line = static_cast<ZPanelControlWrapList*>(r);
            ZPanelTableEditElement* L = CellIn(old, k);
            ZPanelTableEditElement* M = CellIn(leftList, k);
            if (!L) continue;
            ZPanelTableEditElement* cell = CreateZPanelTableEditElement(Empty(), 0, 0, 0, 0);
            CopyCellLook(cell, L);
            cell->Show(window, cell->GetId());
            cell->SetListener(this);
            cell->SetTableEditList(GetEditListList());
            cell->SetRowS(L->GetRowLb());
            cell->SetColumnS(label);
            cell->SetSuusikiSource(L->GetSuusikiSource());
            // The new cell borrows the rectangle of its left neighbour. If L is hidden in a merge,
            // or there is no column to the left, it is not moved here.
            if (M && !L->isConnectHideElm()) cell->Move(M->GetLeft(), M->GetTop(), M->GetWidth(), M->GetHeight(), 0);
            // A key cell returned here means the new cell falls inside a merge, so it joins as a
            // hidden cell under that key.
            if (ZPanelTableEditElement* key = area->GetConnectKeyElmAble(cell)) {
                cell->isConnectViewElm(0);
                cell->isConnectHideElm(1);
                cell->SetLeftTopElement(key);
                area->GetConnectPrevElmList()->AddZPanelControlWrapElement(cell);
            }
            // The new cell goes between M and L, and below the one made just before it. The first
            // cell made becomes the one the column label links to, and a row label that linked to
            // L now links to the new cell.
            L->SetLeftElm(cell);
            if (M) cell->SetLeftElm(M);
            if (above) cell->SetTopElm(above);
            if (!above) label->SetLinkedElm(cell);
            HandOn(L->GetRowLb(), L, cell);
            // L's entries mark the place in the row, focus and selection lists. The returned
            // entries are kept on the cell, because later insertions find their place through
            // them. The new column's own list is simply appended to, as the rows are walked in
            // order.
            cell->SetCreateFocusWrapelm(line->InsertAddZPanelControlWrapElement(cell, L->GetCreateFocusWrapelm()));
            cell->SetFocusWrapelm(area->GetFocusElmList()->InsertAddZPanelControlWrapElement(cell, L->GetFocusWrapelm()));
            cell->SetSelectionWrapelm(area->GetSelectionList()->InsertAddZPanelControlWrapElement(cell, L->GetSelectionWrapelm()));
            cell->SetEditWrapElm(fresh->AddZPanelControlWrapElement(cell));
            cell->SetColEditList(fresh);
            above = cell;
        }
    }
    // first was read before the new labels went in, so the count carries on from the same line
    // number.
    Renumber(GetRowHeaderWrapList(), true, first);
    FindView(GetHWND());
    FollowLines(this, sheet::Axis::Column, at, n);
}

void ZTableCanpusPanelX::DeleteColumn(ZPanelHeaderLabelElement* header, int n)
{
    ZTableCPXArea* area = GetTableArea();
    if (!area || !header || n < 1) return;
    // Keyboard focus goes to the area's window before any element is destroyed.
    if (area->GetHWND()) SetFocus(area->GetHWND());
    const int p = area->GetFixRowElmList()->GetControlWrapElementIndex(header);
    if (p == 0) return;
    const int first = FirstNumber(GetRowHeaderWrapList(), true);
    const int at = first + p - 1;
    for (int t = 0; t < n; ++t) {
        // p stays the same in every pass because the next column moves up into the freed position:
        // with n = 2 at p = 3 the third and fourth columns go. header itself is destroyed in the
        // first pass, so it must not be used from here on. Running out of labels ends the loop.
        ZPanelControlWrapElement* w = area->GetFixRowElmList()->GetIndexElement(p);
        if (!w) break;
        ZPanelControlElement* label = w->GetZPanelControlElement();
        LetGo(label);
        for (ZPanelControlWrapList* list : {area->GetFixRowElmList(), area->GetResizeColumnList(), GetRowHeaderWrapList(),
                                            area->GetMouseCheckList(), area->GetResizeColumnFixList()})
            Forget(list, label);
        GetPanelElmList()->DeleteElm(label);
        sheetgrid::LayLabels(GetRowHeaderWrapList(), area->GetFixCornerElm(), p, true);
        auto* column = static_cast<ZPanelControlWrapList*>(GetEditListList()->GetIndexElement(p));
        if (!column) break;
        // The cells are copied out first, so that the walk below does not depend on list entries
        // while elements are being destroyed.
        std::vector<ZPanelTableEditElement*> cells;
        for (ZPanelControlElement* e : canvas::Refs(column)) cells.push_back(static_cast<ZPanelTableEditElement*>(e));
        for (ZPanelTableEditElement* K : cells) {
            // Both neighbours are read now, since they are joined to each other after K is gone.
            // At the edge of the grid one of them is null.
            ZPanelTableEditElement* L = K->GetLeftElm();
            ZPanelTableEditElement* R = K->GetRightElm();
            LetGo(K);
            if (ZPanelControlWrapList* line = area->GetKeyDownListList()->GetControlWrapElementList(K)) Forget(line, K);
            for (ZPanelControlWrapList* list : {area->GetFocusElmList(), area->GetSelectionList(), area->GetMouseCheckList(),
                                                area->GetSelectionTrueList(), area->GetEditElmList()})
                Forget(list, K);
            // When K is the key cell of a merge, the merge is undone and not rebuilt around
            // another cell.
            if (K->isConnectViewElm()) area->UnConnectElm(K);
            ZPanelTableEditElement* key = K->GetLeftTopElement();
            // Only the bottom-right corner reshapes a merge. Deleting column D from B2:D4 undoes
            // it at D4 and joins B2 to C4. For B2:C2 the cell to the left of C2 is the key itself,
            // so a single cell would be left and the merge stays undone.
            if (K->isConnectHideElm() && key && key->GetRightBottomElement() == K) {
                area->UnConnectElm(key);
                if (L && L != key) area->ConnectElm(key, L);
            } else {
                Forget(area->GetConnectPrevElmList(), K);
            }
            for (ZPanelControlWrapList* list : {visible.get(), GetSuusikiList()}) Forget(list, K);
            // The label link and the pictures are settled while K still exists; after DeleteElm
            // only L and R may be used.
            HandOn(K->GetRowLb(), K, R);
            DropPicturesAt(K);
            GetPanelElmList()->DeleteElm(K);
            if (R) R->SetLeftElm(L);
            if (L) L->SetRightElm(R);
        }
        GetEditListList()->DeleteElm(column);
    }
    Renumber(GetRowHeaderWrapList(), true, first);
    FindView(GetHWND());
    FollowLines(this, sheet::Axis::Column, at, -n);
}

void ZTableCanpusPanelX::InsertRow(ZPanelHeaderLabelElement* header, int n)
{
    ZTableCPXArea* area = GetTableArea();
    if (!area || !header || n < 1) return;
    const int p = area->GetFixColumnElmList()->GetControlWrapElementIndex(header);
    if (p == 0) return;
    const int first = FirstNumber(GetColumnHeaderWrapList(), false);
    const int at = first + p - 1;
    HWND window = area->GetHWND();
    for (int t = 0; t < n; ++t) {
        ZPanelColumnHeaderLabelElement* label =
            CreateZPanelColumnHeaderLabelElement(Empty(), header->GetLeft(), 0, header->GetWidth(), header->GetHeight());
        CopyLook(label, header);
        label->Show(window, 1);
        label->SetDrawLeft(area->GetFixDrawLeft());
        for (ZPanelControlWrapList* list : {area->GetFixColumnElmList(), area->GetResizeRowList(), GetColumnHeaderWrapList()})
            list->InsertAddZPanelControlWrapElement(label, EntryOf(list, header));
        const int i = area->GetFixColumnElmList()->GetControlWrapElementIndex(label);
        sheetgrid::LayLabels(GetColumnHeaderWrapList(), area->GetFixCornerElm(), i, false);
        // The row lists have no new row yet, so position i finds the row that is pushed down.
        // Without one, the label is inserted but gets no cells.
        auto* oldRow = static_cast<ZPanelControlWrapList*>(area->GetKeyDownListList()->GetIndexElement(i));
        if (!oldRow) continue;
        ZPanelControlWrapList* freshRow = area->GetKeyDownListList()->InsertCreateZPanelControlWrapList(oldRow);
        ZPanelControlWrapElement* firstEntry = static_cast<ZPanelControlWrapElement*>(oldRow->GetFirstElement());
        auto* B = firstEntry ? static_cast<ZPanelTableEditElement*>(firstEntry->GetZPanelControlElement()) : nullptr;
        // In the selection list the whole new row goes in ahead of the old row's first cell, so
        // its cells stay together: new 1, 2, 3, then old 1, 2, 3. Inserting each before its own
        // neighbour would mix the two rows.
        ZPanelControlWrapElement* selectableBefore = B ? B->GetSelectionWrapelm() : nullptr;
        ZPanelTableEditElement* left = nullptr;
        for (; B; B = B->GetRightElm()) {
            ZPanelTableEditElement* cell = CreateZPanelTableEditElement(Empty(), 0, 0, 0, 0);
            CopyCellLook(cell, B);
            cell->Show(window, cell->GetId());
            cell->SetListener(this);
            cell->SetTableEditList(GetEditListList());
            cell->SetColumnS(B->GetColumnLb());
            cell->SetRowS(label);
            cell->SetSuusikiSource(B->GetSuusikiSource());
            // Read before B's top link is turned to the new cell, otherwise the row above could no
            // longer be reached from here.
            ZPanelTableEditElement* top = B->GetTopElm();
            // Above the key cell of a merge the rectangle comes from the row above, if there is
            // one, and not from B. A hidden B gives none, and the cell is not moved.
            if (B->isConnectViewElm() && top) cell->Move(top->GetLeft(), top->GetTop(), top->GetWidth(), top->GetHeight(), 0);
            else if (!B->isConnectHideElm()) cell->Move(B->GetLeft(), B->GetTop(), B->GetWidth(), B->GetHeight(), 0);
            if (left) cell->SetLeftElm(left);
            if (top) cell->SetTopElm(top);
            B->SetTopElm(cell);
            if (!left) label->SetLinkedElm(cell);
            HandOn(B->GetColumnLb(), B, cell);
            cell->SetCreateFocusWrapelm(freshRow->AddZPanelControlWrapElement(cell));
            cell->SetFocusWrapelm(area->GetFocusElmList()->InsertAddZPanelControlWrapElement(cell, B->GetFocusWrapelm()));
            cell->SetSelectionWrapelm(area->GetSelectionList()->InsertAddZPanelControlWrapElement(cell, selectableBefore));
            // In the column's list the new cell stands right before the cell it pushes down, as it
            // does in the focus list.
            if (ZPanelControlWrapList* column = B->GetColEditList()) {
                cell->SetEditWrapElm(column->InsertAddZPanelControlWrapElement(cell, B->GetEditWrapElm()));
                cell->SetColEditList(column);
            }
            left = cell;
        }
    }
    Renumber(GetColumnHeaderWrapList(), false, first);
    FindView(GetHWND());
    FollowLines(this, sheet::Axis::Row, at, n);
}

void ZTableCanpusPanelX::DeleteRow(ZPanelHeaderLabelElement* header, int n)
{
    ZTableCPXArea* area = GetTableArea();
    if (!area || !header || n < 1) return;
    if (area->GetHWND()) SetFocus(area->GetHWND());
    const int p = area->GetFixColumnElmList()->GetControlWrapElementIndex(header);
    if (p == 0) return;
    const int first = FirstNumber(GetColumnHeaderWrapList(), false);
    const int at = first + p - 1;
    // As with columns, p is reused in every pass: the row below moves up into it, and header is
    // gone after the first.
    for (int t = 0; t < n; ++t) {
        ZPanelControlWrapElement* w = area->GetFixColumnElmList()->GetIndexElement(p);
        if (!w) break;
        ZPanelControlElement* label = w->GetZPanelControlElement();
        LetGo(label);
        for (ZPanelControlWrapList* list : {area->GetFixColumnElmList(), area->GetResizeRowList(), GetColumnHeaderWrapList(),
                                            area->GetMouseCheckList(), area->GetResizeRowFixList()})
            Forget(list, label);
        GetPanelElmList()->DeleteElm(label);
        sheetgrid::LayLabels(GetColumnHeaderWrapList(), area->GetFixCornerElm(), p, false);
        auto* row = static_cast<ZPanelControlWrapList*>(area->GetKeyDownListList()->GetIndexElement(p));
        if (!row) break;
        std::vector<ZPanelTableEditElement*> cells;
        // The row list is deleted before its cells are, and after that only this copy still leads
        // to them.
        for (ZPanelControlElement* e : canvas::Refs(row)) cells.push_back(static_cast<ZPanelTableEditElement*>(e));
        for (ZPanelTableEditElement* K : cells) LetGo(K);  // while the focus may be an entry of the row
        area->GetKeyDownListList()->DeleteElm(row);
        for (ZPanelTableEditElement* K : cells) {
            ZPanelTableEditElement* T = K->GetTopElm();
            ZPanelTableEditElement* Bot = K->GetBottomElm();
            for (ZPanelControlWrapList* list : {area->GetFocusElmList(), area->GetSelectionList(), area->GetMouseCheckList(),
                                                area->GetSelectionTrueList(), area->GetEditElmList()})
                Forget(list, K);
            Forget(K->GetColEditList(), K);
            if (K->isConnectViewElm()) area->UnConnectElm(K);
            ZPanelTableEditElement* key = K->GetLeftTopElement();
            // A merge shrinks upwards here: deleting row 4 from B2:D4 joins B2 to D3, while B2:B3
            // without row 3 has only its key left and stays unmerged.
            if (K->isConnectHideElm() && key && key->GetRightBottomElement() == K) {
                area->UnConnectElm(key);
                if (T && T != key) area->ConnectElm(key, T);
            } else {
                Forget(area->GetConnectPrevElmList(), K);
            }
            for (ZPanelControlWrapList* list : {visible.get(), GetSuusikiList()}) Forget(list, K);
            HandOn(K->GetColumnLb(), K, Bot);
            DropPicturesAt(K);
            GetPanelElmList()->DeleteElm(K);
            // Joins the rows above and below across the gap; either one is null at the edge of the
            // grid.
            if (Bot) Bot->SetTopElm(T);
            if (T) T->SetBottomElm(Bot);
        }
    }
    Renumber(GetColumnHeaderWrapList(), false, first);
    FindView(GetHWND());
    // at is the number the first deleted line had before the change, and the minus sign marks a
    // deletion.
    FollowLines(this, sheet::Axis::Row, at, -n);
}
