// The main panel's window-free rules: its layout, the notice's slide, a centred dialog,
// and the document named on the command line.
#include <gtest/gtest.h>

#include <vector>

#include "model/MainPanelRules.h"

// These tests feed plain rectangles, widths and strings to the rule functions and compare the
// results with worked values. In the layout, notice and dialog rectangles, right and bottom hold a
// width and a height, not edges. The slide functions keep no width between calls: the caller
// passes back the last one until a step reports rest or close.
TEST(MainPanelRules, StatusBarTakesTheBottom22Pixels)
{
    const MainPanelLayout l = LayoutMainPanel(RECT{0, 0, 800, 600});
    EXPECT_EQ(l.status.left, 0);
    EXPECT_EQ(l.status.top, 578);
    EXPECT_EQ(l.status.right, 800);
    EXPECT_EQ(l.status.bottom, 22);
    EXPECT_EQ(l.home.top, 0);
    EXPECT_EQ(l.home.right, 800);
    EXPECT_EQ(l.home.bottom, 578);
}

TEST(MainPanelRules, NoticeGrowsByHalvesRestsAndShrinksByHalves)
{
    std::vector<int> widths;
    int w = 0;
    // Each step covers half the remaining distance, rounded down: (375 + 500) / 2 = 437. At 499
    // the sum halves to 499 again, so the slide rests.
    for (NoticeStep s = NoticeSlideIn(w, 500); !s.rest; s = NoticeSlideIn(w, 500)) widths.push_back(w = s.width);
    const std::vector<int> in = {250, 375, 437, 468, 484, 492, 496, 498, 499};
    EXPECT_EQ(widths, in);
    const RECT work{0, 0, 1920, 1040};
    const RECT rest = NoticeRestingRect(work, 300, 200);
    // A 20 pixel gap stays at the right and bottom: 1920 - 300 - 20 = 1600.
    EXPECT_EQ(rest.left, 1600);
    EXPECT_EQ(rest.top, 820);
    const RECT sliding = NoticeSlidingRect(work, 375, 200);
    EXPECT_EQ(sliding.left + sliding.right, 1920);

    widths.clear();
    w = 300;
    NoticeStep s = NoticeSlideOut(w, 1);
    // Halving 2 gives 1, the step that reports close, so 1 is not recorded.
    for (; !s.close; s = NoticeSlideOut(w, 1)) widths.push_back(w = s.width);
    const std::vector<int> out = {150, 75, 37, 18, 9, 4, 2};
    EXPECT_EQ(widths, out);
}

TEST(MainPanelRules, DialogsAreCentredOnTheMainWindowWithTheirFrame)
{
    const RECT r = CentredDialogRect(RECT{100, 100, 1100, 800}, 580, 300);
    // Centring uses the size without the frame, 100 + (1000 - 580) / 2 = 310; the frame then adds
    // 20 to the width and 50 to the height.
    EXPECT_EQ(r.left, 310);
    EXPECT_EQ(r.top, 300);
    EXPECT_EQ(r.right, 600);
    EXPECT_EQ(r.bottom, 350);
}

TEST(MainPanelRules, DialogsStayInsideTheWorkArea)
{
    const RECT work{0, 0, 1280, 768};
    // A page 800 high over a main window at the top: moved down to the area's top edge.
    RECT r = CentredDialogRect(RECT{100, 20, 1100, 720}, 650, 800, work);
    EXPECT_EQ(r.left, 275);
    // Centring alone gives 20 + (700 - 800) / 2 = -30, above the area.
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 670);
    EXPECT_EQ(r.bottom, 768) << "no taller than the area";
    // One that fits stays centred.
    r = CentredDialogRect(RECT{100, 100, 1100, 800}, 580, 300, work);
    EXPECT_EQ(r.top, 300);
    EXPECT_EQ(r.bottom, 350);
}

TEST(MainPanelRules, CommandLineDocument)
{
    struct Case {
        const char* line;
        bool opened;
        const char* path;
    };
    // 263 characters, more than MAX_PATH; refusal leaves the path empty.
    const std::string longName = "C:\\" + std::string(260, 'a');
    const Case cases[] = {
        {"\"C:\\a b\\c.vkrt\"", true, "C:\\a b\\c.vkrt"},
        {"C:\\x\"y\".vkrt", true, "C:\\xy.vkrt"},
        {"", false, ""},
        {"\"\"", false, ""},
        {longName.c_str(), false, ""},
    };
    for (const Case& c : cases) {
        std::string path;
        EXPECT_EQ(CommandLineDocument(c.line, path), c.opened) << c.line;
        EXPECT_EQ(path, c.path) << c.line;
    }
}
