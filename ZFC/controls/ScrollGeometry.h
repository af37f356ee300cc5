// Inside the library only: the arithmetic of the framework's scroll bars, without a
// window. Positions run from the minimum (1) to the maximum; the thumb travels along the
// track between the two arrow buttons, and its length shrinks one pixel per position
// step down to 50 pixels.
#pragma once

#include <windows.h>

#include <climits>

namespace scroll {

constexpr int kMinThumb = 50;
constexpr int kFirstRepeatDelay = 150;  // ms: the first auto-repeat tick of an arrow

// Thumb length on a track of `range` pixels for the positions minimum..maximum.
int ThumbLength(int range, int minimum, int maximum);

// Where the thumb starts (offset from the bar's start) for `position`: after the small
// button (`buttonSize`), in proportion to position / maximum in single precision,
// pulled back so that it ends at the large button's start (`largeStart`) at the latest.
int ThumbOffset(int buttonSize, int range, int thumb, int position, int maximum, int largeStart);

// The position a thumb `offset` pixels into a travel of `movable` pixels stands for,
// within minimum..maximum; the minimum when the thumb cannot travel.
int PositionAt(int offset, int movable, int minimum, int maximum);

// Where a dragged thumb goes: the pointer less the small button and the point inside
// the thumb where the drag began; 1 or less snaps to 0, beyond the travel to its end.
int DragOffset(int pointer, int buttonSize, int clickInThumb, int movable);

// A track click on a horizontal bar moves the thumb half way towards the pointer: its
// new left edge.
int HalfWayLeft(int pointer, int thumbLeft, int thumbWidth);

// The next auto-repeat interval of a held arrow: 10 ms shorter, never below 10.
int NextRepeatDelay(int delay);

// `value` kept within minimum..maximum.
int Clamp(int value, int minimum, int maximum);

// The maximum a bar takes when it is set to `value`: 1 for 0 or less, else `value` cut to
// the bar's hard maximum. The bar then keeps its position within the new range.
int MaximumFor(int value, int hardMaximum = INT_MAX);

// A click on the track puts the thumb's start at the pointer, or its end when the pointer
// lies beyond the thumb: the thumb's new start.
int JumpStart(int pointer, int thumbStart, int thumbLength);

// A canvas bar whose add arrow is held at the maximum grows by one position per tick, up
// to its hard maximum, and the position follows by one move power.
struct Grown {
    int maximum;
    int position;
};
Grown GrowAtEnd(int position, int maximum, int movePower, int hardMaximum);

// Whether an arrow of direction `point` (32778 left, 32780 up: towards the minimum;
// 32779 right, 32781 down: towards the maximum) can still move the position.
bool ArrowCanMove(int point, int position, int minimum, int maximum);

// The first of `count` rectangles that holds `p`, right and bottom edges included (the
// rule of the canvas's hit tests); -1 when none does.
int PieceAt(const RECT* rects, int count, POINT p);

}  // namespace scroll
