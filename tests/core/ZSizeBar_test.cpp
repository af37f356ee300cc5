// The size bars on a borderless window: zones and cursors under the pointer, the shadow
// during a drag, the window's placement after it, the border lines, and drags that end
// without their release.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "Gallery.h"
#include "Input.h"
#include "LayeredWindow.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZSizeBar.h"

namespace {
// The bars' constructors take a plain char*, so a literal needs its const cast away. Nothing may
// write through the result, because it still points at the literal.
char* Text(const char* s) { return const_cast<char*>(s); }

// The two colours share no channel, so a pixel read from the screen is clearly either line or
// background.
constexpr COLORREF kLine = RGB(200, 0, 0);
constexpr COLORREF kBack = RGB(0, 0, 200);

// A borderless 400 x 300 window at (20, 20) with its four bars, as a program lays them.
struct Framed {
    // The host comes first so that it is built before the bars and destroyed after them. The side
    // bars run the full 300 pixels and the other two fit between them, from x 3 to 397, so the
    // window's corner pixels belong to the side bars.
    TestHost host{400, 300};
    Shown<ZLeftSizeBar> left{Text(""), 0, 0, 3, 300};
    Shown<ZRightSizeBar> right{Text(""), 397, 0, 3, 300};
    Shown<ZTopSizeBar> top{Text(""), 3, 0, 394, 3};
    Shown<ZBottomSizeBar> bottom{Text(""), 3, 297, 394, 3};
    explicit Framed(int lines = 1)
    {
        // Line flag and colours are set before Show, so the first paint already uses them.
        for (ZSizeBar* bar : Bars()) {
            bar->isFuchiLine(lines);
            bar->GetFuchiC()->SetDefCr(kLine);
            bar->GetBackGroundC()->SetDefCr(kBack);
        }
        left.Show(host, 1);
        right.Show(host, 1);
        top.Show(host, 1);
        bottom.Show(host, 1);
    }
    // The order left, right, top, bottom is fixed: the resize cases pick a bar by its index here.
    std::vector<ZSizeBar*> Bars() { return {left.get(), right.get(), top.get(), bottom.get()}; }
    RECT Window() const
    {
        // Screen coordinates, with right and bottom one past the last pixel: 400 x 300 at (20, 20)
        // reads as 20, 20, 420, 320.
        RECT r;
        GetWindowRect(host.hwnd(), &r);
        return r;
    }
};

// System cursors are shared, so loading one again gives the same handle. That makes the handles
// comparable, and they must not be destroyed.
HCURSOR Cursor(LPCSTR id) { return LoadCursorA(nullptr, id); }

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
}  // namespace

TEST(ZSizeBar, ThePointerShowsTheZoneItIsIn)
{
    Framed f;
    // Points are in the bar's own client area. Near a corner the expected cursor depends on the
    // diagonal: top-left and bottom-right share one, top-right and bottom-left the other,
    // whichever of the two bars meeting there is touched.
    struct {
        const char* bar;
        POINT at;
        int zone;
        LPCSTR cursor;
    } cases[] = {
        {"left", {1, 5}, ZSIZEBAR_TOP_END, IDC_SIZENWSE},
        {"left", {1, 15}, ZSIZEBAR_SIDE, IDC_SIZEWE},
        {"left", {1, 290}, ZSIZEBAR_BOTTOM_END, IDC_SIZENESW},
        {"right", {1, 5}, ZSIZEBAR_TOP_END, IDC_SIZENESW},
        {"right", {1, 290}, ZSIZEBAR_BOTTOM_END, IDC_SIZENWSE},
        {"top", {5, 1}, ZSIZEBAR_LEFT_END, IDC_SIZENWSE},
        {"top", {200, 1}, ZSIZEBAR_EDGE, IDC_SIZENS},
        {"bottom", {5, 1}, ZSIZEBAR_LEFT_END, IDC_SIZENESW},
        {"bottom", {390, 1}, ZSIZEBAR_RIGHT_END, IDC_SIZENWSE},
    };
    for (const auto& c : cases) {
        // The first letter picks the bar, and anything but l, r or t means the bottom one. The
        // casts are needed because sibling class pointers have no common type for the conditional
        // operator.
        ZSizeBar* bar = c.bar[0] == 'l'   ? static_cast<ZSizeBar*>(f.left.get())
                        : c.bar[0] == 'r' ? static_cast<ZSizeBar*>(f.right.get())
                        : c.bar[0] == 't' ? static_cast<ZSizeBar*>(f.top.get())
                                          : static_cast<ZSizeBar*>(f.bottom.get());
        input::Hover(bar->GetHWND(), c.at.x, c.at.y);
        EXPECT_EQ(bar->GetResizeMode(), c.zone) << c.bar << " " << c.at.x << "," << c.at.y;
        EXPECT_EQ(GetCursor(), Cursor(c.cursor)) << c.bar << " " << c.at.x << "," << c.at.y;
        EXPECT_EQ(bar->isMouseOver(), 1);
        EXPECT_EQ(GetCapture(), bar->GetHWND()) << "held to hear the pointer leave";
        // Leaving must reset zone, cursor and capture, which also gives the next case a clean
        // start.
        input::Leave(bar->GetHWND());
        EXPECT_EQ(bar->GetResizeMode(), 0);
        EXPECT_EQ(bar->isMouseOver(), 0);
        EXPECT_EQ(GetCursor(), Cursor(IDC_ARROW));
        EXPECT_NE(GetCapture(), bar->GetHWND());
    }
}

TEST(ZSizeBar, ADragMovesTheShadowAndTheReleaseMovesTheWindow)
{
    Framed f;
    HWND bar = f.left.hwnd();
    ShadowAppli* shadow = f.left->GetShadowWindow();
    ASSERT_NE(shadow->GetHWND(), nullptr);
    EXPECT_FALSE(IsWindowVisible(shadow->GetHWND()));
    EXPECT_TRUE(IsLayered(shadow->GetHWND()));
    // Alpha 100 of 255 lets the window show through. With LWA_ALPHA as the only flag, the colour
    // key plays no part.
    LayeredAttributes a = LayeredOf(shadow->GetHWND());
    EXPECT_EQ(a.alpha, 100);
    EXPECT_EQ(a.key, 0u);
    EXPECT_EQ(a.flags, static_cast<DWORD>(LWA_ALPHA));
    EXPECT_EQ(GetWindow(shadow->GetHWND(), GW_OWNER), f.host.hwnd());

    // The drag is posted in pieces, with no release yet, so the state in mid-drag can be checked.
    PostMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, At(1, 150));
    PostMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, At(51, 150));
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(shadow->GetHWND()));
    RECT s;
    GetWindowRect(shadow->GetHWND(), &s);
    // The edge goes to the pointer, not by the distance moved: client x 51 on a bar at screen x 20
    // gives 71, although the pointer travelled only 50.
    EXPECT_TRUE(SameRect(s, RECT{71, 20, 420, 320})) << s.left << "," << s.top;
    EXPECT_TRUE(SameRect(f.Window(), RECT{20, 20, 420, 320})) << "only the shadow moves";
    PostMessageA(bar, WM_LBUTTONUP, 0, At(51, 150));
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(shadow->GetHWND()));
    EXPECT_TRUE(SameRect(f.Window(), RECT{71, 20, 420, 320}));
    EXPECT_NE(GetCapture(), bar);
}

TEST(ZSizeBar, EachBarResizesItsEdgeAndCornersWithin200By200)
{
    // Expected edges follow the pointer's screen position: the right bar starts at 20 + 397, so x
    // -49 gives 368. A window can't go below 200 either way, and the edge opposite the dragged one
    // stays put: left past the right stops at 420 - 200 = 220, and bottom above the top at 20 +
    // 200 = 220.
    struct {
        const char* what;
        int bar;  // 0 left, 1 right, 2 top, 3 bottom
        POINT from, to;
        RECT window;
    } cases[] = {
        {"left edge", 0, {1, 150}, {51, 150}, {71, 20, 420, 320}},
        {"left past the right", 0, {1, 150}, {351, 150}, {220, 20, 420, 320}},
        {"top-left corner", 0, {1, 5}, {31, 35}, {51, 55, 420, 320}},
        {"right edge", 1, {1, 150}, {-49, 150}, {20, 20, 368, 320}},
        {"top edge", 2, {200, 1}, {200, 51}, {20, 71, 420, 320}},
        {"bottom above the top", 3, {200, 1}, {200, -400}, {20, 20, 420, 220}},
        {"bottom-right corner", 3, {390, 1}, {440, 41}, {20, 20, 463, 358}},
    };
    for (const auto& c : cases) {
        // Each case needs a new window, since a drag leaves the old one resized and the expected
        // rectangles start from 20, 20, 420, 320.
        Framed f;
        HWND bar = f.Bars()[c.bar]->GetHWND();
        input::Drag(bar, {c.from, c.to});
        RECT w = f.Window();
        EXPECT_TRUE(SameRect(w, c.window))
            << c.what << ": " << w.left << "," << w.top << "," << w.right << "," << w.bottom;
    }
    Framed f;
    // The click lands one pixel inside the edge, so a release that put the edge under the pointer
    // would show up as left 21.
    input::Click(f.left.hwnd(), 1, 150);
    EXPECT_TRUE(SameRect(f.Window(), RECT{20, 20, 420, 320})) << "a click moves nothing";
}

TEST(ZSizeBar, ASideBarShorterThanItsWindowGivesItsOwnHeight)
{
    TestHost host{400, 300};
    // The bar covers only 250 of the host's 300 pixels. A purely sideways drag then shrinks the
    // window to 250, so a side bar must span the whole height if the height is to be kept.
    Shown<ZLeftSizeBar> bar(Text(""), 0, 50, 3, 250);
    bar.Show(host, 1);
    input::Drag(bar.hwnd(), {POINT{1, 100}, POINT{11, 100}});
    RECT w;
    GetWindowRect(host.hwnd(), &w);
    EXPECT_EQ(w.bottom - w.top, 250);
}

TEST(ZSizeBar, AReleaseThatNoPressBeganMovesNothing)
{
    Framed f;
    MoveWindow(f.host.hwnd(), 100, 80, 400, 300, TRUE);  // moved since the bars were made
    PostMessageA(f.left.hwnd(), WM_LBUTTONUP, 0, At(1, 150));
    PumpMessages();
    // A placement remembered from when the bars were made would pull the window back to 20, 20.
    EXPECT_TRUE(SameRect(f.Window(), RECT{100, 80, 500, 380}));
}

TEST(ZSizeBar, ADragWhoseCaptureIsTakenLeavesTheWindowWhereItWas)
{
    Framed f;
    HWND bar = f.right.hwnd();
    PostMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, At(1, 150));
    // Pointer x -99 is screen x 318. A drag still alive at the release would put the right edge
    // there, well above the minimum width, so the limit can't hide a failure.
    PostMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, At(-99, 150));
    PumpMessages();
    // Taking the capture tells the bar that it lost it. The host then lets go as well, so the late
    // release reaches a bar that no longer tracks anything.
    SetCapture(f.host.hwnd());  // as another window's activation does
    ReleaseCapture();
    PostMessageA(bar, WM_LBUTTONUP, 0, At(-99, 150));
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(f.right->GetShadowWindow()->GetHWND()));
    EXPECT_TRUE(SameRect(f.Window(), RECT{20, 20, 420, 320}));
}

TEST(ZSizeBar, TrackingLeavesQuitAndWindowEndToTheProgram)
{
    Framed f;
    HWND bar = f.bottom.hwnd();
    input::Hover(bar, 200, 1);
    ASSERT_EQ(GetCapture(), bar);
    // The quit arrives while the bar holds the capture. The program's own loop has to receive it,
    // exit code included; if the bar swallowed it, the loop would time out.
    RunSoon([] { PostQuitMessage(9); });
    ProgramLoopEnd end = RunProgramLoop([] {});
    EXPECT_FALSE(end.timedOut);
    EXPECT_EQ(end.exitCode, 9);

    PostMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, At(200, 1));
    PostMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, At(200, 41));
    PumpMessages();
    // The handle is kept before the bar is destroyed, so IsWindow can be asked about it
    // afterwards.
    HWND shadow = f.bottom->GetShadowWindow()->GetHWND();
    ASSERT_TRUE(IsWindowVisible(shadow));
    DestroyWindow(bar);  // in the middle of a drag
    PumpMessages();
    EXPECT_NE(GetCapture(), bar);
    EXPECT_FALSE(IsWindow(shadow)) << "the shadow goes with the bar's window";
}

TEST(ZSizeBar, BordersAreDrawnOnTheWindowsOuterEdgeOnlyWhenAsked)
{
    Framed f;
    struct {
        ZSizeBar* bar;
        POINT at;
        COLORREF colour;
    } cases[] = {
        {f.left.get(), {0, 150}, kLine},   {f.left.get(), {1, 150}, kBack},
        {f.left.get(), {2, 0}, kLine},     {f.left.get(), {2, 299}, kLine},
        {f.right.get(), {2, 150}, kLine},  {f.right.get(), {0, 150}, kBack},
        {f.right.get(), {0, 299}, kLine},  {f.top.get(), {100, 0}, kLine},
        {f.top.get(), {100, 1}, kBack},    {f.bottom.get(), {100, 2}, kLine},
        {f.bottom.get(), {100, 1}, kBack},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClientPixel(c.bar->GetHWND(), c.at.x, c.at.y), c.colour)
            << c.bar->GetMyClassName() << " " << c.at.x << "," << c.at.y;

    Framed plain(0);
    EXPECT_TRUE(AreaColour(plain.left.hwnd(), RECT{0, 0, 3, 300}, kBack));
    EXPECT_TRUE(AreaColour(plain.top.hwnd(), RECT{0, 0, 394, 3}, kBack));
}

TEST(ZSizeBar, ABarTakesItsShadowWithIt)
{
    TestHost host;
    // Counted after the host exists, so only the bar and its shadow can change the number. The
    // inner block destroys the bar before the second count.
    int before = GetHandleCount();
    {
        Shown<ZTopSizeBar> bar(Text(""), 0, 0, 200, 3);
        bar.Show(host, 1);
        EXPECT_EQ(GetHandleCount(), before + 2) << "the bar and its shadow";
    }
    EXPECT_EQ(GetHandleCount(), before);
}

TEST(ZSizeBar, Gallery)
{
    Framed f;
    for (ZSizeBar* bar : f.Bars()) {
        bar->GetFuchiC()->SetDefCr(0xB2B2B2);
        bar->GetBackGroundC()->SetDefCr(0xEEEEEE);
        // The bars are already on screen, so new colours show only after a repaint.
        InvalidateRect(bar->GetHWND(), nullptr, TRUE);
    }
    EXPECT_TRUE(SaveGallery("ZSizeBar", f.host.hwnd()));
}
