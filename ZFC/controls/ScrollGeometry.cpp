/*
 * Converts between scroll positions and pixels and decides how positions, ranges and repeat delays
 * change, without keeping state. ThumbLength comes first, since ThumbOffset needs its result to
 * place the thumb; DragOffset and PositionAt go the other way, from pointer to thumb offset to
 * position. MaximumFor and Clamp hold the values in range.
 */
#include "controls/ScrollGeometry.h"

namespace scroll {

int ThumbLength(int range, int minimum, int maximum)
{
    // On a 200-pixel track, positions 1 to 101 give a thumb of 100; 1 to 181 would give 20 and is
    // raised to 50.
    int length = range - (maximum - minimum);
    return length < kMinThumb ? kMinThumb : length;
}

int ThumbOffset(int buttonSize, int range, int thumb, int position, int maximum, int largeStart)
{
    // The maximum must not be 0 here. With button 20, range 200, thumb 100 and position 51 of 101,
    // the offset is 20 + 50 = 70.
    float ratio = static_cast<float>(position) / static_cast<float>(maximum);
    int offset = buttonSize + static_cast<int>(static_cast<float>(range - thumb) * ratio);
    if (offset + thumb > largeStart) offset = largeStart - thumb;
    return offset;
}

int PositionAt(int offset, int movable, int minimum, int maximum)
{
    if (movable <= 0) return minimum;
    float ratio = static_cast<float>(offset) / static_cast<float>(movable);
    // The fraction is cut off: offset 50 of 100 with maximum 101 gives 50. Offset 0 gives 0, which
    // Clamp lifts to the minimum.
    return Clamp(static_cast<int>(static_cast<float>(maximum) * ratio), minimum, maximum);
}

int DragOffset(int pointer, int buttonSize, int clickInThumb, int movable)
{
    int offset = pointer - buttonSize - clickInThumb;
    if (offset <= 1) return 0;
    return offset > movable ? movable : offset;
}

int HalfWayLeft(int pointer, int thumbLeft, int thumbWidth)
{
    int right = thumbLeft + thumbWidth;
    // Measured from the thumb edge nearer the pointer, and negative to its left: a thumb at 100,
    // 50 wide, goes to 150 for pointer 250 and to 70 for pointer 40.
    int distance = pointer > right ? pointer - right : pointer - thumbLeft;
    return thumbLeft + distance / 2;
}

int NextRepeatDelay(int delay) { return delay - 10 <= 10 ? 10 : delay - 10; }

int Clamp(int value, int minimum, int maximum)
{
    if (value < minimum) return minimum;
    return value > maximum ? maximum : value;
}

int MaximumFor(int value, int hardMaximum)
{
    if (value <= 0) return 1;
    return value > hardMaximum ? hardMaximum : value;
}

int JumpStart(int pointer, int thumbStart, int thumbLength)
{
    return pointer > thumbStart + thumbLength ? pointer - thumbLength : pointer;
}

Grown GrowAtEnd(int position, int maximum, int movePower, int hardMaximum)
{
    // Compared before adding, so a maximum of INT_MAX is not incremented past the int range.
    int grown = maximum < hardMaximum ? MaximumFor(maximum + 1, hardMaximum) : hardMaximum;
    // Summed in 64 bits so that a large move power cannot overflow before the cut to the new
    // maximum.
    long long next = static_cast<long long>(position) + movePower;
    return Grown{grown, next > grown ? grown : static_cast<int>(next)};
}

bool ArrowCanMove(int point, int position, int minimum, int maximum)
{
    switch (point) {
    case 32778:
    case 32780: return position > minimum;
    case 32779:
    case 32781: return position < maximum;
    default: return false;
    }
}

int PieceAt(const RECT* rects, int count, POINT p)
{
    for (int i = 0; i < count; ++i) {
        const RECT& r = rects[i];
        // With both edges included, neighbouring rectangles can share a pixel line; the lower
        // index wins there.
        if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom) return i;
    }
    return -1;
}

}  // namespace scroll
