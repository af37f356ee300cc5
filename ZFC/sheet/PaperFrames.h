// Inside the library only: the page frames the spreadsheet editor draws over its grid,
// without a window (ZFCLogic): the part of a sheet of paper the margins leave, in screen
// pixels, and the bands of columns and rows that fill one page each.
#pragma once

#include <windows.h>

#include <vector>

namespace paperframes {

// The usable width and height in screen pixels of paper `size` ("A4", "A3", "B5", "B4")
// in orientation `muki` ("横" landscape puts the long side across, measured with dpiY;
// any other text puts the short side across, measured with dpiX), less the margins in
// tenths of a millimetre. False for another paper name.
bool Usable(const char* size, const char* muki, int dpiX, int dpiY, int left, int top, int right, int bottom,
            SIZE* out);

// A header's extent along its axis: its left (top) and width (height).
struct Span {
    int start;
    int size;
};
struct Frame {
    int x, y, width, height;
};
// The frames over headers `columns` and `rows` (in order) for a usable page of W x H: a
// band of columns ends before the column that would pass W (or at the last column), and
// down each band a frame ends before the row that would pass H (and at the last row).
std::vector<Frame> Frames(const std::vector<Span>& columns, const std::vector<Span>& rows, int width, int height);

}  // namespace paperframes
