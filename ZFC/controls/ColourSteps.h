// Inside the library only: the colour choosers' rules without a window: reading a
// colour text of the swatches ("r,g,b"), writing one, the 70 colours of the palette,
// and where the palette's swatches, area, label and more-colours chooser go.
#pragma once

#include <windows.h>

#include <array>
#include <string>

namespace colour {

// The parts of a colour text, each already cut to its low 8 bits.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};
// Splits at commas: red before the first, green between the first and the second, blue
// after the last; a missing part is 0 ("10,20" is red 10, blue 20; "12" is blue 12).
// Each part (its first 63 bytes) reads as a decimal integer with leading blanks and a
// sign; a value beyond the 32-bit range takes that range's end, so a huge one gives 255
// and a very negative one 0; every value keeps its low 8 bits. A null text is black.
Rgb ParseRGBs(const char* text);
COLORREF ToColour(const Rgb& rgb);
// "%d,%d,%d" of the colour's red, green and blue.
std::string RGBText(COLORREF colour);

// The palette: 7 rows of 10 colours, row by row.
constexpr int kRows = 7;
constexpr int kColumns = 10;
extern const std::array<COLORREF, kRows * kColumns> kPalette;

// A swatch of the palette: 15 x 15 at (5 + 16 column, 5 + 16 row) of the panel.
RECT SwatchRect(int row, int column);

// The panel's parts for a client area of `width` x `height`, each as x, y, width, height.
struct Place {
    int x, y, width, height;
};
struct PanelLayout {
    Place area;     // the swatches' drawing area
    Place chooser;  // the more-colours chooser, under the area
    Place label;    // its caption, right of the chooser
};
PanelLayout LayPanel(int width, int height);

}  // namespace colour
