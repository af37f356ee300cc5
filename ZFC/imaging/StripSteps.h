// The arithmetic of the picture strips, without windows: which column lies under the
// pointer, how far the first shown column is scrolled in, and the sizes the windowed
// strip gives its elements and their pictures.
#pragma once

#include <windows.h>

#include <vector>

namespace strip {

// The 1-based column under x (client pixels) when the columns, of `widths`, start at
// -minusWidth; a pointer on a boundary belongs to the column on its right. 0 past the
// last column.
int ColumnAt(const std::vector<int>& widths, int minusWidth, int x);
// The widths of the columns before column n (1-based); 0 for n below 2.
int WidthBefore(const std::vector<int>& widths, int n);
// The windowed strip's element width for a viewer of height h: 110 up to 150, 150 up to
// 250, 210 above.
int ElementWidthFor(int viewerHeight);
// Where a windowed element puts its picture for its client width.
RECT PictureRectFor(int elementWidth);

}  // namespace strip
