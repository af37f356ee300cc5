/*
 * Works out the fades, spinner, dots and pop-up placement as plain integer arithmetic. Nothing is
 * stored here: the caller keeps the alpha, angle or position that one call returns and hands it to
 * the next. The step functions serve one timer tick each, while the thread variants return the
 * whole run at once.
 */
#include "BusySteps.h"

#include <algorithm>

namespace busy {

FadeStep FadeInStep(int alpha, int maxAlpha)
{
    // With a maximum of 200, 64 gives 128 and 128 ends at 200. Landing exactly on the maximum (100
    // to 200) is not yet the end; the next tick is. An alpha of 0 would stay 0, which is why
    // FadeOutStep leaves 1 stored.
    int doubled = alpha * 2;
    if (maxAlpha < doubled) return FadeStep{maxAlpha, maxAlpha, true};
    return FadeStep{doubled, doubled, false};
}

FadeStep FadeOutStep(int alpha)
{
    if (alpha < 3) return FadeStep{0, 1, true};
    return FadeStep{alpha / 4, alpha / 4, false};
}

std::vector<int> ThreadFadeIn(int alpha, int maxAlpha)
{
    std::vector<int> out;
    for (int a = 2 * std::max(alpha, 1); a <= maxAlpha; a *= 2)
        out.push_back(a);
    out.push_back(maxAlpha);
    return out;
}

std::vector<int> ThreadFadeOut(int maxAlpha)
{
    std::vector<int> out;
    // From 200 this gives 50, 12, 3, 0 and then the closing 0; a maximum of 2 or less gives only
    // the closing 0.
    for (int a = maxAlpha; a > 2;) {
        a /= 4;
        out.push_back(a);
    }
    out.push_back(0);
    return out;
}

SpinnerGeometry SpinnerLayout(int width, int height)
{
    int d = std::min(width, height);
    // A side of 18 is the smallest that is inset, leaving 6; 17 stays 17.
    if (d - 12 >= 6) d -= 12;
    float pen = std::clamp(static_cast<float>(d) * 0.1f, 3.0f, 6.0f);
    return SpinnerGeometry{d, pen, (width - d) / 2, (height - d) / 2};
}

int SpinnerArcAlpha(int i)
{
    // (1 - i / 11) x 220 + 30 in whole numbers, so no rounding of the division can take a
    // shade one below its step.
    return (kSpinnerArcs - 1 - i) * 220 / (kSpinnerArcs - 1) + 30;
}

int SpinnerNextAngle(int angle, int step)
{
    // The remainder keeps the sign of its dividend: 10 - 30 gives -20, brought back to 340.
    int next = (angle + step) % 360;
    return next < 0 ? next + 360 : next;
}

int WaitBarNext(int position, int span)
{
    // With span 80, position 80 goes back to 1; dots change at 26 and 53.
    int next = (position >= span ? 0 : position) + 1;
    return std::min(next, 100);
}

const char* WaitDots(int position, int span)
{
    if (position < span / 3) return ".";
    if (position < 2 * span / 3) return "..";
    return "...";
}

std::array<RECT, 9> DotRingLayout(int x, int y, int w, int h)
{
    constexpr int kGap = 4;
    const int dw = w / 3 - kGap;
    const int dh = h / 3 - kGap;
    auto dot = [&](int col, int row) {
        int left = x + col * (dw + kGap);
        int top = y + row * (dh + kGap);
        return RECT{left, top, left + dw, top + dh};
    };
    return {dot(0, 0), dot(1, 0), dot(2, 0),
            dot(2, 1), dot(2, 2), dot(1, 2),
            dot(0, 2), dot(0, 1), RECT{x, y, x + 150, y + 150}};
}

LoadingLayout LoadingPopupLayout(int w, int h, bool cancel, bool minimise)
{
    LoadingLayout out{};
    out.bar = RECT{w / 2 - 60, h / 2 - 60, w / 2 + 60, h / 2 - 50};
    out.comment = RECT{0, h / 2 - 40, w, h / 2 - 15};
    int y = h / 2 + 20;
    if (cancel) {
        out.cancel = RECT{w / 2 - 60, y, w / 2 + 60, y + 30};
        y = out.cancel.bottom + 20;
    }
    if (minimise) out.minimise = RECT{w / 2 - 50, y, w / 2 + 50, y + 30};
    return out;
}

}  // namespace busy
