// Inside the library only: where a table cell draws its four borders (ZFCLogic). A cell
// draws its left and top lines on its neighbours' far edges, so that two cells share
// one line; a thick line (wider than 2 pixels) moves it and every later line of the same
// paint one pixel up or left, so that it stays centred on the shared edge.
#pragma once

#include <windows.h>

namespace tablecell {

struct Side {
    int line = 0;   // 1: the side has a border
    int width = 1;  // pen width in pixels
};

struct Segment {
    bool drawn = false;
    POINT from{};
    POINT to{};  // not painted (MoveToEx / LineTo)
};

struct BorderInput {
    RECT draw{};  // the cell in draw coordinates (canvas minus scroll offsets)
    Side left, top, right, bottom;
    // The left neighbour's right edge and the top neighbour's bottom edge in draw
    // coordinates; null when the cell has no such neighbour.
    const int* leftNeighbourRight = nullptr;
    const int* topNeighbourBottom = nullptr;
};

struct BorderLines {
    Segment left, top, right, bottom;  // in drawing order: left, top, right, bottom
};

BorderLines PlaceBorders(const BorderInput& in);

}  // namespace tablecell
