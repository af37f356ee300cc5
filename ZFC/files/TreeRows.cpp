/*
 * Computes the corners of a row's expand mark from its indent and top.
 */
#include "files/TreeRows.h"

namespace treerows {

Mark MarkPoints(int x, int y, bool open)
{
    if (open) return {{{x + 11, y + 9}, {x + 11, y + 15}, {x + 5, y + 15}}};
    return {{{x + 7, y + 7}, {x + 11, y + 11}, {x + 7, y + 15}}};
}

}  // namespace treerows
