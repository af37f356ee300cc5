// Inside the library only: which cell sides take a ruled line when lines are set on a
// range of cells, without a window (ZFCLogic). The range is the rows of the navigation
// grid (canvas/CanvasKeys.h grid) from the selection's top-left cell to its bottom-right
// cell; hidden cells of merges are read through `keyOf(C*)` as in sheet/TableNav.h.
#pragma once

#include <algorithm>
#include <vector>

namespace table {

template <class C>
using Range = std::vector<std::vector<C*>>;

// The range's rows: from the top-left cell's row and position to the first grid row
// whose first cell with a non-zero bottom ends where the bottom-right cell ends, and the
// first position (in any row) whose cell's right edge is the bottom-right cell's. Each
// row holds the cells of those positions that exist. Empty when either cell is missing
// or no row or position matches.
template <class G, class C>
Range<C> RangeOf(const G& grid, C* leftTop, C* rightBottom)
{
    Range<C> out;
    int r1 = 0, c1 = 0;
    if (!leftTop || !rightBottom || !grid.Locate(leftTop, &r1, &c1)) return out;
    int r2 = 0;
    for (int r = 1; r <= grid.Rows() && !r2; ++r)
        for (int i = 1; i <= grid.Length(r); ++i) {
            C* c = grid.At(r, i);
            if (!c || c->GetBottom() == 0) continue;
            if (c->GetBottom() == rightBottom->GetBottom()) r2 = r;
            break;
        }
    int c2 = 0;
    for (int r = 1; r <= grid.Rows() && !c2; ++r)
        for (int i = 1; i <= grid.Length(r) && !c2; ++i) {
            C* c = grid.At(r, i);
            if (c && c->GetRight() == rightBottom->GetRight()) c2 = i;
        }
    if (r2 < r1 || c2 < c1) return out;
    for (int r = r1; r <= r2; ++r) {
        out.emplace_back();
        for (int i = c1; i <= c2; ++i)
            if (C* c = grid.At(r, i)) out.back().push_back(c);
    }
    return out;
}

enum class Side { Left, Top, Right, Bottom };

// One side of one cell to set: on, or turned off with the same pen.
template <class C>
struct SideSet {
    C* cell;
    Side side;
    bool on;
    bool operator==(const SideSet&) const = default;
};

// The top edge: Top on every cell of the first row.
template <class C>
std::vector<SideSet<C>> TopLine(const Range<C>& range, bool on)
{
    std::vector<SideSet<C>> out;
    if (!range.empty())
        for (C* c : range.front()) out.push_back({c, Side::Top, on});
    return out;
}

// The left edge: Left on each row's first cell.
template <class C>
std::vector<SideSet<C>> LeftLine(const Range<C>& range, bool on)
{
    std::vector<SideSet<C>> out;
    for (const auto& row : range)
        if (!row.empty()) out.push_back({row.front(), Side::Left, on});
    return out;
}

// The right edge: Right on each row's last cell that is not hidden in a merge.
template <class C, class KeyOf>
std::vector<SideSet<C>> RightLine(const Range<C>& range, bool on, KeyOf keyOf)
{
    std::vector<SideSet<C>> out;
    for (const auto& row : range)
        for (auto it = row.rbegin(); it != row.rend(); ++it)
            if (!keyOf(*it)) {
                out.push_back({*it, Side::Right, on});
                break;
            }
    return out;
}

// The bottom edge: Bottom on each cell of the last row; a hidden cell's bottom is drawn
// by its key cell, which spans the block, so the key takes it (once).
template <class C, class KeyOf>
std::vector<SideSet<C>> BottomLine(const Range<C>& range, bool on, KeyOf keyOf)
{
    std::vector<SideSet<C>> out;
    if (range.empty()) return out;
    for (C* c : range.back()) {
        C* k = keyOf(c);
        SideSet<C> s{k ? k : c, Side::Bottom, on};
        if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    }
    return out;
}

// The inside horizontal lines: Bottom on each cell of every row but the last; turning
// them off also turns off the Top of the same cells.
template <class C>
std::vector<SideSet<C>> InsideHorizontal(const Range<C>& range, bool on)
{
    std::vector<SideSet<C>> out;
    for (size_t r = 0; r + 1 < range.size(); ++r)
        for (C* c : range[r]) {
            out.push_back({c, Side::Bottom, on});
            if (!on) out.push_back({c, Side::Top, false});
        }
    return out;
}

// The inside vertical lines: Right on each cell but a row's last; turning them off also
// turns off the Left of the same cells.
template <class C>
std::vector<SideSet<C>> InsideVertical(const Range<C>& range, bool on)
{
    std::vector<SideSet<C>> out;
    for (const auto& row : range)
        for (size_t i = 0; i + 1 < row.size(); ++i) {
            out.push_back({row[i], Side::Right, on});
            if (!on) out.push_back({row[i], Side::Left, false});
        }
    return out;
}

}  // namespace table
