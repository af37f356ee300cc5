// Window-free rules of the main panel: where its parts go, how the notice slides in and
// out, and where a dialog stands over the main window.
#pragma once

#include <windows.h>

#include <string>

// The status bar takes the bottom 22 pixels, the home panel the rest (left, top, width,
// height each).
struct MainPanelLayout {
    RECT status;
    RECT home;
};
MainPanelLayout LayoutMainPanel(const RECT& client);

// One step of the notice pop-up's slide. Sliding in, the width grows by half of what is
// left towards the accord width, until it exceeds the accord width less 2: then the
// pop-up rests (`rest`). Sliding out, it halves while it is at least the accord width
// plus 2; below that it closes (`close`).
struct NoticeStep {
    int width;
    bool rest = false;
    bool close = false;
};
NoticeStep NoticeSlideIn(int width, int accord);
NoticeStep NoticeSlideOut(int width, int accord);
// The pop-up while sliding: its right edge on the work area's right edge, 20 above its
// bottom; at rest, 20 in from both.
RECT NoticeSlidingRect(const RECT& workArea, int width, int lastHeight);
RECT NoticeRestingRect(const RECT& workArea, int lastWidth, int lastHeight);

// A dialog of a page `width` x `height` centred on the main window's rectangle, with its
// frame's 20 pixels of width and 50 of height added.
RECT CentredDialogRect(const RECT& mainWindow, int width, int height);
// The same kept inside the work area: moved in when it runs past an edge, and no taller
// or wider than the area (the page then scrolls inside it).
RECT CentredDialogRect(const RECT& mainWindow, int width, int height, const RECT& workArea);

// The chart document named on the command line: the text without its double-quote
// characters. False when there is none, or when it does not fit a path (259 bytes).
bool CommandLineDocument(const char* commandLine, std::string& path);
