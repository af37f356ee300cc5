// Inside the library only: the numbers behind the busy indicators, without windows. The
// fades of the shadow panel and the loading pop-ups (one timer tick at a time, or the
// whole run a worker thread posts), the spinner's geometry and arc shades, the dots and
// bar of the older loading pop-up, and where the loading pop-ups place their parts.
#pragma once

#include <windows.h>

#include <array>
#include <vector>

namespace busy {

// One tick of a fade timer: the alpha applied to the layered window, the alpha stored
// afterwards, and whether the timer is to be killed.
struct FadeStep {
    int applied;
    int alpha;
    bool done;
};

// Doubles the alpha; when the double would pass the maximum the maximum is applied and
// stored and the fade ends (so an alpha already above the maximum drops to it).
FadeStep FadeInStep(int alpha, int maxAlpha);
// Quarters the alpha; below 3 the window goes fully transparent (0 applied), the stored
// alpha goes back to 1, the resting value a fade-in doubles from, and the fade ends.
FadeStep FadeOutStep(int alpha);

// The alphas a loading pop-up's animation thread posts for its fade-in: 2A, 4A, 8A ...
// while at most the maximum, then the maximum. An alpha below 1 counts as 1, so the
// doubling always ends.
std::vector<int> ThreadFadeIn(int alpha, int maxAlpha);
// The alphas of its fade-out from the maximum: quartered while above 2, then 0.
std::vector<int> ThreadFadeOut(int maxAlpha);

// Where the spinner draws its arcs in a client area of width x height.
struct SpinnerGeometry {
    int diameter;    // the arcs' circle, 6 pixels in from each side when there is room
    float penWidth;  // a tenth of the diameter, kept between 3 and 6
    int left;        // the circle's square, centred
    int top;
};

constexpr int kSpinnerArcs = 12;
constexpr int kSpinnerArcStep = 30;   // degrees between the starts of two arcs
constexpr int kSpinnerArcSweep = 21;  // degrees each arc covers

SpinnerGeometry SpinnerLayout(int width, int height);
// Opacity of arc i (0 leads): 250 down to 30 in equal steps.
int SpinnerArcAlpha(int i);
// The rotation after one tick, kept in 0..359.
int SpinnerNextAngle(int angle, int step);

// The older loading pop-up's bar: the position after one pass of its thread, for a bar
// whose cycle is `span` passes long (twice the bar's width), and the dots that follow the
// caption at that position.
int WaitBarNext(int position, int span);
const char* WaitDots(int position, int span);

// The nine dots of the dotted loading pop-up, in screen coordinates, for a pop-up at
// (x, y) whose client area is w x h: 0, 1, 2 along the top, 3 and 4 down the right,
// 5 below 1 and 6 below 0 on the bottom row, 7 below 0 in the middle row (a ring around
// the centre cell), and 8 the 150 x 150 backdrop at the corner.
std::array<RECT, 9> DotRingLayout(int x, int y, int w, int h);

// The parts of the loading pop-up in a client area of w x h; a button that is not shown
// gets an empty rectangle at 0, 0.
struct LoadingLayout {
    RECT bar;
    RECT comment;
    RECT cancel;
    RECT minimise;
};
LoadingLayout LoadingPopupLayout(int w, int h, bool cancel, bool minimise);

}  // namespace busy
