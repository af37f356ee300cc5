/*
 * Splits the home panel and its strips into rectangles by plain arithmetic on the sizes passed in,
 * with no window calls and no state kept between calls. LayoutHome takes the side browser's width
 * first, centres the navigator over what is left, then hangs the switcher on the navigator's right
 * edge, so a change to an earlier step shifts the later ones. The other functions place the parts
 * inside one strip, one chart or one work area.
 */
#include "ChartLayout.h"

#include <algorithm>

namespace {

ViewBox Box(int x, int y, int w, int h) { return ViewBox{x, y, w, h}; }

}  // namespace

int ShownSideViewType(int savedType, bool noBrowser, bool openedByUser)
{
    return noBrowser && !openedByUser ? 0 : savedType;
}

int SideBrowserWidth(int viewType, int clientWidth)
{
    if (viewType == 0) return 0;
    if (viewType == 2) return clientWidth / 2;
    return 400;
}

HomeLayout LayoutHome(const RECT& window, int clientWidth, int clientHeight, int viewType, int titleRight)
{
    HomeLayout l{};
    const int s = SideBrowserWidth(viewType, clientWidth);
    const int c = clientWidth - s;  // the side container's left edge in the panel
    l.charts = Box(0, 0, c, clientHeight);
    l.side = Box(c, 0, s, clientHeight);

    // With window.left 0 and c = 1000, x is 500 - 148 = 352. A title ending at 400 moves it to
    // 410, where it ends at 706 and fits; one ending at 720 gives 730 + 296 = 1026, past 1000, so
    // it collapses.
    const int top = window.top + 10;
    int x = window.left + c / 2 - kNavigatorWidth / 2;
    // The strips are translucent: one over the title lines would leave the name unreadable.
    const int clear = titleRight > 0 ? window.left + titleRight + kTitleGap : x;
    const bool moved = x < clear;
    if (moved) x = clear;
    l.navigatorCollapsed = window.left + c < x + 36 || x < window.left ||
                           (moved && x + kNavigatorWidth > window.left + c);
    l.navigator = l.navigatorCollapsed
                      ? Box(window.left + c - 42, top, kCollapsedStrip, kCollapsedStrip)
                      : Box(x, top, kNavigatorWidth, kNavigatorHeight);

    // The full switcher needs 195 pixels to the right of the navigator: a gap of 10 and its own
    // 185. A collapsed navigator ends 10 pixels before the charts' edge, so the switcher then
    // collapses too and sits below it, right edges aligned.
    const int r = l.navigator.x + l.navigator.width;
    l.switcherCollapsed = window.left + c < r + 195;
    l.switcher = l.switcherCollapsed
                     ? Box(r - 32, l.navigator.y + l.navigator.height + 10, kCollapsedStrip, kCollapsedStrip)
                     : Box(r + 10, l.navigator.y, kSwitcherWidth, kSwitcherHeight);
    return l;
}

SwitcherLayout LayoutSwitcher(int clientWidth)
{
    SwitcherLayout l{};
    const bool collapsed = clientWidth <= kCollapsedStrip;
    for (int i = 0; i < 4; ++i)
        l.period[i] = collapsed ? Box(5 + 45 * i, 4, 0, 0) : Box(5 + 45 * i, 4, 40, 23);
    l.menu = collapsed ? Box(2, 2, 28, 28) : Box(2, 2, 0, 0);
    return l;
}

NavigatorLayout LayoutNavigator(int clientWidth, bool okiniMode, bool favourite)
{
    NavigatorLayout l{};
    // The loops here rely on the order of IdouButton: first to reload come first, and the menu
    // button comes last.
    for (int i = IDOU_FIRST; i <= IDOU_RELOAD; ++i) l.button[i] = Box(10 + 38 * i, 4, 28, 28);
    const ViewBox& reload = l.button[IDOU_RELOAD];
    const int modeX = reload.x + reload.width + 30;
    l.shownMode = okiniMode ? IDOU_OKINI_ON : IDOU_OKINI_OFF;
    const int hiddenMode = okiniMode ? IDOU_OKINI_OFF : IDOU_OKINI_ON;
    l.button[l.shownMode] = Box(modeX, reload.y, reload.width, reload.height);
    l.button[hiddenMode] = Box(modeX, reload.y, 0, 0);

    const ViewBox& mode = l.button[l.shownMode];
    const int shownFav = favourite ? IDOU_FAV_REMOVE : IDOU_FAV_ADD;
    const int hiddenFav = favourite ? IDOU_FAV_ADD : IDOU_FAV_REMOVE;
    l.button[shownFav] = Box(mode.x + mode.width + 10, mode.y, mode.width, mode.height);
    l.button[hiddenFav] = Box(0, 0, 0, 0);
    l.button[IDOU_MENU] = Box(2, 2, 0, 0);
    // Halfway across the gap: reload spans 162 to 190 and the mode button starts at 220, so the
    // line stands at 205.
    l.separatorX = reload.x + (modeX - reload.x - 28) / 2 + 28;

    if (clientWidth <= kCollapsedStrip) {
        // Done last, because the sizes above are copied from the reload button.
        for (int i = IDOU_FIRST; i < IDOU_MENU; ++i) l.button[i].width = l.button[i].height = 0;
        l.button[IDOU_MENU] = Box(2, 2, 28, 28);
    }
    return l;
}

ChartPanelLayout LayoutChartPanel(int width, int height)
{
    const int t = kChartBarThickness;
    ChartPanelLayout l{};
    l.plot = Box(0, 0, width - t, height - t);
    // 79 is the 70 of the slider above plus the 9 of the bar below.
    l.vscroll = Box(width - t, 70, t, height - 79);
    l.vslider = Box(width - t, 0, t, 70);
    l.hslider = Box(0, height - t, 70, t);
    l.hscroll = Box(70, height - t, width - 80 - 70, t);
    l.combo = Box(width - 80, height - t, 80, t);
    return l;
}

RECT FitInWorkArea(const RECT& wanted, const RECT& work)
{
    // The size is cut before the position is chosen, so work.right - width cannot fall left of
    // work.left. In a work area of 0 to 1920, a window wanted at 1800 to 2400 keeps its width of
    // 600 and moves to 1320.
    const LONG width = std::min(wanted.right - wanted.left, work.right - work.left);
    const LONG height = std::min(wanted.bottom - wanted.top, work.bottom - work.top);
    const LONG left = std::max(work.left, std::min(wanted.left, work.right - width));
    const LONG top = std::max(work.top, std::min(wanted.top, work.bottom - height));
    return RECT{left, top, left + width, top + height};
}
