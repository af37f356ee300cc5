/*
 * Makes drawing choices from plain values: the colours of a background box, a font size that fits,
 * and the DrawText flags of a cell.
 */
#include "elements/ElementRules.h"

#include "core/PaintState.h"

namespace elementrules {

BackColours ChooseBack(const Colorable& pen, const Colorable& back, bool enabled, bool selection,
                       bool focus, bool over)
{
    using paint::State;
    // The order is the priority: a disabled element under the pointer takes the disabled colours.
    State s = paint::FirstState({{State::Disabled, !enabled},
                                 {State::Selection, selection},
                                 {State::Focus, focus},
                                 {State::Over, over}});
    return BackColours{paint::ColourOf(pen, s), paint::ColourOf(back, s)};
}

// From size 12 with a text that first fits at 9, it tries 12, 11 and 10 and returns 9. Size 6 is
// returned without a test.
int FitPointSize(int size, const std::function<bool(int)>& tooWide)
{
    while (size > kSmallestFit && tooWide(size)) --size;
    return size;
}

int CellHorizontal(int hichi) { return hichi == DT_CENTER || hichi == DT_RIGHT ? hichi : DT_LEFT; }

int CellVertical(int vichi) { return vichi == DT_TOP || vichi == DT_BOTTOM ? vichi : DT_VCENTER; }

UINT CellTextFormat(UINT format)
{
    const int h = CellHorizontal(static_cast<int>(format & 0x3));
    // Both flags at once, 0xC, name no single place and become DT_VCENTER.
    const int v = CellVertical(static_cast<int>(format & 0xC));
    return static_cast<UINT>(h | v) | DT_SINGLELINE | DT_END_ELLIPSIS;
}

}  // namespace elementrules
