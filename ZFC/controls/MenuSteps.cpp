/*
 * Computes menu heights, row positions and key steps from the groups alone, so that drawing and
 * input can share one set of numbers. LayRows yields the drawn rows, and ArrowKey is given the
 * last of them to choose between moving the highlight and scrolling.
 */
#include "controls/MenuSteps.h"

namespace menu {

int RecomendHeight(const std::vector<MenuGroup>& groups, int rowHeight, int rowPadding,
                   int topPadding)
{
    // With top padding 4, rows of 20, padding 2 and three items, one a separator: 4 + 3 * 22 + 2 =
    // 72.
    int height = topPadding;
    for (const MenuGroup& group : groups)
        for (const MenuData& item : group)
            height += rowHeight + rowPadding + (item.isSeparator ? rowPadding : 0);
    return height;
}

int TotalCount(const std::vector<MenuGroup>& groups)
{
    int count = 0;
    for (const MenuGroup& group : groups)
        count += static_cast<int>(group.size());
    return count;
}

int HoverRow(int y, int pitch) { return pitch > 0 ? y / pitch : 0; }

Layout LayRows(const std::vector<MenuGroup>& groups, int startRow, int top, int rowHeight,
               int rowPadding, int bottom)
{
    Layout out;
    int y = top;
    int index = 0;
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
        // Starts again for each group, so `startRow` hides leading items in every group, not just
        // the first.
        int skipped = 0;
        int last = 0;
        for (int k = 0; k < static_cast<int>(groups[g].size()); ++k) {
            if (y >= bottom) return out;
            out.lastRow = last;
            if (skipped < startRow) {
                ++skipped;
                continue;
            }
            Row row{g, k, index, y, -1};
            y += rowHeight + rowPadding;
            ++index;
            if (groups[g][k].isSeparator) {
                // From top 4 with rows of 20 and padding 2, the line lies at 26 and the next row
                // starts at 28.
                row.lineY = y;
                y += rowPadding;
            }
            out.rows.push_back(row);
            if (y >= bottom) return out;
            ++skipped;
            ++last;
        }
    }
    return out;
}

Key ArrowKey(bool down, int movingRow, int lastDrawn, int total, bool scrollShown)
{
    if (!down) {
        if (movingRow > 0) return Key{movingRow - 1, 0};
        return Key{movingRow, scrollShown ? -1 : 0};
    }
    // With `lastDrawn` 4 of 10 items, Down on row 4 keeps the row and asks for a scroll of 1.
    if (movingRow < lastDrawn && movingRow < total - 1) return Key{movingRow + 1, 0};
    return Key{movingRow, scrollShown ? 1 : 0};
}

}  // namespace menu
