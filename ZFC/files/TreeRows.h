// Inside the library only: the geometry of the owner-drawn tree's rows, free of windows.
// A row of depth d starts at x = 20 d; its expand mark is a triangle at fixed offsets
// from the row's top, the icon follows 17 pixels further right.
#pragma once

#include <windows.h>

#include <array>

namespace treerows {

constexpr int kIndent = 20;     // per ancestor
constexpr int kMarkWidth = 17;  // from the row's indent to its icon

using Mark = std::array<POINT, 3>;
// The expand mark of a row indented to x with its top at y: pointing down-left when
// open, right when closed.
Mark MarkPoints(int x, int y, bool open);
// Whether y lies strictly inside the row's band (a pointer on a boundary line belongs
// to no row).
inline bool BandHolds(int top, int height, int y) { return top < y && y < top + height; }

}  // namespace treerows
