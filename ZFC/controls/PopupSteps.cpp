/*
 * Computes single steps and placements for pop-ups as plain arithmetic, keeping no state between
 * calls. The caller stores the returned rolled or animated value, moves its window to the returned
 * place and passes both back on the next tick until `done` is set. The list functions are
 * independent of the steps and of one another.
 */
#include "controls/PopupSteps.h"

#include <algorithm>

namespace popup {

Roll RollStep(int windowHeight, int rolled, int maximum, int anchorY, bool upwards)
{
    // The margin ends a roll that halving alone could not: towards 100 it goes 50, 75, 87, 93, 96,
    // 98, 99, and then half of 1 rounds to 0.
    if (windowHeight > maximum - 2)
        return Roll{0, upwards ? anchorY - maximum : anchorY, maximum, true};
    rolled += (maximum - rolled) / 2;
    return Roll{rolled, upwards ? anchorY - rolled : anchorY, rolled, false};
}

int ScrollMaximum(int items, int rowHeight, int height)
{
    if (rowHeight <= 0 || height >= items * rowHeight) return 0;
    // A partly visible row counts as hidden: 10 rows of 20 in 90 pixels show 4 whole ones, so 6
    // are hidden and the result is 7.
    int hidden = items - height / rowHeight;
    return hidden < 0 ? 1 : hidden + 1;
}

ListPlace PlaceList(int wanted, int rowHeight, int fieldTop, int fieldBottom, int workTop, int workBottom,
                    bool preferUp)
{
    const int above = fieldTop - workTop;
    const int below = workBottom - fieldBottom;
    const int preferred = preferUp ? above : below;
    const int other = preferUp ? below : above;
    if (wanted <= preferred) return ListPlace{preferUp, wanted};
    if (wanted <= other) return ListPlace{!preferUp, wanted};
    // Equal room keeps the preferred side.
    const bool up = other > preferred ? !preferUp : preferUp;
    const int room = std::max(preferred, other);
    const int row = rowHeight > 0 ? rowHeight : 1;
    // Room for 130 pixels with rows of 20 gives 120; the inner maximum keeps one row even when the
    // room is smaller or negative.
    return ListPlace{up, std::min(wanted, std::max(row, room / row * row))};
}

int StartRowShowing(int current, int items, int visible)
{
    if (current < 0 || visible <= 0 || current < visible) return 0;
    const int last = std::max(0, items - visible);
    // Item 12 of 20 with 5 visible starts at row 10; item 19 would give 17 and is held at 15, so
    // no blank rows follow the last.
    return std::clamp(current - visible / 2, 0, last);
}

std::string JoinTicked(const std::vector<std::string>& ticked, size_t limit)
{
    std::string joined;
    for (const std::string& text : ticked) {
        std::string piece = joined.empty() ? text : "," + text;
        if (joined.size() + piece.size() < limit) joined += piece;
    }
    return joined;
}

Fold UnfoldStep(int windowWidth, int animated, int full, int left)
{
    if (windowWidth > full - 2) return Fold{0, left, full, true};
    animated += (full - animated) / 2;
    // Half the missing width goes to the left, which keeps the centre still: full 100 at left 10
    // first gives width 50 at left 35, centred on 60 both times.
    return Fold{animated, left + (full - animated) / 2, animated, false};
}

Fold FoldStep(int windowLeft, int windowWidth, int restLeft)
{
    if (windowWidth < 2) return Fold{0, restLeft, 0, true};
    int half = windowWidth / 2;
    return Fold{half, windowLeft + half / 2, half, false};
}

}  // namespace popup
