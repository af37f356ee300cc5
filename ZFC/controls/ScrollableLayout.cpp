/*
 * Works out where bars, container and view go for the scrollable containers, from sizes alone.
 * LayOutPanel decides which bars are needed, then sizes the container and derives the maxima from
 * what is left. The client rectangle must start at 0, 0, since its right and bottom serve as width
 * and height.
 */
#include "controls/ScrollableLayout.h"

namespace scrollable {

PanelLayout LayOutPanel(const RECT& client, int viewWidth, int viewHeight, int barSize)
{
    PanelLayout out{};
    // Two pixels less leave a one-pixel margin on both sides of the container.
    int innerWidth = client.right - 2;
    int innerHeight = client.bottom - 2;
    int verticalWidth = 0;
    if (viewHeight > client.bottom - 2) {
        verticalWidth = barSize;
        innerWidth -= barSize;
        out.vertical = Place{client.right - barSize, 0, barSize, client.bottom};
    } else {
        out.vertical = Place{client.right, 0, 0, client.bottom};
    }
    // Judged against the whole client width, as the view's need of a horizontal bar does
    // not depend on the vertical one.
    if (viewWidth > client.right - 2) {
        innerHeight -= barSize;
        // The corner belongs to the vertical bar, which keeps the full height while the horizontal
        // one stops short of it.
        int width = client.right - (verticalWidth > 0 ? barSize : 0);
        out.horizontal = Place{client.left, client.bottom - barSize, width, barSize};
    } else {
        out.horizontal = Place{client.left, client.bottom, client.right, 0};
    }
    out.container = Place{client.left + 1, client.top + 1, innerWidth, innerHeight};
    // Needs the final inner sizes: client 200 x 100, view 300 x 150 and bars of 16 leave 182 x 82,
    // so the maxima are 69 and 119.
    out.verticalMaximum = viewHeight - innerHeight + 1;
    out.horizontalMaximum = viewWidth - innerWidth + 1;
    return out;
}

POINT ViewOrigin(const RECT& client, int viewWidth, int viewHeight, bool centre)
{
    POINT at{0, 0};
    if (centre && client.right >= viewWidth) at.x = client.right / 2 - viewWidth / 2;
    if (centre && client.bottom >= viewHeight) at.y = client.bottom / 2 - viewHeight / 2;
    return at;
}

Place ControlPlace(int width, int height, int down, int right, bool verticalShown,
                   int verticalWidth, bool horizontalShown, int horizontalHeight)
{
    int below = horizontalShown ? horizontalHeight : 0;
    // The distances cancel out at the far edges: width 200, height 100, down 30 and a 16-pixel
    // vertical bar alone give top -30 and height 130, still ending at 100 and at x = 184.
    if (verticalShown)
        return Place{1 - right, -down, width - verticalWidth - 1 + right, height + down - below};
    if (horizontalShown) return Place{1 - right, -down, width - 1 + right, height + down - below};
    return Place{1, 0, width - 1, height};
}

int BarMaximum(int difference, int minimum, bool otherShown, int otherThickness)
{
    if (difference <= 0) return minimum;
    // The other bar hides that many more pixels: difference 40, minimum 1 and thickness 16 give
    // 57.
    return difference + minimum + (otherShown ? otherThickness : 0);
}

}  // namespace scrollable
