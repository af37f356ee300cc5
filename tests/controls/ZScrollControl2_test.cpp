// The canvas scroll bar and the table bars: the thumb for a position, arrows with
// auto-repeat, growth and notices at the ends, track clicks, thumb drags, hover, focus,
// and a parent that deletes the bar while it answers a notice.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZScrollControl2.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

constexpr COLORREF kGrey2 = RGB(0xE0, 0xE0, 0xE0);

// The left mouse button as this thread's key state shows it, for the timers.
void LeftButtonHeld(bool held)
{
    // The timers look at the key state, not at the posted messages, so a test that holds an arrow
    // must set both. Reading the table first keeps the other keys unchanged.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_LBUTTON] = held ? 0x80 : 0;
    SetKeyboardState(keys);
}

void Wait(DWORD ms)
{
    // Pumps for the whole time instead of sleeping: WM_TIMER arrives only through the message
    // loop, so a plain Sleep would stop the repeats under test.
    PumpUntil([] { return false; }, ms);
}

// Notices of the bar with id `id` to `host`, in order.
std::vector<LPARAM> Positions(const TestHost& host, int id = 5)
{
    std::vector<LPARAM> out;
    // A position notice carries the bar's id in the low word, 0 in the high word and the position
    // in lParam. Commands with another wParam are skipped, so a test about those has to read
    // host.received itself.
    for (const HostMessage& m : host.received(WM_COMMAND))
        if (m.wParam == MAKEWPARAM(id, 0)) out.push_back(m.lParam);
    return out;
}

// One fixture for several bar classes, all built with the same geometry so that the same
// coordinates hit the same pieces. The host stands before the bar and therefore outlives it.
template <class Bar>
class BarTest : public testing::Test {
protected:
    TestHost host{400, 400};
    // 334 long: a track of 300 between the two 17 px arrows.
    Shown<Bar> bar{Text(""), 10, 10, 17, 334};
    HWND Show(int maximum, int position)
    {
        // Maximum and position are set before the window exists, so the first paint already shows
        // them.
        bar->SetMaxRimit(maximum);
        bar->SetSriderPosition(position);
        bar.Show(host, 5);
        // Drops what creation sent to the host; from here on the recorded notices come from the
        // test's own actions.
        host.clear();
        return bar.hwnd();
    }
    // Hides the free function of the same name, which is why the call inside is written with ::.
    // Its default id of 5 matches the id Show uses.
    std::vector<LPARAM> Positions() const { return ::Positions(host); }
    ZScrollThumbPiece* Thumb() const { return bar->GetZPanelScrollSliderElement(); }
    // Holds the left button on (x, y) of the bar for `ms`, then lets go.
    void Hold(int x, int y, DWORD ms)
    {
        // The key state goes down before the press and up before the release. A tick that slips in
        // between the two then already sees the button as up and does not count as held.
        LeftButtonHeld(true);
        PostMessageA(bar.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
        Wait(ms);
        LeftButtonHeld(false);
        PostMessageA(bar.hwnd(), WM_LBUTTONUP, 0, At(x, y));
        PumpMessages();
    }
};

using ZScrollControl2Test = BarTest<ZVerticalScroll2>;
using ZTableVerticalScrollTest = BarTest<ZTableVerticalScroll>;
}  // namespace

TEST_F(ZScrollControl2Test, TheThumbStandsForThePositionBetweenTheArrows)
{
    HWND h = Show(1000, 500);
    EXPECT_EQ(bar->GetSmallBt()->GetTop(), 0);
    // The bar is 334 long and the arrow 17, so the lower arrow starts at 334 - 17 = 317.
    EXPECT_EQ(bar->GetLargeBt()->GetTop(), 317);
    EXPECT_EQ(bar->GetLargeBt()->GetHeight(), 17);
    EXPECT_EQ(Thumb()->GetTop(), 142) << "17 + trunc(250 x 0.5)";
    // With 50 of the 300 pixel track taken by the thumb, 250 remain for travel. Half of that is
    // 125, and 17 + 125 gives the top of 142 checked above.
    EXPECT_EQ(Thumb()->GetHeight(), 50);
    EXPECT_EQ(Thumb()->GetLeft(), 1);
    EXPECT_EQ(Thumb()->GetWidth(), 15);
    EXPECT_EQ(bar->GetBtSize(), 17);

    // The painters: grey track, white thumb framed in grey, grey arrow boxes.
    EXPECT_TRUE(AreaColour(h, RECT{1, 20, 16, 140}, kGrey2)) << "track";
    EXPECT_TRUE(AreaColour(h, RECT{2, 143, 15, 191}, RGB(255, 255, 255))) << "thumb";
    EXPECT_EQ(ClientPixel(h, 1, 160), kGrey2) << "thumb frame";
    EXPECT_EQ(ClientPixel(h, 8, 5), RGB(0xB2, 0xB2, 0xB2)) << "up arrow";
    EXPECT_EQ(ClientPixel(h, 8, 327), RGB(0xB2, 0xB2, 0xB2)) << "down arrow";

    bar->SetMaxRimit(1);
    // Re-places the thumb for the changed maximum. Like the setters, it must not notify the
    // parent, or setting up a bar would look like scrolling.
    bar->SriderPositionUpdate();
    EXPECT_EQ(Thumb()->GetTop(), 17);
    EXPECT_EQ(Thumb()->GetHeight(), 300) << "maximum 1 fills the track";
    EXPECT_TRUE(Positions().empty()) << "setters send nothing";
}

// A bar without arrow buttons (the charts' thin bars) draws its track and thumb only:
// no arrow stroke at either end.
TEST(ZScrollControl2Look, ABarWithoutButtonsShowsOnlyTrackAndThumb)
{
    TestHost host{400, 400};
    Shown<ZVerticalScroll2> down(Text(""), 10, 10, 9, 300);
    Shown<ZHorizonScroll2> across(Text(""), 30, 10, 300, 9);
    const struct {
        ZScrollControl2* bar;
        RECT start, end;  // 12 pixels at each end, inside the frame
    } bars[] = {
        {down.get(), RECT{1, 1, 8, 13}, RECT{1, 287, 8, 299}},
        {across.get(), RECT{1, 1, 13, 8}, RECT{287, 1, 299, 8}},
    };
    for (const auto& b : bars) {
        b.bar->SetViewBt(0);
        b.bar->SetMaxRimit(100);
        // Half way keeps the white thumb out of the sampled ends, where it would break the plain
        // grey being checked.
        b.bar->SetSriderPosition(50);
    }
    down.Show(host, 1);
    across.Show(host, 2);
    for (const auto& b : bars) {
        // Without buttons the arrow size is 0, so the track runs the full length of the bar.
        EXPECT_EQ(b.bar->GetBtSize(), 0);
        EXPECT_TRUE(AreaColour(b.bar->GetHWND(), b.start, kGrey2)) << "start";
        EXPECT_TRUE(AreaColour(b.bar->GetHWND(), b.end, kGrey2)) << "end";
    }
    EXPECT_TRUE(SaveGallery("ZScrollControl2_without_buttons", {down.hwnd(), across.hwnd()}));
}

TEST_F(ZScrollControl2Test, ArrowsStepTheBarAndTheParentHearsEachStep)
{
    HWND h = Show(10, 1);
    // y = 325 lies in the lower arrow (317 to 334) and y = 8 in the upper one. From position 1,
    // two steps down and one up report 2, 3, 2.
    input::Click(h, 8, 325);
    input::Click(h, 8, 325);
    input::Click(h, 8, 8);
    EXPECT_EQ(Positions(), (std::vector<LPARAM>{2, 3, 2}));
    EXPECT_EQ(bar->GetLargeBt()->isSelect(), 0) << "released";
    EXPECT_NE(GetCapture(), h);
}

TEST(ZScrollControl2Commands, AnAmountMovesAPlainBarAndOneStepATableBar)
{
    TestHost host;
    // A plain bar moves by the amount, with 0 meaning one step: 100 - 40 = 60, 100 - 0 gives 99,
    // and 100 + 500 stops at the maximum of 200. A table bar moves one step whatever the amount,
    // so 40 gives 99 or 101.
    struct {
        const char* bar;
        int command;
        LPARAM amount;
        int expected;
    } cases[] = {
        {"plain", ZSCROLL_UP, 40, 60}, {"plain", ZSCROLL_DOWN, 40, 140},
        {"plain", ZSCROLL_UP, 0, 99},  {"plain", ZSCROLL_DOWN, 500, 200},
        {"table", ZSCROLL_UP, 40, 99}, {"table", ZSCROLL_DOWN, 40, 101},
    };
    for (const auto& c : cases) {
        std::unique_ptr<ZScrollControl2> bar;
        // The first letter picks the class; any label not starting with p makes a table bar.
        if (c.bar[0] == 'p') bar = std::make_unique<ZVerticalScroll2>(Text(""), 0, 0, 17, 300);
        else bar = std::make_unique<ZTableVerticalScroll>(Text(""), 0, 0, 17, 300);
        bar->SetMaxRimit(200);
        bar->SetSriderPosition(100);
        bar->Show(host.hwnd(), 7);
        host.clear();
        SendMessageA(bar->GetHWND(), WM_COMMAND, c.command, c.amount);
        EXPECT_EQ(Positions(host, 7), (std::vector<LPARAM>{c.expected}))
            << c.bar << " " << c.command << " by " << c.amount;
        // The window is ended here, before the unique_ptr deletes the object behind it at the end
        // of the round.
        DestroyWindow(bar->GetHWND());
    }
}

TEST(ZScrollControl2Commands, ACanvasHearsItsTwoBarsByTheirIdsAndScrollsThemWithTheWheelCommands)
{
    TestHost canvas;
    Shown<ZVerticalScroll2> down(Text(""), 380, 0, 17, 280);
    Shown<ZHorizonScroll2> across(Text(""), 0, 280, 380, 17);
    // No position is set, so both bars start at 1. That makes the vertical notices 2, 3, 2 and the
    // horizontal one 1 + 120 = 121.
    down->SetMaxRimit(500);
    across->SetMaxRimit(500);
    down.Show(canvas, 32783);
    across.Show(canvas, 32784);
    canvas.clear();
    SendMessageA(down.hwnd(), WM_COMMAND, ZSCROLL_DOWN, 0);  // wheel down
    SendMessageA(down.hwnd(), WM_COMMAND, ZSCROLL_DOWN, 0);
    SendMessageA(down.hwnd(), WM_COMMAND, ZSCROLL_UP, 0);         // wheel up
    SendMessageA(across.hwnd(), WM_COMMAND, ZSCROLL_RIGHT, 120);  // bring an element into view
    EXPECT_EQ(Positions(canvas, 32783), (std::vector<LPARAM>{2, 3, 2}));
    EXPECT_EQ(Positions(canvas, 32784), (std::vector<LPARAM>{121}));
    // Four commands, four notices: neither bar reports twice or sends anything else to the canvas.
    EXPECT_EQ(canvas.received(WM_COMMAND).size(), 4u);
}

TEST_F(ZScrollControl2Test, AHeldArrowRepeatsFasterUntilReleased)
{
    Show(1000, 1);
    LeftButtonHeld(true);
    PostMessageA(bar.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(8, 325));
    PumpMessages();
    EXPECT_EQ(bar->GetLargeBt()->GetTime(), 150) << "the first repeat after 150 ms";
    // The press brings the first notice and the repeats the rest. The 3000 ms limit keeps a bar
    // that does not repeat from hanging the test.
    bool repeated = PumpUntil([&] { return Positions().size() >= 4; }, 3000);
    // Read before the button is let go, since the tick that finds it up sets the time back to 150.
    EXPECT_LT(bar->GetLargeBt()->GetTime(), 150);
    LeftButtonHeld(false);
    EXPECT_TRUE(repeated);
    PostMessageA(bar.hwnd(), WM_LBUTTONUP, 0, At(8, 325));
    // Counted while the release is still in the queue, so one tick already on its way is allowed
    // for below.
    size_t atRelease = Positions().size();
    Wait(400);
    EXPECT_LE(Positions().size(), atRelease + 1) << "the first tick that finds it up stops";
    EXPECT_EQ(bar->GetLargeBt()->GetTime(), 150) << "the next press starts at 150 ms again";
    std::vector<LPARAM> seen = Positions();
    // Starting from 1 the notices must run 2, 3, 4 and so on; a lost or doubled step shows at its
    // index.
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], static_cast<LPARAM>(i + 2));
}

TEST_F(ZScrollControl2Test, AnAddArrowHeldAtTheEndGrowsTheRange)
{
    Show(10, 10);
    // 750 ms leaves room for the ticks at 300 and 600 ms, hence at least two notices.
    Hold(8, 325, 750);
    std::vector<LPARAM> seen = Positions();
    ASSERT_GE(seen.size(), 2u) << "one position more every 300 ms";
    EXPECT_EQ(seen[0], 11);
    EXPECT_EQ(seen[1], 12);
    // The maximum grows along with the position, so the bar still stands at its end and the next
    // tick can grow it again.
    EXPECT_EQ(bar->GetMaxRimit(), bar->GetSriderPosition());
    size_t atRelease = seen.size();
    Wait(400);
    EXPECT_EQ(Positions().size(), atRelease) << "the release ends the growth";
}

TEST_F(ZTableVerticalScrollTest, RowsGrowWhileTheDownArrowIsHeldAtTheLastRowUpToTheCap)
{
    Show(1, 1);
    // Replaces the maximum of 1 given to Show with the table bar's own starting range, so it has
    // to come after Show.
    bar->InitControl();
    EXPECT_EQ(bar->GetMaxRimit(), 256);
    // Growth starts only from the last row, so the bar is first put at its maximum of 256; the
    // held arrow then reports 257 and 258.
    bar->SetSriderPosition(256);
    bar->SriderPositionUpdate();
    Hold(8, 325, 700);
    std::vector<LPARAM> seen = Positions();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], 257);
    EXPECT_EQ(seen[1], 258);
    EXPECT_EQ(bar->GetMaxRimit(), static_cast<int>(seen.back()));

    // Forgets the first half, so that the last notice read below belongs to the bar at its cap.
    host.clear();
    bar->SetMaxRimit(5000000);
    EXPECT_EQ(bar->GetMaxRimit(), 1048576) << "cut to the hard maximum";
    bar->SetSriderPosition(1048576);
    // 400 ms is enough for the one tick at 300 ms that this half needs.
    Hold(8, 325, 400);
    seen = Positions();
    ASSERT_FALSE(seen.empty()) << "at the cap the tick still reports";
    EXPECT_EQ(seen.back(), 1048576);
    EXPECT_EQ(bar->GetMaxRimit(), 1048576);
}

TEST(ZTableHorizonScroll, TheLeftArrowHeldAtColumnOneReportsTheBarItself)
{
    TestHost host;
    Shown<ZTableHorizonScroll> bar(Text(""), 0, 0, 300, 17);
    bar.Show(host, 8);
    EXPECT_EQ(bar->GetMaxRimit(), 79);
    host.clear();
    LeftButtonHeld(true);
    PostMessageA(bar.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(8, 8));
    Wait(700);
    LeftButtonHeld(false);
    PostMessageA(bar.hwnd(), WM_LBUTTONUP, 0, At(8, 8));
    PumpMessages();
    std::vector<HostMessage> heard = host.received(WM_COMMAND);
    ASSERT_GE(heard.size(), 2u) << "every 300 ms";
    for (const HostMessage& m : heard) {
        // Here wParam is a command instead of the bar's id, and lParam is a pointer to the bar
        // object instead of a position. A parent must look at wParam first to know how to read
        // lParam.
        EXPECT_EQ(m.wParam, static_cast<WPARAM>(ZSCROLL_HELD_AT_START));
        EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(bar.get()));
    }
    EXPECT_EQ(bar->GetSriderPosition(), 1);
}

TEST_F(ZScrollControl2Test, ATrackClickMovesTheThumbAllTheWayInBothOrientations)
{
    HWND h = Show(1000, 1);
    input::Click(h, 8, 200);  // below the thumb: its end goes to the pointer
    // The thumb's end goes to 200, so its top is 200 - 50 = 150, which is 133 into the 250 of
    // travel: 1000 x 133 / 250 = 532. Placing it again from 532 gives 17 + 133 = 150, the same
    // spot.
    EXPECT_EQ(Positions(), (std::vector<LPARAM>{532}));  // trunc(1000 x 133 / 250)
    EXPECT_EQ(Thumb()->GetTop(), 150);

    Shown<ZHorizonScroll2> across(Text(""), 40, 10, 334, 17);
    across->SetMaxRimit(1000);
    across.Show(host, 6);
    host.clear();
    // The end of the thumb goes to 167, its left edge to 117 and the offset to 100 of 250, which
    // makes position 400.
    input::Click(across.hwnd(), 167, 8);
    EXPECT_EQ(::Positions(host, 6), (std::vector<LPARAM>{400})) << "not half way";
    EXPECT_EQ(across->GetZPanelScrollSliderElement()->GetLeft(), 117)
        << "re-placed from the position: 17 + trunc(250 x 0.4)";
}

TEST_F(ZScrollControl2Test, DraggingTheThumbSnapsItToItsPosition)
{
    HWND h = Show(1000, 1);
    PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, At(8, 27));  // 10 px into the thumb
    // The grab offset of 10 is kept: 127 - 10 = 117 for the top, less the arrow's 17 leaves 100,
    // and 1000 x 100 / 250 = 400.
    PostMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, At(8, 127));   // offset 100 of 250
    PumpMessages();
    EXPECT_EQ(Thumb()->GetClickPoint().y, 10);
    EXPECT_EQ(Positions(), (std::vector<LPARAM>{400}));
    EXPECT_EQ(Thumb()->GetTop(), 117);
    EXPECT_EQ(Thumb()->isSelect(), 1);
    EXPECT_EQ(GetCapture(), h);
    // The pointer is beyond the bar, so the position stops at 1000; the move reports it and the
    // release repeats it.
    PostMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, At(8, 400));  // far below: the end
    PostMessageA(h, WM_LBUTTONUP, 0, At(8, 400));
    PumpMessages();
    EXPECT_EQ(Positions(), (std::vector<LPARAM>{400, 1000, 1000}))
        << "the release reports once more";
    EXPECT_EQ(Thumb()->isSelect(), 0);
    EXPECT_NE(GetCapture(), h);
}

TEST_F(ZScrollControl2Test, HoverMarksThePieceUnderThePointerUntilItLeaves)
{
    // At position 500 the thumb covers y 142 to 192, so 160 is on it and 100 is on the track
    // above.
    HWND h = Show(1000, 500);
    input::Hover(h, 8, 160);
    EXPECT_EQ(Thumb()->isMouseOver(), 1);
    EXPECT_EQ(GetCapture(), h) << "held while the pointer is over the bar";
    EXPECT_TRUE(AreaColour(h, RECT{2, 143, 15, 191}, RGB(0xD3, 0xD3, 0xD3)));
    input::Hover(h, 8, 100);  // the track
    // Moving on to another piece must unmark the one left behind, even though the pointer is still
    // inside the bar.
    EXPECT_EQ(Thumb()->isMouseOver(), 0);
    input::Hover(h, 8, 325);
    EXPECT_EQ(bar->GetLargeBt()->isMouseOver(), 1);
    input::Leave(h);
    EXPECT_EQ(bar->GetLargeBt()->isMouseOver(), 0);
    // Leaving also gives the capture back; a bar that kept it would go on receiving the mouse
    // input meant for other windows.
    EXPECT_NE(GetCapture(), h);
}

TEST_F(ZScrollControl2Test, ABarThatIsNotFocusableLeavesTheFocusWhereItWas)
{
    HWND h = Show(1000, 500);
    struct {
        int focusable;
        POINT at;  // an arrow, the track, the thumb
        bool takesFocus;
    } cases[] = {{0, {8, 325}, false}, {0, {8, 100}, false}, {0, {8, 160}, false},
                 {1, {8, 325}, true},  {1, {8, 100}, true},  {1, {8, 160}, true}};
    for (const auto& c : cases) {
        // Focus goes back to the host before each click, otherwise a case could pass or fail on
        // what the previous one left behind.
        SetFocus(host.hwnd());
        bar->SetFocusable(c.focusable);
        input::Click(h, c.at.x, c.at.y);
        EXPECT_EQ(GetFocus() == h, c.takesFocus) << c.focusable << " at " << c.at.y;
    }
}

TEST_F(ZScrollControl2Test, ADragWhoseCaptureIsTakenEndsWithoutItsRelease)
{
    HWND h = Show(1000, 1);
    PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, At(8, 27));
    PumpMessages();
    ASSERT_EQ(Thumb()->isSelect(), 1);
    // Taking the capture sends the bar WM_CAPTURECHANGED and no WM_LBUTTONUP, so this is its only
    // hint that the drag is over.
    SetCapture(host.hwnd());  // another window takes it, as an activation does
    ReleaseCapture();
    // The move still says the left button is down, so the button flag alone must not be enough to
    // go on dragging.
    PostMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, At(8, 200));
    PumpMessages();
    EXPECT_EQ(Thumb()->isSelect(), 0);
    EXPECT_TRUE(Positions().empty()) << "the thumb no longer follows";
}

TEST_F(ZScrollControl2Test, TrackingLeavesQuitAndWindowEndToTheProgram)
{
    HWND h = Show(1000, 500);
    input::Hover(h, 8, 160);
    ASSERT_EQ(GetCapture(), h);
    // The quit is posted while the bar is tracking the pointer. If the bar ran a loop of its own
    // and swallowed it, the program loop would time out instead of ending with 7.
    RunSoon([] { PostQuitMessage(7); });
    ProgramLoopEnd end = RunProgramLoop([] {});
    EXPECT_FALSE(end.timedOut);
    EXPECT_EQ(end.exitCode, 7);
    // The window goes while it still holds the capture, and its handle must not remain as the
    // capture window.
    DestroyWindow(h);
    PumpMessages();
    EXPECT_NE(GetCapture(), h);
}

TEST(ZScrollControl2Life, DestroyingTheBarGivesBackItsLiveWindowCount)
{
    TestHost host;
    // Compared with the count before, so windows already alive, such as the host, do not matter.
    int before = GetHandleCount();
    {
        Shown<ZVerticalScroll2> bar(Text(""), 0, 0, 17, 200);
        bar.Show(host, 5);
        // A bar that made a window for each arrow and the thumb would raise the count by more than
        // one.
        EXPECT_EQ(GetHandleCount(), before + 1) << "one window: the pieces have none";
    }
    EXPECT_EQ(GetHandleCount(), before);
}

namespace {
// Made with new for each gesture, as the parent's window procedure deletes it in the middle of the
// bar's own message handling.
class DoomedBar : public ZVerticalScroll2, public Poisoned {
public:
    DoomedBar() : ZVerticalScroll2(Text(""), 0, 0, 17, 334) {}
};

// Shared between the test and the window procedure, which is a plain function with no other way to
// reach the bar. Null means that the bar has been deleted.
DoomedBar* g_doomed = nullptr;
LRESULT CALLBACK DeletesOnNotice(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    // Reacts only to id 5, the one the test passes to Show, and only while a bar is alive. A
    // second notice in the same gesture therefore does not delete twice.
    if (msg == WM_COMMAND && g_doomed && LOWORD(w) == 5) {
        // The window goes first, while the object behind it still exists; deleting first would
        // leave a live window whose messages lead to freed memory.
        DestroyWindow(g_doomed->GetHWND());
        delete g_doomed;
        g_doomed = nullptr;
        return 0;
    }
    return DefWindowProcA(h, msg, w, l);
}
}  // namespace

TEST(ZScrollControl2Life, AParentThatDeletesTheBarOnANoticeIsSafe)
{
    TestHost host;
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 360,
                                  host.hwnd(), nullptr, nullptr, nullptr);
    // Replaces the STATIC window's procedure outright: whatever DeletesOnNotice does not take goes
    // to DefWindowProcA, not to the old procedure.
    SetWindowLongPtrA(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DeletesOnNotice));
    // Each gesture reaches the parent from a different point in the bar's code, and after each
    // notice the bar must not touch its own members again. The thumb release needs no movement,
    // since letting go reports by itself.
    struct {
        const char* gesture;
        std::function<void(HWND)> run;
    } cases[] = {
        {"arrow", [](HWND h) { input::Click(h, 8, 325); }},
        {"track", [](HWND h) { input::Click(h, 8, 200); }},
        {"thumb release", [](HWND h) { input::Click(h, 8, 27); }},
        {"thumb drag",
         [](HWND h) {
             input::Drag(h, POINT{8, 27}, POINT{8, 127}, 2);
         }},
        {"command", [](HWND h) { SendMessageA(h, WM_COMMAND, ZSCROLL_DOWN, 3); }},
    };
    for (const auto& c : cases) {
        g_doomed = new DoomedBar;
        g_doomed->SetMaxRimit(1000);
        g_doomed->Show(parent, 5);
        // Kept in a local, as the object can no longer be asked for its handle once the gesture
        // has run.
        HWND h = g_doomed->GetHWND();
        PumpMessages();
        c.run(h);
        // A null pointer proves that the notice arrived; without this check a gesture that
        // reported nothing would pass unnoticed.
        EXPECT_EQ(g_doomed, nullptr) << c.gesture << ": the parent heard a notice";
        EXPECT_FALSE(IsWindow(h)) << c.gesture;
        // Reached only when no notice came: cleans up so that the next round does not overwrite a
        // live bar.
        if (g_doomed) {
            DestroyWindow(g_doomed->GetHWND());
            delete g_doomed;
            g_doomed = nullptr;
        }
    }
    // Comes after the last bar is gone. The pointer is null by now, so the procedure passes
    // everything on.
    DestroyWindow(parent);
}

TEST(ZScrollControl2Gallery, VerticalHorizontalAndTableBars)
{
    TestHost host{360, 360};
    Shown<ZVerticalScroll2> down(Text(""), 320, 10, 17, 300);
    down->SetMaxRimit(400);
    down->SetSriderPosition(150);
    down.Show(host, 1);
    Shown<ZHorizonScroll2> across(Text(""), 10, 320, 300, 17);
    across->SetMaxRimit(60);
    // The position equals the maximum, so the picture also shows a thumb resting against the far
    // arrow.
    across->SetSriderPosition(60);
    across.Show(host, 2);
    Shown<ZTableVerticalScroll> rows(Text(""), 280, 10, 17, 300);
    rows.Show(host, 3);
    // Hovered before the picture is taken, so that one bar is drawn with the pointer over it.
    input::Hover(down.hwnd(), 8, 150);
    EXPECT_TRUE(SaveGallery("ZScrollControl2", host.hwnd()));
    // Ends the hover, and with it the capture the bar holds, before the bars are destroyed.
    input::Leave(down.hwnd());
}
