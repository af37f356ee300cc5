// Reading pixels back for checks and pictures: a rectangle of a DC or a window copied
// into memory at once, the check that an area shows one colour, and that two pictures
// are the same.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

// Pixels as 0x00RRGGBB, top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;
    COLORREF At(int x, int y) const;
};

// A copy of `area` of `dc` (window, memory or printer-compatible DC).
Pixels Capture(HDC dc, const RECT& area);
// A copy of the whole window, frame included, after it has painted everything pending (a
// window of another program once it has handed that paint to the display).
Pixels CaptureWindow(HWND hwnd);
// A child window as its program shows it (also another process's): its top-level window
// read whole and the child's part cut out of it.
Pixels CaptureChild(HWND child);
// How many pixels differ from the colour most of them have (the background): what is
// drawn on it.
int OffBackground(const Pixels& p);
// How strongly text stands out in `area` of the picture: the contrast ratio (relative
// luminances, 1 to 21) between the area's commonest colour, its ground, and the pixel
// that stands out the `nth` most (0: the strongest). Small text is drawn with one-pixel
// strokes that smoothing spreads over two pixels, so a low `nth` reads the text colour and
// a higher one how the strokes come out.
double InkContrast(const Pixels& p, const RECT& area, int nth);
// The contrast ratio (relative luminances, 1 to 21) of two colours.
double Contrast(COLORREF a, COLORREF b);
// The two pictures are the same, or where they differ: how many pixels, and the first.
testing::AssertionResult SamePixels(const Pixels& a, const Pixels& b);

// Every pixel of `area` (client coordinates of the window, which paints first; or
// coordinates of the DC) is `colour`, each channel within `tolerance`. On failure the
// message names the first pixel that differs, row by row, its colour and how many differ.
//     EXPECT_TRUE(AreaColour(bar.hwnd(), RECT{1, 1, 59, 10}, kDone));
testing::AssertionResult AreaColour(HWND hwnd, const RECT& area, COLORREF colour,
                                    int tolerance = 0);
testing::AssertionResult AreaColour(HDC dc, const RECT& area, COLORREF colour, int tolerance = 0);
