// Inside the library only: a canvas area's keyboard decisions without a window (ZFCLogic):
// the walk of the focus over the key rows, and the texts of Ctrl+C and Ctrl+V.
//
// The key rows are a grid of elements, one row per line of a form or table, rows of any
// length, positions counted from 1. A grid type G offers:
//   int Rows() const;                       // the number of rows
//   int Length(int row) const;              // the elements in a row (0 for a missing row)
//   E* At(int row, int position) const;     // null when missing
//   bool Locate(const E*, int* row, int* position) const;  // the first row holding it
// An element E offers GetLeft, GetTop, GetWidth, GetHeight and isEnable.
// Coordinates are those of canvas/CanvasRules.h: L and T are the area's offsets.
#pragma once

#include <windows.h>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "canvas/CanvasRules.h"

namespace canvas {

// The bar commands that scroll by an amount.
constexpr int kScrollLeft = 32778;
constexpr int kScrollRight = 32779;
constexpr int kScrollUp = 32780;
constexpr int kScrollDown = 32781;

// What a navigation key does.
template <class E>
struct Nav {
    enum Act { None, Move, Scroll } act = None;
    E* target = nullptr;  // Move: the element that takes the focus
    int command = 0;      // Scroll: the bar command, and the pixels it scrolls by
    int amount = 0;
    LRESULT result = 1;   // what the key handler returns
};

// What the walk needs of the area besides its offsets.
struct NavView {
    View view;          // L, T and the area's client size
    Frozen frozen;
    int areaLeft = 0;   // the area's left in its panel (the visible right edge without FixRight)
};

// An element can take the focus from the keyboard: it exists, has a size and is enabled.
template <class E>
bool Focusable(E* e)
{
    return e && e->GetWidth() != 0 && e->GetHeight() != 0 && e->isEnable();
}

template <class E>
Nav<E> MoveTo(E* n)
{
    Nav<E> nav;
    nav.act = Nav<E>::Move;
    nav.target = n;
    return nav;
}

template <class E>
Nav<E> ScrollBy(int command, int amount)
{
    Nav<E> nav;
    nav.act = Nav<E>::Scroll;
    nav.command = command;
    nav.amount = amount;
    return nav;
}

// Tab and Right: the next focusable element of the row; the focus never wraps to
// another row. At the row's end the canvas scrolls right by the focused element's width
// while that element's client left less its width plus one is right of the frozen band.
template <class G, class E>
Nav<E> WalkRight(const G& grid, E* f, const NavView& nv)
{
    int r = 0, c = 0;
    if (!f || !grid.Locate(f, &r, &c)) return {};
    const View& v = nv.view;
    for (int i = c + 1; i <= grid.Length(r); ++i) {
        E* n = grid.At(r, i);
        if (!Focusable(n)) continue;
        int edge = nv.frozen.right ? nv.frozen.right : nv.areaLeft + v.width;
        if (n->GetLeft() - v.left + n->GetWidth() <= edge) return MoveTo(n);
        return ScrollBy<E>(kScrollRight, n->GetWidth());
    }
    if (f->GetLeft() - v.left - f->GetWidth() + 1 > nv.frozen.left)
        return ScrollBy<E>(kScrollRight, f->GetWidth());
    return {};
}

// Left: the previous focusable element of the row; nothing (and 0) at the row's start.
template <class G, class E>
Nav<E> WalkLeft(const G& grid, E* f, const NavView& nv)
{
    int r = 0, c = 0;
    if (!f || !grid.Locate(f, &r, &c)) return {};
    const View& v = nv.view;
    for (int i = c - 1; i >= 1; --i) {
        E* n = grid.At(r, i);
        if (!Focusable(n)) continue;
        if (v.left <= 1 || n->GetLeft() - v.left + 1 >= nv.frozen.left) return MoveTo(n);
        return ScrollBy<E>(kScrollLeft, n->GetWidth());
    }
    Nav<E> none;
    none.result = 0;
    return none;
}

// Enter and Down: position c of the next row (its last element when the row is
// shorter); past a disabled element, position c of the rows after it.
template <class G, class E>
Nav<E> WalkDown(const G& grid, E* f, const NavView& nv)
{
    int r = 0, c = 0;
    if (!f || !grid.Locate(f, &r, &c)) return {};
    const View& v = nv.view;
    if (r + 1 > grid.Rows()) {
        if (f->GetTop() - v.top - f->GetHeight() + 1 > nv.frozen.top)
            return ScrollBy<E>(kScrollDown, f->GetHeight());
        return {};
    }
    int row = r + 1;
    int len = grid.Length(row);
    E* n = grid.At(row, c <= len ? c : len);
    while (!Focusable(n)) {
        if (++row > grid.Rows() || grid.Length(row) < c) return {};
        n = grid.At(row, c);
    }
    if (n->GetTop() - v.top + n->GetHeight() + 1 <= v.height) return MoveTo(n);
    return ScrollBy<E>(kScrollDown, n->GetHeight());
}

// Up: position c of the row before (its last element when shorter), past disabled ones.
template <class G, class E>
Nav<E> WalkUp(const G& grid, E* f, const NavView& nv)
{
    int r = 0, c = 0;
    if (!f || !grid.Locate(f, &r, &c)) return {};
    const View& v = nv.view;
    if (r <= 1) {
        if (f->GetTop() > nv.frozen.top) return ScrollBy<E>(kScrollUp, f->GetHeight());
        return {};
    }
    int row = r - 1;
    int len = grid.Length(row);
    E* n = grid.At(row, c <= len ? c : len);
    while (!Focusable(n)) {
        if (--row < 1 || grid.Length(row) < c) return {};
        n = grid.At(row, c);
    }
    if (n->GetTop() - v.top + 1 >= nv.frozen.top) return MoveTo(n);
    return ScrollBy<E>(kScrollUp, n->GetHeight());
}

// ---- clipboard texts -----------------------------------------------------------------

// The longest text a copied caption or a pasted cell keeps: 259 bytes, cut between
// whole Shift-JIS characters.
constexpr size_t kCellBytes = 259;

// One selected element's part of a copy: its top (for the row breaks) and its text.
struct CopyCell {
    int top = 0;
    std::string text;
};

// The tab-separated text of a selection, in selection order: a tab between elements of
// the same row (same top as the row's first), CR LF where the top changes and at the
// end. Each text is cut to kCellBytes on a character boundary.
std::string CopyText(const std::vector<CopyCell>& cells);

// The rows of cells of a pasted text: CR LF ends a cell and its row, a tab ends a cell,
// every other byte (a lone CR too) belongs to the cell; a non-empty cell left at the end
// is the last row's last cell. Each cell is cut to kCellBytes on a character boundary.
// A pasted text comes from any program: rows past `rows` and cells past `cells` in a row
// are dropped unread (no grid is larger than a sheet, 65,536 rows by ZZ), and reading
// stops once `total` cells are kept, which sets `*over` (may be null).
using Table = std::vector<std::vector<std::string>>;
struct TableLimits {
    size_t rows = 65536;
    size_t cells = 702;
    size_t total = 1000000;
};
Table ParseTable(const char* text, size_t length, const TableLimits& limits = {}, bool* over = nullptr);

// More than this many rows show the loading pop-up while they are pasted.
constexpr size_t kPasteRowsWithoutPopup = 100;

// Where each cell of a paste goes. Each anchor (a selected element, in selection order)
// puts row i, cell j of the table into key row r0 + i, position c0 + j, where (r0, c0)
// is the anchor's own place; missing rows and positions are skipped, anchors outside
// the key rows too. An anchor stops at once at a target an earlier cell already
// changed. A disabled target is never changed and does not stop the anchor.
template <class E>
struct PasteCell {
    E* target;
    size_t row;
    size_t cell;
};

template <class G, class E>
std::vector<PasteCell<E>> PlanPaste(const G& grid, const std::vector<E*>& anchors, const Table& t)
{
    std::vector<PasteCell<E>> plan;
    std::unordered_set<E*> changed;
    for (E* anchor : anchors) {
        int r0 = 0, c0 = 0;
        if (!anchor || !grid.Locate(anchor, &r0, &c0)) continue;
        bool stop = false;
        for (size_t i = 0; i < t.size() && !stop; ++i) {
            int row = r0 + static_cast<int>(i);
            for (size_t j = 0; j < t[i].size(); ++j) {
                E* target = grid.At(row, c0 + static_cast<int>(j));
                if (!target) continue;
                if (changed.count(target)) {
                    stop = true;
                    break;
                }
                if (!target->isEnable()) continue;
                changed.insert(target);
                plan.push_back(PasteCell<E>{target, i, j});
            }
        }
    }
    return plan;
}

}  // namespace canvas
