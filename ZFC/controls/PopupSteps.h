// Inside the library only: the step tables of the pop-ups, without a window: the
// roll-down of list pop-ups (timer 32894), where a list opens on the screen and the row
// it opens at, the scroll range of a list that does not fit,
// the joined text of a check list, and the unfolding and folding of explanation pop-ups
// (timers 32892 and 32893).
#pragma once

#include <string>
#include <vector>

namespace popup {

// One tick of a roll-down towards `maximum` pixels. Once the window is within a pixel
// of the target it takes the full height and the roll ends; before that the rolled
// height grows by half the rest (rounded toward zero). `top` keeps the anchor at the
// top, or at the bottom when the pop-up opens upwards.
struct Roll {
    int rolled;  // the rolled height to keep for the next tick (0 once done)
    int top;     // where the window goes
    int height;  // and its height
    bool done;   // the timer stops
};
Roll RollStep(int windowHeight, int rolled, int maximum, int anchorY, bool upwards);

// The largest scroll position of a list of `items` rows of `rowHeight` in `height`
// pixels: rows that do not fit + 1 (at least 1); 0 when every row fits and no bar shows.
int ScrollMaximum(int items, int rowHeight, int height);

// Where a list `wanted` pixels high opens by a field that runs from `fieldTop` to
// `fieldBottom` on a screen whose work area runs from `workTop` to `workBottom`: on the
// side it prefers when it fits there, else on the other side when it fits there, else on
// the side with more room, cut to the whole rows of `rowHeight` that room holds (one row
// at least), so that the list scrolls instead of running off the screen.
struct ListPlace {
    bool upwards;  // it opens above the field
    int height;    // its height
};
ListPlace PlaceList(int wanted, int rowHeight, int fieldTop, int fieldBottom, int workTop, int workBottom,
                    bool preferUp);

// The first row a list of `items` rows, `visible` of them shown, starts at so that item
// `current` (-1: none) shows: 0 while it shows from the top, else the item in the
// middle of the rows shown, as far as the list reaches.
int StartRowShowing(int current, int items, int visible);

// The texts of ticked items joined with ",", in list order; a piece (a text, with its
// comma after the first) is added only while the result stays shorter than `limit`
// bytes, and later, shorter pieces are still tried.
std::string JoinTicked(const std::vector<std::string>& ticked, size_t limit = 128);

// One step of an explanation pop-up unfolding from its centre line to `full` pixels, or
// folding back towards it.
struct Fold {
    int animated;  // the animated width to keep (0 once done)
    int left;      // where the window goes
    int width;     // and its width
    bool done;     // the timer stops
};
// Unfolding: the window is `windowWidth` wide now; its final left edge is `left`.
Fold UnfoldStep(int windowWidth, int animated, int full, int left);
// Folding: the window stands at `windowLeft`, `windowWidth` wide; once narrower than 2
// it goes to `restLeft` with width 0.
Fold FoldStep(int windowLeft, int windowWidth, int restLeft);

}  // namespace popup
