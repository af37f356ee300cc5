// Inside the library only: the grid control's decisions that need no window (ZFCLogic),
// tested as tables: how a cell's text is cut and shown, where the children of the grid
// and of the classic four-pane table go, and which column edge a pointer arms for
// resizing.
//
// Coordinates are those of the window named in each function: header client pixels for
// the hit tests, control client pixels for the layouts.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace grid {

// ---- texts ---------------------------------------------------------------------------

// The longest prefix of `text` that is at most `max` bytes and ends between whole
// Shift-JIS characters.
std::string Fit(const char* text, size_t max);
// What a number-only cell shows: its text's integer value (atoi) within min..max as
// "%d"; nothing for an empty text.
std::string ShownNumber(const char* text, int min, int max);
// The text without its double-byte characters (lead and trail byte): what a cell that
// takes no Japanese keeps of a pasted field.
std::string SingleByteOnly(const char* text);

// A character typed on the grid that starts the current cell's editor: a printable single
// byte or a byte of 0x80 and above (a lead byte, a half-width kana). Control characters
// (Esc, Backspace, Tab, Enter, the Ctrl+letter characters such as Ctrl+C and Ctrl+V) are
// keys, not text: they leave the cell as it is.
bool TypesText(unsigned char ch);

// ---- layouts --------------------------------------------------------------------------

// The six children of the grid control in a client of `width` x `height`: the corner
// is as wide as the row header and as high as the column header; a hidden bar gives its
// room to the cell area and the header beside it, but each shown bar still leaves the
// other bar's thickness free at its end.
struct GridLayout {
    RECT corner, rowHeader, columnHeader, cells, vertical, horizontal;
};
struct GridSizes {
    int width, height;
    int rowHeaderWidth, columnHeaderHeight;
    bool verticalShown, horizontalShown;
    int verticalThickness, horizontalThickness;
};
GridLayout LayOutGrid(const GridSizes& s);

// The classic table's four panes and two bars for a control of W x H with the fixed
// width F and the fixed height T; v and h are the bars' own thicknesses.
struct ClassicLayout {
    RECT fixHeader, movableHeader, fixData, movableData, horizontal, vertical;
};
ClassicLayout LayOutClassic(int W, int H, int F, int T, int v, int h);

// ---- the column header under the pointer ----------------------------------------------

struct ColumnHit {
    int column = 0;        // 1-based column under x; 0 right of the last one
    int resizeTarget = 0;  // the column whose right edge x is on; 0 for none
};
// The columns of `widths` (all of them, the first starting at -minusWidth) at header
// x: a point within 5 pixels before a column's right edge arms that column, one within 5
// pixels after a left edge that lies right of 0 arms the column before it.
ColumnHit HitColumn(const std::vector<int>& widths, int minusWidth, int x);
// The width a resized column gets when its right edge is dragged to x (header pixels):
// the pointer's distance from the column's left edge, 2 when that is below 3.
int ResizedWidth(int x, int minusWidth, int columnLeft);

}  // namespace grid
