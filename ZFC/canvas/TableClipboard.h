// Inside the library only: what the two copying table areas put on the clipboard and
// where a pasted text goes, without a window (ZFCLogic). The texts themselves (tab and
// CR LF separators, cells cut to whole Shift-JIS characters) are canvas/CanvasKeys.h's.
#pragma once

#include <vector>

#include "canvas/CanvasKeys.h"

namespace table {

// The copy of a selection, in selection order: each cell's top and text. A secret cell
// (a password) gives an empty text, so its value never reaches the clipboard.
// `text(E*)` gives a caption (null counts as empty), `secret(E*)` says whether to hide it.
template <class E, class Text, class Secret>
std::vector<canvas::CopyCell> CopyCellsOf(const std::vector<E*>& selection, Text text, Secret secret)
{
    std::vector<canvas::CopyCell> out;
    for (E* e : selection) {
        if (!e) continue;
        const char* t = secret(e) ? nullptr : text(e);
        out.push_back(canvas::CopyCell{e->GetTop(), t ? t : ""});
    }
    return out;
}

// Where each field of a pasted table goes: row i, field j into grid row r + i, position
// p + j, where (r, p) is the origin's place (the selection's top-left cell). Missing
// rows and cells are passed over, and so are cells that may not be written (disabled
// or locked: `writable(E*)` false). No origin, or one outside the grid: nothing.
template <class G, class E, class Writable>
std::vector<canvas::PasteCell<E>> PlanTablePaste(const G& grid, E* origin, const canvas::Table& t,
                                                 Writable writable)
{
    std::vector<canvas::PasteCell<E>> plan;
    int r = 0, p = 0;
    if (!origin || !grid.Locate(origin, &r, &p)) return plan;
    for (size_t i = 0; i < t.size(); ++i)
        for (size_t j = 0; j < t[i].size(); ++j) {
            E* target = grid.At(r + static_cast<int>(i), p + static_cast<int>(j));
            if (target && writable(target)) plan.push_back(canvas::PasteCell<E>{target, i, j});
        }
    return plan;
}

}  // namespace table
