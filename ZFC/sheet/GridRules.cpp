/*
 * Works out, from plain numbers and strings, what a grid cell shows, where the child windows go
 * and which column edge a pointer arms. The text functions step through Shift-JIS by whole
 * characters, so a double-byte character is kept or dropped as a unit. No function keeps state
 * between calls, so their order is free.
 */
#include "sheet/GridRules.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ZSjisText.h"

namespace grid {

std::string Fit(const char* text, size_t max)
{
    if (!text) return {};
    const char* p = text;
    while (*p) {
        size_t n = sjis::CharLen(p);
        // Stops before a character that would cross the limit: with max 3 and two double-byte
        // characters, the second would need 4 bytes, so 2 are returned.
        if (static_cast<size_t>(p - text) + n > max) break;
        p += n;
    }
    return std::string(text, p);
}

std::string ShownNumber(const char* text, int min, int max)
{
    if (!text || !*text) return {};
    int n = std::atoi(text);
    if (n > max) n = max;
    // Applied last, so min wins should it ever exceed max.
    if (n < min) n = min;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", n);
    return buffer;
}

std::string SingleByteOnly(const char* text)
{
    std::string out;
    for (const char* p = text; p && *p; p = sjis::Next(p))
        if (sjis::CharLen(p) == 1) out += *p;
    return out;
}

bool TypesText(unsigned char ch) { return ch >= 0x20 && ch != 0x7F; }

GridLayout LayOutGrid(const GridSizes& s)
{
    const int x = s.rowHeaderWidth;
    const int y = s.columnHeaderHeight;
    const int v = s.verticalShown ? s.verticalThickness : 0;
    const int h = s.horizontalShown ? s.horizontalThickness : 0;
    GridLayout l{};
    l.corner = {0, 0, x, y};
    l.rowHeader = {0, y, x, s.height - h};
    l.columnHeader = {x, 0, s.width - v, y};
    l.cells = {x, y, s.width - v, s.height - h};
    l.vertical = {s.width - s.verticalThickness, 0, s.width, s.height - s.horizontalThickness};
    l.horizontal = {0, s.height - s.horizontalThickness, s.width - s.verticalThickness, s.height};
    return l;
}

ClassicLayout LayOutClassic(int W, int H, int F, int T, int v, int h)
{
    constexpr int kBar = 17;  // the room kept for a scroll bar
    ClassicLayout l{};
    l.fixHeader = {0, 0, F, T};
    l.movableHeader = {F, 0, W - kBar, T};
    l.fixData = {0, T, F, H - kBar};
    l.movableData = {F, T, W - kBar, H - kBar};
    l.horizontal = {F, H - h + 1, W - v, H + 1};
    l.vertical = {W - v + 1, T, W + 1, H - h};
    return l;
}

ColumnHit HitColumn(const std::vector<int>& widths, int minusWidth, int x)
{
    ColumnHit hit;
    int left = -minusWidth;
    for (size_t i = 0; i < widths.size(); ++i) {
        const int right = left + widths[i];
        // Widths 50 and 60, nothing scrolled, x = 52: column 2 spans 50 to 110, and 52 < 55 arms
        // column 1.
        if (right > x) {
            hit.column = static_cast<int>(i) + 1;
            if (right - 5 < x)
                hit.resizeTarget = hit.column;
            else if (x < left + 5 && left > 0)
                hit.resizeTarget = hit.column - 1;
            return hit;
        }
        left = right;
    }
    return hit;
}

int ResizedWidth(int x, int minusWidth, int columnLeft)
{
    int w = x + minusWidth - columnLeft;
    // A pointer left of the column gives a negative w, which also becomes 2, so the column keeps a
    // visible sliver.
    return w < 3 ? 2 : w;
}

}  // namespace grid
