/*
 * Works out hit tests, scroll offsets and element sizes for the picture strips from plain numbers,
 * keeping no state.
 */
#include "imaging/StripSteps.h"

namespace strip {

int ColumnAt(const std::vector<int>& widths, int minusWidth, int x)
{
    // Widths 100 and 100 scrolled by 30 end at 70 and 170, so x = 70 falls in column 2.
    int right = -minusWidth;
    for (size_t i = 0; i < widths.size(); ++i) {
        right += widths[i];
        if (right > x) return static_cast<int>(i) + 1;
    }
    return 0;
}

int WidthBefore(const std::vector<int>& widths, int n)
{
    int sum = 0;
    for (int i = 1; i < n && i <= static_cast<int>(widths.size()); ++i)
        sum += widths[static_cast<size_t>(i) - 1];
    return sum;
}

int ElementWidthFor(int viewerHeight)
{
    if (viewerHeight <= 150) return 110;
    if (viewerHeight <= 250) return 150;
    return 210;
}

RECT PictureRectFor(int w)
{
    // The widths from ElementWidthFor, 110, 150 and 210, each reach their own case here; the
    // pictures keep about 4:3.
    if (w < 150) return RECT{5, 10, 5 + 100, 10 + 75};
    if (w < 200) return RECT{8, 10, 8 + 133, 10 + 100};
    return RECT{5, 10, 5 + 200, 10 + 150};
}

}  // namespace strip
