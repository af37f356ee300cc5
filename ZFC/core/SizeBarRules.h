// Inside the library only: the arithmetic of the size bars that resize a borderless
// window from its edges, without a window. Screen coordinates throughout; a placement is
// left, top, width and height.
//
// Each bar is divided along its length into three zones: the 15 pixels at either end act
// as the window's corners, the rest as its edge. The zone a press falls in decides what
// the drag changes for the whole drag.
#pragma once

#include <windows.h>

namespace sizebar {

constexpr int kCornerSize = 15;
constexpr int kMinimum = 200;  // the smallest width and height a drag leaves

// Zone codes: a left or right bar's top end, middle, bottom end; a top or bottom bar's
// left end, middle, right end. 0 is no zone.
constexpr int kSideStart = 32886;
constexpr int kSideMiddle = 32887;
constexpr int kSideEnd = 32888;
constexpr int kEdgeStart = 32889;
constexpr int kEdgeMiddle = 32890;
constexpr int kEdgeEnd = 32891;

enum class Edge { Left, Right, Top, Bottom };

// The zone at `along` (y on a left or right bar, x on a top or bottom bar) of a bar
// `length` long: below `corner` the start, above length - corner the end, else the
// middle (so pixel 15 already belongs to the middle).
int ZoneAt(Edge edge, int along, int length, int corner = kCornerSize);

struct Placement {
    int left;
    int top;
    int width;
    int height;
};

// The placement a drag of `edge`'s bar in `zone` asks for with the pointer at `p`, for
// the window's current rectangle `window`. The left and right bars measure the window's
// height from themselves (`barHeight`): they span the whole client height. False for a
// zone the bar does not have.
bool Resized(Edge edge, int zone, POINT p, const RECT& window, int barHeight, Placement* out);

// The placement kept at least kMinimum wide and high, its left and top edges pulled
// back so that the window's right and bottom edges stay where they are.
Placement Clamped(Placement p, const RECT& window);

}  // namespace sizebar
