// The caption buttons: their marks, what counts as a click (strictly inside, enabled),
// who hears it, and the close button's own hover loop: the highlight held from the press
// to the release, and a loop that passes a quit on, ends with its window and touches
// nothing after its button is deleted.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "Input.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "Shown.h"
#include "StateGallery.h"
#include "TestWindows.h"
#include "ZButtonX.h"
#include "ZDrawIconItem.h"

namespace {
// Drops const so that a literal can go to a char* parameter. Writing through the result is
// undefined behaviour, so it suits only calls that read the text.
char* Text(const char* s) { return const_cast<char*>(s); }

constexpr COLORREF kMark = RGB(0x8A, 0x8A, 0x8A);
constexpr COLORREF kGround = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kHover = RGB(0xF4, 0xF4, 0xF4);

// A click is recognised by lParam alone, the handle of the button that sent it. The command id in
// wParam is not compared, so a test that cares about the id has to check it itself.
int Clicks(const TestHost& host, HWND from)
{
    int n = 0;
    for (const HostMessage& m : host.received(WM_COMMAND))
        n += m.lParam == reinterpret_cast<LPARAM>(from);
    return n;
}

// Any value other than the first three gives the close button. The object has no window until the
// caller shows it, and the tests that do so destroy that window themselves before the pointer
// frees the object.
std::unique_ptr<ZDrawIconItem> Make(int item, int x = 10, int y = 10, int w = 30, int h = 30)
{
    switch (item) {
    case ZWINDOWITEM_MINIMUM: return std::make_unique<ZMinimumWindowItem>(Text(""), x, y, w, h);
    case ZWINDOWITEM_MAXIMUM: return std::make_unique<ZMaximumWindowItem>(Text(""), x, y, w, h);
    case ZWINDOWITEM_RESTORE: return std::make_unique<ZRestoreWindowItem>(Text(""), x, y, w, h);
    default: return std::make_unique<ZCloseWindowItem>(Text(""), x, y, w, h);
    }
}

// Gallery pairs these with its names by index, so the two orders have to stay the same.
const int kItems[] = {ZWINDOWITEM_MINIMUM, ZWINDOWITEM_MAXIMUM, ZWINDOWITEM_RESTORE,
                      ZWINDOWITEM_CLOSE};

// Records the commands a listener control hears.
class Listener : public ZButtonX {
public:
    // Placed at (200, 200), clear of the buttons that Make puts at (10, 10), so that a click on a
    // button cannot land here.
    Listener() : ZButtonX(Text(""), 200, 200, 10, 10) {}
    LRESULT OnCommand(HWND, WPARAM wParam, LPARAM lParam) override
    {
        heard.push_back({WM_COMMAND, wParam, lParam});
        return 0;
    }
    std::vector<HostMessage> heard;
};

// Members are destroyed in reverse order, so the button goes before the host it was shown in.
class CloseTest : public testing::Test {
protected:
    TestHost host;
    Shown<ZCloseWindowItem> close{Text(""), 10, 10, 40, 30};
    // Has to run before a test uses the button, as it creates the window. Clearing the host
    // afterwards keeps messages caused by showing out of the later click counts.
    HWND Show()
    {
        close.Show(host, ZWINDOWITEM_CLOSE);
        host.clear();
        return close.hwnd();
    }
};
}  // namespace

TEST(ZDrawIconItem, MarksAreThinGreyLinesThatScale)
{
    TestHost host;
    struct {
        int item;
        POINT ink[2];
        // A point just past the mark or in its hollow, which tells a thin line from a filled
        // shape: the minimum line has ink at x = 19 and ground at x = 20.
        POINT blank;
    } rows[] = {
        {ZWINDOWITEM_CLOSE, {{7, 10}, {14, 10}}, {15, 21}},
        {ZWINDOWITEM_MINIMUM, {{10, 22}, {19, 22}}, {20, 22}},
        {ZWINDOWITEM_MAXIMUM, {{10, 10}, {20, 20}}, {15, 15}},
        {ZWINDOWITEM_RESTORE, {{7, 18}, {14, 24}}, {11, 21}},
    };
    for (const auto& r : rows) {
        std::unique_ptr<ZDrawIconItem> item = Make(r.item);
        item->Show(host.hwnd(), r.item);
        // Lets the pending paint run, or the pixels would be read before the mark is drawn.
        PumpMessages();
        for (POINT p : r.ink) EXPECT_EQ(ClientPixel(item->GetHWND(), p.x, p.y), kMark) << r.item;
        EXPECT_EQ(ClientPixel(item->GetHWND(), r.blank.x, r.blank.y), kGround) << r.item;
        DestroyWindow(item->GetHWND());
    }
}

TEST(ZDrawIconItem, OnlyAReleaseStrictlyInsideAnEnabledButtonClicks)
{
    // The buttons are 30 by 30, so a click needs 0 < x < 30 and 0 < y < 30: (1, 1) counts, while x
    // = 0, x = 30 and y = 30 do not.
    TestHost host;
    for (int kind : kItems) {
        std::unique_ptr<ZDrawIconItem> item = Make(kind);
        item->Show(host.hwnd(), kind);
        HWND h = item->GetHWND();
        PumpMessages();
        struct {
            int x, y;
            bool enabled;
            int clicks;
        } cases[] = {
            {15, 15, true, 1}, {1, 1, true, 1}, {30, 15, true, 0}, {15, 30, true, 0},
            {0, 15, true, 0},  {15, 15, false, 0},
        };
        for (const auto& c : cases) {
            // Set again for each case, because the last row leaves the button disabled for
            // whatever follows.
            item->isEnable(c.enabled);
            host.clear();
            input::Click(h, c.x, c.y);
            EXPECT_EQ(Clicks(host, h), c.clicks) << kind << " at " << c.x << "," << c.y << " "
                                                 << c.enabled;
            EXPECT_EQ(item->isSelect(), 0) << "the selection never changes";
            // Checked for misses too: the press may take the mouse, but the release has to give it
            // back wherever it falls.
            EXPECT_NE(GetCapture(), h);
        }
        item->isEnable(0);
        EXPECT_EQ(ClientPixel(h, 2, 2), RGB(0xE0, 0xE0, 0xE0)) << "the disabled ground";
        DestroyWindow(h);
    }
}

TEST(ZDrawIconItem, TheListenerHearsAllButTheClose)
{
    TestHost host;
    Shown<Listener> listener;
    listener.Show(host, 99);
    for (int kind : kItems) {
        std::unique_ptr<ZDrawIconItem> item = Make(kind);
        item->SetListener(listener.get());
        item->Show(host.hwnd(), kind);
        PumpMessages();
        listener->heard.clear();
        host.clear();
        input::Click(item->GetHWND(), 15, 15);
        EXPECT_EQ(Clicks(host, item->GetHWND()), 1) << kind;
        // The close button tells only the host; the other three tell the host and the listener.
        const size_t expected = kind == ZWINDOWITEM_CLOSE ? 0 : 1;
        // Stops the test here on a wrong count, so that heard[0] is not read from an empty vector.
        ASSERT_EQ(listener->heard.size(), expected) << kind;
        if (expected) {
            EXPECT_EQ(listener->heard[0].wParam, static_cast<WPARAM>(kind));
        }
        DestroyWindow(item->GetHWND());
    }
}

TEST_F(CloseTest, TheHighlightStaysFromThePressInsideTheLoopToTheRelease)
{
    HWND h = Show();
    input::HoverWhile(h, 20, 15, [&] {
        EXPECT_EQ(close->isMouseOver(), 1);
        EXPECT_EQ(ClientPixel(h, 2, 2), kHover);
        // Posted rather than sent: a sent message would go straight to the window procedure and
        // not pass through the queue the hover loop reads.
        PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 15));
    });
    EXPECT_EQ(close->IsPressedInLoop(), 1) << "the loop took the press";
    EXPECT_EQ(GetCapture(), h) << "and kept the mouse";
    EXPECT_EQ(ClientPixel(h, 2, 2), kHover) << "the highlight stays painted";
    PostMessageA(h, WM_MOUSEMOVE, 0, At(25, 15));
    PumpMessages();
    EXPECT_EQ(GetCapture(), h) << "moves are ignored while the press is held";
    PostMessageA(h, WM_LBUTTONUP, 0, At(20, 15));
    PumpMessages();
    EXPECT_EQ(Clicks(host, h), 1);
    EXPECT_EQ(close->IsPressedInLoop(), 0);
    EXPECT_EQ(ClientPixel(h, 2, 2), kGround) << "the release takes the highlight away";
    EXPECT_NE(GetCapture(), h);
}

TEST_F(CloseTest, DraggingOutBeforeTheReleaseSendsNothing)
{
    HWND h = Show();
    input::HoverWhile(h, 20, 15, [&] { PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 15)); });
    // x = 90 is far beyond the button's width of 40, so the release ends the press without a
    // command.
    PostMessageA(h, WM_LBUTTONUP, 0, At(90, 15));
    PumpMessages();
    EXPECT_EQ(Clicks(host, h), 0);
    EXPECT_EQ(ClientPixel(h, 2, 2), kGround);
    EXPECT_NE(GetCapture(), h);

    // The right and bottom edges count as inside while hovering.
    input::HoverWhile(h, 40, 30, [&] {
        // (40, 30) is exactly the width and height. Hovering includes that edge while a click
        // excludes it, which is why the click at x = 40 below sends nothing.
        EXPECT_EQ(close->isMouseOver(), 1) << "on the edge";
        EXPECT_EQ(ClientPixel(h, 2, 2), kHover);
    });
    EXPECT_EQ(close->isMouseOver(), 0);
    input::Click(h, 40, 15);
    EXPECT_EQ(Clicks(host, h), 0) << "a release on the right edge is outside";
}

TEST_F(CloseTest, AQuitInsideTheLoopReachesTheProgramsLoop)
{
    HWND h = Show();
    bool insideLoop = false;
    PostMessageA(h, WM_MOUSEMOVE, 0, At(10, 10));
    RunSoon([&] {
        // Capture and hover hold only while the loop runs, so they are read here and asserted
        // later. If this callback did not run at all, the flag would stay false and the test would
        // fail.
        insideLoop = GetCapture() == h && close->isMouseOver() == 1;
        PostQuitMessage(3);
    });
    ProgramLoopEnd end = RunProgramLoop([&] { PostMessageA(h, WM_MOUSEMOVE, 0, At(-50, -50)); });
    EXPECT_TRUE(insideLoop);
    EXPECT_FALSE(end.timedOut) << "the loop swallowed the quit";
    // The code given to PostQuitMessage has to survive being passed on from the inner loop to the
    // outer one.
    EXPECT_EQ(end.exitCode, 3);
    EXPECT_NE(GetCapture(), h);
    EXPECT_EQ(close->isMouseOver(), 0);
}

TEST_F(CloseTest, TheLoopEndsWhenItsWindowIsDestroyed)
{
    HWND h = Show();
    bool ran = false;
    input::HoverWhile(h, 10, 10, [&] {
        ran = true;
        DestroyWindow(h);
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_NE(GetCapture(), h);
}

namespace {
class DoomedClose : public ZCloseWindowItem, public Poisoned {
public:
    DoomedClose() : ZCloseWindowItem(Text(""), 10, 10, 40, 30) {}
};
}  // namespace

TEST(ZCloseWindowItemLife, TheLoopTouchesNothingAfterAHandlerDeletedTheButton)
{
    TestHost host;
    // A raw pointer, because the handler below deletes the object; a smart pointer would delete it
    // a second time.
    auto* doomed = new DoomedClose;
    doomed->Show(host.hwnd(), ZWINDOWITEM_CLOSE);
    HWND h = doomed->GetHWND();
    PumpMessages();
    bool ran = false;
    input::HoverWhile(h, 10, 10, [&] {
        ran = true;
        // The window goes first, since DestroyWindow sends its messages at once and they may still
        // need the object.
        DestroyWindow(h);
        delete doomed;
    });
    EXPECT_TRUE(ran);
    EXPECT_NE(GetCapture(), h);
}

TEST(ZDrawIconItem, Gallery)
{
    const char* names[] = {"ZMinimumWindowItem", "ZMaximumWindowItem", "ZRestoreWindowItem",
                           "ZCloseWindowItem"};
    for (int i = 0; i < 4; ++i) {
        const int kind = kItems[i];
        EXPECT_TRUE(SaveLooks<ZDrawIconItem>(names[i], 40, 30, [kind](int x, int y) {
            // release() keeps the unique_ptr from deleting the button as the lambda returns.
            return Make(kind, x, y, 40, 30).release();
        }));
    }
}
