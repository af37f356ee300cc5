// The table area's merges (a key cell shown over its block, the cells under it hidden)
// and the ruled lines it sets on a range of cells. The decisions are sheet/TableMerges.h
// and sheet/RuledLines.h; this file reads and writes the cells.
#include <vector>

#include "ZPanelControlWrapList.h"
#include "ZPanelLineElement.h"
#include "ZPanelTableEditElement.h"
#include "ZTableCPXArea.h"
#include "canvas/CanvasRefs.h"
#include "canvas/RuledLines.h"
#include "canvas/TableMerges.h"
#include "canvas/TableNav.h"

using canvas::Refs;

namespace {
using Cell = ZPanelTableEditElement;

// The cells of a reference list that take part in merges and ruled lines.
std::vector<Cell*> MergeCells(const ZPanelControlWrapList* list)
{
    // An element must pass both the class name test and the cast. The result is a separate vector
    // in list order, so callers may remove entries from the list while they loop over it.
    std::vector<Cell*> out;
    for (ZPanelControlElement* e : Refs(list))
        if (e && table::IsMergeKind(e->GetMyClassName()))
            if (auto* c = dynamic_cast<Cell*>(e)) out.push_back(c);
    return out;
}

ZPanelControlElement* ColumnOf(Cell* c) { return c ? c->GetColumnLb() : nullptr; }
ZPanelControlElement* RowOf(Cell* c) { return c ? c->GetRowLb() : nullptr; }

// The block a key's merge covers, from the labels; empty when a label is missing.
table::Block BlockOfKey(Cell* key)
{
    // Depends on the key's right-bottom pointer, so it has to be called before Unmark clears that
    // pointer.
    Cell* rb = key ? key->GetRightBottomElement() : nullptr;
    if (!rb || !ColumnOf(key) || !RowOf(key) || !ColumnOf(rb) || !RowOf(rb)) return {};
    return table::BlockOf(*ColumnOf(key), *RowOf(key), *ColumnOf(rb), *RowOf(rb));
}

void MarkKey(Cell* key, Cell* rightBottom)
{
    // A cell is either a key or hidden, not both. A key points to its right-bottom cell and has no
    // left-top; MarkHidden sets exactly the reverse.
    key->isConnectHideElm(0);
    key->isConnectViewElm(1);
    key->SetLeftTopElement(nullptr);
    key->SetRightBottomElement(rightBottom);
}

void MarkHidden(Cell* key, Cell* cell)
{
    cell->isConnectViewElm(0);
    cell->isConnectHideElm(1);
    cell->SetRightBottomElement(nullptr);
    cell->SetLeftTopElement(key);
}

void Unmark(Cell* cell)
{
    // Clears only the flags and pointers. Position and size stay as the merge left them, so a
    // hidden cell must be moved back separately.
    cell->isConnectViewElm(0);
    cell->isConnectHideElm(0);
    cell->SetLeftTopElement(nullptr);
    cell->SetRightBottomElement(nullptr);
}

void AddOnce(ZPanelControlWrapList* list, ZPanelControlElement* e)
{
    // Remove deletes a single entry, so a duplicate would keep a cell in the list after its merge
    // is undone.
    if (!list->GetControlWrapElement(e)) list->AddZPanelControlWrapElement(e);
}

void Remove(ZPanelControlWrapList* list, ZPanelControlElement* e)
{
    if (ZPanelControlWrapElement* w = list->GetControlWrapElement(e)) list->DeleteElm(w);
}
}  // namespace

// ---- merges --------------------------------------------------------------------------------

void ZTableCPXArea::ConnectViewElm(ZPanelTableEditElement* key, ZPanelTableEditElement* rightBottom)
{
    if (!key) return;
    // A null right-bottom is accepted here, but BlockOfKey is then empty and AdjustConnectElm
    // leaves the key's size alone.
    MarkKey(key, rightBottom);
    AddOnce(connectPrev.get(), key);
    AddOnce(connectKeys.get(), key);
}

void ZTableCPXArea::ConnectHideElm(ZPanelTableEditElement* key, ZPanelTableEditElement* cell)
{
    if (!key || !cell) return;
    MarkHidden(key, cell);
    // Hidden cells go into connectPrev only. If they entered connectKeys, GetConnectKeyElmAble
    // would search them as if they were keys.
    AddOnce(connectPrev.get(), cell);
}

void ZTableCPXArea::ConnectElm(ZPanelTableEditElement* key, ZPanelTableEditElement* rightBottom)
{
    // The merge is planned over the whole selection list, and without a resulting key nothing
    // changes. This only records the merge; AdjustConnectElm gives the cells their new sizes.
    table::MergeRecord<Cell> m = table::PlanMerge(MergeCells(GetSelectionList()), key, rightBottom, ColumnOf, RowOf);
    if (!m.key) return;
    ConnectViewElm(m.key, m.rightBottom);
    for (Cell* c : m.hidden) ConnectHideElm(m.key, c);
}

void ZTableCPXArea::AdjustConnectElm()
{
    // Keys are stretched over their blocks first, then hidden cells shrink to nothing where they
    // stand: one at (180, 40) sized 80 by 20 becomes 0 by 0 at (180, 40). The blocks come from the
    // row and column labels, not from the cells, so running this again after hidden cells have
    // shrunk still finds the full block.
    std::vector<Cell*> cells = MergeCells(connectPrev.get());
    for (Cell* c : cells) {
        if (!c->isConnectViewElm()) continue;
        table::Block b = BlockOfKey(c);
        if (b.Empty()) continue;
        canvas::Placement p = table::KeySpan(*c, b);
        c->Move(p.x, p.y, p.cx, p.cy, 0);
    }
    for (Cell* c : cells)
        if (c->isConnectHideElm()) c->Move(c->GetLeft(), c->GetTop(), 0, 0, 0);
}

void ZTableCPXArea::UnConnectElm(ZPanelTableEditElement* key)
{
    if (!key) return;
    // Taken before the key is unmarked at the end, because the block is found through the key's
    // right-bottom pointer.
    const table::Block b = BlockOfKey(key);
    for (Cell* c : MergeCells(connectPrev.get())) {
        if (c == key) continue;
        // connectPrev mixes the cells of several merges, so only those whose labels lie in this
        // block are released. If the block is empty, no other cell is touched and only the key is
        // unmarked.
        if (b.Empty() || !ColumnOf(c) || !RowOf(c) || !table::LabelsIn(b, *ColumnOf(c), *RowOf(c))) continue;
        // The cell was shrunk to zero and no longer knows its size, so its place is rebuilt from
        // its column and row labels.
        canvas::Placement p = table::OwnPlace(*ColumnOf(c), *RowOf(c));
        c->Move(p.x, p.y, p.cx, p.cy, 1);
        Unmark(c);
        Remove(connectPrev.get(), c);
    }
    Unmark(key);
    Remove(connectPrev.get(), key);
    Remove(connectKeys.get(), key);
}

ZPanelTableEditElement* ZTableCPXArea::IsConnectViewElmAble()
{
    // With several keys selected, the first in list order is returned.
    for (Cell* c : MergeCells(GetSelectionTrueList()))
        if (c->isConnectViewElm()) return c;
    return nullptr;
}

ZPanelTableEditElement* ZTableCPXArea::GetConnectKeyElmAble(ZPanelTableEditElement* cell)
{
    if (!cell) return nullptr;
    // Only connectKeys is searched, so the cell itself need not be selected. Each key's extent is
    // given by its right-bottom cell.
    return table::KeyCovering(MergeCells(connectKeys.get()), *cell,
                              [](Cell* k) { return k->GetRightBottomElement(); });
}

ZPanelTableEditElement* ZTableCPXArea::GetConnectLeftTopElm()
{
    Cell* best = nullptr;
    // A cell replaces the best only if it lies at or before it in both directions. After (100, 0),
    // a cell at (0, 20) is refused because 20 is below 0, but (0, 0) is taken. In a rectangular
    // selection the corner therefore wins in whatever order the cells come.
    for (Cell* c : MergeCells(GetSelectionTrueList()))
        if (!best || (best->GetLeft() >= c->GetLeft() && best->GetTop() >= c->GetTop())) best = c;
    return best;
}

ZPanelTableEditElement* ZTableCPXArea::GetConnectRightBottomElm()
{
    Cell* best = nullptr;
    // The mirror test, on right and bottom edges: after a cell ending at (80, 20), one ending at
    // (160, 40) replaces it, while one ending at (160, 10) does not.
    for (Cell* c : MergeCells(GetSelectionTrueList()))
        if (!best || (c->GetRight() >= best->GetRight() && c->GetBottom() >= best->GetBottom())) best = c;
    return best;
}

// ---- ruled lines ---------------------------------------------------------------------------

namespace {
// The range's rows as cells of the merge kinds.
table::Range<Cell> RangeOfList(ZPanelControlWrapListList* range)
{
    table::Range<Cell> out;
    if (!range) return out;
    // Each inner list yields one row, kept even if none of its elements is of a merge kind, so row
    // positions match the input. A null range gives no rows.
    for (ZListXElement* l = range->GetFirstElement(); l; l = l->GetNextElement())
        out.push_back(MergeCells(static_cast<ZPanelControlWrapList*>(l)));
    return out;
}

// Goes to the right and bottom line planners. The cells at those edges of a merge may be hidden,
// and this leads from them to the key whose box covers the edge.
Cell* KeyOfHiddenCell(Cell* c) { return c && c->isConnectHideElm() ? c->GetLeftTopElement() : nullptr; }

// The pen a side is set with.
struct Pen {
    int on;
    int style;
    int width;
    DWORD colour;
    // Not owned, and read only while the lines are being applied. Null gives a zeroed pattern with
    // a count of 0.
    ZPanelLineElement* pattern;
};

// The dash pattern of a side: copied from the pattern source, or none.
void CopyDashes(DWORD* to, int* count, const Pen& pen)
{
    // All 16 slots are written, so nothing of an earlier pattern survives. The target must have
    // room for 16 values.
    for (int i = 0; i < 16; ++i) to[i] = pen.pattern ? pen.pattern->GetPStyle(i) : 0;
    *count = pen.pattern ? pen.pattern->GetCStyle() : 0;
}

// Style, width, colour and dashes are written even when the side is switched off; only the on
// value tells whether the line is set.
void SetSide(Cell* c, table::Side side, int on, const Pen& pen)
{
    int count = 0;
    switch (side) {
    case table::Side::Left:
        c->SetLeftPenStyle(pen.style);
        c->SetLeftSenBl(on);
        c->SetLeftPenWidth(pen.width);
        c->SetLeftPenCr(pen.colour);
        CopyDashes(c->GetLeftPStyle(), &count, pen);
        c->SetLeftCStyle(count);
        break;
    case table::Side::Top:
        c->SetTopPenStyle(pen.style);
        c->SetTopSenBl(on);
        c->SetTopPenWidth(pen.width);
        c->SetTopPenCr(pen.colour);
        CopyDashes(c->GetTopPStyle(), &count, pen);
        c->SetTopCStyle(count);
        break;
    case table::Side::Right:
        c->SetRightPenStyle(pen.style);
        c->SetRightSenBl(on);
        c->SetRightPenWidth(pen.width);
        c->SetRightPenCr(pen.colour);
        CopyDashes(c->GetRightPStyle(), &count, pen);
        c->SetRightCStyle(count);
        break;
    case table::Side::Bottom:
        c->SetBottomPenStyle(pen.style);
        c->SetBottomSenBl(on);
        c->SetBottomPenWidth(pen.width);
        c->SetBottomPenCr(pen.colour);
        CopyDashes(c->GetBottomPStyle(), &count, pen);
        c->SetBottomCStyle(count);
        break;
    }
}

void Apply(const std::vector<table::SideSet<Cell>>& sides, const Pen& pen)
{
    // The planner can force a side off but not on: s.on false gives 0 even with pen.on 1, and s.on
    // true passes on pen.on, which may itself be 0.
    for (const auto& s : sides) SetSide(s.cell, s.side, s.on ? pen.on : 0, pen);
}
}  // namespace

void ZTableCPXArea::PrepareKeisenHensyuList(ZPanelControlWrapListList* out)
{
    if (!out) return;
    // Released first, so that rows from an earlier selection do not mix with the new ones.
    out->Release();
    canvas::KeyGrid grid(GetKeyDownListList());
    // The rows come from the key-down grid between the two corners of the selection. The result,
    // one inner list per row, is the shape that RangeOfList reads back for the line methods.
    table::Range<ZPanelControlElement> range =
        table::RangeOf(grid, GetSelectionLeftTopElm(), GetSelectionRightBottomElm());
    for (const auto& row : range) {
        ZPanelControlWrapList* inner = out->CreateZPanelControlWrapList();
        for (ZPanelControlElement* e : row) inner->AddZPanelControlWrapElement(e);
    }
}

void ZTableCPXArea::DrawTopLine(ZPanelControlWrapListList* range, int on, int style, int width, DWORD colour,
                                ZPanelLineElement* pattern)
{
    // The planner is told true even when the line is to be removed; the switching off then happens
    // in Apply, through the pen's on value of 0.
    Apply(table::TopLine(RangeOfList(range), true), Pen{on, style, width, colour, pattern});
}

void ZTableCPXArea::DrawLeftLine(ZPanelControlWrapListList* range, int on, int style, int width, DWORD colour,
                                 ZPanelLineElement* pattern)
{
    Apply(table::LeftLine(RangeOfList(range), true), Pen{on, style, width, colour, pattern});
}

void ZTableCPXArea::DrawRightLine(ZPanelControlWrapListList* range, int on, int style, int width, DWORD colour,
                                  ZPanelLineElement* pattern)
{
    // Unlike the top and left lines, this one needs the way from a hidden cell to its key, since
    // the key's box is what reaches the right edge of a merge.
    Apply(table::RightLine(RangeOfList(range), true, KeyOfHiddenCell), Pen{on, style, width, colour, pattern});
}

void ZTableCPXArea::DrawBottomLine(ZPanelControlWrapListList* range, int on, int style, int width, DWORD colour,
                                   ZPanelLineElement* pattern)
{
    Apply(table::BottomLine(RangeOfList(range), true, KeyOfHiddenCell), Pen{on, style, width, colour, pattern});
}

void ZTableCPXArea::DrawNakaHorizonLine(ZPanelControlWrapListList* range, int on, int style, int width,
                                        DWORD colour, ZPanelLineElement* pattern)
{
    // Here the planner itself gets the on or off choice, unlike for the four outer lines, so its
    // plan can differ between setting and removing.
    Apply(table::InsideHorizontal(RangeOfList(range), on != 0), Pen{on, style, width, colour, pattern});
}

void ZTableCPXArea::DrawNakaVerticalLine(ZPanelControlWrapListList* range, int on, int style, int width,
                                         DWORD colour, ZPanelLineElement* pattern)
{
    Apply(table::InsideVertical(RangeOfList(range), on != 0), Pen{on, style, width, colour, pattern});
}
