// Range sliders as real windows: dragging the knob moves it within the track and
// reports the ratio to the parent, placing it by program reports nothing; the repeat
// button's command while held; the row and column number lists.
#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>

#include "Gallery.h"
#include "NativeParent.h"
#include "NestedLoops.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZRangeSliderControl.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

// The left button's key state as GetKeyState reads it while a tick is handled.
void HoldLeftButton(bool down)
{
    BYTE keys[256];
    // The whole table is read first, so that writing it back changes the left button's entry and
    // no other key.
    GetKeyboardState(keys);
    // The high bit, 0x80, marks a key as down. The table belongs to the calling thread, so this
    // works only for ticks handled on the test's own thread.
    keys[VK_LBUTTON] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

// A drag on the knob as the system delivers it: each point is given in the track's
// client area and reaches the knob in its own coordinates of that moment.
void DragKnob(ZRangeSliderControl& track, POINT grab, std::initializer_list<POINT> moves)
{
    HWND knob = track.GetSlider()->GetHWND();
    auto post = [&](UINT msg, WPARAM keys, POINT inTrack) {
        POINT p = inTrack;
        // Converted anew for each message, because the knob's own origin moves with it. Once its
        // left is 50, the track point 53 is 3 in the knob; converting all points up front would
        // give wrong offsets.
        MapWindowPoints(track.GetHWND(), knob, &p, 1);
        PostMessageA(knob, msg, keys, At(p.x, p.y));
        // The knob must have handled this message, and moved, before the next point is converted.
        PumpMessages();
    };
    post(WM_LBUTTONDOWN, MK_LBUTTON, grab);
    POINT last = grab;
    for (POINT m : moves) {
        post(WM_MOUSEMOVE, MK_LBUTTON, m);
        last = m;
    }
    // The release comes at the last point reached, or at the grab point if there were no moves.
    post(WM_LBUTTONUP, 0, last);
}

class SliderTest : public testing::Test {
protected:
    // The host comes first because the parent is created inside it and must be gone before it.
    TestHost host{420, 300};
    NativeParent parent{host.hwnd(), 420, 300};
};
}  // namespace

TEST_F(SliderTest, DraggingTheKnobReportsItsRatio)
{
    Shown<ZHorizonRSControl> track(Text(""), 10, 10, 108, 20);
    track.Show(parent.hwnd(), 90);
    SendMessageA(track.hwnd(), WM_SIZE, 0, 0);
    // The track is 108 long and the knob 8, which leaves 100 pixels of travel.
    ASSERT_EQ(track->GetRange(), 100);
    EXPECT_EQ(track->GetSlidWariai(), 0.0f) << "no drag yet";

    // Grabbed 3 pixels into the knob and released at 53, its left edge lands at 53 - 3 = 50, and
    // 50/100 is the ratio 0.5.
    DragKnob(*track, {3, 5}, {{53, 5}});
    EXPECT_EQ(track->GetSlider()->GetLeft(), 50);
    EXPECT_FLOAT_EQ(track->GetSlidWariai(), 0.5f);
    EXPECT_GE(parent.count(WM_COMMAND, 90, 0), 2) << "each step and the release";
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(track->GetSlider()->isSelect());

    // Points beyond either end stop at 0 or 100. The last case moves a single pixel, 4 - 3 = 1,
    // and still ends at 0, not at 1.
    struct Case {
        POINT to;
        int left;
        float ratio;
    } cases[] = {{{-40, 5}, 0, 0.0f}, {{400, 5}, 100, 1.0f}, {{4, 5}, 0, 0.0f}};
    for (const Case& c : cases) {
        // Puts the knob back at the start, so the grab point (3, 5) hits it again after a case
        // that left it at 100.
        track->SetSridPosision(0.0f);
        DragKnob(*track, {3, 5}, {c.to});
        EXPECT_EQ(track->GetSlider()->GetLeft(), c.left) << c.to.x;
        EXPECT_FLOAT_EQ(track->GetSlidWariai(), c.ratio) << c.to.x;
    }
}

TEST_F(SliderTest, PlacingTheKnobByProgramKeepsTheRatioAndTellsNobody)
{
    Shown<ZHorizonRSControl> track(Text(""), 10, 10, 108, 20);
    track.Show(parent.hwnd(), 90);
    SendMessageA(track.hwnd(), WM_SIZE, 0, 0);
    track->SetSridPosision(0.25f);
    EXPECT_EQ(track->GetSlider()->GetLeft(), 25);
    RECT knob;
    GetWindowRect(track->GetSlider()->GetHWND(), &knob);
    // Two points make one RECT, turned from screen into track coordinates. This checks the real
    // window, not just the value GetLeft reports.
    MapWindowPoints(nullptr, track.hwnd(), reinterpret_cast<POINT*>(&knob), 2);
    EXPECT_EQ(knob.left, 25);
    EXPECT_EQ(knob.right - knob.left, 8);
    EXPECT_EQ(knob.bottom - knob.top, 19);
    // Only a drag writes this ratio, so after SetSridPosision it does not tell where the knob
    // stands.
    EXPECT_EQ(track->GetSlidWariai(), 0.0f);
    EXPECT_EQ(parent.received(WM_COMMAND).size(), 0u);
}

TEST_F(SliderTest, TheVerticalSliderMovesDown)
{
    Shown<ZVerticalRSControl> track(Text(""), 10, 10, 20, 58);
    track.Show(parent.hwnd(), 91);
    SendMessageA(track.hwnd(), WM_SIZE, 0, 0);
    ASSERT_EQ(track->GetRange(), 50);
    // From y = 2 to y = 27 is 25 pixels down, half of the 50 of travel.
    DragKnob(*track, {5, 2}, {{5, 27}});
    EXPECT_EQ(track->GetSlider()->GetTop(), 25);
    EXPECT_FLOAT_EQ(track->GetSlidWariai(), 0.5f);
    EXPECT_GE(parent.count(WM_COMMAND, 91, 0), 1);
}

TEST_F(SliderTest, TheRepeatButtonRepeatsFasterWhileHeld)
{
    Shown<ZRangeSliderButton> plus(Text(""), 10, 10, 20, 20);
    plus.Show(parent.hwnd(), ZRS_ADD);
    HWND h = plus.hwnd();
    PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    PumpMessages();
    // The press itself sends the first command, before any timer tick. The lParam is the button's
    // handle, where the slider's own notices carry 0.
    EXPECT_EQ(parent.count(WM_COMMAND, ZRS_ADD, reinterpret_cast<LPARAM>(h)), 1);
    HoldLeftButton(true);
    // Ticks are sent by hand while the key table says the button is down. Each adds one command,
    // making three in all, and the two together shorten the delay from 150 to 130.
    SendMessageA(h, WM_TIMER, 1, 0);
    SendMessageA(h, WM_TIMER, 1, 0);
    HoldLeftButton(false);
    EXPECT_EQ(parent.count(WM_COMMAND, ZRS_ADD, reinterpret_cast<LPARAM>(h)), 3);
    EXPECT_EQ(plus->GetRepeatDelay(), 130);
    // With the button up, the tick sends no command and only resets the delay; the count is still
    // 3 at the end.
    SendMessageA(h, WM_TIMER, 1, 0);
    EXPECT_EQ(plus->GetRepeatDelay(), 150) << "a tick with the button up starts over";
    PostMessageA(h, WM_LBUTTONUP, 0, At(5, 5));
    PumpMessages();
    EXPECT_EQ(parent.count(WM_COMMAND, ZRS_ADD, reinterpret_cast<LPARAM>(h)), 3);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST(RowColNumListTest, TheFirstMatchInListOrderIsFound)
{
    ZRowColNumList list;
    ZRowColNum* first = list.CreateZRowColNum();
    first->SetRowNum(2);
    first->SetColNum(3);
    // Same row and column as the first entry on purpose: a search that ran from the end would
    // return this one.
    ZRowColNum* second = list.CreateZRowColNum();
    second->SetRowNum(2);
    second->SetColNum(3);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetIndexRowColNum(2, 3), first);
    // Row and column are swapped, so a match that ignored their order would show.
    EXPECT_EQ(list.GetIndexRowColNum(3, 2), nullptr);

    ZPageRowColNumList pages;
    ZPageRowColNum* p = pages.CreateZPageRowColNum();
    EXPECT_EQ(p->GetPageNum() + p->GetRowNum() + p->GetColNum(), 0);
    p->SetPageNum(1);
    p->SetRowNum(2);
    p->SetColNum(3);
    EXPECT_EQ(pages.GetIndexPageRowColNum(1, 2, 3), p);
    // Row and column fit but the page does not, so the page has to take part in the match.
    EXPECT_EQ(pages.GetIndexPageRowColNum(0, 2, 3), nullptr);
}

TEST_F(SliderTest, Gallery)
{
    Shown<ZHorizonRSControl> across(Text(""), 10, 10, 200, 20);
    Shown<ZVerticalRSControl> down(Text(""), 10, 40, 20, 150);
    Shown<ZRangeSliderButton> plus(Text(""), 220, 10, 20, 20);
    Shown<ZRangeSliderButton> minus(Text(""), 245, 10, 20, 20);
    across.Show(parent.hwnd(), 1);
    down.Show(parent.hwnd(), 2);
    plus.Show(parent.hwnd(), ZRS_ADD);
    minus.Show(parent.hwnd(), ZRS_REDUCE);
    // Sent before the knobs are placed, the same order as in the tests above.
    SendMessageA(across.hwnd(), WM_SIZE, 0, 0);
    SendMessageA(down.hwnd(), WM_SIZE, 0, 0);
    across->SetSridPosision(0.5f);
    down->SetSridPosision(0.3f);
    EXPECT_TRUE(SaveGallery("ZRangeSliderControl", host.hwnd()));
}
