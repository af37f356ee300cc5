// Inside the library only: the spreadsheet editor's paint of a scroll step. The pool is
// relabelled and reloaded as before, but the picture is not painted again whole: what
// stays in view moves with its lines (one BitBlt), and only what comes into view, or
// would paint otherwise than it did before the step, is drawn. A cell paints otherwise
// when its place within the moved picture, the neighbour edges its ruled lines meet, its
// state or its part in a merge differ; pictures and page frames are drawn again where
// they were and where they are. Any other change (the area's size, lines that moved by
// different amounts, a jump with nothing kept) paints the whole area.
#pragma once

#include <windows.h>

#include <map>
#include <utility>
#include <vector>

#include "ZGdiScopes.h"

class ZTableCanpusPanelX;

namespace sheetscroll {

// What a cell or a line header paints from besides its sheet content, in the area's
// client pixels.
struct Look {
    RECT rect{};
    int topEdge = 0;   // the top neighbour's bottom edge (its borders meet it)
    int leftEdge = 0;  // the left neighbour's right edge
    int flags = 0;     // state and merge bits
    bool operator==(const Look& o) const
    {
        return EqualRect(&rect, &o.rect) && topEdge == o.topEdge && leftEdge == o.leftEdge && flags == o.flags;
    }
};

// The looks of one moment of the editor.
struct Shot {
    int width = 0;
    int height = 0;
    std::map<std::pair<int, int>, Look> cells;  // (row, column) -> look
    std::map<int, Look> rows;                   // row number -> its header
    std::map<int, Look> columns;                // column number -> its header
    std::vector<RECT> overlays;                 // pictures and page-frame edges
};
Shot TakeShot(ZTableCanpusPanelX& editor);

// The client rectangles to paint afresh after a step that moved what stayed by (dx, dy)
// (the picture's pixels went from p to p - (dx, dy)): every cell or header whose look
// differs, where it was and where it is, and every overlay of both moments, each grown
// by a few pixels for ruled lines wider than the gap between cells.
std::vector<RECT> Differing(const Shot& before, const Shot& after, int dx, int dy);

// Adds to `fresh` the reach of every cell whose ruled lines reach into it from further
// than a repaint draws cells around its rectangles.
void AddReaching(const Shot& after, std::vector<RECT>* fresh);

// Holds the area's painting from construction (the relabel and reload draw nothing, the
// picture stays as it was); Paint moves and paints as the header says.
class Step {
public:
    explicit Step(ZTableCanpusPanelX& editor);
    ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    // After the relabel and reload of a step along columns (or rows). Invalidates the area.
    void Paint(bool columns);

private:
    void Release();
    ZTableCanpusPanelX& editor;
    Shot before;
    HDC dc = nullptr;
    int saved = 0;
};

}  // namespace sheetscroll
