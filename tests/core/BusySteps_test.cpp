// The numbers of the busy indicators without windows: fade runs tick by tick and as the
// worker thread posts them, spinner geometry and shades, the older pop-up's bar and dots,
// and where the loading pop-ups put their parts.
#include <gtest/gtest.h>

#include <vector>

#include "core/BusySteps.h"

namespace {
// The alphas a fade timer applies from `alpha` until it kills itself, and what it stores.
std::vector<int> RunFadeIn(int& alpha, int maxAlpha)
{
    std::vector<int> applied;
    for (int tick = 0; tick < 100; ++tick) {
        busy::FadeStep s = busy::FadeInStep(alpha, maxAlpha);
        applied.push_back(s.applied);
        alpha = s.alpha;
        if (s.done) break;
    }
    return applied;
}

std::vector<int> RunFadeOut(int& alpha)
{
    std::vector<int> applied;
    for (int tick = 0; tick < 100; ++tick) {
        busy::FadeStep s = busy::FadeOutStep(alpha);
        applied.push_back(s.applied);
        alpha = s.alpha;
        if (s.done) break;
    }
    return applied;
}

bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
}  // namespace

TEST(BusySteps, FadeTimersDoubleUpToTheMaximumAndQuarterDownToNothing)
{
    struct {
        int from, max;
        std::vector<int> applied;
        int stored;
    } ins[] = {
        {1, 150, {2, 4, 8, 16, 32, 64, 128, 150}, 150},  // the shadow panel: eight ticks
        {1, 50, {2, 4, 8, 16, 32, 50}, 50},
        {1, 30, {2, 4, 8, 16, 30}, 30},      // the loading pop-up
        {180, 150, {150}, 150},              // above the maximum: one tick down
        {1, 32, {2, 4, 8, 16, 32, 32}, 32},  // reaching it exactly takes a tick more
    };
    for (const auto& c : ins) {
        int alpha = c.from;
        EXPECT_EQ(RunFadeIn(alpha, c.max), c.applied) << c.from << " to " << c.max;
        EXPECT_EQ(alpha, c.stored);
    }

    struct {
        int from;
        std::vector<int> applied;
    } outs[] = {{150, {37, 9, 2, 0}}, {30, {7, 1, 0}}, {2, {0}}, {1, {0}}};
    for (const auto& c : outs) {
        int alpha = c.from;
        EXPECT_EQ(RunFadeOut(alpha), c.applied) << c.from;
        EXPECT_EQ(alpha, 1) << "a finished fade-out rests at 1, ready to double again";
    }
}

TEST(BusySteps, ThreadFadesPostTheSameRunsAndAlwaysEnd)
{
    EXPECT_EQ(busy::ThreadFadeIn(1, 30), (std::vector<int>{2, 4, 8, 16, 30}));
    EXPECT_EQ(busy::ThreadFadeOut(30), (std::vector<int>{7, 1, 0}));
    EXPECT_EQ(busy::ThreadFadeIn(1, 150), (std::vector<int>{2, 4, 8, 16, 32, 64, 128, 150}));
    EXPECT_EQ(busy::ThreadFadeOut(150), (std::vector<int>{37, 9, 2, 0}));
    // An alpha of 0 would double to 0 for ever; it starts from 1 instead.
    EXPECT_EQ(busy::ThreadFadeIn(0, 30), (std::vector<int>{2, 4, 8, 16, 30}));
    EXPECT_EQ(busy::ThreadFadeIn(40, 30), (std::vector<int>{30}));
    EXPECT_EQ(busy::ThreadFadeOut(0), (std::vector<int>{0}));
}

TEST(BusySteps, SpinnerGeometryKeepsAMarginWhenThereIsRoom)
{
    struct {
        int w, h, d;
        float pen;
        int left, top;
    } cases[] = {
        {30, 30, 18, 3.0f, 6, 6},     // 1.8 raised to 3
        {100, 60, 48, 4.8f, 26, 6},   // within the bounds
        {28, 28, 16, 3.0f, 6, 6},     // the shadow panel's spinner
        {17, 40, 17, 3.0f, 0, 11},    // no room for a margin: the full width
        {200, 200, 188, 6.0f, 6, 6},  // 18.8 cut to 6
    };
    for (const auto& c : cases) {
        busy::SpinnerGeometry g = busy::SpinnerLayout(c.w, c.h);
        EXPECT_EQ(g.diameter, c.d) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(g.penWidth, c.pen) << c.w << "x" << c.h;
        EXPECT_EQ(g.left, c.left) << c.w << "x" << c.h;
        EXPECT_EQ(g.top, c.top) << c.w << "x" << c.h;
    }
}

TEST(BusySteps, SpinnerShadesFadeAlongTheArcsAndTheAngleWraps)
{
    std::vector<int> shades;
    for (int i = 0; i < busy::kSpinnerArcs; ++i)
        shades.push_back(busy::SpinnerArcAlpha(i));
    EXPECT_EQ(shades, (std::vector<int>{250, 230, 210, 190, 170, 150, 130, 110, 90, 70, 50, 30}));

    int angle = 0;
    for (int tick = 0; tick < 60; ++tick)
        angle = busy::SpinnerNextAngle(angle, 6);
    EXPECT_EQ(angle, 0) << "60 ticks of 6 degrees are one turn";
    EXPECT_EQ(busy::SpinnerNextAngle(354, 10), 4);
    EXPECT_EQ(busy::SpinnerNextAngle(2, -6), 356);
}

TEST(BusySteps, OlderPopupBarClimbsToAHundredAndItsDotsFollowThePosition)
{
    const int span = 2 * 120;  // a 120-pixel bar
    int p = 0;
    std::vector<int> seen;
    std::vector<const char*> dots;
    for (int pass = 0; pass < 150; ++pass) {
        p = busy::WaitBarNext(p, span);
        seen.push_back(p);
        dots.push_back(busy::WaitDots(p, span));
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[99], 100) << "a hundred passes";
    EXPECT_EQ(seen[149], 100) << "and it stays there";
    EXPECT_STREQ(dots[78], ".") << "position 79";
    EXPECT_STREQ(dots[79], "..") << "position 80";
    EXPECT_STREQ(dots[149], "..");

    // A short bar wraps round and shows all three.
    struct {
        int position, span;
        const char* dots;
        int next;
    } cases[] = {{0, 30, ".", 1},     {9, 30, ".", 10},   {10, 30, "..", 11}, {19, 30, "..", 20},
                 {20, 30, "...", 21}, {30, 30, "...", 1}, {45, 30, "...", 1}};
    for (const auto& c : cases) {
        EXPECT_STREQ(busy::WaitDots(c.position, c.span), c.dots) << c.position;
        EXPECT_EQ(busy::WaitBarNext(c.position, c.span), c.next) << c.position;
    }
}

TEST(BusySteps, DotsRingTheCentreCell)
{
    // A 150 x 150 pop-up at (100, 50): cells of 46 with gaps of 4.
    auto d = busy::DotRingLayout(100, 50, 150, 150);
    const RECT want[9] = {
        {100, 50, 146, 96},   {150, 50, 196, 96},   {200, 50, 246, 96},
        {200, 100, 246, 146}, {200, 150, 246, 196}, {150, 150, 196, 196},
        {100, 150, 146, 196}, {100, 100, 146, 146}, {100, 50, 250, 200},
    };
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(d[i] == want[i]) << "dot " << i << ": " << d[i].left << "," << d[i].top << ","
                                     << d[i].right << "," << d[i].bottom;
}

TEST(BusySteps, LoadingPopupStacksItsButtonsBelowTheMiddle)
{
    const RECT none{0, 0, 0, 0};
    struct {
        bool cancel, minimise;
        RECT cancelRc, minimiseRc;
    } cases[] = {
        {false, false, none, none},
        {true, false, {140, 170, 260, 200}, none},
        {false, true, none, {150, 170, 250, 200}},
        {true, true, {140, 170, 260, 200}, {150, 220, 250, 250}},  // 20 below the cancel button
    };
    for (const auto& c : cases) {
        busy::LoadingLayout l = busy::LoadingPopupLayout(400, 300, c.cancel, c.minimise);
        EXPECT_TRUE(l.bar == (RECT{140, 90, 260, 100}));
        EXPECT_TRUE(l.comment == (RECT{0, 110, 400, 135}));
        EXPECT_TRUE(l.cancel == c.cancelRc) << c.cancel << c.minimise;
        EXPECT_TRUE(l.minimise == c.minimiseRc) << c.cancel << c.minimise;
    }
}
