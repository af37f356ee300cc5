// Inside the library only: the reference texts a formula takes from picked cells (B3, or
// A1:C3 for a range), without a window (ZFCLogic). A cell's reference is its column
// label's caption (letters) followed by its row label's caption (digits).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace table {

// The areas build a reference in a buffer of this many bytes, terminator included.
constexpr size_t kReferenceBytes = 64;

// Writes the reference of one cell into out (size bytes, terminator included) and
// returns its length. A reference that does not fit whole, or a caption that is missing
// or not letters (column) or digits (row), writes an empty text and returns 0: a formula
// never receives half a reference.
size_t CellReference(const char* column, const char* row, char* out, size_t size);

// The same for a range: the top-left reference, ":" and the bottom-right one.
size_t RangeReference(const char* column1, const char* row1, const char* column2, const char* row2,
                      char* out, size_t size);

// The first cell of a selection that no other cell lies above and left of (a cell
// replaces the pick when the pick's left and top are both >= its own), and the one whose
// right and bottom edges are both >= the pick's; null for an empty selection.
template <class E>
E* LeftTopOf(const std::vector<E*>& cells)
{
    E* pick = nullptr;
    for (E* e : cells)
        if (e && (!pick || (pick->GetLeft() >= e->GetLeft() && pick->GetTop() >= e->GetTop()))) pick = e;
    return pick;
}

template <class E>
E* RightBottomOf(const std::vector<E*>& cells)
{
    E* pick = nullptr;
    for (E* e : cells)
        if (e && (!pick || (e->GetRight() >= pick->GetRight() && e->GetBottom() >= pick->GetBottom()))) pick = e;
    return pick;
}

// The reference a pick inserts: one selected cell gives its own, two or more the range
// from the selection's top-left to its bottom-right cell. `column(E*)` and `row(E*)`
// give a cell's label captions. Empty when nothing fits or nothing is selected.
template <class E, class Column, class Row>
std::string PickedReference(const std::vector<E*>& selection, Column column, Row row)
{
    char buf[kReferenceBytes] = {};
    if (selection.size() == 1 && selection[0]) {
        CellReference(column(selection[0]), row(selection[0]), buf, sizeof buf);
    } else if (selection.size() > 1) {
        E* a = LeftTopOf(selection);
        E* b = RightBottomOf(selection);
        if (a && b) RangeReference(column(a), row(a), column(b), row(b), buf, sizeof buf);
    }
    return buf;
}

}  // namespace table
