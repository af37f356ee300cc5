// Inside the library only: the bookkeeping of merged cells, without a window (ZFCLogic).
// A merge is a key cell shown over the whole block and the hidden cells it covers. The
// block is measured on the header labels the cells follow: a column label gives a left
// and a width, a row label a top and a height. A cell C offers GetLeft, GetTop, GetWidth
// and GetHeight; labels L the same.
#pragma once

#include <vector>

#include "canvas/CanvasRules.h"

namespace table {

// A block in canvas pixels, right and bottom exclusive.
struct Block {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const Block&) const = default;
};

// The block from the key's column and row labels to the bottom-right cell's.
template <class L>
Block BlockOf(const L& keyColumn, const L& keyRow, const L& lastColumn, const L& lastRow)
{
    return Block{keyColumn.GetLeft(), keyRow.GetTop(), lastColumn.GetLeft() + lastColumn.GetWidth(),
                 lastRow.GetTop() + lastRow.GetHeight()};
}

// A cell lies in a block when its column label lies within the block's left and right
// and its row label within its top and bottom.
template <class L>
bool LabelsIn(const Block& b, const L& column, const L& row)
{
    return column.GetLeft() >= b.left && column.GetLeft() + column.GetWidth() <= b.right &&
           row.GetTop() >= b.top && row.GetTop() + row.GetHeight() <= b.bottom;
}

// A merge: its key, the bottom-right cell the block runs to, and the hidden cells.
template <class C>
struct MergeRecord {
    C* key = nullptr;
    C* rightBottom = nullptr;
    std::vector<C*> hidden;
};

// The merge of key and rightBottom over the cells that may take part (in list order):
// every cell but the key whose labels lie in the block is hidden. A block that runs
// left of or above its key covers nothing and makes no merge (a null key).
// `columnOf(C*)` and `rowOf(C*)` give a cell's labels (null when it has none).
template <class C, class Cells, class ColumnOf, class RowOf>
MergeRecord<C> PlanMerge(const Cells& cells, C* key, C* rightBottom, ColumnOf columnOf, RowOf rowOf)
{
    MergeRecord<C> m;
    if (!key || !rightBottom || !columnOf(key) || !rowOf(key) || !columnOf(rightBottom) || !rowOf(rightBottom))
        return m;
    Block b = BlockOf(*columnOf(key), *rowOf(key), *columnOf(rightBottom), *rowOf(rightBottom));
    if (b.Empty()) return m;
    m.key = key;
    m.rightBottom = rightBottom;
    for (C* c : cells) {
        if (!c || c == key || !columnOf(c) || !rowOf(c)) continue;
        if (LabelsIn(b, *columnOf(c), *rowOf(c))) m.hidden.push_back(c);
    }
    return m;
}

// Where a key cell goes to span its block: its own left and top, as wide and high as the
// block reaches, one pixel short (the grid line).
template <class C>
canvas::Placement KeySpan(const C& key, const Block& b)
{
    return canvas::Placement{key.GetLeft(), key.GetTop(), b.right - key.GetLeft() - 1, b.bottom - key.GetTop() - 1};
}

// Where a cell goes back to when its merge ends: its own column and row, inset by one.
template <class L>
canvas::Placement OwnPlace(const L& column, const L& row)
{
    return canvas::Placement{column.GetLeft() + 1, row.GetTop() + 1, column.GetWidth() - 2, row.GetHeight() - 2};
}

// The first key (in list order) whose block holds the cell's whole rectangle; the block
// reaches to the right and bottom edges of `rightBottomOf(key)`. Null when none.
template <class C, class Keys, class RightBottomOf>
C* KeyCovering(const Keys& keys, const C& cell, RightBottomOf rightBottomOf)
{
    for (C* k : keys) {
        C* rb = k ? rightBottomOf(k) : nullptr;
        if (!rb) continue;
        if (k->GetLeft() <= cell.GetLeft() && k->GetTop() <= cell.GetTop() &&
            rb->GetLeft() + rb->GetWidth() >= cell.GetLeft() + cell.GetWidth() &&
            rb->GetTop() + rb->GetHeight() >= cell.GetTop() + cell.GetHeight())
            return k;
    }
    return nullptr;
}

}  // namespace table
