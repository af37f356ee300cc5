/*
 * Turns sizes and points into rectangles, with no window and no stored state, so callers pass
 * current measurements each time and move or draw from the result. Sizes are not clamped: a client
 * area smaller than its bars gives negative widths or heights.
 */
#include "core/ChromeLayout.h"

namespace chrome {

Frame FrameLayout(int width, int height, int bar, int titleHeight)
{
    Frame f;
    const int inner = width - 2 * bar;
    f.left = {0, 0, bar, height};
    f.right = {width - bar, 0, bar, height};
    f.top = {bar, 0, inner, bar};
    f.bottom = {bar, height - bar, inner, bar};
    f.title = {bar, bar, inner, titleHeight};
    // For height 200, bar 1 and title 32, the content starts at 33 and is 166 high.
    f.content = {bar, bar + titleHeight, inner, height - 2 * bar - titleHeight};
    return f;
}

TitleItems TitleItemLayout(int width)
{
    constexpr int kW = 40, kH = 28, kY = 2;
    TitleItems items;
    items.minimum = {width - 122, kY, kW, kH};
    items.maximum = {width - 82, kY, kW, kH};
    items.restore = items.maximum;
    items.close = {width - 42, kY, kW, kH};
    return items;
}

bool StrictlyInside(const RECT& r, POINT p)
{
    return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}

POINT DragCorner(POINT pointerOnScreen, POINT grab)
{
    return POINT{pointerOnScreen.x - grab.x, pointerOnScreen.y - grab.y};
}

HistoryLayout LayOutHistory(int count, int topRow, int firstTop, int rowHeight, int left, int right,
                            int clientBottom)
{
    HistoryLayout out;
    out.contentBottom = firstTop + (count > 0 ? count * rowHeight : 0);
    out.fits = count <= 0 || out.contentBottom <= clientBottom;
    // Rows that all fit are shown from the first, whatever row the bar had reached.
    const int from = out.fits || topRow < 0 ? 0 : topRow;
    int top = firstTop;
    for (int i = from; i < count; ++i) {
        RECT slot{left, top, right, top + rowHeight};
        // Only whole rows are kept: from 30 with rows of 20 and a bottom at 95, slots end at 50,
        // 70 and 90, and the one ending at 110 is dropped.
        if (slot.bottom > clientBottom) break;
        out.rows.push_back({i, slot});
        top += rowHeight;
    }
    return out;
}

}  // namespace chrome
