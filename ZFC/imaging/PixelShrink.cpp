#include "imaging/PixelShrink.h"

#include <algorithm>
#include <vector>

namespace pixels {
namespace {

// Where each of the `to` blocks starts along a side of `from` pixels, and where the last
// one ends: `to` + 1 edges.
std::vector<int> BlockEdges(int from, int to)
{
    std::vector<int> edges(static_cast<size_t>(to) + 1);
    for (int i = 0; i <= to; ++i)
        edges[static_cast<size_t>(i)] = static_cast<int>(static_cast<long long>(i) * from / to);
    return edges;
}

// The block's ends, one pixel at least and never past the side.
void BlockOf(const std::vector<int>& edges, int i, int side, int* begin, int* end)
{
    *begin = std::min(edges[static_cast<size_t>(i)], side - 1);
    *end = std::max(*begin + 1, edges[static_cast<size_t>(i) + 1]);
}

}  // namespace

void ShrinkByAverage(const uint32_t* src, int sw, int sh, uint32_t* dst, int dw, int dh)
{
    if (!src || !dst || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    const std::vector<int> xs = BlockEdges(sw, dw), ys = BlockEdges(sh, dh);
    for (int dy = 0; dy < dh; ++dy) {
        int y0, y1;
        BlockOf(ys, dy, sh, &y0, &y1);
        for (int dx = 0; dx < dw; ++dx) {
            int x0, x1;
            BlockOf(xs, dx, sw, &x0, &x1);
            uint64_t r = 0, g = 0, b = 0;
            for (int y = y0; y < y1; ++y) {
                const uint32_t* row = src + static_cast<size_t>(y) * sw;
                for (int x = x0; x < x1; ++x) {
                    r += (row[x] >> 16) & 0xFF;
                    g += (row[x] >> 8) & 0xFF;
                    b += row[x] & 0xFF;
                }
            }
            const uint64_t n = static_cast<uint64_t>(y1 - y0) * static_cast<uint64_t>(x1 - x0);
            dst[static_cast<size_t>(dy) * dw + dx] = static_cast<uint32_t>(
                ((r + n / 2) / n) << 16 | ((g + n / 2) / n) << 8 | ((b + n / 2) / n));
        }
    }
}

}  // namespace pixels
