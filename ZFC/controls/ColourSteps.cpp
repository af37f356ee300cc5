/*
 * Turns colour texts into colours and back, and computes where the palette panel's parts go.
 * ParseRGBs and RGBText handle the text form; the layout functions work purely from their
 * arguments.
 */
#include "controls/ColourSteps.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "ZSjisText.h"

namespace colour {
namespace {
constexpr size_t kPartMax = 63;

// Limits to the int range first, then keeps the low 8 bits: 300 gives 44 and -1 gives 255. An
// empty part reads as 0.
int LowByte(const std::string& part)
{
    long long value = std::strtoll(part.c_str(), nullptr, 10);  // overflow: the type's end
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return static_cast<int>(static_cast<unsigned long long>(value) & 0xFF);
}
}  // namespace

Rgb ParseRGBs(const char* text)
{
    Rgb rgb;
    if (!text) return rgb;
    std::string part;
    int commas = 0;
    for (const char* p = text; *p; p = sjis::Next(p)) {
        size_t len = sjis::CharLen(p);
        if (*p == ',') {
            // Commas after the second merely discard the part before them, so "1,2,3,4" gives red
            // 1, green 2 and blue 4.
            if (commas == 0) rgb.red = LowByte(part);
            if (commas == 1) rgb.green = LowByte(part);
            ++commas;
            part.clear();
        } else if (part.size() + len <= kPartMax) {
            part.append(p, len);
        }
    }
    rgb.blue = LowByte(part);
    return rgb;
}

COLORREF ToColour(const Rgb& rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

std::string RGBText(COLORREF colour)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d", GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    return text;
}

// clang-format off
const std::array<COLORREF, kRows * kColumns> kPalette = {
    0xFFFFFF, 0x000000, 0xFFECEE, 0x7D491F, 0xBD814F, 0x4D50C0, 0x59BB9B, 0xA26480, 0xC6AC4B, 0x4696F7,
    0xF2F2F2, 0x7F7F7F, 0xC3D9DD, 0xF0D9C6, 0xF1E5DB, 0xDBDCF2, 0xDDF1EB, 0xECE0E5, 0xF3EEDB, 0xDAEAFD,
    0xD8D8D8, 0x595959, 0x97BDC4, 0xE2B38D, 0xE4CCB8, 0xB7B9E5, 0xBCE3D7, 0xD9C1CC, 0xE8DDB7, 0xB5D5FB,
    0xBFBFBF, 0x3F3F3F, 0x538993, 0xD48D54, 0xD7B395, 0x9496D9, 0x9BD6C3, 0xC7A2B2, 0xDCCD92, 0x8FC0FA,
    0xA5A5A5, 0x262626, 0x294449, 0x5D3617, 0x926036, 0x343795, 0x3C9276, 0x7A495F, 0x9B8531, 0x096CE3,
    0x7F7F7F, 0x0C0C0C, 0x101B1D, 0x3E240F, 0x614024, 0x232463, 0x28614F, 0x51313F, 0x675820, 0x064897,
    0x064897, 0x0000FF, 0x00C0FF, 0x00FFFF, 0x50D092, 0x50B000, 0xF0B000, 0xC07000, 0x602000, 0xA03070,
};
// clang-format on

RECT SwatchRect(int row, int column)
{
    // A step of 16 with a size of 15 leaves a one-pixel gap. Row 6, column 9 starts at (149, 101)
    // and ends at (164, 116).
    const int x = 5 + 16 * column;
    const int y = 5 + 16 * row;
    return RECT{x, y, x + 15, y + 15};
}

PanelLayout LayPanel(int width, int height)
{
    PanelLayout out{};
    // For 200 x 150 the area is 198 x 125 at (1, 1), the chooser sits at (2, 127), and the label
    // starts at x 22 with width 177, ending one pixel short of the right edge.
    out.area = Place{1, 1, width - 2, height - 25};
    out.chooser = Place{2, height - 23, 20, 20};
    const int labelLeft = out.chooser.x + out.chooser.width;
    out.label = Place{labelLeft, height - 25, width - labelLeft - 1, 24};
    return out;
}

}  // namespace colour
