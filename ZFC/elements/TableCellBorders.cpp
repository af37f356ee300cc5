#include "elements/TableCellBorders.h"

namespace tablecell {

namespace {
// A side wider than 2 pixels turns the shared correction to -1 for itself and the
// sides drawn after it.
void Correct(const Side& s, int* c)
{
    if (s.line && s.width > 2)
        *c = -1;
}

Segment Vertical(int x, const RECT& r) { return {true, {x, r.top - 1}, {x, r.bottom}}; }
Segment Horizontal(int y, const RECT& r) { return {true, {r.left - 1, y}, {r.right, y}}; }
}  // namespace

BorderLines PlaceBorders(const BorderInput& in)
{
    BorderLines out;
    const RECT& r = in.draw;
    int c = 0;
    Correct(in.left, &c);
    if (in.left.line) {
        int x = in.leftNeighbourRight ? *in.leftNeighbourRight : r.left - 1;
        out.left = Vertical(x + c, r);
    }
    Correct(in.top, &c);
    if (in.top.line) {
        int y = in.topNeighbourBottom ? *in.topNeighbourBottom : r.top - 1;
        out.top = Horizontal(y + c, r);
    }
    Correct(in.right, &c);
    if (in.right.line)
        out.right = Vertical(r.right + c, r);
    Correct(in.bottom, &c);
    if (in.bottom.line)
        out.bottom = Horizontal(r.bottom + c, r);
    return out;
}

}  // namespace tablecell
