// Averaging a picture down: what a one-pixel line, a single dot and plain areas become.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imaging/PixelShrink.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kEdge = 0xC6C6C6;

struct Picture {
    int width, height;
    std::vector<uint32_t> px;
    Picture(int w, int h, uint32_t fill) : width(w), height(h), px(size_t(w) * h, fill) {}
    uint32_t& At(int x, int y) { return px[size_t(y) * width + x]; }
};

Picture Shrunk(const Picture& from, int w, int h)
{
    Picture to(w, h, 0x123456);
    pixels::ShrinkByAverage(from.px.data(), from.width, from.height, to.px.data(), w, h);
    return to;
}

// How much darker than white a picture is, summed over its pixels and channels.
uint64_t Ink(const Picture& p)
{
    uint64_t n = 0;
    for (uint32_t c : p.px) n += 3 * 0xFF - ((c >> 16) & 0xFF) - ((c >> 8) & 0xFF) - (c & 0xFF);
    return n;
}

TEST(PixelShrink, APaperEdgeOnTheLastColumnAndRowStaysAtEveryZoom)
{
    // An A4 page at 96 dpi has an odd width: halving by dropping columns loses the last.
    Picture page(793, 1122, kWhite);
    for (int y = 0; y < page.height; ++y) page.At(page.width - 1, y) = page.At(0, y) = kEdge;
    for (int x = 0; x < page.width; ++x) page.At(x, page.height - 1) = page.At(x, 0) = kEdge;
    for (float zoom : {0.5f, 0.7f, 0.33f}) {
        const int w = int(page.width * zoom), h = int(page.height * zoom);
        Picture small = Shrunk(page, w, h);
        SCOPED_TRACE(zoom);
        for (auto [x, y] : {std::pair{0, h / 2}, {w - 1, h / 2}, {w / 2, 0}, {w / 2, h - 1}})
            EXPECT_LT(small.At(x, y) & 0xFF, 0xFFu) << x << "," << y;
        EXPECT_EQ(small.At(w / 2, h / 2), kWhite);
    }
}

TEST(PixelShrink, EachSourcePixelCountsOnceWhateverTheSizes)
{
    struct Case {
        int sw, sh, dw, dh;
    } cases[] = {{10, 10, 5, 5}, {10, 10, 3, 3}, {793, 40, 396, 20}, {7, 5, 7, 5}, {9, 9, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh);
        for (auto [x, y] : {std::pair{0, 0}, {c.sw - 1, c.sh - 1}, {c.sw / 2, c.sh / 3}}) {
            Picture dot(c.sw, c.sh, kWhite);
            dot.At(x, y) = 0;
            const Picture small = Shrunk(dot, c.dw, c.dh);
            int touched = 0;
            for (uint32_t p : small.px) touched += p != kWhite;
            EXPECT_EQ(touched, 1) << "the dot at " << x << "," << y << " lands in one pixel";
        }
    }
}

TEST(PixelShrink, AreasKeepTheirColourAndTwoByTwoBlocksAverage)
{
    Picture plain(40, 30, 0x336699);
    for (uint32_t p : Shrunk(plain, 13, 7).px) EXPECT_EQ(p, 0x336699u);

    Picture checks(4, 2, 0);
    checks.At(0, 0) = checks.At(1, 1) = 0xFFFFFF;  // a block of two white, two black
    checks.At(2, 0) = 0x400000;
    checks.At(3, 1) = 0x000040;
    const Picture half = Shrunk(checks, 2, 1);
    EXPECT_EQ(half.px[0], 0x808080u);  // 510 / 4 rounds to 128
    EXPECT_EQ(half.px[1], 0x100010u);

    // Averaging keeps the amount of ink: a text stroke gets lighter and wider, not lost.
    Picture stroke(100, 100, kWhite);
    for (int y = 10; y < 90; ++y) stroke.At(51, y) = 0x202020;
    const Picture small = Shrunk(stroke, 50, 50);
    EXPECT_NEAR(double(Ink(small)) * 4, double(Ink(stroke)), Ink(stroke) * 0.02);
}

}  // namespace
