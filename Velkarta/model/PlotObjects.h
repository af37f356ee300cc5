// The seam between a plot area and the drawn objects of its chart (high/low marks, day
// counts, price ranges, straight lines, texts, memos with their list, their painting,
// the in-place text editor and the undo history). The plot area owns the pointer: it
// finds the bar under it, tracks the crosshair and the value/time measure itself, and
// calls this interface where a tool reaches the objects. The drawn-object layer
// implements it over its object list; a plot area without one draws no objects and its
// tools 3 to 8 place nothing.
//
// Periods of the plot's calls:
// - Paint: the full repaint paints the shown objects dated within the visible bars.
// - Hover: a pointer move with tool 9 (any object), 7 (texts) or 8 (memos) highlights the
//   object under the pointer; ClearHover forgets it (a load, Delete).
// - Press: a button press with tools 3 to 9 on a bar: selection (Ctrl keeps the others
//   selected), the first and second clicks of tools 4 to 7, placing tools 3 and 8, the
//   memo and text editing; the answer says what the plot area reports and repaints.
// - Track: a pointer move of tools 4 to 6 while one is in progress (`drawing_bl`).
// - DeleteSelected: the Delete key hides the selected objects.
#pragma once

#include <windows.h>

struct GraphStyle;
class KeisenElm;

// Where the pointer is on the plot: its point, the bar under it, and the price at its row.
struct PlotPointer {
    int x = 0;
    int y = 0;
    KeisenElm* bar = nullptr;
    double price = 0;
    bool ctrl = false;
};

// What the plot area does after a press: the notice to its listener (0 none, 138 an
// object was placed or changed, 147 a memo was clicked with the memo tool) and whether
// the chart is repainted fully.
struct PlotPressResult {
    int notice = 0;
    bool repaint = false;
};

class PlotObjects {
public:
    virtual ~PlotObjects() = default;

    // Paints the shown objects dated between the first and the last visible bar (or
    // spanning them) into the back buffer `dc` of client size `client`.
    virtual void Paint(HDC dc, const RECT& client, GraphStyle* style, KeisenElm* firstVisible,
                       KeisenElm* lastVisible) = 0;
    // Highlights the first visible object of the tool's kind under (x, y); true when one is
    // hovered now.
    virtual bool Hover(HDC dc, const RECT& client, GraphStyle* style, int tool, int x, int y) = 0;
    virtual bool HasHovered() = 0;
    virtual void ClearHover() = 0;
    virtual PlotPressResult Press(int tool, const PlotPointer& at, GraphStyle* style) = 0;
    // Moves the object in progress of tool 4, 5 or 6 to the pointer and paints it.
    virtual void Track(HDC dc, const RECT& client, GraphStyle* style, int tool, const PlotPointer& at) = 0;
    virtual void DeleteSelected() = 0;
};
