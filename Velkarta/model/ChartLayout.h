// Where the chart screen's windows go, as rectangles computed without a window: the home
// panel's charts, side browser and two floating strips (the navigator and the period
// switcher, placed in screen coordinates beside the panel), the strips' own buttons, and
// the parts of one period chart. The windows only move their children to these.
#pragma once

#include <windows.h>

// A window's place: left, top, width and height.
struct ViewBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Side browser width for the setting adpanel_view_type: 0 hidden, 2 half the client
// width, any other value 400 pixels.
int SideBrowserWidth(int viewType, int clientWidth);
// The side browser's view type as the home screen lays it out: the saved one, except that
// while no browser can show, the chart takes the whole width (0) until the user opens the
// panel with the side-view button in that session. The saved type stays as it is.
int ShownSideViewType(int savedType, bool noBrowser, bool openedByUser);

// Full and collapsed sizes of the two strips.
constexpr int kNavigatorWidth = 296;
constexpr int kNavigatorHeight = 36;
constexpr int kSwitcherWidth = 185;
constexpr int kSwitcherHeight = 31;
constexpr int kCollapsedStrip = 32;
// The room the navigator leaves after the chart's title lines.
constexpr int kTitleGap = 10;

struct HomeLayout {
    ViewBox charts;     // client coordinates
    ViewBox side;       // client coordinates
    ViewBox navigator;  // screen coordinates
    ViewBox switcher;   // screen coordinates
    bool navigatorCollapsed;
    bool switcherCollapsed;
};

// `window` is the home panel's window rectangle on the screen; the client area starts
// at its top-left corner. `titleRight` is where the chart's title lines (the code's name
// and the code) end, from the charts' left edge; 0 for none. The navigator, centred over
// the charts, stands clear of them: moved right past their end when it still fits over the
// charts there, else collapsed into its button.
HomeLayout LayoutHome(const RECT& window, int clientWidth, int clientHeight, int viewType, int titleRight);

// The period switcher's buttons in its client area: the four
// period buttons, then the menu button. A strip 32 pixels wide or less shows only the
// menu button; the period buttons keep their places with no size.
struct SwitcherLayout {
    ViewBox period[4];
    ViewBox menu;
};
SwitcherLayout LayoutSwitcher(int clientWidth);

// The navigator's buttons in the order first, previous, next,
// last, reload, favourites-only off form, on form, add favourite, remove favourite,
// menu; a button of a pair that is not shown has no size. `separatorX` is the white
// line between reload and the favourites buttons, `shownMode` the index (5 or 6) of
// the favourites-mode button shown.
enum IdouButton {
    IDOU_FIRST = 0, IDOU_PREV, IDOU_NEXT, IDOU_LAST, IDOU_RELOAD, IDOU_OKINI_OFF, IDOU_OKINI_ON,
    IDOU_FAV_ADD, IDOU_FAV_REMOVE, IDOU_MENU, IDOU_BUTTONS
};
struct NavigatorLayout {
    ViewBox button[IDOU_BUTTONS];
    int shownMode;
    int separatorX;
};
NavigatorLayout LayoutNavigator(int clientWidth, bool okiniMode, bool favourite);

// One period chart of client size width × height.
struct ChartPanelLayout {
    ViewBox plot;
    ViewBox vscroll;
    ViewBox vslider;
    ViewBox hslider;
    ViewBox hscroll;
    ViewBox combo;
};
// The scroll bars' and sliders' thickness along the plot's right and bottom edges.
constexpr int kChartBarThickness = 9;
ChartPanelLayout LayoutChartPanel(int width, int height);

// A detached chart window's place: `wanted` (screen coordinates) moved left and up as far
// as it takes to lie inside the work area, and no larger than it.
RECT FitInWorkArea(const RECT& wanted, const RECT& work);
