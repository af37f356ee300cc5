// Inside the library only: how the table areas move the focus over their navigation grid,
// without a window (ZFCLogic). The areas look up the focused cell, ask these functions
// where the focus goes and what to scroll first, and act on the answer.
//
// The grid is the area's navigation grid: rows of cells left to right, rows and positions
// counted from 1 (canvas/CanvasRefs.h `KeyGrid` for the real one; any type with Rows,
// Length, At and Locate as canvas/CanvasKeys.h describes). A cell E offers GetLeft, GetTop,
// GetWidth, GetHeight and isEnable. Merges are read through a callable `keyOf(E*) -> E*`
// that gives the key cell of a cell hidden in a merge and null for any other cell.
//
// Coordinates are those of canvas/CanvasRules.h: a cell's view position is its canvas
// position less the area's offsets L and T; the frozen header column is FixLeft wide,
// the frozen header row FixTop high.
#pragma once

#include <windows.h>

#include "canvas/CanvasKeys.h"

namespace table {

using canvas::Focusable;
using canvas::kScrollDown;
using canvas::kScrollLeft;
using canvas::kScrollRight;
using canvas::kScrollUp;

// The cell kinds, recognised by their class-name strings.
// The five edit kinds: the shared editors open on them.
bool IsEditKind(const char* className);
// The three kinds that take part in merges and ruled lines.
bool IsMergeKind(const char* className);
// The kinds a press may start a reference pick on while a formula is typed.
bool IsReferenceKind(const char* className);

// The five table areas; their keys differ.
enum class AreaKind { Simple, Table, Copying, CopyingEnterRight, Paper };

// Which way a key moves the focus in an area; Delete asks the host to clear.
enum class Step { None, Right, Left, Down, Up, Delete };

// Tab and Right move right, Left left, Up up, Down down, Enter down (right in the
// enter-right area). The simple area leaves every key to the plain area's walk.
Step StepOf(AreaKind area, UINT vk);

// What a navigation key does: an optional scroll request to the panel's scroll control,
// then, when `focus` holds, the focus moves to `target`. A null target does nothing.
template <class E>
struct Move {
    E* target = nullptr;
    int command = 0;  // 0: no scroll; else kScrollLeft ... kScrollDown
    int amount = 0;   // the pixels it scrolls by
    bool focus = true;
};

// No merges: every cell is its own key.
struct NoMerges {
    template <class E>
    E* operator()(E*) const
    {
        return nullptr;
    }
};

namespace detail {

template <class E>
Move<E> To(E* t)
{
    Move<E> m;
    m.target = t;
    return m;
}

// Scrolls right when the target's right edge lies past the area's right edge.
template <class E>
Move<E> ScrollingRight(E* t, const canvas::NavView& nv)
{
    Move<E> m = To(t);
    if (t && t->GetLeft() - nv.view.left + t->GetWidth() > nv.areaLeft + nv.view.width) {
        m.command = kScrollRight;
        m.amount = t->GetWidth();
    }
    return m;
}

// Scrolls left when the target lies under the frozen header column.
template <class E>
Move<E> ScrollingLeft(E* t, const canvas::NavView& nv)
{
    Move<E> m = To(t);
    if (t && t->GetLeft() - nv.view.left < nv.frozen.left) {
        m.command = kScrollLeft;
        m.amount = t->GetWidth();
    }
    return m;
}

template <class E>
Move<E> ScrollingUp(E* t, const canvas::NavView& nv)
{
    Move<E> m = To(t);
    if (t && t->GetTop() - nv.view.top < nv.frozen.top) {
        m.command = kScrollUp;
        m.amount = t->GetHeight();
    }
    return m;
}

// Whether the target's bottom lies below the area.
template <class E>
bool BelowView(E* t, const canvas::NavView& nv)
{
    return t->GetTop() - nv.view.top + t->GetHeight() > nv.view.height;
}

// Along a row from position `from` in steps of `dir`: the first focusable cell, or the
// key of a hidden cell whose key lies in another line (`otherLine` compares them).
template <class G, class E, class KeyOf, class OtherLine>
E* AlongRow(const G& grid, E* f, int row, int from, int dir, KeyOf keyOf, OtherLine otherLine)
{
    for (int i = from; i >= 1 && i <= grid.Length(row); i += dir) {
        E* n = grid.At(row, i);
        if (Focusable(n)) return n;
        E* k = n ? keyOf(n) : nullptr;
        if (k && k != f && otherLine(k, n)) return k;
    }
    return nullptr;
}

// Down or up a column from row r + dir: position c, or the row's last cell when it is
// shorter; past cells that cannot take the focus, position c of the rows beyond, unless
// the cell is hidden in a merge whose key stands in another column.
template <class G, class E, class KeyOf>
E* AlongColumn(const G& grid, E* f, int r, int c, int dir, KeyOf keyOf)
{
    int row = r + dir;
    if (row < 1 || row > grid.Rows()) return nullptr;
    int len = grid.Length(row);
    E* n = grid.At(row, c <= len ? c : len);
    while (!Focusable(n)) {
        E* k = n ? keyOf(n) : nullptr;
        if (k && k != f && k->GetLeft() != n->GetLeft()) return k;
        row += dir;
        if (row < 1 || row > grid.Rows() || grid.Length(row) < c) return nullptr;
        n = grid.At(row, c);
    }
    return n == f ? nullptr : n;
}

}  // namespace detail

// The merge-aware walk of the table and paper areas. The focus never leaves its row
// sideways; a hidden cell whose key cell lies in another row (sideways) or column (up
// and down) hands the focus to that key, other hidden cells are passed over. Down past
// the area's bottom only scrolls by the target's height and keeps the focus, so the next
// Down moves into the row now in view.
template <class G, class E, class KeyOf = NoMerges>
Move<E> TableWalk(const G& grid, E* f, Step step, const canvas::NavView& nv, KeyOf keyOf = {})
{
    int r = 0, c = 0;
    if (!f || !grid.Locate(f, &r, &c)) return {};
    auto otherTop = [](E* k, E* n) { return k->GetTop() != n->GetTop(); };
    switch (step) {
    case Step::Right:
        return detail::ScrollingRight(detail::AlongRow(grid, f, r, c + 1, 1, keyOf, otherTop), nv);
    case Step::Left:
        return detail::ScrollingLeft(detail::AlongRow(grid, f, r, c - 1, -1, keyOf, otherTop), nv);
    case Step::Up:
        return detail::ScrollingUp(detail::AlongColumn(grid, f, r, c, -1, keyOf), nv);
    case Step::Down: {
        E* t = detail::AlongColumn(grid, f, r, c, 1, keyOf);
        if (!t || !detail::BelowView(t, nv)) return detail::To(t);
        Move<E> m;
        m.target = f;
        m.command = kScrollDown;
        m.amount = t->GetHeight();
        m.focus = false;
        return m;
    }
    default:
        return {};
    }
}

// The walk of the two copying areas, without merges. Right from a row's last cell wraps
// to the first focusable cell of the next row; Left from a row's first cell goes to the
// last focusable cell of the row before. Down below the view scrolls and moves at once.
template <class G, class E>
Move<E> WrappingWalk(const G& grid, E* f, Step step, const canvas::NavView& nv)
{
    int r = 0, c = 0;
    if (!f || !grid.Locate(f, &r, &c)) return {};
    NoMerges none;
    auto never = [](E*, E*) { return false; };
    switch (step) {
    case Step::Right: {
        if (c < grid.Length(r))
            return detail::ScrollingRight(detail::AlongRow(grid, f, r, c + 1, 1, none, never), nv);
        if (r + 1 > grid.Rows()) return {};
        E* t = detail::AlongRow(grid, f, r + 1, 1, 1, none, never);
        // The wrapped target lies at the row's start: bring it out from under the frozen column.
        return detail::ScrollingLeft(t, nv);
    }
    case Step::Left: {
        if (c > 1) return detail::ScrollingLeft(detail::AlongRow(grid, f, r, c - 1, -1, none, never), nv);
        if (r <= 1) return {};
        return detail::ScrollingRight(
            detail::AlongRow(grid, f, r - 1, grid.Length(r - 1), -1, none, never), nv);
    }
    case Step::Up:
        return detail::ScrollingUp(detail::AlongColumn(grid, f, r, c, -1, none), nv);
    case Step::Down: {
        Move<E> m = detail::To(detail::AlongColumn(grid, f, r, c, 1, none));
        if (m.target && detail::BelowView(m.target, nv)) {
            m.command = kScrollDown;
            m.amount = m.target->GetHeight();
        }
        return m;
    }
    default:
        return {};
    }
}

}  // namespace table
