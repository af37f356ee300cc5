// Inside the library only: where the scrollable containers put their bars, their
// clipping container and the control they show, without a window.
//
// A scroll position p (from 1) shows the view moved p - 1 pixels up or left, so that
// position 1 shows its first pixel row and column and the maximum its last: the maximum
// is the overflow (view size less container size) plus 1.
#pragma once

#include <windows.h>

namespace scrollable {

// A window's place in its parent: left, top, width, height (as ZControl::Move takes it).
struct Place {
    int x;
    int y;
    int w;
    int h;
};

// ZScrollablePanelX: bars, container and the bars' maxima for a view of `viewWidth` by
// `viewHeight` in `client`. A bar that is not needed gets no thickness: the vertical one
// stands at the right edge 0 wide, the horizontal one at the bottom 0 high. The maxima
// are the values handed to the bars, whose own rules turn 0 or less into 1.
struct PanelLayout {
    Place vertical;
    Place horizontal;
    Place container;
    int verticalMaximum;
    int horizontalMaximum;
};
PanelLayout LayOutPanel(const RECT& client, int viewWidth, int viewHeight, int barSize);

// Where the view stands after a layout: centred in the client in each dimension where
// `centre` is asked and the view fits, else at 0.
POINT ViewOrigin(const RECT& client, int viewWidth, int viewHeight, bool centre);

// The view's left or top for a bar position.
inline int ScrolledTo(int position) { return -(position - 1); }

// ZScrollablePanel: the shown control's place for the panel's `width` and `height`, the
// scrolled distances `down` and `right`, and which bars show (with their thickness): its
// bottom-right corner stays at the bars, the distances extend it up and to the left.
Place ControlPlace(int width, int height, int down, int right, bool verticalShown,
                   int verticalWidth, bool horizontalShown, int horizontalHeight);

// ZScrollablePanel: the maximum of a bar for a control `difference` pixels larger than
// the visible area, plus the other bar's thickness while that bar shows; the minimum when
// nothing is hidden.
int BarMaximum(int difference, int minimum, bool otherShown, int otherThickness);

}  // namespace scrollable
